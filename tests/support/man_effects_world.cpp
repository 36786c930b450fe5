/*
 * Writes small effect archives with colour-coded frames and sets up the globals that drawing and
 * requests go through. The constructor points the stage and sender globals at its own members
 * before binding the request world, and the destructor clears them before those members go. Tests
 * then read frames back from the buffer and requests from the transport's queues.
 */
#include "support/man_effects_world.h"

#include "app/request_world_binding.h"
#include "battle/engine/qm_fight.h"
#include "net/commute.h"
#include "platform/files.h"
#include "resources/plain_pic.h"
#include "support/archive_writer.h"

namespace vdtest {

namespace {

// The shift picks the channel: 0 blue, 5 green, 11 red. The third frame at shift 5 is 0x60, which
// GreenFrame reads as 3. Blue and red hold at most 31 frames; the longest strip here has 29.
std::vector<uint16_t> ManEffectFrameColours(int frames, int shift) {
  std::vector<uint16_t> colours;
  for (int k = 0; k < frames; ++k) colours.push_back(static_cast<uint16_t>((k + 1) << shift));
  return colours;
}

// The writer is a parameter so that a temporary folder and a plain root path receive the same
// archives.
template <typename Write>
void WriteManEffectArchivesWith(const ManEffectArchives& which, const Write& write) {
  auto entry = [&](ArchiveWriter& w, const char* name, int32_t side, int frames, int shift) {
    if (which.withEntries) w.Add(name, StripSprite8(side, side, ManEffectFrameColours(frames, shift)));
  };
  // An archive without the effects still holds an entry of its own.
  auto build = [&](ArchiveWriter& w) {
    if (!which.withEntries) w.Add("other", Sprite8(4, 4, 0x0841));
    return w.Build();
  };
  if (which.kongFu3) {
    ArchiveWriter w;
    entry(w, "179", 150, 15, 0);
    entry(w, "217", 200, 29, 0);
    entry(w, "218", 200, 22, 5);
    write("pic\\KongFu3.mrg", build(w));
  }
  if (which.kongFu4) {
    ArchiveWriter w;
    entry(w, "242", 180, 16, 5);
    write("pic\\KongFu4.mrg", build(w));
  }
  if (which.kongFu) {
    ArchiveWriter w;
    entry(w, "002", 150, 12, 5);
    entry(w, "117", 240, 25, 11);
    write("pic\\KongFu.mrg", build(w));
  }
}

}  // namespace

void WriteManEffectArchives(const TempDir& dir, const ManEffectArchives& which) {
  WriteManEffectArchivesWith(which,
                             [&](const std::string& path, const std::string& bytes) { dir.WriteFile(path, bytes); });
}

// The root is joined to the path as it stands, so it must end with a separator.
void WriteManEffectArchivesUnder(const std::string& root, const ManEffectArchives& which) {
  WriteManEffectArchivesWith(
      which, [&](const std::string& path, const std::string& bytes) { platform::WriteFileAtomic(root + path, bytes); });
}

ManEffectsWorld::ManEffectsWorld(const ManEffectArchives& which) : sounds(dir, {"120402b", "391308b", "391801a"}) {
  WriteManEffectArchives(dir, which);
  vr_StageCtrl = &stage;
  vr_MsgSender = &sender;
  BindRequestWorld();
  BackBuffer.SetSize(kBackBufferWidth, kBackBufferHeight);
  ManDrawRecorder::ClearBackBuffer();
}

ManEffectsWorld::~ManEffectsWorld() {
  // The stage controller frees the program's globals only while it is the
  // program's own; the world's belong to the people world.
  vr_StageCtrl = nullptr;
  vr_MsgSender = nullptr;
  QMFight = nullptr;
}

// Priority requests come first even if they were queued after normal ones.
std::vector<std::string> ManEffectsWorld::TakeRequests() {
  Tvr_Commute& c = stage.Commute();
  std::vector<std::string> out(c.FPriorityQueue.begin(), c.FPriorityQueue.end());
  out.insert(out.end(), c.FNormalQueue.begin(), c.FNormalQueue.end());
  c.FPriorityQueue.clear();
  c.FNormalQueue.clear();
  return out;
}

// A 0 can also mean a cleared pixel inside the buffer, so it does not prove the point lies
// outside.
uint16_t ManEffectsWorld::Back(int32_t x, int32_t y) {
  if (x < 0 || y < 0 || x >= BackBuffer.Width || y >= BackBuffer.Height) return 0;
  return BackBuffer.PixelAt(x, y);
}

}  // namespace vdtest

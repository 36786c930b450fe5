// The short-lived pictures on and around a man: the three-part effect, the equipment and rank glow counters, the status
// icons, the stall sign with its shout line, the effect players and the throw pose.
#include "world/own/man_effect_frames.h"

#include <array>
#include <memory>
#include <string>

#include "app/stage_ctrl.h"
#include "base/file_log.h"
#include "platform/range_error.h"
#include "resources/mem8bit.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "ui/now_time.h"
#include "world/own/item_use_gates.h"
#include "world/people/man.h"
#include "world/people/man_draw_hooks.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/single_flash_pic_draw.h"

namespace man_effect_frames_detail {

constexpr uint32_t kTripleStepMs = 200;
constexpr uint8_t kTripleFirstFrames = 29;  // part 1 shows frames 0..28
constexpr uint8_t kTripleSecondLast = 21;   // part 2 shows frames 1..21
constexpr uint8_t kTripleThirdLast = 24;    // part 3 shows frames 1..24
// One past the last frame of part 3, so frame 24 stays up for a whole step before the effect ends.
constexpr uint8_t kTripleEnd = 25;
constexpr uint32_t kGlowStepMs = 80;
// Limits of the rank glow counters of ranks 4..10.
constexpr std::array<int16_t, 7> kRankGlowLimits{14, 16, 17, 13, 27, 16, 15};
constexpr uint32_t kStallLineMs = 3000;

uint8_t EffectSceneKind() {
  return vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0;
}

// Frame Frame of a vertical strip of Side x Side frames, added to the back
// buffer with black skipped.
void AddTripleFrame(const std::unique_ptr<Tvr_Mem8bit>& Pic, int32_t Frame, int32_t Side, int32_t X, int32_t Y) {
  // A slot whose picture has no pixels draws nothing, so one failed load does not stop the other
  // parts.
  if (!Pic || !Pic->Pixels || !BackBuffer.Pixels) return;
  // Frame 3 of a strip with side 200 is cut from rows 600 to 800.
  BackBuffer.DrawPicRectAdd(X, Y, *Pic, TRect{0, Frame * Side, Side, Frame * Side + Side}, 0);
}

}  // namespace man_effect_frames_detail

// Fills the three picture slots and restarts the step clock. The frame counters and FTripleFx are
// not touched, so starting the effect is up to the caller.
void LoadManAuraFrames(Tvr_Man& Man) {
  struct TAuraSlot {
    const char* Archive;
    const char* Entry;
  };
  static constexpr TAuraSlot kSlots[3] = {
      {"pic\\KongFu3.mrg", "217"}, {"pic\\KongFu3.mrg", "218"}, {"pic\\KongFu.mrg", "117"}};
  for (size_t k = 0; k < 3; ++k) {
    Tvr_Man::TTripleFxPic& slot = Man.FTripleFxPics[k];
    slot.Pic = std::make_unique<Tvr_Mem8bit>();
    // Each archive is open only while its slot loads.
    std::unique_ptr<Tvr_MrgFile> archive = Tvr_MrgFile::OpenOrEmpty(kSlots[k].Archive);
    const int32_t index = archive->IndexOf(kSlots[k].Entry);
    // An entry that is not found leaves its slot with the empty picture made above.
    if (index < 0) continue;
    try {
      archive->Seek(index, 0);
      slot.Pic->LoadFromMrg(*archive, index);
    } catch (const vd::RangeError& e) {
      WriteErrorLog(std::string("aura picture ") + kSlots[k].Entry + " of " + kSlots[k].Archive + ": " + e.what());
      // Replaced by a fresh picture, so that nothing half loaded is drawn.
      slot.Pic = std::make_unique<Tvr_Mem8bit>();
    }
  }
  Man.FTripleFxTime = vr_NowTime;
}

// Steps the three counters and draws the parts they allow, so it must be called for each drawn
// frame. Part 2 starts when c1 goes from 4 to 5, and part 3 when c2 reaches 22, which is c1 = 26.
// The effect ends with c3 = 25 at c1 = 50, so after 50 steps of more than 200 ms each.
void DrawManTripleEffect(Tvr_Man& Man, int32_t ViewLeft, int32_t ViewTop) {
  using namespace man_effect_frames_detail;
  if (!Man.FTripleFx) return;
  uint8_t& c1 = Man.FTripleFxFrames[0];
  uint8_t& c2 = Man.FTripleFxFrames[1];
  uint8_t& c3 = Man.FTripleFxFrames[2];
  if (vr_NowTime - Man.FTripleFxTime > kTripleStepMs) {
    Man.FTripleFxTime = vr_NowTime;
    const uint8_t before = c1;
    if (c1 < 255) ++c1;
    // Uses the value from before the step. The counters stop at 255 rather than wrap, since a wrap
    // to 0 would show a finished part again.
    if (before > 3 && before < 255 && c2 < 255) ++c2;
    if (c2 > kTripleSecondLast && c3 < 255) ++c3;
  }
  const int32_t sx = Man.FX - ViewLeft, sy = Man.FY - ViewTop;
  if (c1 < kTripleFirstFrames) AddTripleFrame(Man.FTripleFxPics[0].Pic, c1, 200, sx - 100, sy - 150);
  if (c2 >= 1 && c2 <= kTripleSecondLast) AddTripleFrame(Man.FTripleFxPics[1].Pic, c2, 200, sx - 100, sy - 150);
  if (c3 >= 1 && c3 <= kTripleThirdLast) AddTripleFrame(Man.FTripleFxPics[2].Pic, c3, 240, sx - 125, sy - 150);
  if (c3 >= kTripleEnd) {
    // Switching off also zeroes the counters and frees the pictures, so the next run needs
    // LoadManAuraFrames again.
    Man.FTripleFx = 0;
    c1 = c2 = c3 = 0;
    for (auto& slot : Man.FTripleFxPics) slot.Pic.reset();
  }
}

// One special piece is enough. Looks with id 0 are skipped as empty.
bool WearsSpecialEquip(const Tvr_Man& Man) {
  for (const auto& look : Man.FLooks)
    if (look.ItemId != 0 && IsSpecialEquipment(look.ItemId)) return true;
  return false;
}

// Men without a player record have no rank and so no glow.
bool HasRankGlow(const Tvr_Man& Man) {
  return Man.FPlayer && Man.FPlayer->FEventRank >= 4 && Man.FPlayer->FEventRank <= 10;
}

void UpdateManTitleFx(Tvr_Man& Man) {
  using namespace man_effect_frames_detail;
  // Counts every call, whether or not the man has a glow.
  ++Man.FTitleFxSteps;
  const uint32_t now = vr_NowTime;
  if (WearsSpecialEquip(Man) && now - Man.FEquipGlowTime > kGlowStepMs) {
    // Both counters share one clock but have different lengths: A runs through 0..10 and B through
    // 0..28, so they drift apart.
    if (++Man.FEquipGlowA > 10) Man.FEquipGlowA = 0;
    if (++Man.FEquipGlowB > 28) Man.FEquipGlowB = 0;
    Man.FEquipGlowTime = now;
  }
  if (HasRankGlow(Man) && now - Man.FRankGlowTime > kGlowStepMs) {
    for (size_t r = 0; r < kRankGlowLimits.size(); ++r) {
      // Index 3 + r is the rank less one, so rank 4 uses counter 3 and rank 10 uses counter 9. All
      // seven advance together, whichever rank the man holds.
      int16_t& frame = Man.FRankGlowFrames[3 + r];
      // A limit is the last frame shown: 14 gives frames 0..14, then 0 again.
      if (++frame > kRankGlowLimits[r]) frame = 0;
    }
    Man.FRankGlowTime = now;
  }
  AdvanceManStatusIcons(Man);
}

void AdvanceManStatusIcons(Tvr_Man& Man) {
  if (!vr_Mans) return;
  const uint32_t now = vr_NowTime;
  for (size_t n = 0; n < Man.FStatusIcons.size(); ++n) {
    Tvr_Man::TStatusIcon& slot = Man.FStatusIcons[n];
    if (!slot.On) continue;
    // Icons and flash records go by the same index, so there must be a record for each icon slot.
    const Tvr_ManManager::TFlashRecord& rec = vr_Mans->FFlashRecords[n];
    // Value is the time per frame in ticks. A negative one holds the icon on its frame, and must
    // be tested before the cast, which would turn it into a huge number.
    if (rec.Value < 0 || now - slot.StepTime <= static_cast<uint32_t>(rec.Value)) continue;
    slot.StepTime = now;
    ++slot.Frame;
    if (slot.Frame >= rec.FrameCount) {
      slot.Frame = 0;
      // A one-shot icon goes off after its last frame; the others start over.
      if (slot.OneShot == 1) slot.On = 0;
    }
  }
}

// In scene kind 2, A and B are the man's own point on the screen; otherwise they are the view's
// corner, subtracted from his map position.
void DrawManStatusIcons(Tvr_Man& Man, int32_t A, int32_t B) {
  using namespace man_effect_frames_detail;
  if (!vr_Mans) return;
  const uint8_t sceneKind = EffectSceneKind();
  const bool firstOn = Man.FStatusIcons[0].On != 0;
  for (size_t i = 0; i < Man.FStatusIcons.size(); ++i) {
    const Tvr_Man::TStatusIcon& slot = Man.FStatusIcons[i];
    if (!slot.On) continue;
    const size_t n = i + 1;
    const bool middle = n >= 2 && n <= 6;
    // Slot 1 (shown at creation) keeps the others off until it has played.
    if (middle && firstOn) return;
    const Tvr_ManManager::TFlashRecord& rec = vr_Mans->FFlashRecords[i];
    const int32_t w = rec.Width, h = rec.Height, f = slot.Frame;
    // Mode 1 lays the frames side by side, another mode stacks them: frame 2 of a 40 wide strip
    // starts at x = 80.
    const TRect src = rec.Mode == 1 ? TRect{f * w, 0, (f + 1) * w, h} : TRect{0, f * h, w, (f + 1) * h};
    int32_t x = 0, y = 0;
    if (sceneKind == 2) {
      x = A - w / 2;
      y = B - h / 2 - 54;
    } else {
      x = Man.FX - A - w / 2;
      y = Man.FY - B - h / 2 - 54;
    }
    if (middle) y -= 18;
    if (sceneKind == 0) y += 13;
    if (rec.Sprite && rec.Sprite->Pixels && BackBuffer.Pixels) BackBuffer.DrawPicRectAdd(x, y, *rec.Sprite, src, 1);
  }
}

void DrawManStallLine(Tvr_Man& Man) {
  using namespace man_effect_frames_detail;
  if ((Man.FMarks & 8) == 0 || Man.FStallLineCount == 0) return;
  if (!vr_MapCtrl) return;
  const int32_t sx = Man.FStallX - vr_MapCtrl->FViewX;
  int32_t sy = Man.FStallY - vr_MapCtrl->FViewY;
  // Works in screen coordinates with a margin, so a sign partly beyond the edge is still drawn.
  if (sx < -200 || sx > 1000 || sy < -120 || sy > 720) return;
  int32_t picId = -1, picX = 0, textX = 0;
  // The sign opens towards the middle of the screen: to the left of the stall on the right half,
  // to the right of it otherwise.
  if (sx > 399) {
    picId = VendorPic03, picX = sx - 135, textX = sx - 125;
  } else {
    picId = VendorPic04, picX = sx + 15, textX = sx + 37;
  }
  const uint8_t sceneKind = EffectSceneKind();
  if (sceneKind == 0)
    sy -= 140;
  else if (sceneKind == 1)
    sy -= 155;
  ManDrawPicture(picId, TRect{}, TRect{picX, sy, picX, sy});

  auto& lines = Man.FStallLines;
  const uint32_t now = vr_NowTime;
  if (now - Man.FStallLineTime > kStallLineMs) {
    Man.FStallLineTime = now;
    uint8_t index = Man.FStallLine > 3 ? 0 : static_cast<uint8_t>(Man.FStallLine + 1);
    if (lines[index].empty()) {
      uint8_t found = index;
      for (uint8_t k = static_cast<uint8_t>(index + 1); k <= 4; ++k)
        if (!lines[k].empty()) {
          found = k;
          break;
        }
      if (lines[found].empty())
        for (uint8_t k = 0; k <= index; ++k)
          if (!lines[k].empty()) {
            found = k;
            break;
          }
      index = found;
    }
    Man.FStallLine = index;
  }
  static const std::string kNoLine;
  // An index outside the lines gives an empty text instead of a read past the array.
  const std::string& text = Man.FStallLine < lines.size() ? lines[Man.FStallLine] : kNoLine;
  TManTextLine line;
  line.X = textX;
  line.Y = sy + 15;
  line.Fore = Man.FStallColour;
  line.LineHeight = 25;
  line.Wrap = 100;
  line.Text = text;
  ManDrawText(line);
}

// The first player that is not ready or already has this effect id takes the start, and its result
// is returned. If no player qualifies, nothing starts and the answer is false.
bool StartManFlash(Tvr_Man& Man, int32_t EffectId, int32_t Value) {
  for (auto& player : Man.FEffectPlayers) {
    if (!player) continue;
    if (!player->IsReady() || player->EffectId() == EffectId) return player->Start(EffectId, Value);
  }
  return false;
}

// Clears only the first player found with the id, and tells whether there was one.
bool StopManFlash(Tvr_Man& Man, int32_t EffectId) {
  for (auto& player : Man.FEffectPlayers) {
    if (player && !player->IsEmpty() && player->EffectId() == EffectId) {
      player->Clear();
      return true;
    }
  }
  return false;
}

TSingleFlashPicDraw* FindManFlash(Tvr_Man& Man, int32_t EffectId) {
  for (auto& player : Man.FEffectPlayers)
    if (player && player->EffectId() == EffectId) return player.get();
  // Without a match the third player is handed out instead, which may be null or hold another
  // effect; callers must check both.
  return Man.FEffectPlayers[2].get();
}

void FaceThrowTarget(Tvr_Man& Man, int32_t X, int32_t Y) {
  Man.SetAction(0, 0, 100, 8);
  // These fields are set after SetAction, so they hold whatever that call leaves in them. The
  // direction is taken from the man's present position towards the target.
  Man.FDir = Tvr_Man::DirectionTo(Man.FX, Man.FY, X, Y);
  Man.FFrame = 0;
  Man.FOneShot = 1;
  Man.FFrameTime = vr_NowTime;
}

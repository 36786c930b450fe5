// The per-character files under prlfile: the options file, the block and
// friend lists (binary and their older text forms), the bk list, the death
// and kill notes, the music and menu files, loaded at game start and saved
// again at shut-down.
//
// Input: a byte per file saying whether it exists (bit k for file k of the
// list below), then the files as parts (see fuzz_support.h) in that order.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/game_set.h"
#include "base/data_root.h"
#include "fuzz_support.h"
#include "gameset/gameset_world.h"
#include "platform/files.h"
#include "platform/text_format.h"

namespace {

gstest::GameSetWorld& World() {
  static std::unique_ptr<gstest::GameSetWorld> world = [] {
    vdfuzz::KeepWorkingFolder keep;
    return std::make_unique<gstest::GameSetWorld>();
  }();
  return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  gstest::GameSetWorld& w = World();
  constexpr int32_t id = gstest::kOwnId;
  const std::string files[] = {
      Tvr_GameSet::OptionsFileName(id),   Tvr_GameSet::BlockListFileName(id), Tvr_GameSet::FriendListFileName(id),
      vd::Format("zr%.10d.txt", id),      vd::Format("zr%.11d.txt", id),      Tvr_GameSet::BkFileName(id),
      Tvr_GameSet::DeathNoteFileName(id), Tvr_GameSet::KillNoteFileName(id),  Tvr_GameSet::MusicFileName(id),
      Tvr_GameSet::MenuFileName(id),
  };
  vdfuzz::Parts in(Data, Size);
  const uint16_t present = static_cast<uint16_t>(in.Byte() | in.Byte() << 8);
  for (size_t k = 0; k < std::size(files); ++k) {
    const std::string path = DataRoot + "prlfile\\" + files[k];
    const std::string bytes = in.Next();
    if (present >> k & 1)
      w.dir.WriteFile(w.Prl(files[k]), bytes);
    else
      platform::DeleteFile(path);
  }

  Tvr_GameSet options;
  vr_GameSet = &options;
  options.LoadFromFiles(w.OptionsPath());
  try {
    options.SaveToFiles(w.OptionsPath());
  } catch (const EGameSetWriteError&) {
  }
  vr_GameSet = &w.gs;
  w.world.Take();
  return 0;
}

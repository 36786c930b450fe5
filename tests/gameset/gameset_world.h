#pragma once
// The surroundings of the per-character files in a test: a temporary data
// root with its prlfile folder, the in-game globals of the request builder,
// the own character's id, and one options object.
#include <cstdint>
#include <string>
#include <vector>

#include "app/game_set.h"
#include "app/stage_ctrl.h"
#include "platform/files.h"
#include "base/data_root.h"
#include "support/request_world.h"
#include "support/temp_dir.h"
#include "windows/control/set_back_music_form.h"

namespace gstest {

constexpr int32_t kOwnId = 1234;

class GameSetWorld {
 public:
  explicit GameSetWorld(bool withPrlFolder = true) {
    if (withPrlFolder) platform::CreateDirectory(DataRoot + "prlfile");
    world.stage.OwnId = kOwnId;
    vr_GameSet = &gs;
    BackMusicKept = 0;
    BackMusicName.clear();
  }
  ~GameSetWorld() { vr_GameSet = nullptr; }

  // The options file under prlfile.
  std::string OptionsPath() const { return DataRoot + "prlfile\\" + Tvr_GameSet::OptionsFileName(kOwnId); }
  std::string Prl(const std::string& name) const { return "prlfile\\" + name; }
  void Load() { gs.LoadFromFiles(OptionsPath()); }
  void Save() { gs.SaveToFiles(OptionsPath()); }

  vdtest::TempDir dir;
  vdtest::RequestWorld world;
  Tvr_GameSet gs;
};

}  // namespace gstest

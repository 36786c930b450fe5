#pragma once
// The surroundings of the loaded scene for tests: a headless host whose
// clock advances in 20 ms frames, a fresh data folder (the data root), the
// man table with the own man on a chosen map, the own character, the scene
// controller, the control bar (its stage-slot flags) and an 800 x 600 back
// buffer. Each is installed in its global and removed at the end; the map
// weather and the program's scene picture archive made meanwhile are freed.
//
//   vdtest::SceneWorld w;
//   vdtest::SceneFiles files;
//   files.Scene("0015", vdtest::SceneEntryBuilder(800, 600, 30, 40));
//   files.WriteTo(w.dir);
//   TVQ_SceneHandle& scene = w.MakeScene();
//   scene.LoadScene("67");
#include <cstdint>
#include <memory>
#include <string>

#include "platform/headless_host.h"
#include "support/scene_writer.h"
#include "support/temp_dir.h"
#include "windows/control/control_form.h"
#include "world/own/role.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/scene_handle.h"

class TQM_Fight;

namespace vdtest {

class SceneWorld {
 public:
  SceneWorld();
  ~SceneWorld();
  SceneWorld(const SceneWorld&) = delete;
  SceneWorld& operator=(const SceneWorld&) = delete;

  // The scene data over the files written so far (vr_SceneHandle); made
  // anew on every call.
  TVQ_SceneHandle& MakeScene();
  TVQ_SceneHandle& Scene() { return *scene_; }
  // Puts the own man on a map.
  void OnMap(uint16_t map) { men.MyRole->NowMap = map; }
  // Starts a battle (QMFight) of the kind and number as message 209 sets it
  // up; EndBattle ends it.
  void StartBattle(uint8_t kind, int32_t number);
  void EndBattle();
  // Gives the own character Count entries of an item in bag 1.
  void GiveItem(uint16_t itemId, int32_t count);
  // One frame of Ms milliseconds.
  void Frame(uint32_t ms = 20) { host->Advance(ms); }
  // Fills the back buffer with one colour.
  void ClearBackBuffer(uint16_t colour);
  // Server message 169 through the stage controller's dispatcher.
  void Send169(const std::string& payload);
  // The contest's stage 1 (169/174) and its step Slot (169/173): the stage
  // slot Slot is shown.
  void ShowStageSlot(int slot);

  platform::ScopedHeadlessHost host;
  TempDir dir;
  Tvr_ManManager men;
  Tvr_Role role;
  Tvr_SceneCtrl sceneCtrl;
  Tvr_ControlForm controlBar;

 private:
  std::unique_ptr<TVQ_SceneHandle> scene_;
  std::unique_ptr<TQM_Fight> battle_;
};

}  // namespace vdtest

#pragma once
// The surroundings of the gathering work and the scene's per-frame update
// for tests: the trigger world (request builder, own man 5000 on map 1000,
// own character, scene controller with its work areas in Keld_Work, message
// log, window manager and cursor on a 20 ms clock, event pack and map
// objects) plus the outdoor map drawer (vr_KeldDraw) over an open map of
// 100 x 100 tiles, the camera (vr_MapCtrl) and the group table
// (vr_GroupManager), each installed in its global and removed at the end.
//
//   vdtest::WorkWorld w;
//   w.HoldTool(45010);
//   w.drawer.HoverWorkKind = 1;
//   w.work().StartWork(7600, 3000, 45010, 0, 0);
//   w.SetWorking();
//   w.Frames(400);  // 8,000 ms: one step request
#include <cstdint>
#include <memory>

#include "support/trigger_world.h"
#include "ui/cursor.h"
#include "world/people/group_manager.h"
#include "world/scene/keld_draw.h"
#include "world/scene/keld_work.h"
#include "world/scene/map_ctrl.h"

namespace vdtest {

class WorkWorld : public TriggerWorld {
 public:
  static constexpr int32_t kOwnId = 5000;

  WorkWorld();
  ~WorkWorld();

  // One frame of ms milliseconds: the clock and the frame tick, then the
  // scene's update.
  void Frame(uint32_t ms = 20);
  void Frames(int count, uint32_t ms = 20);
  // The tool in hand of the own character.
  void HoldTool(uint16_t item, uint16_t value = 0, uint8_t byte = 0);
  // The state the own character's work handler leaves after a start: the
  // working cursor (kind 22) and the own work state 5.
  void SetWorking();

  Tvr_Cursor& cursor() { return ui.cursor(); }
  TKeld_Work& work() { return *Keld_Work; }

 private:
  std::unique_ptr<TKeld_Draw> drawer_;  // made once its files are written

 public:
  TKeld_Draw& drawer;
  Tvr_MapCtrl camera;
  Tvr_GroupManager groups;
};

}  // namespace vdtest

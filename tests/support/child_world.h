#pragma once
// The surroundings of the child table for tests: the people world (clock in
// 20 ms frames, man table, scene controller on map 1000, child table) with a
// stage controller and request builder whose queued requests the test reads,
// the kid table, and the camera whose draw list the drawing tests read.
//
//   vdtest::ChildWorld w;
//   w.AddOwnMan(4711);
//   w.children.AddChild(30004711);
//   w.Frames(50);
//   auto sent = w.TakeRequests();
#include <cstdint>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "net/msg_sender.h"
#include "support/people_world.h"
#include "world/own/kid_manager.h"

namespace vdtest {

class ChildWorld : public PeopleWorld {
 public:
  ChildWorld();
  ~ChildWorld();

  // One frame: the clock moves, then the child table's per-frame step runs.
  void Step(uint32_t ms = 20);
  void Steps(int count, uint32_t ms = 20);
  // Every queued request (code byte, sub-code byte, payload), oldest first;
  // the queues are emptied.
  std::vector<std::string> TakeRequests();
  // The children in the camera's draw list, front to back.
  std::vector<TMarn_ChildMan*> DrawnChildren();

  Tvr_StageCtrl stage;
  Tvr_MsgSender sender;
  TMarn_KidManager kids;
};

}  // namespace vdtest

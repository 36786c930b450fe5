/*
 * Adds the stage controller, message sender and kid table to the people world, and lets tests step
 * the children and see the outcome. Requests are read from the stage's two queues, drawn children
 * from the camera's draw list.
 */
#include "support/child_world.h"

#include "net/commute.h"

namespace vdtest {

ChildWorld::ChildWorld() {
  vr_StageCtrl = &stage;
  vr_MsgSender = &sender;
  vr_KidManager = &kids;
}

ChildWorld::~ChildWorld() {
  vr_MsgSender = nullptr;
  vr_KidManager = nullptr;
  // Not the program's stage controller any more: it frees none of the
  // world's objects, which the people world owns.
  vr_StageCtrl = nullptr;
}

void ChildWorld::Step(uint32_t ms) {
  Frame(ms);
  children.Update();
}

void ChildWorld::Steps(int count, uint32_t ms) {
  for (int i = 0; i < count; ++i) Step(ms);
}

// Priority requests come before normal ones, whatever order they were queued in. Both queues are
// emptied, so a second call returns what was added since.
std::vector<std::string> ChildWorld::TakeRequests() {
  Tvr_Commute& c = stage.Commute();
  std::vector<std::string> out(c.FPriorityQueue.begin(), c.FPriorityQueue.end());
  out.insert(out.end(), c.FNormalQueue.begin(), c.FNormalQueue.end());
  c.FPriorityQueue.clear();
  c.FNormalQueue.clear();
  return out;
}

std::vector<TMarn_ChildMan*> ChildWorld::DrawnChildren() {
  std::vector<TMarn_ChildMan*> out;
  Tvr_MapCtrl& camera = Camera();
  for (int32_t i = 0; i < camera.FDrawCount; ++i) {
    const TDrawEntry& e = camera.DrawEntry(i);
    // The cast itself checks nothing and depends on the class test before it.
    if (e.Class == TDrawClass::Child) out.push_back(static_cast<TMarn_ChildMan*>(e.Obj));
  }
  return out;
}

}  // namespace vdtest

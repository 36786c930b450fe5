#include "support/ground_click.h"

#include "world/people/man.h"
#include "world/people/man_manager.h"

namespace vdtest {

GroundClick::GroundClick(WalkWorld& World, Tvr_MenuHandler& Menus) : world_(World), menus_(Menus) {
  World.UseTileRows({"."}, 80);
  World.Camera();
  World.stage.Stage = 3;
  Menus.World = &game_;
}

GroundClick::~GroundClick() {
  if (menus_.World == &game_) menus_.World = nullptr;
}

bool GroundClick::Walks() {
  // Past the quiet time that follows a change of map.
  world_.Frames(20);
  // One frame as the main loop runs it: the queue pass, then the windows
  // painted (a window that takes the modality while it is shown does so here).
  menus_.ProcessQueues();
  menus_.BeginFrame();
  menus_.PaintAll();
  Tvr_Man* own = world_.men.MyRole;
  if (!own) return false;
  menus_.FHoverObject = nullptr;
  menus_.MouseDown(platform::MouseButton::Left, 0, 400, 300);
  menus_.MouseUp(platform::MouseButton::Left, 0, 400, 300);
  const bool walks = own->FAction == 1;
  own->StopMove();
  world_.Requests();
  return walks;
}

}  // namespace vdtest

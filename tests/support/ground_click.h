#pragma once
// "A click on the ground walks the own man", the check that a sequence left
// the client taking clicks: the game's input world on the window manager,
// the stage in the game, an open tile map and the camera on it. A press and
// release go through the window manager's MouseDown and MouseUp with
// nothing under the mouse, as on the bare map.
//
//   vdtest::ShopWorld w;
//   vdtest::GroundClick ground(w, w.menus);
//   ... the sequence ...
//   EXPECT_TRUE(ground.Walks());
#include "app/game_input_world.h"
#include "support/walk_world.h"
#include "ui/menu_handler.h"

namespace vdtest {

class GroundClick {
 public:
  // The world's own man must be placed (WalkWorld::PlaceOwn or the world's
  // own set-up); the open map replaces the world's walk grid.
  GroundClick(WalkWorld& World, Tvr_MenuHandler& Menus);
  ~GroundClick();
  GroundClick(const GroundClick&) = delete;
  GroundClick& operator=(const GroundClick&) = delete;

  // A frame (the deferred hides, shows and frees, then the windows painted),
  // then a left click at (400, 300) on the bare map; true when the own man
  // then walks.
  // The walk is stopped again, so that the next call starts standing.
  bool Walks();

 private:
  WalkWorld& world_;
  Tvr_MenuHandler& menus_;
  Tvr_GameInputWorld game_;
};

}  // namespace vdtest

#pragma once
// The keyboard of the running client for tests: the window manager's key
// handler over the game's input routing, installed as the window manager on
// a stage controller in the game stage; the previous window manager is put
// back at the end.
//
//   vdtest::BattleCommandWorld s;
//   vdtest::GameKeyboard keys(s.w.stage);
//   keys.Press(113, vdtest::GameKeyboard::kCtrl);  // Ctrl+F2
#include <cstdint>

#include "app/game_input_world.h"
#include "app/stage_ctrl.h"
#include "ui/menu_handler.h"

namespace vdtest {

struct GameKeyboard {
  static constexpr uint32_t kShift = 1, kAlt = 2, kCtrl = 4;

  explicit GameKeyboard(Tvr_StageCtrl& Stage);
  ~GameKeyboard();
  GameKeyboard(const GameKeyboard&) = delete;
  GameKeyboard& operator=(const GameKeyboard&) = delete;

  // Key goes down with the Shift state as the platform reports it.
  void Press(uint16_t Key, uint32_t Shift = 0);

  Tvr_MenuHandler menus;
  Tvr_GameInputWorld game;

 private:
  Tvr_MenuHandler* saved_ = nullptr;
};

}  // namespace vdtest

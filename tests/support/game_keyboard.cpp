/*
 * Feeds key presses to its own window manager, whose lifetime as the global one matches this
 * object's.
 */
#include "support/game_keyboard.h"

namespace vdtest {

GameKeyboard::GameKeyboard(Tvr_StageCtrl& Stage) : saved_(MenuHandler) {
  Stage.Stage = 3;
  menus.World = &game;
  MenuHandler = &menus;
}

GameKeyboard::~GameKeyboard() {
  MenuHandler = saved_;
}

void GameKeyboard::Press(uint16_t Key, uint32_t Shift) {
  menus.KeyDown(Key, Shift);
}

}  // namespace vdtest

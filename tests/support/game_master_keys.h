#pragma once
// A game master at the keyboard: while it lives the window manager counts
// the man ManId among the battle's game-master ids (staff set G) and the
// trace ids (staff set C), with the game-master flag on, so the keys that
// only staff may use reach their handlers.
//
//   vdtest::GameMasterKeys gm(s.Own().ManId);
//   gm.PressBattleKey(s.qm, 19);     // Pause: the battle stops
#include <cstdint>

#include "battle/client/qm.h"
#include "ui/menu_handler.h"

namespace vdtest {

class GameMasterKeys {
 public:
  explicit GameMasterKeys(int32_t ManId);
  ~GameMasterKeys();
  GameMasterKeys(const GameMasterKeys&) = delete;
  GameMasterKeys& operator=(const GameMasterKeys&) = delete;

  // The key as the battle takes it (key down, then up).
  static void PressBattleKey(TQM& Qm, uint16_t Key);
  Tvr_MenuHandler& menus() { return menus_; }

 private:
  Tvr_MenuHandler menus_;
  Tvr_MenuHandler* savedHandler_ = nullptr;
  uint8_t savedFlag_ = 0;
};

}  // namespace vdtest

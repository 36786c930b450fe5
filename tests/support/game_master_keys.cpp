/*
 * Swaps in a window manager with staff rights for one man, and restores the old manager and flag
 * on destruction.
 */
#include "support/game_master_keys.h"

#include <string>

#include "base/settings.h"

namespace vdtest {

GameMasterKeys::GameMasterKeys(int32_t ManId) : savedHandler_(MenuHandler), savedFlag_(GameMasterFlag) {
  const std::string id = std::to_string(ManId);
  menus_.StaffSets.G = TStaffSet::Parse(id);
  menus_.StaffSets.C = TStaffSet::Parse(id);
  // The world is borrowed from the previous manager, so it must outlive this object.
  menus_.World = savedHandler_ ? savedHandler_->World : nullptr;
  MenuHandler = &menus_;
  GameMasterFlag = 1;
}

GameMasterKeys::~GameMasterKeys() {
  MenuHandler = savedHandler_;
  GameMasterFlag = savedFlag_;
}

void GameMasterKeys::PressBattleKey(TQM& Qm, uint16_t Key) {
  Qm.BattleKeyDown(Key, false);
  Qm.BattleKeyUp(Key);
}

}  // namespace vdtest

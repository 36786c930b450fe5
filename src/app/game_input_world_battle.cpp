// The battle mode as the window manager's input routing sees it: the battle
// input relay and pop-up owner, and the battlefield manager's keys and mouse.
#include <cstdint>

#include "app/game_input_world.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "battle/qm_handle.h"
#include "battle/qm_menu.h"

namespace {

// Base for the two hotkey methods below, which add a zero-based number to it: 0 gives 112 (F1), 3
// gives 115 (F4).
constexpr uint16_t kKeyF1 = 112;

// Keeps only the low eight bits, so button numbers must lie in 0 to 255; 256 would arrive as 0.
uint8_t RelayButton(int32_t Button) {
  return static_cast<uint8_t>(Button);
}

}  // namespace

// The menu state is read after the relay has had the press, so a change the press makes to it
// counts in the result. Without a relay the result still tells whether the menu is open.
bool Tvr_GameInputWorld::BattleRelayMouseDown(int32_t Button, TShiftState, int32_t X, int32_t Y) {
  if (vr_QMHandle) vr_QMHandle->MouseDown(X, Y, RelayButton(Button));
  return vr_QMMenu && vr_QMMenu->Open;
}

void Tvr_GameInputWorld::BattleRelayMouseUp(int32_t Button, TShiftState, int32_t X, int32_t Y) {
  if (vr_QMHandle) vr_QMHandle->MouseUp(X, Y, RelayButton(Button));
}

void Tvr_GameInputWorld::BattleRelayMouseMove(TShiftState, int32_t X, int32_t Y) {
  if (vr_QMHandle) vr_QMHandle->MouseMove(X, Y);
}

void Tvr_GameInputWorld::BattleRelayKeyDown(uint16_t& Key, TShiftState) {
  if (vr_QMHandle) vr_QMHandle->KeyDown(Key);
}

void Tvr_GameInputWorld::BattleClick(int32_t X, int32_t Y, int32_t Button) {
  if (QM) QM->BattleMouseDown(X, Y, RelayButton(Button));
}

// Button and position are dropped here, so the battlefield manager cannot tell which button was
// released or where.
void Tvr_GameInputWorld::BattleMouseUp(int32_t, TShiftState, int32_t, int32_t) {
  if (QM) QM->BattleMouseUp();
}

void Tvr_GameInputWorld::BattleMouseMove(TShiftState, int32_t X, int32_t Y) {
  if (QM) QM->BattleMouseMove(X, Y);
}

void Tvr_GameInputWorld::BattleDblClick() {
  if (QM) QM->BattleDblClick();
}

void Tvr_GameInputWorld::BattleKeyDown(uint16_t& Key, bool ShiftA) {
  if (QM) QM->BattleKeyDown(Key, ShiftA);
}

void Tvr_GameInputWorld::BattleKeyUp(uint16_t& Key, TShiftState) {
  if (QM) QM->BattleKeyUp(Key);
}

void Tvr_GameInputWorld::UseSkillHotkey(int32_t Number) {
  if (QM) QM->UseSkillHotkey(static_cast<uint16_t>(kKeyF1 + Number), 0);
}

// Builds the same key code as UseSkillHotkey; only the manager method called tells the two apart.
void Tvr_GameInputWorld::SelectSkillHotkey(int32_t Number) {
  if (QM) QM->UseWeaponArtHotkey(static_cast<uint16_t>(kKeyF1 + Number));
}

// 0 also stands for no fight object, so callers cannot tell that from a stored kind of 0.
int32_t Tvr_GameInputWorld::BattleKind() {
  return QMFight ? QMFight->BattleKind : 0;
}

// Read from QM, not from QMFight as the kind is, so either can be 0 while the other is not.
int32_t Tvr_GameInputWorld::BattleNumber() {
  return QM ? QM->FBattleId : 0;
}

/*
 * Decides whether the running battle's kind forbids changing a fighter's state, and records
 * changes in two shared maps where a later value replaces the earlier one.
 */
#include "battle/fighter_states.h"

#include "base/message_sink.h"
#include "battle/engine/qm_fight.h"
#include "platform/code_page.h"

bool FighterChangeRefused() {
  if (!QMFight) return false;
  switch (QMFight->BattleKind) {
    case 6:
    case 18:
      vd::RaiseNotice(GBK("武林大会,无法使用"), 0);
      return true;
    case 10:
      vd::RaiseNotice(GBK("门派比武,无法使用"), 0);
      return true;
    case 32:
      vd::RaiseNotice(GBK("模拟比武,无法使用"), 0);
      return true;
    default:
      return false;
  }
}

void SetFighterKind3State(int32_t ManId, int32_t Value) {
  // FighterChangeRefused answers false without a battle, so the QMFight test is needed here as
  // well.
  if (!QMFight || FighterChangeRefused()) return;
  FighterKind3States[ManId] = Value == 2 ? 0 : static_cast<uint8_t>(Value);
}

void SetFighterStateFlag(int32_t ManId, int32_t Value, int32_t StateIndex) {
  if (!QMFight) return;
  FighterStateWords[{ManId, StateIndex}] = Value == 1 ? 1 : 0;
}

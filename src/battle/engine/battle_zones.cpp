// The safe zone and the buffer band of the headquarters battles: bands of
// rows at the bottom of the grid.
#include "battle/engine/qm_fight.h"
#include "platform/code_page.h"
#include "ui/note_form.h"

namespace {

// The rows past which the safe zone lies on the current map; -1: no zone.
int32_t SafeZoneThreshold(uint8_t Kind, int32_t MapId) {
  if (MapId >= 9606 && MapId <= 9613) {
    if (Kind != 5) return -1;
    // One threshold per map from 9606 up, for kind 5: map 9607 takes index 1, 152, so its safe
    // rows start at 153.
    static constexpr int32_t kThresholds[8] = {148, 152, 150, 151, 146, 146, 150, 151};
    return kThresholds[MapId - 9606];
  }
  return Kind == 5 || Kind == 11 || Kind == 13 || Kind == 15 ? 89 : -1;
}

void ZoneNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

}  // namespace

bool TQM_Fight::InSafeZone(int32_t Row) const {
  const int32_t t = SafeZoneThreshold(BattleKind, MapId);
  return t >= 0 && Row > t;
}

bool TQM_Fight::InBufferZone(int32_t Row) const {
  const int32_t t = SafeZoneThreshold(BattleKind, MapId);
  // The buffer band takes in the safe zone and the two rows before it: with threshold 89, rows 88
  // and up are buffer, rows 90 and up safe.
  return t >= 0 && Row > t - 2;
}

void TQM_Fight::FilterMoveMarkByZone(int32_t Row, int32_t Col) {
  if (BattleKind != 5 && BattleKind != 11 && BattleKind != 13) return;
  const Human& own = PlayerTable[0];
  uint8_t& mark = CellRecord(Row, Col).ReachMark1;
  // Camp 1 and tally holders are stopped at the buffer band, the others only at the safe zone
  // below. The flag stays up until NoteZoneOnMove reports the refusal.
  if ((own.Camp == 1 || own.HoldsTally != 0) && !InBufferZone(own.Row) && InBufferZone(Row) && mark != 0) {
    mark = 0;
    MoveIntoZoneRefused = 1;
  }
  if (own.Camp != 1 && !InSafeZone(own.Row) && InSafeZone(Row) && mark != 0) {
    mark = 0;
    MoveIntoZoneRefused = 1;
  }
}

void TQM_Fight::FilterAttackMarkByZone(int32_t Row, int32_t Col) {
  if (BattleKind != 5 && BattleKind != 11 && BattleKind != 13 && BattleKind != 15) return;
  uint8_t& mark = CellRecord(Row, Col).ReachMark2;
  // A fighter standing in the safe zone keeps its marks there; only an attack from outside loses
  // the cell.
  if (!InSafeZone(PlayerTable[0].Row) && InSafeZone(Row) && mark != 0) {
    mark = 0;
    AttackIntoZoneRefused = 1;
  }
}

void TQM_Fight::NoteZoneOnMove(int32_t Row, int32_t Col) {
  if (BattleKind != 5 && BattleKind != 15) return;
  const Human& own = PlayerTable[0];
  const uint8_t command = Command.CommandMode;
  if ((command == 1 || command == 18) && CellRecord(Row, Col).ReachMark1 != 0 && InSafeZone(own.Row) &&
      !InSafeZone(Row))
    ZoneNotice(GBK("你已离开安全区域,将不再受到保护"));
  if (BattleKind == 5 && (own.Camp == 1 || own.HoldsTally != 0) && InBufferZone(Row) && command == 1 &&
      MoveIntoZoneRefused != 0) {
    // Clearing the flag here also keeps the check below from giving a second notice for the same
    // refusal.
    MoveIntoZoneRefused = 0;
    // The buffer wording is for a tally holder outside camp 1 pointing at the two rows before the
    // safe zone; with threshold 148 these are 147 and 148.
    if (own.Camp != 1 && own.HoldsTally != 0 && InBufferZone(Row) && !InSafeZone(Row))
      ZoneNotice(GBK("持有虎符者无法进入缓冲区域"));
    else
      ZoneNotice(GBK("无法进入安全区域"));
  }
  if (own.Camp != 1 && InSafeZone(Row) && command == 1 && MoveIntoZoneRefused != 0) {
    MoveIntoZoneRefused = 0;
    ZoneNotice(GBK("无法进入安全区域"));
  }
}

void TQM_Fight::NoteSafeZoneAttack(int32_t Row) {
  if (BattleKind != 5 && BattleKind != 11 && BattleKind != 13 && BattleKind != 15) return;
  const uint8_t command = Command.CommandMode;
  if (InSafeZone(Row) && ((command >= 2 && command <= 6) || command == 27) && AttackIntoZoneRefused != 0) {
    // The notice shows once per refusal, until FilterAttackMarkByZone raises the flag again.
    AttackIntoZoneRefused = 0;
    ZoneNotice(GBK("安全区域范围攻击无效"));
  }
}

// Items from the bag in battle: a throwing weapon, a medicine or a poison is
// armed like a command and waits for a target cell; the bodyguard item and
// the item that ends the battle after its animation.
#include <algorithm>
#include <cstdint>

#include "battle/engine/qm_fight.h"
#include "data/item_table.h"
#include "platform/code_page.h"
#include "ui/note_form.h"
#include "world/own/role.h"

namespace {

// Arms a bag item for the own fighter, the first entry of the player table, and turns it into a
// command that waits for a target. The item's kind decides the command mode, the mode decides the
// action, and the action decides which skill level applies; then the reach is rebuilt around the
// fighter. A few items run at once as an art instead. Apart from that, one item starts a counter
// whose tick ends the battle.
constexpr uint16_t kItemBodyguard = 48005;
constexpr uint16_t kItemEndsBattle = 48007;
// The basic arts whose levels are the item actions' levels: poisons,
// medicines and hidden weapons.
constexpr size_t kItemPoisonSkill = 8;
constexpr size_t kItemMedicineSkill = 9;
constexpr size_t kItemHiddenSkill = 14;

bool ItemIsSpecial(uint16_t Item) {
  return (Item >= 58027 && Item <= 58031) || Item == 58179;
}

bool ItemRunsAsArt(uint16_t Item) {
  return Item == 28267 || Item == 28268 || Item == 28271 || Item == 28272 || Item == 28331 || Item == 30004;
}

int16_t ItemSkillLevel(size_t Skill) {
  if (!vr_Role1) return 0;
  // The cap keeps the narrowing cast from turning negative: 40000 becomes 32767, not -25536.
  // Without a role the level is 0.
  return static_cast<int16_t>(std::min<int32_t>(vr_Role1->FBasicSkills[Skill].Level, 32767));
}

}  // namespace

void TQM_Fight::SelectBattleItem(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  if (!OwnFighterReady()) return;
  Human& own = PlayerTable[0];
  ContinuousArmed = 0;
  const int32_t last = std::min<int32_t>(GridMax, kGridSide - 1);
  for (int32_t i = 0; i <= last; ++i)
    for (int32_t j = 0; j <= last; ++j) {
      BattleCellRecord& rec = CellRecord(i, j);
      rec.ReachMark2 = rec.ReachMark3 = 0;
    }
  ItemTargeting = 1;
  uint16_t slot = 0;
  const Item3Record& record = ItemRecordOfId(ItemId, slot);
  own.ArmedItem = ItemId;
  own.ArmedItemValue = Value;
  own.ArmedItemByte = Byte;
  own.ArmedItemIndex = slot;
  own.ArmedItemKind = record.Kind;
  own.ArmedCount = 1;
  // SpecialItemArmed stays set even if the kind then replaces the mode: item 58027 of kind 6 ends
  // in mode 4.
  if (ItemIsSpecial(ItemId)) {
    SpecialItemArmed = ItemId;
    Command.CommandMode = 5;
  }
  // The kind wins over the special-item rule.
  switch (own.ArmedItemKind) {
    case 6:
      Command.CommandMode = 4;
      break;
    case 18:
    case 19:
    case 20:
      Command.CommandMode = 6;
      break;
    case 32:
      Command.CommandMode = 5;
      break;
    // Other kinds keep the mode already set, and the action below follows from it.
    default:
      break;
  }
  Command.CommandBarShown = 0;
  switch (Command.CommandMode) {
    case 4:
      own.ActionId = 801401;
      break;
    case 5:
      own.ActionId = 800901;
      break;
    case 6:
      own.ActionId = 801001;
      break;
    default:
      break;
  }
  if (own.ActionId == 800901) own.ActionLevel = ItemSkillLevel(kItemPoisonSkill);
  if (own.ActionId == 801001) own.ActionLevel = ItemSkillLevel(kItemMedicineSkill);
  if (own.ActionId == 801401) own.ActionLevel = ItemSkillLevel(kItemHiddenSkill);
  if (ItemRunsAsArt(ItemId)) {
    Command.PointedCommand = 3;
    own.ActionId = 801001;
    // These items return here, before any reach is built for picking a target.
    RunSelectedCommand(true);
    return;
  }
  PrepareActionReach(0, 0, 0);
  // The minimum is applied after PrepareActionReach and before FillOwnReach, so the filled reach
  // uses it: a range of 1 becomes 3, while 4 stays 4.
  if (Command.CommandMode == 4) own.RangeSize = std::max<uint8_t>(own.RangeSize, 3);
  if (Command.CommandMode == 5 || Command.CommandMode == 6) own.RangeSize = std::max<uint8_t>(own.RangeSize, 2);
  own.AreaReach = record.BattleClass;
  FillOwnReach(false);
  UpdateMarkFlags();
}

void TQM_Fight::CancelTargeting() {
  if (ViewMode != 6) AutoActWanted = 1;
  Command.CommandMode = 0;
  Command.CommandBarLevel = 0;
  MarkReach(3, 0);
  SpecialItemArmed = 0;
}

void TQM_Fight::NoteGuardItemUse(uint16_t ItemId) {
  if (ItemId == kItemEndsBattle) {
    // Starts only from 0, so using the item again does not set a running count back.
    if (GuardItemCounter == 0) GuardItemCounter = 1;
  } else if (ItemId == kItemBodyguard) {
    if (BodyguardSummoned != 0) {
      if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("贴身护卫己经被召唤"), 0);
    } else {
      BodyguardSummoned = 1;
    }
  }
}

void TQM_Fight::GuardItemTick() {
  // Counts 0 to 7 do nothing; from 8 on the battle is ended with code 6, which is set before the
  // check that reads it.
  if (GuardItemCounter <= 7) return;
  EndCode = 6;
  EndCheckWanted = 1;
  CheckBattleEnd();
  // Back to 0, so the next tick does not ask for the end again.
  GuardItemCounter = 0;
}

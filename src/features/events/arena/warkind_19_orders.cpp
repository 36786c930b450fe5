// The arena HUD's orders: the four order buttons and their keys arm the own
// fighter's command in the battle state, the skill buttons arm a skill, the
// learning row spends skill points, the item slots use and drop items.
#include <string>

#include "battle/engine/qm_fight.h"
#include "data/item_table.h"
#include "features/events/arena/arena_tables.h"
#include "features/events/arena/warkind_19_form.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "ui/ok_cancel_form.h"

namespace warkind_orders_detail {

// The plain attack's command code and reach (the battle engine's plain
// attack reaches two cells; the hero tables carry no reach of their own).
constexpr int32_t kArenaPlainAttack = 801201;
// ArmAttack and RunOrderStep pass this reach with area 1, so both arm the same plain attack.
constexpr uint8_t kArenaAttackReach = 2;
constexpr int32_t kArenaMinimapItem = 32229;

// Without a note form the text is dropped silently, so callers needn't check for one.
void OrdersNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// Does nothing without a connection. Nothing is kept for later, and the caller isn't told.
void OrdersSend(const std::string& Request) {
  if (vr_Commute) vr_Commute->QueueMessage(Request);
}

// Low byte first: 1000 (0x03E8) becomes E8 03. Bits above the lowest 16 are cut off.
std::string OrdersU16(uint32_t V) {
  return std::string{static_cast<char>(V & 0xFF), static_cast<char>((V >> 8) & 0xFF)};
}

// Low half first, so all four bytes run from lowest to highest: 0x12345678 becomes 78 56 34 12.
std::string OrdersU32(uint32_t V) {
  return OrdersU16(V & 0xFFFF) + OrdersU16(V >> 16);
}

// True in a battle of any kind. Code that needs the arena's own battle asks OrdersInArenaBattle,
// which also wants kind 19.
bool OrdersInBattle() {
  return QMFight != nullptr;
}

bool OrdersInArenaBattle() {
  return QMFight && QMFight->BattleKind == 19;
}

// The own fighter's cell; (0, 0) without a battle.
void OrdersOwnCell(int32_t& Row, int32_t& Col) {
  Row = QMFight ? QMFight->PlayerTable[0].Row : 0;
  Col = QMFight ? QMFight->PlayerTable[0].Col : 0;
}

// A pending action makes RunOrderStep skip its attack and skill orders. Move orders go through
// regardless.
bool OrdersOwnBusy() {
  return QMFight && QMFight->PlayerTable[0].PendingAction != 0;
}

// The safe areas where the own fighter's mouse orders and skills are refused.
bool OrdersMouseSafeArea(int32_t Map) {
  int32_t r = 0, c = 0;
  OrdersOwnCell(r, c);
  // Without a battle OrdersOwnCell gives (0, 0), which is no real position, so no area is tested.
  if (!OrdersInBattle()) return false;
  if (Map == 17128) return r == 27 && c >= 59 && c <= 63;
  if (Map == 17129) return r == 88 && c >= 54 && c <= 58;
  if (Map == 17339) return r >= 98;
  return false;
}

// The same for the hot keys A, D, F, G, O and S.
bool OrdersKeySafeArea(int32_t Map) {
  int32_t r = 0, c = 0;
  OrdersOwnCell(r, c);
  if (!OrdersInBattle()) return false;
  if (Map == 17128) return r == 27 && c >= 59 && c <= 63;
  if (Map == 17129) return r == 88 && c >= 54 && c <= 58;
  // Narrower than the mouse's area on this map, which is every row from 98 up. At cell (100, 60) a
  // click is refused while a hot key still works.
  if (Map == 17339) return (r == 112 && c >= 63 && c <= 69) || (r >= 106 && r <= 112 && c >= 57 && c <= 75);
  return false;
}

// The order's jitter: value + 0.01 + r x 0.01, r a random 0..29.
double OrdersJitter(uint8_t Value) {
  // Reach 2 gives 2.01 to 2.30, so the result is above the whole number and never reaches the next
  // one.
  return Value + 0.01 + static_cast<double>(vd::Rng().Next(30)) * 0.01;
}

// Left and top edges belong to the region, right and bottom edges don't. Neighbouring buttons
// sharing an edge, such as 643..681 and 681..719, therefore never both take one click.
bool OrdersRegion(int32_t X, int32_t Y, int32_t L, int32_t T, int32_t R, int32_t B) {
  return X >= L && X < R && Y >= T && Y < B;
}

}  // namespace warkind_orders_detail

using namespace warkind_orders_detail;

// Wipes the three reach marks of the whole grid, with GridMax itself a valid row and column, and
// then the flag that says a reach is shown. The order methods call it before arming anything new,
// so no marks of the previous order stay behind.
void Tsivo_Warkind_19_Form::ClearReachMarks() {
  if (!QMFight) return;
  for (int32_t r = 0; r <= QMFight->GridMax; ++r)
    for (int32_t c = 0; c <= QMFight->GridMax; ++c) {
      BattleCellRecord& cell = QMFight->CellRecord(r, c);
      cell.ReachMark1 = cell.ReachMark2 = cell.ReachMark3 = 0;
    }
  QMFight->FReachShown = 0;
}

void Tsivo_Warkind_19_Form::CancelSelection(int32_t X, int32_t Y) {
  if (QMFight) QMFight->ClickBattleView(X, Y, 1);
}

// Writes the whole order into the battle state but starts nothing: RunSelectedCommand must follow.
// Code, mode, reach and area have to be set together, since the own fighter's record keeps
// whatever was armed before.
void Tsivo_Warkind_19_Form::SetFightOrder(int32_t Code, uint8_t TargetMode, uint8_t Reach, uint8_t Area) {
  if (!QMFight) return;
  TQM_Fight& f = *QMFight;
  Human& own = f.PlayerTable[0];
  f.Command.PointedCommand = 3;
  own.ActionId = Code;
  own.EffectKind = TargetMode;
  own.RangeSize = Reach;
  own.AreaReach = Area;
  f.FReachJitter = OrdersJitter(Reach);
  f.FAreaJitter = OrdersJitter(Area);
}

// Translates the slot's target mode into the engine's: 0 and 1 give 4, 2 gives 1, 3 gives 8. Any
// other value leaves Mode as the caller passed it, which is why callers load it with the fighter's
// present EffectKind first. Slot counts from 1 and isn't checked here.
void Tsivo_Warkind_19_Form::SkillOrderOf(int32_t Slot, uint8_t& Mode, uint8_t& Reach, uint8_t& Area) const {
  const THudSkill& s = FSkillSlots[static_cast<size_t>(Slot - 1)];
  if (s.FTargetMode <= 1)
    Mode = 4;
  else if (s.FTargetMode == 2)
    Mode = 1;
  else if (s.FTargetMode == 3)
    Mode = 8;
  Reach = s.FRange;
  Area = 0;
  // These skills keep area 0 whatever the hero table holds for them.
  const bool noArea =
      s.FSkillId == 4062 || s.FSkillId == 4089 || s.FSkillId == 4091 || s.FSkillId == 4110 || s.FSkillId == 4126;
  const TArenaPlayer* p = WatchedRecord();
  if (!noArea && p) {
    // A level outside 1..5 reads the table's first level, so an unlearnt skill at level 0 still
    // finds a valid entry.
    const int32_t level = s.FLevel >= 1 && s.FLevel <= 5 ? s.FLevel : 1;
    Area = static_cast<uint8_t>(ArenaSkillOf(p->FHero, Slot, level).FArea);
  }
}

// Copies the slot's data into the FArt fields. They are a snapshot: after a change to the slot's
// level or last use it must run again, as StartSkillCooldown and RunOrderStep do.
void Tsivo_Warkind_19_Form::ChooseArt(int32_t Slot) {
  const THudSkill& s = FSkillSlots[static_cast<size_t>(Slot - 1)];
  uint8_t mode = QMFight ? static_cast<uint8_t>(QMFight->PlayerTable[0].EffectKind) : 0;
  uint8_t reach = 0, area = 0;
  SkillOrderOf(Slot, mode, reach, area);
  // The battle engine takes the strike's shape, reach and area from here and
  // holds a click back while the skill cools down.
  FArtActionId = s.FSkillId * 100 + 1;
  // The action code is the skill id times 100 plus 1, so skill 4062 gives 406201. RunOrderStep
  // builds the same code for SetFightOrder, and the two must agree.
  FArtEffectKind = mode;
  FArtReach = reach;
  FArtArea = area;
  FArtCooldownSeconds = s.FCooldown;
  FArtStartTick = s.FLastUse;
  // A last use of 0 means the skill hasn't been used yet, so no cool-down is counted from tick 0.
  FArtUsed = s.FLastUse != 0 ? 1 : 0;
}

void Tsivo_Warkind_19_Form::ClearArt() {
  FArtActionId = 0;
  FArtEffectKind = 0;
  FArtReach = FArtArea = 0;
  FArtCooldownSeconds = 0;
  FArtStartTick = 0;
  FArtUsed = 0;
}

// Drops the old art, marks and selection before writing the new order, then runs the command at
// once instead of waiting for the next RunOrderStep.
void Tsivo_Warkind_19_Form::ArmAttack(int32_t X, int32_t Y) {
  if (!QMFight) return;
  ClearArt();
  ClearReachMarks();
  CancelSelection(X, Y);
  SetFightOrder(kArenaPlainAttack, 8, kArenaAttackReach, 1);
  FOrderMode = OrderAttack;
  QMFight->RunSelectedCommand(true);
}

// Only selects the skill and fills the art. The order reaches the battle state in RunOrderStep,
// once the fighter isn't busy. Callers check force, cool-down and safe area beforehand.
void Tsivo_Warkind_19_Form::ArmSkill(int32_t Slot) {
  ClearReachMarks();
  FSelectedSkill = static_cast<uint8_t>(Slot);
  // The mode is none while the old selection is cancelled, so nothing that reads it during that
  // click takes the new skill as already armed.
  FOrderMode = OrderNone;
  if (QMFight && QMFight->Command.CommandMode != 0) CancelSelection(0, 0);
  FOrderMode = OrderSkill;
  ChooseArt(Slot);
}

// The key's way to the move order; the mouse button does the same steps with the click's own
// position. The command itself is given by RunOrderStep.
void Tsivo_Warkind_19_Form::OrderMoveClick() {
  ClearReachMarks();
  FOrderMode = OrderNone;
  CancelSelection(0, 0);
  FOrderMode = OrderMove;
}

// With no order armed it returns at once and leaves marks and selection alone.
void Tsivo_Warkind_19_Form::OrderStopClick() {
  if (FOrderMode == OrderNone) return;
  ClearReachMarks();
  CancelSelection(0, 0);
  FOrderMode = OrderNone;
}

// Opens the learning row after setting the four slots to the player's levels. Level 0 is passed as
// 1, so an unlearnt skill is set up as its first level.
void Tsivo_Warkind_19_Form::EnterLearning(const TArenaPlayer& P) {
  for (int32_t k = 1; k <= 4; ++k) {
    const uint8_t level = P.FSkillLevels[static_cast<size_t>(k - 1)];
    SetSkillLevel(k, level == 0 ? 1 : level);
  }
  FLearnMode = 1;
}

// Only asks the server; the points and levels held here stay as they are. The third byte is the
// skill slot 1..4, and TakeAttributePoints sends 5 in the same place.
void Tsivo_Warkind_19_Form::LearnSkill(int32_t Slot) {
  OrdersSend(std::string{static_cast<char>(0xD1), 0x0B, static_cast<char>(Slot)});
}

// Points can be taken up to 15: at 14 the request still goes out, at 15 the player gets the notice
// instead.
void Tsivo_Warkind_19_Form::TakeAttributePoints(const TArenaPlayer& P) {
  if (P.FAttrPoints < 15)
    OrdersSend(std::string{static_cast<char>(0xD1), 0x0B, 0x05});
  else
    OrdersNotice(GBK("「全能力」投点已达上限！"));
}

// Repeats the armed order into the battle state. It arms nothing new: the mode comes from the Arm
// and Order methods and stays until one of them changes it.
void Tsivo_Warkind_19_Form::RunOrderStep() {
  // Any order but a skill leaves no art for the battle engine to read.
  if (FOrderMode != OrderSkill && FArtActionId != 0) ClearArt();
  if (!QMFight) return;
  TQM_Fight& f = *QMFight;
  switch (FOrderMode) {
    case OrderMove:
      // Moving uses pointed command 1, where SetFightOrder sets 3 for attacks and skills.
      f.Command.PointedCommand = 1;
      f.RunSelectedCommand(true);
      break;
    case OrderAttack:
      if (OrdersOwnBusy()) break;
      f.FOrderIssued = 1;
      SetFightOrder(kArenaPlainAttack, 8, kArenaAttackReach, 1);
      f.RunSelectedCommand(true);
      break;
    case OrderSkill: {
      // The slot is checked before it is used as an index, as a skill mode with no valid slot must
      // give no order.
      if (OrdersOwnBusy() || FSelectedSkill < 1 || FSelectedSkill > 4) break;
      const THudSkill& s = FSkillSlots[static_cast<size_t>(FSelectedSkill - 1)];
      f.FOrderIssued = 1;
      uint8_t mode = static_cast<uint8_t>(f.PlayerTable[0].EffectKind);
      uint8_t reach = 0, area = 0;
      SkillOrderOf(FSelectedSkill, mode, reach, area);
      // Refreshed at every step, so a level or cool-down changed since arming reaches the art as
      // well as the order.
      ChooseArt(FSelectedSkill);
      SetFightOrder(s.FSkillId * 100 + 1, mode, reach, area);
      f.RunSelectedCommand(true);
      break;
    }
    default:
      break;
  }
}

// Force equal to the cost is enough. Nothing is deducted here, and a missing record or a slot
// outside 1..5 gets the same notice as too little force.
bool Tsivo_Warkind_19_Form::HasForceFor(int32_t Slot) {
  const TArenaPlayer* p = WatchedRecord();
  if (p && Slot >= 1 && Slot <= 5 && p->FForce >= FSkillSlots[static_cast<size_t>(Slot - 1)].FForceCost) return true;
  OrdersNotice(GBK("内力不足,无法使用"));
  return false;
}

bool Tsivo_Warkind_19_Form::SkillReady(int32_t Slot) const {
  if (Slot < 1 || Slot > 5) return false;
  const THudSkill& s = FSkillSlots[static_cast<size_t>(Slot - 1)];
  // The wait must be exceeded, not just met: with a cool-down of 8 seconds the skill is ready
  // after more than 8000 ms. A last use of 0 counts as ready.
  const bool cooled = s.FLastUse == 0 || vr_NowTime - s.FLastUse > static_cast<uint32_t>(s.FCooldown) * 1000;
  // The own fighter acts only while the server has granted it the turn.
  return cooled && OrdersInArenaBattle() && IsTurnGrantBattle() && QMFight->PlayerTable[0].TurnGranted == 1;
}

// Stamps the use time on each slot whose first-level skill id matches, then settles what is armed
// next.
void Tsivo_Warkind_19_Form::StartSkillCooldown(int32_t SkillId) {
  // If the own player's number isn't valid, the watched player stands in for it.
  const int32_t own = FOwnPlayer >= 1 && FOwnPlayer <= kArenaPlayerSlots ? FOwnPlayer : FWatchedPlayer;
  if (own < 1 || own > kArenaPlayerSlots) return;
  const TArenaPlayer& p = ArenaPlayerAt(own);
  if (p.FHero < 1 || p.FHero > kArenaHeroKinds) return;
  for (int32_t k = 1; k <= 4; ++k)
    if (ArenaSkillOf(p.FHero, k, 1).FSkillId == SkillId) {
      FSkillSlots[static_cast<size_t>(k - 1)].FLastUse = vr_NowTime;
      // The armed art's cool-down starts with it.
      if (FOrderMode == OrderSkill && FSelectedSkill == k) ChooseArt(k);
    }
  // On these maps a used skill falls back to the plain attack. Setting the mode is enough, because
  // RunOrderStep then clears the art and writes the attack order.
  if (ArenaOwnMapId() < 17011) {
    ClearReachMarks();
    FOrderMode = OrderNone;
    CancelSelection(0, 0);
    FOrderMode = OrderAttack;
  }
  // Key D stands for slot 2. Going through HandleKey keeps all of its checks, so the follow-up is
  // refused wherever the key itself would be.
  if (SkillId == 4132) {
    ClearReachMarks();
    HandleKey('D');
  }
}

// An empty slot and a count of 199 or more are both ignored without a notice. Otherwise the
// request carries the slot, the item id in two bytes and the own man's id in four.
void Tsivo_Warkind_19_Form::UseItemSlot(int32_t Slot) {
  const TArenaPlayer* p = WatchedRecord();
  if (!p) return;
  const TArenaItemSlot& item = p->Item(Slot);
  if (item.FItemId == 0 || item.FCount >= 199) return;
  if (item.FItemId == kArenaMinimapItem) {
    ClearReachMarks();
    CancelSelection(0, 0);
    FOrderMode = OrderNone;
    // This item needs a target, so nothing is sent yet: the slot is remembered and the player is
    // asked to click the minimap. Orders are cleared first so that none is still armed meanwhile.
    FItemTargetSlot = static_cast<uint8_t>(Slot);
    OrdersNotice(GBK("请点选「小地图」"));
    return;
  }
  OrdersSend(std::string{static_cast<char>(0xD1), 0x06, static_cast<char>(Slot)} +
             OrdersU16(static_cast<uint16_t>(item.FItemId)) + OrdersU32(static_cast<uint32_t>(ArenaOwnManId())));
}

// The lower rows of buttons change meaning with FLearnMode, so the mode is settled before any
// region is tested. Order and skill buttons need a battle; item slots work without one.
void Tsivo_Warkind_19_Form::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  if (!WatchingOwnPlayer()) return;
  const TArenaPlayer& p = *WatchedRecord();
  const int32_t map = ArenaOwnMapId();
  const bool setB = ArenaMapSetOf(map) == TArenaMapSet::B;
  const bool battle = OrdersInBattle();
  if (FLearnMode == 0) {
    if (!(setB && !battle) && battle) {
      for (int32_t j = 1; j <= 4; ++j) {
        // Button j starts at x 605 + 38 * j: the first covers 643 to 680, the fourth 757 to 794.
        if (!OrdersRegion(X, Y, 605 + 38 * j, 482, 643 + 38 * j, 520)) continue;
        if (j == 1) {
          // An attack already armed isn't armed again, and maps of set B have no attack button.
          if (FOrderMode == OrderAttack || setB) continue;
          if (OrdersMouseSafeArea(map)) {
            if (map == 17339) OrdersNotice(GBK("安全区域范围攻击无效"));
            continue;
          }
          ArmAttack(X, Y);
        } else if (j == 2) {
          ClearReachMarks();
          FOrderMode = OrderNone;
          CancelSelection(X, Y);
          FOrderMode = OrderMove;
        } else if (j == 3) {
          if (FOrderMode == OrderNone) continue;
          ClearReachMarks();
          CancelSelection(X, Y);
          FOrderMode = OrderNone;
        } else if (p.FSkillPoints != 0) {
          // On these two maps the row opens even in the safe area, without resetting the slots'
          // levels, but clicks on it count only once the fighter has left. Map 17339 refuses with
          // a notice.
          if ((map == 17128 || map == 17129) && OrdersMouseSafeArea(map))
            FLearnMode = 1;
          else if (!OrdersMouseSafeArea(map))
            EnterLearning(p);
          else
            OrdersNotice(GBK("安全区域范围学习技能无效"));
        }
      }
      for (int32_t k = 1; k <= 4; ++k) {
        if (!OrdersRegion(X, Y, 605 + 38 * k, 530, 643 + 38 * k, 568)) continue;
        if (FSkillSlots[static_cast<size_t>(k - 1)].FKind != 2) continue;
        // Force is asked first because it explains itself with a notice, while a skill still
        // cooling down is refused silently.
        if (!HasForceFor(k) || !SkillReady(k)) continue;
        // The skill's own refusals come first; the safe area of map 17339
        // says why a ready skill is refused, the small ones stay silent.
        if (!OrdersMouseSafeArea(map))
          ArmSkill(k);
        else if (map == 17339)
          OrdersNotice(GBK("安全区域范围施展技能无效"));
      }
    }
  } else if (!(setB && !battle) && !OrdersMouseSafeArea(map)) {
    for (int32_t k = 1; k <= 4; ++k) {
      // The learning row lies on the same pixels as the order buttons, which is why the two modes
      // never share a pass.
      if (!OrdersRegion(X, Y, 605 + 38 * k, 482, 643 + 38 * k, 520)) continue;
      const THudSkill& s = FSkillSlots[static_cast<size_t>(k - 1)];
      // A needed level of 0 rules the slot out; otherwise the player must have reached that level
      // and hold a skill point.
      if (s.FNeedLevel != 0 && s.FNeedLevel <= p.FLevel && p.FSkillPoints != 0) {
        LearnSkill(k);
        FLearnMode = 0;
      }
    }
    if (OrdersRegion(X, Y, 643, 530, 681, 568) && p.FSkillPoints != 0) {
      // On set B a player below level 2 takes no attribute points, yet the row closes all the
      // same.
      if (!(setB && p.FLevel < 2)) TakeAttributePoints(p);
      FLearnMode = 0;
    }
    if (OrdersRegion(X, Y, 757, 530, 795, 568)) FLearnMode = 0;
  }
  // Item slots, in both modes.
  for (int32_t s = 1; s <= 6; ++s)
    if (ArenaItemSlotRect(s).Contains(X, Y)) UseItemSlot(s);
}

// Asks before dropping. The item id travels as the question's tag and the count is kept in
// FDropCount, so that DropConfirmed can find the slot again by both.
void Tsivo_Warkind_19_Form::RightButtonDown(TShiftState, int32_t X, int32_t Y) {
  if (!WatchingOwnPlayer() || !OrdersInArenaBattle() || !kItemArea.Contains(X, Y)) return;
  const TArenaPlayer& p = *WatchedRecord();
  for (int32_t s = 1; s <= 6; ++s) {
    if (!ArenaItemSlotRect(s).Contains(X, Y)) continue;
    const TArenaItemSlot& item = p.Item(s);
    FDropCount = item.FCount;
    if (item.FItemId == 0 || !vr_ConfirmForm) return;
    const Item3Record* record = FindItemRecord(static_cast<uint16_t>(item.FItemId));
    // An item without a table record is asked about with an empty name.
    const std::string name = record ? record->Name.str() : std::string();
    vr_ConfirmForm->Confirm(item.FItemId, GBK("确定丢弃") + GBK("『") + name + GBK("』") + GBK("？"),
                            [this](bool OK, int32_t Tag) {
                              // The HUD may be gone by the time the question is answered.
                              if (vr_Warkind19Form == this) DropConfirmed(OK, Tag);
                            });
    return;
  }
}

void Tsivo_Warkind_19_Form::DropConfirmed(bool OK, int32_t ItemId) {
  // Time has passed since the question, so battle and player are checked anew. The battle state is
  // dereferenced below on the strength of this.
  if (!OK || !OrdersInArenaBattle() || !WatchingOwnPlayer()) return;
  const TArenaPlayer& p = *WatchedRecord();
  int32_t slot = 0;
  for (int32_t s = 1; s <= 6 && slot == 0; ++s)
    if (p.Item(s).FItemId == ItemId && p.Item(s).FCount == FDropCount) slot = s;
  int32_t row = 0, col = 0;
  OrdersOwnCell(row, col);
  // Nine bytes: two of request code, the slot, then item id, row and column in two bytes each.
  const auto drop = [&](int32_t R, int32_t C) {
    OrdersSend(std::string{static_cast<char>(0xD1), 0x05, static_cast<char>(slot)} +
               OrdersU16(static_cast<uint16_t>(ItemId)) + OrdersU16(static_cast<uint16_t>(R)) +
               OrdersU16(static_cast<uint16_t>(C)));
  };
  TQM_Fight& f = *QMFight;
  // The fighter's own cell is preferred as long as no item lies on it.
  if (f.CellRecord(row, col).CellItem == 0) {
    drop(row, col);
    return;
  }
  // Otherwise only the diagonal towards lower rows and columns is tried, nearest first: from (100,
  // 100) it goes (99, 99) to (95, 95). Cells off the grid or unusable are skipped, and if none is
  // free nothing is sent.
  for (int32_t i = 1; i <= 5; ++i) {
    const int32_t r = row - i, c = col - i;
    if (r < 0 || r > 250 || c < 0 || c > 250) continue;
    if (f.Grid(r, c).Usable != 0 && f.CellRecord(r, c).CellItem == 0) {
      drop(r, c);
      return;
    }
  }
}

// Keys follow the same modes as the mouse: orders and skills while FLearnMode is 0, learning
// otherwise.
void Tsivo_Warkind_19_Form::HandleKey(uint16_t Key) {
  if (!WatchingOwnPlayer()) return;
  // A letter typed into the chat line is text, not an order.
  if (MenuHandler && FChatEdit && MenuHandler->FFocus == FChatEdit) return;
  const TArenaPlayer& p = *WatchedRecord();
  const int32_t map = ArenaOwnMapId();
  const bool hotKey = Key == 'A' || Key == 'D' || Key == 'F' || Key == 'G' || Key == 'O' || Key == 'S';
  if (hotKey && OrdersInArenaBattle() && OrdersKeySafeArea(map)) return;
  // S, D, F and G stand for slots 1 to 4 in both modes; 0 means the key is no skill key.
  int32_t slot = 0;
  if (Key == 'S') slot = 1;
  if (Key == 'D') slot = 2;
  if (Key == 'F') slot = 3;
  if (Key == 'G') slot = 4;
  if (FLearnMode == 0) {
    if (Key == 'A') {
      if (FOrderMode != OrderAttack && ArenaMapSetOf(map) != TArenaMapSet::B) ArmAttack(0, 0);
    } else if (Key == 'B') {
      if (OrdersInBattle()) OrderStopClick();
    } else if (Key == 'W') {
      if (OrdersInBattle()) OrderMoveClick();
    } else if (Key == 'O') {
      if (p.FSkillPoints != 0) EnterLearning(p);
    } else if (slot != 0) {
      const THudSkill& s = FSkillSlots[static_cast<size_t>(slot - 1)];
      // The key also wants a learnt level. Force is tested earlier in the chain, so its notice can
      // appear for a skill not yet learnt.
      if (s.FKind == 2 && HasForceFor(slot) && SkillReady(slot) && p.FSkillLevels[static_cast<size_t>(slot - 1)] != 0)
        ArmSkill(slot);
    }
    // Leaving here keeps the key that has just opened the learning row from also being read as a
    // choice in it.
    return;
  }
  if (slot != 0) {
    const THudSkill& s = FSkillSlots[static_cast<size_t>(slot - 1)];
    if (s.FNeedLevel != 0 && s.FNeedLevel <= p.FLevel && p.FSkillPoints != 0) {
      LearnSkill(slot);
      FLearnMode = 0;
    }
  } else if (Key == 'I' && p.FSkillPoints != 0) {
    TakeAttributePoints(p);
    FLearnMode = 0;
  }
}

// Closes the row without sending anything, so no point is spent.
void Tsivo_Warkind_19_Form::CancelLearning() {
  if (WatchingOwnPlayer() && FLearnMode == 1) FLearnMode = 0;
}

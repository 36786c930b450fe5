// Item use from a shortcut slot: the slot's entry steps, the tables by item
// id with the rows the bar leaves out or changes, and the fallback by kind.
#include "windows/control/short_cut_item_use.h"

#include <initializer_list>

#include "battle/engine/k_time.h"
#include "battle/engine/qm_fight.h"
#include "data/item_table.h"
#include "features/economy/shark/pell_shark_race_menu.h"
#include "features/economy/synthesis/tool_failed.h"
#include "features/growth/growth_checks.h"
#include "features/professions/high_level_skill.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "windows/control/shortcut_pages.h"
#include "windows/items/item_form.h"
#include "windows/items/item_use_dispatch.h"
#include "windows/items/item_use_rules.h"
#include "windows/items/item_use_table.h"
#include "windows/social/horse_form.h"
#include "world/own/role.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

namespace short_cut_item_use_detail {

using S = TItemUseStep;

// The battle's sub-mode (the hundreds digit of the map number of battle
// kinds 4 and 9, as the map entry sets it) that keeps items off the bar.
constexpr int32_t kShortcutBarredSubMode = 6;

bool SlotIdIn(uint16_t Id, std::initializer_list<TItemIdRange> Ranges) {
  for (const TItemIdRange& r : Ranges)
    if (Id >= r.Lo && Id <= r.Hi) return true;
  return false;
}

bool SlotKindIn(uint8_t Kind, std::initializer_list<uint8_t> Kinds) {
  for (uint8_t k : Kinds)
    if (k == Kind) return true;
  return false;
}

BeltSlot* BeltOf(int32_t Slot) {
  if (!vr_Role1) return nullptr;
  vd::CheckIndex(Slot, 0, Tvr_Role::kBeltSlots - 1);
  return &vr_Role1->FBelt[static_cast<size_t>(Slot)];
}

// The merchant's refusals from the bar (the bag's list differs in four ids).
constexpr std::initializer_list<TItemIdRange> kBarMerchantRefused = {{28285, 28310}, {35001, 35054}, {40787, 40787},
                                                                     {44001, 44400}, {45001, 45360}, {56001, 57999},
                                                                     {58494, 58495}, {63554, 63554}, {63576, 63576}};

// Rows of the id tables that the bar does not have: these items go straight
// to the fallback by kind.
constexpr std::initializer_list<TItemIdRange> kBarAbsentRows = {
    {28199, 28200},
    {28263, 28263},
    {28274, 28274},
    {28278, 28281},
    {28283, 28310},
    {28319, 28319},
    {28344, 28344},
    {28348, 28348},
    {28356, 28356},
    {28389, 28389},
    {28409, 28410},
    {28421, 28421},
    {29018, 29018},
    {30004, 30004},
    {31195, 31218},
    {31907, 31907},
    {33550, 33552},
    {33612, 33615},
    {33620, 33622},
    {33704, 33709},
    {33719, 33719},
    {33727, 33728},
    {33742, 33742},
    {33785, 33813},
    {33818, 33819},
    {37122, 37124},
    {37126, 37129},
    {37136, 37139},
    {37142, 37145},
    {37148, 37155},
    {37157, 37163},
    {37167, 37176},
    {37182, 37184},
    {37186, 37191},
    {37193, 37196},
    {37198, 37199},
    {37201, 37202},
    {37214, 37214},
    {37254, 37254},
    {37257, 37257},
    {37284, 37284},
    {37300, 37300},
    {37333, 37333},
    {37338, 37338},
    {37368, 37368},
    {37395, 37402},
    {37407, 37417},
    {37419, 37419},
    {37509, 37509},
    {37512, 37515},
    {37849, 37849},
    {37880, 37880},
    {40788, 40797},
    {41004, 41004},
    {44069, 44069},
    {45032, 45032},
    {48012, 48012},
    {48015, 48015},
    {48018, 48019},
    {48021, 48021},
    {48023, 48023},
    {48029, 48029},
    {48033, 48033},
    {58100, 58100},
    {58116, 58116},
    {58136, 58136},
    {58204, 58204},
    {58212, 58212},
    {58276, 58276},
    {58384, 58384},
    {58451, 58452},
    {58464, 58464},
    {58495, 58495},
    {58513, 58513},
    {58521, 58521},
    {58523, 58523},
    {58526, 58526},
    {58535, 58535},
    {58652, 58922},
    {58998, 58998},
    {63025, 63027},
    {63031, 63036},
    {63040, 63044},
    {63056, 63056},
    {63062, 63063},
    {63065, 63067},
    {63182, 63511},
    {63531, 63532},
    {63534, 63537},
    {63551, 63552},
    {63554, 63554},
    {63576, 63576},
    {63578, 63578},
    {63586, 63586},
    {63589, 63589},
    {63592, 63594},
    {63598, 63598},
    // Ignored by the bag, used by their kind from the bar.
    {58233, 58233},
    {58494, 58494},
    // The training pill's map rule of its row belongs to the bag alone.
    {28203, 28203}};

// Rows that do nothing from the bar.
constexpr std::initializer_list<TItemIdRange> kBarIdleRows = {
    {23045, 23046}, {31134, 31134}, {48024, 48024}, {48028, 48028}, {48030, 48032}, {48034, 48034},
    {48037, 48037}, {48041, 48041}, {58414, 58414}, {58518, 58520}, {58522, 58522}, {58536, 58538},
    {58636, 58636}, {63064, 63064}, {63553, 63553}, {63575, 63575}};

// The practice items that cannot be used from the bar.
constexpr std::initializer_list<TItemIdRange> kBarPracticeItems = {
    {33553, 33557}, {33624, 33635}, {56001, 56999}, {57001, 57499}, {57701, 57860}};

// The entry steps that take the place of the bag slot's map gate and common
// checks; false when the use ends.
bool BarEntryStepsPass(TShortCutItemUseCtx& C) {
  if (vr_SceneCtrl && vr_SceneCtrl->FSceneKind == 3) return false;
  if (QMFight) {
    if (QMFight->FOwnSpecialState != 0) return false;
    if (QMFight->ClayFigureActive != 0) {
      C.Notice(GBK("绝学泥偶效用仍在,不得使用此指令"));
      return false;
    }
  }
  if (vr_SharkRaceMenu && vr_SharkRaceMenu->Blocks()) return false;
  const uint16_t map = TItemUseCtx::MapId();
  if ((map == 1300 || map == 2800 || map == 3300 || map == 8100) && vr_Role1 && vr_Role1->FQuizEvent == 1) {
    C.Notice(GBK("「智力大挑战活动尚未结束」"));
    return false;
  }
  // The bag's further gate maps (15904.. and 15935..) are no gate here.
  if ((map >= 1741 && map <= 1743) || map == 6457) {
    C.Notice(GBK("特殊场景不能使用此指令"));
    return false;
  }
  return true;
}

// The checks after the slot was read; false when the use ends.
bool BarItemChecksPass(TShortCutItemUseCtx& C) {
  const uint16_t id = C.ItemId;
  if (!CheckItemUseRules(id)) {
    C.Notice(GBK("使用条件不符"));
    return false;
  }
  if (TItemUseCtx::OwnManMap() == 1802) {
    C.Notice(GBK("狱中不能使用任何物品"));
    return false;
  }
  if (TItemUseCtx::MerchantFace() && SlotIdIn(id, kBarMerchantRefused)) {
    C.Notice(GBK("商人,不能使用此指令"));
    return false;
  }
  if (SlotIdIn(id, kBarPracticeItems)) return false;
  if (TItemUseCtx::StatusCounter(9) > 30) {
    C.Notice(GBK("昏迷状态下无法使用"));
    return false;
  }
  if (TItemUseCtx::SpecialServerMode() && SlotIdIn(id, {{37122, 37124}, {37162, 37163}})) return false;
  if (QMFight && TItemUseCtx::StatusCounter(10) != 0 &&
      SlotIdIn(id, {{28046, 28046}, {28094, 28095}, {28143, 28143}, {28172, 28172}, {58084, 58085}}))
    return false;
  if (vr_Cursor) vr_Cursor->BeltSlot = 255;
  // The special-scene and special-battle items.
  if (SlotIdIn(id, {{28055, 28056},
                    {28168, 28168},
                    {28173, 28173},
                    {28205, 28205},
                    {28267, 28268},
                    {28331, 28331},
                    {48016, 48016}})) {
    const uint16_t own = TItemUseCtx::OwnManMap();
    if (own == 1744 || own == 1755) {
      C.Notice(GBK("特殊场景,不能使用此物品"));
      return false;
    }
    if (QMFight && IsSpecialBattle()) {
      C.Notice(GBK("特殊战役不能使用此物品"));
      return false;
    }
  }
  // The work tools: no party, and the skill that works them.
  const bool advanced = SlotIdIn(id, {{45201, 45306}, {45308, 45358}});
  const bool basic = id >= 45401 && id <= 45440;
  if (advanced || basic) {
    if (TItemUseCtx::InParty()) {
      C.Notice(GBK("组队中 不能工作"));
      return false;
    }
    const bool has = vr_HighLevelSkill &&
                     (advanced ? vr_HighLevelSkill->HasSkillForItem(id) : vr_HighLevelSkill->HasBasicForItem(id));
    if (!has) {
      C.Notice(GBK("无此进阶技能 无法使用此工具"));
      return false;
    }
  }
  // The rebirth and meridian items.
  if (id >= 31701 && id <= 31708 && vr_Role1) {
    const bool ok = id <= 31705 ? vr_Role1->FThirdRebirth != 0 : vr_Role1->FMeridiansOpened != 0;
    if (!ok) {
      C.Notice(GBK("使用条件不符"));
      return false;
    }
  }
  if (id >= 56001 && id <= 57999) return false;
  // Of the bag's gates by id only the party rule of the two team items holds.
  if ((id == 48013 || id == 48014) && TItemUseCtx::InParty() && !TItemUseCtx::IsPartyLeader()) {
    C.Notice(GBK("队员无法使用此物品"));
    return false;
  }
  return true;
}

// Item 58524 from the bar: its row without the party refusal.
TItemUseStep BarPill7Checks(TItemUseCtx& C) {
  if (vr_HighLevelSkill && vr_HighLevelSkill->PillEffectActive(7)) {
    C.Notice(PillEffectText(6));
    return S::Stop;
  }
  return S::Pass;
}

// One table step; Continue when no row holds the item.
TItemUseStep BarTableStep(char Table, TShortCutItemUseCtx& C) {
  const TItemUseRow* found = FindItemUseRow(Table, C.ItemId);
  if (!found) return S::Continue;
  if (C.ItemId == 58524) {
    TItemUseRow row = *found;
    row.Checks = BarPill7Checks;
    return RunItemUseRow(row, C);
  }
  return RunItemUseRow(*found, C);
}

// -- Fallback by kind --------------------------------------------------------------------

bool ItemInputOpen() {
  return QMFight && QMFight->OwnFighterReady() && QMFight->FItemLock != 1;
}

// The battle item choice of the found entry; a slot without its entry is
// cleared instead. RemoveEntry also takes the entry out of the bag.
void BarSelectBattleItem(TShortCutItemUseCtx& C, bool RemoveEntry) {
  if (!C.Found) return C.ClearSlot();
  const int32_t list = C.Tab, index = C.Index;
  C.Release();
  if (QMFight) QMFight->SelectBattleItem(C.ItemId, C.Value, C.Byte);
  if (RemoveEntry && vr_Role1) vr_Role1->RemoveBagEntry(list, index);
}

void BarHiddenWeapon(TShortCutItemUseCtx& C) {
  if (!QMFight) return;
  const uint8_t kind = TItemUseCtx::BattleKind();
  const int32_t battle = TItemUseCtx::BattleMap();
  const bool safeZoneBattle = SlotKindIn(kind, {5, 11, 13, 15}) || (kind == 12 && battle >= 9601 && battle <= 9603);
  if (safeZoneBattle && QMFight->PlayerTable[0].Row > 89) return C.Notice(GBK("安全区内无法使用暗器"));
  if (!ItemInputOpen()) return;
  if (SlotIdIn(C.ItemId, {{16013, 16013}, {16016, 16017}, {16020, 16020}, {16050, 16051}})) return;
  BarSelectBattleItem(C, false);
}

KTime* BarPillTimer(uint16_t ItemId) {
  if (!vr_Role1) return nullptr;
  if (ItemId == 28202) return vr_Role1->FAuraPillTimer.get();
  if (ItemId == 28203) return vr_Role1->FTrainingPillTimer.get();
  if (ItemId == 28204) return vr_Role1->FInnerPillTimer.get();
  return nullptr;
}

bool BarPillTimerRunning(uint16_t ItemId) {
  const KTime* t = BarPillTimer(ItemId);
  return t && t->FRunning != 0;
}

// The battle consumables of kinds 18..20 and 32.
void BarBattleConsumable(TShortCutItemUseCtx& C) {
  const uint16_t id = C.ItemId;
  const uint8_t kind = C.Record->Kind;
  const uint8_t battle = TItemUseCtx::BattleKind();
  if (kind >= 18 && kind <= 20 && battle == 12 && TItemUseCtx::BattleMap() >= 9601 && TItemUseCtx::BattleMap() <= 9603)
    return C.Notice(GBK("团体切磋模式不可使用"));
  if (SlotIdIn(id, {{28165, 28165},
                    {28176, 28176},
                    {28185, 28196},
                    {28201, 28201},
                    {28275, 28275},
                    {28351, 28353},
                    {48025, 48025},
                    {63555, 63555}}))
    return C.Notice(GBK("战斗中不能使用此物品"));
  if (id == 28202) {
    if (SlotKindIn(battle, {6, 10, 32})) return C.Notice(GBK("此类战役，不能使用此物品"));
    if (BarPillTimerRunning(id)) return C.Notice(GBK("「煞气不减丹」药效时间未过，不能使用此物品"));
  }
  if (id == 28203 || id == 28204) {
    const bool training = id == 28203;
    if (BarPillTimerRunning(id))
      return C.Notice(training ? GBK("「练功丹」药效时间未过，不能使用此物品")
                               : GBK("「内力练功丹」药效时间未过，不能使用此物品"));
    const uint16_t own = TItemUseCtx::OwnManMap();
    if (own < 13000 || own > 13185)
      return C.Notice(training ? GBK("此场景不能使用「练功丹」") : GBK("此场景不能使用「内力练功丹」"));
    C.Notice(std::string());
    if (vr_Role1) (training ? vr_Role1->FTrainingPillBonus : vr_Role1->FInnerPillBonus) = 1;
  }
  if (id == 28252) {
    if (!TItemUseCtx::TestAttribute(24, 0, 10000)) return C.Notice(GBK("你的血量太低了, 先治疗一下吧!"));
    if (ContestPillRefused(C, false)) return;
  }
  if (id == 28253 && vr_Role1) {
    if (vr_Role1->FMaxInnerForce / 2 > vr_Role1->FInnerForce) return C.Notice(GBK("你的内力太少了, 先补充一下吧!"));
    if (ContestPillRefused(C, false)) return;
  }
  const uint16_t map = TItemUseCtx::MapId();
  if ((map >= 1741 && map <= 1743) || map == 1750 || map == 1751) {
    if (QMFight->SiegeLayout == kShortcutBarredSubMode || !ItemInputOpen()) return;
    QMFight->SelectBattleItem(C.ItemId, C.Value, C.Byte);
    // The stored pages forget the item: the first slot holding it is emptied
    // and the shown page loaded again.
    RemoveItemShortcut(C.ItemId);
    return;
  }
  if (!ItemInputOpen()) return;
  BarSelectBattleItem(C, true);
}

// The consumables out of battle: the bag's rules, and the training pills
// switch on their automatic use when their timer starts.
void BarConsumable(TShortCutItemUseCtx& C) {
  const uint16_t id = C.ItemId;
  const bool timerWasRunning = BarPillTimerRunning(id);
  if (ConsumableRules(C) == S::Stop) return;
  if ((id == 28203 || id == 28204) && !timerWasRunning && BarPillTimerRunning(id) && vr_Role1) {
    if (id == 28203) {
      vr_Role1->FAutoTrainingPill = 1;
      C.Notice(GBK("开始,自动使用「练功丹」"));
    } else {
      vr_Role1->FAutoInnerPill = 1;
      C.Notice(GBK("开始,自动使用「内力练功丹」"));
    }
  }
}

void BarGuardItem(TShortCutItemUseCtx& C) {
  if (!QMFight || QMFight->SiegeLayout == kShortcutBarredSubMode ||
      SlotKindIn(TItemUseCtx::BattleKind(), {6, 9, 18, 32}))
    return;
  if (!ItemInputOpen()) return;
  if (!C.Found) return C.ClearSlot();
  const int32_t list = C.Tab, index = C.Index;
  C.Release();
  if (vr_Role1) vr_Role1->UseBagEntry(list, index);
  QMFight->NoteGuardItemUse(C.ItemId);
}

void BarKind30(TShortCutItemUseCtx& C) {
  const uint16_t id = C.ItemId;
  if (id >= 58372 && id <= 58383) {
    if (!C.Found) return C.ClearSlot();
    const int32_t index = C.Index;
    C.Release();
    // While the server reports an item in continuous use, a second scroll
    // is asked about under that item's name.
    if (vr_HighLevelSkill && vr_HighLevelSkill->ItemInUse()) {
      const std::string prompt = vr_HighLevelSkill->FInUseName + GBK(" 使用中") + GBK("确定要使用吗?");
      if (vr_ItemForm) vr_ItemForm->AskEntryConfirm(index, prompt, &Tvr_ItemForm::ConfirmUseEntry);
    } else if (vr_Role1) {
      vr_Role1->UseBagEntry(3, index);
    }
    return;
  }
  if (CheckSpecialItemUse(id, C.Value, C.Byte)) C.Use(3);
  if (QMFight && ((id >= 58027 && id <= 58031) || id == 58179)) {
    if (!QMFight->OwnFighterReady() || QMFight->FItemLock == 1) return;
    if (id == 58179 && !CanUseIceTalisman()) return C.Notice(GBK("资格不符,无法使用"));
    if (TItemUseCtx::BattleKind() == 5 && InBattleSafeZone())
      return C.Notice(id == 58179 ? GBK("安全区内无法使用") + C.Record->Name.str() : GBK("安全区内无法使用蛊雷"));
    QMFight->SelectBattleItem(C.ItemId, C.Value, C.Byte);
  }
  if (id == 58424) {
    if (vr_MapCtrl && MenuHandler) vr_MapCtrl->LaunchFireworks(MenuHandler->FMouseX, MenuHandler->FMouseY, 2, 2);
    StartFireworkDisplay();
  }
}

// The other kinds: only the study book has a rule of its own on the bar; the
// seeds (34), the summoned imp (35) and the cards (44) keep the bag's rules
// to the bag and take the ticket rule alone.
void BarKindOthers(TShortCutItemUseCtx& C) {
  if (C.Record->Kind != 25) return;
  if (vr_Cursor && vr_NowTime - vr_Cursor->StartTick > 5000 && vr_Role1)
    vr_Role1->UseSkillBook(C.ItemId, C.Value, C.Byte);
}

// The ticket rule from the bar: use class 1 is used in shortcut form; the
// slot-machine and exchange tickets open no window from here.
void BarTicketRule(TShortCutItemUseCtx& C) {
  if (C.Record->UseClass != 1) return;
  const int32_t sub = C.Record->UseValue;
  if (sub == 3 || sub == 4) return;
  C.Use(3);
}

}  // namespace short_cut_item_use_detail

using namespace short_cut_item_use_detail;

// -- The slot's record and the common actions ------------------------------------------

bool TShortCutItemUseCtx::ReadSlot() {
  const BeltSlot* b = BeltOf(Slot);
  if (!b || b->ItemId == 0) return false;
  ItemId = b->ItemId;
  Value = b->Value;
  Byte = b->Durability;
  Record = &ItemRecordOfId(ItemId, RecordSlot);
  int32_t list = 0, index = 0;
  Found = vr_Role1->FindBagItem(ItemId, Value, Byte, list, index);
  Tab = Found ? list : 0;
  Index = Found ? index : 0;
  State = Found ? entry_state::kOnBelt : 0;
  return true;
}

void TShortCutItemUseCtx::Release() {
  if (Released || !vr_Role1) return;
  Released = true;
  // The entry leaves state 20: a later look for it finds nothing.
  Found = false;
  vr_Role1->ClearBeltSlot(Slot);
}

void TShortCutItemUseCtx::Wipe() {
  BeltSlot* b = BeltOf(Slot);
  if (!b) return;
  b->ItemId = 0;
  b->Value = 0;
  b->Durability = 0;
  b->KindFlag = 0;
}

void TShortCutItemUseCtx::ClearSlot() {
  if (vr_Role1) vr_Role1->ClearBeltSlotRecord(Slot);
}

void TShortCutItemUseCtx::Use(int32_t /*Bag*/) {
  if (!Found) return Wipe();
  const int32_t list = Tab, index = Index;
  Release();
  if (vr_Role1) vr_Role1->UseBagEntry(list, index);
}

void TShortCutItemUseCtx::SetState(int32_t /*Bag*/, uint8_t S) {
  // The synthesis window of item 45031 leaves its entry on the bar.
  if (ItemId == 45031) return;
  if (!Found || !vr_Role1) return Wipe();
  vd::CheckIndex(Tab, 1, 4);
  vd::CheckIndex(Index, 0, Tvr_Role::kBagEntries - 1);
  BagEntry& e = vr_Role1->FBags[static_cast<size_t>(Tab - 1)].Entries[static_cast<size_t>(Index)];
  e.State = static_cast<uint8_t>((e.State & entry_state::kExtraBit) | S);
  Wipe();
  // The cursor action and the bar know where the action came from.
  if (vr_Cursor) vr_Cursor->BeltSlot = static_cast<uint8_t>(Slot);
}

void TShortCutItemUseCtx::KeepEntryOnPanel() {
  if (!Found) {
    ClearSlot();
    Asking = false;
    return;
  }
  Release();
  TItemUseCtx::KeepEntryOnPanel();
}

void TShortCutItemUseCtx::Confirm(int32_t Tag, const std::string& Prompt, TAnswer Answer) {
  if (!Asking) return;
  TItemUseCtx::Confirm(Tag, Prompt, std::move(Answer));
}

void TShortCutItemUseCtx::CursorFileAs(const std::string& File, int32_t Kind) {
  const bool barCursor = (ItemId == 45251 || ItemId == 45302 || ItemId == 45354) && File == "cursor\\cur01_03.ani";
  TItemUseCtx::CursorFileAs(barCursor ? std::string("cursor\\cur01_04.ani") : File, Kind);
}

void TShortCutItemUseCtx::ReleaseConsumed() {
  if (Found) Release();
}

void TShortCutItemUseCtx::ArmTool() {
  // A tool taken from the bar holds the synthesis windows' painting back
  // until the server reports the tool use again (message 106).
  ToolFailed = 1;
  TItemUseCtx::ArmTool();
}

// -- The use --------------------------------------------------------------------------

void RunShortCutTables(TShortCutItemUseCtx& C) {
  if (SlotIdIn(C.ItemId, kBarIdleRows)) return;
  if (!SlotIdIn(C.ItemId, kBarAbsentRows)) {
    for (char table : {'A', 'B', 'C', 'D'}) {
      const S s = BarTableStep(table, C);
      if (s != S::Continue && s != S::Fallback) return;
    }
  }
  ShortCutKindFallback(C);
}

void ShortCutKindFallback(TShortCutItemUseCtx& C) {
  if (C.RecordSlot == 0) return;
  const uint8_t kind = C.Record->Kind;
  const bool battle = QMFight != nullptr;
  if (kind == 6) return BarHiddenWeapon(C);
  if (battle && SlotKindIn(kind, {18, 19, 20, 32})) return BarBattleConsumable(C);
  if (!battle && SlotKindIn(kind, {18, 19, 20, 21, 22, 23, 24, 27, 32, 33})) {
    BarConsumable(C);
    if (C.Released) return;
    return BarTicketRule(C);
  }
  if (battle && SlotKindIn(kind, {21, 22, 23, 24, 27, 33})) {
    if (ConsumableRules(C) == S::Stop) return;
  } else if (kind == 38) {
    BarGuardItem(C);
  } else if (kind == 30) {
    BarKind30(C);
  } else {
    BarKindOthers(C);
  }
  if (C.Released) return;
  BarTicketRule(C);
}

void RunShortCutItemUse(int32_t Slot) {
  TShortCutItemUseCtx ctx(Slot);
  if (!BarEntryStepsPass(ctx)) return;
  if (!ctx.ReadSlot()) return;
  if (!BarItemChecksPass(ctx)) return;
  RunShortCutTables(ctx);
}

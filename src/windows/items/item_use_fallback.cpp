// The last step of item use: what an item does by its kind when no row of
// the id tables took it, the consumable and battle-pill rules, and the
// ticket rule of the slot-machine and exchange tickets.
#include <string>

#include "battle/engine/qm_fight.h"
#include "data/item_table.h"
#include "features/activities/events/marn_laba.h"
#include "features/activities/skills/drill_wugon.h"
#include "features/growth/card_system.h"
#include "features/growth/growth_checks.h"
#include "features/professions/high_level_skill.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/host.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "windows/control/command_form.h"
#include "windows/control/control_form.h"
#include "windows/items/choice_item_use.h"
#include "windows/items/item_use_dispatch.h"
#include "windows/items/item_use_rules.h"
#include "windows/items/item_use_table.h"
#include "windows/items/marn_form.h"
#include "windows/social/horse_form.h"
#include "world/own/role.h"
#include "world/scene/map_ctrl.h"

namespace item_use_fallback_detail {

// Callers pass literal lists, so each kind rule can be read where it is applied; an empty list
// gives false.
bool KindIn(uint8_t Kind, std::initializer_list<uint8_t> Kinds) {
  for (uint8_t k : Kinds)
    if (k == Kind) return true;
  return false;
}

// Both ends of a range belong to it, so a single id is written as a pair of equal numbers, such as
// {28165, 28165}.
bool IdAmong(uint16_t Id, std::initializer_list<TItemIdRange> Ranges) {
  for (const TItemIdRange& r : Ranges)
    if (Id >= r.Lo && Id <= r.Hi) return true;
  return false;
}

// The three timed pills: the timer, its length in seconds and its texts.
struct TTimedPill {
  // The texts are UTF-8 literals and go through Utf8ToGbk when shown, unlike the GBK(...) notices
  // around them.
  uint16_t ItemId;
  int32_t Seconds;
  const char* Running;
  const char* Started;
};
constexpr TTimedPill kTimedPills[] = {
    {28202, Tvr_Role::kAuraPillSeconds, "「煞气不减丹」药效时间未过，不能使用此物品", "「煞气不减丹」药效开始"},
    {28203, Tvr_Role::kTrainingPillSeconds, "「练功丹」药效时间未过，不能使用此物品", "「练功丹」药效开始"},
    {28204, Tvr_Role::kTrainingPillSeconds, "「内力练功丹」药效时间未过，不能使用此物品", "「内力练功丹」药效开始"},
};

// Must cover the same three ids as kTimedPills. A null result means there is no character or no
// timer for the id, and both callers then skip the timer rule.
KTime* PillTimerOf(uint16_t ItemId) {
  if (!vr_Role1) return nullptr;
  if (ItemId == 28202) return vr_Role1->FAuraPillTimer.get();
  if (ItemId == 28203) return vr_Role1->FTrainingPillTimer.get();
  if (ItemId == 28204) return vr_Role1->FInnerPillTimer.get();
  return nullptr;
}

const TTimedPill* TimedPillOf(uint16_t ItemId) {
  for (const TTimedPill& p : kTimedPills)
    if (p.ItemId == ItemId) return &p;
  return nullptr;
}

// The battle consumable rules of kinds 18..20 and 32.
void BattleConsumableRules(TItemUseCtx& C) {
  // Each refusal returns before SelectBattleItem and RemoveBagEntry, so a refused item stays in
  // the bag. The order of the checks decides which notice the player sees.
  const uint16_t id = C.ItemId;
  const uint8_t kind = C.Record->Kind;
  if (kind >= 18 && kind <= 20 && TItemUseCtx::BattleKind() == 12 && TItemUseCtx::BattleMap() >= 9601 &&
      TItemUseCtx::BattleMap() <= 9603)
    return C.Notice(GBK("团体切磋模式不可使用"));
  // Most of these ids start a study-point or proficiency state in ConsumableRules outside battle;
  // in battle they are turned away and the window is hidden as well.
  if (IdAmong(id, {{28165, 28165},
                   {28176, 28176},
                   {28185, 28196},
                   {28201, 28201},
                   {28275, 28275},
                   {28351, 28353},
                   {48025, 48025},
                   {63555, 63555}})) {
    C.Notice(GBK("战斗中不能使用此物品"));
    return C.Hide();
  }
  // In battle a running timer refuses the pill, but the timer is not started at this point. Pills
  // 28203 and 28204 reset their own bonus to 0 before the item goes to the battle.
  if (const TTimedPill* pill = TimedPillOf(id)) {
    KTime* timer = PillTimerOf(id);
    if (timer && timer->FRunning) return C.Notice(platform::Utf8ToGbk(pill->Running));
    if (vr_Role1 && id == 28203) vr_Role1->FTrainingPillBonus = 0;
    if (vr_Role1 && id == 28204) vr_Role1->FInnerPillBonus = 0;
  }
  if (id == 28252) {
    if (!TItemUseCtx::TestAttribute(24, 0, 10000)) return C.Notice(GBK("你的血量太低了, 先治疗一下吧!"));
    if (KindIn(TItemUseCtx::BattleKind(), {6, 10, 11, 13, 14, 15, 18, 19, 32}) && ContestPillRefused(C, true)) return;
  }
  if (id == 28253 && vr_Role1) {
    // At least half of the maximum is needed: with a maximum of 1000, an inner force of 500 passes
    // and 499 is refused.
    if (vr_Role1->FMaxInnerForce / 2 > vr_Role1->FInnerForce) return C.Notice(GBK("你的内力太少了, 先补充一下吧!"));
    if (KindIn(TItemUseCtx::BattleKind(), {6, 10, 11, 13, 14, 15, 18, 19, 32}) && ContestPillRefused(C, true)) return;
  }
  // The battle receives the item's id, value and byte first, and then the bag entry at Tab and
  // Index is removed locally, without a call to C.Use.
  if (QMFight) QMFight->SelectBattleItem(C.ItemId, C.Value, C.Byte);
  if (vr_Role1) vr_Role1->RemoveBagEntry(C.Tab, C.Index);
  C.Hide();
  ItemTicketRule(C);
}

// The attribute pills 28324..28330: the attribute code and its name.
struct TAttributePill {
  // The codes do not follow the order of the ids: 28326 has code 35 and 28327 has code 34. Look a
  // code up in the table instead of computing it from the id.
  uint16_t ItemId;
  int32_t Code;
  const char* Name;
};
constexpr TAttributePill kAttributePills[] = {{28324, 32, "悟性"}, {28325, 33, "福缘"}, {28326, 35, "机敏"},
                                              {28327, 34, "定力"}, {28328, 31, "胆识"}, {28329, 30, "臂力"},
                                              {28330, 36, "根骨"}};

// Without a battle nothing is thrown and the ticket rule decides alone.
void FallbackHiddenWeapon(TItemUseCtx& C) {
  if (!QMFight) return ItemTicketRule(C);
  const uint8_t kind = TItemUseCtx::BattleKind();
  const int32_t battle = TItemUseCtx::BattleMap();
  // Rows from 90 upwards count as the safe zone, in battles of kind 5 and in battles of kind 12 on
  // maps 9601 to 9603. Row 89 may still throw.
  if ((kind == 5 || (kind == 12 && battle >= 9601 && battle <= 9603)) && QMFight->PlayerTable[0].Row > 89)
    return C.Notice(GBK("安全区内无法使用暗器"));
  // The listed ids are not handed to the battle and the window stays open for them; they go
  // straight to the ticket rule.
  if (!IdAmong(C.ItemId, {{16013, 16013}, {16016, 16017}, {16020, 16020}, {16050, 16051}})) {
    QMFight->SelectBattleItem(C.ItemId, C.Value, C.Byte);
    C.Hide();
  }
  ItemTicketRule(C);
}

void FallbackKind30(TItemUseCtx& C) {
  // This check can change state, such as a hammer counter, so it must run once per use. Of the ids
  // handled below, 58424 passes it and is used as bag 3; the talisman and poison ids get false and
  // go through the battle instead.
  if (CheckSpecialItemUse(C.ItemId, C.Value, C.Byte)) C.Use(3);
  const uint16_t id = C.ItemId;
  if (QMFight && ((id >= 58027 && id <= 58031) || id == 58179)) {
    // Stops without a notice while the own fighter is not ready or the item lock is 1, so a second
    // click cannot select another item meanwhile.
    if (!QMFight->OwnFighterReady() || QMFight->FItemLock == 1) return;
    if (id == 58179 && !CanUseIceTalisman()) return C.Notice(GBK("资格不符,无法使用"));
    if (TItemUseCtx::BattleKind() == 5 && InBattleSafeZone())
      return C.Notice(id == 58179 ? GBK("安全区内无法使用") + C.Record->Name.str() : GBK("安全区内无法使用蛊雷"));
    QMFight->SelectBattleItem(C.ItemId, C.Value, C.Byte);
    C.Hide();
  }
  // The rockets start at the mouse position, and the display of the map view runs along with them.
  // The use itself was already requested by the check at the top.
  if (id == 58424) {
    if (vr_MapCtrl && MenuHandler) vr_MapCtrl->LaunchFireworks(MenuHandler->FMouseX, MenuHandler->FMouseY, 2, 2);
    StartFireworkDisplay();
    C.Hide();
  }
  ItemTicketRule(C);
}

}  // namespace item_use_fallback_detail

using namespace item_use_fallback_detail;

// The blocks run in sequence and an id can match more than one test, so each refusal has to return
// Stop before C.Use(3) is reached. Effects are set locally ahead of the use. Pass tells
// ItemKindFallback to go on to the ticket rule.
TItemUseStep ConsumableRules(TItemUseCtx& C) {
  const uint16_t id = C.ItemId;
  if (id == 31142 && vr_Role1) {
    vr_Role1->FKeepFlag2 = 1;
    vr_Role1->FSatiety = 100;
    vr_Role1->FThirst = 100;
  }
  // Outside battle these pills end here. In battle, kinds 18 to 20 and 32 take
  // BattleConsumableRules, where 28252 and 28253 have their own conditions.
  if (id == 28252 || id == 28253 || id == 28331) {
    C.Notice(GBK("此物品只能在战斗中使用..."));
    return TItemUseStep::Stop;
  }
  if (id == 28165 || id == 28201 || id == 63555) {
    // A state still set from an earlier pill refuses the new one, so start tick, item and amount
    // are not overwritten.
    if (vr_CommandForm && vr_CommandForm->FQuickPointState) {
      C.Notice(GBK("药效尚未消除 无法使用此物品"));
      return TItemUseStep::Stop;
    }
    if (!TItemUseCtx::TestAttribute(40, 0, 1000)) {
      C.Notice(GBK("学点不够 至少要1000点"));
      return TItemUseStep::Stop;
    }
    // The panel records when the state began, which item started it and the amount: 2500 for
    // 63555, 250 for 28165 and 28201.
    if (vr_CommandForm) {
      vr_CommandForm->FQuickPointStart = vr_NowTime;
      vr_CommandForm->FQuickPointState = 1;
      vr_CommandForm->FQuickPointItem = id;
      vr_CommandForm->FQuickPointAmount = id == 63555 ? 2500 : 250;
    }
    C.Notice(GBK("你现在是快速消点状态 快去消点吧!"));
  }
  if (IdAmong(id, {{28176, 28176}, {48025, 48025}, {28185, 28196}, {28275, 28275}})) {
    // One bonus at a time: a nonzero value stops the use before start tick or bonus is touched.
    if (vr_HighLevelSkill && vr_HighLevelSkill->FProficiencyBonus != 0) {
      C.Notice(GBK("药效尚未消除 无法使用此物品"));
      return TItemUseStep::Stop;
    }
    if (vr_CommandForm) vr_CommandForm->FProficiencyStart = vr_NowTime;
    // The chain gives 28176 bonus 1, 48025 bonus 2, 28185 to 28195 bonus 3, and what is left,
    // 28196 and 28275, bonus 4.
    if (vr_HighLevelSkill)
      vr_HighLevelSkill->FProficiencyBonus = id == 28176 ? 1 : id == 48025 ? 2 : (id <= 28195 && id >= 28185) ? 3 : 4;
    C.Notice(GBK("你现在是熟练度加倍加成状态!"));
  }
  if (id == 31128) {
    C.Notice(GBK("吃了法国面包 饱食度将维持一天"));
    if (vr_HighLevelSkill) vr_HighLevelSkill->FFoodDay = 1;
  } else if (id == 31129) {
    C.Notice(GBK("喝了矿泉水 饮水度度将维持一天"));
    if (vr_HighLevelSkill) vr_HighLevelSkill->FWaterDay = 1;
  } else if (id == 58258) {
    StartFireworkDisplay();
  }
  if (const TTimedPill* pill = TimedPillOf(id)) {
    // If the timer is missing, the pill skips this block and is still used. Otherwise a running
    // timer refuses it, and a stopped one is started with the length from the table.
    if (KTime* timer = PillTimerOf(id)) {
      if (timer->FRunning) {
        C.Notice(platform::Utf8ToGbk(pill->Running));
        return TItemUseStep::Stop;
      }
      timer->StartEffect();
      timer->FLength = pill->Seconds;
      timer->FRunning = 1;
      C.Notice(platform::Utf8ToGbk(pill->Started));
    }
  }
  if ((id == 28322 || id == 28323) && vr_HighLevelSkill) {
    // The effect number also picks the text. For 28322 it is 16, giving text 15 while running and
    // text 32 on start; for 28323 it is 17, giving texts 16 and 33.
    const int32_t n = id == 28322 ? 16 : 17;
    if (vr_HighLevelSkill->PillEffectActive(n)) {
      C.Notice(PillEffectText(n - 1));
      return TItemUseStep::Stop;
    }
    // A start of 0 marks a free record, so tick 0 is stored as 1.
    if (Ttolv_HighLevelSkill::TTimedEffect* e = vr_HighLevelSkill->PillEffect(n))
      *e = {C.ItemId, C.Value, C.Byte, vr_NowTime == 0 ? 1u : vr_NowTime};
    C.Notice(PillEffectText(16 + n));
  }
  for (const TAttributePill& p : kAttributePills) {
    if (p.ItemId != id) continue;
    // A true result means the limit is reached and refuses the pill; 28326, for example, tests
    // code 35 against 100.
    if (TItemUseCtx::TestAttribute(p.Code, 0, 100)) {
      C.Notice(platform::Utf8ToGbk(std::string(p.Name) + "已达上限"));
      return TItemUseStep::Stop;
    }
  }
  if (id == 28343 && TItemUseCtx::TestAttribute(56, 2, 0)) {
    C.Notice(GBK("使用条件不符"));
    return TItemUseStep::Stop;
  }
  C.Use(3);
  return TItemUseStep::Pass;
}

// Picks one branch by kind, and the tests are ordered: battle consumables must be caught before
// the wider list that holds the same kinds. Most branches end in ItemTicketRule, so an item
// without special handling can still be used through its use class.
void ItemKindFallback(TItemUseCtx& C) {
  if (C.RecordSlot == 0) return;
  const uint8_t kind = C.Record->Kind;
  const bool battle = QMFight != nullptr;
  const uint16_t id = C.ItemId;
  if (kind == 6) return FallbackHiddenWeapon(C);
  // Kinds 21 to 24, 27 and 33 are not in this list and follow the ordinary consumable rules even
  // in battle.
  if (battle && (KindIn(kind, {18, 19, 20, 32}))) return BattleConsumableRules(C);
  if (KindIn(kind, {18, 19, 20, 21, 22, 23, 24, 27, 32, 33})) {
    if (ConsumableRules(C) == TItemUseStep::Stop) return;
    return ItemTicketRule(C);
  }
  if (kind == 38) {
    const uint8_t b = TItemUseCtx::BattleKind();
    // Battles of kinds 6, 9, 18 and 32 skip the use, and so does being outside battle; the ticket
    // rule still runs for both.
    if (battle && !KindIn(b, {6, 9, 18, 32})) {
      C.Use(3);
      QMFight->CancelTargeting();
      C.Hide();
      QMFight->NoteGuardItemUse(id);
    }
    return ItemTicketRule(C);
  }
  if (kind == 25) {
    // More than 5000 ticks must have passed since the cursor's StartTick. Exactly 5000 is still
    // too early, and the book is then skipped without a notice.
    if (vr_Cursor && vr_NowTime - vr_Cursor->StartTick > 5000 && vr_Role1)
      vr_Role1->UseSkillBook(C.ItemId, C.Value, C.Byte);
    return ItemTicketRule(C);
  }
  if (kind == 30) return FallbackKind30(C);
  if (kind == 34) {
    if (id >= 16121 && id <= 16125) {
      // The ninth basic work skill (农夫), a record of message 189 sub-code 37.
      if (!vr_Role1 || vr_Role1->FWorkSkillsC[8].Level == 0) {
        C.Notice(GBK("技能等级不足.."));
      } else {
        // The work state is 3 while the entry is marked as sent and the tool work begins, and
        // becomes 1 once the window is hidden.
        if (vr_HighLevelSkill) vr_HighLevelSkill->SetWorkState(3);
        C.SetState(4, entry_state::kUseSent);
        vr_Role1->BeginToolWork(C.ItemId, C.Value, C.Byte);
        C.Hide();
        if (vr_HighLevelSkill) vr_HighLevelSkill->SetWorkState(1);
      }
    }
    return ItemTicketRule(C);
  }
  if (kind == 35) {
    // The tool table's row for 45030 returns Fallback during a battle, which is how the item gets
    // to this branch.
    if (id == 45030 && battle && !KindIn(TItemUseCtx::BattleKind(), {6, 9, 18, 32})) {
      QMFight->CancelTargeting();
      C.Hide();
      C.Notice(GBK("小鬼己经被召唤"));
      if (vr_MsgSender) vr_MsgSender->SendAutoAction(44);
    }
    return ItemTicketRule(C);
  }
  if (kind == 44) {
    if (id >= 54001 && id <= 54106) return C.Notice(GBK("Q宝专用物品，请在Q宝页面使用"));
    OpenCardSystem();
    return ItemTicketRule(C);
  }
  ItemTicketRule(C);
}

// Final step of nearly every path in this file, so it has to do nothing for items whose use class
// is not 1.
void ItemTicketRule(TItemUseCtx& C) {
  if (C.Record->UseClass != 1) return;
  const int32_t sub = C.Record->UseValue;
  if (sub == 3) {
    // The item id is passed to the window when it is created; a later ticket just shows the
    // existing window again.
    if (!vr_MarnLaba) {
      vr_MarnLaba = new TMarn_Laba;
      if (MenuHandler) MenuHandler->RegisterForm(vr_MarnLaba);
      vr_MarnLaba->OpenEvent(C.ItemId);
    }
    if (MenuHandler) MenuHandler->QueueShow(vr_MarnLaba);
    return;
  }
  if (sub == 4) return OpenExchangeList(C.ItemId);
  C.Use(3);
}

// The item id is replaced on every call, also for an existing window, before the skill list is
// filled.
void OpenDrillWugonForItem(uint16_t ItemId) {
  if (!vr_DrillWugon) vr_DrillWugon = new TMarn_DrillWugon;
  vr_DrillWugon->FItemId = ItemId;
  vr_DrillWugon->FillSkillList(0);
}

void StartFireworkDisplay() {
  if (!vr_MapCtrl) return;
  vr_MapCtrl->FShowCounter = 70;
  vr_MapCtrl->FShowActive = true;
}

void OpenCardSystem() {
  if (vr_CardSystem) {
    // Unregister before the delete, or the menu handler would keep a pointer to a destroyed
    // window.
    if (MenuHandler) MenuHandler->UnregisterForm(vr_CardSystem);
    delete vr_CardSystem;
  }
  vr_CardSystem = new TCard_System;
  if (MenuHandler) MenuHandler->RegisterForm(vr_CardSystem);
  vr_CardSystem->ShowWindow();
}

void OpenExchangeList(uint16_t ItemId) {
  if (vr_MarnForm) ShowRewardBox(*vr_MarnForm, ItemId);
}

// The battle kind picks the wording, and other kinds return false without a notice. With
// Kind19Refused false, kind 19 is let through; the battle rules above pass true.
bool ContestPillRefused(TItemUseCtx& C, bool Kind19Refused) {
  switch (TItemUseCtx::BattleKind()) {
    case 6:
    case 18:
      C.Notice(GBK("武林大会,无法食用此丹药"));
      return true;
    case 10:
      C.Notice(GBK("门派比武,无法食用此丹药"));
      return true;
    case 32:
      C.Notice(GBK("模拟比武,无法食用此丹药"));
      return true;
    case 19:
      if (!Kind19Refused) return false;
      C.Notice(GBK("名门之战,无法食用此丹药"));
      return true;
    case 11:
    case 13:
    case 14:
    case 15:
      C.Notice(GBK("名门之战,无法食用此丹药"));
      return true;
    default:
      return false;
  }
}

// Using an item from a bag slot: the map gate, the common checks, the equip
// path of the equipment tabs, the gates by item id, the effect items, the
// tables by item id and last the fallback by item kind.
#include "windows/items/item_use_dispatch.h"

#include <string>

#include "battle/engine/qm_fight.h"
#include "data/effect_manager.h"
#include "data/effect_tb_manager.h"
#include "data/item_table.h"
#include "features/activities/skills/drill_wugon.h"
#include "features/growth/growth_checks.h"
#include "features/growth/sivo_ok_cancel_form.h"
#include "features/professions/high_level_skill.h"
#include "features/sea/boat_manager.h"
#include "net/commute.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/cursor.h"
#include "ui/text_input_form.h"
#include "windows/control/command_form.h"
#include "windows/control/control_form.h"
#include "windows/items/choice_small_answers.h"
#include "windows/items/item_form.h"
#include "windows/items/item_image.h"
#include "windows/items/item_use_rules.h"
#include "windows/items/item_use_table.h"
#include "windows/items/marn_form.h"
#include "world/own/item_use_gates.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace item_use_dispatch_detail {

// Takes a right click on a bag slot through a chain of checks to the action that ends it.
// RightButtonDown passes the map gate, reads the entry and calls RunItemUse, which runs the common
// checks, the id gates, the effect items, tables A to D with extra checks before C and D, and last
// the fallback by kind. Equipment leaves the chain inside the common checks. The order matters, as
// an earlier step can end a use that a later one would have accepted. Answers to questions may
// arrive after the context is gone, so callbacks carry copies or go through the forms.
bool IdIn(uint16_t Id, std::initializer_list<TItemIdRange> Ranges) {
  // Both ends belong to a range: {1741, 1743} matches three ids, {6457, 6457} just one.
  for (const TItemIdRange& r : Ranges)
    if (Id >= r.Lo && Id <= r.Hi) return true;
  return false;
}

// Step 1: the maps where no item may be used.
bool MapGatePasses(TItemUseCtx& C) {
  // The context has no entry yet at this point, so the gate may use only the static queries and
  // Notice.
  const uint16_t map = TItemUseCtx::MapId();
  // 15934 lies between the last two ranges and passes.
  if (IdIn(map, {{1741, 1743}, {6457, 6457}, {15904, 15933}, {15935, 15949}})) {
    C.Notice(GBK("特殊场景不能使用此指令"));
    return false;
  }
  if ((map == 1300 || map == 2800 || map == 3300 || map == 8100) && vr_Role1 && vr_Role1->FQuizEvent == 1) {
    C.Notice(GBK("「智力大挑战活动尚未结束」"));
    return false;
  }
  return true;
}

// Equipment that EquipPath ignores without a notice in the special server mode.
constexpr std::initializer_list<TItemIdRange> kSpecialServerEquip = {
    {11176, 11176}, {11180, 11184}, {12177, 12177}, {12181, 12185}, {13101, 13101}, {13105, 13109},
    {14091, 14091}, {14095, 14099}, {15115, 15115}, {15119, 15123}, {15901, 15906}, {18116, 18116},
    {18120, 18124}, {20085, 20085}, {22093, 22093}, {25082, 25082}, {27173, 27173}, {58591, 58592}};

// The assembly's uniform, the only equipment put on on maps 1744 and 1755
// (one piece per equipment kind). The second server's uniform is another
// set (IsUniformEquipment).
constexpr std::initializer_list<TItemIdRange> kAssemblyUniform = {
    {11128, 11128}, {12122, 12122}, {13062, 13062}, {14050, 14050}, {15073, 15073}, {18057, 18057}, {20047, 20047},
    {22055, 22055}, {23032, 23032}, {24026, 24026}, {25045, 25045}, {26062, 26062}, {27123, 27123}};

// The equip path of tabs 1 and 2.
void EquipPath(TItemUseCtx& C) {
  if (TItemUseCtx::SpecialServerMode() && IdIn(C.ItemId, kSpecialServerEquip)) return;
  const uint16_t map = TItemUseCtx::MapId();
  if ((map == 1744 || map == 1755) && !IdIn(C.ItemId, kAssemblyUniform))
    return C.Notice(GBK("特殊场景,请装备统一装备"));
  if (map >= 1706 && map <= 1721 && IsBannedSpecialEquip(C.ItemId)) return C.Notice(GBK("特殊场景,不得装备此装备"));
  if (!vr_Role1) return;
  const bool uniformServer = vr_Commute && vr_Commute->FSecondServer && !vr_Commute->FAltServerMode;
  // While the second server's uniform is worn, other equipment waits until
  // it is taken off.
  if (uniformServer && !IsUniformEquipment(C.ItemId) && IsUniformEquipment(0)) return C.Notice(GBK("请先卸下统一装备"));
  if (uniformServer && IsUniformEquipment(C.ItemId)) {
    // Before a uniform piece is put on by EquipFromBag below, the removal of whatever isn't
    // uniform is requested for positions 1 to 9. Position p sits at FEquip[p - 1].
    for (int32_t p = 1; p <= 9; ++p) {
      const EquipSlot& worn = vr_Role1->FEquip[static_cast<size_t>(p - 1)];
      if (!IsUniformEquipment(worn.ItemId)) vr_Role1->RequestUnequip(p);
    }
  }
  const uint8_t position = C.Record->EquipSlotKind;
  // Position 0 means the record names no place to wear the item, and nothing happens.
  if (position != 0) vr_Role1->EquipFromBag(position, C.Tab, C.Index);
}

constexpr std::initializer_list<TItemIdRange> kMerchantRefused = {{28285, 28310}, {33788, 33813}, {35001, 35054},
                                                                  {37162, 37163}, {37185, 37191}, {40787, 40787},
                                                                  {44001, 44400}, {45001, 45360}, {56001, 57999}};

// Step 2 (after the entry is read): false when the use ends.
bool CommonChecksPass(TItemUseCtx& C) {
  if (C.ItemId == 28408) return false;
  if (C.Tab == 1 && QMFight && QMFight->AnyElementWeaponEffect()) {
    C.Notice(GBK("属性武器效果尚未结束,无法卸下此装备"));
    return false;
  }
  // false here means that EquipPath has dealt with the click, not that a check failed. The checks
  // below therefore see only tabs 3 and 4.
  if (C.Tab == 1 || C.Tab == 2) {
    EquipPath(C);
    return false;
  }
  // An entry in any other state, such as one that Use has marked as in use, is left alone without
  // a notice, so a second click doesn't use it again.
  if (C.State != entry_state::kFree && C.State != entry_state::kBag3Free) return false;
  if (!CheckItemUseRules(C.ItemId)) {
    C.Notice(GBK("使用条件不符"));
    return false;
  }
  if (TItemUseCtx::OwnManMap() == 1802) {
    C.Notice(GBK("狱中不能使用任何物品"));
    return false;
  }
  if (TItemUseCtx::SpecialServerMode() && IdIn(C.ItemId, {{37122, 37124}, {37162, 37163}})) return false;
  if (IdIn(C.ItemId, kMerchantRefused) && TItemUseCtx::MerchantFace()) {
    C.Notice(GBK("商人,不能使用此指令"));
    return false;
  }
  if (QMFight && QMFight->ClayFigureActive != 0) {
    C.Notice(GBK("绝学泥偶效用仍在,不得使用此指令"));
    return false;
  }
  // Strictly above: a counter of 30 still passes, 31 is refused.
  if (TItemUseCtx::StatusCounter(9) > 30) {
    C.Notice(GBK("昏迷状态下无法使用"));
    return false;
  }
  // 63026 and 63027 are refused in other battles too, by IdGates; 48016 meets its next battle
  // check in PreChecksD.
  if (TItemUseCtx::BattleKind() == 25 && QMFight && IdIn(C.ItemId, {{48016, 48016}, {63026, 63027}})) {
    C.Notice(GBK("战斗中不能使用此物品"));
    return false;
  }
  return true;
}

// The graduation tokens 33719 and 63589.
TItemUseStep GraduationToken(TItemUseCtx& C, bool Npc) {
  // Npc is true for 63589. Faction 5 may use 33719 but not 63589, faction 120 the reverse, and 100
  // passes both tests. Faction 0 has to be caught first, since it would pass the test for 33719 as
  // well.
  if (TItemUseCtx::MerchantFace())
    C.Notice(GBK("商人,不能使用此指令"));
  else if (TItemUseCtx::OwnFaction() == 0)
    C.Notice(GBK("你没有门派 无法使用此指令"));
  else if (!Npc && TItemUseCtx::OwnFaction() >= 101)
    C.Notice(GBK("您是玩家门派,不可使用此物品"));
  else if (Npc && TItemUseCtx::OwnFaction() <= 99)
    C.Notice(GBK("您是NPC终身门派,不可使用此物品"));
  else {
    // The index is stored on the panel and in the item form before the question, because the
    // answer captures nothing and finds the entry again through the form.
    C.KeepEntryOnPanel();
    if (vr_ItemForm) vr_ItemForm->HoldEntry(C.Index);
    C.Confirm(0, GBK("确定使用毕业令吗？"), [](bool OK, int32_t Tag) {
      if (vr_ItemForm) vr_ItemForm->ConfirmUseHeldEntry(OK, Tag);
    });
    C.Hide();
  }
  return TItemUseStep::Stop;
}

// Step 3.
TItemUseStep IdGates(TItemUseCtx& C) {
  const uint16_t id = C.ItemId;
  if (IdIn(id, {{28046, 28046}, {28094, 28095}, {28143, 28143}, {28172, 28172}, {58084, 58085}})) {
    if (QMFight && TItemUseCtx::StatusCounter(10) != 0) return TItemUseStep::Stop;
  } else if (IdIn(id, {{28285, 28310}, {40788, 40797}, {63026, 63027}})) {
    if (QMFight) {
      C.Notice(GBK("战斗中不能使用此物品"));
      return TItemUseStep::Stop;
    }
  } else if (id == 28409 || id == 28410 || id == 28421) {
    // Used at once, before the use class and the tables are looked at.
    C.Use(3);
    C.Hide();
    return TItemUseStep::Stop;
  } else if (id == 33719 || id == 63589) {
    return GraduationToken(C, id == 63589);
  } else if (id == 48013 || id == 48014) {
    // Someone alone and a party's leader go on; 58521 and 58523 below refuse the leader too.
    if (TItemUseCtx::InParty() && !TItemUseCtx::IsPartyLeader()) {
      C.Notice(GBK("队员无法使用此物品"));
      return TItemUseStep::Stop;
    }
  } else if (id == 58521 || id == 58523) {
    if (TItemUseCtx::InParty()) {
      C.Notice(GBK("组队状态下不可使用此物品"));
      return TItemUseStep::Stop;
    }
  } else if (id == 33780) {
    // On other maps the item does nothing, since the Stop below applies to both cases and no table
    // sees this id.
    if (TItemUseCtx::MapId() == 2807) {
      C.Hide();
      if (vr_Cursor) vr_Cursor->SetKind(105);
      if (vr_CommandForm) vr_CommandForm->FItemId = 0;
      C.TargetPick([](int32_t Button, uint32_t Shift) {
        if (vr_CommandForm) vr_CommandForm->SparTarget(Button, Shift);
      });
    }
    return TItemUseStep::Stop;
  }
  return TItemUseStep::Continue;
}

// Step 4: the items that start a timed effect.
TItemUseStep EffectItem(TItemUseCtx& C) {
  if (C.ItemId == 63024 && TItemUseCtx::MerchantFigure()) {
    C.Notice(GBK("此角色无法使用..."));
    return TItemUseStep::Stop;
  }
  // UseValue is the effect's number. 0, a missing table and an unknown number all lead to the same
  // notice.
  const int32_t e = C.Record->UseValue;
  const EffectRecord* record = (e != 0 && vr_EffectTBManager) ? vr_EffectTBManager->FindEffect(e) : nullptr;
  if (!record) {
    C.Notice(GBK("效果添加失败"));
    return TItemUseStep::Stop;
  }
  // No notice is given here on refusal; without an effect manager the conditions count as met.
  if (vr_EffectManager && !vr_EffectManager->CheckUseConditions(record)) return TItemUseStep::Stop;
  // Kinds 14 and 15 ask before a use while an effect found under the same kind is running;
  // otherwise they use the item at once. Neither way hides the window.
  if (record->Kind == 14 || record->Kind == 15) {
    const TEffectOperator* running = vr_EffectManager ? vr_EffectManager->FindByRecordKey(record->Kind) : nullptr;
    if (running) {
      const EffectRecord* r = running->EffectRecord();
      const std::string name = (r && !r->Name.empty()) ? r->Name.str() : GBK("效果");
      const std::string prompt = name + GBK(" 使用中") + GBK("确定要使用吗?");
      if (vr_ItemForm) vr_ItemForm->AskEntryConfirm(C.Index, prompt, &Tvr_ItemForm::ConfirmUseEntry);
    } else {
      C.Use(3);
    }
  } else if (record->Kind == 12) {
    OpenDrillWugonForItem(C.ItemId);
    C.Hide();
  } else {
    C.Use(3);
    C.Hide();
  }
  return TItemUseStep::Stop;
}

// Runs table Table; Stop when a row ended the use.
TItemUseStep TableStep(char Table, TItemUseCtx& C) {
  const TItemUseRow* row = FindItemUseRow(Table, C.ItemId);
  if (!row) return TItemUseStep::Continue;
  return RunItemUseRow(*row, C);
}

// Step 7.
TItemUseStep PreChecksC(TItemUseCtx& C) {
  const uint16_t id = C.ItemId;
  if (id >= 31701 && id <= 31708 && vr_Role1) {
    // 31705 still asks for FThirdRebirth, 31706 already for FMeridiansOpened.
    const bool ok = id <= 31705 ? vr_Role1->FThirdRebirth != 0 : vr_Role1->FMeridiansOpened != 0;
    if (!ok) {
      C.Notice(GBK("使用条件不符"));
      return TItemUseStep::Stop;
    }
  }
  // The holy-beast value is the first of the event values of message 169
  // sub-code 110, which the bar keeps as its weapon-damage record.
  const int32_t beast = vr_ControlForm ? vr_ControlForm->FWeaponDamage.Damage : 0;
  if (id == 29017 && beast < 1) return TItemUseStep::Stop;
  if (id >= 40788 && id <= 40797) {
    if (beast == 0 || QMFight) return TItemUseStep::Stop;
    C.RememberOnPanel();
    int32_t n = vr_Role1 ? vr_Role1->CountItemExact(C.ItemId, C.Value, C.Byte) : 0;
    // Owning 300 gives the range 1..250 in the prompt; owning 40 gives 1..40.
    if (n > 250) n = 250;
    const std::string prompt =
        GBK("请输入『") + C.Record->Name.str() + GBK("』的喂养数量") + " 1.." + std::to_string(n);
    if (vr_TextInputForm) {
      // Copies for the answer, which must not refer to C: the number is entered after this method
      // has returned.
      const uint16_t item = C.ItemId;
      const uint16_t value = C.Value;
      const uint8_t byte = C.Byte;
      vr_TextInputForm->AskNumber(
          prompt, 0, [item, value, byte](bool OK, int32_t Count) { FeedCountAnswer(OK, Count, item, value, byte); });
    }
    return TItemUseStep::Stop;
  }
  // Asking doesn't end the use: table C still runs for these ids.
  if (id == 63026 || id == 63027) AskCompanionSettings();
  return TItemUseStep::Continue;
}

// Step 9.
TItemUseStep PreChecksD(TItemUseCtx& C) {
  const uint16_t id = C.ItemId;
  if (IdIn(id, {{28055, 28056},
                {28168, 28168},
                {28173, 28173},
                {28205, 28205},
                {28267, 28268},
                {28331, 28331},
                {48016, 48016}})) {
    const uint16_t map = TItemUseCtx::OwnManMap();
    if (map == 1744 || map == 1755) {
      C.Notice(GBK("特殊场景,不能使用此物品"));
      return TItemUseStep::Stop;
    }
    if (QMFight && IsSpecialBattle()) {
      C.Notice(GBK("特殊战役不能使用此物品"));
      return TItemUseStep::Stop;
    }
  }
  if (IdIn(id, {{45001, 45002},
                {45018, 45018},
                {45033, 45033},
                {45037, 45037},
                {45211, 45211},
                {45405, 45405},
                {45425, 45425}}) &&
      vr_BoatManager && vr_BoatManager->OwnShipMoving()) {
    C.Notice(GBK("船必须停泊"));
    return TItemUseStep::Stop;
  }
  // 45307 is left out between the two ranges, so neither the party nor the skill check touches it.
  const bool advanced = IdIn(id, {{45201, 45306}, {45308, 45358}});
  const bool basic = id >= 45401 && id <= 45440;
  if (advanced || basic) {
    if (TItemUseCtx::InParty()) {
      C.Notice(GBK("组队中 不能工作"));
      return TItemUseStep::Stop;
    }
    const bool has = vr_HighLevelSkill &&
                     (advanced ? vr_HighLevelSkill->HasSkillForItem(id) : vr_HighLevelSkill->HasBasicForItem(id));
    if (!has) {
      C.Notice(GBK("无此进阶技能 无法使用此工具"));
      return TItemUseStep::Stop;
    }
  }
  return TItemUseStep::Continue;
}

}  // namespace item_use_dispatch_detail

using namespace item_use_dispatch_detail;

// ReadEntry must have succeeded on C, since the steps below rely on Record being set.
void RunItemUse(TItemUseCtx& C) {
  if (!CommonChecksPass(C)) return;
  if (IdGates(C) == TItemUseStep::Stop) return;
  if (C.Record->UseClass == 6) {
    // Each path in EffectItem ends in Stop, so its result isn't needed and the tables never see
    // class 6.
    EffectItem(C);
    return;
  }
  TItemUseStep s = TableStep('A', C);
  // Pass ends the use here just as Stop does; only Continue and Fallback let the sequence run on.
  if (s != TItemUseStep::Continue && s != TItemUseStep::Fallback) return;
  s = TableStep('B', C);
  if (s != TItemUseStep::Continue && s != TItemUseStep::Fallback) return;
  if (PreChecksC(C) == TItemUseStep::Stop) return;
  s = TableStep('C', C);
  if (s != TItemUseStep::Continue && s != TItemUseStep::Fallback) return;
  if (PreChecksD(C) == TItemUseStep::Stop) return;
  s = TableStep('D', C);
  if (s != TItemUseStep::Continue && s != TItemUseStep::Fallback) return;
  ItemKindFallback(C);
}

void Tvr_ItemImage::RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  Tvr_ItemSlotBase::RightButtonDown(Shift, X, Y);
  // Every use from the bag forgets the entry that an earlier menu or cursor
  // action of the choice window remembered (a refused one too).
  if (vr_MarnForm) vr_MarnForm->FActionValue = 0;
  TItemUseCtx ctx;
  // The gate comes before the slot is looked at, so its notice appears even for an empty place.
  if (!MapGatePasses(ctx)) return;
  FHover = 0;
  if (!FOwner) return;
  const TBagSlotEntry entry = GetShownEntry();
  // An empty place (or one past the list) has nothing to use.
  if (entry.List < 1 || entry.List > 4 || entry.ItemId == 0) return;
  // ReadEntry treats a wrong tab or index as a range error, which is why empty places and other
  // lists are sorted out above.
  if (!ctx.ReadEntry(entry.List, entry.Index)) return;
  if (vr_Cursor) vr_Cursor->BeltSlot = 255;
  RunItemUse(ctx);
}

// Item use by item id: work tools, seeds, crafting tools and the other items
// of the life skills and the advanced professions.
#include <string>

#include "battle/engine/qm_fight.h"
#include "features/economy/synthesis/keld_com_choose_form1.h"
#include "features/economy/synthesis/keld_com_choose_form2.h"
#include "features/family/marn_item_form.h"
#include "features/professions/high_level_skill.h"
#include "features/professions/item_npc.h"
#include "features/professions/stone_maker.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/text_input_form.h"
#include "windows/social/b_devil_form.h"
#include "windows/control/command_form.h"
#include "windows/items/item_use_table.h"
#include "windows/list_window.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace item_use_tools_detail {

using S = TItemUseStep;

// Leaves the item window open; rows that want it closed call Hide themselves and return Stop.
S Refuse(TItemUseCtx& C, const std::string& Text) {
  C.Notice(Text);
  return S::Stop;
}

// Basic work skills w0..w10 (伐木, 工匠, 织布, 裁缝, 猎人, 采矿, 打铁, 铸剑,
// 农夫, 捕鱼, 厨师): the eleven records of message 189 sub-code 37, learned
// while the record has a level (the advanced objects' own test of the basic
// tools reads the same records).
bool WorkSkillLearned(int32_t W) {
  // The index is range-checked here, so a value such as -1 reads as not learned.
  return vr_Role1 && W >= 0 && W < Tvr_Role::kLifeSkillCount &&
         vr_Role1->FWorkSkillsC[static_cast<size_t>(W)].Level != 0;
}

// Reads FWorkSkillsA, a different array from the one WorkSkillLearned tests. The index is not
// checked, so pass a fixed valid one; the rows below use 8 and 9. Without a character the level is
// 0, which fails every minimum below.
int32_t WorkSkillLevel(int32_t W) {
  return vr_Role1 ? vr_Role1->FWorkSkillsA[static_cast<size_t>(W)].Level : 0;
}

// The index is not checked here either; the rows pass 8 for poison and 9 for medicine. No
// character counts as level 0.
int32_t BasicSkillLevel(int32_t K) {
  return vr_Role1 ? vr_Role1->FBasicSkills[static_cast<size_t>(K)].Level : 0;
}

void SendHold(const TItemUseCtx& C) {
  if (vr_MsgSender) vr_MsgSender->SendHoldItem(TItemTriple{C.ItemId, C.Value, C.Byte});
}

// Shared ending of the rows that put a tool in hand: mark the entry, arm the tool, hide the window
// and end the use.
S ArmHeldTool(TItemUseCtx& C) {
  C.SetState(3, entry_state::kBag3Free);
  C.ArmTool();
  C.Hide();
  return S::Stop;
}

// The used tool becomes the own character's held tool: the work steps and the
// product lists read it, also after the tools that send no hold request.
void KeepHeldTool(const TItemUseCtx& C) {
  if (!vr_Role1) return;
  vr_Role1->FToolId = C.ItemId;
  vr_Role1->FToolValue = C.Value;
  vr_Role1->FToolByte = C.Byte;
}

// crafting 1 (category): the synthesis tool window with the used tool held.
S Crafting1(TItemUseCtx& C, int32_t Category) {
  // The entry is marked while the tool is noted and the window opened, and set to free at the end.
  // An early return added in between would leave it marked.
  C.SetState(3, entry_state::kBag3Free);
  KeepHeldTool(C);
  OpenComChooseForm1(Category);
  C.Hide();
  SendHold(C);
  C.SetState(3, entry_state::kFree);
  return S::Stop;
}

// crafting 2 (category): the synthesis product window; WithHold sends the
// held tool (request 95).
S Crafting2(TItemUseCtx& C, int32_t Category, bool WithHold) {
  // Same steps as Crafting1 with the product window, except that the hold request depends on
  // WithHold. The tool is noted on the character either way.
  C.SetState(3, entry_state::kBag3Free);
  KeepHeldTool(C);
  OpenComChooseForm2(Category);
  C.Hide();
  if (WithHold) SendHold(C);
  C.SetState(3, entry_state::kFree);
  return S::Stop;
}

// Used for short lists of single ids; an empty list gives false.
bool OneOf(uint16_t Id, std::initializer_list<uint16_t> Ids) {
  for (uint16_t i : Ids)
    if (i == Id) return true;
  return false;
}

// The places with no fire: the scene's flag; public transport or a ship.
S FireRefusal(TItemUseCtx& C) {
  // The place is tested before the character's state, so on a fireless scene the player sees the
  // place notice even while travelling.
  if (vr_SceneCtrl && vr_SceneCtrl->FNoFire != 0) return Refuse(C, GBK("此地不能生火"));
  if (vr_Role1 && (vr_Role1->FGetOnCartID != 0 || vr_Role1->FShip != 0))
    return Refuse(C, GBK("目前状态无法生火"));
  return S::Pass;
}

// True when the manager finds an object of this kind under the own character's id. The rows ask
// for kind 1 (campfire), 2 (pumpkin) and 5 (tree). If manager or character is missing the answer
// is false, so the limit of one does not apply.
bool HasPlacedObject(int32_t Kind) {
  return vr_ItemNpcManager && vr_Role1 && vr_ItemNpcManager->IndexOfObject(vr_Role1->FMyId, Kind) >= 0;
}

// The panel's map-click handler of a tool item.
std::function<void(int32_t, uint32_t)> PanelPick(void (Tvr_CommandForm::*Pick)(int32_t, uint32_t)) {
  // The handler keeps the member pointer and looks the panel up at the time of the click. A panel
  // closed in the meantime makes the click do nothing instead of using a dead pointer.
  return [Pick](int32_t Button, uint32_t Shift) {
    if (vr_CommandForm) (vr_CommandForm->*Pick)(Button, Shift);
  };
}

// The exploration target (profession, tier) of an exploring tool.
void ExploreTargetOf(uint16_t Id, int32_t& Profession, int32_t& Tier) {
  // Each row holds three ids for the same target, the second 55 above the first and the third 52
  // above the second: 45201, 45256, 45308.
  struct TRowE {
    uint16_t A, B, C;
    int32_t P, T;
  };
  static constexpr TRowE kTargets[] = {{45201, 45256, 45308, 6, 1},  {45202, 45257, 45309, 6, 2},
                                       {45203, 45258, 45310, 6, 3},  {45206, 45261, 45313, 1, 1},
                                       {45207, 45262, 45314, 1, 2},  {45208, 45263, 45315, 1, 3},
                                       {45210, 45265, 45317, 10, 0}, {45221, 45276, 45328, 9, 1},
                                       {45222, 45277, 45329, 9, 2},  {45223, 45278, 45330, 9, 3}};
  // Both results start at 0, which is what an id outside the table returns. Item 45262 is found in
  // the second column and gives profession 1, tier 2.
  Profession = 0;
  Tier = 0;
  for (const TRowE& r : kTargets)
    if (Id == r.A || Id == r.B || Id == r.C) {
      Profession = r.P;
      Tier = r.T;
    }
}

// The basic work skill a crafting-2 item needs (-1: none).
int32_t NeededWorkSkill(uint16_t Id) {
  // The ids come in pairs 20 apart, such as 45404 and 45424, and both need the same skill. The
  // returned number is the index used by WorkSkillLearned.
  if (OneOf(Id, {45404, 45424})) return 0;
  if (OneOf(Id, {45419, 45439})) return 1;
  if (OneOf(Id, {45412, 45413, 45432, 45433})) return 2;
  if (OneOf(Id, {45409, 45410, 45411, 45429, 45430, 45431})) return 4;
  if (OneOf(Id, {45402, 45422})) return 5;
  if (OneOf(Id, {45414, 45434})) return 6;
  if (OneOf(Id, {45406, 45407, 45426, 45427})) return 9;
  if (OneOf(Id, {45418, 45438})) return 10;
  return -1;
}

// Items 58098 and 58099 belong to school 19.
constexpr int32_t kCraftingSchool = 19;

// Schools 1 to 99 other than 19 are refused. Faction numbers 0 and 100 or more pass this test, so
// it does not demand membership.
bool FactionRefused(TItemUseCtx&) {
  const uint16_t f = TItemUseCtx::OwnFaction();
  return f >= 1 && f <= 99 && f != kCraftingSchool;
}

// The rows are built on the first call and kept for the rest of the run, so pointers returned by
// FindItemUseRow stay valid. All of them belong to table D. The first row that holds an id wins,
// so an id added to two rows reaches only the earlier one.
const std::vector<TItemUseRow>& BuildToolRows() {
  static const std::vector<TItemUseRow> rows = {
      {{{44201, 44205}, {44211, 44211}, {44218, 44222}, {44226, 44229}, {44231, 44231}, {55001, 55003}, {55028, 55048}},
       'D',
       nullptr,
       [](TItemUseCtx& C) {
         C.ArmTool();
         C.Hide();
         if (vr_HighLevelSkill) vr_HighLevelSkill->SetWorkState(1);
         return S::Stop;
       }},
      {{{44232, 44232}, {44234, 44234}},
       'D',
       nullptr,
       [](TItemUseCtx& C) {
         // One row serves two plants: 44232 uses object kind 2 and PlantPumpkin, 44234 object kind
         // 5 and PlantTree.
         const bool pumpkin = C.ItemId == 44232;
         // Level 4 is refused and level 5 passes. The tests form one chain, so a single notice
         // appears, and the window is hidden afterwards whether or not planting began.
         if (WorkSkillLevel(8) < 5)
           C.Notice(GBK("农夫技能等级必须5级以上"));
         else if (TItemUseCtx::OwnOrg() == 0)
           C.Notice(GBK("你不是组织成员"));
         else if (HasPlacedObject(pumpkin ? 2 : 5))
           C.Notice(pumpkin ? GBK("只能同时种一株南瓜") : GBK("只能同时种一颗和平树"));
         else {
           C.CursorFileAs("cursor\\Cur44_01.ani", 54);
           C.TargetPick(PanelPick(pumpkin ? &Tvr_CommandForm::PlantPumpkin : &Tvr_CommandForm::PlantTree));
           // The panel keeps the item id because the planting happens on a later map click, after
           // this use has ended.
           if (vr_CommandForm) vr_CommandForm->FItemId = C.ItemId;
         }
         C.Hide();
         return S::Stop;
       }},
      {{{45001, 45001},
        {45007, 45007},
        {45010, 45010},
        {45014, 45014},
        {45018, 45018},
        {45021, 45021},
        {45023, 45023},
        {45026, 45026},
        {45033, 45040},
        {45214, 45214},
        {45269, 45269},
        {45321, 45321},
        {45401, 45401},
        {45403, 45403},
        {45408, 45408},
        {45421, 45421},
        {45423, 45423},
        {45428, 45428}},
       'D',
       [](TItemUseCtx& C) {
         // Maps 9122 and 9123 each admit six tools of this row; others stop without a notice.
         // Elsewhere the whole row is allowed, so 45001 works on an ordinary map but not on these
         // two.
         const uint16_t map = TItemUseCtx::MapId();
         if (map == 9122) return OneOf(C.ItemId, {45007, 45021, 45034, 45038, 45403, 45423}) ? S::Pass : S::Stop;
         if (map == 9123) return OneOf(C.ItemId, {45010, 45023, 45035, 45039, 45401, 45421}) ? S::Pass : S::Stop;
         return S::Pass;
       },
       [](TItemUseCtx& C) {
         // These three tools first clear the tool noted on the character, so an id left by an
         // earlier tool is not kept when they are armed.
         if (OneOf(C.ItemId, {45214, 45269, 45321}) && vr_Role1) {
           vr_Role1->FToolId = 0;
           vr_Role1->FToolValue = 0;
           vr_Role1->FToolByte = 0;
         }
         return ArmHeldTool(C);
       }},
      {{{45002, 45002}},
       'D',
       [](TItemUseCtx& C) { return WorkSkillLevel(9) <= 30 ? Refuse(C, GBK("捕鱼技能等级不足")) : S::Pass; },
       ArmHeldTool},
      {{{45405, 45405}, {45425, 45425}},
       'D',
       [](TItemUseCtx& C) { return WorkSkillLearned(9) ? S::Pass : Refuse(C, GBK("捕鱼技能等级不足")); },
       ArmHeldTool},
      {{{45003, 45004}, {45009, 45009}, {45012, 45013}, {45019, 45019}, {45022, 45022}, {45025, 45025}},
       'D',
       nullptr,
       [](TItemUseCtx& C) {
         // The hold request goes out before target picking begins. Unlike the crafting rows, the
         // entry is not set back to free at the end.
         C.SetState(3, entry_state::kBag3Free);
         SendHold(C);
         if (vr_Role1) vr_Role1->BeginItemTarget(C.ItemId, C.Value, C.Byte);
         C.Hide();
         return S::Stop;
       }},
      {{{45006, 45006}, {45020, 45020}}, 'D', nullptr, [](TItemUseCtx& C) { return Crafting1(C, 45006); }},
      {{{45011, 45011}, {45024, 45024}}, 'D', nullptr, [](TItemUseCtx& C) { return Crafting2(C, C.ItemId, true); }},
      {{{45017, 45017}, {40145, 40145}}, 'D', nullptr, [](TItemUseCtx& C) { return Crafting2(C, C.ItemId, false); }},
      {{{45031, 45031}},
       'D',
       [](TItemUseCtx& C) {
         // Level 59 is refused and level 60 passes.
         return BasicSkillLevel(8) <= 59 ? Refuse(C, GBK("基毒等级未达六十级，不能使用蛊毒钵")) : S::Pass;
       },
       [](TItemUseCtx& C) { return Crafting2(C, 45031, false); }},
      {{{58098, 58098}},
       'D',
       [](TItemUseCtx& C) {
         // The refusal also hides the window and sets the entry free, so this row cleans up more
         // than Refuse does.
         if (!FactionRefused(C)) return S::Pass;
         C.Notice(SchoolOnlyRefusal(kCraftingSchool));
         C.Hide();
         C.SetState(3, entry_state::kFree);
         return S::Stop;
       },
       [](TItemUseCtx& C) { return Crafting2(C, 58098, false); }},
      {{{58099, 58099}},
       'D',
       [](TItemUseCtx& C) {
         // The school is tested before the medicine level, so a member of another school sees the
         // school notice whatever the level.
         if (FactionRefused(C)) {
           C.Notice(SchoolOnlyRefusal(kCraftingSchool));
           C.Hide();
           return S::Stop;
         }
         // Medicine 79 is refused and 80 passes; the window closes on refusal too.
         if (BasicSkillLevel(9) <= 79) {
           C.Notice(GBK("基本医术必须80级以上"));
           C.Hide();
           return S::Stop;
         }
         return S::Pass;
       },
       [](TItemUseCtx& C) {
         FillListWindow(255, 102, std::string());
         C.Hide();
         return S::Stop;
       }},
      {{{45016, 45016}},
       'D',
       nullptr,
       [](TItemUseCtx& C) {
         // The comparison includes the limit itself, so a poison level equal to the constant is
         // still refused.
         if (BasicSkillLevel(8) <= TMarn_ItemForm::kPairingMinPoison)
           C.Notice(GBK("基本毒术需达20级以上"));
         else if (!vr_MarnItemForm) {
           // A form that already exists is left as it is: no second one is created and the use
           // just hides the window. A new form is registered with the menu handler before it is
           // shown.
           vr_MarnItemForm = new TMarn_ItemForm(TMarn_ItemForm::kPairingMode);
           if (MenuHandler) MenuHandler->RegisterForm(vr_MarnItemForm);
           vr_MarnItemForm->ShowTotals(std::string());
         }
         C.Hide();
         return S::Stop;
       }},
      {{{45028, 45028}},
       'D',
       [](TItemUseCtx& C) {
         // The place rules come first and leave the window open; the one-campfire rule comes after
         // them and closes it.
         const S s = FireRefusal(C);
         if (s != S::Pass) return s;
         if (HasPlacedObject(1)) {
           C.Notice(GBK("你已经有一个营火堆"));
           C.Hide();
           return S::Stop;
         }
         return S::Pass;
       },
       [](TItemUseCtx& C) {
         C.Notice(GBK("找个好地方，起个火烤肉去罗"));
         C.CursorFileAs("cursor\\Cur56_02.ani", 51);
         // The item arms the cursor and the pick handler; LightFire runs on the next map click.
         C.TargetPick(PanelPick(&Tvr_CommandForm::LightFire));
         C.Hide();
         return S::Stop;
       }},
      {{{45029, 45029}},
       'D',
       FireRefusal,
       [](TItemUseCtx& C) {
         C.Notice(GBK("放置营火堆上即可烤肉"));
         // Two cursor pictures are prepared, slot 51 and then 52. SetKind(51) comes last so that
         // 51 is the one showing when the use ends.
         if (vr_Cursor) vr_Cursor->LoadSlotFile(51, "cursor\\Cur57_02.ani");
         C.CursorFileAs("cursor\\Cur58_02.ani", 52);
         if (vr_Cursor) vr_Cursor->SetKind(51);
         // A map click runs NoAction, so clicking the ground does not start something else while
         // the meat is on the cursor.
         C.TargetPick(PanelPick(&Tvr_CommandForm::NoAction));
         C.Hide();
         return S::Stop;
       }},
      {{{45030, 45030}},
       'D',
       [](TItemUseCtx& C) {
         // Must come first: during a battle the item summons instead of feeding, and Fallback
         // sends it to the kind 35 branch of ItemKindFallback.
         if (TItemUseCtx::InBattle()) return S::Fallback;
         // With a form whose FUnnamed flag is clear, the feeding window opens at once and the
         // poison level is not tested. The level matters when there is no such form: 19 is
         // refused, 20 goes on to the naming step.
         if (vr_DevilForm && !vr_DevilForm->FUnnamed) {
           vr_DevilForm->FillFood();
           vr_DevilForm->ShowModal();
           C.Hide();
           return S::Stop;
         }
         return BasicSkillLevel(8) < 20 ? Refuse(C, GBK("基毒等级未达二十级，不能饲养小鬼")) : S::Pass;
       },
       [](TItemUseCtx& C) {
         // The form is opened before the name is asked for, because the answer is delivered to it.
         TB_DevilForm::Open();
         if (vr_TextInputForm)
           vr_TextInputForm->AskText(GBK("请输入小鬼的名称(最大五个中文字或十个英文字)"),
                                     [](bool OK, const std::string& Name) {
                                       // The prompt may be answered later, so the form is looked
                                       // up again. A cancelled prompt is passed on as well, with
                                       // OK false.
                                       if (vr_DevilForm) vr_DevilForm->NameEntered(OK, Name);
                                     });
         C.Hide();
         return S::Stop;
       }},
      {{{45032, 45032}},
       'D',
       nullptr,
       [](TItemUseCtx& C) {
         Ttolv_StoneMaker::Open().ShowModal();
         C.Hide();
         return S::Stop;
       }},
      {{{45201, 45203},
        {45206, 45208},
        {45210, 45210},
        {45221, 45223},
        {45256, 45258},
        {45261, 45263},
        {45265, 45265},
        {45276, 45278},
        {45308, 45310},
        {45313, 45315},
        {45317, 45317},
        {45328, 45330}},
       'D',
       [](TItemUseCtx& C) {
         // A missing character does not refuse here; the test needs a character who is on a cart.
         return vr_Role1 && vr_Role1->FGetOnCartID != 0 ? Refuse(C, GBK("在渡轮上无法探勘")) : S::Pass;
       },
       [](TItemUseCtx& C) {
         C.RememberOnPanel();
         // Both values are filled by ExploreTargetOf, whose table covers all the ids of this row.
         int32_t profession = 0, tier = 0;
         ExploreTargetOf(C.ItemId, profession, tier);
         if (vr_HighLevelSkill) vr_HighLevelSkill->ChooseExploreTarget(profession, tier);
         C.Hide();
         return S::Stop;
       }},
      {{{45204, 45204},
        {45211, 45211},
        {45251, 45251},
        {45259, 45259},
        {45266, 45266},
        {45302, 45302},
        {45311, 45311},
        {45318, 45318},
        {45354, 45354}},
       'D',
       nullptr,
       [](TItemUseCtx& C) {
         // This row sends no hold request, so the tool is noted on the character directly.
         KeepHeldTool(C);
         const uint16_t id = C.ItemId;
         // Three families of three ids choose the picture. The last file serves the ids left over:
         // 45251, 45302 and 45354.
         const char* file = OneOf(id, {45204, 45259, 45311})   ? "cursor\\cur08_03.ani"
                            : OneOf(id, {45211, 45266, 45318}) ? "cursor\\cur14_03.ani"
                                                               : "cursor\\cur01_03.ani";
         C.CursorFileAs(file, 63);
         // The next map click goes to the work area under the mouse.
         C.TargetPick(nullptr);
         // Locked after the picture and the pick handler are set, so the lock covers the finished
         // cursor.
         if (vr_Cursor) vr_Cursor->LockForAction();
         C.Hide();
         return S::Stop;
       }},
      {{{45227, 45229}, {45282, 45284}, {45334, 45336}},
       'D',
       nullptr,
       [](TItemUseCtx& C) {
         if (vr_HighLevelSkill) vr_HighLevelSkill->ListRestorableItems(C.ItemId, C.Value, C.Byte);
         C.Hide();
         // The list is open and the window hidden, but Fallback still lets the item's kind decide
         // what else happens.
         return S::Fallback;
       }},
      {{{45230, 45232},
        {45236, 45238},
        {45245, 45247},
        {45285, 45287},
        {45291, 45293},
        {45299, 45301},
        {45337, 45339},
        {45343, 45345},
        {45351, 45353},
        {45415, 45415},
        {45417, 45417},
        {45420, 45420},
        {45435, 45435},
        {45437, 45437},
        {45440, 45440}},
       'D',
       nullptr,
       [](TItemUseCtx& C) { return Crafting1(C, C.ItemId); }},
      {{{45233, 45235}, {45288, 45290}, {45340, 45342}, {45416, 45416}, {45436, 45436}},
       'D',
       nullptr,
       [](TItemUseCtx& C) {
         C.RememberOnPanel();
         if (vr_Cursor) vr_Cursor->SetKind(6);
         // Of this row, just 45416 and 45436 set the double-work flag; the others leave it as it
         // is.
         if (vr_CommandForm && (C.ItemId == 45416 || C.ItemId == 45436)) vr_CommandForm->FDoubleWork = 1;
         // The skill manager is looked up when the click comes, so the handler does nothing if it
         // is gone by then.
         C.TargetPick([](int32_t, uint32_t) {
           if (vr_HighLevelSkill) vr_HighLevelSkill->TargetPicked();
         });
         C.Hide();
         return S::Fallback;
       }},
      {{{45205, 45205}, {45209, 45209}, {45212, 45213}, {45215, 45220}, {45224, 45226}, {45239, 45244}, {45252, 45255},
        {45260, 45260}, {45264, 45264}, {45267, 45268}, {45270, 45275}, {45279, 45281}, {45294, 45298}, {45303, 45306},
        {45312, 45312}, {45316, 45316}, {45319, 45320}, {45322, 45327}, {45331, 45333}, {45346, 45350}, {45355, 45358},
        {45402, 45402}, {45404, 45404}, {45406, 45407}, {45409, 45414}, {45418, 45419}, {45422, 45422}, {45424, 45424},
        {45426, 45427}, {45429, 45434}, {45438, 45439}},
       'D',
       [](TItemUseCtx& C) {
         // Items without a needed skill give -1 and pass: 45205 goes straight to the product
         // window, while 45412 first needs work skill 2.
         const int32_t w = NeededWorkSkill(C.ItemId);
         return w >= 0 && !WorkSkillLearned(w) ? Refuse(C, GBK("技能等级不足..")) : S::Pass;
       },
       [](TItemUseCtx& C) { return Crafting2(C, C.ItemId, true); }},
      {{{59601, 59630}, {59634, 59663}, {59667, 59696}},
       'D',
       [](TItemUseCtx& C) {
         // A party refuses before the grade is looked at.
         if (TItemUseCtx::InParty()) return Refuse(C, GBK("组队中 不能工作"));
         const uint16_t id = C.ItemId;
         // Three blocks of 30 seeds map to tiers 1 to 3, and the distance from each block's base
         // is the grade, 1 to 30. Seed 59650 is tier 2 with grade 59650 - 59633 = 17. The ids
         // between the blocks are not in the row, so grades 31 to 33 do not occur.
         const int32_t tier = id <= 59630 ? 1 : id <= 59663 ? 2 : 3;
         const int32_t grade = id - (tier == 1 ? 59600 : tier == 2 ? 59633 : 59666);
         return vr_HighLevelSkill && vr_HighLevelSkill->HasGrade(grade, 9, tier)
                    ? S::Pass
                    : Refuse(C, GBK("此进阶技能等级不足 无法种植"));
       },
       [](TItemUseCtx& C) {
         // The entry is marked as sent before the tool is armed, and work state 2 is set last,
         // after the window is hidden.
         C.SetState(4, entry_state::kUseSent);
         C.ArmTool();
         C.Hide();
         if (vr_HighLevelSkill) vr_HighLevelSkill->SetWorkState(2);
         return S::Stop;
       }},
  };
  return rows;
}

}  // namespace item_use_tools_detail

// Gives the other files access to the rows; FindItemUseRow calls it on each search, which costs no
// rebuilding.
const std::vector<TItemUseRow>& ToolUseRows() {
  return item_use_tools_detail::BuildToolRows();
}

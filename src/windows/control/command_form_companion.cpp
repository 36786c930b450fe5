// The command panel's actions for pets, mercenaries, porters and the house (actions
// 2015, 2017..2020, 2022..2025, 2027 and 2033..2037): Q-pets, mercenaries,
// porters and servants, the book boy, begging and alms, the game hall, the
// refuse list, the couple's affection, inlay and the player's house. Their
// checks run in order after the dispatcher's common checks; the first that
// fails ends the command with its notice or in silence.
#include <cstdint>
#include <string>

#include "app/game_set.h"
#include "app/stage_ctrl.h"
#include "battle/engine/qm_fight.h"
#include "features/activities/marn_casino.h"
#include "features/activities/marn_casino_menu.h"
#include "features/activities/skills/drill_wugon.h"
#include "features/family/marn_stop_listen.h"
#include "features/housing/home_att_form.h"
#include "features/housing/home_handle.h"
#include "features/professions/gold_stove_form.h"
#include "features/professions/high_level_skill.h"
#include "ui/menu_handler.h"
#include "windows/control/command_form.h"
#include "windows/control/command_form_targets_world.h"
#include "windows/items/choice_professions.h"
#include "windows/items/item_form.h"
#include "windows/items/marn_form.h"
#include "windows/items/service_choices.h"
#include "windows/social/qe_mercenary_form.h"
#include "windows/social/qe_pet_form.h"
#include "windows/social/qpet_trade_pick.h"
#include "world/own/qe_pet.h"
#include "world/own/role.h"

namespace cmd_companion_rows {

using namespace cmd_targets;

// The schools whose disciples beg and collect alms.
constexpr int32_t kBeggarSchool = 26;
constexpr int32_t kAlmsSchool = 10;
// The map edges 2027 keeps away from, in pixels.
constexpr int32_t kEdgeDistance = 150;
constexpr uint32_t kBookBoyPrice = 1000;
constexpr int32_t kAffectionNeed = 50;
constexpr int32_t kAffectionComa = 30;
// Cursor kinds the game hall's tidy-up clears.

bool Say(const char* Text) {
  Notice(platform::Utf8ToGbk(Text));
  return false;
}

bool InRange(int32_t V, int32_t Low, int32_t High) {
  return V >= Low && V <= High;
}

// In a party: a travelling group, not the id a disbanded group leaves.
bool InParty() {
  const Tvr_Man* own = OwnMan();
  return own && own->FGroup != nullptr;
}

bool OnPublicVehicle() {
  return vr_Role1 && vr_Role1->FGetOnCartID != 0;
}

bool AboardShip() {
  return vr_Role1 && vr_Role1->FShip != 0;
}

// Servant characters hire servants where the others hire porters.
bool IsServantCharacter() {
  const Tvr_Man* own = OwnMan();
  return own && IsMerchantCode(own->GetFigureCode());
}

// The Q-pet record of the own man: his companion pet.
const Tqe_Pet* OwnQPet() {
  const Tvr_Man* own = OwnMan();
  return own ? own->FPet.get() : nullptr;
}

bool QPetAway() {
  const Tqe_Pet* pet = OwnQPet();
  return pet && (pet->FAway != 0 || pet->FHidden != 0);
}

bool QPetFollows() {
  return vr_Role1 && vr_Role1->FCurQPet != 0;
}

bool QPetCarriesSomething() {
  return GetCurQPetMoney() != 0 || (vr_Role1 && QPetHasItems(*vr_Role1));
}

bool MayShowQPet() {
  if (Tvr_CommandForm::IsStaffMan()) return false;
  if (!OwnQPet()) return Say("目前无Q宝跟随,无法使用此指令");
  if (QPetAway()) return Say("Q宝外出或修行去,无法使用此指令");
  if (!QPetFollows()) return Say("目前无Q宝跟随,无法使用此指令");
  return true;
}

bool MayTradeQPet() {
  if (Tvr_CommandForm::IsStaffMan()) return false;
  if (vr_StageCtrl && vr_StageCtrl->FContestRunning != 0) return Say("比赛中无法使用本指令");
  if (QPetCarriesSomething()) return Say("目前Q宝还有金钱或物品,无法进行Q宝交易");
  if (!OwnQPet()) return Say("目前无Q宝跟随,无法使用此指令");
  if (QPetAway()) return Say("Q宝外出或修行去,无法使用此指令");
  if (!vr_GameSet || vr_GameSet->Special(TSpecialOption::QPetTrade) == 0) return Say("请先打开Q宝交易开关");
  return true;
}

// 2015 and 2020 share the school test; the notice names what is missing.
bool MayBeg() {
  if (Tvr_CommandForm::IsStaffMan()) return false;
  if (OwnSchool() != kBeggarSchool) return Say("你不是乞讨门派的弟子,无法乞讨");
  return true;
}

bool MayCollectAlms() {
  if (Tvr_CommandForm::IsStaffMan()) return false;
  if (OwnSchool() != kAlmsSchool) return Say("你不是化缘门派的弟子,无法化缘");
  if (vr_Role1 && vr_Role1->FEssence < vr_Role1->FMaxEssence / 5) return Say("精不足");
  if (vr_Role1 && vr_Role1->FSpirit < vr_Role1->FMaxSpirit / 5) return Say("神不足");
  return true;
}

bool MayShowHouse() {
  const Tvr_Man* own = OwnMan();
  const int32_t map = own ? own->NowMap : 0;
  if (!InRange(map, 23001, 23946) && !InRange(map, 24001, 24644))
    return Say("目前你不在家里面或没有任何房子 无法使用此指令");
  const int32_t me = OwnManId();
  const int32_t tenant = vr_HomeHandle ? vr_HomeHandle->FHouseTenantId : 0;
  const int32_t owner = vr_HomeHandle ? vr_HomeHandle->FHouseOwnerId : 0;
  if (tenant != 0 && tenant != me) return Say("此屋已出租...你不是租贷人 无法使用此指令");
  if (tenant == 0 && owner != me) return Say("你不是屋主 无法使用此指令");
  return true;
}

bool MayEnterGameHall() {
  if (Tvr_CommandForm::IsStaffMan()) return false;
  if (InParty()) return Say("组队中 无法进入小游戏");
  if (AboardShip() || OnPublicVehicle()) return Say("目前状态无法使用");
  return true;
}

bool MayShowAffection() {
  if (vr_ItemForm && vr_ItemForm->GetActionBlock(2) != 0) return Say("请勿携带非相关者");
  if (OnPublicVehicle()) return Say("目前状态，无法使用此指令");
  if (!vr_Role1) return false;
  if (vr_Role1->FGender == 1 && vr_Role1->FEssence < kAffectionNeed) return Say("精不足,无法使用");
  if (vr_Role1->FGender == 2 && vr_Role1->FSpirit < kAffectionNeed) return Say("神不足,无法使用");
  if (vr_Role1->StatusCounter(9) > kAffectionComa) return Say("昏迷中......");
  if (!Tvr_CommandForm::FarFromMapEdges()) return Say("此位置不行");
  return true;
}

// Maps where no porter can be called.
bool NoPorterMap(int32_t Map) {
  return Map == 2885 || InRange(Map, 9116, 9124) || Map == 9134 || Map == 9140 || Map == 9141 ||
         InRange(Map, 9801, 9825) || InRange(Map, 10100, 10109) || Map == 10200 || Map == 10201 ||
         InRange(Map, 10300, 10311) || InRange(Map, 10400, 10404);
}

bool MayHirePorter() {
  if (!vr_HighLevelSkill) return false;
  if (vr_HighLevelSkill->FPorterViaBank != 0) return Say("脚夫雇用中...");
  if (NoPorterMap(CurrentMap())) return Say("此处不可使用脚夫指令");
  const Tvr_Man* own = OwnMan();
  if (QMFight || InParty() || AboardShip() || OnPublicVehicle() || (own && own->FHorse)) return Say("目前状态无法使用");
  return true;
}

void OpenGameHallMenu() {
  // The game list puts the cursor's activity aside while it is open, so that
  // its clicks reach the list.
  TidyCursorForGameHall();
  // Each opening makes a new menu; the one before goes with it.
  TMarn_CasinoMenu::Open(1);
}

// The refusal list opens only while no name-list window exists. A name
// prompt's friend drop-down loads the friends into one and leaves it hidden;
// a window not on show holds nothing the player is editing, so it goes
// before the list is asked for, or the server's list would never open.
void DropHiddenNameList() {
  TMarn_StopListen* hidden = vr_StopListen;
  if (!hidden || hidden->Visible) return;
  vr_StopListen = nullptr;
  if (MenuHandler) {
    MenuHandler->CancelShow(hidden);
    MenuHandler->UnregisterForm(hidden);
    MenuHandler->QueueFree(hidden);
  } else {
    delete hidden;
  }
}

void ShowPorterMenu() {
  Tvr_CommandForm::TChoiceWindow menu;
  menu.Picture = "add009";
  menu.Left = 300;
  menu.Top = 200;
  menu.Width = 194;
  menu.Height = 133;
  menu.Title = GBK("请选择要存放的方式");
  menu.Lines = {GBK("1.") + GBK("存放钱庄"), GBK("2.") + GBK("存放保险箱")};
  menu.OnChoose = [](int32_t Line) { PorterWayChoose(Line); };
  menu.Mode = 1;
  menu.Setup = [](TMarn_Form& Window) {
    Window.FTitleColor = 31;
    Window.FLineColor = 2113;
    // The two ways stand 25 pixels in from the window's left edge, whatever
    // indent the window's previous user left.
    Window.FIndent = 25;
  };
  Tvr_CommandForm::ShowChoiceWindow(menu);
  if (!vr_MarnForm) return;
  vr_MarnForm->SetVisibleRows(30);
  vr_MarnForm->SetTextTop(56);
}

void ShowInlayMenu() {
  Tvr_CommandForm::TChoiceWindow menu;
  menu.Picture = "add005";
  menu.Left = 280;
  menu.Top = 120;
  menu.Width = 238;
  menu.Height = 130;
  menu.Title = GBK("镶嵌强化");
  menu.Lines = {GBK("武防镶嵌"), GBK("石头强化")};
  menu.OnChoose = [](int32_t Line) { OnInlayChoice(Line); };
  menu.Mode = 1;
  menu.Setup = [](TMarn_Form& Window) {
    Window.FTitleColor = 2113;
    Window.FLineColor = 31;
  };
  Tvr_CommandForm::ShowChoiceWindow(menu);
  if (!vr_MarnForm) return;
  // The layout of the shown window places the title; this one sits at x 30.
  vr_MarnForm->FTitleX = 30;
  vr_MarnForm->SetVisibleRows(30);
  vr_MarnForm->SetTextTop(75);
}

void HireServantOrPorter() {
  if (IsServantCharacter()) {
    if (!vr_HighLevelSkill) return;
    if (vr_HighLevelSkill->FPorterHired != 0) {
      Say("已经有雇用仆人了");
      return;
    }
    if (vr_MsgSender) vr_MsgSender->SendCmd158_52();
    vr_HighLevelSkill->FPorterHired = 1;
    Say("已经成功雇用仆人了");
    return;
  }
  if (!MayHirePorter()) return;
  ShowPorterMenu();
  if (vr_MsgSender) vr_MsgSender->SendCmd158_37();
}

void DismissServantOrPorter() {
  if (!vr_HighLevelSkill) return;
  if (IsServantCharacter()) {
    if (vr_HighLevelSkill->FPorterHired != 0) Say("脚夫功能已取消");
    vr_HighLevelSkill->FPorterHired = 0;
    if (vr_MsgSender) vr_MsgSender->SendCmd158_53();
    return;
  }
  if (vr_HighLevelSkill->FPorterViaBank == 0) return;
  vr_HighLevelSkill->EndPorterJob();
  if (vr_MsgSender) vr_MsgSender->SendCancelPorter();
  Say("成功取消雇用脚夫");
}

}  // namespace cmd_companion_rows

bool Tvr_CommandForm::FarFromMapEdges() {
  using namespace cmd_companion_rows;
  const Tvr_Man* own = OwnMan();
  if (!own) return false;
  // Aboard a ship the man stands where the ship scene draws him.
  const bool aboard = AboardShip();
  const int32_t x = aboard ? own->FSeaX : own->GetX();
  const int32_t y = aboard ? own->FSeaY : own->GetY();
  const int32_t w = vr_MapCtrl ? vr_MapCtrl->FMapWidth : 0;
  const int32_t h = vr_MapCtrl ? vr_MapCtrl->FMapHeight : 0;
  return x >= kEdgeDistance && w - x >= kEdgeDistance && y >= kEdgeDistance && h - y >= kEdgeDistance;
}

void Tvr_CommandForm::DoCompanionAction(int32_t A) {
  using namespace cmd_companion_rows;
  switch (A) {
    case 2015:
      if (!MayBeg()) break;
      CursorFromFile("cursor\\cur48_01.ani", 45);
      TargetPick(45, [this](int32_t Button, uint32_t Shift) { BegTarget(Button, Shift); });
      break;
    case 2017:
      if (!MayShowQPet()) break;
      OpenQPetWindow();
      break;
    case 2018:
      if (MayTradeQPet()) TargetPick(6, [](int32_t, uint32_t) { PickQPetTradePartner(); });
      break;
    case 2019:
      if (IsStaffMan()) break;
      if (!vr_Role1 || !vr_Role1->MercenaryFollows()) {
        Say("目前无佣兵跟随,无法使用此指令");
        break;
      }
      OpenFollowingMercenary();
      break;
    case 2020:
      if (!MayCollectAlms()) break;
      CursorFromFile("cursor\\cur48_01.ani", 45);
      TargetPick(45, [this](int32_t Button, uint32_t Shift) { AlmsTarget(Button, Shift); });
      break;
    case 2022:
      if (!MayShowHouse()) break;
      OpenHouseForm(vr_HomeAttForm);
      break;
    case 2023:
      if (vr_MsgSender) vr_MsgSender->SendCmd158_24();
      if (vr_HomeHandle) vr_HomeHandle->FWantOwnPlots = 1;
      break;
    case 2024:
      if (MayEnterGameHall()) OpenGameHallMenu();
      break;
    case 2025:
      DropHiddenNameList();
      if (vr_MsgSender) vr_MsgSender->SendCommand163(3, std::string());
      break;
    case 2027:
      if (MayShowAffection() && vr_MsgSender) vr_MsgSender->SendCommand163(13, std::string());
      break;
    case 2033:
      HireServantOrPorter();
      break;
    case 2034:
      DismissServantOrPorter();
      break;
    case 2035:
      ShowInlayMenu();
      break;
    case 2036:
      if (!vr_Role1) break;
      if (vr_Role1->FMoney < kBookBoyPrice) {
        Say("金钱不足 无法雇用书僮");
        break;
      }
      if (vr_Role1->FBookBoy != 0) {
        Say("已经有雇用书僮了");
        break;
      }
      if (vr_MsgSender) vr_MsgSender->SendCmd158_55(1);
      vr_Role1->FBookBoy = 1;
      break;
    case 2037:
      if (!vr_Role1 || vr_Role1->FBookBoy == 0) break;
      if (vr_MsgSender) vr_MsgSender->SendCmd158_55(2);
      vr_Role1->FBookBoy = 0;
      break;
    default:
      break;
  }
}

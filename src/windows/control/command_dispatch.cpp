// The command dispatcher: every non-item command of the game passes here,
// from the panel's cells, the bar's tags and F1..F8, and a few items and
// questions. The command id becomes an action number, the common checks may
// refuse it, and the action's family carries it out.
#include <algorithm>
#include <array>

#include "features/activities/marn_casino.h"
#include "features/activities/skills/drill_wugon.h"
#include "features/events/famous_fight.h"
#include "features/events/sivo_stitch_qa.h"
#include "features/professions/practice_skill_form.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "windows/control/command_form.h"
#include "windows/items/marn_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/merchant_code.h"
#include "world/scene/scene_ctrl.h"

namespace command_dispatch_detail {

// The guides (3012, 3014, 3017), the master's menu (3013), the learning pick
// (3015), the query menu (3016) and the merge list (3018).
bool IsMasterCommand(int32_t Id) {
  return Id >= 3012 && Id <= 3018;
}

// Action numbers of the tabs whose cells are not numbered as their actions.
constexpr std::array<int32_t, 31> kTab2Actions = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                                  16, 17, 18, 19, 20, 24, 25, 27, 33, 34, 36, 37, 35, 22, 23};
constexpr int32_t kTab3Actions = 12;
constexpr std::array<int32_t, 25> kTab8Actions = {0,  1,  2,  3,  4,  5,  6,  8,  11, 14, 16, 17, 19,
                                                  20, 23, 22, 30, 29, 32, 21, 33, 34, 35, 36, 37};

void Refuse(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

bool In(int32_t V, int32_t Low, int32_t High) {
  return V >= Low && V <= High;
}

Tvr_Man* OwnMan() {
  return vr_Mans ? vr_Mans->MyRole : nullptr;
}

int32_t OwnManMap() {
  const Tvr_Man* own = OwnMan();
  return own ? own->NowMap : 0;
}

bool SecondServerMode() {
  return vr_Commute && vr_Commute->FSecondServer && !vr_Commute->FAltServerMode;
}

// Steps 4 and 5: the places and states where no command works.
bool PlaceRefuses(int32_t A) {
  (void)A;
  const int32_t map = vr_SceneCtrl ? vr_SceneCtrl->FMapId : 0;
  if (In(map, 1741, 1743) || map == 6457 || In(map, 15904, 15933) || In(map, 15935, 15949)) {
    Refuse(GBK("特殊场景不能使用此指令"));
    return true;
  }
  if (map == 17004 || In(map, 17011, 17090)) return true;
  const Tvr_Man* own = OwnMan();
  if (own && own->FAction == 4) {
    Refuse(GBK("轻功跳跃中,不得使用此指令"));
    return true;
  }
  return false;
}

// Steps 6 to 9: open windows and scenes that hold the commands back.
bool WindowsHoldBack(int32_t A) {
  if (MenuHandler && MenuHandler->FModal && A != 1010) return true;
  const bool beyondChat = A > 1007 && A != 1010;
  if (beyondChat && vr_Casino) return true;
  if (vr_DrillWugon && A != 1010 && A != 2024) return true;
  const int32_t kind = vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0;
  if (kind == 10) return true;
  return beyondChat && kind == 3;
}

// Steps 11 to 15: battle, coma, public vehicles, jail and prison.
bool StateRefuses(int32_t A) {
  const int32_t kind = vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0;
  if (kind == 2 && !(A <= 1007 || A == 1010 || A == 2002 || A == 2003 || A == 3002)) {
    Refuse(GBK("战斗中，不得执行本指令"));
    return true;
  }
  if (((A > 1010 && A < 4025) || A == 8000) && vr_Role1 && vr_Role1->StatusCounter(9) > 70) {
    Refuse(GBK("昏迷中......"));
    return true;
  }
  const int32_t vehicle = vr_Role1 ? vr_Role1->FGetOnCartID : 0;
  if (vehicle != 0) {
    const bool riding =
        (A > 1010 && A < 4000 && A != 2001 && A != 2011 && A != 2012 && A != 2017) || (A > 5000 && A < 8000);
    if (riding) {
      const int32_t hundreds = vehicle / 100;
      Refuse(hundreds == 5 || hundreds == 6 ? GBK("在渡轮上，不得执行本指令") : GBK("在马车上，不得执行本指令"));
      return true;
    }
  }
  const int32_t map = OwnManMap();
  if (Tvr_CommandForm::IsJailMap(map)) {
    switch (A) {
      case 2000:
        Refuse(GBK("被关在监狱内的玩家，不可使用战斗指令"));
        return true;
      case 2014:
        Refuse(GBK("被关在监狱内的玩家，不可使用抓拿公敌指令"));
        return true;
      case 8002:
        Refuse(GBK("被关在监狱内的玩家，不可使用拍卖指令"));
        return true;
      case 8004:
        Refuse(GBK("被关在监狱内的玩家，不可使用安全交易指令"));
        return true;
      default:
        break;
    }
  }
  if (map == 1802 && A != 1008 && A != 2023 && A != 2024 && A != 5003 && A != 8008 && A != 8011) {
    Refuse(GBK("狱中不能使用任何指令"));
    return true;
  }
  return false;
}

// Step 17: what merchant characters may not do.
bool MerchantRefuses(int32_t A) {
  const Tvr_Man* own = OwnMan();
  if (!own || !IsMerchantCode(own->GetFaceCode())) return false;
  if (A == 1005 || In(A, 2000, 2016) || A == 2019 || A == 2020 || In(A, 3000, 3011) || A == 8000) {
    Refuse(GBK("商人,不能使用此指令"));
    return true;
  }
  return false;
}

// Step 18: what the cross-server lobby does not offer.
bool SecondServerStops(int32_t A) {
  if (!SecondServerMode()) return false;
  if (A == 1003 || A == 1004 || A == 1006 || A == 1008 || A == 1009 || A == 1012 || A == 2000 || In(A, 2003, 2006) ||
      In(A, 2013, 2020) || In(A, 2022, 2025) || In(A, 3004, 3006) || In(A, 3009, 3011) || In(A, 5000, 5028))
    return true;
  return In(A, 2008, 2012) && OwnManMap() != 15049;
}

}  // namespace command_dispatch_detail

int32_t Tvr_CommandForm::ActionOfCommand(int32_t CommandId) {
  using namespace command_dispatch_detail;
  if (CommandId == 1324) return 3003;
  const int32_t thousands = CommandId / 1000, position = CommandId % 1000;
  switch (thousands) {
    case 2:
      if (position < 0 || position >= static_cast<int32_t>(kTab2Actions.size())) return -1;
      return 2000 + kTab2Actions[static_cast<size_t>(position)];
    case 3:
      // The master's, the apprentice's and the sect's commands lie beyond the tab's grid.
      if (IsMasterCommand(CommandId)) return CommandId;
      if (position < 0 || position >= kTab3Actions) return -1;
      return CommandId;
    case 8:
      if (position < 0 || position >= static_cast<int32_t>(kTab8Actions.size())) return -1;
      return 8000 + kTab8Actions[static_cast<size_t>(position)];
    default:
      return CommandId;
  }
}

void Tvr_CommandForm::DoCommand(int32_t CommandId) {
  using namespace command_dispatch_detail;
  // 1-2. The quiz event and the faction battle hold every command.
  if (vr_SivoStitchQA || (vr_Role1 && vr_Role1->FQuizEvent == 1)) {
    Refuse(GBK("「智力大挑战活动尚未结束」"));
    return;
  }
  if (vr_FamousFight) return;
  // 3.
  const int32_t A = ActionOfCommand(CommandId);
  if (A == -1) return;
  // 4-9.
  if (PlaceRefuses(A) || WindowsHoldBack(A)) return;
  // 10. One throttle for the commands and the other actions of the character.
  if (!vr_Role1 || !vr_Role1->ActionRateOk()) return;
  // 11-15.
  if (StateRefuses(A)) return;
  // 16. The teaching replies no longer go to a master's view.
  FMasterView1 = 0;
  FMasterView2 = 0;
  // 17-18. Id 1324 runs as 3003 but is a chat-tab id to the merchant rule.
  if (MerchantRefuses(CommandId == 1324 ? CommandId : A) || SecondServerStops(A)) return;
  // 19.
  RunAction(A);
}

void Tvr_CommandForm::RunAction(int32_t A) {
  using namespace command_dispatch_detail;
  FLastAction = A;
  if (In(A, 2000, 2014) || A == 2016) {
    DoFightTeamAction(A);
  } else if (A == 2015 || In(A, 2017, 2020) || In(A, 2022, 2025) || A == 2027 || In(A, 2033, 2037)) {
    DoCompanionAction(A);
  } else if (In(A, 2028, 2032)) {
    TB_PracticeSKillForm::OpenForCommand(A);
  } else if (In(A, 3000, 3011)) {
    DoInnerForceAction(A);
  } else if (IsMasterCommand(A)) {
    DoMasterAction(A);
  } else if (In(A, 5000, 5028)) {
    DoOrganisationAction(A);
  } else if (In(A, 8000, 8037)) {
    DoSystemAction(A);
  } else if (In(A, 1000, 1012) || In(A, 4000, 4025)) {
    DoChannelAction(A);
  }
}

// -- Map lists and staff tests ------------------------------------------------------------

bool Tvr_CommandForm::IsTournamentMap(int32_t MapId) {
  return MapId == 64 || MapId == 1744 || MapId == 1755;
}

bool Tvr_CommandForm::IsHeadquartersMap(int32_t MapId, bool ExtraMaps) {
  using command_dispatch_detail::In;
  if (ExtraMaps && (MapId == 2885 || MapId == 9141)) return true;
  return In(MapId, 9601, 9613) || In(MapId, 9701, 9705) || In(MapId, 9711, 9713);
}

bool Tvr_CommandForm::IsHomeMap(int32_t MapId) {
  using command_dispatch_detail::In;
  return In(MapId, 21000, 21009) || In(MapId, 22000, 22006) || In(MapId, 23001, 24500);
}

bool Tvr_CommandForm::IsNoPrivateFightMap(int32_t MapId) {
  return command_dispatch_detail::In(MapId, 1706, 1721);
}

bool Tvr_CommandForm::IsStaffMan() {
  const Tvr_Man* own = command_dispatch_detail::OwnMan();
  return own && command_dispatch_detail::In(own->FId, 71, 400);
}

bool Tvr_CommandForm::IsStaffRole() {
  return vr_Role1 && command_dispatch_detail::In(vr_Role1->FMyId, 100, 300);
}

// -- The conventions of the actions ---------------------------------------------------------

void Tvr_CommandForm::TargetPick(int32_t Kind, std::function<void(int32_t Button, uint32_t Shift)> Handler) {
  if (!vr_Cursor) return;
  vr_Cursor->SetKind(Kind);
  vr_Cursor->StartTargetPick(std::move(Handler));
}

void Tvr_CommandForm::CursorFromFile(const std::string& File, int32_t Slot) {
  if (!vr_Cursor) return;
  vr_Cursor->LoadSlotFile(Slot, File);
  vr_Cursor->SetKind(Slot);
}

void Tvr_CommandForm::ArmActionMode() {
  if (vr_Cursor) vr_Cursor->SetActionMode(true);
}

void Tvr_CommandForm::RegisterWindow(Tvr_GrBasic* Form) {
  if (MenuHandler && Form) MenuHandler->RegisterForm(Form);
}

void Tvr_CommandForm::ShowChoiceWindow(const TChoiceWindow& Choice) {
  TMarn_Form* window = vr_MarnForm;
  if (!window) return;
  // The window is shared: the colours and the indent its previous user set
  // stay unless the caller sets its own after this call.
  const uint16_t titleColour = window->FTitleColor, lineColour = window->FLineColor;
  const uint8_t indent = window->FIndent, titleY = window->FTitleY;
  window->SetBounds(Choice.Left, Choice.Top, Choice.Width, Choice.Height);
  window->FTitleColor = titleColour;
  window->FLineColor = lineColour;
  window->FIndent = indent;
  window->FTitleY = titleY;
  window->FPicName = Choice.Picture;
  window->FTitle = Choice.Title;
  window->ClearLines();
  for (const std::string& line : Choice.Lines) window->AddLine(line);
  window->OnChoose = Choice.OnChoose;
  if (Choice.Setup) Choice.Setup(*window);
  window->ShowChoice(Choice.Mode);
}

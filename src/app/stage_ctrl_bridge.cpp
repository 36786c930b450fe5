// What the rest of the game asks of the stage controller through hooks: the
// code-93 receiver's notices and questions, the window manager's routing
// into the game, the practice window's closing when a form turns modal and
// the dialogs' mini-game test.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/game_input_world.h"
#include "app/game_set.h"
#include "app/game_suggestions.h"
#include "app/receive_server_code93.h"
#include "app/stage_ctrl.h"
#include "base/text_helpers.h"
#include "data/closed_maps.h"
#include "features/activities/marn_casino.h"
#include "features/activities/marn_casino_menu.h"
#include "features/activities/skills/drill_wugon.h"
#include "features/activities/skills/main_wugon.h"
#include "features/professions/high_level_skill.h"
#include "features/professions/item_npc.h"
#include "features/sea/invit_man_get_on_ship.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/date_time.h"
#include "platform/host.h"
#include "ui/cursor.h"
#include "ui/dialog_form.h"
#include "ui/marn_text_input_form.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/new_info_form.h"
#include "ui/note_form2.h"
#include "ui/ok_cancel_form.h"
#include "windows/control/command_form.h"
#include "windows/control/control_form.h"
#include "windows/items/item_form.h"
#include "world/own/item_use_gates.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/merchant_code.h"
#include "world/people/npc.h"
#include "world/people/npc_manager.h"
#include "world/people/org_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

void Tvr_StageCtrl::AnswerDuelCard(bool OK, int32_t Tag) {
  FDuelQuestionOpen = false;
  int32_t answer = OK ? 1 : 2;
  const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  // No duel card is accepted on a closed map: the scene's current map
  // decides; the own man stands on it as well.
  if ((vr_SceneCtrl && IsClosedMap(vr_SceneCtrl->FMapId)) || (own && IsClosedMap(own->NowMap))) answer = 2;
  if (own && Tag == own->FId && IsMerchantCode(own->GetFigureCode())) answer = 2;
  SendDuelCardReply(Tag, answer);
}

void Tvr_StageCtrl::BindCode93Hooks() {
  FCode93Bound = true;
  code93::StageHooks.ShowSystemNotice = [this](uint8_t Kind, const std::string& Text) { ShowSystemNotice(Kind, Text); };
  code93::StageHooks.AskFreePkConsent = [this] { AskFreePkConsent(); };
  code93::StageHooks.NoteDuelQuestion = [this] { FDuelQuestionOpen = true; };
  code93::StageHooks.AnswerDuelCard = [this](bool OK, int32_t Tag) { AnswerDuelCard(OK, Tag); };
}

void Tvr_StageCtrl::UnbindCode93Hooks() {
  if (!FCode93Bound) return;
  FCode93Bound = false;
  code93::StageHooks = TCode93StageHooks{};
}

// The suggestion prompt's lists that the game fills: kind 1 the names of the
// organisation table, kind 3 the known players among the men within 500
// pixels across and 400 up or down of the own man (at most 255 men looked
// at), kind 5 the places of the tab (the travel prompt's names, whose
// positions reach the server), kind 6 the friends while a logistics grant is
// asked for and the persons already authorised otherwise. Other kinds are
// the prompt's own or its caller's.
std::vector<std::string> GameSuggestions(uint8_t Kind, uint8_t Tab) {
  std::vector<std::string> out;
  if (Kind == 5) {
    out = PlaceNamesOfTab(Tab);
  } else if (Kind == 6) {
    if (vr_HighLevelSkill && vr_HighLevelSkill->FCentreListMode == 1) {
      if (vr_GameSet) out = vr_GameSet->FriendNames;
    } else if (vr_HighLevelSkill) {
      out = vr_HighLevelSkill->FRightsNames;
    }
  } else if (Kind == 1 && vr_OrgManager) {
    for (int32_t slot = 0; slot < vr_OrgManager->HighWater(); ++slot)
      if (const Tvr_Organization* org = vr_OrgManager->OrgAt(slot)) out.push_back(org->FName);
  } else if (Kind == 3 && vr_Mans && vr_Mans->MyRole) {
    const Tvr_Man& own = *vr_Mans->MyRole;
    int32_t looked = 0;
    for (int32_t slot = 0; slot < vr_Mans->Top() && looked < 255; ++slot) {
      const Tvr_Man* man = vr_Mans->ManAt(slot);
      if (!man || man == &own) continue;
      if (std::abs(man->GetX() - own.GetX()) > 500 || std::abs(man->GetY() - own.GetY()) > 400) continue;
      ++looked;
      if (man->FPlayer) out.push_back(man->FPlayer->GetName());
    }
  }
  return out;
}

namespace {

// A form turning modal (or leaving modality) while the shared OK/Cancel
// dialog holds the command panel's pending command as its tag closes an open
// practice window, unless the form is the message box or the game hall's
// lobby or its menu, which the hall opens over a practice it sets aside.
void ClosePracticeOnModalChange(Tvr_GrBasic* Form) {
  if (!vr_DrillWugon || !vr_ConfirmForm || !vr_CommandForm) return;
  const int32_t tag = vr_ConfirmForm->IntTag;
  if (tag == 0 || tag != vr_CommandForm->FPendingId) return;
  if (Form && (Form == vr_MessageForm || Form == vr_Casino || Form == vr_CasinoMenu)) return;
  vr_DrillWugon->Close();
}

}  // namespace

void Tvr_StageCtrl::BindGameHooks() {
  FFreePkAsked = false;
  FInputWorld = std::make_unique<Tvr_GameInputWorld>();
  if (MenuHandler) {
    MenuHandler->World = FInputWorld.get();
    MenuHandler->OnModalChange = ClosePracticeOnModalChange;
  }
  vr_InStageMiniGame = [] { return vr_SceneCtrl && vr_SceneCtrl->FSceneKind == 3; };
  TMarn_TextInputForm::SuggestionSource = GameSuggestions;
  Tvr_NewInfoForm::OpenGuide = OpenGuidePages;
  if (!vr_Cursor) return;
  TCursorWorld& cursor = vr_Cursor->World;
  // A cursor reset during a drag drops the carried ground item or remains.
  cursor.DropHeld = [](int32_t, int32_t) { Tvr_GameInputWorld::DropHeldThing(); };
  // What is under the mouse, as the cursor's actions ask for it.
  cursor.HoverNpcKind = [] {
    const void* hover = MenuHandler ? MenuHandler->FHoverObject : nullptr;
    const Tvr_NPC* npc = hover && vr_NPCManager ? vr_NPCManager->AsNpc(hover) : nullptr;
    return npc ? static_cast<int32_t>(npc->FKind) : 0;
  };
  cursor.HoverManId = [] {
    const void* hover = MenuHandler ? MenuHandler->FHoverObject : nullptr;
    const Tvr_Man* man = vr_Mans ? vr_Mans->AsMan(hover) : nullptr;
    return man ? man->FId : 0;
  };
  cursor.PlacedObjectAtMouse = []() -> TMarn_ItemNpc* {
    const void* hover = MenuHandler ? MenuHandler->FHoverObject : nullptr;
    return hover && vr_ItemNpcManager ? vr_ItemNpcManager->FindObject(hover) : nullptr;
  };
  // An armed target item turns the cursor when the NPC under it takes the item.
  cursor.TargetTest = [] { return vr_Role1 && vr_Role1->KeptItemFitsTargetNpc(); };
  // A partner pick cancelled with the right button asks for a partner again.
  cursor.CombinedSkillAnswer = [](bool OK, int32_t) {
    if (vr_MainWugon) vr_MainWugon->InviteAnswer(OK);
  };
  // A player pick of the ship invitation cancelled with the right button.
  cursor.ShowShipInvitation = [] {
    if (vr_InvitManGetOnShip) vr_InvitManGetOnShip->ShowAgain();
  };
  // A timed action keeps the keyboard on the control bar's chat line.
  cursor.FocusChatEditor = [] {
    if (MenuHandler && vr_ControlForm && vr_ControlForm->Visible) MenuHandler->SetFocus(&vr_ControlForm->ChatEdit);
  };
  // The bag's item window, which the end of kind 15 hides.
  cursor.ItemWindow = []() -> Tvr_GrBasic* { return vr_ItemForm; };
}

void Tvr_StageCtrl::UnbindGameHooks() {
  if (!FInputWorld) return;
  if (MenuHandler && MenuHandler->World == FInputWorld.get()) {
    MenuHandler->World = nullptr;
    MenuHandler->OnModalChange = nullptr;
  }
  FInputWorld.reset();
  vr_InStageMiniGame = nullptr;
  TMarn_TextInputForm::SuggestionSource = nullptr;
  Tvr_NewInfoForm::OpenGuide = nullptr;
  if (!vr_Cursor) return;
  TCursorWorld& cursor = vr_Cursor->World;
  cursor.DropHeld = nullptr;
  cursor.HoverNpcKind = nullptr;
  cursor.HoverManId = nullptr;
  cursor.PlacedObjectAtMouse = nullptr;
  cursor.TargetTest = nullptr;
  cursor.CombinedSkillAnswer = nullptr;
  cursor.ShowShipInvitation = nullptr;
  cursor.FocusChatEditor = nullptr;
  cursor.ItemWindow = nullptr;
}

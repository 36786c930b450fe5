// The command panel's answers to the questions and prompts of team,
// challenge, organisation, account, marriage and event commands: each checks
// the answer and sends its request.
#include <cstdint>
#include <string>

#include "app/stage_ctrl.h"
#include "features/activities/skills/study_wugon.h"
#include "net/commute.h"
#include "ui/ok_cancel_form.h"
#include "windows/control/bird_button.h"
#include "windows/control/command_form.h"
#include "windows/control/command_form_targets_world.h"
#include "windows/control/control_form.h"
#include "world/scene/keld_event_pack.h"

namespace cmd_answers {

using namespace cmd_targets;

// Without the bytes up to 32 at either end.
std::string TrimBlanks(const std::string& Text) {
  size_t first = 0, last = Text.size();
  while (first < last && static_cast<uint8_t>(Text[first]) <= 32) ++first;
  while (last > first && static_cast<uint8_t>(Text[last - 1]) <= 32) --last;
  return Text.substr(first, last - first);
}

// The name of the own man's organisation; empty when he has none.
std::string OwnOrgName() {
  const Tvr_Man* own = OwnMan();
  if (!own || !own->FPlayer || own->FPlayer->FOrgId == 0) return std::string();
  return Tvr_ManManager::OrgName(own->FPlayer->FOrgId);
}

uint8_t AnswerByte(bool OK) {
  return OK ? 1 : 2;
}

}  // namespace cmd_answers

bool Tvr_CommandForm::HasNoBlanks(const std::string& Text) {
  if (Text.empty()) return false;
  for (size_t i = 0; i < Text.size(); ++i) {
    const auto b = static_cast<uint8_t>(Text[i]);
    if (b >= 128) {
      ++i;  // the second byte of a double-byte character
      continue;
    }
    if (b <= 32) return false;
  }
  return true;
}

// -- Team and challenge ------------------------------------------------------------------

void Tvr_CommandForm::TeamNameEntered(bool OK, const std::string& Name) {
  if (!OK || Name.empty()) return;
  if (vr_Role1 && vr_Role1->FGetOnCartID != 0) return;
  if (vr_MsgSender) vr_MsgSender->SendCmd38(Name);
}

void Tvr_CommandForm::AnswerTeamInvite(bool OK, int32_t InviterId) {
  using namespace cmd_answers;
  if (!vr_MsgSender) return;
  if (!OK) {
    vr_MsgSender->SendTeamInviteReply(0, InviterId);
    return;
  }
  const Tvr_Man* own = OwnMan();
  if (own && own->FRiding != 0) {
    vr_MsgSender->SendTeamInviteReply(0, InviterId);
    Notice(GBK("骑马不可组队"));
    return;
  }
  const Tvr_Man* inviter = vr_Mans ? vr_Mans->ManAt(vr_Mans->IndexOfId(InviterId)) : nullptr;
  if (inviter && (inviter->FPublicCart != 0 || inviter->FBoatGuest != 0)) return;
  vr_MsgSender->SendTeamInviteReply(1, InviterId);
  // Joining a team ends the study of martial arts.
  if (vr_StudyWugon) {
    TMarn_StudyWugon* study = vr_StudyWugon;
    vr_StudyWugon = nullptr;
    if (MenuHandler) {
      MenuHandler->SetModal(false, study);
      MenuHandler->UnregisterForm(study);
    }
    delete study;
    if (vr_SceneCtrl) vr_SceneCtrl->PopPendingEffect();
  }
}

void Tvr_CommandForm::AnswerChallenge(bool OK, int32_t ChallengerId) {
  if (vr_MsgSender) vr_MsgSender->SendCmd49(cmd_answers::AnswerByte(OK), ChallengerId);
}

// -- Organisation ------------------------------------------------------------------------

void Tvr_CommandForm::ConfirmDismissLeader(bool OK, int32_t /*Tag*/) {
  if (OK && vr_MsgSender) vr_MsgSender->SendCmd82(1);
}

void Tvr_CommandForm::ConfirmMailAll(bool OK, int32_t /*Tag*/) {
  if (!OK) return;
  // The mail bird counts the letter to all as an open composer.
  if (vr_ControlForm && vr_ControlForm->FBird) vr_ControlForm->FBird->FMailWindow = 3;
  if (vr_MsgSender) vr_MsgSender->SendCmd84();
}

namespace cmd_answers {

// War, aid and peace (sub 1, 2, 3): compared trimmed, sent as typed.
void OrgRequest(Tvr_CommandForm& Panel, int32_t Sub, const std::string& Name, const char* SelfText) {
  const std::string trimmed = TrimBlanks(Name);
  if (trimmed.empty()) {
    Notice(GBK("组织名字不能空白"));
    return;
  }
  if (trimmed == OwnOrgName()) {
    Notice(platform::Utf8ToGbk(SelfText));
    return;
  }
  if (vr_MsgSender) vr_MsgSender->SendCmd136(Sub, Name);
  Panel.FOrgRequestFlag = 1;
}

}  // namespace cmd_answers

void Tvr_CommandForm::DeclareWarEntered(bool OK, const std::string& Name) {
  if (OK) cmd_answers::OrgRequest(*this, 1, Name, "不能跟自己宣战");
}

void Tvr_CommandForm::AskAidEntered(bool OK, const std::string& Name) {
  if (OK) cmd_answers::OrgRequest(*this, 2, Name, "不能跟自己求援");
}

void Tvr_CommandForm::ProposePeaceEntered(bool OK, const std::string& Name) {
  if (OK) cmd_answers::OrgRequest(*this, 3, Name, "不能跟自己谈和");
}

void Tvr_CommandForm::ProposeAllianceEntered(bool OK, const std::string& Name) {
  using namespace cmd_answers;
  if (!OK) return;
  if (Name.empty()) {
    Notice(GBK("组织名字不能空白"));
    return;
  }
  if (Name == OwnOrgName()) {
    Notice(GBK("不能跟自己挡幅"));
    return;
  }
  if (vr_MsgSender) vr_MsgSender->SendCmd136(4, Name);
  // The answer to the proposal is worded from the other side, as after war,
  // aid and peace.
  FOrgRequestFlag = 1;
}

void Tvr_CommandForm::EndAllianceEntered(bool OK, const std::string& Name) {
  using namespace cmd_answers;
  if (!OK) return;
  const std::string trimmed = TrimBlanks(Name);
  if (trimmed.empty()) {
    Notice(GBK("组织名字不能空白"));
    return;
  }
  // An alliance with oneself does not exist: nothing to end, nothing to say.
  if (trimmed == OwnOrgName()) return;
  if (vr_MsgSender) vr_MsgSender->SendCmd136(5, Name);
}

void Tvr_CommandForm::AnswerOrgRelation(bool OK, int32_t Kind) {
  if (Kind < 1 || Kind > 4 || !vr_MsgSender) return;
  vr_MsgSender->SendCmd137(Kind, cmd_answers::AnswerByte(OK), FOrgName);
}

// -- Account and character ---------------------------------------------------------------

void Tvr_CommandForm::FreePkConsentAnswer(bool OK, int32_t /*Tag*/) {
  // Playing on this server needs the consent: without it the program ends.
  if (!OK && vr_StageCtrl) vr_StageCtrl->ExitGame();
}

void Tvr_CommandForm::NicknameEntered(bool OK, const std::string& Text) {
  if (!OK) return;
  if ((vr_StageCtrl && vr_StageCtrl->HasDirtyWord(Text)) || !HasNoBlanks(Text)) {
    cmd_answers::Notice(GBK("不正确的新外号"));
    return;
  }
  if (vr_MsgSender) vr_MsgSender->SendNickname(Text);
}

void Tvr_CommandForm::RenameEntered(bool OK, const std::string& Text) {
  if (!OK) return;
  if ((vr_StageCtrl && vr_StageCtrl->HasDirtyWord(Text)) || !HasNoBlanks(Text)) {
    cmd_answers::Notice(GBK("不正确的新名称"));
    return;
  }
  cmd_answers::SendRaw(cmd_answers::Bytes2(0x31, 0x3B) + Tvr_MsgSender::PackWord(37750) + Text);
}

void Tvr_CommandForm::AuthoriseRemainsEntered(bool OK, const std::string& Name) {
  using namespace cmd_answers;
  if (!OK) return;
  if (TrimBlanks(Name).empty()) {
    Notice(GBK("姓名不能空白"));
    return;
  }
  const Tvr_Player* player = KnownPlayerNamed(Name);
  if (!player) {
    Notice(GBK("此人目前不在线上"));
    return;
  }
  // Naming oneself takes the authorisation back.
  const bool self = player->FId == OwnManId() || (vr_Role1 && player->FId == vr_Role1->FMyId);
  if (vr_MsgSender) vr_MsgSender->SendCmd37(self ? 0 : player->FId);
}

void Tvr_CommandForm::DeleteRoleDone() {
  if (!vr_StageCtrl) return;
  vr_StageCtrl->Commute().Disconnect();
  vr_StageCtrl->QuitGame();
}

void Tvr_CommandForm::CastrationAnswer(bool OK, int32_t /*Tag*/) {
  if (OK) DoCommand(3011);
}

// -- Marriage and events -----------------------------------------------------------------

void Tvr_CommandForm::DivorceAnswer(bool OK, int32_t /*Tag*/) {
  using namespace cmd_answers;
  if (!OK || !vr_Role1) return;
  const Tvr_Player* spouse = KnownPlayerNamed(TrimBlanks(vr_Role1->FSpouseName));
  if (!spouse) {
    Notice(GBK("此人目前不在线上"));
    return;
  }
  if (vr_MsgSender) vr_MsgSender->SendCmd138_11(spouse->FId);
}

void Tvr_CommandForm::PaidDivorceAnswer(bool OK, int32_t /*Tag*/) {
  if (OK && vr_MsgSender) vr_MsgSender->SendCmd138(18, std::string());
}

void Tvr_CommandForm::AnswerDivorceRequest(bool OK, int32_t SpouseId) {
  using namespace cmd_answers;
  if (vr_MsgSender) vr_MsgSender->SendCmd138_12(SpouseId, AnswerByte(OK));
}

void Tvr_CommandForm::DieForLoveAnswer(bool OK, int32_t /*Tag*/) {
  using namespace cmd_answers;
  const Tvr_Man* own = OwnMan();
  if (!OK || !own || own->NowMap != 4345 || !Keld_Event || !vr_NPCManager) return;
  Tvr_NPC* first = vr_NPCManager->FirstNpc();
  if (first) Keld_Event->RunEvent(17, TKeld_EventSource(first));
}

void Tvr_CommandForm::AnswerPairPracticeInvite(bool OK, int32_t InviterId) {
  using namespace cmd_answers;
  SendRaw(WithId(Bytes2(0x94, 2), InviterId) + std::string(1, static_cast<char>(AnswerByte(OK))));
}

void Tvr_CommandForm::BuyBlastBoatAnswer(bool OK, int32_t /*Tag*/) {
  if (OK && vr_MsgSender) vr_MsgSender->SendCmd158_72();
}

void Tvr_CommandForm::RecordAnswer(bool OK, int32_t /*Tag*/) {
  if (OK) cmd_answers::SendRaw(cmd_answers::Bytes2(0x98, 5));
}

void Tvr_CommandForm::CancelFusionAnswer(bool OK, int32_t /*Tag*/) {
  if (OK) cmd_answers::SendRaw(cmd_answers::Bytes2(0x90, 4));
}

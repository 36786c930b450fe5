// Relations between organisations (code 173): war, aid, peace and alliance
// questions and their results, the war news board, merging and the member
// list by rank; and the end of an organisation (code 133).
#include <string>
#include <utility>
#include <vector>

#include "app/game_set.h"
#include "app/stage_ctrl.h"
#include "features/family/marn_orgs_news.h"
#include "features/growth/list_menus.h"
#include "handlers/org_family_kit.h"
#include "handlers/org_relation.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "ui/text_input_form.h"
#include "windows/control/command_form.h"
#include "windows/control/secret_editing.h"
#include "windows/social/qe_org_member_form.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace {

using org_family::KnownName;
using org_family::Num;
using org_family::OrgOfId;
using org_family::Say;

// The result of a relation request, worded as the other side's answer to an
// own request (Own) or as the own answer to theirs.
std::string RelationResultText(uint8_t Sub, bool Own, const std::string& Name, const std::string& Word) {
  switch (Sub) {
    case 4:
      return Own ? Name + Word + GBK("我方宣战") : GBK("我方") + Word + Name + GBK("宣战");
    case 5:
      return Own ? Name + Word + GBK("我方求援") : GBK("我方") + Word + Name + GBK("求援");
    case 6:
      return Own ? Name + Word + GBK("我方谈和") : GBK("我方") + Word + Name + GBK("谈和");
    default:
      return Own ? Name + Word + GBK("和我方结盟") : GBK("我方") + Word + Name + GBK("结盟");
  }
}

void AskOrgRelation(int32_t Tag, const std::string& Prompt) {
  if (!vr_ConfirmForm) return;
  vr_ConfirmForm->Confirm(Tag, Prompt, [](bool OK, int32_t AnswerTag) {
    if (vr_CommandForm) vr_CommandForm->AnswerOrgRelation(OK, AnswerTag);
  });
}

// "人数:N人" as the merge texts write the member count.
std::string MemberCountText(uint16_t Count) {
  return std::string("(") + GBK("人数") + ":" + Num(Count) + GBK("人") + ")";
}

}  // namespace

void Tvr_StageCtrl::HandleOrgRelation(const std::string& payload) {
  if (payload.empty()) throw vd::RangeError("code 173 without its sub-code");
  const uint8_t sub = static_cast<uint8_t>(payload[0]);
  if (sub == 10) {
    // One board: new news replace the open board.
    if (!MenuHandler) return;
    if (vr_OrgsNews) vr_OrgsNews->Close();
    auto* board = new TMarn_OrgsNews();
    MenuHandler->RegisterForm(board);
    vr_OrgsNews = board;
    board->ShowNews(payload.substr(1));
    return;
  }
  if ((sub >= 11 && sub <= 15) || sub == 17) {
    HandleOrgMergeRequest(*this, payload);
    return;
  }
  if (sub == 16) {
    // The expel window asked for the list: it goes to its list menu once.
    if (vr_SceneCtrl && vr_SceneCtrl->FExpelAsked != 0) {
      FillListMenu(0, 14, payload.substr(1));
      vr_SceneCtrl->FExpelAsked = 0;
      return;
    }
    HandleOrgMemberList(*this, payload.substr(1));
    return;
  }
  const bool answered = (sub >= 4 && sub <= 7) || sub >= 18;
  const std::string word = payload.size() > 1 && static_cast<uint8_t>(payload[1]) == 1 ? GBK("接受") : GBK("不接受");
  const std::string name = answered ? (payload.size() > 2 ? payload.substr(2) : std::string()) : payload.substr(1);
  if (vr_CommandForm) vr_CommandForm->FOrgName = name;
  const bool own = vr_CommandForm && vr_CommandForm->FOrgRequestFlag == 1;
  switch (sub) {
    case 1:
      AskOrgRelation(1, name + GBK("向我方宣战，是否接受？"));
      break;
    case 2:
      AskOrgRelation(2, name + GBK("向我方求援，是否接受？"));
      break;
    case 3:
      AskOrgRelation(3, name + GBK("向我方谈和，是否接受？"));
      break;
    case 8:
      AskOrgRelation(4, name + GBK("向我方要求结盟，是否接受？"));
      break;
    case 4:
    case 5:
    case 6:
    case 7:
      Say(RelationResultText(sub, own, name, word));
      break;
    case 9: {
      const Tvr_Player* ownPlayer = Tvr_Role::OwnPlayer();
      if (const Tvr_Organization* org = ownPlayer ? OrgOfId(ownPlayer->FOrgId) : nullptr)
        Say(name + GBK("与") + org->FName + GBK("解除同盟"));
      break;
    }
    default:
      break;
  }
  // Only the first result after an own request is worded as their answer.
  if (own) vr_CommandForm->FOrgRequestFlag = 2;
}

void HandleOrgMergeRequest(Tvr_StageCtrl& Ctrl, const std::string& Payload) {
  TPayloadReader r(Payload);
  const uint8_t sub = r.Byte();
  switch (sub) {
    case 11: {
      const uint16_t count = r.UInt16();
      const int32_t leader = r.Count32();
      const std::string name = r.Rest();
      if (!vr_GameSet || vr_GameSet->Special(TSpecialOption::OrgMerge) == 0) return;
      const std::string leaderName = org_family::NameOrEmpty(leader);
      Ctrl.FMergeLeaderId = leader;
      const std::string question = name + GBK("组织") + MemberCountText(count) + GBK("的") + GBK("帮主") + leaderName +
                                   GBK("询问你是否愿意合并组织?(合并后你的组织会消失!!!)");
      if (!vr_ConfirmForm) return;
      if (vr_ConfirmForm->Visible && MenuHandler) MenuHandler->SetModal(false, vr_ConfirmForm);
      vr_ConfirmForm->ConfirmText({}, question, [&Ctrl](bool OK, const std::string&) { OnOrgMergeAnswer(Ctrl, OK); });
      return;
    }
    case 12: {
      const uint16_t count = r.UInt16();
      const std::string name = r.Rest();
      Say(GBK("你的组织与") + name + MemberCountText(count) + GBK("组织") + GBK("合并"));
      return;
    }
    case 13:
      Say(GBK("双方组织合并后的人数超过最大上限,合并失败!"));
      return;
    case 14:
      Say(GBK("对方帮主不在线上,无法合并组织"));
      return;
    case 15:
      Say(r.Rest() + GBK("组织") + GBK("拒绝与你们合并"));
      return;
    case 17: {
      const uint16_t surviving = r.UInt16();
      const uint16_t merged = r.UInt16();
      const Tvr_Organization* kept = OrgOfId(surviving);
      const Tvr_Organization* gone = OrgOfId(merged);
      if (!kept || !gone) throw vd::RangeError("code 173/17: organisation not in the table");
      const std::string keptName = kept->FName;
      const std::string goneName = gone->FName;
      vr_OrgManager->RemoveOrg(merged);
      if (vr_PlayerManager) vr_PlayerManager->ReplaceOrganisation(merged, surviving);
      Say(keptName + GBK("组织") + GBK("合并") + GBK("了") + goneName + GBK("组织"));
      return;
    }
    default:
      return;
  }
}

void HandleOrgMemberList(Tvr_StageCtrl& /*Ctrl*/, const std::string& Data) {
  // Every record is read before the list changes: a cut record leaves it as it was.
  TPayloadReader r(Data);
  std::vector<std::pair<uint8_t, std::string>> members;
  while (!r.AtEnd()) {
    const uint8_t rank = r.Byte();
    members.emplace_back(rank, r.LText());
  }
  if (!vr_OrgMemberForm) {
    vr_OrgMemberForm = new Tqe_OrgMemberForm();
    if (MenuHandler) MenuHandler->RegisterForm(vr_OrgMemberForm);
  }
  vr_OrgMemberForm->ShowMembers(members);
}

void OnOrgMergeAnswer(Tvr_StageCtrl& Ctrl, bool OK) {
  if (!OK || !vr_TextInputForm) {
    if (vr_MsgSender) vr_MsgSender->SendOrgMerge(6, {}, Ctrl.FMergeLeaderId);
    return;
  }
  vr_TextInputForm->AskText(GBK("欲合并组织请输入密码"),
                            [&Ctrl](bool Ok, const std::string& Text) { OnOrgMergePassword(Ctrl, Ok, Text); });
  // The password is typed into the masked editor, never shown in clear.
  if (vr_TextInputForm->Edit && vr_TextInputForm->MaskedEdit) {
    if (MenuHandler) MenuHandler->SetFocus(vr_TextInputForm->MaskedEdit);
    vr_TextInputForm->MaskedEdit->SetVisible(true);
    vr_TextInputForm->Edit->SetVisible(false);
  }
}

void OnOrgMergePassword(Tvr_StageCtrl& Ctrl, bool OK, const std::string& Text) {
  if (vr_MsgSender) {
    if (OK)
      vr_MsgSender->SendOrgMerge(5, Text, Ctrl.FMergeLeaderId);
    else
      vr_MsgSender->SendOrgMerge(6, {}, Ctrl.FMergeLeaderId);
  }
  // The typed password leaves no trace in the prompt once it was handed on.
  if (vr_TextInputForm && vr_TextInputForm->MaskedEdit) vd::WipeEditor(*vr_TextInputForm->MaskedEdit);
}

void HandleOrgDisbanded(Tvr_StageCtrl& /*controller*/, const std::string& payload) {
  TPayloadReader r(payload);
  const int32_t leader = r.Count32();
  const uint16_t orgId = r.UInt16();
  const std::string name = r.Rest();
  // A leader the table does not know leaves his part of the notice empty.
  const std::string leaderName = org_family::NameOrEmpty(leader);
  if (vr_OrgManager) vr_OrgManager->RemoveOrg(orgId);
  if (vr_PlayerManager) vr_PlayerManager->ClearOrganisation(orgId);
  Say(leaderName + GBK("解散") + GBK("了") + name + GBK("组织"));
}

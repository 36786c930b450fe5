// The results of the organisation dialogs: each checks what was typed
// against the known players, reports a refusal on the notice line and sends
// the request. The command panel has checked post and reputation before it
// opened the prompt.
#include <algorithm>

#include "app/stage_ctrl.h"
#include "base/file_log.h"
#include "base/message_sink.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/menu_handler.h"
#include "windows/social/org_rank_form.h"
#include "world/own/role.h"
#include "world/people/org_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

namespace org_dialog_detail {

constexpr size_t kFoundNameLimit = 17;   // bytes that are too many for a founded name
constexpr int32_t kTitleNameLimit = 16;  // bytes of a member name in the title form
constexpr uint8_t kLastBidSite = 9;

void OrgNotice(const std::string& Gbk) {
  vd::RaiseNotice(Gbk, 0);
}

Tvr_Player* PlayerNamed(const std::string& Name) {
  return vr_PlayerManager ? vr_PlayerManager->PlayerAt(vr_PlayerManager->IndexOfName(Name)) : nullptr;
}

int32_t OwnPlayerId() {
  return vr_Role1 ? vr_Role1->FMyId : 0;
}

uint16_t OwnOrgId() {
  return vr_Role1 ? vr_Role1->MyOrgId() : 0;
}

// The name with every full-width blank (A1 A1) made a plain one; double-byte
// characters are stepped over whole, so a trail byte never starts a match.
std::string WithPlainBlanks(const std::string& Name) {
  std::string out;
  for (size_t i = 0; i < Name.size();) {
    const auto lead = static_cast<unsigned char>(Name[i]);
    if (lead >= 0x81 && i + 1 < Name.size()) {
      if (lead == 0xA1 && static_cast<unsigned char>(Name[i + 1]) == 0xA1)
        out.push_back(' ');
      else
        out.append(Name, i, 2);
      i += 2;
    } else {
      out.push_back(Name[i]);
      ++i;
    }
  }
  return out;
}

// A typed amount that is not a number arrives as -1: nothing to send.
bool AmountReadable(int32_t Amount, const char* What) {
  if (Amount >= 0) return true;
  WriteErrorLog(std::string("organisation ") + What + ": the typed amount is not a number");
  return false;
}

}  // namespace org_dialog_detail

using namespace org_dialog_detail;

Tvr_OrgManager::TRankText Tvr_OrgManager::SplitRankText(const std::string& Text) {
  TRankText out;
  const size_t sep = Text.find("@#@");
  if (sep == std::string::npos) return out;
  int64_t n = 0;
  for (size_t i = 0; i < sep; ++i) {
    const char c = Text[i];
    if (c < '0' || c > '9') return out;
    n = n * 10 + (c - '0');
    if (n > static_cast<int64_t>(Text.size())) break;  // longer than the whole text: clipped below
  }
  const size_t rest = sep + 3;
  const size_t length = std::min(static_cast<size_t>(n), Text.size() - rest);
  out.NameLength = static_cast<int32_t>(length);
  out.Name = Text.substr(rest, length);
  out.Value = Tvr_OrgRankForm::TrimBlanks(Text.substr(rest + length));
  return out;
}

void Tvr_OrgManager::OnRecommendName(bool Ok, const std::string& Name) {
  if (!Ok) return;
  const Tvr_Player* player = PlayerNamed(Name);
  if (!player) return OrgNotice(GBK("此人目前不在线上"));
  if (vr_MsgSender) vr_MsgSender->SendCmd68(player->FId);
}

void Tvr_OrgManager::OnFoundName(bool Ok, const std::string& Name) {
  if (!Ok) return;
  if (vr_StageCtrl && vr_StageCtrl->HasDirtyWord(Name)) return ShowDisplayMessage(GBK("请输入正确名称"));
  if (Tvr_OrgRankForm::TrimBlanks(WithPlainBlanks(Name)).empty()) return OrgNotice(GBK("组织名字不能空白"));
  if (Name.size() >= kFoundNameLimit) return OrgNotice(GBK("名字不能超过8个字"));
  if (vr_MsgSender) vr_MsgSender->SendCmd69(Name);
}

void Tvr_OrgManager::OnHandOverName(bool Ok, const std::string& Name) {
  if (!Ok) return;
  const Tvr_Player* player = PlayerNamed(Name);
  if (!player) return OrgNotice(GBK("此人目前不在线上"));
  if (player->FId == OwnPlayerId()) return OrgNotice(GBK("你已经是帮主了"));
  if (vr_MsgSender) vr_MsgSender->SendCmd71(player->FId);
}

void Tvr_OrgManager::OnRecruitName(bool Ok, const std::string& Name) {
  if (!Ok) return;
  const Tvr_Player* player = PlayerNamed(Name);
  if (!player) return OrgNotice(GBK("此人目前不在线上"));
  if (player->FOrgId != 0) return OrgNotice(GBK("此人已被招收"));
  // The request shows "招收讯息已送出" as it goes.
  if (vr_MsgSender) vr_MsgSender->SendCmd78(player->FId);
}

void Tvr_OrgManager::OnWithdrawAmount(bool Ok, int32_t Amount) {
  if (!Ok || !AmountReadable(Amount, "withdrawal")) return;
  if (vr_MsgSender) vr_MsgSender->SendCmd73(Amount);
}

void Tvr_OrgManager::OnDonateAmount(bool Ok, int32_t Amount) {
  if (!Ok || !AmountReadable(Amount, "donation")) return;
  if (vr_MsgSender) vr_MsgSender->SendCmd73_v2(Amount);
}

void Tvr_OrgManager::OnBidAmount(bool Ok, int32_t Amount) {
  if (!Ok || Amount <= 0 || FBidSite > kLastBidSite) return;
  if (vr_MsgSender) vr_MsgSender->SendBid(2, FBidSite, Amount);
}

void Tvr_OrgManager::OnRankEntry(bool Ok, const std::string& Text) {
  if (!Ok) return;
  const TRankText entry = SplitRankText(Text);
  if (entry.NameLength == 0) return OrgNotice(GBK("姓名不能空白"));
  if (entry.Value.empty()) return OrgNotice(GBK("位阶不能空白"));
  if (entry.Value[0] < '2' || entry.Value[0] > '5') return OrgNotice(GBK("请输入2~5数字"));
  const int32_t rank = entry.Value[0] - '0';
  const Tvr_Player* player = PlayerNamed(entry.Name);
  if (!player) {
    // The server finds the member by name; the answer names him again.
    if (vr_SceneCtrl) vr_SceneCtrl->FOrgMemberName = entry.Name;
    if (vr_MsgSender) vr_MsgSender->SendCmd72(0, rank, entry.Name);
    return;
  }
  if (player->FId == OwnPlayerId()) return OrgNotice(GBK("帮主可以让位，位阶不能改变"));
  if (player->FOrgId != OwnOrgId()) return OrgNotice(GBK("此人不是帮内人"));
  if (vr_MsgSender) vr_MsgSender->SendCmd72(player->FId, rank, std::string());
}

void Tvr_OrgManager::OnTitleEntry(bool Ok, const std::string& Text) {
  if (!Ok) return;
  const TRankText entry = SplitRankText(Text);
  if (entry.NameLength == 0) return OrgNotice(GBK("姓名不能空白"));
  if (entry.NameLength > kTitleNameLimit) return OrgNotice(GBK("不可超过八个字"));
  if (entry.Value.empty()) return OrgNotice(GBK("封号不能空白"));
  const Tvr_Player* player = PlayerNamed(entry.Name);
  if (!player) return OrgNotice(GBK("此人目前不在线上"));
  if (player->FOrgId != OwnOrgId()) return OrgNotice(GBK("此人不是帮内人"));
  const Tvr_Organization* org = OrgAt(IndexOfOrg(OwnOrgId()));
  if (!org || org->PostOf(player->FId) < 0) return OrgNotice(GBK("此人位阶太低，不足封号"));
  if (vr_MsgSender) vr_MsgSender->SendCmd77(player->FId, entry.Value);
}

void Tvr_OrgManager::OnInviteAnswer(bool Ok, const std::string& InviterName) {
  const Tvr_Player* inviter = PlayerNamed(InviterName);
  if (!inviter) return OrgNotice(GBK("此人目前不在线上"));
  if (vr_MsgSender) vr_MsgSender->SendCmd79(Ok ? 1 : 0, inviter->FId);
}

void Tvr_OrgManager::OnRuleCommand(const std::string& Command) {
  if (Command == "ViewRank" && vr_MsgSender) vr_MsgSender->SendGangQuery(2);
}

void Tvr_OrgManager::OnRankListCommand(const std::string& Command) {
  if (Command == "ViewRule") {
    if (vr_Role1 && vr_Role1->ActionRateOk() && vr_MsgSender) vr_MsgSender->SendGangQuery(3);
  } else if (Command == "ChangeRank") {
    if (!MenuHandler) {
      WriteErrorLog("organisation rank entry not opened: no window manager");
      return;
    }
    // One rank entry at a time: an older one goes without an answer.
    if (vr_OrgRankForm) {
      MenuHandler->SetModal(false, vr_OrgRankForm);
      org_windows::CloseOrgWindow(vr_OrgRankForm);
    }
    vr_OrgRankForm = new Tvr_OrgRankForm();
    MenuHandler->RegisterForm(vr_OrgRankForm);
    vr_OrgRankForm->SetMode(2);
    vr_OrgRankForm->Open([this](bool FormOk, const std::string& Text) { OnRankEntry(FormOk, Text); });
  }
}

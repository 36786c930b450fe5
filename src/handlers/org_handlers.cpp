// Messages 78 to 92 of the organisations: recommendations, founding,
// posts, leaders, invitations, expulsions and the organisation windows.
// The organisation table and the organisation ids of the known players and
// of the own character are kept in step; every notice goes to the ticker.
// A notice that needs a player the table does not know ends the message.
// Code 90 also carries the new roll of the base attributes of the character
// being created.
#include <string>

#include "app/stage_ctrl.h"
#include "handlers/handler_kit.h"
#include "handlers/org_family_kit.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/menu_handler.h"
#include "windows/control/new_role_form.h"
#include "windows/social/ask_join_org_form.h"
#include "windows/social/org_man_on_line.h"
#include "windows/social/org_rule_form.h"
#include "windows/social/view_org_rank_form.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace {

using org_family::KnownName;
using org_family::KnownPlayer;
using org_family::Num;
using org_family::OrgOfId;
using org_family::Say;

// The own character (and the own man's player record) joins the organisation.
void SetOwnOrgOf78(uint16_t OrgId) {
  if (vr_Role1) vr_Role1->SetMyOrgId(OrgId);
  if (Tvr_Player* own = Tvr_Role::OwnPlayer()) own->FOrgId = OrgId;
}

uint16_t OwnOrgOf78() {
  return vr_Role1 ? vr_Role1->MyOrgId() : 0;
}

// A window the handler made but which refused its payload leaves the
// window manager again and is freed; its global stays empty.
template <class T>
void DropRefusedOrgWindow(T* Form) {
  if (MenuHandler) MenuHandler->UnregisterForm(Form);
  delete Form;
}

}  // namespace

void Tvr_StageCtrl::HandleRecommendation(const std::string& payload) {
  TPayloadReader r(payload);
  const int32_t recommender = r.Count32();
  const int32_t recommended = r.Count32();
  const int32_t own = OwnManId();
  if (recommender == own) {
    if (vr_Role1) vr_Role1->FCode251 = 0;
    Say(GBK("推举成功"));
    return;
  }
  if (recommended == own && vr_Role1) {
    ++vr_Role1->FRecommendation;
    Say(GBK("有人推举你，目前举荐值是") + Num(vr_Role1->FRecommendation));
  }
}

void Tvr_StageCtrl::HandleOrgCreated(const std::string& payload) {
  TPayloadReader r(payload);
  const int32_t founder = r.Count32();
  const uint16_t orgId = r.UInt16();
  const std::string name = r.Rest().substr(0, Tvr_Organization::kNameRoom);
  if (founder == OwnManId()) {
    SetOwnOrgOf78(orgId);
    if (vr_Role1) vr_Role1->FRecommendation = 0;
  }
  Tvr_Player* player = KnownPlayer(founder);
  if (player) player->FOrgId = orgId;
  if (vr_OrgManager) {
    // No search for a record of the same id: the server announces each once.
    vr_OrgManager->AddOrg(orgId);
    if (Tvr_Organization* org = OrgOfId(orgId)) {
      org->SetName(name);
      org->FPlaces[0] = {founder, 1};
    }
  }
  if (player) Say(player->GetName() + GBK("创立") + name + GBK("组织"));
}

void Tvr_StageCtrl::HandleOrgLeaderPassed(const std::string& payload) {
  TPayloadReader r(payload);
  const int32_t oldLeader = r.Count32();
  const int32_t newLeader = r.Count32();
  const uint16_t orgId = r.UInt16();
  Tvr_Organization* org = OrgOfId(orgId);
  if (!org) return;
  for (auto& place : org->FPlaces)
    if (place.MemberId == newLeader) place.MemberId = 0;
  org->FPlaces[0].MemberId = newLeader;
  std::string oldName, newName;
  if (!KnownName(oldLeader, oldName) || !KnownName(newLeader, newName)) return;
  Say(GBK("「") + org->FName + GBK("」") + GBK("的") + oldName + GBK("将帮主的位置让给") + newName);
}

void Tvr_StageCtrl::HandleOrgRankChanged(const std::string& payload) {
  TPayloadReader r(payload);
  const int32_t member = r.Count32();
  const uint8_t post = r.Byte();
  const uint16_t orgId = r.UInt16();
  if (member == OwnManId()) SetOwnOrgOf78(orgId);
  Tvr_Player* player = KnownPlayer(member);
  if (player) player->FOrgId = orgId;
  Tvr_Organization* org = OrgOfId(orgId);
  if (!org) return;
  bool held = false;
  for (auto& place : org->FPlaces) {
    if (place.MemberId != member) continue;
    held = true;
    // Post 5 is an ordinary member: he gives up the officer place.
    if (post == 5)
      place.MemberId = 0;
    else
      place.Post = post;
  }
  if (!held) {
    for (auto& place : org->FPlaces) {
      if (place.MemberId != 0) continue;
      place = {member, post};
      break;
    }
  }
  if (orgId != OwnOrgOf78()) return;
  const std::string name = player ? player->GetName() : (vr_SceneCtrl ? vr_SceneCtrl->FOrgMemberName : std::string());
  Say(name + GBK("在帮里的位阶改变"));
}

void Tvr_StageCtrl::HandleOrgMoneyLeft(const std::string& payload) {
  TPayloadReader r(payload);
  const int32_t money = r.Count32();
  const int64_t orgMoney = r.Int64();
  if (vr_Role1) vr_Role1->SetAttribute(60, money);
  const uint32_t shown = vr_Role1 ? vr_Role1->FMoney : static_cast<uint32_t>(money);
  Say(GBK("目前尚余：") + Num(shown) + " " + GBK("组织尚余：") + Num(orgMoney));
}

void Tvr_StageCtrl::HandleOrgTitleGiven(const std::string& payload) {
  TPayloadReader r(payload);
  const int32_t giver = r.Count32();
  const int32_t receiver = r.Count32();
  const std::string title = r.Rest();
  std::string giverName, receiverName;
  if (!KnownName(giver, giverName) || !KnownName(receiver, receiverName)) return;
  Say(giverName + GBK("赠与") + receiverName + "'" + title + "'" + GBK("封号"));
}

void Tvr_StageCtrl::HandleOrgInvite(const std::string& payload) {
  TPayloadReader r(payload);
  const int32_t inviter = r.Count32();
  const std::string record = r.Rest();
  // One invitation at a time: a second one while it is open is lost.
  if (vr_AskJoinOrgForm) return;
  std::string inviterName;
  if (!KnownName(inviter, inviterName)) return;
  auto* form = new Tvr_AskJoinOrgForm();
  if (MenuHandler) MenuHandler->RegisterForm(form);
  // The window refuses a record shorter than the organisation record (and
  // logs why); it is then taken away again and nothing is shown.
  if (!form->ShowInvitation(inviterName + "@#@" + record, [](bool Ok, const std::string& Name) {
        if (vr_OrgManager) vr_OrgManager->OnInviteAnswer(Ok, Name);
      })) {
    DropRefusedOrgWindow(form);
    return;
  }
  vr_AskJoinOrgForm = form;
}

void Tvr_StageCtrl::HandleOrgJoinReply(const std::string& payload) {
  TPayloadReader r(payload);
  const int32_t invited = r.Count32();
  const uint8_t answer = r.Byte();
  const uint16_t orgId = r.UInt16();
  if (answer == 0) {
    std::string name;
    if (KnownName(invited, name)) Say(name + GBK("拒绝加入组织"));
    return;
  }
  if (answer != 1) return;
  Tvr_Player* player = KnownPlayer(invited);
  if (player) player->FOrgId = orgId;
  if (invited == OwnManId()) SetOwnOrgOf78(orgId);
  if (orgId == OwnOrgOf78() && player) Say(player->GetName() + GBK("同意加入组织"));
}

void Tvr_StageCtrl::HandleOrgExpelled(const std::string& payload) {
  TPayloadReader r(payload);
  const int32_t expeller = r.Count32();
  const int32_t expelled = r.Count32();
  const Tvr_Player* by = KnownPlayer(expeller);
  Tvr_Player* gone = KnownPlayer(expelled);
  if (by && by->FOrgId == OwnOrgOf78()) {
    if (gone)
      Say(by->GetName() + GBK("将") + gone->GetName() + GBK("逐出组织"));
    else if (expeller == OwnManId())
      Say(by->GetName() + GBK("将") + (vr_SceneCtrl ? vr_SceneCtrl->FOrgMemberName : std::string()) + GBK("逐出组织"));
  }
  if (gone) gone->FOrgId = 0;
  // The officer places stay as they are: the server's next list mends them.
  if (expelled == OwnManId()) SetOwnOrgOf78(0);
}

void Tvr_StageCtrl::HandleOrgLeft(const std::string& payload) {
  TPayloadReader r(payload);
  const int32_t leaving = r.Count32();
  Tvr_Player* player = KnownPlayer(leaving);
  if (!player) return;
  if (Tvr_Organization* org = OrgOfId(player->FOrgId)) {
    for (auto& place : org->FPlaces)
      if (place.MemberId == leaving) place = {0, 0};
  }
  if (player->FOrgId == OwnOrgOf78()) Say(player->GetName() + GBK("已经脱离组织"));
  player->FOrgId = 0;
  if (leaving == OwnManId()) SetOwnOrgOf78(0);
}

void Tvr_StageCtrl::HandleOrgRankList(const std::string& payload) {
  TPayloadReader r(payload);
  const uint16_t a = r.UInt16();
  const int64_t b = r.Int64();
  const uint16_t c = r.UInt16();
  const std::string entries = r.Rest();
  if (vr_ViewOrgRankForm) return;
  auto* form = new Tvr_ViewOrgRankForm();
  if (MenuHandler) MenuHandler->RegisterForm(form);
  form->FNumberA = a;
  form->FNumberB = b;
  form->FNumberC = c;
  if (!form->ShowRanks(entries, [](bool, const std::string& Text) {
        if (vr_OrgManager) vr_OrgManager->OnRankListCommand(Text);
      })) {
    DropRefusedOrgWindow(form);
    return;
  }
  vr_ViewOrgRankForm = form;
}

void Tvr_StageCtrl::HandleOrgRules(const std::string& payload) {
  if (vr_OrgRuleForm) return;
  auto* form = new Tvr_OrgRuleForm();
  if (MenuHandler) MenuHandler->RegisterForm(form);
  // The window cuts each rule into two lines of at most 50 bytes, never
  // between the two bytes of a character.
  if (!form->ShowRules(payload, [](bool, const std::string& Text) {
        if (vr_OrgManager) vr_OrgManager->OnRuleCommand(Text);
      })) {
    DropRefusedOrgWindow(form);
    return;
  }
  vr_OrgRuleForm = form;
}

void Tvr_StageCtrl::HandleOrgRecallVote(const std::string& payload) {
  if (payload.empty()) throw vd::RangeError("code 90 without its sub-code");
  const uint8_t sub = static_cast<uint8_t>(payload[0]);
  if (sub == 1 || sub == 2) {
    const std::string own = vr_Role1 ? vr_Role1->MyName() : std::string();
    Say(own + (sub == 1 ? GBK("投下罢免票") : GBK("撤销罢免")));
    return;
  }
  if (sub == 3) {
    // Only the new-character form asks for a roll; in the game it means nothing.
    if (!vr_NewRoleForm) return;
    if (payload.size() < 1 + FCreationValues.size()) throw vd::RangeError("code 90/3: seven values expected");
    for (size_t i = 0; i < FCreationValues.size(); ++i) FCreationValues[i] = static_cast<uint8_t>(payload[1 + i]);
    vr_NewRoleForm->ResetAttributes();
  }
}

void Tvr_StageCtrl::HandleOrgLeaderRecalled(const std::string& payload) {
  TPayloadReader r(payload);
  const int32_t recalled = r.Count32();
  const int32_t successor = r.Count32();
  const uint16_t orgId = r.UInt16();
  Tvr_Organization* org = OrgOfId(orgId);
  if (!org) return;
  for (auto& place : org->FPlaces) {
    if (place.MemberId != successor) continue;
    place = {0, 0};
    break;
  }
  for (auto& place : org->FPlaces) {
    if (place.MemberId != recalled) continue;
    place = {successor, 1};
    break;
  }
  std::string recalledName, successorName;
  if (!KnownName(recalled, recalledName) || !KnownName(successor, successorName)) return;
  Say(recalledName + GBK("的帮主位置被罢免，由") + successorName + GBK("来继任"));
}

void Tvr_StageCtrl::HandleOrgMembersOnline(const std::string& payload) {
  if (vr_OrgManOnLine) return;
  auto* form = new Tvr_OrgManOnLine();
  if (MenuHandler) MenuHandler->RegisterForm(form);
  if (!form->ShowMembers(payload)) {
    DropRefusedOrgWindow(form);
    return;
  }
  vr_OrgManOnLine = form;
}

// The social tables: known players, schools, organisations, parties and the
// travelling groups, the party life cycle (codes 42..46) and the title-holder
// lists of code 47.
#include <algorithm>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "features/activities/skills/study_wugon.h"
#include "features/economy/shop/keld_store.h"
#include "features/economy/synthesis/keld_com_choose_form2.h"
#include "handlers/handler_kit.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "platform/range_error.h"
#include "resources/plain_pic.h"
#include "ui/note_form.h"
#include "ui/ok_cancel_form.h"
#include "windows/control/command_form.h"
#include "world/people/faction_manager.h"
#include "world/people/group.h"
#include "world/people/group_manager.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/merchant_code.h"
#include "world/people/org_manager.h"
#include "world/people/party_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

namespace social_table_detail {

// The third id list holds at most this many ids; the rest of a longer list
// is dropped.
constexpr size_t kMarkedIdsCapacity = 256;

Tvr_Man* ManOnMap(int32_t Id) {
  if (!vr_Mans) return nullptr;
  if (vr_Mans->MyRole && vr_Mans->MyRole->FId == Id) return vr_Mans->MyRole;
  return vr_Mans->ManAt(vr_Mans->IndexOfId(Id));
}

// Every "扛" of a GBK name becomes "百", character by character.
std::string SimplifyOrgName(const std::string& Name) {
  const std::string from = GBK("扛");
  const std::string to = GBK("百");
  std::string out;
  size_t i = 0;
  while (i < Name.size()) {
    const bool pair = static_cast<uint8_t>(Name[i]) >= 0x80 && i + 1 < Name.size();
    if (pair && Name.compare(i, 2, from) == 0)
      out += to;
    else
      out.append(Name, i, pair ? 2 : 1);
    i += pair ? 2 : 1;
  }
  return out;
}

// Up to N int32 ids of the rest into the list in order (the entries not
// read keep their values); then a first id of 0 becomes 1, so that an empty
// list never names a real player.
template <size_t N>
void ReadShortList(TPayloadReader& In, std::array<int32_t, N>& List) {
  std::array<int32_t, N> read = List;
  for (size_t i = 0; i < N && In.Has(4); ++i) read[i] = In.Int32();
  List = read;
  if (List[0] == 0) List[0] = 1;
}

void AddPlayerEntries(const std::string& Payload, bool Online) {
  std::string rest = Payload;
  while (!rest.empty()) {
    TPayloadReader in(rest);
    const int32_t id = in.Int32();
    rest.erase(0, 4);
    if (!vr_PlayerManager) return;
    const int32_t slot = vr_PlayerManager->AddPlayer(id);
    vr_PlayerManager->ParseInfoAt(slot, rest);
    if (Online && vr_NoteForm) vr_NoteForm->FriendOnlineNotice(id, 1);
  }
}

}  // namespace social_table_detail

// Codes 64 and 96: int32 player id and a player record, to the end.
void Tvr_StageCtrl::HandlePlayerInfoList(const std::string& payload) {
  social_table_detail::AddPlayerEntries(payload, false);
}

void Tvr_StageCtrl::HandleFriendOnline(const std::string& payload) {
  social_table_detail::AddPlayerEntries(payload, true);
}

// Code 67: uint16 count, then the 47-byte school records.
void Tvr_StageCtrl::HandleFactionName(const std::string& payload) {
  TPayloadReader in(payload);
  const uint16_t count = in.UInt16();
  if (vr_FactionManager) vr_FactionManager->ParseFactions(count, in.Rest());
}

// Code 68: uint16 id, 15 officer ids and the name, to the end.
void Tvr_StageCtrl::HandleOrgList(const std::string& payload) {
  std::string rest = payload;
  while (!rest.empty()) {
    TPayloadReader in(rest);
    const uint16_t id = in.UInt16();
    rest.erase(0, 2);
    if (!vr_OrgManager) return;
    Tvr_Organization* org = vr_OrgManager->OrgAt(vr_OrgManager->AddOrg(id));
    if (!org) return;
    org->FId = id;
    org->ParseInfo(rest);
    if (IsSimplifiedChinese(false)) org->FName = social_table_detail::SimplifyOrgName(org->FName);
  }
  if (vr_Mans) vr_Mans->RefreshOrgNames();
}

// Code 69: uint16 party id, int32 leader id, ltext name, to the end.
void Tvr_StageCtrl::HandlePartyList(const std::string& payload) {
  TPayloadReader in(payload);
  while (!in.AtEnd()) {
    if (!in.Has(7)) throw vd::RangeError("party entry cut short");
    const uint16_t partyId = in.UInt16();
    const int32_t leaderId = in.Int32();
    const std::string name = in.LText();
    if (leaderId < 0) throw vd::RangeError("party leader id negative");
    if (!vr_PartyManager) return;
    Tvr_Party* party = vr_PartyManager->PartyAt(vr_PartyManager->AddParty(partyId));
    if (!party) continue;
    party->FId = partyId;
    party->SetLeader(vr_PlayerManager ? vr_PlayerManager->PlayerOfId(leaderId) : nullptr, name);
  }
  if (vr_GroupManager) vr_GroupManager->RebuildFromParties();
}

// Code 150: int32 player id, uint16 school id.
void Tvr_StageCtrl::HandlePlayerFactionChanged(const std::string& payload) {
  TPayloadReader in(payload);
  const int32_t id = in.Int32();
  const uint16_t school = in.UInt16();
  if (Tvr_Player* p = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(id) : nullptr) p->FSchoolId = school;
}

// Code 42: int32 player id, uint16 party id, rest: the party's name.
void Tvr_StageCtrl::HandlePartyInfo(const std::string& payload) {
  TPayloadReader in(payload);
  const int32_t id = in.Int32();
  const uint16_t partyId = in.UInt16();
  const std::string name = Tvr_Party::FitName(in.Rest());
  if (!vr_PartyManager) return;
  Tvr_Party* party = vr_PartyManager->PartyAt(vr_PartyManager->AddParty(partyId));
  if (party) {
    party->FId = partyId;
    party->FName = name;
  }
  Tvr_Player* player = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(id) : nullptr;
  if (player) {
    if (party) party->FLeader = player;
    player->FPartyId = partyId;
  }
  if (social_table_detail::ManOnMap(id) && vr_GroupManager) vr_GroupManager->AddGroup(id, name);
}

// Code 43: int32 player id.
void Tvr_StageCtrl::HandlePartyDisbanded(const std::string& payload) {
  const int32_t id = TPayloadReader(payload).Int32At(0);
  const Tvr_Player* player = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(id) : nullptr;
  if (!player) return;
  if (vr_PartyManager) vr_PartyManager->RemoveParty(player->FPartyId);
  if (social_table_detail::ManOnMap(id) && vr_GroupManager) vr_GroupManager->RemoveGroup(id);
}

namespace social_table_detail {

// Codes 44 and 45: the player leaves his party and his travelling group; a
// leader who leaves takes the whole party with him (LeaderEndsParty).
void LeaveParty(Tvr_StageCtrl& Stage, const std::string& Payload, bool LeaderEndsParty, const char* OwnNotice) {
  const int32_t id = TPayloadReader(Payload).Int32At(0);
  Tvr_Player* player = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(id) : nullptr;
  if (!player || !vr_PartyManager) return;
  const uint16_t partyId = player->FPartyId;
  Tvr_Party* party = vr_PartyManager->PartyAt(vr_PartyManager->IndexOfParty(partyId));
  if (!party) return;
  if (LeaderEndsParty && party->FLeader == player)
    vr_PartyManager->RemoveParty(partyId);
  else
    party->RemoveMember(id);
  if (Tvr_Man* man = ManOnMap(id))
    if (man->FGroup && (!vr_GroupManager || vr_GroupManager->Holds(man->FGroup))) man->FGroup->RemoveMember(id);
  if (id == Stage.OwnManId()) handler_kit::Notice(platform::Utf8ToGbk(OwnNotice), 0);
}

}  // namespace social_table_detail

void Tvr_StageCtrl::HandlePartyKicked(const std::string& payload) {
  social_table_detail::LeaveParty(*this, payload, false, "你已被踢出队伍");
}

void Tvr_StageCtrl::HandlePartyLeft(const std::string& payload) {
  social_table_detail::LeaveParty(*this, payload, true, "你已经离开队伍");
}

// The skill-learning window, the shop window and the synthesis product
// window each exist only while open.
bool Tvr_StageCtrl::IsBusyWindowOpen() const {
  return vr_StudyWugon != nullptr || vr_KeldStore != nullptr || vr_ComChooseForm2 != nullptr;
}

// Code 46: int32 inviter id.
void Tvr_StageCtrl::HandlePartyInvite(const std::string& payload) {
  using namespace social_table_detail;
  const int32_t inviterId = TPayloadReader(payload).Int32At(0);
  // 1.
  if (vr_Mans && !vr_Mans->CanWalkToMan(inviterId)) {
    if (vr_MsgSender) vr_MsgSender->SendTeamInviteReply(0, inviterId);
    return;
  }
  // 2.
  const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  if (own && IsMerchantCode(own->GetFigureCode())) return;
  const Tvr_Man* inviter = ManOnMap(inviterId);
  if (!inviter) return;
  const std::string name = inviter->FPlayer ? inviter->FPlayer->GetName() : std::string();
  // 3.
  if ((vr_SceneCtrl && vr_SceneCtrl->FEffectRunning) || IsBusyWindowOpen()) {
    handler_kit::Notice(name + GBK("邀你加入队伍失败"), 0);
    return;
  }
  // 4, 5.
  const Tvr_Group* group = vr_GroupManager ? vr_GroupManager->FindGroup(inviterId) : nullptr;
  if (!group || !vr_ConfirmForm) return;
  vr_ConfirmForm->Left = 150 + static_cast<int32_t>(vd::Rng().Next(350));
  vr_ConfirmForm->Top = 100 + static_cast<int32_t>(vd::Rng().Next(200));
  vr_ConfirmForm->Confirm(inviterId, group->FName + GBK("小队队长") + name + GBK(" 想邀你加入队伍，接受吗？"),
                          [](bool OK, int32_t Tag) {
                            if (vr_CommandForm) vr_CommandForm->AnswerTeamInvite(OK, Tag);
                          });
}

// Code 47: byte sub-code, then by sub-code.
void Tvr_StageCtrl::HandlePartyJoin(const std::string& payload) {
  using namespace social_table_detail;
  TPayloadReader in(payload);
  const uint8_t sub = in.Byte();
  switch (sub) {
    case 1: {
      const int32_t joinerId = in.Int32();
      const int32_t leaderId = in.Int32();
      Tvr_Player* joiner = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(joinerId) : nullptr;
      const Tvr_Player* leader = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(leaderId) : nullptr;
      const uint16_t partyId = leader ? leader->FPartyId : 0;
      if (joiner) {
        joiner->FPartyId = partyId;
        if (Tvr_Party* party =
                vr_PartyManager ? vr_PartyManager->PartyAt(vr_PartyManager->IndexOfParty(partyId)) : nullptr)
          party->AddMember(joiner);
      }
      Tvr_Man* man = ManOnMap(joinerId);
      Tvr_Group* group = vr_GroupManager ? vr_GroupManager->FindGroup(leaderId) : nullptr;
      if (man && group) {
        group->AddMember(man);
        if (joinerId == OwnManId())
          handler_kit::Notice(GBK("你已经加入队伍"), 0);
        else if (group->FLeaderId == OwnManId() && joiner)
          handler_kit::Notice(joiner->GetName() + GBK(" 加入你方队伍"), 0);
      }
      break;
    }
    case 2: {
      const int32_t refuserId = in.Int32();
      const int32_t inviterId = in.Int32();
      const Tvr_Player* refuser = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(refuserId) : nullptr;
      if (refuser && inviterId == OwnManId()) handler_kit::Notice(refuser->GetName() + GBK(" 拒绝加入你的队伍"), 0);
      break;
    }
    case 3: {
      const uint16_t orgId = in.UInt16();
      if (vr_OrgManager) vr_OrgManager->FTopOrgId = static_cast<int16_t>(orgId);
      break;
    }
    case 4:
      if (vr_PlayerManager) ReadShortList(in, vr_PlayerManager->FLeaderTitles);
      break;
    case 5:
      if (vr_FactionManager) vr_FactionManager->ParseTitleHolders(in.Rest());
      break;
    case 6: {
      const uint8_t value = in.Byte();
      if (vr_FactionManager) vr_FactionManager->ApplySchoolSwitch(value);
      break;
    }
    case 7: {
      const uint8_t value = in.Byte();
      const uint16_t code = in.UInt16();
      if (vr_FactionManager) vr_FactionManager->ApplyGearFlag(value, code);
      break;
    }
    case 8: {
      const uint8_t keep = in.Byte();
      if (!vr_PlayerManager) break;
      Tvr_PlayerManager& players = *vr_PlayerManager;
      if (keep == 0) {
        // The code goes back to the player it was saved for, also when the
        // titles have changed hands since.
        Tvr_Player* saved = players.FSavedFigureId != 0 ? players.PlayerOfId(players.FSavedFigureId) : nullptr;
        if (players.FSavedFigureCode != 0 && saved) saved->FFigureCode = players.FSavedFigureCode;
        players.FSavedFigureCode = 0;
        players.FSavedFigureId = 0;
      } else if (keep == 1) {
        Tvr_Player* holder = players.PlayerOfId(players.FLeaderTitles[0]);
        if (holder && players.FSavedFigureCode == 0) {
          players.FSavedFigureCode = holder->FFigureCode;
          players.FSavedFigureId = holder->FId;
        }
      }
      break;
    }
    case 9:
      if (vr_PlayerManager) ReadShortList(in, vr_PlayerManager->FThirdHonours);
      break;
    case 10:
      if (vr_PlayerManager) ReadShortList(in, vr_PlayerManager->FHonourRanks);
      break;
    case 11: {
      std::vector<int32_t> ids;
      const size_t n = in.Left() / 4;
      for (size_t i = 0; i < n; ++i) {
        const int32_t id = in.Int32();
        if (id < 0) throw vd::RangeError("marked id out of range");
        if (ids.size() < kMarkedIdsCapacity) ids.push_back(id);
      }
      // The own character among the marked players holds the high rank
      // (the flat costs of the unique arts above level 250).
      if (vr_Role1) vr_Role1->FHighRank = std::find(ids.begin(), ids.end(), vr_Role1->FMyId) != ids.end() ? 1 : 0;
      if (vr_PlayerManager) vr_PlayerManager->FOverlayLists[2] = std::move(ids);
      break;
    }
    default:
      break;
  }
}

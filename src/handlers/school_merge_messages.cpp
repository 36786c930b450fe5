// Server message 188, schools and stored values: the merge invitation, the
// merger vote opened by the proposal and closed by the merge, the notices of
// the vote and the merge, the school table after a merge, the
// two growth marks of players, a man's aura, and the lottery period, the
// exchange points and the trade window's two numbers.
#include <cstdint>
#include <string>

#include "app/game_set.h"
#include "app/stage_ctrl.h"
#include "data/item_table.h"
#include "features/economy/trade/player_trade_handle.h"
#include "handlers/economy_kit.h"
#include "handlers/handler_kit.h"
#include "handlers/land_service_messages.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "platform/range_error.h"
#include "ui/ok_cancel_form.h"
#include "windows/items/choice_tools.h"
#include "windows/items/marn_form.h"
#include "world/own/man_effect_frames.h"
#include "world/own/role.h"
#include "world/people/faction_manager.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"

namespace land_service {

std::string KnownPlayerName(int32_t Id) {
  const Tvr_Player* player = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(Id) : nullptr;
  return player ? player->GetName() : std::string();
}

std::string ItemNameOf(uint16_t ItemId) {
  return ItemRecordOfId(ItemId).Name.str();
}

namespace {

// The school's name from the school table; found is false for an unknown school.
std::string SchoolNameFromTable(uint16_t Id, bool& Found) {
  const Tvr_Faction* school =
      vr_FactionManager ? vr_FactionManager->FactionAt(vr_FactionManager->IndexOfFaction(Id)) : nullptr;
  Found = school != nullptr;
  return school ? school->FName : std::string();
}

Tvr_Player* OwnPlayerRecord(const Tvr_StageCtrl& Controller) {
  return vr_PlayerManager ? vr_PlayerManager->PlayerOfId(Controller.OwnManId()) : nullptr;
}

// The players of the whole ids get the mark; the own one marks the own character too.
template <class TMarkPlayer, class TMarkOwn>
void MarkPlayers(const Tvr_StageCtrl& Controller, const std::string& Sub, TMarkPlayer MarkPlayer, TMarkOwn MarkOwn) {
  TPayloadReader in(Sub);
  for (size_t i = in.EntriesLeft(4); i > 0; --i) {
    const int32_t id = in.Int32();
    Tvr_Player* player = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(id) : nullptr;
    if (!player) continue;
    if (id == Controller.OwnManId() && vr_Role1) MarkOwn(*vr_Role1);
    MarkPlayer(*player);
  }
}

}  // namespace

void HandleMeridianMarks(Tvr_StageCtrl& Controller, const std::string& Sub) {
  MarkPlayers(
      Controller, Sub, [](Tvr_Player& P) { P.FMeridiansOpened = 1; }, [](Tvr_Role& R) { R.FMeridiansOpened = 1; });
}

void HandleThirdRebirthMarks(Tvr_StageCtrl& Controller, const std::string& Sub) {
  MarkPlayers(
      Controller, Sub, [](Tvr_Player& P) { P.FThirdRebirth = 1; }, [](Tvr_Role& R) { R.FThirdRebirth = 1; });
}

void HandleAura(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  const int32_t id = in.Int32();
  Tvr_Man* man = vr_Mans ? vr_Mans->ManAt(vr_Mans->IndexOfId(id)) : nullptr;
  if (!man) return;
  man->FTripleFx = 1;
  LoadManAuraFrames(*man);
}

void HandleSchoolMergeInvitation(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  const int32_t inviter = in.Count32();
  if (!vr_GameSet || vr_GameSet->Special(TSpecialOption::SectMerge) == 0) return;
  const Tvr_Player* player = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(inviter) : nullptr;
  if (!player || !vr_ConfirmForm) return;
  vr_ConfirmForm->Confirm(0, player->GetName() + GBK("邀你合并门派"), [](bool OK, int32_t) {
    if (vr_MarnForm) SectMergeAnswer(*vr_MarnForm, OK);
  });
}

void HandleSchoolAgreed(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  const uint16_t id = in.UInt16();
  bool found = false;
  const std::string name = SchoolNameFromTable(id, found);
  if (!found) return;
  // The message box holds 28 bytes; a double-byte character is never split.
  const std::string text = name + GBK("同意并派");
  handler_kit::Message(text.substr(0, vd::GbkCutPoint(text, 28)));
}

void HandleSchoolsMerged(Tvr_StageCtrl& Controller, const std::string& Sub) {
  TPayloadReader in(Sub);
  const uint16_t newId = in.UInt16();
  const uint16_t oldId = in.UInt16();
  if (Tvr_Player* own = OwnPlayerRecord(Controller)) {
    if (own->FSchoolId == oldId) own->FSchoolId = newId;
    own->SetSchoolName(Tvr_ManManager::SchoolName(own->FSchoolId));
  }
  if (vr_FactionManager) vr_FactionManager->RemoveFaction(oldId);
  // The merger is over: no vote is open any more.
  if (vr_Role1) vr_Role1->FMergeVoteFlag = 0;
}

void HandleSchoolStoreFull(Tvr_StageCtrl&, const std::string&) {
  handler_kit::Notice(GBK("门派仓库的东西太多,无法被并"));
}

void HandleMergeVote(Tvr_StageCtrl& Controller, const std::string& Sub) {
  TPayloadReader in(Sub);
  const uint16_t id = in.UInt16();
  // The server proposes the merger: the school's vote (command 311) opens,
  // also when the school merged into is not in the table to be named.
  if (vr_Role1) vr_Role1->FMergeVoteFlag = 1;
  bool found = false;
  const std::string into = SchoolNameFromTable(id, found);
  if (!found) return;
  const Tvr_Player* own = OwnPlayerRecord(Controller);
  const std::string ownSchool = own ? own->GetSchoolName() : std::string();
  handler_kit::Message(ownSchool + GBK("将并入") + into + GBK(" 请去投票吧"));
}

void HandleHeadAgreed(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  const uint16_t id = in.UInt16();
  bool found = false;
  const std::string name = SchoolNameFromTable(id, found);
  handler_kit::Notice(GBK("门主同意将") + name + GBK("并入"));
}

void HandleLotteryPeriod(Tvr_StageCtrl& Controller, const std::string& Sub) {
  TPayloadReader in(Sub);
  Controller.FLotteryPeriod = in.UInt16();
}

void HandleExchangePoints(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  const uint16_t points = in.UInt16();
  if (vr_Role1) vr_Role1->FExchangePoints = points;
}

void HandleTradeNumbers(Tvr_StageCtrl& Controller, const std::string& Sub) {
  TPayloadReader in(Sub);
  const int32_t id = in.Count32();
  const uint16_t value = in.UInt16();
  // The numbers belong to the trade window: without one they are dropped.
  if (!economy_kit::TradeAllowed(false) || !vr_PlayerTradeItemForm) return;
  if (id == Controller.OwnManId())
    vr_PlayerTradeItemForm->FOwnPoints = value;
  else
    vr_PlayerTradeItemForm->FOtherPoints = value;
}

}  // namespace land_service

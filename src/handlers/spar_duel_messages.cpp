// Message 169: sparring and duel invitations and answers, start-time
// refusals, the ring exchange and summons (sub-codes 33 to 36, 39, 71, 80
// and 90 to 93), and the answer of the timed sparring invitation.
#include <algorithm>
#include <array>
#include <string>

#include "app/stage_ctrl.h"
#include "data/closed_maps.h"
#include "features/activities/skills/drill_wugon.h"
#include "features/family/marn_npc_talk.h"
#include "handlers/contest_sub_families.h"
#include "handlers/handler_kit.h"
#include "net/commute.h"
#include "net/field_codecs.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/date_time.h"
#include "platform/text_format.h"
#include "ui/button.h"
#include "ui/cursor.h"
#include "ui/marn_ok_cancel_form.h"
#include "ui/ok_cancel_form.h"
#include "windows/control/command_form.h"
#include "windows/items/marn_form.h"
#include "world/own/role.h"
#include "world/people/group.h"
#include "world/people/man.h"
#include "world/people/merchant_code.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

namespace spar_duel_msgs {

constexpr uint8_t kContestRequest = 155;
constexpr int32_t kSingleAnswerSub = 21;
constexpr int32_t kTeamAnswerSub = 24;
constexpr uint8_t kSummonAnswerSub = 54;
constexpr uint8_t kSummonBusy = 3;
// The result byte a busy character sends back by itself; SummonsAnswer shows the same value 3 to
// the summoner as busy.
constexpr int32_t kInviteSeconds = 60;
constexpr int32_t kInviteCancelLeft = 100;
// On this map the single sparring question also warns that a card will be taken.
constexpr uint16_t kDuelCardMap = 2807;
// Bit 3 of the own man's state bits: status counter 4 (走火入魔) is running.
constexpr uint8_t kSummonBusyState = 8;

uint16_t CurrentMap() {
  return vr_SceneCtrl ? vr_SceneCtrl->FMapId : 0;
}

// Null both for an id the registry does not hold and while there is no registry, so callers need a
// single check.
const Tvr_Player* KnownPlayer(int32_t Id) {
  return vr_PlayerManager ? vr_PlayerManager->PlayerOfId(Id) : nullptr;
}

// The known player's name, empty for one the registry does not hold.
std::string NameOf(int32_t Id) {
  const Tvr_Player* p = KnownPlayer(Id);
  return p ? p->GetName() : std::string();
}

// In a team: a travelling group; a disbanded one leaves only its id.
bool OwnManInTeam() {
  const Tvr_Man* own = Tvr_Role::OwnMan();
  return own && own->FGroup;
}

// Stricter than OwnManInTeam: a group object whose count has fallen to 0 still passes there but
// fails here. SparInvitation uses the difference to choose between the team and the single
// wording.
bool OwnGroupHasMembers() {
  const Tvr_Man* own = Tvr_Role::OwnMan();
  return own && own->FGroup && own->FGroup->FCount > 0;
}

// Merchant figures neither spar nor are asked to.
bool OwnManIsMerchant() {
  const Tvr_Man* own = Tvr_Role::OwnMan();
  const uint8_t code = own ? own->GetFigureCode() : 0;
  return IsMerchantCode(code);
}

// Sub-code 33 invites to single sparring, 35 to the team kind. The kind is kept in
// FPendingSparKind because the dialog hands back only the inviter's id; OnSparInviteAnswer reads
// it later to pick the reply.
void SparInvitation(uint8_t Sub, TPayloadReader& R) {
  R.Seek(1);
  const int32_t inviter = R.Count32();
  const Tvr_Player* player = KnownPlayer(inviter);
  if (!player) return;
  std::string prompt = player->GetName();
  if (Sub == 33) {
    prompt += GBK("邀请你单人切磋");
    if (CurrentMap() == kDuelCardMap) prompt += GBK("，需扣除一张生死帖");
    if (vr_CommandForm) vr_CommandForm->FPendingSparKind = 0;
  } else {
    if (OwnManInTeam()) prompt += OwnGroupHasMembers() ? GBK("邀请你团体切磋") : GBK("邀请你单人切磋");
    if (vr_CommandForm) vr_CommandForm->FPendingSparKind = 1;
  }
  // A merchant sees no dialog, and no reply is sent from here.
  if (OwnManIsMerchant()) return;
  if (vr_OKCancelForm) {
    TMarn_OKCancelForm& dialog = *vr_OKCancelForm;
    dialog.CountdownShown = 1;
    // The answer may come up to a minute later, so the callback looks up the stage controller at
    // that moment instead of capturing one.
    dialog.ConfirmTimed(inviter, prompt, kInviteSeconds, [](bool OK, int32_t Tag) {
      if (vr_StageCtrl) vr_StageCtrl->OnSparInviteAnswer(OK, Tag);
    });
    // The question shows both buttons; this one has its Cancel further right.
    dialog.FButton2.SetLeft(kInviteCancelLeft);
  }
  // An open choice in this window is closed even when there is no dialog to show the invitation.
  if (vr_MarnForm && vr_MarnForm->Visible) vr_MarnForm->CloseChoice();
}

// Shows the outcome of an own challenge and ends the wait for it. An unknown player does not stop
// this: the notice then merely starts with an empty name.
void ChallengeAnswer(Tvr_StageCtrl& C, TPayloadReader& R) {
  R.Seek(1);
  const int32_t id = R.Count32();
  const uint8_t result = R.Byte();
  const std::string name = NameOf(id);
  switch (result) {
    case 1:
      handler_kit::Notice(name + GBK("不同意切磋"));
      break;
    case 2:
      handler_kit::Notice(name + GBK("不在线上"));
      break;
    case 3:
      handler_kit::Notice(name + GBK("切磋叫战开关关闭"));
      break;
    case 4:
      handler_kit::Notice(name + GBK("取消切磋"));
      break;
    case 5:
      handler_kit::Notice(GBK("对方状态忙碌中,稍后再试"));
      break;
    case 6:
      handler_kit::Notice(GBK("开战"));
      break;
    case 7:
      handler_kit::Notice(name + GBK("没有生死帖，不能进行生死擂台"));
      break;
    case 8:
      handler_kit::Notice(name + GBK("取消比武"));
      break;
    case 9:
      handler_kit::Notice(name + GBK("不同意比武"));
      break;
    default:
      break;
  }
  // Every result gets here, the start of the fight (6) and unlisted values included, so no answer
  // leaves the waiting dialog open.
  if (!C.FChallengePending) return;
  // The waiting dialog ends as its Cancel button would end it.
  if (vr_OKCancelForm) vr_OKCancelForm->Answer(false);
  // Cleared only after the dialog is answered, so whatever Answer triggers still finds the
  // challenge pending.
  C.FChallengePending = 0;
}

// "yyyy/m/d , hh:mm:ss"
std::string OpeningTimeText(double Time) {
  const platform::LocalTime t = platform::DecodeDateTime(Time);
  // Month and day are not padded while the time is: month 3 prints as 3, hour 9 as 09.
  return vd::Format("%04d/%d/%d , %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
}

// Shared by sub-codes 39, 71 and 80. Two notices appear, the refusal and then the next opening
// time; 80 puts a line about resting horses before the time.
void NotOpenYet(uint8_t Sub, TPayloadReader& R) {
  R.Seek(1);
  const double next = R.Double();
  handler_kit::Notice(GBK("启动与加入时间不对"));
  const std::string when = GBK("下次开启时间为: ") + OpeningTimeText(next);
  handler_kit::Notice(Sub == 80 ? GBK("马匹正在休息中..") + when : when);
}

void RingOffer(TPayloadReader& R) {
  R.Seek(1);
  const int32_t offerer = R.Count32();
  const uint16_t ring = R.UInt16();
  // The confirmation carries only the offerer's id, so the ring's item id is left on the cursor
  // before the question opens.
  if (vr_Cursor) vr_Cursor->ItemId = ring;
  const std::string prompt = GBK("『") + NameOf(offerer) + GBK("』") + GBK("询问你是否愿意接受他的对戒");
  if (vr_ConfirmForm) vr_ConfirmForm->Confirm(offerer, prompt, [](bool OK, int32_t Tag) { AnswerRingOffer(OK, Tag); });
}

void RingAnswer(TPayloadReader& R) {
  R.Seek(1);
  const int32_t id = R.Count32();
  const uint8_t result = R.Byte();
  const Tvr_Player* player = KnownPlayer(id);
  // Unlike ChallengeAnswer, an unknown player ends this without a notice, so the name brackets are
  // never empty.
  if (!player) return;
  const std::string named = GBK("『") + player->GetName() + GBK("』");
  if (result == 1)
    handler_kit::Notice(named + GBK("同意收下你的对戒"), 2);
  else if (result == 2)
    handler_kit::Notice(named + GBK("拒绝收下你的对戒"), 2);
}

// Any one reason is enough: an open drill window, an open NPC talk, a group, or the state bit.
// States of 10 (binary 1010) contain bit 8 and count as busy; states of 7 do not.
bool OwnCharacterBusy() {
  const Tvr_Man* own = Tvr_Role::OwnMan();
  return vr_DrillWugon || vr_MarnNpcTalk || OwnManInTeam() || (own && (own->FStates & kSummonBusyState));
}

// A busy character refuses without asking the player; otherwise the question opens and
// AnswerSummon gets the choice.
void Summons(TPayloadReader& R) {
  R.Seek(1);
  const int32_t summoner = R.Count32();
  if (OwnCharacterBusy()) {
    std::string busy;
    // The reply is built as a whole message of seven bytes, request number first: for summoner 258
    // it is 155, 54, 2, 1, 0, 0, 3.
    busy.push_back(static_cast<char>(kContestRequest));
    busy.push_back(static_cast<char>(kSummonAnswerSub));
    busy += PackDWordLE(static_cast<uint32_t>(summoner));
    busy.push_back(static_cast<char>(kSummonBusy));
    if (vr_Commute) vr_Commute->QueueMessage(busy);
    return;
  }
  const std::string prompt = GBK("是否愿意接受『") + NameOf(summoner) + GBK("』") + GBK("的召唤");
  if (vr_ConfirmForm) vr_ConfirmForm->Confirm(summoner, prompt, [](bool OK, int32_t Tag) { AnswerSummon(OK, Tag); });
}

// The summoner's side. Only 2, 3 and 4 give a notice, and the wrong-scene one (4) names nobody,
// though it too needs a known player.
void SummonsAnswer(TPayloadReader& R) {
  R.Seek(1);
  const int32_t id = R.Count32();
  const uint8_t result = R.Byte();
  const Tvr_Player* player = KnownPlayer(id);
  if (!player) return;
  const std::string named = GBK("『") + player->GetName() + GBK("』");
  if (result == 2)
    handler_kit::Notice(named + GBK("不同意被召唤"), 2);
  else if (result == 3)
    handler_kit::Notice(named + GBK("忙碌中..."), 2);
  else if (result == 4)
    handler_kit::Notice(GBK("场景位置不对"));
}

}  // namespace spar_duel_msgs

// Turns the dialog's answer into the reply to the inviter: four id bytes, then 1 for yes or 2 for
// no.
void Tvr_StageCtrl::OnSparInviteAnswer(bool OK, int32_t InviterId) {
  using namespace spar_duel_msgs;
  const uint16_t map = CurrentMap();
  // On a closed map a sparring invitation is always refused.
  const bool barred = IsClosedMap(map);
  const bool accept = OK && !barred;
  const std::string text =
      PackDWordLE(static_cast<uint32_t>(InviterId)) + std::string(1, static_cast<char>(accept ? 1 : 2));
  // Without a command form the answer goes out as one to a single invitation; a stored kind other
  // than 0 or 1 sends nothing.
  const uint8_t kind = vr_CommandForm ? vr_CommandForm->FPendingSparKind : 0;
  if (!vr_MsgSender) return;
  if (kind == 0)
    vr_MsgSender->SendContestCommand(kSingleAnswerSub, text);
  else if (kind == 1)
    vr_MsgSender->SendContestCommand(kTeamAnswerSub, text);
}

namespace contest_families {

// Entry point for these sub-codes. The sub-code is peeked at index 0, and each handler moves the
// reader to byte 1 itself before reading its fields.
void Sparring(Tvr_StageCtrl& Controller, const std::string& Payload) {
  using namespace spar_duel_msgs;
  TPayloadReader r(Payload);
  const uint8_t sub = r.ByteAt(0);
  switch (sub) {
    case 33:
    case 35:
      return SparInvitation(sub, r);
    case 34:
    case 36:
      return ChallengeAnswer(Controller, r);
    case 39:
    case 71:
    case 80:
      return NotOpenYet(sub, r);
    case 90:
      return RingOffer(r);
    case 91:
      return RingAnswer(r);
    case 92:
      return Summons(r);
    case 93:
      return SummonsAnswer(r);
    default:
      return;
  }
}

}  // namespace contest_families

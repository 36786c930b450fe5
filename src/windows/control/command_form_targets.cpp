// The map-click picks of the command panel that start fights: attack,
// challenge, join and watch, the public-enemy catch, the jail break and
// sparring, with the battle start they share, and the emote pick.
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "app/form1.h"
#include "app/stage_ctrl.h"
#include "battle/client/qm.h"
#include "features/economy/jobs/body_gaurd_handle.h"
#include "platform/range_error.h"
#include "ui/marn_ok_cancel_form.h"
#include "ui/ok_cancel_form.h"
#include "windows/control/command_form.h"
#include "windows/control/command_form_targets_world.h"
#include "windows/items/choice_spar.h"
#include "world/people/group.h"
#include "world/people/group_manager.h"
#include "world/scene/scene_ctrl.h"

namespace cmd_fight_picks {

using namespace cmd_targets;

// Attacking a player, challenging and catching a public enemy are refused on these maps. Robbing a
// cart uses the shorter list below, so 1310 bars an attack on a player but not on a cart.
constexpr std::array<int32_t, 8> kInnMaps = {1309, 1310, 2822, 2823, 3309, 3310, 3320, 3321};
// Inns where an escort cart may not be robbed.
constexpr std::array<int32_t, 3> kCartInnMaps = {1309, 3309, 3320};
// Consulted by AttackTarget for players; challenges and sparring do not look at it.
constexpr std::array<int32_t, 10> kNoAttackMaps = {1312, 1315, 2804, 2827, 3312, 3315, 8107, 8116, 8117, 8122};
constexpr int32_t kHarbourMap = 66;
// On this map an attack on a player starts without the warning question.
constexpr int32_t kInstantPkMap = 1801;
constexpr int32_t kDeathDuelMap = 2807;
constexpr int32_t kDeathDuelItem = 37840;
constexpr int32_t kDuelCardKind = 105;
constexpr int32_t kWaitSeconds = 60;

// The size is a template parameter so that map lists of different lengths share one search.
template <size_t N>
bool Listed(const std::array<int32_t, N>& List, int32_t Map) {
  return std::find(List.begin(), List.end(), Map) != List.end();
}

bool IsInnMap(int32_t Map) {
  return Listed(kInnMaps, Map);
}

bool IsNoAttackMap(int32_t Map) {
  // Both ends of the range count: 10710 and 10713 are barred, 10714 is not.
  return Listed(kNoAttackMaps, Map) || (Map >= 10710 && Map <= 10713);
}

bool ContestRunning() {
  return vr_StageCtrl && vr_StageCtrl->FContestRunning != 0;
}

// Robbing an escort takes at least this much combat experience.
constexpr int32_t kRobberyExperience = 100000;

int32_t ArmedCursorKind() {
  // Without a cursor the kind is 0, which matches none of the kinds tested in this file.
  return vr_Cursor ? vr_Cursor->Kind : 0;
}

void StopOwnMan() {
  if (Tvr_Man* own = OwnMan()) own->StopMove();
}

// A man who rides a public vehicle or is aboard a ship is out of reach.
bool Unreachable(const Tvr_Man& Man) {
  return Man.FPublicCart != 0 || Man.FBoatGuest != 0;
}

// The waiting dialog of a sparring request: SparWaitAnswer withdraws the
// challenge by the tag (0 sparring, 1 team challenge, 2 duel card).
void ShowWaiting(int32_t Tag, const std::string& Text, int32_t CancelLeft) {
  if (!vr_OKCancelForm) return;
  // SparWaitAnswer receives the tag back, so the tag must fit the request sent along with the
  // dialog.
  vr_OKCancelForm->ConfirmTimed(Tag, Text, SparWaitAnswer, kWaitSeconds);
  // Hidden through the widget, so that the window manager drops the focus
  // the question gave OK.
  if (vr_OKCancelForm->OkButton) vr_OKCancelForm->OkButton->SetVisible(false);
  vr_OKCancelForm->FButton2.SetLeft(CancelLeft);
}

void MarkChallengePending() {
  if (vr_StageCtrl) vr_StageCtrl->FChallengePending = 1;
}

}  // namespace cmd_fight_picks

// The common end of the fight picks. B tells them apart: 1 attack, 2 challenge, 5 join, 6 watch, 7
// public enemy, 8 many-sided join. D is 1 for a man and 0 for an NPC. Watching alone passes 2 for
// C and 0 for E. Second is the NPC's number on the map, or 0 for a man.
void Tvr_CommandForm::StartBattle(int32_t Target, uint8_t A, uint8_t B, uint8_t C, uint8_t D, uint8_t E,
                                  int32_t Second) {
  using namespace cmd_fight_picks;
  // Walking and the armed pick end even when the guard below stops the request. Callers that
  // depend on the cursor kind must therefore read it before they come here.
  StopOwnMan();
  ResetCursor();
  // Without the battlefield's start record nothing can be asked.
  if (!QM || !vr_SceneCtrl || !vr_MsgSender) return;
  int32_t target = Target;
  vr_SceneCtrl->SetBattleOrigin(target, A, E, C, B, D);
  const TQM& q = *QM;
  // The values sent are read from QM after SetBattleOrigin has run, not taken straight from the
  // arguments, so the two calls must keep this order.
  SendBattleStart(target, {q.FReqAction, q.FReqOptB, q.FReqOptA, q.FReqKind, q.FReqFlagA, q.FReqFlagB}, q.FBattleMap,
                  q.FReqSeed, 0, Second);
}

void Tvr_CommandForm::PerformEmote(int32_t EmoteId) {
  using namespace cmd_targets;
  FEmoteNo = vd::Narrow<uint8_t>(EmoteId);
  const Tvr_Man* clicked = ClickedMan();
  // A click that hits no man sends 0 as the target; the emote is then still shown on the own man
  // at once.
  const int32_t target = clicked ? clicked->FId : 0;
  std::array<int32_t, 256> ids{};
  // A byte count reaches 255 at most, so the span built from it stays inside the 256 entries.
  uint8_t count = 0;
  if (vr_Mans) vr_Mans->CollectNearbyIds(ids, count);
  // The server shows an emote at the own man to everyone, him included.
  Tvr_Man* own = OwnMan();
  if (own && target != own->FId) own->ShowEmote(FEmoteNo, target);
  if (vr_MsgSender) vr_MsgSender->SendCommandAction(target, FEmoteNo, std::span<const int32_t>(ids.data(), count));
}

// Sends a map click on to the pick that the cursor is armed for. Other kinds, such as 10 and the
// duel card's 105, do nothing here.
void Tvr_CommandForm::PickByCursorKind(int32_t Button, uint32_t Shift) {
  switch (cmd_fight_picks::ArmedCursorKind()) {
    case 1:
      ChallengeTarget(Button, Shift);
      break;
    case 2:
      AttackTarget(Button, Shift);
      break;
    case 6:
      JoinBattleTarget(Button, Shift);
      break;
    case 12:
      WatchBattleTarget(Button, Shift);
      break;
    case 31:
      JoinManySidedTarget(Button, Shift);
      break;
    default:
      break;
  }
}

// Looks for a man first, then an NPC, a hunter and a cart, and the first one found decides the
// outcome. A refused man therefore does not let the click through to a creature behind him.
void Tvr_CommandForm::AttackTarget(int32_t /*Button*/, uint32_t /*Shift*/) {
  using namespace cmd_fight_picks;
  if (!HoverObject()) return;
  const int32_t map = CurrentMap();
  if (map == kHarbourMap) Notice(GBK("港口禁止战斗"));
  const int32_t kind = ArmedCursorKind();
  if (Tvr_Man* man = ClickedMan()) {
    // A player is attacked only with kind 2: the PK command's kind 10 turns
    // into it while Ctrl is held, so a plain click aimed at a creature in a
    // crowd never asks to fight the player standing in front of it.
    if (kind != 2 || (Form1 && Form1->FServerKind[2])) return;
    // The refusals form one chain, so a single notice appears. The robbery test stands first:
    // someone short of experience who clicks an escort inside an inn is told about the experience,
    // not about the inn.
    if (TVQ_BodyGaurdHandle::EscortGoodsKind(1, man) == 2 &&
        TVQ_BodyGaurdHandle::CompareCombatExp(kRobberyExperience) == 0) {
      Notice(GBK("实战经验不足100000,无法劫镖"));
    } else if (IsInnMap(map)) {
      Notice(GBK("客栈内无法攻击"));
    } else if (IsNoAttackMap(map)) {
      Notice(GBK("该场景无法攻击"));
    } else if (ContestRunning()) {
      Notice(GBK("比赛中无法PK其他玩家"));
    } else {
      const int32_t target = man->GetAttackTargetId();
      if (target == -1) return;
      if (map == kInstantPkMap) {
        // Passing true skips the question but not the checks in ConfirmAttackPlayer.
        ConfirmAttackPlayer(true, target);
        return;
      }
      StopOwnMan();
      ResetCursor();
      // The man's id travels as the dialog's tag and comes back to ConfirmAttackPlayer, so no
      // pointer to him is kept while the question is open.
      if (vr_ConfirmForm)
        vr_ConfirmForm->Confirm(target, GBK("PK其它玩家会有严重后果，确定要攻击吗？"),
                                [this](bool OK, int32_t Tag) { ConfirmAttackPlayer(OK, Tag); });
    }
    return;
  }
  // The test for event figures works by 16-bit wrap-around: 60028 + 5508 is 65536 and becomes 0,
  // 60063 becomes 35, and 60064 becomes 36 and passes on.
  if (Tvr_NPC* npc = ClickedNpc()) {
    // The event figures 60028..60063 are never fought.
    if (static_cast<uint16_t>(npc->FKind + 5508) < 36) return;
    // Class 0 is excluded because a player without a school also has 0 and would otherwise match
    // each NPC without a class.
    if (npc->FNpcClass != 0 && npc->FNpcClass == OwnSchool()) {
      // Kind 10 is enough for the creatures further down, but an NPC of the own school takes kind
      // 2, as a player does.
      if (kind != 2) return;
      StopOwnMan();
      // The tag is the NPC's number on the map, not its kind; ConfirmAttackSchoolNpc looks the
      // kind up from it.
      if (vr_ConfirmForm)
        vr_ConfirmForm->Confirm(npc->FNumber, GBK("PK同门派NPC会有严重后果，确定要攻击吗？"),
                                [this](bool OK, int32_t Tag) { ConfirmAttackSchoolNpc(OK, Tag); });
      return;
    }
    const uint8_t school = npc->FNpcClass;
    if ((kind == 2 || kind == 10) && ((school >= 10 && school <= 40) || (school >= 56 && school <= 64))) {
      // The pick ends here even if the kind below 10000 then prevents the fight.
      ResetCursor();
      if (npc->FKind < 10000) return;
      StartBattle(npc->FKind, 1, 1, 0, 0, 1, npc->FNumber);
    }
    return;
  }
  if (Tvr_Hunter* hunter = ClickedHunter()) {
    // A hunter is struck directly, without StartBattle, and the cursor stays armed for the next
    // click.
    if (vr_HunterManager) hunter->Strike(*vr_HunterManager);
    return;
  }
  if (Tvr_Car* cart = ClickedCart()) {
    if (TVQ_BodyGaurdHandle::EscortGoodsKind(1, cart->FOwner) != 2) return;
    if (TVQ_BodyGaurdHandle::CompareCombatExp(kRobberyExperience) == 0) {
      Notice(GBK("实战经验不足100000,无法劫镖"));
    } else if (Listed(kCartInnMaps, map)) {
      Notice(GBK("客栈内无法攻击"));
    } else if (ContestRunning()) {
      Notice(GBK("比赛中无法PK其他玩家"));
    } else {
      // The fight is with the cart's owner, so his id goes through the same confirmation as a
      // direct attack on a player.
      const int32_t target = cart->GetOwnerTargetId();
      if (target == -1) return;
      StopOwnMan();
      ResetCursor();
      if (vr_ConfirmForm)
        vr_ConfirmForm->Confirm(target, GBK("是否要劫走玩家的镖?"),
                                [this](bool OK, int32_t Tag) { ConfirmAttackPlayer(OK, Tag); });
    }
  }
}

void Tvr_CommandForm::ConfirmAttackPlayer(bool OK, int32_t TargetId) {
  using namespace cmd_fight_picks;
  if (!OK || !vr_Mans) return;
  const Tvr_Man* target = vr_Mans->ManAt(vr_Mans->IndexOfId(TargetId));
  // Looked up and tested anew, because the man may have left or boarded something while the
  // question was open.
  if (!target || Unreachable(*target)) return;
  if (IsMerchantCode(target->GetFaceCode())) {
    Notice(GBK("无法攻击商人"));
    return;
  }
  // Either pill timer running is enough to refuse. A missing role or timer counts as not running.
  const bool potion = vr_Role1 && ((vr_Role1->FTrainingPillTimer && vr_Role1->FTrainingPillTimer->FRunning) ||
                                   (vr_Role1->FInnerPillTimer && vr_Role1->FInnerPillTimer->FRunning));
  if (potion) {
    Notice(GBK("药效期间内，不得PK其他玩家"));
    return;
  }
  if (!vr_Mans->CanWalkToMan(TargetId)) return;
  StartBattle(TargetId, 1, 1, 0, 1, 1, 0);
}

void Tvr_CommandForm::ConfirmAttackSchoolNpc(bool OK, int32_t MapCode) {
  using namespace cmd_fight_picks;
  if (!OK || MapCode == -1) return;
  // The NPC may have vanished during the question; -1 then ends the matter quietly, as it does
  // without an NPC manager.
  const int32_t code = vr_NPCManager ? vr_NPCManager->KindOfNumber(MapCode) : -1;
  if (code == -1) return;
  ResetCursor();
  if (code < 10000) return;
  StartBattle(code, 1, 1, 0, 0, 1, MapCode);
}

void Tvr_CommandForm::ChallengeTarget(int32_t /*Button*/, uint32_t /*Shift*/) {
  using namespace cmd_fight_picks;
  const int32_t map = CurrentMap();
  if (map == kHarbourMap) Notice(GBK("港口禁止战斗"));
  Tvr_Man* man = ClickedMan();
  if (!man) return;
  if (IsInnMap(map)) {
    Notice(GBK("客栈内无法攻击"));
    return;
  }
  if (IsMerchantCode(man->GetFaceCode())) {
    Notice(GBK("无法对商人进行叫战"));
    return;
  }
  // A man who may not be fought (-1) is no target for a challenge either.
  const int32_t target = man->GetAttackTargetId();
  // Goes out without a question, unlike an attack.
  if (target != -1) StartBattle(target, 1, 2, 0, 1, 1, 0);
}

void Tvr_CommandForm::JoinBattleTarget(int32_t /*Button*/, uint32_t /*Shift*/) {
  Tvr_Man* man = cmd_targets::ClickedMan();
  // No man under the cursor and a man who cannot be joined both give -1, so one test covers both.
  // The many-sided join and watching work the same way.
  const int32_t target = man ? man->GetMode2TargetId() : -1;
  if (target != -1) StartBattle(target, 1, 5, 0, 1, 1, 0);
}

void Tvr_CommandForm::JoinManySidedTarget(int32_t /*Button*/, uint32_t /*Shift*/) {
  Tvr_Man* man = cmd_targets::ClickedMan();
  const int32_t target = man ? man->GetMode2TargetId() : -1;
  if (target != -1) StartBattle(target, 1, 8, 0, 1, 1, 0);
}

void Tvr_CommandForm::WatchBattleTarget(int32_t /*Button*/, uint32_t /*Shift*/) {
  Tvr_Man* man = cmd_targets::ClickedMan();
  const int32_t target = man ? man->GetMode2TargetId() : -1;
  if (target != -1) StartBattle(target, 1, 6, 2, 1, 0, 0);
}

// First of two steps: it sends a request and remembers the man's slot. The fight itself starts in
// CatchPublicEnemyBattle.
void Tvr_CommandForm::CatchPublicEnemy(int32_t /*Button*/, uint32_t /*Shift*/) {
  using namespace cmd_fight_picks;
  if (!HoverObject()) return;
  Tvr_Man* man = ClickedMan();
  if (man && IsInnMap(CurrentMap())) {
    Notice(GBK("客栈内无法攻击"));
    return;
  }
  if (!man || man == OwnMan()) {
    Notice(GBK("欲抓拿门派公敌请点选玩家"));
    return;
  }
  if (OwnSchool() == 0) {
    Notice(GBK("你目前未加入任何门派，不可使用抓拿公敌指令"));
    return;
  }
  const int32_t target = man->GetAttackTargetId();
  if (target == -1) return;
  // Stored before the request goes out, so that the second step finds the man without another
  // click.
  FManSlot = vr_Mans ? vr_Mans->IndexOfId(man->FId) : -1;
  if (vr_MsgSender) vr_MsgSender->SendCmd139_3(target);
}

void Tvr_CommandForm::CatchPublicEnemyBattle() {
  using namespace cmd_fight_picks;
  const Tvr_Man* man = vr_Mans ? vr_Mans->ManAt(FManSlot) : nullptr;
  if (!man) return;
  // Asked again because the man's state may have changed since the request; he must also be within
  // walking reach now.
  const int32_t target = man->GetAttackTargetId();
  if (target == -1 || !vr_Mans->CanWalkToMan(target)) return;
  StartBattle(target, 1, 7, 0, 1, 1, 0);
}

// Uses the NPC under the cursor at the moment of the call and passes the same values as an attack
// on a creature, but tests neither class nor cursor kind.
void Tvr_CommandForm::BreakOutBattle() {
  const Tvr_NPC* npc = cmd_targets::ClickedNpc();
  if (!npc || npc->FKind < 10000) return;
  StartBattle(npc->FKind, 1, 1, 0, 0, 1, npc->FNumber);
}

// Chooses one of three requests: a duel card when the cursor carries one, a team challenge when
// the own man is in a group, otherwise single sparring. Each opens the waiting dialog, sends, and
// then marks the challenge as pending.
void Tvr_CommandForm::SparTarget(int32_t /*Button*/, uint32_t /*Shift*/) {
  using namespace cmd_fight_picks;
  Tvr_Man* man = ClickedMan();
  if (!man) return;
  const int32_t target = man->GetAttackTargetId();
  if (target == -1 || target == OwnManId()) return;
  if (IsMerchantCode(man->GetFaceCode())) {
    Notice(GBK("无法与商人进行切磋"));
    return;
  }
  const Tvr_Man* own = OwnMan();
  // A team is a travelling group; a disbanded one leaves only its id.
  const bool inTeam = own && own->FGroup != nullptr;
  if (ArmedCursorKind() == kDuelCardKind) {
    // A duel card is for single players; a team member is turned away without a notice.
    if (inTeam) return;
    ShowWaiting(2, GBK("等待对方回应中，需扣除一张比武帖"), 70);
    SendDuelCardInvite(target);
    MarkChallengePending();
    return;
  }
  if (inTeam) {
    // The leader alone may challenge for a team, and the group must be known with at least one
    // member.
    if (own->FGroupLeader == 0) {
      Notice(GBK("你不是队长"));
      return;
    }
    const Tvr_Group* group = vr_GroupManager ? vr_GroupManager->FOwnGroup : nullptr;
    if (!group || group->FCount < 1) {
      Notice(GBK("人数不对"));
      return;
    }
    ShowWaiting(1, GBK("等待对方回应中"), 100);
    SendRaw(WithId(Bytes2(0x9B, 23), target));
    MarkChallengePending();
    return;
  }
  std::string text = GBK("等待对方回应中");
  if (CurrentMap() == kDeathDuelMap) {
    if (!vr_Role1 || !vr_Role1->HasItemCount(kDeathDuelItem, 0, 1)) {
      // Without the item the dialog merely shows the reason: nothing is sent and no challenge is
      // marked as pending.
      ShowWaiting(0, GBK("没有生死帖，无法进行生死擂台赛"), 70);
      return;
    }
    text += GBK("，需扣除一张生死帖");
  }
  ShowWaiting(0, text, 70);
  // Second byte 20 asks for single sparring; the team challenge above differs by sending 23.
  SendRaw(WithId(Bytes2(0x9B, 20), target));
  MarkChallengePending();
}

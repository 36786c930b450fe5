// The scene trigger runner: the head of the pending-effect queue is carried
// out by its kind. A branch either drops the effect before it returns or
// leaves it at the head, the runner busy, until the window, game, battle or
// server answer it started drops it.
#include "world/scene/scene_ctrl_run_effect.h"

#include <string>
#include <vector>

#include "base/file_log.h"
#include "features/economy/shop/keld_store.h"
#include "features/sea/boat_manager.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "platform/range_error.h"
#include "ui/cursor.h"
#include "ui/now_time.h"
#include "windows/items/talk_form.h"
#include "world/own/man_effect_frames.h"
#include "world/own/role.h"
#include "world/people/player_manager.h"
#include "world/scene/keld_event_pack.h"
#include "world/scene/keld_obj_array.h"
#include "world/scene/scene_ctrl.h"

namespace run_effect_detail {

using scene_triggers::HasMerchantFigure;
using scene_triggers::InRestrictedIdRange;
using scene_triggers::Notice;
using scene_triggers::OwnMan;

using scene_triggers::NoticeUnlessShown;

std::string TextOf(int32_t Id) {
  return Keld_Event ? Keld_Event->GetText(Id) : std::string();
}

void SetTalkOpen() {
  if (Keld_Event) Keld_Event->CloseFight = true;
}

// Talk pages, one per text number; -1 is an empty page.
void RunTalkPages(const TKeld_Effect& E, TKeld_EventSource Source) {
  SetTalkOpen();
  vr_TalkForm->Clear();
  std::vector<std::string> pages;
  pages.reserve(E.Texts.size());
  for (int32_t id : E.Texts) pages.push_back(id == -1 ? std::string() : TextOf(id));
  vr_TalkForm->SetSpeakerNpc(Source);
  vr_TalkForm->SetSpeakerName(Source.Name());
  vr_TalkForm->SetPages(static_cast<int32_t>(pages.size()), pages);
  // Waits: closing the talk window drops the effect.
}

// The number a battle effect of a roaming creature names to the battle start:
// the creature object's slot.
uint16_t ObjectBattleSlot() {
  if (!Keld_Event || !Keld_Event->FromHunter) return 0;
  const TKeld_Object* object = Keld_Event->CurrentObject.Object();
  return object ? static_cast<uint16_t>(object->Slot) : 0;
}

void RunBattle(Tvr_SceneCtrl& S, const TKeld_Effect& E, TKeld_EventSource Source) {
  Tvr_Man* own = OwnMan();
  const int32_t id = scene_triggers::OwnId();
  if (!own || InRestrictedIdRange() || id == 1066 || HasMerchantFigure()) return S.PopPendingEffect();
  // The contest NPCs close by the own player's school.
  const uint16_t school = own->FPlayer ? own->FPlayer->FSchoolId : 0;
  if (S.IsContestSignUpClosed(E.War.BattleId) || S.IsContestNpcClosed(school, Source.Name())) {
    Notice(GBK("目前非报名时间"));
    return S.PopPendingEffect();
  }
  if (scene_triggers::IsTeamLeader() && E.War.BattleId == 46099) {
    Notice(GBK("请解散队伍"));
    return S.PopPendingEffect();
  }
  if (scene_triggers::IsTeamMember()) return S.PopPendingEffect();
  if (vr_MsgSender) vr_MsgSender->SendCmd111(E.EventIndex, E.Index);
  own->StopMove();
  S.FBattleAsked = 1;
  S.FBattleAskTime = vr_NowTime;
  S.StartObjectBattle(static_cast<uint16_t>(E.Index), own->GetX(), own->GetY(), own->FDir, ObjectBattleSlot());
  if (vr_Role1) {
    vr_Role1->FEventBattleFlag = 0;
    vr_Role1->FEventBattleValue = 0;
  }
  // Waits: the battlefield drops the effect when the battle begins.
}

// The choice talks that merchants are never offered.
bool IsMerchantBarredChoice(int32_t Number) {
  static constexpr int32_t kBarred[] = {10053, 10235, 11001, 12021, 15004, 15112, 19004, 19098, 23001, 23115, 25001,
                                        25028, 26001, 32040, 33005, 33012, 36007, 36152, 45383, 54225, 54267, 54274};
  for (int32_t n : kBarred)
    if (n == Number) return true;
  return false;
}

// A choice talk's text number that keeps the talk window's first page.
constexpr int32_t kKeepFirstPageText = 54186;

void RunChoiceTalk(Tvr_SceneCtrl& S, const TKeld_Effect& E, TKeld_EventSource Source) {
  if (HasMerchantFigure() && IsMerchantBarredChoice(E.Number)) return S.PopPendingEffect();
  if (S.FMapId == 9804 && Source.NpcKind() == 39025 && !vr_BoatManager) {
    Notice(GBK("要先领船出海喔!"));
    return S.PopPendingEffect();
  }
  SetTalkOpen();
  std::string firstPage = vr_TalkForm->FPages[0];
  vr_TalkForm->Clear();
  if (E.Number != kKeepFirstPageText) firstPage = TextOf(E.Number);
  std::vector<std::string> replies;
  replies.reserve(E.Choices.size());
  for (const Choice& c : E.Choices) replies.push_back(TextOf(c.TextId));
  vr_TalkForm->SetSpeakerName(Source.Name());
  vr_TalkForm->SetFirstPage(firstPage);
  vr_TalkForm->SetSpeakerNpc(Source);
  vr_TalkForm->SetReplies(static_cast<int32_t>(replies.size()), replies);
  vr_TalkForm->ShowWithCallback([&S](int32_t Index) { S.RunChosenEvent(static_cast<uint32_t>(Index)); });
}

void RunShop(Tvr_SceneCtrl& S, const TKeld_Effect& E) {
  if (InRestrictedIdRange()) return S.PopPendingEffect();
  // The goods of the shop asked for replace those of an earlier one.
  delete vr_KeldStore;
  vr_KeldStore = new TKeld_Store();
  vr_KeldStore->FShopNumber = E.Number;
  vr_KeldStore->FSceneEffectWaits = true;
  if (vr_MsgSender) vr_MsgSender->SendOpenShop(E.Number);
  // Waits: the shop window drops the effect when it closes.
}

void RunPractice(Tvr_SceneCtrl& S, const TKeld_Effect& E) {
  if (vr_Cursor) {
    vr_Cursor->LoadEffectCursor(E.Number);
    vr_Cursor->SetKind(15);
    vr_Cursor->SetActionMode(true);
  }
  S.FActionTime = vr_NowTime;
  S.FActionOn = 1;
  Notice(GBK("修练中........"));
  // Waits: the practice timer of the frame update ends the action and drops it.
}

void RunPagedTalk(const TKeld_Effect& E) {
  SetTalkOpen();
  vr_TalkForm->Clear();
  vr_TalkForm->FSequence = 1;
  std::vector<int32_t> speakers;
  std::vector<std::string> texts;
  for (const CodeValue& page : E.AttrList) {
    const bool empty = page.Value == -1;
    speakers.push_back(empty ? 0 : page.Code);
    texts.push_back(empty ? std::string() : TextOf(page.Value));
  }
  vr_TalkForm->ShowNpcSequence(static_cast<int32_t>(texts.size()), speakers, texts);
}

void RunComposedChoices(Tvr_SceneCtrl& S, const TKeld_Effect& E, TKeld_EventSource Source) {
  Keld_Event->SpareEffect.Clear();
  Keld_Event->SpareEffect.Number = E.Number;
  // Nothing would be asked of the server, so no reply would ever end the
  // effect: an empty list is done at once.
  if (E.Events.empty()) return S.PopPendingEffect();
  // The events may queue further effects; the head's lists are read from a copy.
  const std::vector<int32_t> events = E.Events;
  for (int32_t event : events) Keld_Event->RunEvent(event, Source);
  // Waits: the server's reply shows the composed talk, whose closing drops it.
}

void RunAura(Tvr_SceneCtrl& S, const TKeld_Effect& E) {
  Tvr_Man* own = OwnMan();
  if (E.Value == 680 && own) {
    LoadManAuraFrames(*own);
    own->FTripleFx = 1;
  }
  S.PopPendingEffect();
}

// True for the kinds that read their source, or a list of the effect, without
// which they cannot run: such an effect is dropped unrun.
bool LacksWhatItReads(const TKeld_Effect& E, const TKeld_EventSource& Source) {
  switch (E.Kind) {
    case 1:
      return Source.Empty() || E.Texts.empty();
    case 2:
    case 11:
    case 15:
      return Source.Empty();
    case 9:
      return Source.Empty() || E.Choices.empty();
    case 16:
      return Source.Empty() || E.Events.empty();
    case 28:
      return E.AttrList.empty();
    default:
      return false;
  }
}

// The kinds that need the talk window or the event pack.
bool LacksWindow(uint8_t Kind) {
  switch (Kind) {
    case 1:
    case 9:
    case 28:
      return !vr_TalkForm || !Keld_Event;
    case 11:
    case 16:
    case 32:
    case 34:
      return !Keld_Event;
    default:
      return false;
  }
}

void RunHead(Tvr_SceneCtrl& S) {
  // The head effect stays owned by the queue while its branch runs: a copy
  // keeps its fields valid should a branch pop or append.
  const TKeld_Effect E = *S.FEffects.front();
  const TKeld_EventSource source = S.FEffectSources.front();
  if (LacksWhatItReads(E, source) || LacksWindow(E.Kind)) return S.PopPendingEffect();
  switch (E.Kind) {
    case 1:
      return RunTalkPages(E, source);
    case 2:
      return RunBattle(S, E, source);
    case 3:
      return S.RunMapChange();
    case 9:
      return RunChoiceTalk(S, E, source);
    case 10:
      return RunShop(S, E);
    case 11:
      Keld_Event->RunEvent(E.Value, source);
      return S.PopPendingEffect();
    case 14:
      NoticeUnlessShown(TextOf(E.Number));
      return S.PopPendingEffect();
    case 15:
      return scene_triggers::RunTeacher(S);
    case 16: {
      const uint32_t i = vd::Rng().Next(static_cast<uint32_t>(E.Events.size()));
      Keld_Event->RunEvent(E.Events[i], source);
      return S.PopPendingEffect();
    }
    case 18:
    case 26:
      return scene_triggers::RunStageGame(S);
    case 19:
      return S.RunNpcCommand();
    case 20:
      return RunPractice(S, E);
    case 22:
      if (vr_MsgSender) vr_MsgSender->SendCmd111(E.EventIndex, E.Index);
      return S.PopPendingEffect();
    case 25:
      if (InRestrictedIdRange()) return S.PopPendingEffect();
      if (vr_MsgSender) vr_MsgSender->SendDiceTable(1);
      return;  // waits: the dice game drops it
    case 27:
      return S.RunFeatureWindow();
    case 28:
      return RunPagedTalk(E);
    case 32:
      return RunComposedChoices(S, E, source);
    case 34:
      // Adds a reply to the composed talk and waits.
      Keld_Event->SpareEffect.AddChoice(E.Number, E.Value);
      return;
    case 35:
      return RunAura(S, E);
    default:
      // 4, 5, 13, 17, 21, 23 complete at once; kinds without a branch are dropped.
      return S.PopPendingEffect();
  }
}

}  // namespace run_effect_detail

void Tvr_SceneCtrl::RunEffect() {
  FEffectRunning = 1;
  if (FEffectCount <= 0 || FEffects.empty()) return PopPendingEffect();
  const TKeld_Effect* head = FEffects.front().get();
  const uint8_t kind = head->Kind;
  try {
    run_effect_detail::RunHead(*this);
  } catch (const vd::RangeError& e) {
    // An effect whose values do not fit its request would otherwise stay at
    // the head with the runner busy until the next map change.
    WriteErrorLog("scene effect of kind " + std::to_string(kind) + " dropped: " + e.what());
    if (!FEffects.empty() && FEffects.front().get() == head) PopPendingEffect();
  }
}

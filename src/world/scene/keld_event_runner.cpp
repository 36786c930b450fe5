// The event runner: whether an event of the current map may run, and then
// either its effects are queued on the scene controller or the server is
// asked to verify the event first.
#include <charconv>

#include "app/stage_ctrl.h"
#include "base/file_log.h"
#include "base/settings.h"
#include "battle/client/qm.h"
#include "data/item_table.h"
#include "features/professions/high_level_skill.h"
#include "features/sea/boat_manager.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "platform/range_error.h"
#include "platform/text_format.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "world/own/role.h"
#include "world/people/man_manager.h"
#include "world/people/merchant_code.h"
#include "world/people/npc_manager.h"
#include "world/scene/keld_event_pack.h"
#include "world/scene/keld_obj_array.h"
#include "world/scene/scene_ctrl.h"

namespace keld_event_runner_detail {

std::string AccountName() {
  return vr_StageCtrl ? vr_StageCtrl->Account : std::string();
}

// Appends the account name as the last argument, so each format passed here must end with a %s for
// it that the caller does not supply.
template <class... Args>
void RunnerLog(const char* Format, const Args&... A) {
  WriteInfoLog(vd::Format(Format, A..., AccountName()));
}

// Null until the people manager and the own man exist; the helpers below turn that into 0 or a
// default, so their callers need no test of their own.
Tvr_Man* RunnerOwnMan() {
  return vr_Mans ? vr_Mans->MyRole : nullptr;
}
int32_t RunnerOwnId() {
  const Tvr_Man* m = RunnerOwnMan();
  return m ? m->FId : 0;
}
uint8_t RunnerOwnFigure() {
  const Tvr_Man* m = RunnerOwnMan();
  return m ? m->GetFigureCode() : 0;
}
bool RunnerMerchant() {
  const uint8_t code = RunnerOwnFigure();
  return IsMerchantCode(code);
}
// In no team: no living group. A member keeps his group's id when the group
// is disbanded or its leader leaves; only the group itself tells.
bool RunnerInNoTeam() {
  const Tvr_Man* m = RunnerOwnMan();
  return !m || m->FGroup == nullptr;
}
bool MemoryShort() {
  return QM && QM->MemoryNotEnough(false);
}
void SendState(bool Busy) {
  if (!vr_MsgSender) return;
  if (Busy)
    vr_MsgSender->SendStateBusy(5);
  else
    vr_MsgSender->SendStateFree(5);
}

// An encounter refused: the next one needs only the short walk.
void KeepEncounterState() {
  // Only 0 is raised to 1; higher states stay as they are. In state 0 the walk needed is 800, in
  // state 1 it is 50.
  if (vr_Role1 && vr_Role1->EncounterState == 0) vr_Role1->EncounterState = 1;
}

// The encounter chance left by the special item in use (its value at byte
// 179 of the item record lowers it step by step).
int32_t EncounterThreshold() {
  const uint16_t item = vr_Role1 ? vr_Role1->ActiveSpecialItem() : 0;
  const Item3Record* record = item != 0 ? FindItemRecord(item) : nullptr;
  const int32_t v = record ? record->Price : 0;
  if (v == 0) return 50;
  if (v >= 1 && v <= 1000) return 40;
  if (v >= 1001 && v <= 2000) return 30;
  if (v >= 2001 && v <= 3000) return 20;
  if (v >= 3001 && v <= 4000) return 10;
  return 0;
}

// The walked-distance gate of an encounter area; the distance walked (or
// sailed) starts again once it passes.
bool DistanceGatePasses(float Threshold) {
  const TMarn_BoatManager* boats = vr_BoatManager;
  if (boats && boats->HasOwnShip() && boats->FAtSea != 0 && boats->FOwnShipId == RunnerOwnId()) {
    // At sea on the own ship the distance sailed counts and the limit is 800 whatever Threshold
    // says, so state 1 brings no shorter way here. Ship state 7 refuses without resetting the
    // distance.
    if (!(boats->FTravelled >= 800) || boats->FOwnShip->FState == 7) return false;
    vr_BoatManager->FTravelled = 0;
    return true;
  }
  // A refusal leaves the distance alone, so it goes on adding up until a later call passes.
  if (!vr_Role1 || !(vr_Role1->EncounterDistance >= Threshold)) return false;
  vr_Role1->EncounterDistance = 0;
  return true;
}

// The parsed decimal event number of the test command; false for no number.
bool ParseEventNumber(const std::string& Text, int32_t& Out) {
  size_t b = Text.find_first_not_of(' ');
  size_t e = Text.find_last_not_of(' ');
  if (b == std::string::npos) return false;
  const char* first = Text.data() + b;
  const char* last = Text.data() + e + 1;
  // from_chars takes neither leading blanks nor a plus sign, hence the trimming above. Requiring
  // ptr to reach last refuses "12x", and a number too large for 32 bits comes back as an error. A
  // minus sign is accepted, so the caller tests for negative numbers itself.
  auto [ptr, ec] = std::from_chars(first, last, Out);
  return ec == std::errc() && ptr == last;
}

}  // namespace keld_event_runner_detail

// The refusals run from the general to the particular: a pending answer, a running battle, an open
// talk, a scene change, then the object's own kind. None of them queues the attempt for later; the
// caller has to try again.
bool TKeld_EventPack::Happen(int32_t ObjID, TKeld_EventSource Source) {
  using namespace keld_event_runner_detail;
  // Cleared before the refusals, so after a refused call it does not still tell of an earlier
  // object. Happen1 sets it when an event went through.
  Happened = false;
  // A server answer about an event, or the server's wait release, is awaited.
  if (Busy || FWaitRandom != 0) return false;
  if (FWaitResult) {
    RunnerLog("TKeld_EventPack.Happen(FWaitResult, ObjID=%d)! account=%s", ObjID);
    return false;
  }
  if (CloseFight) {
    RunnerLog("TKeld_EventPack.Happen(CloseFight, ObjID=%d)! account=%s", ObjID);
    return false;
  }
  const Tvr_SceneCtrl* scene = vr_SceneCtrl;
  if (scene && (scene->FWaitWorld != 0 || scene->FChangeAsked != 0)) {
    RunnerLog("TKeld_EventPack.Happen(ObjID=%d, SceChanging=%d, SendChangeScene=%d)! account=%s", ObjID,
              int{scene->FWaitWorld}, int{scene->FChangeAsked});
    return false;
  }
  TKeld_Object* object = Keld_ObjArray ? Keld_ObjArray->At(ObjID) : nullptr;
  if (!object) {
    WriteErrorLog("map event: object " + std::to_string(ObjID) + " outside the object slots");
    return false;
  }
  const int32_t kind = object->objType;
  // Effects still waiting on the scene controller hold back kinds 0 and 3 only; kinds 1 and 2 go
  // on to their own tests.
  if (scene && scene->FEffectCount != 0 && (kind == 0 || kind == 3)) {
    if (kind == 0)
      RunnerLog("TKeld_EventPack.Happen(ObjID=%d, EffCount=%d, objtype=0)! account=%s", ObjID, scene->FEffectCount);
    else
      RunnerLog("TKeld_EventPack.Happen(ObjID=%d, EffCount=%d, objtype=3)! account=%s", ObjID, scene->FEffectCount);
    return false;
  }
  // FromHunter changes only when an event really ran; a failed attempt leaves the mark of the last
  // successful one.
  auto run = [&](TKeld_EventSource From, bool Hunter) {
    const bool ran = object->RunEvents(From);
    if (ran) FromHunter = Hunter;
    return ran;
  };
  switch (kind) {
    case 0:
      RunnerLog("TKeld_EventPack.Happen(objType = %d, ObjID=%d)! account=%s", kind, ObjID);
      return run(Source, false);
    case 1:
      return HappenEncounter(ObjID, *object, Source);
    case 2: {
      RunnerLog("TKeld_EventPack.Happen(objType = %d, ObjID=%d)! account=%s", kind, ObjID);
      const Tvr_Man* own = RunnerOwnMan();
      const int32_t map = own ? own->NowMap : 0;
      // On these maps the test for a full bag below is skipped.
      if (map >= 17011 && map <= 17090) {
        RunnerLog("TKeld_EventPack.Happen(objType(1) = %d, ObjID=%d, vr_Mans.MyRole.NowMap=%d)! account=%s", kind,
                  ObjID, map);
        return run(Source, false);
      }
      // Both limits must be passed: 386 items in all with 286 outside bag 5 is refused, while 386
      // in all with 285 outside it still runs.
      if (vr_Role1 && vr_Role1->TotalItemCount() > 385 && vr_Role1->ItemCountNoBag5() > 285) {
        const std::string full = GBK("身上物品已满");
        // Looks through the notices still queued for the same text, so repeated attempts with a
        // full bag do not pile up copies of it.
        bool waiting = false;
        if (vr_NoteForm)
          for (const Tvr_NoteTicker::TEntry& e : vr_NoteForm->FTicker.Queue) waiting = waiting || e.Text == full;
        if (!waiting && vr_NoteForm) vr_NoteForm->ShowNotice(full, 0);
        return false;
      }
      RunnerLog("TKeld_EventPack.Happen(objType(2) = %d, ObjID=%d)! account=%s", kind, ObjID);
      return run(Source, false);
    }
    case 3:
      RunnerLog("TKeld_EventPack.Happen(objType = %d, ObjID=%d)! account=%s", kind, ObjID);
      if (RunnerMerchant()) {
        RunnerLog("TKeld_EventPack.Happen(items[%d].objType=%d, FBody=%d)! account=%s", ObjID, kind,
                  int{RunnerOwnFigure()});
        return false;
      }
      // The map object itself is handed on as the source here, not the caller's Source as for the
      // other kinds, so it becomes the current object and its effects are queued with it.
      return run(object, true);
    default:
      return false;
  }
}

// Tests that refuse before the distance gate cost the player nothing. Once the gate has passed,
// the walked distance is back at 0, so most later refusals call KeepEncounterState to make the
// next attempt need 50 instead of 800.
bool TKeld_EventPack::HappenEncounter(int32_t ObjID, TKeld_Object& Object, TKeld_EventSource Source) {
  using namespace keld_event_runner_detail;
  auto run = [&] {
    const bool ran = Object.RunEvents(Source);
    if (ran) FromHunter = false;
    return ran;
  };
  if (RunnerMerchant()) {
    RunnerLog("TKeld_EventPack.Happen(items[%d].objType=%d, FBody=%d)! account=%s", ObjID, int{Object.objType},
              int{RunnerOwnFigure()});
    return false;
  }
  const int32_t id = RunnerOwnId();
  if (id >= 90 && id <= 400) {
    RunnerLog("TKeld_EventPack.Happen(ID=%d)! account=%s", id);
    return false;
  }
  if (!vr_Role1) return false;
  Tvr_Role& role = *vr_Role1;
  // States above 1 skip both the item's chance and the distance gate and go straight to the
  // refusals below.
  if (role.EncounterState <= 1) {
    // An item in continuous use (the server's in-use announcement) may meet
    // its encounter at once, one time in a hundred.
    if (role.EncounterState == 0 && vr_HighLevelSkill && vr_HighLevelSkill->ItemInUse() && RollPercent() == 99)
      return run();
    if (!DistanceGatePasses(role.EncounterState == 0 ? 800.0f : 50.0f)) return false;
  }
  const Tvr_Man* own = RunnerOwnMan();
  // Mode 1 refuses only while the own man has a horse; without one the other tests decide.
  if (own && own->FHorse && role.EncounterMode == 1) {
    KeepEncounterState();
    return false;
  }
  // Hours 0 to 2 count as daylight; without a scene controller it is not day, and the next test
  // cannot refuse.
  const bool daylight = vr_SceneCtrl && vr_SceneCtrl->FHour <= 2;
  // All four must hold together: the item in this equipment place, open country, daylight and no
  // team. With any one missing the encounter goes on to the next test.
  if (role.FEquip[2].ItemId == 27068 && IsOpenCountryMap() && daylight && RunnerInNoTeam()) {
    KeepEncounterState();
    return false;
  }
  if (role.FGuardianSmoke != 0 && IsOpenCountryMap() && RunnerInNoTeam()) {
    // Rolls 0 to 5 let the encounter through, 6 in 1000. This applies at any hour, and a passing
    // roll skips the object's own chance and the mode rolls.
    if (RollPermille() <= 5) return run();
    KeepEncounterState();
    return false;
  }
  // The comparison lets an equal roll pass: with Chance 30 the rolls 0 to 30 go on, 31 in 100, and
  // even Chance 0 passes on a roll of 0. From 99 upwards this test never refuses.
  if (Object.Chance < RollPercent()) {
    KeepEncounterState();
    return false;
  }
  // Mode 2 goes on for the rolls 0 to 50 (51 in 100), mode 3 for 0 to 70 (71 in 100). These
  // refusals leave the encounter state alone, so from state 0 the next attempt needs the full
  // distance again.
  if (role.EncounterMode == 2 && RollPercent() > 50) return false;
  if (role.EncounterMode == 3 && RollPercent() > 70) return false;
  if (EncounterThreshold() > RollPercent()) {
    KeepEncounterState();
    return false;
  }
  return run();
}

bool TKeld_EventPack::LoadedEventEffects(int32_t E, const TKeld_Event*& Event) const {
  using namespace keld_event_runner_detail;
  // Tested against the number of loaded events, not the table's size: slots past Count are empty
  // or belong to a record that was cut short.
  Event = E >= 0 && E < EventTable.Count ? EventTable.At(E) : nullptr;
  if (!Event) {
    WriteErrorLog("map event " + std::to_string(E) + " outside the loaded events");
    return false;
  }
  for (int32_t f : Event->Effects) {
    // Loading let through any number within the table's size, so an entry that ended early can
    // name effects that were never read. Checking the whole list first means no effect goes out
    // for an event that is only partly there.
    if (f < 0 || f >= EffectTable.Count) {
      WriteErrorLog("map event " + std::to_string(E) + ": effect " + std::to_string(f) + " outside the loaded effects");
      return false;
    }
  }
  return true;
}

// The order matters: number and effects are checked, then the status, then the conditions, and
// only then are the shared fields EffectIds and CurrentObject changed. A refusal before that point
// leaves the last event's source in place.
bool TKeld_EventPack::Happen1(int32_t EventNumber, TKeld_EventSource Source) {
  using namespace keld_event_runner_detail;
  if (EventNumber == -1) {
    RunnerLog("TKeld_EventPack.Happen1(EventID=%d)! account=%s", EventNumber);
    return false;
  }
  const TKeld_Event* event = nullptr;
  if (!LoadedEventEffects(EventNumber, event)) return false;
  if (event->Status == 0) {
    WriteInfoLog(
        vd::Format(GBK("TKeld_EventPack.Happen1(Keld_Event.EventTable.Items[%d].Status=关)! account=%s").c_str(),
                   EventNumber, AccountName()));
    return false;
  }
  // CheckConditions only ever sets this flag, for an event with conditions. Without the reset an
  // event with none would inherit the flag and be sent for verification.
  HasConditions = false;
  if (!CheckConditions(*event)) return false;
  EffectIds.clear();
  SetCurrentObject(Source);
  if (!DispatchEffects(EventNumber, event->Effects, Source, false, false)) return false;
  Happened = true;
  return true;
}

// Unlike Happen1 it does not look at the event's status, so an event switched off for map objects
// can still run as a follow-up. Nor does it touch Happened.
bool TKeld_EventPack::RunEvent(int32_t EventNumber, TKeld_EventSource Source) {
  using namespace keld_event_runner_detail;
  if (EventNumber == -1) return false;
  const TKeld_Event* event = nullptr;
  if (!LoadedEventEffects(EventNumber, event)) return false;
  // HasConditions is left as the last event set it: an event without
  // conditions follows that event's way.
  if (!CheckConditions(*event)) return false;
  EffectIds.clear();
  SetCurrentObject(Source);
  return DispatchEffects(EventNumber, event->Effects, Source, true, true);
}

// Three ways, tested in this order: verification by the server when HasConditions is set, one
// request per effect while a battle's result is awaited, otherwise the scene controller's queue.
// The effect numbers index EffectTable unchecked, so each caller must have passed
// LoadedEventEffects first.
bool TKeld_EventPack::DispatchEffects(int32_t E, const std::vector<int32_t>& Effects, TKeld_EventSource Source,
                                      bool Quiet, bool MerchantTest) {
  using namespace keld_event_runner_detail;
  using namespace keld_event_runner_detail;
  if (HasConditions) {
    EffectIds = Effects;
    // From here Happen refuses every map object until Busy is cleared, so each way out that sends
    // nothing has to undo this, WaitingServer and the busy state reported to the server.
    Busy = true;
    WaitingServer = true;
    WaitStart = vr_NowTime;
    SendState(true);
    for (int32_t f : Effects) {
      // Kind 2 effects carry the war record. The whole list is looked through before the request
      // is sent, so with too little memory the server is never asked about the event.
      if (EffectTable.Items[static_cast<size_t>(f)].Kind == 2 && MemoryShort()) {
        Busy = false;
        WaitingServer = false;
        WaitStart = vr_NowTime;
        SendState(false);
        return false;
      }
    }
    try {
      if (vr_MsgSender) vr_MsgSender->SendCmd107(E, ConditionIds, EffectIds, 0);
    } catch (const vd::RangeError& e) {
      // A list the request cannot carry: the event is given up as if the
      // server had refused it.
      WriteErrorLog("map event " + std::to_string(E) + ": verification not sent: " + e.what());
      Busy = false;
      WaitingServer = false;
      SendState(false);
      return false;
    }
    return true;
  }
  // Happen refuses while a result is awaited, so this way is for events that come in by the other
  // calls, such as a reply or result event through RunEvent.
  if (FWaitResult) {
    EffectIds = Effects;
    for (int32_t f : Effects) {
      if (EffectTable.Items[static_cast<size_t>(f)].Kind == 2 && MemoryShort()) {
        if (!Quiet)
          WriteInfoLog(vd::Format(
              GBK("TKeld_EventPack.Happen1(FWaitResult: QM.MemoryNotEnough())!　account=%s").c_str(), AccountName()));
        // Stops at this effect; the requests already sent for effects earlier in the list stand.
        return false;
      }
      if (vr_MsgSender) vr_MsgSender->SendCmd111(E, f);
    }
    return true;
  }
  for (int32_t f : Effects) {
    const TKeld_Effect& effect = EffectTable.Items[static_cast<size_t>(f)];
    if (effect.Kind == 2 && MemoryShort()) {
      if (!Quiet)
        WriteInfoLog(
            vd::Format(GBK("TKeld_EventPack.Happen1(QM.MemoryNotEnough())!　account=%s").c_str(), AccountName()));
      return false;
    }
    // Only RunEvent asks for this test. Like the memory test it ends the list here, while effects
    // queued before it stay queued.
    if (MerchantTest && effect.Kind == 27 && effect.Number == 35 && !RunnerMerchant()) {
      if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("你不是商人"), 0);
      return false;
    }
    if (!vr_SceneCtrl) return false;
    // The queue entry is made with the source and then filled from the table's effect, along with
    // the number of the event it belongs to.
    vr_SceneCtrl->AddPendingEffect(Source).CopyFrom(effect, E);
  }
  return true;
}

void TKeld_EventPack::RunEventByNumber(const std::string& Text) {
  using namespace keld_event_runner_detail;
  const int32_t id = vr_StageCtrl ? vr_StageCtrl->OwnId : 0;
  const bool testId = (id >= 1 && id <= 1100) || (id >= 2750001 && id <= 2750005);
  // Both are needed, the flag and an account id in one of the two ranges; otherwise the command
  // does nothing and gives no message.
  if (GameMasterFlag == 0 || !testId) return;
  int32_t e = 0;
  if (!ParseEventNumber(Text, e) || e < 0) return;
  const TKeld_Event* event = nullptr;
  if (!LoadedEventEffects(e, event)) return;
  EffectIds.clear();
  // Without an NPC manager the current object stays what it was, and the effects below are queued
  // with that one.
  if (vr_NPCManager) SetCurrentObject(vr_NPCManager->FirstNpc());
  DispatchEffects(e, event->Effects, CurrentObject, true, false);
}

void TKeld_EventPack::RunResultEvent(int32_t Result, int32_t EffectNumber) {
  using namespace keld_event_runner_detail;
  // Other results end here silently, before the effect number is looked at, so they leave no error
  // in the log.
  if (Result != 0 && Result != 1) return;
  const TKeld_Effect* effect =
      EffectNumber >= 0 && EffectNumber < EffectTable.Count ? EffectTable.At(EffectNumber) : nullptr;
  if (!effect) {
    WriteErrorLog("result event: effect " + std::to_string(EffectNumber) + " outside the loaded effects");
    return;
  }
  const int32_t event = Result == 1 ? effect->War.Result1Event : effect->War.Result0Event;
  // The follow-up uses the source of the event that started the game, which is still the current
  // object unless another event has run since. -1 means that this result has no follow-up.
  if (event != -1) RunEvent(event, CurrentObject);
}

void TKeld_EventPack::SetCurrentObject(TKeld_EventSource Source) {
  using namespace keld_event_runner_detail;
  // An empty source keeps both the object and its key, so the two always belong together and a
  // follow-up without a source goes on with the last one.
  if (Source.Empty()) return;
  CurrentObject = Source;
  CurrentObjectKey = Source.Key();
}

void TKeld_EventPack::SetEffectList(int32_t N, const std::string& Text) {
  using namespace keld_event_runner_detail;
  if (N <= 0) {
    if (N < 0) WriteErrorLog("event answer: effect count " + std::to_string(N));
    EffectIds.clear();
    return;
  }
  // With N = 2 and the bytes 5, 0, 2, 1, 3, 0 the list becomes 5 and 258 (2 + 256 x 1); the third
  // value is left out.
  EffectIds.resize(static_cast<size_t>(N));
  // Values beyond the count are not the answer's: they are left out.
  for (size_t i = 0, at = 0; i < EffectIds.size() && at < Text.size(); ++i, at += 2)
    EffectIds[i] = DecodeId(std::string_view(Text).substr(at, 2));
}

uint16_t TKeld_EventPack::DecodeId(std::string_view Text) {
  using namespace keld_event_runner_detail;
  // The cast to an unsigned byte is needed because char may be signed: byte 200 would otherwise
  // count as -56 and spoil the sum. Bytes 52 and 18 give 52 + 256 x 18 = 4660.
  const uint32_t lo = Text.size() > 0 ? static_cast<uint8_t>(Text[0]) : 0;
  const uint32_t hi = Text.size() > 1 ? static_cast<uint8_t>(Text[1]) : 0;
  return static_cast<uint16_t>(lo + 256 * hi);
}

void TKeld_EventPack::ClearWaitResult() {
  using namespace keld_event_runner_detail;
  // With this flag down, effects of later events without conditions go to the scene queue again
  // and Happen no longer refuses on its account.
  FWaitResult = false;
  EffectIds.clear();
  Busy = false;
}

bool TKeld_EventPack::IsOpenCountryMap() const {
  using namespace keld_event_runner_detail;
  const Tvr_Man* own = RunnerOwnMan();
  // Without an own man the map counts as 0, which is in none of the ranges, so the answer is
  // false.
  const int32_t m = own ? own->NowMap : 0;
  return m == 1000 || (m >= 1800 && m <= 1868) || m == 2000 || (m >= 2600 && m <= 2655) || m == 3000 ||
         (m >= 3600 && m <= 3647) || m == 4000 || (m >= 4700 && m <= 4750) || m == 5000 || m == 6000 || m == 7000 ||
         m == 8000 || (m >= 9000 && m <= 9099) || m == 9301 || m == 9302;
}

int32_t TKeld_EventPack::RollPercent() {
  using namespace keld_event_runner_detail;
  return static_cast<int32_t>(vd::Rng().Next(100));
}

int32_t TKeld_EventPack::RollPermille() {
  using namespace keld_event_runner_detail;
  return static_cast<int32_t>(vd::Rng().Next(1000));
}

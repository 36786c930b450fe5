// The queue of scene effects waiting to run and the reply callback of a
// choice talk.
#include <limits>

#include "base/file_log.h"
#include "platform/range_error.h"
#include "world/scene/keld_event_pack.h"
#include "world/scene/scene_ctrl.h"

int32_t vr_GameResult = 0;

TKeld_Effect& Tvr_SceneCtrl::AddPendingEffect(TKeld_EventSource Source) {
  if (FEffectCount == std::numeric_limits<int32_t>::max()) throw vd::RangeError("pending effect count overflow");
  FEffectSources.push_back(Source);
  FEffects.push_back(std::make_unique<TKeld_Effect>());
  FEffectCount = static_cast<int32_t>(FEffects.size());
  return *FEffects.back();
}

void Tvr_SceneCtrl::PopPendingEffect() {
  FEffectRunning = 0;
  if (Keld_Event) Keld_Event->Busy = false;
  if (FEffectCount <= 0 || FEffects.empty()) return;
  FEffects.erase(FEffects.begin());
  FEffectSources.erase(FEffectSources.begin());
  FEffectCount = static_cast<int32_t>(FEffects.size());
}

void Tvr_SceneCtrl::EndBattleWait() {
  const bool waited = FBattleAsked != 0;
  FBattleAsked = 0;
  // Effect kind 2 is the battle, which waits for the battle start.
  if (waited && FEffectRunning && !FEffects.empty() && FEffects.front()->Kind == 2) {
    WriteInfoLog("scene effect: the battle asked for did not come, the effect is dropped");
    PopPendingEffect();
  }
}

void Tvr_SceneCtrl::ClearPendingEffects() {
  FEffects.clear();
  FEffectSources.clear();
  FEffectCount = 0;
  FEffectRunning = 0;
}

uint8_t Tvr_SceneCtrl::RunChosenEvent(uint32_t Index) {
  // The talk window answers only while its effect is at the head; a reply
  // that arrives otherwise has nothing to run.
  if (FEffects.empty() || !Keld_Event) return 0;
  const std::vector<Choice>& choices = FEffects.front()->Choices;
  if (Index >= choices.size()) {
    WriteErrorLog("choice talk: reply " + std::to_string(Index) + " of " + std::to_string(choices.size()));
    return 0;
  }
  return Keld_Event->RunEvent(choices[Index].EventIndex, FEffectSources.front()) ? 1 : 0;
}



// The man table's frame pass and the queries over all men.
#include <algorithm>
#include <functional>

#include "features/sea/boat_manager.h"
#include "handlers/rank_union.h"
#include "ui/now_time.h"
#include "world/own/man_effect_frames.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

namespace {

// One shared frame counter: it advances when more than Period ms have passed
// since its last advance, and then notes the time.
bool ManCounterDue(uint32_t& Last, uint32_t Period, uint32_t Now) {
  if (Now - Last <= Period) return false;
  Last = Now;
  return true;
}

// B, C and D run 5..12.
void StepHonourCounter(uint8_t& Counter) {
  if (++Counter >= 13) Counter = 5;
}

}  // namespace

void Tvr_ManManager::AdvanceFrameCounters() {
  const uint32_t now = vr_NowTime;
  if (ManCounterDue(FCounterATime, 200, now)) FCounterA = static_cast<uint8_t>((FCounterA + 1) % 6);
  if (vr_PlayerManager) {
    const auto& honours = vr_PlayerManager->FThirdHonours;
    if (honours[0] != 0 && ManCounterDue(FCounterBTime, 200, now)) StepHonourCounter(FCounterB);
    if (honours[1] != 0 && ManCounterDue(FCounterCTime, 200, now)) StepHonourCounter(FCounterC);
    if (honours[2] != 0 && ManCounterDue(FCounterDTime, 200, now)) StepHonourCounter(FCounterD);
  }
  if (vr_RankUnion && vr_RankUnion->FLeaderId > 0 && ManCounterDue(FCounterETime, 100, now))
    if (++FCounterE >= 17) FCounterE = 1;
  if (ManCounterDue(FCounterFTime, 200, now))
    if (++FCounterF >= 4) FCounterF = 0;
}

void Tvr_ManManager::Update() {
  AdvanceFrameCounters();
  const bool atSea = vr_BoatManager && vr_BoatManager->FDeckView;
  for (int32_t slot = 0; slot < FTop; ++slot) {
    // A man whose step fails is left for this frame; the others go on.
    try {
      Tvr_Man* man = FSlots[static_cast<size_t>(slot)].get();
      if (!man) continue;
      if (atSea)
        man->UpdateAtSea();
      else
        man->Update();
      man = FSlots[static_cast<size_t>(slot)].get();
      if (man) UpdateManTitleFx(*man);
    } catch (const std::exception& e) {
      FFaults.Note("man step", &e);
    } catch (...) {
      FFaults.Note("man step", nullptr);
    }
  }
  if (MyRole && MyRole->FAction == 0 && FLegIndex >= 1) ContinueRoute();
}

void Tvr_ManManager::CollectNearbyIds(std::array<int32_t, 256>& Ids, uint8_t& Count) const {
  Count = 0;
  size_t stored = 0;
  const uint8_t kind = vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0;
  if (kind == 2 || kind == 3 || kind == 5) {
    if (!MyRole) return;
    const int64_t left = static_cast<int64_t>(MyRole->GetX()) - 400, right = left + 800;
    const int64_t top = static_cast<int64_t>(MyRole->GetY()) - 300, bottom = top + 600;
    for (int32_t slot = 0; slot < FTop && stored < 250; ++slot) {
      const Tvr_Man* man = FSlots[static_cast<size_t>(slot)].get();
      if (!man || man == MyRole || man->NowMap != MyRole->NowMap || man->FPublicCart != 0) continue;
      if (man->GetX() < left || man->GetX() >= right || man->GetY() < top || man->GetY() >= bottom) continue;
      Ids[stored++] = man->FId;
    }
  } else {
    if (!vr_MapCtrl) return;
    // The draw list holds men beside other things of the map: its objects are
    // told apart by looking them up among the men of the table, sorted once.
    std::array<const void*, kCapacity> men;
    size_t manCount = 0;
    for (int32_t slot = 0; slot < FTop; ++slot)
      if (FSlots[static_cast<size_t>(slot)]) men[manCount++] = FSlots[static_cast<size_t>(slot)].get();
    const std::less<const void*> before;
    std::sort(men.begin(), men.begin() + static_cast<std::ptrdiff_t>(manCount), before);
    for (int32_t i = 0; i < vr_MapCtrl->FDrawCount && stored < 251; ++i) {
      const void* obj = vr_MapCtrl->DrawEntry(i).Obj;
      if (!obj || obj == MyRole) continue;
      if (!std::binary_search(men.begin(), men.begin() + static_cast<std::ptrdiff_t>(manCount), obj, before)) continue;
      const Tvr_Man* man = static_cast<const Tvr_Man*>(obj);
      if (man->FPublicCart != 0) continue;
      Ids[stored++] = man->FId;
    }
  }
  Count = static_cast<uint8_t>(stored);
}

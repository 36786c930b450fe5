// The camera's firework show slots: shows of TMarn_Fire rockets launched at
// screen points, living in map pixels, ticked and drawn with the map, and the
// automatic shows that keep launching while a celebration runs.
#include <array>

#include "features/activities/events/marn_fire.h"
#include "platform/random.h"
#include "ui/now_time.h"
#include "world/scene/map_ctrl.h"

namespace fireworks_detail {

// Rockets of kinds 1..5 and the spread of styles 1..5.
constexpr std::array<uint16_t, 5> kShowRockets = {30, 30, 30, 40, 30};
constexpr std::array<int8_t, 5> kStyleSpread = {10, 20, 5, 1, 1};
// Launch points of the automatic shows by step index 0..4 (screen pixels).
constexpr std::array<TPoint, 5> kShowPoints = {{{100, 100}, {600, 250}, {300, 150}, {530, 380}, {350, 300}}};
// Kinds (C, D) of the styled shows 1..3.
constexpr std::array<std::array<uint8_t, 2>, 3> kStyledKinds = {{{2, 3}, {4, 5}, {1, 4}}};
constexpr int16_t kSlotLife = 100;
constexpr int16_t kAutoSteps = 75;
constexpr uint32_t kShowStepMs = 300;

// The automatic step index of the counter: its remainder by 5, 0 outside 0..4.
int32_t ShowStepIndex(int16_t Counter) {
  const int32_t i = Counter % 5;
  return i >= 0 && i <= 4 ? i : 0;
}

}  // namespace fireworks_detail

using namespace fireworks_detail;

void Tvr_MapCtrl::LaunchFireworks(int32_t X, int32_t Y, uint8_t Kind, uint8_t Style) {
  // The tables have no other rows; a server value outside them launches nothing.
  if (Kind < 1 || Kind > 5 || Style < 1 || Style > 5) return;
  size_t slot = 0;
  while (slot < FShowSlots.size() && FShowSlots[slot].Kind != 0) ++slot;
  if (slot == FShowSlots.size()) return;

  TFireShowSlot& show = FShowSlots[slot];
  show.Kind = Kind;
  show.RocketCount = kShowRockets[Kind - 1u];
  show.Spread = kStyleSpread[Style - 1u];
  for (TMarn_Fire* rocket : show.Rockets) delete rocket;
  show.Rockets.assign(show.RocketCount, nullptr);
  for (TMarn_Fire*& rocket : show.Rockets) {
    rocket = TMarn_Fire::Create(Kind, Style, FViewX + X, FViewY + Y);
    rocket->FSpeed += rocket->FSpeedBonus;
    rocket->FLift =
        static_cast<int16_t>(rocket->FLift + static_cast<int32_t>(vd::Rng().Next(static_cast<uint32_t>(show.Spread))));
    if (rocket->FMode != 0) rocket->FLift = static_cast<int16_t>(rocket->FLift - 10);
  }
  FSlotTimers[slot] = 1;
}

void Tvr_MapCtrl::TickFireworks() {
  if (!FShowActive || FShowCounter < 1) return;
  bool allIdle = true;
  for (size_t i = 0; i < FShowSlots.size(); ++i) {
    TFireShowSlot& show = FShowSlots[i];
    int16_t& timer = FSlotTimers[i];
    if (timer <= 0) continue;
    allIdle = false;
    if (show.Kind == 0) continue;
    if (timer >= kSlotLife) {
      for (TMarn_Fire* rocket : show.Rockets) delete rocket;
      show.Rockets.clear();
      show.RocketCount = 0;
      show.Kind = 0;
      timer = 0;
    } else {
      for (TMarn_Fire* rocket : show.Rockets) rocket->Tick(timer);
      ++timer;
    }
  }
  if (allIdle) FShowActive = false;
}

void Tvr_MapCtrl::DrawFireworks() {
  for (size_t i = 0; i < FShowSlots.size(); ++i) {
    const TFireShowSlot& show = FShowSlots[i];
    if (show.Kind == 0 || FSlotTimers[i] < 1 || FSlotTimers[i] >= kSlotLife) continue;
    for (TMarn_Fire* rocket : show.Rockets) rocket->Draw(FViewX, FViewY);
  }
}

void Tvr_MapCtrl::AutoShowStep() {
  if (FFirstShot) {
    LaunchFireworks(kShowPoints[0].X, kShowPoints[0].Y, 5, 2);
    FFirstShot = false;
    return;
  }
  const size_t i = static_cast<size_t>(ShowStepIndex(FShowCounter));
  const uint8_t a = static_cast<uint8_t>(1 + vd::Rng().Next(5));
  static constexpr std::array<uint8_t, 5> kKinds = {5, 2, 3, 1, 4};
  LaunchFireworks(kShowPoints[i].X, kShowPoints[i].Y, kKinds[i], i == 0 ? 2 : a);
}

void Tvr_MapCtrl::StyledShowStep(uint8_t Style) {
  if (Style < 1 || Style > kStyledKinds.size()) return;
  const size_t i = static_cast<size_t>(ShowStepIndex(FShowCounter));
  const auto& kinds = kStyledKinds[Style - 1u];
  LaunchFireworks(kShowPoints[i].X, kShowPoints[i].Y, i < 3 ? kinds[0] : kinds[1], 2);
}

void Tvr_MapCtrl::ShowLaunchStep() {
  if (!FShowActive || FShowCounter >= kAutoSteps) return;
  if (FShowStyle >= 1 && FShowStyle <= 3)
    StyledShowStep(FShowStyle);
  else
    AutoShowStep();
  if (vr_NowTime - FShowTickTime > kShowStepMs) {
    ++FShowCounter;
    FShowTickTime = vr_NowTime;
  }
}

void Tvr_MapCtrl::ResetFireworks() {
  for (size_t i = 0; i < FShowSlots.size(); ++i) {
    TFireShowSlot& show = FShowSlots[i];
    for (TMarn_Fire* rocket : show.Rockets) delete rocket;
    show.Rockets.clear();
    show.RocketCount = 0;
    show.Kind = 0;
    FSlotTimers[i] = 0;
  }
}

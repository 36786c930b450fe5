#include "features/activities/events/marn_fire.h"

#include <array>

#include "platform/random.h"

namespace {

// Style rows 1..5: max speed, mode, speed bonus, lift.
struct TMarnFireStyleRow {
  uint8_t MaxSpeed;
  uint8_t Mode;
  int16_t SpeedBonus;
  int16_t Lift;
};
constexpr std::array<TMarnFireStyleRow, 5> kMarnFireStyles = {{
    {5, 0, 1, 1},
    {20, 1, 1, 1},
    {20, 0, 1, 1},
    {1, 0, 15, 1},
    {1, 0, 5, 5},
}};

}  // namespace

TMarn_Fire::TMarn_Fire(uint8_t Kind, uint8_t Style, int32_t X, int32_t Y) : FKind(Kind), FStyle(Style) {
  FX0 = X;
  FY0 = Y;
  if (Style >= 1 && Style <= kMarnFireStyles.size()) {
    const TMarnFireStyleRow& row = kMarnFireStyles[Style - 1u];
    FMaxSpeed = row.MaxSpeed;
    FMode = row.Mode;
    FSpeedBonus = row.SpeedBonus;
    FLift = row.Lift;
  }
  FSpeed = static_cast<int32_t>(vd::Rng().Next(FMaxSpeed));
}

void TMarn_Fire::Tick(int16_t Age) {
  FLastAge = Age;
  ++FTicks;
}

void TMarn_Fire::Draw(int32_t ViewX, int32_t ViewY) {
  FLastViewX = ViewX;
  FLastViewY = ViewY;
  ++FDraws;
}

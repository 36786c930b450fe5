/*
 * Moves one small animated picture along a curved path and draws it relative to the view. The
 * constructor picks picture and flight values by kind and style, both counted from 1, with some
 * random scatter. Tick, called repeatedly with the age, chooses a frame and lets Move advance the
 * flight; Draw then uses the position and source rectangle left by Tick.
 */
#include "features/activities/events/marn_fire.h"

#include <array>
#include <cmath>

#include "platform/random.h"
#include "resources/cache_pic_db.h"
#include "resources/display_surfaces.h"
#include "ui/now_time.h"

namespace {

struct TMarnFireStyleRow {
  uint8_t MaxSpeed;
  uint8_t Mode;
  uint8_t Gravity;
  int32_t FirstDrop;
  uint8_t SideDiv;
  int16_t SpeedBonus;
  int16_t Lift;
};
constexpr std::array<TMarnFireStyleRow, 5> kMarnFireStyles = {{
    {5, 0, 0, 400, 2, 1, 1},
    {20, 1, 1, 300, 2, 1, 1},
    {20, 0, 1, 200, 2, 1, 1},
    {1, 0, 1, 200, 2, 15, 1},
    {1, 0, 0, 400, 2, 5, 5},
}};

struct TMarnFirePicture {
  const char* Name;
  int32_t W, H;
};
constexpr std::array<TMarnFirePicture, 5> kMarnFirePictures = {{
    {"fre012", 36, 35},
    {"fre013", 20, 22},
    {"fre015", 20, 20},
    {"fre014", 20, 30},
    {"fre011", 42, 41},
}};

constexpr uint32_t kMarnFireStepMs = 30;

int32_t FireRandom(uint32_t N) { return static_cast<int32_t>(vd::Rng().Next(N)); }

}  // namespace

TMarn_Fire::TMarn_Fire(uint8_t Kind, uint8_t Style, int32_t X, int32_t Y) : FKind(Kind), FStyle(Style) {
  if (Kind >= 1 && Kind <= kMarnFirePictures.size() && vr_CachePicDB)
    FPicture = vr_CachePicDB->GetPictureId(kMarnFirePictures[Kind - 1u].Name);
  FX0 = X + FireRandom(2);
  FY0 = Y + FireRandom(10);
  FAngle = static_cast<uint16_t>(FireRandom(360));
  if (Style >= 1 && Style <= kMarnFireStyles.size()) {
    const TMarnFireStyleRow& row = kMarnFireStyles[Style - 1u];
    FMaxSpeed = row.MaxSpeed;
    FMode = row.Mode;
    FGravity = row.Gravity;
    FFirstDrop = row.FirstDrop;
    FSideDiv = row.SideDiv;
    FSpeedBonus = row.SpeedBonus;
    FLift = row.Lift;
  }
  FSpeed = FireRandom(FMaxSpeed);
}

void TMarn_Fire::Tick(int16_t Age) {
  // At most one step is made per call and late calls do not catch up, so the flight slows down
  // when ticks are rare.
  if (vr_NowTime - FTick <= kMarnFireStepMs) return;
  FFrame = static_cast<uint8_t>(FireRandom(15));
  // The last frame, 15, can appear from age 75 (75 + 16 = 91) and is certain from age 91; before
  // that frames 0 to 14 alternate at random.
  if (Age + FireRandom(17) > 90) FFrame = 15;
  Move();
  if (FKind >= 1 && FKind <= kMarnFirePictures.size()) {
    const TMarnFirePicture& p = kMarnFirePictures[FKind - 1u];
    FSrcRect = TRect{FFrame * p.W, 0, (FFrame + 1) * p.W, p.H};
  }
  FTick = vr_NowTime;
}

void TMarn_Fire::Move() {
  // This also keeps the division by speed below from meeting zero.
  if (FSpeed == 0) return;
  FTravel += FSpeed;
  const double angle = FAngle;  // the angle number itself, in radians
  const double travel = FTravel;
  FX = static_cast<int32_t>(std::trunc(std::cos(angle) * travel)) + FX0;
  const double swing = std::trunc(std::sin(angle) * travel);
  const double w = FSideDiv != 0 ? swing / FSideDiv : 0.0;
  const double speed = FSpeed;
  // After n steps at one speed, travel is n times speed, so the height gained is n * (lift +
  // speed) - n * n * gravity / 2. With speed 10, lift 1 and gravity 1, four steps give 44 - 8 = 36
  // pixels up, plus the sideways part w. With gravity 0 the piece just keeps rising.
  FY = static_cast<int32_t>(std::trunc(FY0 - travel * (FLift / speed + 1) + travel * travel * FGravity / (2 * speed * speed) + w));
  int32_t level = 0;
  bool landed = false;
  if (FMode == 0) {
    FAngle = static_cast<uint16_t>(FAngle + 5);
    level = static_cast<int32_t>(std::trunc(w + FY0));
    landed = FY > level;
  } else if (FFirstFlight != 0) {
    // The first flight in this mode ends FFirstDrop pixels below its start; later ones end at
    // their own starting level. Since w is in both FY and level, it cancels out of the comparison.
    level = static_cast<int32_t>(std::trunc(w + FY0 + FFirstDrop));
    landed = FY >= level;
    if (landed) FFirstFlight = 0;
  } else {
    level = static_cast<int32_t>(std::trunc(w + FY0));
    landed = FY > level;
  }
  if (!landed) return;
  // The landing point becomes the next start, so position and travel must be reset together. Speed
  // and lift are halved, which makes each bounce lower than the last.
  FY = level;
  FY0 = level;
  FX0 = FX;
  FTravel = 0;
  FAngle = static_cast<uint16_t>(FireRandom(360));
  FSpeed /= 2;
  FLift = static_cast<int16_t>(FLift / 2);
}

void TMarn_Fire::Draw(int32_t ViewX, int32_t ViewY) {
  if (!vr_CachePicDB || !BackSurface || FPicture < 0) return;
  vr_CachePicDB->DrawRectToSurface(FPicture, *BackSurface, FX - ViewX, FY - ViewY, FSrcRect, true);
}

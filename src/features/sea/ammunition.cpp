/*
 * Flies one projectile from start to target and reports where it lands. The constructor fixes the
 * direction, speed, gravity and ground points; after that each Step works out the position afresh
 * from the time since the start, so uneven frame times do not add up to an error. FMode chooses
 * the flight: 1 is ballistic, 4 is straight with an arc, and 0 means ended, which Step returns as
 * true so that the owner frees the shell. Ballistic positions are computed on the unprojected
 * ground and projected back to map coordinates for drawing and for the landing test.
 */
#include "features/sea/ammunition.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "features/sea/boat_manager.h"
#include "features/sea/sea_geometry.h"
#include "features/sea/sea_projection.h"
#include "net/msg_sender.h"
#include "net/protocol_profile.h"
#include "resources/cache_pic_db.h"
#include "resources/plain_pic.h"
#include "ui/now_time.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/map_ctrl.h"

namespace {

// Top and Bottom bound the strip of frames within the picture. Second is the picture that holds
// the shadow when the first one does not, as for the snowball.
struct TShellPictureRow {
  uint8_t Kind;
  const char* Picture;
  const char* Second;
  int16_t Top, Bottom;
};
constexpr std::array<TShellPictureRow, 8> kShellPictures = {{
    {1, "seaf64", nullptr, 85, 102},
    {2, "seaf64", nullptr, 34, 51},
    {3, "seaf64", nullptr, 102, 119},
    {4, "seaf64", nullptr, 68, 85},
    {5, "seaf64", nullptr, 0, 17},
    {6, "seaf64", nullptr, 17, 34},
    {11, "snowball", "seaf64", 0, 17},
    {13, "seaf64", nullptr, 85, 102},
}};
constexpr int32_t kShellFrameWidth = 21;
constexpr TRect kShadowPart{0, 119, 21, 136};

// Launch speed by direction (or a throw's sector) and gun type 1..4.
int32_t BaseSpeed(uint8_t D, uint8_t Type) {
  if (Type < 1 || Type > 4) return 0;
  static constexpr int32_t rows[4][4] = {
      {500, 570, 640, 740}, {480, 540, 610, 710}, {500, 530, 600, 700}, {480, 550, 620, 720}};
  // Directions 0, 2 and 6, and a throw's sectors from 8 up, share the last row. Direction 4 with
  // type 2 gives 530.
  const size_t row = D == 1 || D == 7 ? 0 : D == 3 || D == 5 ? 1 : D == 4 ? 2 : 3;
  return rows[row][Type - 1u];
}

// Speed and gravity for one band of launch angles; the gun type picks the speed, while the gravity
// is common to the types.
struct TBandRow {
  std::array<int32_t, 3> Speeds;  // gun types 1..3
  float Gravity;
};
// Bands 15..29, 30..34, 35..39, 40..44, then any other angle (speed unchanged).
struct TBandSet {
  std::array<TBandRow, 4> Bands;
  float OtherGravity;
};
constexpr TBandSet kBandsUpDown{
    {{{{420, 410, 450}, 900.0f}, {{440, 440, 500}, 800.0f}, {{460, 470, 550}, 730.0f}, {{480, 500, 600}, 720.0f}}},
    680.8f};
constexpr TBandSet kBandsSideways{
    {{{{370, 430, 500}, 1000.0f}, {{390, 450, 550}, 900.0f}, {{420, 490, 580}, 800.0f}, {{450, 520, 600}, 750.0f}}},
    720.0f};
constexpr TBandSet kBandsDiagonal{
    {{{{390, 430, 430}, 900.0f}, {{410, 450, 480}, 800.0f}, {{430, 480, 530}, 730.0f}, {{450, 510, 580}, 720.0f}}},
    660.8f};

// Throw speeds by facing sector 0..11 and launch angle 15..45.
constexpr std::array<std::array<int16_t, 31>, 12> kThrowSpeeds = {{
    {840, 842, 844, 846, 848, 850, 852, 854, 856, 858, 860, 862, 864, 866, 868, 870,
     872, 874, 876, 878, 880, 882, 884, 886, 888, 890, 892, 894, 896, 898, 900},
    {680, 690, 700, 710, 720, 730, 740, 750, 760, 770, 780, 790, 800, 810, 820, 830,
     840, 850, 860, 870, 880, 890, 900, 913, 926, 939, 952, 965, 978, 991, 1020},
    {600, 625, 650, 675, 690, 720, 745, 775, 790, 805, 820, 830, 837, 843, 849, 855,
     861, 867, 873, 879, 885, 891, 897, 903, 909, 915, 921, 927, 942, 957, 972},
    {600, 625, 650, 675, 690, 720, 745, 775, 790, 805, 820, 830, 837, 843, 849, 855,
     861, 867, 873, 879, 885, 891, 897, 903, 909, 915, 921, 927, 942, 957, 972},
    {600, 620, 640, 660, 680, 695, 710, 725, 740, 755, 770,  785,  800,  815,  830, 845,
     860, 875, 890, 905, 920, 935, 950, 965, 980, 995, 1010, 1025, 1040, 1055, 1075},
    {600, 615, 630, 645, 660, 675, 690, 705, 720, 735,  750,  765,  780,  795,  815, 830,
     845, 860, 875, 890, 910, 930, 950, 970, 990, 1010, 1035, 1060, 1100, 1120, 1140},
    {540, 548, 556, 564, 572, 580, 588, 596, 604, 612, 620, 628, 636, 644, 652, 660,
     668, 676, 684, 692, 700, 708, 716, 724, 732, 740, 748, 756, 764, 772, 780},
    {600, 610, 620, 635, 650, 665, 680, 695, 710, 725, 740,  755,  770,  785,  800, 815,
     830, 845, 860, 875, 890, 910, 930, 950, 970, 990, 1010, 1030, 1050, 1070, 1090},
    {580, 595, 610, 625, 640, 655, 670, 685, 700, 715, 730, 750,  770,  790,  810, 825,
     840, 855, 870, 885, 900, 915, 930, 945, 960, 975, 990, 1005, 1025, 1045, 1065},
    {580, 595, 610, 625, 640, 655, 670, 685, 700, 715, 730, 745, 760,  775,  790, 805,
     820, 835, 850, 865, 880, 895, 910, 925, 940, 955, 970, 985, 1000, 1015, 1020},
    {620, 635, 650, 665, 680, 695, 710, 725, 740, 755, 770, 785, 800, 815,  825, 835,
     845, 855, 865, 875, 885, 895, 905, 915, 930, 945, 960, 975, 990, 1005, 1020},
    {740, 750, 760, 770, 780, 790, 800, 810, 820, 830, 840,  850,  860,  870,  880, 890,
     900, 910, 920, 930, 940, 950, 960, 970, 980, 990, 1000, 1010, 1020, 1030, 1040},
}};

int32_t PictureNumber(const char* Name) {
  return Name && vr_CachePicDB ? vr_CachePicDB->GetPictureId(Name) : -1;
}

// The first man in the view whose aim point (x + 5, y - 40) lies within
// 100 pixels of (X, Y) on both axes; 0 when none.
int32_t ManHitBySnowball(int32_t X, int32_t Y) {
  // The man must stand in the 800 by 600 view as well as near the point, so someone off screen is
  // not reported. With several in reach the lowest slot wins, not the nearest man.
  if (!vr_Mans) return 0;
  const int32_t vx = vr_MapCtrl ? vr_MapCtrl->FViewX : 0, vy = vr_MapCtrl ? vr_MapCtrl->FViewY : 0;
  const TRect view{vx, vy, vx + 800, vy + 600};
  const TRect near{X - 100, Y - 100, X + 100, Y + 100};
  for (int32_t i = 0; i < vr_Mans->Top(); ++i) {
    const Tvr_Man* man = vr_Mans->ManAt(i);
    if (man && view.Contains(man->GetX(), man->GetY()) && near.Contains(man->GetX() + 5, man->GetY() - 40))
      return man->FId;
  }
  return 0;
}

}  // namespace

TMarn_Ammunition::TMarn_Ammunition(uint8_t Kind, uint8_t Type, int32_t TargetY, int32_t TargetX, int32_t StartY,
                                   int32_t StartX, int32_t Angle)
    : FStartX(StartX), FStartY(StartY), FTargetX(TargetX), FTargetY(TargetY), FKind(Kind), FType(Type) {
  for (const TShellPictureRow& row : kShellPictures) {
    if (row.Kind != Kind) continue;
    FPicture = PictureNumber(row.Picture);
    FSecondPicture = PictureNumber(row.Second);
    FRowTop = row.Top;
    FRowBottom = row.Bottom;
  }
  FDirection = DirectionToward(FStartX, FStartY, FTargetX, FTargetY);
  if (Type == 4) {
    // A throw leaves the hand, not the feet: the start moves by the direction.
    const uint8_t d = FDirection;
    if (d == 0) FStartY -= 50;
    if (d >= 1 && d <= 3) FStartX -= 30, FStartY -= 25;
    if (d == 4) FStartY += 10;
    if (d >= 5 && d <= 7) FStartX += 30, FStartY -= 25;
    // For a throw FDirection changes meaning here, from a direction 0..7 to a facing sector 0..11.
    // The heading is taken from the shifted start, so this must follow the shifts above.
    FDirection = FacingSector(HeadingAngle(d, FStartX, FStartY, FTargetX, FTargetY));
  }
  // A fallback that SetFlight replaces when its tables cover the type and angle.
  FSpeed = BaseSpeed(FDirection, Type);
  // Both X values come first, then both Y values. SideOf reads this line, so it must be set before
  // the call below.
  FLine = {FStartX, FTargetX, FStartY, FTargetY};
  // Taken 10 pixels above the target, this tells BallisticStep which side of the line the shell
  // should stay on until it passes the aim point.
  FReferenceSide = SideOf(FTargetX, FTargetY - 10);
  SetFlight(Angle);
  const TSeaPoint3 groundStart = UnprojectGroundPoint(static_cast<float>(FStartX), static_cast<float>(FStartY));
  FGroundStartX = static_cast<int32_t>(std::trunc(groundStart.X));
  FGroundStartY = static_cast<int32_t>(std::trunc(groundStart.Y));
  // Flights straight down or up land where their range ends, not at the aim point.
  const auto range = [this](double K) {
    // Horizontal speed times the time to rise and fall, scaled by K. For gun type 1, direction 4
    // and angle 45, the speed is 500 and the gravity 680.8, so K = 0.6 gives 220 pixels. It needs
    // the values from SetFlight and must run before the target is unprojected.
    return static_cast<int32_t>(std::trunc(FHorizontalSpeed * K * 2 * FVerticalSpeed / FGravity));
  };
  if (Kind >= 1 && Kind <= 10 && FDirection == 4)
    FTargetY = FStartY + range(0.6);
  else if (Kind == 11 && FDirection == 6)
    FTargetY = FStartY + range(1.1);
  else if (Kind >= 1 && Kind <= 11 && FDirection == 0)
    FTargetY = FStartY - range(0.7);
  const TSeaPoint3 groundTarget = UnprojectGroundPoint(static_cast<float>(FTargetX), static_cast<float>(FTargetY));
  FGroundTargetX = static_cast<int32_t>(std::trunc(groundTarget.X));
  FGroundTargetY = static_cast<int32_t>(std::trunc(groundTarget.Y));
  FX = FStartX;
  FY = FStartY;
  FStartTime = vr_NowTime;
  FFrameTime = vr_NowTime;
  // This replaces the speed set above; the arc height is two thirds of the distance, so 300 pixels
  // give 200.
  if (Type == 5) {
    FSpeed = 250;
    const float dx = static_cast<float>(FTargetX - FStartX), dy = static_cast<float>(FTargetY - FStartY);
    FDistance = std::sqrt(dx * dx + dy * dy);
    FArcHeight = static_cast<int16_t>(std::nearbyint(FDistance * 2.0f / 3.0f));
  }
}

void TMarn_Ammunition::SetFlight(int32_t Angle) {
  if (FType == 4) {
    // Sector 0 at angle 20 reads entry 5, a speed of 850. An angle outside 15..45 keeps the base
    // speed.
    if (FDirection < 12 && Angle >= 15 && Angle <= 45)
      FSpeed = kThrowSpeeds[FDirection][static_cast<size_t>(Angle - 15)];
    FGravity = 1800.0f;
  } else if (FDirection < 8) {
    const TBandSet& set = FDirection == 0 || FDirection == 4   ? kBandsUpDown
                          : FDirection == 2 || FDirection == 6 ? kBandsSideways
                                                               : kBandsDiagonal;
    // Direction 2, type 3 and angle 32 fall in band 1 of the sideways set: speed 550, gravity 900.
    // An angle in no band, such as 45, keeps the base speed and takes the set's other gravity.
    const int band = Angle >= 15 && Angle <= 29   ? 0
                     : Angle >= 30 && Angle <= 34 ? 1
                     : Angle >= 35 && Angle <= 39 ? 2
                     : Angle >= 40 && Angle <= 44 ? 3
                                                  : -1;
    if (band < 0) {
      FGravity = set.OtherGravity;
    } else {
      const TBandRow& row = set.Bands[static_cast<size_t>(band)];
      if (FType >= 1 && FType <= 3) FSpeed = row.Speeds[FType - 1u];
      FGravity = row.Gravity;
    }
  }
  const double r = Angle * 2 * std::numbers::pi / 360;
  FHorizontalSpeed = FSpeed * static_cast<double>(static_cast<float>(std::cos(r)));
  FVerticalSpeed = FSpeed * std::fabs(static_cast<double>(static_cast<float>(std::sin(r))));
}

int8_t TMarn_Ammunition::SideOf(int32_t X, int32_t Y) const {
  // The sign of the cross product with the flight line. A point exactly on the line gives 7, which
  // callers count as the positive side. The products are 64-bit so that large coordinates do not
  // overflow.
  const int64_t s = int64_t{X - FLine[0]} * (FLine[3] - FLine[2]) - int64_t{Y - FLine[2]} * (FLine[1] - FLine[0]);
  return s > 0 ? 1 : s < 0 ? -1 : 7;
}

bool TMarn_Ammunition::Step() {
  const uint32_t T = vr_NowTime - FStartTime;
  if (T == 0) return false;
  if (FMode == 1) {
    // False means start and target share one ground point. FMode is then already 0, so the next
    // call returns true and the shell is freed without a landing report.
    if (!BallisticStep(T)) return false;
  } else if (FMode == 4) {
    StraightStep(T);
  }
  if (vr_NowTime - FFrameTime > static_cast<uint32_t>(FFrameInterval)) {
    FFrame = static_cast<uint8_t>(FFrame + 1 >= FFrameCount ? 0 : FFrame + 1);
    FFrameTime = vr_NowTime;
  }
  return FMode == 0;
}

bool TMarn_Ammunition::BallisticStep(uint32_t T) {
  const int32_t oldX = FX, oldY = FY;
  const int32_t dX = FGroundTargetX - FGroundStartX, dY = FGroundTargetY - FGroundStartY;
  // Without this check the length G below would be zero and would be divided by.
  if (dX == 0 && dY == 0) {
    FMode = 0;
    return false;
  }
  const float G = std::sqrt(static_cast<float>(dX) * dX + static_cast<float>(dY) * dY);
  // Milliseconds over 2000 make half the speed per second: at 600, after 500 ms, the shell has
  // gone 150 units along X if the path runs along X alone.
  const double gx = FGroundStartX + dX * FHorizontalSpeed * T / (G * 2000.0);
  const double gy = FGroundStartY + dY * FVerticalSpeed * T / (G * 2000.0);
  const double z = T * FSpeed / 2000.0;
  int32_t X = static_cast<int32_t>(std::trunc(gx));
  const int32_t Y = static_cast<int32_t>(std::trunc(gy));
  // Makes a positive sum of X and Y even: (10, 5) becomes (11, 5).
  if ((X + Y) % 2 != 0 && X + Y > 0) ++X;
  const double t = T / 1000.0;
  // Height under constant gravity: with vertical speed 400 and gravity 800, after 0.5 s it is 200
  // - 100 = 100.
  const double rise = FVerticalSpeed * t - static_cast<double>(FGravity) * t * t * 0.5;
  const int32_t W = static_cast<int32_t>(std::trunc(Y - rise));
  FFlightHeight = static_cast<float>(rise);
  // The first time the height drops below zero, the landing row is fixed half of K from the start
  // toward the target. With start 300, a larger target Y and W = 340, it is 320. Zero in FLandingY
  // means not yet set.
  if (FFlightHeight < 0 && FLandingY == 0) {
    const int32_t K = std::abs(W - FGroundStartY);
    FLandingY = FGroundStartY > FGroundTargetY   ? FGroundStartY - K / 2
                : FGroundStartY < FGroundTargetY ? FGroundStartY + K / 2
                                                 : K;
    FLanded = 1;
  }
  const TSeaPoint3 p = ProjectPoint3D(static_cast<float>(X), static_cast<float>(W), static_cast<float>(-z));
  FX = static_cast<int32_t>(std::trunc(p.X));
  FY = static_cast<int32_t>(std::trunc(p.Y));
  FShadowX = FX;
  // The shadow runs along the straight line from start to target by the share of X covered. From
  // (100, 200) to (300, 400), a shell at X 150 has its shadow at Y 250. With equal X values the
  // plain difference avoids a division by zero.
  const double q = FTargetX != FStartX ? static_cast<double>(FX - FStartX) / (FTargetX - FStartX)
                                       : static_cast<double>(FX - FStartX);
  FShadowY = static_cast<int32_t>(std::trunc((FTargetY - FStartY) * q + FStartY));
  const int8_t s = SideOf(FX, FY);

  bool ended = false;
  // When start and target have the same X, the reference point lies on the flight line itself and
  // has no side, so these flights end by their Y instead.
  const bool gun = FKind >= 1 && FKind <= 10 && (FDirection == 0 || FDirection == 4);
  const bool thrown = FKind == 11 && (FDirection == 0 || FDirection == 6);
  if (gun || thrown) {
    // Down the screen is direction 4 for guns but sector 6 for throws.
    const uint8_t down = gun ? 4 : 6;
    if (FTargetY >= FStartY)
      ended = (FDirection == down && FY >= FLandingY && FLanded) || FY >= FTargetY;
    else if (FLanded)
      ended = (FDirection == 0 && FY >= FLandingY) || FY >= FTargetY;
  } else if ((FReferenceSide >= 1 && s < 0) || (FReferenceSide < 0 && s >= 1)) {
    // Past the aim point: put back where it was.
    ended = true;
    FX = FShadowX = oldX;
    FY = FShadowY = oldY;
  }
  if (ended) {
    // The report reads FX and FY, so it comes after any move back to the previous position.
    FMode = 0;
    ReportLanding();
  }
  return true;
}

void TMarn_Ammunition::StraightStep(uint32_t T) {
  const int64_t travelled = int64_t{T} * static_cast<int64_t>(FSpeed) / 1000;
  // Reaching the target ends the flight without a landing report. A zero distance is caught here
  // too, before it could be divided by.
  if (static_cast<double>(travelled) >= FDistance) {
    FX = FTargetX;
    FY = FTargetY;
    FHeight = 0;
    FMode = 0;
    return;
  }
  const double q = travelled / static_cast<double>(FDistance);
  FX = FStartX + static_cast<int32_t>(std::nearbyint((FTargetX - FStartX) * q));
  FY = FStartY + static_cast<int32_t>(std::nearbyint((FTargetY - FStartY) * q));
  // Progress becomes 0..180 degrees, so halfway reads entry 90 of the sine table.
  const auto degree = static_cast<size_t>(std::nearbyint(q * 180));
  FHeight = static_cast<int32_t>(std::nearbyint(SeaSineTable()[std::min<size_t>(degree, 360)] * FArcHeight));
}

void TMarn_Ammunition::ReportLanding() const {
  if (!vr_MsgSender) return;
  const uint8_t c = protocol::LandingCheckByte(static_cast<uint16_t>(FId));
  // 16-bit fields: a point above or left of the map wraps as the field does.
  const auto word = [](int64_t V) { return Tvr_MsgSender::PackWord(static_cast<uint16_t>(V)); };
  // The check byte is added to both coordinates and also sent as the last byte, so these four
  // parts must use the same c.
  std::string payload =
      word(FId) + word(int64_t{FX} + c) + word(int64_t{FY} + c) + std::string(1, static_cast<char>(c));
  if (FReport) {
    // In a safe area the ship list is left empty, but the command is still sent.
    if (!InSafeArea(FX, FY) && vr_BoatManager) {
      const TRect box{FX - 500, FY - 400, FX + 500, FY + 400};
      const std::vector<int32_t> ids = FNpc ? vr_BoatManager->PlayerShipIdsNear(box) : vr_BoatManager->ShipIdsNear(box);
      for (int32_t id : ids) payload += Tvr_MsgSender::PackDWord(id);
    }
    vr_MsgSender->SendSeaCommand(FNpc ? 64 : 32, payload);
  } else if (FThrowReport == 1) {
    // The last field is the id of the man hit, or 0 for a miss.
    vr_MsgSender->SendActivityCommand(161, payload + Tvr_MsgSender::PackDWord(ManHitBySnowball(FX, FY)));
  }
}

void TMarn_Ammunition::Draw() const {
  if (FMode == 0 || !vr_CachePicDB || !BackBuffer.Pixels) return;
  const int32_t vx = vr_MapCtrl ? vr_MapCtrl->FViewX : 0, vy = vr_MapCtrl ? vr_MapCtrl->FViewY : 0;
  const bool shadowed = (FKind >= 1 && FKind <= 6) || FKind == 11 || (FMode == 4 && FKind == 13);
  // The shadow is drawn before the shell so that the shell covers it where they overlap.
  const int32_t shadowPicture = FKind == 11 ? FSecondPicture : FPicture;
  const TRect frame{FFrame * kShellFrameWidth, FRowTop, (FFrame + 1) * kShellFrameWidth, FRowBottom};
  if (FMode == 1) {
    if (shadowed && shadowPicture >= 0)
      vr_CachePicDB->DrawRectToSurface(shadowPicture, BackBuffer, FShadowX - vx, FShadowY - vy, kShadowPart, true);
    if (FPicture >= 0) vr_CachePicDB->DrawRectToSurface(FPicture, BackBuffer, FX - vx, FY - vy, frame, true);
  } else if (FMode == 4) {
    // In straight flight FX and FY are the point on the ground, so the shadow goes there and the
    // shell is moved by FHeight.
    if (shadowed && shadowPicture >= 0)
      vr_CachePicDB->DrawRectToSurface(shadowPicture, BackBuffer, FX - vx, FY - vy, kShadowPart, true);
    if (FPicture >= 0) vr_CachePicDB->DrawRectToSurface(FPicture, BackBuffer, FX - vx, FY - vy + FHeight, frame, true);
  }
}

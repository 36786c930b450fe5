/*
 * Lets thrown gifts fall onto the map and turns each into a ground item where it lands. Throw
 * unpacks the records into one TMarn_CashGift each; Update then steps them, adds the landed ones
 * to the ground items and frees them. FState leads a gift from flight (0), for kinds 4 to 6
 * through a bounce (2), to landed (1). Positions are worked out from the time since the throw or
 * the bounce, not added up, so the frame rate does not alter the path. FDone becomes 1 once no
 * gift is left.
 */
#include "features/events/let_cash_gift.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "base/file_log.h"
#include "platform/random.h"
#include "resources/cache_pic_db.h"
#include "resources/display_surfaces.h"
#include "ui/now_time.h"
#include "world/people/gd_item_manager.h"

namespace {

struct TGiftLook {
  const char* Picture;
  int32_t W, H;  // 0: the whole picture
  int32_t BaseSpeed;
};
// Entry kind - 1. Throw uses kinds 1 to 3 for money, 4 to 6 for the gifts that bounce and 7 for
// the picture drawn whole.
constexpr std::array<TGiftLook, 7> kGiftLooks = {{
    {"rmo001", 35, 25, 70},
    {"rmo003", 75, 30, 70},
    {"rmo002", 100, 65, 70},
    {"wpa001", 20, 24, 300},
    {"wpa002", 23, 20, 300},
    {"wpa003", 23, 20, 300},
    {"ThreeF", 0, 0, 150},
}};
constexpr uint8_t kGroundAttribute = 200;
constexpr int32_t kDropHeight = 600;
constexpr int32_t kNearGround = 100;

// Clamping keeps a kind outside the table from reading past it: 0 gets the first look, 9 the last.
const TGiftLook& LookOf(uint8_t Kind) { return kGiftLooks[std::clamp<size_t>(Kind, 1, 7) - 1]; }

int32_t PictureOf(const char* Name) { return vr_CachePicDB ? vr_CachePicDB->GetPictureId(Name) : -1; }

int32_t Nearest(double V) { return static_cast<int32_t>(std::nearbyint(V)); }

// The flight's coordinate at Share (speed x time / distance) of the way, the
// fraction dropped. Worked in 64 bits and doubles: server coordinates far
// apart overflow a 32-bit difference, and a long flight's share runs far past
// 1 (the point overshoots; NotPast holds it at the target). Held to the
// 32-bit range before the conversion.
int64_t FlightCoord(int32_t Start, int32_t Target, double Share) {
  const double delta = static_cast<double>(Target) - Start;
  const double at = std::trunc(static_cast<double>(Start) + delta * Share);
  constexpr double kLow = std::numeric_limits<int32_t>::min(), kHigh = std::numeric_limits<int32_t>::max();
  return static_cast<int64_t>(std::clamp(at, kLow, kHigh));
}

// Coordinate V held on the start's side of Target.
int32_t NotPast(int64_t V, int32_t Start, int32_t Target) {
  // Falling from 100 to 700, a value of 730 is held at 700; going from 200 down to 50, a value of
  // 30 is held at 50.
  const int64_t held = Start <= Target ? std::min<int64_t>(V, Target) : std::max<int64_t>(V, Target);
  return static_cast<int32_t>(
      std::clamp<int64_t>(held, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The caller makes sure that At + 1 lies within S; Throw does so by counting whole records only.
uint16_t ReadU16(const std::string& S, size_t At) {
  return static_cast<uint16_t>(static_cast<uint8_t>(S[At]) | static_cast<uint8_t>(S[At + 1]) << 8);
}

}  // namespace

TMarn_CashGift::TMarn_CashGift(int32_t Index, uint8_t Kind) : FIndex(Index), FKind(Kind) {
  const TGiftLook& look = LookOf(Kind);
  FPicture = PictureOf(look.Picture);
  FCoinPic = PictureOf("rmo001");
  FSpeed = look.BaseSpeed + static_cast<int32_t>(vd::Rng().Next(50));
  const double theta = static_cast<double>(vd::Rng().Next(360)) * std::numbers::pi / 180.0;
  // A random direction of length 0.01, so Bounce moves the gift 0.01 ground units per millisecond.
  FDirX = std::cos(theta) * 0.01;
  FDirY = std::sin(theta) * 0.01;
  FRise = kRise;
  if (look.W > 0) FSrcRect = TRect{0, 0, look.W, look.H};
}

int32_t TMarn_CashGift::GiftScreenDX(double A, double B) { return Nearest(kScreenScale * (A - B)); }

// Screen y grows downwards, so height Z is subtracted. The two ground axes run diagonally on the
// screen: their difference gives x, their sum y.
int32_t TMarn_CashGift::GiftScreenDY(double A, double B, double Z) {
  return Nearest(kScreenScale * (A + B) - kHeightScale * Z);
}

void TMarn_CashGift::PlanBounce(int32_t X, int32_t Y) {
  // Bounce's height FRise * t - kFall * t * t is zero again at t = FRise / kFall. The way covered
  // by then is taken off the landing point, so the flight ends short of (X, Y) and the bounce
  // finishes there. FRise and the direction must be set before.
  const double t = FRise / kFall;
  FTargetX = X - GiftScreenDX(t * FDirX, t * FDirY);
  FTargetY = Y - GiftScreenDY(t * FDirX, t * FDirY, 0.0);
  FLandX = X;
  FLandY = Y;
}

void TMarn_CashGift::Step() {
  const uint32_t now = vr_NowTime;
  if (FState == 0)
    Fly(now);
  else if (FState == 2)
    Bounce(now);
  // Money close to the ground shows as plain coins.
  if (FKind >= 1 && FKind <= 3 && FTargetY - FY < kNearGround) {
    // The kind changes before Animate runs, so the next frame is cut with the coin's 35 x 25 size.
    // A gift that starts less than 100 above its target, or below it, is a coin from the first
    // step.
    FKind = 1;
    FPicture = FCoinPic;
  }
  Animate(now);
}

bool GiftFlightPoint(int32_t StartX, int32_t StartY, int32_t TargetX, int32_t TargetY, int32_t Speed, uint32_t Ms,
                     int32_t& X, int32_t& Y) {
  const double dx = static_cast<double>(TargetX) - StartX, dy = static_cast<double>(TargetY) - StartY;
  const double d = std::sqrt(dx * dx + dy * dy);
  // Start and target coincide: arrived at once, and no division by zero below.
  if (d == 0) {
    X = TargetX;
    Y = TargetY;
    return true;
  }
  // Speed is the distance covered in 2000 ms. At speed 100, a fall of 600 is half done after 6000
  // ms (600000 / 1200000 = 0.5) and complete after 12000 ms.
  const double share = static_cast<double>(Speed) * static_cast<double>(Ms) / (d * 2000.0);
  int64_t x = FlightCoord(StartX, TargetX, share);
  const int64_t y = FlightCoord(StartY, TargetY, share);
  // Keeps x + y even along the way. NotPast takes the extra pixel back at a target to the right:
  // for target (101, 200) x becomes 102 and is held at 101, so the comparison below can still
  // succeed.
  if ((x + y) % 2 != 0) ++x;
  X = NotPast(x, StartX, TargetX);
  Y = NotPast(y, StartY, TargetY);
  return X == TargetX && Y == TargetY;
}

void TMarn_CashGift::Fly(uint32_t Now) {
  if (!GiftFlightPoint(FStartX, FStartY, FTargetX, FTargetY, FSpeed, Now - FThrowTick, FX, FY)) return;
  // These kinds need PlanBounce beforehand, as Bounce ends at FLandX and FLandY; Throw calls it
  // for its kind 2, the one that creates them.
  if (FKind >= 4 && FKind <= 6) {
    FState = 2;
    FBounceTick = Now;
  } else {
    FState = 1;
  }
}

void TMarn_CashGift::Bounce(uint32_t Now) {
  const double t = static_cast<double>(Now - FBounceTick);
  const double a = t * FDirX, b = t * FDirY, z = FRise * t - kFall * t * t;
  // Below the ground the bounce is over. The gift is set on the planned landing point, because a
  // frame rarely falls on the exact moment.
  if (z < 0) {
    FX = FLandX;
    FY = FLandY;
    FState = 1;
    return;
  }
  FX = FTargetX + GiftScreenDX(a, b);
  FY = FTargetY + GiftScreenDY(a, b, z);
}

void TMarn_CashGift::Animate(uint32_t Now) {
  if (Now - FFrameTick <= FFramePeriod) return;
  FFrameTick = Now;
  FFrame = FFrame + 1 >= FFrameCount ? 0 : static_cast<uint8_t>(FFrame + 1);
  const TGiftLook& look = LookOf(FKind);
  // Frames lie side by side here: frame 2 of the coins spans x 70 to 105. Kind 7 has no frame size
  // and keeps its rectangle unused.
  if (FKind <= 6) FSrcRect = TRect{look.W * FFrame, 0, look.W * FFrame + look.W, look.H};
}

void TMarn_CashGift::Draw(int32_t ViewX, int32_t ViewY) const {
  if (!vr_CachePicDB || !BackSurface || FPicture < 0) return;
  if (FKind == 7)
    vr_CachePicDB->DrawToSurface(FPicture, *BackSurface, FX - ViewX, FY - ViewY, true);
  else
    vr_CachePicDB->DrawRectToSurface(FPicture, *BackSurface, FX - ViewX, FY - ViewY, FSrcRect, true);
}

void TMarn_LetCashGift::Throw(uint8_t Kind, const std::string& Records) {
  if (Kind < 1 || Kind > 3) Kind = 1;
  size_t n = Records.size() / kRecordBytes;
  if (Records.size() % kRecordBytes != 0)
    WriteErrorLog("thrown gifts: a partial record at the end of the throw is left out");
  if (n > static_cast<size_t>(kMaxRecords)) {
    WriteErrorLog("thrown gifts: only the first 60 of " + std::to_string(n) + " records are thrown");
    n = kMaxRecords;
  }
  // A random order of the record numbers: each start point is another
  // record's, so the sprites cross as they fall.
  std::vector<size_t> order;
  order.reserve(n);
  // Numbers already drawn are drawn again until all n are placed. The result is a permutation, in
  // which a record may also get its own place; a single record always does and falls straight
  // down. With n = 0 nothing is drawn.
  while (order.size() < n) {
    const size_t k = vd::Rng().Next(static_cast<uint32_t>(n));
    if (std::find(order.begin(), order.end(), k) == order.end()) order.push_back(k);
  }
  FCount = static_cast<int32_t>(n);
  FDone = 0;
  // Gifts still falling from an earlier throw are dropped here without becoming ground items.
  FGifts.clear();
  FGifts.resize(n);
  const uint32_t now = vr_NowTime;
  for (size_t i = 0; i < n; ++i) {
    const size_t own = i * kRecordBytes, from = order[i] * kRecordBytes;
    // Kind 1 deals out 1, 2, 3, 1 and so on, kind 2 does the same with 4, 5, 6, and kind 3 gives 7
    // throughout.
    const uint8_t kind = Kind == 1 ? static_cast<uint8_t>(1 + i % 3) : Kind == 2 ? static_cast<uint8_t>(4 + i % 3) : 7;
    auto gift = std::make_unique<TMarn_CashGift>(static_cast<int32_t>(i), kind);
    gift->FItemId = ReadU16(Records, own);
    gift->FX = ReadU16(Records, from + 2);
    // The start lies 600 above the other record's point but not above the map: y 900 gives 300, y
    // 400 gives 0.
    gift->FY = std::max(0, ReadU16(Records, from + 4) - kDropHeight);
    gift->FStartX = gift->FX;
    gift->FStartY = gift->FY;
    const int32_t x = ReadU16(Records, own + 2), y = ReadU16(Records, own + 4);
    if (Kind == 2) {
      gift->PlanBounce(x, y);
    } else {
      gift->FTargetX = x;
      gift->FTargetY = y;
    }
    gift->FThrowTick = now;
    gift->FFrameTick = now;
    FGifts[i] = std::move(gift);
  }
  FDone = n == 0 ? 1 : 0;
}

void TMarn_LetCashGift::Update() {
  bool any = false;
  for (size_t i = 0; i < FGifts.size(); ++i) {
    TMarn_CashGift* gift = FGifts[i].get();
    if (!gift) continue;
    gift->Step();
    // Tested right after Step, so a gift becomes an item in the same pass in which it lands. Its
    // position then equals a point read from 16-bit fields, so the casts lose nothing. AddItem
    // takes y before x.
    if (gift->FState == 1) {
      if (vr_GdItemManager)
        vr_GdItemManager->AddItem(gift->FItemId, 0, kGroundAttribute, static_cast<uint16_t>(gift->FY),
                                  static_cast<uint16_t>(gift->FX));
      FreeGift(static_cast<int32_t>(i));
      continue;
    }
    any = true;
  }
  if (!any) {
    FGifts.clear();
    FDone = 1;
  }
}

void TMarn_LetCashGift::Draw(int32_t ViewX, int32_t ViewY) const {
  for (const auto& gift : FGifts)
    if (gift) gift->Draw(ViewX, ViewY);
}

void TMarn_LetCashGift::FreeGift(int32_t Index) {
  // Only the slot is emptied; erasing it would shift the indexes under Update's loop.
  if (Index >= 0 && static_cast<size_t>(Index) < FGifts.size()) FGifts[static_cast<size_t>(Index)].reset();
}

void TMarn_LetCashGift::Clear() {
  // Gifts still in the air vanish without leaving an item on the ground.
  FGifts.clear();
  FDone = 1;
}

// The wedding blessing: two small sprite sheets fly over the view in three
// phases (five pairs rise from the bottom corners; one pair crosses at the
// middle, where the blessing text firework starts; three pairs burst up from
// the bottom middle with their echoes). Screen pixels of the 800 x 600 view.
#include <algorithm>

#include "features/activities/events/marn_let_char_fire.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "resources/cache_pic_db.h"
#include "resources/display_surfaces.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/particle_system.h"
#include "world/scene/scene_ctrl.h"

namespace wedding_detail {

constexpr int32_t kSpriteSize = 36;
constexpr int32_t kSpriteFrames = 5;
constexpr uint32_t kSpriteFrameMs = 100;

// Per-frame motion of members 1..8: dx, dy of the second sheet, dx, dy of the
// first sheet.
struct TWeddingMotion {
  int32_t SecondDx, SecondDy, FirstDx, FirstDy;
};
constexpr std::array<TWeddingMotion, 8> kWeddingMotions = {{
    {2, -10, -2, -10},
    {4, -8, -4, -8},
    {6, -6, -6, -6},
    {8, -4, -8, -4},
    {10, -2, -10, -2},
    {7, -11, -7, -11},
    {4, -9, -4, -9},
    {1, -7, -1, -7},
}};

// Index of the first coordinate (first sheet x) of member 1..8.
constexpr int32_t WeddingMemberBase(int32_t Member) {
  return Member <= 5 ? 4 + 4 * (Member - 1) : 24 + 4 * (Member - 6);
}

}  // namespace wedding_detail

using namespace wedding_detail;

void Tvr_MapCtrl::ResetWedding() {
  constexpr int32_t w = kScreenWidth, h = kScreenHeight;
  auto put = [this](int32_t At, int32_t X, int32_t Y) {
    FWeddingCoords[static_cast<size_t>(At)] = X;
    FWeddingCoords[static_cast<size_t>(At) + 1] = Y;
  };
  put(0, w - 50, 100);
  put(2, 0, 100);
  for (int32_t k = 0; k < 5; ++k) {
    put(4 + 4 * k, w - 50, h);
    put(6 + 4 * k, 0, h);
  }
  for (int32_t k = 0; k < 3; ++k) {
    put(24 + 4 * k, w / 2 - 18, h - 100);
    put(26 + 4 * k, w / 2 - 18, h - 100);
  }
}

// Every move first advances the shared sprite frame, one step per 100 ms.
namespace wedding_detail {
void AdvanceWeddingFrame(Tvr_MapCtrl& Map) {
  Map.FFrameTimer.StartInterval();
  if (!Map.FFrameTimer.IntervalPassed(kSpriteFrameMs)) return;
  Map.FFrameRect = TRect{kSpriteSize * Map.FFrameIndex, 0, kSpriteSize * Map.FFrameIndex + kSpriteSize, kSpriteSize};
  Map.FFrameIndex = Map.FFrameIndex >= kSpriteFrames - 1 ? 0 : Map.FFrameIndex + 1;
}
}  // namespace wedding_detail

void Tvr_MapCtrl::MoveWeddingSprites(int32_t Member) {
  if (Member < 1 || Member > static_cast<int32_t>(kWeddingMotions.size())) return;
  AdvanceWeddingFrame(*this);
  const TWeddingMotion& m = kWeddingMotions[static_cast<size_t>(Member - 1)];
  const size_t base = static_cast<size_t>(WeddingMemberBase(Member));
  int32_t& firstX = FWeddingCoords[base];
  int32_t& firstY = FWeddingCoords[base + 1];
  int32_t& secondX = FWeddingCoords[base + 2];
  int32_t& secondY = FWeddingCoords[base + 3];
  secondX += m.SecondDx;
  secondY += m.SecondDy;
  firstX += m.FirstDx;
  firstY += m.FirstDy;
  if (Member >= 5 && (secondX > kScreenWidth || secondY < 0)) FWeddingPhase2 = true;
}

void Tvr_MapCtrl::MoveWeddingPair(int32_t& AX, int32_t& AY, int32_t& BX, int32_t& BY) {
  constexpr int32_t mid = kScreenWidth / 2;
  AdvanceWeddingFrame(*this);
  if (AX > mid - 150 && AX < mid)
    AY += 2;
  else if (AX > mid && AX < mid + 150)
    AY -= 2;
  AX += 7;
  if (BX > mid - 150 && BX < mid)
    BY += 2;
  else if (BX > mid && BX < mid + 150)
    BY -= 2;
  BX -= 7;
}

void Tvr_MapCtrl::LaunchWeddingText() {
  Tvr_SceneCtrl::LaunchTextFirework(FViewX + 400, FViewY + 400, GBK("荣谐伉俪百年好合"), 0, 1, 7, 50, 50);
}

void Tvr_MapCtrl::DrawWedding() {
  constexpr int32_t w = kScreenWidth, h = kScreenHeight;
  auto& c = FWeddingCoords;
  auto at = [&c](int32_t I) -> int32_t& { return c[static_cast<size_t>(I)]; };
  FWeddingPic1 = vr_CachePicDB ? vr_CachePicDB->GetPictureId("vrbd001") : -1;
  FWeddingPic2 = vr_CachePicDB ? vr_CachePicDB->GetPictureId("vrbd002") : -1;

  // Whether a sprite drawn this frame of phases 1 and 2 is on the screen, and
  // whether one of phase 3 is not yet above it: the end of the animation.
  bool earlyOnScreen = false, lateBelowTop = false;
  auto onScreen = [](int32_t X, int32_t Y) { return X < w && X + kSpriteSize > 0 && Y < h && Y + kSpriteSize > 0; };
  auto draw = [this](int32_t Pic, int32_t X, int32_t Y) {
    if (vr_CachePicDB && BackSurface) vr_CachePicDB->DrawRectToSurface(Pic, *BackSurface, X, Y, FFrameRect, true);
  };
  auto early = [&](int32_t Pic, int32_t X, int32_t Y) {
    draw(Pic, X, Y);
    earlyOnScreen = earlyOnScreen || onScreen(X, Y);
  };
  auto late = [&](int32_t Pic, int32_t X, int32_t Y) {
    draw(Pic, X, Y);
    lateBelowTop = lateBelowTop || Y + kSpriteSize > 0;
  };
  const int32_t first = FWeddingPic1, second = FWeddingPic2;

  // Phase 1, always.
  for (int32_t k = 0; k < 5; ++k) {
    early(second, at(6 + 4 * k), at(7 + 4 * k));
    early(first, at(4 + 4 * k), at(5 + 4 * k));
  }
  for (int32_t member = 1; member <= 5; ++member) MoveWeddingSprites(member);

  // Phase 2: the crossing pair with two trailing copies each.
  if (FWeddingPhase2) {
    early(second, at(2), at(3));
    early(first, at(0), at(1));
    if (at(2) > 60) early(second, at(2) - 60, at(3));
    if (at(2) > 120) early(second, at(2) - 120, at(3));
    if (at(0) < w - 60) early(first, at(0) + 60, at(1));
    if (at(0) < w - 120) early(first, at(0) + 120, at(1));
    MoveWeddingPair(at(2), at(3), at(0), at(1));
    // Passed once: C2 steps 0, 7, ..., 119, 126.
    if (at(2) > 120 && at(2) < 127) LaunchWeddingText();
    if (at(2) > 600) FWeddingPhase3 = true;
  }

  // Phase 3: three pairs from the bottom middle, with echoes once the
  // slowest pair is above the screen.
  if (FWeddingPhase3) {
    for (int32_t k = 0; k < 3; ++k) {
      late(second, at(26 + 4 * k), at(27 + 4 * k));
      late(first, at(24 + 4 * k), at(25 + 4 * k));
    }
    const bool echoes = at(35) < 0, farEchoes = at(35) < -500;
    for (int32_t level = 1; level <= 2; ++level) {
      if ((level == 1 && !echoes) || (level == 2 && !farEchoes)) continue;
      late(second, at(26) - 500 * level, at(27) + 792 * level);
      late(first, at(24) + 506 * level, at(25) + 792 * level);
      late(second, at(30) - 286 * level, at(31) + 648 * level);
      late(first, at(28) + 290 * level, at(29) + 648 * level);
      late(second, at(34) - 70 * level, at(35) + 504 * level);
      late(first, at(32) + 84 * level, at(33) + 504 * level);
    }
    for (int32_t member = 6; member <= 8; ++member) MoveWeddingSprites(member);
    // Every sprite only rises from here on: once all echoes have begun and
    // everything drawn is above the screen (the earlier phases long gone
    // sideways), nothing will show again. Clearing the flag lets the next
    // wedding play from the start.
    if (farEchoes && !lateBelowTop && !earlyOnScreen) FWeddingOn = false;
  }
}

void Tvr_MapCtrl::WeddingOverlayStep() {
  if (FWeddingOn) {
    DrawWedding();
    return;
  }
  FWeddingPhase2 = false;
  FWeddingPhase3 = false;
  ResetWedding();
}

#include "world/scene/map_ctrl.h"

#include <cstring>

#include "app/game_set.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "world/people/man_manager.h"

Tvr_MapCtrl* vr_MapCtrl = nullptr;

namespace {

// The own man's walking direction 0..7, -1 while he stands.
int32_t MapOwnWalkDirection() {
  return vr_Mans ? vr_Mans->MyRoleWalkDir() : -1;
}

// The centre is kept in single precision, the followed point plus the fixed
// offsets rounded once.
float MapCentreOf(int32_t V, double Offset) {
  return static_cast<float>(static_cast<double>(V) + Offset);
}

// One axis of the view placement: the view's origin for a point at P on a map
// of Size pixels shown on a screen of Screen pixels, with the axis' bounds.
int32_t PlaceViewAxis(int32_t P, int32_t Size, int32_t Screen, int32_t& Min, int32_t& Max) {
  if (Size < Screen) {
    // Centred on the screen; the division truncates towards zero.
    Min = Max = -((Screen - Size) / 2);
    return Min;
  }
  Min = 0;
  Max = Size - Screen;
  const int32_t low = P - Screen / 2;
  const int32_t high = P + Screen / 2;
  if (low < 0) return 0;
  if (Size < high) return Size - Screen;
  return low;
}

// The depth key: KeyY first, then KeyX, both signed, as one unsigned number.
uint64_t DrawDepthKey(int32_t KeyX, int32_t KeyY) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(KeyY) ^ 0x80000000u) << 32) |
         (static_cast<uint32_t>(KeyX) ^ 0x80000000u);
}

}  // namespace

Tvr_MapCtrl::Tvr_MapCtrl() {
  FSlotTimers.fill(0);
  FShowActive = false;
  FFirstShot = false;
  FWeddingOn = false;
  FShowCounter = 0;
  FShowTickTime = vr_NowTime;
  FFrameIndex = 0;
  ResetWedding();
  FShowStyle = 0;
}

Tvr_MapCtrl::~Tvr_MapCtrl() {
  ResetFireworks();
}

// Option byte 89 is the one labelled "人物置中", stored as 1 when keeping the
// own man centred is switched off: then the view leads.
bool Tvr_MapCtrl::ViewLeadOn() {
  return vr_GameSet && vr_GameSet->Special(TSpecialOption::CenterOwnMan) != 0;
}

void Tvr_MapCtrl::SetMapSize(int32_t Width, int32_t Height) {
  FMapWidth = Width;
  FMapHeight = Height;
}

void Tvr_MapCtrl::CenterViewOn(int32_t X, int32_t Y) {
  FCenterX = MapCentreOf(X, 0.3);
  FCenterY = MapCentreOf(Y, 0.6);
  FCenterTime = vr_NowTime;
  const int32_t viewX = PlaceViewAxis(X, FMapWidth, kScreenWidth, FMinViewX, FMaxViewX);
  const int32_t viewY = PlaceViewAxis(Y, FMapHeight, kScreenHeight, FMinViewY, FMaxViewY);
  FViewX = viewX;
  FViewY = viewY;
}

void Tvr_MapCtrl::CenterOn(int32_t X, int32_t Y) {
  FCenterX = MapCentreOf(X, 0.3);
  FCenterY = MapCentreOf(Y, 0.6);
}

void Tvr_MapCtrl::Follow(int32_t X, int32_t Y) {
  const bool lead = ViewLeadOn();
  const int32_t dir = MapOwnWalkDirection();
  const int32_t mouseX = MenuHandler ? MenuHandler->FMouseX : kScreenWidth / 2;
  const int32_t mouseY = MenuHandler ? MenuHandler->FMouseY : kScreenHeight / 2;

  if (FMapWidth > kScreenWidth) {
    // D: the point's distance from the screen's left edge, kept in 40..760.
    int32_t d = X - FViewX;
    if (d < 40) d = dir >= 0 && dir <= 4 ? 100 : 40;
    if (d > 760) d = dir == 0 || (dir >= 4 && dir <= 7) ? 700 : 760;
    FViewX = lead ? X - d : X - kScreenWidth / 2;
    if ((mouseX <= 5 || FScrollDir == 4) && d < 720 && lead)
      FViewX -= 32;
    else if ((mouseX >= 795 || FScrollDir == 2) && d > 80 && lead)
      FViewX += 32;
    if (FViewX < FMinViewX) FViewX = FMinViewX;
    if (FViewX > FMaxViewX) FViewX = FMaxViewX;
  }
  if (FMapHeight > kScreenHeight) {
    int32_t d = Y - FViewY;
    if (d < 100) d = dir == 0 || dir == 1 || dir == 2 || dir == 6 || dir == 7 ? 160 : 100;
    if (d > 440) d = dir >= 2 && dir <= 6 ? 380 : 440;
    FViewY = lead ? Y - d : Y - kScreenHeight / 2;
    if ((mouseY <= 5 || FScrollDir == 3) && d < 400 && lead)
      FViewY -= 32;
    else if ((mouseY >= 595 || FScrollDir == 1) && d > 140 && lead)
      FViewY += 32;
    if (FViewY < FMinViewY) FViewY = FMinViewY;
    if (FViewY > FMaxViewY) FViewY = FMaxViewY;
  }
  FCenterX = MapCentreOf(X, 0.3);
  FCenterY = MapCentreOf(Y, 0.6);
  FCenterTime = vr_NowTime;
  TickFireworks();
}

void Tvr_MapCtrl::AddToDrawList(void* Obj, int32_t Element, int32_t KeyX, int32_t KeyY, TDrawClass Class) {
  // More than a frame should ever queue: the extra entries are not drawn.
  if (FDrawCount >= kDrawListSize) return;
  const uint64_t key = DrawDepthKey(KeyX, KeyY);
  const int32_t n = FDrawCount;
  int32_t at = 0;
  if (n == 0 || FDrawKeys[0] > key) {
    at = 0;
  } else if (FDrawKeys[static_cast<size_t>(n - 1)] < key) {
    at = n;
  } else {
    // Entry Lo is always before the new one (or equal to it at entry 0),
    // entry Hi never is.
    int32_t lo = 0, hi = n - 1;
    while (lo < hi - 1) {
      const int32_t mid = (lo + hi) / 2;
      if (FDrawKeys[static_cast<size_t>(mid)] < key)
        lo = mid;
      else
        hi = mid;
    }
    at = lo + 1;
  }
  const size_t moved = static_cast<size_t>(n - at);
  std::memmove(&FDrawKeys[static_cast<size_t>(at) + 1], &FDrawKeys[static_cast<size_t>(at)], moved * sizeof(uint64_t));
  std::memmove(&FDrawOrder[static_cast<size_t>(at) + 1], &FDrawOrder[static_cast<size_t>(at)],
               moved * sizeof(uint16_t));
  FDrawList[static_cast<size_t>(n)] = TDrawEntry{KeyX, KeyY, Obj, Element, Class};
  FDrawKeys[static_cast<size_t>(at)] = key;
  FDrawOrder[static_cast<size_t>(at)] = static_cast<uint16_t>(n);
  FDrawCount = n + 1;
}


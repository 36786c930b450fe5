// The marks the man table sets on men: the timed year, fist and expecting
// marks, and the heart ride alone or as a pair. How long a mark shows is
// decided by its drawing (man_marks_draw.cpp); how the ride moves and ends,
// by the man's heart step.
#include <algorithm>
#include <utility>

#include "platform/range_error.h"
#include "ui/cursor.h"
#include "ui/now_time.h"
#include "world/own/role.h"
#include "world/people/man_manager.h"
#include "world/people/people_ops.h"

namespace man_marks_detail {
constexpr uint8_t kYearMarkBit = 1;
constexpr uint8_t kHeartBit = 2;
constexpr uint8_t kExpectingMarkBit = 4;
constexpr uint8_t kFistMarkBit = 16;
constexpr int32_t kOtherManHeartSeconds = 10000;

void StartTimedMark(Tvr_Man& Man, uint8_t Bit, int32_t EffectKind) {
  Man.FMarks |= Bit;
  Man.FMarkFrame = 0;
  Man.FMarkSteps = 0;
  Man.FMarkStart = vr_NowTime;
  // Only kinds 1..4 have pictures; any other kind draws nothing.
  Man.FMarkKind = static_cast<uint8_t>(EffectKind);
}

// The own man rides as long as his 精 (神 for a female figure) allows.
int32_t OwnHeartSeconds(const Tvr_Man& Man) {
  if (!vr_Role1) return 0;
  return ((Man.GetFigureCode() & 0x80) != 0 ? vr_Role1->FSpirit : vr_Role1->FEssence) / 50;
}

bool HasHeart(const Tvr_Man* Man) {
  return Man && (Man->FMarks & kHeartBit) != 0;
}

}  // namespace man_marks_detail

void Tvr_ManManager::SetYearMark(int32_t Slot) {
  using namespace man_marks_detail;
  Tvr_Man* man = ManAt(Slot);
  if (!man) return;
  LoadYearMarkPictures();
  StartTimedMark(*man, kYearMarkBit, FEffectKind);
  if (FEffectKind == 1) {
    man->FMarkHeight = 125;
    man->FMarkFrameTime = 250;
  } else {
    man->FMarkHeight = 100;
    man->FMarkFrameTime = 180;
  }
}

void Tvr_ManManager::SetFistMark(int32_t Slot) {
  using namespace man_marks_detail;
  Tvr_Man* man = ManAt(Slot);
  if (!man) return;
  LoadFistMarkPictures();
  StartTimedMark(*man, kFistMarkBit, FEffectKind);
  // Other kinds keep the height and frame time the man had.
  if (FEffectKind >= 1 && FEffectKind <= 4) {
    man->FMarkHeight = 0;
    man->FMarkFrameTime = 80;
  }
}

void Tvr_ManManager::SetExpectingMark(int32_t Id) {
  using namespace man_marks_detail;
  Tvr_Man* man = ManAt(IndexOfId(Id));
  if (!man) return;
  LoadSchoolMarkPicture();
  StartTimedMark(*man, kExpectingMarkBit, FEffectKind);
  man->FMarkHeight = 0;
  man->FMarkFrameTime = 180;
}

void Tvr_ManManager::ClearExpectingMark(int32_t Slot) {
  using namespace man_marks_detail;
  Tvr_Man* man = ManAt(Slot);
  if (man) man->FMarks &= static_cast<uint8_t>(~kExpectingMarkBit);
}

void Tvr_ManManager::SetHeartMark(int32_t Slot) {
  using namespace man_marks_detail;
  vd::CheckIndex(Slot, 0, kCapacity - 1);
  Tvr_Man* man = ManAt(Slot);
  if (!man) return;
  LoadHeartPictures();
  const int32_t px = man->FBoat != 0 ? man->FSeaX : man->GetX();
  const int32_t py = man->FBoat != 0 ? man->FSeaY : man->GetY();
  // Points outside 16 bits are a range error before the man changes.
  const auto ring = RingPointsAround(vd::Narrow<uint16_t>(px - 30), vd::Narrow<uint16_t>(py), 30);
  man->FMarks |= kHeartBit;
  for (size_t i = 0; i < 8; ++i) man->FHeartPoints[i] = Tvr_Man::THeartPoint{ring[i].X, ring[i].Y};
  man->SetX(ring[6].X);
  man->SetY(ring[6].Y);
  man->FTargetX = ring[7].X;
  man->FTargetY = ring[7].Y;
  man->FStartX = man->FAnchorX = px;
  man->FStartY = man->FAnchorY = py;
  man->SetAction(6, 0, 100, 8);
  man->FHeartFrame = 0;
  man->FHeartPoint = 7;
  man->FHeartFrameTime = 100;
  man->FDir = 2;
  man->FHeartLift = 0;
  man->FHeartSpeed = 255;
  man->FHeartShown = 1;
  man->FHeartStart = vr_NowTime;
  man->FHeartSeconds = man == MyRole ? OwnHeartSeconds(*man) : kOtherManHeartSeconds;
  man->FHeartEnding = 0;
  man->FHeartPaired = 0;
  man->FHeartFrameTick = vr_NowTime;
  man->FFrameTime = vr_NowTime;
}

void Tvr_ManManager::StartHeartPair(int32_t IdA, int32_t IdB) {
  using namespace man_marks_detail;
  // The one who rides already leads.
  if (!HasHeart(ManAt(IndexOfId(IdA)))) std::swap(IdA, IdB);
  const int32_t slotA = IndexOfId(IdA), slotB = IndexOfId(IdB);
  Tvr_Man* a = ManAt(slotA);
  Tvr_Man* b = ManAt(slotB);
  if (!a || !b || (HasHeart(a) && HasHeart(b))) return;
  if (!HasHeart(a)) SetHeartMark(slotA);
  b->FHeartPoints = a->FHeartPoints;
  const Tvr_Man::THeartPoint p2 = a->FHeartPoints[2], p3 = a->FHeartPoints[3];
  if (a->FBoatGuest) {
    b->FSeaX = p2.X;
    b->FSeaY = p2.Y;
    b->FTargetX = p3.X;
    b->FTargetY = p3.Y;
    b->FStartX = b->FAnchorX = p2.X;
    b->FStartY = b->FAnchorY = p2.Y;
  } else {
    b->SetX(p2.X);
    b->SetY(p2.Y);
    b->FTargetX = p3.X;
    b->FTargetY = p3.Y;
    b->FStartX = b->FAnchorX = b->GetX();
    b->FStartY = b->FAnchorY = b->GetY();
  }
  b->SetAction(6, 0, 100, 8);
  b->FHeartShown = 0;
  b->FHeartFrame = 3;
  b->FHeartStart = vr_NowTime;
  b->FHeartFrameTime = 60;
  b->FHeartPoint = 3;
  b->FDir = 7;
  b->FHeartLift = 0;
  b->FHeartSpeed = 255;
  if (b == MyRole) {
    b->FHeartSeconds = OwnHeartSeconds(*b);
    if (vr_Cursor) vr_Cursor->LoadCursorFile(1, 54, "cursor\\Cur25_02.ani");
  } else if (a == MyRole) {
    b->FHeartSeconds = a->FHeartSeconds;
  } else {
    b->FHeartSeconds = kOtherManHeartSeconds;
  }
  // The pair rides as long as the shorter ride allows.
  const int32_t seconds = std::min(a->FHeartSeconds, b->FHeartSeconds);
  a->FHeartSeconds = b->FHeartSeconds = seconds;
  b->FHeartEnding = 0;
  b->FMarks |= kHeartBit;
  b->FHeartFrameTick = vr_NowTime;
  b->FFrameTime = vr_NowTime;
  a->FHeartStart = vr_NowTime;
  a->FHeartFrame = 0;
  a->FHeartFrameTick = vr_NowTime;
  a->FHeartPaired = 1;
  b->FHeartPaired = 1;
}

void Tvr_ManManager::EndHeartPair(int32_t IdA, int32_t IdB) {
  using namespace man_marks_detail;
  const int32_t slots[2] = {IndexOfId(IdA), IndexOfId(IdB)};
  int32_t ending = 0;
  for (int32_t slot : slots) {
    Tvr_Man* man = ManAt(slot);
    if (!HasHeart(man)) continue;
    const int32_t x = man->FBoatGuest ? man->FSeaX : man->GetX();
    const int32_t y = man->FBoatGuest ? man->FSeaY : man->GetY();
    man->FStartX = x;
    man->FStartY = y;
    man->FTargetX = x;
    man->FTargetY = y + man->FHeartLift;
    man->FHeartSpeed = 101;
    man->FHeartEnding = 1;
    ++ending;
  }
  if (ending == 2) return;
  // A pair that cannot descend together ends at once.
  for (int32_t slot : slots) {
    Tvr_Man* man = ManAt(slot);
    if (man && man == MyRole) {
      if (man->FHeartPaired && vr_Role1) vr_Role1->SetAttribute((man->GetFigureCode() & 0x80) != 0 ? 26 : 22, 0);
      if (vr_Cursor) vr_Cursor->Reset();
    }
    if (man) ClearHeartMark(slot);
  }
}

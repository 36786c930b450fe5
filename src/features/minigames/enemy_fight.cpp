/*
 * Walks the archers, flies their arrows and counts the time down, all on the records in
 * vr_Archers, which must exist before the field is built. Update moves archers and arrows by
 * elapsed time and asks for the end; Draw advances the pictures and the countdown, so the count
 * stands still if nothing is drawn. Whether the player was hit is read from vr_StagePlayer. A hit
 * stops the movement and switches DrawArchers to a fixed order by height.
 */
#include "features/minigames/enemy_fight.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "features/minigames/marn_number.h"
#include "features/minigames/stage_player.h"
#include "platform/random.h"
#include "resources/mem8bit.h"
#include "resources/plain_pic.h"
#include "resources/sound_form.h"
#include "ui/now_time.h"
#include "ui/pell_functions.h"
#include "world/scene/scene_ctrl.h"

// The order matters, as PickPoint splits the table by index: 0..19 for archers 0 to 2, 20..40 for
// 3 to 5 and 41..54 for archer 6.
const TEnemyFight::TPointXY TEnemyFight::kPoints[kPointCount] = {
    {316, 90},  {374, 66},  {429, 31},  {480, 1},    {503, -38}, {589, -68}, {481, -90}, {293, 27},  {455, -46},
    {187, 92},  {380, -53}, {350, -86}, {358, -2},   {291, -44}, {205, 47},  {163, 65},  {229, -19}, {171, 38},
    {217, 24},  {179, 143}, {285, 112}, {117, 68},   {61, 34},   {25, 65},   {99, 25},   {144, 24},  {120, 45},
    {100, 112}, {49, 1},    {133, 97},  {65, 64},    {26, 29},   {29, 156},  {72, 159},  {25, 122},  {102, 137},
    {191, 73},  {68, 95},   {148, 113}, {228, 105},  {-72, 360}, {49, 143},  {31, 171},  {77, 145},  {-30, 190},
    {-39, 188}, {38, 184},  {-65, 240}, {52, 170},   {29, 146},  {-72, 300}, {-54, 280}, {53, 117},  {78, 123},
    {127, 137}};

namespace {

constexpr uint32_t kArcherFrameMs = 50, kArcherShootStepMs = 60, kArcherSecondMs = 1000, kArcherArrowDelayMs = 2000, kArcherEndMs = 3000;
constexpr int32_t kArcherPlayX = 74, kArcherPlayY = 4;
constexpr TRect kArcherArrowCell{295, 140, 383, 185};

// The step of a walk or flight of Dist along (D, Other) on D's axis.
int32_t ArcherWalkShare(int32_t D, int32_t Other, double Dist) {
  // Returning here also keeps the division below away from a length of 0. For D 3, Other 4 and
  // Dist 10 the length is 5, so this axis gets 6 and the other 8.
  if (D == 0) return 0;
  const double len = std::sqrt(static_cast<double>(D) * D + static_cast<double>(Other) * Other);
  const int32_t s = static_cast<int32_t>(std::trunc(std::fabs(D * Dist) / len));
  return D > 0 ? s : -s;
}

bool ArcherFigureHit() {
  return vr_StagePlayer && vr_StagePlayer->FHit;
}

}  // namespace

// The archers need their positions by now, as each arrow starts 20 right of and 15 below its
// archer. The sprite is borrowed: TEnemyFight owns it and, by member order, frees it after this
// object.
TArrow::TArrow(const Tvr_Mem8bit* Sprite) : FSprite(Sprite), FCreated(vr_NowTime) {
  for (ArcherRecord& a : vr_Archers) {
    a.ArrowX = a.ArrowOriginX = a.X + 20;
    a.ArrowY = a.ArrowOriginY = a.Y + 15;
    a.ArrowOut = 0;
  }
}

void TArrow::Arm(ArcherRecord& A) {
  A.ArrowX = A.ArrowOriginX = A.X + 20;
  A.ArrowY = A.ArrowOriginY = A.Y + 15;
  A.ArrowOut = 0;
  A.Shooting = 1;
  A.ShootTick = vr_NowTime;
  A.ArrowTick = vr_NowTime;
}

void TArrow::Move(int32_t Countdown) {
  const uint32_t now = vr_NowTime;
  if (Countdown <= 0) return;
  // Holds fire until 2 seconds have passed or the countdown, which starts at 62, reaches 60,
  // whichever comes first.
  if (now - FCreated < kArcherArrowDelayMs && Countdown > 60) return;
  if (!FActive) {
    FActive = 1;
    for (ArcherRecord& a : vr_Archers) Arm(a);
  }
  for (ArcherRecord& a : vr_Archers) {
    // An arrow that left the field stays hidden until this next call, which sends it off from
    // where its archer now stands.
    if (a.ArrowOut) {
      Arm(a);
      continue;
    }
    // Speed 40 gives 0.28 pixels per ms: 1000 ms after arming, the arrow is 280 right of and 280
    // below its origin.
    const int32_t s = static_cast<int32_t>(std::trunc((now - a.ArrowTick) * static_cast<double>(FSpeed) * 0.007));
    a.ArrowX = a.ArrowOriginX + s;
    a.ArrowY = a.ArrowOriginY + s;
    if (a.ArrowX > 710 || a.ArrowY > 480) a.ArrowOut = 1;
  }
}

void TArrow::Draw() const {
  if (!FActive) return;
  for (const ArcherRecord& a : vr_Archers)
    if (!a.ArrowOut) DrawPlayAreaCell(FSprite, a.ArrowX + kArcherPlayX, a.ArrowY + kArcherPlayY, kArcherArrowCell);
}

TEnemyFight::TEnemyFight(std::vector<int32_t> Args) : TStageGame(std::move(Args)) {
  const uint32_t now = vr_NowTime;
  FBack = LoadStageJpeg("pic\\MarnGB.mrg", "Dodge", 640, 480);
  FBoard = std::make_unique<TMarn_Number>();
  FBoard->X = 86;
  FBoard->Y = 16;
  FSprite = Pell::LoadMrgPicture8("pic\\MarnGame.mrg", "Dodge01");
  for (size_t i = 0; i < vr_Archers.size(); ++i) {
    ArcherRecord& a = vr_Archers[i];
    const TPointXY b = PickPoint(i);
    a.X = a.OriginX = b.X;
    a.Y = a.OriginY = b.Y;
    const TPointXY t = PickPoint(i, &b);
    a.TargetX = t.X;
    a.TargetY = t.Y;
    a.DirX = a.TargetX - a.OriginX - 54;
    a.DirY = a.TargetY - a.OriginY - 54;
    a.WalkTick = now;
    a.Shooting = 0;
  }
  FArrow = std::make_unique<TArrow>(FSprite.get());
  FArcherTick = FCountTick = now;
}

TEnemyFight::~TEnemyFight() = default;

TEnemyFight::TPointXY TEnemyFight::PickPoint(size_t I, const TPointXY* Avoid) {
  const int32_t first = I <= 2 ? 0 : (I <= 5 ? 20 : 41);
  const int32_t last = I <= 2 ? 19 : (I <= 5 ? 40 : 54);
  for (;;) {
    const TPointXY& p = kPoints[first + static_cast<int32_t>(vd::Rng().Next(static_cast<uint32_t>(last - first + 1)))];
    if (!Avoid || (p.X != Avoid->X && p.Y != Avoid->Y)) return p;
  }
}

void TEnemyFight::Update() {
  if (FEndAsked) return;
  const uint32_t now = vr_NowTime;
  // The 3 seconds run from the FEndTick of vr_StagePlayer; without that object the end is not
  // asked for.
  if ((FCountdown <= 0 || ArcherFigureHit()) && vr_StagePlayer && now - vr_StagePlayer->FEndTick > kArcherEndMs) {
    FEndAsked = true;
    if (vr_SceneCtrl) vr_SceneCtrl->EndStageGame();
    return;
  }
  // A hit freezes the field. At the end of the minute the archers walk on
  // while "Winner!" shows; their arrows stop where they are.
  if (FCountdown < 0 || ArcherFigureHit()) return;
  WalkArchers();
  if (FArrow) FArrow->Move(FCountdown);
}

void TEnemyFight::WalkArchers() {
  const uint32_t now = vr_NowTime;
  for (size_t i = 0; i < vr_Archers.size(); ++i) {
    ArcherRecord& a = vr_Archers[i];
    // Reaching the target on one axis is enough; the sign of the direction tells from which side
    // it is approached.
    const bool arrived = (a.DirX > 0 && a.X >= a.TargetX) || (a.DirX < 0 && a.X <= a.TargetX) ||
                         (a.DirY > 0 && a.Y >= a.TargetY) || (a.DirY < 0 && a.Y <= a.TargetY);
    if (arrived) {
      const TPointXY old{static_cast<int16_t>(a.TargetX), static_cast<int16_t>(a.TargetY)};
      const TPointXY t = PickPoint(i, &old);
      a.TargetX = t.X;
      a.TargetY = t.Y;
      a.DirX = a.TargetX - a.X - 54;
      a.DirY = a.TargetY - a.Y - 54;
      // The new walk starts from where the archer stands, not from the old target, so he does not
      // jump.
      a.OriginX = a.X;
      a.OriginY = a.Y;
      a.WalkTick = now;
    }
    // Placing the archer from origin and total time keeps rounding from building up within a walk.
    // Speed 20 gives 0.14 pixels per ms, or 140 after one second.
    const double d = static_cast<double>(now - a.WalkTick) * FWalkSpeed * 0.007;
    a.X = a.OriginX + ArcherWalkShare(a.DirX, a.DirY, d);
    a.Y = a.OriginY + ArcherWalkShare(a.DirY, a.DirX, d);
  }
}

void TEnemyFight::DrawArchers() {
  const uint32_t now = vr_NowTime;
  if (!ArcherFigureHit() && FCountdown >= 0) {
    for (ArcherRecord& a : vr_Archers) {
      if (a.Shooting && now - a.ShootTick > kArcherShootStepMs) {
        // Steps 1, 2 and 3 give frames 1, 2 and 2; the fourth advance ends the shooting and leaves
        // step 0 for the next arrow.
        if (++a.ShootStep > 3) {
          a.ShootStep = 0;
          a.Shooting = 0;
        }
        a.ShootFrame = static_cast<uint8_t>(std::min<uint16_t>(a.ShootStep, 2));
        a.ShootTick = now;
        PlaySoundEffect("sg05", true);
      }
      // The first shooting picture stands for step 0.
      const int32_t k = std::max<int32_t>(a.ShootFrame, 1);
      const TRect cell = a.Shooting ? TRect{144 * (k - 1), 108, 144 * k, 216}
                                    : TRect{108 * (FArcherFrame - 1), 0, 108 * FArcherFrame, 108};
      DrawPlayAreaCell(FSprite.get(), a.X + kArcherPlayX, a.Y + kArcherPlayY, cell);
    }
    return;
  }
  if (FDrawOrder.empty()) {
    // Built once, since a hit holds the archers still. Sorting as texts matches the order of the
    // numbers only while all have equally many digits; adding 200 gives 110 for y -90 and 560 for
    // y 360, the extremes of kPoints. Smaller y is drawn first, so lower archers cover higher
    // ones.
    for (const ArcherRecord& a : vr_Archers) FOrderTexts.push_back(std::to_string(a.Y + 200));
    std::sort(FOrderTexts.begin(), FOrderTexts.end());
    for (const std::string& text : FOrderTexts) {
      const int32_t y = std::stoi(text) - 200;
      for (size_t i = 0; i < vr_Archers.size(); ++i)
        if (vr_Archers[i].Y == y) {
          FDrawOrder.push_back(i);
          break;
        }
    }
  }
  const TRect cell{108 * (FArcherFrame - 1), 0, 108 * FArcherFrame, 108};
  for (size_t i : FDrawOrder) {
    const ArcherRecord& a = vr_Archers[i];
    DrawPlayAreaCell(FSprite.get(), a.X + kArcherPlayX, a.Y + kArcherPlayY, cell);
  }
}

void TEnemyFight::Draw() {
  if (FEndAsked) return;
  const uint32_t now = vr_NowTime;
  if (FBack) BackBuffer.DrawPicRect(kArcherPlayX, kArcherPlayY, *FBack, TRect{0, 0, 640, 480}, 0);
  if (FCountdown < 61 && FBoard) FBoard->Draw(FCountdown);
  if (now - FArcherTick > kArcherFrameMs) {
    FArcherFrame = static_cast<uint16_t>(FArcherFrame >= 6 ? 1 : FArcherFrame + 1);
    FArcherTick = now;
  }
  DrawArchers();
  if (now - FCountTick > kArcherSecondMs && FCountdown > 0 && !ArcherFigureHit()) {
    --FCountdown;
    FCountTick = now;
  }
  if (!ArcherFigureHit() && FCountdown > 0 && FArrow) FArrow->Draw();
}

void TEnemyFight::DrawBorder() const {
  if (!FBack) return;
  // Each strip keeps its place in the picture, shifted by (74, 4): the right one starts at 629 +
  // 74 = 703, the bottom one at 469 + 4 = 473.
  BackBuffer.DrawPicRect(74, 4, *FBack, TRect{0, 0, 11, 480}, 0);
  BackBuffer.DrawPicRect(85, 4, *FBack, TRect{11, 0, 629, 11}, 0);
  BackBuffer.DrawPicRect(703, 4, *FBack, TRect{629, 0, 640, 480}, 0);
  BackBuffer.DrawPicRect(85, 473, *FBack, TRect{11, 469, 629, 480}, 0);
}

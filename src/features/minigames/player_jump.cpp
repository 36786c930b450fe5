/*
 * Moves, collides and draws the jumper, whose stones and countdown belong to vr_FlyStone. Update
 * first settles a finished game, then lets Move place the jumper and Collide correct that place
 * against stones and thorns. Move measures its way from the start of a leg (FLegX, FLegY,
 * FLegTick), so the leg has to restart when direction or footing changes. Draw does this for
 * walking, which makes movement depend on drawing as well.
 */
#include "features/minigames/player_jump.h"

#include <algorithm>
#include <cmath>

#include "features/minigames/fly_stone.h"
#include "features/minigames/marn_number.h"
#include "resources/display_surfaces.h"
#include "resources/mem8bit.h"
#include "resources/plain_pic.h"
#include "resources/sound_form.h"
#include "ui/now_time.h"
#include "ui/pell_functions.h"
#include "world/scene/scene_ctrl.h"

const TPoint TPlayerJump::kThorns[17] = {{12, 49},  {47, 74},  {87, 49},  {123, 74}, {159, 49}, {195, 74},
                                         {235, 49}, {271, 74}, {308, 49}, {344, 74}, {383, 49}, {419, 74},
                                         {456, 49}, {492, 74}, {531, 49}, {568, 74}, {605, 49}};

namespace {

constexpr uint32_t kJumperHurtMs = 1500, kJumperEndMs = 3000, kJumperFrameMs = 48;
constexpr int32_t kJumperPlayX = 74, kJumperPlayY = 4, kJumperFrameW = 72, kJumperFrameH = 84;
constexpr uint16_t kJumperBarRed = 0xF800;    // the canvas's $0000FF
constexpr uint16_t kJumperBarLight = 0xEF7F;  // the canvas's $FFEEEE

int32_t JumperFieldSeconds() {
  // Without a field the value 60 neither ends the game, which takes less than 1, nor lets the
  // jumper walk, which takes 59 or less.
  return vr_FlyStone ? vr_FlyStone->FSecondsLeft : 60;
}

int32_t JumperDistance(uint32_t Since, int32_t Speed) {
  // Milliseconds times speed times 0.007, cut to whole pixels: 100 ms at speed 45 give 31.5, so
  // 31.
  return static_cast<int32_t>(std::trunc(static_cast<double>(vr_NowTime - Since) * Speed * 0.007));
}

}  // namespace

TPlayerJump::TPlayerJump(std::vector<int32_t> Args) : TStageGame(std::move(Args)) {
  FSprite = Pell::LoadMrgPicture8("pic\\MarnGame.mrg", "Jump01");
  if (vr_FlyStone && !vr_FlyStone->FStones.empty()) {
    FX = vr_FlyStone->FStones[0].X0 + 84;
    // The feet are tested 72 below FY, here 3 above the stone's start height and so inside the
    // margin of 5 that Collide adds on top.
    FY = vr_FlyStone->FStones[0].Y0 - 75;
  }
  FLegX = FX;
  FLegY = FY;
  FLegTick = FAnimTick = vr_NowTime;
}

TPlayerJump::~TPlayerJump() = default;

void TPlayerJump::RestartLeg() {
  FLegX = FX;
  FLegY = FY;
  FLegTick = vr_NowTime;
}

void TPlayerJump::Update(int32_t MouseX) {
  if (FEndAsked) return;
  const uint32_t now = vr_NowTime;
  if (MouseX > 619) MouseX = 620;
  if (MouseX <= 40) MouseX = 40;
  // Distance from the jumper's middle to the mouse; its sign gives the direction, and Draw takes
  // -5..5 as standing still.
  FOffset = MouseX - FX - 42;
  const int32_t seconds = JumperFieldSeconds();
  // FPending lets the result and its sound happen once. A loss comes first: with FLost set, the
  // end of the countdown no longer wins.
  if (!FLost && seconds < 1 && FPending) {
    PlaySoundEffect("sg17", true);
    vr_GameResult = 1;
    FEndTick = now;
    FPending = 0;
  } else if (FLost && FPending) {
    PlaySoundEffect("sg01", true);
    vr_GameResult = 0;
    FEndTick = now;
    FPending = 0;
  }
  if (FLost || seconds < 1) {
    if (now - FEndTick > kJumperEndMs) {
      // Set before the call so that the scene is asked only once to end the game.
      FEndAsked = true;
      if (vr_SceneCtrl) vr_SceneCtrl->EndStageGame();
    }
    return;
  }
  Move(MouseX);
  Collide();
}

void TPlayerJump::Move(int32_t MouseX) {
  if (FAirborne) {
    const int32_t s = JumperDistance(FLegTick, 48);
    if (FOffset > 0) FX = FLegX + s;
    if (FOffset < 0) FX = FLegX - s;
    // The counter grows by 2 per call, so the fall gets faster: after standing, the first call
    // falls at 45 + 6 = 51, the next at 53.
    FFallCounter = static_cast<uint16_t>(FFallCounter + 2);
    FY = FLegY + JumperDistance(FLegTick, FJumpSpeed + FFallCounter);
    return;
  }
  if (JumperFieldSeconds() <= 59) {
    const int32_t s = JumperDistance(FLegTick, 45);
    // The limit stops the walk with the middle under the mouse instead of running past it.
    if (FOffset > 0) FX = std::min(FLegX + s, MouseX - 42);
    if (FOffset < 0) FX = std::max(FLegX - s, MouseX - 42);
  }
  // One pixel down on every call; Collide lifts the jumper back if a foot still touches a stone.
  ++FY;
  FFallCounter = 4;
}

void TPlayerJump::Collide() {
  TFlyStone* field = vr_FlyStone;
  if (!field) return;
  const uint32_t now = vr_NowTime;
  bool standing = false, pushRight = false, pushLeft = false;
  for (size_t i = 0; i < static_cast<size_t>(field->FActive) && i < field->FStones.size(); ++i) {
    const FlyStoneItem& s = field->FStones[i];
    const TFlyStone::TStoneSize size = TFlyStone::SizeOf(s.Kind);
    field->FStoneW = size.W;
    field->FStoneH = size.H;
    const TRect r{s.X, s.Y - 5, s.X + size.W, s.Y + size.H};
    // One foot on the stone is enough to stand.
    const bool leftFoot = r.Contains(FX + 23, FY + 72), rightFoot = r.Contains(FX + 56, FY + 72);
    if (leftFoot || rightFoot) {
      FY = s.Y + size.Foot - 75;
      FAirborne = 0;
      standing = true;
      if (s.Kind == 4) {
        // The sinking time starts at the first contact only; setting it on each call would keep
        // the stone from ever getting older.
        if (!field->FSinking) field->FSinkTick = now;
        field->FSinking = 1;
      } else {
        field->FSinking = 0;
        // Rocks cost 5 life at most once in 1500 ms. From 37, seven hits leave 2 and the eighth
        // gives -3, which loses.
        if ((s.Kind == 2 || s.Kind == 3) && now - FHurtTick > kJumperHurtMs) {
          if (s.Kind == 2) FX = s.X + size.W;
          FLife -= 5;
          FHurtTick = now;
        }
        // The end of a swinging stone pushes the jumper up and on.
        if (s.Target == s.RightBound &&
            TRect{s.X + size.W - 5, s.Y - 5, s.X + size.W, s.Y + size.H}.Contains(FX + 23, FY + 72)) {
          FY -= 15;
          FX += 30;
        }
        if (s.Target == s.LeftBound && TRect{s.X, s.Y - 5, s.X + 5, s.Y + size.H}.Contains(FX + 56, FY + 72)) {
          FY -= 15;
          FX -= 30;
        }
      }
    }
    if (!FAirborne) {
      // Two points on each side of the body are tested. The flags are applied after the loop, so
      // touching several stones still pushes by only 5.
      if (r.Contains(FX + 20, FY + 42) || r.Contains(FX + 30, FY + 24))
        pushRight = true;
      else if (r.Contains(FX + 58, FY + 42) || r.Contains(FX + 50, FY + 24))
        pushLeft = true;
    }
  }
  if (!standing) {
    // In the air the leg restarts on every call, so Move adds just the way since the last one.
    RestartLeg();
    FAirborne = 1;
  }
  if (FAirborne && FY > 399 && FY <= 450) PlaySoundEffect("sg09", true);
  if (pushRight) FX += 5;
  if (pushLeft) FX -= 5;
  // The jump is an immediate shift. Its flags are cleared only here, so a click during a fall
  // waits for the landing; with both set, the jump goes right.
  if (!FAirborne && (FJump || FSecond)) {
    FY -= 50;
    FX += FSecond ? 65 : -65;
    FJump = FSecond = 0;
    field->FSinking = 0;
  }
  for (const TPoint& t : kThorns) {
    // Thorns and rocks share FHurtTick, so a hit by one also protects from the other, and at most
    // one thorn counts per call.
    if (TRect{FX, FY + 5, FX + 44, FY + 85}.Contains(t.X, t.Y) && now - FHurtTick > kJumperHurtMs) {
      --FLife;
      FHurtTick = now;
    }
  }
  if (FLife < 0 || FY < -5 || FY > 480) {
    FLost = 1;
    FEndTick = now;
  }
}

void TPlayerJump::Draw() {
  const uint32_t now = vr_NowTime;
  const int32_t seconds = JumperFieldSeconds();
  if (!FLost) {
    if (now - FAnimTick > kJumperFrameMs) {
      FWalkFrame = static_cast<uint16_t>(FWalkFrame >= 6 ? 1 : FWalkFrame + 1);
      FStandFrame = static_cast<uint16_t>(FStandFrame >= 4 ? 1 : FStandFrame + 1);
      FAnimTick = now;
    }
    const bool click = FJump || FSecond;
    TRect cell;
    if (FOffset >= 6 && seconds >= 1 && !click) {
      // A turn without a new leg would measure from the old start and throw the jumper to a wrong
      // place.
      if (!FWalkingRight) RestartLeg();
      FWalkingRight = 1;
      FWalkingLeft = 0;
      cell = TRect{kJumperFrameW * (FWalkFrame - 1), 0, kJumperFrameW * FWalkFrame, kJumperFrameH};
    } else if (FOffset < -5 && seconds >= 1 && !click) {
      if (!FWalkingLeft) RestartLeg();
      FWalkingLeft = 1;
      FWalkingRight = 0;
      cell = TRect{kJumperFrameW * (FWalkFrame - 1), 84, kJumperFrameW * FWalkFrame, 84 + kJumperFrameH};
    } else if (FJump) {
      cell = TRect{360, 168, 432, 252};
    } else if (FSecond) {
      cell = TRect{288, 168, 360, 252};
    } else {
      cell = TRect{kJumperFrameW * (FStandFrame - 1), 168, kJumperFrameW * FStandFrame, 168 + kJumperFrameH};
    }
    if (FOffset >= -5 && FOffset <= 5) {
      FWalkingLeft = FWalkingRight = 0;
      // Restarting while it stands keeps the waiting time from counting as walked distance.
      RestartLeg();
    }
    DrawPlayAreaCell(FSprite.get(), FX + kJumperPlayX, FY + kJumperPlayY, cell);
  }
  if (TFlyStone* field = vr_FlyStone) {
    field->DrawBorder();
    DrawPlayAreaCell(field->FThorns.get(), 85, 14, TRect{0, 0, 617, 74});
    if (seconds < 61 && field->FBoard) field->FBoard->Draw(seconds);
  }
}

void TPlayerJump::DrawLifeBar() const {
  if (FLost || !BackSurface) return;
  FillSurfaceRect(*BackSurface, TRect{FX + 95, FY - 4, FX + 132, FY - 1}, kJumperBarRed);
  // The bar is 132 - 95 = 37 wide, one pixel per life. At 30 the red shows from 95 to 125 and the
  // light part covers the rest.
  FillSurfaceRect(*BackSurface, TRect{FX + 95 + FLife, FY - 4, FX + 132, FY - 1}, kJumperBarLight);
}

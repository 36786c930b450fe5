/*
 * Moves the stones that carry the jumper and runs the seconds of the round. The first FActive
 * entries of FStones are live: Update adds one at intervals, drifts each sideways between its
 * bounds and upwards, and sends it back below the field once it has left the top. Draw paints
 * them, counts the seconds and shows the outcome, while DrawStone also drops the jumper from a
 * sinking stone. The jumper is reached through vr_PlayerJump, whose FLost stops the count.
 */
#include "features/minigames/fly_stone.h"

#include <cmath>
#include <string>

#include "features/minigames/marn_number.h"
#include "features/minigames/player_jump.h"
#include "platform/random.h"
#include "resources/mem8bit.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "text/chinese.h"
#include "ui/now_time.h"
#include "ui/pell_functions.h"

namespace {

constexpr uint32_t kStoneSecondMs = 1000, kStoneRockFrameMs = 30, kStoneSpawnMs = 1500, kStoneSinkAfterMs = 1500, kStoneSinkEndMs = 2000;
constexpr int32_t kStonePlayX = 74, kStonePlayY = 4;

int32_t StoneRandom(uint32_t Range) {
  return static_cast<int32_t>(vd::Rng().Next(Range));
}

// A random number 1..Last.
int32_t StoneFromOne(int32_t Last) {
  // Zero is drawn again; Last must be at least 1, or the loop would not end.
  int32_t x = 0;
  while (x == 0) x = StoneRandom(static_cast<uint32_t>(Last + 1));
  return x;
}

int32_t StoneTravelled(uint32_t Since, uint16_t Speed) {
  // A speed of 20 covers 140 pixels in 1000 ms.
  return static_cast<int32_t>(std::trunc(static_cast<double>(vr_NowTime - Since) * Speed * 0.007));
}

}  // namespace

// The first two numbers match the width and height of the cell DrawStone cuts for the same kind,
// so the two must change together.
TFlyStone::TStoneSize TFlyStone::SizeOf(int32_t Kind) {
  switch (Kind) {
    case 2:
      return {188, 94, 15};
    case 3:
      return {186, 83, 24};
    case 4:
      return {172, 34, 7};
    default:
      return {168, 34, 7};
  }
}

TFlyStone::TFlyStone(std::vector<int32_t> Args) : TStageGame(std::move(Args)) {
  const uint32_t now = vr_NowTime;
  FBack = LoadStageJpeg("pic\\MarnGB.mrg", "LightJump", 640, 480);
  // Keyed on black: the border redrawn over the jumper lets him and the
  // stones show through its black parts.
  if (FBack) {
    FBack->SetKeyEnabled(1);
    FBack->SetKeyColor(0);
  }
  FBoard = std::make_unique<TMarn_Number>();
  FBoard->X = 86;
  FBoard->Y = 14;
  std::unique_ptr<Tvr_MrgFile> sprites = Tvr_MrgFile::OpenOrEmpty("pic\\MarnGame.mrg");
  FTrunk = Pell::LoadMrgPicture8(*sprites, "trunk");
  FRock1 = Pell::LoadMrgPicture8(*sprites, "rock_01");
  FRock2 = Pell::LoadMrgPicture8(*sprites, "rock_02");
  FThorns = Pell::LoadMrgPicture8(*sprites, "rock_03");
  FStones.assign(kStones, FlyStoneItem{});
  for (FlyStoneItem& s : FStones) {
    PlaceStone(s, 515, 100, 500, 30);
    s.RockFrameTick = now;
  }
  // The first stone is a plain trunk already inside the field, since Update holds the jumper on it
  // for the opening seconds.
  FlyStoneItem& first = FStones[0];
  first.Kind = 1;
  first.Y0 = 463;
  first.HorizontalTick = first.VerticalTick = now;
  FSpawnTick = FCountTick = now;
}

TFlyStone::~TFlyStone() = default;

void TFlyStone::PlaceStone(FlyStoneItem& S, int32_t XRange, uint32_t TargetRange, int32_t Y, uint32_t KindRange) {
  S.X = StoneFromOne(XRange) - 150;
  S.LeftBound = S.X;
  S.RightBound = S.X + 250;
  S.Target = StoneRandom(TargetRange) % 2 == 0 ? S.LeftBound : S.RightBound;
  S.Y = Y;
  // FKinds holds the kinds as digit characters, '3' giving 3. KindRange limits the draw to its
  // first entries and must not exceed its length.
  S.Kind = FKinds[static_cast<size_t>(StoneRandom(KindRange))] - '0';
  S.X0 = S.X;
  S.Y0 = S.Y;
}

void TFlyStone::Respawn(size_t I) {
  FlyStoneItem& s = FStones[I];
  // Y 531 to 599 lies under the 480-high field, so the stone rises into view.
  PlaceStone(s, 599 - FStoneW / 2, 10, 531 + StoneRandom(69), 24);
  s.HorizontalTick = s.VerticalTick = vr_NowTime;
}

void TFlyStone::Update() {
  if (FSecondsLeft <= 0) return;
  const uint32_t now = vr_NowTime;
  // Drawn anew on each call, so the wait varies between about 2.5 and 3 seconds.
  const uint32_t r = 1001 + static_cast<uint32_t>(StoneRandom(499));
  if (now - FSpawnTick > kStoneSpawnMs + r) {
    if (FActive < static_cast<int32_t>(kStones)) {
      ++FActive;
      // A stone that joins comes in from below at once.
      Respawn(static_cast<size_t>(FActive - 1));
    }
    FSpawnTick = now;
    FStones[static_cast<size_t>(FActive - 1)].HorizontalTick = now;
  }
  for (size_t i = 0; i < static_cast<size_t>(FActive); ++i) {
    FlyStoneItem& s = FStones[i];
    const int32_t step = StoneTravelled(s.HorizontalTick, FHorizontalSpeed);
    // With bounds 100 and 350 a stone goes right until X is 350 or more, then left until X is
    // below 100, and so on.
    if (s.X < s.Target) {
      s.Target = s.RightBound;
      s.X = s.X0 + step;
    } else {
      s.Target = s.LeftBound;
      s.X = s.X0 - step;
    }
    if ((s.Target == s.LeftBound && s.X0 >= s.X) || (s.Target == s.RightBound && s.X >= s.X0)) {
      // Origin and time are renewed here, so step is the way covered since the last call. The
      // vertical move keeps its origin until Respawn.
      s.X0 = s.X;
      s.HorizontalTick = now;
    }
    s.Y = s.Y0 - StoneTravelled(s.VerticalTick, FVerticalSpeed);
    if (s.Y < -150) Respawn(i);
  }
  if (FSecondsLeft > 58 && vr_PlayerJump) {
    // Done after the stones have moved, so the jumper does not lag behind; 84 is half the 168-wide
    // trunk.
    vr_PlayerJump->FX = vr_PlayerJump->FLegX = FStones[0].X + 84 - 42;
    vr_PlayerJump->FLegTick = now;
  }
}

void TFlyStone::DrawStone(FlyStoneItem& S) {
  const uint32_t now = vr_NowTime;
  const int32_t x = S.X + kStonePlayX, y = S.Y + kStonePlayY;
  switch (S.Kind) {
    case 2:
      if (now - S.RockFrameTick > kStoneRockFrameMs) {
        S.RockFrame = static_cast<uint16_t>(S.RockFrame >= 3 ? 1 : S.RockFrame + 1);
        S.RockFrameTick = now;
      }
      DrawPlayAreaCell(FRock1.get(), x, y, TRect{0, 94 * (S.RockFrame - 1), 188, 94 * S.RockFrame});
      break;
    case 3:
      DrawPlayAreaCell(FRock2.get(), x, y, TRect{0, 0, 186, 83});
      break;
    case 4:
      // From 1500 to 2000 ms after FSinkTick the trunk is drawn from another cell, 34 by 172, and
      // the jumper falls from FLegY at 0.455 pixels per ms, counted from FLegTick.
      if (FSinking && now - FSinkTick > kStoneSinkAfterMs) {
        if (TPlayerJump* j = vr_PlayerJump) {
          j->FY = j->FLegY + static_cast<int32_t>(std::trunc(static_cast<double>(now - j->FLegTick) * 65 * 0.007));
          j->FAirborne = 1;
        }
        if (now - FSinkTick > kStoneSinkEndMs) FSinking = 0;
        DrawPlayAreaCell(FRock1.get(), x, y, TRect{187, 0, 221, 172});
      } else {
        DrawPlayAreaCell(FTrunk.get(), x, y, TRect{0, 34, 172, 68});
      }
      break;
    default:
      DrawPlayAreaCell(FTrunk.get(), x, y, TRect{0, 0, 168, 34});
      break;
  }
}

void TFlyStone::Draw() {
  const uint32_t now = vr_NowTime;
  if (FBack) BackBuffer.DrawPicRect(85, 44, *FBack, TRect{11, 40, 629, 469}, 1);
  for (size_t i = 0; i < static_cast<size_t>(FActive); ++i) DrawStone(FStones[i]);
  const bool lost = vr_PlayerJump && vr_PlayerJump->FLost;
  if (now - FCountTick > kStoneSecondMs && FSecondsLeft >= 0 && !lost) {
    --FSecondsLeft;
    FCountTick = now;
  }
  // After a win Update has stopped, so the stones stand still behind the text; after a loss with
  // seconds left they keep moving.
  if ((FSecondsLeft <= 0 || lost) && vr_Chinese) {
    if (lost)
      vr_Chinese->DrawTextOnPic24(364, 244, 0, 0x001F, 0xF800, 300, 20, "Loser!", BackBuffer, true);
    else
      vr_Chinese->DrawTextOnPic24(359, 244, 0, 0x001F, 0xF800, 300, 20, "Winner!", BackBuffer, true);
  }
}

void TFlyStone::DrawBorder() const {
  if (!FBack) return;
  BackBuffer.DrawPicRect(74, 4, *FBack, TRect{0, 0, 11, 480}, 1);
  BackBuffer.DrawPicRect(85, 4, *FBack, TRect{11, 0, 629, 11}, 1);
  BackBuffer.DrawPicRect(703, 4, *FBack, TRect{629, 0, 640, 480}, 1);
  BackBuffer.DrawPicRect(85, 473, *FBack, TRect{11, 469, 629, 480}, 1);
}

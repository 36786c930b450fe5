/*
 * Runs a timed game in which a hand carries creatures, walking between five holes, into a
 * cauldron. Update moves the members of the current wave and handles grabbing and dropping; Draw
 * paints, counts the seconds and starts the next wave. FFinished links the two: arrivals and
 * successful drops raise it, and at FWaveSize Draw wakes new members. Creature 0 also needs Draw
 * for its movement, because drawing restarts its step time. When time is up, FTotal becomes the
 * game result.
 */
#include "features/minigames/poison.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "features/minigames/marn_number.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "resources/mem8bit.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "resources/sound_form.h"
#include "text/chinese.h"
#include "ui/now_time.h"
#include "ui/pell_functions.h"
#include "world/scene/scene_ctrl.h"

const TRect TPoison::kCauldronBox{235, 370, 340, 464};

namespace {

constexpr int32_t kFrameW = 92, kFrameH = 60;
constexpr uint32_t kSecondMs = 1000, kEndMs = 3000, kWalkMs = 150, kHandMs = 60, kCauldronMs = 60;
constexpr int32_t kPlayX = 74, kPlayY = 4;

// For each creature: the picture rows of its left and right frames, the body's box inside a 92 x
// 60 frame, and its speed.
struct CreatureLook {
  int32_t LeftRow, RightRow;
  int32_t BoxX, BoxY, BoxW, BoxH;
  uint16_t Speed;
};
constexpr CreatureLook kLooks[5] = {
    {120, 180, 6, 6, 55, 35, 40},   {0, 60, 17, 16, 54, 31, 38},    {360, 420, 24, 19, 34, 29, 40},
    {240, 300, 17, 21, 57, 24, 42}, {480, 540, 13, 24, 58, 19, 44},
};
constexpr int16_t kHoleX[5] = {103, 508, 293, 132, 580};
constexpr int16_t kHoleY[5] = {155, 23, 225, 405, 317};
// The wanted creature's draw: '0' takes positions 0 and 1.
constexpr char kWantedDraw[] = "0113001234012000123401210";

int32_t PoisonRandom(uint32_t Range) {
  return static_cast<int32_t>(vd::Rng().Next(Range));
}

// Creature frames keep to the play area.
void DrawClipped(const Tvr_Mem8bit* Pic, int32_t X, int32_t Y, const TRect& Src) {
  if (!Pic) return;
  TRect part;
  ClipToPlayArea(X, Y, Src, part);
  if (part.Width() > 0 && part.Height() > 0) BackBuffer.DrawPicRect(X, Y, *Pic, part, 1);
}

void DrawCell(const Tvr_Mem8bit* Pic, int32_t X, int32_t Y, const TRect& Src) {
  if (Pic) BackBuffer.DrawPicRect(X, Y, *Pic, Src, 1);
}

}  // namespace

TPoison::TPoison(std::vector<int32_t> Args) : TStageGame(std::move(Args)) {
  const uint32_t now = vr_NowTime;
  FBack = LoadStageJpeg("pic\\MarnGB.mrg", "PoisonBG", 640, 480);
  FBoard = std::make_unique<TMarn_Number>();
  FBoard->X = 84;
  FBoard->Y = 14;
  std::unique_ptr<Tvr_MrgFile> sprites = Tvr_MrgFile::OpenOrEmpty("pic\\MarnGame.mrg");
  FCreaturePic = Pell::LoadMrgPicture8(*sprites, "Poison01");
  FDecorPic = Pell::LoadMrgPicture8(*sprites, "Poison02");
  FCauldronPic = Pell::LoadMrgPicture8(*sprites, "Poison03");
  FHandPic = Pell::LoadMrgPicture8(*sprites, "Poison04");
  FUDFrame = Pell::LoadMrgPicture8(*sprites, "UDframe");
  FLRFrame = Pell::LoadMrgPicture8(*sprites, "LRframe");
  FCreatures.assign(5, PoisonCreature{});
  for (int32_t i = 0; i < 5; ++i) {
    PoisonCreature& c = FCreatures[static_cast<size_t>(i)];
    c.Hole = static_cast<uint8_t>(1 + PoisonRandom(5));
    c.HoleX = HoleX(c.Hole);
    c.HoleY = HoleY(c.Hole);
    // X and Y are the frame's corner; adding the offsets gives the point that stands on the hole.
    // Positions are compared with holes and targets through that sum.
    c.X = c.LegStartX = c.HoleX - c.OffsetX;
    c.Y = c.LegStartY = c.DrawnY = c.HoleY - c.OffsetY;
    ChooseNextHole(c);
    // All creatures rest at first; NewWave wakes its members, so it has to run after this loop.
    c.Resting = 1;
    c.Rising = 1;
    c.Id = static_cast<uint8_t>(i + 1);
    c.Speed = CreatureSpeed(i);
    c.LegTime = now;
  }
  FTakeOffTick = now;
  NewWave();
  NewWanted();
  FHeldIndex = 0;
  FWalkTick = FCountTick = FCauldronTick = FHandTick = FTimeOutTick = now;
}

TPoison::~TPoison() = default;

int16_t TPoison::HoleX(int32_t Hole) {
  // A number outside 1..5 gives the place of hole 1.
  return kHoleX[Hole >= 1 && Hole <= 5 ? Hole - 1 : 0];
}

int16_t TPoison::HoleY(int32_t Hole) {
  return kHoleY[Hole >= 1 && Hole <= 5 ? Hole - 1 : 0];
}

uint16_t TPoison::CreatureSpeed(int32_t I) {
  return I >= 0 && I < 5 ? kLooks[I].Speed : 40;
}

TRect TPoison::BodyRect(int32_t I) const {
  const PoisonCreature& c = FCreatures[static_cast<size_t>(I)];
  const CreatureLook& look = kLooks[I];
  // DrawnY includes the hop's height, so a creature in the air is grabbed where it is seen.
  const int32_t left = c.X + look.BoxX, top = c.DrawnY + look.BoxY;
  return TRect{left, top, left + look.BoxW, top + look.BoxH};
}

void TPoison::SettleAtNextHole(PoisonCreature& C) {
  // Needs a NextHole from ChooseNextHole and picks no new one; Draw does that when the creature
  // joins a wave again.
  C.Hole = C.NextHole;
  C.HoleX = HoleX(C.Hole);
  C.HoleY = HoleY(C.Hole);
  C.X = C.LegStartX = C.HoleX - C.OffsetX;
  C.Y = C.LegStartY = C.DrawnY = C.HoleY - C.OffsetY;
  C.Resting = 1;
}

bool TPoison::IsMember(int32_t I) const {
  // FMembers holds one digit per member, '0' for creature 0 up to '4' for creature 4.
  return FMembers.find(static_cast<char>('0' + I)) != std::string::npos;
}

void TPoison::ChooseNextHole(PoisonCreature& C) {
  // Hole 3 leads to all the others, each other hole to two. The zeros filling the short rows are
  // never drawn, since only two choices are allowed there.
  static constexpr uint8_t kNext[5][4] = {{2, 3}, {1, 3}, {1, 2, 4, 5}, {3, 5}, {3, 4}};
  const int32_t from = C.Hole >= 1 && C.Hole <= 5 ? C.Hole : 1;
  const int32_t choices = from == 3 ? 4 : 2;
  C.NextHole = kNext[from - 1][PoisonRandom(static_cast<uint32_t>(choices))];
  // Holes 1 and 4 lie left of both their goals, holes 2 and 5 right of theirs; from hole 3 it
  // depends on the goal.
  bool right = from == 1 || from == 4;
  if (from == 3) right = C.NextHole == 2 || C.NextHole == 5;
  C.FacingRight = right ? 1 : 0;
  C.FacingLeft = right ? 0 : 1;
  C.TargetX = HoleX(C.NextHole);
  C.TargetY = HoleY(C.NextHole);
}

void TPoison::NewWave() {
  // A wave has 1 to 4 members out of five creatures, so the search for distinct ones can always
  // finish.
  FWaveSize = static_cast<uint8_t>(1 + PoisonRandom(4));
  FMembers.clear();
  while (FMembers.size() < FWaveSize) {
    const int32_t n = PoisonRandom(5);
    if (IsMember(n)) continue;
    FMembers += static_cast<char>('0' + n);
    FCreatures[static_cast<size_t>(n)].Resting = 0;
    FCreatures[static_cast<size_t>(n)].LegTime = vr_NowTime;
  }
}

void TPoison::NewWanted() {
  uint8_t pick = FWanted;
  // Draws again until the creature differs from the present one, so the wanted picture changes
  // each time.
  while (pick == FWanted) {
    // Of the 26 draws, creatures 0 to 4 get 10, 7, 4, 3 and 2. The creatures worth more points are
    // thus wanted less often.
    const int32_t at = PoisonRandom(26);
    pick = static_cast<uint8_t>(kWantedDraw[at == 0 ? 0 : at - 1] - '0');
  }
  FWanted = pick;
}

bool TPoison::IsPausePoint(uint8_t From, uint8_t To, int32_t X, int32_t Y) {
  // The two holes form one number, so the way from 1 to 2 is case 12 and pauses once x is past
  // 300.
  switch (From * 10 + To) {
    case 12:
      return X > 300;
    case 21:
      return X < 300;
    case 13:
      return X > 208 || Y > 185;
    case 31:
      return X < 208 || Y < 185;
    case 32:
      return X > 387 || Y <= 160;
    case 23:
      return X < 387 || Y > 161;
    case 34:
      return X < 208 || Y > 328;
    case 43:
      return X > 208 || Y < 328;
    case 35:
      return X > 448 || Y > 298;
    case 53:
      return X < 448 || Y < 298;
    case 45:
      return X > 350;
    case 54:
      return X < 350;
    default:
      return false;
  }
}

bool TPoison::TryGrab(int32_t I) const {
  return BodyRect(I).Contains(FPressX, FPressY);
}

bool TPoison::TryDrop(int32_t I) const {
  // Both are needed: the release inside the cauldron's box and the creature being the wanted one.
  return kCauldronBox.Contains(FReleaseX, FReleaseY) && I == FWanted;
}

void TPoison::Update(int32_t /*MouseX*/, int32_t /*MouseY*/) {
  if (FEndAsked) return;
  const uint32_t now = vr_NowTime;
  if (FSecondsLeft < 1) {
    // The final picture stays for three seconds after time is up; FEndAsked then makes the request
    // to the scene happen once.
    if (now - FTimeOutTick > kEndMs) {
      FEndAsked = true;
      if (vr_SceneCtrl) vr_SceneCtrl->EndStageGame();
    }
    return;
  }
  for (int32_t i = 0; i < 5; ++i) {
    if (!IsMember(i)) continue;
    MoveCreature(i);
    const PoisonCreature& c = FCreatures[static_cast<size_t>(i)];
    // Tested after the move, because MoveCreature may just have brought the creature to rest.
    if (c.Resting) continue;
    if (i == 0 && FSecondsLeft % 4 == 0) PlaySoundEffect("sg14", true);
    if ((i == 1 || i == 2) && !c.Paused) PlaySoundEffect("sg20", true);
    if (i == 3 && FSecondsLeft % 6 == 0 && FSecondsLeft != 60) PlaySoundEffect("sg15", true);
    if (i == 4 && FSecondsLeft % 7 == 0 && FSecondsLeft != 60) PlaySoundEffect("sg10", true);
  }
  // Has to follow the loop, where a grab sets FHolding. A press that caught nothing plays the
  // hand's empty grasp instead.
  if (FPressed && !FHolding) {
    FHandState = 2;
    FPressed = 0;
  } else if (FHolding) {
    FHandState = 3;
  } else {
    FPressX = 0;
  }
  FPressY = 0;
  // A release lasts for one call; MoveCreature reads 0 as no release.
  FReleaseX = FReleaseY = 0;
  FGrabbedThisTick = 0;
}

void TPoison::MoveCreature(int32_t I) {
  PoisonCreature& c = FCreatures[static_cast<size_t>(I)];
  if (c.Resting) return;
  const uint32_t now = vr_NowTime;
  // FGrabbedThisTick limits a press to one creature; where bodies overlap, the lowest index gets
  // it, as Update goes upwards.
  if (!c.InCauldron && !c.Held && (FPressX != 0 || FPressY != 0) && !FGrabbedThisTick && TryGrab(I)) {
    c.Held = 1;
    FGrabbedThisTick = 1;
    FHolding = 1;
    FHeldIndex = static_cast<uint16_t>(I);
    FHandState = 3;
    PlaySoundEffect("sg06", true);
  }
  if (FReleaseX != 0 && FReleaseY != 0 && c.Held) {
    const bool dropped = TryDrop(I);
    FHeldIndex = kNoneHeld;
    FHandState = 1;
    FHolding = 0;
    c.Held = 0;
    if (dropped) {
      PlaySoundEffect("sg08", true);
      c.InCauldron = 1;
      SettleAtNextHole(c);
      // Ids run from 1 to 5, so creature 3 brings 4 points. The drop also counts as finished for
      // the wave, like an arrival.
      FTotal = static_cast<uint16_t>(FTotal + c.Id);
      ++FFinished;
      NewWanted();
      return;
    }
    const CreatureLook& look = kLooks[I];
    // Dropped elsewhere, the creature is centred on the release point and gets a random goal close
    // by: 25 left to 24 right, 20 to 119 up. On arrival it still settles at its old NextHole.
    c.X = c.LegStartX = FReleaseX - look.BoxW / 2;
    c.Y = c.LegStartY = c.DrawnY = FReleaseY - look.BoxH / 2;
    c.TargetX = FReleaseX + PoisonRandom(50) - 25;
    c.TargetY = FReleaseY - PoisonRandom(100) - 20;
    // Without this the time in the hand would count as walking time.
    c.LegTime = now;
  }
  if (c.Held) return;
  if (I == 0 && c.Paused) {
    // Creature 0 waits on the ground between hops; FTakeOffTick then selects its take-off frame
    // for the first 100 ms.
    if (now - c.PauseStart < 251) return;
    c.Paused = 0;
    FTakeOffTick = now;
  }
  if (I == 1 || I == 2) {
    // Paused stays set after the wait, for the rest of the leg. The condition stays true beyond
    // the point and would otherwise stop the creature again; Draw clears the flag with the next
    // wave.
    if (!c.Paused && IsPausePoint(c.Hole, c.NextHole, c.X + c.OffsetX, c.Y + c.OffsetY)) {
      c.Paused = 1;
      c.PauseStart = now;
    }
    if (c.Paused && now - c.PauseStart < (I == 1 ? 300u : 150u)) {
      // The leg restarts where it stands, so the walk goes on from here without a leap.
      c.LegStartX = c.X;
      c.LegStartY = c.Y;
      c.LegTime = now;
      return;
    }
  }
  const uint32_t e = now - c.LegTime;
  // At speed 40, 100 ms give 28 pixels.
  const float d = static_cast<float>(e) * static_cast<float>(c.Speed) * 0.007f;
  int32_t dx = 0, dy = 0;
  auto step = [](int32_t Delta, float Dist, float Len) {
    // The distance's share on one axis: with deltas 30 and 40 the length is 50, and a distance of
    // 10 moves 6 and 8. A length of 0 must be kept out by the caller.
    return static_cast<int32_t>(std::trunc(static_cast<float>(std::abs(Delta)) * Dist / Len));
  };
  if (I == 0) {
    // Creature 0 adds small steps to its present place, as its LegTime restarts on each drawn
    // frame. The others compute their place anew from the start of the leg.
    dx = c.TargetX - c.X - c.OffsetX;
    dy = c.TargetY - c.Y - c.OffsetY;
    const float len = std::sqrt(static_cast<float>(dx) * dx + static_cast<float>(dy) * dy);
    if (len > 0) {
      c.X += dx > 0 ? step(dx, d, len) : -step(dx, d, len);
      c.Y += dy > 0 ? step(dy, d, len) : -step(dy, d, len);
    }
    if (dy != 0 && len > 0) {
      const float h = static_cast<float>(e) * static_cast<float>(FHopSpeed) * 0.007f;
      const int32_t lift = static_cast<int32_t>(std::trunc(h)) + step(dy, h, len);
      // The hop changes only DrawnY while Y follows the ground. It turns at more than 35 above the
      // ground, and the falling step already runs in that same call; passing below Y ends the hop
      // with a pause.
      if (c.Rising) {
        c.DrawnY -= lift;
        if (c.Y - c.DrawnY > 35) {
          c.Rising = 0;
          c.Falling = 1;
        }
      }
      if (c.Falling) {
        c.DrawnY += lift;
        if (c.DrawnY > c.Y) {
          c.Falling = 0;
          c.Rising = 1;
          c.Paused = 1;
          c.PauseStart = now;
        }
      }
    }
  } else {
    dx = c.TargetX - c.LegStartX - c.OffsetX;
    dy = c.TargetY - c.LegStartY - c.OffsetY;
    const float len = std::sqrt(static_cast<float>(dx) * dx + static_cast<float>(dy) * dy);
    if (len > 0) {
      c.X = dx > 0 ? c.LegStartX + step(dx, d, len) : dx < 0 ? c.LegStartX - step(dx, d, len) : c.LegStartX;
      c.Y = dy > 0 ? c.LegStartY + step(dy, d, len) : dy < 0 ? c.LegStartY - step(dy, d, len) : c.LegStartY;
    }
    // The others do not hop, but BodyRect reads DrawnY, so it has to follow.
    c.DrawnY = c.Y;
  }
  // Reaching the goal on one axis is enough, and a distance of 0 counts as reached.
  // SettleAtNextHole then sets the exact place, which hides the rounding.
  const bool arrived = (dx >= 0 && c.X + c.OffsetX >= c.TargetX) || (dx <= 0 && c.X + c.OffsetX <= c.TargetX) ||
                       (dy >= 0 && c.Y + c.OffsetY >= c.TargetY) || (dy <= 0 && c.Y + c.OffsetY <= c.TargetY);
  if (!arrived) return;
  SettleAtNextHole(c);
  c.LegTime = now;
  ++FFinished;
}

void TPoison::DrawFrame(int32_t X, int32_t Y, int32_t Column, int32_t Row) {
  DrawClipped(FCreaturePic.get(), X + kPlayX, Y + kPlayY, TRect{Column, Row, Column + kFrameW, Row + kFrameH});
}

void TPoison::DrawWanted() {
  DrawCell(FCauldronPic.get(), 411, 389, TRect{525, 0, 605, 80});
  // The wanted creature is shown by its first left-facing frame.
  const int32_t row = kLooks[FWanted < 5 ? FWanted : 0].LeftRow;
  DrawCell(FCreaturePic.get(), 409, 394, TRect{0, row, kFrameW, row + kFrameH});
}

void TPoison::AnimateCauldron() {
  const uint32_t now = vr_NowTime;
  if (now - FCauldronTick > kCauldronMs) {
    // Five frames of 105 use the picture up to x 525, where the panel of DrawWanted begins.
    FCauldronFrame = static_cast<uint16_t>(FCauldronFrame >= 4 ? 0 : FCauldronFrame + 1);
    FCauldronTick = now;
  }
  const int32_t left = 105 * FCauldronFrame;
  DrawCell(FCauldronPic.get(), 309, 374, TRect{left, 0, left + 105, 94});
}

void TPoison::DrawCreature0() {
  PoisonCreature& c = FCreatures[0];
  if (c.Resting || c.InCauldron || c.Held) return;
  const int32_t row = c.FacingLeft ? kLooks[0].LeftRow : kLooks[0].RightRow;
  // The four frames are 92 apart: 0 on the ground, 92 at take-off, 184 rising and 276 falling.
  int32_t col = 276;
  if (!c.Falling) col = c.Paused ? 0 : (vr_NowTime - FTakeOffTick < 100 ? 92 : 184);
  DrawFrame(c.X, c.DrawnY, col, row);
  // Restarts the step time that MoveCreature uses; without it each step would cover the whole leg
  // again and the creature would race off.
  c.LegTime = vr_NowTime;
}

void TPoison::DrawWalker(int32_t I) {
  const PoisonCreature& c = FCreatures[static_cast<size_t>(I)];
  if (c.Resting || c.InCauldron || c.Held) return;
  DrawFrame(c.X, c.Y, (FWalkFrame - 1) * kFrameW, c.FacingLeft ? kLooks[I].LeftRow : kLooks[I].RightRow);
}

void TPoison::DrawCreature1() {
  DrawWalker(1);
}
void TPoison::DrawCreature2() {
  DrawWalker(2);
}
void TPoison::DrawCreature3() {
  DrawWalker(3);
}
void TPoison::DrawCreature4() {
  DrawWalker(4);
}

void TPoison::Draw(int32_t MouseX, int32_t MouseY) {
  if (FEndAsked) return;
  const uint32_t now = vr_NowTime;
  if (FBack) BackBuffer.DrawPicRect(kPlayX, kPlayY, *FBack, TRect{0, 0, 640, 480}, 0);
  if (FBoard) FBoard->Draw(FSecondsLeft);
  DrawWanted();
  if (now - FCountTick > kSecondMs && FSecondsLeft > 0) {
    --FSecondsLeft;
    FCountTick = now;
    // Starts the three seconds that Update waits before it ends the game.
    if (FSecondsLeft == 0) FTimeOutTick = now;
  }
  if (now - FWalkTick > kWalkMs) {
    FWalkFrame = static_cast<uint16_t>(FWalkFrame >= 4 ? 1 : FWalkFrame + 1);
    FWalkTick = now;
  }
  if (FSecondsLeft > 0) {
    DrawCreature0();
    DrawCreature1();
    DrawCreature2();
    DrawCreature3();
    DrawCreature4();
  }
  // Each member counts once, since it rests after arriving or being dropped and MoveCreature skips
  // resting ones.
  if (FFinished >= FWaveSize) {
    FFinished = 0;
    NewWave();
    for (int32_t i = 0; i < 5; ++i) {
      if (!IsMember(i)) continue;
      PoisonCreature& c = FCreatures[static_cast<size_t>(i)];
      ChooseNextHole(c);
      c.Rising = 1;
      // Clears what the last leg left behind; a remaining Paused would skip the pause, and
      // InCauldron would keep the creature invisible.
      c.Paused = c.Held = c.InCauldron = c.Falling = c.Resting = 0;
      c.LegTime = now;
    }
  }
  DrawCell(FCauldronPic.get(), 309, 374, TRect{0, 0, 105, 94});
  // The cauldron moves only while the wanted creature is held over it, painted over the still
  // frame.
  if (FHeldIndex == FWanted && kCauldronBox.Contains(MouseX, MouseY)) AnimateCauldron();
  static constexpr TPoint kDecorAt[5] = {{114, 69}, {210, 62}, {438, 15}, {100, 221}, {476, 221}};
  for (int32_t i = 0; i < 5; ++i)
    DrawCell(FDecorPic.get(), kDecorAt[i].X, kDecorAt[i].Y, TRect{227 * i, 0, 227 * (i + 1), 252});
  if (vr_Chinese)
    vr_Chinese->DrawTextOnPic16(494, 424, 0, 0xFFFF, 0x001F, 300, 20,
                                GBK("获得") + std::to_string(FTotal) + " " + GBK("点"), BackBuffer, true);
  if (FSecondsLeft < 1) {
    if (vr_Chinese) vr_Chinese->DrawTextOnPic24(344, 204, 0, 0xFFFF, 0xF800, 300, 20, "Time is up!", BackBuffer, true);
    vr_GameResult = FTotal;
    FReleaseX = FReleaseY = 0;
  }
  // The border comes after creatures and decoration and covers what reaches under it; the hand
  // comes last and stays on top.
  DrawCell(FLRFrame.get(), 74, 4, TRect{0, 0, 11, 480});
  DrawCell(FLRFrame.get(), 703, 4, TRect{11, 0, 22, 480});
  DrawCell(FUDFrame.get(), 85, 4, TRect{0, 0, 618, 11});
  DrawCell(FUDFrame.get(), 85, 473, TRect{0, 11, 618, 22});
  const int32_t hx = MouseX + kPlayX - 25, hy = MouseY + kPlayY - 25;
  int32_t left = 384;
  if (FHandState == 2 || FHandState == 3) {
    // The empty grasp plays frames 0 to 4, the holding hand frames 3 to 5, and frame 6 at 384 is
    // the idle hand. At the end the state returns to 1, but Update sets 3 again while something is
    // held, so holding repeats.
    left = FHandState == 2 ? 64 * FHandCounter : 192 + 64 * FHandCounter;
    if (now - FHandTick > kHandMs) {
      FHandTick = now;
      if (++FHandCounter > (FHandState == 2 ? 4 : 2)) {
        FHandState = 1;
        FHandCounter = 0;
      }
    }
  }
  DrawCell(FHandPic.get(), hx, hy, TRect{left, 0, left + 64, 64});
}

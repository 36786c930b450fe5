/*
 * Runs a catching game in which Update moves the birds and handles grabs and releases, while Draw
 * owns the clock, the wing frames and the verdict. A press or release reaches Update as a point in
 * FAimX, FAimY or FReleaseX, FReleaseY and is cleared once the birds have been gone through. Draw
 * settles the result once, clears FResultPending and sets FEndTick; Update waits for both before
 * it ends the game, so the game cannot finish without being drawn. The birds themselves live in
 * the global vr_GrabBirds, which must be filled before construction.
 */
#include "features/minigames/bird.h"

#include <cmath>
#include <string>

#include "features/minigames/marn_number.h"
#include "net/commute.h"
#include "net/field_codecs.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "resources/mem8bit.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "resources/sound_form.h"
#include "text/chinese.h"
#include "ui/cursor.h"
#include "ui/now_time.h"
#include "ui/pell_functions.h"
#include "windows/control/control_form.h"
#include "world/scene/scene_ctrl.h"

// Drop areas are relative to the play area, while kCageAt is in screen coordinates: the first
// cage's 35, 35 becomes 109, 39 with the play area's offset 74, 4.
const TRect TBird::kCageDrop[4] = {{35, 35, 145, 151}, {490, 35, 600, 151}, {35, 345, 145, 461}, {490, 345, 600, 461}};
const TPoint TBird::kCageAt[4] = {{109, 39}, {574, 39}, {109, 349}, {574, 349}};

namespace {

constexpr uint32_t kBirdWingMs = 50, kBirdSecondMs = 1000, kBirdBlinkMs = 350, kBirdEndMs = 3000;
constexpr int32_t kBirdW = 60, kBirdH = 58;

int32_t BirdRandom(uint32_t Range) {
  return static_cast<int32_t>(vd::Rng().Next(Range));
}

void BirdText(int32_t X, int32_t Y, int32_t Back, int32_t Fore, const std::string& Text) {
  if (vr_Chinese) vr_Chinese->DrawTextOnPic24(X, Y, 0, Fore, Back, 300, 20, Text, BackBuffer, true);
}

// The body of a bird in wing frame F, relative to its corner.
TRect BirdBody(uint8_t F) {
  if (F <= 2) return TRect{14, 2, 43, 54};
  if (F <= 4) return TRect{14, 17, 44, 62};
  if (F <= 6) return TRect{14, 23, 42, 61};
  return TRect{15, 19, 43, 50};
}

// A place above the play area.
void PlaceAbove(GrabBird& B) {
  B.X = BirdRandom(640);
  B.Y = BirdRandom(50) - 150;
}

}  // namespace

TBird::TBird(std::vector<int32_t> Args) : TStageGame(std::move(Args)) {
  static constexpr int32_t kSpeeds[5] = {8, 9, 10, 11, 10};
  static constexpr uint16_t kPeriods[5] = {7, 6, 5, 4, 4};
  const int32_t level = FArgs.empty() ? 1 : FArgs[0];
  // A level outside 1 to 5 plays as level 1.
  const size_t li = static_cast<size_t>(level >= 1 && level <= 5 ? level - 1 : 0);
  FSpeed = kSpeeds[li];
  FSoundPeriod = kPeriods[li];
  FBack = LoadStageJpeg("pic\\MarnGB.mrg", "GrabBird", 640, 480);
  if (FBack) {
    FBack->SetKeyColor(0);
    FBack->SetKeyEnabled(1);
  }
  FBoard = std::make_unique<TMarn_Number>();
  FBoard->X = 364;
  FBoard->Y = 24;
  std::unique_ptr<Tvr_MrgFile> sprites = Tvr_MrgFile::OpenOrEmpty("pic\\MarnGame.mrg");
  FBirdPic = Pell::LoadMrgPicture8(*sprites, "Bird01");
  FCagePic = Pell::LoadMrgPicture8(*sprites, "Bird02");
  const int32_t n = static_cast<int32_t>(vr_GrabBirds.size()), t = n / 3;
  for (int32_t i = 0; i < n; ++i) {
    GrabBird& b = vr_GrabBirds[static_cast<size_t>(i)];
    b = GrabBird{};
    // With 15 birds, t is 5: birds 0 to 5 start above the area, 6 to 10 to the right and 11 to 14
    // to the left.
    if (i <= t) {
      PlaceAbove(b);
    } else if (i <= 2 * t) {
      b.X = 641 + BirdRandom(159);
      b.Y = BirdRandom(480);
    } else {
      b.X = BirdRandom(100) - 200;
      b.Y = BirdRandom(480);
    }
    NewLeg(b);
  }
  FBlinkCage = static_cast<uint16_t>(1 + BirdRandom(4));
  FBirdsLeft = n;
  FVisible = t;
  // Success is assumed from the start; Draw overwrites this with 0 when time runs out.
  vr_GameResult = n;
  FWingTick = FCountTick = FBlinkTick = FEndTick = vr_NowTime;
}

TBird::~TBird() = default;

// DX and DY only give the direction on each axis; Update moves both axes by the same distance. The
// start point and tick are stored because positions are computed from them, not step by step.
void TBird::NewLeg(GrabBird& B) const {
  B.TargetX = BirdRandom(1000) - 200;
  B.TargetY = BirdRandom(700) - 150;
  B.DX = B.TargetX - B.X;
  B.DY = B.TargetY - B.Y;
  B.StartX = B.X;
  B.StartY = B.Y;
  B.LegTick = vr_NowTime;
  B.Heading = B.DX > 0 ? 1 : B.DX < 0 ? 2 : 3;
}

// Update calls this before it moves the bird, and the wing frame is the one Draw last used, so the
// test fits the bird as the player saw it.
bool TBird::TryGrab(size_t I) const {
  const GrabBird& b = vr_GrabBirds[I];
  const TRect body = BirdBody(FWingFrame);
  return TRect{b.X + body.Left, b.Y + body.Top, b.X + body.Right, b.Y + body.Bottom}.Contains(FAimX, FAimY);
}

bool TBird::TryCage() const {
  return FBlinkCage >= 1 && FBlinkCage <= 4 && kCageDrop[FBlinkCage - 1].Contains(FReleaseX, FReleaseY);
}

void TBird::Update(int32_t MouseX, int32_t MouseY) {
  if (FEndAsked) return;
  const uint32_t now = vr_NowTime;
  if (FBirdsLeft == 0 || FSecondsLeft <= 0) {
    if (now - FEndTick > kBirdEndMs && !FResultPending) {
      FEndAsked = true;
      if (vr_SceneCtrl && vr_SceneCtrl->FStageGame == 64 && vr_ControlForm && vr_ControlForm->FEventKind == 3 &&
          vr_Commute) {
        // The report is 0 only for a result of 15, so a win with another bird count also reports
        // 1.
        vr_Commute->QueueMessage(EventGameReport(vr_GameResult == 15 ? 0 : 1));
      }
      if (vr_SceneCtrl) vr_SceneCtrl->EndStageGame();
      return;
    }
  }
  const int32_t n = static_cast<int32_t>(vr_GrabBirds.size());
  if (FBirdsLeft == 0 || FSecondsLeft < 0 || FSecondsLeft > 60) return;
  if (FVisible > n) FVisible = n;
  int32_t caught = 0;
  for (int32_t i = 0; i < FVisible; ++i) caught += vr_GrabBirds[static_cast<size_t>(i)].Caught ? 1 : 0;
  // More birds join when all but one of the visible ones are caught. With 15 birds, 4 of 5 caught
  // makes 10 visible, and 9 of 10 makes 15.
  if (caught + 1 == FVisible) FVisible = FVisible < (n / 3) * 2 ? 2 * FVisible : n;
  if (FVisible > n) FVisible = n;
  const bool pressed = FAimX != 0 || FAimY != 0;
  const bool released = FReleaseX != 0 || FReleaseY != 0;
  for (int32_t i = 0; i < FVisible; ++i) {
    GrabBird& b = vr_GrabBirds[static_cast<size_t>(i)];
    // Grabbing comes before releasing, so a press and a release that arrive in the same frame are
    // both handled in one pass. FGrabbed limits a press to one bird where several overlap.
    if (pressed && !b.Caught && !b.Held && !FGrabbed && TryGrab(static_cast<size_t>(i))) {
      b.Held = 1;
      FGrabbed = 1;
      if (vr_Cursor) vr_Cursor->ApplyCursor(18);
      PlaySoundEffect("sg07", true);
    }
    if (released && b.Held && !b.Caught) {
      if (TryCage()) {
        --FBirdsLeft;
        uint16_t cage = FBlinkCage;
        while (cage == FBlinkCage) cage = static_cast<uint16_t>(1 + BirdRandom(4));
        FBlinkCage = cage;
        PlaySoundEffect("sg02", true);
        b.Caught = 1;
      }
      b.Held = 0;
    }
    if (b.Caught) continue;
    if (b.Held) {
      b.X = MouseX - 23;
      b.Y = MouseY - 23;
      // The leg restarts at the mouse all the time, so a bird dropped outside the cage flies on
      // from there in its old direction instead of jumping.
      b.StartX = b.X;
      b.StartY = b.Y;
      b.LegTick = now;
      continue;
    }
    // Counted from the start of the leg, so rounding does not add up over frames. At speed 8 a
    // bird covers 160 pixels a second on each axis.
    const int32_t d = static_cast<int32_t>(std::trunc(static_cast<double>(now - b.LegTick) * FSpeed * 0.02));
    if (b.DX > 0) b.X = b.StartX + d;
    if (b.DX < 0) b.X = b.StartX - d;
    if (b.DY > 0) b.Y = b.StartY + d;
    if (b.DY < 0) b.Y = b.StartY - d;
    // One axis reaching its target ends the leg, even if the other is still far off.
    const bool arrived = (b.DX > 0 && b.X >= b.TargetX) || (b.DX < 0 && b.X <= b.TargetX) ||
                         (b.DY > 0 && b.Y >= b.TargetY) || (b.DY < 0 && b.Y <= b.TargetY);
    if (!arrived) continue;
    // A bird that ends its leg out of sight starts again above the play area.
    if (b.X < -60 || b.X > 640 || b.Y < -60 || b.Y > 530) PlaceAbove(b);
    NewLeg(b);
  }
  FAimX = FAimY = FReleaseX = FReleaseY = 0;
  FGrabbed = 0;
}

void TBird::DrawCages() {
  const uint32_t now = vr_NowTime;
  if (now - FBlinkTick >= kBirdBlinkMs) {
    FBlinkFrame = FBlinkFrame == 1 ? 2 : 1;
    FBlinkTick = now;
  }
  if (!FCagePic) return;
  for (int32_t c = 1; c <= 4; ++c) {
    const int32_t left = c == FBlinkCage && FBlinkFrame == 2 ? 110 : 0;
    const TPoint& at = kCageAt[c - 1];
    BackBuffer.DrawPicRect(at.X, at.Y, *FCagePic, TRect{left, (c - 1) * 116, left + 110, c * 116}, 1);
  }
}

void TBird::Draw() {
  if (FEndAsked) return;
  const uint32_t now = vr_NowTime;
  const int32_t n = static_cast<int32_t>(vr_GrabBirds.size());
  if (FBack) BackBuffer.DrawPicRect(74, 4, *FBack, TRect{0, 0, 640, 480}, 0);
  if (FSecondsLeft <= 60 && FBoard) FBoard->Draw(FSecondsLeft);
  DrawCages();
  // The introduction runs from 63 down to 61. Update stays idle meanwhile and play opens at 60.
  if (FSecondsLeft > 60) {
    BirdText(299, 204, 0, 0x07FF, GBK("目标 ") + std::to_string(n) + GBK(" 只，预备..."));
    if (now - FCountTick >= kBirdSecondMs) {
      --FSecondsLeft;
      FCountTick = now;
    }
    return;
  }
  if (FSecondsLeft < 0 && FBirdsLeft > 0) BirdText(365, 378, 0, 0xFFE0, "Loser!");
  BirdText(350, 418, 0, 0xFFE0, GBK("逞 ") + std::to_string(FBirdsLeft) + GBK(" 唉"));
  if (FSecondsLeft > 0 && FBirdsLeft == 0) BirdText(358, 378, 0xF800, 0xFFE0, "Winner!");
  if (FResultPending) {
    // Checked once per game. At 0 seconds the game is lost if birds are left and won if none are.
    if (FSecondsLeft <= 0 && FBirdsLeft > 0) {
      PlaySoundEffect("sg01", true);
      vr_GameResult = 0;
      FEndTick = now;
      FResultPending = 0;
    } else if (FSecondsLeft >= 0 && FBirdsLeft == 0) {
      PlaySoundEffect("sg17", true);
      FEndTick = now;
      FResultPending = 0;
    }
  }
  if (FBirdsLeft == 0 || FSecondsLeft < 0) return;
  if (now - FWingTick >= kBirdWingMs) {
    FWingFrame = FWingFrame >= 8 ? 1 : FWingFrame + 1;
    FWingTick = now;
  }
  if (FBirdPic) {
    for (int32_t i = 0; i < FVisible && i < n; ++i) {
      const GrabBird& b = vr_GrabBirds[static_cast<size_t>(i)];
      // A held bird is shown by cursor 18, set at the grab.
      if (b.Caught || b.Held) continue;
      const int32_t row = b.Heading == 1 ? 116 : b.Heading == 2 ? 58 : 0;
      const int32_t col = (FWingFrame - 1) * kBirdW;
      int32_t x = b.X + 74, y = b.Y + 4;
      TRect part;
      ClipToPlayArea(x, y, TRect{col, row, col + kBirdW, row + kBirdH}, part);
      if (part.Width() > 0 && part.Height() > 0) BackBuffer.DrawPicRect(x, y, *FBirdPic, part, 1);
    }
  }
  if (now - FCountTick >= kBirdSecondMs) {
    --FSecondsLeft;
    FCountTick = now;
    // At level 1 the period is 7, so this sounds at 56, 49 and so on down to 7.
    if (FSecondsLeft > 2 && FSecondsLeft % FSoundPeriod == 0) PlaySoundEffect("sg12", true);
  }
  if (FSecondsLeft == 60) PlaySoundEffect("sg12", true);
  if (FBack) {
    // The picture's edges are painted again after the birds, so that a bird crosses the border
    // behind them.
    BackBuffer.DrawPicRect(74, 4, *FBack, TRect{0, 0, 11, 480}, 1);
    BackBuffer.DrawPicRect(85, 4, *FBack, TRect{11, 0, 629, 11}, 1);
    BackBuffer.DrawPicRect(703, 4, *FBack, TRect{629, 0, 640, 480}, 1);
    BackBuffer.DrawPicRect(85, 473, *FBack, TRect{11, 469, 629, 480}, 1);
  }
}

/*
 * Plays a drinking contest in which two cups are filled and swallowed until one drinker's gauge is
 * full. Levels and gauges are heights in the sprite sheets measured from the top, so a smaller
 * number means more wine. Update moves FPhase from challenge to contest to outcome, pours, starts
 * the swallows and picks the winner. Draw runs the swallow and spill animations and, when a
 * swallow ends, empties the cup and moves the gauge, so the contest needs both in turn.
 */
#include "features/minigames/keld_drink_wine.h"

#include <algorithm>
#include <array>

#include "net/commute.h"
#include "net/field_codecs.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "resources/mem8bit.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "resources/sound_form.h"
#include "text/chinese.h"
#include "ui/now_time.h"
#include "ui/pell_functions.h"
#include "windows/control/control_form.h"
#include "world/scene/scene_ctrl.h"

namespace {

constexpr uint32_t kWineChallengeMs = 2000, kWinePourMs = 150, kWineFrameMs = 100, kWineEmptySwallowMs = 500,
                   kWineEndMs = 3000;

// The pour rule of both drinkers: every third count the step grows by 4.
void WinePourStep(uint8_t& Count, uint8_t& Step, int16_t& Level) {
  // Starting from zero, the first two calls pour nothing, the next three take 4 each and the three
  // after them 8 each. After six calls the level has dropped by 4 + 4 + 4 + 8 = 20, so a long pour
  // gets ever faster.
  ++Count;
  if (Count % 3 == 0) Step = static_cast<uint8_t>(Step + 4);
  Level = static_cast<int16_t>(Level - Step);
}

void WineText(int32_t X, int32_t Y, const std::string& Text) {
  if (vr_Chinese) vr_Chinese->DrawTextOnPic24(X, Y, 1, 0xFFE0, 0, 640, 24, Text, BackBuffer, true);
}

void WineSound(const char* Name) {
  PlaySoundEffect(Name, false);
}

}  // namespace

TKeld_DrinkWine::TKeld_DrinkWine(std::vector<int32_t> Args) : TStageGame(std::move(Args)) {
  FBack = LoadStageJpeg("pic\\MarnGB.mrg", "DrinkBG", 640, 480);
  std::unique_ptr<Tvr_MrgFile> sprites = Tvr_MrgFile::OpenOrEmpty("pic\\MarnGame.mrg");
  FOpponentSheet = Pell::LoadMrgPicture8(*sprites, "Drink01");
  FPlayerSheet = Pell::LoadMrgPicture8(*sprites, "Drink02");
  FGaugePic = Pell::LoadMrgPicture8(*sprites, "WineQty");
  const uint32_t now = vr_NowTime;
  FPhaseTick = FSwallowTick = FPourTick = FSpillTick = FOppSwallowTick = FOppPourTick = now;
  NewStopLevel();
}

TKeld_DrinkWine::~TKeld_DrinkWine() = default;

void TKeld_DrinkWine::NewStopLevel() {
  // The stop lies between 241 and 263. A lower value makes the opponent fill the cup further
  // before drinking.
  FOppStop = static_cast<int16_t>(241 + vd::Rng().Next(23));
}

std::string TKeld_DrinkWine::ResultRequest(bool PlayerWon) {
  // The report counts the other way round from vr_GameResult: 0 is the player's win and 1 the
  // loss.
  return EventGameReport(PlayerWon ? 0 : 1);
}

void TKeld_DrinkWine::Finish() {
  // Only the first call has an effect, so the report is queued and the game ended once.
  if (FEndAsked) return;
  FEndAsked = true;
  if (vr_SceneCtrl && vr_SceneCtrl->FStageGame == 62 && vr_ControlForm && vr_ControlForm->FEventKind == 3 &&
      vr_Commute)
    vr_Commute->QueueMessage(ResultRequest(vr_GameResult == 1));
  if (vr_SceneCtrl) vr_SceneCtrl->EndStageGame();
}

void TKeld_DrinkWine::Update() {
  if (FEndAsked) return;
  const uint32_t now = vr_NowTime;
  if (FPhase == 0) {
    if (now - FPhaseTick > kWineChallengeMs) {
      FPhase = 1;
      // A release during the challenge is forgotten; otherwise the contest would open with a
      // swallow from an empty cup.
      FReleased = 0;
      WineSound("sg04");
    }
    return;
  }
  if (FPhase == 2) {
    // The test for equality works because the gauges were limited to their full marks before this
    // phase began. The opponent is tested first, so if both are full the player loses.
    if (FOppGauge == FOppFull)
      vr_GameResult = 0;
    else if (FPlayerGauge == FPlayerFull)
      vr_GameResult = 1;
    if (now - FPhaseTick > kWineEndMs) Finish();
    return;
  }
  // Pouring stops once the level is negative, which means the cup has run over; Draw then plays
  // the spill.
  if (FPressed && !FSwallowing && now - FPourTick > kWinePourMs && FLevel >= 0) {
    WinePourStep(FPourCount, FPourStep, FLevel);
    FPourTick = now;
  }
  if (FReleased && !FSwallowing) {
    FSwallowing = 1;
    FSwallowFrame = 1;
    FSwallowTick = now;
    // The next cup starts at the slow rate again.
    FPourCount = FPourStep = 0;
  }
  // The flag gives one pouring sound per cup, once the level has moved more than 5 from empty.
  if (FSoundPending && kPlayerEmpty - FLevel > 5) {
    WineSound("sg04");
    FSoundPending = 0;
  }
  // The opponent pours until the level passes FOppStop. It stays past that mark until Draw empties
  // the cup, which keeps the pouring from going on during the swallow.
  if (now - FOppPourTick > kWinePourMs && FOppLevel >= FOppStop) {
    WinePourStep(FOppPourCount, FOppPourStep, FOppLevel);
    FOppPourTick = now;
  } else if (FOppLevel < FOppStop && !FOppSwallowing) {
    FOppSwallowing = 1;
    FOppSwallowFrame = 1;
    FOppSwallowTick = now;
    FOppPourCount = FOppPourStep = 0;
  }
  if (FOppSoundPending && kOpponentEmpty - FOppLevel > 5) {
    WineSound("sg04");
    FOppSoundPending = 0;
  }
  // Full is the smallest allowed value, so taking the larger number stops a big last gulp from
  // running past the mark.
  FOppGauge = std::max<int32_t>(FOppGauge, FOppFull);
  FPlayerGauge = std::max<int32_t>(FPlayerGauge, FPlayerFull);
  if (EitherFull()) {
    FPhase = 2;
    FPhaseTick = now;
    WineSound(FOppGauge == FOppFull ? "sg01" : "sg17");
  }
}

void TKeld_DrinkWine::DrawSheet(const std::unique_ptr<Tvr_Mem8bit>& Sheet, int32_t X, int32_t Y, const TRect& Cell) {
  // The size test matters for the wine strips, whose height shrinks to nothing when a cup or gauge
  // is empty.
  if (Sheet && Cell.Width() > 0 && Cell.Height() > 0) BackBuffer.DrawPicRect(X, Y, *Sheet, Cell, 1);
}

// Both drinkers at rest and the player's empty-looking cup.
void TKeld_DrinkWine::DrawIdle() {
  DrawSheet(FPlayerSheet, 446, 184, TRect{772, 0, 944, 289});
  DrawSheet(FOpponentSheet, 242, 321, TRect{290, 145, 557, 297});
  DrawSheet(FOpponentSheet, 175, 206, TRect{145, 145, 290, 290});
  DrawSheet(FPlayerSheet, 421, 289, TRect{944, 53, 1005, 106});
}

void TKeld_DrinkWine::Draw() {
  if (FEndAsked) return;
  if (FBack) BackBuffer.DrawPic(74, 4, *FBack, 0);
  DrawSheet(FGaugePic, 104, 124, TRect{0, 0, 40, 236});
  DrawSheet(FGaugePic, 644, 124, TRect{0, 0, 40, 236});
  // The same offset moves the strip's top on the screen and in the sheet, so its bottom stays in
  // place: a gauge of 100 draws rows 100 to 228 from y 224 down to y 352.
  DrawSheet(FGaugePic, 110, FOppGauge + 124, TRect{42, FOppGauge, 69, 228});
  DrawSheet(FGaugePic, 650, FPlayerGauge + 124, TRect{42, FPlayerGauge, 69, 228});
  switch (FPhase) {
    case 0:
      WineText(204, 44, GBK("朋友！敢不敢跟我比试一下酒量呀？"));
      DrawIdle();
      break;
    case 1:
      DrawDrinkers();
      break;
    default:
      WineText(104, 44, FOppGauge == FOppFull ? GBK("不自量力") : GBK("我输了???"));
      DrawDrinkers();
      break;
  }
}

void TKeld_DrinkWine::DrawDrinkers() {
  // With a full gauge the method leaves before the swallow steps, so the gauges no longer change
  // while the outcome is shown.
  if (EitherFull()) return DrawIdle();
  const uint32_t now = vr_NowTime;
  if (FSwallowing) {
    // A cup with wine is drunk in steps of 100 ms, from frame 1 to frame 5. With 5 or less in it,
    // one still picture is held for half a second and the frame jumps to 5.
    if (kPlayerEmpty - FLevel > 5) {
      if (now - FSwallowTick > kWineFrameMs) {
        ++FSwallowFrame;
        FSwallowTick = now;
        if (FSwallowFrame == 3) WineSound("sg13");
      }
      // The sheet has three swallow cells, so the third is also held through the later frames.
      const int32_t c = std::min<int32_t>(FSwallowFrame, 3);
      DrawSheet(FPlayerSheet, 446, 184, TRect{193 * (c - 1), 0, 193 * c, 289});
    } else {
      if (now - FSwallowTick > kWineEmptySwallowMs) FSwallowFrame = 5;
      DrawSheet(FPlayerSheet, 446, 184, TRect{579, 0, 772, 289});
    }
    if (FSwallowFrame > 4) {
      // A quarter of the wine drunk goes to the gauge, rounded down: 40 gives 10. This must come
      // before the level is reset, as the amount is read from it.
      FPlayerGauge -= (kPlayerEmpty - FLevel) / 4;
      FSwallowing = 0;
      FLevel = kPlayerEmpty;
      // Another swallow needs a new release of the button.
      FReleased = 0;
      FPourTick = now;
      FSoundPending = 1;
    }
  } else {
    DrawSheet(FPlayerSheet, 446, 184, TRect{772, 0, 944, 289});
  }
  if (FOppSwallowing) {
    if (now - FOppSwallowTick > kWineFrameMs) {
      ++FOppSwallowFrame;
      FOppSwallowTick = now;
      if (FOppSwallowFrame == 3) WineSound("sg13");
    }
    const int32_t c = std::min<int32_t>(FOppSwallowFrame, 3);
    DrawSheet(FOpponentSheet, 242, 321, TRect{290, 145, 557, 297});
    DrawSheet(FOpponentSheet, 175, 206, TRect{119 * (c - 1), 0, 119 * c, 145});
    if (FOppSwallowFrame > 4) {
      // The opponent follows the same rule of a quarter, then draws a new stop level for the next
      // cup.
      FOppGauge -= (kOpponentEmpty - FOppLevel) / 4;
      FOppLevel = kOpponentEmpty;
      FOppPourTick = now;
      NewStopLevel();
      FOppSwallowing = 0;
      FOppSoundPending = 1;
    }
  } else {
    DrawSheet(FOpponentSheet, 242, 321, TRect{290, 145, 557, 297});
    DrawSheet(FOpponentSheet, 175, 206, TRect{145, 145, 290, 290});
    DrawSheet(FOpponentSheet, 286, FOppLevel + 61, TRect{111, FOppLevel, 144, 290});
  }
  // During a swallow the cup is part of the drinker's picture, so the one on the table and its
  // wine are left out.
  if (FSwallowing) return;
  DrawSheet(FPlayerSheet, 421, 289, TRect{944, 53, 1005, 106});
  if (!FPressed) return;
  if (FLevel >= 0) {
    // A level of 20 draws rows 20 to 53 from y 309 to y 342, so the wine rises while its bottom
    // rests at y 342.
    DrawSheet(FPlayerSheet, 421, FLevel + 289, TRect{944, FLevel, 1005, 53});
    return;
  }
  if (now - FSpillTick > kWineFrameMs) {
    ++FSpillFrame;
    FSpillTick = now;
  }
  if (FSpillFrame == 1) DrawSheet(FPlayerSheet, 403, 275, TRect{944, 106, 1012, 174});
  if (FSpillFrame == 2) DrawSheet(FPlayerSheet, 403, 275, TRect{944, 174, 1012, 242});
  if (FSpillFrame >= 3) {
    // After the spill most of the cup is lost and 24 remain, worth 6 on the gauge if drunk at
    // once. If the button is still held, pouring goes on from there at the slow rate.
    FLevel = kPlayerEmpty - 24;
    FSpillFrame = 0;
    FPourStep = 0;
    FPourCount = 0;
  }
}

/*
 * Turns the moment of each button release into a cut or a miss. While FHolding is set, Update
 * slides the marker and clears FGauge.Judged; on the first update after the release that zero
 * leads to Judge, which either ends the game or narrows the band and stores a non-zero Judged.
 * Decide sets the result and the end time, and 3 seconds later Update calls Report and asks for
 * the end. The cutting pictures advance in Draw alone, so a new cut can be made while they still
 * run.
 */
#include "features/minigames/marn_paper.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "features/minigames/jigsaw.h"
#include "features/minigames/marn_number.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "resources/mem8bit.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "resources/sound_form.h"
#include "text/chinese.h"
#include "ui/now_time.h"
#include "ui/pell_functions.h"
#include "windows/control/control_form.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace {

constexpr uint32_t kPaperSecondMs = 1000, kPaperEndMs = 3000, kPaperIdleMs = 220, kPaperBigCutMs = 100, kPaperChipsMs = 125;
constexpr int32_t kPaperMarkerTop = 118, kPaperMarkerBottom = 339;
constexpr uint16_t kPaperItem = 58664;

void PaperText(int32_t X, int32_t Y, const std::string& Text) {
  if (vr_Chinese) vr_Chinese->DrawTextOnPic16(X, Y, 0, 0xFFFF, 0xF800, 300, 20, Text, BackBuffer, true);
}

void PaperDrawWhole(const Tvr_Mem8bit* Pic, int32_t X, int32_t Y) {
  if (Pic) BackBuffer.DrawPic(X, Y, *Pic, 1);
}

void PaperDrawCell(const Tvr_Mem8bit* Pic, int32_t X, int32_t Y, const TRect& Src) {
  if (Pic) BackBuffer.DrawPicRect(X, Y, *Pic, Src, 1);
}

}  // namespace

TMarn_Paper::TMarn_Paper(std::vector<int32_t> Args) : TStageGame(std::move(Args)) {
  const uint32_t now = vr_NowTime;
  FBack = LoadStageJpeg("pic\\MarnGB.mrg", "CutPaper", 640, 480);
  FBoard = std::make_unique<TMarn_Number>();
  FBoard->X = 364;
  FBoard->Y = 24;
  std::unique_ptr<Tvr_MrgFile> sprites = Tvr_MrgFile::OpenOrEmpty("pic\\MarnGame.mrg");
  FGaugePic = Pell::LoadMrgPicture8(*sprites, "Cut03");
  FMarkerPic = Pell::LoadMrgPicture8(*sprites, "Cut06");
  FIdlePic = Pell::LoadMrgPicture8(*sprites, "WaitCut");
  FBigCutPic = Pell::LoadMrgPicture8(*sprites, "BigCut");
  FChipsPic = Pell::LoadMrgPicture8(*sprites, "Cut05");
  FFailPic = Pell::LoadMrgPicture8(*sprites, IsSimplifiedChinese(false) ? "Cut01" : "Cut02");
  FWinPic = Pell::LoadMrgPicture8(*sprites, "Cut04");
  FStrips = std::make_unique<TStageFrameStrips>();
  SetupBand(FArgs.empty() ? 1 : FArgs[0]);
  FGauge.LegTick = now;
  FCountTick = FIdleTick = now;
}

TMarn_Paper::~TMarn_Paper() = default;

// The height h is 180 for N 1 and 90 for N 10. The step, (h - 20) / 10, is then 16 or 7, so at
// least 20 is left after ten cuts. The band is centred in a track of 221, the marker's travel: N 1
// gives Top 147 and Bottom 327. BandBottom is h + 7 because the picture cell starts at BandTop 7.
void TMarn_Paper::SetupBand(int32_t N) {
  const int32_t h = (11 - N) * 10 + 80;
  FGauge.BandBottom = h + 7;
  FStep = static_cast<uint16_t>((h - 20) / 10);
  FGauge.Top = static_cast<uint16_t>(127 + (221 - h) / 2);
  FGauge.Bottom = static_cast<uint16_t>(FGauge.Top + h);
}

// The two games code the outcome differently: 51 sends 1 for all sheets cut and 2 otherwise, 63
// sends 0 or 1, and only for event kind 3.
void TMarn_Paper::Report() {
  const int32_t id = vr_SceneCtrl ? vr_SceneCtrl->FStageGame : 0;
  const bool allCut = FSheetsLeft <= 0;
  if (id == 51) {
    const int32_t entry = FindThirdBagItem(kPaperItem);
    if (entry >= 0 && vr_Role1) vr_Role1->UseBagEntry(3, entry, 0);
    if (vr_Commute)
      vr_Commute->QueueMessage(std::string{static_cast<char>(0x9B), 0x37, static_cast<char>(allCut ? 1 : 2)});
  } else if (id == 63 && vr_ControlForm && vr_ControlForm->FEventKind == 3 && vr_Commute) {
    vr_Commute->QueueMessage(EventGameReport(allCut ? 0 : 1));
  }
}

void TMarn_Paper::Update() {
  if (FEndAsked) return;
  const uint32_t now = vr_NowTime;
  if ((FFailed || FSheetsLeft <= 0) && now - FEndTick > kPaperEndMs) {
    FEndAsked = true;
    Report();
    if (vr_SceneCtrl) vr_SceneCtrl->EndStageGame();
    return;
  }
  // The count runs on to -1: at 0 the player still has a second, and below 0 the time is up.
  if (now - FCountTick > kPaperSecondMs && FSecondsLeft >= 0 && !FFailed && FSheetsLeft > 0) {
    --FSecondsLeft;
    FCountTick = now;
  }
  if (FSecondsLeft < 61 && !FStarted) {
    FStarted = 1;
    // The marker begins above the band, so with Judged still 0 a button not yet pressed would
    // count as a miss on this very update.
    FGauge.Judged = 1;
  }
  // Time running out before the tenth cut ends the game as a miss would.
  if (FSecondsLeft < 0 && FSheetsLeft > 0 && !FFailed) {
    Decide(false);
    return;
  }
  if (FSecondsLeft < 0 || FSheetsLeft <= 0 || FFailed || !FStarted) return;
  if (FHolding) SlideMarker();
  else if (FGauge.Judged == 0) Judge();
}

void TMarn_Paper::SlideMarker() {
  PaperGauge& g = FGauge;
  const uint32_t now = vr_NowTime;
  // Measured from the start of the leg, so rounding does not add up over frames: 0.56 pixels per
  // ms at speed 8, 56 in 100 ms. An overshoot is cut back to the end of the track, where a new leg
  // starts.
  const auto s = static_cast<int32_t>(std::trunc(static_cast<double>(now - g.LegTick) * g.Speed * 0.07));
  if (!g.Up) {
    g.MarkerY = g.LegStartY + s;
    if (g.MarkerY > kPaperMarkerBottom) {
      g.MarkerY = g.LegStartY = kPaperMarkerBottom;
      g.Up = 1;
      g.LegTick = now;
    }
  } else {
    g.MarkerY = g.LegStartY - s;
    if (g.MarkerY < kPaperMarkerTop) {
      g.MarkerY = g.LegStartY = kPaperMarkerTop;
      g.Up = 0;
      g.LegTick = now;
    }
  }
  g.Judged = 0;
}

void TMarn_Paper::Decide(bool Success) {
  if (Success) {
    PlaySoundEffect("sg17", true);
    vr_GameResult = 10;
  } else {
    FFailed = 1;
    PlaySoundEffect("sg01", true);
    // The sheets cut so far: with 3 left the result is 7.
    vr_GameResult = 10 - FSheetsLeft;
  }
  FEndTick = vr_NowTime;
}

void TMarn_Paper::Judge() {
  PaperGauge& g = FGauge;
  const uint32_t now = vr_NowTime;
  // The middle of the 13-pixel marker; both edges of the band still count as hits.
  const int32_t c = g.MarkerY + 7;
  if (c < g.Top || c > g.Bottom) {
    Decide(false);
  } else {
    // Non-zero, so this release is not judged again.
    g.Judged = c;
    FCutting = 1;
    FBigCutFrame = FChipsFrame = 1;
    FBigCutTick = FChipsTick = now;
    // Top and the picture cell shrink by the same step, which keeps the drawn band's lower edge on
    // Bottom.
    g.Top = static_cast<uint16_t>(g.Top + FStep);
    g.BandBottom -= FStep;
    // A marker left above the new band is moved into it: with Top 147 and step 16, a centre of 150
    // puts MarkerY at 163.
    if (c < g.Top) g.MarkerY = g.Top;
    // The tenth cut decides the game even in the last second.
    if (--FSheetsLeft <= 0) Decide(true);
  }
  g.LegStartY = g.MarkerY;
  g.LegTick = now;
}

void TMarn_Paper::DrawIdleBlade() {
  const uint32_t now = vr_NowTime;
  if (now - FIdleTick > kPaperIdleMs) {
    FIdleFrame = static_cast<uint16_t>(FIdleFrame >= 4 ? 1 : FIdleFrame + 1);
    FIdleTick = now;
  }
  PaperDrawCell(FIdlePic.get(), 313, 213, TRect{(FIdleFrame - 1) * 390, 0, FIdleFrame * 390, 260});
}

void TMarn_Paper::Draw() {
  if (FEndAsked) return;
  const uint32_t now = vr_NowTime;
  if (FBack) BackBuffer.DrawPicRect(74, 4, *FBack, TRect{0, 0, 640, 480}, 0);
  PaperDrawCell(FGaugePic.get(), 109, 124, TRect{2, 0, 42, 236});
  // Hidden during the introduction, while the count is 62 or 61.
  if (FSecondsLeft <= 60 && FBoard) FBoard->Draw(FSecondsLeft);
  const PaperGauge& g = FGauge;
  if (g.BandBottom > g.BandTop)
    PaperDrawCell(FGaugePic.get(), 115, g.Top + 4, TRect{g.BandLeft, g.BandTop, g.BandRight, g.BandBottom});
  PaperDrawCell(FMarkerPic.get(), g.MarkerX + 74, g.MarkerY + 4, TRect{0, 0, 37, 13});
  if (FFailed || (FSecondsLeft < 0 && FSheetsLeft > 0)) PaperDrawWhole(FFailPic.get(), 254, 112);
  if (FSheetsLeft <= 0) PaperDrawWhole(FWinPic.get(), 254, 112);
  if (FStarted)
    PaperText(99, 364, GBK("材 ") + std::to_string(FSheetsLeft) + GBK(" 片"));
  else
    PaperText(324, 224, GBK("狂削十片纸张，预备..."));
  if (!FCutting) {
    DrawIdleBlade();
  } else {
    if (now - FBigCutTick > kPaperBigCutMs && FBigCutFrame < 3) {
      if (FBigCutFrame == 1) PlaySoundEffect("sg03", true);
      ++FBigCutFrame;
      FBigCutTick = now;
    }
    static constexpr int32_t kBladeX[3] = {85, 221, 365};
    DrawPlayAreaCell(FBigCutPic.get(), kBladeX[FBigCutFrame - 1], 173,
                     TRect{(FBigCutFrame - 1) * 360, 0, FBigCutFrame * 360, 300});
    if (FBigCutFrame > 1) {
      if (now - FChipsTick > kPaperChipsMs) {
        ++FChipsFrame;
        FChipsTick = now;
      }
      // Tested before the table below is indexed: past the fourth chip picture the cut is over and
      // the idle blade returns.
      if (FChipsFrame > 4) {
        FCutting = 0;
      } else {
        static constexpr int32_t kChipsX[4] = {313, 419, 493, 511};
        PaperDrawCell(FChipsPic.get(), kChipsX[FChipsFrame - 1], 63,
                 TRect{(FChipsFrame - 1) * 192, 0, FChipsFrame * 192, 212});
      }
    }
  }
  if (FStrips) FStrips->Draw();
}

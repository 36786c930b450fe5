/*
 * Plays a memory game in which random points light up one by one and must then be clicked in the
 * same order. Draw does more than paint: it reveals the lights, opens the input, notices a full
 * set of hits, declares success and starts the next gate. Update judges the click point, closes
 * the input of a finished gate and ends the game, so both must run for the game to advance. They
 * meet in FShown, FCompleted, the input flags and the tick fields, which are compared with
 * vr_NowTime.
 */
#include "features/minigames/hit_light.h"

#include <algorithm>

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

namespace {

constexpr uint32_t kHitShowMs = 1000, kHitLightFrameMs = 40, kHitFrameMs = 35, kHitNextTextMs = 2501,
                   kHitNextGateMs = 1000, kHitEndMs = 4000;

}  // namespace

// A level other than 0 makes the first gate also the final one. Level 50, for instance, leaves
// both sizes at 20 after the cap, while FLevel keeps 50 and later only selects the kind of result.
THitLight::THitLight(std::vector<int32_t> Args) : TStageGame(std::move(Args)) {
  const int32_t level = FArgs.size() > 0 ? FArgs[0] : 0;
  const int32_t mode = FArgs.size() > 1 ? FArgs[1] : 0;
  FBack = LoadStageJpeg("pic\\MarnGB.mrg", "HitBG", 640, 480);
  if (FBack) {
    FBack->SetKeyEnabled(1);
    FBack->SetKeyColor(0);
  }
  std::unique_ptr<Tvr_MrgFile> sprites = Tvr_MrgFile::OpenOrEmpty("pic\\MarnGame.mrg");
  FLights = Pell::LoadMrgPicture8(*sprites, "Hit01");
  FNumbers = Pell::LoadMrgPicture8(*sprites, "Hit02");
  const uint32_t now = vr_NowTime;
  for (const auto& place : kPointPlaces) FPoints.push_back(HitLightPoint{place[0], place[1], now, 0});
  FLevel = static_cast<uint8_t>(std::clamp(level, 0, 255));
  if (FLevel != 0) {
    FGateSize = FLevel;
    FFinalSize = FLevel;
  } else {
    FGateSize = 3;
    FFinalSize = mode == 1 ? 7 : 11;
  }
  // A gate can hold at most every acupoint once.
  FGateSize = static_cast<int16_t>(std::min<int32_t>(FGateSize, kPoints));
  FFinalSize = static_cast<uint8_t>(std::min<int32_t>(FFinalSize, kPoints));
  // The size must be capped before this call, because the draw of distinct points could not finish
  // for more than kPoints.
  NewSequence();
  // The clocks start at the present time, as a zero tick would make the first waits look long
  // over.
  FShowTick = FGateTick = FMissTick = FEndTick = now;
}

THitLight::~THitLight() = default;

void THitLight::NewSequence() {
  FSequence.clear();
  // Drawn numbers already in the sequence are thrown away, so the loop ends only because FGateSize
  // is at most kPoints.
  while (static_cast<int32_t>(FSequence.size()) < FGateSize) {
    const int32_t index = static_cast<int32_t>(vd::Rng().Next(kPoints));
    if (std::find(FSequence.begin(), FSequence.end(), index) == FSequence.end()) FSequence.push_back(index);
  }
}

bool THitLight::InBox(int32_t Index, int32_t X, int32_t Y) const {
  const HitLightPoint& p = FPoints[static_cast<size_t>(Index)];
  // The box is 24 points wide and high and starts 3 points left of and above the place where the
  // cell is drawn.
  return TRect{p.X - 3, p.Y - 3, p.X + 21, p.Y + 21}.Contains(X, Y);
}

void THitLight::Update() {
  if (FEndAsked) return;
  const uint32_t now = vr_NowTime;
  // FEndTick is set at the moment of failure or success. The unsigned difference stays right when
  // the clock wraps.
  if ((FFailed || FSucceeded) && now - FEndTick > kHitEndMs) {
    FEndAsked = true;
    if (vr_SceneCtrl) vr_SceneCtrl->EndStageGame();
    return;
  }
  if (!FInputOpen || FInputClosed || FFailed) return;
  // A click on a point already hit is dropped here. JudgeClick would otherwise see a point that is
  // not the expected one and fail the game.
  for (int32_t hit : FHits)
    if (InBox(hit, FAimX, FAimY)) {
      FAimX = FAimY = 0;
      break;
    }
  // FNext grows together with FHits, so the size test also keeps FNext inside the sequence when
  // JudgeClick reads it.
  if ((FAimX != 0 || FAimY != 0) && !FSequence.empty() && static_cast<int32_t>(FHits.size()) < FGateSize) JudgeClick();
  // Draw sets FCompleted after the text of the next gate has had its time. FGateTick restarts here
  // to time the second pause, and the closed input keeps this from running again in the next
  // frame.
  if (FCompleted == FGateSize) {
    FGateTick = now;
    FInputClosed = 1;
  }
}

void THitLight::JudgeClick() {
  const uint32_t now = vr_NowTime;
  const int32_t expected = FSequence[static_cast<size_t>(FNext)];
  if (InBox(expected, FAimX, FAimY)) {
    FHits.push_back(expected);
    ++FNext;
    HitLightPoint& p = FPoints[static_cast<size_t>(expected)];
    // The animation restarts from frame 0, which DrawCell does not paint, so a hit point begins
    // its blinking anew.
    p.FrameTick = now;
    p.Frame = 0;
    FAimX = FAimY = 0;
    StopSoundEffect("sg18");
    PlaySoundEffect("sg18", false);
    if (static_cast<int32_t>(FHits.size()) == FGateSize) PlaySoundEffect("sg16", false);
    return;
  }
  // A click outside all boxes passes through this loop without any effect; only a wrong point
  // fails the game.
  for (int32_t i = 0; i < kPoints; ++i) {
    if (!InBox(i, FAimX, FAimY)) continue;
    PlaySoundEffect("sg01", false);
    FFailed = 1;
    // Without a level the result is the size of the last gate passed: failing at 7 points gives 5,
    // failing at the first gate gives 1. With a level, failure gives 0.
    vr_GameResult = FLevel != 0 ? 0 : FGateSize - 2;
    FInputClosed = 1;
    FMissX = static_cast<int16_t>(FPoints[static_cast<size_t>(i)].X);
    FMissY = static_cast<int16_t>(FPoints[static_cast<size_t>(i)].Y);
    FEndTick = FMissTick = now;
  }
}

void THitLight::DrawCell(const Tvr_Mem8bit* Sheet, int32_t Index, int32_t Side, int32_t Column, int32_t Row) {
  // Columns count from 1 and rows from 0. Side 22, column 3 and row 1 take the cell from (44, 22)
  // to (66, 44); column 0 stands for nothing to draw.
  if (!Sheet || Column < 1) return;
  const HitLightPoint& p = FPoints[static_cast<size_t>(Index)];
  BackBuffer.DrawPicRect(p.X + 74, p.Y + 4, *Sheet,
                         TRect{Side * (Column - 1), Side * Row, Side * Column, Side * Row + Side}, 1);
}

void THitLight::Text(int32_t X, int32_t Y, int32_t Back, const std::string& Gbk) {
  if (vr_Chinese) vr_Chinese->DrawTextOnPic16(X, Y, 0, 31, Back, 300, 200, Gbk, BackBuffer, Back == 0);
}

void THitLight::Draw() {
  if (FEndAsked) return;
  const uint32_t now = vr_NowTime;
  if (FBack) BackBuffer.DrawPic(74, 4, *FBack, 1);
  if (FFailed) {
    if (FLevel != 0) {
      Text(349, 204, 0xF800, GBK("闯关失败"));
    } else {
      // The failed gate tells how many were passed: size 5 means only the first, of 3 points.
      // Failing at size 3 shows no text.
      const char* reached = FGateSize == 5   ? "只过第一关"
                            : FGateSize == 7 ? "只过第二关"
                            : FGateSize == 9 ? "只过第三关"
                            : FGateSize == 11 ? "只过第四关"
                                              : nullptr;
      if (reached) Text(349, 204, 0xF800, platform::Utf8ToGbk(reached));
    }
  }
  if (FShown == 0) {
    if (FGateSize == 3)
      Text(329, 204, 0, GBK("即将开穴，预备...!"));
    else
      Text(374, 214, 0, GBK("开始!"));
  }
  // FShown runs one past FGateSize. That extra second leaves the last light on before the input
  // opens: with 3 points the lights come after about 1, 2 and 3 seconds and the input after 4.
  if (FShown <= FGateSize) {
    const int32_t lit = std::min<int32_t>(FShown, static_cast<int32_t>(FSequence.size()));
    for (int32_t i = 0; i < lit; ++i) {
      const int32_t index = FSequence[static_cast<size_t>(i)];
      HitLightPoint& p = FPoints[static_cast<size_t>(index)];
      // While the sequence is shown a light runs up to frame 6 and stays there; the hits further
      // down loop instead.
      if (now - p.FrameTick > kHitLightFrameMs && p.Frame < 6) {
        ++p.Frame;
        p.FrameTick = now;
      }
      DrawCell(FLights.get(), index, 22, p.Frame, 0);
    }
    if (now - FShowTick > kHitShowMs && !FSucceeded) {
      ++FShown;
      FShowTick = now;
      if (FShown <= FGateSize) PlaySoundEffect("sg19", false);
    }
  }
  if (FShown == FGateSize + 1 && !FInputOpen) {
    FInputOpen = 1;
    // Clicks made while the lights were still coming are forgotten, so they cannot be judged as
    // the first answer.
    FAimX = FAimY = 0;
  }
  if (!FInputClosed) {
    for (int32_t hit : FHits) {
      HitLightPoint& p = FPoints[static_cast<size_t>(hit)];
      if (now - p.FrameTick > kHitFrameMs) {
        p.Frame = static_cast<int16_t>(p.Frame >= 6 ? 0 : p.Frame + 1);
        p.FrameTick = now;
      }
      DrawCell(FLights.get(), hit, 22, p.Frame, 1);
    }
    if (static_cast<int32_t>(FHits.size()) == FGateSize) {
      // FGateTick stopped being renewed at the last hit, so this measures the time since then.
      // After success the branch is taken in every frame, which keeps FCompleted from being set
      // and another gate from starting.
      if (now - FGateTick < kHitNextTextMs || FSucceeded) {
        if (FGateSize == FFinalSize && !FSucceeded) {
          FSucceeded = 1;
          vr_GameResult = FLevel != 0 ? 1 : FGateSize;
          PlaySoundEffect("sg17", false);
          FEndTick = now;
        }
        if (FGateSize != FFinalSize) Text(324, 204, 0, GBK("下一穴关，接招..."));
      } else {
        FCompleted = static_cast<int16_t>(FHits.size());
      }
    } else {
      // Renewed in each frame until the set of hits is full.
      FGateTick = now;
    }
  } else if (FFailed) {
    // Each point of the sequence shows its position, counted from 1. The point that was expected
    // at the failure takes its number from the second row.
    for (size_t i = 0; i < FSequence.size(); ++i)
      DrawCell(FNumbers.get(), FSequence[i], 18, static_cast<int32_t>(i) + 1, static_cast<int32_t>(i) == FNext ? 1 : 0);
  }
  if (FSucceeded) {
    if (FLevel == 0) Text(345, 204, 0xF800, GBK("恭喜完全过关"));
  } else if (FFailed) {
    if (now - FMissTick > kHitFrameMs) {
      FMissFrame = static_cast<int16_t>(FMissFrame >= 6 ? 0 : FMissFrame + 1);
      FMissTick = now;
    }
    if (FLights && FMissFrame >= 1)
      BackBuffer.DrawPicRect(FMissX + 74, FMissY + 4, *FLights, TRect{22 * (FMissFrame - 1), 44, 22 * FMissFrame, 66}, 1);
  }
  // FCompleted keeps the old size, so after FGateSize grows, say from 3 to 5, the two differ and
  // this block does not run again until the new gate is done.
  if (FCompleted == FGateSize && FGateSize != FFinalSize && now - FGateTick > kHitNextGateMs) {
    FInputOpen = FInputClosed = 0;
    FShown = FNext = 0;
    FGateSize = static_cast<int16_t>(std::min<int32_t>(FGateSize + 2, kPoints));
    FHits.clear();
    FSequence.clear();
    NewSequence();
    FAimX = FAimY = 0;
    FShowTick = now;
  }
}

/*
 * Runs a catching game in which figures fall and a walking catcher has to be under them. Draw is
 * the frame loop: it starts a figure when the spawn interval has passed, draws the field and the
 * catcher, lets StepPerson draw, move and test the figures still in play, then lets StepCatcher
 * walk. Mouse and keys only change FTargetX, which StepCatcher follows. FMisses, FCaught and
 * FFinished link these steps; once FFinished is set, Draw shows the result for three seconds,
 * stores it and calls Finish.
 */
#include "features/minigames/vq_catch_man_handle.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/settings.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "resources/mem8bit.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "text/chinese.h"
#include "ui/now_time.h"
#include "ui/pell_functions.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/weather_manager.h"

namespace {

constexpr uint32_t kManSpawnMs = 2000, kManFrameMs = 100, kManStepMs = 10, kManLyingMs = 2000, kManResultMs = 3000;
constexpr uint16_t kManLeftKey = 37, kManRightKey = 39;
constexpr int32_t kManFieldLeft = 80, kManFieldRight = 720;

// The position in Names is the figure's Frame, so the order must stay: four falling pictures, then
// caught, then lying. Levels 1 to 4 repeat one name four times, so their falling figures show no
// change of picture.
struct TManLevelPictures {
  const char* Archive;
  const char* Names[6];
};

const TManLevelPictures& ManLevelPictures(uint8_t Level) {
  static const TManLevelPictures kLevels[] = {
      {"pic\\CatchMp.mrg", {"00", "01", "02", "03", "Safe", "Dead"}},
      {"pic\\ItemNpc1.mrg", {"sdown", "sdown", "sdown", "sdown", "sbubble", "sbroken1"}},
      {"pic\\ItemNpc1.mrg", {"sdown", "sdown", "sdown", "sdown", "sbubble", "sbroken1"}},
      {"pic\\KongFu9.mrg", {"951", "951", "951", "951", "952", "953"}},
      {"pic\\ItemNpc2.mrg", {"sdown2", "sdown2", "sdown2", "sdown2", "sbubble", "kbroken1"}},
  };
  return kLevels[Level < 5 ? Level : 0];
}

void ManText(int32_t X, int32_t Y, const std::string& Text) {
  if (vr_Chinese) vr_Chinese->DrawTextOnPic24(X, Y, 0, 0xFFE0, 0, 200, 30, Text, BackBuffer, true);
}

}  // namespace

TVQ_CatchManHandle::TVQ_CatchManHandle(std::vector<int32_t> Args) : TStageGame(std::move(Args)) {
  FLevel = static_cast<uint8_t>(FArgs.empty() ? 0 : std::clamp(FArgs[0], 0, 4));
  FMissLimit = FLevel == 1 ? 1 : 3;
  FBack = LoadStageJpeg("pic\\CatchMan.mrg", "CatchMan", 640, 480);
  std::unique_ptr<Tvr_MrgFile> catcher = Tvr_MrgFile::OpenOrEmpty("pic\\CatchMp.mrg");
  for (size_t i = 0; i < FCatcherPics.size(); ++i) {
    char name[8];
    std::snprintf(name, sizeof name, "%03d", static_cast<int>(i + 1));
    FCatcherPics[i] = Pell::LoadMrgPicture8(*catcher, name);
  }
  const TManLevelPictures& level = ManLevelPictures(FLevel);
  std::unique_ptr<Tvr_MrgFile> people = Tvr_MrgFile::OpenOrEmpty(level.Archive);
  for (size_t i = 0; i < FPersonPics.size(); ++i) FPersonPics[i] = Pell::LoadMrgPicture8(*people, level.Names[i]);
  if (FLevel == 1) {
    if (!MapWeather) CreateMapWeather();
    if (MapWeather) MapWeather->SetWeather(1, 2);
  }
  // The first picture of each set gives the size used for walking limits and catch tests; without
  // it the size stays 0.
  if (FCatcherPics[0]) {
    FCatcherW = FCatcherPics[0]->Width;
    FCatcherH = FCatcherPics[0]->Height;
  }
  if (FPersonPics[0]) {
    FPersonW = FPersonPics[0]->Width;
    FPersonH = FPersonPics[0]->Height;
  }
  FTargetX = 300 + FCatcherW;
}

TVQ_CatchManHandle::~TVQ_CatchManHandle() = default;

// Fills the next free entry of FPeople. Once all 30 are used, each further call only checks the
// last figure and moves FFinishTime forward, so the result delay counts from the call that finds
// that figure lying or gone.
void TVQ_CatchManHandle::SpawnPerson() {
  if (FSpawned < kPeople && FMisses < 3) {
    TPerson& p = FPeople[static_cast<size_t>(FSpawned)];
    p.Lane = static_cast<uint8_t>(1 + vd::Rng().Next(5));
    p.Speed = static_cast<uint8_t>(1 + vd::Rng().Next(3));
    p.X = GameMasterFlag ? 500 : p.Lane * 100;
    p.Y = 30;
    p.State = kFalling;
    p.Frame = 0;
    p.AnimTimer = TvqTime();
    p.LyingTimer = TvqTime();
    ++FSpawned;
    return;
  }
  if (FSpawned < kPeople) return;
  if (!FFinished) FFinishTime = vr_NowTime;
  // Relies on the order of the state values: kLying and kGone are the two highest.
  if (FPeople[kPeople - 1].State >= kLying) FFinished = 1;
}

void TVQ_CatchManHandle::StepPerson(TPerson& P) {
  if (const auto& pic = FPersonPics[static_cast<size_t>(std::clamp(P.Frame, 0, 5))])
    BackBuffer.DrawPic(P.X, P.Y, *pic, 1);
  // Falls 2, 4 or 6 pixels a frame by speed. From Y 30 a figure passes 450 after 211, 106 or 71
  // frames.
  if (P.State == kFalling) P.Y += 2 * P.Speed;
  P.AnimTimer.StartInterval();
  if (P.AnimTimer.IntervalPassed(kManFrameMs)) {
    ++P.Frame;
    if (P.State == kFalling && P.Frame >= 4) P.Frame = 0;
    if (P.State == kCaught) P.Frame = 4;
    if (P.State == kLying) P.Frame = 5;
  }
  // Y is held at 451 so that this branch runs again each frame until the lying time is over. The
  // miss counts only on the first pass, while the state is still kFalling.
  if (P.Y > 450) {
    if (P.State == kFalling && FMisses <= 3) ++FMisses;
    P.Y = 451;
    P.State = kLying;
    P.Frame = 5;
    P.LyingTimer.StartInterval();
    if (P.LyingTimer.IntervalPassed(kManLyingMs)) P.State = kGone;
  }
  if (P.State == kFalling) {
    // The rectangle is shifted left by half a figure, so testing the figure's left edge really
    // tests its centre against the catcher's width. With FX 300, a catcher 100 wide and a figure
    // 40 wide, X may run from about 280 to 380. The figure's lower edge must be within the upper
    // two thirds of the catcher.
    const TRect catchRect{FX - FPersonW / 2, FY, FX + FCatcherW - FPersonW / 2, FY + (2 * FCatcherH) / 3};
    if (catchRect.Contains(P.X, P.Y + FPersonH)) {
      P.State = kCaught;
      P.Frame = 4;
      FPose = kCatching;
      FFrame = 0;
      ++FCaught;
      // The carrying limit ends the game in this frame: the finish time is
      // left as it is (0 before the 30th figure has started).
      if (FLevel == 1 && vr_Role1 && vr_Role1->MaxLoad() <= vr_Role1->FLoad + FCaught) FFinished = 1;
    }
  }
  if (P.State == kCaught) {
    // A caught figure leaves by the nearer way for its lane: X 100 to 300 drifts left, 400 and 500
    // drift right. It never changes sides, as each step leads away from 300.
    P.X += P.X > 300 ? 3 : -3;
    P.Y += 1;
    if (P.X > 800 || P.X < 0) P.State = kGone;
  }
}

void TVQ_CatchManHandle::StepCatcher() {
  // The catcher stands still while the catching pose lasts; Draw puts it back to kStanding.
  if (FPose != kCatching) {
    FStepTimer.StartInterval();
    if (FStepTimer.IntervalPassed(kManStepMs)) {
      const int32_t centre = FX + FCatcherW / 2;
      // Offsets of -9 to 9 count as arrived. That span is wider than the 16-pixel step, so the
      // catcher cannot jump over its goal and swing back and forth: from 25 away, one step leaves
      // 9 and it stops.
      if (std::abs(centre - FTargetX) < 10) {
        FPose = kStanding;
        FY = 320;
      } else if (centre < FTargetX) {
        FPose = kWalkRight;
        FX += 16;
        FY = 330;
      } else {
        FPose = kWalkLeft;
        FX -= 16;
        FY = 330;
      }
    }
  }
  FX = std::max(FX, kManFieldLeft);
  if (FX + FCatcherW > kManFieldRight) FX = kManFieldRight - FCatcherW;
  FAnimTimer.StartInterval();
  if (FAnimTimer.IntervalPassed(kManFrameMs)) {
    ++FFrame;
    if (FFrame >= (FPose == kStanding ? 2 : 4)) FFrame = 0;
  }
}

void TVQ_CatchManHandle::Draw() {
  if (FEndAsked) return;
  const uint32_t now = vr_NowTime;
  FSpawnTimer.StartInterval();
  if (FMisses < FMissLimit && FSpawnTimer.IntervalPassed(kManSpawnMs)) SpawnPerson();
  if (FMisses >= FMissLimit && !FFinished) {
    FFinishTime = now;
    FFinished = 1;
  }
  if (FBack) BackBuffer.DrawPic(80, 10, *FBack, 0);
  // The catcher's sheet order is 0 and 1 standing, 2 to 5 walking right, 6 to 9 walking left, 10
  // catching.
  int32_t sprite = 0;
  switch (FPose) {
    case kStanding: sprite = FFrame; break;
    case kWalkRight: sprite = 2 + FFrame; break;
    case kWalkLeft: sprite = 6 + FFrame; break;
    default:
      sprite = 10;
      FFrame = 0;
      FCatchTimer.StartInterval();
      if (FCatchTimer.IntervalPassed(kManFrameMs)) FPose = kStanding;
      break;
  }
  if (const auto& pic = FCatcherPics[static_cast<size_t>(std::clamp(sprite, 0, 10))]) BackBuffer.DrawPic(FX, FY, *pic, 1);
  for (int32_t i = 0; i < FSpawned; ++i) {
    TPerson& p = FPeople[static_cast<size_t>(i)];
    if (p.State != kGone) StepPerson(p);
  }
  // Runs after the figures so that their catch tests use the position at which the catcher was
  // drawn in this frame.
  StepCatcher();
  ManText(644, 130, (FLevel == 0 ? GBK("已死 ") : GBK("漏接 ")) + std::to_string(FMisses) + " " + GBK("个"));
  if (FFinished) {
    // Levels 1 and 4 show only the number caught, yet vr_GameResult is set by the same success
    // rule on every level.
    const bool success = kPeople - FCaught <= 2;
    if (FLevel == 1 || FLevel == 4)
      ManText(300, 200, GBK("共接到") + std::to_string(FCaught) + GBK("个"));
    else
      ManText(300, 200, success ? GBK("闯关成功") : GBK("闯关失败"));
    if (now - FFinishTime > kManResultMs) {
      vr_GameResult = success ? 1 : 0;
      Finish();
      return;
    }
  }
  if (MapWeather) MapWeather->UpdateAndDraw();
}

void TVQ_CatchManHandle::Finish() {
  // Draw does nothing once this flag is set, and a second call returns here, so the score is sent
  // and the stage ended only once.
  if (FEndAsked) return;
  FEndAsked = true;
  if ((FLevel == 1 || FLevel == 4) && vr_MsgSender) vr_MsgSender->SendMaskedGameScore(163, FCaught);
  if (vr_SceneCtrl) vr_SceneCtrl->EndStageGame();
}

void TVQ_CatchManHandle::SetTarget(int32_t X) {
  // Keeps the goal where the catcher's centre can get to; with a goal beyond the field edge it
  // would go on walking against the limit.
  const int32_t target = std::clamp(X, kManFieldLeft + FCatcherW / 2, kManFieldRight - FCatcherW / 2);
  if (target != FX + FCatcherW) FTargetX = target;
}

void TVQ_CatchManHandle::MouseDown(int32_t /*Button*/, uint32_t /*Shift*/, int32_t X, int32_t Y) {
  if (TRect{kManFieldLeft, 350, kManFieldRight, 480}.Contains(X, Y)) SetTarget(X);
}

// Steps from the current goal, not from the catcher's position, so quick presses add up: three
// presses of Right from 400 give 550, if the field allows it.
void TVQ_CatchManHandle::KeyDown(uint16_t& Key) {
  if (Key == kManRightKey)
    SetTarget(FTargetX + 50);
  else if (Key == kManLeftKey)
    SetTarget(FTargetX - 50);
}

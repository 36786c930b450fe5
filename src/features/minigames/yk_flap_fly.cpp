/*
 * Runs a short stabbing game in which flies wander over three fixed zones and a key press kills
 * those inside the matching zone. Update only picks new headings; the movement itself happens in
 * Draw, one step per frame, so the flies' speed follows the frame rate. KeyDown marks flies dead
 * and counts FRemaining down, and Draw reads that count to choose between countdown, failure and
 * success. FStabTime is shared: it spaces the stabs and also times the pose and the flash. The
 * game closes through Finish, which lets the request through once.
 */
#include "features/minigames/yk_flap_fly.h"

#include <string>

#include "platform/code_page.h"
#include "platform/random.h"
#include "resources/mem8bit.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "text/chinese.h"
#include "ui/now_time.h"
#include "ui/pell_functions.h"
#include "world/scene/scene_ctrl.h"

namespace {

constexpr uint32_t kFlyTurnMs = 1200, kFlyStabGapMs = 500, kFlyPlayMs = 50000, kFlyPoseMs = 200,
                   kFlyEndMs = 5000;
constexpr uint16_t kFlyEsc = 27, kFlyLeft = 37, kFlyUp = 38, kFlyRight = 39;

int32_t FlyRandom(uint32_t Range) {
  return static_cast<int32_t>(vd::Rng().Next(Range));
}

void FlyText24(int32_t X, int32_t Y, int32_t Colour, const std::string& Text) {
  if (vr_Chinese) vr_Chinese->DrawTextOnPic24(X, Y, 0, Colour, 0, 640, 16, Text, BackBuffer, true);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Tyk_Fly

Tyk_Fly::Tyk_Fly(const Tvr_Mem8bit* Sheet, int32_t X, int32_t Y, int32_t Direction)
    : FSheet(Sheet), FWingTime(vr_NowTime), FX(X), FY(Y), FDirection(Direction), FDirectionTime(vr_NowTime) {}

bool Tyk_Fly::InZone(const TRect& Zone) const {
  return Zone.Contains(FX, FY);
}

void Tyk_Fly::DrawCell(const TRect& Cell) const {
  if (FSheet) BackBuffer.DrawPicRect(FX + 74, FY + 4, *FSheet, Cell, 1);
}

void Tyk_Fly::FlyAndDraw(bool Moving) {
  if (Moving) {
    // Each named axis moves by 0..7 pixels.
    static constexpr int8_t kSteps[8][2] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
    // Directions 1..8 map to rows 0..7, so direction 3 takes {1, 0} and flies right. A diagonal
    // rolls its two axes separately, which makes its path uneven.
    const auto& step = kSteps[(FDirection - 1) & 7];
    if (step[0] != 0) FX += step[0] * FlyRandom(8);
    if (step[1] != 0) FY += step[1] * FlyRandom(8);
  }
  // Moves three places on in the ring of eight, a turn of 135 degrees: 1 becomes 4, and 6 becomes
  // 1.
  const auto turn = [this] { FDirection = (FDirection + 2) % 8 + 1; };
  // The border tests run for resting flies too. Start can place a fly at -11; a resting one is
  // then pushed to -3, 5 and 13 in three frames, turning each time.
  if (FX <= 10) {
    FX += 8;
    turn();
  }
  if (FY <= 10) {
    FY += 8;
    turn();
  }
  if (FX >= 600) {
    FX -= 8;
    turn();
  }
  if (FY >= 150) {
    FY -= 8;
    turn();
  }
  // Straight down (1) shares the right-facing cells with 2..4; straight up (5) shares the
  // left-facing ones with 6..8.
  const bool right = FDirection <= 4;
  const TRect first = right ? TRect{91, 0, 134, 45} : TRect{0, 0, 44, 45};
  const TRect second = right ? TRect{135, 0, 180, 45} : TRect{45, 0, 90, 45};
  if (!Moving) return DrawCell(first);
  const uint32_t wing = vr_NowTime - FWingTime;
  if (wing <= 50) {
    DrawCell(first);
  } else if (wing < 100) {
    DrawCell(second);
  } else {
    FWingTime = vr_NowTime;  // the wing beat starts again; no drawing this frame
  }
}

void Tyk_Fly::FallAndDraw() {
  FY += 3;
  if (FY >= 700) return;
  DrawCell(FDirection <= 4 ? TRect{0, 0, 44, 45} : TRect{91, 0, 134, 45});
}

// ---------------------------------------------------------------------------------------------
// Tyk_FlapFly

Tyk_FlapFly::Tyk_FlapFly(std::vector<int32_t> Args) : TStageGame(std::move(Args)) {
  FBack = LoadStageJpeg("Pic\\MarnGB3.mrg", "FlyBG", 800, 600);
  std::unique_ptr<Tvr_MrgFile> sprites = Tvr_MrgFile::OpenOrEmpty("Pic\\MarnGame4.mrg");
  FMan = Pell::LoadMrgPicture8(*sprites, "FlyMan");
  FManLeft = Pell::LoadMrgPicture8(*sprites, "FlyManL");
  FManUp = Pell::LoadMrgPicture8(*sprites, "FlyManU");
  FManRight = Pell::LoadMrgPicture8(*sprites, "FlyManR");
  FHit = Pell::LoadMrgPicture8(*sprites, "FlyHit");
  FShow = Pell::LoadMrgPicture8(*sprites, "FlyShow");
  FFlySheet = Pell::LoadMrgPicture8(*sprites, "FlyLR");
  FFlies.reserve(kFlyCount);
  // Each fly keeps a raw pointer to the sheet that FFlySheet owns, so the sheet must not be
  // replaced while the flies exist. If it failed to load, the pointer is null and DrawCell draws
  // nothing.
  for (int32_t i = 0; i < kFlyCount; ++i) FFlies.emplace_back(FFlySheet.get(), 0, 0, 1);
  Start();
}

Tyk_FlapFly::~Tyk_FlapFly() = default;

void Tyk_FlapFly::Start() {
  const uint32_t now = vr_NowTime;
  // Counting the start as a stab blocks the keys for the first half second.
  FStartTime = FStabTime = now;
  FPose = 0;
  FKeyReleased = 1;
  FFlash = 0;
  for (Tyk_Fly& fly : FFlies) {
    fly.FDead = 0;
    fly.FResting = 0;
    fly.FX = FlyRandom(600) - 11;
    fly.FY = FlyRandom(150) - 11;
    fly.FDirection = FlyRandom(8) + 1;
    fly.FDirectionTime = now;
  }
  FRemaining = kFlyCount;
}

void Tyk_FlapFly::Update() {
  const uint32_t now = vr_NowTime;
  for (Tyk_Fly& fly : FFlies) {
    // After Start the flies share one FDirectionTime, so they choose again in the same Update,
    // each with its own roll. One outcome of four keeps the heading, two turn by one place, and
    // the last makes the fly rest.
    if (now - fly.FDirectionTime <= kFlyTurnMs) continue;
    switch (FlyRandom(4)) {
      case 0:
        fly.FResting = 0;
        break;
      case 1:
        fly.FResting = 0;
        // One place on with wrap-around: 3 becomes 4, and 8 becomes 1. The next case goes the
        // other way, from 1 to 8.
        fly.FDirection = fly.FDirection % 8 + 1;
        break;
      case 2:
        fly.FResting = 0;
        fly.FDirection = fly.FDirection == 1 ? 8 : fly.FDirection - 1;
        break;
      default:
        fly.FResting = 1;
        break;
    }
    fly.FDirectionTime = now;
  }
}

void Tyk_FlapFly::KeyDown(uint16_t& Key, uint32_t /*Shift*/) {
  const uint32_t now = vr_NowTime;
  // Keys stop counting at 50000 ms, the moment Draw's countdown reaches 0, so a round already
  // shown as lost cannot still be won. FKeyReleased keeps a held key from stabbing again through
  // keyboard repeat.
  if (FEndAsked || FRemaining <= 0 || now - FStartTime >= kFlyPlayMs || now - FStabTime <= kFlyStabGapMs ||
      !FKeyReleased)
    return;
  if (Key == kFlyEsc) {
    // Giving up is a failure: no result of an earlier game is left to reward.
    vr_GameResult = 0;
    Finish();
    return;
  }
  int32_t zone = 0;
  if (Key == kFlyLeft) zone = 1;
  if (Key == kFlyUp) zone = 2;
  if (Key == kFlyRight) zone = 3;
  if (zone == 0) return;
  FPose = zone;
  FKeyReleased = 0;
  FStabTime = now;
  for (Tyk_Fly& fly : FFlies) {
    // One stab can kill several flies. The flash is set here and not with the pose, so a stab that
    // misses shows the pose alone.
    if (fly.FDead || !fly.InZone(kZones[static_cast<size_t>(zone - 1)])) continue;
    fly.FDead = 1;
    FFlash = zone;
    if (--FRemaining == 0) FLastKillTime = now;
  }
}

void Tyk_FlapFly::KeyUp(uint16_t& Key, uint32_t /*Shift*/) {
  // Only the key that belongs to the current pose unlocks the next stab; letting go of another key
  // changes nothing.
  if ((Key == kFlyLeft && FPose == 1) || (Key == kFlyUp && FPose == 2) || (Key == kFlyRight && FPose == 3))
    FKeyReleased = 1;
}

void Tyk_FlapFly::Finish() {
  if (FEndAsked) return;
  FEndAsked = true;
  if (vr_SceneCtrl) vr_SceneCtrl->EndStageGame();
}

void Tyk_FlapFly::Draw() {
  if (FEndAsked) return;
  const uint32_t now = vr_NowTime;
  const uint32_t sinceStab = now - FStabTime;
  if (FBack) BackBuffer.DrawPic(74, 4, *FBack, 0);
  const Tvr_Mem8bit* man = FMan.get();
  // FPose keeps its value after the 200 ms, because KeyUp compares the released key with it; only
  // the picture goes back to rest.
  if (FPose >= 1 && FPose <= 3 && sinceStab <= kFlyPoseMs)
    man = FPose == 1 ? FManLeft.get() : FPose == 2 ? FManUp.get() : FManRight.get();
  if (man) BackBuffer.DrawPic(179, 29, *man, 1);
  if (FFlash >= 1 && FFlash <= 3) {
    static constexpr int32_t kFlashX[3] = {164, 339, 564}, kFlashY[3] = {59, 19, 64};
    const int32_t x = kFlashX[FFlash - 1], y = kFlashY[FFlash - 1];
    // The flash needs no clock of its own, since the kill and FStabTime are set in the same key
    // press: first cell up to 100 ms, second below 200 ms, then cleared.
    if (sinceStab <= 100) {
      if (FHit) BackBuffer.DrawPicRect(x, y, *FHit, TRect{0, 0, 37, 36}, 1);
    } else if (sinceStab < 200) {
      if (FHit) BackBuffer.DrawPicRect(x, y, *FHit, TRect{38, 0, 76, 36}, 1);
    } else {
      FFlash = 0;
    }
  }
  for (Tyk_Fly& fly : FFlies) {
    if (fly.FDead)
      fly.FallAndDraw();
    else
      fly.FlyAndDraw(!fly.FResting);
  }
  if (FShow) BackBuffer.DrawPic(74, 379, *FShow, 1);
  FlyText24(149, 404, 0xFFE0, "* " + std::to_string(kFlyCount - FRemaining));
  if (vr_Chinese)
    vr_Chinese->DrawTextOnPic16(494, 434, 0, 0xFFE0, 0, 220, 16,
                                GBK("游戏说明：用←键、↑键、→键将头上乱飞的苍蝇全部刺死。。"), BackBuffer, true);
  if (FRemaining > 0) {
    // Whole seconds: left is 0 from 50 s on, the failure text stays while it is 0..-4, and at -5,
    // 55 s after the start, the game closes.
    const int32_t left = 50 - static_cast<int32_t>((now - FStartTime) / 1000);
    if (left > 0) {
      FlyText24(79, 444, 0xFFE0, GBK("剩余时间 : ") + std::to_string(left));
    } else if (left >= -4) {
      FlyText24(79, 444, 0xF800, GBK("时间到，苍蝇功修练失败!"));
      vr_GameResult = 0;
    } else {
      Finish();
    }
    return;
  }
  FlyText24(79, 444, 0xFFFF, GBK("苍蝇功修练成功!!"));
  // Reached only with no fly left. The countdown above is skipped from then on, so a win late in
  // the round is not overtaken by the time limit while its text is shown.
  vr_GameResult = 1;
  if (now - FLastKillTime > kFlyEndMs) Finish();
}

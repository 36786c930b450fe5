/*
 * Plays the inner-force game as phases of Draw: a help screen until the first press, then the
 * timed drain, then a loss or a win that is shown for a while before leaving. MouseDown starts the
 * game and lowers the Level of the person pressed, while DrainStep raises Levels at random.
 * DrawPeople draws the circles and is also where a Level past the last frame turns into a loss, so
 * Draw looks at FFailed again after calling it.
 */
#include "features/tablegames/tolv_inter_force.h"

#include <algorithm>
#include <string>

#include "features/tablegames/table_game_kit.h"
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

constexpr uint32_t kForceDrainMs = 60, kForceGameMs = 60000, kForceLeaveMs = 6000;
constexpr int32_t kForceGaugeCell = 35, kForceLastFrame = 15;

void ForceText24(int32_t X, int32_t Y, const std::string& Text) {
  if (vr_Chinese) vr_Chinese->DrawTextOnPic24(X, Y, 1, 0xFFE0, 0, 300, 30, Text, BackBuffer, true);
}

void ForceSprite(const Tvr_Mem8bit* Pic, int32_t X, int32_t Y) {
  if (Pic) BackBuffer.DrawPic(X, Y, *Pic, 1);
}

}  // namespace

Ttolv_InterForce::Ttolv_InterForce(std::vector<int32_t> Args) : TStageGame(std::move(Args)) {
  FBackground = LoadStageJpeg("pic\\MarnGB3.mrg", "IFBG", 800, 600);
  std::unique_ptr<Tvr_MrgFile> sprites = Tvr_MrgFile::OpenOrEmpty("pic\\MarnGame4.mrg");
  for (size_t i = 0; i < FPersons.size(); ++i) {
    Rtolv_ForcePerson& p = FPersons[i];
    p.X = 250 + 70 * static_cast<int32_t>(i);
    p.Y = 255;
    // The boxes are 64 wide and the people 70 apart, so they do not overlap: the first spans
    // 272..336 and the second starts at 342.
    p.Rect = TRect{p.X + 22, p.Y, p.X + 86, p.Y + 150};
    p.StandSprite = Pell::LoadMrgPicture8(*sprites, "IFMana" + std::to_string(i + 1));
    p.GaugeSprite = Pell::LoadMrgPicture8(*sprites, "IFLife");
    p.FallenSprite = Pell::LoadMrgPicture8(*sprites, "IFManb" + std::to_string(i + 1));
  }
  FManSprite = Pell::LoadMrgPicture8(*sprites, "IFMan");
  FRoundSprite = Pell::LoadMrgPicture8(*sprites, "IFRound");
  FStartTime = vr_NowTime;
}

Ttolv_InterForce::~Ttolv_InterForce() = default;

void Ttolv_InterForce::MouseDown(int32_t /*Button*/, uint32_t /*Shift*/, int32_t X, int32_t Y) {
  if (FLeft) return;
  if (!FStarted) {
    // The drain clock starts with the first press; otherwise the time spent on the help screen
    // would be drained in one go.
    FDrainTime = vr_NowTime;
    FStarted = 1;
  }
  if (FWon) return;
  for (Rtolv_ForcePerson& p : FPersons)
    if (p.Rect.Contains(X, Y) && p.Level > 0) --p.Level;
}

void Ttolv_InterForce::DrainStep() {
  const uint32_t now = vr_NowTime;
  const uint32_t elapsed = now - FDrainTime;
  if (elapsed <= kForceDrainMs) return;
  const uint32_t q = elapsed / kForceDrainMs;
  // A long frame is made up for.
  const uint32_t draws = q < 3 ? 1 : q + 1;
  for (uint32_t d = 0; d < draws; ++d) {
    Rtolv_ForcePerson& p = FPersons[vd::Rng().Next(6)];
    // Held at 255, because a wrap to 0 would turn a drained circle into a full one.
    if (p.Level < 255) ++p.Level;
  }
  FDrainTime = now;
}

void Ttolv_InterForce::DrawPeople() {
  // The parity of the clock picks one of two poses, so people and hit boxes jitter by 3 pixels
  // from frame to frame.
  const bool odd = vr_NowTime % 2 == 1;
  const int32_t shift = odd ? 0 : 3;
  if (FRoundSprite)
    BackBuffer.DrawPicRect(192, 259, *FRoundSprite, odd ? TRect{63, 0, 128, 63} : TRect{0, 0, 63, 63}, 1);
  for (Rtolv_ForcePerson& p : FPersons) {
    ForceSprite(p.StandSprite.get(), p.X + shift, p.Y);
    p.Rect = TRect{p.X + 22 + shift, p.Y, p.X + 86, p.Y + 150};
    // A circle past the last frame shows nothing: the strip holds 16.
    if (p.GaugeSprite && p.Level <= kForceLastFrame) {
      // Level picks the cell of the strip: Level 3 shows columns 105..140.
      const int32_t left = p.Level * kForceGaugeCell;
      BackBuffer.DrawPicRect(p.X + 42 + shift, p.Y - 45, *p.GaugeSprite,
                             TRect{left, 0, left + kForceGaugeCell, kForceGaugeCell}, 1);
    }
    if (p.Level > kForceLastFrame) {
      FFailTime = vr_NowTime;
      FFailed = 1;
      vr_GameResult = 0;
      // The people after the fallen one are not drawn in this frame; from the next frame on Draw
      // shows all six with their fallen sprites.
      return;
    }
  }
}

void Ttolv_InterForce::Draw() {
  if (FLeft) return;
  const uint32_t now = vr_NowTime;
  if (FBackground) BackBuffer.DrawPicRect(80, 0, *FBackground, TRect{0, 0, 800, 600}, 0);
  if (!FStarted) {
    if (vr_Chinese) {
      vr_Chinese->DrawTextOnPic16(240, 200, 1, 0xFFE0, 0, 330, 30,
                                  GBK("在每个人头上都会有一个内力圆圈，内力圆圈会随着时间渐渐减少，用滑鼠左键点击可以补充内"
                                      "力，在时间内没被打倒者算赢。"),
                                  BackBuffer, true);
      vr_Chinese->DrawTextOnPic16(280, 330, 1, 0xF81F, 0, 200, 30, GBK("请点选滑鼠开始游戏……"), BackBuffer, true);
    }
    // Moved along while waiting, so the 60 seconds count from the last help frame.
    FStartTime = now;
    return;
  }
  ForceSprite(FManSprite.get(), 90, 255);
  if (FFailed) {
    for (Rtolv_ForcePerson& p : FPersons) {
      // The offsets are shared by all six and carry over between frames: each person drawn moves
      // them 1 right and 8 up, so a whole frame adds 6 and 48. In the first frame the people get
      // (15, 10), (16, 2), (17, -6) and so on.
      ForceSprite(p.FallenSprite.get(), p.X + FFallDX, p.Y + FFallDY);
      ++FFallDX;
      FFallDY -= 8;
    }
    ForceText24(325, 250, GBK("闯关失败"));
    if (now - FFailTime > kForceLeaveMs) {
      FLeft = true;
      LeaveTableGame();
      return;
    }
  }
  if (!FWon) ForceText24(380, 10, std::to_string(60 - std::min<uint32_t>((now - FStartTime) / 1000, 60)));
  if (FFailed) return;
  DrawPeople();
  // DrawPeople may just have set the loss; going on could let the time check below overwrite the
  // result with a win.
  if (FFailed) return;
  if (!FWon) DrainStep();
  if (now - FStartTime > kForceGameMs) {
    FWon = 1;
    vr_GameResult = 1;
    ForceText24(325, 250, GBK("闯关成功"));
    // Called in each frame after the win, so the wait relies on a running interval not being
    // restarted.
    FWinTimer.StartInterval();
    if (FWinTimer.IntervalPassed(kForceLeaveMs)) {
      FLeft = true;
      LeaveTableGame();
    }
  }
}

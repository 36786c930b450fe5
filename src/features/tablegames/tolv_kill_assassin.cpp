/*
 * Runs the assassin game in waves. DrawAssassin walks FFrame from 1 to 5, notes the arrival and,
 * half a second later, raises FStruck and FHurt. MouseDown only sets flags and times for slash,
 * jump and kill, which Draw and DrawHero then play out. FDone ends a wave, and Draw resets the
 * wave state and picks a new kind a second later. A raised FHurt costs the game unless a jump is
 * under way, so Draw calls DrawHero before it tests for the hit.
 */
#include "features/tablegames/tolv_kill_assassin.h"

#include <algorithm>
#include <string>

#include "base/file_log.h"
#include "features/tablegames/table_game_kit.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "resources/mem8bit.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "text/chinese.h"
#include "ui/now_time.h"
#include "ui/pell_functions.h"
#include "windows/control/control_form.h"
#include "world/scene/scene_ctrl.h"

namespace {

// Counted from the arrival: ready up to 500 ms, attacking up to 1500 ms, then 1000 ms until the
// next wave, so an assassin who is not cut down holds the road for about 2.5 s.
constexpr uint32_t kRoadStepMs = 60, kApproachStepMs = 300, kReadyMs = 500, kAttackMs = 1500, kNextWaveMs = 1000;
constexpr uint32_t kBloodMs = 200, kSlashMs = 500, kRunStepMs = 130, kRiseStepMs = 20, kFallStepMs = 260;
constexpr uint32_t kHurtBlinkMs = 20, kHurtMs = 300, kDartStepMs = 100, kDartFlightMs = 500;
constexpr uint32_t kGameMs = 60000, kLeaveMs = 3000;
// Must equal the starting values of FDartX and FDartY, or the second dart would start elsewhere
// than the first.
constexpr int32_t kDartRestX = 292, kDartRestY = 255;

struct TAssassinLayout {
  const char* Stem;
  TPoint Places[5];
  int32_t PartWidth, PartHeight;
  TRect HitFromFrame4;  // relative to frame 4's place
};

// The row is the FKind value, and kCuts has the same order. Code below also relies on it: kinds 0
// and 1 can be cut down, kind 2 throws the dart.
constexpr TAssassinLayout kAssassinLayouts[3] = {
    {"Assa", {{280, 80}, {380, 110}, {280, 140}, {340, 160}, {170, 160}}, 421, 215, {245, 40, 376, 155}},
    {"Assb", {{380, 80}, {300, 110}, {380, 140}, {360, 170}, {290, 225}}, 404, 266, {245, 80, 359, 206}},
    {"Assc", {{340, 80}, {420, 110}, {340, 140}, {410, 170}, {425, 175}}, 323, 264, {60, 80, 263, 204}},
};

// The cut picture against each kind: Killer sprite, its right half, and the
// offset from the hero's place.
struct TCutLayout {
  size_t Sprite;
  TRect Part;
  int32_t DY;
};
// DY places cut pictures of different heights against the same hero: at the resting y of 217 the
// first is drawn at 217 - 250 = -33.
constexpr TCutLayout kCuts[3] = {
    {3, {488, 0, 976, 478}, -250}, {5, {618, 0, 1236, 228}, 45}, {4, {588, 0, 1176, 350}, -80}};

constexpr TRect kRunLeft{0, 0, 264, 265}, kRunRight{264, 0, 528, 265};
constexpr TRect kDartLeft{0, 0, 66, 32}, kDartRight{66, 0, 132, 32};
constexpr TRect kBloodLeft{0, 0, 144, 94}, kBloodRight{144, 0, 288, 94};

void AssassinText16(int32_t X, int32_t Y, int32_t Colour, int32_t Wrap, const std::string& Text) {
  if (vr_Chinese) vr_Chinese->DrawTextOnPic16(X, Y, 1, Colour, 0, Wrap, 30, Text, BackBuffer, true);
}

void AssassinText24(int32_t X, int32_t Y, const std::string& Text) {
  if (vr_Chinese) vr_Chinese->DrawTextOnPic24(X, Y, 1, 0xFFE0, 0, 300, 30, Text, BackBuffer, true);
}

void AssassinPart(const Tvr_Mem8bit* Pic, int32_t X, int32_t Y, const TRect& Src) {
  if (Pic) BackBuffer.DrawPicRect(X, Y, *Pic, Src, 1);
}

}  // namespace

Ttolv_KillAssassin::Ttolv_KillAssassin(std::vector<int32_t> Args) : TStageGame(std::move(Args)) {
  FBackground = LoadStageJpeg("pic\\MarnGB3.mrg", "KABG", 800, 600);
  for (size_t n = 0; n < FRoadPics.size(); ++n)
    FRoadPics[n] = LoadStageJpeg("pic\\MarnGB3.mrg", "BGMove" + std::to_string(n + 1), 800, 600);
  std::unique_ptr<Tvr_MrgFile> sprites = Tvr_MrgFile::OpenOrEmpty("pic\\MarnGame4.mrg");
  for (size_t k = 0; k < FKinds.size(); ++k) {
    const TAssassinLayout& l = kAssassinLayouts[k];
    Rtolv_AssassinKind& kind = FKinds[k];
    for (size_t f = 0; f < kind.Frames.size(); ++f) {
      kind.Frames[f].X = l.Places[f].X;
      kind.Frames[f].Y = l.Places[f].Y;
      kind.Frames[f].Sprite = Pell::LoadMrgPicture8(*sprites, l.Stem + std::to_string(f + 1));
    }
    kind.ReadyPart = TRect{0, 0, l.PartWidth, l.PartHeight};
    kind.AttackPart = TRect{l.PartWidth, 0, 2 * l.PartWidth, l.PartHeight};
    const TPoint at = l.Places[4];
    // For kind 0, frame 4 stands at (170, 160), so the press area is (415, 200)-(546, 315).
    kind.HitRect = TRect{at.X + l.HitFromFrame4.Left, at.Y + l.HitFromFrame4.Top, at.X + l.HitFromFrame4.Right,
                         at.Y + l.HitFromFrame4.Bottom};
  }
  // Starts at 1 so that the index equals the number in the entry name; slot 0 stays empty.
  for (size_t n = 1; n < FKillerSprites.size(); ++n)
    FKillerSprites[n] = Pell::LoadMrgPicture8(*sprites, "Killer" + std::to_string(n));
  FDartSprite = Pell::LoadMrgPicture8(*sprites, "HideW");
  FBloodSprite = Pell::LoadMrgPicture8(*sprites, "Blooding");
  FKind = static_cast<uint8_t>(vd::Rng().Next(3));
  FStartTime = vr_NowTime;
}

Ttolv_KillAssassin::~Ttolv_KillAssassin() = default;

void Ttolv_KillAssassin::MouseDown(int32_t /*Button*/, uint32_t /*Shift*/, int32_t X, int32_t Y) {
  if (FLeft) return;
  // The press that starts the game is not counted, so the first wave still has its one press. Draw
  // sets FClicks back to 0 for each new wave.
  if (FStarted) {
    // Held at its top: a wrapped count would let a press count again.
    if (FClicks < 255) ++FClicks;
    if (FClicks > 1) return;
  }
  FStarted = 1;
  if (FOver) return;
  const uint32_t now = vr_NowTime;
  if (!FHurt) {
    FSlashing = 1;
    FSlashTime = now;
    // A press on the hero sets both the slash and the jump; DrawHero looks at FJumping first, so
    // the jump is what shows.
    if (FPlayerRect.Contains(X, Y)) {
      FJumpTimer.StartInterval();
      FJumping = 1;
    }
  }
  // The cut counts only between arrival and strike: FFrame 5 means arrived, and FStruck closes the
  // window after 500 ms. Setting FDone stops DrawAssassin, so the assassin cut down does not get
  // to strike.
  if (FFrame == 5 && !FStruck && FKind <= 1 && FKinds[FKind].HitRect.Contains(X, Y)) {
    ++FKills;
    FDone = 1;
    FDoneTime = now;
    FBlood = 1;
    FBloodTimer.StartInterval();
  }
}

void Ttolv_KillAssassin::DrawAssassin(uint32_t Now) {
  const Rtolv_AssassinKind& kind = FKinds[FKind];
  if (!FArrived) {
    // Rewritten in each frame of the approach, so it stops at the moment of arrival and the time
    // since then starts at 0.
    FArriveTime = Now;
    FStepTimer.StartInterval();
    if (FStepTimer.IntervalPassed(kApproachStepMs)) ++FFrame;
  }
  // Frames 1 to 4 show Frames[0] to Frames[3]; 0 only marks a fresh wave and is skipped at once.
  // Four steps of 300 ms bring the assassin to 5.
  if (FFrame == 0) FFrame = 1;
  if (FFrame >= 1 && FFrame <= 4) {
    const Rtolv_AssassinFrame& f = kind.Frames[FFrame - 1u];
    if (f.Sprite) BackBuffer.DrawPic(f.X, f.Y, *f.Sprite, 1);
  }
  if (FFrame != 5) return;
  FArrived = 1;
  const uint32_t since = Now - FArriveTime;
  if (since > kAttackMs) {
    // There is no return here: the attack below is applied once more in this frame, and from the
    // next one FDone keeps this method from being called.
    FDone = 1;
    FDoneTime = Now;
  }
  const Rtolv_AssassinFrame& f = kind.Frames[4];
  if (since <= kReadyMs) {
    AssassinPart(f.Sprite.get(), f.X, f.Y, kind.ReadyPart);
    return;
  }
  FStruck = 1;
  // Raised for all three kinds and again in each attack frame, so landing before the attack ends
  // still gets the hero hit.
  FHurt = 1;
  FHurtTimer.StartInterval();
  AssassinPart(f.Sprite.get(), f.X, f.Y, kind.AttackPart);
  if (FKind == 2) {
    FDartTimer.StartInterval();
    FDartFlying = 1;
  }
}

void Ttolv_KillAssassin::DrawHero() {
  if (FJumping) {
    if (const Tvr_Mem8bit* jump = FKillerSprites[2].get()) BackBuffer.DrawPic(FPlayerX, FPlayerY, *jump, 1);
    FJumpTimer.StartInterval();
    if (!FFalling) {
      if (FJumpTimer.IntervalPassed(kRiseStepMs)) FPlayerY -= 200;
      // The turning points are tested for equality, so the steps must divide the height exactly:
      // from 217 to -2783 is 3000, which is 15 steps of 200 up and 3 of 1000 down. Nominally that
      // takes 15 * 20 + 3 * 260 = 1080 ms, just over the 1000 ms of an attack.
      if (FPlayerY == kTopY) FFalling = 1;
    } else {
      if (FJumpTimer.IntervalPassed(kFallStepMs)) FPlayerY += 1000;
      if (FPlayerY == kRestY) {
        FJumping = 0;
        FFalling = 0;
        // Drops a hit raised while in the air; otherwise Draw would count it right after this
        // landing.
        FHurt = 0;
      }
    }
  } else if (FSlashing) {
    const TCutLayout& cut = kCuts[FKind];
    AssassinPart(FKillerSprites[cut.Sprite].get(), FPlayerX, FPlayerY + cut.DY, cut.Part);
    if (vr_NowTime - FSlashTime > kSlashMs) FSlashing = 0;
  } else {
    FRunTimer.StartInterval();
    AssassinPart(FKillerSprites[1].get(), FPlayerX, FPlayerY,
                 FRunTimer.IntervalPassed(kRunStepMs) ? kRunLeft : kRunRight);
  }
}

// Game 61 during a kind-3 event queues its own report and ends the stage game here; any other case
// goes through LeaveTableGame. The report uses 1 for a loss and 0 for a win, the reverse of
// vr_GameResult.
void Ttolv_KillAssassin::Leave() {
  FLeft = true;
  const bool eventGame =
      vr_SceneCtrl && vr_SceneCtrl->FStageGame == 61 && vr_ControlForm && vr_ControlForm->FEventKind == 3;
  if (!eventGame) return LeaveTableGame();
  if (vr_Commute)
    vr_Commute->QueueMessage(EventGameReport(FFailed ? 1 : 0));
  else if (WarningLog)
    WarningLog->WriteLine("assassin runner: no connection for the event outcome", true);
  if (vr_SceneCtrl) vr_SceneCtrl->EndStageGame();
}

void Ttolv_KillAssassin::Draw() {
  if (FLeft) return;
  const uint32_t now = vr_NowTime;
  if (FBackground) BackBuffer.DrawPic(80, 0, *FBackground, 0);
  if (!FStarted) {
    AssassinText16(240, 200, 0xFFE0, 330,
                   GBK("奔跑的路上会有数量众多的刺客过来袭击，要看准时机挥剑攻击才可以打倒刺客，遇到射暗器的刺客，"
                       "点选自己则可以跳跃闪开"));
    AssassinText16(280, 330, 0xF81F, 200, GBK("请点选滑鼠开始游戏……"));
    FStartTime = now;
    FClicks = 0;
    return;
  }
  FRoadTimer.StartInterval();
  if (FRoadTimer.IntervalPassed(kRoadStepMs)) FRoadIndex = static_cast<uint8_t>((FRoadIndex + 1) % 3);
  if (const Tvr_PlainPic* road = FRoadPics[FRoadIndex].get()) BackBuffer.DrawPic(80, 259, *road, 0);

  if (FBloodTimer.IntervalPassed(kBloodMs)) FBlood = 0;
  if (FBlood && FKind <= 1) {
    const Rtolv_AssassinFrame& f = FKinds[FKind].Frames[4];
    AssassinPart(FBloodSprite.get(), f.X + (FKind == 0 ? 300 : 250), f.Y + (FKind == 0 ? 0 : 25), kBloodLeft);
  }
  if (!FOver && !FDone) DrawAssassin(now);
  // FDoneTime 0 means that no wave has ended. FHurt and the jump are not reset, so a jump begun in
  // one wave carries on into the next.
  if (FDoneTime != 0 && now - FDoneTime > kNextWaveMs) {
    FClicks = 0;
    FDone = 0;
    FArrived = 0;
    FFrame = 0;
    FDoneTime = 0;
    FStruck = 0;
    FKind = static_cast<uint8_t>(vd::Rng().Next(3));
  }
  // The dart is only a picture: FHurt and FJumping decide the hit. One step takes it from (292,
  // 255) to (240, 275).
  if (FDartFlying) {
    if (FDartTimer.IntervalPassed(kDartStepMs)) {
      FDartX -= 52;
      FDartY += 20;
    }
    AssassinPart(FDartSprite.get(), FDartX, FDartY, now % 2 == 1 ? kDartRight : kDartLeft);
    if (FDartTimer.IntervalPassed(kDartFlightMs)) {
      FDartX = kDartRestX;
      FDartY = kDartRestY;
      FDartFlying = 0;
    }
  }
  DrawHero();
  if (FHurt && !FJumping) {
    AssassinPart(FBloodSprite.get(), FPlayerX + 200, FPlayerY + 25,
                 FHurtTimer.IntervalPassed(kHurtBlinkMs) ? kBloodLeft : kBloodRight);
    if (FHurtTimer.IntervalPassed(kHurtMs)) {
      FHurt = 0;
      FOver = 1;
      FOverTime = now;
      FFailed = 1;
      vr_GameResult = 0;
    }
  }
  // Comes after the hit and before the time check, so a hit settled in this frame beats the tenth
  // kill, and the tenth kill beats the end of the minute.
  if (!FOver && FKills >= kKillsToWin) {
    FOver = 1;
    FOverTime = now;
    FFailed = 0;
    vr_GameResult = 1;
  }
  AssassinText16(100, 15, 0xFFE0, 300, GBK("砍杀人数: ") + std::to_string(FKills));
  if (!FOver && now - FStartTime > kGameMs && FKills < kKillsToWin) {
    FOver = 1;
    FOverTime = now;
    FFailed = 1;
    vr_GameResult = 0;
  }
  // The cap at 60 keeps the unsigned difference from wrapping, so the display stays at 0 after the
  // minute.
  AssassinText24(380, 10, std::to_string(60 - std::min<uint32_t>((now - FStartTime) / 1000, 60)));
  if (FOver) {
    AssassinText24(325, 250, FFailed ? GBK("闯关失败") : GBK("闯关成功"));
    if (now - FOverTime > kLeaveMs) Leave();
  }
}

// Playing a skill effect: the lead-in at the caster, the flight path by kind,
// the frame timer, the sounds and the drawing of each frame.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/settings.h"
#include "data/cache_pictures.h"
#include "data/data_world.h"
#include "data/kf_handle.h"
#include "data/kf_manager.h"
#include "data/sivo_cooperate_light.h"
#include "platform/random.h"
#include "resources/plain_pic.h"
#include "resources/sound_form.h"

namespace {

// A frame whose first element bears this name belongs to the flight: Play and PlayKeyed end the
// lead-in on it, and DrawFrameAdd draws it even when AskShowAllSkillEffects says no.
constexpr std::string_view kFlightMark = "160";
const char* const kDefaultSound = "801201";

// Under the default rounding mode halves go to the even number, so 2.5 gives 2 and 3.5 gives 4.
int32_t RoundF(float v) {
  return static_cast<int32_t>(std::nearbyint(v));
}

bool IsCustomKind(uint8_t kind) {
  return kind == 98 || kind == 99;
}

void PlayEffectSound(std::string_view name) {
  if (!name.empty()) PlaySoundEffect(std::string(name), true);
}

// The own fighter's action shows one of the unique arts whose fans have no
// flight points.
bool ActionWithoutFan() {
  // The fighter is read only once a battle state is known to exist. The division below drops the
  // last two digits of the action id, so 552301 is tested as 5523.
  if (!vd::AskBattleStateExists()) return false;
  const int32_t skill = vd::AskFighter(0).ActionId / 100;
  return skill >= 5523 && skill <= 5526;
}

}  // namespace

// The old path lists may stay, because the pending flag makes SetUpFlight clear and refill them
// before the next flight.
void TVQ_KFHandle::Rearm() {
  FCurrentFrame = 0;
  FPathIndex = 0;
  FPointX = FPointY = 0;
  FDistance = 0;
  FStepCount = 0;
  FMirrorPhase = 0;
  FSetupPending = 1;
  // A play cut short must start again with its lead-in and its sounds.
  FLeadIn = 1;
  FSoundOnce = false;
}

// After the lead-in, DrawByKind works on offsets from the caster. The caster's position is stored
// anew on each flight tick, so the drawing follows him, while the path itself is built once and
// does not bend when the target moves later.
bool TVQ_KFHandle::Play(const TVQ_KFManager& KF, int32_t CasterX, int32_t CasterY, int32_t TargetX, int32_t TargetY) {
  FTargetX = TargetX;
  FTargetY = TargetY;
  if (FLeadIn && FCurrentFrame <= FEffect.LeadIn) {
    const TKFFrame* f = CurrentFrame();
    if (!f || f->Elements.empty() || f->FirstName() != kFlightMark) {
      // Custom kinds show their lead-in at the target instead of at the caster.
      if (IsCustomKind(FEffect.Kind)) return DrawFrameAdd(KF, TargetX, TargetY);
      return DrawFrameAdd(KF, CasterX, CasterY);
    }
  }
  FLeadIn = 0;
  FCasterX = CasterX;
  FCasterY = CasterY;
  if (FSetupPending && FEffect.Kind != 0 && FEffect.Kind != 6) SetUpFlight(TargetX - CasterX, TargetY - CasterY);
  if (!DrawByKind(KF, false)) return false;
  // FCurrentFrame keeps the value AdvanceFrame gave it, normally LeadIn + 1, so showing the
  // lead-in again also takes Rearm.
  FSetupPending = 1;
  FMirrorPhase = 0;
  FLeadIn = 1;
  return true;
}

bool TVQ_KFHandle::PlayKeyed(const TVQ_KFManager& KF, int32_t CasterX, int32_t CasterY, int32_t TargetX,
                             int32_t TargetY) {
  FTargetX = TargetX;
  FTargetY = TargetY;
  if (FLeadIn && FCurrentFrame <= FEffect.LeadIn) {
    const TKFFrame* f = CurrentFrame();
    if (!f || f->Elements.empty() || f->FirstName() != kFlightMark) {
      // The result is dropped, so a keyed play cannot report its end during the lead-in. Custom
      // kinds stay at the caster here, unlike in Play.
      DrawFrameKeyed(KF, CasterX, CasterY);
      return false;
    }
  }
  FLeadIn = 0;
  FCasterX = CasterX;
  FCasterY = CasterY;
  if (FSetupPending && FEffect.Kind != 0 && FEffect.Kind != 6 && FEffect.Kind != 8)
    SetUpFlight(TargetX - CasterX, TargetY - CasterY);
  if (!DrawByKind(KF, true)) return false;
  FSetupPending = 1;
  FMirrorPhase = 0;
  FLeadIn = 1;
  return true;
}

// QX and QY are the target's offset from the caster, and the path points are offsets of the same
// sort.
void TVQ_KFHandle::SetUpFlight(int32_t QX, int32_t QY) {
  FPointX = FPointY = 0;
  FPathIndex = 0;
  FPathX.clear();
  FPathY.clear();
  FFanUpperX.clear();
  FFanUpperY.clear();
  FFanLowerX.clear();
  FFanLowerY.clear();
  // This first step starts at (0, 0) and so measures the whole distance. It must be rounded and
  // kept before the loop below, where each further step overwrites FDistance.
  StepPath(QX, QY);
  FRoundedDistance = RoundF(FDistance);

  // Copied because StepPath can rewrite FStepCount while the loop runs.
  int32_t count = FStepCount;
  int32_t entries = 0;
  switch (FEffect.Kind) {
    case 1:
      count = std::max(count, 1);
      // Three steps give five entries; none or one gives two, so the last index is at least 1.
      entries = count < 2 ? count + 1 : count + 2;
      break;
    case 2:
    case 3:
    case 4:
      // For kinds 3 and 4 the count is a multiple of four, and the four extra entries are one more
      // mirrored group: 8 becomes 12.
      entries = count < 5 ? std::max(count, 1) : count + 4;
      break;
    case 5:
    case 9:
    case 10:
      // With no entries AddFanPoints returns at once and DrawByKind shows the effect at the
      // caster.
      entries = ActionWithoutFan() ? 0 : count;
      break;
    default:
      break;
  }
  for (int32_t k = 0; k < entries; ++k) {
    FPathX.push_back(FPointX);
    FPathY.push_back(FPointY);
    StepPath(QX, QY);
  }
  if (FEffect.Kind == 5 || FEffect.Kind == 9 || FEffect.Kind == 10) AddFanPoints();
  FSetupPending = 0;
}

void TVQ_KFHandle::StepPath(int32_t QX, int32_t QY) {
  const float dx = static_cast<float>(QX - FPointX);
  const float dy = static_cast<float>(QY - FPointY);
  float d = std::sqrt(dx * dx + dy * dy);
  // With the point already on the target, a distance of 1 avoids dividing by zero, and the step
  // then moves nothing.
  if (d == 0) d = 1.0f;
  FDistance = d;
  // The step is not cut short at the target, so a point nearer than one step passes it.
  auto moveTowards = [&](int32_t qx, int32_t qy) {
    const float step = static_cast<float>(kStepPixels);
    FPointX = RoundF(static_cast<float>(FPointX) + static_cast<float>(qx - FPointX) * step / d);
    FPointY = RoundF(static_cast<float>(FPointY) + static_cast<float>(qy - FPointY) * step / d);
  };
  switch (FEffect.Kind) {
    case 1:
    case 2:
    case 9:
      FStepCount = RoundF(d) / kStepPixels;
      moveTowards(QX, QY);
      break;
    case 3:
    case 4:
    case 5:
    case 10:
      // Groups of four points mirrored into the four quadrants around the caster.
      switch (FMirrorPhase) {
        case 0:
          // Phase 0 undoes the last mirroring and takes the next step with the target turned to
          // the right and upwards. From (0, 0) with a target at (30, 40), a step of s pixels gives
          // (0.6s, -0.8s); the next three phases give (0.6s, 0.8s), (-0.6s, 0.8s) and (-0.6s,
          // -0.8s), before rounding.
          FPointX = -FPointX;
          if (FPointX > QX) QX = -QX;
          if (FPointY < QY) QY = -QY;
          // The whole-number division comes first, which keeps the count a multiple of four.
          FStepCount = RoundF(d) / kStepPixels * 4;
          if (FStepCount == 0) FStepCount = 4;
          moveTowards(QX, QY);
          break;
        case 1:
        case 3:
          FPointY = -FPointY;
          break;
        default:
          FPointX = -FPointX;
          break;
      }
      FMirrorPhase = (FMirrorPhase + 1) % 4;
      break;
    default:
      break;
  }
}

void TVQ_KFHandle::AddFanPoints() {
  const size_t n = FPathX.size();
  // Fewer than two path entries leave no room to spread side points over.
  if (n / 2 == 0) return;
  // Eight entries and a distance of 250 would give 400 / 4 = 100, and two pairs of side points at
  // 100 and 200 above and below the caster. The check above also keeps the divisor from being
  // zero.
  const int32_t spread = (FRoundedDistance + 150) / static_cast<int32_t>(n / 2);
  const size_t sides = n / 4;
  for (size_t k = 0; k < sides; ++k) {
    const int32_t off = spread + spread * static_cast<int32_t>(k);
    FFanUpperX.push_back(0);
    FFanUpperY.push_back(-off);
    FFanLowerX.push_back(0);
    FFanLowerY.push_back(off);
  }
  // Every path entry and every side point is kept: after each group of four
  // path entries come one upper and one lower side point.
  std::vector<int32_t> xs, ys;
  xs.reserve(n + 2 * sides);
  ys.reserve(n + 2 * sides);
  for (size_t i = 0; i < n; ++i) {
    xs.push_back(FPathX[i]);
    ys.push_back(FPathY[i]);
    if ((i + 1) % 4 == 0) {
      const size_t k = (i + 1) / 4 - 1;
      xs.push_back(FFanUpperX[k]);
      ys.push_back(FFanUpperY[k]);
      xs.push_back(FFanLowerX[k]);
      ys.push_back(FFanLowerY[k]);
    }
  }
  FPathX = std::move(xs);
  FPathY = std::move(ys);
}

bool TVQ_KFHandle::DrawAtPath(const TVQ_KFManager& KF, size_t Index, bool Keyed) {
  const int32_t x = FCasterX + FPathX[Index];
  const int32_t y = FCasterY + FPathY[Index];
  return Keyed ? DrawFrameKeyed(KF, x, y) : DrawFrameAdd(KF, x, y);
}

bool TVQ_KFHandle::DrawByKind(const TVQ_KFManager& KF, bool Keyed) {
  auto draw = [&](int32_t x, int32_t y) { return Keyed ? DrawFrameKeyed(KF, x, y) : DrawFrameAdd(KF, x, y); };
  const size_t n = FPathX.size();
  const int32_t last = static_cast<int32_t>(n) - 1;
  const uint8_t kind = FEffect.Kind;
  // A flight with no path point (a target closer than one step) is shown at
  // the caster instead of flying nowhere for ever.
  if (n == 0 && ((kind >= 1 && kind <= 5) || kind == 9 || kind == 10)) return draw(FCasterX, FCasterY);
  switch (kind) {
    case 0:
    case 8:
      return draw(FCasterX, FCasterY);
    case 1: {
      const size_t r = std::min(static_cast<size_t>(std::max(FPathIndex, 0)), n - 1);
      // A point is kept until its run of frames ends, then the next one takes over. With five
      // entries the points 0 to 3 each get a run, and the play ends after the fourth.
      if (!DrawAtPath(KF, r, Keyed)) return false;
      ++FPathIndex;
      return FPathIndex >= last;
    }
    case 2:
    case 4:
      // Each drawn point passes through AdvanceFrame, so the frame can change between two points
      // of one tick. The first point that ends the run ends the play.
      for (size_t i = 0; i < n; ++i)
        if (DrawAtPath(KF, i, Keyed)) return true;
      return false;
    case 3:
      for (int32_t i = 0; i < 4; ++i) {
        // Draws the current group of four. With eight entries, points 0 to 3 are shown until a run
        // ends, then 4 to 7, and the next end finishes the play.
        const int32_t index = 4 * FPathIndex + i;
        if (index < 0 || index > last || !DrawAtPath(KF, static_cast<size_t>(index), Keyed)) continue;
        ++FPathIndex;
        if (i + 4 * FPathIndex >= last) return true;
      }
      return false;
    case 5:
    case 9:
    case 10: {
      const int32_t window = Keyed || n >= 5 ? 6 : 4;
      // Keyed play moves on by a whole group of four path points and two side points, 0 to 5 and
      // then 6 to 11. Additive play moves on by three, so its windows overlap: 0 to 5, then 3 to
      // 8.
      const int32_t stride = Keyed ? 6 : 3;
      for (int32_t i = 0; i < window; ++i) {
        const int32_t index = stride * FPathIndex + i;
        if (index < 0 || index > last || !DrawAtPath(KF, static_cast<size_t>(index), Keyed)) continue;
        ++FPathIndex;
        if (i + 6 * FPathIndex >= last) return true;
      }
      return false;
    }
    case 6:
    case 11:
      return draw(FTargetX, FTargetY);
    default:
      // Kinds without a drawing of their own never end by themselves.
      return false;
  }
}

bool TVQ_KFHandle::AdvanceFrame(const TVQ_KFManager& KF) {
  FFrameTimer.StartInterval();
  int32_t speed = KF.FEffectSpeedStep;
  if (Test_KongFuFSPLV > 0) speed = Test_KongFuFSPLV;
  // At speed 10 a lead-in frame waits 30, and a flight frame with a delay of 80 waits 10 * 60 / 10
  // = 60; a delay of 20 means no wait. The 64-bit arithmetic and the clamp keep the value in range
  // for the timer.
  int64_t interval;
  if (FLeadIn)
    interval = FCustomFrames >= 25 ? 0 : 3 * int64_t{speed};
  else
    interval = int64_t{speed} * std::abs(int64_t{FFrameDelay} - 20) / 10;
  if (FFrameTimer.IntervalPassed(static_cast<uint32_t>(std::clamp<int64_t>(interval, 0, UINT32_MAX)))) ++FCurrentFrame;
  bool ended = false;
  if (FCurrentFrame >= FEffect.LastFrame) {
    // The next round starts behind the lead-in, and a sound limited to once per round may be heard
    // again.
    FSoundOnce = false;
    FCurrentFrame = FEffect.LeadIn + 1;
    ended = true;
  }
  // Must follow the wrap, since LeadIn + 1 comes from the effect's record and could itself exceed
  // the last index.
  if (FCurrentFrame > kLastFrameIndex) FCurrentFrame = kLastFrameIndex;
  return ended;
}

// Returns false as soon as one element lies off the screen, even if others were drawn. A missing
// frame or picture does not count as invisible, so its sounds can still play.
bool TVQ_KFHandle::DrawElements(int32_t X, int32_t Y, bool Keyed) {
  bool visible = true;
  const TKFFrame* f = CurrentFrame();
  if (!f) return visible;
  for (const TKFElement& el : f->Elements) {
    if (el.PicNo >= FPictures.size()) {
      if (el.Check) break;
      continue;
    }
    TKFPicture& p = FPictures[el.PicNo];
    if (p.NameNumber == 0) continue;
    // Centred by the full picture width but by the height of the source rectangle: at X 100 and
    // offset 0, a width of 64 starts at 68.
    const int32_t x = X + el.X - p.Width / 2;
    const int32_t y = Y + el.Y - (el.Src.Bottom - el.Src.Top) / 2;
    if (!TVQ_KFManager::EffectOnScreen(x, y)) {
      visible = false;
      continue;
    }
    if (!vr_CachePictures) continue;
    Tvr_Mem8bit* pic = vr_CachePictures->GetPicture(p);
    if (!pic) continue;
    if (Keyed) {
      pic->SetKeyEnabled(1);
      BackBuffer.DrawPicRect(x, y, *pic, el.Src, 1);
    } else {
      BackBuffer.DrawPicRectAdd(x, y, *pic, el.Src, 1);
    }
  }
  return visible;
}

void TVQ_KFHandle::PlayFrameSounds(bool Visible) {
  const TKFEffectRecord& e = FEffect;
  const TKFFrame* f = CurrentFrame();
  const std::string_view first = f ? f->FirstName() : std::string_view();
  if (first.empty()) {
    if (!Visible) return;
    if (FCurrentFrame == e.Sound1Frame) PlayEffectSound(e.Sound1.view());
    if (FCurrentFrame == e.Sound2Frame) PlayEffectSound(e.Sound2.view());
    return;
  }
  if (f->Elements[0].NameNumber >= 1000) {
    // Played once per round whether visible or not; AdvanceFrame and Rearm clear the flag.
    if (!FSoundOnce) {
      PlayEffectSound(e.Sound1.view());
      FSoundOnce = true;
    }
    return;
  }
  if (first == "990" || first == "991") {
    if (!Visible) return;
    FSoundTimer.StartInterval();
    // The wait is drawn anew on each call, and the one-in-eight draw is made only after it has
    // passed, which makes the sound irregular.
    if (FSoundTimer.IntervalPassed(30 + vd::Rng().Next(20)) && vd::Rng().Next(8) == 0) PlayEffectSound(e.Sound1.view());
    return;
  }
  // Cleared before the visibility check, so a play that starts off the screen also begins with a
  // fresh flag.
  if (FCurrentFrame == 0) FSoundDone = false;
  if (!Visible || FSoundOnce) return;
  bool played = false;
  if (FCurrentFrame == e.Sound1Frame) {
    PlayEffectSound(e.Sound1.view());
    played = true;
  }
  if (FCurrentFrame == e.Sound2Frame) {
    PlayEffectSound(e.Sound2.view());
    played = true;
  }
  if (played) {
    FSoundDone = true;
    return;
  }
  if (FSoundDone) return;
  // One frame early, so that a sound frame the timer skips over is still heard;
  // an effect without sounds gets the default one.
  if (FCurrentFrame == e.Sound1Frame - 1 && !e.Sound1.empty())
    PlayEffectSound(e.Sound1.view());
  else if (FCurrentFrame == e.Sound2Frame - 1 && !e.Sound2.empty())
    PlayEffectSound(e.Sound2.view());
  else if (e.Sound1.empty() && e.Sound2.empty())
    PlayEffectSound(kDefaultSound);
  else
    return;
  FSoundDone = true;
}

bool TVQ_KFHandle::DrawFrameAdd(const TVQ_KFManager& KF, int32_t X, int32_t Y) {
  if (SIVO_CooperateLight && SIVO_CooperateLight->FActive) {
    // The light follows the drawn position during the lead-in and then rests on the target,
    // wherever the flight is.
    SIVO_CooperateLight->FX = FLeadIn ? X : FTargetX;
    SIVO_CooperateLight->FY = FLeadIn ? Y : FTargetY;
  }
  bool visible = true;
  const TKFFrame* f = CurrentFrame();
  // When the elements are not drawn, visible stays true, so the sounds and the frame timer run on
  // as usual.
  if (f && (f->FirstName() == kFlightMark || vd::AskShowAllSkillEffects())) visible = DrawElements(X, Y, false);
  // Must come before AdvanceFrame, because the sound frames are compared with the frame just
  // drawn.
  PlayFrameSounds(visible);
  return AdvanceFrame(KF);
}

// Sounds here depend only on the frame number: visibility, the default sound and the
// once-per-round flag play no part.
bool TVQ_KFHandle::DrawFrameKeyed(const TVQ_KFManager& KF, int32_t X, int32_t Y) {
  DrawElements(X, Y, true);
  if (FCurrentFrame == FEffect.Sound1Frame) PlayEffectSound(FEffect.Sound1.view());
  if (FCurrentFrame == FEffect.Sound2Frame) PlayEffectSound(FEffect.Sound2.view());
  return AdvanceFrame(KF);
}

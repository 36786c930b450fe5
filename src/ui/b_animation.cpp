/*
 * Steps a picture strip and a position on a path from the tick vr_NowTime, and draws the current
 * frame at that position. Paint drives both through Step; they keep separate ticks and flags, so
 * either can run without the other. A path position is worked out from the start and the age of
 * its segment instead of being added up, so rounding does not pile up. StartSegment therefore has
 * to run again whenever the target or the speed changes.
 */
#include "ui/b_animation.h"

#include <cmath>

#include "base/system_utils.h"
#include "ui/now_time.h"
#include "ui/widget_canvas.h"

namespace {

// Then lies before Now: the unsigned difference, read as signed, is positive,
// so a tick that wrapped around still counts as later.
bool Before(uint32_t Then, uint32_t Now) {
  // Equal ticks give 0 and so false; Then 0xFFFFFFF0 with Now 0x10 gives 0x20 and true.
  return static_cast<int32_t>(Now - Then) > 0;
}

int32_t NearestInt(double Value) {
  return static_cast<int32_t>(std::nearbyint(Value));
}

}  // namespace

TB_Animation::TB_Animation(Tvr_GrBasic* AParent) : Tvr_GrBasic(AParent) {
  Enabled = 1;
  Visible = 1;
}

bool TB_Animation::SetupFrames(uint8_t AMode, uint16_t AFrameCount, const std::vector<int32_t>& APictures,
                               uint32_t Interval) {
  // Without frames nothing could be shown; beyond the byte-sized position
  // the last frames could never be reached and the strip would never end.
  if (AFrameCount == 0 || AFrameCount > kMaxFrames) return false;
  Mode = AMode;
  FrameCount = AFrameCount;
  FrameList.resize(AFrameCount);
  // The list goes back to plain order, so a custom order has to be given after this call.
  for (uint16_t i = 0; i < AFrameCount; ++i) FrameList[i] = i;
  FramePos = 0;
  LastFrameTick = vr_NowTime;
  Pictures = APictures;
  FrameInterval = Interval;
  return true;
}

bool TB_Animation::SetFrameList(const std::vector<uint16_t>& Frames) {
  if (Frames.size() > kMaxFrames) return false;
  FrameList = Frames;
  FrameCount = static_cast<uint16_t>(Frames.size());
  return true;
}

void TB_Animation::Play() {
  Playing = 1;
  // A fresh tick gives the current frame its full interval after a pause; with the old one the
  // next step could leave it at once.
  LastFrameTick = vr_NowTime;
}

void TB_Animation::Rewind() {
  // With 256 entries the last position is 255, which just fits the byte.
  FramePos = (Reverse && !FrameList.empty()) ? static_cast<uint8_t>(FrameList.size() - 1) : 0;
  Play();
}

void TB_Animation::SetPath(const std::vector<TPoint>& APoints) {
  const size_t count = APoints.size() < kMaxPoints ? APoints.size() : kMaxPoints;
  Points.assign(APoints.begin(), APoints.begin() + static_cast<std::ptrdiff_t>(count));
  PointIndex = 0;
  if (Points.empty()) {
    Quadrant = 0;
    return;
  }
  // Moving stays as it was. StartMoving measures again, so a position set in between is taken into
  // account.
  StartSegment();
}

void TB_Animation::StartMoving() {
  Moving = 1;
  StartSegment();
}

void TB_Animation::SetSpeed(uint8_t Value) {
  Speed = Value;
  // Without a new start the whole age of the segment would count at the new speed: after 2 s at
  // speed 10 the control is 20 pixels along, and a change to 20 would throw it to 40.
  if (Moving) StartSegment();
}

void TB_Animation::StartSegment() {
  if (PointIndex >= Points.size()) {
    Moving = 0;
    return;
  }
  SegmentStartTick = vr_NowTime;
  SegmentStart = TPoint{X, Y};
  StepX = 0;
  StepY = 0;
  double dx = 0, dy = 0;
  for (;;) {
    const TPoint& target = Points[PointIndex];
    dx = static_cast<double>(target.X) - X;
    dy = static_cast<double>(target.Y) - Y;
    SegmentLength = NearestInt(std::sqrt(dx * dx + dy * dy));
    // A length of 0 would be a divisor below.
    if (SegmentLength != 0) break;
    // A point on the position is passed over without events.
    ++PointIndex;
    if (PointIndex >= Points.size()) {
      Moving = 0;
      return;
    }
  }
  StepY = dy / SegmentLength;
  StepX = dx / SegmentLength;
  Quadrant = static_cast<uint8_t>(QuadrantOf(TPoint{X, Y}, Points[PointIndex]));
}

void TB_Animation::Step() {
  if (!Enabled) return;
  const uint32_t now = vr_NowTime;
  StepFrames(now);
  StepPath(now);
}

void TB_Animation::StepFrames(uint32_t Now) {
  if (!Playing || !Before(LastFrameTick, Now) || FrameCount == 0 || Pictures.empty()) return;
  // At most one frame per call: with interval 150 a call 400 ms late still moves on by one, and
  // the wait starts anew from Now.
  if (Now - LastFrameTick <= FrameInterval) return;
  LastFrameTick = Now;
  const int32_t last = static_cast<int32_t>(FrameList.size()) - 1;
  if (!Reverse) {
    if (FramePos < last) {
      ++FramePos;
    } else if (Loop) {
      // The handler runs before the position wraps, so it still sees the old one, and a position
      // it sets is overwritten.
      if (OnLoop) OnLoop(Id);
      FramePos = 0;
    } else {
      // Cleared before the handler runs, so that OnEnd may call Play or Rewind. The position stays
      // on the final frame.
      Playing = 0;
      if (OnEnd) OnEnd(Id);
    }
  } else {
    if (FramePos > 0) {
      --FramePos;
    } else if (Loop) {
      if (OnLoop) OnLoop(Id);
      FramePos = static_cast<uint8_t>(last < 0 ? 0 : last);
    } else {
      Playing = 0;
      if (OnEnd) OnEnd(Id);
    }
  }
}

// A step seldom lands exactly on the target, so reaching or passing it on both axes counts, judged
// by the direction of the segment; Y grows downwards.
bool TB_Animation::Arrived(int32_t Px, int32_t Py, const TPoint& Target) const {
  switch (Quadrant) {
    case 1:
      return Px >= Target.X && Py <= Target.Y;
    case 2:
      return Px >= Target.X && Py >= Target.Y;
    case 3:
      return Px <= Target.X && Py >= Target.Y;
    case 4:
      return Px <= Target.X && Py <= Target.Y;
    default:
      return true;
  }
}

void TB_Animation::StepPath(uint32_t Now) {
  if (!Moving || !Before(SegmentStartTick, Now) || PointIndex >= Points.size()) return;
  // Whole pixels travelled since the segment began. From (0, 0) to (3, 4) the steps are 0.6 and
  // 0.8; at speed 10, 300 ms give d = 3 and the position (2, 2), 600 ms give d = 6 and (4, 5),
  // which is past the target.
  const double d = std::nearbyint(static_cast<double>(Now - SegmentStartTick) / 1000.0 * Speed);
  const int32_t px = SegmentStart.X + NearestInt(d * StepX);
  const int32_t py = SegmentStart.Y + NearestInt(d * StepY);
  const TPoint target = Points[PointIndex];
  if (!Arrived(px, py, target)) {
    X = px;
    Y = py;
    return;
  }
  // Snapping to the point drops the overshoot and lets the next segment start exactly there.
  X = target.X;
  Y = target.Y;
  const int32_t reached = PointIndex;
  const bool last = static_cast<size_t>(reached) + 1 == Points.size();
  if (OnReachPoint) OnReachPoint(Id, reached);
  if (last && OnPathEnd) OnPathEnd(Id);
  ++PointIndex;
  // After the last point this clears Moving, so both handlers above still see it set.
  StartSegment();
}

void TB_Animation::Draw() {
  if (FramePos >= FrameList.size() || Mode != 1 || Pictures.empty() || Pictures[0] < 0) return;
  const int32_t n = FrameList[FramePos];
  const TPoint o = ParentOrigin();
  // Frame 3 of a strip with Width 40 is the rectangle from 120 to 160.
  WidgetCanvas().DrawPictureRect(Pictures[0], o.X + X, o.Y + Y, TRect{Width * n, 0, Width * (n + 1), Height}, true);
}

void TB_Animation::Paint(Tvr_MenuHandler& /*Manager*/) {
  // A hidden control is not stepped. When shown again the path catches up by elapsed time, though
  // no further than its next point, while the frames move on by one.
  if (!Visible) return;
  Step();
  Draw();
}

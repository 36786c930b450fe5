#pragma once
// A control that plays a picture strip frame by frame and, on its own,
// glides along a path of points at a given speed in pixels per second,
// telling its owner of every reached point, the end of the path, the end of
// the frames and every loop. It steps itself from its Paint, so once per
// frame, against the window tick vr_NowTime; the number lottery's draw builds
// its rolling machine and ball from two of them.
//
// X and Y count from the parent's client origin; Left and Top are not used
// for drawing. Width and Height are the size of one frame: frame n of the
// strip is the picture rectangle (Width * n, 0, Width * (n + 1), Height).
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/geometry.h"
#include "ui/gr_basic.h"

class TB_Animation : public Tvr_GrBasic {
 public:
  using TReachPointEvent = std::function<void(int32_t Id, int32_t PointIndex)>;

  // The most path points kept by SetPath.
  static constexpr size_t kMaxPoints = 256;
  // The most frames a frame list can hold: FramePos is a byte.
  static constexpr size_t kMaxFrames = 256;

  // No points, interval 150, Mode 1, speed 10, enabled and visible.
  explicit TB_Animation(Tvr_GrBasic* AParent = nullptr);

  // Frames 0 .. AFrameCount - 1 of the first of APictures, each shown for
  // more than Interval ms. Refused (false, nothing changes) for no frames or
  // more than kMaxFrames.
  bool SetupFrames(uint8_t AMode, uint16_t AFrameCount, const std::vector<int32_t>& APictures, uint32_t Interval);
  // The frames in the given order; refused (false) above kMaxFrames entries.
  bool SetFrameList(const std::vector<uint16_t>& Frames);
  void Play();
  // Back to the first frame (the last one when Reverse), then Play.
  void Rewind();
  void Stop() { Playing = 0; }

  // The first kMaxPoints points; the movement starts towards the first point
  // that differs from the position.
  void SetPath(const std::vector<TPoint>& APoints);
  void StartMoving();
  void StopMoving() { Moving = 0; }
  // While moving, the new speed applies from the current position on.
  void SetSpeed(uint8_t Value);
  void SetX(int32_t Value) { X = Value; }
  void SetY(int32_t Value) { Y = Value; }

  // When visible: one animation step, then Draw. Never the hover control.
  void Paint(Tvr_MenuHandler& Manager) override;
  // The current frame of the first picture, keyed, at the parent's client
  // origin + (X, Y).
  void Draw() override;
  // Advances the frames and the path to vr_NowTime; nothing while disabled.
  void Step();

  // --- Fields, in the record's order ----------------------------------------
  std::vector<TPoint> Points;
  uint16_t PointIndex = 0;  // the point being approached
  uint32_t FrameInterval = 150;
  uint8_t Mode = 1;  // frames are drawn only in mode 1
  uint32_t LastFrameTick = 0;
  // Direction class of the segment: 1 right or up, 2 right and down, 3 left
  // (or left and down), 4 left and up; 0 no movement.
  uint8_t Quadrant = 0;
  uint32_t SegmentStartTick = 0;
  int32_t SegmentLength = 0;
  double StepY = 0, StepX = 0;
  TPoint SegmentStart;
  uint16_t FrameCount = 0;
  std::vector<int32_t> Pictures;  // only the first is drawn
  uint8_t Playing = 0;
  uint8_t Moving = 0;
  std::vector<uint16_t> FrameList;
  uint8_t Speed = 10;  // pixels per second
  int32_t X = 0, Y = 0;
  uint8_t Loop = 0;
  TIdEvent OnLoop;
  TIdEvent OnEnd;
  TIdEvent OnPathEnd;
  TReachPointEvent OnReachPoint;
  uint8_t FramePos = 0;  // position in FrameList
  uint8_t Reverse = 0;

 private:
  // Measures the segment from the position to point PointIndex, skipping
  // points equal to the position; stops moving past the last point.
  void StartSegment();
  void StepFrames(uint32_t Now);
  void StepPath(uint32_t Now);
  bool Arrived(int32_t Px, int32_t Py, const TPoint& Target) const;
};

#pragma once
// A frame animation of the Pell windows and table games: a sheet of
// Columns x Rows frames, either an 8-bit picture of its own (drawn into the
// back buffer) or a picture of the picture cache (drawn on the back
// surface). The owner calls Tick every frame; it steps the frame after each
// Interval and draws it keyed at (X, Y).
//
// Play modes, set by the owner:
//   0, 1  forever
//   2     once along the first row, stopping before its last frame
//   3     until Duration ms have passed (0: forever)
//   4     moving 3 pixels left each tick until X falls below StopX; OnFinish every tick
// Stopping clears Playing and fires OnFinish.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/geometry.h"
#include "ui/gr_basic.h"

class Tvr_Mem8bit;

class TPell_Ani {
 public:
  static constexpr uint8_t kSourceSheet = 1;
  static constexpr uint8_t kSourceCached = 2;

  // From entry EntryName of the archive Archive (keyed 8-bit picture); the
  // frame size is the sheet's size over Columns and Rows. Columns or Rows
  // below 1 are refused with a range error. Without a usable entry nothing
  // is ever drawn.
  TPell_Ani(const std::string& Archive, const std::string& EntryName, int32_t AColumns, int32_t ARows);
  // From picture APictureId of the picture cache, frames of the given size.
  static std::unique_ptr<TPell_Ani> CreateFromPicture(int32_t APictureId, int32_t AFrameWidth, int32_t AFrameHeight,
                                                      int32_t AColumns, int32_t ARows);
  virtual ~TPell_Ani();
  TPell_Ani(const TPell_Ani&) = delete;
  TPell_Ani& operator=(const TPell_Ani&) = delete;

  // Starts from frame 0; a negative interval or duration is a range error.
  void Play(int32_t AX, int32_t AY, int32_t AInterval, int32_t ADuration);
  // When playing: the frame step and the play mode's rule, then the frame is drawn.
  virtual void Tick();
  // Playing off, then OnFinish.
  void Stop();
  // The frame step and the play mode's rule, without drawing.
  void Advance();

  bool Playing = false;
  std::unique_ptr<Tvr_Mem8bit> Sheet;
  int32_t PictureId = -1;
  uint8_t SourceKind = 0;
  int32_t Columns = 1;
  int32_t Rows = 1;
  TRect FrameRect;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t FrameWidth = 0;
  int32_t FrameHeight = 0;
  uint32_t Interval = 0;
  uint32_t Duration = 0;
  uint32_t LastFrameTick = 0;
  uint32_t StartTick = 0;
  int32_t FrameIndex = 0;
  TNotifyEvent OnFinish;
  uint8_t PlayMode = 0;
  int32_t StopX = 0;

 private:
  TPell_Ani(int32_t AColumns, int32_t ARows);
  void DrawFrame();
};

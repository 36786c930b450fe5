#pragma once
// One picture element of a scene: a house, tree, prop or animated piece,
// one picture of the scene picture archives placed at a scene position. The
// scene data object (TVQ_SceneHandle) owns four layers of 200 of them, fills
// them from the scene entry and draws them into the back buffer: layer 2
// with the background, layer 3 in depth order with the people, layers 4 and
// 5 on top.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "base/short_string.h"
#include "resources/mem8bit.h"
#include "resources/mrg_file.h"

// The element's frame timer, on the system's millisecond tick (unlike
// TvqTime, which counts from its own creation). Ticks are compared through
// unsigned differences, so the tick counter's wrap never stalls a timer.
class TVQTime {
 public:
  // Starts an interval when idle; a running interval is not restarted.
  void StartInterval();
  // True, and idle again, once Ms milliseconds passed since the interval
  // start. A timer never started measures from tick 0.
  bool IntervalPassed(int32_t Ms);
  // The system millisecond tick as a signed 32-bit value.
  static int32_t GetTick();

  int32_t IntervalStart = 0;
  bool Idle = true;
};

// The numbered scene picture archives "pic\Scene2.mrg" .. "pic\Scene12.mrg"
// (index 0 is Scene2), owned by the scene data object.
using TScenePicArchives = std::array<std::unique_ptr<Tvr_MrgFile>, 11>;

// The oldest scene picture archive "pic\ScenePic.mrg", one for the whole
// program. Opened (again) with the data root of the moment; the scene data
// object opens it when it is made, and the program's end frees it.
void OpenScenePicFile();
void CloseScenePicFile();
Tvr_MrgFile* ScenePicFile();

class TVQ_SceneHandle;

class TElmHandle {
 public:
  // Owner: the scene data object whose numbered picture archives are
  // searched before ScenePicFile and whose band and tint modes the drawing
  // follows (none: ScenePicFile alone, modes 0).
  explicit TElmHandle(const TVQ_SceneHandle* Owner = nullptr);
  TElmHandle(const TElmHandle&) = delete;
  TElmHandle& operator=(const TElmHandle&) = delete;

  // Loads the picture named Name from the newest archive that holds it.
  // Errors of the numbered archives are logged and leave the picture as it
  // was; those of ScenePicFile reach the caller (vd::RangeError). A name in
  // no archive leaves the picture untouched. Renaming the element is the
  // caller's (SetName).
  void LoadPicture(const std::string& PictureName);
  // An empty picture in place of the old one.
  void ResetPicture();
  // Draws the element with its top-left corner at screen point (X, Y) of the
  // back buffer, in the scene's band and tint modes.
  void Draw(int32_t X, int32_t Y);

  // At most 50 bytes are kept.
  void SetName(const std::string& Text) { Name.assign(Text); }

  TVQTime Timer;
  int32_t Frame = 0;  // current animation frame, 0-based
  std::unique_ptr<Tvr_Mem8bit> Picture;
  uint16_t FrameInterval = 0;  // milliseconds per animation frame
  ShortString<50> Name;        // picture entry name; often a decimal number
  uint16_t FrameWidth = 0;     // the picture's width, or one frame's
  uint16_t FrameHeight = 0;    // one frame's height (the whole picture's when static)
  uint16_t BandHeight = 0;     // one band of banded drawing
  uint8_t Visibility = 0;      // 1 shown, 5 hidden, 0 after the scene's reset
  uint16_t X = 0, Y = 0;       // scene position of the top-left corner
  uint16_t Reserved = 0;
  int16_t DepthRow = 0;  // 20-pixel row of the element's foot
  uint8_t AnimMode = 0;  // 0 still, 1 animated strip keyed, 2 animated strip added
  uint8_t FrameCount = 0;
  uint8_t FootprintWidth = 1, FootprintHeight = 1;

 private:
  void DrawStrip(int32_t X, int32_t Y);
  void DrawBand(int32_t X, int32_t Y, uint8_t BandMode, uint8_t TintMode);
  void DrawWhole(int32_t X, int32_t Y, uint8_t TintMode);

  const TVQ_SceneHandle* Owner_;
};

// The colour a tint mode 1..9 adds to every drawn pixel; 0 for other modes.
uint16_t ElementTintColour(uint8_t TintMode);
// The drawing offset of a furnishing picture in the house and building maps
// (own map div 1000 in 21..24), by the element's name read as a number; a
// name that is no number has none.
void HouseElementOffset(const std::string& Name, int32_t& DX, int32_t& DY);

#pragma once
// The small picture button of the hall's tables (the emote buttons): two
// frames side by side, a click 250 ms after the press, and a hover handler
// (the tooltip) while it is the window manager's hover object.
//
// Mode 0 clicks at the press; mode 1 shows frame 1 while pressed; mode 2
// (the highlight button) shows frame 0 under the mouse and frame 1
// elsewhere.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/geometry.h"

class Tvr_MenuHandler;
class Tvr_Mem8bit;
class Tvr_MrgFile;

class TPell_GameBtn {
 public:
  static constexpr uint32_t kPressMs = 250;
  using TIdEvent = std::function<void(int32_t Id)>;

  // The picture is entry EntryName of the open Archive (colour key 0);
  // frame 0 is FrameRect and, with TwoFrames, frame 1 the rectangle of the
  // same size right of it.
  TPell_GameBtn(Tvr_MrgFile& Archive, const std::string& EntryName, const TRect& FrameRect, bool TwoFrames);
  ~TPell_GameBtn();
  TPell_GameBtn(const TPell_GameBtn&) = delete;
  TPell_GameBtn& operator=(const TPell_GameBtn&) = delete;

  void SetBounds(int32_t X, int32_t Y, int32_t Width, int32_t Height);
  // The press the owner hands on while the button is the hover object.
  void MouseDown(uint32_t Shift, int32_t X, int32_t Y);
  // The press timing, the frame choice and the frame; then the hover handler.
  void Update();
  // When visible: the hover flag (and the manager's hover object) from the
  // mouse point, then Update.
  void Paint(Tvr_MenuHandler& Manager);
  // The button behind a hover object, nullptr when it is none.
  static TPell_GameBtn* FromObject(const void* Object);

  uint32_t FPressTick = 0;
  uint8_t FFrame = 0;
  uint16_t FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  uint8_t FPressed = 0;
  uint8_t FHovered = 0;
  std::unique_ptr<Tvr_Mem8bit> FPicture;
  std::array<TRect, 2> FFrames{};
  int32_t FId = 0;
  uint8_t FMode = 1;
  uint8_t FEnabled = 1;
  TIdEvent OnClick;
  uint8_t FVisible = 1;
  uint8_t FHoverEnabled = 0;
  TIdEvent OnHover;
};

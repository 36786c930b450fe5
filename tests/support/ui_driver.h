#pragma once
// Drives the window manager the way the main loop and the player do: a
// headless host for the clock, a recording canvas, the one window manager
// (MenuHandler) and cursor, frames of 20 ms (tick, ProcessQueues, frame
// start, PaintAll) and scripted mouse and key events between them, handed
// to the window manager through the main form's input pointers as the
// stage controller binds them (without its intro rule).
//
//   vdtest::UiDriver ui;
//   auto* form = new TestWindow(...);
//   ui.menus().RegisterForm(form);
//   ui.Click(110, 60);          // move, one frame for the hover, down, up
#include <cstdint>

#include "platform/headless_host.h"
#include "support/ui_recording_canvas.h"
#include "ui/cursor.h"
#include "ui/form.h"
#include "ui/input_hooks.h"
#include "ui/menu_handler.h"

namespace vdtest {

// A window as most game windows are: its background picture (Picture, when
// set) under its controls, and the whole rectangle a hit target.
class TestWindow : public Tvr_Form {
 public:
  TestWindow(int32_t left, int32_t top, int32_t width, int32_t height, int32_t background = -1);
  void Draw() override;
  void Paint(Tvr_MenuHandler& manager) override { PaintWindow(manager); }
};

class UiDriver {
 public:
  // With record false the controls draw through the real back surface,
  // picture cache and text renderer instead of the recording canvas.
  explicit UiDriver(bool record = true);
  ~UiDriver();
  UiDriver(const UiDriver&) = delete;
  UiDriver& operator=(const UiDriver&) = delete;

  Tvr_MenuHandler& menus() { return menus_; }
  RecordingCanvas& canvas() { return canvas_; }
  Tvr_Cursor& cursor() { return cursor_; }
  platform::HeadlessHost& host() { return *host_; }

  // Moves the clock and the frame tick on by ms, without a frame.
  void Advance(uint32_t ms);
  // One frame after ms: tick, queues, frame start, paint. The recording
  // holds exactly what this frame drew.
  void Frame(uint32_t ms = 20);
  void Frames(int count, uint32_t ms = 20);

  // Events, sent as the host delivers them.
  void Move(int32_t x, int32_t y, uint32_t shift = 0);
  void Down(platform::MouseButton button = platform::MouseButton::Left, uint32_t shift = 0);
  void Up(platform::MouseButton button = platform::MouseButton::Left, uint32_t shift = 0);
  void DoubleClick();
  void KeyDown(uint16_t key, uint32_t shift = 0);
  void KeyUp(uint16_t key, uint32_t shift = 0);
  void Char(uint8_t ch);

  // Move and one frame, so that the hover is what lies under the point.
  void Hover(int32_t x, int32_t y);
  // Hover, then the button goes down and up.
  void Click(int32_t x, int32_t y, platform::MouseButton button = platform::MouseButton::Left);
  // Hover at the start, press, move to the end, one frame, release.
  void Drag(int32_t x0, int32_t y0, int32_t x1, int32_t y1);

  int32_t mouseX() const { return x_; }
  int32_t mouseY() const { return y_; }

 private:
  void Send(const platform::InputEvent& ev);

  platform::ScopedHeadlessHost host_;
  RecordingCanvas canvas_;
  Tvr_MenuHandler menus_;
  TInputHooks input_;
  Tvr_Cursor cursor_;
  Tvr_MenuHandler* oldMenus_;
  Tvr_Cursor* oldCursor_;
  int32_t x_ = 0, y_ = 0;
};

}  // namespace vdtest

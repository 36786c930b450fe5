/*
 * Turns scripted test steps into clock ticks, input events and painted frames for its own window
 * manager. Events go through the input hooks at once, but queues are processed and windows painted
 * only in Frame, so the compound gestures run frames between their events. The last pointer
 * position is kept and stamped on each button event. The previous manager and cursor return to
 * their globals at the end.
 */
#include "support/ui_driver.h"

#include "base/frame_tick.h"
#include "ui/picture_hover_binding.h"
#include "ui/widget_canvas.h"

namespace vdtest {

TestWindow::TestWindow(int32_t left, int32_t top, int32_t width, int32_t height, int32_t background) {
  SetBounds(left, top, width, height);
  Picture = background;
}

void TestWindow::Draw() {
  if (Picture >= 0) WidgetCanvas().DrawPicture(Picture, Left, Top, false);
}

UiDriver::UiDriver(bool record) : oldMenus_(MenuHandler), oldCursor_(vr_Cursor) {
  // The recording canvas member has already installed itself by now; passing null takes it out
  // again, so drawing goes to the real one.
  if (!record) SetWidgetCanvas(nullptr);
  MenuHandler = &menus_;
  input_.BindTo(&menus_);
  BindPictureHover();
  vr_Cursor = &cursor_;
  UpdateFrameTick();
}

UiDriver::~UiDriver() {
  MenuHandler = oldMenus_;
  vr_Cursor = oldCursor_;
}

void UiDriver::Advance(uint32_t ms) {
  host_->Advance(ms);
  UpdateFrameTick();
}

void UiDriver::Frame(uint32_t ms) {
  Advance(ms);
  menus_.ProcessQueues();
  menus_.BeginFrame();
  // Cleared after the queues and the frame start, so that anything they drew is dropped and only
  // PaintAll's output remains.
  canvas_.Clear();
  menus_.PaintAll();
}

void UiDriver::Frames(int count, uint32_t ms) {
  for (int i = 0; i < count; ++i) Frame(ms);
}

void UiDriver::Send(const platform::InputEvent& ev) {
  input_.Deliver(ev);
}

void UiDriver::Move(int32_t x, int32_t y, uint32_t shift) {
  // Remembered because Down, Up and DoubleClick take no position of their own.
  x_ = x;
  y_ = y;
  platform::InputEvent ev;
  ev.kind = platform::InputKind::MouseMove;
  ev.shift = shift;
  ev.x = x;
  ev.y = y;
  Send(ev);
}

void UiDriver::Down(platform::MouseButton button, uint32_t shift) {
  platform::InputEvent ev;
  ev.kind = platform::InputKind::MouseDown;
  ev.button = button;
  ev.shift = shift;
  ev.x = x_;
  ev.y = y_;
  Send(ev);
}

void UiDriver::Up(platform::MouseButton button, uint32_t shift) {
  platform::InputEvent ev;
  ev.kind = platform::InputKind::MouseUp;
  ev.button = button;
  ev.shift = shift;
  ev.x = x_;
  ev.y = y_;
  Send(ev);
}

void UiDriver::DoubleClick() {
  platform::InputEvent ev;
  ev.kind = platform::InputKind::DoubleClick;
  ev.x = x_;
  ev.y = y_;
  Send(ev);
}

void UiDriver::KeyDown(uint16_t key, uint32_t shift) {
  platform::InputEvent ev;
  ev.kind = platform::InputKind::KeyDown;
  ev.key = key;
  ev.shift = shift;
  Send(ev);
}

void UiDriver::KeyUp(uint16_t key, uint32_t shift) {
  platform::InputEvent ev;
  ev.kind = platform::InputKind::KeyUp;
  ev.key = key;
  ev.shift = shift;
  Send(ev);
}

void UiDriver::Char(uint8_t ch) {
  platform::InputEvent ev;
  ev.kind = platform::InputKind::Char;
  ev.ch = ch;
  Send(ev);
}

void UiDriver::Hover(int32_t x, int32_t y) {
  Move(x, y);
  Frame();
}

void UiDriver::Click(int32_t x, int32_t y, platform::MouseButton button) {
  Hover(x, y);
  Down(button);
  Up(button);
}

void UiDriver::Drag(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  Hover(x0, y0);
  Down();
  Move(x1, y1);
  // This frame runs with the button still held, so the windows can process the drag before the
  // release.
  Frame();
  Up();
}

}  // namespace vdtest

#pragma once
// The main form's input pointers. The stage controller binds them to the
// window manager's handlers; the main form hands every host event to the
// pointer of its kind. An unset pointer is not called.
#include <cstdint>
#include <functional>

#include "platform/host.h"

class Tvr_MenuHandler;

struct TInputHooks {
  std::function<void()> OnDblClick;
  std::function<void(uint16_t& Key, uint32_t Shift)> OnKeyDown;
  std::function<void(uint16_t& Key, uint32_t Shift)> OnKeyUp;
  std::function<void(platform::MouseButton Button, uint32_t Shift, int32_t X, int32_t Y)> OnMouseDown;
  std::function<void(platform::MouseButton Button, uint32_t Shift, int32_t X, int32_t Y)> OnMouseUp;
  std::function<void(uint32_t Shift, int32_t X, int32_t Y)> OnMouseMove;
  std::function<void(uint8_t Char)> OnChar;
  // The window manager whose mouse point the button events move.
  Tvr_MenuHandler* Manager = nullptr;

  // Every pointer to the window manager's handler of its kind; nullptr
  // unsets them all.
  void BindTo(Tvr_MenuHandler* Manager);
  // One host event to the pointer of its kind (the window events are the
  // main form's own).
  void Deliver(const platform::InputEvent& Ev) const;
};

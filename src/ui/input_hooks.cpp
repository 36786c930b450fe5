#include "ui/input_hooks.h"

#include "ui/menu_handler.h"

void TInputHooks::BindTo(Tvr_MenuHandler* m) {
  Manager = m;
  if (!m) {
    *this = TInputHooks{};
    return;
  }
  OnDblClick = [m] { m->DblClick(); };
  OnKeyDown = [m](uint16_t& Key, uint32_t Shift) { m->KeyDown(Key, Shift); };
  OnKeyUp = [m](uint16_t& Key, uint32_t Shift) { m->KeyUp(Key, Shift); };
  OnMouseDown = [m](platform::MouseButton B, uint32_t S, int32_t X, int32_t Y) { m->MouseDown(B, S, X, Y); };
  OnMouseUp = [m](platform::MouseButton B, uint32_t S, int32_t X, int32_t Y) { m->MouseUp(B, S, X, Y); };
  OnMouseMove = [m](uint32_t S, int32_t X, int32_t Y) { m->MouseMove(S, X, Y); };
  OnChar = [m](uint8_t Char) { m->KeyPress(Char); };
}

void TInputHooks::Deliver(const platform::InputEvent& Ev) const {
  using platform::InputKind;
  // A button can change without a move before it (a touch pad tap, a click
  // right after the window got the focus): the mouse point follows every
  // button event before the event is routed.
  if (Manager &&
      (Ev.kind == InputKind::MouseDown || Ev.kind == InputKind::MouseUp || Ev.kind == InputKind::DoubleClick))
    Manager->SetMousePos(Ev.x, Ev.y);
  uint16_t key = Ev.key;
  switch (Ev.kind) {
    case InputKind::KeyDown:
      // Tab belongs to the game's own focus order.
      if (OnKeyDown) OnKeyDown(key, Ev.shift);
      break;
    case InputKind::KeyUp:
      if (OnKeyUp) OnKeyUp(key, Ev.shift);
      break;
    case InputKind::Char:
      if (OnChar) OnChar(Ev.ch);
      break;
    case InputKind::MouseDown:
      if (OnMouseDown) OnMouseDown(Ev.button, Ev.shift, Ev.x, Ev.y);
      break;
    case InputKind::MouseUp:
      if (OnMouseUp) OnMouseUp(Ev.button, Ev.shift, Ev.x, Ev.y);
      break;
    case InputKind::MouseMove:
      if (OnMouseMove) OnMouseMove(Ev.shift, Ev.x, Ev.y);
      break;
    case InputKind::DoubleClick:
      if (OnDblClick) OnDblClick();
      break;
    default:
      break;
  }
}

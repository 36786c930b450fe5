// The window manager's routing of the main form's mouse and keyboard events
// to the controls: open pop-ups first, then the modal restriction, then the
// control under the mouse or the focused control. What no window takes goes
// on to the world (map clicks, battle, cursor actions, hot keys), which joins
// the routing here at the marked places.
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/pop_form.h"
#include "ui/scroll_bar.h"

using platform::MouseButton;

void Tvr_MenuHandler::MouseDown(MouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  bool left = Button == MouseButton::Left;

  // An open pop-up: a left click on one of its controls goes to that control;
  // any other click closes it, and a click outside still acts on what lies
  // under the mouse.
  if (Tvr_GrBasic* popup = FOpenPopup) {
    Tvr_GrBasic* hover = HoverControl();
    if (left && hover && hover != popup && hover->Parent == popup) {
      hover->LeftButtonDown(Shift, X, Y);
      return;
    }
    popup->SetVisible(false);
    CancelShow(popup);
    FOpenPopup = nullptr;
    if (FHoverObject == static_cast<void*>(popup)) {
      if (left) popup->LeftButtonDown(Shift, X, Y);
      return;
    }
  }

  // The open scrolling pop-up: its arrows and thumb take the left button; the
  // thumb is focused so that it gets the captured moves of its drag.
  if (TMarn_PopForm* scroll = FOpenScrollPopup) {
    if (left) {
      Tvr_GrBasic* hover = HoverControl();
      if (hover && (hover == scroll->UpButton || hover == scroll->DownButton || hover == scroll->Thumb)) {
        if (hover == scroll->Thumb) SetFocus(hover);
        FPressed |= 3;
        if (FFocus) hover->LeftButtonDown(Shift, X, Y);
        return;
      }
      scroll->SetVisible(false);
      CancelShow(scroll);
      if (FHoverObject == static_cast<void*>(static_cast<Tvr_GrBasic*>(scroll))) scroll->LeftButtonDown(Shift, X, Y);
    }
    CloseScrollPopupSlot();
  }

  // Modal restriction: a control outside the modal window is not clicked.
  if (FModal && FModalForm) {
    Tvr_GrBasic* hover = HoverControl();
    if (hover && !FModalForm->Contains(hover)) return;
  }

  // (The battle relay and the cursor's action modes join here.)
  if (Button == MouseButton::Middle) return;
  // (The cursor's pending pick and the activity restrictions join here.)

  if (left) {
    if (FPressed & 4) return;
    FocusHoverControl();
    FPressed |= 3;
    if (FFocus) {
      FFocus->LeftButtonDown(Shift, X, Y);
      return;
    }
    // (Map objects and the map click join here.)
    return;
  }

  if (FPressed & 2) return;
  FPressed |= 4;
  if (Tvr_GrBasic* hover = HoverControl()) hover->RightButtonDown(Shift, X, Y);
  // (Map objects, the cursor's resumed action and pasting into editors join here.)
}

void Tvr_MenuHandler::MouseUp(MouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  // (The battle relay, the stage games and the cursor's action mode join here.)
  if (Button == MouseButton::Right) {
    FPressed &= static_cast<uint8_t>(~4);
    if (FPressed & 2) return;
    if (FDragSource) {
      FDragSource->RightButtonUp(Shift, X, Y);
      return;
    }
    if (FFocus) FFocus->RightButtonUp(Shift, X, Y);
    return;
  }
  if (Button == MouseButton::Left) {
    bool rightDown = (FPressed & 4) != 0;
    FPressed &= static_cast<uint8_t>(~3);
    if (rightDown) return;
    // (Dropping a carried ground item joins here.)
    if (FDragSource) {
      FDragSource->LeftButtonUp(Shift, X, Y);
      return;
    }
    if (FFocus) FFocus->LeftButtonUp(Shift, X, Y);
  }
}

void Tvr_MenuHandler::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  SetMousePos(X, Y);
  if (FPressed & 1) {
    if (FFocus) FFocus->CapturedMouseMove(Shift, X, Y);
    return;
  }
  // (The battle relay and the map editors join here.)
}

void Tvr_MenuHandler::DblClick() {
  if (FModal) {
    Tvr_GrBasic* hover = HoverControl();
    if (hover && FModalForm && FModalForm->Contains(hover)) hover->DblClick();
    return;
  }
  if (FFocus) FFocus->DblClick();
}

void Tvr_MenuHandler::KeyDown(uint16_t& Key, TShiftState Shift) {
  // (The hot keys and the battle relay come first.)
  if (FModal) {
    if (FFocus && FModalForm && FModalForm->Contains(FFocus)) FFocus->KeyDown(Key, Shift);
    return;
  }
  // Outside modality only text controls take keys; the rest belong to the
  // game (arrow keys scroll the map, Delete clears the log...).
  if (auto* editor = dynamic_cast<Tvr_Editor*>(FFocus)) editor->KeyDown(Key, Shift);
}

void Tvr_MenuHandler::KeyUp(uint16_t& Key, TShiftState Shift) {
  if (FModal) {
    if (FFocus && FModalForm && FModalForm->Contains(FFocus)) FFocus->KeyUp(Key, Shift);
    return;
  }
  if (FFocus) FFocus->KeyUp(Key, Shift);
}

void Tvr_MenuHandler::KeyPress(uint8_t Char) {
  if (auto* editor = dynamic_cast<Tvr_Editor*>(FFocus)) editor->CharInput(Char);
}

void Tvr_MenuHandler::HandleInput(const platform::InputEvent& Event) {
  uint16_t key = Event.key;
  switch (Event.kind) {
    case platform::InputKind::KeyDown:
      KeyDown(key, Event.shift);
      break;
    case platform::InputKind::KeyUp:
      KeyUp(key, Event.shift);
      break;
    case platform::InputKind::Char:
      KeyPress(Event.ch);
      break;
    case platform::InputKind::MouseDown:
      MouseDown(Event.button, Event.shift, Event.x, Event.y);
      break;
    case platform::InputKind::MouseUp:
      MouseUp(Event.button, Event.shift, Event.x, Event.y);
      break;
    case platform::InputKind::MouseMove:
      MouseMove(Event.shift, Event.x, Event.y);
      break;
    case platform::InputKind::DoubleClick:
      DblClick();
      break;
    default:
      break;
  }
}

// The window manager's routing of the main form's mouse events: open
// pop-ups first, then the modal restriction, the battle relay and the
// cursor's actions, then the control under the mouse, and what no window
// takes goes on to the world (map clicks, map objects, battle, stage games).
// The keys are routed in menu_handler_keys.cpp.
#include "ui/button.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/input_world.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/pop_form.h"
#include "ui/scroll_bar.h"

using platform::MouseButton;

namespace {

constexpr int32_t kSceneStageGame = 3, kSceneDice = 4, kSceneShipyard = 5, kSceneBattlefield = 2;
constexpr uint32_t kMapChangeQuietMs = 250;

int32_t ButtonNumber(MouseButton Button) {
  return Button == MouseButton::Left ? 0 : (Button == MouseButton::Right ? 1 : 2);
}

}  // namespace

bool Tvr_MenuHandler::CancelCursorAction(MouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  return World && World->CancelCursorAction(ButtonNumber(Button), Shift, X, Y);
}

void Tvr_MenuHandler::ClickControlAtMouse(MouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  if (Tvr_GrBasic* popup = FOpenPopup) {
    popup->SetVisible(false);
    CancelShow(popup);
    FOpenPopup = nullptr;
    if (FHoverObject == static_cast<void*>(popup)) {
      if (Button == MouseButton::Left) popup->LeftButtonDown(Shift, X, Y);
      return;
    }
  }
  if (FPressed & 4) return;
  FocusHoverControl();
  FPressed |= 3;
  if (FFocus) FFocus->LeftButtonDown(Shift, X, Y);
}

void Tvr_MenuHandler::MouseDown(MouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  bool left = Button == MouseButton::Left;
  bool right = Button == MouseButton::Right;
  int32_t button = ButtonNumber(Button);
  int32_t scene = 0;

  if (World) {
    if (!World->HasStageCtrl() || World->ServerSwitching()) return;
    if (World->Stage() == 0) {
      World->LeaveStage();
      return;
    }
    scene = World->HasScene() ? World->SceneKind() : -1;
    if (scene == kSceneStageGame) {
      World->StageMouseDown(button, Shift, X, Y);
      return;
    }
    if (scene == kSceneDice && right) World->DiceMouseDown(button, Shift, X, Y);
    if (scene == 10) World->SceneMouseDown(button, Shift, X, Y);
  }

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

  if (World) {
    if (World->BattleRelayMouseDown(button, Shift, X, Y) && FModal) return;
    // A running action holds clicks back until it ends or is cancelled.
    if (vr_Cursor && vr_Cursor->ActionMode && vr_Cursor->SuspendMode != 3) {
      CancelCursorAction(Button, Shift, X, Y);
      return;
    }
  }
  if (Button == MouseButton::Middle) return;

  if (World) {
    // The next map click performs the pending pick.
    if (vr_Cursor && vr_Cursor->PickPending) {
      vr_Cursor->PickPending = 0;
      if (left) vr_Cursor->ClickAction(button, Shift, X, Y);
      if (right) vr_Cursor->CancelAction();
      bool goesOn = vr_Cursor->Kind == 63 && !World->IsPlacedMapObject(FHoverObject);
      if (!goesOn) return;
      vr_Cursor->SetKind(0);
    }
    if (World->ActivityClick(button, Shift, X, Y)) return;
  }

  if (left) {
    if (FPressed & 4) return;
    FocusHoverControl();
    FPressed |= 3;
    if (FFocus) {
      FFocus->LeftButtonDown(Shift, X, Y);
      return;
    }
    if (!World) return;
    bool taken = FHoverObject && World->ClickMapObject(FHoverObject, Shift, X, Y);
    if (!taken && !FModal && World->HasScene() && vr_NowTime - FMapChangeTime > kMapChangeQuietMs &&
        World->Stage() == 3 && X >= 0 && Y >= 0 && X < 800 && Y < 600)
      World->MapClick(button, Shift, X, Y);
  } else if (right) {
    if (World && (scene == 7 || scene == 9 || scene == 12)) World->SceneMouseDown(button, Shift, X, Y);
    if (FPressed & 2) return;
    FPressed |= 4;
    Tvr_GrBasic* hover = HoverControl();
    if (hover) {
      hover->RightButtonDown(Shift, X, Y);
    } else if (World) {
      if (FHoverObject)
        World->RightClickMapObject(FHoverObject, Shift, X, Y);
      else if (vr_Cursor)
        vr_Cursor->ResumeAction();
    }
    // A right click on an editor pastes the clipboard into the chat line.
    if (auto* editor = dynamic_cast<Tvr_Editor*>(hover); editor && World) {
      std::string text = World->ClipboardText();
      if (!text.empty()) {
        if (editor == World->ChatEditor())
          for (char c : text) editor->CharInput(static_cast<uint8_t>(c));
        return;
      }
    }
  }
  if (!World) return;

  // Any click on the world map (or the maze map) closes it.
  Tvr_GrBasic* hover = HoverControl();
  if (FWorldMapOpen && hover && World->WorldMapWindow(hover)) {
    FWorldMapOpen = 0;
    if (Tvr_GrBasic* map = World->WorldMapForm()) QueueHide(map);
    return;
  }
  if (FMazeMapOpen && hover && World->MazeMapWindow(hover)) {
    FMazeMapOpen = 0;
    if (Tvr_GrBasic* map = World->MazeMapForm()) QueueHide(map);
    return;
  }
  if (!FModal && (scene == kSceneShipyard || scene == 11)) World->SceneMouseDown(button, Shift, X, Y);
  if (FHoverObject) return;
  if (scene == kSceneBattlefield && World->InBattle()) {
    World->BattleClick(X, Y, button);
    return;
  }
  if (scene == kSceneDice && left) World->DiceMouseDown(button, Shift, X, Y);
}

void Tvr_MenuHandler::MouseUp(MouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  int32_t button = ButtonNumber(Button);
  if (World) {
    if (!World->HasStageCtrl()) return;
    World->BattleRelayMouseUp(button, Shift, X, Y);
    int32_t scene = World->HasScene() ? World->SceneKind() : -1;
    if (scene == kSceneDice) {
      World->DiceMouseUp(button, Shift, X, Y);
      return;
    }
    if (scene == kSceneStageGame) {
      if (Button == MouseButton::Right) FPressed &= static_cast<uint8_t>(~4);
      World->StageMouseUp(button, Shift, X, Y);
      return;
    }
    if (scene == kSceneShipyard || scene == 11 || scene == 7 || scene == 9 || scene == 12)
      World->SceneMouseUp(button, Shift, X, Y);
    if (vr_Cursor && vr_Cursor->ActionMode) {
      if (Button == MouseButton::Left) FPressed &= static_cast<uint8_t>(~2);
      if (Button == MouseButton::Right) FPressed &= static_cast<uint8_t>(~4);
      return;
    }
  }
  if (Button == MouseButton::Right) {
    bool leftDown = (FPressed & 2) != 0;
    FPressed &= static_cast<uint8_t>(~4);
    if (leftDown) return;
    if (FDragSource) {
      FDragSource->RightButtonUp(Shift, X, Y);
      return;
    }
    if (FFocus) FFocus->RightButtonUp(Shift, X, Y);
  } else if (Button == MouseButton::Left) {
    bool rightDown = (FPressed & 4) != 0;
    FPressed &= static_cast<uint8_t>(~3);
    if (rightDown) return;
    if (World && World->DropCarried(X, Y)) return;
    if (FDragSource) {
      FDragSource->LeftButtonUp(Shift, X, Y);
      return;
    }
    if (FFocus) {
      FFocus->LeftButtonUp(Shift, X, Y);
      return;
    }
  }
  if (!World || FHoverObject) return;
  if (World->HasScene() && World->SceneKind() == kSceneBattlefield && World->InBattle())
    World->BattleMouseUp(button, Shift, X, Y);
}

void Tvr_MenuHandler::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  SetMousePos(X, Y);
  if (World) {
    int32_t scene = World->HasScene() ? World->SceneKind() : -1;
    if (scene >= 5 && scene != 10) World->SceneMouseMove(Shift, X, Y);
    if (scene == kSceneStageGame) {
      World->StageMouseMove(Shift, X, Y);
      return;
    }
    if (scene == kSceneDice) World->DiceMouseMove(Shift, X, Y);
    if (!World->HasStageCtrl()) return;
  }
  if (FPressed & 1) {
    if (FFocus) FFocus->CapturedMouseMove(Shift, X, Y);
    return;
  }
  if (!World) return;
  World->BattleRelayMouseMove(Shift, X, Y);
  if (World->HasScene() && World->SceneKind() == kSceneBattlefield && World->InBattle())
    World->BattleMouseMove(Shift, X, Y);
}

void Tvr_MenuHandler::DblClick() {
  if (World && !World->HasStageCtrl()) return;
  if (FModal) {
    Tvr_GrBasic* hover = HoverControl();
    if (hover && FModalForm && FModalForm->Contains(hover)) hover->DblClick();
    return;
  }
  if (FFocus) FFocus->DblClick();
  if (!World) return;
  if (World->HasScene() && World->SceneKind() == kSceneBattlefield && World->InBattle()) {
    World->BattleDblClick();
    return;
  }
  World->FollowerDblClick();
}

void Tvr_MenuHandler::HandleInput(const platform::InputEvent& Event) {
  uint16_t key = Event.key;
  // A button can change without a move before it (a touch pad tap, a click
  // right after the window got focus): the mouse point follows every button event.
  if (Event.kind == platform::InputKind::MouseDown || Event.kind == platform::InputKind::MouseUp ||
      Event.kind == platform::InputKind::DoubleClick)
    SetMousePos(Event.x, Event.y);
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

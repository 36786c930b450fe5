// The window manager's routing of the main form's mouse events: open
// pop-ups first, then the modal restriction, the battle relay and the
// cursor's actions, then the control under the mouse, and what no window
// takes goes on to the world (map clicks, map objects, battle, stage games).
// The keys are routed in menu_handler_keys.cpp.
#include <algorithm>
#include <string>
#include <vector>

#include "data/work_tools.h"
#include "features/activities/skills/drill_wugon.h"
#include "features/economy/synthesis/keld_com_choose_form2.h"
#include "features/events/famous_fight.h"
#include "features/events/rank_pop.h"
#include "features/professions/high_level_skill.h"
#include "net/msg_sender.h"
#include "ui/b_select_form.h"
#include "ui/button.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/input_world.h"
#include "ui/marn_ok_cancel_form.h"
#include "ui/marn_text_input_form.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "ui/ok_cancel_form.h"
#include "ui/pop_form.h"
#include "ui/scroll_bar.h"
#include "windows/items/marn_form.h"
#include "world/own/role.h"
#include "world/people/man_manager.h"
#include "world/scene/keld_draw.h"
#include "world/scene/scene_ctrl.h"

using platform::MouseButton;

namespace {

constexpr int32_t kSceneStageGame = 3, kSceneDice = 4, kSceneShipyard = 5, kSceneBattlefield = 2;
constexpr uint32_t kMapChangeQuietMs = 250;
constexpr uint16_t kRaceMap = 6457;

// The tools that let gathering work go on, by the work areas' resource kind.
bool ToolSuitsResource(uint16_t ToolId, int32_t Resource) {
  const uint8_t kind = ToolResourceKind(ToolId);
  return kind != kResourceNone && kind == Resource;
}

int32_t ButtonNumber(MouseButton Button) {
  return Button == MouseButton::Left ? 0 : (Button == MouseButton::Right ? 1 : 2);
}

}  // namespace

bool Tvr_MenuHandler::CancelCursorAction(MouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  if (!vr_Cursor) return false;
  // The item whose use started the action is no longer the choice window's.
  if (vr_MarnForm) vr_MarnForm->FActionValue = 0;
  // A pending pairing request: the click answers its question with Cancel.
  if (vr_Cursor->Locked) {
    if (vr_ConfirmForm && vr_ConfirmForm->Visible)
      vr_ConfirmForm->CancelClick();
    else if (vr_OKCancelForm && vr_OKCancelForm->Visible)
      vr_OKCancelForm->CancelClick();
    return true;
  }
  Tvr_GrBasic* hover = HoverControl();
  if (hover && vr_NoteForm && hover == static_cast<Tvr_GrBasic*>(vr_NoteForm)) {
    if (Button == MouseButton::Left) hover->DblClick();
    if (Button == MouseButton::Right) hover->RightButtonDown(Shift, X, Y);
    return true;
  }
  if (World && World->CancelCursorAction(ButtonNumber(Button), Shift, X, Y)) return true;
  Ttolv_HighLevelSkill* skill = vr_HighLevelSkill;
  if (!skill) return false;
  // The end of the cursor action ends a practice of mode 0 or 2.
  skill->EndPractice(false);
  if (vr_Cursor->Kind != 88) return false;
  vr_Cursor->SetKind(0);
  vr_Cursor->SetActionMode(false);
  return true;
}

void Tvr_MenuHandler::SuggestionPopupClick(MouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  auto* list = dynamic_cast<TMarn_TextInputPop*>(FOpenPopup);
  if (!list) return;
  Tvr_GrBasic* hover = HoverControl();
  Tvr_GrBasic* thumb = static_cast<Tvr_GrBasic*>(list->Thumb);
  if (hover && (hover == list->UpButton || hover == list->DownButton || hover == thumb)) {
    if (hover == thumb) SetFocus(hover);
    FPressed |= 3;
    if (FFocus) hover->LeftButtonDown(Shift, X, Y);
    return;
  }
  list->SetVisible(false);
  CancelShow(list);
  if (FHoverObject == static_cast<void*>(static_cast<Tvr_GrBasic*>(list)) && Button == MouseButton::Left)
    list->LeftButtonDown(Shift, X, Y);
  FOpenPopup = nullptr;
}

bool Tvr_MenuHandler::PopupMouseDown(MouseButton Button, TShiftState Shift, int32_t X, int32_t Y,
                                     Tvr_GrBasic*& Pressed) {
  Pressed = nullptr;
  Tvr_GrBasic* popup = FOpenPopup;
  if (!popup) return false;
  const bool left = Button == MouseButton::Left;
  // The two lists route the press and let it go on through the rest of the
  // routing like any other click.
  if (dynamic_cast<TMarn_TextInputPop*>(popup)) {
    SuggestionPopupClick(Button, Shift, X, Y);
    return false;
  }
  if (dynamic_cast<TB_SelectForm*>(popup)) {
    Pressed = SelectPopupClick(*this, Button, Shift, X, Y);
    return false;
  }
  auto hideOpen = [this, popup] {
    popup->SetVisible(false);
    CancelShow(popup);
  };
  if (dynamic_cast<Tsivo_RankPop*>(popup)) {
    hideOpen();
    if (left) popup->LeftButtonDown(Shift, X, Y);
    FOpenPopup = nullptr;
    return true;
  }
  // A left click on one of its controls goes to that control; any other
  // click closes it, and a click outside still acts on what lies under the mouse.
  Tvr_GrBasic* hover = HoverControl();
  if (left && hover && hover != popup && hover->Parent == popup) {
    hover->LeftButtonDown(Shift, X, Y);
    return true;
  }
  hideOpen();
  FOpenPopup = nullptr;
  if (FHoverObject == static_cast<void*>(popup)) {
    if (left) popup->LeftButtonDown(Shift, X, Y);
    return true;
  }
  return false;
}

bool Tvr_MenuHandler::ActionModeMouseDown(MouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  Tvr_Cursor* c = vr_Cursor;
  if (!c || !c->ActionMode) return false;
  if (c->Kind == 45 && vr_DrillWugon && c->SuspendMode != 1 && c->SuspendMode != 2) {
    if (!CancelCursorAction(Button, Shift, X, Y)) vr_DrillWugon->FIdle = 1;
    return true;
  }
  if (c->Kind == 48 && vr_ComChooseForm2) {
    if (!CancelCursorAction(Button, Shift, X, Y)) {
      // (CancelCursorAction has forgotten the choice window's entry index.)
      vr_ComChooseForm2->FAutoRepeat = 0;
    }
    return true;
  }
  if (c->SuspendMode == 3) return false;
  CancelCursorAction(Button, Shift, X, Y);
  return true;
}

bool Tvr_MenuHandler::ActivityMouseDown(MouseButton Button, TShiftState Shift, int32_t X, int32_t Y, int32_t Scene) {
  Tvr_InputWorld& w = *World;
  Tvr_Cursor* c = vr_Cursor;
  Tvr_GrBasic* hover = HoverControl();
  const int32_t button = ButtonNumber(Button);
  const uint8_t suspend = c ? c->SuspendMode : 0;

  // The practice window keeps every click to itself while it is open.
  if (vr_DrillWugon && (suspend < 1 || suspend > 3)) {
    const bool dialog = (vr_MessageForm && vr_MessageForm->Visible) || (vr_ConfirmForm && vr_ConfirmForm->Visible);
    if (!dialog && !w.PracticeClickTarget(hover)) return true;
  }
  if (w.ActivityClick(button, Shift, X, Y)) return true;

  // Gathering work on the outdoor map: the bar's buttons and the message log
  // still work; any other click checks that the tool in hand suits the work.
  if (Scene == 0 && c && c->Kind == 22 && suspend != 2 && w.BusyValue() == 0) {
    if (hover && Button == MouseButton::Left && w.IsBarButton(hover)) {
      hover->LeftButtonDown(Shift, X, Y);
      return true;
    }
    if (hover && vr_NoteForm && hover == static_cast<Tvr_GrBasic*>(vr_NoteForm)) {
      if (Button == MouseButton::Left) hover->DblClick();
      if (Button == MouseButton::Right) hover->RightButtonDown(Shift, X, Y);
      return true;
    }
    if (w.OwnManState() == 1) return true;
    if (vr_Mans && vr_Mans->MyRole) vr_Mans->MyRole->StopMove();
    const int32_t resource = vr_KeldDraw ? vr_KeldDraw->HoverWorkKind : 0;
    if (!ToolSuitsResource(vr_Role1 ? vr_Role1->FToolId : 0, resource)) {
      if (vr_Role1) vr_Role1->FWorkState = 0;
      c->SetKind(0);
      if (vr_Role1) vr_Role1->RefreshBeltSlot(c->BeltSlot);
      if (vr_KeldDraw) vr_KeldDraw->WorkPick = false;
      w.StopGatheringWork();
      if (vr_Role1) vr_Role1->CheckAutoWork(0);
      if (vr_MarnForm) vr_MarnForm->FActionValue = 0;
    }
    return true;
  }

  // An automatic profession run on the outdoor map stops at any click but one
  // on a placed map object.
  Ttolv_HighLevelSkill* skill = vr_HighLevelSkill;
  if (Scene == 0 && skill && skill->FWorkState == 0) {
    if (FHoverObject && w.IsPlacedMapObject(FHoverObject)) return true;
    if (vr_Role1)
      skill->StopWork(skill->FWorkKind, skill->FWorkAreaId, vr_Role1->FToolId, vr_Role1->FToolValue,
                      vr_Role1->FToolByte);
    else
      skill->StopWork(skill->FWorkKind, skill->FWorkAreaId, 0, 0, 0);
    skill->SetWorkState(1);
    if (c) {
      c->SetKind(0);
      c->PickPending = 0;
    }
    if (vr_SceneCtrl) vr_SceneCtrl->FActionOn = 0;
    return true;
  }
  return false;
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

  Tvr_GrBasic* pressedByPopup = nullptr;
  if (PopupMouseDown(Button, Shift, X, Y, pressedByPopup)) return;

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
    if (ActionModeMouseDown(Button, Shift, X, Y)) return;
    if (vr_SceneCtrl && vr_SceneCtrl->FActionOn && vr_Cursor && vr_Cursor->WorkAreaKind == 4 && vr_Role1)
      vr_Role1->SendWorkRequest(3);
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
    if (ActivityMouseDown(Button, Shift, X, Y, scene)) return;
  }

  if (left) {
    if (FPressed & 4) return;
    FocusHoverControl();
    FPressed |= 3;
    // A pressed control does not end the routing: a click on the world map
    // still closes it below, and the shipyard and the light icons still see it.
    // The control a select list's routing already pressed keeps the focus and
    // the pressed flags (its release comes here) but is not pressed twice.
    if (FFocus) {
      if (FFocus != pressedByPopup) FFocus->LeftButtonDown(Shift, X, Y);
    } else if (World) {
      bool taken = FHoverObject && World->ClickMapObject(FHoverObject, Shift, X, Y);
      // The own character must be idle: riding a public cart or ferry (a
      // busy value) the ride carries him, and a click on the ground neither
      // walks him nor asks for a walk.
      if (!taken && !FModal && World->HasScene() && !World->MapClickBlocked() &&
          vr_NowTime - FMapChangeTime > kMapChangeQuietMs && World->BusyValue() == 0 && World->Stage() == 3 && X >= 0 &&
          Y >= 0 && X < 800 && Y < 600)
        World->MapClick(button, Shift, X, Y);
    }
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
  // The route race: a right click on the map sprints.
  if (right && scene == 0 && vr_SceneCtrl && vr_SceneCtrl->FMapId == kRaceMap && vr_Role1 && vr_Role1->FSprintCount &&
      !vr_Role1->FSprinting && vr_MsgSender)
    vr_MsgSender->SendRaw(std::string("\x9B\x2A", 2));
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
      // The game takes the release; the press it ends is over for the
      // manager too, or the next press of the other button would wait for
      // a release that never comes.
      if (Button == MouseButton::Right) FPressed &= static_cast<uint8_t>(~4);
      if (Button == MouseButton::Left) FPressed &= static_cast<uint8_t>(~3);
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
  if (World->HasScene() && World->SceneKind() == kSceneBattlefield && World->InBattle()) {
    World->BattleMouseMove(Shift, X, Y);
    return;
  }
  // Choosing a camp of the faction battle: the camp buttons point, except the
  // one of the camp already chosen while it is under the mouse.
  Tsivo_FamousFight* fight = vr_FamousFight;
  Tvr_GrBasic* hover = HoverControl();
  if (fight && fight->FCamp >= 1 && fight->FCamp <= 3 && dynamic_cast<Tvr_Button*>(hover)) {
    for (Tvr_Button* b : fight->FCampButtons)
      if (b) b->SetCursorKind(8);
    Tvr_Button* current = fight->FCampButtons[fight->FCamp - 1];
    if (current && static_cast<Tvr_GrBasic*>(current) == hover) current->SetCursorKind(0);
  }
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

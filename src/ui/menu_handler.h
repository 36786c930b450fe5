#pragma once
// The window manager: the registered top-level windows in z-order, the
// control under the mouse (hover), the control with the keyboard (focus), the
// modal window and the open pop-ups. It paints every window once per frame
// with the tooltip, routes the main form's mouse and keyboard events to
// single controls, and applies deferred hide, show and free requests once per
// logic tick, so that a window can ask to be closed or freed from inside its
// own handler.
//
// It owns none of the windows: the form list, the queues and the pointer
// fields are references that unregistering or destroying a window clears.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/host.h"
#include "ui/gr_basic.h"
#include "ui/staff_sets.h"
#include "ui/z_order_list.h"

class TMarn_PopForm;
class Tvr_InputWorld;
class Tvr_PlainPic;

class Tvr_MenuHandler {
 public:
  Tvr_MenuHandler() = default;
  // Frees the windows still queued for freeing; registered windows are not freed.
  ~Tvr_MenuHandler();
  Tvr_MenuHandler(const Tvr_MenuHandler&) = delete;
  Tvr_MenuHandler& operator=(const Tvr_MenuHandler&) = delete;

  // --- Form list and focus ---------------------------------------------------
  // Appends Form at the top (no duplicate test).
  void RegisterForm(Tvr_GrBasic* Form);
  // Removes Form and clears focus, hover and last hover when Form contains
  // them; a modality Form holds ends. Nothing for a window that is not
  // registered.
  void UnregisterForm(Tvr_GrBasic* Form);
  bool IsRegistered(const Tvr_GrBasic* Form) const { return FForms.IndexOf(Form) >= 0; }
  // When Form is the modal window, modality ends (flag and window cleared,
  // as hiding through SetFormVisible does, without SetModal's release of a
  // replaced modal window); any other modal window stays. Hiding
  // (Tvr_GrBasic::SetVisible false), unregistering and destroying a window
  // come here.
  void EndModalOf(const Tvr_GrBasic* Form);
  // The keyboard focus leaves a control that is hidden, or the window it lies
  // in: keys typed afterwards must not reach an editor nobody sees.
  void DropFocusWithin(const Tvr_GrBasic* Control);
  // A window becomes modal again once a prompt or dialog opened over it is
  // answered: SetModal (true, Form) only while Form is registered and shown.
  // A window hidden, unregistered or replaced meanwhile is not made modal
  // (it would hold the modality unseen and the client would take no click);
  // the modality is then left as it is. True when Form was made modal.
  bool RestoreModal(Tvr_GrBasic* Form);
  // A dialog whose question another window's modality pushed aside, but
  // which still waits for the player's own answer: it stays hidden while any
  // window is modal, then ProcessQueues shows it again and makes it modal.
  // Making it modal meanwhile, unregistering or destroying it ends the wait.
  void ReturnModalLater(Tvr_GrBasic* Form);
  // Focuses Control, showing and raising the topmost registered window that
  // contains it; returns the previous focus.
  Tvr_GrBasic* SetFocus(Tvr_GrBasic* Control);
  // Focuses the hover control and raises its window (without showing it).
  void FocusHoverControl();
  // Shows or hides a registered Form; hiding (also of an unregistered one)
  // drops the focus, the hover and the modality that lie in it.
  void SetFormVisible(Tvr_GrBasic* Form, bool Visible);
  // Enters (On) or leaves modality; an old modal window is released first.
  void SetModal(bool On, Tvr_GrBasic* Form);
  void ResetInput();
  // The change of map: every registered dialog puts its open question away
  // unanswered (Tvr_Form::DropQuestion), before the modality is forgotten.
  void DropOpenQuestions();
  // Stores the mouse point; a new point restarts the tooltip's wait.
  void SetMousePos(int32_t X, int32_t Y);

  // --- Deferred requests -------------------------------------------------------
  void QueueShow(Tvr_GrBasic* Control) { FShowQueue.push_back(Control); }
  void CancelShow(Tvr_GrBasic* Control);
  void QueueHide(Tvr_GrBasic* Form) { FHideQueue.push_back(Form); }
  void CancelHide(Tvr_GrBasic* Form);
  void QueueFree(Tvr_GrBasic* Form) { FFreeQueue.push_back(Form); }
  // Once per logic tick: hides, then shows (focus and show), then frees
  // (unregister and destroy, each window once).
  void ProcessQueues();

  // --- Pop-ups --------------------------------------------------------------------
  // Hides the open pop-up, makes Control the open one and queues its showing
  // (nullptr closes without opening).
  void OpenPopup(Tvr_GrBasic* Control);
  void OpenScrollPopup(TMarn_PopForm* PopForm);

  // --- Frames ---------------------------------------------------------------------
  // The start of a drawn frame: when the hover changed and no control holds
  // the left button, MouseLeave of the old and MouseEnter of the new hover
  // control (one error guard: an error ends the pair and is ignored); then
  // last hover := hover and hover := nullptr.
  void BeginFrame();
  // Paints every registered window bottom to top, then the ticker, the
  // tooltip and the dragged item.
  void PaintAll();

  // --- Input (the main form's events) ------------------------------------------------
  void MouseDown(platform::MouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void MouseUp(platform::MouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y);
  void DblClick();
  void KeyDown(uint16_t& Key, TShiftState Shift);
  void KeyUp(uint16_t& Key, TShiftState Shift);
  void KeyPress(uint8_t Char);

  // --- The game's part of the routing ------------------------------------------------
  // The game around the windows; nullptr routes to the windows alone.
  Tvr_InputWorld* World = nullptr;
  // Staff id sets that, with the game-master flag, enable the game-master keys.
  TStaffSets StaffSets;
  // A click while the cursor is in action mode; true when it was consumed.
  bool CancelCursorAction(platform::MouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  // A press while the open pop-up is the suggestion list of a text prompt:
  // its scroll controls take it, any other press closes the list.
  void SuggestionPopupClick(platform::MouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  // The mouse-down of the controls alone (for the stage mini-games).
  void ClickControlAtMouse(platform::MouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  // The name of the server at Address from server.ini ("name*address[*...]"
  // lines); Name is left as it is when no line matches. False when the file
  // cannot be read.
  static bool LookupServerName(const std::string& Address, std::string& Name);
  // The global hot keys; true when a row ended the key's routing.
  bool HandleHotKey(uint16_t& Key, TShiftState Shift);
  // Alt+Z: repeats the last game-master command.
  void RepeatGmCommand();
  // Saves Frame (800x600) as the next free screenshot; the path, "" when none was saved.
  std::string SaveScreenshot(const Tvr_PlainPic& Frame);
  // The composed frame Alt+P saves (the back surface when unset).
  const Tvr_PlainPic* ScreenshotFrame = nullptr;

  // --- Helpers ----------------------------------------------------------------------
  // The hover, last hover and focus as controls (nullptr when they are not).
  Tvr_GrBasic* HoverControl() const { return Tvr_GrBasic::FromObject(FHoverObject); }
  Tvr_GrBasic* LastHoverControl() const { return Tvr_GrBasic::FromObject(FLastHover); }
  // The topmost registered window whose Contains (Control) is true.
  Tvr_GrBasic* TopWindowContaining(const Tvr_GrBasic* Control) const;
  const Tvr_ZOrderList& Forms() const { return FForms; }
  // Drops every reference to a control that is being destroyed.
  void ForgetControl(Tvr_GrBasic* Control);

  // Told by SetModal, before the modal state changes, of the window it is
  // given (also when leaving modality): the rule that closes an open
  // practice window when the shared OK/Cancel dialog holds the command
  // panel's pending command binds here.
  std::function<void(Tvr_GrBasic* Form)> OnModalChange;

  // --- Fields -----------------------------------------------------------------------
  std::vector<Tvr_GrBasic*> FShowQueue;
  std::vector<Tvr_GrBasic*> FHideQueue;
  std::vector<Tvr_GrBasic*> FFreeQueue;
  Tvr_GrBasic* FOpenPopup = nullptr;
  TMarn_PopForm* FOpenScrollPopup = nullptr;
  Tvr_ZOrderList FForms;
  // Bit 0: the left button holds the focus (moves go to it); bit 1: left
  // button down; bit 2: right button down.
  uint8_t FPressed = 0;
  // The hover may be a control or a map object: untyped, told apart through
  // Tvr_GrBasic::FromObject.
  void* FLastHover = nullptr;
  void* FHoverObject = nullptr;
  uint32_t FHoverTime = 0;  // tick of the last mouse movement
  // Counts the frames drawn: a control not drawn in the frame before this one
  // was hidden meanwhile.
  uint32_t FPaintSerial = 0;
  Tvr_GrBasic* FFocus = nullptr;
  Tvr_GrBasic* FModalForm = nullptr;
  Tvr_GrBasic* FDragSource = nullptr;
  int32_t FFormCount = 0;
  int32_t FMouseX = 0;
  int32_t FMouseY = 0;
  uint8_t FModal = 0;
  uint8_t FWorldMapOpen = 0;
  uint8_t FMazeMapOpen = 0;
  uint32_t FMapChangeTime = 0;
  // The siege map (9601..9613) the NPC talk chose for the siege entries.
  int32_t SiegeMap = 0;
  // Game-master values: the headquarters scene and seconds of the Home key's
  // request, and the last game-master command for its repeat.
  int32_t FGmSceneNo = 0;
  int32_t FGmSeconds = 0;
  std::string FGmLastText;
  int32_t FGmLastTarget = 0;
  int32_t FGmLastValue = 0;
  uint8_t FGmLastCommand = 0;
  uint8_t FGmLastByte = 0;
  // The item whose icon follows the mouse this frame (set by the dragged slot while it draws).
  uint16_t FDraggedItem = 0;

 private:
  // Steps of MouseDown; each returns true when the press ends there.
  // Pressed is the control a select list's routing already gave the press
  // to (nullptr when none).
  bool PopupMouseDown(platform::MouseButton Button, TShiftState Shift, int32_t X, int32_t Y, Tvr_GrBasic*& Pressed);
  bool ActionModeMouseDown(platform::MouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  bool ActivityMouseDown(platform::MouseButton Button, TShiftState Shift, int32_t X, int32_t Y, int32_t Scene);
  void CloseScrollPopupSlot() {
    FOpenScrollPopup = nullptr;
    FOpenScrollPopupControl = nullptr;
  }
  static void Drop(std::vector<Tvr_GrBasic*>& Queue, const Tvr_GrBasic* Control);
  // The show queue's step for one entry: SetFocus, unless a control inside
  // the entry already has the focus.
  void ShowQueued(Tvr_GrBasic* Control);
  // The open scrolling pop-up as a control, to recognise it while it is destroyed.
  Tvr_GrBasic* FOpenScrollPopupControl = nullptr;
  // The queue being worked through by ProcessQueues (entries destroyed meanwhile are cleared).
  std::vector<Tvr_GrBasic*>* FProcessing = nullptr;
  // The dialogs waiting to take the modality back, oldest first.
  std::vector<Tvr_GrBasic*> FModalReturns;
};

// The one window manager; none before the first surface initialisation.
extern Tvr_MenuHandler* MenuHandler;

// Milliseconds of rest before the tooltip shows.
inline constexpr uint32_t kHintDelayMs = 400;

#pragma once
// The mouse cursor's state: the kind shown, the pending target pick that the
// next map click performs, what the mouse carries, the action mode that holds
// clicks back while an action runs, a one-shot timer, and the small state of
// the practice, study and gathering activities that drive the cursor.
//
// Kind N shows the cursor loaded into slot N of the cursor table; kind 0 is
// the standard arrow; negative kinds are standard shapes: -7 the vertical
// sizing shape, the others show as the arrow. The cursor is drawn in
// software as the last layer of every frame (DrawSoftware), so animated
// cursors and the dragged icon need no window-system cursor.
//
// What the cursor asks of features built elsewhere (the own character, the
// scene, the command panel) goes through the optional hooks of TCursorWorld;
// an unset hook counts as "no such thing".
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/geometry.h"
#include "ui/cursor_file.h"

class TMarn_ItemNpc;
class Tvr_GrBasic;
class Tvr_PlainPic;

struct TCursorWorld {
  // The hover is an NPC that suits the armed target item (kinds 23/24).
  std::function<bool()> TargetTest;
  // Kind of the NPC under the mouse, 0 when the hover is no NPC.
  std::function<int32_t()> HoverNpcKind;
  // The control bar's chat editor is focused (when the bar is visible).
  std::function<void()> FocusChatEditor;
  // The placed map object under the mouse, nullptr when none.
  std::function<TMarn_ItemNpc*()> PlacedObjectAtMouse;
  // Id of the man under the mouse, 0 when the hover is no man.
  std::function<int32_t()> HoverManId;
  // A held ground item or remains is dropped at the mouse point.
  std::function<void(int32_t X, int32_t Y)> DropHeld;
  // The ship invitation window is shown again.
  std::function<void()> ShowShipInvitation;
  // The self-made martial-art window's answer to the combined-skill question.
  std::function<void(bool OK, int32_t Tag)> CombinedSkillAnswer;
  // The item window of the bag (nullptr while it does not exist).
  std::function<Tvr_GrBasic*()> ItemWindow;
};

class Tvr_Cursor {
 public:
  // Action timeout 5000; loads the standard cursors.
  Tvr_Cursor();

  // Sets the shown cursor (0: the standard arrow).
  void ApplyCursor(int32_t AKind);
  // Nothing while locked or for the current kind; shows the arrow in suspension mode 2.
  void SetKind(int32_t Value);
  // Leaving action mode returns to the arrow.
  void SetActionMode(bool On);
  void SetDragging(uint8_t Flag) { Holding = Flag; }
  void SetCounter(int32_t Value) { Counter = Value; }
  void SetActionParams(uint16_t Value1, uint16_t Value2, uint8_t Value3);
  void StartTargetPick(std::function<void(int32_t Button, uint32_t Shift)> Callback);
  // An item use arms its action under the lock (a pending pairing request
  // keeps its own lock); EndActionLock lifts that lock again and tells
  // whether it was set.
  void LockForAction();
  bool EndActionLock();
  // Loads a file of the cursor folder into Slot, shows it and enters action mode.
  void LoadCursorFile(int32_t Mode, int32_t Slot, const std::string& FileName);
  // Loads a file of the cursor folder into Slot without showing it.
  void LoadSlotFile(int32_t Slot, const std::string& FileName) { LoadSlot(Slot, FileName); }
  // Hidden: a stage mini-game hides the screen cursor.
  uint8_t Hidden = 0;
  // A one-shot timer of LengthMs; ignored for 0.
  void StartTimer(int32_t LengthMs, std::function<void(int32_t ElapsedMs)> Callback);
  void Reset();

  void LoadCursors();
  void LoadToolCursors(int32_t ItemId);
  void LoadTargetCursors(int32_t ItemId);
  void LoadNpcCursor(int32_t NpcKind);
  void LoadEffectCursor(int32_t Index);

  // Once per frame: the timer, then the kind from the hover (HasHover false
  // when nothing is under the mouse; HoverKind is a hover widget's cursor kind).
  void Update(bool HasHover, bool HoverIsWidget, int32_t HoverKind);
  // Left click while a pick was pending (the window manager cleared the flag).
  void ClickAction(int32_t Button, uint32_t Shift, int32_t X, int32_t Y);
  // Right click while a pick was pending.
  void CancelAction();
  // Right click on the empty map without a pending pick.
  void ResumeAction();
  // Study progress (kinds 47, 65, 67): one notice per 5 s at most.
  void ProgressTick();
  // True inside the safe rectangle of the current sea map (map point).
  bool InSafeZone(int32_t X, int32_t Y) const;
  // Starts (1) or continues (0) work with a profession skill; true when it begins.
  bool StartSkillWork(int32_t Start);
  // The server's answer to a use request.
  void UseResult(int32_t Result);
  // The end of an action's time, by kind.
  void FinishAction();

  // The cursor of the shown kind at (MouseX, MouseY) onto Surface; nothing
  // while Hidden.
  void DrawSoftware(Tvr_PlainPic& Surface, int32_t MouseX, int32_t MouseY) const;
  // While an item is dragged (holding and drag-icon flags), the item
  // pictures' drag surface on the screen at the mouse less 18 on both axes
  // (after the flip).
  void DrawDraggedItem(int32_t MouseX, int32_t MouseY) const;
  // The screen rectangle DrawDraggedItem and DrawSoftware may cover at that mouse
  // point (not clipped to the screen).
  TRect DrawnBounds(int32_t MouseX, int32_t MouseY) const;
  // The picture of a slot (nullptr when none was loaded).
  const TCursorAnimation* SlotCursor(int32_t Slot) const;
  // The kind the screen shows (0 for the arrow).
  int32_t Shown() const { return FShown; }

  // --- Fields, in declaration order -----------------------------------------
  uint8_t Holding = 0;
  uint8_t DragIcon = 0;
  uint8_t ActionMode = 0;
  int32_t LastActionKind = 0;
  int32_t Kind = 0;
  void* HeldMapItem = nullptr;
  std::function<void(int32_t Button, uint32_t Shift)> OnPick;
  int32_t ActionTimeout = 5000;
  uint16_t ActionParam1 = 0, ActionParam2 = 0;
  uint8_t ActionParam3 = 0;
  int32_t Counter = 0;
  // The activity running in the background (1 the practice window, 2
  // gathering work, 3 timed practice, the furnace or advanced work), saved by
  // the game-hall command when it tidies the cursor. Leaving the hall or the
  // end of a stage mini-game started there resumes it by this code and
  // clears it; while it is 1 a practice result leaves the cursor alone.
  uint8_t SuspendMode = 0;
  std::function<void(int32_t ElapsedMs)> OnTimer;
  uint8_t PickPending = 0;
  // The command panel's wait for its command 3000 (inner-force practice):
  // accepted only 5000 ms or more after this tick, which it then sets to now.
  uint32_t CommandWaitTick = 0;
  uint32_t StartTick = 0;
  uint8_t BeltSlot = 255;
  uint32_t LastProgressTick = 0;
  uint32_t LastThrowTick = 0;
  int32_t EventActionLength = 0;
  // The lock: while set the kind does not change and Reset does nothing.
  // kLockPairing while a pairing request between the own man and another is
  // pending (set and cleared by its message); kLockAction while an item use's
  // armed action waits for its click, until that action ends or is
  // cancelled, or the map changes.
  static constexpr uint8_t kLockPairing = 1, kLockAction = 2;
  uint8_t Locked = 0;
  uint8_t StudyState = 0;
  uint8_t WorkStep = 0;
  uint8_t WorkAreaKind = 0, WorkAreaNo = 0;
  uint16_t ItemId = 0;
  uint8_t TimerActive = 0;
  // The launch point of a ship the own man puts to sea from an outdoor map.
  // No command of the panel picks one, so it stays (0, 0) and the own ship
  // starts at the own man's position.
  int32_t FKeptMapX = 0, FKeptMapY = 0;

  TCursorWorld World;

 private:
  // Loads a file (a name under the data root) into a slot; a missing or
  // unreadable file leaves the slot without a cursor of its own.
  void LoadSlot(int32_t Slot, const std::string& FileName);
  // The closing step of ClickAction for the kinds that did not end earlier.
  void CloseClick();
  // The action ends: the scene's action flag, the action mode and the
  // scene's pending effect.
  void EndAction();
  // After a use answer or an action's end: go on with profession work, or end.
  void AfterAction();
  std::map<int32_t, TCursorAnimation> FSlots;
  int32_t FShown = 0;
  uint32_t FShownSince = 0;
};

// The one cursor; none before the shared dialogs are created.
extern Tvr_Cursor* vr_Cursor;

#pragma once
// What the window manager's input routing asks of the game around the
// windows: the stage controller, the scene and its mini-games, the battle,
// the own character, the map objects under the mouse and the control bar.
// The game binds one implementation (Tvr_MenuHandler::World) when the stage
// controller exists; every operation has a neutral default, so a partial
// bridge routes what it knows and leaves the rest alone.
//
// Without a bound world the window manager routes to the windows alone (the
// toolkit's own use before the game starts).
#include <cstdint>
#include <string>

#include "ui/gr_basic.h"

class Tvr_InputWorld {
 public:
  virtual ~Tvr_InputWorld() = default;

  // --- Stage controller and scene -------------------------------------------
  virtual bool HasStageCtrl() { return true; }
  // A hand-over to another server is in progress.
  virtual bool ServerSwitching() { return false; }
  virtual int32_t Stage() { return 3; }
  virtual void LeaveStage() {}
  virtual bool HasScene() { return true; }
  // 0 outdoor map, 2 battlefield, 3 stage mini-game, 4 dice table, 5 shipyard, ...
  virtual int32_t SceneKind() { return 0; }
  virtual bool InBattle() { return false; }
  virtual int32_t BattleKind() { return 0; }
  virtual bool GameMaster() { return false; }
  // The own man's id (staff sets A..C, E, F) and the own character's id (set D).
  virtual int32_t OwnManId() { return 0; }
  virtual int32_t OwnRoleId() { return 0; }

  // --- Mouse to the world ------------------------------------------------------
  // Scene kinds 3 and 4 and the preview bar of kind 10.
  virtual void StageMouseDown(int32_t /*Button*/, TShiftState, int32_t, int32_t) {}
  virtual void StageMouseUp(int32_t /*Button*/, TShiftState, int32_t, int32_t) {}
  virtual void StageMouseMove(TShiftState, int32_t, int32_t) {}
  virtual void DiceMouseDown(int32_t /*Button*/, TShiftState, int32_t, int32_t) {}
  virtual void DiceMouseUp(int32_t /*Button*/, TShiftState, int32_t, int32_t) {}
  virtual void DiceMouseMove(TShiftState, int32_t, int32_t) {}
  // The scene editors and builders of kinds 5..12 that follow the mouse and buttons.
  virtual void SceneMouseDown(int32_t /*Button*/, TShiftState, int32_t, int32_t) {}
  virtual void SceneMouseUp(int32_t /*Button*/, TShiftState, int32_t, int32_t) {}
  virtual void SceneMouseMove(TShiftState, int32_t, int32_t) {}
  // The battle-mode input relay; true from MouseDown when a battle menu is active.
  virtual bool BattleRelayMouseDown(int32_t /*Button*/, TShiftState, int32_t, int32_t) { return false; }
  virtual void BattleRelayMouseUp(int32_t /*Button*/, TShiftState, int32_t, int32_t) {}
  virtual void BattleRelayMouseMove(TShiftState, int32_t, int32_t) {}
  virtual void BattleRelayKeyDown(uint16_t& /*Key*/, TShiftState) {}
  // Battle on the battlefield.
  virtual void BattleClick(int32_t /*X*/, int32_t /*Y*/, int32_t /*Button*/) {}
  virtual void BattleMouseUp(int32_t /*Button*/, TShiftState, int32_t, int32_t) {}
  virtual void BattleMouseMove(TShiftState, int32_t, int32_t) {}
  virtual void BattleDblClick() {}
  virtual void BattleKeyDown(uint16_t& /*Key*/, bool /*ShiftA*/) {}
  virtual void BattleKeyUp(uint16_t& /*Key*/, TShiftState) {}
  virtual void StageKeyDown(uint16_t& /*Key*/, TShiftState) {}
  // The light-effect preview bar (scene kind 10) scrolls by key.
  virtual void PreviewKeyScroll(uint16_t /*Key*/) {}
  // The game master's answer to "总坛场景-秒数" (scene and seconds).
  virtual void HeadquartersTimeEntered(bool /*Ok*/, const std::string& /*Text*/) {}
  // The ship control panel, while visible, gets the key; true when it is the focus.
  virtual bool ShipPanelKeyDown(uint16_t& /*Key*/, TShiftState) { return false; }
  // The ship control panel is shown (it keeps F1..F6 for its command buttons).
  virtual bool ShipPanelShown() { return false; }
  // The ship-part stock window of the shipyard takes the arrow keys.
  virtual void StockKey(uint16_t /*Key*/) {}
  // The furnishing editors (scene kinds 7, 9) and the sea editor (12) scroll
  // their view: 1 up, 2 down, 3 left, 4 right.
  virtual void EditorScroll(int32_t /*Direction*/) {}
  virtual void StageKeyUp(uint16_t& /*Key*/, TShiftState) {}
  // The open cross-server table window lets clicks reach only itself, its
  // three buttons and the channel button (and anything while the shared text
  // prompt is shown): true when it held this click back.
  virtual bool ActivityClick(int32_t /*Button*/, TShiftState, int32_t, int32_t) { return false; }
  // The parts of a click held back by the cursor's action mode that belong to
  // other windows: a button of the control bar or of the whisper-target
  // window gets the press, and an open furnace window interrupts its
  // synthesis. True when consumed.
  virtual bool CancelCursorAction(int32_t /*Button*/, TShiftState, int32_t, int32_t) { return false; }
  // While the practice window is open only it, its four buttons and the
  // control bar's channel button take clicks.
  virtual bool PracticeClickTarget(const Tvr_GrBasic* /*Hover*/) { return false; }
  // A button of the control bar (it still works during gathering work).
  virtual bool IsBarButton(const Tvr_GrBasic* /*Hover*/) { return false; }
  // The own man's state (1: busy with a step of his work).
  virtual int32_t OwnManState() { return 0; }
  // The work areas' own gathering work ends.
  virtual void StopGatheringWork() {}
  // A left click on a map object under the mouse (HoverObject is not a
  // control); false when the object passes the click on to the empty map.
  virtual bool ClickMapObject(void* /*HoverObject*/, TShiftState, int32_t, int32_t) { return false; }
  // A placed map object (cursor kind 63 keeps its pick on one).
  virtual bool IsPlacedMapObject(void* /*HoverObject*/) { return false; }
  // A click on the empty map is refused while the scene blocks it.
  virtual bool MapClickBlocked() { return false; }
  // The own man walks (or jumps, or steers) to the map point of (X, Y).
  virtual void MapClick(int32_t /*Button*/, TShiftState, int32_t, int32_t) {}
  // A right click on a map object; false when nothing took it.
  virtual bool RightClickMapObject(void* /*HoverObject*/, TShiftState, int32_t, int32_t) { return false; }
  // Ground items and remains carried by the mouse; true when one was dropped.
  virtual bool DropCarried(int32_t /*X*/, int32_t /*Y*/) { return false; }
  virtual void FollowerDblClick() {}
  // Text of the desktop clipboard, in GBK.
  virtual std::string ClipboardText() { return {}; }
  // The control bar's chat editor and its bar.
  virtual class Tvr_Editor* ChatEditor() { return nullptr; }
  virtual bool ControlBarVisible() { return false; }
  virtual void SetCtrlHeld(bool /*Held*/) {}
  virtual void SetCameraScroll(int32_t /*Direction*/) {}
  virtual bool ArrowKeysScroll() { return false; }
  // The own character's busy value, the public vehicle he rides (arrow keys
  // act at 0 or from 500 on, the ferries).
  virtual int32_t BusyValue() { return 0; }
  virtual void ClearHistory() {}
  virtual bool WorldMapWindow(const Tvr_GrBasic* /*Control*/) { return false; }
  virtual bool MazeMapWindow(const Tvr_GrBasic* /*Control*/) { return false; }
  virtual Tvr_GrBasic* WorldMapForm() { return nullptr; }
  virtual Tvr_GrBasic* MazeMapForm() { return nullptr; }

  // --- Hot keys ------------------------------------------------------------------
  // The assistant's own hot keys; true when one matched.
  virtual bool AssistantHotKey(uint16_t /*Key*/, TShiftState) { return false; }
  virtual void EscToggle() {}
  virtual void SetAltF4() {}
  virtual void StepLogDisplayMode() {}
  virtual int32_t OwnMapNumber() { return 0; }
  virtual void OpenWorldMap() {}
  virtual void TryJump() {}
  virtual int32_t GmTarget() { return 0; }
  // The game-master window's last typed name: every command request carries it.
  virtual std::string GmText() { return {}; }
  virtual void UseSkillHotkey(int32_t /*Number*/) {}
  virtual void SelectSkillHotkey(int32_t /*Number*/) {}
  // Command number of tag button 1..8 of the control bar; -1 when none.
  virtual int32_t TagButtonCommand(int32_t /*Index*/) { return -1; }
  virtual void PressTagButton(int32_t /*Index*/) {}
  virtual void OpenGmWindow() {}
  virtual void FlipGmFlag() {}
  virtual void GotoScenePoint(int32_t /*Scene*/, int32_t /*X*/, int32_t /*Y*/) {}
  virtual void RunEventByNumber(int32_t /*Number*/) {}
  virtual void F12Key() {}
  virtual void UseItemShortcut(int32_t /*Slot*/, int32_t /*X*/, int32_t /*Y*/) {}
  virtual bool PracticeWindowOpen() { return false; }
  virtual void PressBarButton(int32_t /*Index*/, int32_t /*X*/, int32_t /*Y*/) {}
  virtual void StepTagPage(int32_t /*Delta*/) {}
  virtual void StepShortcutPage(int32_t /*Delta*/) {}
  virtual void ShortcutPageEnd(bool /*Last*/) {}
  virtual std::string GmCommandName(uint8_t /*Command*/) { return {}; }
  // Game-master commands 17 and 19 of the repeat key act on the scene.
  virtual void GmBattleRepeat(int32_t /*Target*/) {}
  virtual void GmDisplayRepeat(bool /*StaffA2*/) {}
  // Screenshot: the local date-time text, the server's address ("" when not
  // connected), the second-server flag, the battle number.
  virtual std::string DateTimeText() { return {}; }
  virtual std::string ServerAddress() { return {}; }
  virtual bool SecondServer() { return false; }
  virtual int32_t BattleNumber() { return 0; }
  // Told of every saved screenshot (after the companion's side record).
  virtual void ScreenshotSaved(const std::string& /*Path*/, bool /*InBattle*/) {}
};

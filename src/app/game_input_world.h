#pragma once
// The game as the window manager's input routing sees it: the stage
// controller, the scene, the battle, the own character and the game windows.
// A question the game does not answer here keeps the neutral answer of
// Tvr_InputWorld.
#include <cstdint>
#include <string>

#include "ui/input_world.h"

class Tvr_GameInputWorld : public Tvr_InputWorld {
 public:
  bool HasStageCtrl() override;
  bool ServerSwitching() override;
  int32_t Stage() override;
  void LeaveStage() override;
  bool HasScene() override;
  int32_t SceneKind() override;
  bool InBattle() override;
  bool GameMaster() override;
  int32_t OwnManId() override;
  int32_t OwnRoleId() override;

  std::string ClipboardText() override;
  Tvr_Editor* ChatEditor() override;
  bool ControlBarVisible() override;
  void SetCtrlHeld(bool Held) override;
  void SetAltF4() override;
  // The camera's keyboard scroll state and the option that lets the arrows set it.
  void SetCameraScroll(int32_t Direction) override;
  bool ArrowKeysScroll() override;
  int32_t BusyValue() override;
  void ClearHistory() override;
  bool WorldMapWindow(const Tvr_GrBasic* Control) override;
  bool MazeMapWindow(const Tvr_GrBasic* Control) override;
  Tvr_GrBasic* WorldMapForm() override;
  Tvr_GrBasic* MazeMapForm() override;

  // Esc in the game: the six bar buttons slide, the bar's upper panel and
  // compact layout flip, and the second log takes one more step when it
  // stands at 1, then its usual step.
  // In the arena battle Esc first leaves the HUD's learning mode.
  void EscToggle() override;
  // F1..F8 (Index 1..8) and Ctrl+Up / Ctrl+Down on the control bar's tags.
  int32_t TagButtonCommand(int32_t Index) override;
  void PressTagButton(int32_t Index) override;
  void StepTagPage(int32_t Delta) override;
  void StepShortcutPage(int32_t Delta) override;
  void ShortcutPageEnd(bool Last) override;
  // Alt+Space: the log's display modes 1, 2, 3 in turn, framed in mode 2.
  void StepLogDisplayMode() override;
  int32_t OwnMapNumber() override;
  // The assistant's chords, during a battle.
  bool AssistantHotKey(uint16_t Key, TShiftState Shift) override;
  void OpenWorldMap() override;
  int32_t GmTarget() override;
  std::string GmText() override;
  void OpenGmWindow() override;
  std::string GmCommandName(uint8_t Command) override;
  void GmBattleRepeat(int32_t Target) override;
  void GmDisplayRepeat(bool StaffA2) override;
  // F12 in the game: a game master's setting\Setting.ini is read again;
  // the assistant shows or hides.
  void F12Key() override;
  // F9 of a trace game master: the battle's trace of the NPC lives on or off.
  void FlipGmFlag() override;

  // The running stage mini-game and the dice tables take the mouse and the
  // keys (scene kinds 3 and 4); the game master's jump prompt answers the scene.
  void StageMouseDown(int32_t Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void StageMouseUp(int32_t Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void StageMouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void DiceMouseDown(int32_t Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void DiceMouseUp(int32_t Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void DiceMouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void StageKeyDown(uint16_t& Key, TShiftState Shift) override;
  // The arrangement scenes (game_input_world_npcs.cpp): the house interior
  // keeps the mouse point; while arranging, presses place and the arrow
  // keys scroll.
  void SceneMouseDown(int32_t Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void SceneMouseUp(int32_t Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void SceneMouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void StockKey(uint16_t Key) override;
  bool ShipPanelKeyDown(uint16_t& Key, TShiftState Shift) override;
  bool ShipPanelShown() override;
  void PreviewKeyScroll(uint16_t Key) override;
  void HeadquartersTimeEntered(bool Ok, const std::string& Text) override;
  void EditorScroll(int32_t Direction) override;
  void StageKeyUp(uint16_t& Key, TShiftState Shift) override;
  // The open cross-server table lets clicks reach only itself, its buttons and
  // the channel button (anything while the shared text prompt is shown).
  bool ActivityClick(int32_t Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void GotoScenePoint(int32_t Scene, int32_t X, int32_t Y) override;
  void RunEventByNumber(int32_t Number) override;

  // -- The battle mode (game_input_world_battle.cpp) --------------------------------
  // Every mouse and key event reaches the battle input relay first; a press
  // goes no further while the battle pop-up is open.
  bool BattleRelayMouseDown(int32_t Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void BattleRelayMouseUp(int32_t Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void BattleRelayMouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void BattleRelayKeyDown(uint16_t& Key, TShiftState Shift) override;
  // The battlefield's mouse and keys go to the battlefield manager.
  void BattleClick(int32_t X, int32_t Y, int32_t Button) override;
  void BattleMouseUp(int32_t Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void BattleMouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void BattleDblClick() override;
  void BattleKeyDown(uint16_t& Key, bool ShiftA) override;
  void BattleKeyUp(uint16_t& Key, TShiftState Shift) override;
  // Alt+F1..F12 (Number 0..11): the unique-art hot keys; Ctrl+F1..F12 the
  // weapon hot keys.
  void UseSkillHotkey(int32_t Number) override;
  void SelectSkillHotkey(int32_t Number) override;
  // The running battle's kind and number (the battle-start message's), for
  // a game master's screenshot folder.
  int32_t BattleKind() override;
  int32_t BattleNumber() override;

  std::string DateTimeText() override;
  std::string ServerAddress() override;
  bool SecondServer() override;

  // -- Map objects under the mouse (game_input_world_npcs.cpp) --------------------
  // A visible NPC of the map is selected and the own horse is mounted or
  // left; while the scene blocks interaction (a battle or a change of map
  // awaited, the world not ready, a map event waiting for the server) both
  // pass the click on to the empty map. Other objects answer by their kind.
  bool ClickMapObject(void* HoverObject, TShiftState Shift, int32_t X, int32_t Y) override;
  // A right click: a child opens the children menu, the own horse its naming
  // window (not while a window is modal, nor while interaction is blocked).
  bool RightClickMapObject(void* HoverObject, TShiftState Shift, int32_t X, int32_t Y) override;
  // A double click on a follower: the own mercenary opens its window.
  void FollowerDblClick() override;
  // The object under the mouse is one of the placed map objects.
  bool IsPlacedMapObject(void* HoverObject) override;

  // -- A click on the empty map (game_input_world_map_click.cpp) -------------------
  // The own man walks (or leaps, while the leap is armed) to the clicked point
  // by the scene's kind of ground; refused with a log line while he is
  // paralysed, sealed or unconscious.
  void MapClick(int32_t Button, TShiftState Shift, int32_t X, int32_t Y) override;
  // While a battle request awaits its battle, or a scene effect runs or is
  // waited for, a click on the empty map does nothing.
  bool MapClickBlocked() override;
  // Alt+J on the outdoor map out of battle, on foot, neither on a cart nor
  // a ship and at rest: with a jump item worn or inner force above 4 the
  // next map click leaps and the control bar takes the focus; else the
  // notice "内力不足".
  void TryJump() override;

  // -- Ground items and remains under the mouse (game_input_world_items.cpp) ------
  // A left press on a ground item or remains begins its drag (a stall good
  // is visited instead); true when the hover object was one.
  static bool PressGroundThing(void* HoverObject);
  // The hover object is a live ground item or remains.
  static bool IsGroundThing(const void* HoverObject);
  // The release of the left button: the dragged ground item or remains is
  // dropped onto the window manager's hover object.
  bool DropCarried(int32_t X, int32_t Y) override;
  // The drop itself, also run when the cursor is reset during a drag; true
  // when a ground item or remains was carried.
  static bool DropHeldThing();

  // -- Clicks while an activity holds the mouse (game_input_world_actions.cpp) ----
  // A click held back by the cursor's action mode: a button of the control
  // bar (its own or one of the six system buttons) or of the whisper-target
  // window still takes it, and while the alchemy furnace is open the click
  // ends its refining.
  bool CancelCursorAction(int32_t Button, TShiftState Shift, int32_t X, int32_t Y) override;
  // While the practice window is open only it, its close, scroll and thumb
  // controls and the control bar's channel button take clicks.
  bool PracticeClickTarget(const Tvr_GrBasic* Hover) override;
  // A button of the control bar or one of the six system buttons (they
  // still work during gathering work).
  bool IsBarButton(const Tvr_GrBasic* Hover) override;
  // The own man's action state (1 walking).
  int32_t OwnManState() override;
  // The work areas' own gathering work ends.
  void StopGatheringWork() override;
  // Alt+1..Alt+8: the item shortcut slot is right-clicked (its item used).
  void UseItemShortcut(int32_t Slot, int32_t X, int32_t Y) override;
  // Ctrl+1..Ctrl+5 (not while the practice window is open): the system
  // button of that number is pressed.
  bool PracticeWindowOpen() override;
  void PressBarButton(int32_t Index, int32_t X, int32_t Y) override;
};

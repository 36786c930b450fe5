#pragma once
// The scene controller: the one controller of the game world, alive while the
// game stage is. It holds the identity and kind of the current scene, the
// game calendar and daylight values, the pending scene effects, the hosting
// state of stage mini-games and dice tables, the battle start bookkeeping and
// small state values that other features keep here because it lives exactly
// as long as the world.
//
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "world/scene/keld_effect.h"
#include "world/scene/keld_event_source.h"

class Tvr_PlainPic;
class TParticleSystem;
class TKeld_Work;

class Tvr_SceneCtrl {
 public:
  Tvr_SceneCtrl();
  ~Tvr_SceneCtrl();
  Tvr_SceneCtrl(const Tvr_SceneCtrl&) = delete;
  Tvr_SceneCtrl& operator=(const Tvr_SceneCtrl&) = delete;

  // -- Fields, in the order of the controller's record ----------------------
  // Ticks are vr_NowTime milliseconds, compared through unsigned differences.
  uint8_t FBattleAsked = 0;     // a scene effect's battle request awaits its start
  uint8_t FChangeAsked = 0;     // a scene-change request awaits the new map
  uint32_t FBattleAskTime = 0;  // tick of the last battle request of a scene effect
  uint32_t FDayStepTime = 0;    // daylight blending reference tick
  uint32_t FClockTick = 0;      // tick of the last game-time synchronisation
  int32_t FStageGame = 0;       // the running stage mini-game
  uint16_t FMapId = 0;          // the current map
  // The scene forbids fire (the campfire items).
  uint8_t FNoFire = 0;
  uint8_t FWaitWorld = 0;                      // waiting for the world-ready message (49)
  uint16_t FAskMap = 0, FAskX = 0, FAskY = 0;  // target of the pending scene change
  uint8_t FAskDir = 0;
  uint32_t FAskTime = 0;      // tick of the last scene-change request or re-request
  uint32_t FMapTime = 0;      // tick of the last scene change
  uint32_t FGameEndTime = 0;  // tick at which the last stage mini-game ended
  // 0 outdoor tile map, 1 scene, 2 battlefield, 3 stage mini-game, 4 dice
  // table, 5 shipyard, 6 headquarters, 7 headquarters furnishing, 8 house,
  // 9 house furnishing, 10 light-effect preview, 11 light-effect workshop,
  // 12 sea-headquarters zone editing.
  uint8_t FSceneKind = 0;
  int32_t FDiceKind = 0;   // 0 single-player dice, 1 team dice
  int32_t FMusicKind = 0;  // background-music kind now playing, 1..4
  // Origin of the current map inside its region's combined map, in pixels.
  int32_t FMapOriginX = 0, FMapOriginY = 0;
  // The pending scene effects (scene_ctrl_effects.cpp): owned copies, index
  // 0 runs next; the source of each, only referenced; their count, always
  // the length of both.
  std::vector<TKeld_EventSource> FEffectSources;
  std::vector<std::unique_ptr<TKeld_Effect>> FEffects;
  int32_t FEffectCount = 0;
  uint8_t FEffectRunning = 0;  // the head of the queue runs or is waited for
  uint32_t FLight = 0;         // light level, 64 = neutral
  uint8_t FThunder = 0;        // thunder flashes are on
  uint32_t FFlashTime = 0;     // tick of the last flash step, 0 = none
  int32_t FFlashCount = 0;     // flash steps of the current burst
  uint32_t FTint = 0;          // tint colour (5-6-5), 0 = none
  uint16_t FYear = 0;
  uint8_t FMonth = 0, FDay = 0, FHour = 0, FQuarter = 0;  // 0..11, 0..29, 0..11, 0..7
  uint32_t FRestTime = 0;                                 // tick at which the overnight rest began
  uint32_t FActionTime = 0;                               // tick at which the current timed cursor action began
  uint8_t FActionOn = 0;                                  // a timed cursor action runs
  std::string FOrgMemberName;                             // GBK; the member of the last organisation command
  uint8_t FExpelAsked = 0;
  uint8_t FBattleSent = 0;    // a battle start request left since the world was built
  uint8_t FSavedWeather = 0;  // 0 nothing saved, 1 was on, 2 was off
  uint8_t FOnHouseLand = 0;
  uint8_t FInHouse = 0;
  // Tick at which the own Q-pet's current errand, play or training began:
  // its windows and the server's answers set it, the pet's return request
  // is timed from it.
  uint32_t FPetTime = 0;
  // The last person found by a search (the search item, the own search and
  // the pet's): its position in map pixels (-2000 each where it may not be
  // shown), its map and the tick it was found. The world map shows it as a
  // green dot for 60 s and then sets the tick to 0.
  int32_t FFoundX = 0, FFoundY = 0;
  uint16_t FFoundMap = 0;
  uint32_t FFoundTime = 0;
  uint8_t FSavedSceneKind = 0;
  uint32_t FLastOutdoorMap = 0;
  struct TRoleChoice {
    int32_t ManId = 0;
    int32_t RoleNumber = 0;
    uint8_t Byte1 = 0;
    uint8_t Byte2 = 0;
  };
  std::array<TRoleChoice, 80> RoleKindSlots{};  // entries 1..80
  // The NPC contest team: entries 1..10 at [n - 1], each a man id and the
  // role (1..36, 0 none) he picked; the contest messages write them.
  struct TContestPick {
    int32_t ManId = 0;
    uint8_t Role = 0;
  };
  std::array<TContestPick, 10> ContestPickSlots{};
  std::vector<int32_t> FTableSeats;  // player ids at the own game-hall table
  uint8_t FTableNo = 0;
  uint8_t FTableMinutes = 0;
  // The stake of the running table or arena race: its currency (1 "苍岚币",
  // 2 "娱乐币", 0 none), written by the game hall's table start and by the
  // arena's table record, and the arena's stake amount per place.
  uint8_t FStakeKind = 0;
  uint32_t FStakeAmount = 0;
  uint8_t FWeatherOn = 0;
  uint8_t FObjectBattle = 0;
  // The game hall's presses on the practice window: the tick of the last
  // one, and whether there was one since the world was built.
  uint32_t FPracticePressTime = 0;
  uint8_t FPracticePressed = 0;

  // -- Queries ---------------------------------------------------------------
  // True when both maps lie in the same map group.
  bool IsSameMapGroup(int32_t MapA, int32_t MapB) const;
  // Sets FMapOriginX and FMapOriginY for FMapId; (0, 0) for maps without a place.
  void LookUpMapOrigin();
  // The school-contest sign-up refusals: true when BattleNo is the contest
  // battle of the own school, or the NPC is a contest sign-up NPC (kind 21
  // "门派比武", kind 22 a name ending in "门派比武报名"); never while the
  // faction manager's sign-up switch is on.
  bool IsContestSignUpClosed(int32_t BattleNo) const;
  bool IsContestNpcClosed(int32_t Kind, const std::string& NpcName) const;
  // Leaves the battle mode through the battlefield manager.
  void LeaveBattle();

  // -- Sea, game-master and cursor-action state -----------------------------
  // Set once a game master's headquarters request (149) has left: the scene
  // waits for the server to move the game master.
  bool FWaitFlag = false;
  // Starts a timed cursor action at tick Now.
  void StartAction(uint32_t Now) {
    FActionOn = 1;
    FActionTime = Now;
  }

  // -- Pending scene effects and the trigger runner (scene_ctrl_effects.cpp,
  // scene_ctrl_run_effect.cpp, scene_ctrl_run_games.cpp) ------------------
  // Appends a new, empty effect with its source and returns it to be filled.
  TKeld_Effect& AddPendingEffect(TKeld_EventSource Source);
  // Drops the head effect (its source is forgotten, not freed) and clears the
  // running flag and the event pack's Busy; on an empty queue only the flags.
  void PopPendingEffect();
  // Frees every pending effect and clears the running flag.
  void ClearPendingEffects();
  // A scene effect's battle request ends without a battle (its wait ran out,
  // or the server refused it): the request flag goes, and when the running
  // head effect is the battle effect that waited for it, it is dropped so
  // that the queue, the map clicks and the step-on events go on. Any other
  // running effect is left alone.
  void EndBattleWait();
  // The reply callback of a choice talk: runs the event of the head effect's
  // choice Index for the head's source; 0 when there is no such choice.
  uint8_t RunChosenEvent(uint32_t Index);
  // Carries out the head effect: it completes (dropped at once) or waits for
  // the window, game, battle or server answer it started.
  void RunEffect();
  // The map change (kind 3, scene_map_change_trigger.cpp): the own man
  // placed on the current map or the change asked of the server; done at
  // once. The feature windows (kind 27, scene_feature_windows.cpp,
  // scene_feature_window_menus.cpp): done at once except the timed practice.
  void RunMapChange();
  void RunFeatureWindow();
  // The NPC commands (kind 19, scene_npc_commands.cpp): the gate of the
  // restricted ids and merchants, then the row of the head effect's number;
  // a number without a row is dropped, a row that ran drops the effect once
  // unless it waits or a request dropped it.
  void RunNpcCommand();
  // The target pick of NPC command 219: a clicked man of the man table other
  // than the own man is named to the server.
  void OnManPicked(int32_t Button, uint32_t Shift);
  // The answer of the ship-name prompt of NPC command 78: a name that is not
  // blank is sent to the server as typed.
  void OnShipNameEntered(bool Ok, const std::string& Text);

  // -- The world's life (scene_ctrl_world.cpp) -------------------------------------
  // Makes the world's objects into their globals in a fixed order: the eight
  // path finders, the map drawers and scene data, the managers of people,
  // the man table with the own man (OwnId) in slot 0 as MyRole, the own
  // character with the same id, the camera and the map's other objects.
  // TearDownWorld frees them in its own order (a running stage mini-game
  // first). A global that already held an object is left to its maker.
  void BuildWorld(int32_t OwnId);
  void TearDownWorld();
  // The per-frame update of the game stage.
  void Update();
  int32_t FUpdates = 0;

  // -- The frame's drawing (scene_ctrl_draw.cpp) ----------------------------------
  // The light map of the frame, the own character's timed effects and the
  // scene of the kind into the back buffer; the stage then presents the back
  // buffer through the light map and FTint.
  void DrawScene();
  // What stays unlit above the presented frame (scene kinds 0, 1, 6, 8):
  // the map's overlays and captions, plot marks, the hovered thing's name
  // plate, projectiles and the firework particles.
  void DrawSceneOverlay();
  // A text written in the sky from map point (X, Y) in the first free
  // text-firework slot, after a burst of Bursts rockets at (X + BurstDX,
  // Y + BurstDY): glyph size 1 (16 pixels) or 2 (24), colour 1..6 (0: a
  // random one). A text over 96 bytes is cut to 96 at a character boundary.
  // The colour used, or 0 with nothing at all done when all ten are busy.
  // Every opener launches through here: a wish on the festival tree, the
  // server's texts (code 177), the text-firework item and the wedding scene.
  static uint8_t LaunchTextFirework(int32_t X, int32_t Y, const std::string& Text, uint8_t Colour = 0, uint8_t Size = 1,
                                    int32_t Bursts = 8, int32_t BurstDX = 0, int32_t BurstDY = 0);
  // The light level the frame's light map is filled with (64 neutral) and
  // whether it is the dithered fill of an unconscious own character.
  uint16_t FrameLightLevel(bool& Dithered) const;
  // Counters of the two drawing calls.
  int32_t FSceneDraws = 0, FAfterDraws = 0;

  // -- Map names (scene_ctrl_map_names.cpp) -----------------------------------
  // The display name of a map id (GBK), empty for an id without one.
  static void GetMapName(uint32_t MapId, std::string& Name);
  // "1加" for an odd Number, "2加" for an even one.
  static void AddSuffixForParity(int32_t Number, std::string& Text);
  // True for the ids that have a display name, whichever rule gives it.
  static bool IsNamedMap(uint32_t MapId);

  // -- Scene switching (scene_ctrl_change.cpp, scene_ctrl_change_house.cpp,
  // scene_ctrl_rechange.cpp) ----------------------------------------------------
  // Switches the world to MapId: the scene kind of the id, the map caption,
  // the world wait, music, the ground of the kind with the own man on a free
  // spot (the server is told when he had to be moved), map objects, NPCs and
  // creatures, the transformation and the weather. A tile map drawer is made
  // on the first outdoor map when the world has none (FreeChangeSceneObjects
  // frees it).
  void ChangeScene(uint16_t MapId);
  void FreeChangeSceneObjects();
  bool FTileMapMade = false;
  bool FSceneHandleMade = false;
  // The camera on the own ship (unless the own man is its master), else on
  // the own man; the own ship is first put where he stands.
  void CentreOnShipOrOwnMan();
  // The house interior of map MapId: its layout slot, the template room of
  // the house's grade, the walk grid and the own man on a free cell.
  void EnterHouse(uint16_t MapId);
  // The scene kind ChangeScene gives a map id, and the one after a battle
  // (9902, 9903, 6457 and 109 are not tile maps there).
  static uint8_t SceneKindOfMap(uint16_t MapId);
  static uint8_t AfterBattleKindOfMap(uint16_t MapId);
  // Rebuilds the ground of the own man's map after a battle.
  void RestoreAfterBattle();
  // Repeats the pending scene-change request (93 inside the map group, else
  // the change request); busy flag 2, a log line, the own man stopped.
  void RechangeScene();
  // Quits a player standing in a headquarters his organisation does not own.
  void CheckHeadquartersAccess();
  // 1..4: the background-music kind of the own man's map (1 and 4 by the
  // tick's parity where the map has no kind of its own).
  int32_t PickMusicKind() const;
  // The scenes' own background piece of music kind 1..4; "" for any other.
  static const char* MusicPieceOfKind(int32_t Kind);
  // Ends the cursor's pending action, any drag, the pending scene effects
  // and the window manager's hover, focus and modal window.
  void CancelInteraction();
  // The ship decks (maps 9902, 9903): scene kind 0 with their ground in the
  // scene data; the own man on a free cell, the view sized and centred
  // (scene_ctrl_input.cpp).
  void EnterSceneOnTileMap(uint16_t MapId);

  // -- The game clock and daylight (scene_ctrl_clock.cpp) ---------------------
  // The game time of the enter-world message: the count with its low two
  // bits cleared (quarters of the double-hour already passed), the clock's
  // base tick moved back 75,000 ms for each; then the calendar fields.
  void SetGameClock(int32_t Time);
  // The game time of the clock message: taken as it stands, valid now.
  void SetGameClockExact(int32_t Time);
  // The calendar fields from vr_GameTime and the quarters passed since
  // FClockTick (at most three), the blend reference FDayStepTime in the
  // first and last quarter, then the double-hour and quarter hooks. A
  // negative game time is a range error.
  void UpdateGameClock();
  // The light level and tint of the frame from the double-hour and quarter,
  // blended over 150,000 ms around each double-hour change; neutral (64, no
  // tint) on unlit scenes; the thunder flashes while a storm is on.
  void UpdateDaylight();
  // The hooks of a new double-hour and a new quarter: NPCs that come and go
  // with the time of day.
  void OnHourChanged();
  void OnQuarterChanged();
  void SetLight(uint32_t Value);

  // -- Battle start from the scene (scene_ctrl_battle_start.cpp) ----------------
  // The values of the battlefield-entry message (209) that the battle start
  // reads (payload offsets 0..23).
  struct TBattleEntry {
    uint16_t Serial = 0;
    int32_t BattleId = 0;
    uint8_t Flag = 0;
    uint8_t Byte7 = 0;
    uint8_t Mode = 0;
    uint8_t Kind = 0;
    uint8_t CampMode = 0;  // camp mode of camp 1
    uint8_t Type = 0;
    int32_t Number = 0;
    int32_t Value = 0;
    uint16_t WarEffect = 0;  // 0: no map-object war
    uint16_t ObjectIndex = 0;
  };
  // The entry values of a message-209 payload; a payload shorter than 24
  // bytes is a range error.
  static TBattleEntry ReadBattleEntry(const std::string& Payload);
  // The request record of a battle asked on the map by a player action; Code
  // (the target) gains 100,000,000 when OptA is 0. The caller sends.
  void SetBattleOrigin(int32_t& Code, uint8_t Action, uint8_t OptB, uint8_t FlagA, uint8_t FlagB, uint8_t OptA);
  // The twin for map-object wars and the war of the NPC talk window.
  void SetObjectBattleOrigin(uint8_t Action, uint8_t OptB, uint8_t FlagB, uint8_t FlagA, uint8_t OptA);
  // Fills the request for the war of effect EffectNo fought at map object
  // ObjectNo (0 none) and sends it. X, Y and Dir are not used.
  void StartObjectBattle(uint16_t EffectNo, int32_t X, int32_t Y, uint8_t Dir, uint16_t ObjectNo);
  // The two camp records of the war named by Path's file name (the part
  // between its last "\" and its last ".") from "\rol\Lim.mrg"; a war the
  // archive lacks leaves them as they were.
  static void LoadWarRecords(const std::string& Path);
  // The start record of the battle state (QMFight) after message 209:
  // SetupEventBattle for a map-object war, SetupBattle otherwise.
  void SetupBattle(const TBattleEntry& Entry);
  void SetupEventBattle(const TBattleEntry& Entry);

  // -- The stage mini-game host (scene_ctrl_stage_game.cpp,
  // scene_ctrl_stage_game_end.cpp) ------------------------------------------------
  // Switches to the game (scene kind 3 unless game 17), sends the start
  // request, hides the HUD and makes the game's object.
  void StartStageGame(int32_t GameId);
  // Reports the result (vr_GameResult) by the head pending effect, frees the
  // game and restores the scene.
  void EndStageGame();
  // The frame, the drawing and the mouse of the running game (scene kind 3).
  void UpdateStageGame();
  void DrawStageGame();
  // Button: 0 left, 1 right, 2 middle; Shift: 1 Shift, 2 Alt, 4 Ctrl.
  void StageGameMouseDown(int32_t Button, uint32_t Shift, int32_t X, int32_t Y);
  void StageGameMouseMove(uint32_t Shift, int32_t X, int32_t Y);
  void StageGameMouseUp(int32_t Button, uint32_t Shift, int32_t X, int32_t Y);
  // The dice tables (scene kind 4), by FDiceKind.
  void DrawDiceTable();
  void DiceMouseDown(int32_t Button, uint32_t Shift, int32_t X, int32_t Y);
  void DiceMouseUp(int32_t Button, uint32_t Shift, int32_t X, int32_t Y);
  void DiceMouseMove(uint32_t Shift, int32_t X, int32_t Y);
  // Empties the globals of the objects StartStageGame made for game GameId
  // (the quiz window of game 17 is unregistered first); the objects are
  // released after the frame by ReleaseEndedStageGames.
  static void FreeStageGameObjects(int32_t GameId);
  // A game may end from inside its own tick, draw or mouse hook: the objects
  // of ended games are released here, at the start of the next tick and at
  // the end of the frame's drawing.
  static void ReleaseEndedStageGames();
  // The play area's origin on the screen.
  static constexpr int32_t kPlayAreaX = 74, kPlayAreaY = 4;
  // A game that ends sooner after the previous one reports nothing.
  static constexpr uint32_t kGameRepeatMs = 10000;

  // -- Scene input and scene services (scene_ctrl_input.cpp) -------------------
  // The keyboard of the running game; the chat editor keeps Backspace, Enter
  // and the left and right arrows.
  void StageGameKeyDown(uint16_t& Key, uint32_t Shift);
  void StageGameKeyUp(uint16_t& Key, uint32_t Shift);
  // True, with the notice "此场景无法" + the action's name, when the current
  // map bars action kind Kind (0..7).
  bool IsActionBarred(uint8_t Kind);
  // The answers of the game-master prompts "场景号码-X-Y" and "总坛场景-秒数".
  void OnJumpTargetEntered(bool Ok, const std::string& Text);
  void OnHeadquartersTimeEntered(bool Ok, const std::string& Text);
  // The composed choice talk of a map event (message 184/10).
  void ShowEventTalk();
  // Queues the event pack's EffectIds with its current object (message 125).
  void QueueEventEffects(int32_t Value);
  // The server's answer to a battle or game result (message 129).
  void AnswerEventChoice(bool Result);
  // The OK/Cancel answer of the inn rest offer (message 139).
  void AnswerInnRest(bool Ok, int32_t Value);
  // The minute of the day from the game time and the ticks since it was set.
  int32_t GameMinuteOfDay() const;
  // Ends a game the player started himself, without a result.
  void AbortStageGame();

  // -- The per-frame update (scene_ctrl_update.cpp) ------------------------------
  // Update (above) runs, in order: the particles, the time-outs of the scene
  // change, the world-ready message and the battle start (20,000 ms) and of
  // the event verification (3,000 ms), the headquarters check, the clock, the
  // overnight-rest refill, the timed cursor action, the practice auto-press,
  // the next pending effect, then the work of the scene kind. While the scene
  // waits for a change or the world, only the particles and time-outs run.
  // The refill of the timed rest (cursor kind 60): each value below its
  // maximum gains its share of the time since Start; 精 and 神 stop at their
  // maximum, 气 and 内力 may pass it once and are brought back next frame.
  void RefillDuringRest(uint32_t Start, uint16_t Duration);

 private:
  // Steps of Update.
  void RestRefillStep();
  void TimedActionStep();
  void UpdateWorldFrame();
  void UpdateStageFrame();
  void UpdateFarmAndToolCursor();
  // The globals BuildWorld filled (the world owns what they hold), and
  // whether it added the own man.
  std::vector<void**> FWorldOwned;
  bool FOwnManMade = false;
  // The firework particles made with the controller (ParticleSystem).
  std::unique_ptr<TParticleSystem> FOwnParticles;
  // The gathering-work areas made with the controller (Keld_Work).
  std::unique_ptr<TKeld_Work> FOwnWork;
};

// Map group of a map id: maps of one group share a town and its change requests.
int32_t MapGroupOf(int32_t MapId);
// The level kept with martial art Id in the own character's learned list; -1
// when it is not there.
int32_t OwnSkillLevel(int16_t Id);
// Mode 1: every listed item is in the own bags (true for an empty list);
// mode 2: any of them is; other modes: false.
bool CheckItemList(std::span<const int16_t> Items, uint8_t Mode);

// The scene controller; none outside the game stage.
extern Tvr_SceneCtrl* vr_SceneCtrl;

// Sends the battle start request (48) and marks the scene controller's
// FBattleSent: every sender of the request goes through here. The 20,000 ms
// wait of FBattleAsked is the scene effects' own and is not armed here.
void SendBattleStart(int32_t Target, const std::array<int32_t, 6>& Kinds, int32_t BattleNumber, int32_t Random,
                     int32_t W1, int32_t W2);
// Told each world object's global as the world build makes it and the
// tear-down frees it (tools and tests); unset: nothing.
extern std::function<void(const char* Step)> WorldBuildProbe;
// An overnight rest runs (set at its start, cleared at its end by the rest
// messages), and its client-side refill runs (cleared by the scene's frame
// 15,000 ms after FRestTime).
extern uint8_t vr_Resting;
extern uint8_t vr_RestFilling;
// The result of the running stage mini-game: cleared by the scene effect
// that starts a game, written by the game, read when it ends.
extern int32_t vr_GameResult;
// The game time in quarters of a double-hour (96 to a game day), as the
// server last set it.
extern int32_t vr_GameTime;

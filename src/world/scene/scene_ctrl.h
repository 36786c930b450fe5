#pragma once
// The scene controller: the one controller of the game world, alive while the
// game stage is. It holds the identity and kind of the current scene, the
// game calendar and daylight values, the pending scene effects, the hosting
// state of stage mini-games and dice tables, the battle start bookkeeping and
// small state values that other features keep here because it lives exactly
// as long as the world.
//
// TODO(world scene): scene changes, the mini-game host and the world build.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "world/scene/keld_effect.h"
#include "world/scene/keld_event_source.h"

class Tvr_PlainPic;
class TParticleSystem;

class Tvr_SceneCtrl {
 public:
  Tvr_SceneCtrl();
  ~Tvr_SceneCtrl();
  Tvr_SceneCtrl(const Tvr_SceneCtrl&) = delete;
  Tvr_SceneCtrl& operator=(const Tvr_SceneCtrl&) = delete;

  // -- Fields, in the order of the controller's record ----------------------
  // Ticks are vr_NowTime milliseconds, compared through unsigned differences.
  uint8_t FBattleAsked = 0;                    // a scene effect's battle request awaits its start
  uint8_t FChangeAsked = 0;                    // a scene-change request awaits the new map
  uint32_t FBattleAskTime = 0;                 // tick of the last battle request of a scene effect
  uint32_t FDayStepTime = 0;                   // daylight blending reference tick
  uint32_t FClockTick = 0;                     // tick of the last game-time synchronisation
  int32_t FStageGame = 0;                      // the running stage mini-game
  uint16_t FMapId = 0;                         // the current map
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
  uint32_t FPetTime = 0;
  int32_t FFoundX = 0, FFoundY = 0;  // last person-search result, -2000 none
  uint16_t FFoundMap = 0;
  uint32_t FFoundTime = 0;
  uint8_t FSavedSceneKind = 0;
  uint32_t FLastOutdoorMap = 0;
  struct TTeamValue {
    int32_t ManId = 0;
    uint32_t Value = 0;  // 0..255
  };
  std::array<TTeamValue, 10> FTeamValues{};  // entries 1..10
  struct TRoleChoice {
    int32_t ManId = 0;
    int32_t RoleNumber = 0;
    uint8_t Byte1 = 0;
    uint8_t Byte2 = 0;
  };
  std::array<TRoleChoice, 80> FRoleChoices{};  // entries 1..80
  std::vector<int32_t> FTableSeats;            // player ids at the own game-hall table
  uint8_t FTableNo = 0;
  uint8_t FTableMinutes = 0;
  uint8_t FTableRule = 0;
  uint8_t FSharkPrize = 0;  // 1-based prize-name index, 0 none
  uint32_t FSharkPrizeAmount = 0;
  uint8_t FWeatherOn = 0;
  uint8_t FObjectBattle = 0;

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

  // -- Placeholders of later parts -------------------------------------------
  // Set while the own man sails the open sea map; leaving the boat clears it.
  bool FSeaFlag = false;
  // The background-music kind the current map asks for (placeholder: the
  // map's kind as set by the map loader).
  int32_t FMapMusicKind = 0;
  int32_t PickMusicKind() const { return FMapMusicKind; }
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
  // The reply callback of a choice talk: runs the event of the head effect's
  // choice Index for the head's source; 0 when there is no such choice.
  uint8_t RunChosenEvent(uint32_t Index);
  // Carries out the head effect: it completes (dropped at once) or waits for
  // the window, game, battle or server answer it started.
  void RunEffect();
  // Placeholders of the map change (kind 3), the NPC commands (kind 19), the
  // feature windows (kind 27), the stage mini-game host and the battle start:
  // each call is recorded in FTriggerCalls ("Name arg ..."); the three
  // families drop the head effect.
  // TODO(world scene): the map-change trigger, NPC commands, feature windows,
  // stage mini-game host and battle start from the scene.
  void RunMapChange();
  void RunNpcCommand();
  void RunFeatureWindow();
  void StartStageGame(int32_t GameId);
  void StartObjectBattle(uint16_t EffectNo, int32_t X, int32_t Y, uint8_t Dir, uint16_t ObjectNo);
  std::vector<std::string> FTriggerCalls;

  // -- The world's life and the frame (scene_ctrl_world.cpp) ------------------
  // Placeholder of the world set-up: makes the man table with the own man
  // (OwnId), the own character, the known players, the camera and, last,
  // the advanced-professions state, each only when none exists yet; TearDown
  // frees what BuildWorld made.
  // TODO(world scene): maps, people and the world's real set-up.
  void BuildWorld(int32_t OwnId);
  void TearDown();
  // The per-frame update of the game stage.
  void Update();
  // Composes the scene into the 800x600 scene picture (placeholder: the map
  // is not drawn yet) and the step after the stage's drawing.
  void DrawScene(Tvr_PlainPic& Scene);
  void AfterDraw();
  // Counters of the frame steps above.
  int32_t FUpdates = 0, FSceneDraws = 0, FAfterDraws = 0;

  // -- Map names (scene_ctrl_map_names.cpp) -----------------------------------
  // The display name of a map id (GBK), empty for an id without one.
  static void GetMapName(uint32_t MapId, std::string& Name);
  // "1加" for an odd Number, "2加" for an even one.
  static void AddSuffixForParity(int32_t Number, std::string& Text);
  // True for the ids that have a display name, whichever rule gives it.
  static bool IsNamedMap(uint32_t MapId);

  // -- Scene switching (scene_ctrl_change.cpp) ---------------------------------
  // Placeholder of the switch to a map: the scene kind of the map id, the
  // world wait (FWaitWorld, FMapTime, cursor kind 11), FMapId, the last
  // outdoor map and the map origin; an outdoor map's tile map is loaded
  // (vr_KeldDraw, made on first use) and sized; the camera centres on the
  // own man.
  // TODO(world scene): the full switch (GM maps, house land, music, the own
  // man's rescue point, scenes and interiors, map objects, NPCs, weather).
  void ChangeScene(uint16_t MapId);
  // Frees the tile map ChangeScene made (TearDown calls it).
  void FreeChangeSceneObjects();
  bool FTileMapMade = false;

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

 private:
  uint32_t FBuilt = 0;  // bits of the objects BuildWorld made
  // The firework particles made with the controller (ParticleSystem).
  std::unique_ptr<TParticleSystem> FOwnParticles;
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
// The result of the running stage mini-game: cleared by the scene effect
// that starts a game, written by the game, read when it ends.
extern int32_t vr_GameResult;
// The game time in quarters of a double-hour (96 to a game day), as the
// server last set it.
extern int32_t vr_GameTime;

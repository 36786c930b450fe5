#pragma once
// The battlefield manager: exists for the whole run and carries the battle
// mode across battles. It enters the battle mode when the server starts a
// battle (the battle state exists from EnterBattle to LeaveBattle) and holds
// the battle start record, the battle pictures and the one-shot flags
// through which the message handlers and the battle tick talk.
//
// Still to come: the battle drawing, the battle tick and the battle-mode
// input (the counted members below stand in for them).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/camp_setup.h"

class TQM_Fight;
class Tvr_Mem8bit;
class Tvr_PlainPic;

class TQM {
 public:
  // -- Kept for the battle engine ------------------------------------------------
  // While set: no key or edge scrolling, no NPC step, no automatic action.
  uint8_t FPaused = 0;
  // A line of the battle's talk script is shown (the readiness fill waits).
  uint8_t TalkShowing = 0;
  // The siege marker has finished for this battle.
  uint8_t MarkerDone = 0;
  // The view flag the battle view keeps; cleared by the view reset.
  uint8_t FViewFlag = 0;
  // The squads of battle kind 19: the man each belongs to and six item
  // slots (item 0 = free).
  struct TSquadSlot {
    uint16_t ItemId = 0;
    uint8_t Byte = 0;
  };
  struct TSquadEntry {
    int32_t ManId = 0;
    std::array<TSquadSlot, 6> Slots{};
  };
  std::array<TSquadEntry, 14> SquadTable{};
  // -- The isometric cells (96 x 32 diamonds) ------------------------------------
  // The screen point of cell (CX, CY)'s diamond centre for the view origin
  // (VX, VY) and the grid size W x H in pixels.
  static void CellToScreen(int32_t CX, int32_t CY, int32_t VX, int32_t VY, int32_t W, int32_t H, int32_t& SX,
                           int32_t& SY);
  // The way back is ScreenToCell below, with the view origin negated (its
  // offset is added where this one's is subtracted) and x, y as row, column.

  // One answer slot per query kind 0..3, cleared before each query; the
  // answers arrive by server message.
  std::array<int32_t, 4> FGmAnswers{};
  // The man asked about last by the mouse-over query (kind 2); the request
  // builder keeps it, so that a man is asked about once while the mouse rests.
  int32_t FGmLastAskedId = 0;
  // The self-made martial-art messages (code 182): the last sub-code and the
  // nine flags of the flag query.
  uint8_t FLastSkillSubCode = 0;
  std::array<uint8_t, 9> FSkillFlags{};
  // The best-organisation battle's three ranking values, shown in its HUD.
  std::array<int32_t, 3> OrgRankingValues{};
  // -- The arena battleground, kept by its messages, read by the drawing -------
  // A ground effect laid by a skill: the NPC type of its picture (0 empty),
  // two values the arena leaves alone, and the covered circle of cells.
  struct TArenaGroundEffect {
    int32_t FNpcType = 0;
    int32_t FValue1 = 0, FValue2 = 0;
    int32_t FCol = 0, FRow = 0;
    int32_t FRadius = 0;
  };
  // The NPC fighter index of buildings 1..7 (at 0..6); -1 absent or destroyed.
  std::array<int32_t, 7> ArenaBuildingFighters{-1, -1, -1, -1, -1, -1, -1};
  std::array<TArenaGroundEffect, 5> ArenaGroundEffects{};  // slots 1..5 at 0..4
  uint8_t FArenaLoaded = 0;
  // The random animation phases (0..29) of ground-effect slots 1 and 3.
  std::array<int32_t, 2> FArenaEffectPhases{};
  int32_t FArenaAmmoCounter = 0;
  int32_t FArenaLevelUpCounter = 0;
  uint8_t FArenaSkill4098 = 0;
  uint32_t FArenaSkill4098Tick = 0;
  int32_t FArenaSkill4098Counter = 0;
  uint32_t FArenaWeatherTick = 0;
  // The arena battleground's twelve battle pictures, loaded when its fighters
  // arrive. Placeholder: counted.
  // TODO(battlefield client): the pictures themselves.
  void LoadTwelvePictures() { ++FTwelvePictureLoads; }
  int32_t FTwelvePictureLoads = 0;

  // The battle pictures live with the display surfaces: loaded when they are
  // made (from the data root), freed when they go.
  void LoadResources(const std::string& DataRootText) {
    FDataRoot = DataRootText;
    FResourcesLoaded = true;
  }
  void FreeResources() { FResourcesLoaded = false; }
  // The battle's frame step on a frame that draws nothing (inactive window).
  void IdleStep() { ++FIdleSteps; }
  // The battle's status picture and battle layer, over the windows.
  void DrawBattleLayer(Tvr_PlainPic& /*Surface*/) { ++FLayerDraws; }
  // The battlefield into the scene's back buffer (the scene's frame, under
  // the windows). Placeholder: counted.
  void DrawBattle() { ++FBattleDraws; }
  int32_t FBattleDraws = 0;
  // Ends the battle mode: the bar buttons come back, map clicks wait 250 ms,
  // the pictures and the battle state are freed; the scene no longer awaits
  // a battle it asked for.
  void LeaveBattle();
  // The gate of every battle request: false while a battle state exists;
  // otherwise true when the available physical plus virtual memory is below
  // 4,000,000 bytes, and then, when Notify is set, the player is told.
  bool MemoryNotEnough(bool Notify) const;
  // The battlefield's frame: the battle set-up on the first one, then the
  // battle state's frame step; true when the battle is over (the own
  // fighter left it, or there is no battle state).
  bool BattleTick();
  // The battle state was set up (its first tick ran).
  bool FBattleSetUp = false;

  // The own mercenary fighting in the running battle takes the action mode.
  // Placeholder: the modes asked for are recorded in FMercenaryModes.
  // TODO(battlefield client): the NPC fighter owned by the own fighter takes
  // the mode and its AI state is refreshed.
  void SetMercenaryActionMode(uint8_t Mode) { FMercenaryModes.push_back(Mode); }
  std::vector<uint8_t> FMercenaryModes;

  // Per headquarters 1..8 (index 0 unused): not 0 while its war runs.
  // TODO(battlefield client): kept by the headquarters war messages.
  std::array<uint8_t, 9> FHqWarRunning{};
  bool HqWarRunning(int32_t Number) const {
    return Number >= 1 && Number <= 8 && FHqWarRunning[static_cast<size_t>(Number)] != 0;
  }
  // The gain number floating over a fighter: its id, the text, the flag that
  // shows it, its start tick and the 200 ms steps drawn (24 at most).
  // Placeholder: kept for the battle view.
  // TODO(battlefield client): the battle view draws and ends it.
  int32_t FGainFighterId = 0;
  std::string FGainText;
  uint8_t FGainShown = 0;
  uint32_t FGainStart = 0;
  int32_t FGainSteps = 0;
  // The headquarters siege: 0 none, 1 running, other values between.
  // TODO(battlefield client): kept by the siege messages.
  uint8_t FSiegeState = 0;
  // The NPCs of battle kind 29 still alive (the battle's fighter counts keep it).
  int32_t FLivingNpcCount = 0;
  // Jumps to a random point of map 6111 and asks to enter its battle
  // (611100, mode 8). Placeholder: counted.
  // TODO(battlefield client): the jump and the battle entry request.
  void JoinMap6111Battle() { ++FMap6111Joins; }
  int32_t FMap6111Joins = 0;

  // Counters of the battlefield that the control bar shows over some
  // battles: kills, rescued and killed villagers, collected items, and the
  // three camps' scores.
  // TODO(battlefield client): kept by the battle messages.
  int32_t FKillCount = 0;
  int32_t FRescuedCount = 0;
  int32_t FVillagersKilled = 0;
  int32_t FCollectedCount = 0;
  std::array<int32_t, 3> FCampScores{};
  // The battle events' time stamps 1..6 (index n - 1; millisecond ticks) and
  // the effect names 1..19 that the effect notices show (index n).
  // TODO(battlefield client): the effect-name texts belong to the battle drawing.
  std::array<uint32_t, 6> FEventStamps{};
  std::array<std::string, 20> FEffectNames{};

  // -- The battle request record -------------------------------------------
  // Filled by the scene's battle start before a battle request leaves; the
  // battle number comes with the battle-start message (request 210 echoes it).
  uint16_t FBattleId = 0;
  uint8_t FReqAction = 0;  // what the request asks
  // 4 outdoor map, 1 scene, 5 headquarters, 8 special map, 3 map-object war.
  uint8_t FReqKind = 0;
  uint8_t FReqOptA = 0, FReqOptB = 0;
  uint8_t FReqFlagA = 0, FReqFlagB = 0;  // camp flags
  int32_t FReqSeed = 0;                  // 0..113,465,535
  // The two camps of a map-object war, from its entry of "\rol\Lim.mrg".
  std::array<TCampSetup, 2> FWarCamps{};

  // -- Entering and leaving the battle mode (battle/client/qm_battle_mode.cpp) --
  // The kind of the running battle (the battle-start message overwrites the
  // requested one) and the battle map of the last battle request (the ground
  // code of its origin), from which the fighter capacity is decided.
  uint8_t FBattleKind = 0;
  int32_t FBattleMap = 0;
  // The battle-start handler has built the battle scene; the battle tick does
  // its first-frame work and clears it.
  uint8_t FEnterPending = 0;
  // Set by the battle receiver; the battle tick refreshes and clears it.
  uint8_t FRefreshPending = 0;
  // Set at entry; the per-map post-processing runs once on the next tick.
  uint8_t FMapPostPending = 0;
  // 1 while the drifting fog of battle kind 14 on map 645600 exists.
  uint8_t FMovingPicShown = 0;
  // 1 while the battle engine has hidden the command bar.
  uint8_t FBarHidden = 0;
  // 1 when the battle state could not be created at the last entry.
  uint8_t FFightCreateFailed = 0;
  // The zone rules' special-object cell, how many were found (up to 2) and
  // the flag set at 2 that the battle step reads.
  uint16_t FMarkCellA = 0, FMarkCellB = 0;
  uint8_t FMarkHit = 0, FMarkCount = 0;
  // A fighter index (0..249) per slot 1..7 (at 0..6), -1 for none.
  std::array<int32_t, 7> FSlotFighter{-1, -1, -1, -1, -1, -1, -1};
  // The five marker entries the grid marks draw (24 bytes each: kind, column,
  // row, radius and two values not read).
  struct TBattleMarker {
    int32_t Kind = 0, Col = 0, Row = 0, Radius = 0;
    int32_t Value1 = 0, Value2 = 0;
  };
  std::array<TBattleMarker, 5> FMarkers{};
  // The pictures "Thirteen1s".."Thirteen7s" (at 0..6), only during a battle.
  std::array<std::unique_ptr<Tvr_Mem8bit>, 7> FPicThirteen;
  // The ticks at which the overhead labels' six timed effects end (1..6 at
  // 0..5; 0 none).
  std::array<uint32_t, 6> FEffectEndTick{};
  // The battle state made by EnterBattle (QMFight points to it while the
  // battle runs).
  std::unique_ptr<TQM_Fight> FFight;

  TQM();
  // Frees the battle state it made, when one is still there.
  ~TQM();
  TQM(const TQM&) = delete;
  TQM& operator=(const TQM&) = delete;

  // Enters the battle mode: closes what cannot stay open, creates the battle
  // state (or resets the existing one) and prepares it. False, with
  // FFightCreateFailed 1 and nothing else done, when the battle state cannot
  // be created.
  bool EnterBattle();
  void CloseWindowsForBattle();
  // "pic\Thirteen.mrg" entries "Thirteen1s".."Thirteen7s"; a missing entry
  // leaves an empty picture.
  void LoadThirteenPictures();
  void ClearMarkers() { FMarkers = {}; }

  // The shared random table of the battles ("FightDat\RandomTab.Dat"): 256
  // rows of 256 bytes; the battle reads its diagonal.
  // TODO(battlefield client): loaded with the battle resources.
  std::array<std::array<uint8_t, 256>, 256> BattleRandomTable{};
  // The battle cell under a screen point: cells are 96 x 32 diamonds, cell
  // (row, col) drawn from x0 + 48 (col - row), y0 + 16 (row + col) with the
  // origin taken from the view origin and the area extents. Rows and
  // columns below 0 are clamped to 0; there is no upper bound, so callers
  // check the cell against the grid before they use it.
  static void ScreenToCell(int32_t X, int32_t Y, int32_t ViewX, int32_t ViewY, int32_t ExtentX, int32_t ExtentY,
                           int32_t& Row, int32_t& Col);
  // The highest grid row of a battle area: ExtentY div 16 (range error
  // outside 0..255). ExtentX is not used.
  static uint8_t GridMaxFromExtent(int32_t ExtentX, int32_t ExtentY);
  // The appearance mode; 6 hides the game-master information in battle.
  uint8_t FAppearanceMode = 0;

  std::string FDataRoot;
  bool FResourcesLoaded = false;

  int32_t FIdleSteps = 0;
  int32_t FLayerDraws = 0;
};

// The battlefield manager; created with the main form.
extern TQM* QM;

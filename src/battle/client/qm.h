#pragma once
// The battlefield manager: exists for the whole run and carries the battle
// mode across battles. It enters the battle mode when the server starts a
// battle (the battle state exists from EnterBattle to LeaveBattle) and holds
// the battle start record, the battle pictures and the one-shot flags
// through which the message handlers and the battle tick talk.
//
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/camp_setup.h"
#include "ui/staff_sets.h"

class TMyImage;
class TQM_Fight;
struct Human;
class Tvr_Mem8bit;
class Tvr_MrgFile;
class Tvr_PlainPic;

class TQM {
 public:
  // -- Kept for the battle engine ------------------------------------------------
  // A line of the battle's talk script is shown: the command bar is hidden
  // meanwhile, the readiness fill waits and the talk strip is drawn. Every
  // battle entry clears it.
  uint8_t TalkShowing = 0;
  // The siege marker step of the battle engine: finished (set once it has
  // found a building anchor twice), the anchor it last found and how often
  // (0..2). Every battle entry starts the step again (the finish and the
  // count cleared); leaving the battle clears all four.
  uint8_t MarkerDone = 0;
  uint16_t MarkerRow = 0, MarkerCol = 0;
  uint8_t MarkerSightings = 0;
  // One answer slot per query kind 0..3, cleared before each query; the
  // answers arrive by server message.
  std::array<int32_t, 4> FGmAnswers{};
  // The man asked about last by the mouse-over query (kind 2); the request
  // builder keeps it, so that a man is asked about once while the mouse rests.
  int32_t FGmLastAskedId = 0;
  // The last sub-code of the self-made martial-art messages (code 182).
  uint8_t FLastSkillSubCode = 0;
  // -- The arena battleground, kept by its messages, read by the drawing -------
  // The NPC fighter index of buildings 1..7 (at 0..6); -1 absent or destroyed.
  // These are the manager's seven slot fighters: every battle entry empties
  // them, the arena's messages fill them, the grid marks of map 17340 (its
  // upper gate opens once buildings 6 and 7 are gone) read them.
  std::array<int32_t, 7> ArenaBuildingFighters{-1, -1, -1, -1, -1, -1, -1};
  uint8_t FArenaLoaded = 0;
  // The arena's effects of the ammunition (A), the level-up (B) and skill
  // 4098 (C, with its switch and start tick) are the animation counters
  // FArenaEffectA..C below; its last weather effect started at FWeatherTime.

  // The battle's layer over the windows: the command bar with its list menu,
  // then the battle talk strip (battle/client/qm_command_bar.cpp).
  void DrawBattleLayer(Tvr_PlainPic& Surface);
  // -- The battle scene (battle/client/qm_scene_draw.cpp) ----------------------
  // One frame of the battle into the scene's back buffer, layer by layer in
  // the painter's order; nothing without a battle state.
  void DrawBattleScene();
  void DrawKind4Panel();
  void DrawCellObjects();
  // A game master holds Ctrl on the battle view: the map's own objects and
  // its upper layers hide. The game masters are those of the battle view
  // (SeesGmView), as for the fighters' id lines.
  bool GmHoldsCtrl() const;
  // -- Ground items (battle/client/qm_ground_items.cpp) -------------------------
  // The items lying on the shown cells by the battle kind: the objective and
  // listed cells of kinds 5 and 7, the spots of kind 13, the bombs and
  // power-ups of kind 15, else the items the battle put on cells (once it
  // put some); camp flags only of the own camp.
  void DrawGroundItems();
  // -- Cell figures and effects (battle/client/qm_cell_figures.cpp) ------------
  // The fixed figures of the event battles' cells, then the own kill value
  // and the snake parade; the arena's figures by the own man's map.
  void DrawCellFigures();
  void DrawArenaCellFigures();
  // The figure standing on cell (Row, Col) in battle kind Kind on battle map
  // MapId (kind 19: the own man's map); 0 none.
  static uint16_t CellFigureId(uint8_t Kind, uint8_t Col, uint8_t Row, int32_t MapId);
  // Once per drawn frame: every running timed cell effect draws its frame;
  // one that has drawn 101 frames ends.
  void RunCellEffects();
  // One frame of effect Kind (5, 6, 7 or 9; others draw nothing) around the
  // cell: a cross, and for kind 6 a filled diamond.
  void DrawCellEffect(uint8_t Kind, uint8_t Row, uint8_t Col);
  // The snakes sliding down the screen while the parade runs; past step 40
  // the parade ends and its pictures go.
  void DrawSnakeParade();
  // -- The overhead labels (battle/client/qm_labels.cpp) ----------------------
  // Names, bars, arrows, marks, the panels and pop-ups of every fighter on
  // screen; nothing (and no timer advances) while the battle is re-placed
  // after the window came back.
  void DrawLabels();
  // The name lines of a visible fighter by the battle kind.
  void DrawNameLines(int32_t Index, int32_t Cx, int32_t Ly, bool VeilHides, bool ArenaHidden);
  // The battle-kind-28 events that stamp the six timed effects (effect j at
  // j - 1 of FEventStamps).
  static constexpr std::array<uint8_t, 6> kTimedEffectEvents{5, 6, 7, 8, 11, 12};
  // The cast bar's width after Seconds of aiming: 7 s + 5, at most 40.
  static int32_t CastBarWidth(int32_t Seconds);
  // The game-master and developer views (id lines, cell coordinates, the
  // map's objects and upper layers hidden under Ctrl) are the ids of the
  // settings' battle-view range only (setting\Setting.ini, [GmStaff]
  // BattleView; empty by default).
  bool SeesGmView(int32_t ManId) const { return FGmViewIds.Contains(ManId); }
  TStaffSet FGmViewIds;
  // -- The information panels (battle/client/qm_panels.cpp) --------------------
  // Each draws one kind of line over merged fighter Index at the anchor.
  static std::string FighterSectName(int32_t Id, int32_t SourceIndex);
  void DrawSectLabel(int32_t Index, int32_t Cx, int32_t Ly);
  void DrawOrgLabel(int32_t Index, int32_t Cx, int32_t Ly);
  void DrawStateLines(int32_t Index, int32_t Cx, int32_t Ly);
  void DrawArenaStateLines(int32_t Index, int32_t Cx, int32_t Ly);
  void DrawLifeNumbers(int32_t Index, int32_t Cx, int32_t Ly);
  void DrawLinkedLifeNumbers(int32_t Index, int32_t Link, int32_t Cx, int32_t Ly);
  // Battle kind 19: the fighter's arena player record (ArenaPlayers, kept by
  // the arena's messages) holds item ItemId.
  bool ArenaSlotHasItem(int32_t Index, uint16_t ItemId) const;
  // -- The pop-ups (battle/client/qm_popups.cpp) -------------------------------
  // A number in glyphs or digit pictures; modes 0 number, 100 digits and at
  // signs, 1 a sign alone, 2 "未命中". Nothing while battle numbers are off.
  void DrawNumber(int32_t X, int32_t Y, int32_t Colour, const std::string& Text, int32_t Mode);
  static uint16_t NumberColour(int32_t Colour);
  // The colour of a floating text of age Age (palette A or B).
  static uint16_t FloatAgeColour(int32_t Age, bool PaletteB);
  // The pop-up slots of merged fighter Index at the anchor (Cx, Ly).
  void DrawPopups(int32_t Index, int32_t Cx, int32_t Ly);
  // The colour floating text 1 keeps past its palette: the last chosen in
  // the same label pass.
  uint16_t FFloatColour = 0;
  // -- The fighters' effects (battle/client/qm_fighter_effects.cpp) -----------
  // Once a frame while a battle is shown, drawn or not: the acts' effects of
  // the fighters with their end reports, the cooperation skills, the traps,
  // then the animation counters on their 80, 200 and 300 ms periods.
  void RunFighterEffects();
  // One frame of the effect of subject Index flying from (X1, Y1) to (X2, Y2):
  // Kind 1 player entry, 2 NPC entry, 5..8 a trap among the zone objects.
  void PlayFighterEffect(uint8_t Kind, int32_t Index, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
  // The counters on their periods (each step when more than its period
  // passed since its tick); drawers only read them.
  void StepAnimationCounters();
  // The ticks of the last 80, 200 and 300 ms steps of the counters.
  uint32_t FShortTickTime = 0, FLongTickTime = 0, FArenaFrameTime = 0;
  // The snake parade's steps; the arena's skill-4098 effect switch and its
  // start tick; the tick of the arena's last weather effect, empty once its
  // three seconds have ended it (no other battle's weather is timed).
  int32_t FSnakeStep = 0;
  uint8_t FArenaEffectCOn = 0;
  uint32_t FArenaEffectCTime = 0;
  std::optional<uint32_t> FWeatherTime;
  // The game master's trace of the NPC life updates into the battle trace
  // file: the main form's trace switch, flipped by F9 of a trace game master
  // (staff set C); off until then.
  uint8_t FGmTraceOn = 0;
  // -- The draw list (battle/client/qm_draw_list.cpp) ---------------------------
  void BuildDrawList();
  void DrawDepthSorted();
  void DrawSceneObject(int32_t Entry);
  // The object entries of the draw list for the battle kind and map.
  int32_t DrawListObjectCount() const;
  // Order := 0 .. Count - 1 sorted by ascending Keys, equal keys keeping
  // their order: exactly the order of the neighbour-exchange sort.
  // The state and the two marks (attackable, in the area) of placed object
  // N of battle kind 8; all 0 outside the table.
  struct TPlacedObjectLook {
    uint8_t State = 0, FlagA = 0, FlagB = 0;
  };
  TPlacedObjectLook PlacedObjectLook(int32_t N) const;
  static void SortDrawOrder(const std::vector<int32_t>& Keys, std::vector<int32_t>& Order);
  std::vector<int32_t> FDrawKeys, FDrawOrder;
  // -- The fighters (battle/client/qm_fighter_pass.cpp, qm_fighter_draw.cpp,
  // qm_player_draw.cpp) -----------------------------------------------------------
  void DrawFighterEntry(int32_t Entry);
  void DrawFighter(int32_t Mode, int32_t Index, int32_t X, int32_t Y, int32_t Frame, int32_t Facing);
  int32_t FighterColorCode(int32_t Kind, int32_t Index) const;
  int32_t FighterActionCode(int32_t Action, int32_t Index) const;
  void DrawCompanion(int32_t OwnerIndex, int32_t Index, int32_t X, int32_t Y, int32_t Frame, int32_t Facing);
  void DrawCreatureSmoke(bool Blended, int32_t Frame, int32_t X, int32_t Y);
  void DrawCreatureFire(int32_t Frame, int32_t X, int32_t Y);
  void DrawCreatureWood(int32_t Frame, int32_t X, int32_t Y);
  void DrawBossEffects();
  static void SiegeOffset(int32_t TypeId, int32_t& X, int32_t& Y);
  void DrawArenaHero(int32_t X, int32_t Y, int32_t Frame, int32_t Facing, int32_t A, int32_t Index);
  static bool IsGlowItem(uint16_t L1, uint16_t L2, uint16_t L3);
  // The marked player of the known-player registry (not in battle kind 19)
  // and the figure it is drawn with.
  bool IsMarkedPlayer(const Human& H) const;
  int32_t MarkedFigure(const Human& H) const;
  // The three parts of DrawFighter.
  void DrawPlayerFighter(int32_t Index, int32_t X, int32_t Y, int32_t Frame, int32_t Facing);
  void DrawNpcFighter(int32_t Index, int32_t X, int32_t Y, int32_t Frame, int32_t Facing);
  void DrawBigCreature(int32_t Index, int32_t X, int32_t Y);
  // The animation counters the fighter drawing reads (the effect timing
  // advances them); battle kind 11's camp scores are FCampScores.
  int32_t FTenthFrame = 0, FKingFrame = 0;
  int16_t FOverlayFrameA = 0, FOverlayFrameB = 0;
  int32_t FArenaCycle = 0, FArenaEffectA = 0, FArenaEffectB = 0, FArenaEffectC = 0;
  // The arena animation column (0..5) and the area-effect frames (0..41) of
  // marker entries 0 and 2 that the grid marks draw (a ground effect laid in
  // the arena starts them at a random frame 0..29).
  int32_t FArenaFrame = 0, FAreaEffectFrame = 0, FAreaEffectFrame2 = 0;
  // The mark lists of the control bar hold the cell on the battle map.
  bool IsListedCell(uint8_t Row, uint8_t Col) const;
  // Ends the battle mode: the bar buttons come back, map clicks wait 250 ms,
  // the pictures and the battle state are freed; the scene no longer awaits
  // a battle it asked for.
  void LeaveBattle();
  // The gate of every battle request: false while a battle state exists;
  // otherwise true when the available physical plus virtual memory is below
  // 4,000,000 bytes, and then, when Notify is set, the player is told.
  bool MemoryNotEnough(bool Notify) const;
  // The battlefield's frame (battle/client/qm_battle_tick.cpp): the
  // first-frame work of a new battle once the scene is built and the first
  // refresh came, the battle state's frame step, then the per-map
  // post-processing; non-zero (the own fighter left) ends the battle view.
  uint8_t BattleTick();
  void BattleStartWork();
  void MapPostProcess();
  // The battle grid of the running battle from battle map Number: the scene
  // and its battle-grid block, the geometry, the cell positions and the grid
  // with the edits of the battle kind.
  void LoadBattleMap(int32_t Number);
  // The talk lines of the duels (battle kinds 6 and 9).
  void SetupDuelTalk();
  // The speakers and opening texts of the sects, and of a fighter by its
  // sect (ids below 100,000,000 are men, others NPC record NpcIndex).
  static int32_t SectRoleId(int32_t Sect);
  static int32_t SectTalkText(int32_t Sect, uint8_t Variant);
  static int32_t FighterSect(int32_t Id, int32_t NpcIndex);
  static int32_t FighterRoleId(int32_t Id, int32_t NpcIndex);
  static int32_t FighterTalkText(int32_t Id, int32_t NpcIndex, uint8_t Variant);
  // The last grid row of a battle map Pixels high: Pixels div 16, cut to the
  // grid's 0..250 (logged).
  static uint8_t GridExtent(int32_t Pixels);

  // The own companion fighting in the running battle takes the behaviour
  // mode (battle/client/qm_battle_entry.cpp).
  void SetCompanionMode(uint8_t Mode);
  // Element Index (0..200) of the battle map's layer 3: its battle point, its
  // kind (the name's number mod 1000) and the layer's element count.
  void SceneElementInfo(int32_t Index, int32_t& X, int32_t& Y, int32_t& Kind, int32_t& Count) const;
  // The entries of the headquarters siege (on the siege map 9601..9613 the
  // menu handler keeps) and of the campaign battle of map 6111.
  void JoinSiegeAttack();
  void JoinSiegeDefence();
  void WatchSiege();
  void JoinMap6111Battle();
  void WatchMap6111Battle();
  // The random arrival point on the siege map for side 0 (watch), 1
  // (defence) or 2 (attack).
  void SiegeStartPoint(uint8_t Side, uint16_t& X, uint16_t& Y) const;

  // Per headquarters 1..8: not 0 while its war runs. Code 182 sub-code 1
  // clears the nine flags (0..8) and sets the one of every byte it carries.
  std::array<uint8_t, 9> FHqWarRunning{};
  bool HqWarRunning(int32_t Number) const {
    return Number >= 1 && Number <= 8 && FHqWarRunning[static_cast<size_t>(Number)] != 0;
  }
  // The gain number floating over a player fighter: its type id, the text,
  // the flag that shows it, its start tick and its rise (the label pass
  // raises it every 200 ms and ends it past 24).
  int32_t FGainTypeId = 0;
  std::string FGainText;
  uint8_t FGainActive = 0;
  uint32_t FGainTick = 0;
  uint8_t FGainRise = 0;
  // The summit battle of map 6111: 0 none, 1 under way, other values
  // between. No server message says so, so it stays 0 and the guard offers
  // the waiting talk (or the entry to holders of item 53071).
  uint8_t FSiegeState = 0;
  // The NPCs of battle kind 29 still alive (the battle's fighter counts keep it).
  int32_t FLivingNpcCount = 0;

  // Counters of the battlefield that the control bar shows over some
  // battles: kills, rescued and killed villagers, collected items, and the
  // three camps' scores, as the battle's counter messages send them (the two
  // of battle kind 11, the three ranking values of the best-organisation
  // battle).
  int32_t FKillCount = 0;
  int32_t FRescuedCount = 0;
  int32_t FVillagersKilled = 0;
  int32_t FCollectedCount = 0;
  std::array<int32_t, 3> FCampScores{};
  // The battle events' time stamps 1..6 (index n - 1; millisecond ticks; the
  // label pass tells the effect's end 30 s later and clears it) and the
  // effect names 1..19 that the effect notices show (index n).
  std::array<uint32_t, 6> FEventStamps{};
  std::array<std::string, 20> FEffectNames{};

  // -- The battle request record -------------------------------------------
  // Filled by the scene's battle start before a battle request leaves; the
  // battle number comes with the battle-start message (request 210 echoes it).
  uint16_t FBattleId = 0;
  uint8_t FReqAction = 0;  // what the request asks
  // 4 outdoor map, 1 scene, 5 headquarters, 8 special map, 3 map-object war;
  // the battle-start message writes its battle kind here too.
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
  // 1 when the battle state could not be created at the last entry.
  uint8_t FFightCreateFailed = 0;
  // The five marker entries the grid marks draw (24 bytes each: kind, column,
  // row, radius and two values not read): the arena battleground's ground
  // effects, slot n of a skill's effect at entry n - 1, laid and removed by
  // the arena's messages; the kind is the NPC type of the effect's picture.
  struct TBattleMarker {
    int32_t Kind = 0, Col = 0, Row = 0, Radius = 0;
    int32_t Value1 = 0, Value2 = 0;
  };
  std::array<TBattleMarker, 5> FMarkers{};
  // The pictures "Thirteen1s".."Thirteen7s" (at 0..6), only during a battle.
  std::array<std::unique_ptr<Tvr_Mem8bit>, 7> FPicThirteen;
  // The battle state made by EnterBattle (QMFight points to it while the
  // battle runs).
  std::unique_ptr<TQM_Fight> FFight;
  // The own fighter's record as it left its last battle (without the timers
  // and pictures, which went with that battle); the next roster takes its
  // stealth state from it. Empty until the own fighter first left a battle.
  std::unique_ptr<Human> FOwnFighterCopy;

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
  std::array<std::array<uint8_t, 256>, 256> BattleRandomTable{};

  // -- Battle resources (battle/client/qm_resources.cpp, qm_role_data.cpp) -----
  // Once per surface set-up, before the sprites; a read error is reported and
  // keeps what was read.
  void LoadRandomTable();
  // Opens the ten battle archives, makes the battle sprites, closes them.
  void LoadBattlePictures();
  void FreeBattlePictures();
  // The nine creature sprites of the sea battles, each made once.
  void LoadCreaturePictures();
  void LoadTwelve9Picture();
  void LoadSnakePictures();
  void LoadTwelvePictures();
  // The role data of an event battle (kind 3) from the archives under "rol\",
  // entry named by FileName's part between its last "\" and its last ".".
  void LoadRoleData(const std::string& FileName);
  void LoadLimits(const std::string& FileName);
  void LoadTalkLines(const std::string& FileName);
  void LoadRoleCells(const std::string& FileName);
  void LoadBehaviours(const std::string& FileName);
  void LoadBattleScene(const std::string& FileName);

  // -- Battle drawing steps (battle/client/qm_drawing_steps.cpp) --------------
  void DrawLifeBar(int32_t Max, int32_t Kind, int32_t X, int32_t Y, int32_t Value);
  static std::string BoolText(bool Flag) { return Flag ? "True" : "False"; }
  uint16_t BlinkColour() const;
  uint16_t CampColour(uint8_t Camp) const;
  void DrawBattleGround();
  void DrawTopLayers();
  void DrawCollapsingObjects();
  void DrawObjectCells(int32_t Obj);

  // -- The isometric cells (battle/client/qm_cells.cpp) -----------------------
  // A grid is placed by a drawing offset and its map's pixel size; cell (Row,
  // Col) is the diamond in the 96 x 32 box whose top-left corner is
  // (Width div 2 + OffsetX - 96 + 48 (Col - Row), OffsetY - Height div 2 +
  // 16 (Col + Row)). The battlefield passes its view origin and map extent,
  // the house and headquarters editors their own.
  // The cell containing a point; rows and columns below 0 become 0, there is
  // no upper bound (callers check the grid size).
  static void ScreenToCell(int32_t& Row, int32_t& Col, int32_t PointX, int32_t PointY, int32_t OffsetX, int32_t OffsetY,
                           int32_t Width, int32_t Height);
  static void CellCentre(int32_t& X, int32_t& Y, int32_t Row, int32_t Col, int32_t OffsetX, int32_t OffsetY,
                         int32_t Width, int32_t Height);
  static bool CellHit(int32_t Row, int32_t Col, int32_t PointX, int32_t PointY, int32_t OffsetX, int32_t OffsetY,
                      int32_t Width, int32_t Height);
  static bool CellVisible(int32_t Row, int32_t Col, int32_t OffsetX, int32_t OffsetY, int32_t Width, int32_t Height,
                          int32_t ExtraRows, uint8_t Bands);
  // The appearance mode; 6 hides the game-master information in battle.
  uint8_t FAppearanceMode = 0;

  std::string FDataRoot;
  // The battle-grid block (0..9) of the scene the battle map uses.
  uint8_t FBattleBlock = 0;

  // The ten battle archives, open only while the battle pictures load.
  std::unique_ptr<Tvr_MrgFile> FFightPicArc, FFightP2Arc, FChip2gArc, FFight3tArc, FFightP3Arc, FFightMArc, FTenthArc,
      FFightNArc, FTwelveArc, FFightOArc;
  // The battle sprites, made at every surface set-up.
  std::unique_ptr<TMyImage> FPicChip2, FPicTable2, FPicBone, FPicObj0, FPic092, FPicTalkWin2, FPicT010, FPicArrow1,
      FPicABone, FPicB10200, FPicB11200, FPic048, FPic110, FPicTable4, FPic217, FPicChip2g, FPicTable5a, FPicTable6a,
      FPicTiger, FPicBk916, FPicBeast1, FPicBar1, FPicBreak3, FPicTable7, FPic003;
  // The creature sprites of the sea battles, made on demand.
  std::unique_ptr<TMyImage> FPicDinosaur, FPicTaco, FPicTaco1, FPicTaco2, FPicTaco3, FPicLizard, FPicWood, FPicSmoke,
      FPicFire;
  std::unique_ptr<TMyImage> FPicTable8, FPicTable9, FPicLifeBtn1, FPicLife05, FPicLife06, FPicLife07, FPicTable10,
      FPicKBut28, FPicCwugon29, FPicTable30s, FPicStatus9, FPicT00920, FPicT00921, FPicT00922, FPicT00923;
  std::array<std::unique_ptr<TMyImage>, 6> FPicNBArt;    // "nBArt1".."nBArt6"
  std::array<std::unique_ptr<TMyImage>, 16> FPicTwelve;  // 1..16 at 0..15
  std::unique_ptr<TMyImage> FPicM9_004;
  // The extra 8-bit pictures, made once on demand and kept for the run.
  std::unique_ptr<Tvr_Mem8bit> FPicTwelve9;
  int32_t FTwelve9Frame = 0;
  std::array<std::unique_ptr<Tvr_Mem8bit>, 4> FPicSnake;     // 1..4 at 0..3
  std::array<std::unique_ptr<Tvr_Mem8bit>, 32> FPicTwelveN;  // 31..62 at 0..31
  std::array<std::unique_ptr<Tvr_Mem8bit>, 9> FPicTwelveU;   // 1..9 at 0..8
  std::array<std::unique_ptr<Tvr_Mem8bit>, 4> FPicArenaqel;  // 1..4 at 0..3
  // The snake animation counter of the battle HUD.
  int32_t FSnakeFrame = 0;

  int32_t FLayerDraws = 0;

  // -- Battle keys and the mouse on the battle view (battle/client/qm_input.cpp) --
  // Every key pressed in battle: Ctrl and the target hold, the arrow
  // scrolls, the command keys (the arena HUD's letters in battle kind 19),
  // a key on a pending outcome, F11 for an onlooker and the game-master keys.
  // ShiftA (Shift+A) changes nothing.
  void BattleKeyDown(uint16_t Key, bool ShiftA);
  void BattleKeyUp(uint16_t Key);
  // Ctrl + letter selects the command of the key table when the own fighter
  // may act; then the game-master target step.
  void RunCommandKey(uint16_t Key);
  // Ctrl+Z asks a game master for a fighter id; the next key reads it.
  void GmTargetIdKey(uint16_t Key);
  // Ctrl+F1..F12: the art of the weapon class's hot-key slot (request 97).
  void UseWeaponArtHotkey(uint16_t Key);
  // Alt+F1..F12 (Selector 0, slot Key - F1) and the assistant's unique-art
  // keys (Selector 1..3, slots 0..2): the unique art of the slot (request 97).
  void UseSkillHotkey(uint16_t Key, int32_t Selector);
  void BattleMouseDown(int32_t X, int32_t Y, uint8_t Button);
  void BattleMouseUp();
  void BattleMouseMove(int32_t X, int32_t Y);
  // On the selected NPC's cell: the mercenary list and the mercenary data.
  void BattleDblClick();
  // The command-bar entry of a Ctrl + letter key; 0 for other keys.
  static uint8_t CommandOfKey(uint16_t Key);
  // The game-master keys of the battle: the own fighter's id lies in the
  // settings' battle staff set (empty unless configured).
  static bool BattleGameMaster(int32_t Id);

  // -- Kept for the speed setup and the battle overlay -------------------------
  // While 0 the NPC fighters of battle kind 3 on battle maps 19002 and 19003
  // take their behaviour profile when the speed setup reaches them. The
  // event family sets it to 0 or 1 (code 50, sub-code 91); it holds across
  // battles.
  uint8_t FKind3AiBlocked = 0;
  // The developer display switch and the developer ids whose overlay shows
  // the diagnostic figures (setting\Setting.ini, [GmStaff] DeveloperDisplay
  // and Developer; off and empty by default).
  uint8_t FDeveloperDisplay = 0;
  TStaffSet FDeveloperIds;
};

// The battlefield manager; created with the main form.
extern TQM* QM;

// The layer-3 elements of the battle map near the view (element index and
// sort key), listed by the ground drawing for the battle's draw list.
struct TPTPair;
extern std::vector<TPTPair> BattleElementList;

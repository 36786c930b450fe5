#pragma once
// The battle state: everything the battle engine knows about the running
// battle. Exactly one exists while the battle mode runs (QMFight); nothing of
// a battle survives it.
//
// Tables are 0-based: fighters 0..249 (merged 0..499), grid rows and columns
// 0..250, command-bar entries 0..34, mark-list entries 0..99. The per-cell
// records alone run -1..250 in both directions. A cell is (row, column); on
// the screen one column adds (+48, +16) pixels, one row (-48, +16). The own
// fighter is player entry 0.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/camp_setup.h"
#include "battle/engine/battle_records.h"
#include "battle/engine/g_time.h"
#include "battle/engine/jump_time_text.h"
#include "battle/engine/k_image.h"
#include "battle/engine/k_time.h"
#include "battle/fight_event_state.h"

// The fighter type of a player's companion, which acts on its owner's turn.
inline constexpr int32_t kCompanionFighterType = 38179;

// A fighter record: the same record in the player, NPC and merged tables.
// The timer and picture references are owned by the player and NPC tables'
// entries; merged copies only share them.
struct Human {
  uint8_t TurnGranted = 0;
  uint8_t Present = 0;
  int32_t TypeId = 0;  // NPC type (50001..50005 multi-cell boats)
  int32_t ManId = 0;
  int32_t Life = 0;
  int32_t MaxLife = 0;
  int32_t OwnerId = 0;
  int32_t OwnerIndex = 0;  // companion: owner's player index, -1 unbound
  std::string Name;        // GBK, at most 20 bytes
  uint16_t OrgId = 0;      // the own fighter's organisation
  uint8_t Camp = 0;
  uint8_t SavedCamp = 0;
  int32_t CompanionIndex = 0;  // player: its companion's NPC index, -1 none
  uint8_t BounceLinked = 0;
  int32_t BounceOffset = 0;
  // The hit history runs 1..29 from a life update (its change goes in
  // through TrailInput). The hurt and the heal reaction run 1..12, one a
  // 75 ms action frame, and are the frame rows of their pictures.
  uint8_t TrailTicks = 0;
  uint8_t ReactionCounter = 0;
  uint8_t ReactionCounter2 = 0;
  uint8_t EffectTicksB = 0;
  uint8_t BounceTicks = 0;
  uint8_t FloatFlagA = 0;
  int32_t FloatOffsetA = 0;
  uint8_t FloatTicksA = 0;
  uint8_t FloatFlagB = 0;
  int32_t FloatOffsetB = 0;
  uint8_t FloatFlagC = 0;
  uint8_t FloatTicksB = 0;
  uint8_t FloatTicksC = 0;
  uint8_t FloatFlagD = 0;
  int32_t FloatOffsetD = 0;
  uint8_t FloatTicksD = 0;
  uint8_t Dead = 0;
  int32_t TrailInput = 0;
  std::array<int32_t, 31> Trail{};
  std::string ActionCaption;  // GBK, at most 30 bytes
  int32_t CaptionActionId = 0;
  int32_t CaptionX = 0;
  int32_t CaptionY = 0;
  uint8_t EffectTicksC = 0;
  uint8_t EffectKindC = 0;
  uint8_t TrailFlag = 0;  // 20: the hit history shows a hit as two numbers
  uint8_t EffectCodeD = 0;
  uint8_t EffectKindD = 0;
  uint8_t EffectTicksD = 0;
  uint8_t EffectCodeE = 0;
  uint8_t EffectKindE = 0;
  uint8_t EffectTicksE = 0;
  uint8_t EffectCodeF = 0;
  uint8_t EffectKindF = 0;
  uint8_t EffectTicksF = 0;
  int32_t EffectValueC = 0;
  int32_t EffectValueD = 0;
  int32_t EffectValueE = 0;
  int32_t EffectValueF = 0;
  uint8_t PendingAction = 0;  // 1 stand, 2 plain attack, 3 art, 4-6 special
  uint8_t CommandCode = 0;    // 9 rest
  int32_t LaidFormation = 0;
  int32_t MemberFormation = 0;
  uint8_t InFormation = 0;
  uint8_t FormationMembers = 0;
  std::array<uint16_t, 12> FormationSlotArts{};
  uint16_t NameSource = 0;
  int32_t DrawX = 0;
  int32_t DrawY = 0;
  uint8_t ShownFrame = 0;
  uint8_t Facing = 0;  // 0..7
  uint8_t ActionCol = 0;
  uint8_t ActionRow = 0;
  uint8_t TargetCol = 0;
  uint8_t TargetRow = 0;
  uint8_t AimCol = 0;
  uint8_t AimRow = 0;
  int32_t NpcDefIndex = 0;
  uint8_t ListOrder = 0;
  uint8_t Placed = 0;
  uint8_t Col = 0;
  uint8_t Row = 0;
  int32_t DestDrawX = 0;
  int32_t DestDrawY = 0;
  uint8_t MoveDestCol = 0;
  uint8_t MoveDestRow = 0;
  int32_t StandDrawX = 0;
  int32_t StandDrawY = 0;
  uint8_t PrevRow = 0;
  uint8_t PrevCol = 0;
  uint8_t FlightMode = 0;  // 0 walk, 1 leap, 2 light-body leap
  int32_t FlightHeight = 0;
  int32_t FlightSpan = 0;
  int32_t FlightLeft = 0;
  uint8_t AtRest = 0;
  uint8_t Readiness = 0;  // acts at 43
  // The body covers the selected cell; a valid target inside the area mark
  // (the hit report lists it, the drawing lights it).
  uint8_t UnderCursor = 0;
  uint8_t InArea = 0;
  int32_t FrameCounter = 0;
  int32_t TargetIndex = 0;
  uint8_t TargetKind = 0;
  uint8_t MoveRange = 0;
  uint8_t LeapRange = 0;
  uint8_t ActionArmed = 0;  // 0 idle, 1 prepared, 2 running, 3 hit, 4 ending
  int32_t ActionId = 0;     // art id x 100 + stage, or a plain-attack id
  int16_t ActionLevel = 0;
  uint8_t SkillSlot = 0;
  uint8_t AiMode = 0;
  NpcProfile Profile{};
  KTime* FirearmState = nullptr;
  uint8_t FirearmAiming = 0;
  // The server's hiding mark (the man-flag list): 0 visible, 1 hidden, 2
  // hidden and drawn as an outline; the other values it sends are kept as
  // they come (hidden, no outline, status icons shown).
  uint8_t ServerMark = 0;
  uint8_t NextFacing = 0;
  // 0 on the field (drawn, has a cell, may be targeted); 1 present but off
  // the field (an onlooker, or hidden while its companion stands for it); 2
  // joined and waiting to be placed.
  uint8_t Untargetable = 0;
  uint16_t WeaponId = 0;
  uint8_t SectCharge = 0;  // 50 full
  // Player fighters: the panel timer the speed setup makes with the fighter;
  // its effect start, length and running flag time the school skill's light
  // (the code-50 school-skill states start and stop it), its spare word the
  // light's frame.
  KTime* ClientTimer = nullptr;
  uint8_t SectCharging = 0;
  TKImage* FighterImage = nullptr;  // player fighters: picture "014"
  TGTime* ActionTimer = nullptr;    // the own fighter and every NPC
  uint8_t ActionTargetClass = 0;
  int32_t EffectKind = 0;  // range shape 0..12 of the prepared art
  uint8_t RangeSize = 0;
  uint8_t AreaReach = 0;
  int32_t InnerForce = 0;
  // Status counters 1..27 at their own index (2 internal injury, 3
  // paralysis, 10 confusion, ...); index 0 is not used.
  std::array<int16_t, 28> StatusCounters{};
  int32_t SpeedDivisor = 0;
  int32_t ReadinessRemainder = 0;
  int32_t Score = 0;
  // The shield-hit pop-up: its age and damage (the event message's fall of
  // the carried shape's life restarts it); it runs while the carried shape
  // (ShieldNpc, ShieldLife) is there.
  uint8_t EffectTicksG = 0;
  int32_t EffectResetG = 0;
  // The counter-attack pop-up: its age and damage ("反击" while the damage
  // is 0 or less), started by the event message's link of two fighters.
  uint8_t EffectTicksH = 0;
  int32_t EffectResetH = 0;
  // The picture over the fighter (1..7 of "pic\Thirteen.mrg"; 0 none), set
  // with StreakTicks by the contest message's state marks: 1..5 and 7 rise
  // while StreakTicks runs, 6 stands still and holds StreakTicks.
  uint8_t PicKind = 0;
  // The own fighter's slowness, set by the server in battle kinds 11, 13, 15.
  int32_t Slowness = 0;
  // Merged copies: 1 from the player table, 2 from the NPC table.
  uint8_t TableNo = 0;
  int32_t SpecialFormation = 0;
  std::array<uint8_t, 30> SpecialFormationCells{};
  // The rise of the PicKind picture: 1 when a state mark starts it, then one
  // more a step up to 30 (then 0); 0 while no picture shows.
  int32_t StreakTicks = 0;
  uint8_t ShapeCode = 0;  // 3, 4, 5 multi-cell; others one cell
  uint8_t ShapeByte = 0;
  uint8_t ShapeUnits = 0;
  uint8_t ExtentRows = 0;
  uint8_t ExtentCols = 0;
  uint8_t Fleeing = 0;  // a captured creature runs for its exit cell; 0 at battle entry
  uint8_t Escaped = 0;
  int32_t FleeRow = 0;
  int32_t FleeCol = 0;
  // The item of the last item action issued; the hit report of a healing
  // with the heal item 28055 takes it back to 0.
  uint16_t LastItemUsed = 0;
  uint16_t ArmedItem = 0;
  uint8_t ArmedItemKind = 0;
  uint16_t ArmedItemIndex = 0;
  uint16_t ArmedItemValue = 0;
  uint8_t ArmedItemByte = 0;
  uint8_t ArmedCount = 0;
  // The planned walk: entry 0 is the cell the plan started from, the walk
  // goes from entry PathIndex down to entry 0.
  std::array<PathPoint, 8> PathPoints{};
  uint8_t PathCount = 0;
  uint8_t PathIndex = 0;
  int32_t WaypointDrawX = 0;
  int32_t WaypointDrawY = 0;
  uint8_t HoldsTally = 0;
  uint8_t HoldsTally2 = 0;
  uint8_t NoAi = 0;
  // Types 60236 and 60237 guard their owner while this is 0.
  uint8_t GuardReleased = 0;
  // Battle kind 19: any of them at 1 ends the NPC AI pass at this fighter.
  std::array<uint8_t, 3> Kind19Stops{};
  // The contest role: battle kind 11 the role 1..36, kind 13 the sect 1..23.
  uint8_t HeroIndex = 0;

  // -- Kept by the battlefield client's messages and drawing ------------------
  uint8_t StatusType1 = 0;  // status pop-up types; cleared when the pop-up ends
  uint8_t StatusType2 = 0;
  uint8_t InnerArtType = 0;
  uint8_t MineStruck = 0;  // stepped on a poison mine
  int32_t PoisonA = 0;  // both 200 while poisoned
  int16_t PoisonB = 0;
  uint8_t AiFlag = 0;
  // (The state marks of the contest message are PicKind with StreakTicks;
  // its states A and B are the effect animations GlowShown and SparkShown;
  // its state label is floating text 3.)
  uint16_t KillTally = 0;
  // Player fighter: the NPC index of its mercenary, -1 none.
  int32_t MercenaryIndex = 0;
  // The speed the speed setup keeps beside SpeedDivisor, which the turn grant
  // holds at 1 until the own fighter acts.
  int32_t SavedSpeed = 0;

  // -- Kept by the arena battleground's messages -------------------------------
  // The player's arena record 1..14 (0 none), the turn value (1: ready for
  // the next grant), the looks, the 74 item-effect flags (1..74 at 0..73)
  // and the miss caption's text and x (its age is BounceTicks, its y
  // BounceOffset).
  uint8_t ArenaSlot = 0;
  int32_t TurnValue = 0;
  uint16_t Figure = 0, Face = 0;
  std::array<uint8_t, 74> ItemEffects{};
  std::string MissText;
  int32_t MissX = 0;

  // -- Kept by the battle roster and placement messages -----------------------
  // The reveal counter of a hidden player: an action sets 1, the drawing runs
  // it up to 4 and back to 0; 2..4 show the fighter.
  uint8_t RevealCount = 0;
  uint8_t TeamMate = 0;     // battle kind 28: a member of the own contest team
  uint16_t SectRank = 0;    // battle kind 13: the rank byte of its sect-contest entry
  uint8_t FaceOwnSide = 0;  // took the own fighter's facing on entry
  // Battle kind 5: the fighter's siege role 1 or 2, the event message's
  // fighter event byte: appearance 42014 + value and, for the own fighter,
  // restricted commands and hot keys.
  uint8_t Kind5Stage = 0;

  // -- Kept by the battle drawing ---------------------------------------------
  // Hidden from the others (1) and, for the own fighter, sees hidden
  // fighters (the event messages' marks of kinds 2 and 1); veiled NPC of
  // battle kind 19 and, for the own fighter, sees them.
  uint8_t Cloaked = 0, SeesCloaked = 0;
  uint8_t Veiled = 0, SeesVeiled = 0;
  // A dead boat's or big creature's fading weight, and the frame last drawn
  // for a big creature: the boats of types 50001..50003 take the body cells
  // of the pose that frame shows.
  uint8_t SinkCount = 0;
  uint8_t BodyFrame = 0;
  // The prize-item glow.
  uint8_t ItemGlow = 0;
  // The shape carried beside the fighter (an NPC type; 65,535 a clone) and
  // its life, as the event messages' marks of kinds 3 and 4 give them; those
  // marks also show the clone (kind 3) and the shape (kind 4).
  uint8_t CloneShown = 0, ShieldShown = 0;
  uint16_t ShieldNpc = 0;
  int32_t ShieldLife = 0;
  // Starts the cooperation light over a standing fighter; the drawing clears
  // it. No message of the server sets it, so the light is never started.
  uint8_t CoopLight = 0;
  // The glow and spark effect animations (player-table entries), started by
  // the contest message's states A (the glow from frame 21) and B (both
  // spark frames from 0).
  uint32_t AnimTick = 0;
  uint8_t GlowShown = 0;
  int16_t GlowFrame = 0;
  uint8_t SparkShown = 0;
  int16_t SparkFrameA = 0, SparkFrameB = 0;

  // -- Kept by the battle labels and pop-ups ------------------------------------
  // Floating texts 1..4 (at 0..3): text and x; their ages are FloatTicksA..D,
  // the y of texts 1, 2 and 4 FloatOffsetA, B and D (the step moves them),
  // the y of text 3 FloatY3.
  std::array<std::string, 4> FloatTexts{};
  std::array<int32_t, 4> FloatXs{};
  int32_t FloatY3 = 0;

  // -- Kept by the attack, action and life messages and the effect timing ------
  // The two-hit toggle (life updates flip it while TrailFlag is 20); the
  // side-effect amounts 1..4 (at 0..3) a life update takes off the change
  // while the matching rising number (EffectValueC..F) runs; the own
  // character's money the last life update saw; the actions counted on the
  // scenario maps of battle kind 14.
  uint8_t Kind20Toggle = 0;
  std::array<int32_t, 4> SideEffectAmount{};
  uint32_t MoneySeen = 0;
  int32_t MapActionCount = 0;
  // The cooperation skill being shown (skill number x 100 + 1, 0 none), its
  // name and the two values of its message.
  int32_t CoopSkillId = 0;
  std::string CoopSkillName;
  uint8_t CoopValue1 = 0, CoopValue2 = 0;
  // Own fighter: the kind 1..4 of the special formation it just left (0
  // none), until the picture of the cancelled formation has run.
  uint8_t CancelledFormation = 0;
  // -- Kept by the fighter value, formation and NPC arrival messages ----------
  // The readiness with its random fraction. The special formation's slot
  // (9: complete), value and complete flag, which follow SpecialFormation and
  // go with it. A mercenary's level.
  double ReadinessExact = 0;
  uint8_t FormationSlot = 0, FormationValue = 0, FormationReady = 0;
  uint16_t Level = 0;
};

class TQM_Fight {
 public:
  static constexpr int kTableSize = 250;
  static constexpr int32_t kMergedSize = 500;
  static constexpr int32_t kGridSide = 251;  // rows and columns 0..250
  static constexpr int32_t kCellSide = 252;  // -1..250
  static constexpr int32_t kCommandEntries = 35;
  static constexpr int32_t kMarkEntries = 100;

  // The battle state for the battle being entered; nullptr (one log line)
  // when it cannot be allocated.
  static std::unique_ptr<TQM_Fight> Create();
  // Zeroed; the timers, the controller and the battle music; then Reset.
  TQM_Fight();
  // Releases what the battle state owns and restores the scene's weather,
  // bar text and music.
  ~TQM_Fight();
  TQM_Fight(const TQM_Fight&) = delete;
  TQM_Fight& operator=(const TQM_Fight&) = delete;

  // Clears the per-battle lists and flags.
  void Reset();
  // Mode 2 starts the battle music, mode 1 the scene's again.
  void PlayBattleMusic(int32_t Mode);

  // Cells: the grid 0..250, the per-cell records -1..250 (callers check).
  BattleGridCell& Grid(int32_t Row, int32_t Col) {
    return FGrid[static_cast<size_t>(Row) * kGridSide + static_cast<size_t>(Col)];
  }
  const BattleGridCell& Grid(int32_t Row, int32_t Col) const {
    return FGrid[static_cast<size_t>(Row) * kGridSide + static_cast<size_t>(Col)];
  }
  BattleCellRecord& CellRecord(int32_t Row, int32_t Col) {
    return FCellRecords[static_cast<size_t>(Row + 1) * kCellSide + static_cast<size_t>(Col + 1)];
  }
  const BattleCellRecord& CellRecord(int32_t Row, int32_t Col) const {
    return FCellRecords[static_cast<size_t>(Row + 1) * kCellSide + static_cast<size_t>(Col + 1)];
  }
  // The per-cell values the field walks read and write, kept in dense arrays
  // beside the records (rows and columns -1..250, like the records): a walk
  // over the whole grid then stays within a few hundred kilobytes.
  uint16_t& MoveCost(int32_t Row, int32_t Col) { return FMoveCost[CellIndex(Row, Col)]; }
  uint16_t MoveCost(int32_t Row, int32_t Col) const { return FMoveCost[CellIndex(Row, Col)]; }
  uint16_t& ReachCost(int32_t Row, int32_t Col) { return FReachCost[CellIndex(Row, Col)]; }
  uint16_t ReachCost(int32_t Row, int32_t Col) const { return FReachCost[CellIndex(Row, Col)]; }
  uint16_t& TotalPresence(int32_t Row, int32_t Col) { return FTotalPresence[CellIndex(Row, Col)]; }
  uint16_t TotalPresence(int32_t Row, int32_t Col) const { return FTotalPresence[CellIndex(Row, Col)]; }
  uint16_t& OtherPresence(int32_t Row, int32_t Col) { return FOtherPresence[CellIndex(Row, Col)]; }
  uint16_t OtherPresence(int32_t Row, int32_t Col) const { return FOtherPresence[CellIndex(Row, Col)]; }
  // Cell-mark list 1..3 (range error otherwise).
  std::array<CellMark, kMarkEntries>& CellMarkList(int32_t List);
  const std::array<CellMark, kMarkEntries>& CellMarkList(int32_t List) const;

  // The shared pick every client of the battle makes alike: the diagonal of
  // the battle random table at (Index + FStartValue) mod 256, mod N (N >= 1).
  uint8_t SharedRandom(uint8_t Index, uint8_t N) const;
  // Adds (or removes) the footprint of a fighter anchored on (Row, Col) to
  // the presence counters of Camp. Mode 1 touches every cell, mode 0 only
  // cells without a start mark, other modes nothing.
  void MarkFootprint(uint8_t Mode, int32_t Row, int32_t Col, uint8_t Camp, uint8_t Shape);
  void UnmarkFootprint(uint8_t Mode, int32_t Row, int32_t Col, uint8_t Camp, uint8_t Shape);
  // TopCamp := Camp when greater.
  void RaiseTopCamp(uint8_t Camp);

  // -- Movement-cost fields and paths (battle_paths.cpp) -----------------------
  // True for a cell of the grid (0..GridMax) whose usable byte is set.
  bool CellUsable(int32_t Row, int32_t Col) const;
  // MoveCost over the square around (Row, Col): half-width 13 (the given
  // radius in battle kind 19; the own LeapRange in mode 1). Mode 1 costs 1 a
  // cell (leap), mode 0 weighs terrain; foreign presence adds on top.
  void BuildMoveCostField(uint8_t Row, uint8_t Col, uint8_t Camp, uint8_t Radius, uint8_t Mode);
  // ReachCost of an attack or art; shape 3 doubles the radius.
  void BuildReachField(uint8_t Row, uint8_t Col, uint8_t Camp, uint8_t Radius, uint8_t Shape);
  // ReachCost as plain step counts (camp and shape unused).
  void BuildStepReachField(uint8_t Row, uint8_t Col, uint8_t Camp, uint8_t Radius, uint8_t Shape);
  // Walks the screen line from the start cell to the destination; false when
  // a cell on the way is not open. LastRow/LastCol: the last free cell.
  bool LineIsClear(uint8_t DestRow, uint8_t DestCol, uint8_t StartRow, uint8_t StartCol, uint8_t& LastRow,
                   uint8_t& LastCol);
  // Traces a walk plan over the current MoveCost field from (Row, Col) back
  // to (GoalRow, GoalCol) into the fighter's path fields (Table 1 players,
  // 2 NPCs). A move passes Direction 0 (a new plan), its destination as
  // (Row, Col) and the fighter's own cell as (GoalRow, GoalCol), on a field
  // built around the fighter: entry 0 is then the destination and the last
  // entry the fighter's cell, and the fighter walks from PathIndex down to
  // entry 0 (a leap, with PathIndex 0, goes straight to the destination).
  void PlanMoveStep(uint8_t Direction, uint8_t Row, uint8_t Col, uint8_t GoalRow, uint8_t GoalCol, uint8_t Table,
                    int32_t Index);
  // One walking step of the waypoint follower.
  void FollowPath(uint8_t Table, int32_t Index);
  // One step in one of eight directions, or the opposite one when the cell
  // is not usable.
  void StepEightWay(uint8_t Direction, uint8_t& Row, uint8_t& Col) const;
  // The cheapest open cell in the NPC's move range whose eight neighbours are
  // open too; (0, 0) when none.
  void FindOpenCellInRange(uint8_t NpcIndex, uint8_t& Row, uint8_t& Col) const;

  // -- Attack-range shapes (battle_range_shapes.cpp) ---------------------------
  // Table 1 players, 2 NPCs (4 NPCs too for ReachOf/AreaOf/InAimReach).
  int32_t ReachOf(uint8_t Table, int32_t Command, int32_t Index) const;
  int32_t AreaOf(uint8_t Table, int32_t Command, int32_t Index) const;
  bool InAimReach(int32_t TRow, int32_t TCol, int32_t ORow, int32_t OCol, int32_t Command, uint8_t Table,
                  int32_t Index) const;
  bool InEffectArea(int32_t TRow, int32_t TCol, int32_t ORow, int32_t OCol, int32_t PRow, int32_t PCol, int32_t Command,
                    uint8_t Table, int32_t Index) const;

  // -- Terrain placement and start lines (battle_terrain.cpp) ------------------
  void PlaceTerrainCell(uint8_t Type, uint8_t Variant, uint8_t Row, uint8_t Col);
  // The rough ground and obstacles of battle kind 4, drawn from the shared
  // random table alone so that every client lays the same terrain.
  void ScatterTerrain();
  // True where the start marks of the map count.
  bool SideMarkApplies(int32_t Row, int32_t Col) const;

  // -- Battlefield zones (battle_zones.cpp) ------------------------------------
  // The safe zone of the headquarters battles: rows past a threshold of the
  // map; the buffer test is true two rows earlier.
  bool InSafeZone(int32_t Row) const;
  bool InBufferZone(int32_t Row) const;
  // The zone rules on a cell's move mark and attack mark.
  void FilterMoveMarkByZone(int32_t Row, int32_t Col);
  void FilterAttackMarkByZone(int32_t Row, int32_t Col);
  // The notices of a move click and of an attack aimed into the safe zone,
  // each refusal told once.
  void NoteZoneOnMove(int32_t Row, int32_t Col);
  void NoteSafeZoneAttack(int32_t Row);

  // -- Scenario map cells (scenario_cells.cpp) ---------------------------------
  // Blocks the fixed obstacles of battle kinds 13, 14 and 20.
  void BlockScenarioCells();
  bool IsKeepCell(int32_t Row, int32_t Col) const;
  bool IsBarrierCellA(int32_t Row, int32_t Col) const;
  bool IsBarrierCellB(int32_t Row, int32_t Col) const;
  bool IsEscapeCell(int32_t Row, int32_t Col) const;
  bool IsTeleportCell(int32_t Row, int32_t Col) const;
  bool IsLineBarrierCell(int32_t Row, int32_t Col) const;
  // Type 1 teleport cells, type 2 escape cells of battle kinds 28 and 29.
  bool IsScenarioExitCell(int32_t Row, int32_t Col, uint8_t Kind, uint8_t Type) const;
  bool IsTeleportCellKind25(int32_t Row, int32_t Col) const;
  // The arena battleground's sets, keyed by the own man's scene map.
  bool IsArenaBarrierCell(int32_t Row, int32_t Col) const;
  bool IsArenaNoClickCell(int32_t Row, int32_t Col) const;
  bool IsArenaTeleportCell(int32_t Row, int32_t Col) const;

  // -- Reach marking (reach_marking.cpp) ---------------------------------------
  // Mode 0: the hovered cell from the mouse; 1 move, 2 attack, 3 all three,
  // 4 formation, 5 area, 8 leap marks around player Fighter's cell.
  void MarkReach(uint8_t Mode, int32_t Fighter);
  void MarkMoveCell(int32_t Row, int32_t Col);
  void MarkLeapCell(int32_t Row, int32_t Col);
  // The move mark (command Mode 1) or leap mark (18) within Reach.
  void MarkWalkCell(int32_t Row, int32_t Col, uint8_t Mode, uint8_t Reach, bool Leap);
  void MarkAttackCell(int32_t Row, int32_t Col);
  void MarkAreaCell(int32_t Row, int32_t Col);
  void MarkFormationCell(int32_t Row, int32_t Col, int32_t Fighter);
  void FormationReachStep();
  // FormationBroken := 1 when the own formation has fewer cells than it needs.
  void CheckFormationCells();

  // -- Action reach and weapon rules (weapon_rules.cpp) ------------------------
  // The plain-attack id of a weapon kind: ByIndex, the kind is Value + 10
  // (0 none); else the kind of item Value.
  int32_t PlainAttackId(bool ByIndex, int32_t Value) const;
  // The weapon class of an item: the martial-arts window's list of its
  // weapon (0 blade, 1 spear, 2 sword, 3 whip, 4 staff, 11 bare hands; the
  // training weapons count as theirs), the row of the battle's weapon hot keys.
  int32_t WeaponIconIndex(uint16_t ItemId) const;
  // The weapon class of the own character's weapon.
  int32_t OwnWeaponClass() const;
  // The unique arts 5500..5529 need their weapon kinds; other arts fit.
  bool ArtFitsOwnWeapon(int32_t ArtId) const;
  // The art of the own learned-art entry Slot (0..49) when it fits the own
  // weapon, else 0.
  int32_t HotkeySkillFits(int32_t Slot) const;
  bool ItemFitsOwnWeapon(uint16_t ItemId) const;
  bool IsNextToOwn(int32_t Row, int32_t Col) const;
  bool OwnHasUniqueArt() const;
  bool OnSceneMap1750() const;
  bool SpecialMoveUsable(int32_t Move) const;
  // The arena HUD's art may be cast on the cell (notices otherwise).
  bool CheckWarSkillTarget(int32_t Row, int32_t Col) const;
  bool SectSkillUsable() const;
  // EffectKind, RangeSize, AreaReach (and the action id and level where a
  // weapon decides them) of the action prepared by the own fighter
  // (ByMessage 0) or by NPC NpcIndex (ByMessage 1).
  void PrepareActionReach(int32_t Fighter, uint8_t ByMessage, int32_t NpcIndex);
  // Aims the own action at the anchor of the first siege object whose
  // footprint covers the cell; false when none does.
  bool AimAtObjectAt(int32_t Row, int32_t Col);

  // -- Command bar and button layouts (command_bar.cpp) ------------------------
  // Names and enabled flags of commands 1..34 by battle kind, map and the own
  // siege role, then the button layout.
  void SetupCommandBar();
  // Button positions from the own layout file ("prlfile\Btn<id>.prl" under
  // the data root) or "FightDat\Button.dat", then "FightDat\BtDefine.dat"
  // when neither is the own man's; writes the own file when it is missing.
  void LoadButtonLayout();
  // The own layout file: 35 records, record 0's x the own ManId. A file that
  // cannot be written is logged; the layout in memory stays.
  void SaveButtonLayout();
  // The art lists of the commands from the own art slots and weapon.
  void FillCommandSkills();
  // The own fighter is the character the settings name ([Battle]
  // NineInnerRowsManId): its inner-force list has nine rows, two more
  // actions than the seven everyone else gets.
  bool OwnHasNineInnerRows() const;
  // Battle kind 10: the weapon class bars the art's class (art id div 100).
  bool SkillBarredByWeapon(int32_t ArtId, int32_t WeaponClass) const;
  // Command 3 (27) again with its first art, after the lists changed.
  void RerunSpecialAttack();
  void RerunUniqueSkill();
  // The weapon kind of the own weapon (0 none, 11..15).
  int32_t OwnWeaponKindNow() const;

  // -- Battle setup (battle_setup.cpp) ----------------------------------------
  void SetupOwnFighter();
  void SetupNpcFighters();
  // The footprint extent of NPC N by its type and shape code.
  void SetNpcExtent(int32_t N);
  // PlayerCount, NpcCount and MergedCount from the present entries; returns
  // their sum before an empty battle's stand-in counts.
  int32_t RecountFighters();
  // The grid origin, GridMax and the screen position of every cell.
  void LayoutCells();
  void CountPlayersByCamp();

  // -- Start placement (start_placement.cpp) -----------------------------------
  void PlaceFightersAtStart();
  // The own fighter on the fixed start cell of its camp (kinds 5, 7, 11, 13,
  // 15 and the headquarters maps), turned toward the other camp.
  void PlaceOwnAtFixedCell(int32_t Camp2X, int32_t Camp2Y, int32_t Camp1X, int32_t Camp1Y);

  // -- The battle step driver (battle_step.cpp) ---------------------------------
  // Once at battle entry: the view, the grid origin and GridMax from the
  // area extents, the shared timers restarted.
  void ResetView();
  // Once when the battle map and the start data are loaded.
  void SetupBattle();
  // Every frame of the battle mode; returns OwnLeft (0 when the frame ran).
  uint8_t FrameStep();
  // Milliseconds that must pass between two martial-art requests of the own
  // fighter; 0 holds nothing back. The move's own time stays in OwnMoveTime
  // for the battle sender.
  int32_t OwnActionInterval();
  int32_t OwnMoveTime = 0;
  // One battle step: the effect counters, the fighters' steps, the reach
  // marks, the end evaluation and the merged table.
  void RunStep();
  // The merged fighter table: players then NPCs, each with its TableNo.
  void RebuildFighterList();
  // The trails of every present fighter.
  void StepTrails();

  // -- Moves (fighter_moves.cpp) -------------------------------------------------
  // The own fighter jumps to an accepted cell and starts walking there.
  void StartOwnMove(uint8_t Row, uint8_t Col);
  // NPC NpcIndex steps toward a cell with a random spread and reports it.
  void MoveNpcToward(uint8_t NpcIndex, uint8_t TargetRow, uint8_t TargetCol);

  // -- The own fighter's step (own_fighter_step.cpp) ----------------------------
  void StepOwnFighter();
  // Table 1 players, 2 NPCs.
  void StepSprite(uint8_t Table, int32_t Index);
  void StepFlight(uint8_t Table, int32_t Index);
  void SyncOwnVitals();
  void SyncOwnStatus();

  // -- Periodic services and the turn (battle_services.cpp) ---------------------
  void AccumulateReadiness();
  void AdvanceActionFrames(bool Force);
  void RunBattleScript();
  void SnapFightersToCells();
  bool OwnFighterReady() const { return PlayerTable[0].Readiness >= 43; }
  // Ends the own turn; ResetReadiness also empties the gauge and remembers
  // the command for the repeat option.
  void EndOwnTurn(bool ResetReadiness);
  void CancelContinuousAction();

  // -- The NPC step and fighter deaths (npc_step.cpp) ----------------------------
  // Walks and lands the moving NPCs and gives the standing ones their AI turn
  // (at most about 40 a step).
  void StepNpcs();
  // An idle driven NPC turns toward the nearest enemy fighter within 10 cells.
  void FaceNearestEnemy(int32_t NpcIndex);

  // -- End of battle (battle_end.cpp) --------------------------------------------
  // The end rules in their order; reports a decision that stood long enough
  // with request 229 (own camp alone) or 230.
  void CheckBattleEnd();
  // A fighter of another camp joined or came back: a decision is withdrawn.
  void ClearEndCode(uint8_t Camp);
  // The own fighter is the only player of its side.
  bool OwnCampAlone() const;

  // -- Fighter lookups and server-driven updates (fighter_lookups.cpp) ---------
  // The living fighters of camp 1, camp 2, the own camp (3 and above) and the
  // other camps of 3 and above.
  void CountLivingByCamp(int32_t& Camp1, int32_t& Camp2, int32_t& OwnCamp, int32_t& Others) const;
  // The lowest merged index that is present, living, targetable and of the
  // type; -1 when none.
  int32_t FindStandingFighterByType(int32_t TypeId) const;
  // The lowest present merged entry with the man id; -1 when none and for 0.
  int32_t FindFighterByManId(int32_t ManId) const;
  // Status code 11 of a fighter-status message turns fighter Index of table
  // 0 (players) or 1 (NPCs) toward the fighter the payload names (its man id
  // at bytes 5..8); the own fighter then reports its facing.
  void FaceFighterFromMessage(uint8_t Table, uint8_t Code, int32_t Index, const std::string& Payload);
  // Status codes 13 (caught: it flees for the nearest exit cell) and 14 (no
  // room for another horse) of an NPC horse.
  void HandleHorseCapture(uint8_t Code, int32_t NpcIndex);
  // A dead fighter's cell goes into the ring of recent deaths.
  void RecordRecentCell(uint8_t Table, int32_t Index);
  // Battle kind 14 on the scenario maps 645500, 645600 and 819100: the
  // control bar shows the scenario's place name until the battle ends.
  void ShowFixedPlaceName();

  // -- Cell marks, battle reports and small rules (battle_reports.cpp) ---------
  // The label of the attack-mode button (entry 34) from the command panel's
  // mode; an unknown mode leaves it.
  void SetModeLabel();
  // The escort robber carries the robbed goods (item 51323).
  bool CarriesRobbedGoods() const;
  // The lowest present player entry with the man id; -1 when none.
  int32_t FindPlayerByManId(int32_t ManId) const;
  // The merged entry shows its marks to the own side: never when dead,
  // always for the own man's fighter, else when it is off the field or its
  // server mark is not 1 (hidden without an outline).
  bool IsOwnSideVisible(int32_t Merged) const;
  // Battle kinds 5, 11, 13 and 15, and the maps 9601..9603.
  bool IsTrainingBattle() const;
  // The report of the present NPC fighters under request Code; a Divisor
  // above 1 reduces its check bytes.
  void ReportNpcRoster(uint8_t Code, int32_t Divisor);
  // Battle kind 19: a click at (X, Y) on the minimap (offsets from its
  // corner) sends the pending choice, the strike and its region.
  void SendMinimapStrike(int32_t X, int32_t Y);

  // -- NPC battle AI (npc_ai.cpp, npc_action.cpp, npc_profiles.cpp) -------------
  void RunNpcAi(int32_t NpcIndex);
  bool NpcActsThisStep(int32_t NpcIndex);
  bool NpcWantsRest(int32_t NpcIndex);
  bool CompanionWantsRest(int32_t NpcIndex);
  void NpcRest(int32_t NpcIndex);
  // A merged index or -1; Distance receives the search bound.
  int32_t ChooseNpcTarget(int32_t NpcIndex, int32_t& Distance);
  // Strikes target E (kind TargetKind) when it is in reach, else approaches.
  void PrepareNpcAction(int32_t NpcIndex, int32_t E, int32_t& Distance);
  void NpcWander(int32_t NpcIndex);
  // The cell of target E of the NPC's TargetKind: a fighter, a siege object
  // or a placed object; false when there is none.
  bool TargetCell(const Human& N, int32_t E, int32_t& Row, int32_t& Col) const;

  // -- Siege objects (siege_objects.cpp) ----------------------------------------
  // The headquarters layout's objects copied into the battle, their
  // footprints written into the grid's terrain costs.
  void SetupSiegeObjects();
  // The drawing height of object I by its kind.
  uint8_t SiegeObjectHeight(int32_t I) const;
  // The building object follows the life of its building NPC; a life of 0
  // destroys it and ends the siege.
  void ApplyBuildingLife(int32_t NpcIndex, int32_t Life);
  // NPC 60393 at a fifth of its life or less turns to behaviour mode 7 once.
  void EnrageAtLowLife(int32_t NpcIndex);
  // The building group is highlighted from the building's anchor on.
  void HighlightBuildingGroupStep();
  // The tall objects that hide the own fighter, a move mark or a cell item.
  void UpdateSeeThroughObjects();
  void FlagObjectsUnderCursor();
  // The flags of the siege objects under the attack and area marks.
  void FlagAttackableObjects(int32_t Row, int32_t Col);
  void FlagAreaObjects(int32_t Row, int32_t Col);
  void ClearAreaObjectFlags();
  // Cell (Row, Col) is object I's anchor, open and not impassable.
  bool IsObjectAnchorAt(int32_t I, int32_t Row, int32_t Col) const;
  // An intact siege object of Camp, not a trap, covers the cell.
  bool HasOwnCampObjectAt(int32_t Row, int32_t Col, uint8_t Camp) const;
  // Siege object Obj lies under an area-marked cell.
  bool SiegeObjectInArea(int32_t Obj) const;

  // -- Towers, traps and battlefield items (towers_traps.cpp) -------------------
  // The towers of battle kinds 5 and 15 shoot, while this client drives the
  // NPCs; the draws come from the game's random source (vd::Rng).
  void TowersStep();
  // A merged index in the tower's reach, or -1.
  int32_t ChooseTowerTarget(int32_t I);
  // A fighter of Camp reached the cell: the enemy traps there fire once.
  void TriggerTrapsAt(uint8_t Row, uint8_t Col, uint8_t Camp);
  // The nearest enemy siege object for the NPC's AI (TargetKind 3), -1 none;
  // Distance receives the bound used.
  int32_t NearestEnemyObject(int32_t NpcIndex, int32_t& Distance);
  // The battlefield client put an item into, or took it from, the cell.
  void NoteCellItemPlaced(uint8_t Row, uint8_t Col);
  void NoteCellItemRemoved(uint8_t Row, uint8_t Col);
  bool IsFlagItemInArea(int32_t Row, int32_t Col) const;

  // -- Placed objects and boats of battle kind 8 (placed_objects.cpp) -----------
  void PlaceBattleObjects();
  // Anchor and extents of object Index; its cells become impassable unless
  // it is destroyed.
  void SetObjectFootprint(int32_t Index, int32_t Row, int32_t Col, int32_t Cols, int32_t Rows);
  // The last object in use whose footprint holds the cell; -1 none or
  // outside battle kind 8.
  int32_t ObjectAtCell(int32_t Row, int32_t Col) const;
  void MarkHoveredObjects();
  void MarkAttackableObject(int32_t Row, int32_t Col);
  void MarkObjectInArea(int32_t Row, int32_t Col);
  void ClearObjectAreaMarks();
  // The nearest enemy placed object for the NPC's AI (TargetKind 4), -1 none.
  int32_t NearestObjectTarget(int32_t NpcIndex, int32_t& Distance);
  // The fixed start of a boat of battle kind 8.
  void PlaceBoat(int32_t NpcIndex);
  // The steering of a boat: its own row, and a column beside its target.
  void BoatMoveTarget(int32_t NpcIndex, uint8_t& Row, uint8_t& Col);

  // -- Formations (formation_cells.cpp) -------------------------------------------
  static int32_t FormationSlotKindA(int32_t FormationCode);
  static int32_t FormationSlotKindB(int32_t FormationCode);
  static int32_t FormationSizeOf(int32_t FormationCode);
  static int32_t FormationNumberOf(int32_t FormationCode);
  // 1 when the cell belongs to the pattern of the fighter's laid formation,
  // turned by its facing.
  int32_t FormationPatternAt(int32_t Row, int32_t Col, int32_t Fighter) const;
  // Marks (or clears) the formation cell for player Fighter's formation.
  void SetFormationCell(int32_t Row, int32_t Col, int32_t Fighter);
  // Who stands in a complete formation; the own changes go out as 232.
  void CheckFormationMembers();
  // The server confirmed player Fighter's formation: its cells are marked,
  // and the own formation is withdrawn when the field has no room for it.
  void LayFormation(int32_t Fighter);
  // The five cells of special formation kind 1..4 around player Index's cell:
  // each cell on the grid raises its counter of the kind and becomes one of
  // the fighter's formation cells (range error for another kind or index).
  void AddSpecialFormation(int32_t Index, int32_t Kind);
  void ClearSpecialFormation(int32_t Index);

  // -- The battle state --------------------------------------------------------
  int32_t ViewX = 0, ViewY = 0;
  int32_t GridOriginX = 0, GridOriginY = 0;
  int32_t AreaExtentX = 0, AreaExtentY = 0;
  TGTime TurnTimer;
  TGTime FrameTimer;
  int32_t MouseX = 0, MouseY = 0;
  TGTime EndTimer;
  TGTime ScriptTimer;
  TGTime StepTimer;
  // The sixth shared timer: the battle clock, from the view reset on.
  TGTime SharedTimer6;
  // The timed battle items' timers 1..4 (index n - 1), made when used.
  std::array<std::unique_ptr<TGTime>, 4> PillTimers;
  TJumpTimeText JumpText;
  std::string SavedControlText;
  KTime StateTimer;
  uint8_t OwnLeft = 0;
  uint8_t EndCheckWanted = 0;
  uint16_t EndCode = 0;
  uint8_t EndCodeSeen = 0;
  // Set after a loss in battle kind 25: the result is reported after 1 s.
  uint8_t EndUpgrade = 0;
  uint8_t EndCheckOnArrival = 0;
  std::vector<Human> PlayerTable = std::vector<Human>(kTableSize);
  // The mine list: 6-byte entries, byte 0 the column and byte 1 the row of a
  // mined cell (the mine itself lies in the cell record's item and camp).
  // Laid mines add entries; a cleared one zeroes its entry's cell. At most
  // one entry per cell of the grid.
  static constexpr size_t kMineListMost = static_cast<size_t>(kGridSide) * kGridSide;
  std::vector<std::array<uint8_t, 6>> MineList;
  std::vector<Human> NpcTable = std::vector<Human>(kTableSize);
  // The headquarters battles' striking form of the object report (242) is
  // due: the area mark covered the flag item 40941, or the own act struck a
  // standing siege object. The report takes it back to 0.
  uint8_t FlagInAreaFound = 0;
  std::vector<Human> MergedTable = std::vector<Human>(kMergedSize);
  uint8_t OwnReportHeld = 0;
  uint8_t ClickButton = 0;
  uint8_t KeyScrollUp = 0, KeyScrollDown = 0, KeyScrollRight = 0, KeyScrollLeft = 0;
  uint8_t HoverCol = 0;
  uint8_t HoverRow = 0;
  uint8_t BlinkPhase = 0;
  uint8_t GridMax = 0;
  uint8_t AutoActWanted = 0;
  uint8_t ClickPending = 0;
  uint8_t ItemTargeting = 0;
  uint8_t DraggingButton = 0;
  uint8_t DraggedButton = 0;
  uint8_t PlayersCamp1 = 0, PlayersCamp2 = 0, PlayersOther = 0;
  uint8_t FightersMoved = 0;
  uint8_t OwnActed = 0;
  uint8_t NpcsMoved = 0;
  uint8_t ViewPhase = 0;
  uint8_t WatchLatch = 0;
  uint8_t MergedCount = 0;
  uint8_t PlayerCount = 0;  // highest present player index + 1
  uint8_t NpcCount = 0;
  std::array<TableStructure, kCommandEntries> CommandBar;
  // This client runs the battle AI of every NPC fighter: set by the battle
  // start from the entry message's host byte, changed by the server later.
  uint8_t DrivesNpcs = 0;
  // The own side's stance, which the equipment window's stats read: the own
  // fighter's special formation while it stands complete, its id (412701,
  // 412801, 413001) and its value byte.
  uint8_t StanceFlag() const { return PlayerTable[0].FormationReady; }
  int32_t StanceId() const { return PlayerTable[0].SpecialFormation; }
  uint8_t StanceCount() const { return PlayerTable[0].FormationValue; }
  uint8_t ScriptLine = 0;
  std::array<TalkEntry, 64> TalkScript{};
  std::vector<NpcProfile> NpcProfiles = std::vector<NpcProfile>(kTableSize);
  EndRules EndRule{};
  // The battle-map loader's two AI hold bytes: while either is set no NPC
  // takes an AI turn.
  std::array<uint8_t, 2> AiHold{};
  // The action frames the battle has run; the blinking colours and marks
  // follow it.
  int32_t FrameTotal = 0;
  std::array<CellMark, kMarkEntries> CellMarkList1{}, CellMarkList2{}, CellMarkList3{};
  std::array<int32_t, 3> CellMarkCounts{};
  // The special weapon moves 1..4 (index n - 1) still in effect, at 1: the
  // event messages' own marks of kinds 1..4.
  std::array<uint8_t, 4> SpecialMoveActive{};
  // The clay figure (items 58603..58635) used in this battle, 0 none. The
  // item use sets it; the own hit report (216) of the figure's unique art
  // ends it. While it is set the own action prepared is the figure's unique
  // art, and the commands 4, 5, 6, 16, 17, 19 and 20, every further item use
  // and every change of equipment are refused.
  int32_t ClayFigureActive = 0;
  int32_t ScrollX1 = 0, ScrollY1 = 0, ScrollX2 = 0, ScrollY2 = 0;
  uint8_t ContinuousArmed = 0;
  uint8_t ContinuousLevel = 0;
  uint8_t ContinuousOn = 0;
  uint8_t ContinuousRow = 0;
  uint8_t ContinuousCol = 0;
  uint8_t ScriptBase = 0;
  uint8_t CompanionAuto = 0;
  uint8_t RebuildWanted = 0;
  uint8_t FightersChanged = 0;
  int32_t WatchedId = 0;
  uint8_t BattleKind = 0;
  int32_t MapId = 0;
  // Battle kinds 4 and 9: the thousands digit of the map number (0 or 1, the
  // direction in which the two sides face each other) and its hundreds digit
  // (the siege layout), both set by the battle map's entry.
  uint8_t SiegeSide = 0;
  int32_t SiegeLayout = 0;
  uint8_t RosterMode = 0;  // 0 or 2: the roster is used; 1 none
  // How the own client takes part (byte 11 of the battle start, set by the
  // scene's battle start; 230 sets 6 when the own fighter stays to watch):
  // 5, 6 and 8 join a running battle without start cells, 6 only watches.
  uint8_t ViewMode = 0;
  uint8_t RosterEntryCount = 0;  // the entries of FEntrants
  uint8_t RosterNpcCount = 0;    // NPC fighters the roster puts in
  uint8_t ScriptLineIndex = 0;
  int32_t TurnStamp = 0;
  uint8_t GmInfo = 0;
  uint8_t SceneToggle = 0;
  uint8_t FormationBroken = 0;
  uint8_t FormationLaid = 0;
  int32_t PrevHoverRow = 0, PrevHoverCol = 0, HoverLabelX = 0, HoverLabelY = 0;
  int32_t ScriptLineMs = 0;
  uint8_t AttackIntoZoneRefused = 0;
  uint8_t MoveIntoZoneRefused = 0;
  uint8_t EnemyOnAttackMark = 0;
  // The building object that decides a headquarters battle was destroyed:
  // commands are limited and the status line announces the end.
  uint8_t SiegeOver = 0;
  int32_t BuildingObjectIndex = 0;
  uint16_t BuildingNpcType = 0;
  int32_t LastTowerTarget = 0;
  int32_t TowerCount = 0;
  uint8_t ItemCellCol = 0, ItemCellRow = 0;
  uint8_t FlagACellCol = 0, FlagACellRow = 0;
  uint8_t FlagBCellCol = 0, FlagBCellRow = 0;
  std::array<CellPair, 31> RecentDeathCells{};
  uint8_t RecentDeathNext = 0;
  uint8_t RobberMark = 0;
  uint8_t GuardItemCounter = 0;
  uint8_t BodyguardSummoned = 0;
  // The own fighter takes the own character's life, inner force and status
  // over at its next standing step (set when they change during the battle).
  uint8_t StatusSyncWanted = 0;
  uint8_t TopCamp = 0;
  // The view shakes while set: the big creatures' wood effect sets it while it runs.
  uint8_t ViewShake = 0;
  std::unique_ptr<TNpcCtrl> NpcCtrl;
  // Set to 1 when the game window regains the focus: the step counts it on
  // (1, 2, 4, 5, 6, then 0), putting every fighter back on his cell from the
  // second frame on; neither fighters nor their labels are drawn meanwhile.
  uint8_t SnapCountdown = 0;
  double StampTime = 0;
  double TargetCommandTime = 0;
  int32_t StampedActionId = 0;
  uint8_t RerunSpecialWanted = 0;
  uint8_t RerunUniqueWanted = 0;
  CommandState Command{};
  // A command the server gives the own fighter to carry out by itself: its
  // command-bar level and command, the sub-list row and the cell.
  struct TServerAutoAction {
    uint8_t On = 0;
    uint8_t Level = 0;
    uint8_t Command = 0;
    uint8_t SubEntry = 0;
    uint8_t Row = 0, Col = 0;
  };
  TServerAutoAction ServerAuto{};

  // -- Kept by the battlefield client's messages and drawing ------------------
  // Reset at every battle entry: state 10 moved the own fighter to camp 3,
  // the escape succeeded, ground items were placed, the countdown runs, a
  // zone object fell.
  uint8_t State10CampSwitch = 0;
  uint8_t EscapeDone = 0;
  // Set once items lie on the cell records (ground items of 228, the flags
  // of 169, poison mines): the drawing draws them from then on.
  uint8_t GroundItemsChanged = 0;
  uint8_t CountdownOn = 0;
  // The own character's learning points and total combat experience at entry;
  // the results show the gains.
  uint16_t StartLearnPoints = 0;
  int64_t StartCombatExp = 0;
  // The four commanders of battle kind 14 on map 1739700.
  std::array<int32_t, 4> FCommanderIds{};
  // The start record, written by the scene's battle start: battle id (the
  // own man's in arena and headquarters battles), war effect, flags, value
  // and the two camps.
  int32_t FStartId = 0;
  int16_t FStartWar = 0;
  uint8_t FStartByte7 = 0;
  // The entry message's value: the battle's seed, alike on every client.
  int32_t FStartValue = 0;
  std::array<TCampSetup, 2> FStartCamps{};
  // The knock-out rule: the own camp's mode as the battle-start message
  // gives it. 1: a fighter whose life is 1 or less has fallen (it neither
  // acts nor is a target, the end counts it, and the decided battle shows win
  // and lose marks); 2 (watching) leaves the end and the NPCs to others.
  uint8_t KnockoutRule() const { return FStartCamps[0].Mode(); }
  // One listed entrant (31 bytes in the battle's record): id, NPC number,
  // map object index, name (GBK, at most 20 bytes), a byte and a count.
  struct TEntrant {
    int32_t Id = 0;
    uint16_t NpcNumber = 0;
    uint16_t ObjectIndex = 0;
    std::string Name;
    uint8_t Byte = 0;
    uint8_t Count = 0;
    bool operator==(const TEntrant&) const = default;
  };
  // The NPC roster: its entries (RosterEntryCount of them; RosterNpcCount
  // is the sum of their counts).
  std::vector<TEntrant> FEntrants;
  // -- The battle drawing's draw list and scene state -------------------------
  // Object entries first (0 .. ObjectCount - 1), then one entry per merged
  // fighter; ListId -1 empty, 0..499 a fighter, 1000 + n object n.
  static constexpr int32_t kDrawListSize = 2751;
  struct TDrawListEntry {
    int32_t ListX = 0, ListKey = 0, ListId = -1;
  };
  struct TObjectSlot {
    int32_t SlotX = 0, SlotY = 0;
    uint8_t SlotFrame = 0, SlotKind = 0;
  };
  std::vector<TDrawListEntry> DrawList = std::vector<TDrawListEntry>(kDrawListSize);
  std::vector<TObjectSlot> ObjectSlots = std::vector<TObjectSlot>(kDrawListSize);
  // The sleep text and the boss's frame and point; the effect of battle kind 15; the kind-107
  // object of battle kind 8 fell.
  uint8_t SleepShown = 0;
  uint8_t BossFrame = 0;
  int32_t BossX = 0, BossY = 0;
  uint8_t Kind15Effect = 0, Kind15EffectOn = 0, Kind15EffectCount = 0;
  uint8_t Kind107Destroyed = 0;
  bool AnyElementWeaponEffect() const {
    for (uint8_t f : SpecialMoveActive)
      if (f == 1) return true;
    return false;
  }
  // What the item use reads and asks: the item lock (the siege maps' safe
  // zone is told by the own fighter's row, PlayerTable[0].Row; the own
  // readiness is OwnFighterReady).
  uint8_t FItemLock = 0;
  uint8_t FOwnSpecialState = 0;
  // -- Battle items (battle_items.cpp) -----------------------------------------
  // Arms a bag item for battle use like a command (the own fighter must be
  // ready); a click on a marked cell then issues it.
  void SelectBattleItem(uint16_t ItemId, uint16_t Value, uint8_t Byte);
  // Ends any pending target choice.
  void CancelTargeting();
  // Items 48005 (the bodyguard, once a battle) and 48007 (ends the battle
  // after its animation).
  void NoteGuardItemUse(uint16_t ItemId);
  // The battle ends with code 6 once the item-48007 animation has run.
  void GuardItemTick();
  // The armed special item 58027..58031 or 58179; 0 none.
  int32_t SpecialItemArmed = 0;
  // Battle kind 11: the guardians of camps 1 and 2 (the contest message's
  // fighter ids): the fighters marked "守 护 神" whose arrival on their
  // camp's goal cell ends the battle.
  std::array<int32_t, 2> FGuardianIds{};
  std::array<TFightGroundPicture, 10> FGroundPictures{};
  // The timed cell effects, cell (Row, Col); started by the battle events.
  std::vector<TCellEffect> FCellEffects = std::vector<TCellEffect>(static_cast<size_t>(kGridSide) * kGridSide);
  TCellEffect& CellEffects(int32_t Row, int32_t Col) {
    return FCellEffects[static_cast<size_t>(Row) * kGridSide + static_cast<size_t>(Col)];
  }
  // The objective NPCs of types 60720..60723 (index type - 60720): their
  // state (169/131; 2..4 draw their strip pictures) and the attackers' damage
  // (169/132), whose Target is the fighter the NPC goes for on map 1713200.
  std::array<uint8_t, 4> FObjectiveStates{};
  std::array<TFightAttackerTable, 4> FAttackerTables{};
  std::array<std::array<TFightCellPos, 8>, 2> FHighlightedCells{};
  // Index of the entry of cell (Col, Row) in list 1..3; -1 when absent or
  // for another list.
  int32_t FindCellMark(int32_t List, int32_t Col, int32_t Row) const;
  // Flag 0 appends the cell with Value (a full list keeps its 100 entries),
  // any other flag removes its entry and closes the gap. Another list: nothing.
  void SetCellMark(int32_t Col, int32_t Row, int32_t List, int32_t Value, uint8_t Flag);
  // A present fighter of table 1 (players) or 2 (NPCs) whose life is at or
  // below 0 is dead, its states and marks cleared.
  void CheckFighterDeath(int32_t Index, int32_t Table);
  // Recomputes bytes 0..12 of NpcProfiles[NpcIndex] from the fighter's NPC
  // record, type, battle kind, map and AiMode (bytes 13..31 stay); may set
  // the fighter's AiMode or MoveRange. Callers copy the entry into Profile.
  void SetNpcAiProfile(int32_t NpcIndex);
  // The siege objects 0..1500 of the headquarters battles (entries below
  // SiegeObjectCount in use) and the placed objects 0..255 of battle kind 8.
  static constexpr int32_t kSiegeObjects = 1501;
  int32_t SiegeObjectCount = 0;
  std::vector<SiegeObject> SiegeObjects = std::vector<SiegeObject>(kSiegeObjects);
  static constexpr int32_t kPlacedObjects = 256;
  int32_t PlacedObjectCount = 0;
  std::vector<PlacedObject> PlacedObjects = std::vector<PlacedObject>(kPlacedObjects);

  // -- Own-fighter commands (own_commands.cpp) --------------------------------
  // Carries out PointedCommand for the own fighter: arms its action (reach
  // marks, then a click on a marked cell issues it) or sends its request at
  // once. FromPlayer is false only for the rest the auto-play orders.
  void RunSelectedCommand(bool FromPlayer);
  // The gate for CommandMode: an ordered chain of rules, the first refusal
  // (with its notice, or silent) ends it.
  bool CheckCommandAllowed();
  // The hidden weapon an art throws: 0 found (item, count, byte and value
  // word set), 1 or 2 none.
  int32_t FindHiddenWeapon(int32_t ArtId, uint16_t& Item, uint8_t& Count, uint8_t& Byte, uint16_t& Value);
  // Arms the hidden weapon of the art into the own armed-item fields;
  // false when none is found ("暗器数量不足" for ordinary arts).
  bool ArmHiddenWeapon(int32_t ArtId);
  // LeapRange from the own light-body art's class and level.
  void CalcLeapRange();
  // The armed items go back to the bag when no action is under way.
  void ReleaseArmedItem();

  // -- Issuing the own action and move at a cell (own_action_at_cell.cpp) ----
  // Acts on the selected cell (HoverRow, HoverCol): the armed action on an
  // attack-marked cell, the own move on a move-marked one.
  void IssueActionAtCell();
  // Starts the own move and sends request 211.
  void RequestOwnMove(uint8_t Row, uint8_t Col);
  // The local part of the own move; Style 0 walk, 1 leap, 2 light-body leap.
  void PrepareOwnMove(uint8_t Row, uint8_t Col, uint8_t Style);
  uint8_t OwnMoveStyle() const;
  // The command path that continuous action repeats (entries 1..5; 0 unused).
  std::array<uint8_t, 6> ContinuousPath{};
  // When the own action was issued, and the counter cleared with it.
  double ActionStartTime = 0;
  int32_t ActionStartCounter = 0;

  // -- The mouse on the battle view (battle_mouse.cpp) -------------------------
  void MouseMoveOnView(int32_t X, int32_t Y);
  // Button 0 left, 1 right.
  void ClickBattleView(int32_t X, int32_t Y, uint8_t Button);
  void MouseUpOnView();
  // The result strip and the watch-leave button at the top of the view.
  void ClickEndButton(int32_t X, int32_t Y);
  // A right click on a command-bar button starts dragging it.
  void DragCommandButton(int32_t X, int32_t Y);
  // The player confirmed the result on the top strip.
  uint8_t ResultConfirmed = 0;

  // -- View hit tests and the per-fighter mark flags (battle_view_hits.cpp) ----
  // Command-bar entry Entry's button lies under the mouse (entry 26 is the
  // long strip; an unplaced button never does).
  bool ButtonUnderMouse(int32_t Entry) const;
  // The first enabled entry 1..34 under the mouse; 0 none.
  uint8_t HoveredCommand() const;
  // The row 1..16 of the open sub-list of CommandMode under the mouse; 0 none.
  uint8_t SubEntryUnderMouse() const;
  // Sets the cell's OnScreen when it lies in the view.
  bool CellOnScreen(int32_t Row, int32_t Col);
  static bool PointOnScreen(int32_t X, int32_t Y) { return X >= -200 && X < 1000 && Y >= -200 && Y < 800; }
  // CommandMode aims at the own side (medicine, the giving inner-force rows).
  bool IsFriendlyCommand() const;
  // Some body cell of NPC NpcIndex carries the area mark.
  bool NpcInArea(int32_t NpcIndex) const;
  // UnderCursor, InArea and EnemyOnAttackMark after the marks or the
  // selected cell changed.
  void UpdateMarkFlags();
  // The own move field and marks in the move commands 1 and 18.
  void ShowMoveReach();

  // -- View scrolling and centring (battle_view_scroll.cpp) -------------------
  // Once a frame: keys, the mouse at the edges, the pending scroll amounts,
  // the clamps and the shake.
  void ScrollView();
  // The origin alone: keys, edges, pending amounts, clamps and the shake.
  void ScrollViewOrigin();
  // The cells' screen points after the origin moved.
  void FollowViewOrigin();
  // Leaves the scroll that brings the drawing point (X, Y) to the centre.
  void CenterView(int32_t X, int32_t Y);
  // The selected cell moved: its label point, the area marks of the
  // attack-like commands and the flags under the cursor follow it.
  void FollowHoveredCell();
  // The drawing point of a fighter standing on cell (Row, Col).
  int32_t CellDrawX(int32_t Row, int32_t Col) const { return CellRecord(Row, Col).ScreenX - 81 - ViewX; }
  int32_t CellDrawY(int32_t Row, int32_t Col) const { return CellRecord(Row, Col).ScreenY - 91 - ViewY; }

  // -- Sub-list rows, inner force and mercenary orders (sub_entry_choice.cpp) -
  // Carries out the sub-list row PointedSubEntry of CommandMode.
  void ChooseSubEntry();
  // The own mercenary (the first present NPC the own man owns) takes the AI
  // mode and its behaviour profile.
  void SetOwnMercenaryMode(uint8_t Mode);

  // -- Companions and fleeing creatures (battle_companions.cpp) ---------------
  // A click on the view ends the own companion's automatic mode.
  void CancelCompanionAuto();
  // The own fighter rides along with its companion NPC NpcIndex.
  void OwnerFollowCompanion(int32_t NpcIndex);
  // A fleeing capture creature heads for its flee cell: true when it
  // replaced the candidate cell (Row, Col).
  bool FleeTarget(int32_t NpcIndex, uint8_t& Row, uint8_t& Col);
  // A fleeing creature nobody caught leaves the battle on an exit cell.
  void CheckCreatureEscape(int32_t NpcIndex);

  // -- Boat bodies (battle_boats.cpp) --------------------------------------------
  // Cell (Row, Col) lies in the body of NPC NpcIndex (every cell for
  // fighters that are no shaped boat).
  bool InBoatFootprint(int32_t NpcIndex, int32_t Row, int32_t Col) const;
  bool BoatCoversMarkedCell(int32_t NpcIndex, int32_t Row, int32_t Col) const;
  // The reach box of the type-50002 boats at NPC index 0 and 3.
  bool InBoatExtent(int32_t NpcIndex, int32_t Row, int32_t Col) const;

  // -- Formation commands (formation_cells.cpp) -----------------------------------
  // Command 16 lays or lifts the own formation.
  void RunFormationCommand();
  // An armed art of a fighter in formation is move 1 of the formation's art.
  void ApplyFormationArt(int32_t ArtId);
  // The own formation ends when the own fighter moves.
  void ReleaseOwnFormation();
  // The reach marks are shown on the grid.
  uint8_t FReachShown = 0;
  // The battle map as the battlefield client enters it: the map origin
  // within the scene, the last two digits of the map number of battle kinds
  // 4 and 9 (its thousands and hundreds digits are SiegeSide and
  // SiegeLayout), the map group of the headquarters maps, and the role data
  // of the event battles (limit records, role cells, scene number, scenario
  // byte).
  int32_t MapOffsetX = 0, MapOffsetY = 0;
  int32_t MapLastTwo = 0;
  int32_t MapGroup = 0;
  std::array<std::array<uint8_t, 26>, 2> LimRecords{};
  struct TRoleCell {
    uint8_t Row = 0, Col = 0;
    int16_t RoleId = 0;
    uint8_t RoleByte = 0;
    std::array<uint8_t, 3> Rest{};
  };
  std::array<TRoleCell, 250> RoleCells{};
  int32_t SceneNo = 0;
  // The scenario byte request 219 reports: the war mode of the map event's
  // war record in battle kinds 1, 4, 8 and 12 (the scene's battle start),
  // byte 17 of the first limit record in kind 3 (the role data).
  uint8_t ScenarioByte = 0;
  uint8_t SnakeRunning = 0;
  // The layer-3 elements of the battle map near the view, listed by the
  // ground drawing for the draw list; Ctrl held on the battle view.
  int32_t ObjectCount = 0;
  uint8_t CtrlHeld = 0;
  // The named NPC waiting to be brought in (request 233), and the step lag
  // the server asks about (request 237): the largest number of whole action
  // frames between two steps of this battle.
  struct TAddNpcRd {
    int32_t TypeId = 0;
    std::string Name;
  };
  TAddNpcRd AddNpcRd;
  uint8_t MaxStepLag = 0;
  // The arena battle's pending order: issued this frame, and the jittered
  // copies (value + 0.01 + r x 0.01) of its reach and area.
  uint8_t FOrderIssued = 0;
  double FReachJitter = 0;
  double FAreaJitter = 0;
  // Names that replace the NPC fighters' own when the roster brings them in
  // (GBK, at most 30 bytes; empty keeps the NPC's name).
  std::array<std::string, kTableSize> NpcCustomName{};
  // The marked cells of battle maps 1711100, 1711400 and 1711700: the same
  // cells as IsEscapeCell.
  bool InHealZone(int32_t Row, int32_t Col) const;
  // -- Kept by the attack request, the hit reports and the effect timing -------
  // The next own effect is skipped (an act with the items 58027..58030).
  uint8_t SkipOwnEffect = 0;
  // -- Kept by the battle-mode keys (battle/client/qm_input.cpp) --------------
  // The game master's pause (the Pause key): while set no key or edge
  // scrolling, no NPC step, no automatic action; a new battle starts
  // unpaused. And the NPC fighter a left press on the battle view selected
  // (NPC-table index; -1 none).
  uint8_t GmView = 0;
  int32_t SelectedNpc = -1;
  // -- Kept by the fighter lookups and cell marks ---------------------------------
  // SavedControlText holds the bar's own text (which may be empty); an append
  // to a full cell-mark list was logged.
  uint8_t ControlTextSaved = 0;
  uint8_t CellMarkOverflowLogged = 0;
  // -- Kept by the structure messages and the object hit reports --------------
  // StrikeZoneCell marks the struck cell when the pending action's shape
  // covers it and, in the headquarters battles, sets FlagInAreaFound when a
  // siege object stands there.
  void StrikeZoneCell(int32_t Row, int32_t Col);
  // Siege object Index is bound to the first building NPC (by SideNo, the
  // BuildingObjectIndex); its footprint's cells on the grid cost 1 again.
  void BindSiegeObject(int32_t Index);
  void OpenSiegeFootprint(int32_t Index);
  // -- Kept by the countdown message -------------------------------------------
  // Which of the countdown captions the overlay shows (0..5; others none).
  uint8_t CountdownKind = 0;

 private:
  // The command after the gate; false when it returned early (no mark
  // flags, no centring).
  bool CarryOutOwnCommand(uint8_t Cmd, bool FromPlayer);
  // Arms the art: its action id and level, reach and marks; StepReach fills
  // the reach costs as plain step counts.
  void ArmOwnArt(int32_t Art, bool StepReach);
  void FillOwnReach(bool StepReach);
  // Commands 3 and 27; false when nothing was armed.
  bool ArmSpecialAttack(uint8_t Cmd, int32_t Art);
  // Command 10; false when the robbed goods keep the fighter.
  bool RunOwnEscape();
  // A rule of the map or the zones keeps NPC N off the candidate cell.
  bool NpcMoveVetoed(const Human& N, int32_t Row, int32_t Col);
  // The pick-up rules for the item on the own fighter's arrival cell.
  void PickUpCellItem();
  // The drawing and standing positions of a fighter on its own cell.
  void SnapToOwnCell(Human& H);
  // A remembered command again: level 1 through the command, others
  // through the sub-list row.
  void RepeatRememberedCommand(uint8_t Level, uint8_t CommandId, uint8_t SubEntry);
  void StepOwnStanding();
  // The timed move range of battle kind 15 and the battle pills.
  void StepTimedEffects();
  void MarkFootprintCells(uint8_t Mode, int32_t Row, int32_t Col, uint8_t Camp, uint8_t Shape, bool Remove);
  // The drawing point of a fighter standing on its cell.
  void DrawFighterOnCell(Human& H);
  void RerunCommand(uint8_t Command_);
  static size_t CellIndex(int32_t Row, int32_t Col) {
    return static_cast<size_t>(Row + 1) * kCellSide + static_cast<size_t>(Col + 1);
  }
  // TotalPresence and OtherPresence of the cell at Index (CellIndex) for
  // Camp; MoveCost takes OtherPresence on top.
  void AddPresenceCost(size_t Index, uint8_t Camp);
  // The siege objects whose footprints cover the cell, by index.
  void ForEachSiegeObjectAt(int32_t Row, int32_t Col, const std::function<void(int32_t)>& Visit);
  // Every footprint cell of O on the grid costs Cost.
  void SetSiegeFootprintCost(const SiegeObject& O, int32_t Cost);
  // The building object O is bound to the first building NPC.
  void LinkBuildingNpc(SiegeObject& O);

  std::vector<BattleGridCell> FGrid = std::vector<BattleGridCell>(static_cast<size_t>(kGridSide) * kGridSide);
  // 38 MB of records: fresh zero pages, touched only where a battle writes.
  TZeroedTable<BattleCellRecord> FCellRecords{static_cast<size_t>(kCellSide) * kCellSide};
  // Dense per-cell values, indexed like the records.
  static constexpr size_t kCellCount = static_cast<size_t>(kCellSide) * kCellSide;
  std::vector<uint16_t> FMoveCost = std::vector<uint16_t>(kCellCount);
  std::vector<uint16_t> FReachCost = std::vector<uint16_t>(kCellCount);
  std::vector<uint16_t> FTotalPresence = std::vector<uint16_t>(kCellCount);
  std::vector<uint16_t> FOtherPresence = std::vector<uint16_t>(kCellCount);
  // 1 where some camp's presence counter of the record may be non-zero: the
  // field walk reads a record's counters only there.
  std::vector<uint8_t> FPresenceMarked = std::vector<uint8_t>(kCellCount);
};

// The battle state; empty outside a battle.
extern TQM_Fight* QMFight;

// The facing 0..7 (0 up, counter-clockwise to 7 up-right) of a fighter at
// (OwnX, OwnY) looking toward (TargetX, TargetY); Default for equal points.
uint8_t FacingBetween(int32_t TargetX, int32_t TargetY, int32_t OwnX, int32_t OwnY, uint8_t Default);

// Companions (type 38179) of the battle state's fighters: bound to their
// owners (the partner that is not driven becomes untargetable), released,
// and following an owner the server moved (battle_companions.cpp). Indices
// outside the tables are ignored.
void BindCompanion(int32_t NpcIndex);
// The player fighter has a companion (type 38179) bound at its index.
bool CompanionBound(const TQM_Fight& F, const Human& Player);
void UnbindCompanion(int32_t NpcIndex);
void CompanionFollowOwner(int32_t PlayerIndex);
// The server lifted player PlayerIndex's formation (or it left the battle
// or died): it and the fighters of its camp leave their formations.
void DissolveFormation(int32_t PlayerIndex);

// Cell tests of the attack shapes, n cells out from O along a diagonal.
bool OnMainDiagonal(int32_t N, int32_t TRow, int32_t TCol, int32_t ORow, int32_t OCol);
bool OnCrossDiagonal(int32_t N, int32_t TRow, int32_t TCol, int32_t ORow, int32_t OCol);
// T lies on the origin's row or column beyond O, on the side of the aim P.
bool OnRayTowardAim(int32_t TRow, int32_t TCol, int32_t ORow, int32_t OCol, int32_t PRow, int32_t PCol);

// 11..15 for items of the weapon classes 1..5, else 0.
int32_t WeaponKindOfItem(uint16_t ItemId);
// The reach band 1..8 of an art level (scheme 1 or 0).
int32_t LevelBand(int32_t Level, int32_t Scheme);

// An inner-force action of sub-list row N (1..8) is allowed by bit N - 1 of
// the art's mask; other rows never.
bool ActionAllowedByMask(uint8_t N, uint8_t Mask);
// The inner-force actions an art allows: the low byte of its attribute
// record's battle word; 0 for ids of 9999 and above or without a record.
uint8_t InnerForceActionMask(int32_t Art);

// The type an NPC of type TypeId goes for on a map of battle kind 14; 0
// when it chooses as it likes.
int32_t ChasedTypeOf(int32_t MapId, int32_t TypeId);

// Manhattan distance of two cells.
inline int32_t CellDistance(int32_t Row1, int32_t Col1, int32_t Row2, int32_t Col2) {
  return (Row1 > Row2 ? Row1 - Row2 : Row2 - Row1) + (Col1 > Col2 ? Col1 - Col2 : Col2 - Col1);
}

// The fighters' tables of the battle set-up (battle_setup.cpp): a name cut
// to a fighter's 20 bytes; the life and inner force of the heroes 1..23 of
// battle kind 13 (30,000 and 2,000 but for 10, 20, 21 and 22, 23) and the
// life of the roles 1..36 of battle kind 11 (0: the fighter keeps its own);
// the NPC record of an index (nullptr outside 1..10,000) and the record index
// of an NPC type (0 none).
struct NpcRecord;
std::string CutFighterName(const std::string& Text);
struct THero13 {
  int32_t Life;
  int32_t InnerForce;
};
THero13 Hero13(int32_t Hero);
int32_t Hero11Life(int32_t Hero);
const NpcRecord* SetupNpcRecord(int32_t Index);
int32_t NpcRecordIndexOf(int32_t Type);

// Battle-time checks and server fighter marks (battle_checks.cpp).
// True in a battle where the own fighter acts only when the server granted
// it a turn: the own character's turn-grant flag, outside battle kind 11.
// False without a battle state.
bool IsTurnGrantBattle();

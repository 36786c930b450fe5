#pragma once
// The battle state: exists exactly while a battle runs.
//
// Placeholder of the battlefield engine: read so far are its existence (the
// send pump sends unpaced while it exists) and the fighter fields that the
// skill effects and the status pop-up use.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/camp_setup.h"
#include "battle/fight_event_state.h"
#include "battle/g_time.h"
#include "battle/jump_time_text.h"
#include "battle/mine_field.h"

// A fighter record. Only the fields that the skill effects read are here so
// far: the action being shown and the status pop-up bytes.
struct Human {
  int32_t ManId = 0;         // the fighter id
  int32_t ActionId = 0;      // martial-art effect id of the action being shown
  uint16_t ActionLevel = 0;  // the fighter's level of that art
  uint8_t StatusType1 = 0;   // status pop-up types; cleared when the pop-up ends
  uint8_t StatusType2 = 0;
  uint8_t InnerArtType = 0;
  // The fighter's name (GBK) and camp, which the arena's chat lines show.
  std::string Name;
  uint8_t Camp = 0;
  // Alive flag (1 alive), current life and maximum life, as the group
  // portraits' health bars read them.
  uint8_t Alive = 0;
  int32_t Life = 0;
  int32_t MaxLife = 0;
  // Set when the fighter stepped on a poison mine.
  uint8_t MineStruck = 0;
  // -- School skills, action value and move points (the battle entry messages) --
  // TODO(battlefield engine): kept by the battle messages as well.
  uint8_t Present = 0;
  uint8_t FSchoolSkillPoints = 0;  // at most 50
  uint8_t FAutoCharge = 0;
  uint32_t FSkillTimerStart = 0;  // tick
  int32_t FSkillTimerSeconds = 0;
  uint8_t FSkillTimerOn = 0;
  int32_t ActionValue = 0;
  uint8_t MovePoints = 0;
  // -- Written by the server's battle events (message 169) --------------------
  // NPC type of NPC fighters (ids of 100,000,000 and more), the life change
  // flags and the last change (life before minus life after).
  int32_t NpcType = 0;
  uint8_t LifeChanged = 0, LifeFell = 0, LifeRose = 0;
  int32_t LastLifeChange = 0;
  // The martial-art action to show (ActionId and ActionLevel above hold the
  // art and its level): kind, sub-flag, skill-action flag, source and target
  // cells; the fighter's own cell (row, column) and the party-member mark.
  uint8_t ActionKind = 0, ActionSubFlag = 0, SkillActionFlag = 0;
  std::array<uint8_t, 2> SourceCell{}, TargetCell{}, OwnCell{};
  uint8_t PartyMark = 0;
  int32_t InnerForce = 0;  // gauge of 0..1000
  int32_t PoisonA = 0;     // both 200 while poisoned
  int16_t PoisonB = 0;
  uint8_t AiFlag = 0;  // NPC fighters
  std::array<uint16_t, 28> StatusCounters{};
  uint8_t StateMark = 0;
  int32_t StateFlag = 0;
  uint8_t StateAFlag = 0;
  int16_t StateACounter = 0;
  uint8_t StateBFlag = 0;
  std::array<int16_t, 2> StateBCounters{};
  uint8_t LabelShown = 0;
  std::string LabelText;  // GBK, at most 30 bytes
  int32_t LabelX = 0, LabelY = 0;
  int32_t ScreenX = 0, ScreenY = 0;
  uint16_t KillTally = 0;
  int32_t ObjectKey = 0, ObjectIndex = 0;  // NPC fighters linked to a battle object
  // The own fighter's effect (player entry 0): kind 1..3, shown, frames (the
  // view ends it after 120 frames).
  uint8_t EffectKind = 0, EffectShown = 0, EffectFrames = 0;
  // The fighter's step in a staged fight (1 waits, 2 goes on).
  uint8_t StepState = 0;
};

class TQM_Fight {
 public:
  static constexpr int kTableSize = 250;

  TQM_Fight() = default;

  // The service messages' battle status records. Placeholder: the bodies
  // kept. TODO(battlefield engine): the records' effect on the fighters.
  void ApplyStatusRecords(const std::string& Body) { FStatusRecords.push_back(Body); }
  std::vector<std::string> FStatusRecords;

  // Player fighters 0..249; entry 0 is the own fighter, whose action is the
  // one the skill effects consult.
  std::array<Human, kTableSize> PlayerTable{};
  // Fighters in use (the first FFighterCount entries of PlayerTable).
  // TODO(battlefield engine): kept by the battle messages.
  int32_t FFighterCount = 0;
  // The four commanders of battle kind 14, sub-kind 1739700 (FStartKind and
  // FStartNumber).
  std::array<int32_t, 4> FCommanderIds{};

  // The poison mines on the battle grid.
  TMineField Mines;

  // The announcement text shown over the battle.
  TJumpTimeText JumpText;

  // Frames until the whole battle is drawn again (1 after the window
  // regains the focus).
  uint8_t FRedrawCountdown = 0;
  // The battle runs (after its set-up, before its end); the own fighter
  // acts only when the server grants the turn.
  bool FRunning = false;
  bool FTurnGrant = false;
  // Set by the server's escort-robber notice: the battle refuses the flee
  // command while the own character carries the escort goods 51323.
  // TODO(battlefield engine): the flee command's refusal.
  uint8_t FEscortRobber = 0;
  // -- The start record, written by the scene's battle start ------------------
  // The battle kind and the 32-bit battle number (the battle map of arena
  // battles, the headquarters map of headquarters battles).
  uint8_t FStartKind = 0;
  int32_t FStartNumber = 0;
  int32_t FStartId = 0;      // battle id; the own man's id in arena and headquarters battles
  uint8_t FStartMode = 0;    // 0 or 2: the entrants are listed
  uint8_t FStartType = 0;    // 5, 6 and 8 are event battles with result events
  int16_t FStartWar = 0;     // the war effect of an event battle
  uint8_t FStartFlag = 0;    // flags of the entry message
  uint8_t FStartByte7 = 0;
  int32_t FStartValue = 0;   // value of the entry message
  std::array<TCampSetup, 2> FStartCamps{};
  uint8_t FStartWarMode = 0;   // the war record's mode (war kinds 1, 4, 8, 12)
  uint8_t FStartWarValue = 0;  // the war record's value when it is used, else 0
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
  uint8_t FEntrantCount = 0;
  uint8_t FEntrantSum = 0;  // the sum of the entrants' counts
  std::vector<TEntrant> FEntrants;
  // More than one siege placement was put on the battle grid.
  uint8_t FSiegeMulti = 0;
  // The battle grid: 251 x 251 cells, rows of 251; the siege placements set
  // the first (32-bit) field of a cell.
  // TODO(battlefield engine): the other fields of a cell.
  static constexpr int32_t kGridSide = 251;
  std::vector<int32_t> FGridFirst = std::vector<int32_t>(static_cast<size_t>(kGridSide) * kGridSide, 0);
  int32_t& GridFirst(int32_t Row, int32_t Col) {
    return FGridFirst[static_cast<size_t>(Row) * kGridSide + static_cast<size_t>(Col)];
  }

  // The own fighter's life and its maximum, its energy value and its hero
  // level (1..23), as the control bar's gauges show them in battle kinds 11,
  // 13 and 15; the energy maximum of each hero level (index 0 is level 1).
  // TODO(battlefield engine): kept by the battle messages; the level table.
  int32_t FOwnLife = 0;
  int32_t FOwnMaxLife = 0;
  int32_t FOwnEnergy = 0;
  uint8_t FHeroLevel = 0;
  std::array<int32_t, 23> FLevelEnergyMax{};
  // The energy maximum of the own hero level; 0 outside 1..23.
  int32_t OwnEnergyMax() const {
    return FHeroLevel >= 1 && FHeroLevel <= 23 ? FLevelEnergyMax[FHeroLevel - 1] : 0;
  }

  // Set when the own character's values change during the battle, so that
  // the battle's panels show them again.
  uint8_t FOwnValuesChanged = 0;

  // -- What the equipment rules read ---------------------------------------------
  // The four element-weapon effects (on at 1), the clay-puppet effect (on
  // when not 0) and the battle mode (6 and 18 the martial-arts assembly, 9
  // self-made arts, 10 the school contest).
  // TODO(battlefield engine): kept by the battle messages; the command lists.
  std::array<uint8_t, 4> FElementWeaponFlags{};
  int32_t FClayPuppet = 0;
  uint8_t FBattleMode = 0;
  bool AnyElementWeaponEffect() const {
    for (uint8_t f : FElementWeaponFlags)
      if (f == 1) return true;
    return false;
  }
  // Rebuilds the battle commands' art lists from the equipped art slots
  // (counted until the command lists exist).
  void FillCommandSkills() { ++FCommandSkillFills; }
  int32_t FCommandSkillFills = 0;
  // The player fighters in use for the school-skill searches, and the battle
  // command bar filled anew (counted until the command bar exists).
  // TODO(battlefield engine): the count kept by the battle messages; the bar.
  uint8_t FPlayerCount = 0;
  void SetupCommandBar() { ++FCommandBarFills; }
  int32_t FCommandBarFills = 0;

  // -- What the item use reads and asks --------------------------------------------
  // The own fighter's place on the battlefield (above 89: inside the safe
  // zone), the item the clay-figure effect came from (0 none), the item lock
  // (1: no item may be chosen) and the own fighter's readiness (43: ready).
  // Placeholder: the item operations are recorded in FItemCalls.
  // TODO(battlefield engine): kept by the battle messages; the item choice.
  uint8_t FOwnPosition = 0;
  uint16_t FClayFigureItem = 0;
  uint8_t FItemLock = 0;
  int32_t FReadiness = 0;
  bool OwnFighterReady() const { return FReadiness >= 43; }
  // The own fighter's special-state byte: while set, the shortcut bar uses
  // nothing.
  uint8_t FOwnSpecialState = 0;
  std::vector<std::string> FItemCalls;
  void SelectBattleItem(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
    FItemCalls.push_back("SelectBattleItem " + std::to_string(ItemId) + " " + std::to_string(Value) + " " +
                         std::to_string(Byte));
  }
  void CancelTargeting() { FItemCalls.push_back("CancelTargeting"); }
  void NoteGuardItemUse(uint16_t ItemId) { FItemCalls.push_back("NoteGuardItemUse " + std::to_string(ItemId)); }

  // Diagnostics shown to game masters: two turn counters and whether the
  // battle's computer side is thinking.
  int32_t FCounterJ = 0;
  int32_t FCounterI = 0;
  bool FThinking = false;

  // -- The server's battle events (message 169; fight_event_state.cpp) ----------
  // NPC fighters 0..249 and the merged table of both (500 entries).
  std::array<Human, kTableSize> NpcTable{};
  uint8_t FNpcCount = 0;  // NPC fighters in use
  static constexpr int32_t kMergedSize = 500;
  std::vector<Human> MergedTable = std::vector<Human>(kMergedSize);
  uint8_t FFighterListChanged = 0;
  // Cell records, rows and columns -1..250; the changed flag asks the view
  // to draw the items (and mines) again.
  static constexpr int32_t kCellSide = 252;
  std::vector<TFightCellItem> FCellItems = std::vector<TFightCellItem>(static_cast<size_t>(kCellSide) * kCellSide);
  TFightCellItem& CellItem(int32_t Row, int32_t Col) {
    return FCellItems[static_cast<size_t>(Row + 1) * kCellSide + static_cast<size_t>(Col + 1)];
  }
  uint8_t FCellItemsChanged = 0;
  uint8_t FCellItemsShown = 0;
  // Label timers 1..4 (index n - 1), made on demand.
  std::array<std::unique_ptr<TGTime>, 4> FLabelTimers;
  std::array<int32_t, 2> FGuardianIds{};  // camps 1 and 2
  std::array<TFightGroundPicture, 10> FGroundPictures{};
  std::vector<TFightTrapCell> FTrapGrid = std::vector<TFightTrapCell>(static_cast<size_t>(kGridSide) * kGridSide);
  TFightTrapCell& TrapCell(int32_t X, int32_t Y) {
    return FTrapGrid[static_cast<size_t>(X) * kGridSide + static_cast<size_t>(Y)];
  }
  // The objective NPCs of types 60720..60723 (index type - 60720).
  std::array<uint8_t, 4> FObjectiveStates{};
  // The battle state's mode value, taken from the command panel's battle mode.
  // Placeholder: the value as a field.
  // TODO(battlefield engine): what the mode changes in the fight.
  uint8_t FModeValue = 0;
  void ApplyBattleMode(uint8_t Mode) { FModeValue = Mode; }
  std::array<TFightAttackerTable, 4> FAttackerTables{};
  std::array<std::array<TFightCellPos, 8>, 2> FHighlightedCells{};
  // Cell-mark lists 1..3 (index n - 1).
  std::array<TFightCellMarkList, 3> FCellMarks{};
  // Index of the entry of cell (Col, Row) in list 1..3; -1 when absent.
  int32_t FindCellMark(int32_t List, int32_t Col, int32_t Row) const;
  // Flag 0 appends the cell with Value (range error when the list is full),
  // any other flag removes its entry when there is one.
  void SetCellMark(int32_t Col, int32_t Row, int32_t List, int32_t Value, uint8_t Flag);
  // A present fighter of table 1 (players) or 2 (NPCs) whose life is at or
  // below 0 is dead: not alive, its states and marks cleared.
  void CheckFighterDeath(int32_t Index, int32_t Table);
  // Refills the NPC fighter's behaviour profile. Placeholder: recorded.
  // TODO(battlefield engine): the profile from the NPC definition.
  void SetNpcAiProfile(int32_t NpcIndex) { FAiProfileCalls.push_back(NpcIndex); }
  std::vector<int32_t> FAiProfileCalls;
  // Byte 3 of a battle grid cell (the top byte of its 32-bit field): 1 where
  // a destroyed object stood.
  void MarkGridFreed(int32_t Row, int32_t Col) {
    int32_t& cell = GridFirst(Row, Col);
    cell = static_cast<int32_t>((static_cast<uint32_t>(cell) & 0x00FFFFFFu) | 0x01000000u);
  }
  // Headquarters battle objects 0..1500.
  static constexpr int32_t kBattleObjects = 1501;
  int32_t FObjectCount = 0;
  std::vector<TBattleObjectRecord> FBattleObjects = std::vector<TBattleObjectRecord>(kBattleObjects);
  uint8_t FObjectsChanged = 0;
  uint16_t FLinkedNpcType = 0;
  int32_t FObjectKeyBase = 0;
  int32_t FStandingTowers = 0;
};

// The battle state object; empty outside a battle.
extern TQM_Fight* QMFight;

// True in a battle where the own fighter waits for the server's grant to act.
inline bool IsTurnGrantBattle() {
  return QMFight && QMFight->FTurnGrant;
}

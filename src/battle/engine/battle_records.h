#pragma once
// The records the battle state is made of: grid cells, per-cell records,
// cell marks, command-bar entries, the own command state, the talk script,
// NPC behaviour profiles and the small NPC controller.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "base/zeroed_table.h"
#include "battle/camp_setup.h"
#include "battle/engine/g_time.h"

// One cell of the battle grid, as the battle map's grid block holds it.
struct BattleGridCell {
  uint8_t Usable = 0;       // 0: never entered nor marked
  uint8_t StartMark = 0;    // start area of camp 1 or 2
  uint8_t ExitMark = 0;     // 1: exit (escape) cell
  uint8_t TerrainCost = 0;  // cost of entering; 99 impassable
  bool operator==(const BattleGridCell&) const = default;
};

// The per-cell record; rows and columns -1..250 so that the cell above or
// left of the edge exists.
// Plain data without member initialisers whose default is all zero bytes:
// the battle state keeps its 63,504 records in a zeroed table.
struct BattleCellRecord {
  static constexpr int32_t kCamps = 255;

  uint8_t ReachMark1, ReachMark2, ReachMark3;
  uint8_t FormationMark;
  int32_t FormationCode;
  uint8_t FormationCamp;
  uint8_t FormationSize;
  uint16_t FormationNumber;
  uint8_t SlotKindA, SlotKindB;
  // Presence per camp 0..254: 99 under a body, 1 beside a one-cell fighter;
  // several fighters add up and saturate. Written through the footprint
  // marking, which keeps the battle state's dense presence flags beside it.
  // The cell's MoveCost, ReachCost, TotalPresence and OtherPresence live in
  // the battle state's dense per-cell arrays, which the field walks scan.
  std::array<uint16_t, kCamps> CampPresence;
  int32_t ScreenX, ScreenY;
  uint8_t OnScreen;
  int32_t BaseX, BaseY;
  uint8_t TerrainVariant;
  uint8_t TerrainType;
  int16_t SpawnType;
  uint8_t SpawnCamp;
  uint16_t CellItem;  // 0 none; 40941 the flag item
  uint8_t GroundItemByte;
  std::array<int32_t, 4> SpecialFormationCount;  // kinds 1..4 at 0..3
  // Kept by the battle messages beside the item: its camp and the cell the
  // server named for it.
  uint16_t CellItemCamp;
  uint8_t CellItemRow;
  uint8_t CellItemCol;
  // The class byte (record byte 173) of the item the battle put on the cell.
  uint8_t GroundItemClass;
};
template <>
inline constexpr bool kZeroBytesAreDefault<BattleCellRecord> = true;

// A waypoint of a fighter's planned walk: column, row and a byte the path
// code leaves alone.
struct PathPoint {
  uint8_t Col = 0;
  uint8_t Row = 0;
  uint8_t Extra = 0;
};

// An entry of a cell-mark list.
struct CellMark {
  uint8_t Present = 0;
  int32_t Value = 0;  // holds an unsigned 16-bit value
  int32_t Col = 0;
  int32_t Row = 0;
};

struct CellPair {
  uint8_t Row = 0;
  uint8_t Col = 0;
};

// A sub-entry of a command: a text, the art id and its level.
struct WugonRd {
  std::string Text;
  int32_t ArtId = 0;
  uint16_t Level = 0;
};

// A command-bar entry; the entry number is the command id.
struct TableStructure {
  uint8_t Enabled = 0;
  int32_t ButtonX = 0, ButtonY = 0;
  std::string Name;  // GBK, at most 20 bytes
  std::unique_ptr<TGTime> Timer;
  uint8_t DrawFlag = 0;
  uint8_t SkillCount = 0;  // 0..16
  std::array<WugonRd, 17> Skills{};
};

// The own fighter's command state.
struct CommandState {
  uint8_t CommandBarShown = 0;
  uint8_t CommandBarLevel = 0;  // 0 closed, 1 main bar, 2 sub-list open
  int32_t SubListX = 0, SubListY = 0;
  uint8_t PointedCommand = 0;
  uint8_t PointedSubEntry = 0;
  std::array<uint8_t, 35> EntryByCommand{};
  uint8_t CommandMode = 0;
  uint8_t SelectedSubEntry = 0;
  uint8_t LastCommandLevel = 0, LastCommand = 0, LastSubEntry = 0;
  uint8_t RepeatPending = 0;
  uint8_t BagOpenedFromBar = 0;
};

// A line of the battle map's talk script (8 bytes, as rol\Tlk.mrg holds
// it): the speaker (an NPC number; 0 no line, 0xFFFF any fighter), the
// 32-bit text id, two bytes more. The script's timing and the talk window
// read the line through the same two fields.
struct TalkEntry {
  std::array<uint8_t, 8> Bytes{};
  uint16_t Speaker() const { return static_cast<uint16_t>(Bytes[0] | (Bytes[1] << 8)); }
  int32_t TextId() const {
    return static_cast<int32_t>(static_cast<uint32_t>(Bytes[2]) | (static_cast<uint32_t>(Bytes[3]) << 8) |
                                (static_cast<uint32_t>(Bytes[4]) << 16) | (static_cast<uint32_t>(Bytes[5]) << 24));
  }
};

// The 32-byte behaviour profile of an NPC fighter.
struct NpcProfile {
  static constexpr size_t kSightRange = 0, kMayWander = 1, kStrikeRange = 2, kPreferredAction = 3,
                          kHoldsPosition = 4, kNoAttack = 5, kTakesTargets = 8, kAttackRule = 9, kChaseRange = 10,
                          kRooted = 11;
  std::array<uint8_t, 32> Bytes{};
  uint8_t SightRange() const { return Bytes[kSightRange]; }
  uint8_t MayWander() const { return Bytes[kMayWander]; }
  uint8_t StrikeRange() const { return Bytes[kStrikeRange]; }
  uint8_t PreferredAction() const { return Bytes[kPreferredAction]; }
  uint8_t HoldsPosition() const { return Bytes[kHoldsPosition]; }
  uint8_t NoAttack() const { return Bytes[kNoAttack]; }
  uint8_t TakesTargets() const { return Bytes[kTakesTargets]; }
  uint8_t AttackRule() const { return Bytes[kAttackRule]; }
  uint8_t ChaseRange() const { return Bytes[kChaseRange]; }
  uint8_t Rooted() const { return Bytes[kRooted]; }
};

// The end rules of the battle map; a rule is off while its type, time or
// cell is 0. They come from the two camp records of the battle's start
// (EndRulesOfCamps): the own camp's record holds the rules that lose, the
// opposing camp's the rules that win.
struct EndRules {
  uint8_t OwnDeath = 0;
  uint16_t LoseType = 0;
  uint16_t TimeLose = 0;  // seconds
  uint8_t GoalCol1 = 0, GoalRow1 = 0;
  uint16_t WeakType1 = 0;
  int32_t WeakLife1 = 0;
  uint8_t CampWipe = 0;
  uint16_t WinType = 0;
  uint16_t TimeWin = 0;
  uint8_t GoalCol2 = 0, GoalRow2 = 0;
  uint16_t WeakType2 = 0;
  int32_t WeakLife2 = 0;
};

// The end rules read from the two camp records. Both records share one
// layout: byte 0 the camp wiped out, byte 1 its leading fighter's death, the
// NPC type at 2 whose death decides, the seconds at 5, the goal cell's column
// and row at 7 and 8, the weakened NPC's type at 10 and its life at 12.
EndRules EndRulesOfCamps(const TCampSetup& Own, const TCampSetup& Foe);

// The NPC controller, owned by the battle state: the player took control of
// the own mercenary (the mercenary order "玩家控制") and its NPC index.
class TNpcCtrl {
 public:
  uint8_t PlayerControl = 0;
  uint8_t ControlledNpc = 0;
};

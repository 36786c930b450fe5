#pragma once
// The battle state: exists exactly while a battle runs.
//
// Placeholder of the battlefield engine: read so far are its existence (the
// send pump sends unpaced while it exists) and the fighter fields that the
// skill effects and the status pop-up use.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/camp_setup.h"
#include "battle/jump_time_text.h"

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
};

class TQM_Fight {
 public:
  static constexpr int kTableSize = 250;

  TQM_Fight() = default;

  // Player fighters 0..249; entry 0 is the own fighter, whose action is the
  // one the skill effects consult.
  std::array<Human, kTableSize> PlayerTable{};
  // Fighters in use (the first FFighterCount entries of PlayerTable).
  // TODO(battlefield engine): kept by the battle messages.
  int32_t FFighterCount = 0;
  // The four commanders of battle kind 14, sub-kind 1739700 (FStartKind and
  // FStartNumber).
  std::array<int32_t, 4> FCommanderIds{};

  // The announcement text shown over the battle.
  TJumpTimeText JumpText;

  // Frames until the whole battle is drawn again (1 after the window
  // regains the focus).
  uint8_t FRedrawCountdown = 0;
  // The battle runs (after its set-up, before its end); the own fighter
  // acts only when the server grants the turn.
  bool FRunning = false;
  bool FTurnGrant = false;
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
};

// The battle state object; empty outside a battle.
extern TQM_Fight* QMFight;

// True in a battle where the own fighter waits for the server's grant to act.
inline bool IsTurnGrantBattle() {
  return QMFight && QMFight->FTurnGrant;
}

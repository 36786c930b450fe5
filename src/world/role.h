#pragma once
// The own character.
//
// Placeholder: only the effect-bit word that the timed effects set and test,
// and the few fields the request builder reads and writes.
// TODO(own character): attributes, bags, equipment, skills and the rest.
#include <array>
#include <cstdint>
#include <string>

#include "data/role_sync_info.h"

class Tvr_Role {
 public:
  // Bits of running effects, as the server last sent them.
  uint32_t FEffectBits = 0;

  // Daily login: the day and value the server last sent, and the flag that
  // lets only the first such message after entering the game open the daily
  // reward window.
  uint16_t FDayLoginDay = 0;
  uint16_t FDayLoginValue = 0;
  uint8_t FDayLoginFlag = 0;

  // The slayer value and the two rankings of rows 1..5 (index 0 is row 1)
  // that the control bar shows in the slaying event.
  struct TSlayerRank {
    std::string Name;  // GBK
    uint16_t Value = 0;
  };
  struct TSecondRank {
    uint8_t Kind = 0;
    uint16_t Value = 0;
  };
  uint16_t FSlayerValue = 0;
  std::array<TSlayerRank, 5> FSlayerRanks{};
  std::array<TSecondRank, 5> FSecondRanks{};

  // The coin exchange table's and mall catalogue's arrival flags.
  TRole_SyncInfo FSyncInfo;

  // Remaining game points, shown by the command panel's points line.
  int32_t FRemainPoints = 0;

  // Route race on map 6457: the route walked (1..4), the number of its next
  // point (1..75) and whether the race runs.
  uint8_t FRaceRoute = 0;
  uint8_t FRacePoint = 0;
  bool FRaceRunning = false;

  // The kept tool: the item taken in hand to act on a clicked target.
  int32_t FKeptToolId = 0;
  uint16_t FKeptToolValue = 0;
  uint8_t FKeptToolDurability = 0;

  // Equipment slots 1..9 (index 0 is slot 1); item id 0 = empty; state 18 =
  // a change awaits the server.
  struct TEquipSlot {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Durability = 0;
    uint8_t State = 0;
  };
  std::array<TEquipSlot, 9> FEquip{};
};

// The own character; none before the game stage.
extern Tvr_Role* vr_Role1;

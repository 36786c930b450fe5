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

  // Set from the status block the server sends; 0 until then.
  uint8_t FGameMaster = 0;

  // Learned martial arts: 50 entries, id 0 = empty entry.
  struct TLearnedSkill {
    uint16_t SkillId = 0;
    uint16_t Level = 0;
  };
  std::array<TLearnedSkill, 50> FSkills{};

  // Bags 1..4 (index 0 is bag 1): at most 515 entries each; item id 0 = free.
  struct TBagEntry {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Durability = 0;
    uint8_t State = 0;
  };
  struct TBag {
    int32_t Count = 0;
    std::array<TBagEntry, 515> Entries{};
  };
  std::array<TBag, 4> FBags{};

  // What the martial-arts learning rules test.
  int32_t MyFactionId = 0;  // the sect
  uint8_t FGender = 0;      // 1 male, 2 female
  uint8_t FCastrated = 0;   // 1 = castrated
  uint8_t FSectSkillLevel = 0;
  uint16_t FLiteracyLevel = 0;
  uint16_t FTradingLevel = 0;
  // Basic skills 1..15 (index 0 is skill 1): saber, spear, sword, whip, staff,
  // inner force, stabbing, lightness, poison, medicine, formations, fist
  // fighting, dodging, parrying, hidden weapons.
  std::array<uint16_t, 15> FBasicSkillLevels{};
  // Attributes, with the server's attribute code of each.
  uint8_t FStrength = 0;       // 30
  uint8_t FCourage = 0;        // 31
  uint8_t FWit = 0;            // 32
  uint8_t FFortune = 0;        // 33
  uint8_t FComposure = 0;      // 34
  uint8_t FAgility = 0;        // 35
  uint8_t FConstitution = 0;   // 36
  int32_t FAttack = 0;         // 41
  int32_t FDefence = 0;        // 42
  uint32_t FCombatExp = 0;     // 43
  int32_t FKillingAura = 0;    // 55
  uint8_t FPkValue = 0;        // 56
  uint32_t FFame = 0;          // 61
  uint32_t FWorldExp = 0;      // 68
  int16_t FSkillTendency = 0;  // 80
  int16_t FGoodEvil = 0;

  // The number of the vehicle (public cart or boat) the character is on, 0 on
  // foot; numbers above 500 are the boats of the water routes.
  int32_t FVehicle = 0;
  // The waist pack's 7 slots (item ids, 0 = empty).
  std::array<uint16_t, 7> FWaistPack{};
  bool WaistPackInUse() const {
    for (uint16_t id : FWaistPack)
      if (id != 0) return true;
    return false;
  }

  // The remembered place whose travel is under way (0 = none): the place
  // memory requests name it until the travel lands.
  uint8_t FPendingPlace = 0;

  // Money carried (taels), and the money lock (1 = locked: the money bank
  // stays closed until the phone lock is opened).
  uint32_t FMoney = 0;
  uint8_t FMoneyLock = 0;
};

// The own character; none before the game stage.
extern Tvr_Role* vr_Role1;

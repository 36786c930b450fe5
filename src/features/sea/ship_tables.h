#pragma once
// The two ship tables of the data folder: the ship parts (dat\ShipItem.dat,
// a count and 54-byte records) and the NPC ships with their home points
// (dat\SerShip.Dat, 31-byte records without a header). Records are read
// field by field.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct TMarn_ShipItemRd {
  static constexpr size_t kSize = 54;
  uint8_t Id = 0;    // 0: an empty record; the category is Id div 10
  std::string Name;  // GBK, at most 20 bytes
  uint8_t Durability = 0;
  struct TMaterial {
    uint16_t ItemId = 0;
    uint8_t Count = 0;
  };
  std::array<TMaterial, 5> Materials{};
  struct TSkillNeed {
    uint8_t Skill = 0;  // 1-based work skill, 0 none
    uint8_t Level = 0;
  };
  std::array<TSkillNeed, 3> Skills{};
  int8_t Value = 0;      // effect on power
  uint8_t SlotKind = 0;  // hull slot kind 1..6
  uint8_t Capacity = 0;
  static TMarn_ShipItemRd FromBytes(const uint8_t* B);
};

struct TMarn_SerShipRd {
  static constexpr size_t kSize = 31;
  int32_t Id = 0;    // last decimal digit: the hull kind
  std::string Name;  // GBK, at most 22 bytes
  uint16_t HomeX = 0, HomeY = 0;
  static TMarn_SerShipRd FromBytes(const uint8_t* B);
};

// The records of dat\ShipItem.dat; empty without the file. A file that ends
// before its counted records throws vd::RangeError (logged).
std::vector<TMarn_ShipItemRd> ReadShipItemFile();
// Up to Most records of dat\SerShip.Dat into Table (the rest zeroed); the
// number of whole records read. Without the file: 0.
int32_t ReadSerShipFile(TMarn_SerShipRd* Table, int32_t Most);

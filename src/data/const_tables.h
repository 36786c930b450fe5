#pragma once
// Fixed vocabulary compiled into the client: the sect codes and their names,
// server bands, the headquarters-equipment lists, the secret-book lists and
// the operator's web addresses.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

constexpr int kSectCount = 17;
// In table order; the last, 101, is the school open to all.
extern const std::array<int32_t, kSectCount> kSectCodes;
// GBK names in the order of kSectCodes.
const std::array<std::string, kSectCount>& SectNames();

// 1..17, the position of the code in the sect-code list; 0 for 0 or an unknown code.
int32_t SectIndex(int32_t code);
// Empty for a code that the list lacks.
std::string SectName(int32_t code);
inline std::string SectNameOfCode(int32_t code) {
  return SectName(code);
}

// The storage chests by kind 0..2 (small, large, extra large), GBK: the
// title of the chest's menu and the head of its contents list; empty for
// another kind.
const std::string& StorageChestName(int32_t Kind);

// 1 for server numbers 1..100, 2 for 101..200, 3 for 201..300, 4 for 301..400, else 0.
int32_t ServerBand(int32_t number);
inline bool IsEquipSlotNo(int32_t n) {
  return n >= 1 && n <= 9;
}
inline uint16_t WordOf(int32_t n) {
  return static_cast<uint16_t>(n);
}
// The 27 secret books that the fragment exchange leaves alone.
bool InItemSet57(uint16_t id);
// The secret book of which five copies make the treasure manual; 0 when the
// manual cannot be made.
uint16_t RequiredBookOf(uint16_t id);

// Lists 1..16 of headquarters equipment, filled when the program starts.
constexpr int kHqEquipLists = 16;
const std::vector<uint16_t>& HqEquipList(int32_t n);
bool IsHqEquipment(uint16_t id);

// The operator's pages; set once at start.
struct WebAddressSet {
  std::string HomePage;
  std::string HomePage2;
  std::string CardAgreementPage;
  std::string PayPage1;
  std::string PayPage2;
  std::string PayPage3;
};
extern WebAddressSet WebAddresses;

// Texts of the NPC menus (GBK): entries 0 and 1 are the two lines of the
// weapon-craft menu; an entry without a text of its own is empty.
const std::string& NpcMenuText(int32_t Index);
// The 30 resource names an exploration list offers for a profession and tier
// (woodcutting 1, mining 6, farming 9 of tiers 1..3; fishing 10 of tier 0),
// GBK; an empty list for any other pair. The game's names are not known here:
// the entries are numbered stand-ins ("日矿1".."星种30", "鱼1".."鱼30").
const std::vector<std::string>& ExploreResourceNames(int32_t Profession, int32_t Tier);
void InitConstTables();

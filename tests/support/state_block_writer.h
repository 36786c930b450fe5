#pragma once
// Bodies of the character state messages for tests: the item and equipment
// lists, the status block written field by field at its 1-based positions
// (the short block of 559 bytes or the long one of 879), the full state's
// tail, and the bodies of codes 30, 29 and 159 composed from them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vdtest {

struct ListedItem {
  uint16_t id = 0;
  uint16_t value = 0;
  uint8_t durability = 0;
};

// The item list: a 16-bit count N (countOverride when >= 0), then N 5-byte
// records.
std::string ItemListBytes(const std::vector<ListedItem>& items, int countOverride = -1);
// Nine 5-byte records for equipment slots 1..9.
std::string EquipListBytes(const std::array<ListedItem, 9>& slots);

class StatusBlockWriter {
 public:
  static constexpr size_t kShortSize = 559;
  static constexpr size_t kLongSize = 879;
  explicit StatusBlockWriter(bool longForm = false);
  // Little-endian fields at 1-based positions of the block.
  StatusBlockWriter& Byte(size_t position, uint8_t v);
  StatusBlockWriter& Word(size_t position, uint16_t v);
  StatusBlockWriter& Int(size_t position, int32_t v);
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// The 22-byte tail of the full state.
struct FullStateTail {
  uint8_t orgFightSwitch = 0;
  uint8_t gameMaster = 0;
  uint8_t keptByte = 0;
  double expecting = 0;
  int32_t assistantValue = 0;
  int32_t serverNumber = 0;
  uint16_t featureBits = 0;
  uint8_t assistantSwitch = 0;
  std::string Bytes() const;
};

// Code 30 after its head and man record: items, equipment, block, tail.
std::string FullStateBody(const std::vector<ListedItem>& items, const std::array<ListedItem, 9>& equipment,
                          const StatusBlockWriter& block, const FullStateTail& tail);
// Code 29 after its man record: items and block.
std::string BagAndStatsBody(const std::vector<ListedItem>& items, const StatusBlockWriter& block);
// Code 159: the 50-byte man record and the block.
std::string NameAndStatsBody(const std::string& manRecord50, const StatusBlockWriter& block);

}  // namespace vdtest

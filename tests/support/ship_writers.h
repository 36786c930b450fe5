#pragma once
// Writers of the ship data: the ship part table (dat\ShipItem.dat: a uint32
// count and 54-byte records), the NPC ship table (dat\SerShip.Dat: 31-byte
// records), the sea-block table of the sea maps (38,400 bytes, one bit per
// 48-pixel tile), the ship archives (pic\MarnShip.mrg, pic\MarnShip01.mrg,
// pic\BWFire.mrg) and the ship message payloads of code 186.
//
//   dir.WriteFile("dat\\ShipItem.dat", vdtest::ShipItemFile({vdtest::ShipItemBytes(fields)}));
#include <cstdint>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace vdtest {

struct ShipItemFields {
  uint8_t id = 0;
  std::string name;  // GBK, at most 20 bytes
  uint8_t durability = 0;
  int8_t value = 0;
  uint8_t slotKind = 0;
  uint8_t capacity = 0;
  uint16_t material = 0;
  uint8_t materialCount = 0;
  uint8_t skill = 0, skillLevel = 0;
};
std::string ShipItemBytes(const ShipItemFields& f);
// The file: the count (Count, or the number of records when negative), then the records.
std::string ShipItemFile(const std::vector<std::string>& records, int64_t count = -1);

std::string SerShipBytes(int32_t id, const std::string& name, uint16_t homeX, uint16_t homeY);

// The sea-block bits of the sea maps, tile (tx, ty) of 48 pixels.
class SeaBlockTable {
 public:
  SeaBlockTable();
  SeaBlockTable& Block(int32_t tx, int32_t ty);
  // Blocks every tile that holds a pixel of the rectangle (map pixels).
  SeaBlockTable& BlockPixels(int32_t left, int32_t top, int32_t right, int32_t bottom);
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// The three ship archives: the ship sprites' archives with one small entry
// each, and the glow pictures AFire1/2, BFire1/2, CFire1/2 (w x h, one colour)
// and DFire1..5.
void WriteShipArchives(TempDir& dir, int32_t glowW = 8, int32_t glowH = 4, uint16_t glowColour = 0x4208);

// The sprites of the sea's bursts, deck fires and rain, written over
// WriteShipArchives' archives: each burst kind's entry ("Ammu01" .. "torpedo3")
// as a strip of its frames at the kind's frame size, frame k in
// BurstFrameColour(k), in pic\MarnShip.mrg, pic\MarnShip01.mrg or
// pic\ItemNpc1.mrg; and rain01..rain05 (300 x 100, rain0k in colour
// BurstFrameColour(k)) in pic\MarnShip.mrg.
void WriteSeaEffectArchives(TempDir& dir, int32_t glowW = 8, int32_t glowH = 4);
inline uint16_t BurstFrameColour(int frame) {
  return static_cast<uint16_t>(0x0841 * (frame + 1));
}
// One 124-byte row of dat\snowlen.dat: a length byte (123) and the 31 fields,
// each right-aligned in three characters, separated by commas.
std::string SnowLenRow(const std::vector<std::string>& fields);
std::string SnowLenRow(const std::vector<int>& values);
// One 14-byte NPC ship record of code 186 sub 100.
std::string NpcShipRecord(int32_t id, uint16_t durability, uint16_t x, uint16_t y, int32_t watcher);

// One 19-byte move record of code 186 sub 27 (course components signed).
std::string ShipMoveRecord(int32_t id, int32_t courseX, int32_t courseY, uint16_t x, uint16_t y, uint16_t targetX,
                           uint16_t targetY, uint8_t direction);
// Code 186 sub 30: the own ship put to sea (no crew payload).
std::string PutToSeaPayload(int32_t id, uint8_t hullKind, const std::string& name);
// One ship record of code 186 sub 60.
std::string ShipListRecord(int32_t id, uint8_t hullKind, const std::string& name, uint16_t maxDurability,
                           uint16_t durability, uint16_t x, uint16_t y);
// Code 182 sub 20, the sea headquarters answer: 1 while the sea war runs, any
// other value when it is over.
constexpr uint8_t kSeaHqAnswerCode = 182;
std::string SeaHqAnswerPayload(uint8_t result);

}  // namespace vdtest

class TMarn_BoatManager;
class TMarn_Boat;
namespace vdtest {
// Makes (id, hull kind) the own ship of the ship world at (x, y), as putting
// to sea does: the own ship id, then the ship.
TMarn_Boat& GiveOwnShip(TMarn_BoatManager& world, int32_t id, uint8_t hullKind, int32_t x = 0, int32_t y = 0);
}  // namespace vdtest

/*
 * Writes the battle-start files and the message 209 payload as plain byte strings, each function
 * working on its arguments alone.
 */
#include "support/battle_start_writers.h"

#include "support/payload_builder.h"

namespace vdtest {

std::string PlacementFile(const std::vector<PlacementEntry>& entries, size_t size) {
  std::string bytes;
  for (const PlacementEntry& e : entries)
    for (uint8_t b : e) bytes.push_back(static_cast<char>(b));
  // Two entries take 8 bytes, so the default size adds 11,992 zeros.
  bytes.resize(size, '\0');
  return bytes;
}

CampRecordBytes CampRecord(uint8_t mode, uint8_t fill) {
  CampRecordBytes record{};
  record.fill(fill);
  // Set after the fill, which would otherwise overwrite the mode.
  record[16] = mode;
  return record;
}

std::string WarCampRecords(const CampRecordBytes& first, const CampRecordBytes& second, const std::string& extra) {
  std::string bytes;
  for (uint8_t b : first) bytes.push_back(static_cast<char>(b));
  for (uint8_t b : second) bytes.push_back(static_cast<char>(b));
  return bytes + extra;
}

// The payload is 24 bytes long. The map starts at byte 12 and warEffect at byte 20; the word after
// it stays 0.
std::string BattleStartPayload(uint8_t kind, int32_t map, uint16_t battleId, uint8_t entryMode, uint16_t warEffect,
                               uint8_t aiHost) {
  return PayloadBuilder()
      .Word(battleId)
      .Int(900)
      .Byte(aiHost)
      .Byte(1)
      .Byte(0)
      .Byte(kind)
      .Byte(0)
      .Byte(entryMode)
      .Int(map)
      .Int(0)
      .Word(warEffect)
      .Word(0)
      .Bytes();
}

}  // namespace vdtest

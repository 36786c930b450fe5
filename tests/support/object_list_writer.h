#pragma once
// Builds the map object lists of pic\NpcMrg2.mrg and pic\NpcMrg3.mrg: a
// 30-byte header (a length-prefixed string whose last three characters tell
// tile maps, "Map"/"map", from scenes), a 32-bit count and the object
// records, packed as one LZSS block; and the payload of the server's
// object message (185, sub-code 41).
//
//   vdtest::ObjectListWriter w("TileMap");
//   w.Add({.slot = 4, .x = 10, .y = 3, .recordId = 39010, .name = "npc", .objType = 2, .events = {0}});
//   archive.Add("1000", w.Build());
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vdtest {

struct ObjectSpec {
  uint16_t slot = 0;
  int32_t x = 0, y = 0;
  uint8_t attr1 = 1;
  uint16_t recordId = 0;
  std::string name;     // stored as a length byte and 19 bytes of room
  int nameLength = -1;  // the stored length byte; -1: the name's size
  uint16_t extra1 = 0;
  uint8_t objType = 0;
  int32_t width = 0, height = 0;
  uint8_t attr2 = 0;
  int32_t x2 = 0, y2 = 0;
  uint8_t chance = 0;
  int32_t extra2 = 0;
  std::array<uint8_t, 5> bytes1{}, bytes2{};
  uint8_t flagByte = 0;  // 1 sets the flag
  std::vector<int32_t> events;
  // Written only for objType 3.
  uint8_t req1Code = 0, req1Mode = 0;
  int32_t req1Value = 0;
  uint8_t req2Code = 0, req2Mode = 0;
  int32_t req2Value = 0;
};

class ObjectListWriter {
 public:
  // The header's string (at most 29 bytes).
  explicit ObjectListWriter(const std::string& header = "TileMap") : header_(header) {}
  // One record; a slot may be named again.
  ObjectListWriter& Add(const ObjectSpec& object);
  // The count stored instead of the number of records given.
  ObjectListWriter& Count(uint32_t n);
  // Raw bytes after the records (a cut or damaged tail).
  ObjectListWriter& Tail(const std::string& bytes);

  std::string Unpacked() const;
  // LZSS-packed, with the header (tag and unpacked size) unless withHeader is false.
  std::string Build(bool withHeader = true) const;

 private:
  std::string header_;
  std::vector<std::string> records_;
  std::optional<uint32_t> count_;
  std::string tail_;
};

// One object record as stored.
std::string ObjectRecord(const ObjectSpec& object);

// The payload of message 185 sub-code 41 (the sub-code byte first): a
// skipped word, record id, x, y, attr1, slot, the name with its length byte
// and the events with their count byte; words low byte first.
std::string ServerNpcPayload(uint16_t recordId, uint16_t x, uint16_t y, uint8_t attr1, uint16_t slot,
                             const std::string& name, const std::vector<uint16_t>& events);

}  // namespace vdtest

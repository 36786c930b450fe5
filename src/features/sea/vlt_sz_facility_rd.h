#pragma once
// The 9-byte sea-zone facility record, the same in the server's facility
// lists, in the layout upload and in memory: kind, anchor point and the
// durability left.
#include <cstdint>
#include <string>

class TPayloadReader;

struct TVLT_SZFacilityRd {
  static constexpr size_t kBytes = 9;
  // 10 headquarters emblem, 20 water gate, 30 turret fort, 40 battery,
  // 50 large sea mine, 60 small sea mine.
  uint8_t Kind = 0;
  uint16_t X = 0, Y = 0;  // map pixels of the anchor point
  int32_t Points = 0;

  // Reads one record; a short payload is a range error.
  static TVLT_SZFacilityRd Read(TPayloadReader& In);
  // The record's 9 bytes, little-endian.
  std::string Bytes() const;
};

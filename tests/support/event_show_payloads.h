#pragma once
// Payloads of the event shows and boards for tests: thrown gifts (184/4),
// texts in the sky (177/2, 177/3), the treasure place (184/11) and a
// top-ten board (57). Each holds its sub-code first, as the handlers read it.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vdtest {

struct GiftRecord {
  uint16_t ItemId = 0;
  uint16_t X = 0, Y = 0;
};

// Count records of items 50001, 50002, ... at (100 + 40 i, 700 + 30 i).
std::vector<GiftRecord> GiftRecords(int Count);
std::string GiftThrowPayload(uint8_t Kind, const std::vector<GiftRecord>& Records);
std::string SkyTextAtPayload(int32_t X, int32_t Y, uint8_t Colour, const std::string& Text);
std::string SkyTextOverOwnPayload(const std::string& Text);
std::string TreasurePlacePayload(uint16_t Map, uint16_t X, uint16_t Y);
// Kind, then per entry its name and value.
std::string TopTenPayload(uint8_t Kind, const std::vector<std::pair<std::string, int64_t>>& Entries);

}  // namespace vdtest

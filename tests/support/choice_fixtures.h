#pragma once
// Fixtures of the shared choice window: the exchange list's payload records
// and a one-call fill that follows the window's fill protocol.
#include <cstdint>
#include <string>
#include <vector>

class TMarn_Form;

namespace vdtest {

// One 7-byte record of the exchange list: item id, count, points, remaining.
struct ExchangeRecord {
  uint16_t itemId = 0;
  uint8_t count = 0;
  uint16_t points = 0;
  uint16_t remaining = 0;
};
std::string ExchangePayload(const std::vector<ExchangeRecord>& records);

// SetBounds, AddLine per line, ShowChoice(mode): the protocol every filler follows.
void FillChoice(TMarn_Form& form, int32_t left, int32_t top, int32_t width, int32_t height,
                const std::vector<std::string>& lines, uint8_t mode);

}  // namespace vdtest

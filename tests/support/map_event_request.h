#pragma once
// Expected bytes of the map-event requests 107 and 111: the code, the 32-bit
// sum of the body bytes, then the body: the own map, the serial, the event
// number, the check byte over the code and the body before it, and the tail.
#include <cstdint>
#include <string>
#include <vector>

namespace vdtest {

std::string MapEventRequest(uint8_t code, uint16_t map, int32_t serial, uint16_t event, const std::string& tail);
// Request 111 for one effect of an event.
std::string Request111(uint16_t map, int32_t serial, uint16_t event, uint16_t effect);
// Request 107 verifying an event: the amount as a flag byte (1 unless
// negative) and 32 bits, the count of condition numbers, the condition
// numbers and the effect numbers (16 bits each).
std::string Request107(uint16_t map, int32_t serial, uint16_t event, const std::vector<uint16_t>& conditions,
                       const std::vector<uint16_t>& effects, int32_t amount = 0);

}  // namespace vdtest

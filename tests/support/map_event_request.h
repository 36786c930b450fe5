#pragma once
// Expected bytes of the map-event requests 107 and 111: the code, the 32-bit
// sum of the body bytes, then the body: the own map, the serial, the event
// number, the check byte over the code and the body before it, and the tail.
#include <cstdint>
#include <string>

namespace vdtest {

std::string MapEventRequest(uint8_t code, uint16_t map, int32_t serial, uint16_t event, const std::string& tail);
// Request 111 for one effect of an event.
std::string Request111(uint16_t map, int32_t serial, uint16_t event, uint16_t effect);

}  // namespace vdtest

#pragma once
// The expected bytes of the scene-change requests: 93 within a map group
// (map, x, y, direction, serial, check) and 8 to another group (serial, map,
// x, y, direction, check; no half-hourly flag byte).
#include <cstdint>

#include "support/request_pattern.h"

namespace vdtest {

RequestPattern Request93(uint16_t map, uint16_t x, uint16_t y, uint8_t dir);
RequestPattern Request8(uint16_t map, uint16_t x, uint16_t y, uint8_t dir);

}  // namespace vdtest

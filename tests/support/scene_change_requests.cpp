/*
 * Both patterns leave the serial open until Build, and their check byte comes last because it
 * covers everything before it.
 */
#include "support/scene_change_requests.h"

namespace vdtest {

RequestPattern Request93(uint16_t map, uint16_t x, uint16_t y, uint8_t dir) {
  return RequestPattern().Byte(93).Word(map).Word(x).Word(y).Byte(dir).Serial().Check();
}

RequestPattern Request8(uint16_t map, uint16_t x, uint16_t y, uint8_t dir) {
  return RequestPattern().Byte(8).Serial().Word(map).Word(x).Word(y).Byte(dir).Check();
}

}  // namespace vdtest

/*
 * Builds the expected bytes of map-event requests. The two numbered builders only assemble their
 * tail; MapEventRequest adds the common fields, the check byte and the sum.
 */
#include "support/map_event_request.h"

#include "net/protocol_profile.h"
#include "support/payload_builder.h"

namespace vdtest {

std::string MapEventRequest(uint8_t code, uint16_t map, int32_t serial, uint16_t event, const std::string& tail) {
  std::string body = PayloadBuilder().Word(map).DWord(static_cast<uint32_t>(serial)).Word(event);
  // Computed before the tail is added, so the tail changes the sum but not this byte.
  body.push_back(static_cast<char>(protocol::MapEventCheckByte(code, body)));
  body += tail;
  uint32_t sum = 0;
  // The cast counts byte 0xFF as 255, not -1 where char is signed.
  for (char c : body) sum += static_cast<uint8_t>(c);
  return std::string(1, static_cast<char>(code)) + PayloadBuilder().DWord(sum).Bytes() + body;
}

std::string Request111(uint16_t map, int32_t serial, uint16_t event, uint16_t effect) {
  return MapEventRequest(111, map, serial, event, PayloadBuilder().Word(effect));
}

std::string Request107(uint16_t map, int32_t serial, uint16_t event, const std::vector<uint16_t>& conditions,
                       const std::vector<uint16_t>& effects, int32_t amount) {
  PayloadBuilder tail;
  // A negative amount clears the flag but is still written.
  tail.Byte(amount < 0 ? 0 : 1).Int(amount).Byte(static_cast<uint8_t>(conditions.size()));
  for (uint16_t c : conditions) tail.Word(c);
  for (uint16_t e : effects) tail.Word(e);
  return MapEventRequest(107, map, serial, event, tail);
}

}  // namespace vdtest

#pragma once
// Server messages the handler tests send, as (code, payload) pairs, built
// with the same builders as the tests; the dispatch fuzz target's seed
// corpus is written from them. Each handler family adds its own list.
#include <cstdint>
#include <string>
#include <vector>

namespace vdtest {

struct ServerMessage {
  uint8_t code = 0;
  std::string payload;
};

// Login, characters and world entry: codes 1 (refusals, the markers, a
// name, the three-byte accept), 22, 37, 54, 146, 148, 255, 3, 30 and 159.
std::vector<ServerMessage> LoginAndWorldMessages();

// The dispatch fuzz target's input for these messages: per message its code
// byte, then its payload's length (32-bit little-endian) and the payload.
std::string DispatchInput(const std::vector<ServerMessage>& Messages);

}  // namespace vdtest

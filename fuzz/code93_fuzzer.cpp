// Server message 93 (replies to the service requests and small state
// updates) read into the game as far as the message reaches: the message
// log, the dialogs, the own character, the tables and the reward list.
//
// Input: the payload (the message after its code byte).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/receive_server_code93.h"
#include "fuzz_support.h"
#include "platform/range_error.h"
#include "support/code93_world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static vdtest::Code93World* world = new vdtest::Code93World();
  try {
    code93::ReceiveServerCode93(std::string(reinterpret_cast<const char*>(Data), Size));
  } catch (const vd::RangeError&) {
    // The dispatcher ends the message here.
  }
  // What the world recorded is not kept from one input to the next.
  world->note.FNotices.clear();
  world->note.FTicker.Queue.clear();
  world->message.FShown.clear();
  world->systemNotices.clear();
  world->duelAnswers.clear();
  world->host->ClearMessages();
  return 0;
}

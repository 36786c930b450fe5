// Server frames through the receive path and the dispatcher: the socket's
// bytes, delivered in two reads, are cut into frames (the handshake's frames
// while it is pending), deciphered and split into messages, and every
// message is handed to its handler as the stage controller's frame does.
//
// Input: a byte (bit 0: the handshake is pending; the rest: where the bytes
// are split into two reads), then the socket's bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/stage_ctrl.h"
#include "fuzz_support.h"
#include "net/commute.h"
#include "support/scripted_socket.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  vdfuzz::Host().ClearMessages();
  vdfuzz::Parts in(Data, Size);
  const uint8_t flags = in.Byte();
  const std::string bytes = in.Rest();

  Tvr_StageCtrl stage;
  Tvr_Commute& commute = stage.Commute();
  auto game = std::make_unique<vdtest::ScriptedSocket>();
  auto second = std::make_unique<vdtest::ScriptedSocket>();
  second->connected = false;
  vdtest::ScriptedSocket* socket = game.get();
  commute.InstallSockets(std::move(game), std::move(second));
  commute.FGameConnected = true;
  commute.FHandshakePending = flags & 1;

  const size_t split = std::min<size_t>(bytes.size(), static_cast<size_t>(flags >> 1) * 4);
  for (const std::string& read : {bytes.substr(0, split), bytes.substr(split)}) {
    try {
      socket->Deliver(read);
    } catch (const std::exception&) {
      // A receive error ends that read event only, as the socket poll has it.
    }
  }
  uint8_t code = 0;
  std::string payload;
  while (commute.TakeMessage(code, payload)) {
    try {
      stage.DispatchMessage(code, payload);
    } catch (const std::exception&) {
      // A message that cannot be read ends there and the next one is
      // handled, as the stage controller's guard has it.
    }
  }
  stage.Update();
  return 0;
}

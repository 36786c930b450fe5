// The whole server-message dispatch on a client in its game stage (headless,
// over the demo installation): every message goes to the stage controller's
// dispatcher as the frame's pump hands it on, then the window manager's
// queues run; what the handlers queued or showed is dropped before the next
// input.
//
// Input: messages, each a code byte and its payload as a part (see
// fuzz_support.h), up to 32 of them. A message that ends the game stage
// (an enter-world or login reply, a quit) ends the input; the next input
// finds the client walked into the game stage again.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "app/stage_ctrl.h"
#include "fuzz_support.h"
#include "support/headless_game.h"

namespace {

// The client of the target, made and walked into the game stage once for
// the whole run: the set-up takes far longer than an input may.
vdtest::HeadlessGame* game = nullptr;

void SetUpGame() {
  if (game) return;
  vdfuzz::KeepWorkingFolder keep;
  game = new vdtest::HeadlessGame();
  game->EnsureGameStage();
}

}  // namespace

// Before the first input, outside its time allowance.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetUpGame();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  SetUpGame();
  vdfuzz::KeepWorkingFolder keep;
  game->EnsureGameStage();
  vdfuzz::Parts in(Data, Size);
  for (int n = 0; n < 32 && !in.AtEnd() && game->InGameStage(); ++n) {
    const uint8_t code = in.Byte();
    const std::string payload = in.Next();
    try {
      vr_StageCtrl->DispatchMessage(code, payload);
    } catch (const std::exception&) {
      // The frame's guard ends the message here (and logs it; the game's
      // logs are off while fuzzing).
    }
  }
  // What the handlers queued for the window manager (a whole frame would
  // draw the screen, which costs more than the messages).
  if (game->InGameStage()) game->ProcessWindowQueues();
  game->Drain();
  return 0;
}

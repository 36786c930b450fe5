// Server messages on a client standing in a live world: the headless client
// of the dispatch target, walked into the game stage and then into the demo's
// map 1000 with the other men on it, items on the ground and a chat line, as
// a server would put it there. Each input's messages go to the dispatcher;
// some inputs then run one whole frame (the scene, the men, the windows and
// the drawing), the others only the window manager's queues, so that the
// target stays fast.
//
// Input: one leading byte, whose bit 0x80 asks for the frame, then messages
// as the dispatch target reads them (a code byte and its payload as a part,
// see fuzz_support.h), up to 32 of them. A message that ends the game stage
// ends the input; the next input finds the client walked into the game stage
// and the world again.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "app/stage_ctrl.h"
#include "fuzz_support.h"
#include "support/demo_world.h"
#include "support/handler_messages.h"
#include "support/headless_game.h"
#include "support/payload_builder.h"

namespace {

// The messages that put the client into the demo world.
void EnterLiveWorld(vdtest::HeadlessGame& Game) {
  const vdtest::ServerMessage world[] = {
      {8, vdtest::MapChangePayload(vdtest::kDemoMapId, vdtest::kDemoOwnX, vdtest::kDemoOwnY, 4)},
      {2, vdtest::DemoMenPayload()},
      {61, vdtest::GroundItemsPayload({{1, 2, 3, 320, 220}, {1, 3, 0, 280, 190}})},
      {49, std::string()},
      {4, vdtest::ChatPayload(1, vdtest::DemoMen()[0].id, "hello")},
  };
  for (const vdtest::ServerMessage& m : world) {
    if (!Game.InGameStage()) return;
    try {
      vr_StageCtrl->DispatchMessage(m.code, m.payload);
    } catch (const std::exception&) {
      // As the frame's guard would: the next message goes on.
    }
  }
  Game.Frame();
  Game.Drain();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static vdtest::HeadlessGame* game = [] {
    vdfuzz::KeepWorkingFolder keep;
    return new vdtest::HeadlessGame();
  }();
  vdfuzz::KeepWorkingFolder keep;
  if (!game->InGameStage()) {
    game->EnsureGameStage();
    EnterLiveWorld(*game);
  }
  vdfuzz::Parts in(Data, Size);
  const bool frame = (in.Byte() & 0x80) != 0;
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
  if (game->InGameStage()) {
    if (frame)
      game->Frame();
    else
      game->ProcessWindowQueues();
  }
  game->Drain();
  return 0;
}

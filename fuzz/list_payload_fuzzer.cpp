// The payloads of the list windows (bounties, game masters, mentors, a ship
// for sale, school members, roster, goods, amnesty, blacklist, punishments,
// pregnancy dates, a guardian, the children to take back): the shared choice
// window filled and drawn for one frame.
//
// Input: a byte choosing the kind, then the payload. A payload the list
// refuses (a range error) ends the input, as it ends the server message.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "fuzz_support.h"
#include "support/list_window_world.h"
#include "windows/list_window.h"

namespace {

struct Kind {
  uint8_t code, sub;
};
constexpr Kind kKinds[] = {
    {115, 0},  {121, 0},  {144, 0},  {181, 107}, {185, 46}, {185, 47}, {191, 8},
    {191, 17}, {191, 24}, {191, 43}, {191, 49},  {191, 63}, {191, 64}, {kClientListCode, kChildrenToTakeBack},
};

vdtest::ListWindowWorld& World() {
  static vdtest::ListWindowWorld* world = [] {
    vdfuzz::KeepWorkingFolder keep;
    auto* w = new vdtest::ListWindowWorld();
    w->AddPlayer(150, "alice");
    w->AddPlayer(300, "dave");
    return w;
  }();
  return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  vdtest::ListWindowWorld& w = World();
  vdfuzz::Parts in(Data, Size);
  const Kind kind = kKinds[in.Byte() % std::size(kKinds)];
  try {
    w.Fill(kind.code, kind.sub, in.Rest());
  } catch (const std::exception&) {
    // A cut record ends the message, as the frame's guard ends a server
    // message (and logs it; the game's logs are off while fuzzing).
  }
  // Nothing of this list is kept for the next input (nor mistaken for a leak).
  w.form->CloseChoice();
  w.form->ClearLines();
  w.ui.canvas().Clear();
  w.Sent();
  w.Notices();
  return 0;
}

// Sprite sets of the role archives: one entry serves as a special
// appearance and as a figure's body; every direction is composed and its
// first frames drawn, full size and small, with the input's colour remap.
//
// Input: the remap byte, then the set entry.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "resources/mainrole.h"
#include "resources/plain_pic.h"
#include "support/sprite_writer.h"

namespace {

// The compositor is made once (its tables take a while); each input reopens
// its archives and starts from empty caches.
Tmainrole& Figures() {
  static Tmainrole* figures = [] {
    vdfuzz::Host();
    vdtest::SpriteArchives().WriteTo(vdfuzz::Scratch());
    vdfuzz::WriteScratchFile("dat\\item3.dat", "");
    return new Tmainrole();
  }();
  return *figures;
}

template <class Cache>
void Empty(Cache& cache) {
  for (int32_t i = 0; i < static_cast<int32_t>(cache.Slots.size()); ++i) cache.Free(i);
  cache.Cursor = 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  Tmainrole& figures = Figures();
  vdfuzz::Parts in(Data, Size);
  const uint8_t remap = in.Byte();
  const std::string set = in.Rest();
  vdtest::SpriteArchives role;
  role.Add("role\\NPC.mrg", "role\\0007.cp", set).Add("role\\boy01.mrg", "role\\m10000.cp1", set);
  role.WriteTo(vdfuzz::Scratch());
  figures.OpenArchives();

  Tvr_PlainPic canvas(96, 96);
  std::array<uint16_t, 3> looks{kNoLookId, 0, 0};
  for (int32_t direction = 0; direction < 8; ++direction) {
    for (int32_t frame = 0; frame < 3; ++frame)
      figures.DrawSpecialPiece(40, 60, nullptr, 7, 4, direction, frame, canvas, remap, frame == 1);
    figures.DrawSpecialPieceSmall(40, 60, nullptr, 7, 4, direction, direction % 3, canvas, remap, 0);
    figures.DrawRole(48, 70, nullptr, 1, 1, direction, direction % 3, looks, canvas, remap, 0, 0, 0, 0, 0);
  }
  // Nothing composed or decoded is kept for the next input (nor mistaken for
  // a leak).
  Empty(figures.BodyCache());
  Empty(figures.SpecialCache());
  figures.DecodedFrames().Clear();
  return 0;
}

// 8-bit palette picture entries (sprites of the stage games, skill effects,
// the picture cache's sprite archives): read from an archive entry and drawn.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "platform/range_error.h"
#include "resources/mem8bit.h"
#include "resources/plain_pic.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  Tvr_MrgFile& archive = vdfuzz::OneEntryArchive(std::string(reinterpret_cast<const char*>(Data), Size));
  Tvr_Mem8bit sprite;
  try {
    archive.Seek(0, 0);
    sprite.LoadFromMrg(archive, 0);
  } catch (const vd::RangeError&) {
    return 0;
  }
  sprite.SetKeyEnabled(1);
  sprite.SetKeyColor(0);
  Tvr_PlainPic canvas(64, 48);
  canvas.DrawPic(-3, -5, sprite, 1);
  canvas.DrawPicHit(nullptr, 10, 10, 2, 2, sprite, 1);
  return 0;
}

// 16-bit picture entries (item icons and ground pictures, light masks): read
// from an archive entry into a picture that keeps its buffer from the
// previous input when the size is the same, then drawn.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "platform/range_error.h"
#include "resources/plain_pic.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static Tvr_PlainPic picture;
  Tvr_MrgFile& archive = vdfuzz::OneEntryArchive(std::string(reinterpret_cast<const char*>(Data), Size));
  try {
    picture.LoadFromMrg(archive, 0);
  } catch (const vd::RangeError&) {
    return 0;
  }
  Tvr_PlainPic canvas(64, 48);
  canvas.DrawPic(-7, 3, picture, 0);
  picture.SetKeyEnabled(1);
  canvas.DrawPicAlpha(5, -2, picture, 16, 1);
  Tvr_PlainPic shadow(picture.Width, picture.Height);
  Tvr_PlainPic::MakeShadowMask(picture, shadow);
  return 0;
}

// JPEG entries (backgrounds, ground tiles, large item pictures, help pages):
// the header, then the whole picture and a region of it decoded.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "fuzz_support.h"
#include "resources/jpeg_entry.h"
#include "resources/plain_pic.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  // A failed decode shows a message box; the headless host keeps its text.
  vdfuzz::Host().ClearMessages();
  TIJL_JpgToBmp jpeg;
  jpeg.LoadFromBytes(std::span<const uint8_t>(Data, Size));
  if (!jpeg.Loaded) return 0;
  const int32_t w = jpeg.Width, h = jpeg.Height, channels = jpeg.Channels;
  Tvr_PlainPic pic;
  jpeg.DecodeToPic(pic, TRect{0, 0, w, h});
  // A region inside the picture, then one reaching past it.
  jpeg.LoadFromBytes(std::span<const uint8_t>(Data, Size));
  if (!jpeg.Loaded) return 0;
  const TRect part{w / 3, h / 4, w / 3 + std::max(1, w / 2), h / 4 + std::max(1, h / 2)};
  std::vector<uint8_t> rows(static_cast<size_t>(TIJL_JpgToBmp::RowBytes(part.Width(), channels)) * part.Height());
  jpeg.DecodeRect(rows, part);
  jpeg.LoadFromBytes(std::span<const uint8_t>(Data, Size));
  if (jpeg.Loaded) jpeg.DecodeRect(rows, TRect{w - 1, h - 1, w + 1, h + 1});
  return 0;
}

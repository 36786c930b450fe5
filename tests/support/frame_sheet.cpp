/*
 * Paints a numbered grid of frames into one indexed picture and builds the matching palette.
 */
#include "support/frame_sheet.h"

#include <vector>

#include "support/archive_writer.h"

namespace vdtest {

std::string FrameSheet8(int32_t columns, int32_t rows, int32_t frameWidth, int32_t frameHeight) {
  const int32_t w = columns * frameWidth, h = rows * frameHeight;
  std::vector<uint8_t> indexes(static_cast<size_t>(w) * static_cast<size_t>(h));
  // With three columns, the frame in row 1, column 2 gets index 1 + 3 + 2 = 6. An index is one
  // byte, so 255 frames is the limit.
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      indexes[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(1 + (y / frameHeight) * columns + x / frameWidth);
  std::vector<uint16_t> palette{0};
  for (int32_t k = 0; k < columns * rows; ++k) palette.push_back(FrameSheetColour(k));
  return Pic8Entry(w, h, 0, 0, palette, PackRows8(w, h, indexes));
}

}  // namespace vdtest

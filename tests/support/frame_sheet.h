#pragma once
// 8-bit picture entries laid out as animation sheets: Columns x Rows frames
// of FrameWidth x FrameHeight, frame k (row-major) filled with palette index
// k + 1, whose colour FrameSheetColour(k) tells the frames apart on the back
// buffer.
//
//   vdtest::ArchiveWriter w;
//   w.Add("ani", vdtest::FrameSheet8(4, 1, 4, 4));
//   dir.WriteFile("pic\\PellGame.mrg", w.Build());
#include <cstdint>
#include <string>

namespace vdtest {

inline uint16_t FrameSheetColour(int32_t frame) {
  return static_cast<uint16_t>(0x0841 * (frame + 1));
}

std::string FrameSheet8(int32_t columns, int32_t rows, int32_t frameWidth, int32_t frameHeight);

}  // namespace vdtest

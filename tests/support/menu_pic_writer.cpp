/*
 * Makes picture entries as byte strings for tests. The solid, numbered and column builders fill a
 * pixel vector and pass it to MenuPicEntry, which writes the header.
 */
#include "support/menu_pic_writer.h"

#include "support/archive_writer.h"

namespace vdtest {

std::string MenuPicEntry(int32_t W, int32_t H, const std::vector<uint16_t>& Pixels) {
  // The byte count comes from W and H, not from Pixels, so the caller must pass W * H values; 290
  // x 8 gives 4640.
  std::string e = Le32(W) + Le32(H) + Le32(W * H * 2);
  for (uint16_t p : Pixels) e += Le16(p);
  return e;
}

std::string MenuPicHeader(int32_t W, int32_t H, int32_t S) {
  return Le32(W) + Le32(H) + Le32(S);
}

std::string SolidMenuPic(int32_t W, int32_t H, uint16_t Colour) {
  return MenuPicEntry(W, H, std::vector<uint16_t>(static_cast<size_t>(W) * H, Colour));
}

std::vector<uint16_t> NumberedPixels(int32_t W, int32_t H, uint16_t Base) {
  std::vector<uint16_t> px(static_cast<size_t>(W) * H);
  for (int32_t i = 0; i < W * H; ++i) px[i] = static_cast<uint16_t>(Base + i);
  return px;
}

std::string NumberedMenuPic(int32_t W, int32_t H, uint16_t Base) {
  return MenuPicEntry(W, H, NumberedPixels(W, H, Base));
}

std::string ColumnMenuPic(int32_t W, int32_t H, uint16_t Base) {
  std::vector<uint16_t> px(static_cast<size_t>(W) * H);
  // Each row repeats the same colours: 3 x 2 with Base 5 gives 5 6 7 5 6 7.
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < W; ++x) px[static_cast<size_t>(y * W + x)] = static_cast<uint16_t>(Base + x);
  return MenuPicEntry(W, H, px);
}

}  // namespace vdtest

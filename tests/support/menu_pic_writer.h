#pragma once
// Entries of the named picture cache's menu archives and of the payment QR
// streams: width, height and pixel byte count (32-bit little-endian each),
// then the 5-6-5 pixels row by row.
#include <cstdint>
#include <string>
#include <vector>

namespace vdtest {

std::string MenuPicEntry(int32_t W, int32_t H, const std::vector<uint16_t>& Pixels);
// The 12-byte header alone, with any three values (for damaged entries).
std::string MenuPicHeader(int32_t W, int32_t H, int32_t S);
// A W x H entry whose every pixel is Colour.
std::string SolidMenuPic(int32_t W, int32_t H, uint16_t Colour);
// A W x H entry whose pixel (x, y) is Base + x + y * W (never 0 for Base >= 1).
std::string NumberedMenuPic(int32_t W, int32_t H, uint16_t Base);
std::vector<uint16_t> NumberedPixels(int32_t W, int32_t H, uint16_t Base);
// A W x H entry whose every column has its own colour: pixel (x, y) is
// Base + x (never 0 for Base >= 1).
std::string ColumnMenuPic(int32_t W, int32_t H, uint16_t Base);

}  // namespace vdtest

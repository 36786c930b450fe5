#pragma once
// PNG pictures of 16-bit 5-6-5 frames, for screenshots a reviewer can open.
// The image data is stored uncompressed (deflate's stored blocks), which
// every viewer reads and which needs no compressor.
#include <cstdint>
#include <string>
#include <vector>

namespace vdtest {

// The whole file: signature, header, one data chunk, end.
std::string EncodePng565(const std::vector<uint16_t>& pixels, int32_t width, int32_t height);
// Writes it; false when the file cannot be written.
bool WritePng565(const std::string& path, const std::vector<uint16_t>& pixels, int32_t width, int32_t height);

}  // namespace vdtest

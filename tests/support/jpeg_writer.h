#pragma once
// JPEG fixtures, encoded in the test with libjpeg-turbo: colour (blue, green,
// red input), greyscale and four-channel (CMYK) images of any size, and the
// library's own decode of the same bytes to compare against.
#include <cstdint>
#include <string>
#include <vector>

namespace vdtest {

// Encodes W x H pixels of Channels bytes each (3: blue, green, red; 1: grey;
// 4: C, M, Y, K), rows packed from the top. Quality 100 without chroma
// subsampling keeps flat colours exact to a step or two.
std::string EncodeJpeg(const std::vector<uint8_t>& Pixels, int32_t W, int32_t H, int32_t Channels,
                       int32_t Quality = 100);
// A deterministic pattern of W x H pixels of Channels bytes: smooth enough to
// survive compression, different in every row and column.
std::vector<uint8_t> JpegPattern(int32_t W, int32_t H, int32_t Channels);
// W x H pixels of one colour (Channels bytes given in Colour).
std::vector<uint8_t> SolidPixels(int32_t W, int32_t H, const std::vector<uint8_t>& Colour);
// A pattern image encoded: EncodeJpeg(JpegPattern(W, H, Channels), ...).
std::string PatternJpeg(int32_t W, int32_t H, int32_t Channels);

// The library's decode of a whole image: rows packed (W * Channels bytes),
// blue, green, red for colour and grey for greyscale images.
std::vector<uint8_t> DecodeJpegDirect(const std::string& Jpeg, int32_t& W, int32_t& H, int32_t& Channels);

}  // namespace vdtest

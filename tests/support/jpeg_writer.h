#pragma once
// JPEG fixtures, encoded in the test with libjpeg-turbo: colour (blue, green,
// red input), greyscale and four-channel (CMYK) images of any size, and the
// library's own decode of the same bytes to compare against.
#include <cstdint>
#include <string>
#include <vector>

namespace vdtest {

// Chroma sampling of a colour image: full (4:4:4), half across (4:2:2), or
// half across and half down (4:2:0). Greyscale and CMYK images ignore it.
enum class JpegSampling { k444, k422, k420 };

// Encodes W x H pixels of Channels bytes each (3: blue, green, red; 1: grey;
// 4: C, M, Y, K), rows packed from the top. Quality 100 without chroma
// subsampling keeps flat colours exact to a step or two.
std::string EncodeJpeg(const std::vector<uint8_t>& Pixels, int32_t W, int32_t H, int32_t Channels,
                       int32_t Quality = 100, JpegSampling Sampling = JpegSampling::k444);
// A deterministic pattern of W x H pixels of Channels bytes: smooth enough to
// survive compression, different in every row and column.
std::vector<uint8_t> JpegPattern(int32_t W, int32_t H, int32_t Channels);
// A colour pattern (blue, green, red) whose hue changes from every column to
// the next and every row to the next, so that chroma subsampling shows at
// every edge of a region.
std::vector<uint8_t> ChromaPattern(int32_t W, int32_t H);
// Photo-like colour pixels (blue, green, red): smooth shading under fine
// texture and a few hard edges, so that a picture decodes with the work a
// real background or ground tile takes. The same seed gives the same pixels.
std::vector<uint8_t> PhotoPixels(int32_t W, int32_t H, uint32_t Seed);
// W x H pixels of one colour (Channels bytes given in Colour).
std::vector<uint8_t> SolidPixels(int32_t W, int32_t H, const std::vector<uint8_t>& Colour);
// A pattern image encoded: EncodeJpeg(JpegPattern(W, H, Channels), ...).
std::string PatternJpeg(int32_t W, int32_t H, int32_t Channels, JpegSampling Sampling = JpegSampling::k444);

// The library's decode of a whole image: rows packed (W * Channels bytes),
// blue, green, red for colour and grey for greyscale images.
std::vector<uint8_t> DecodeJpegDirect(const std::string& Jpeg, int32_t& W, int32_t& H, int32_t& Channels);

}  // namespace vdtest

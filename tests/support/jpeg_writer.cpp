/*
 * Makes pixel patterns, compresses them to JPEG in memory and decodes JPEG bytes again through
 * TurboJPEG. The pattern functions return tightly packed rows, which is the layout EncodeJpeg
 * expects and DecodeJpegDirect returns, so their results can be passed on or compared directly.
 * The functions share no state, and each codec call opens and closes its own handle.
 */
#include "support/jpeg_writer.h"

#include <turbojpeg.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <stdexcept>

namespace vdtest {

std::string EncodeJpeg(const std::vector<uint8_t>& Pixels, int32_t W, int32_t H, int32_t Channels, int32_t Quality,
                       JpegSampling Sampling) {
  // One channel means grey and four mean CMYK; any other count is read as three-byte blue, green,
  // red.
  int format = Channels == 1 ? TJPF_GRAY : Channels == 4 ? TJPF_CMYK : TJPF_BGR;
  // Four-channel input stays at 4:4:4 whatever Sampling says, because the choices below apply to
  // three channels only.
  int subsamp = TJSAMP_444;
  if (Channels == 1)
    subsamp = TJSAMP_GRAY;
  else if (Channels == 3 && Sampling == JpegSampling::k422)
    subsamp = TJSAMP_422;
  else if (Channels == 3 && Sampling == JpegSampling::k420)
    subsamp = TJSAMP_420;
  tjhandle h = tjInitCompress();
  // With a null buffer and size 0 the library allocates the output itself, which is why tjFree has
  // to release it.
  unsigned char* out = nullptr;
  unsigned long size = 0;
  int rc = tjCompress2(h, Pixels.data(), W, W * Channels, H, format, &out, &size, subsamp, Quality, 0);
  // The bytes and the error text are copied out before the buffer and the handle are released. The
  // throw comes last so that a failed call frees both as well.
  std::string jpeg = rc == 0 ? std::string(reinterpret_cast<const char*>(out), size) : std::string();
  std::string err = rc == 0 ? std::string() : tjGetErrorStr2(h);
  tjFree(out);
  tjDestroy(h);
  if (rc != 0) throw std::runtime_error("JPEG fixture: " + err);
  return jpeg;
}

// Sums are cut to one byte, so values wrap: x = 60 in row 0 of channel 0 gives 300, stored as 44.
std::vector<uint8_t> JpegPattern(int32_t W, int32_t H, int32_t Channels) {
  std::vector<uint8_t> px(static_cast<size_t>(W) * H * Channels);
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < W; ++x)
      for (int32_t c = 0; c < Channels; ++c)
        px[(static_cast<size_t>(y) * W + x) * Channels + c] = static_cast<uint8_t>(x * 5 + y * 3 + c * 60);
  return px;
}

// The wave climbs by one per step to 255 and then falls: 255 gives 255, 256 gives 253, and 509 and
// 510 both give 0.
std::vector<uint8_t> ChromaPattern(int32_t W, int32_t H) {
  // Triangle waves of different periods: smooth, never wrapping, and each
  // channel running its own way.
  auto wave = [](int32_t v) { return static_cast<uint8_t>(v % 510 < 256 ? v % 510 : 509 - v % 510); };
  std::vector<uint8_t> px(static_cast<size_t>(W) * H * 3);
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < W; ++x) {
      uint8_t* p = &px[(static_cast<size_t>(y) * W + x) * 3];
      p[0] = wave(x * 23 + y * 2);
      p[1] = wave(x * 3 + y * 17 + 90);
      // The factor x % 3 + 1 makes red jump between neighbouring columns: the x part is 22, 66 and
      // 33 for x = 1, 2 and 3.
      p[2] = wave(x * 11 * (x % 3 + 1) + y * 7 + 200);
    }
  return px;
}

std::vector<uint8_t> PhotoPixels(int32_t W, int32_t H, uint32_t Seed) {
  // All variation comes from this one generator, so an added or reordered draw changes the pixels
  // that follow it for every seed.
  std::mt19937 rng(Seed);
  const double fx = 0.02 + (rng() % 100) / 2000.0, fy = 0.03 + (rng() % 100) / 2000.0;
  // The lower bound of 1 keeps the remainder defined when W is 0.
  const int32_t edge = static_cast<int32_t>(rng() % static_cast<uint32_t>(std::max(W, 1)));
  std::vector<uint8_t> px(static_cast<size_t>(W) * H * 3);
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < W; ++x) {
      uint8_t* p = &px[(static_cast<size_t>(y) * W + x) * 3];
      // The bright area starts right of a slanted edge that moves one pixel to the right every
      // three rows; pixels beyond it gain 50.
      const double shade = 96 + 60 * std::sin(x * fx) * std::cos(y * fy) + (x > edge + y / 3 ? 50 : 0);
      for (int c = 0; c < 3; ++c) {
        const double v = shade * (0.7 + 0.2 * c) + static_cast<int>(rng() % 41) - 20;
        p[c] = static_cast<uint8_t>(std::clamp(v, 0.0, 255.0));
      }
    }
  return px;
}

std::vector<uint8_t> SolidPixels(int32_t W, int32_t H, const std::vector<uint8_t>& Colour) {
  // Filled by doubling the pixels already there: a loop over single pixels is
  // slow in the unoptimised test build, and backgrounds are large.
  const size_t total = W > 0 && H > 0 ? static_cast<size_t>(W) * H * Colour.size() : 0;
  std::vector<uint8_t> px(total);
  // An empty Colour also gives a total of 0 and leaves here; otherwise the doubling below would
  // stay at 0.
  if (total == 0) return px;
  std::memcpy(px.data(), Colour.data(), Colour.size());
  // Each pass copies what is already filled, and the last copy is cut to the space left: 3 bytes
  // of colour and a total of 30 take copies of 3, 6, 12 and 6 bytes.
  for (size_t done = Colour.size(); done < total; done *= 2)
    std::memcpy(px.data() + done, px.data(), std::min(done, total - done));
  return px;
}

std::string PatternJpeg(int32_t W, int32_t H, int32_t Channels, JpegSampling Sampling) {
  return EncodeJpeg(JpegPattern(W, H, Channels), W, H, Channels, 100, Sampling);
}

std::vector<uint8_t> DecodeJpegDirect(const std::string& Jpeg, int32_t& W, int32_t& H, int32_t& Channels) {
  tjhandle h = tjInitDecompress();
  int w = 0, hh = 0, subsamp = 0, cs = 0;
  auto* data = reinterpret_cast<const unsigned char*>(Jpeg.data());
  // The header is read first because its size decides the buffer. The caller's W, H and Channels
  // stay untouched when this throws.
  if (tjDecompressHeader3(h, data, Jpeg.size(), &w, &hh, &subsamp, &cs) != 0) {
    tjDestroy(h);
    throw std::runtime_error("JPEG fixture: no header");
  }
  W = w;
  H = hh;
  // Every colour space other than grey is decoded to three channels.
  Channels = cs == TJCS_GRAY ? 1 : 3;
  std::vector<uint8_t> px(static_cast<size_t>(w) * hh * Channels);
  tjDecompress2(h, data, Jpeg.size(), px.data(), w, w * Channels, hh, Channels == 1 ? TJPF_GRAY : TJPF_BGR, 0);
  tjDestroy(h);
  return px;
}

}  // namespace vdtest

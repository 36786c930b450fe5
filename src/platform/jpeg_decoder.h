#pragma once
// JPEG decoding for the game's picture entries, over libjpeg-turbo. The
// library's error exit jumps back here and becomes a status: damaged or
// hostile data never ends the program. Warnings (a stream cut short, stray
// bytes between markers) are not failures: the library still fills every
// row. Images wider or higher than kJpegMaxSide are refused from their
// header, before anything is allocated for them. Every call works on a
// fresh library state, so a failure never spills into the next image.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

inline constexpr int32_t kJpegMaxSide = 4096;

// Statuses: 0 success, negative failures.
enum JpegStatus : int32_t {
  kJpegOk = 0,
  kJpegNotJpeg = -1,       // no readable JPEG header
  kJpegTooLarge = -2,      // a side above kJpegMaxSide
  kJpegBadRegion = -3,     // the region is empty or reaches outside the image
  kJpegBufferSmall = -4,   // the output rows do not fit the buffer
  kJpegDecodeFailed = -5,  // the library stopped on damaged data
  kJpegNoDecoder = -6,     // the library could not be set up
  kJpegCmyk = -7,          // four channels: not decoded
};

struct JpegHeader {
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Channels = 0;  // 1 grey, 3 colour, 4 CMYK/YCCK
};

class JpegDecoder {
 public:
  JpegDecoder() = default;
  JpegDecoder(const JpegDecoder&) = delete;
  JpegDecoder& operator=(const JpegDecoder&) = delete;

  // Reads the header of Data. kJpegOk, kJpegNotJpeg or kJpegTooLarge.
  int32_t ReadHeader(std::span<const uint8_t> Data, JpegHeader& Header);
  // Decodes the region [Left, Right) x [Top, Bottom) of the image into Out:
  // Bottom - Top rows from the top, RowPitch bytes apart, each pixel
  // Header.Channels bytes (blue, green, red for 3; grey for 1); the bytes
  // between a row's pixels and RowPitch are set to 0. Header is what
  // ReadHeader gave for the same Data.
  int32_t Decode(std::span<const uint8_t> Data, const JpegHeader& Header, int32_t Left, int32_t Top, int32_t Right,
                 int32_t Bottom, std::span<uint8_t> Out, int32_t RowPitch);
  // The library's own words for the last failure, for the error log.
  const std::string& LastMessage() const { return message_; }

  // A short text for a status.
  static const char* StatusText(int32_t Status);

 private:
  std::vector<uint8_t> row_;  // one decoded row when the region is narrower than the image
  std::string message_;
};

}  // namespace platform

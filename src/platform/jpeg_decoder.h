#pragma once
// JPEG decoding for the game's picture entries, over libjpeg-turbo. The
// library's error exit jumps back here and becomes a status: damaged or
// hostile data never ends the program. Warnings (a stream cut short, stray
// bytes between markers) are not failures: the library still fills every
// row. Images wider or higher than kJpegMaxSide are refused from their
// header, before anything is allocated for them. One library state serves
// every image of a decoder; it is reset after each image and after every
// failure, so a failure never spills into the next image.
#include <cstddef>
#include <cstdint>
#include <memory>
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
  JpegDecoder();
  ~JpegDecoder();
  JpegDecoder(const JpegDecoder&) = delete;
  JpegDecoder& operator=(const JpegDecoder&) = delete;

  // Reads the header of Data. kJpegOk, kJpegNotJpeg or kJpegTooLarge. The
  // next decode of the same bytes (unchanged) goes on from this header.
  int32_t ReadHeader(std::span<const uint8_t> Data, JpegHeader& Header);
  // Decodes the region [Left, Right) x [Top, Bottom) of the image into Out:
  // Bottom - Top rows from the top, RowPitch bytes apart, each pixel
  // Header.Channels bytes (blue, green, red for 3; grey for 1); the bytes
  // between a row's pixels and RowPitch are set to 0. Header is what
  // ReadHeader gave for the same Data.
  int32_t Decode(std::span<const uint8_t> Data, const JpegHeader& Header, int32_t Left, int32_t Top, int32_t Right,
                 int32_t Bottom, std::span<uint8_t> Out, int32_t RowPitch);
  // The same region as 5-6-5 words, RowWords apart in Out (OutWords words):
  // (b shr 3) or ((g shr 2) shl 5) or ((r shr 3) shl 11) of the bytes Decode
  // gives, grey spread over the three.
  int32_t Decode565(std::span<const uint8_t> Data, const JpegHeader& Header, int32_t Left, int32_t Top, int32_t Right,
                    int32_t Bottom, uint16_t* Out, int64_t OutWords, int32_t RowWords);
  // The library's own words for the last failure, for the error log.
  const std::string& LastMessage() const { return message_; }

  // A short text for a status.
  static const char* StatusText(int32_t Status);

  // The library state, opaque outside the decoder's source.
  struct TState;

 private:
  TState& State();
  int32_t Run(std::span<const uint8_t> Data, const JpegHeader& Header, int32_t Left, int32_t Top, int32_t Right,
              int32_t Bottom, uint8_t* Out, int64_t OutBytes, int64_t RowPitch, bool To565);

  std::unique_ptr<TState> state_;
  std::span<const uint8_t> headerData_;  // the bytes whose header the state holds, if any
  std::vector<uint8_t> row_;             // one whole decoded row, the region's columns copied out of it
  std::string message_;
};

}  // namespace platform

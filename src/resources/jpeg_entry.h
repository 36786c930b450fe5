#pragma once
// JPEG pictures stored one per archive entry: backgrounds, map ground tiles,
// the large item pictures, the help pages and the pictures of the stage and
// table games. An entry is loaded (its header read), then any region of it is
// decoded into rows of Channels bytes a pixel: blue, green, red for colour
// images, one grey byte for greyscale ones; rows from the top, each padded
// with zeros to a multiple of 4 bytes. Four-channel (CMYK) images are refused.
//
// A broken or hostile entry never ends the program: it is either refused at
// load (not loaded, nothing shown) or reported when decoding, with the
// decoder's text and the status in brackets.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/jpeg_decoder.h"
#include "resources/plain_pic.h"

class Tvr_MrgFile;

// A 24-bit bitmap of the platform: rows from the top, Pitch bytes apart,
// 3 bytes a pixel in the order blue, green, red.
struct TRgb24Bitmap {
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Pitch = 0;
  std::vector<uint8_t> Bits;
};

class TIJL_JpgToBmp {
 public:
  TIJL_JpgToBmp() = default;
  TIJL_JpgToBmp(const TIJL_JpgToBmp&) = delete;
  TIJL_JpgToBmp& operator=(const TIJL_JpgToBmp&) = delete;

  // Reads entry Index of Archive and its JPEG header. Data that is not JPEG,
  // a 4-channel image or one larger than the decoder's cap leave the decoder
  // not loaded, silently. An Index outside the archive throws vd::RangeError.
  void LoadFromMrg(int32_t Index, Tvr_MrgFile& Archive);
  // The same from JPEG bytes held elsewhere (a file read whole).
  void LoadFromBytes(std::span<const uint8_t> Bytes);

  // Decodes the region Rect (right and bottom exclusive) of the loaded image
  // into Buffer, RowBytes(Rect.Width(), Channels) bytes a row, Rect.Height()
  // rows. Does nothing and returns false when not loaded. A failure (the
  // region outside the image, Buffer too small, damaged data) shows
  // ErrorText in a message box and leaves the decoder not loaded.
  bool DecodeRect(std::span<uint8_t> Buffer, const TRect& Rect);
  // Decodes Rect and converts it into Pic (resized to Rect's size when it
  // differs) as 5-6-5 pixels, for greyscale images too. False, with Pic
  // untouched, when nothing was decoded. A picture that owns its pixels gets
  // the decoded buffer in place of its own; one over another owner's pixels
  // of Rect's size keeps them and gets the rows copied in.
  bool DecodeToPic(Tvr_PlainPic& Pic, const TRect& Rect);

  // Bytes of one output row of W pixels: W * Channels rounded up to 4.
  static int32_t RowBytes(int32_t W, int32_t Channels);
  // The decoder's text for a status, then the status in brackets.
  static std::string ErrorText(int32_t Code);
  // Converts a 24-bit bitmap into Width x Height 5-6-5 words at Pixels, rows
  // one after the other without padding. A null Pixels does nothing.
  static void BitmapTo565(const TRgb24Bitmap& Bitmap, uint16_t* Pixels);

  bool Loaded = false;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Channels = 0;

 private:
  void Release();
  bool ReadHeader();
  // The decoder's text and status in a message box; not loaded afterwards.
  void ReportFailure(int32_t Status);

  std::vector<uint8_t> Data;  // the JPEG bytes of the current entry
  // DecodeToPic decodes here and hands the buffer over on success; the
  // picture's old buffer comes back to be decoded into next time.
  Tvr_PlainPic Scratch;
  platform::JpegDecoder Jpeg;
};

/*
 * Loads the bytes and header of a JPEG, then decodes chosen rectangles from them on demand. Both
 * loaders clear Loaded first and only a good header sets it again, so a decode does nothing until
 * a load has succeeded. The bytes stay in Data, so several regions can be decoded from one load. A
 * failed decode is reported once and clears Loaded, which makes later decodes return false quietly
 * until the next load.
 */
#include "resources/jpeg_entry.h"

#include <algorithm>
#include <cstring>

#include "base/file_log.h"
#include "platform/host.h"
#include "platform/range_error.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"

void TIJL_JpgToBmp::Release() {
  Loaded = false;
}

void TIJL_JpgToBmp::LoadFromMrg(int32_t Index, Tvr_MrgFile& Archive) {
  Release();
  int32_t size = Archive.EntrySize(Index);
  // Thrown after Release, so the object is not loaded although Data still holds the previous
  // entry's bytes.
  if (size < 0) throw vd::RangeError("JPEG entry " + std::to_string(Index) + " not in " + Archive.Path);
  Data.resize(static_cast<size_t>(size));
  if (size > 0) Archive.ReadEntry(Index, Data.data());
  ReadHeader();
}

void TIJL_JpgToBmp::LoadFromBytes(std::span<const uint8_t> Bytes) {
  Release();
  Data.assign(Bytes.begin(), Bytes.end());
  ReadHeader();
}

bool TIJL_JpgToBmp::ReadHeader() {
  platform::JpegHeader h;
  // Not JPEG, too large or CMYK: not loaded, and nothing is shown.
  if (Jpeg.ReadHeader(Data, h) != platform::kJpegOk || h.Channels == 4) return false;
  Width = h.Width;
  Height = h.Height;
  Channels = h.Channels;
  Loaded = true;
  return true;
}

int32_t TIJL_JpgToBmp::RowBytes(int32_t W, int32_t Channels) {
  // Five pixels of 3 channels take 15 bytes: (15 + 3) / 4 * 4 = 16. The product is 64-bit so that
  // a large W cannot overflow before the division.
  return static_cast<int32_t>((int64_t{W} * Channels + 3) / 4 * 4);
}

bool TIJL_JpgToBmp::DecodeRect(std::span<uint8_t> Buffer, const TRect& Rect) {
  if (!Loaded) return false;
  platform::JpegHeader h{Width, Height, Channels};
  int32_t status = Jpeg.Decode(Data, h, Rect.Left, Rect.Top, Rect.Right, Rect.Bottom, Buffer,
                               RowBytes(std::max(Rect.Width(), 0), Channels));
  if (status == platform::kJpegOk) return true;
  ReportFailure(status);
  return false;
}

void TIJL_JpgToBmp::ReportFailure(int32_t Status) {
  if (!Jpeg.LastMessage().empty()) WriteErrorLog("JPEG: " + Jpeg.LastMessage());
  platform::GetHost().MessageBox(ErrorText(Status), "", platform::MsgButtons::Ok);
  Release();
}

bool TIJL_JpgToBmp::DecodeToPic(Tvr_PlainPic& Pic, const TRect& Rect) {
  if (!Loaded || Rect.Width() <= 0 || Rect.Height() <= 0) return false;
  const int32_t w = Rect.Width(), h = Rect.Height();
  // Straight to 5-6-5 words, the same as the 24-bit rows converted; into a
  // picture of our own first, so that a failure leaves Pic as it was.
  if (Scratch.Width != w || Scratch.Height != h || !Scratch.Pixels) Scratch.SetSize(w, h);
  platform::JpegHeader header{Width, Height, Channels};
  int32_t status =
      Jpeg.Decode565(Data, header, Rect.Left, Rect.Top, Rect.Right, Rect.Bottom, Scratch.Pixels, int64_t{w} * h, w);
  if (status != platform::kJpegOk) {
    ReportFailure(status);
    return false;
  }
  if (!Pic.Owned && Pic.Pixels) {
    // A picture over another owner's pixels of this size keeps them: the rows
    // are copied in. Of another size it gets a buffer of its own.
    if (Pic.Width == w && Pic.Height == h) {
      for (int32_t y = 0; y < h; ++y)
        std::memcpy(Pic.Row(y), Scratch.Row(y), static_cast<size_t>(w) * sizeof(uint16_t));
      return true;
    }
    // Let go of the foreign buffer first; otherwise the swap would hand it to Scratch, and the
    // next decode would write into it.
    Pic.Attach(nullptr, 0, 0, 0);
  }
  Pic.SwapPixels(Scratch);
  return true;
}

std::string TIJL_JpgToBmp::ErrorText(int32_t Code) {
  return std::string(platform::JpegDecoder::StatusText(Code)) + "(" + std::to_string(Code) + ")";
}

void TIJL_JpgToBmp::BitmapTo565(const TRgb24Bitmap& Bitmap, uint16_t* Pixels) {
  if (!Pixels || Bitmap.Width <= 0 || Bitmap.Height <= 0) return;
  // The last row needs no padding: 2 x 2 pixels with a Pitch of 8 need 8 + 6 = 14 bytes, not 16.
  if (Bitmap.Pitch < Bitmap.Width * 3 || int64_t{Bitmap.Pitch} * (Bitmap.Height - 1) + int64_t{Bitmap.Width} * 3 >
                                             static_cast<int64_t>(Bitmap.Bits.size()))
    throw vd::RangeError("bitmap rows do not fit its size");
  for (int32_t y = 0; y < Bitmap.Height; ++y) {
    const uint8_t* s = Bitmap.Bits.data() + int64_t{y} * Bitmap.Pitch;
    // Blue lands in bits 0-4, green in 5-10, red in 11-15: bytes 255, 128, 8 give 31 + (32 << 5) +
    // (1 << 11) = 3103.
    for (int32_t x = 0; x < Bitmap.Width; ++x, s += 3)
      *Pixels++ = static_cast<uint16_t>((s[0] >> 3) | ((s[1] >> 2) << 5) | ((s[2] >> 3) << 11));
  }
}

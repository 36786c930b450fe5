#include "resources/jpeg_entry.h"

#include <algorithm>

#include "app/file_log.h"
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
  return static_cast<int32_t>((int64_t{W} * Channels + 3) / 4 * 4);
}

bool TIJL_JpgToBmp::DecodeRect(std::span<uint8_t> Buffer, const TRect& Rect) {
  if (!Loaded) return false;
  platform::JpegHeader h{Width, Height, Channels};
  int32_t status = Jpeg.Decode(Data, h, Rect.Left, Rect.Top, Rect.Right, Rect.Bottom, Buffer,
                               RowBytes(std::max(Rect.Width(), 0), Channels));
  if (status == platform::kJpegOk) return true;
  if (!Jpeg.LastMessage().empty()) WriteErrorLog("JPEG: " + Jpeg.LastMessage());
  platform::GetHost().MessageBox(ErrorText(status), "", platform::MsgButtons::Ok);
  Release();
  return false;
}

bool TIJL_JpgToBmp::DecodeToPic(Tvr_PlainPic& Pic, const TRect& Rect) {
  if (!Loaded || Rect.Width() <= 0 || Rect.Height() <= 0) return false;
  const int32_t w = Rect.Width(), h = Rect.Height();
  const int32_t pitch = RowBytes(w, Channels);
  const int32_t ch = Channels;
  Rows.resize(static_cast<size_t>(int64_t{pitch} * h));
  if (!DecodeRect(Rows, Rect)) return false;
  if (Pic.Width != w || Pic.Height != h || !Pic.Pixels) Pic.SetSize(w, h);
  if (ch == 3) {
    Pic.LoadFromRgb24(Rows, pitch);
    return true;
  }
  for (int32_t y = 0; y < h; ++y) {
    const uint8_t* s = Rows.data() + int64_t{y} * pitch;
    uint16_t* d = Pic.Row(y);
    for (int32_t x = 0; x < w; ++x)
      d[x] = static_cast<uint16_t>((s[x] >> 3) | ((s[x] >> 2) << 5) | ((s[x] >> 3) << 11));
  }
  return true;
}

std::string TIJL_JpgToBmp::ErrorText(int32_t Code) {
  return std::string(platform::JpegDecoder::StatusText(Code)) + "(" + std::to_string(Code) + ")";
}

void TIJL_JpgToBmp::BitmapTo565(const TRgb24Bitmap& Bitmap, uint16_t* Pixels) {
  if (!Pixels || Bitmap.Width <= 0 || Bitmap.Height <= 0) return;
  if (Bitmap.Pitch < Bitmap.Width * 3 || int64_t{Bitmap.Pitch} * (Bitmap.Height - 1) + int64_t{Bitmap.Width} * 3 >
                                             static_cast<int64_t>(Bitmap.Bits.size()))
    throw vd::RangeError("bitmap rows do not fit its size");
  for (int32_t y = 0; y < Bitmap.Height; ++y) {
    const uint8_t* s = Bitmap.Bits.data() + int64_t{y} * Bitmap.Pitch;
    for (int32_t x = 0; x < Bitmap.Width; ++x, s += 3)
      *Pixels++ = static_cast<uint16_t>((s[0] >> 3) | ((s[1] >> 2) << 5) | ((s[2] >> 3) << 11));
  }
}

#include "platform/jpeg_decoder.h"

// jpeglib.h needs FILE and size_t declared first.
#include <cstddef>
#include <cstdio>
// clang-format off
#include <jpeglib.h>
// clang-format on
#include <algorithm>
#include <csetjmp>
#include <cstring>

#include "platform/jpeg_library_errors.h"

namespace platform {

namespace jpeg_decoder_detail {

// Rows handed to the library in one call.
constexpr int32_t kRowsPerCall = 16;
// Rows of the library's padded pixels decoded at a time for 5-6-5: few
// enough that they are still in the first-level cache when converted.
constexpr int32_t kRowsPer565Call = 2;

// What one region decode needs, kept in memory the library's jump cannot clobber.
struct DecodeJob {
  std::span<const uint8_t> Data;
  JpegHeader Header;
  bool HeaderRead;  // the library state holds this data's header already
  int32_t Left, Top, Right, Bottom;
  uint8_t* Out;
  int64_t RowPitch;  // bytes
  int32_t PixelBytes;
  bool To565;
  uint8_t* Row;  // full decoded rows: those above the region, of regions narrower than the image, and for 5-6-5
};

// Rows of the library's blue-green-red-pad (or grey) pixels into 5-6-5
// words, the same words as from the blue, green and red bytes: the library
// converts to 5-6-5 one pixel at a time, these loops a vector at a time.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define VD_JPEG_KERNEL __attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
#else
#define VD_JPEG_KERNEL
#endif

VD_JPEG_KERNEL void PaddedColourTo565(const uint8_t* __restrict In, uint16_t* __restrict Out, int32_t Pixels) {
  for (int32_t x = 0; x < Pixels; ++x) {
    uint32_t p;
    std::memcpy(&p, In + 4 * static_cast<size_t>(x), 4);
    Out[x] = static_cast<uint16_t>(((p >> 3) & 0x001F) | ((p >> 5) & 0x07E0) | ((p >> 8) & 0xF800));
  }
}

VD_JPEG_KERNEL void GreyTo565(const uint8_t* __restrict In, uint16_t* __restrict Out, int32_t Pixels) {
  for (int32_t x = 0; x < Pixels; ++x) {
    const uint16_t g = In[x];
    Out[x] = static_cast<uint16_t>((g >> 3) | ((g >> 2) << 5) | ((g >> 3) << 11));
  }
}

}  // namespace jpeg_decoder_detail

// One decompressor for the decoder's whole life: made once, reset after each
// image (and after any failure), so that small pictures do not pay for
// setting the library up each time.
struct JpegDecoder::TState {
  jpeg_decompress_struct Info;
  jpeg_library::ErrorManager Error;

  TState() {
    Info.err = jpeg_std_error(&Error.Library);
    Error.Library.error_exit = jpeg_library::ErrorExit;
    Error.Library.output_message = jpeg_library::QuietOutputMessage;
    Error.Message[0] = 0;
    jpeg_create_decompress(&Info);
  }
  ~TState() { jpeg_destroy_decompress(&Info); }
  TState(const TState&) = delete;
  TState& operator=(const TState&) = delete;
  // Back to the start: a failure or an unfinished image never spills into the next.
  void Reset() { jpeg_abort_decompress(&Info); }
};

namespace jpeg_decoder_detail {

// The functions that enter the library hold nothing with a destructor
// between their setjmp and the library calls.
bool ReadHeaderInto(JpegDecoder::TState& s, std::span<const uint8_t> Data, JpegHeader& Header);
bool RunDecode(JpegDecoder::TState& s, const DecodeJob& Job);

bool ReadHeaderInto(JpegDecoder::TState& s, std::span<const uint8_t> Data, JpegHeader& Header) {
  if (setjmp(s.Error.Jump)) return false;
  jpeg_mem_src(&s.Info, Data.data(), static_cast<unsigned long>(Data.size()));
  jpeg_read_header(&s.Info, TRUE);
  Header.Width = static_cast<int32_t>(std::min<JDIMENSION>(s.Info.image_width, 0x7FFFFFFF));
  Header.Height = static_cast<int32_t>(std::min<JDIMENSION>(s.Info.image_height, 0x7FFFFFFF));
  Header.Channels = jpeg_library::ChannelsOf(s.Info);
  return true;
}

// Every row down to the region's bottom is decoded whole and the region's
// columns are copied out of it; rows above the region are decoded and
// dropped. So a region is exactly those pixels of a whole decode, for every
// chroma sampling. The library's cropping is not used: it takes the crop
// edge for the image edge when it upsamples subsampled chroma, which shifts
// the colours of the edge columns of 4:2:2 and 4:2:0 pictures.
//
// The 5-6-5 words are the top bits of the same blue, green and red bytes
// the 24-bit path gives.
// The rows of a started 5-6-5 decode: a few rows a call into the row
// buffer, each converted into its place.
bool Decode565Rows(JpegDecoder::TState& s, const DecodeJob& Job) {
  const int32_t inBytes = Job.Header.Channels == 1 ? 1 : 4;
  const int64_t rowStride = int64_t{Job.Header.Width} * inBytes;
  for (int32_t y = 0; y < Job.Bottom;) {
    JSAMPROW rows[kRowsPer565Call];
    const int32_t n = std::min(kRowsPer565Call, Job.Bottom - y);
    for (int32_t k = 0; k < n; ++k) rows[k] = Job.Row + k * rowStride;
    const auto got = static_cast<int32_t>(jpeg_read_scanlines(&s.Info, rows, static_cast<JDIMENSION>(n)));
    if (got <= 0) return false;
    for (int32_t k = 0; k < got; ++k, ++y) {
      if (y < Job.Top) continue;
      const uint8_t* in = rows[k] + int64_t{Job.Left} * inBytes;
      auto* out = reinterpret_cast<uint16_t*>(Job.Out + (y - Job.Top) * Job.RowPitch);
      if (inBytes == 4)
        PaddedColourTo565(in, out, Job.Right - Job.Left);
      else
        GreyTo565(in, out, Job.Right - Job.Left);
    }
  }
  return true;
}

bool RunDecode(JpegDecoder::TState& s, const DecodeJob& Job) {
  if (setjmp(s.Error.Jump)) return false;
  if (!Job.HeaderRead) {
    jpeg_mem_src(&s.Info, Job.Data.data(), static_cast<unsigned long>(Job.Data.size()));
    jpeg_read_header(&s.Info, TRUE);
  }
  // The caller's header must describe this very data.
  if (static_cast<int64_t>(s.Info.image_width) != Job.Header.Width ||
      static_cast<int64_t>(s.Info.image_height) != Job.Header.Height ||
      jpeg_library::ChannelsOf(s.Info) != Job.Header.Channels)
    return false;
  if (Job.To565 && Job.Header.Channels == 3)
    s.Info.out_color_space = JCS_EXT_BGRX;
  else
    s.Info.out_color_space = Job.Header.Channels == 1 ? JCS_GRAYSCALE : JCS_EXT_BGR;
  jpeg_start_decompress(&s.Info);
  if (Job.To565) return Decode565Rows(s, Job);
  const bool wholeRows = Job.Left == 0 && Job.Right == Job.Header.Width;
  const int64_t rowBytes = int64_t{Job.Right - Job.Left} * Job.PixelBytes;
  const int64_t skipBytes = int64_t{Job.Left} * Job.PixelBytes;
  // Whole rows go straight to their place, several a call.
  for (int32_t y = 0; y < Job.Bottom;) {
    JSAMPROW rows[kRowsPerCall];
    const bool direct = wholeRows && y >= Job.Top;
    const int32_t n = direct ? std::min(kRowsPerCall, Job.Bottom - y) : 1;
    for (int32_t k = 0; k < n; ++k) rows[k] = direct ? Job.Out + (y + k - Job.Top) * Job.RowPitch : Job.Row;
    const auto got = static_cast<int32_t>(jpeg_read_scanlines(&s.Info, rows, static_cast<JDIMENSION>(n)));
    if (got <= 0) return false;
    for (int32_t k = 0; k < got; ++k, ++y) {
      if (y < Job.Top) continue;
      uint8_t* row = Job.Out + (y - Job.Top) * Job.RowPitch;
      if (!direct) std::memcpy(row, Job.Row + skipBytes, static_cast<size_t>(rowBytes));
      for (int64_t b = rowBytes; b < Job.RowPitch; ++b) row[b] = 0;
    }
  }
  // Rows below the region are never decoded; the reset after the call drops them.
  return true;
}

}  // namespace jpeg_decoder_detail

JpegDecoder::JpegDecoder() = default;
JpegDecoder::~JpegDecoder() = default;

JpegDecoder::TState& JpegDecoder::State() {
  if (!state_) state_ = std::make_unique<TState>();
  return *state_;
}

int32_t JpegDecoder::ReadHeader(std::span<const uint8_t> Data, JpegHeader& Header) {
  Header = JpegHeader{};
  message_.clear();
  headerData_ = {};
  if (Data.empty()) return kJpegNotJpeg;
  TState& s = State();
  s.Reset();
  JpegHeader read;
  if (!jpeg_decoder_detail::ReadHeaderInto(s, Data, read)) {
    message_ = s.Error.Message;
    s.Reset();
    return kJpegNotJpeg;
  }
  const int64_t w = read.Width, h = read.Height;
  if (w <= 0 || h <= 0 || read.Channels == 0) {
    s.Reset();
    return kJpegNotJpeg;
  }
  // Refused before anything is allocated: a header may claim 65535 x 65535.
  if (w > kJpegMaxSide || h > kJpegMaxSide) {
    s.Reset();
    return kJpegTooLarge;
  }
  Header = read;
  // The library keeps the header it read: the next decode of the same bytes
  // starts from it instead of reading it again.
  headerData_ = Data;
  return kJpegOk;
}

int32_t JpegDecoder::Run(std::span<const uint8_t> Data, const JpegHeader& Header, int32_t Left, int32_t Top,
                         int32_t Right, int32_t Bottom, uint8_t* Out, int64_t OutBytes, int64_t RowPitch, bool To565) {
  message_.clear();
  const bool headerRead =
      !headerData_.empty() && headerData_.data() == Data.data() && headerData_.size() == Data.size();
  headerData_ = {};
  TState& s = State();
  if (!headerRead) s.Reset();
  auto fail = [&](int32_t Status) {
    s.Reset();
    return Status;
  };
  if (Header.Channels == 4) return fail(kJpegCmyk);
  if (Header.Channels != 1 && Header.Channels != 3) return fail(kJpegNotJpeg);
  if (Header.Width <= 0 || Header.Height <= 0 || Header.Width > kJpegMaxSide || Header.Height > kJpegMaxSide)
    return fail(kJpegTooLarge);
  if (Left < 0 || Top < 0 || Right > Header.Width || Bottom > Header.Height || Left >= Right || Top >= Bottom)
    return fail(kJpegBadRegion);
  const int32_t pixelBytes = To565 ? 2 : Header.Channels;
  const int64_t rowBytes = int64_t{Right - Left} * pixelBytes;
  if (RowPitch < rowBytes || RowPitch * (Bottom - Top) > OutBytes) return fail(kJpegBufferSmall);
  if (Data.empty()) return fail(kJpegNotJpeg);
  // One row, or for 5-6-5 a call's rows of the library's padded pixels.
  // The rows start 4 bytes past a 64-byte boundary: the library's vector
  // colour conversion writes rows that start on a vector boundary with
  // streaming stores, which would send the rows to memory just before they
  // are read back for the 5-6-5 words.
  const int64_t decodedBytes = To565 && Header.Channels == 3 ? 4 : Header.Channels;
  constexpr uintptr_t kRowOffset = 4, kLine = 64;
  row_.resize(
      static_cast<size_t>(int64_t{Header.Width} * decodedBytes * (To565 ? jpeg_decoder_detail::kRowsPer565Call : 1)) +
      kLine);
  uint8_t* rowStart = row_.data() + ((kRowOffset - reinterpret_cast<uintptr_t>(row_.data())) & (kLine - 1));
  const jpeg_decoder_detail::DecodeJob job{Data,   Header, headerRead, Left,       Top,   Right,
                                           Bottom, Out,    RowPitch,   pixelBytes, To565, rowStart};
  const bool ok = jpeg_decoder_detail::RunDecode(s, job);
  if (!ok) message_ = s.Error.Message;
  s.Reset();
  return ok ? kJpegOk : kJpegDecodeFailed;
}

int32_t JpegDecoder::Decode(std::span<const uint8_t> Data, const JpegHeader& Header, int32_t Left, int32_t Top,
                            int32_t Right, int32_t Bottom, std::span<uint8_t> Out, int32_t RowPitch) {
  return Run(Data, Header, Left, Top, Right, Bottom, Out.data(), static_cast<int64_t>(Out.size()), RowPitch, false);
}

int32_t JpegDecoder::Decode565(std::span<const uint8_t> Data, const JpegHeader& Header, int32_t Left, int32_t Top,
                               int32_t Right, int32_t Bottom, uint16_t* Out, int64_t OutWords, int32_t RowWords) {
  return Run(Data, Header, Left, Top, Right, Bottom, reinterpret_cast<uint8_t*>(Out), OutWords * 2,
             int64_t{RowWords} * 2, true);
}

const char* JpegDecoder::StatusText(int32_t Status) {
  switch (Status) {
    case kJpegOk:
      return "No error";
    case kJpegNotJpeg:
      return "Not a JPEG image";
    case kJpegTooLarge:
      return "Image too large";
    case kJpegBadRegion:
      return "Region outside the image";
    case kJpegBufferSmall:
      return "Output buffer too small";
    case kJpegDecodeFailed:
      return "Damaged JPEG data";
    case kJpegCmyk:
      return "CMYK images are not supported";
    default:
      return "Unknown JPEG error";
  }
}

}  // namespace platform

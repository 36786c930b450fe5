#include "platform/jpeg_decoder.h"

// jpeglib.h needs FILE and size_t declared first.
#include <cstddef>
#include <cstdio>
// clang-format off
#include <jpeglib.h>
// clang-format on

#include <csetjmp>
#include <cstring>

namespace platform {

namespace {

// The library reports a fatal error through error_exit, which must not
// return: it jumps back to the call that set Jump.
struct ErrorManager {
  jpeg_error_mgr Library;
  std::jmp_buf Jump;
  char Message[JMSG_LENGTH_MAX];
};

void ErrorExit(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->Message);
  std::longjmp(err->Jump, 1);
}

// Warnings and traces would go to stderr; the client keeps quiet.
void OutputMessage(j_common_ptr) {}

// One decompression: the library state and its error manager, created and
// destroyed together.
struct Session {
  jpeg_decompress_struct Info;
  ErrorManager Error;

  Session() {
    Info.err = jpeg_std_error(&Error.Library);
    Error.Library.error_exit = ErrorExit;
    Error.Library.output_message = OutputMessage;
    Error.Message[0] = 0;
    jpeg_create_decompress(&Info);
  }
  ~Session() { jpeg_destroy_decompress(&Info); }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
};

int32_t ChannelsOf(const jpeg_decompress_struct& info) {
  switch (info.jpeg_color_space) {
    case JCS_GRAYSCALE:
      return 1;
    case JCS_CMYK:
    case JCS_YCCK:
      return 4;
    default:
      return info.num_components == 3 ? 3 : 0;
  }
}

}  // namespace

int32_t JpegDecoder::ReadHeader(std::span<const uint8_t> Data, JpegHeader& Header) {
  Header = JpegHeader{};
  message_.clear();
  if (Data.empty()) return kJpegNotJpeg;
  Session s;
  // Nothing with a destructor is created between here and the library calls.
  if (setjmp(s.Error.Jump)) {
    message_ = s.Error.Message;
    return kJpegNotJpeg;
  }
  jpeg_mem_src(&s.Info, Data.data(), static_cast<unsigned long>(Data.size()));
  jpeg_read_header(&s.Info, TRUE);
  const int64_t w = s.Info.image_width, h = s.Info.image_height;
  const int32_t channels = ChannelsOf(s.Info);
  if (w <= 0 || h <= 0 || channels == 0) return kJpegNotJpeg;
  // Refused before anything is allocated: a header may claim 65535 x 65535.
  if (w > kJpegMaxSide || h > kJpegMaxSide) return kJpegTooLarge;
  Header.Width = static_cast<int32_t>(w);
  Header.Height = static_cast<int32_t>(h);
  Header.Channels = channels;
  return kJpegOk;
}

namespace {

// What one region decode needs, kept in memory the library's jump cannot clobber.
struct DecodeJob {
  std::span<const uint8_t> Data;
  JpegHeader Header;
  int32_t Left, Top, Right, Bottom;
  uint8_t* Out;
  int32_t RowPitch;
  uint8_t* Row;  // one full decoded row, for regions narrower than the image
};

// Runs the library for Job inside Session; false when its error exit fired.
bool RunDecode(Session& s, const DecodeJob& Job) {
  if (setjmp(s.Error.Jump)) return false;
  jpeg_mem_src(&s.Info, Job.Data.data(), static_cast<unsigned long>(Job.Data.size()));
  jpeg_read_header(&s.Info, TRUE);
  // The caller's header must describe this very data.
  if (static_cast<int64_t>(s.Info.image_width) != Job.Header.Width ||
      static_cast<int64_t>(s.Info.image_height) != Job.Header.Height || ChannelsOf(s.Info) != Job.Header.Channels)
    return false;
  const int64_t ch = Job.Header.Channels;
  s.Info.out_color_space = ch == 1 ? JCS_GRAYSCALE : JCS_EXT_BGR;
  jpeg_start_decompress(&s.Info);
  JDIMENSION xoffset = static_cast<JDIMENSION>(Job.Left), width = static_cast<JDIMENSION>(Job.Right - Job.Left);
  // Only the columns of the region are decoded; the library widens the
  // region to its block boundary on the left.
  if (Job.Row) jpeg_crop_scanline(&s.Info, &xoffset, &width);
  if (Job.Top > 0 && jpeg_skip_scanlines(&s.Info, static_cast<JDIMENSION>(Job.Top)) != static_cast<JDIMENSION>(Job.Top))
    return false;
  const int64_t rowBytes = int64_t{Job.Right - Job.Left} * ch;
  const int64_t skipBytes = (Job.Left - static_cast<int64_t>(xoffset)) * ch;
  for (int64_t y = 0; y < Job.Bottom - Job.Top; ++y) {
    uint8_t* row = Job.Out + y * Job.RowPitch;
    JSAMPROW target = Job.Row ? Job.Row : row;
    if (jpeg_read_scanlines(&s.Info, &target, 1) != 1) return false;
    if (Job.Row) std::memcpy(row, Job.Row + skipBytes, static_cast<size_t>(rowBytes));
    std::memset(row + rowBytes, 0, static_cast<size_t>(Job.RowPitch - rowBytes));
  }
  // Rows below the region are never decoded; destroying the session aborts.
  return true;
}

}  // namespace

int32_t JpegDecoder::Decode(std::span<const uint8_t> Data, const JpegHeader& Header, int32_t Left, int32_t Top,
                            int32_t Right, int32_t Bottom, std::span<uint8_t> Out, int32_t RowPitch) {
  message_.clear();
  if (Header.Channels == 4) return kJpegCmyk;
  if (Header.Channels != 1 && Header.Channels != 3) return kJpegNotJpeg;
  if (Header.Width <= 0 || Header.Height <= 0 || Header.Width > kJpegMaxSide || Header.Height > kJpegMaxSide)
    return kJpegTooLarge;
  if (Left < 0 || Top < 0 || Right > Header.Width || Bottom > Header.Height || Left >= Right || Top >= Bottom)
    return kJpegBadRegion;
  const int64_t rowBytes = int64_t{Right - Left} * Header.Channels;
  if (RowPitch < rowBytes || int64_t{RowPitch} * (Bottom - Top) > static_cast<int64_t>(Out.size()))
    return kJpegBufferSmall;
  if (Data.empty()) return kJpegNotJpeg;
  const bool wholeRows = Left == 0 && Right == Header.Width;
  if (!wholeRows) row_.resize(static_cast<size_t>(int64_t{Header.Width} * Header.Channels));
  const DecodeJob job{Data, Header, Left, Top, Right, Bottom, Out.data(), RowPitch, wholeRows ? nullptr : row_.data()};
  Session s;
  if (RunDecode(s, job)) return kJpegOk;
  message_ = s.Error.Message;
  return kJpegDecodeFailed;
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

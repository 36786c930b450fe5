/*
 * Hands out a JPEG's rows from top to bottom through one libjpeg decompression that stays started
 * between calls. Open checks the caller's header, builds a fresh state and starts the decode;
 * ReadRows and SkipRows then run the same row loop and advance next_, which has to match the
 * library's own row position. A refused row count or buffer leaves that position as it was, while
 * a library failure closes the reader through Fail.
 */
#include "platform/jpeg_row_reader.h"

// jpeglib.h needs FILE and size_t declared first.
#include <cstddef>
#include <cstdio>
// clang-format off
#include <jpeglib.h>
// clang-format on
#include <algorithm>
#include <csetjmp>
#include <vector>

#include "platform/jpeg_library_errors.h"

namespace platform {

struct JpegRowReader::TState {
  jpeg_decompress_struct Info;
  jpeg_library::ErrorManager Error;
  std::vector<uint8_t> Scratch;  // one row, for rows that are dropped

  TState() {
    Info.err = jpeg_std_error(&Error.Library);
    // Must follow jpeg_std_error, which fills in the handlers and would overwrite these two.
    Error.Library.error_exit = jpeg_library::ErrorExit;
    Error.Library.output_message = jpeg_library::QuietOutputMessage;
    Error.Message[0] = 0;
    jpeg_create_decompress(&Info);
  }
  ~TState() { jpeg_destroy_decompress(&Info); }
  // Info.err points into this same object, so a copy would report its errors through the
  // original's Error.
  TState(const TState&) = delete;
  TState& operator=(const TState&) = delete;
};

namespace jpeg_rows_detail {

// The two functions that enter the library hold nothing with a destructor
// between their setjmp and the library calls.
bool StartRowDecode(JpegRowReader::TState& s, std::span<const uint8_t> Data, const JpegHeader& Header);
bool DecodeRowsInto(JpegRowReader::TState& s, uint8_t* Out, int64_t RowPitch, int32_t Count, bool Drop);

}  // namespace jpeg_rows_detail

bool jpeg_rows_detail::StartRowDecode(JpegRowReader::TState& s, std::span<const uint8_t> Data,
                                      const JpegHeader& Header) {
  if (setjmp(s.Error.Jump)) return false;
  jpeg_mem_src(&s.Info, Data.data(), static_cast<unsigned long>(Data.size()));
  jpeg_read_header(&s.Info, TRUE);
  // The caller's header must describe this very data.
  if (static_cast<int64_t>(s.Info.image_width) != Header.Width ||
      static_cast<int64_t>(s.Info.image_height) != Header.Height || jpeg_library::ChannelsOf(s.Info) != Header.Channels)
    return false;
  // The same output as JpegDecoder's colour path; greyscale is spread over
  // the three bytes by the library.
  s.Info.out_color_space = JCS_EXT_BGR;
  jpeg_start_decompress(&s.Info);
  return s.Info.output_components == 3;
}

bool jpeg_rows_detail::DecodeRowsInto(JpegRowReader::TState& s, uint8_t* Out, int64_t RowPitch, int32_t Count,
                                      bool Drop) {
  // Armed again on every call: the jump target set in StartRowDecode ended when that function
  // returned.
  if (setjmp(s.Error.Jump)) return false;
  constexpr int32_t kRowsPerCall = 8;
  for (int32_t y = 0; y < Count;) {
    JSAMPROW rows[kRowsPerCall];
    const int32_t n = std::min(kRowsPerCall, Count - y);
    for (int32_t k = 0; k < n; ++k) rows[k] = Drop ? s.Scratch.data() : Out + (y + k) * RowPitch;
    // The library may deliver fewer rows than asked, so y moves by got: 20 rows are requested as
    // 8, 8 and 4 at best. Going on after zero rows would repeat the same request forever.
    const JDIMENSION got = jpeg_read_scanlines(&s.Info, rows, static_cast<JDIMENSION>(n));
    if (got == 0) return false;
    y += static_cast<int32_t>(got);
  }
  return true;
}

JpegRowReader::JpegRowReader() = default;
JpegRowReader::~JpegRowReader() = default;

bool JpegRowReader::IsOpen() const {
  return state_ != nullptr;
}

void JpegRowReader::Close() {
  state_.reset();
  next_ = 0;
}

int32_t JpegRowReader::Fail(int32_t Status) {
  // Copied before Close destroys the state holding it. The text is empty when StartRowDecode
  // refused a header mismatch, as no library error was raised.
  if (state_) message_ = state_->Error.Message;
  Close();
  return Status;
}

int32_t JpegRowReader::Open(std::span<const uint8_t> Data, const JpegHeader& Header) {
  Close();
  message_.clear();
  if (Header.Channels == 4) return kJpegCmyk;
  if (Header.Channels != 1 && Header.Channels != 3) return kJpegNotJpeg;
  if (Header.Width <= 0 || Header.Height <= 0 || Header.Width > kJpegMaxSide || Header.Height > kJpegMaxSide)
    return kJpegTooLarge;
  if (Data.empty()) return kJpegNotJpeg;
  state_ = std::make_unique<TState>();
  state_->Scratch.resize(static_cast<size_t>(Header.Width) * 3);
  if (!jpeg_rows_detail::StartRowDecode(*state_, Data, Header)) return Fail(kJpegDecodeFailed);
  // Close leaves header_ alone, so Width and Height still give the last opened picture afterwards.
  header_ = Header;
  next_ = 0;
  return kJpegOk;
}

int32_t JpegRowReader::ReadRows(int32_t Count, std::span<uint8_t> Out, int32_t RowPitch) {
  if (!state_) return kJpegNoDecoder;
  // Subtracting avoids a sum that could overflow. With height 100 and next_ 90, 10 rows pass and
  // 11 are refused.
  if (Count < 0 || Count > header_.Height - next_) return kJpegBadRegion;
  if (Count == 0) return kJpegOk;
  const int64_t rowBytes = int64_t{header_.Width} * 3;
  // The last row needs only its pixels, not a full pitch: width 10, pitch 32 and 3 rows take 32 *
  // 2 + 30 = 94 bytes.
  if (RowPitch < rowBytes || int64_t{RowPitch} * (Count - 1) + rowBytes > static_cast<int64_t>(Out.size()))
    return kJpegBufferSmall;
  if (!jpeg_rows_detail::DecodeRowsInto(*state_, Out.data(), RowPitch, Count, false)) return Fail(kJpegDecodeFailed);
  next_ += Count;
  RowsDecoded += Count;
  return kJpegOk;
}

int32_t JpegRowReader::SkipRows(int32_t Count) {
  if (!state_) return kJpegNoDecoder;
  if (Count < 0 || Count > header_.Height - next_) return kJpegBadRegion;
  if (Count == 0) return kJpegOk;
  // Decoded, not skipped: the library's skipping changes the chroma of the
  // rows that follow a skip in subsampled pictures.
  if (!jpeg_rows_detail::DecodeRowsInto(*state_, nullptr, 0, Count, true)) return Fail(kJpegDecodeFailed);
  next_ += Count;
  RowsDecoded += Count;
  return kJpegOk;
}

}  // namespace platform

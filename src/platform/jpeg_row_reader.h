#pragma once
// Sequential row reading of one JPEG picture, for pictures far larger than
// the screen that are shown a strip at a time (the painted scene
// backgrounds). A JPEG stream can only be decoded from its top, so a reader
// that stays open between calls decodes each row once while the view moves
// down; going back up starts over from the first row.
//
// Rows are whole rows, decoded exactly as JpegDecoder decodes them (no
// library cropping, no skipping), always 3 bytes a pixel in the order blue,
// green, red: greyscale pictures come out grey in all three. The JPEG bytes
// stay the caller's and must outlive the open reader. A failure closes the
// reader; damaged data never ends the program.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/jpeg_decoder.h"

namespace platform {

class JpegRowReader {
 public:
  JpegRowReader();
  ~JpegRowReader();
  JpegRowReader(const JpegRowReader&) = delete;
  JpegRowReader& operator=(const JpegRowReader&) = delete;

  // Starts reading Data at its first row. Header is what JpegDecoder's
  // ReadHeader gave for the same bytes. kJpegOk, or a failure status (the
  // reader stays closed).
  int32_t Open(std::span<const uint8_t> Data, const JpegHeader& Header);
  void Close();
  bool IsOpen() const;
  // The row the next read returns; the picture's height once all are read.
  int32_t NextRow() const { return next_; }
  int32_t Width() const { return header_.Width; }
  int32_t Height() const { return header_.Height; }

  // Decodes the next Count rows into Out, RowPitch bytes apart, Width * 3
  // bytes each (the rest of a pitch is left alone). Count rows must remain.
  int32_t ReadRows(int32_t Count, std::span<uint8_t> Out, int32_t RowPitch);
  // Decodes the next Count rows and drops them.
  int32_t SkipRows(int32_t Count);

  // The library's own words for the last failure, for the error log.
  const std::string& LastMessage() const { return message_; }
  // Rows decoded since creation (read or skipped), for measurements.
  int64_t RowsDecoded = 0;

  // The library state, opaque outside the reader's source.
  struct TState;

 private:
  int32_t Fail(int32_t Status);

  std::unique_ptr<TState> state_;
  JpegHeader header_;
  int32_t next_ = 0;
  std::string message_;
};

}  // namespace platform

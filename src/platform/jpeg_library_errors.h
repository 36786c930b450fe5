#pragma once
// What the two JPEG readers share of the library's conventions: fatal errors
// come back through a jump, warnings stay quiet, and the colour space says
// how many channels a sample has. Include after <jpeglib.h>.
#include <csetjmp>
#include <cstdint>

namespace platform::jpeg_library {

// The library reports a fatal error through error_exit, which must not
// return: it jumps back to the call that armed Jump last.
struct ErrorManager {
  jpeg_error_mgr Library;
  std::jmp_buf Jump;
  char Message[JMSG_LENGTH_MAX];
};

inline void ErrorExit(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->Message);
  std::longjmp(err->Jump, 1);
}

// Warnings (a stream cut short fills its rows grey) and traces are not
// failures, and the client keeps quiet about them.
inline void QuietOutputMessage(j_common_ptr) {}

inline int32_t ChannelsOf(const jpeg_decompress_struct& info) {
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

}  // namespace platform::jpeg_library

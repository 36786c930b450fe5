// Cursor files of the cursor folder: static cursors and animated cursors,
// then the frame shown at a few moments of the animation.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ui/cursor_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string_view bytes(reinterpret_cast<const char*>(Data), Size);
  TCursorAnimation animation;
  if (!DecodeCursorFile(bytes, animation)) return 0;
  for (uint32_t ms : {0u, 17u, 1000u, 123456u, 0xFFFFFFFFu}) {
    const TCursorFrame* frame = animation.FrameAt(ms);
    if (!frame) continue;
    // Every pixel the drawing would read.
    volatile uint32_t sum = 0;
    for (int32_t y = 0; y < frame->Height; ++y)
      for (int32_t x = 0; x < frame->Width; ++x) {
        const size_t i = static_cast<size_t>(y) * frame->Width + x;
        if (frame->Opaque[i]) sum = sum + frame->Pixels[i];
      }
  }
  return 0;
}

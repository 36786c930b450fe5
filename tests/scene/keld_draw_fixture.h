#pragma once
// What the outdoor map tests share: message-box capture and colour checks of
// decoded ground textures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/message_sink.h"
#include "resources/plain_pic.h"

namespace scenetest {

// Collects the message-box texts (GBK) while it lives.
class MessageBoxCapture {
 public:
  MessageBoxCapture() : before_(vd::CurrentMessageSink()) {
    vd::MessageSink sink = before_;
    sink.Message = [this](const std::string& gb) { texts.push_back(gb); };
    vd::InstallMessageSink(sink);
  }
  ~MessageBoxCapture() { vd::InstallMessageSink(before_); }
  MessageBoxCapture(const MessageBoxCapture&) = delete;
  MessageBoxCapture& operator=(const MessageBoxCapture&) = delete;

  std::vector<std::string> texts;

 private:
  vd::MessageSink before_;
};

// True when the picture's first pixel is the 5-6-5 form of (r, g, b), within
// what JPEG leaves of a flat colour.
inline ::testing::AssertionResult ShowsColour(const Tvr_PlainPic* pic, int r, int g, int b) {
  if (!pic || !pic->Pixels) return ::testing::AssertionFailure() << "no picture";
  const uint16_t px = pic->PixelAt(0, 0);
  const int pr = px >> 11, pg = (px >> 5) & 63, pb = px & 31;
  if (std::abs(pr - (r >> 3)) <= 1 && std::abs(pg - (g >> 2)) <= 2 && std::abs(pb - (b >> 3)) <= 1)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel " << std::hex << px << " is not (" << std::dec << r << ", " << g
                                       << ", " << b << ")";
}

}  // namespace scenetest

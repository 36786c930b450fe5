#pragma once
// Collects the message-box texts (GBK) raised while it lives; the receivers
// installed before are restored at the end.
#include <string>
#include <vector>

#include "base/message_sink.h"

namespace vdtest {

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

}  // namespace vdtest

#pragma once
// A host without a desktop for tests and tools: the test drives the clock,
// queues input, answers message boxes, and reads back presented frames.
#include <deque>
#include <string>
#include <vector>

#include "platform/host.h"

namespace platform {

class HeadlessHost : public Host {
 public:
  HeadlessHost();

  // Test controls.
  void SetLocalTime(const LocalTime& t);  // sets the wall clock (monotonic time is kept)
  void Advance(uint64_t ms);              // moves both clocks forward
  void PushInput(const InputEvent& ev) { input_.push_back(ev); }
  void QueueAnswer(MsgResult r) { answers_.push_back(r); }
  void SetDisplayFormat(int bits, uint32_t redMask) {
    bits_ = bits;
    redMask_ = redMask;
  }
  // Without a desktop a message box cannot be shown: as the SDL host then,
  // its text also goes to stderr (it is still recorded and answered).
  void SetDesktop(bool available) { desktop_ = available; }

  struct ShownMessage {
    std::string text, caption;
    MsgButtons buttons;
  };
  const std::vector<ShownMessage>& Messages() const { return messages_; }
  void ClearMessages() { messages_.clear(); }
  const std::vector<uint16_t>& LastFrame() const { return frame_; }
  int FramesPresented() const { return frames_; }
  const std::string& Caption() const { return caption_; }
  bool DisplayOpen() const { return open_; }

  uint64_t MonotonicMs() override { return mono_; }
  LocalTime Now() override;
  void SleepUntil(uint64_t monotonicMs) override;
  bool OpenDisplay(bool fullScreen) override;
  void CloseDisplay() override {
    open_ = false;
    cursorVisible_ = true;
  }
  void SetCaption(const std::string& gbk) override { caption_ = gbk; }
  void Present(const uint16_t* pixels, int pitch) override;
  int DisplayBitsPerPixel() override { return bits_; }
  uint32_t DisplayRedMask() override { return redMask_; }
  bool PollInput(InputEvent& ev) override;
  MsgResult MessageBox(const std::string& text, const std::string& caption, MsgButtons buttons) override;
  std::string ClipboardText() override { return clipboard_; }
  void SetClipboardText(const std::string& gbk) override { clipboard_ = gbk; }
  // Recorded, so that a test sees whether the desktop pointer would show.
  void SetSystemCursorVisible(bool visible) override { cursorVisible_ = visible; }
  bool SystemCursorVisible() override { return cursorVisible_; }
  // Nothing is started: the addresses are recorded in order.
  bool OpenInBrowser(const std::string& url) override {
    browserCalls_.push_back(url);
    return true;
  }
  const std::vector<std::string>& BrowserCalls() const { return browserCalls_; }
  // The memory figure the test sets; plenty by default.
  void SetAvailableMemory(uint64_t bytes) { availableMemory_ = bytes; }
  uint64_t AvailableMemoryBytes() override { return availableMemory_; }

 private:
  uint64_t mono_ = 0;
  int64_t wallMs_;  // local milliseconds since 1899-12-30
  std::deque<InputEvent> input_;
  std::deque<MsgResult> answers_;
  std::vector<ShownMessage> messages_;
  std::vector<std::string> browserCalls_;
  std::vector<uint16_t> frame_;
  int frames_ = 0;
  std::string caption_, clipboard_;
  bool open_ = false;
  bool cursorVisible_ = true;
  bool desktop_ = true;
  int bits_ = 16;
  uint32_t redMask_ = 0xF800;
  uint64_t availableMemory_ = uint64_t{1} << 32;
};

// Installs a fresh headless host for the lifetime of the object.
class ScopedHeadlessHost {
 public:
  ScopedHeadlessHost() { SetHost(&host_); }
  ~ScopedHeadlessHost() { SetHost(nullptr); }
  HeadlessHost* operator->() { return &host_; }
  HeadlessHost& operator*() { return host_; }

 private:
  HeadlessHost host_;
};

}  // namespace platform

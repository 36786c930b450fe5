#pragma once
// The desktop host: an SDL2 window showing the 800x600 RGB565 frame through a
// streaming texture, SDL input mapped to virtual-key codes, SDL message boxes.
#include <memory>

#include "platform/host.h"

namespace platform {

class SdlHost : public Host {
 public:
  SdlHost();
  ~SdlHost() override;

  uint64_t MonotonicMs() override;
  LocalTime Now() override;
  void SleepUntil(uint64_t monotonicMs) override;
  bool OpenDisplay(bool fullScreen) override;
  void CloseDisplay() override;
  void SetCaption(const std::string& gbk) override;
  void Present(const uint16_t* pixels, int pitch) override;
  int DisplayBitsPerPixel() override { return 16; }
  uint32_t DisplayRedMask() override { return 0xF800; }
  bool PollInput(InputEvent& ev) override;
  MsgResult MessageBox(const std::string& gbkText, const std::string& gbkCaption, MsgButtons buttons) override;
  std::string ClipboardText() override;
  void SetClipboardText(const std::string& gbk) override;
  void SetSystemCursorVisible(bool visible) override;
  bool SystemCursorVisible() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform

#pragma once
// What the game needs of the desktop: a clock, the 800x600 display, input
// events, message boxes and the end of the program. One host is installed at a
// time: the SDL host in the client, the headless host in tests.
#include <cstdint>
#include <string>

#include "platform/date_time.h"

namespace platform {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

// Shift states, as the window messages carry them.
enum ShiftFlag : uint32_t {
  ssShift = 1,
  ssAlt = 2,
  ssCtrl = 4,
  ssLeft = 8,
  ssRight = 16,
  ssMiddle = 32,
  ssDouble = 64,
};

enum class MouseButton : uint8_t { Left, Right, Middle };

enum class InputKind : uint8_t {
  KeyDown,
  KeyUp,
  Char,  // one byte of typed text, already GBK
  MouseDown,
  MouseUp,
  MouseMove,
  DoubleClick,
  Activate,
  Deactivate,
  Close,  // the window's close button: the same path as closing the main form
};

struct InputEvent {
  InputKind kind = InputKind::MouseMove;
  uint16_t key = 0;    // Windows virtual-key code for KeyDown/KeyUp
  uint8_t ch = 0;      // Char
  uint32_t shift = 0;  // ShiftFlag bits
  MouseButton button = MouseButton::Left;
  int x = 0, y = 0;  // 800x600 coordinates
};

enum class MsgButtons : uint8_t { Ok, OkCancel, YesNo };
enum class MsgResult : uint8_t { Ok, Cancel, Yes, No };

class Host {
 public:
  virtual ~Host() = default;

  // Clock: monotonic milliseconds since the host started, and local time.
  virtual uint64_t MonotonicMs() = 0;
  virtual LocalTime Now() = 0;
  // Blocks until the given monotonic moment (the frame timer's deadline).
  virtual void SleepUntil(uint64_t monotonicMs) = 0;

  // Display.
  virtual bool OpenDisplay(bool fullScreen) = 0;
  virtual void CloseDisplay() = 0;
  virtual void SetCaption(const std::string& gbk) = 0;
  // Shows one 800x600 RGB565 frame; pitch in pixels.
  virtual void Present(const uint16_t* pixels, int pitch) = 0;
  virtual int DisplayBitsPerPixel() = 0;
  virtual uint32_t DisplayRedMask() = 0;

  // Input: the next pending event, false when none.
  virtual bool PollInput(InputEvent& ev) = 0;

  // A modal message box with GBK texts.
  virtual MsgResult MessageBox(const std::string& gbkText, const std::string& gbkCaption, MsgButtons buttons) = 0;

  // Clipboard text, GBK.
  virtual std::string ClipboardText() = 0;
  virtual void SetClipboardText(const std::string& gbk) = 0;

  // The desktop's own pointer over the game window. The game draws its own
  // cursor into every frame, so opening the display hides the system one
  // there (one pointer on the screen); closing the display shows it again.
  virtual void SetSystemCursorVisible(bool visible) = 0;
  virtual bool SystemCursorVisible() = 0;

  // Opens a web page in the desktop's default browser (platform/browser.h);
  // false when the address was refused or nothing could be started.
  virtual bool OpenInBrowser(const std::string& url);

  // The available physical plus virtual memory in bytes
  // (platform/system_facts.h).
  virtual uint64_t AvailableMemoryBytes();
};

// What a message box would have said, for when none can be shown (no
// desktop): one line on stderr in UTF-8, the caption before the text.
void WriteMessageToStderr(const std::string& gbkText, const std::string& gbkCaption);

Host& GetHost();
// Installs a host; the caller keeps it alive while installed. nullptr restores the default headless host.
void SetHost(Host* host);

// Shorthands over the installed host.
inline uint64_t MonotonicMs() {
  return GetHost().MonotonicMs();
}
// The 32-bit millisecond tick; compare ticks only through unsigned differences.
inline uint32_t TickMs() {
  return static_cast<uint32_t>(GetHost().MonotonicMs());
}
inline LocalTime Now() {
  return GetHost().Now();
}
inline uint64_t AvailableMemoryBytes() {
  return GetHost().AvailableMemoryBytes();
}
double NowDateTime();
int64_t LocalNowMs();

// Requests the end of the program with an exit code; the main loop leaves at
// the end of the frame.
void RequestQuit(int exitCode);
bool QuitRequested();
int ExitCode();
void ClearQuitRequest();

// The 20 ms frame timer: deadline based, so frames do not drift; after a long
// stall it picks up from now instead of running a burst of frames.
class FrameTimer {
 public:
  explicit FrameTimer(uint32_t intervalMs = 20) : interval_(intervalMs) {}
  void Start();
  // Waits for the next deadline.
  void Wait();
  uint32_t Interval() const { return interval_; }

 private:
  uint32_t interval_;
  uint64_t next_ = 0;
};

}  // namespace platform

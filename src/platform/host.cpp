/*
 * Holds the process-wide host and quit request, paces frames, and implements the headless host.
 * The free functions go through GetHost, so installing another host changes the clock they read at
 * once. The headless host has no real time: its clocks move only when a test advances them or
 * something sleeps.
 */
#include "platform/host.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/browser.h"
#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "platform/system_facts.h"

namespace platform {

namespace {
Host* g_host = nullptr;
bool g_quit = false;
int g_exitCode = 0;

// Built on first use, so calls made before a host is installed still have one to work with.
Host& DefaultHost() {
  static HeadlessHost host;
  return host;
}
}  // namespace

void WriteMessageToStderr(const std::string& gbkText, const std::string& gbkCaption) {
  std::string line = GbkToUtf8(gbkCaption);
  if (!line.empty()) line += ": ";
  line += GbkToUtf8(gbkText);
  // One line per message: line breaks of the box's text become blanks.
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

bool Host::OpenInBrowser(const std::string& url) {
  return LaunchBrowser(url);
}

uint64_t Host::AvailableMemoryBytes() {
  return SystemAvailableMemoryBytes();
}

Host& GetHost() {
  return g_host ? *g_host : DefaultHost();
}
void SetHost(Host* host) {
  g_host = host;
}

double NowDateTime() {
  return EncodeDateTime(GetHost().Now());
}
int64_t LocalNowMs() {
  return LocalTimeToMs(GetHost().Now());
}

// Only records the request; a later call replaces the exit code of an earlier one.
void RequestQuit(int exitCode) {
  g_quit = true;
  g_exitCode = exitCode;
}
bool QuitRequested() {
  return g_quit;
}
int ExitCode() {
  return g_exitCode;
}
void ClearQuitRequest() {
  g_quit = false;
  g_exitCode = 0;
}

void FrameTimer::Start() {
  next_ = MonotonicMs() + interval_;
}

// With 20 ms frames and a deadline of 1000, arriving at 1090 does not sleep and moves the deadline
// to 1020, so the late frames are caught up. Arriving at 1101 is more than five intervals late:
// the deadline restarts at 1101 and becomes 1121. The first test covers a clock far behind the
// deadline, which would otherwise mean a long sleep.
void FrameTimer::Wait() {
  uint64_t now = MonotonicMs();
  if (now + 5 * interval_ < next_ || now > next_ + 5 * interval_) {
    // Far off the schedule (a stall, a debugger): start again from now.
    next_ = now;
  }
  if (now < next_) GetHost().SleepUntil(next_);
  next_ += interval_;
}

HeadlessHost::HeadlessHost() {
  LocalTime t;
  t.year = 2026;
  t.month = 1;
  t.day = 1;
  t.hour = 12;
  wallMs_ = LocalTimeToMs(t);
}

void HeadlessHost::SetLocalTime(const LocalTime& t) {
  wallMs_ = LocalTimeToMs(t);
}

void HeadlessHost::Advance(uint64_t ms) {
  mono_ += ms;
  wallMs_ += static_cast<int64_t>(ms);
}

LocalTime HeadlessHost::Now() {
  return MsToLocalTime(wallMs_);
}

// Returns at once by moving the clocks. The test keeps a past moment from wrapping the unsigned
// difference.
void HeadlessHost::SleepUntil(uint64_t monotonicMs) {
  if (monotonicMs > mono_) Advance(monotonicMs - mono_);
}

bool HeadlessHost::OpenDisplay(bool) {
  open_ = true;
  SetSystemCursorVisible(false);
  return true;
}

void HeadlessHost::Present(const uint16_t* pixels, int pitch) {
  frame_.resize(static_cast<size_t>(kScreenWidth) * kScreenHeight);
  // The frame is a buffer of its own: memcpy, which the sanitised build
  // copies as fast as the plain one (its memmove goes byte by byte).
  for (int y = 0; y < kScreenHeight; ++y)
    std::memcpy(frame_.data() + static_cast<size_t>(y) * kScreenWidth, pixels + static_cast<size_t>(y) * pitch,
                sizeof(uint16_t) * kScreenWidth);
  ++frames_;
}

bool HeadlessHost::PollInput(InputEvent& ev) {
  if (input_.empty()) return false;
  ev = input_.front();
  input_.pop_front();
  return true;
}

// Queued answers are used up in order and are not checked against the buttons shown; with none
// queued the box is agreed to.
MsgResult HeadlessHost::MessageBox(const std::string& text, const std::string& caption, MsgButtons buttons) {
  messages_.push_back({text, caption, buttons});
  if (!desktop_) WriteMessageToStderr(text, caption);
  if (!answers_.empty()) {
    MsgResult r = answers_.front();
    answers_.pop_front();
    return r;
  }
  return buttons == MsgButtons::YesNo ? MsgResult::Yes : MsgResult::Ok;
}

}  // namespace platform

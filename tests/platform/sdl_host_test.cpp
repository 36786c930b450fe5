#include "platform/sdl_host.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

TEST(SdlHost, OpensPresentsAndPollsOnTheDummyDriver) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  platform::SdlHost host;
  ASSERT_TRUE(host.OpenDisplay(false));
  // The game draws its own cursor: the desktop's is hidden over the window.
  EXPECT_FALSE(host.SystemCursorVisible());
  host.SetCaption("Vardelin");
  EXPECT_EQ(host.DisplayBitsPerPixel(), 16);
  EXPECT_EQ(host.DisplayRedMask(), 0xF800u);
  std::vector<uint16_t> frame(800 * 600, 0xF800);
  host.Present(frame.data(), 800);
  platform::InputEvent ev;
  while (host.PollInput(ev)) {
  }
  uint64_t a = host.MonotonicMs();
  host.SleepUntil(a + 2);
  EXPECT_GE(host.MonotonicMs(), a + 2);
  platform::LocalTime t = host.Now();
  EXPECT_GE(t.year, 2024);
  host.CloseDisplay();
  EXPECT_TRUE(host.SystemCursorVisible());
}

}  // namespace

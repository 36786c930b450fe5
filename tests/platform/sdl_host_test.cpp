#include "platform/sdl_host.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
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

// Text events reach the game as characters unless the left Alt key is held:
// a chord with it is a hot key (the desktop still sends its character). AltGr
// types the characters of its layout. The key press that brought the text
// decides over the keyboard's state read later.
TEST(SdlHost, TextTypedWithTheLeftAltHeldIsNoCharacter) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  platform::SdlHost host;
  ASSERT_TRUE(host.OpenDisplay(false));
  platform::InputEvent ev;
  while (host.PollInput(ev)) {
  }
  struct Row {
    const char* what;
    bool press;            // a key press of '1' before the text
    uint16_t pressMod;     // its modifiers
    uint16_t stateMod;     // the keyboard's modifier state when the text is read
    std::string expected;  // the characters the game gets
  };
  const std::vector<Row> rows = {
      {"no modifier", false, 0, KMOD_NONE, "1"},
      {"left Alt", false, 0, KMOD_LALT, ""},
      {"AltGr", false, 0, KMOD_RALT, "1"},
      {"AltGr as the mode switch", false, 0, KMOD_MODE, "1"},
      {"left Alt at the key press, let go since", true, KMOD_LALT, KMOD_NONE, ""},
      {"a plain key press, left Alt pressed since", true, KMOD_NONE, KMOD_LALT, "1"},
      {"AltGr at the key press", true, KMOD_RALT, KMOD_RALT, "1"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    SDL_SetModState(static_cast<SDL_Keymod>(r.stateMod));
    if (r.press) {
      SDL_Event key{};
      key.type = SDL_KEYDOWN;
      key.key.state = SDL_PRESSED;
      key.key.keysym.sym = SDLK_1;
      key.key.keysym.scancode = SDL_SCANCODE_1;
      key.key.keysym.mod = r.pressMod;
      ASSERT_EQ(SDL_PushEvent(&key), 1);
    }
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "1");
    ASSERT_EQ(SDL_PushEvent(&text), 1);
    std::string typed;
    while (host.PollInput(ev))
      if (ev.kind == platform::InputKind::Char) typed += static_cast<char>(ev.ch);
    EXPECT_EQ(typed, r.expected);
  }
  SDL_SetModState(KMOD_NONE);
  host.CloseDisplay();
}

}  // namespace

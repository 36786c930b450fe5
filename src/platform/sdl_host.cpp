/*
 * Runs the game's clock, display, input, dialogs and clipboard on SDL2 and the standard library.
 * OpenDisplay starts SDL once and builds window, renderer and texture in that order; Present needs
 * the texture, while PollInput and the clipboard need only SDL itself to be up. Input passes
 * through a queue, because one SDL event can become several game events, and PollInput hands them
 * out one per call. Text is converted between the game's GBK and SDL's UTF-8 at this boundary.
 */
#include "platform/sdl_host.h"

#include <SDL.h>

#include <chrono>
#include <ctime>
#include <deque>
#include <thread>

#include "platform/code_page.h"
#include "platform/desktop_form.h"

namespace platform {

namespace {

// Windows virtual-key codes for the SDL keys the game can see.
uint16_t ToVirtualKey(SDL_Keycode k) {
  // SDL names letter keys by their lower-case character, while the virtual-key codes use the
  // capitals: SDLK_c is 'A' + 2, which is 'C' (0x43).
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<uint16_t>('A' + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<uint16_t>('0' + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<uint16_t>(0x70 + (k - SDLK_F1));
  // SDL places keypad 0 after keypad 9, but the virtual-key codes start with it at 0x60; so 1 to 9
  // are computed here (5 gives 0x65) and 0 has its own case below.
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return static_cast<uint16_t>(0x61 + (k - SDLK_KP_1));
  switch (k) {
    case SDLK_BACKSPACE:
      return 0x08;
    case SDLK_TAB:
      return 0x09;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return 0x0D;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return 0x10;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return 0x11;
    case SDLK_LALT:
    case SDLK_RALT:
      return 0x12;
    case SDLK_PAUSE:
      return 0x13;
    case SDLK_CAPSLOCK:
      return 0x14;
    case SDLK_ESCAPE:
      return 0x1B;
    case SDLK_SPACE:
      return 0x20;
    case SDLK_PAGEUP:
      return 0x21;
    case SDLK_PAGEDOWN:
      return 0x22;
    case SDLK_END:
      return 0x23;
    case SDLK_HOME:
      return 0x24;
    case SDLK_LEFT:
      return 0x25;
    case SDLK_UP:
      return 0x26;
    case SDLK_RIGHT:
      return 0x27;
    case SDLK_DOWN:
      return 0x28;
    case SDLK_PRINTSCREEN:
      return 0x2C;
    case SDLK_INSERT:
      return 0x2D;
    case SDLK_DELETE:
      return 0x2E;
    case SDLK_KP_0:
      return 0x60;
    case SDLK_KP_MULTIPLY:
      return 0x6A;
    case SDLK_KP_PLUS:
      return 0x6B;
    case SDLK_KP_MINUS:
      return 0x6D;
    case SDLK_KP_PERIOD:
      return 0x6E;
    case SDLK_KP_DIVIDE:
      return 0x6F;
    case SDLK_SEMICOLON:
      return 0xBA;
    case SDLK_EQUALS:
      return 0xBB;
    case SDLK_COMMA:
      return 0xBC;
    case SDLK_MINUS:
      return 0xBD;
    case SDLK_PERIOD:
      return 0xBE;
    case SDLK_SLASH:
      return 0xBF;
    case SDLK_BACKQUOTE:
      return 0xC0;
    case SDLK_LEFTBRACKET:
      return 0xDB;
    case SDLK_BACKSLASH:
      return 0xDC;
    case SDLK_RIGHTBRACKET:
      return 0xDD;
    case SDLK_QUOTE:
      return 0xDE;
    default:
      // 0 marks a key without a mapping; PollInput drops such a key event.
      return 0;
  }
}

// Each KMOD mask used here covers both the left and the right key, so either side sets the flag.
uint32_t ShiftOf(uint16_t mod) {
  uint32_t s = 0;
  if (mod & KMOD_SHIFT) s |= ssShift;
  if (mod & KMOD_ALT) s |= ssAlt;
  if (mod & KMOD_CTRL) s |= ssCtrl;
  return s;
}

uint32_t MouseShift() {
  uint32_t s = ShiftOf(static_cast<uint16_t>(SDL_GetModState()));
  uint32_t b = SDL_GetMouseState(nullptr, nullptr);
  if (b & SDL_BUTTON(SDL_BUTTON_LEFT)) s |= ssLeft;
  if (b & SDL_BUTTON(SDL_BUTTON_RIGHT)) s |= ssRight;
  if (b & SDL_BUTTON(SDL_BUTTON_MIDDLE)) s |= ssMiddle;
  return s;
}

MouseButton ButtonOf(uint8_t b) {
  if (b == SDL_BUTTON_RIGHT) return MouseButton::Right;
  if (b == SDL_BUTTON_MIDDLE) return MouseButton::Middle;
  return MouseButton::Left;
}

}  // namespace

// SDL state kept out of the header, so that code including it does not need SDL.h. The pointers
// are null while no display is open; videoUp stays set across CloseDisplay.
struct SdlHost::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  std::deque<InputEvent> pending;
  bool videoUp = false;
  // Whether the left Alt key was held at the last key press: 1 or 0, -1 once
  // a text event took it (a text event without a key press of its own then
  // asks the keyboard's modifier state).
  int pressLeftAlt = -1;
};

SdlHost::SdlHost() : impl_(std::make_unique<Impl>()) {}

SdlHost::~SdlHost() {
  CloseDisplay();
  if (impl_->videoUp) SDL_Quit();
}

// Counts from the construction of this host, so values from two hosts cannot be compared. The
// steady clock does not jump when the system time is changed.
uint64_t SdlHost::MonotonicMs() {
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - impl_->start).count());
}

LocalTime SdlHost::Now() {
  auto now = std::chrono::system_clock::now();
  std::time_t secs = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  ::localtime_r(&secs, &tm);
  LocalTime t;
  // tm counts years from 1900 and months from 0, so 124 and 0 mean January 2024.
  t.year = tm.tm_year + 1900;
  t.month = tm.tm_mon + 1;
  t.day = tm.tm_mday;
  t.hour = tm.tm_hour;
  t.minute = tm.tm_min;
  t.second = tm.tm_sec;
  t.millisecond =
      static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  t.dayOfWeek = tm.tm_wday;
  return t;
}

void SdlHost::SleepUntil(uint64_t monotonicMs) {
  uint64_t now = MonotonicMs();
  // The comparison comes first because the unsigned difference would wrap to a huge wait for a
  // time already past.
  if (monotonicMs > now) std::this_thread::sleep_for(std::chrono::milliseconds(monotonicMs - now));
}

// Each step that fails returns at once and leaves what was made before it in impl_, where
// CloseDisplay or the destructor releases it.
bool SdlHost::OpenDisplay(bool fullScreen) {
  if (!impl_->videoUp) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    impl_->videoUp = true;
  }
  Uint32 flags = fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
  // In full screen the game takes the desktop's shortcuts (Alt+F4, Alt+Tab
  // and the like) as its own keys; a window leaves them to the desktop.
  SDL_SetHint(SDL_HINT_GRAB_KEYBOARD, fullScreen ? "1" : "0");
  SDL_SetHint(SDL_HINT_WINDOWS_NO_CLOSE_ON_ALT_F4, fullScreen ? "1" : "0");
  impl_->window =
      SDL_CreateWindow("Vardelin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth, kScreenHeight, flags);
  if (!impl_->window) return false;
  if (fullScreen) SDL_SetWindowKeyboardGrab(impl_->window, SDL_TRUE);
  // The desktop windows dock at its right edge.
  SetGameWindowQuery([window = impl_->window](int& left, int& top, int& width, int& height) {
    SDL_GetWindowPosition(window, &left, &top);
    SDL_GetWindowSize(window, &width, &height);
    return true;
  });
  impl_->renderer = SDL_CreateRenderer(impl_->window, -1, 0);
  if (!impl_->renderer) return false;
  // The logical size makes SDL scale and centre the frame and convert mouse event positions back
  // to frame coordinates. With whole-number scaling a 2560x1440 desktop shows the 800x600 frame at
  // 2x, 1600x1200, with borders around it; 1920x1080 keeps it at 1x.
  SDL_RenderSetLogicalSize(impl_->renderer, kScreenWidth, kScreenHeight);
  SDL_RenderSetIntegerScale(impl_->renderer, SDL_TRUE);
  impl_->texture = SDL_CreateTexture(impl_->renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, kScreenWidth,
                                     kScreenHeight);
  if (!impl_->texture) return false;
  // SDL_TEXTINPUT events, the source of typed characters in PollInput, arrive only while text
  // input is on.
  SDL_StartTextInput();
  // The game draws its own cursor; the desktop's would show as a second one.
  SetSystemCursorVisible(false);
  return true;
}

// May be called with nothing open or with a half-built display. The texture belongs to the
// renderer and the renderer to the window, so they are released in that order. SDL itself stays
// up, which lets OpenDisplay run again without a new SDL_Init.
void SdlHost::CloseDisplay() {
  if (impl_->texture) SDL_DestroyTexture(impl_->texture);
  if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
  if (impl_->window) {
    // The query holds the raw window pointer, so it is withdrawn before the window is destroyed.
    SetGameWindowQuery(nullptr);
    SDL_DestroyWindow(impl_->window);
  }
  impl_->texture = nullptr;
  impl_->renderer = nullptr;
  impl_->window = nullptr;
  SetSystemCursorVisible(true);
}

void SdlHost::SetCaption(const std::string& gbk) {
  if (impl_->window) SDL_SetWindowTitle(impl_->window, GbkToUtf8(gbk).c_str());
}

void SdlHost::Present(const uint16_t* pixels, int pitch) {
  if (!impl_->texture) return;
  // pitch counts pixels and SDL wants bytes: 800 pixels of 16 bits make 1600.
  SDL_UpdateTexture(impl_->texture, nullptr, pixels, pitch * 2);
  // Clearing also repaints the borders left around the scaled frame.
  SDL_RenderClear(impl_->renderer);
  SDL_RenderCopy(impl_->renderer, impl_->texture, nullptr, nullptr);
  SDL_RenderPresent(impl_->renderer);
}

bool SdlHost::PollInput(InputEvent& out) {
  SDL_Event e;
  // SDL is read only when the queue is empty, and reading stops at the first event that yields
  // something, so the order is kept. Events without a meaning for the game are swallowed and the
  // loop goes on.
  while (impl_->pending.empty() && impl_->videoUp && SDL_PollEvent(&e)) {
    InputEvent ev;
    switch (e.type) {
      case SDL_QUIT:
        ev.kind = InputKind::Close;
        impl_->pending.push_back(ev);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
          ev.kind = InputKind::Activate;
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
          ev.kind = InputKind::Deactivate;
        else
          break;
        impl_->pending.push_back(ev);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        if (e.type == SDL_KEYDOWN) impl_->pressLeftAlt = (e.key.keysym.mod & KMOD_LALT) != 0 ? 1 : 0;
        ev.kind = e.type == SDL_KEYDOWN ? InputKind::KeyDown : InputKind::KeyUp;
        ev.key = ToVirtualKey(e.key.keysym.sym);
        ev.shift = ShiftOf(e.key.keysym.mod);
        // The left Alt state has already been noted above, so text that follows an unmapped key is
        // still judged by that key press.
        if (ev.key == 0) break;
        impl_->pending.push_back(ev);
        // Keys that type a control character reach the text path as well.
        if (e.type == SDL_KEYDOWN && (ev.key == 0x08 || ev.key == 0x0D || ev.key == 0x1B || ev.key == 0x09)) {
          InputEvent c;
          c.kind = InputKind::Char;
          // These four virtual-key codes equal their ASCII control characters: backspace 8, tab 9,
          // return 13, escape 27.
          c.ch = static_cast<uint8_t>(ev.key);
          impl_->pending.push_back(c);
        } else if (e.type == SDL_KEYDOWN && (ev.shift & ssCtrl) && ev.key >= 'A' && ev.key <= 'Z') {
          InputEvent c;
          c.kind = InputKind::Char;
          // Ctrl with a letter gives the control characters 1 to 26: Ctrl+C is 'C' - 'A' + 1 = 3.
          c.ch = static_cast<uint8_t>(ev.key - 'A' + 1);
          impl_->pending.push_back(c);
        }
        break;
      }
      case SDL_TEXTINPUT: {
        // A chord with the left Alt key is a hot key, not typing, though the
        // desktop sends its character too; AltGr (the right Alt) types the
        // characters of the keyboard's layout. The modifiers are those of the
        // key press that brought the text: the keyboard's state may already
        // have moved on with later events read in the same batch.
        const bool leftAlt = impl_->pressLeftAlt >= 0 ? impl_->pressLeftAlt == 1 : (SDL_GetModState() & KMOD_LALT) != 0;
        impl_->pressLeftAlt = -1;
        if (leftAlt) break;
        std::string gbk = Utf8ToGbk(e.text.text);
        // A GBK character can take two bytes; each byte is queued as its own Char event, lead byte
        // first.
        for (char c : gbk) {
          InputEvent ch;
          ch.kind = InputKind::Char;
          ch.ch = static_cast<uint8_t>(c);
          impl_->pending.push_back(ch);
        }
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        ev.kind = e.type == SDL_MOUSEBUTTONDOWN ? InputKind::MouseDown : InputKind::MouseUp;
        ev.button = ButtonOf(e.button.button);
        ev.x = e.button.x;
        ev.y = e.button.y;
        ev.shift = MouseShift();
        // clicks is SDL's count of consecutive clicks, so only the second press of a run counts as
        // double; a third is an ordinary press.
        if (e.type == SDL_MOUSEBUTTONDOWN && e.button.clicks == 2 && e.button.button == SDL_BUTTON_LEFT) {
          // As the game expects it: the first click's down and up, then the
          // double click, then the second down (marked double) and its up.
          InputEvent dbl = ev;
          dbl.kind = InputKind::DoubleClick;
          dbl.shift |= ssDouble;
          impl_->pending.push_back(dbl);
          ev.shift |= ssDouble;
        }
        impl_->pending.push_back(ev);
        break;
      case SDL_MOUSEMOTION:
        ev.kind = InputKind::MouseMove;
        ev.x = e.motion.x;
        ev.y = e.motion.y;
        ev.shift = MouseShift();
        impl_->pending.push_back(ev);
        break;
      default:
        break;
    }
  }
  if (impl_->pending.empty()) return false;
  out = impl_->pending.front();
  impl_->pending.pop_front();
  return true;
}

// The button ids carry the answer through to the switch at the end: 0 OK, 1 Cancel, 2 Yes, 3 No.
// Return picks the accepting button and, where there are two, Escape picks the refusing one.
MsgResult SdlHost::MessageBox(const std::string& gbkText, const std::string& gbkCaption, MsgButtons buttons) {
  std::string text = GbkToUtf8(gbkText), caption = GbkToUtf8(gbkCaption);
  SDL_MessageBoxButtonData ok[] = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 0, "OK"}};
  SDL_MessageBoxButtonData okCancel[] = {{SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 1, "Cancel"},
                                         {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 0, "OK"}};
  SDL_MessageBoxButtonData yesNo[] = {{SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 3, "No"},
                                      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 2, "Yes"}};
  SDL_MessageBoxData data{};
  data.flags = SDL_MESSAGEBOX_INFORMATION;
  data.window = impl_->window;
  // data only borrows the strings, so text and caption must live until the box is closed.
  data.title = caption.c_str();
  data.message = text.c_str();
  switch (buttons) {
    case MsgButtons::Ok:
      data.numbuttons = 1;
      data.buttons = ok;
      break;
    case MsgButtons::OkCancel:
      data.numbuttons = 2;
      data.buttons = okCancel;
      break;
    case MsgButtons::YesNo:
      data.numbuttons = 2;
      data.buttons = yesNo;
      break;
  }
  int id = 0;
  if (SDL_ShowMessageBox(&data, &id) != 0) {
    // No desktop to show it on: the text is not lost, and the question takes
    // its refusing answer.
    WriteMessageToStderr(gbkText, gbkCaption);
    id = buttons == MsgButtons::YesNo ? 3 : (buttons == MsgButtons::OkCancel ? 1 : 0);
  }
  switch (id) {
    case 1:
      return MsgResult::Cancel;
    case 2:
      return MsgResult::Yes;
    case 3:
      return MsgResult::No;
    default:
      return MsgResult::Ok;
  }
}

std::string SdlHost::ClipboardText() {
  if (!impl_->videoUp || !SDL_HasClipboardText()) return {};
  char* t = SDL_GetClipboardText();
  std::string out = t ? Utf8ToGbk(t) : std::string();
  // SDL allocated the text, so SDL must free it; a null pointer is accepted.
  SDL_free(t);
  return out;
}

void SdlHost::SetClipboardText(const std::string& gbk) {
  if (impl_->videoUp) SDL_SetClipboardText(GbkToUtf8(gbk).c_str());
}

void SdlHost::SetSystemCursorVisible(bool visible) {
  // SDL hides the pointer only while it is over its own windows.
  if (impl_->videoUp) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

bool SdlHost::SystemCursorVisible() {
  return !impl_->videoUp || SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
}

}  // namespace platform

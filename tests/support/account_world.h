#pragma once
// The surroundings of the account windows for tests: the in-game request
// world (stage controller with its transport, request builder, own
// character, message log), a UI driver with the account windows' pictures
// defined, the shared message box and text prompt, the shared choice window
// (the reconnection warning), the per-character options, the QR picture
// maker and the batch card redemption, each in its global; the top-up timers
// are reset. Account windows left in their globals are freed at the end.
//
//   vdtest::AccountWorld env;
//   auto& form = env.Open<Tvr_ChgPasswdForm>(vr_ChgPasswdForm);
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/game_set.h"
#include "support/request_world.h"
#include "support/ui_driver.h"
#include "tools/form4.h"
#include "tools/qrcode_manager.h"
#include "ui/message_form.h"
#include "ui/text_input_form.h"
#include "windows/items/marn_form.h"

namespace vdtest {

// The keys the account windows' editors react to.
inline constexpr uint16_t kEnterKey = 13;
inline constexpr uint16_t kTabKey = 9;

class AccountWorld {
 public:
  AccountWorld();
  ~AccountWorld();
  AccountWorld(const AccountWorld&) = delete;
  AccountWorld& operator=(const AccountWorld&) = delete;

  // Makes the window in its global when there is none and registers it.
  template <class T>
  T& Make(T*& global) {
    if (!global) {
      global = new T();
      ui.menus().RegisterForm(global);
    }
    return *global;
  }

  // Every queued request, in queue order; the queues are emptied.
  std::vector<std::string> Take() { return world.Take(); }
  // Typed bytes and keys, as the host delivers them.
  void Type(const std::string& text);
  void Key(uint16_t key);
  // A click two pixels inside the control's top-left corner.
  void Press(const Tvr_GrBasic* control);
  // A click at a point of the window's client area.
  void ClickAt(const Tvr_GrBasic& window, int32_t x, int32_t y);
  // Focuses the editor and types the text into it.
  void Fill(Tvr_GrBasic* editor, const std::string& text);
  // The notices of the message log's ticker and the message box texts, in order.
  std::vector<std::string> Notices() const;
  const std::vector<std::string>& Shown() const { return message->FShown; }
  // The message box's OK (its close action runs).
  void CloseMessage();
  // The payment channel mask and the points of the own character.
  void SetChannels(uint16_t mask);
  void SetPoints(int32_t points);

  UiDriver ui;
  RequestWorld world;
  std::unique_ptr<Tvr_MessageForm> message;
  std::unique_ptr<Tvr_TextInputForm> prompt;
  std::unique_ptr<TMarn_Form> choice;
  Tvr_GameSet gameSet;
  TQRcodeManager qr;
  TForm4 batch;
};

}  // namespace vdtest

#pragma once
// The surroundings of the login-stage windows for tests: a fresh working
// folder (the data and program root), the window manager and cursor of a UI
// driver (recording canvas) with the login-stage pictures defined on it, a
// main form (its server kinds), the keep-alive sender the program's start-up
// makes, a stage controller and a request builder in their globals, the
// shared message box registered, and a dirty-word list. Requests are read
// straight from the transport's queues.
//
//   vdtest::LoginStage env;
//   auto* form = env.Show(std::make_unique<Tvr_LoginForm>());
//   env.Type("hero");
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/ping.h"
#include "app/stage_ctrl.h"
#include "net/msg_sender.h"
#include "support/temp_dir.h"
#include "support/ui_driver.h"
#include "ui/message_form.h"

namespace vdtest {

class LoginStage {
 public:
  LoginStage();
  ~LoginStage();
  LoginStage(const LoginStage&) = delete;
  LoginStage& operator=(const LoginStage&) = delete;

  // Every queued request, the priority queue's first, in queue order; both
  // queues are emptied.
  std::vector<std::string> Take();
  // Typed bytes and keys, as the host delivers them.
  void Type(const std::string& text);
  void Key(uint16_t key);
  // A click two pixels inside the control's top-left corner.
  void Press(const Tvr_GrBasic* control);
  // The message box's OK (its close action runs).
  void CloseMessage();
  // The texts the message box showed, in order.
  const std::vector<std::string>& Shown() const { return message->FShown; }
  // Adds words to the dirty-word list.
  void AddDirtyWords(const std::vector<std::string>& words);
  // The stage controller enters the login stage itself: its own request
  // builder, the login form with the launcher's values, the first-password
  // form hidden. Its windows are its own from then on.
  void EnterLoginStage();

  TempDir dir;
  // It outlives the driver, whose window manager it would free.
  std::unique_ptr<TForm1> mainForm;
  UiDriver ui;
  // In Ping unless the program's own is there; the accepted login enables it.
  TPing ping;
  Tvr_StageCtrl stage;
  Tvr_MsgSender sender;
  // Made once its pictures are defined.
  std::unique_ptr<Tvr_MessageForm> message;

 private:
  bool ownFilter_ = false;
  bool ownPing_ = false;
};

}  // namespace vdtest

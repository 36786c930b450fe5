/*
 * Runs the login stage in a test, with menu pictures, a message box, a request sender and the
 * stage controller in their globals. EnterLoginStage starts the stage; the input helpers then act
 * as the user, and Take returns what the client queued to send. The word filter and Ping are
 * supplied only when none exists, and flags record that so the destructor removes just what this
 * fixture added.
 */
#include "support/login_stage.h"

#include "base/settings.h"
#include "net/commute.h"
#include "platform/host.h"
#include "support/login_replies.h"
#include "text/dirty_word.h"

namespace vdtest {

namespace {

std::unique_ptr<TForm1> MakeMainForm() {
  return std::make_unique<TForm1>("");
}

}  // namespace

LoginStage::LoginStage() : mainForm(MakeMainForm()) {
  ChineseType = 0;
  for (const LoginStagePicture& p : LoginStagePictures()) {
    ui.canvas().AddPicture(p.simplified, p.width, p.height);
    // Pictures whose two names are equal are added once.
    if (std::string(p.simplified) != p.traditional) ui.canvas().AddPicture(p.traditional, p.width, p.height);
  }
  message = std::make_unique<Tvr_MessageForm>();
  vr_StageCtrl = &stage;
  vr_MsgSender = &sender;
  vr_MessageForm = message.get();
  ui.menus().RegisterForm(message.get());
  if (!DirtyWordFilter) {
    CreateDirtyWordFilter();
    ownFilter_ = true;
  }
  if (!Ping) {
    Ping = &ping;
    ownPing_ = true;
  }
  platform::ClearQuitRequest();
}

LoginStage::~LoginStage() {
  // Reset only if it still points to this fixture's object, so a replacement set meanwhile
  // survives.
  if (ownPing_ && Ping == &ping) Ping = nullptr;
  ui.menus().UnregisterForm(message.get());
  if (vr_MessageForm == message.get()) vr_MessageForm = nullptr;
  if (vr_MsgSender == &sender) vr_MsgSender = nullptr;
  // The stage controller is left in its global: its destructor frees the
  // stage windows it made while it is the one, and then clears the global.
  if (ownFilter_) FreeDirtyWordFilter();
  platform::ClearQuitRequest();
  LoginAccount.clear();
  LoginPassword.clear();
}

void LoginStage::EnterLoginStage() {
  // Only the fixture's own sender is taken out before the stage is entered; another one stays.
  if (vr_MsgSender == &sender) vr_MsgSender = nullptr;
  stage.NextStage = 1;
  stage.EnterStage();
  ui.Frame();
}

std::vector<std::string> LoginStage::Take() {
  std::vector<std::string> out;
  Tvr_Commute& c = stage.Commute();
  // All priority requests come before the normal ones, whatever order they were queued in. Both
  // queues are emptied, so the next call returns only newer requests.
  for (auto* queue : {&c.FPriorityQueue, &c.FNormalQueue}) {
    out.insert(out.end(), queue->begin(), queue->end());
    queue->clear();
  }
  return out;
}

void LoginStage::Type(const std::string& text) {
  // The cast keeps bytes above 127 positive where char is signed: 0xC4 arrives as 196, not -60.
  for (char c : text) ui.Char(static_cast<uint8_t>(c));
}

void LoginStage::Key(uint16_t key) {
  ui.KeyDown(key);
  ui.KeyUp(key);
}

void LoginStage::Press(const Tvr_GrBasic* control) {
  const TRect r = control->ScreenRect();
  // Clicks two pixels inside the top left corner, so the control must be larger than that.
  ui.Click(r.Left + 2, r.Top + 2);
}

void LoginStage::CloseMessage() {
  ui.Frame();
  Press(message->OkButton);
  // The box's OK acts when its pressed frame is over.
  ui.Frames(15);
}

void LoginStage::AddDirtyWords(const std::vector<std::string>& words) {
  // The words go into the global filter. If it existed before this fixture, they remain in it
  // afterwards.
  for (const std::string& w : words) DirtyWordFilter->AddWord(w);
}

}  // namespace vdtest

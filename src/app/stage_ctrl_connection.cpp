// The connection life of the stage controller: connecting, the login, the
// transport's events and the ways the game ends.
#include "app/form1.h"
#include "app/game_set.h"
#include "app/stage_ctrl.h"
#include "base/file_log.h"
#include "base/frame_tick.h"
#include "base/settings.h"
#include "base/system_utils.h"
#include "features/minigames/sivo_happy_poke.h"
#include "net/commute.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/host.h"
#include "ui/message_form.h"
#include "windows/control/login_form.h"

namespace {

// The auto-login password is kept scrambled in memory so that it does not
// lie in the clear next to the account. This hides nothing from anyone who
// can read the process; it is never written anywhere.
constexpr uint8_t kResumeMask = 0x5A;

// Texts the login fields are overwritten with when they are no longer needed.
const char* const kJunkAccount = "qzwxecrvtb";
const char* const kJunkPassword = "plokmijnuh";
const char* const kJunkNewPassword = "ygvtfcrdxe";

void Overwrite(std::string& Text, const char* Junk) {
  SecureClear(Text);
  Text = Junk;
}

}  // namespace

std::string Tvr_StageCtrl::ScramblePassword(const std::string& Text) {
  std::string out = Text;
  for (char& c : out) c = static_cast<char>(static_cast<uint8_t>(c) ^ kResumeMask);
  return out;
}

bool Tvr_StageCtrl::RefuseUnsendableLogin(const std::string& AccountText, const std::string& PasswordText) {
  if (Tvr_MsgSender::LoginFits(AccountText, PasswordText)) return false;
  // Texts the login request cannot carry (a launcher passing tens of
  // kilobytes) would be dropped on the way and the login would wait for ever:
  // the player is told at once and the login form takes input again.
  WriteErrorLog("login refused: the account or password is too long for the login request");
  auto unlock = [] {
    if (vr_LoginForm) vr_LoginForm->ResetAndUnlock();
  };
  if (vr_MessageForm) {
    vr_MessageForm->ShowMessageCb(GBK("账号登录错误"), unlock);
    return true;
  }
  platform::GetHost().MessageBox(GBK("账号登录错误"), "Vardelin", platform::MsgButtons::Ok);
  unlock();
  return true;
}

void Tvr_StageCtrl::Connect(const std::string& AccountText, const std::string& PasswordText) {
  if (RefuseUnsendableLogin(AccountText, PasswordText)) return;
  FCommute->Connect(GatewayAddress, GatewayPort);
  Account = AccountText;
  Password = PasswordText;
  FCommute->SetOnConnect([this](platform::TcpSocket&) { OnConnected(); });
  FCommute->SetOnDisconnect([this](platform::TcpSocket&) { OnDisconnected(); });
  FCommute->SetOnError(
      [this](platform::TcpSocket&, platform::SocketErrorKind Kind, int& Code) { OnSocketError(Kind, Code); });
  Connecting = true;
  ConnectStartTick = FrameTick;
}

void Tvr_StageCtrl::Login(const std::string& AccountText, const std::string& PasswordText) {
  if (RefuseUnsendableLogin(AccountText, PasswordText)) return;
  Account = AccountText;
  Password = PasswordText;
  SendLoginRequest();
  Connecting = true;
  ConnectStartTick = FrameTick;
}

void Tvr_StageCtrl::OnConnected() {
  FCommute->ClearQueues();
  Connecting = false;
  FCommute->FGameConnected = true;
  if (!ConnectFailShown) SendLoginRequest();
}

void Tvr_StageCtrl::SendLoginRequest() {
  if (!vr_MsgSender) return;
  vr_MsgSender->SendLogin(Account, Password);
  // The marker of a sent login, made anew each time.
  std::string account, password;
  if (vr_PellForTeststr) vr_PellForTeststr->LoginFile(2, account, password);
}

bool Tvr_StageCtrl::AutoQuitHolds() {
  return vr_GameSet && vr_GameSet->Special(TSpecialOption::AutoReconnect) != 0 && !ResumeQuitStarted &&
         SaveResumeAction();
}

void Tvr_StageCtrl::OnDisconnected() {
  // The game is already ending (its own disconnect, or the server ended the
  // session and its text is on show): no second message.
  if (FQuitting || FSessionEnding) {
    FCommute->FGameConnected = false;
    return;
  }
  // A disconnect the server ordered for a switch to a second server: the
  // frame logs in there, nothing ends.
  if (ServerSwitchKey != 0 && ServerSwitchKey != kNoServerSwitch && !FCommute->FSwitchDone) {
    FCommute->FSwitchRequested = true;
    return;
  }
  bool autoQuit = AutoQuitHolds();
  if (!Kicked) {
    if (vr_HappyPoke) vr_HappyPoke->CloseWindow();
    if (QuitRequested) {
      ShowQuitMessage("server connected broken. type: 12");
    } else if (autoQuit) {
      ResumeQuitStarted = true;
      QuitGame();
    } else {
      ShowQuitMessage("server connected broken. type: 12");
    }
  } else if (Stage != 3) {
    if (autoQuit) {
      ResumeQuitStarted = true;
      QuitGame();
    } else {
      ShowQuitMessage(GBK("网路传输中断，游戏即将结束"));
    }
  }
  FCommute->FGameConnected = false;
}

void Tvr_StageCtrl::OnSocketError(platform::SocketErrorKind Kind, int& ErrorCode) {
  ErrorCode = 0;
  if (FQuitting) return;
  if (Kind == platform::SocketErrorKind::Send || Kind == platform::SocketErrorKind::Receive) ++ErrorCount;
  std::string text;
  if (ErrorCount > 50)
    text = GBK("网路传输错误，游戏即将结束");
  else if (Kind == platform::SocketErrorKind::Disconnect)
    text = GBK("网路传输中断，游戏即将结束");
  else
    return;
  if (AutoQuitHolds()) {
    ResumeQuitStarted = true;
    QuitGame();
  } else {
    ShowQuitMessage(text);
  }
}

void Tvr_StageCtrl::ShowQuitMessage(const std::string& Text) {
  auto quit = [this] { QuitGame(); };
  if (ShowEndMessage) {
    ShowEndMessage(Text, quit);
    return;
  }
  // The game's own message box: the frames go on until the player answers.
  if (vr_MessageForm) {
    vr_MessageForm->ShowMessageCb(Text, quit);
    return;
  }
  platform::GetHost().MessageBox(Text, "Vardelin", platform::MsgButtons::Ok);
  quit();
}

void Tvr_StageCtrl::QuitGame() {
  FQuitting = true;
  if (FCommute->FGameConnected) FCommute->Disconnect();
  bool keep = ResumeQuitStarted && vr_GameSet && vr_GameSet->Special(TSpecialOption::AutoReconnect) != 0 &&
              !ResumeAccount.empty() && SaveResumeAction();
  if (keep && !QuickQuit && !(Form1 && Form1->Closing)) {
    CloseMainForm();
    return;
  }
  SecureClear(ResumeAccount);
  SecureClear(ResumePassword);
  WipeCredentials();
  CloseMainForm();
}

void Tvr_StageCtrl::ExitGame() {
  FQuitting = true;
  WipeCredentials();
  if (FCommute->FGameConnected) FCommute->Disconnect();
  CloseMainForm();
}

void Tvr_StageCtrl::ExitOnConnectTimeout() {
  ExitGame();
}

void Tvr_StageCtrl::WipeCredentials() {
  Overwrite(Account, kJunkAccount);
  Overwrite(Password, kJunkPassword);
  Overwrite(NewPassword, kJunkNewPassword);
  SecureClear(SecondCode);
}

// The replies that carry the player from the login form into the game: the
// login reply (code 1), the password reply (code 22), the name-check reply
// of a new character (code 37), the deletion reply (code 54) and code 3,
// which means nothing to the client.
//
// Every field a reply needs is read before anything changes: a reply too
// short for its fields ends as a range error with nothing done, and the
// dispatcher's guard notes it.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "app/form1.h"
#include "app/ping.h"
#include "app/stage_ctrl.h"
#include "app/stage_services.h"
#include "base/file_log.h"
#include "base/frame_tick.h"
#include "base/settings.h"
#include "features/events/mbq_key_king.h"
#include "features/events/zad_tables.h"
#include "handlers/handler_kit.h"
#include "net/commute.h"
#include "net/data_checksum.h"
#include "net/field_codecs.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "net/protocol_profile.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "windows/control/command_form.h"
#include "windows/control/dark_code_form.h"
#include "windows/control/login_form.h"
#include "windows/control/month_card_form3.h"
#include "windows/control/new_role_form.h"
#include "windows/items/command_panel_lists.h"
#include "world/own/role.h"

namespace {

enum class TLoginAnswer { PasswordThenCreate, Create, PasswordThenEnter, Character };

// An accepted login reply: the session seed, then the character's name or
// one of the three markers, then the rest laid out by which of them it is.
struct TAcceptedLogin {
  std::string Seed;
  std::string Text;
  TLoginAnswer Answer = TLoginAnswer::Character;
  std::array<uint8_t, 7> Values{};  // base attributes (markers A, B) or the login bytes
  std::string LoginText;            // marker C and a name
  int32_t OwnId = 0;
  std::optional<uint8_t> ServerKind;
};

TLoginAnswer LoginAnswerOf(std::string_view Text) {
  if (Text == protocol::kLoginMarkerPasswordThenCreate) return TLoginAnswer::PasswordThenCreate;
  if (Text == protocol::kLoginMarkerCreate) return TLoginAnswer::Create;
  if (Text == protocol::kLoginMarkerPasswordThenEnter) return TLoginAnswer::PasswordThenEnter;
  return TLoginAnswer::Character;
}

std::array<uint8_t, 7> LoginSevenBytes(TPayloadReader& In) {
  std::array<uint8_t, 7> out{};
  for (uint8_t& b : out) b = In.Byte();
  return out;
}

// The own id from the bytes present of its four (4, 2 or 1 of them, low
// byte first; another count reads as 0); an id of 2^31 or more does not fit.
int32_t LoginOwnIdFrom(TPayloadReader& In) {
  const std::string bytes = In.Text(In.Left() < 4 ? In.Left() : 4);
  return vd::Narrow<int32_t>(LEStrToUInt(bytes));
}

// Everything of an accepted reply (result byte at 0 not zero).
TAcceptedLogin ReadAcceptedLogin(const std::string& Payload) {
  TPayloadReader in(Payload, 1);
  TAcceptedLogin r;
  r.Seed = in.Text(4);
  r.Text = in.LText();
  r.Answer = LoginAnswerOf(r.Text);
  if (r.Answer == TLoginAnswer::PasswordThenCreate || r.Answer == TLoginAnswer::Create) {
    // An unused text, then the base attributes, the own id, one byte not
    // read and the server kind.
    in.LText();
    const size_t s = in.Pos();
    r.Values = LoginSevenBytes(in);
    r.OwnId = LoginOwnIdFrom(in);
    if (Payload.size() - s > 12) r.ServerKind = in.ByteAt(s + 12);
  } else {
    // The login text, the login bytes, the own id and the server kind.
    const size_t rest = in.Pos();
    r.LoginText = in.LText();
    const size_t a = r.LoginText.size();
    r.Values = LoginSevenBytes(in);
    r.OwnId = LoginOwnIdFrom(in);
    if (Payload.size() - rest > a + 13) r.ServerKind = in.ByteAt(rest + a + 12);
  }
  return r;
}

// The close action of the refusals the player can correct.
void BackToLoginForm() {
  if (vr_LoginForm) vr_LoginForm->ResetAndUnlock();
}

void BackToRealNameForm() {
  if (vr_MonthCardForm3) vr_MonthCardForm3->Open();
}

// Closes the legal-name window and lets it go (freed with the next queue pass).
void ForgetRealNameForm() {
  Tvr_MonthCardForm3* form = vr_MonthCardForm3;
  if (!form) return;
  vr_MonthCardForm3 = nullptr;
  form->Close();
  if (MenuHandler)
    MenuHandler->QueueFree(form);
  else
    delete form;
}

void ShowFirstPasswordForm(Tvr_LoginForm* LoginForm) {
  if (LoginForm) {
    if (MenuHandler)
      MenuHandler->SetFormVisible(LoginForm, false);
    else
      LoginForm->SetVisible(false);
  }
  if (!vr_DarkCodeForm) return;
  if (MenuHandler)
    MenuHandler->SetFocus(vr_DarkCodeForm->Editors[0]);
  else
    vr_DarkCodeForm->SetVisible(true);
}

}  // namespace

void Tvr_StageCtrl::ShowLoginMessage(const std::string& Text, const std::function<void()>& OnClose) {
  handler_kit::MessageThen(Text, OnClose);
}

void Tvr_StageCtrl::SetServerKind(uint8_t Kind, bool ForCreation) {
  if (!Form1) return;
  std::array<bool, 4>& kinds = Form1->FServerKind;
  if (ForCreation) {
    // Kinds 2..4 have their own flag; every other value sets the first.
    if (Kind >= 2 && Kind <= 4)
      kinds[Kind - 1] = true;
    else
      kinds[0] = true;
  } else if (Kind >= 1 && Kind <= 4) {
    kinds[Kind - 1] = true;
  }
}

void Tvr_StageCtrl::ClearSessionTables() {
  // The tables the event messages fill during a session: the cross-server
  // games, the cross-server ranking, the other servers' titles and arts, the
  // attribute and ancient weapons, the box-opening ranking and the faction
  // battle's kill board. A new login starts them empty, so that nothing of
  // the character or server before shows until the server sends them again.
  ClearZADTables();
  if (vr_Role1) vr_Role1->KillBoard = {};
  AttributeWeaponTable = {};
  AncientWeaponTable = {};
  KeyKingRanking = {};
  KeyKingRankingByte = 0;
}

// -- Code 1: the login reply -------------------------------------------------------

void Tvr_StageCtrl::RefuseLogin(uint8_t Reason) {
  Connecting = false;
  if (LoginForm) LoginForm->FLastLoginResult = Reason;
  auto back = [this](const std::string& Text) { ShowLoginMessage(Text, BackToLoginForm); };
  auto quit = [this](const std::string& Text) {
    FSessionEnding = true;
    ShowQuitMessage(Text);
  };
  // The server closes the account's session: the connection ends at once.
  auto endNow = [this](const std::string& Text) {
    FSessionEnding = true;
    FCommute->Disconnect();
    ShowQuitMessage(Text);
  };
  switch (Reason) {
    case 1:
      back(GBK("账号登录错误"));
      break;
    case 2:
      back(GBK("用户名不存在"));
      break;
    case 3:
      back(GBK("账号或密码太简单,请重新输入"));
      break;
    case 7:
      OpenRealNameForm();
      break;
    case 8:
      back(GBK("密码错误"));
      break;
    case 11:
      quit(GBK("帐号密码错误"));
      break;
    case 15:
      back(GBK("帐号已有人使用"));
      break;
    case 16:
      back(GBK("账号封停,不能登录"));
      break;
    case 17:
      back(GBK("同一ip登陆帐号数超过阀值"));
      break;
    case 20:
      quit(GBK("客户端版本与服务器版本不匹配！"));
      break;
    case 25:
      quit(GBK("连接不到服务器"));
      break;
    case 30:
      back(GBK("连接不到服务器"));
      break;
    case 50:
      // The legal name was accepted: the login's own answer follows, and
      // the wait for it is timed like the login's.
      Connecting = true;
      ConnectStartTick = FrameTick;
      ForgetRealNameForm();
      break;
    case 51:
    case 55:
      ShowLoginMessage(GBK("您所提供的认证资讯不规范"), BackToRealNameForm);
      break;
    case 56:
      ShowLoginMessage(GBK("身份证信息已被注册"), BackToRealNameForm);
      break;
    case 52:
      endNow(GBK("很抱歉，您属于未成年人，无法继续游戏，游戏即将结束。请您好好学习，天天向上。"));
      break;
    case 53:
      endNow(GBK("账号信息错误"));
      break;
    case 54:
      endNow(GBK("您已有身份证信息"));
      break;
    default:
      break;  // other reasons show nothing
  }
}

void Tvr_StageCtrl::HandleLoginResult(const std::string& payload) {
  const TPayloadReader in(payload);
  if (in.ByteAt(0) == 0) {
    const uint8_t reason = in.ByteAt(1);
    if (vr_Cursor) vr_Cursor->SetKind(0);
    RefuseLogin(reason);
    return;
  }
  // An accepted reply of three bytes carries nothing to act on.
  if (payload.size() == 3) {
    if (vr_Cursor) vr_Cursor->SetKind(0);
    return;
  }
  const TAcceptedLogin reply = ReadAcceptedLogin(payload);
  if (vr_Cursor) vr_Cursor->SetKind(0);

  ForgetRealNameForm();
  ClearSessionTables();
  // The transport took the seed from the handshake already; the reply's own
  // copy is the one the session keeps.
  FCommute->DeriveHeaderPosition(reply.Seed);
  Connecting = false;
  // The accepted login begins a new session: an end told before it (the
  // expired-account kick, whose recharge goes on over the same connection)
  // must not silence the disconnects of this one.
  Kicked = false;
  FSessionEnding = false;
  // The login is accepted: the keep-alive runs from now on.
  if (Ping) {
    Ping->Enabled = true;
    Ping->Restart();
  }

  switch (reply.Answer) {
    case TLoginAnswer::PasswordThenCreate:
    case TLoginAnswer::Create:
      FCreationValues = reply.Values;
      OwnId = reply.OwnId;
      if (reply.ServerKind) SetServerKind(*reply.ServerKind, true);
      if (reply.Answer == TLoginAnswer::Create) {
        // On to the new-character stage.
        LeaveStage();
      } else {
        FSetPasswordThenCreate = true;
        ShowFirstPasswordForm(LoginForm);
      }
      break;
    case TLoginAnswer::PasswordThenEnter:
      // Bound for the game, which draws no login backdrop: the login stage
      // frees it when it ends. A new character keeps it for its own stage.
      KeepBackdrop = true;
      FLoginText = reply.LoginText;
      FLoginBytes = reply.Values;
      OwnId = reply.OwnId;
      if (reply.ServerKind) SetServerKind(*reply.ServerKind, false);
      FSetPasswordThenEnter = true;
      ShowFirstPasswordForm(LoginForm);
      break;
    case TLoginAnswer::Character:
      KeepBackdrop = true;
      if (vr_MsgSender) {
        // A data file that cannot be read leaves both reports unsent; the
        // character is still asked for, so the login does not stop here.
        try {
          const std::string second = BuildFileChecksums(2), first = BuildFileChecksums(1);
          vr_MsgSender->SendCommand116(2, second);
          vr_MsgSender->SendCommand116(1, first);
        } catch (const EFileOpenError& e) {
          WriteErrorLog(std::string("login: data-file checksums not reported: ") + e.what());
        }
      }
      EnterGame(1, std::string());
      NextStage = 3;
      FEnteringGame = true;
      FRoleName1 = reply.Text;
      SlotCount = 1;
      FLoginText = reply.LoginText;
      FLoginBytes = reply.Values;
      OwnId = reply.OwnId;
      if (reply.ServerKind) SetServerKind(*reply.ServerKind, false);
      break;
  }
}

// -- Code 22: the password reply ---------------------------------------------------

void Tvr_StageCtrl::HandlePasswordResult(const std::string& payload) {
  const TPayloadReader in(payload);
  const bool firstSetting = FSetPasswordThenCreate || FSetPasswordThenEnter;
  switch (in.ByteAt(0)) {
    case 0:
      if (firstSetting)
        ShowQuitMessage(GBK("第一次设定密码失败，游戏即将结束"));
      else
        handler_kit::Notice(GBK("更改密码失败"));
      break;
    case 1:
      // The first setting is over once it succeeded: a later password change
      // in the game must not repeat its step.
      if (FSetPasswordThenCreate) {
        FSetPasswordThenCreate = false;
        LeaveStage();
      } else if (FSetPasswordThenEnter) {
        FSetPasswordThenEnter = false;
        EnterGame(1, std::string());
        NextStage = 3;
        FEnteringGame = true;
      } else {
        handler_kit::Notice(GBK("更改密码成功"));
      }
      break;
    case 2:
      // The final confirmation: the login password, the new password and the
      // new second code, which are not kept after it.
      if (vr_MsgSender) vr_MsgSender->SendChangePassword(Password, NewPassword, SecondCode);
      SecureClear(Password);
      SecureClear(NewPassword);
      SecureClear(SecondCode);
      break;
    case 3:
      ShowQuitMessage(GBK("设定暗码失败，游戏即将结束"));
      break;
    case 4:
      ShowQuitMessage(GBK("设定暗密码与原先暗密码相同,请重新设定"));
      break;
    case 5:
      ShowQuitMessage(GBK("设定密码与原先密码相同,请重新设定"));
      break;
    default:
      break;
  }
}

// -- Code 37: the name check of a new character -----------------------------------

void Tvr_StageCtrl::HandleNewRoleResult(const std::string& payload) {
  const TPayloadReader in(payload);
  const uint8_t taken = in.ByteAt(0);
  if (MenuHandler) MenuHandler->SetModal(false, nullptr);
  if (taken != 0) {
    handler_kit::Message(GBK("此名字已有人使用"));
    if (vr_NewRoleForm) vr_NewRoleForm->FSent = false;
    return;
  }
  if (!vr_NewRoleForm) return;
  EnterGame(ChosenSlot, vr_NewRoleForm->BuildCreatePayload());
}

// -- Code 54: the deletion of a character -----------------------------------------

void Tvr_StageCtrl::HandleDeleteRoleResult(const std::string& payload) {
  const TPayloadReader in(payload);
  switch (in.ByteAt(0)) {
    case 1:
      handler_kit::MessageThen(GBK("删除角色成功，游戏即将结束"), Tvr_CommandForm::DeleteRoleDone);
      break;
    case 2:
      handler_kit::Notice(GBK("删除角色失败"));
      break;
    default:
      break;
  }
}

// -- Code 3 ----------------------------------------------------------------------

void Tvr_StageCtrl::IgnoreCode3(const std::string&) {}

#include "windows/control/sys_form.h"

#include <functional>

#include "app/game_set.h"
#include "app/stage_ctrl.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/channel_form.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/new_info_form.h"
#include "ui/note_form.h"
#include "ui/note_form2.h"
#include "ui/ok_cancel_form.h"
#include "ui/widget_canvas.h"
#include "windows/control/character_windows.h"
#include "windows/control/chg_passwd_form.h"
#include "windows/control/option_settings_form.h"

namespace {

using namespace character_windows;

struct TSysMenuRow {
  int32_t Column;  // 0 left, 1 right
  int32_t Row;     // 0..4
  const char* Traditional;
  const char* Simplified;
};

// By button id: online time, password, help, music, channels, sound effects,
// clear log, special settings, screen chat, quit.
constexpr TSysMenuRow kSysMenuRows[Tvr_SysForm::kMenuButtons] = {
    {0, 0, "sys002", "add031s"}, {1, 0, "sys008", "add037s"}, {0, 1, "sys004", "add033s"}, {1, 1, "sys010", "add039s"},
    {0, 2, "sys006", "add035s"}, {1, 2, "sys007", "add036s"}, {0, 3, "sys003", "add032s"}, {1, 3, "sys011", "add040s"},
    {0, 4, "sys005", "add034s"}, {1, 4, "sys009", "add038s"},
};

// The window made once by its first opener and registered.
template <class T>
T& SysMenuWindowOnce(T*& Global) {
  if (!Global) {
    Global = new T();
    if (MenuHandler) MenuHandler->RegisterForm(Global);
  }
  return *Global;
}

}  // namespace

Tvr_SysForm::Tvr_SysForm() {
  SetBounds(150, 30, 523, 458);
  Visible = 0;
  Picture = WidgetCanvas().PictureId("sys001");
  const bool simplified = IsSimplifiedChinese(false);
  const std::array<std::function<void()>, kMenuButtons> actions = {
      [this] { ShowOnlineTime(); }, [this] { ChangePassword(); },      [this] { OpenHelp(); },
      [this] { ToggleMusic(); },    [this] { OpenChannelSettings(); }, [this] { ToggleSoundEffects(); },
      [this] { ClearChatLog(); },   [this] { OpenSpecialSettings(); }, [this] { ToggleScreenChat(); },
      [this] { AskQuit(); },
  };
  for (int32_t i = 0; i < kMenuButtons; ++i) {
    const TSysMenuRow& row = kSysMenuRows[i];
    auto* b = MakeChild<Tvr_DoCloseButton>(this);
    b->Id = i;
    b->SetBounds(row.Column == 0 ? 100 : 282, 103 + 57 * row.Row, 140, 30);
    b->Picture = WidgetCanvas().PictureId(simplified ? row.Simplified : row.Traditional);
    b->OnClick = actions[static_cast<size_t>(i)];
    FButtons[static_cast<size_t>(i)] = b;
  }
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->SetBounds(432, 70, 16, 16);
  FCloseButton->Picture = WidgetCanvas().PictureId("cls002");
  FCloseButton->OnClick = [this] { AfterAction(); };
}

void Tvr_SysForm::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
}

void Tvr_SysForm::Paint(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
}

void Tvr_SysForm::AfterAction() {
  CancelBattleTargeting();
}

void Tvr_SysForm::ShowOnlineTime() {
  // Units of 75 seconds; the product is taken in 64 bits so a long account
  // never wraps into a negative time.
  const int64_t seconds = static_cast<int64_t>(vr_StageCtrl ? vr_StageCtrl->FPlayTime : 0) * 75;
  const int64_t hours = seconds / 3600, minutes = seconds % 3600 / 60;
  if (vr_MessageForm)
    vr_MessageForm->ShowMessage(GBK("累计上线时间：") + std::to_string(hours) + GBK("小时") + std::to_string(minutes) +
                                GBK("分"));
  AfterAction();
}

void Tvr_SysForm::ChangePassword() {
  if (CurrentMap() == 1802) {
    Notice(GBK("狱中不能使用任何指令"));
  } else {
    SysMenuWindowOnce(vr_ChgPasswdForm).Open();
  }
  AfterAction();
}

void Tvr_SysForm::OpenHelp() {
  OpenNewInfoForm();
  AfterAction();
}

void Tvr_SysForm::ToggleMusic() {
  if (vr_GameSet) {
    vr_GameSet->SetMusicOn(vr_GameSet->MusicOn ? 0 : 1);
    Notice(vr_GameSet->MusicOn ? GBK("音乐打开") : GBK("音乐关闭"));
  }
  AfterAction();
}

void Tvr_SysForm::OpenChannelSettings() {
  SysMenuWindowOnce(vr_ChannelForm).Show();
  AfterAction();
}

void Tvr_SysForm::ToggleSoundEffects() {
  if (vr_GameSet) {
    vr_GameSet->SetSoundOn(vr_GameSet->SoundOn ? 0 : 1);
    Notice(vr_GameSet->SoundOn ? GBK("音效打开") : GBK("音效关闭"));
  }
  AfterAction();
}

void Tvr_SysForm::ClearChatLog() {
  if (vr_NoteForm) vr_NoteForm->ClearHistory();
  Notice(GBK("荧幕对话清除"));
  AfterAction();
}

void Tvr_SysForm::OpenSpecialSettings() {
  SysMenuWindowOnce(vr_SpecialForm).Open();
  AfterAction();
}

void Tvr_SysForm::ToggleScreenChat() {
  if (vr_GameSet) {
    vr_GameSet->ScreenChat = vr_GameSet->ScreenChat ? 0 : 1;
    const uint8_t on = vr_GameSet->ScreenChat;
    // The history of both logs is what shows the chat lines on the screen;
    // the message log's frame (its background and ticker) follows the switch.
    if (vr_NoteForm) {
      vr_NoteForm->FHistoryShown = on;
      vr_NoteForm->FFramed = on;
    }
    if (vr_NoteForm2) vr_NoteForm2->FHistoryShown = on;
    Notice(on ? GBK("荧幕对话打开") : GBK("荧幕对话关闭"));
  }
  AfterAction();
}

void Tvr_SysForm::AskQuit() {
  if (vr_ConfirmForm)
    vr_ConfirmForm->Confirm(0, GBK("确定要离开游戏？"), [this](bool OK, int32_t Tag) { QuitAnswered(OK, Tag); });
  AfterAction();
}

void Tvr_SysForm::QuitAnswered(bool OK, int32_t) {
  if (!OK) return;
  // The announcement goes out before the transport closes; ExitGame marks the
  // controller as quitting first, so the disconnect it causes ends nothing
  // more, then disconnects and closes the main form.
  if (vr_StageCtrl) vr_StageCtrl->QuitRequested = true;
  if (vr_MsgSender) vr_MsgSender->SendLogout();
  if (vr_StageCtrl)
    vr_StageCtrl->ExitGame();
  else
    CloseMainForm();
}

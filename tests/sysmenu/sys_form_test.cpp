// The system menu's ten choices.
#include <gtest/gtest.h>

#include "platform/audio_capture.h"
#include "platform/code_page.h"
#include "platform/host.h"
#include "resources/sound_form.h"
#include "support/archive_writer.h"
#include "support/own_value_messages.h"
#include "support/sys_menu_world.h"
#include "support/wav_writer.h"
#include "ui/channel_form.h"
#include "ui/note_form2.h"
#include "windows/control/chg_passwd_form.h"
#include "windows/control/option_settings_form.h"
#include "windows/control/set_back_music_form.h"

namespace {

using vdtest::SysMenuWorld;

// Exercises the choices of the system menu, by a click on a menu button in one test and by calling
// the menu's methods in the others. The effects are read from the message form, the notices, the
// options, the battle command state and the quit flags. Windows, sound and quit requests live in
// globals that outlast a test, so tests that touch them end by unregistering, freeing or resetting
// what they used.
class SysFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.MakeWindows();
    w.OnMap(1000);
    menu = vr_SysForm;
  }
  // Screen centre of menu button i.
  TPoint ButtonPoint(int32_t i) const {
    const Tvr_GrBasic* b = menu->FButtons[static_cast<size_t>(i)];
    const TPoint o = menu->GetClientOrigin();
    // Left and Top count from the menu's client area, so its screen origin is added. Taking the
    // live position keeps the point right wherever the menu stands.
    return TPoint{o.X + b->Left + b->Width / 2, o.Y + b->Top + b->Height / 2};
  }

  SysMenuWorld w;
  // Borrowed from vr_SysForm once MakeWindows has run; the fixture does not free it.
  Tvr_SysForm* menu = nullptr;
};

// A click does not act at once: the menu stays up while the pressed frame lasts, and the fourteen
// frames below let it run out. The 100 units are 7,500 seconds, which is 2 hours and 300 seconds,
// hence 5 minutes.
TEST_F(SysFormTest, AChoiceHidesTheMenuFirstThenActs) {
  vdtest::ReceivePlayTime(100);  // 7,500 seconds
  w.ui.menus().SetFocus(menu);
  const TPoint p = ButtonPoint(0);
  w.ui.Click(p.X, p.Y);
  EXPECT_TRUE(menu->Visible);
  EXPECT_TRUE(w.messages.FShown.empty()) << "nothing before the pressed frame ends";
  w.ui.Frames(14);
  EXPECT_FALSE(menu->Visible);
  ASSERT_EQ(w.messages.FShown.size(), 1u);
  EXPECT_EQ(w.messages.FShown[0], GBK("累计上线时间：") + "2" + GBK("小时") + "5" + GBK("分"));
}

// A unit is 75 seconds, so 48 units make an hour. 47 units are 3,525 seconds, 58 minutes 45
// seconds, and the seconds are dropped. The largest count leaves 31 units over its full hours,
// 2,325 seconds or 38 minutes; multiplied out it passes 161 thousand million seconds, far beyond
// 32 bits.
TEST_F(SysFormTest, OnlineTimeRoundsDownToWholeMinutes) {
  const struct {
    int32_t units;
    const char* text;
  } rows[] = {{0, "累计上线时间：0小时0分"},
              {47, "累计上线时间：0小时58分"},
              {48, "累计上线时间：1小时0分"},
              {2147483647, "累计上线时间：44739242小时38分"}};
  for (const auto& r : rows) {
    vdtest::ReceivePlayTime(r.units);
    menu->ShowOnlineTime();
    EXPECT_EQ(w.messages.FShown.back(), platform::Utf8ToGbk(r.text)) << r.units;
  }
}

// In jail the refusal comes before any window is made, so the global stays null. Elsewhere a
// second call must keep the first window, which the equal pointers show.
TEST_F(SysFormTest, PasswordChangeIsRefusedInJailAndOpensOnceElsewhere) {
  w.OnMap(1802);
  menu->ChangePassword();
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("狱中不能使用任何指令")});
  EXPECT_EQ(vr_ChgPasswdForm, nullptr);
  w.OnMap(1000);
  menu->ChangePassword();
  ASSERT_NE(vr_ChgPasswdForm, nullptr);
  Tvr_ChgPasswdForm* first = vr_ChgPasswdForm;
  EXPECT_TRUE(first->Visible);
  EXPECT_TRUE(w.ui.menus().IsRegistered(first));
  menu->ChangePassword();
  EXPECT_EQ(vr_ChgPasswdForm, first);
  // Unregister before delete, so that the manager never holds a freed form; then clear the global,
  // because its being set is what makes a later call reuse the window.
  w.ui.menus().UnregisterForm(first);
  delete first;
  vr_ChgPasswdForm = nullptr;
}

TEST_F(SysFormTest, SpecialAndChannelSettingsAreMadeOnce) {
  menu->OpenSpecialSettings();
  ASSERT_NE(vr_SpecialForm, nullptr);
  EXPECT_TRUE(vr_SpecialForm->Visible);
  Tvr_SpecialForm* special = vr_SpecialForm;
  menu->OpenSpecialSettings();
  EXPECT_EQ(vr_SpecialForm, special);
  menu->OpenChannelSettings();
  ASSERT_NE(vr_ChannelForm, nullptr);
  EXPECT_TRUE(vr_ChannelForm->Visible);
  // The list type is spelled out because the two pointers have different classes and no common
  // type would be deduced. Modality is released before each form is unregistered, and both happen
  // before the deletes.
  for (Tvr_GrBasic* f : std::initializer_list<Tvr_GrBasic*>{vr_SpecialForm, vr_ChannelForm}) {
    w.ui.menus().SetModal(false, nullptr);
    w.ui.menus().UnregisterForm(f);
  }
  delete vr_SpecialForm;
  vr_SpecialForm = nullptr;
  delete vr_ChannelForm;
  vr_ChannelForm = nullptr;
}

TEST_F(SysFormTest, MusicChosenTwiceReplaysTheKeptPiece) {
  platform::ScopedCaptureAudio audio;
  // Both archive entries hold the same samples; the checks tell the pieces apart by the name in
  // CurrentMusic alone.
  const std::string wav = vdtest::WavWriter().Fmt(1, 16, 22050).Data16({1, 2, 3, 4}).Build();
  w.dir.WriteFile("Sound\\Sound3.mrg", vdtest::ArchiveWriter().Add("kept1", wav).Add("BAK001", wav).Build());
  CreateSoundForm();
  w.options.SetMusicOn(1);
  BackMusicKept = 1;
  BackMusicName = "kept1";
  // Plays a piece other than the kept one, so that switching music off and on can show which of
  // the two comes back.
  PlayMusic("BAK001");
  ASSERT_EQ(CurrentMusic, "BAK001");

  menu->ToggleMusic();
  EXPECT_EQ(w.options.MusicOn, 0);
  EXPECT_EQ(CurrentMusic, "");
  menu->ToggleMusic();
  EXPECT_EQ(w.options.MusicOn, 1);
  EXPECT_EQ(CurrentMusic, "kept1") << "the kept piece, not what played before";
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("音乐关闭"), GBK("音乐打开")}));
  BackMusicKept = 0;
  BackMusicName.clear();
  FreeSoundForm();
}

TEST_F(SysFormTest, SoundEffectsScreenChatAndTheLogClear) {
  Tvr_NoteForm2 log2;
  vr_NoteForm2 = &log2;
  w.options.SoundOn = 1;
  menu->ToggleSoundEffects();
  EXPECT_EQ(w.options.SoundOn, 0);
  menu->ToggleSoundEffects();
  EXPECT_EQ(w.options.SoundOn, 1);

  // The screen-dialogue switch: the log's history and frame follow it, the
  // options file keeps it (option byte 59, at 52), the show-names option
  // (option byte 64, at 57) is not touched.
  const uint8_t names = w.options.Special(TSpecialOption::ShowNames);
  menu->ToggleScreenChat();
  EXPECT_EQ(w.options.ScreenChat, 0);
  EXPECT_EQ(w.w.noteForm.FHistoryShown, 0);
  EXPECT_EQ(w.w.noteForm.FFramed, 0);
  EXPECT_EQ(log2.FHistoryShown, 0);
  // Saved while the switch is off and used again near the end: its first 492 bytes are applied
  // after the switch is back on, so the 0 read then must come from the saved block.
  const std::string off = w.options.BuildOptionsFile();
  EXPECT_EQ(off[52], 0);
  EXPECT_EQ(w.options.Special(TSpecialOption::ShowNames), names);
  menu->ToggleScreenChat();
  EXPECT_EQ(w.options.ScreenChat, 1);
  EXPECT_EQ(w.w.noteForm.FHistoryShown, 1);
  EXPECT_EQ(w.w.noteForm.FFramed, 1);
  EXPECT_EQ(log2.FHistoryShown, 1);
  EXPECT_EQ(w.options.BuildOptionsFile()[52], 1);
  // The saved switch comes back with the options block.
  w.options.ApplyBlock1(off.substr(0, 492));
  EXPECT_EQ(w.options.ScreenChat, 0);

  // Puts a line in the log first, since clearing an empty log would prove nothing.
  w.w.noteForm.AddLine(GBK("一行"), 12, -1, false);
  ASSERT_GT(w.w.noteForm.FMessageCount, 0);
  menu->ClearChatLog();
  EXPECT_EQ(w.w.noteForm.FMessageCount, 0);
  // The notices of the whole test are compared at once, so their order matters as well as their
  // text.
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("音效关闭"), GBK("音效打开"), GBK("荧幕对话关闭"),
                                                   GBK("荧幕对话打开"), GBK("荧幕对话清除")}));
  vr_NoteForm2 = nullptr;
}

// The quit request is a global of the platform layer, so it is cleared before the test and again
// after it. Cancel sends nothing and sets no flag. OK sends one message of a single byte with the
// value 5, marks the stage as quitting and asks the platform to end.
TEST_F(SysFormTest, QuitOkEndsTheProgramCancelLeavesTheGame) {
  platform::ClearQuitRequest();
  menu->AskQuit();
  EXPECT_TRUE(w.confirm.Visible);
  w.confirm.CancelClick();
  EXPECT_FALSE(platform::QuitRequested());
  EXPECT_TRUE(w.Take().empty());
  EXPECT_FALSE(w.w.stage.Quitting());
  EXPECT_FALSE(w.w.stage.QuitRequested);

  menu->AskQuit();
  w.confirm.OkClick();
  EXPECT_TRUE(w.w.stage.Quitting()) << "the disconnect that follows ends nothing more";
  EXPECT_TRUE(w.w.stage.QuitRequested);
  EXPECT_EQ(w.Take(), std::vector<std::string>{std::string(1, 5)});
  EXPECT_TRUE(platform::QuitRequested());
  platform::ClearQuitRequest();
}

TEST_F(SysFormTest, EveryChoiceCancelsABattleTargeting) {
  w.StartBattle();
  // A poison armed and waiting for its target: each choice drops it.
  const auto armed = [&] {
    w.battle->Command.CommandMode = 5;
    w.battle->Command.CommandBarLevel = 1;
    w.battle->AutoActWanted = 0;
  };
  const auto cancelled = [&] {
    return w.battle->Command.CommandMode == 0 && w.battle->Command.CommandBarLevel == 0 && w.battle->AutoActWanted == 1;
  };
  armed();
  menu->ClearChatLog();
  EXPECT_TRUE(cancelled());
  armed();
  menu->ToggleSoundEffects();
  EXPECT_TRUE(cancelled());
  armed();
  // Called by itself, without a choice around it, and it gives the same reset.
  menu->AfterAction();
  EXPECT_TRUE(cancelled());
}

}  // namespace

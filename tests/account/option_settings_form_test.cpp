// The special settings window: what a click toggles (and what a click beside
// a text does not), the options with a behaviour of their own (21, 22, 23,
// 26, 30), request 36 with its twelve pairs, and the options written back.
#include "windows/control/option_settings_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/form1.h"
#include "app/game_set.h"
#include "features/family/marn_child_menu.h"
#include "platform/code_page.h"
#include "support/account_world.h"
#include "support/payload_builder.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/widget_colours.h"

namespace {

using O = TSpecialOption;

class SpecialFormTest : public ::testing::Test {
 protected:
  // FullScreen is a global that Open reads and OK can change, so it is reset both before and after
  // each test to keep one test's display mode out of the next.
  void SetUp() override { FullScreen = false; }
  void TearDown() override { FullScreen = false; }
  Tvr_SpecialForm& Open() {
    Tvr_SpecialForm& form = env.Make(vr_SpecialForm);
    form.Open();
    env.ui.Frame();
    return form;
  }
  // A click inside option n's area, a few pixels from its left edge.
  void ClickOption(Tvr_SpecialForm& form, int32_t n) {
    // Options are numbered row by row in two columns, odd ones on the left. Columns are 110 pixels
    // apart and rows 20: option 22 has c = 1 and r = 10, so the click lands at (134, 230).
    const int32_t c = (n - 1) % 2, r = (n - 1) / 2;
    env.ClickAt(form, 24 + 110 * c, 30 + 20 * r);
  }
  // Returns the bytes of the request when exactly one went out, otherwise an empty string. Callers
  // that index into the result must check its size first.
  std::string PressOk(Tvr_SpecialForm& form) {
    env.Press(form.OkButton);
    const auto sent = env.Take();
    return sent.size() == 1 ? sent[0] : std::string();
  }
  vdtest::AccountWorld env;
};

TEST_F(SpecialFormTest, OpenLoadsTheStoredOptionsAndIsModal) {
  env.gameSet.SetSpecial(O::AcceptSparring, 1);
  env.gameSet.SetSpecial(O::NpcSpecialSkills, 0);
  env.gameSet.SetSpecial(O::MessageSwitch, 1);
  env.gameSet.SetSpecial(O::HqLightEffects, 1);
  // Has to be set before Open, because option 23 and its label are taken from this global and not
  // from a stored option.
  FullScreen = true;
  Tvr_SpecialForm& form = Open();
  EXPECT_EQ(form.FOptions[1], 1);
  EXPECT_EQ(form.FOptions[22], 0);
  EXPECT_EQ(form.FOptions[27], 1) << "option 27 is the message switch";
  EXPECT_EQ(form.FOptions[32], 1);
  EXPECT_EQ(form.FOptions[23], 1) << "the display mode of this start";
  EXPECT_EQ(form.FDisplayModeText, GBK("全萤幕模式"));
  EXPECT_EQ(env.ui.menus().FModalForm, &form);
  EXPECT_EQ(env.ui.menus().FFocus, form.OkButton);
}

// The points lie at or near the borders of the click areas: x 226 still belongs to the right
// column and 230 no longer does. None of these rows hits an option that opens another window, so
// the clicks can follow one another.
TEST_F(SpecialFormTest, ClicksToggleOnlyInsideTheClickAreas) {
  Tvr_SpecialForm& form = Open();
  struct Case {
    const char* name;
    int32_t x, y;
    int32_t option;  // 0: nothing toggles
  };
  const std::vector<Case> cases = {
      {"left column, first row", 21, 26, 1},
      {"right column, first row", 131, 26, 2},
      {"right edge of a right-column area", 226, 30, 2},
      {"beside a right-column text, past its area", 230, 30, 0},
      {"second row, left column", 60, 46, 3},
      {"left of every area", 10, 30, 0},
      {"right of every area", 250, 300, 0},
      {"last option", 140, 330, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto before = form.FOptions;
    env.ClickAt(form, c.x, c.y);
    // One comparison covers both directions: the expected option must differ from the snapshot and
    // the others must equal it. With option 0 no n matches, so nothing may have changed. Comparing
    // with the snapshot also lets option 2 be toggled twice.
    for (int32_t n = 1; n <= Tvr_SpecialForm::kOptionCount; ++n)
      EXPECT_EQ(form.FOptions[n] != before[n], n == c.option) << "option " << n;
    env.ui.Frame();
  }
}

// Switching option 21 on opens the shared prompt with its masked field. Confirming puts the
// password in capitals, stores it scrambled in the stage and opens the warning; the prompt must
// then be back to its plain field for the next user.
TEST_F(SpecialFormTest, OptionTwentyOneAsksThePasswordAndKeepsItScrambled) {
  Tvr_SpecialForm& form = Open();
  const int32_t asked = env.prompt->FAskCount;
  ClickOption(form, 21);
  ASSERT_EQ(env.prompt->FAskCount, asked + 1);
  EXPECT_EQ(env.prompt->FPrompt, GBK("请输入密码"));
  EXPECT_FALSE(env.prompt->Edit->Visible);
  EXPECT_TRUE(env.prompt->MaskedEdit->Visible);
  EXPECT_EQ(env.ui.menus().FFocus, env.prompt->MaskedEdit);
  env.Type("secret");
  env.prompt->Confirm();
  EXPECT_EQ(form.FOptions[21], 1);
  EXPECT_EQ(env.world.stage.ResumePassword, Tvr_StageCtrl::ScramblePassword("SECRET"));
  EXPECT_NE(env.world.stage.ResumePassword, "SECRET");
  // Scrambling a second time gives the password back, and the window's function and the stage's
  // must agree on this. Changing one without the other would break the reconnection password.
  EXPECT_EQ(Tvr_SpecialForm::ScrambleAutoConnectPassword(env.world.stage.ResumePassword), "SECRET")
      << "the stage unscrambles with the same key";
  EXPECT_EQ(env.choice->FTitle, GBK("！警告！")) << "the reconnection warning opened";
  EXPECT_TRUE(env.prompt->Edit->Visible);
  EXPECT_FALSE(env.prompt->MaskedEdit->Visible);
  EXPECT_TRUE(env.prompt->MaskedEdit->Text.empty()) << "the typed password is not kept in the prompt";

  // OK stores the switch in the options, which the reconnection reads (the
  // warning's own OK makes the window modal again).
  env.choice->CloseChoice();
  env.ui.menus().SetModal(true, &form);
  PressOk(form);
  EXPECT_EQ(env.gameSet.Special(O::AutoReconnect), 1);
}

// The text is set directly and the editor's length is set to 0, so the cut does not depend on
// typing. Of the twenty letters a to t the first sixteen remain, A to P in capitals.
TEST_F(SpecialFormTest, OptionTwentyOnePasswordIsCutToSixteen) {
  Tvr_SpecialForm& form = Open();
  ClickOption(form, 21);
  env.prompt->MaskedEdit->SetMaxLength(0);
  env.prompt->MaskedEdit->SetText("abcdefghijklmnopqrst");
  env.prompt->Confirm();
  EXPECT_EQ(env.world.stage.ResumePassword, Tvr_StageCtrl::ScramblePassword("ABCDEFGHIJKLMNOP"));
}

TEST_F(SpecialFormTest, OptionTwentyOneCancelledOrSwitchedOff) {
  // A recognisable password is stored beforehand, so both halves of the test can show that neither
  // cancelling nor switching off overwrites it.
  env.world.stage.ResumePassword = Tvr_StageCtrl::ScramblePassword("KEPT");
  Tvr_SpecialForm& form = Open();
  // On, then the prompt cancelled: the option is clear again.
  ClickOption(form, 21);
  env.Press(env.prompt->CancelButton);
  env.ui.Frames(15);
  EXPECT_FALSE(env.prompt->Visible);
  EXPECT_EQ(form.FOptions[21], 0);
  EXPECT_EQ(env.world.stage.ResumePassword, Tvr_StageCtrl::ScramblePassword("KEPT"));

  // Off asks nothing and keeps the stored password.
  form.FOptions[21] = 1;
  const int32_t asked = env.prompt->FAskCount;
  // The prompt had taken the modal place, so the window gets it back before the next click is sent
  // to it.
  env.ui.menus().SetModal(true, &form);
  ClickOption(form, 21);
  EXPECT_EQ(form.FOptions[21], 0);
  EXPECT_EQ(env.prompt->FAskCount, asked);
  EXPECT_EQ(env.world.stage.ResumePassword, Tvr_StageCtrl::ScramblePassword("KEPT"));
}

// The request is the byte 36 followed by pairs of item and value, 1 for set and 2 for clear. Item
// 14 is reversed: option 22 set gives 2. So seven options are set here but six pairs carry a 1.
// The items do not run in numerical order, and the byte comparison fixes their sequence.
TEST_F(SpecialFormTest, RequestThirtySixCarriesTheTwelvePairsInOrder) {
  Tvr_SpecialForm& form = Open();
  // Set: 1, 3, 9, 17, 20, 22 (item 14: 2 when set), 25; the rest clear.
  for (int32_t n : {1, 3, 9, 17, 20, 22, 25}) form.FOptions[n] = 1;
  const std::string sent = PressOk(form);
  using vdtest::Bytes;
  EXPECT_EQ(sent, Bytes({36, 7, 1, 6, 2, 3, 1, 4, 2, 8, 1, 10, 2, 11, 1, 12, 2, 13, 1, 14, 2, 15, 1, 16, 2}));
}

TEST_F(SpecialFormTest, OptionTwentyTwoClearSendsItemFourteenWithOne) {
  Tvr_SpecialForm& form = Open();
  const std::string sent = PressOk(form);
  // One byte for the request and twelve pairs make 25. Item 14 is the tenth pair, so it starts at
  // 1 + 2 * 9 = 19 and its value is at 20. The ASSERT also stops the test before indexing an empty
  // result.
  ASSERT_EQ(sent.size(), 25u);
  EXPECT_EQ(static_cast<uint8_t>(sent[19]), 14);
  EXPECT_EQ(static_cast<uint8_t>(sent[20]), 1);
}

// Checks that OK writes changed options in both directions, 1 to 0 and 0 to 1, and leaves alone a
// stored option that the window does not show.
TEST_F(SpecialFormTest, OkWritesTheOptionsBack) {
  env.gameSet.SetSpecial(O::ShowNames, 1);
  env.gameSet.SetSpecial(O::CenterOwnMan, 0);
  env.gameSet.SetSpecial(O::AnimatedBallDraws, 1);
  Tvr_SpecialForm& form = Open();
  ClickOption(form, 5);   // names off
  ClickOption(form, 30);  // stored 1: the own man is not kept in the middle
  ClickOption(form, 27);  // the message switch (byte 83)
  PressOk(form);
  EXPECT_EQ(env.gameSet.Special(O::ShowNames), 0);
  EXPECT_EQ(env.gameSet.Special(O::CenterOwnMan), 1);
  EXPECT_EQ(env.gameSet.Special(O::MessageSwitch), 1);
  EXPECT_EQ(env.gameSet.Special(O::AnimatedBallDraws), 1) << "byte 82 is not the window's";
}

TEST_F(SpecialFormTest, CancelDropsTheChangesForTheNextOpen) {
  env.gameSet.SetSpecial(O::ShowNames, 1);
  Tvr_SpecialForm& form = Open();
  ClickOption(form, 5);
  env.Press(form.CancelButton);
  env.ui.Frames(15);
  EXPECT_FALSE(form.Visible);
  EXPECT_EQ(env.gameSet.Special(O::ShowNames), 1);
  EXPECT_TRUE(env.Take().empty());
  // The same window object is opened again. Open must load the stored options anew, otherwise the
  // cancelled change to option 5 would still be there.
  form.Open();
  EXPECT_EQ(form.FOptions[5], 1);
}

// For option 30 a stored 1 reads as off and is red, and a stored 0 reads as on and is dark. Option
// 2 then shows the usual sense, where 0 is off and red.
TEST_F(SpecialFormTest, OptionThirtyIsShownInverted) {
  Tvr_SpecialForm& form = Open();
  struct Case {
    uint8_t stored;
    const char* text;
    uint16_t colour;
  };
  for (const Case& c : {Case{1, "人物置中 关", 0xF800}, Case{0, "人物置中 开", 2113}}) {
    form.FOptions[30] = c.stored;
    // Moves the mouse off the option texts, since the option under it is drawn in the hover
    // colours and would fail the colour check.
    env.ui.Hover(5, 5);
    const int idx = env.ui.canvas().FirstIndexOfText(platform::Utf8ToGbk(c.text));
    ASSERT_GE(idx, 0) << c.text;
    EXPECT_EQ(env.ui.canvas().ops[static_cast<size_t>(idx)].fore, c.colour);
  }
  // Any other option: red while cleared, dark while set.
  form.FOptions[2] = 0;
  EXPECT_EQ(form.OptionText(2), GBK("接受参战 关"));
  EXPECT_EQ(form.OptionColour(2), 0xF800);
  form.FOptions[2] = 1;
  EXPECT_EQ(form.OptionColour(2), 2113);
}

TEST_F(SpecialFormTest, TheOptionUnderTheMouseIsDrawnOnTheHoverColour) {
  Tvr_SpecialForm& form = Open();
  form.FOptions[4] = 1;
  const TPoint o = form.GetClientOrigin();
  // Hover takes screen coordinates, hence the client origin. Option 4 is in the right column,
  // second row, so (140, 50) falls on its text. The option is set, yet the hover colour must win
  // over the dark one.
  env.ui.Hover(o.X + 140, o.Y + 50);  // option 4
  env.ui.Frame();
  const int idx = env.ui.canvas().FirstIndexOfText(GBK("加入队伍 开"));
  ASSERT_GE(idx, 0);
  EXPECT_EQ(env.ui.canvas().ops[static_cast<size_t>(idx)].fore, 31);
  EXPECT_EQ(env.ui.canvas().ops[static_cast<size_t>(idx)].back, 2016);
}

// Two clicks lead back to the starting mode, so OK shows no message and leaves FullScreen alone.
// One click changes the mode: the message appears once and the global becomes true.
TEST_F(SpecialFormTest, DisplayModeMessageOnlyWhenTheModeChanges) {
  struct Case {
    const char* name;
    int clicks;
    bool message;
    bool fullScreenAfter;
  };
  for (const Case& c : {Case{"toggled twice", 2, false, false}, Case{"toggled once", 1, true, true}}) {
    SCOPED_TRACE(c.name);
    // The loop shares one world and a row may leave the global changed, so every row starts again
    // from windowed mode before Open reads it.
    FullScreen = false;
    Tvr_SpecialForm& form = Open();
    const size_t shown = env.Shown().size();
    for (int i = 0; i < c.clicks; ++i) {
      env.ui.menus().SetModal(true, &form);
      ClickOption(form, 23);
    }
    // The label is checked before OK is pressed: it follows the clicks at once, an odd number of
    // them giving full screen.
    EXPECT_EQ(form.FDisplayModeText, c.clicks % 2 ? GBK("全萤幕模式") : GBK("视窗模式"));
    PressOk(form);
    EXPECT_EQ(env.Shown().size(), shown + (c.message ? 1 : 0));
    if (c.message) {
      EXPECT_EQ(env.Shown().back(), GBK("您的显示模式将会在下次执行时变更"));
    }
    EXPECT_EQ(FullScreen, c.fullScreenAfter);
    env.ui.Frames(15);
    env.ui.menus().SetModal(false, env.message.get());
  }
}

TEST_F(SpecialFormTest, MaterialFilterOpensTheChildWindowOnce) {
  Tvr_SpecialForm& form = Open();
  ClickOption(form, 26);
  ASSERT_NE(vr_ChildMenu, nullptr);
  EXPECT_EQ(vr_ChildMenu->FLayout, 9);
  EXPECT_TRUE(env.ui.menus().IsRegistered(vr_ChildMenu));
  EXPECT_TRUE(vr_ChildMenu->Visible);
  // Remembers the window made by the first click. Switching the option off and on again must reuse
  // it; a second object would leave the first without the global pointer to it.
  TMarn_ChildMenu* first = vr_ChildMenu;
  env.ui.menus().SetModal(true, &form);
  ClickOption(form, 26);  // off
  ClickOption(form, 26);  // on again, the window is still open
  EXPECT_EQ(vr_ChildMenu, first);
}

}  // namespace

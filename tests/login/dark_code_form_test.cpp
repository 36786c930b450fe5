// The first-password form: the four tests of OK in their order, the code
// test, the error picture that stands alone for 2 s, the keys, and request 88.
#include "windows/control/dark_code_form.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/settings.h"
#include "platform/code_page.h"
#include "support/login_stage.h"
#include "support/payload_builder.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/now_time.h"

namespace {

constexpr uint16_t kEnter = 13, kTab = 9;

// Holds one registered form per test. SetUp and TearDown go through Show and Drop, so a test can
// also call that pair itself to get a fresh form while env, with its stage and request queue,
// stays the same.
class DarkCodeFormTest : public ::testing::Test {
 protected:
  void SetUp() override { Show(); }
  void TearDown() override { Drop(); }
  void Show() {
    form = std::make_unique<Tvr_DarkCodeForm>();
    env.ui.menus().RegisterForm(form.get());
    env.ui.menus().SetFocus(form->Editors[0]);
    env.ui.Frame();
  }
  // The form leaves the menus before it is destroyed, so they keep no pointer to a freed form.
  // With no form the call does nothing.
  void Drop() {
    if (form) env.ui.menus().UnregisterForm(form.get());
    form.reset();
  }
  // Types the four texts, each ended by Enter (the last Enter is OK).
  void Fill(const std::array<std::string, 4>& texts) {
    // Focus is set only here: each of the first three Enters moves it on, so the texts land in
    // Editors[0] to Editors[3]. The editors are not emptied first, so this expects a newly made
    // form.
    env.ui.menus().SetFocus(form->Editors[0]);
    for (const std::string& t : texts) {
      env.Type(t);
      env.Key(kEnter);
    }
  }
  int32_t Pic(const char* name) { return env.ui.canvas().PictureId(name); }

  vdtest::LoginStage env;
  std::unique_ptr<Tvr_DarkCodeForm> form;
};

TEST_F(DarkCodeFormTest, TheFirstFailingTestPicksTheErrorPicture) {
  // Seven bytes long, so it is the blank and not the length that gets this text refused.
  const std::string blank = "abc def";
  struct Case {
    const char* name;
    std::array<std::string, 4> texts;
    const char* picture;  // nullptr: sent
  };
  // The first row breaks two rules, as both pairs differ, and must show the picture for the
  // passwords. Five bytes are refused and six pass, for either code. The last three rows must be
  // sent.
  const std::vector<Case> cases = {
      {"passwords differ", {"abcdef", "abcdeg", "123456", "654321"}, "pserrs"},
      {"second codes differ", {"abcdef", "abcdef", "123456", "123457"}, "dpserrs"},
      {"password too short", {"abcde", "abcde", "123456", "123456"}, "psscopes"},
      {"password with a blank", {blank, blank, "123456", "123456"}, "psscopes"},
      {"second code too short", {"abcdef", "abcdef", "12345", "12345"}, "dpsscops"},
      {"letter case alone differs", {"abcdef", "ABCDEF", "xyz123", "XYZ123"}, nullptr},
      {"double-byte characters pass", {GBK("密码中文"), GBK("密码中文"), "123456", "123456"}, nullptr},
      {"ten bytes pass", {"abcdefghij", "abcdefghij", "1234567890", "1234567890"}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fill(c.texts);
    // Taken for refused rows too, which proves nothing was queued and leaves the queue empty for
    // the next row.
    const auto sent = env.Take();
    if (c.picture) {
      EXPECT_TRUE(form->FErrorShown);
      EXPECT_EQ(form->FErrorPicture, Pic(c.picture));
      EXPECT_FALSE(form->FSent);
      EXPECT_TRUE(sent.empty());
    } else {
      EXPECT_FALSE(form->FErrorShown);
      EXPECT_TRUE(form->FSent);
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0][0], 88);
    }
    // FSent, the error state and the typed texts belong to the form, so the next row needs a new
    // one.
    Drop();
    Show();
  }
}

TEST_F(DarkCodeFormTest, TheTraditionalNamesOfTheErrorPictures) {
  ChineseType = 1;
  // SetUp made its form under the old setting, so it is replaced by one made with ChineseType at
  // 1. The same short second code gave "dpsscops" in the table test above.
  Drop();
  Show();
  Fill({"abcdef", "abcdef", "12345", "12345"});
  EXPECT_EQ(form->FErrorPicture, Pic("dpsscope"));
  // ChineseType is a global and would otherwise carry over into later tests.
  ChineseType = 0;
}

// Covers the character walk alone. Length is not its concern beyond the empty text: "abc" is valid
// here, though OK would refuse it as too short.
TEST_F(DarkCodeFormTest, IsValidCode) {
  struct Case {
    std::string text;
    bool valid;
  };
  const std::vector<Case> cases = {
      {"", false},
      {"abc", true},
      {"a b", false},
      {std::string("a\x01", 2), false},
      {std::string("\x80\x20", 2), true},  // the second byte of a pair is not looked at
      {std::string("ab\xB0", 3), true},    // a lead byte at the end ends the walk
  };
  for (const Case& c : cases) EXPECT_EQ(Tvr_DarkCodeForm::IsValidCode(c.text), c.valid) << c.text;
}

TEST_F(DarkCodeFormTest, OkSendsBothCodesOnceAndTheStageKeepsThem) {
  // The passwords differ only in case, which counts as equal. The expected values below therefore
  // hold one spelling each: lower case in the request, upper case in the stage.
  Fill({"newpass", "NEWPASS", "code12", "code12"});
  const auto sent = env.Take();
  ASSERT_EQ(sent.size(), 1u);
  // Upper-cased here, lower-cased by the request builder.
  EXPECT_EQ(sent[0], std::string(1, 88) + vdtest::PayloadBuilder().String16("newpass").String16("code12").Bytes());
  EXPECT_EQ(env.stage.NewPassword, "NEWPASS");
  EXPECT_EQ(env.stage.SecondCode, "CODE12");
  env.ui.Frames(20);
  env.Press(form->OkButton);
  EXPECT_TRUE(env.Take().empty()) << "a second OK does nothing";
}

TEST_F(DarkCodeFormTest, TheErrorPictureStandsAloneForTwoSeconds) {
  Fill({"abcdef", "abcdeg", "123456", "123456"});
  const int32_t error = Pic("pserrs");
  env.ui.Frame();
  // Alone: neither the form's picture nor its controls.
  EXPECT_EQ(env.ui.canvas().PicturesDrawn(error).size(), 1u);
  EXPECT_TRUE(env.ui.canvas().PicturesDrawn(Pic("xchgpss")).empty());
  EXPECT_TRUE(env.ui.canvas().PicturesDrawn(Pic("log011s")).empty());
  const auto at = env.ui.canvas().PicturesDrawn(error)[0];
  EXPECT_EQ(at.x, 100 + (591 - 400) / 2);
  EXPECT_EQ(at.y, 5 + (588 - 110) / 2);
  // Only the picture is hit: the OK button's place is not.
  const TRect ok = form->OkButton->ScreenRect();
  env.ui.Hover(ok.Left + 2, ok.Top + 2);
  EXPECT_EQ(env.ui.menus().HoverControl(), nullptr);
  env.ui.Hover(at.x + 5, at.y + 5);
  EXPECT_EQ(env.ui.menus().HoverControl(), form.get());

  // 2,000 ms after it appeared it is still there; the first draw after goes back.
  const uint32_t shown = form->FErrorTime;
  while (vr_NowTime - shown < Tvr_DarkCodeForm::kErrorShowMs) env.ui.Frame(10);
  EXPECT_TRUE(form->FErrorShown);
  // This step takes the picture's age past kErrorShowMs. The same frame must both clear the flag
  // and draw the form again, since no other frame runs before the checks.
  env.ui.Frame(10);
  EXPECT_FALSE(form->FErrorShown);
  EXPECT_EQ(env.ui.canvas().PicturesDrawn(Pic("xchgpss")).size(), 1u);
  EXPECT_EQ(form->Editors[0]->Text, "abcdef") << "the typed texts stay";
  EXPECT_EQ(form->Editors[1]->Text, "abcdeg");
}

TEST_F(DarkCodeFormTest, EnterAndTabWalkTheEditors) {
  for (size_t n = 0; n < 3; ++n) {
    env.ui.menus().SetFocus(form->Editors[n]);
    env.Key(kEnter);
    EXPECT_EQ(env.ui.menus().FFocus, form->Editors[n + 1]);
    env.ui.menus().SetFocus(form->Editors[n]);
    env.Key(kTab);
    EXPECT_EQ(env.ui.menus().FFocus, form->Editors[n + 1]);
  }
  // The loop's last pass left the focus in Editors[3], so this Tab starts there.
  env.Key(kTab);
  EXPECT_EQ(env.ui.menus().FFocus, form->Editors[0]) << "Tab in the last editor goes back";
  EXPECT_FALSE(form->FErrorShown);
  env.ui.menus().SetFocus(form->Editors[3]);
  env.Key(kEnter);
  EXPECT_TRUE(form->FErrorShown) << "Enter in the last editor is OK (empty codes are refused)";
}

}  // namespace

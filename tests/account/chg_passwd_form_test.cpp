// The password change window: the checks of the new password in their
// order, the emptied editors after a refusal, request 20, the keys, and the
// window that frees itself once the change was sent.
#include "windows/control/chg_passwd_form.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "support/account_world.h"
#include "support/payload_builder.h"
#include "ui/button.h"
#include "ui/editor.h"

namespace {

using vdtest::kEnterKey;
using vdtest::kTabKey;

class ChgPasswdFormTest : public ::testing::Test {
 protected:
  // A refused change leaves the window in place and Make hands out the same one, while a sent
  // change leads to a new one. Open empties the editors, so neither kind of row inherits text from
  // the one before.
  Tvr_ChgPasswdForm& Open() {
    Tvr_ChgPasswdForm& form = env.Make(vr_ChgPasswdForm);
    form.Open();
    env.ui.Frame();
    return form;
  }
  // Types old, new, again and code, each ended by Enter (the last is OK).
  void Fill(Tvr_ChgPasswdForm& form, const std::array<std::string, 4>& texts) {
    // Typing goes to the focused editor, so the walk has to begin at the old password.
    env.ui.menus().SetFocus(form.Editors[0]);
    for (const std::string& t : texts) {
      env.Type(t);
      env.Key(kEnterKey);
    }
  }
  vdtest::AccountWorld env;
};

TEST_F(ChgPasswdFormTest, NewPasswordRules) {
  const std::string dbcs = GBK("密码");
  struct Case {
    const char* name;
    std::string next, again;
    const char* refusal;  // nullptr: sent
  };
  // A byte outside printable ASCII is refused with the letters-or-digits notice; an empty password
  // or a differing repetition gets the other one. The repetition is compared without regard to
  // case, so "Secret9" matches "sECRET9". The control-byte text is joined from two pieces because
  // "\x01c" in one literal would be read as a single hex escape.
  const std::vector<Case> cases = {
      {"plain letters and digits", "abc123", "abc123", nullptr},
      {"a blank is a printable byte", "ab c1", "ab c1", nullptr},
      {"letter case alone differs", "Secret9", "sECRET9", nullptr},
      {"a double-byte character", dbcs + "12", dbcs + "12", "密码请用英文字母或数字"},
      {"a control byte", std::string("ab\x01") + "c", std::string("ab\x01") + "c", "密码请用英文字母或数字"},
      {"repetition differs", "abc123", "abc124", "新密码输入错误"},
      {"empty new password", "", "", "新密码输入错误"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tvr_ChgPasswdForm& form = Open();
    Fill(form, {"oldpw", c.next, c.again, "code1"});
    const auto sent = env.Take();
    if (c.refusal) {
      EXPECT_TRUE(sent.empty());
      ASSERT_FALSE(env.Notices().empty());
      EXPECT_EQ(env.Notices().back(), platform::Utf8ToGbk(c.refusal));
      EXPECT_EQ(vr_ChgPasswdForm, &form) << "the window stays";
      // Only the two new-password editors are emptied, so the player need not type the old
      // password and the code again.
      EXPECT_TRUE(form.Editors[1]->Text.empty());
      EXPECT_TRUE(form.Editors[2]->Text.empty());
      EXPECT_EQ(form.Editors[0]->Text, "oldpw") << "the old password stays";
      EXPECT_EQ(form.Editors[3]->Text, "code1") << "the second code stays";
    } else {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0][0], 20);
      EXPECT_EQ(vr_ChgPasswdForm, nullptr) << "the window frees itself";
    }
    env.ui.Frame();
  }
}

TEST_F(ChgPasswdFormTest, RequestTwentyCarriesOldNewAndCode) {
  Tvr_ChgPasswdForm& form = Open();
  // "Old Pw" becomes "OLD PW" in the window and "oldpw" in the request. "NewPw1" and "newpw1"
  // differ in case alone, so they count as equal.
  Fill(form, {"Old Pw", "NewPw1", "newpw1", "Code 2"});
  const auto sent = env.Take();
  ASSERT_EQ(sent.size(), 1u);
  // Upper-cased by the window, blanks removed and lower-cased by the builder.
  EXPECT_EQ(sent[0], vdtest::PayloadBuilder().Byte(20).String16("oldpw").String16("newpw1").String16("code2").Bytes());
  env.ui.Frame();
  EXPECT_EQ(vr_ChgPasswdForm, nullptr);
  // Only the address is compared. The window behind this reference is gone after the frame and
  // must not be read.
  EXPECT_FALSE(env.ui.menus().IsRegistered(&form)) << "freed with the queues";
}

TEST_F(ChgPasswdFormTest, EnterAndTabWalkTheEditorsAndOpenEmptiesThem) {
  Tvr_ChgPasswdForm& form = Open();
  EXPECT_TRUE(form.Visible);
  EXPECT_EQ(env.ui.menus().FFocus, form.Editors[0]);
  for (size_t n = 0; n < 3; ++n) {
    env.ui.menus().SetFocus(form.Editors[n]);
    env.Key(kTabKey);
    EXPECT_EQ(env.ui.menus().FFocus, form.Editors[n + 1]);
  }
  // The loop ends on the last editor, so one more Tab shows the wrap to the first.
  env.Key(kTabKey);
  EXPECT_EQ(env.ui.menus().FFocus, form.Editors[0]);
  env.Fill(form.Editors[0], "abc");
  env.Fill(form.Editors[3], "xyz");
  // Opening a window that is already visible must empty the editors as well.
  form.Open();
  for (Tvr_PasswdEditor* e : form.Editors) EXPECT_TRUE(e->Text.empty());
}

TEST_F(ChgPasswdFormTest, CancelHidesAndForgetsWhatWasTyped) {
  Tvr_ChgPasswdForm& form = Open();
  env.Fill(form.Editors[0], "oldpw");
  env.Fill(form.Editors[3], "code");
  env.Press(form.CancelButton);
  // The editors are emptied at the press itself, while the window is hidden only some frames
  // later.
  EXPECT_TRUE(form.Editors[0]->Text.empty());
  EXPECT_TRUE(form.Editors[3]->Text.empty());
  env.ui.Frames(15);
  EXPECT_FALSE(form.Visible) << "hidden after the pressed frame";
  EXPECT_EQ(vr_ChgPasswdForm, &form) << "kept for the next opening";
  EXPECT_TRUE(env.Take().empty());
}

}  // namespace

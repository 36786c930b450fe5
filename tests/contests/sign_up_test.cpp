// The contest sign-up result: the account and password shown in a modal
// window, and gone from it once it hides.
#include <gtest/gtest.h>

#include <string>

#include "platform/range_error.h"
#include "support/contest_payloads.h"
#include "support/contest_world.h"
#include "support/payload_builder.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "windows/social/join_race_form.h"

namespace contests_sign_up {

TEST(SignUp, ShowsTheAccountModalAndForgetsItWhenHidden) {
  vdtest::ContestWorld w;
  w.Receive169(vdtest::ContestSignUpPayload("acc0123456", "pw98765432"));
  ASSERT_NE(vr_JoinRaceForm, nullptr);
  Tvr_JoinRaceForm& f = *vr_JoinRaceForm;
  EXPECT_EQ(f.FAccountLabel->Caption, "acc0123456");
  EXPECT_EQ(f.FPasswordLabel->Caption, "pw98765432");
  EXPECT_EQ(w.ui.menus().FModalForm, &f);
  w.ui.Frame();
  EXPECT_TRUE(f.Visible);
  EXPECT_EQ(f.FAccountLabel->Left, 84);
  EXPECT_EQ(f.FPasswordLabel->Top, 76);

  w.ClickControl(*f.FOkButton);
  w.ui.Frames(15);  // past the pressed frame
  EXPECT_FALSE(f.Visible);
  EXPECT_EQ(w.ui.menus().FModalForm, nullptr);
  EXPECT_TRUE(f.FAccountLabel->Caption.empty());
  EXPECT_TRUE(f.FPasswordLabel->Caption.empty());

  // A second result reuses the window.
  w.Receive169(vdtest::ContestSignUpPayload("b", "c"));
  EXPECT_EQ(vr_JoinRaceForm, &f);
  EXPECT_EQ(f.FAccountLabel->Caption, std::string("b") + std::string(9, '\0'));
}

TEST(SignUp, AShortPayloadShowsNothing) {
  vdtest::ContestWorld w;
  EXPECT_THROW(w.Receive169(vdtest::Bytes({1, 'a', 'b'})), vd::RangeError);
  EXPECT_EQ(vr_JoinRaceForm, nullptr);
}

}  // namespace contests_sign_up

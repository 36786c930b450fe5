// The running client over the loopback gateway: the mail bird asks for the
// list (56 answered by 62), a row asks for its letter (58 answered by 70),
// and the letter's reply is written and sent (55, 255) byte by byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/economy/mail/keld_edit_mail_form.h"
#include "features/economy/mail/keld_list_mail_form.h"
#include "features/economy/mail/keld_read_mail_form.h"
#include "features/economy/mail/mail_archive.h"
#include "platform/files.h"
#include "support/mail_fixtures.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "ui/button.h"
#include "ui/keld_editor.h"
#include "ui/keld_list_box.h"
#include "windows/control/bird_button.h"
#include "windows/control/control_form.h"

namespace mail_gateway_test {

using vdtest::Bytes;
using vdtest::PayloadBuilder;

class MailGateway : public vdtest::ShellFixture {};

TEST_F(MailGateway, ListLetterAndReplyOverTheWire) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.TakeReceived();

  // Mail arrives: the bird lands; a click on it asks for the list.
  gw.SendMessage(63, PayloadBuilder().Int(0).Byte(1).Bytes());
  ASSERT_TRUE(FramesUntil([] { return vr_ControlForm->FBird->FFrame == Tvr_BirdButton::kLandedFrame; }));
  const TRect bird = vr_ControlForm->FBird->ClickRect();
  ClickAt((bird.Left + bird.Right) / 2, (bird.Top + bird.Bottom) / 2);
  EXPECT_EQ(AwaitRequests(gw, 56), std::vector<std::string>{Bytes({56})});
  gw.SendMessage(62, vdtest::MailListEntryBytes("Ann", 0, vdtest::MailTitleField("hello")));
  ASSERT_TRUE(FramesUntil([] { return vr_ListMailForm && vr_ListMailForm->Visible; }));
  EXPECT_EQ(vr_ControlForm->FBird->FMailWindow, 1);

  // The row's text asks for the letter.
  const TRect list = vr_ListMailForm->FMailList->ScreenRect();
  ClickAt(list.Left + 50, list.Top + 15);
  EXPECT_EQ(AwaitRequests(gw, 58), std::vector<std::string>{Bytes({58, 0})});
  gw.SendMessage(70, vdtest::MailContentEntryBytes("Ann", vdtest::MailTitleField("hello"), "how are you\r"));
  ASSERT_TRUE(FramesUntil([] { return vr_ReadMailForm && vr_ReadMailForm->Visible; }));
  EXPECT_EQ(vr_ControlForm->FBird->FMailWindow, 2);

  // The reply: a prefilled composer, the body typed, the letter sent.
  // (The test data has no button pictures to hit: the buttons are pressed.)
  vr_ReadMailForm->FReplyButton->OnClick();
  ASSERT_TRUE(FramesUntil([] { return vr_EditMailForm && vr_EditMailForm->Visible && !vr_ReadMailForm; }));
  EXPECT_EQ(vr_EditMailForm->FToEdit->Text, "Ann");
  Type("fine");
  Frame();
  host->SetLocalTime(vdtest::MailClockTime());
  vr_EditMailForm->FSendButton->OnClick();
  const std::vector<std::string> sent = AwaitRequests(gw, 55);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Bytes({55, 255, 1, 3}) + "Ann" + "Re:hello" + std::string(22, ' ') + "fine" + " " + "  " +
                         vdtest::kMailClockStamp + " ");
  ASSERT_TRUE(FramesUntil([] { return vr_EditMailForm == nullptr; }));
  EXPECT_TRUE(platform::FileExists(MailArchivePath(4711))) << "the letter is archived";
  EXPECT_EQ(gw.BadFrames(), 0);
}

}  // namespace mail_gateway_test

// The letter window: blank-looking name ends made visible, and the reply in
// normal or confession mode.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "features/economy/mail/keld_edit_mail_form.h"
#include "features/economy/mail/keld_mail.h"
#include "features/economy/mail/keld_read_mail_form.h"
#include "features/economy/mail/tolv_fri_list_form.h"
#include "platform/code_page.h"
#include "support/mail_fixtures.h"
#include "support/payload_builder.h"
#include "ui/button.h"
#include "ui/keld_editor.h"
#include "ui/keld_memo.h"
#include "ui/label.h"
#include "windows/control/bird_button.h"
#include "windows/items/confession_board.h"

namespace mail_read_test {

using Strings = std::vector<std::string>;
using vdtest::Bytes;
using vdtest::MailContentEntryBytes;
using vdtest::MailTitleField;

// Only the two ends of a name are changed: a space there becomes a line feed and the pair A1 40
// becomes A1 B7. The same pair between A and B stays, and so does the space in "An n". A name that
// is just one A1 40 yields one arrow, since its first character is also its last.
TEST(MailReadNames, BlankLookingEndsAreMadeVisible) {
  struct Row {
    std::string name, shown;
  };
  const std::string arrow = Bytes({0xA1, 0xB7});
  const std::vector<Row> rows = {
      {" Ann", "\nAnn"},
      {"An n", "An n"},
      {"Ann ", "Ann\n"},
      {"Ann" + Bytes({0xA1, 0x40}), "Ann" + arrow},
      {Bytes({0xA1, 0x40}) + "Ann", arrow + "Ann"},
      {Bytes({0xA1, 0x40}), arrow},
      {"A" + Bytes({0xA1, 0x40}) + "B", "A" + Bytes({0xA1, 0x40}) + "B"},
      {GBK("阿三"), GBK("阿三")},
      {"", ""},
  };
  for (const Row& row : rows) EXPECT_EQ(TKeld_ReadMailForm::SanitizeName(row.name), row.shown) << row.name;
  // The first argument picks the rule and the other two are byte values whose order matters: with
  // 2, FC 61 is blank but 61 FC is not. With 3 even the code of a space, 32, is not blank.
  EXPECT_TRUE(TKeld_ReadMailForm::IsBlankChar(1, 0, 0));
  EXPECT_TRUE(TKeld_ReadMailForm::IsBlankChar(2, 0xFC, 0x61));
  EXPECT_FALSE(TKeld_ReadMailForm::IsBlankChar(2, 0x61, 0xFC));
  EXPECT_FALSE(TKeld_ReadMailForm::IsBlankChar(3, 32, 0));
}

class MailRead : public ::testing::Test {
 protected:
  vdtest::MailWorld w;
};

TEST_F(MailRead, TheLetterShowsSanitisedSenderAndItsBody) {
  ASSERT_TRUE(w.Send(70, MailContentEntryBytes(" Ann", MailTitleField("hi"), "body text\r")));
  ASSERT_NE(vr_ReadMailForm, nullptr);
  EXPECT_TRUE(w.menus.IsRegistered(vr_ReadMailForm));
  EXPECT_EQ(vr_ReadMailForm->FFromLabel->Caption, "\nAnn");
  EXPECT_EQ(vr_MailRead->FSenders[0], " Ann") << "the holder keeps the name as received";
  EXPECT_EQ(vr_ReadMailForm->FBodyMemo->LineText(0), "body text");
  EXPECT_EQ(w.menus.FFocus, vr_ReadMailForm);
  // The form pointer is null as soon as the click returns, but the holder is checked only after
  // ProcessQueues has run. Use neither the form nor its labels after this call.
  vr_ReadMailForm->FCloseButton->OnClick();
  EXPECT_EQ(vr_ReadMailForm, nullptr);
  w.menus.ProcessQueues();
  EXPECT_EQ(vr_MailRead, nullptr) << "freed with the window";
}

// The title decides which composer opens, and only its beginning counts: the confession phrase
// followed by "!" gives kConfession, the same phrase after an "x" gives kNormal. The service flag
// depends on the sender's name.
TEST_F(MailRead, RepliesOpenTheComposerOfTheirKind) {
  const std::string confession = GBK("情人节告白信");
  struct Row {
    const char* what;
    std::string sender, title;
    uint8_t mode;
    Strings requests;
    // Expected Editable of the recipient and title fields, so 1 means they can be typed in and 0,
    // for a confession, that they are fixed.
    uint8_t locked;
    uint8_t serviceFlag;
  };
  const std::vector<Row> rows = {
      {"ordinary", "Ann", "hello", TKeld_EditMailForm::kNormal, {}, 1, 0},
      {"customer service", GBK("客服中心"), "hello", TKeld_EditMailForm::kNormal, {}, 1, 1},
      {"confession", "Bob", confession + "!", TKeld_EditMailForm::kConfession, {Bytes({49, 170, 1})}, 0, 0},
      {"confession text later", "Bob", "x" + confession, TKeld_EditMailForm::kNormal, {}, 1, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    w.panel.FServiceMailFlag = 0;
    // A starting value other than 0 shows that a confession reply clears the count and a normal
    // one leaves it at 5. It is set anew for each row because the rows share one world.
    vr_NoticeBoardListCount = 5;
    ASSERT_TRUE(w.Send(70, MailContentEntryBytes(row.sender, MailTitleField(row.title), "b")));
    w.Requests();
    vr_ReadMailForm->FReplyButton->OnClick();
    EXPECT_EQ(w.Requests(), row.requests);
    EXPECT_EQ(vr_ReadMailForm, nullptr) << "the letter closes";
    TKeld_EditMailForm* mail = TKeld_EditMailForm::Global(row.mode);
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(mail->FToEdit->Text, row.sender);
    // 3 bytes of "Re:" plus 27 of the padded 30-byte title make 30 again; for "hello" that is 5
    // letters and 22 spaces.
    EXPECT_EQ(mail->FTitleEdit->Text, "Re:" + MailTitleField(row.title).substr(0, 27));
    EXPECT_EQ(mail->FToEdit->Editable, row.locked);
    EXPECT_EQ(mail->FTitleEdit->Editable, row.locked);
    EXPECT_EQ(w.menus.FFocus, mail->FBodyMemo);
    EXPECT_EQ(w.ServiceFlag(), row.serviceFlag);
    EXPECT_EQ(vr_NoticeBoardListCount, row.mode == TKeld_EditMailForm::kConfession ? 0 : 5);
    mail->CloseCompose();
    w.menus.ProcessQueues();
  }
}

// A reply begun while the normal composer is still open from another letter
// writes to the letter's sender: what the customer-service letter or the
// friend picker left in that window does not carry over.
TEST_F(MailRead, AReplyToAPlayerLeavesNothingOfTheLetterBegunBefore) {
  struct Row {
    const char* what;
    std::function<void()> begin;
  };
  const std::vector<Row> rows = {
      {"the customer-service letter", [&] { w.panel.DoCommand(8012); }},
      {"a letter to a picked friend",
       [&] {
         w.gameSet.FriendNames = {"Li"};
         ASSERT_TRUE(w.Send(70, MailContentEntryBytes("Ann", MailTitleField("hi"), "b")));
         vr_ReadMailForm->FReplyButton->OnClick();
         ASSERT_NE(vr_EditMailForm, nullptr);
         vr_EditMailForm->FFriendButton->OnClick();
         ASSERT_NE(vr_FriListWindow, nullptr);
         Ttolv_FriListForm& picker = *vr_FriListWindow;
         picker.LeftButtonDown(0, picker.Left + 20, picker.Top + 85);
         // The picker writes the friend's name with a comma behind it, so the field holds text
         // which the later reply to Bob has to replace, not extend.
         ASSERT_EQ(vr_EditMailForm->FToEdit->Text, "Li,");
         picker.CloseClick();
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    row.begin();
    ASSERT_NE(vr_EditMailForm, nullptr);
    ASSERT_TRUE(w.Send(70, MailContentEntryBytes("Bob", MailTitleField("yo"), "b")));
    vr_ReadMailForm->FReplyButton->OnClick();
    TKeld_EditMailForm& mail = *vr_EditMailForm;
    EXPECT_EQ(mail.FToEdit->Text, "Bob");
    EXPECT_EQ(mail.FToEdit->Editable, 1) << "the recipient can be typed again";
    EXPECT_TRUE(mail.FFriendButton->Enabled);
    EXPECT_TRUE(mail.FArchiveButton->Enabled);
    // Empties the request log, so that what is read after the click on send is the letter alone.
    w.Requests();
    mail.FSendButton->OnClick();
    const Strings sent = w.Requests();
    ASSERT_EQ(sent.size(), 1u);
    // The first 7 bytes are four header bytes and the name; the fourth, 3, equals the length of
    // "Bob".
    EXPECT_EQ(sent[0].substr(0, 7), Bytes({55, 255, 1, 3}) + "Bob") << "to the sender, not the customer service";
    EXPECT_EQ(w.ServiceFlag(), 0);
    w.menus.ProcessQueues();
  }
}

}  // namespace mail_read_test

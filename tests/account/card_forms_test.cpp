// The prepaid-card windows: the stored-value window (card lengths, the
// shared refresh timer, channels, links and the pages handed to the
// browser), the account-expired form (padding, the wait, Cancel), the gift
// choice and the top-up for another account.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/settings.h"
#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "support/account_world.h"
#include "support/payload_builder.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "windows/control/month_card_form.h"
#include "windows/control/month_card_form2.h"
#include "windows/control/phone_recharge_form.h"
#include "windows/control/save_month_card_form.h"
#include "windows/control/shoes_or_drug.h"

namespace {

using vdtest::kEnterKey;

// Cycles through nine characters from first on, so ten digits come out as "1234567891". A length
// of zero gives an empty string.
std::string CardDigits(size_t n, char first = '1') {
  std::string s;
  for (size_t i = 0; i < n; ++i) s.push_back(static_cast<char>(first + i % 9));
  return s;
}

// Builds the expected card request: the head bytes, number and password as String16 fields, then
// the kind byte. The head tells the senders apart: 193, 8 for the stored-value window, 120 for the
// account-expired form and the gift choice. Only the gift choice puts something other than 0 in
// the kind byte.
std::string CardRequest(std::initializer_list<int> head, const std::string& number, const std::string& password,
                        uint8_t kind) {
  return vdtest::Bytes(head) + vdtest::PayloadBuilder().String16(number).String16(password).Byte(kind).Bytes();
}

class CardFormsTest : public ::testing::Test {
 protected:
  // The three hosts are globals that outlive the fixture. Left set, they would give a later test
  // configured pages it did not ask for.
  void TearDown() override {
    PaymentAtmHost.clear();
    PaymentCardHost.clear();
    PaymentOverseasHost.clear();
  }
  Tvr_MonthCardForm& OpenStoredValue() {
    Tvr_MonthCardForm& form = env.Make(vr_MonthCardForm);
    form.Open();
    env.ui.Frame();
    return form;
  }
  // The list grows over a whole test, so a caller in a loop compares its size with the one it
  // noted before the click.
  const std::vector<std::string>& Browsed() { return env.ui.host().BrowserCalls(); }
  vdtest::AccountWorld env;
};

TEST_F(CardFormsTest, StoredValueCardLengths) {
  struct Case {
    size_t number, password;
    bool sent;
  };
  // The rows sit on the limits: 10 and 20 characters pass in either field, while a number of 9 or
  // a password of 21 is refused. One bad field is enough to hold back the whole request.
  const std::vector<Case> cases = {{10, 20, true}, {20, 10, true}, {9, 10, false}, {10, 21, false}, {0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.number) + "/" + std::to_string(c.password));
    Tvr_MonthCardForm& form = OpenStoredValue();
    const std::string number = CardDigits(c.number), password = std::string(c.password, 'k');
    form.NumberEdit->SetText(number);
    // Has to come before SetText, so that the editor's own limit cannot shorten the text. The
    // 21-letter password must arrive whole at the window's check, or that row would test nothing.
    form.PasswordEdit->SetMaxLength(0);
    form.PasswordEdit->SetText(password);
    // Messages pile up over the rows, so the count before the press shows whether this row added
    // one.
    const size_t shown = env.Shown().size();
    env.Press(form.OkButton);
    const auto sent = env.Take();
    if (c.sent) {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0], CardRequest({193, 8}, number, std::string(c.password, 'K'), 0)) << "card data upper-cased";
      EXPECT_EQ(env.Shown().size(), shown);
    } else {
      EXPECT_TRUE(sent.empty());
      ASSERT_EQ(env.Shown().size(), shown + 1);
      EXPECT_EQ(env.Shown().back(), GBK("卡片资料错误，请重新输入"));
    }
    // Both editors are emptied whether the card was sent or refused.
    EXPECT_TRUE(form.NumberEdit->Text.empty());
    EXPECT_TRUE(form.PasswordEdit->Text.empty());
    env.ui.Frames(15);
    EXPECT_FALSE(form.Visible) << "OK hides the window after its pressed frame";
    // A refused row leaves the message box up. Its modal hold is lifted here, so that the next row
    // can use the stored-value window again.
    env.ui.menus().SetModal(false, env.message.get());
  }
}

TEST_F(CardFormsTest, RefreshIsPacedByTheSharedTimer) {
  Tvr_MonthCardForm& form = OpenStoredValue();
  const std::string query = vdtest::Bytes({193, 5});
  form.RefreshClick();
  EXPECT_EQ(env.Take(), std::vector<std::string>{query}) << "the first press is always sent";
  // Counted from the first press, the refresh at 4980 is refused with a notice and the one at 5000
  // is sent. The two steps pin the wait to its last 20 units.
  env.ui.Advance(4980);
  form.RefreshClick();
  EXPECT_TRUE(env.Take().empty());
  EXPECT_EQ(env.Notices().back(), GBK("还未到刷新时间"));
  env.ui.Advance(20);
  form.RefreshClick();
  EXPECT_EQ(env.Take(), std::vector<std::string>{query});

  // A phone window's first refresh is free; its second waits for the timer
  // that the stored-value window restarted.
  Tvr_PhoneRechargeForm& phone = env.Make(vr_PhoneRechargeForm);
  phone.RefreshClick();
  EXPECT_EQ(env.Take(), std::vector<std::string>{query});
  // The stored-value window last refreshed at 5000, so its press at 8000 is too early and the one
  // at 10000 is sent again, which restarts the shared timer.
  env.ui.Advance(3000);
  form.RefreshClick();
  EXPECT_TRUE(env.Take().empty());
  env.ui.Advance(2000);
  form.RefreshClick();
  EXPECT_EQ(env.Take(), std::vector<std::string>{query});
  // At 10010 the phone window's own last refresh, at 5000, is already 5010 old. Only the
  // stored-value window's refresh 10 earlier can be what refuses this one.
  env.ui.Advance(10);
  phone.RefreshClick();
  EXPECT_TRUE(env.Take().empty()) << "the stored-value window's refresh makes the phone window wait";
}

TEST_F(CardFormsTest, ChannelsLinksAndPages) {
  PaymentAtmHost = "atm.example.net";
  PaymentCardHost = "cards.example.net:8443";
  PaymentOverseasHost = "abroad.example.net";
  struct Case {
    const char* name;
    // Bit 16 opens the ATM channel and bit 32 the card channel. The card page needs both, and the
    // ATM bit is checked first: 32 alone gives the ATM notice, 16 alone the Mycard notice, and 48
    // opens the page.
    uint16_t mask;
    int32_t link;         // 1..5 a link, -1 the ATM picture, -4 the card picture
    const char* notice;   // nullptr: none
    const char* address;  // nullptr: nothing opened
  };
  const std::vector<Case> cases = {
      {"ATM link, channel closed", 0, 1, "ATM 充值功能暂时未开放", nullptr},
      {"ATM link", 16, 1, nullptr, "https://atm.example.net/atm/webfree/"},
      {"ATM order query", 16, 3, nullptr, "https://atm.example.net/atm/webfree/bank_atm4.asp"},
      {"card link with the card channel only", 32, 4, "ATM 充值功能暂时未开放", nullptr},
      {"card link, card channel closed", 16, 4, "Mycard 充值功能暂时未开放", nullptr},
      {"card link, both open", 48, 4, nullptr,
       "https://cards.example.net:8443/MyCardMicropayment/MyCardAgreement.aspx?gameid=g1"},
      {"overseas link", 48, 5, nullptr, "https://abroad.example.net/"},
      {"ATM picture, closed", 0, -1, "ATM 充值功能暂时未开放", nullptr},
      {"ATM picture", 16, -1, nullptr, "https://atm.example.net/atm/webfree/"},
      {"card picture, closed", 16, -4, "Mycard 充值功能暂时未开放", nullptr},
      {"card picture", 48, -4, nullptr,
       "https://cards.example.net:8443/MyCardMicropayment/MyCardAgreement.aspx?gameid=g1"},
  };
  // Entry 0 is a filler, so that the link numbers 1 to 5 index the table directly.
  static const int32_t kLinkY[] = {0, 76, 92, 108, 166, 200};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    env.SetChannels(c.mask);
    Tvr_MonthCardForm& form = OpenStoredValue();
    // Notices and opened pages both pile up over the rows, so each row is judged by what it adds
    // to these counts.
    const size_t notices = env.Notices().size(), browsed = Browsed().size();
    // Links have no control of their own to press and are clicked by position: link 4 at x 172, y
    // 166 + 2 = 168. Negative numbers stand for the two picture buttons.
    if (c.link > 0)
      env.ClickAt(form, 172, kLinkY[c.link] + 2);
    else
      env.Press(c.link == -1 ? static_cast<Tvr_GrBasic*>(form.FirstButton) : form.CardButton);
    if (c.notice) {
      ASSERT_EQ(env.Notices().size(), notices + 1);
      EXPECT_EQ(env.Notices().back(), platform::Utf8ToGbk(c.notice));
    } else {
      EXPECT_EQ(env.Notices().size(), notices);
    }
    if (c.address) {
      ASSERT_EQ(Browsed().size(), browsed + 1);
      EXPECT_EQ(Browsed().back(), c.address);
    } else {
      EXPECT_EQ(Browsed().size(), browsed);
    }
    // A link or picture either opens a page or shows a notice; no request goes out for it.
    EXPECT_TRUE(env.Take().empty());
    env.ui.Frames(15);
  }
}

TEST_F(CardFormsTest, PagesNeedAPlainConfiguredHost) {
  // The ATM channel is open, so a refusal below can only come from the host.
  env.SetChannels(16);
  Tvr_MonthCardForm& form = OpenStoredValue();
  // The hosts are, in turn, empty, carrying a path and query, carrying a user part, with a port
  // that is not all digits, with a leading blank and with a leading dash. Each must leave the page
  // address empty and the browser unopened.
  for (const char* host :
       {"", "evil.example/x?", "user@atm.example", "atm.example:80a", " atm.example", "-x.example"}) {
    SCOPED_TRACE(host);
    PaymentAtmHost = host;
    form.OpenPage(1);
    EXPECT_EQ(Tvr_MonthCardForm::PageAddress(1), "");
  }
  EXPECT_TRUE(Browsed().empty());
  // Pages are numbered 1 to 5, so 0 and 6 are the nearest values outside the range.
  EXPECT_EQ(Tvr_MonthCardForm::PageAddress(0), "");
  EXPECT_EQ(Tvr_MonthCardForm::PageAddress(6), "");
}

TEST_F(CardFormsTest, StoredValueDrawing) {
  Tvr_MonthCardForm& form = OpenStoredValue();
  env.ClickAt(form, 0, 0);  // nothing there
  env.ui.Frame();
  EXPECT_GE(env.ui.canvas().FirstIndexOfText(GBK("点数:0")), 0);
  env.SetPoints(1234);
  const TPoint o = form.GetClientOrigin();
  // The offset is taken from the client origin because Hover wants screen coordinates. Link 2
  // begins at y 92 in the window, so y 94 lies just inside its line.
  env.ui.Hover(o.X + 175, o.Y + 94);  // link 2
  EXPECT_EQ(form.FHoverLink, 2);
  EXPECT_GE(env.ui.canvas().FirstIndexOfText(GBK("点数:1234")), 0);
  const int idx = env.ui.canvas().FirstIndexOfText(GBK("·新手看这边"));
  ASSERT_GE(idx, 0);
  EXPECT_EQ(env.ui.canvas().ops[static_cast<size_t>(idx)].fore, 0xF800);
  // A link that is not hovered is checked too, so that a hover colour given to every link would
  // fail.
  const int other = env.ui.canvas().FirstIndexOfText(GBK("·ATM购点"));
  ASSERT_GE(other, 0);
  EXPECT_EQ(env.ui.canvas().ops[static_cast<size_t>(other)].fore, 2047);
}

// Cancel empties both editors; the close button keeps the card number for
// the next opening and empties the password alone.
TEST_F(CardFormsTest, CancelEmptiesTheEditorsAndCloseKeepsTheCardNumber) {
  Tvr_MonthCardForm& form = OpenStoredValue();
  const struct {
    const char* what;
    Tvr_Button* button;
    std::string numberAfter;
  } rows[] = {{"cancel", form.CancelButton, ""}, {"close", static_cast<Tvr_Button*>(form.CloseButton), "1234567890"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    form.Open();
    env.ui.Frame();
    env.Fill(form.NumberEdit, "1234567890");
    env.Fill(form.PasswordEdit, "abcdefghij");
    env.Press(r.button);
    env.ui.Frames(15);
    EXPECT_FALSE(form.Visible);
    // The editors are judged after reopening, because the difference between the two buttons lies
    // in what the next opening shows.
    form.Open();
    env.ui.Frame();
    EXPECT_TRUE(form.Visible);
    EXPECT_EQ(form.NumberEdit->Text, r.numberAfter);
    EXPECT_TRUE(form.PasswordEdit->Text.empty());
  }
  EXPECT_TRUE(env.Take().empty());
  EXPECT_EQ(vr_MonthCardForm, &form) << "kept for reuse";
}

TEST_F(CardFormsTest, AccountExpiredCardIsPaddedOrSentAsTyped) {
  struct Case {
    std::string number, password;
    std::string sentNumber, sentPassword;  // empty: refused
  };
  // A number of up to ten characters is sent with both fields padded to ten by blanks: "1234"
  // gains six, and an empty password becomes ten. A twelve-digit number goes out as typed and so
  // does its password, which is why "ab" stays two characters long and is refused.
  const std::vector<Case> cases = {
      {"1234", "abcd", "1234      ", "ABCD      "},
      {"1234567890", "", "1234567890", "          "},
      {"123456789012", "abcdefghij", "123456789012", "ABCDEFGHIJ"},
      {"123456789012", "ab", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number + "/" + c.password);
    // Set by hand so that the check after Open proves something in the first row as well, where no
    // earlier request has started a wait.
    env.world.stage.Connecting = true;
    Tvr_SaveMonthCardForm& form = env.Make(vr_SaveMonthCardForm);
    form.Open();
    EXPECT_FALSE(env.world.stage.Connecting) << "Open ends the wait";
    EXPECT_EQ(env.ui.menus().FFocus, form.NumberEdit);
    env.Type(c.number);
    env.Key(kEnterKey);
    EXPECT_EQ(env.ui.menus().FFocus, form.PasswordEdit);
    env.Type(c.password);
    // Enter in the number editor only moves the focus on; here, in the password editor, it
    // confirms.
    env.Key(kEnterKey);
    const auto sent = env.Take();
    if (!c.sentNumber.empty()) {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0], CardRequest({120}, c.sentNumber, c.sentPassword, 0));
      EXPECT_TRUE(env.world.stage.Connecting) << "the stage waits for the answer";
      // A sent card gives the window up, so the next row's Make builds a new one. After a refusal
      // the same window is kept for another try.
      EXPECT_EQ(vr_SaveMonthCardForm, nullptr);
    } else {
      EXPECT_TRUE(sent.empty());
      EXPECT_FALSE(env.world.stage.Connecting) << "no wait for a card that was not sent";
      EXPECT_EQ(env.Shown().back(), GBK("卡片资料错误，请重新输入"));
      EXPECT_EQ(vr_SaveMonthCardForm, &form);
      // The message box has to be closed first; the form is expected back once it is gone.
      env.CloseMessage();
      EXPECT_TRUE(form.Visible) << "the form is there again";
    }
    env.ui.Frame();
  }
}

TEST_F(CardFormsTest, AccountExpiredCancelEndsTheGame) {
  Tvr_SaveMonthCardForm& form = env.Make(vr_SaveMonthCardForm);
  form.Open();
  env.Fill(form.NumberEdit, "1234");
  env.Press(form.CancelButton);
  EXPECT_TRUE(env.world.stage.Quitting());
  EXPECT_TRUE(form.NumberEdit->Text.empty());
  EXPECT_TRUE(env.Take().empty());
}

TEST_F(CardFormsTest, GiftChoice) {
  // The first argument picks the pair of gifts and the second the gift within it. The same shoes
  // are gift 1 of the first pair and gift 2 of the second, so a gift's number means nothing
  // without its pair.
  EXPECT_EQ(Tvr_ShoesOrDrug::GiftText(1, 1), GBK("无敌落跑鞋"));
  EXPECT_EQ(Tvr_ShoesOrDrug::GiftText(1, 2), GBK("避晕药"));
  EXPECT_EQ(Tvr_ShoesOrDrug::GiftText(2, 1), GBK("迷宫记录仪"));
  EXPECT_EQ(Tvr_ShoesOrDrug::GiftText(2, 2), GBK("无敌落跑鞋"));
  // An unknown pair gives an empty text.
  EXPECT_EQ(Tvr_ShoesOrDrug::GiftText(3, 1), "");

  const std::string number = "ABCDEFGHIJ", password = "1234567890";
  struct Case {
    int32_t clickItem;  // 0: no click
    uint8_t gift;
  };
  // Without a click the first gift is the chosen one. The later rows reuse the hidden window and
  // click gift 2 and then gift 1.
  for (const Case& c : {Case{0, 1}, Case{2, 2}, Case{1, 1}}) {
    SCOPED_TRACE(c.clickItem);
    Tvr_ShoesOrDrug& form = env.Make(vr_ShoesOrDrug);
    form.Open(number, password, 2);
    env.ui.Frame();
    EXPECT_EQ(env.ui.menus().FModalForm, &form);
    // Gift 2 is clicked at y 22 + 20 * 2 = 62.
    if (c.clickItem) env.ClickAt(form, 44, 22 + 20 * c.clickItem);
    env.ui.Frame();
    const int idx = env.ui.canvas().FirstIndexOfText(Tvr_ShoesOrDrug::GiftText(2, c.gift));
    ASSERT_GE(idx, 0);
    env.Press(form.OkButton);
    const auto sent = env.Take();
    ASSERT_EQ(sent.size(), 1u);
    // The chosen gift travels in the kind byte, next to the card that was handed to Open.
    EXPECT_EQ(sent[0], CardRequest({120}, number, password, c.gift));
    EXPECT_TRUE(env.world.stage.Connecting);
    // The window drops the card as soon as it is sent, since the object itself lives on.
    EXPECT_TRUE(form.FNumber.empty());
    env.ui.Frames(15);
    EXPECT_FALSE(form.Visible);
    EXPECT_EQ(vr_ShoesOrDrug, &form) << "only hidden";
  }
}

TEST_F(CardFormsTest, GiftChoiceWithACardTheRequestCannotCarry) {
  Tvr_ShoesOrDrug& form = env.Make(vr_ShoesOrDrug);
  // Three characters are too few for a card number, and this window has no editor in which to
  // correct it.
  form.Open("ABC", "1234567890", 1);
  env.ui.Frame();
  env.Press(form.OkButton);
  EXPECT_TRUE(env.Take().empty());
  EXPECT_FALSE(env.world.stage.Connecting) << "no wait for a card that was not sent";
  EXPECT_EQ(env.Shown().back(), GBK("卡片资料错误，请重新输入"));
  env.ui.Frames(15);
  env.CloseMessage();
  // The test never makes the account-expired form itself, so the gift choice must have brought it
  // up.
  ASSERT_NE(vr_SaveMonthCardForm, nullptr);
  EXPECT_TRUE(vr_SaveMonthCardForm->Visible) << "the card is typed again there";
}

TEST_F(CardFormsTest, GiftChoiceCancelBringsBackTheExpiredForm) {
  Tvr_SaveMonthCardForm& expired = env.Make(vr_SaveMonthCardForm);
  // Text from an earlier try, which must be gone when Cancel brings the form back. The form has
  // not been opened here, so its visibility below is the work of Cancel too.
  expired.NumberEdit->SetText("left over");
  Tvr_ShoesOrDrug& form = env.Make(vr_ShoesOrDrug);
  form.Open("ABCDEFGHIJ", "1234567890", 1);
  env.ui.Frame();
  env.Press(form.CancelButton);
  EXPECT_TRUE(expired.Visible);
  EXPECT_TRUE(expired.NumberEdit->Text.empty());
  EXPECT_TRUE(form.FNumber.empty());
  EXPECT_TRUE(form.FPassword.empty());
  EXPECT_TRUE(env.Take().empty());
}

TEST_F(CardFormsTest, TopUpForAnotherAccountSendsNothing) {
  Tvr_MonthCardForm2& form = env.Make(vr_MonthCardForm2);
  form.Open();
  EXPECT_EQ(env.ui.menus().FFocus, form.AccountEdit);
  env.Type("friend");
  env.Key(kEnterKey);
  EXPECT_EQ(env.ui.menus().FFocus, form.PasswordEdit);
  env.Type("pw");
  env.Press(form.OkButton);
  env.ui.Frames(15);
  EXPECT_TRUE(env.Take().empty());
  EXPECT_FALSE(form.Visible);
  // OK hides the window with the account name still in it and empties only the password. The name
  // goes at the next Open.
  EXPECT_EQ(form.AccountEdit->Text, "friend");
  EXPECT_TRUE(form.PasswordEdit->Text.empty()) << "the recipient password is not kept for nothing";
  form.Open();
  EXPECT_TRUE(form.AccountEdit->Text.empty());
  env.Press(form.CancelButton);
  // Cancel gives the window up, unlike OK, which only hides it. The frame that follows takes it
  // out of the menus.
  EXPECT_EQ(vr_MonthCardForm2, nullptr);
  env.ui.Frame();
  EXPECT_FALSE(env.ui.menus().IsRegistered(&form));
}

}  // namespace

// The legal-name window (name and identity-number checks, the minor's end,
// request 1/1) and the top-up choice with its point card and phone windows
// (channel mask, the batch redemption's busy state, card lengths, points,
// the QR pictures made at most every 5 s).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/settings.h"
#include "base/system_utils.h"
#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "support/account_world.h"
#include "support/own_value_messages.h"
#include "support/payload_builder.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/editor.h"
#include "windows/control/month_card_form3.h"
#include "windows/control/phone_recharge_form.h"
#include "windows/control/select_recharge_form.h"
#include "windows/control/use_point_card_form.h"

namespace {

using vdtest::kEnterKey;
using vdtest::kTabKey;

// Takes seventeen digits and appends the check character that IdCheckChar computes for them. A
// test number built here has a matching check character, so when it is refused the cause must lie
// elsewhere, as with the month of 13.
std::string IdWithCheck(const std::string& first17) {
  return first17 + IdCheckChar(first17);
}

class LegalNameTest : public ::testing::Test {
 protected:
  // The birth dates in the table are relative to this fixed day. With 13 December 2026, a birth on
  // 2008-12-13 turns eighteen today and one on 2008-12-12 turned eighteen yesterday; moving the
  // date means moving both rows.
  void SetUp() override { env.ui.host().SetLocalTime(platform::LocalTime{2026, 12, 13}); }
  Tvr_MonthCardForm3& Open() {
    Tvr_MonthCardForm3& form = env.Make(vr_MonthCardForm3);
    form.Open();
    env.ui.Frame();
    return form;
  }
  vdtest::AccountWorld env;
};

// Runs each row through one world: open the window, type both fields, press submit, then compare
// what was sent and what was shown. The fields must be empty after the press whatever the outcome.
TEST_F(LegalNameTest, NamesAndIdentityNumbers) {
  const std::string adult = IdWithCheck("11010519491231002");  // ends in X
  std::string adultLower = adult;
  adultLower.back() = 'x';
  enum Outcome { Sent, Irregular, Minor };
  struct Case {
    const char* name;
    std::string legalName, id;
    Outcome outcome;
  };
  // Rows sit next to a limit and differ from a good entry in one respect. The good name is two
  // characters of two bytes, so four bytes pass while the three of "abc" do not. The wrong check
  // character is the adult number with its final X replaced by 1. Someone who turns eighteen today
  // still counts as a minor; the day after, the request goes out.
  const std::vector<Case> cases = {
      {"two double-byte characters", GBK("张三"), adult, Sent},
      {"a lower-case x is tested as X", GBK("张三"), adultLower, Sent},
      {"three bytes of name", std::string("ab") + "c", adult, Irregular},
      {"seventeen characters", GBK("张三"), adult.substr(0, 17), Irregular},
      {"a wrong check character", GBK("张三"), "110105194912310021", Irregular},
      {"a month of 13", GBK("张三"), IdWithCheck("11010519491331002"), Irregular},
      {"eighteen today", GBK("张三"), IdWithCheck("11010520081213002"), Minor},
      {"eighteen yesterday", GBK("张三"), IdWithCheck("11010520081212002"), Sent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tvr_MonthCardForm3& form = Open();
    EXPECT_EQ(env.ui.menus().FModalForm, &form);
    EXPECT_EQ(env.ui.menus().FFocus, form.NameEdit);
    env.Type(c.legalName);
    env.Key(kEnterKey);
    EXPECT_EQ(env.ui.menus().FFocus, form.IdEdit);
    env.Type(c.id);
    env.Key(kEnterKey);  // nothing: only the submit button sends
    EXPECT_TRUE(env.Take().empty());
    // The list of shown messages keeps growing over the rows, so each row compares with the count
    // taken just before its own press.
    const size_t shown = env.Shown().size();
    env.Press(form.SubmitButton);
    const auto sent = env.Take();
    EXPECT_TRUE(form.NameEdit->Text.empty());
    EXPECT_TRUE(form.IdEdit->Text.empty());
    switch (c.outcome) {
      case Sent: {
        ASSERT_EQ(sent.size(), 1u);
        std::string id = c.id;
        // Builds the expected number from the typed one: a final X becomes x, while a digit or an
        // x already typed stays as it is. Both adult rows therefore expect the same bytes.
        id.back() = id.back() == 'X' ? 'x' : id.back();
        EXPECT_EQ(sent[0], vdtest::PayloadBuilder().Byte(1).Byte(1).String16(c.legalName).String16(id).Bytes())
            << "the identity number's x goes out in lower case";
        EXPECT_EQ(env.Shown().size(), shown);
        break;
      }
      case Irregular:
        EXPECT_TRUE(sent.empty());
        ASSERT_EQ(env.Shown().size(), shown + 1);
        EXPECT_EQ(env.Shown().back(), GBK("您所提供的认证资讯不规范"));
        env.ui.Frames(15);
        env.CloseMessage();
        EXPECT_TRUE(form.Visible) << "the box's close action opens the window again";
        EXPECT_EQ(env.ui.menus().FModalForm, &form);
        break;
      case Minor:
        EXPECT_TRUE(sent.empty());
        ASSERT_EQ(env.Shown().size(), shown + 1);
        EXPECT_EQ(env.Shown().back(),
                  GBK("很抱歉，您属于未成年人，无法继续游戏，游戏即将结束。请您好好学习，天天向上。"));
        env.ui.Frames(15);
        env.CloseMessage();
        // The stage is asked to quit once the box has been closed. The loop carries on in the same
        // world, and the next row must still be able to send.
        EXPECT_TRUE(env.world.stage.Quitting());
        break;
    }
    env.ui.Frames(15);
    form.Close();
  }
}

// Tab goes from name to number and round to the name again. The clear button empties both fields
// and leaves the window open, whereas Close empties them and hides it.
TEST_F(LegalNameTest, ClearTabAndClose) {
  Tvr_MonthCardForm3& form = Open();
  env.Type("abcd");
  env.Key(kTabKey);
  env.Type("1234");
  env.Key(kTabKey);
  EXPECT_EQ(env.ui.menus().FFocus, form.NameEdit);
  env.Press(form.ClearButton);
  EXPECT_TRUE(form.NameEdit->Text.empty());
  EXPECT_TRUE(form.IdEdit->Text.empty());
  EXPECT_TRUE(form.Visible);
  // The field was just emptied by the clear button, so it is filled again; otherwise the check
  // after Close would pass without Close doing anything.
  env.Fill(form.IdEdit, "999");
  form.Close();
  EXPECT_FALSE(form.Visible);
  EXPECT_TRUE(form.IdEdit->Text.empty());
  EXPECT_EQ(env.ui.menus().FModalForm, nullptr);
}

class RechargeTest : public ::testing::Test {
 protected:
  Tvr_SelectRechargeForm& OpenChoice() {
    Tvr_SelectRechargeForm& form = env.Make(vr_SelectRechargeForm);
    form.Open();
    env.ui.Frame();
    return form;
  }
  vdtest::AccountWorld env;
};

// Alipay needs bit 2 of the mask and WeChat bit 4, and the phone window opens with that same
// number as its kind. Masks 4 and 2 are tried with the other button, to show that one channel's
// bit does not open the other: 4 with Alipay gives the notice, 6 with WeChat opens kind 4.
TEST_F(RechargeTest, ChoicesByChannelMask) {
  struct Case {
    uint16_t mask;
    bool alipay;  // press Alipay, else WeChat
    const char* notice;
    int32_t kind;  // the phone window's kind when it opens
  };
  const std::vector<Case> cases = {
      {0, true, "支付宝充值功能暂时未开放", 0},
      {0, false, "微信充值功能暂时未开放", 0},
      {4, true, "支付宝充值功能暂时未开放", 0},
      {2, false, "微信充值功能暂时未开放", 0},
      {2, true, nullptr, 2},
      {6, false, nullptr, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mask) + (c.alipay ? " alipay" : " wechat"));
    env.SetChannels(c.mask);
    Tvr_SelectRechargeForm& form = OpenChoice();
    EXPECT_EQ(env.ui.menus().FFocus, form.AlipayButton);
    EXPECT_EQ(env.ui.menus().FModalForm, &form);
    const size_t notices = env.Notices().size();
    env.Press(c.alipay ? form.AlipayButton : form.WeChatButton);
    if (c.notice) {
      EXPECT_EQ(env.Notices().size(), notices + 1);
      EXPECT_EQ(env.Notices().back(), platform::Utf8ToGbk(c.notice));
      // Holds because the rows that open the phone window come last and close it again; a row
      // added after them relies on that closing too.
      EXPECT_EQ(vr_PhoneRechargeForm, nullptr);
    } else {
      ASSERT_NE(vr_PhoneRechargeForm, nullptr);
      EXPECT_EQ(vr_PhoneRechargeForm->FKind, c.kind);
      EXPECT_TRUE(vr_PhoneRechargeForm->Visible);
      EXPECT_EQ(env.ui.menus().FModalForm, vr_PhoneRechargeForm);
      // The phone window's close button resets the global pointer, unlike the choice window, which
      // is merely hidden. Do not use the window after this press.
      env.Press(vr_PhoneRechargeForm->CloseButton);
      EXPECT_EQ(vr_PhoneRechargeForm, nullptr);
    }
    env.ui.Frames(15);
    EXPECT_FALSE(form.Visible) << "each choice hides the window after its press";
    EXPECT_TRUE(env.Take().empty());
  }
}

// Follows the path from the choice window to the point card window and its OK button. A card that
// is sent ends the window and resets its pointer; a refused one hides the window but keeps the
// object.
TEST_F(RechargeTest, PointCard) {
  struct Case {
    const char* name;
    size_t number, password;
    bool batchVisible, batchWaiting;
    const char* message;  // nullptr: sent
  };
  // Nine characters of card number are refused and ten are accepted. Both batch rows use lengths
  // that pass, so their refusal can come from the batch redemption alone: either its window being
  // visible or its waiting state is enough.
  const std::vector<Case> cases = {
      {"ten and ten", 10, 10, false, false, nullptr},
      {"twenty and eighteen", 18, 18, false, false, nullptr},
      {"nine", 9, 10, false, false, "卡片资料错误，请重新输入"},
      {"batch redemption waits", 10, 10, false, true, "内挂正在进行充值操作"},
      {"batch redemption shown", 10, 10, true, false, "内挂正在进行充值操作"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both batch values are set in every row, including back to hidden and idle, so that no row
    // inherits the busy state of the one before.
    env.batch.Visible = c.batchVisible;
    env.batch.SetState(c.batchWaiting ? TForm4::kAwaiting : TForm4::kIdle);
    Tvr_SelectRechargeForm& choice = OpenChoice();
    env.Press(choice.PointCardButton);
    ASSERT_NE(vr_UsePointCardForm, nullptr);
    Tvr_UsePointCardForm& form = *vr_UsePointCardForm;
    EXPECT_TRUE(env.ui.menus().IsRegistered(&form));
    EXPECT_EQ(env.ui.menus().FModalForm, &form);
    EXPECT_EQ(env.ui.menus().FFocus, form.NumberEdit);
    // The password is typed in lower case on purpose: the request is expected to carry it in
    // capitals, so "pppppppppp" goes out as ten P.
    const std::string number(c.number, '7'), password(c.password, 'p');
    env.Type(number);
    env.Key(kEnterKey);
    EXPECT_EQ(env.ui.menus().FFocus, form.PasswordEdit);
    env.Type(password);
    env.Key(kEnterKey);  // nothing
    EXPECT_TRUE(env.Take().empty());
    const size_t shown = env.Shown().size();
    env.Press(form.OkButton);
    const auto sent = env.Take();
    if (c.message) {
      EXPECT_TRUE(sent.empty());
      ASSERT_EQ(env.Shown().size(), shown + 1);
      EXPECT_EQ(env.Shown().back(), platform::Utf8ToGbk(c.message));
      EXPECT_EQ(vr_UsePointCardForm, &form);
      EXPECT_TRUE(form.NumberEdit->Text.empty()) << "the window hides after the press: nothing is kept";
      env.ui.Frames(15);
      EXPECT_FALSE(form.Visible);
      // Takes the message box out of the modal place directly instead of closing it with
      // CloseMessage, so that the next row can open its own modal window.
      env.ui.menus().SetModal(false, env.message.get());
    } else {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(
          sent[0],
          vdtest::PayloadBuilder().Byte(120).String16(number).String16(std::string(c.password, 'P')).Byte(0).Bytes());
      EXPECT_EQ(vr_UsePointCardForm, nullptr);
    }
    env.ui.Frames(15);
  }
}

// Cancelling empties the number and gives up the modal place, but the window object stays and the
// pointer still refers to it, in contrast to a card that was sent.
TEST_F(RechargeTest, PointCardCancel) {
  Tvr_UsePointCardForm& form = env.Make(vr_UsePointCardForm);
  form.Open();
  env.Type("1234567890");
  env.Press(form.CancelButton);
  EXPECT_FALSE(form.Visible);
  EXPECT_TRUE(form.NumberEdit->Text.empty());
  EXPECT_EQ(env.ui.menus().FModalForm, nullptr);
  EXPECT_EQ(vr_UsePointCardForm, &form);
}

// One long run in which the order matters: a first try that makes nothing, a second held back by
// the interval, a third that succeeds, and then the drawing for both kinds.
TEST_F(RechargeTest, PhoneWindowPointsTitleAndQrPictures) {
  const int32_t alipayPic = env.ui.canvas().AddPicture("qr-alipay", 140, 140);
  const int32_t wechatPic = env.ui.canvas().AddPicture("qr-wechat", 140, 140);
  // In the game stage; no payment host yet, so no picture can be made.
  env.world.stage.Stage = 3;
  vdtest::ReceiveServerNumber(150);
  env.qr.PrepareUrls();
  env.SetChannels(2);
  Tvr_PhoneRechargeForm& form = env.Make(vr_PhoneRechargeForm);
  form.FKind = Tvr_PhoneRechargeForm::kWeChat;
  form.Open();
  env.ui.Frame();
  // Points 0 in red; the title of the kind.
  int idx = env.ui.canvas().FirstIndexOfText(GBK("点数:0"));
  ASSERT_GE(idx, 0);
  EXPECT_EQ(env.ui.canvas().ops[static_cast<size_t>(idx)].fore, 0xF800);
  EXPECT_GE(env.ui.canvas().FirstIndexOfText(GBK("微   信")), 0);
  // The first frame tried at once and made nothing.
  EXPECT_EQ(env.qr.FLoaded, 0);
  PaymentQrHost = "pay.test";
  env.qr.PrepareUrls();
  // Ten frames of 20 ms are 200 ms, far less than the 5000 ms that must pass after the first try,
  // so even with a host set no picture is made yet.
  env.ui.Frames(10);
  EXPECT_EQ(env.qr.FLoaded, 0) << "at most every 5 s";
  env.ui.Advance(5000);
  env.ui.Frame();
  // The host is a global that other tests would see. It is cleared before the results are checked,
  // with no ASSERT between setting and clearing that could leave the test early.
  PaymentQrHost.clear();
  EXPECT_EQ(env.qr.FLoaded, 1);
  // The picture is made while the window is still of the WeChat kind and the mask holds just the
  // Alipay bit: the window's kind decides what is drawn, not whether this picture gets made.
  EXPECT_GT(env.qr.FPictures[1].Width, 0);
  // The picture cache's two numbers (the test canvas stands in for it).
  env.qr.FAlipayPicture = alipayPic;
  env.qr.FWeChatPicture = wechatPic;
  env.ui.Frame();
  // Exactly one drawing is expected, opaque and at (79, 48) from the client origin. The other
  // kind's picture must not appear in the same frame.
  const auto drawn = env.ui.canvas().PicturesDrawn(wechatPic);
  ASSERT_EQ(drawn.size(), 1u);
  const TPoint o = form.GetClientOrigin();
  EXPECT_EQ(drawn[0].x, o.X + 79);
  EXPECT_EQ(drawn[0].y, o.Y + 48);
  EXPECT_FALSE(drawn[0].transparent);
  EXPECT_TRUE(env.ui.canvas().PicturesDrawn(alipayPic).empty());

  env.SetPoints(88);
  // Points and kind are changed while the window stays open. The next frame must show both, so the
  // drawing has to read the current values and not those from Open. With points above 0 the text
  // leaves the red colour.
  form.FKind = Tvr_PhoneRechargeForm::kAlipay;
  env.ui.Frame();
  idx = env.ui.canvas().FirstIndexOfText(GBK("点数:88"));
  ASSERT_GE(idx, 0);
  EXPECT_EQ(env.ui.canvas().ops[static_cast<size_t>(idx)].fore, 2113);
  EXPECT_GE(env.ui.canvas().FirstIndexOfText(GBK("支 付 宝")), 0);
  EXPECT_EQ(env.ui.canvas().PicturesDrawn(alipayPic).size(), 1u);
}

// Stage, server number, host and elapsed time match the run above that made a picture, so the mask
// of 0 is what keeps FLoaded at 0.
TEST_F(RechargeTest, NoQrPicturesWithoutAnyChannel) {
  env.SetChannels(0);
  Tvr_PhoneRechargeForm& form = env.Make(vr_PhoneRechargeForm);
  form.Open();
  env.ui.Frame();
  env.world.stage.Stage = 3;
  vdtest::ReceiveServerNumber(150);
  PaymentQrHost = "pay.test";
  env.qr.PrepareUrls();
  // The frame after Open may already have used up a try; moving the clock on by the full 5 s rules
  // out the interval as the reason for no picture.
  env.ui.Advance(5000);
  env.ui.Frame();
  PaymentQrHost.clear();
  EXPECT_EQ(env.qr.FLoaded, 0);
}

}  // namespace

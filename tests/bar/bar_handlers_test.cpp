// The server messages that reach the bar: the chat ban (140), the mail
// messages on the bird (63, 62, 70, 26) and the event panel and server mode
// of message 169; short payloads are refused with nothing changed (a mail
// list entry cut short keeps what arrived).
#include <gtest/gtest.h>

#include "features/economy/mail/keld_mail.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "platform/range_error.h"
#include "support/bar_payloads.h"
#include "support/chat_bar_world.h"
#include "support/payload_builder.h"
#include "windows/control/bird_button.h"
#include "windows/control/control_form.h"

namespace {

using vdtest::Bytes;

class BarHandlersTest : public ::testing::Test {
 protected:
  void Dispatch(uint8_t code, const std::string& payload) { w.stage.DispatchMessage(code, payload); }
  Tvr_BirdButton& bird() { return *w.bar().FBird; }

  platform::ScopedHeadlessHost host;
  vdtest::ChatBarWorld w;
};

TEST_F(BarHandlersTest, MuteSubCodesSetTheChatFlags) {
  struct Row {
    uint8_t sub;
    uint8_t may, pub;
    const std::string* notice;
  };
  const Row rows[] = {
      {1, 0, 1, &GBK("您已经被禁言了")},
      {2, 1, 1, &GBK("您已经被解言了")},
      {3, 1, 0, &GBK("您已经被禁言了")},
  };
  for (const Row& r : rows) {
    MayChatFlag = PublicChatFlag = r.sub == 2 ? 0 : 1;
    Dispatch(140, vdtest::MutePayload(r.sub));
    EXPECT_EQ(MayChatFlag, r.may) << int(r.sub);
    EXPECT_EQ(PublicChatFlag, r.pub) << int(r.sub);
    EXPECT_EQ(w.Notices().back(), *r.notice);
  }
  EXPECT_THROW(Dispatch(140, ""), vd::RangeError);
}

TEST_F(BarHandlersTest, MailArrivedRows) {
  // Sender 0: only the bird's state; nothing shown.
  bird().SetMailWaiting(true);
  Dispatch(63, vdtest::MailArrivedPayload(0, 0));
  EXPECT_EQ(bird().FMailWaiting, 0);
  EXPECT_TRUE(w.Notices().empty());
  // A customer-service letter.
  Dispatch(63, vdtest::MailArrivedPayload(100000005, 1));
  EXPECT_EQ(w.Notices().back(), GBK("客服中心 GM") + "5" + GBK("寄信给你"));
  EXPECT_EQ(bird().FMailWaiting, 1);
  EXPECT_EQ(bird().FMode, 1);
  EXPECT_EQ(bird().FNoUnread, 0);
  // The acknowledge request.
  Dispatch(63, vdtest::MailArrivedPayload(0, 250));
  EXPECT_EQ(w.Take(), std::vector<std::string>{Bytes({36, 21})});
  // A player's letter bounced off the full mailbox.
  w.AddPlayer(77, "Bob");
  bird().SetMailWaiting(false);
  Dispatch(63, vdtest::MailArrivedPayload(77, 255));
  EXPECT_EQ(w.Notices().back(), "Bob" + GBK("想寄信给你，但信箱已满"));
  EXPECT_EQ(bird().FMailWaiting, 0);
  // Cut short: refused, nothing changed.
  EXPECT_THROW(Dispatch(63, std::string("\x05\x00\x00\x00", 4)), vd::RangeError);
  EXPECT_EQ(bird().FMailWaiting, 0);
}

TEST_F(BarHandlersTest, MailListAndLetterSetTheMailWindow) {
  Dispatch(62, vdtest::MailListPayload({{"Bob", 1}, {"Ann", 1}}));
  EXPECT_EQ(bird().FMailWindow, 1);
  EXPECT_EQ(bird().FNoUnread, 1);
  Dispatch(62, vdtest::MailListPayload({{"Bob", 1}, {"Ann", 0}}));
  EXPECT_EQ(bird().FNoUnread, 0);
  Dispatch(70, vdtest::MailLetterPayload({{"Bob", "hello"}, {"Ann", "bye"}}));
  EXPECT_EQ(bird().FMailWindow, 2);
  // A list while a letter is read: stored, not shown.
  Dispatch(62, vdtest::MailListPayload({{"Bob", 1}}));
  EXPECT_EQ(bird().FMailWindow, 2);
  // A cut list entry keeps what arrived; cut letters are refused whole.
  std::string cut = vdtest::MailListPayload({{"Bob", 1}});
  cut.pop_back();
  bird().FMailWindow = 0;
  EXPECT_NO_THROW(Dispatch(62, cut));
  EXPECT_EQ(bird().FMailWindow, 1);
  bird().FMailWindow = 0;
  EXPECT_THROW(Dispatch(70, vdtest::PayloadBuilder().LText("Bob").Byte(10)), vd::RangeError);
  EXPECT_THROW(Dispatch(70, vdtest::PayloadBuilder().LText("Bob").Byte(40).Raw("short")), vd::RangeError);
  EXPECT_EQ(bird().FMailWindow, 0);
  FreeMailWindows();
}

TEST_F(BarHandlersTest, PostResultFiveEndsTheMailWaiting) {
  bird().SetMailWaiting(true);
  Dispatch(26, Bytes({5}));
  EXPECT_EQ(bird().FMailWaiting, 0);
  EXPECT_EQ(w.Notices().back(), GBK("没有新信件"));
  Dispatch(26, Bytes({8}) + "Bob");
  EXPECT_EQ(w.Notices().back(), GBK("寄件失败,查无以下玩家：") + "Bob");
  EXPECT_THROW(Dispatch(26, ""), vd::RangeError);
}

TEST_F(BarHandlersTest, EventPanelAndServerMode) {
  Tvr_ControlForm& bar = w.bar();
  Dispatch(169, vdtest::EventStartPayload(2, 1, 3));
  EXPECT_EQ(bar.FEventGroup, 2);
  EXPECT_EQ(bar.FEventActive, 1);
  EXPECT_EQ(bar.FEventKind, 3);
  EXPECT_EQ(bar.FEventPanelShown, 1);
  Dispatch(169, vdtest::EventCountPayload(0x1234));
  EXPECT_EQ(bar.FEventCount, 0x1234);
  Dispatch(169, vdtest::EventStartPayload(5, 0, 1));
  EXPECT_EQ(bar.FEventKind, 3) << "a group above 4 changes nothing";
  Dispatch(169, vdtest::EventStartPayload(0, 1, 1));
  EXPECT_EQ(bar.FEventActive, 0);
  EXPECT_EQ(bar.FEventKind, 0);
  EXPECT_EQ(bar.FEventCount, 0);
  EXPECT_THROW(Dispatch(169, Bytes({100, 1, 1})), vd::RangeError);
  EXPECT_THROW(Dispatch(169, Bytes({102, 1})), vd::RangeError);
  EXPECT_EQ(bar.FEventCount, 0);
  EXPECT_FALSE(Tvr_ControlForm::SpecialServerMode());
  Dispatch(169, vdtest::SpecialServerPayload());
  EXPECT_TRUE(Tvr_ControlForm::SpecialServerMode());
}

}  // namespace

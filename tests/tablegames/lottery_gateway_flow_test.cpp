// The number lottery's draw and the colour-ball card trade in the running
// client over the loopback gateway: the draw from its announcement through
// the ticket list to the history lines (a click ends it), and a trade from the invitation to
// its end with every request checked byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_set.h"
#include "features/tablegames/b_change_word_form.h"
#include "features/tablegames/b_lottery_anim.h"
#include "platform/code_page.h"
#include "support/handler_messages.h"
#include "support/man_record_writer.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "ui/b_animation.h"
#include "ui/b_image.h"
#include "ui/b_list_box.h"
#include "ui/label.h"
#include "ui/note_form.h"
#include "ui/ok_cancel_form.h"
#include "ui/text_input_form.h"
#include "world/own/role.h"

namespace lottery_gateway_flow {

using vdtest::Bytes;
using vdtest::PayloadBuilder;

// Both helpers are static, so the lambdas given to FramesUntil can poll them without capturing the
// fixture.
class LotteryGatewayFlow : public vdtest::ShellFixture {
 protected:
  // Copies the messages out of the note form by index. With no form the loop ends at once and the
  // list is empty, so a poll simply finds nothing.
  static std::vector<std::string> HistoryLines() {
    std::vector<std::string> out;
    for (int32_t i = 0; vr_NoteForm && i < vr_NoteForm->FMessageCount; ++i) out.push_back(vr_NoteForm->Message(i));
    return out;
  }
  // Looks for a part of a line, so a history line may carry more text around the wanted words.
  static bool HasHistoryLine(const std::string& Text) {
    for (const std::string& l : HistoryLines())
      if (l.find(Text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(LotteryGatewayFlow, ADrawRunsFromItsResultToTheHistoryLines) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(vr_GameSet, nullptr);
  vr_GameSet->SetSpecial(TSpecialOption::AnimatedBallDraws, 1);
  // Drops the requests made while entering the world, so the next comparison sees only what the
  // draw causes.
  gw.TakeReceived();

  // Sub-code 37 with kind 4 carries the period as a word and then seven balls: 2, 4, 6, 8, 10, 12
  // and, last, the special number 0x31 = 49.
  gw.SendMessage(151, PayloadBuilder().Byte(37).Byte(4).Word(301).Raw("\x02\x04\x06\x08\x0a\x0c\x31"));
  // The client answers by asking for its tickets of that period, low byte first: 301 = 0x012D goes
  // out as 45, 1.
  EXPECT_EQ(AwaitRequests(gw, 162), std::vector<std::string>{Bytes({162, 27, 301 & 0xFF, 301 >> 8})});
  ASSERT_NE(vr_LotteryAnim, nullptr);
  ASSERT_NE(vr_DataForm, nullptr);
  EXPECT_TRUE(vr_DataForm->Visible);

  // The body has fixed widths padded with zeros: 5 bytes of priority numbers, then 48 bytes of
  // other usable ones. So index 0 is the first priority number and indexes 5 and 6 are the first
  // two others, which the list shows as 09 and 11,12.
  std::string smart(53, '\0');
  smart[0] = 9;
  smart[5] = 11;
  smart[6] = 12;
  gw.SendMessage(151, PayloadBuilder().Byte(38).Word(301).Byte(4).Word(1).Raw(smart));
  ASSERT_TRUE(FramesUntil([] { return vr_DataForm && vr_DataForm->FList->Count > 0; }));
  std::vector<std::string> listed;
  for (int64_t i = 0; i < vr_DataForm->FList->Count; ++i) listed.push_back(vr_DataForm->FList->Entries[i].Text);
  EXPECT_EQ(listed,
            (std::vector<std::string>{GBK("您所购买的聪明包牌共有1组_"), GBK("第1组号码："), GBK("优先使用的号码数：1"),
                                      "09", GBK("其他可使用的号码数：2"), "11,12", "", ""}));

  // The first ball rolls; a click on the window shows the whole result.
  ASSERT_TRUE(FramesUntil([] { return vr_LotteryAnim->FBall->Visible; }));
  const std::string result = "2,4,6,8,10,12," + GBK("特别号:") + "49";
  // The result must still be held back here, otherwise the click below would prove nothing.
  EXPECT_FALSE(HasHistoryLine(result));
  ClickAt(330, 180);
  ASSERT_TRUE(FramesUntil([&] { return HasHistoryLine(result); }));
  EXPECT_TRUE(HasHistoryLine(GBK("乐透讯息:第301期乐透彩开奖结果")));
  // Both windows go once the result is out, and their global pointers turn null, so nothing may
  // hold on to them past this point.
  ASSERT_TRUE(FramesUntil([] { return vr_LotteryAnim == nullptr && vr_DataForm == nullptr; }));
}

TEST_F(LotteryGatewayFlow, ATradeFromTheInvitationToItsEnd) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  vr_Role1->FMoney = 5000;
  vdtest::ManRecord bob;
  bob.x = 340;
  bob.y = 220;
  bob.name = "Bob";
  // Bob must be known under id 77 before the invitation, which names its sender by that id alone.
  gw.SendMessage(2, vdtest::MenInfoPayload({{77, 1000, bob}}));
  gw.SendMessage(151, PayloadBuilder().Byte(15).Int(77));
  ASSERT_TRUE(FramesUntil([] { return vr_ConfirmForm && vr_ConfirmForm->Visible; }));
  gw.TakeReceived();
  vr_ConfirmForm->OkClick();
  // Accepting sends two requests in this order: the reply with id 77 as four bytes, low byte
  // first, and a closing 1, then the bare 162, 1.
  EXPECT_EQ(AwaitRequests(gw, 162, 2), (std::vector<std::string>{Bytes({162, 5, 77, 0, 0, 0, 1}), Bytes({162, 1})}));

  // The cards come as pairs of a byte for the card and a word for its count: four of card 1 and
  // two of card 15.
  gw.SendMessage(151, PayloadBuilder().Byte(11).Byte(1).Word(4).Byte(15).Word(2));
  ASSERT_TRUE(FramesUntil([] { return vr_ChangeWordForm && vr_ChangeWordForm->Visible; }));
  // This reference dies with the window, so it is used only until the closing messages at the end.
  TB_ChangeWordForm& t = *vr_ChangeWordForm;
  // The argument counts from 0 while the request counts cards from 1: 0 asks for card 1, and 14
  // below asks for card 15. Key 13 is Enter.
  t.AskCardCount(0);
  Frame();
  Type("3");
  Key(13);
  EXPECT_EQ(AwaitRequests(gw, 162), std::vector<std::string>{Bytes({162, 6, 1, 3, 0})});
  t.AskCardCount(14);
  Frame();
  Type("2");
  Key(13);
  // The second offer repeats the first, since the request carries the whole set of offered cards
  // and not just the change.
  EXPECT_EQ(AwaitRequests(gw, 162), std::vector<std::string>{Bytes({162, 6, 1, 3, 0, 15, 2, 0})});
  t.AskMoney();
  Frame();
  Type("1200");
  Key(13);
  // 1200 = 0x04B0, sent as four bytes with the low byte first.
  EXPECT_EQ(AwaitRequests(gw, 162), std::vector<std::string>{Bytes({162, 11, 0xB0, 0x04, 0, 0})});

  gw.SendMessage(151, PayloadBuilder().Byte(17).Byte(2).Word(7));
  gw.SendMessage(151, PayloadBuilder().Byte(22).Int(300));
  // The money message was sent after the card message, so once its label shows 300 the card list
  // can be checked as well.
  ASSERT_TRUE(FramesUntil([&] { return t.FMoneyLabels[1]->Caption == "300"; }));
  EXPECT_EQ(t.FCardLists[1]->GetEntry(1).Text, GBK("字2") + "x 7");
  t.ConfirmClick(0);
  EXPECT_EQ(AwaitRequests(gw, 162), std::vector<std::string>{Bytes({162, 7})});
  gw.SendMessage(151, PayloadBuilder().Byte(20).Int(77));
  // The partner's confirmation shows as another cell of the image strip. Index 1 is the partner's
  // side in the labels, lists and images.
  ASSERT_TRUE(FramesUntil([&] { return t.FConfirmImages[1]->SourceRect.Left == 70; }));
  t.TradeClick(0);
  EXPECT_EQ(AwaitRequests(gw, 162), std::vector<std::string>{Bytes({162, 8})});
  gw.SendMessage(151, PayloadBuilder().Byte(18));
  gw.SendMessage(151, PayloadBuilder().Byte(19).Byte(1));
  ASSERT_TRUE(FramesUntil([] { return vr_ChangeWordForm == nullptr; }));
}

}  // namespace lottery_gateway_flow

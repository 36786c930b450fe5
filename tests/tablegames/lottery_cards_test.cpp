// The colour-ball card windows over the real window manager, shared dialogs
// and code-151 handler: the gift rules and the exchange bodies, the joker's
// character, paging, and the trade offers with their limits.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "features/tablegames/b_change_gift_form.h"
#include "features/tablegames/b_change_word_form.h"
#include "platform/code_page.h"
#include "support/pastime_world.h"
#include "support/payload_builder.h"
#include "ui/b_combo_box.h"
#include "ui/b_image.h"
#include "ui/b_list_box.h"
#include "ui/b_select_form.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/marn_text_input_form.h"
#include "world/own/role.h"

namespace lottery_cards_test {

using vdtest::Bytes;
using vdtest::PayloadBuilder;

// (row, count) entries as a card list payload.
std::string CardList(const std::vector<std::pair<int, int>>& Rows) {
  // A card number on the wire is its row plus one, so row 0 with count 3 goes out as the byte 1
  // and then 3 as a word. An entry takes three bytes.
  PayloadBuilder b;
  for (auto [row, count] : Rows) b.Byte(static_cast<uint8_t>(row + 1)).Word(static_cast<uint16_t>(count));
  return b;
}

// Drives the gift and trade windows through one simulated world: Send feeds in a server message,
// Requests returns what the client has sent and empties that record. Helpers and tests drain it
// before a step so that the next comparison sees that step alone.
class LotteryCards : public ::testing::Test {
 protected:
  LotteryCards() { w.PlaceOwn(500, 100, 100); }
  // Sends the list as the player's stock and then allocates every card of it, so each row ends
  // with nothing free. The reference is to the global window, which a later call fills again.
  TB_ChangeGiftForm& GiftWindow(const std::vector<std::pair<int, int>>& Allocated) {
    EXPECT_TRUE(w.Send(151, PayloadBuilder().Byte(11).Raw(CardList(Allocated))));
    TB_ChangeGiftForm& f = *vr_ChangeGiftForm;
    for (auto [row, count] : Allocated)
      for (int i = 0; i < count; ++i) f.Allocate(row);
    // Drops whatever opening and allocating may have sent, so that a caller's next Requests holds
    // the exchange and nothing else.
    w.Requests();
    return f;
  }
  // Clicks the gift's name and answers the confirmation.
  void Exchange(TB_ChangeGiftForm& f, int Gift) {
    // The names stand 20 pixels apart from 55 below the window's top, so gift 6 is clicked at Top
    // + 175.
    f.GiftClick(f.Left + 310, f.Top + 55 + 20 * Gift);
    // A gift whose rule is not met ends in a notice instead of a question, so the confirmation is
    // answered just when it is up.
    if (w.confirm.Visible) w.confirm.OkClick();
  }
  // Code is the exchange code in the request, which need not equal the gift's index: gift 8 is
  // sent as 24 and gift 2 as 3.
  static std::string Body(int Code, const std::vector<std::pair<int, int>>& Cards) {
    return Bytes({162, 2, static_cast<uint8_t>(Code)}) + CardList(Cards);
  }
  vdtest::PastimeWorld w;
};

TEST_F(LotteryCards, GiftRulesAndTheCardsTheyTake) {
  std::vector<std::pair<int, int>> everyFixed;
  // Row 2 holds seven and the other thirteen rows one, 20 cards in all: one of each row plus the
  // six more that gift 0 takes.
  for (int r = 0; r < 14; ++r) everyFixed.emplace_back(r, r == 2 ? 7 : 1);
  std::vector<std::pair<int, int>> oneEach;
  for (int r = 0; r < 14; ++r) oneEach.emplace_back(r, 1);
  // An empty sent list means that the exchange must be refused with a notice.
  struct Row {
    const char* name;
    std::vector<std::pair<int, int>> allocated;
    int gift;
    std::vector<std::string> sent;
  };
  // Takes the list by value, so oneEach stays as it is for the table row that uses it next.
  auto with = [](std::vector<std::pair<int, int>> v, std::pair<int, int> e) {
    v.push_back(e);
    return v;
  };
  // Bodies name just the cards taken, not all that were allocated. Gift 0 lists row 2 twice, once
  // among the fourteen and once for the six more. Gift 6 fills up from other rows: 4 of row 3 plus
  // 2 of row 0's five. Gift 7 takes the first five of a run of six, rows 2 to 6. Gift 8 lets the
  // run pass from 13 to 0. Gift 9 takes one card from each of four rows, so row 9 keeps two. Gift
  // 10 takes four in row order, 3 of row 1 and 1 of row 5.
  const std::vector<Row> rows{
      {"gift 0: one each and six more", everyFixed, 0, {Body(1, with(oneEach, {2, 6}))}},
      {"gift 0 short of six more", oneEach, 0, {}},
      {"gift 6: row 3 alone", {{3, 6}}, 6, {Body(6, {{3, 6}})}},
      {"gift 6: row 3 and others", {{3, 4}, {0, 5}}, 6, {Body(6, {{3, 4}, {0, 2}})}},
      {"gift 6: row 3 with too few others", {{3, 5}, {0, 1}}, 6, {}},
      {"gift 7 within 0..13",
       {{2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}},
       7,
       {Body(7, {{2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}})}},
      {"gift 8 through the ring",
       {{11, 1}, {12, 1}, {13, 1}, {0, 1}, {1, 1}},
       8,
       {Body(24, {{11, 1}, {12, 1}, {13, 1}, {0, 1}, {1, 1}})}},
      {"gift 7 four in a row", {{11, 1}, {12, 1}, {13, 1}, {0, 1}}, 7, {}},
      {"gift 9 with three rows", {{0, 1}, {2, 1}, {4, 1}}, 9, {}},
      {"gift 9 with four rows", {{0, 1}, {2, 1}, {4, 1}, {9, 3}}, 9, {Body(8, {{0, 1}, {2, 1}, {4, 1}, {9, 1}})}},
      {"gift 10 in row order", {{1, 3}, {5, 2}}, 10, {Body(9, {{1, 3}, {5, 1}})}},
      {"gift 2", {{5, 1}, {6, 1}, {12, 1}, {13, 2}}, 2, {Body(3, {{5, 1}, {6, 1}, {12, 1}, {13, 1}})}},
      {"gift 18: row 21", {{21, 2}}, 18, {Body(23, {{21, 1}})}},
      {"gift 11 without row 14", {{15, 1}}, 11, {}},
  };
  for (const Row& r : rows) {
    // The new list has to replace the previous row's allocation. Were the cards of the refused
    // four-card run still there, gift 9 with three rows would find enough rows and pass.
    TB_ChangeGiftForm& f = GiftWindow(r.allocated);
    const size_t notices = w.NoticeTexts().size();
    Exchange(f, r.gift);
    EXPECT_EQ(w.Requests(), r.sent) << r.name;
    if (r.sent.empty()) {
      // Exactly one new notice: comparing the last text alone could match one left by an earlier
      // refusal.
      ASSERT_EQ(w.NoticeTexts().size(), notices + 1) << r.name;
      EXPECT_EQ(w.NoticeTexts().back(), GBK("兑换球数不足")) << r.name;
    }
  }
  // The golden tools: a prompt with the six names, then the tool's code.
  TB_ChangeGiftForm& tools = GiftWindow({{5, 1}, {6, 1}, {12, 1}, {13, 1}});
  // Gift 3 needs a tool name first, so the click opens the text prompt rather than going straight
  // to the confirmation.
  tools.GiftClick(tools.Left + 310, tools.Top + 55 + 20 * 3);
  ASSERT_NE(vr_MarnTextInputForm, nullptr);
  EXPECT_EQ(vr_MarnTextInputForm->Suggestions->size(), 6u);
  EXPECT_EQ(vr_MarnTextInputForm->Suggestions->at(2), GBK("黄金斧头"));
  // Cleared so that the next check can tell whether ToolChosen touched it.
  w.confirm.IntTag = 0;
  // This text is not one of the suggestions, so no confirmation is prepared. The full name at
  // index 2 sets tag 102, and confirming it sends exchange code 12.
  tools.ToolChosen(true, GBK("黄金锄"));
  EXPECT_EQ(w.confirm.IntTag, 0);
  tools.ToolChosen(true, GBK("黄金斧头"));
  EXPECT_EQ(w.confirm.IntTag, 102);
  w.confirm.OkClick();
  EXPECT_EQ(w.Requests(), std::vector<std::string>{Body(12, {{5, 1}, {6, 1}, {12, 1}, {13, 1}})});
  // ToolChosen was called directly and not through the prompt, so the test removes the prompt
  // itself.
  delete vr_MarnTextInputForm;
  // The exchange lowers the allocation; the next exchange is refused.
  TB_ChangeGiftForm& f = GiftWindow({{3, 6}});
  Exchange(f, 6);
  // The counts fall as soon as the request goes out, since no server answer has been sent in yet.
  // Spent cards do not go back to the free stock either.
  EXPECT_EQ(f.FAllocated[3], 0);
  EXPECT_EQ(f.FFree[3], 0);
  EXPECT_FALSE(f.RuleMet(6));
  // Gift 19's rule holds even with nothing allocated.
  EXPECT_TRUE(f.RuleMet(19));
  // The results.
  ASSERT_TRUE(w.Send(151, PayloadBuilder().Byte(14).Byte(1)));
  EXPECT_EQ(w.NoticeTexts().back(), GBK("兑奖成功"));
  ASSERT_TRUE(w.Send(151, PayloadBuilder().Byte(14).Byte(2)));
  EXPECT_EQ(w.NoticeTexts().back(), GBK("兑奖失败"));
}

TEST_F(LotteryCards, CountsPagesAndTheJoker) {
  // Card numbers 0 and 23 are skipped; a cut entry is ignored.
  ASSERT_TRUE(
      w.Send(151, PayloadBuilder().Byte(11).Byte(0).Word(4).Byte(23).Word(5).Byte(22).Word(6).Byte(1).Word(2).Byte(3)));
  TB_ChangeGiftForm& f = *vr_ChangeGiftForm;
  EXPECT_TRUE(f.Visible);
  // Card 22 is row 21 and card 1 is row 0.
  EXPECT_EQ(f.FFree[21], 6);
  EXPECT_EQ(f.FFree[0], 2);
  EXPECT_EQ(f.FFreeLabels[21]->Caption, "6");
  int total = 0;
  for (int n : f.FFree) total += n;
  // 6 + 2: the 4 and 5 sent with the card numbers out of range went into no row.
  EXPECT_EQ(total, 8);
  // Allocate past the stock, then reset.
  for (int i = 0; i < 3; ++i) f.Allocate(0);
  // The stock is two, so the third Allocate changes nothing.
  EXPECT_EQ(f.FAllocated[0], 2);
  EXPECT_EQ(f.FAllocLabels[0]->Caption, "2");
  f.Deallocate(0);
  // Nothing of row 1 is allocated, so this must neither go below zero nor create a free card.
  f.Deallocate(1);
  EXPECT_EQ(f.FFree[0], 1);
  f.ResetClick();
  EXPECT_EQ(f.FFree[0], 2);
  EXPECT_EQ(f.FAllocated[0], 0);
  // Pages 1..4; the fourth shows row 21 alone.
  EXPECT_EQ(f.FPage, 0);
  f.PrevPageClick();
  // FPage counts from 0 and stays there on the first page; five steps forward likewise stop at 3,
  // the last page.
  EXPECT_EQ(f.FPage, 0);
  for (int i = 0; i < 5; ++i) f.NextPageClick();
  EXPECT_EQ(f.FPage, 3);
  EXPECT_TRUE(f.FPlusButtons[21]->Visible);
  EXPECT_FALSE(f.FPlusButtons[20]->Visible);
  EXPECT_FALSE(f.FPlusButtons[0]->Visible);
  // A charge adds one card; the joker opens the choice.
  ASSERT_TRUE(w.Send(151, PayloadBuilder().Byte(12).Byte(1).Byte(15)));
  // Card 15 is row 14, which the list above did not mention, so its count goes from 0 to 1.
  EXPECT_EQ(f.FFree[14], 1);
  EXPECT_EQ(w.NoticeTexts().back(), GBK("储值成功，您得到一个「刀」"));
  // The fourteen common characters are numbered stand-ins: every row has a
  // caption of its own, and a charge names the row's.
  ASSERT_TRUE(w.Send(151, PayloadBuilder().Byte(12).Byte(1).Byte(3)));
  EXPECT_EQ(w.NoticeTexts().back(), GBK("储值成功，您得到一个「字3」"));
  for (int32_t r = 0; r < 22; ++r) {
    EXPECT_FALSE(f.FCharLabels[static_cast<size_t>(r)]->Caption.empty()) << r;
    // Comparing each row with the earlier ones covers every pair once.
    for (int32_t q = 0; q < r; ++q)
      EXPECT_NE(f.FCharLabels[static_cast<size_t>(r)]->Caption, f.FCharLabels[static_cast<size_t>(q)]->Caption) << r;
  }
  // Card 18 is row 17, the joker: the charge opens a modal choice of character.
  ASSERT_TRUE(w.Send(151, PayloadBuilder().Byte(12).Byte(1).Byte(18)));
  ASSERT_NE(vr_ChooseWordForm, nullptr);
  EXPECT_EQ(w.menus.FModalForm, vr_ChooseWordForm);
  w.Requests();
  // Confirming without a selection gives a notice and sends nothing, and the window stays for the
  // second attempt below.
  vr_ChooseWordForm->OkClick();
  EXPECT_EQ(w.NoticeTexts().back(), GBK("请选择所要的字"));
  EXPECT_TRUE(w.Requests().empty());
  // Row 5 chosen from the list: card 6, and row 17 loses one.
  TB_ComboBox& box = *vr_ChooseWordForm->FWordBox;
  // The test does not click in the list, so it sets both the selected index and the box's text
  // itself.
  box.List->SelectedIndex = 5;
  box.SetText(box.GetItem(5));
  // Set by hand to a known stock, so that the drop to 2 below can come from nothing but the
  // joker's use.
  f.FFree[17] = 3;
  vr_ChooseWordForm->OkClick();
  EXPECT_EQ(w.Requests(), std::vector<std::string>{Bytes({162, 3, 6})});
  EXPECT_EQ(f.FFree[17], 2);
  EXPECT_EQ(vr_ChooseWordForm, nullptr);
  w.menus.ProcessQueues();
  ASSERT_TRUE(w.Send(151, PayloadBuilder().Byte(12).Byte(2).Byte(1)));
  EXPECT_EQ(w.NoticeTexts().back(), GBK("彩球卡储值失败"));
}

TEST_F(LotteryCards, GiftCommandTakesTheCardListBackFromATrade) {
  // A trade being set up routes the card list to the trade window ...
  w.AddNamedMan(77, "bob");
  // Starts a trade with man 77, after which the window waits for the player's own card list.
  ASSERT_TRUE(w.Send(151, PayloadBuilder().Byte(16).Int(77).Byte(1)));
  w.Requests();
  ASSERT_NE(vr_ChangeWordForm, nullptr);
  // ... until the panel's gift exchange asks for the list again.
  w.command.RunAction(8018);
  EXPECT_EQ(w.Requests(), std::vector<std::string>{Bytes({162, 1})});
  ASSERT_TRUE(w.Send(151, PayloadBuilder().Byte(11).Raw(CardList({{0, 5}, {14, 1}}))));
  ASSERT_NE(vr_ChangeGiftForm, nullptr);
  EXPECT_TRUE(vr_ChangeGiftForm->Visible);
  EXPECT_EQ(vr_ChangeGiftForm->FFree[0], 5);
  EXPECT_EQ(vr_ChangeGiftForm->FFree[14], 1);
  ASSERT_NE(vr_ChangeWordForm, nullptr);
  EXPECT_FALSE(vr_ChangeWordForm->Visible);
  // The five cards went to the gift window alone; the trade window still exists, hidden and with
  // no stock.
  EXPECT_EQ(vr_ChangeWordForm->FOwnStock[0], 0);
}

TEST_F(LotteryCards, TradeOffersAndTheirLimits) {
  w.AddNamedMan(77, "bob");
  // The ceiling for the money offer below: 1000 passes and 1001 does not.
  w.role.FMoney = 1000;
  ASSERT_TRUE(w.Send(151, PayloadBuilder().Byte(16).Int(77).Byte(1)));
  EXPECT_EQ(w.Requests(), std::vector<std::string>{Bytes({162, 1})});
  ASSERT_NE(vr_ChangeWordForm, nullptr);
  // The window stays hidden until the card list arrives, as its offers are checked against that
  // stock.
  EXPECT_FALSE(vr_ChangeWordForm->Visible);
  ASSERT_TRUE(w.Send(151, PayloadBuilder().Byte(11).Raw(CardList({{0, 5}, {5, 2}, {14, 1}}))));
  TB_ChangeWordForm& t = *vr_ChangeWordForm;
  EXPECT_TRUE(t.Visible);
  // In the window's paired controls index 0 is the player's side and 1 the partner's.
  EXPECT_EQ(t.FNameLabels[1]->Caption, "bob");
  // AskCardCount leaves its callback in the shared number prompt; calling that with true stands
  // for the player's OK.
  auto offer = [&](int Row, int Count) {
    t.AskCardCount(Row);
    w.textInput.FOnNumber(true, Count);
  };
  struct Row {
    const char* name;
    int row, count;
    std::vector<std::string> sent;
  };
  // Each accepted change sends the whole offer again, not the difference. With 3 of row 0 and 2 of
  // row 5 the body is 1, 3, 0, 6, 2, 0. A row set back to 0 drops out, until the bare code 6 says
  // that nothing is offered. Row 5 has a stock of two, so 3 sends nothing and the offer stays at
  // 2.
  for (const Row& r : std::vector<Row>{
           {"3 of row 0", 0, 3, {Bytes({162, 6, 1, 3, 0})}},
           {"then 2 of row 5", 5, 2, {Bytes({162, 6, 1, 3, 0, 6, 2, 0})}},
           {"over stock", 5, 3, {}},
           {"row 0 back to 0", 0, 0, {Bytes({162, 6, 6, 2, 0})}},
           {"all back to 0", 5, 0, {Bytes({162, 6})}},
       }) {
    offer(r.row, r.count);
    EXPECT_EQ(w.Requests(), r.sent) << r.name;
  }
  EXPECT_EQ(w.NoticeTexts().back(), GBK("数字已超过上限"));
  // A row taken back to zero keeps its entry in the list and shows x 0, though the request leaves
  // it out.
  EXPECT_EQ(t.FCardLists[0]->GetEntry(5).Text, GBK("字6") + "x 0");
  offer(14, 1);
  EXPECT_EQ(t.FCardLists[0]->GetEntry(14).Text, GBK("刀") + "x 1");
  w.Requests();
  // Money: above the held amount changes nothing.
  t.AskMoney();
  w.textInput.FOnNumber(true, 1001);
  EXPECT_TRUE(w.Requests().empty());
  EXPECT_EQ(t.FMoneyLabels[0]->Caption, "0");
  t.AskMoney();
  w.textInput.FOnNumber(true, 1000);
  // 1000 is 3 * 256 + 232, sent low byte first as E8 03 00 00.
  EXPECT_EQ(w.Requests(), std::vector<std::string>{Bytes({162, 11, 0xE8, 3, 0, 0})});
  EXPECT_EQ(t.FMoneyLabels[0]->Caption, "1000");
  // The own confirm freezes the offer; the trade image answers.
  t.ConfirmClick(0);
  EXPECT_EQ(w.Requests(), std::vector<std::string>{Bytes({162, 7})});
  // Emptied so that a prompt opened after the confirm would show up as a new callback.
  w.textInput.FOnNumber = nullptr;
  t.AskCardCount(0);
  t.AskMoney();
  EXPECT_FALSE(static_cast<bool>(w.textInput.FOnNumber));
  // A second confirm sends nothing.
  t.ConfirmClick(0);
  EXPECT_TRUE(w.Requests().empty());
  t.TradeClick(0);
  EXPECT_EQ(w.Requests(), std::vector<std::string>{Bytes({162, 8})});
  EXPECT_EQ(t.FTradeImages[0]->SourceRect.Left, 70);
  // The partner: his offer, money and confirmations.
  ASSERT_TRUE(w.Send(151, PayloadBuilder().Byte(17).Byte(15).Word(4)));
  EXPECT_EQ(t.FCardLists[1]->GetEntry(14).Text, GBK("刀") + "x 4");
  // One byte beyond a whole entry makes this message fail, whereas the own card list, code 11,
  // accepts a cut entry and ignores it.
  EXPECT_FALSE(w.Send(151, PayloadBuilder().Byte(17).Byte(15).Word(4).Byte(1)));
  ASSERT_TRUE(w.Send(151, PayloadBuilder().Byte(22).Int(-1)));
  // The partner's amount is read as unsigned, so -1 shows as 4294967295.
  EXPECT_EQ(t.FMoneyLabels[1]->Caption, "4294967295");
  ASSERT_TRUE(w.Send(151, PayloadBuilder().Byte(18)));
  EXPECT_EQ(w.NoticeTexts().back(), GBK("对方已经再度确认了"));
  EXPECT_EQ(t.FTradeImages[1]->SourceRect.Left, 70);
  // The end.
  struct End {
    uint8_t result;
    const char* notice;
  };
  for (const End& e : {End{1, "交易成功"}, End{0, "交易取消"}, End{2, "交易取消"}}) {
    // Every end message destroys the window, so each round needs one to close. The reference t
    // must not be used from here on.
    TB_ChangeWordForm::EnsureCreated();
    ASSERT_TRUE(w.Send(151, PayloadBuilder().Byte(19).Byte(e.result)));
    EXPECT_EQ(vr_ChangeWordForm, nullptr);
    EXPECT_EQ(w.NoticeTexts().back(), platform::Utf8ToGbk(e.notice)) << int(e.result);
    w.menus.ProcessQueues();
  }
  // The close button cancels.
  TB_ChangeWordForm::EnsureCreated().CloseClick();
  EXPECT_EQ(w.Requests(), std::vector<std::string>{Bytes({162, 9})});
  EXPECT_EQ(vr_ChangeWordForm, nullptr);
}

}  // namespace lottery_cards_test

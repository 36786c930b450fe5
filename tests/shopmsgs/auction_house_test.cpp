// The auction house as the player meets it (bids, the rank query and the
// rank lists, gathering a batch and putting it up), the number lottery's
// ticket window and the bounty office, over the real handlers and dialogs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "data/item_table.h"
#include "features/economy/auction/vq_sells_handle.h"
#include "features/economy/auction/vq_sells_main_form.h"
#include "features/economy/auction/vq_sells_select_obj_form.h"
#include "features/economy/bounty/prize_hunter_handle.h"
#include "features/economy/lottery/lottery_handle.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/shop_world.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "world/own/role.h"

namespace auction_house_test {

using Strings = std::vector<std::string>;
using vdtest::kRice;
using vdtest::kTea;
using vdtest::PayloadBuilder;

// Plays the auction house through its buttons, prompts and server messages and checks requests,
// notices, reservations and money. The fixture's handle opens the main form, whose sell buttons
// lead to the selection form; goods gathered there move from state 0 to state 21 until they are
// given back or a result message settles them. Further fixtures do the same for the lottery window
// and the bounty office. Requests() empties what it returns, so many tests call it once before the
// step they measure.
class AuctionHouse : public ::testing::Test {
 protected:
  AuctionHouse() {
    w.role.FMoney = 1000;
    vr_SellsHandle = new TVQ_SellsHandle();
  }
  // The sale selection of channel k as its sell button opens it, on bag 3.
  TVQ_SellsSelectObjForm& Select(int32_t K = 1) {
    // K counts buttons from zero while messages count channels from one: Select(2) puts goods up
    // in channel 3, and the default is channel 2.
    vr_SellsMainForm->FSellButtons[static_cast<size_t>(K)]->OnClick();
    TVQ_SellsSelectObjForm& form = *vr_SellsSelectObjForm;
    form.Id = 3;
    // The bag number has to be set before the click, which then shows that bag's goods in the
    // cells.
    form.TabClicked();
    return form;
  }
  // Expected lines come from the form's own formatter, so the rank tests compare names and ranks
  // rather than spacing.
  static std::string RankLine(const std::string& Name, int Rank) { return TVQ_SellsMainForm::RankLine(Name, Rank); }

  vdtest::ShopWorld w;
};

TEST_F(AuctionHouse, OpeningSendsTheRequestAndShowsTheChannels) {
  EXPECT_EQ(w.Requests(), Strings{vdtest::Bytes({52})});
  ASSERT_NE(vr_SellsMainForm, nullptr);
  EXPECT_TRUE(vr_SellsMainForm->Visible);
  EXPECT_EQ(w.menus.FModalForm, vr_SellsMainForm);
  // Closing sends 36 with 2 and ends the handle and the main form together, so neither pointer may
  // be used afterwards.
  TVQ_SellsMainForm::CloseAuction();
  EXPECT_EQ(w.Requests(), Strings{vdtest::Bytes({36, 2})});
  EXPECT_EQ(vr_SellsHandle, nullptr);
  EXPECT_EQ(vr_SellsMainForm, nullptr);
}

TEST_F(AuctionHouse, BidsMustPassTheStateByMoreThan100) {
  // Status 0 and price 50. A bid of 100 is refused although it is above the price, and 101 is the
  // first amount that goes out.
  ASSERT_TRUE(w.Send(55, PayloadBuilder().Byte(1).Word(kRice).Word(1).Byte(7).Byte(1).Int(0).Byte(0).Int(50).Bytes()));
  w.Requests();
  vr_SellsMainForm->FBidButtons[0]->OnClick();
  EXPECT_EQ(w.prompt.FPrompt, GBK("请输入金额"));
  w.prompt.Confirm("100");
  EXPECT_TRUE(w.Requests().empty());
  EXPECT_EQ(w.Notices(), Strings{GBK("您的喊价太低了")});
  vr_SellsMainForm->FBidButtons[0]->OnClick();
  w.prompt.Confirm("101");
  EXPECT_EQ(w.Requests(), Strings{vdtest::P().Byte(54).Byte(1).DWord(101).Check().Build()});
  // A channel without an item asks nothing.
  w.prompt.FAskCount = 0;
  // Button 2 belongs to channel 3, which no message has filled.
  vr_SellsMainForm->FBidButtons[2]->OnClick();
  EXPECT_EQ(w.prompt.FAskCount, 0);
}

TEST_F(AuctionHouse, TheRankQueryGoesOutOncePerThreeSeconds) {
  w.Frames(200);
  // Removes the opening request, so that the two clicks below must account for exactly one.
  w.Requests();
  TVQ_SellsMainForm& main = *vr_SellsMainForm;
  main.LeftButtonDown(TShiftState{}, 120, 465);
  main.LeftButtonDown(TShiftState{}, 120, 465);
  EXPECT_EQ(w.Requests(), Strings{vdtest::Bytes({148, 19})});
  // After 151 frames the wait is over and the same spot sends the query again.
  w.Frames(151);
  main.LeftButtonDown(TShiftState{}, 120, 465);
  EXPECT_EQ(w.Requests().size(), 1u);
  main.LeftButtonDown(TShiftState{}, 300, 465);
  w.Frames(200);
  EXPECT_TRUE(w.Requests().empty()) << "beside the text";
}

TEST_F(AuctionHouse, RankListsAndTheirUpdates) {
  // Channels 2 and 4 reported: their headers and lines, nothing for 1 and 3.
  ASSERT_TRUE(w.Send(181, PayloadBuilder().Byte(32).Byte(2).Word(kRice).Byte(3).Byte(4).Word(kTea).Byte(0).Bytes()));
  TVQ_SellsMainForm& main = *vr_SellsMainForm;
  EXPECT_EQ(main.FRankAll, (Strings{TVQ_SellsMainForm::HeaderLine(2), RankLine("item30201", 3),
                                    TVQ_SellsMainForm::HeaderLine(4), RankLine("item30202", 0)}));
  EXPECT_EQ(main.FRankAll[0].substr(0, 8), GBK("第二频道"));
  EXPECT_EQ(main.FHeaderLine[0], -1);
  EXPECT_EQ(main.FHeaderLine[1], 0);
  EXPECT_EQ(main.FHeaderLine[2], -1);
  EXPECT_EQ(main.FHeaderLine[3], 2);
  // The popup may be shown already or still be opening; both are accepted, and the next line makes
  // it visible for the updates that follow.
  ASSERT_TRUE(vr_MySellPop->Visible || w.menus.FOpenScrollPopup == vr_MySellPop);
  vr_MySellPop->Visible = 1;

  // Result 8: rank 3 becomes 1, rank 0 stays.
  ASSERT_TRUE(w.Send(56, PayloadBuilder().Byte(8).Byte(2).Word(kRice).Word(1).Byte(7).Byte(1).Int(0).Bytes()));
  ASSERT_TRUE(w.Send(56, PayloadBuilder().Byte(8).Byte(4).Word(kTea).Word(1).Byte(7).Byte(1).Int(0).Bytes()));
  EXPECT_EQ(main.FRankLists[1], Strings{RankLine("item30201", 1)});
  EXPECT_EQ(main.FRankLists[3], Strings{RankLine("item30202", 0)});

  // The channel moves on: 1 becomes 0, the two of rank 0 go, 4 takes its
  // item's only queue place (2), 5 has none in the queue and becomes 4.
  main.FRankLists[3] = {RankLine("item30201", 1), RankLine("item30202", 0), RankLine("item40322", 4),
                        RankLine("item58099", 0), RankLine("item40943", 5)};
  // The list was written directly, so the form has to rebuild before the message arrives.
  main.RebuildRankList();
  PayloadBuilder moved;
  moved.Byte(4).Word(kRice).Word(1).Byte(7).Byte(0).Int(0).Byte(0).Int(10);
  // Queue places count from zero: tea takes 0 and 1, the ticket takes 2. The item30202 line goes
  // although tea is queued twice, because its rank was already 0.
  for (uint16_t queued : {kTea, kTea, vdtest::kTicket}) moved.Word(queued).Word(0).Byte(0).Byte(0);
  ASSERT_TRUE(w.Send(55, moved.Bytes()));
  EXPECT_EQ(main.FRankLists[3],
            (Strings{RankLine("item30201", 0), RankLine("item40322", 2), RankLine("item40943", 4)}));
}

// Both results start from two reserved rice. Result 5 puts them back to state 0 and result 8 keeps
// them reserved. The 990 in the message must not reach the player's money in either case.
TEST_F(AuctionHouse, ResultsFiveAndEightTellAndMoveTheBag) {
  for (const auto& [result, notice, reserved] : std::vector<std::tuple<uint8_t, std::string, int>>{
           {5, GBK("拍卖失败"), 0}, {8, GBK("您的") + "item30201" + GBK("将在第") + "2" + GBK("频道拍卖"), 2}}) {
    SCOPED_TRACE(static_cast<int>(result));
    w.role.ClearBags();
    w.Give(kRice, 1, 7, 21);
    w.Give(kRice, 1, 7, 21);
    w.noteForm.FNotices.clear();
    ASSERT_TRUE(w.Send(56, PayloadBuilder().Byte(result).Byte(2).Word(kRice).Word(1).Byte(7).Byte(2).Int(990).Bytes()));
    EXPECT_EQ(w.Notices(), Strings{notice});
    EXPECT_EQ(w.Count(kRice, 21), reserved);
    EXPECT_EQ(w.Count(kRice, 0), 2 - reserved);
    EXPECT_EQ(w.role.FMoney, 1000u);
  }
}

TEST_F(AuctionHouse, ABatchHoldsIdenticalItemsOnly) {
  // The three entries differ in one respect each from the first: the second rice has 5 instead of
  // 7, and the tea has another id.
  w.Give(kRice, 1, 7);
  w.Give(kRice, 1, 5);
  w.Give(kTea, 1, 3);
  ItemTable[ItemSlotOfId(kRice)].Price = -1;  // bag 3 has no price check
  TVQ_SellsSelectObjForm& form = Select();
  EXPECT_EQ(w.menus.FModalForm, &form);
  // Dropping a bag cell adds it to the batch and reserves its entry in state 21. The first item
  // decides what the rest must match.
  form.ItemDropped(form.FBagCells[0]);
  EXPECT_EQ(vr_SellsHandle->FSaleCount, 1);
  EXPECT_EQ(w.Count(kRice, 21), 1);
  for (int32_t cell : {1, 2}) {
    w.noteForm.FNotices.clear();
    form.ItemDropped(form.FBagCells[static_cast<size_t>(cell)]);
    EXPECT_EQ(w.Notices(), Strings{GBK("同一批之拍卖物品必须完全相同")}) << cell;
  }
  EXPECT_EQ(vr_SellsHandle->FSaleCount, 1);
  // Dragging the slot away gives the item back.
  form.ItemDropped(form.FSaleCells[0]);
  EXPECT_EQ(vr_SellsHandle->FSaleCount, 0);
  EXPECT_EQ(w.Count(kRice, 21), 0);
}

TEST_F(AuctionHouse, TheQuantityPromptOffersWhatIsLeftOfThe24) {
  // These slots are added without reserving bag entries, which is why the count in state 21
  // further down is 4 and not 24.
  for (int i = 0; i < 20; ++i) vr_SellsHandle->AddSaleSlot(kRice, 1, 7);
  for (int i = 0; i < 10; ++i) w.Give(kRice, 1, 7);
  w.Give(kRice, 1, 7, 20);  // on the belt: not counted
  TVQ_SellsSelectObjForm& form = Select();
  form.AskQuantity(3, 0);
  EXPECT_EQ(w.prompt.FPrompt, GBK("请输入要拍卖") + "item30201" + GBK("的数量") + "(1..4)");
  // All ten plain entries match, but 24 - 20 leaves room for 4, so the prompt offers 1..4.
  EXPECT_EQ(form.FMatches.size(), 10u);
  // An answer above the offer is cut down to it rather than refused: 9 becomes 4.
  w.prompt.Confirm("9");
  EXPECT_EQ(vr_SellsHandle->FSaleCount, 24);
  EXPECT_EQ(w.Count(kRice, 21), 4);
}

TEST_F(AuctionHouse, CancelAndCloseGiveBackEveryReservation) {
  for (int i = 0; i < 4; ++i) w.Give(kRice, 1, 7);
  w.Give(kRice, 1, 7, 21);  // reserved by a batch already sent
  TVQ_SellsSelectObjForm& form = Select();
  form.AskQuantity(3, 0);
  w.prompt.Confirm("3");
  // Three from this batch and one from the batch sent earlier.
  ASSERT_EQ(w.Count(kRice, 21), 4);
  // Cancelling empties the batch but leaves the form usable, so a new batch can be gathered at
  // once. Closing frees the reservations too and hands the modal place back to the main form.
  form.CancelClicked();
  EXPECT_EQ(w.Count(kRice, 21), 1) << "the sent batch stays reserved";
  EXPECT_EQ(vr_SellsHandle->FSaleCount, 0);
  form.AskQuantity(3, 0);
  w.prompt.Confirm("2");
  form.CloseClicked();
  EXPECT_EQ(w.Count(kRice, 21), 1);
  EXPECT_EQ(w.menus.FModalForm, vr_SellsMainForm);
}

TEST_F(AuctionHouse, APriceUpTo11999999PutsTheBatchUp) {
  for (int i = 0; i < 3; ++i) w.Give(kRice, 1, 7);
  TVQ_SellsSelectObjForm& form = Select(2);
  form.AskQuantity(3, 0);
  w.prompt.Confirm("3");
  form.OkClicked();
  // The selection form hides while the price prompt is open.
  EXPECT_FALSE(form.Visible);
  w.Requests();
  // One above the limit. The refusal also gives the batch back, so the three have to be gathered
  // again before the second price.
  w.prompt.Confirm("12000000");
  EXPECT_TRUE(w.Requests().empty());
  EXPECT_EQ(w.Notices().back(), GBK("数目不能太大或零"));
  EXPECT_EQ(w.Count(kRice, 21), 0);
  form.AskQuantity(3, 0);
  w.prompt.Confirm("3");
  form.OkClicked();
  w.prompt.Confirm("11999999");
  EXPECT_EQ(w.Requests(),
            Strings{vdtest::P().Byte(53).Byte(3).Word(kRice).Word(1).Byte(7).Byte(3).DWord(11999999).Check().Build()});
  EXPECT_EQ(w.Count(kRice, 21), 3) << "reserved until the result";
  // Sending empties the batch in the handle while the bag entries stay in state 21; they leave the
  // bag with result 4, which also sets the money.
  EXPECT_EQ(vr_SellsHandle->FSaleCount, 0);
  ASSERT_TRUE(w.Send(56, PayloadBuilder().Byte(4).Byte(3).Word(kRice).Word(1).Byte(7).Byte(3).Int(5000).Bytes()));
  EXPECT_EQ(w.Count(kRice, 21), 0);
  EXPECT_EQ(w.role.FMoney, 5000u);
}

// -- Lottery ------------------------------------------------------------------------------

class LotteryTicket : public ::testing::Test {
 protected:
  LotteryTicket() {
    vr_LotteryHandle = new TVQ_LotteryHandle();
    w.menus.RegisterForm(vr_LotteryHandle);
  }
  // A bought ticket has already ended the window, so it is closed here only if it is still there.
  ~LotteryTicket() override {
    if (vr_LotteryHandle) vr_LotteryHandle->CloseClicked();
  }
  void Type(const std::string& A, const std::string& B, const std::string& C) {
    vr_LotteryHandle->FNumbers[0]->SetText(A);
    vr_LotteryHandle->FNumbers[1]->SetText(B);
    vr_LotteryHandle->FNumbers[2]->SetText(C);
  }
  vdtest::ShopWorld w;
};

TEST_F(LotteryTicket, MoneyAndNumbersAreCheckedBeforeTheTicket) {
  // The numbers are valid here, so the notice can come from the money alone. 300 is the first
  // amount that passes.
  w.role.FMoney = 299;
  Type("0", "31", "31");
  vr_LotteryHandle->BuyClicked();
  EXPECT_EQ(w.Notices(), Strings{GBK("钱不够")});
  w.role.FMoney = 300;
  // The values just outside each end of 0 to 31.
  for (const char* wrong : {"32", "-1"}) {
    Type("0", wrong, "1");
    vr_LotteryHandle->BuyClicked();
    EXPECT_EQ(w.Notices().back(), GBK("请于每个栏位输入 0 - 31 的数字"));
    ASSERT_NE(vr_LotteryHandle, nullptr) << "the window stays";
  }
  // An empty field sends nothing either.
  Type("0", "", "1");
  vr_LotteryHandle->BuyClicked();
  EXPECT_TRUE(w.Requests().empty());
  // Both ends of the range are accepted, and the same number may appear twice.
  Type("0", "31", "31");
  vr_LotteryHandle->BuyClicked();
  EXPECT_EQ(w.Requests(), Strings{vdtest::Bytes({132, 0, 31, 31})});
  EXPECT_EQ(vr_LotteryHandle, nullptr);
}

// -- Bounty -------------------------------------------------------------------------------

class BountyOffice : public ::testing::Test {
 protected:
  BountyOffice() {
    w.role.FMoney = 500;
    vr_PrizeHunterHandle = new TVQ_PrizeHunterHandle();
  }
  // The granted licence ends the handle and clears the pointer; deleting null does nothing.
  ~BountyOffice() override { delete vr_PrizeHunterHandle; }
  void Post(const std::string& Name, const std::string& Amount) {
    // The name is answered in the shared prompt and the amount in the handle's own, so the order
    // of the two answers matters.
    vr_PrizeHunterHandle->AskTarget();
    w.prompt.Confirm(Name);
    vr_PrizeHunterHandle->FAmountPrompt->Confirm(Amount);
  }
  vdtest::ShopWorld w;
};

TEST_F(BountyOffice, TheLicenceNeedsNoPkAndNoLicence) {
  w.UseItems({{TVQ_PrizeHunterHandle::kHunterLicence, 20}});
  w.role.FPkValue = 1;
  // A licence in state 21 still counts as carried. With both conditions broken, the PK notice
  // comes first.
  w.Give(TVQ_PrizeHunterHandle::kHunterLicence, 0, 0, 21);
  vr_PrizeHunterHandle->AskLicence();
  EXPECT_EQ(w.Notices(), Strings{GBK("您的PK值需为零")});
  w.role.FPkValue = 0;
  vr_PrizeHunterHandle->AskLicence();
  EXPECT_EQ(w.Notices().back(), GBK("您身上已经有赏金猎人执照了"));
  EXPECT_TRUE(w.Requests().empty());
  w.role.ClearBags();
  vr_PrizeHunterHandle->AskLicence();
  EXPECT_EQ(w.Requests(), Strings{vdtest::Bytes({101})});
  // The request alone changes nothing in the bag. The server's answer 1 adds the licence and ends
  // the office.
  ASSERT_TRUE(w.Send(116, vdtest::Bytes({1})));
  EXPECT_EQ(w.Notices().back(), GBK("您已成功领取赏金猎人执照"));
  EXPECT_EQ(w.Count(TVQ_PrizeHunterHandle::kHunterLicence), 1);
  EXPECT_EQ(vr_PrizeHunterHandle, nullptr);
}

TEST_F(BountyOffice, BountiesUpToTheMoneyCarried) {
  Post("Anna", "500");
  EXPECT_EQ(w.Requests(), Strings{PayloadBuilder().Byte(100).Byte(4).Raw("Anna").Int(500).Bytes()});
  // 1 + 1 + 4 + 4 bytes: code, name length, name and amount.
  EXPECT_EQ(PayloadBuilder().Byte(100).Byte(4).Raw("Anna").Int(500).Bytes().size(), 10u);
  Post("Anna", "501");
  EXPECT_EQ(w.Notices().back(), GBK("您的钱不够喔"));
  EXPECT_TRUE(w.Requests().empty());
  Post("Anna", "0");
  EXPECT_EQ(w.Requests(), Strings{PayloadBuilder().Byte(100).Byte(4).Raw("Anna").Int(0).Bytes()}) << "0 is not above";
  Post("Anna", "");
  EXPECT_EQ(w.Notices().back(), GBK("数目不能太大或零")) << "no number";
  EXPECT_TRUE(w.Requests().empty());
}

}  // namespace auction_house_test

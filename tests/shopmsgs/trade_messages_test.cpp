// The player trade's messages (31 to 35), its safe-trade gate and the free-PK
// consent over the real handlers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "features/activities/skills/drill_wugon.h"
#include "features/activities/skills/study_wugon.h"
#include "features/economy/inlay/pell_inlay.h"
#include "features/economy/shop/keld_store_form.h"
#include "features/economy/synthesis/keld_com_choose_form2.h"
#include "features/economy/trade/player_trade_handle.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/shop_payloads.h"
#include "support/shop_world.h"
#include "ui/ok_cancel_form.h"
#include "windows/control/command_form.h"
#include "world/own/role.h"

namespace trade_messages_test {

using Strings = std::vector<std::string>;
using vdtest::kRice;
using vdtest::kTea;
using vdtest::PayloadBuilder;

constexpr int32_t kOwn = vdtest::ShopWorld::kOwnId;
constexpr int32_t kPartner = 600;

// Two ids or an id and an amount: code 31 takes the asking and the asked player, code 33 the
// offering player and the money.
std::string Pair(int32_t A, int32_t B) {
  return PayloadBuilder().Int(A).Int(B).Bytes();
}

// The body of code 35, a status and the player it concerns. Statuses 4 and 5 are sent below as a
// bare byte without an id.
std::string Status(uint8_t S, int32_t Id) {
  return PayloadBuilder().Byte(S).Int(Id).Bytes();
}

class TradeMessages : public ::testing::Test {
 protected:
  TradeMessages() { w.AddPlayer(kPartner, "Partner"); }
  // Opens a trade at the partner's request. The reference is to the global trade object, so it
  // must not be used after the trade completes, is cancelled or is replaced by a new request.
  TVQ_PlayerTradeHandle& Open() {
    EXPECT_TRUE(w.Send(31, Pair(kPartner, kOwn)));
    return *vr_PlayerTradeHandle;
  }
  vdtest::ShopWorld w;
};

// Each blocking window, and the switch, keeps a money offer from applying;
// the socket window blocks only a new trade.
TEST_F(TradeMessages, TheSafeTradeGate) {
  // These windows are locals that the rows plug into the globals. Each row has to take its pointer
  // out again, or it would dangle after the test.
  TMarn_StudyWugon study;
  TMarn_DrillWugon drill;
  TKeld_Store_Form shop;
  TKeld_ComChooseForm2 synthesis;
  TPell_Inlay inlay(1);
  // `set(true)` creates the blocking condition and `set(false)` undoes it. `blocksOffers` says
  // whether a money offer is held back too.
  struct Row {
    const char* name;
    std::function<void(bool)> set;
    bool blocksOffers;
  };
  const std::vector<Row> rows = {
      {"switch off", [&](bool on) { w.gameSet.SetSpecial(TSpecialOption::SafeTrade, on ? 0 : 1); }, true},
      {"skill study", [&](bool on) { vr_StudyWugon = on ? &study : nullptr; }, true},
      {"practice", [&](bool on) { vr_DrillWugon = on ? &drill : nullptr; }, true},
      {"shop", [&](bool on) { vr_KeldStoreForm = on ? &shop : nullptr; }, true},
      {"synthesis", [&](bool on) { vr_ComChooseForm2 = on ? &synthesis : nullptr; }, true},
      {"socket window", [&](bool on) { vr_PellInlay = on ? &inlay : nullptr; }, false},
  };
  // The trade is opened before any block is set, since otherwise there would be no trade whose
  // offer could be tested.
  Open();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_NE(vr_PlayerTradeHandle, nullptr);
    TVQ_PlayerTradeHandle* before = vr_PlayerTradeHandle;
    row.set(true);
    ASSERT_TRUE(w.Send(33, Pair(kPartner, 70)));
    // A blocked offer is still a valid message, so `Send` succeeds and the amount stays 0 instead
    // of 70.
    EXPECT_EQ(before->FOtherMoney, row.blocksOffers ? 0 : 70);
    ASSERT_TRUE(w.Send(31, Pair(kPartner, kOwn)));
    // An unblocked request would replace the open trade, so the same pointer shows that the gate
    // held.
    EXPECT_EQ(vr_PlayerTradeHandle, before) << "no new trade";
    row.set(false);
    before->FOtherMoney = 0;
  }
}

TEST_F(TradeMessages, ABlockedRequestTellsEachSide) {
  w.gameSet.SetSpecial(TSpecialOption::SafeTrade, 0);
  // The partner asks first, which gives the notice with the partner's name. Then the own request
  // to the partner gives the notice that the other side is busy.
  ASSERT_TRUE(w.Send(31, Pair(kPartner, kOwn)));
  ASSERT_TRUE(w.Send(31, Pair(kOwn, kPartner)));
  EXPECT_EQ(vr_PlayerTradeHandle, nullptr);
  EXPECT_EQ(w.Notices(), (Strings{"Partner" + GBK("要求进行安全交易"), GBK("对方没空进行安全交易")}));
}

TEST_F(TradeMessages, TheTradeNamesItsTradersAndOpensItsWindowModally) {
  TVQ_PlayerTradeHandle& t = Open();
  EXPECT_EQ(t.FOwnName, "Self");
  EXPECT_EQ(t.FOtherName, "Partner");
  ASSERT_NE(vr_PlayerTradeItemForm, nullptr);
  EXPECT_EQ(w.menus.FModalForm, vr_PlayerTradeItemForm);
  // Id 355 was not added as a player, so the name is built from the id. This request replaces the
  // trade, which is why the next line reads the global and not `t`.
  ASSERT_TRUE(w.Send(31, Pair(355, kOwn)));
  EXPECT_EQ(vr_PlayerTradeHandle->FOtherName, "GM355");
}

TEST_F(TradeMessages, ItemsEnterAndLeaveBothOffers) {
  w.Give(kRice, 1, 7);
  TVQ_PlayerTradeHandle& t = Open();
  // Action 1 puts an item into the offer and 2 takes it out. For the own side the item leaves the
  // bag or returns to it.
  ASSERT_TRUE(w.Send(32, vdtest::TradeItemPayload(kOwn, 1, kRice, 1, 7)));
  EXPECT_EQ(t.FOwnCount, 1);
  EXPECT_EQ(w.Count(kRice), 0);
  // Durability 6 doesn't match the offered 7, so neither the offer nor the bag changes.
  ASSERT_TRUE(w.Send(32, vdtest::TradeItemPayload(kOwn, 2, kRice, 1, 6)));  // not offered
  EXPECT_EQ(t.FOwnCount, 1);
  EXPECT_EQ(w.Count(kRice), 0);
  ASSERT_TRUE(w.Send(32, vdtest::TradeItemPayload(kOwn, 2, kRice, 1, 7)));
  EXPECT_EQ(t.FOwnCount, 0);
  EXPECT_EQ(w.Count(kRice), 1);
  ASSERT_TRUE(w.Send(32, vdtest::TradeItemPayload(kPartner, 1, kTea, 2, 3, 1, 2)));
  ASSERT_TRUE(w.Send(32, vdtest::TradeItemPayload(kPartner, 1, kTea, 2, 3, 2, 1)));
  EXPECT_EQ(t.FOtherCount, 0) << "leading bytes other than (1, 1)";
  // The thirteenth message is accepted, but the side holds twelve items.
  for (int i = 0; i < 13; ++i) ASSERT_TRUE(w.Send(32, vdtest::TradeItemPayload(kPartner, 1, kTea, 2, 3)));
  EXPECT_EQ(t.FOtherCount, 12) << "a full side stores nothing";
  ASSERT_TRUE(w.Send(32, vdtest::TradeItemPayload(kPartner, 2, kTea, 2, 3)));
  EXPECT_EQ(t.FOtherCount, 11);
  // Taking an item out empties its slot and doesn't move the others up: slot 0 is free while
  // eleven items remain.
  EXPECT_EQ(t.FOtherSlots[0].ItemId, 0);
}

// The server may report a thirteenth own item: the side is full, so it
// stays in the bag and is not counted.
TEST_F(TradeMessages, AThirteenthOwnItemStaysInTheBag) {
  // Durabilities 1 to 13 make the items distinguishable, so the checks can tell which one was left
  // out.
  for (uint8_t d = 1; d <= 13; ++d) w.Give(kRice, 1, d);
  TVQ_PlayerTradeHandle& t = Open();
  for (uint8_t d = 1; d <= 13; ++d) ASSERT_TRUE(w.Send(32, vdtest::TradeItemPayload(kOwn, 1, kRice, 1, d)));
  EXPECT_EQ(t.FOwnCount, 12);
  EXPECT_EQ(w.Count(kRice), 1);
  // The last slot holds durability 12, so items are stored in the order reported and the
  // thirteenth is the one still in the bag.
  EXPECT_EQ(t.FOwnSlots[11].Byte, 12);
  // Cancelled: all twelve come back, nothing twice.
  ASSERT_TRUE(w.Send(35, Status(2, kPartner)));
  EXPECT_EQ(w.Count(kRice), 13);
}

// The window offers every usable entry: one the player took out of the
// waist pack (state 5) or a tool at work (state 4) leaves the bag when the
// server reports it offered, as a free one does, and a cancel gives it back.
TEST_F(TradeMessages, AnOfferedEntryLeavesTheBagWhateverItsUsableState) {
  for (const uint8_t state : {entry_state::kBag3Free, entry_state::kWaistLent}) {
    w.Give(kRice, 1, 7, state);
    TVQ_PlayerTradeHandle& t = Open();
    ASSERT_TRUE(w.Send(32, vdtest::TradeItemPayload(kOwn, 1, kRice, 1, 7)));
    EXPECT_EQ(t.FOwnCount, 1) << int(state);
    // The second argument is the state to count, so this looks for the entry in the state it was
    // given with.
    EXPECT_EQ(w.Count(kRice, state), 0) << int(state);
    ASSERT_TRUE(w.Send(35, Status(2, kPartner)));
    EXPECT_EQ(w.Count(kRice), 1) << int(state);
    // Clears the returned rice so the next state starts with an empty bag. The cancel above has
    // already closed the trade.
    vr_Role1->RemoveBagItem(kRice, 1, 7, 0);
  }
}

TEST_F(TradeMessages, MoneyOffers) {
  w.role.FMoney = 1000;
  TVQ_PlayerTradeHandle& t = Open();
  // Two offers of 300 from 1000 leave 400, so the 401 asked for below is one too many and changes
  // nothing.
  ASSERT_TRUE(w.Send(33, Pair(kOwn, 300)));
  ASSERT_TRUE(w.Send(33, Pair(kOwn, 300)));
  EXPECT_EQ(w.role.FMoney, 400u) << "exactly the amount, each time";
  EXPECT_FALSE(w.Send(33, Pair(kOwn, 401))) << "above the carried money";
  EXPECT_EQ(w.role.FMoney, 400u);
  EXPECT_FALSE(w.Send(33, Pair(-5, 1))) << "a negative id drops the message";
  ASSERT_TRUE(w.Send(33, Pair(kPartner, 250)));
  EXPECT_EQ(t.FOtherMoney, 250);
  ASSERT_TRUE(w.Send(34, std::string()));
  EXPECT_EQ(vr_PlayerTradeHandle, nullptr);
  EXPECT_EQ(vr_PlayerTradeItemForm, nullptr);
  // The remaining 400 and the partner's 250.
  EXPECT_EQ(w.role.FMoney, 650u);
  EXPECT_EQ(w.Notices(), Strings{GBK("交易完成")});
  ASSERT_TRUE(w.Send(34, std::string()));
  // Reading the notices doesn't empty them, unlike the requests. The single text here is still the
  // one from the first completion.
  EXPECT_EQ(w.Notices(), Strings{GBK("交易完成")}) << "no trade: nothing";
}

// 500 offered (and taken by the server with 33), 300 received: the
// completion adds the 300 only.
TEST_F(TradeMessages, ACompletionAddsOnlyTheOtherOffer) {
  w.role.FMoney = 800;
  TVQ_PlayerTradeHandle& t = Open();
  t.FOwnMoney = 500;  // as the money prompt sent it
  // 800 less 500 leaves 300, and the partner's 300 makes 600. If the completion also returned the
  // own offer, the result would be 1100.
  ASSERT_TRUE(w.Send(33, Pair(kOwn, 500)));
  ASSERT_TRUE(w.Send(33, Pair(kPartner, 300)));
  EXPECT_EQ(w.role.FMoney, 300u);
  ASSERT_TRUE(w.Send(34, std::string()));
  EXPECT_EQ(w.role.FMoney, 600u);
}

TEST_F(TradeMessages, NegativeIdsDropTheWholeMessage) {
  EXPECT_FALSE(w.Send(31, Pair(-1, kOwn)));
  EXPECT_FALSE(w.Send(31, Pair(kPartner, -7)));
  EXPECT_EQ(vr_PlayerTradeHandle, nullptr);
  Open();
  // The dropped cancel leaves the trade open and tells nothing.
  EXPECT_FALSE(w.Send(35, Status(0, -2)));
  EXPECT_NE(vr_PlayerTradeHandle, nullptr);
  EXPECT_TRUE(w.Notices().empty());
}

TEST_F(TradeMessages, StatusesAndTheFinalQuestion) {
  // Without a trade, the partner's statuses 0 and 3 still give their notices.
  ASSERT_TRUE(w.Send(35, Status(0, kPartner)));
  ASSERT_TRUE(w.Send(35, Status(3, kPartner)));
  ASSERT_TRUE(w.Send(35, vdtest::Bytes({4})));
  EXPECT_FALSE(w.confirm.Visible) << "no final question without a trade";
  EXPECT_EQ(w.Notices(), (Strings{GBK("交易取消"), GBK("对方已经取消确认交易")}));
  // Notices pile up, so the two from the part without a trade are removed before the next
  // comparison.
  w.noteForm.FNotices.clear();
  TVQ_PlayerTradeHandle& t = Open();
  // The own confirmation and its withdrawal give no notice, while the partner's do. Status 5 sets
  // the trade's status text instead.
  ASSERT_TRUE(w.Send(35, Status(1, kOwn)));
  ASSERT_TRUE(w.Send(35, Status(1, kPartner)));
  ASSERT_TRUE(w.Send(35, Status(3, kOwn)));
  ASSERT_TRUE(w.Send(35, Status(3, kPartner)));
  ASSERT_TRUE(w.Send(35, vdtest::Bytes({5})));
  EXPECT_EQ(t.FStatusText, GBK("对方已经再度确认了"));
  EXPECT_EQ(w.Notices(), (Strings{GBK("对方已经确认交易"), GBK("对方已经取消确认交易")}));
  w.Requests();
  ASSERT_TRUE(w.Send(35, vdtest::Bytes({4})));
  EXPECT_TRUE(w.confirm.Visible);
  // The tag marks the shared dialog as asking the trade's final question.
  EXPECT_EQ(w.confirm.IntTag, 929);
  w.confirm.OkClick();
  // Yes sends action 3, where No sends action 4 in the tests below. Once answered, the dialog
  // hands the modal place back to the trade window.
  EXPECT_EQ(w.Requests(), Strings{vdtest::Bytes({28, 1, 2, 3})});
  EXPECT_EQ(w.menus.FModalForm, vr_PlayerTradeItemForm);
}

// Cancelling gives the offered money and the own items back; the open final
// question is answered No with it, which sends action 4 once and ends
// nothing twice.
TEST_F(TradeMessages, ACancelReturnsTheOwnOffer) {
  w.role.FMoney = 100;
  w.Give(kRice, 1, 7);
  TVQ_PlayerTradeHandle& t = Open();
  ASSERT_TRUE(w.Send(32, vdtest::TradeItemPayload(kOwn, 1, kRice, 1, 7)));
  // Set directly, without a code 33 that would take the money from the role. The cancel therefore
  // raises 100 to 140.
  t.FOwnMoney = 40;
  ASSERT_TRUE(w.Send(35, vdtest::Bytes({4})));
  w.Requests();
  ASSERT_TRUE(w.Send(35, Status(0, kPartner)));
  EXPECT_EQ(vr_PlayerTradeHandle, nullptr);
  EXPECT_EQ(vr_PlayerTradeItemForm, nullptr);
  EXPECT_EQ(w.role.FMoney, 140u);
  EXPECT_EQ(w.Count(kRice), 1);
  // The dialog's closing is checked after the queues have run. Its answer must then have been sent
  // exactly once.
  w.menus.ProcessQueues();
  EXPECT_FALSE(w.confirm.Visible);
  EXPECT_EQ(w.Requests(), Strings{vdtest::Bytes({28, 1, 2, 4})});
  // The text appears twice: the partner's cancel and the No to the open question each lead to it.
  EXPECT_EQ(w.Notices(), (Strings{GBK("交易取消"), GBK("交易取消")}));
}

// No to the final question ends the trade at once, before any answer.
TEST_F(TradeMessages, NoToTheFinalQuestionEndsLocally) {
  w.role.FMoney = 10;
  w.Give(kRice, 1, 7);
  TVQ_PlayerTradeHandle& t = Open();
  ASSERT_TRUE(w.Send(32, vdtest::TradeItemPayload(kOwn, 1, kRice, 1, 7)));
  t.FOwnMoney = 5;
  ASSERT_TRUE(w.Send(35, vdtest::Bytes({4})));
  w.Requests();
  // No server message follows, so the returned money (10 and 5) and the rice come from the click
  // alone.
  w.confirm.CancelClick();
  EXPECT_EQ(w.Requests(), Strings{vdtest::Bytes({28, 1, 2, 4})});
  EXPECT_EQ(vr_PlayerTradeHandle, nullptr);
  EXPECT_EQ(w.role.FMoney, 15u);
  EXPECT_EQ(w.Count(kRice), 1);
}

TEST_F(TradeMessages, ANewTradeRequestGivesTheOpenOfferBackFirst) {
  w.role.FMoney = 100;
  w.Give(kRice, 1, 7);
  TVQ_PlayerTradeHandle& t = Open();
  ASSERT_TRUE(w.Send(32, vdtest::TradeItemPayload(kOwn, 1, kRice, 1, 7)));
  t.FOwnMoney = 25;
  // Ends the first trade and starts another, so `t` is no longer valid and the checks go through
  // the global.
  ASSERT_TRUE(w.Send(31, Pair(kPartner, kOwn)));
  ASSERT_NE(vr_PlayerTradeHandle, nullptr);
  EXPECT_EQ(vr_PlayerTradeHandle->FOwnCount, 0);
  EXPECT_EQ(vr_PlayerTradeHandle->FOwnMoney, 0u);
  EXPECT_EQ(w.Count(kRice), 1);
  EXPECT_EQ(w.role.FMoney, 125u);
}

TEST_F(TradeMessages, TheServersCancelReturnsTheOfferAndTells) {
  w.role.FMoney = 10;
  TVQ_PlayerTradeHandle& t = Open();
  t.FOwnMoney = 5;
  // Status 2 returns the offer as status 0 does, but with a different notice.
  ASSERT_TRUE(w.Send(35, Status(2, kPartner)));
  EXPECT_EQ(vr_PlayerTradeHandle, nullptr);
  EXPECT_EQ(w.role.FMoney, 15u);
  EXPECT_EQ(w.Notices(), Strings{GBK("Server取消交易")});
}

TEST_F(TradeMessages, TheFreePkConsentAsksInTheLargeDialog) {
  w.stage.AskFreePkConsent();
  ASSERT_NE(vr_ConfirmFormBig, nullptr);
  EXPECT_TRUE(w.menus.IsRegistered(vr_ConfirmFormBig));
  EXPECT_TRUE(vr_ConfirmFormBig->Visible);
  // Tag 0 sets this question apart from the trade's final question, which uses 929.
  EXPECT_EQ(vr_ConfirmFormBig->IntTag, 0);
}

// Only the player's own No to the consent ends the program. Asked again (the
// code-93 receiver asks after each daily-login message), it stays open; a
// trade window that becomes modal over it hides it unanswered, and it comes
// back once the trade ends.
TEST_F(TradeMessages, TheFreePkConsentWaitsForThePlayersOwnAnswer) {
  Tvr_CommandForm panel;
  // The global points at a local here, so it is reset at the end of the test.
  vr_CommandForm = &panel;
  w.stage.AskFreePkConsent();
  ASSERT_NE(vr_ConfirmFormBig, nullptr);
  Tvr_OKCancelForm_Big& consent = *vr_ConfirmFormBig;
  EXPECT_EQ(w.menus.FModalForm, &consent);

  // Asking again must not count as a No to the dialog already shown. The queues run before the
  // check because a closing may take effect there.
  w.stage.AskFreePkConsent();
  w.menus.ProcessQueues();
  EXPECT_FALSE(w.stage.Quitting());
  EXPECT_TRUE(consent.Visible);
  EXPECT_EQ(w.menus.FModalForm, &consent);

  Open();
  w.menus.ProcessQueues();
  EXPECT_FALSE(w.stage.Quitting());
  // Being hidden by the trade window is not an answer: the dialog leaves the screen, but the
  // program doesn't quit.
  EXPECT_FALSE(consent.Visible);
  EXPECT_EQ(w.menus.FModalForm, vr_PlayerTradeItemForm);

  ASSERT_TRUE(w.Send(35, Status(2, kPartner)));
  w.menus.ProcessQueues();
  // With the trade window gone, the unanswered question takes the modal place again.
  EXPECT_TRUE(consent.Visible);
  EXPECT_EQ(w.menus.FModalForm, &consent);

  consent.OkButton->OnClick();
  w.menus.ProcessQueues();
  EXPECT_FALSE(w.stage.Quitting());
  EXPECT_EQ(w.menus.FModalForm, nullptr);
  // A second pass over the queues shows that the answered question isn't brought back.
  w.menus.ProcessQueues();
  EXPECT_EQ(w.menus.FModalForm, nullptr);
  vr_CommandForm = nullptr;
}

}  // namespace trade_messages_test

// The pet trade window: the owner's own offer, the lists the server's
// additions and removals fill, the rows to scroll, money, settlement and
// cancellation on both sides, the players' actions and refusals, and the
// figure and values by page.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "support/pet_trade_world.h"
#include "support/request_pattern.h"
#include "ui/label.h"
#include "ui/scroll_bar.h"
#include "windows/social/qe_item_select_form.h"
#include "windows/social/qe_pet_item_image.h"
#include "windows/social/qe_pet_trade_form.h"

namespace pet_trade_test {

using OpKind = vdtest::RecordingCanvas::OpKind;
using Requests = std::vector<std::string>;
using vdtest::RequestPattern;

// Checks the trade window from both sides: mode 1 is the pet's owner, mode 2 the partner who pays
// with goods and money. The player's actions send requests under 151, while the lists change when
// AddTradeEntry and RemoveOfferedItem are called, as they are for the server's reports. In mode 2
// those two calls also move goods out of and back into the player's bags, and Settle or Cancelled
// ends the exchange. The helper builds a request for a single item; its Mode byte is 1 to offer
// and 2 to withdraw, which is not the window's own mode.
std::string Offer(uint8_t Mode, uint16_t Id, uint16_t Value, uint8_t Byte) {
  return RequestPattern().Byte(151).Byte(23).Byte(Mode).Word(Id).Word(Value).Byte(Byte).Byte(1).Build();
}

std::vector<int32_t> Icons(vdtest::PetTradeWorld& w) {
  w.ui.canvas().Clear();
  // Clearing first keeps icons drawn before the last change out of the result.
  w.ui.Frame();
  std::vector<int32_t> ids;
  for (const auto& op : w.ui.canvas().OfKind(OpKind::Icon)) ids.push_back(op.id);
  return ids;
}

// The entry's id decides its list: 52006 is a pet kind and raises FPetCount, while the trade good
// raises FOfferCount. The cells draw from the second list, so the pet leaves them without an icon.
// Offering by itself is just a request; the entry appears once AddTradeEntry is called for it.
TEST(PetTrade, TheOwnerOffersHisPetAndItsWindowShowsNoCellForIt) {
  vdtest::PetTradeWorld w;
  w.FollowingPet(52006);
  w.OpenTrade(1);
  w.Take();
  vr_PetTradeForm->OfferOwnPet();
  EXPECT_EQ(w.Take(), Requests{Offer(1, 52006, 0, vdtest::PetKindByte(52006))});
  Tqe_PetTradeForm& t = *vr_PetTradeForm;
  // The server reports the pet's offer back: it goes to the pet list.
  t.AddTradeEntry(52006, 0, "", 0, vdtest::PetKindByte(52006));
  EXPECT_EQ(t.FPetCount, 1);
  EXPECT_EQ(t.FOfferCount, 0);
  EXPECT_TRUE(Icons(w).empty());
  t.AddTradeEntry(vdtest::kTradeGood, 3, "", 0, 1);
  EXPECT_EQ(Icons(w), std::vector<int32_t>{vdtest::kTradeGood});
  // The owner's bags are not touched by the partner's offers.
  EXPECT_EQ(w.Find(vdtest::kTradeGood).second, -1);
}

// With no pet following there is no kind to send, so the call ends without a request.
TEST(PetTrade, WithoutAFollowingPetTheOwnerOffersNothing) {
  vdtest::PetTradeWorld w;
  w.OpenTrade(1);
  w.Take();
  vr_PetTradeForm->OfferOwnPet();
  EXPECT_TRUE(w.Take().empty());
}

// For the partner, adding an entry takes the matching good out of his bags and removing it puts
// the good back. The id, the value 5 and the byte 2 must be the same in all three calls, since
// together they identify the item.
TEST(PetTrade, ThePartnersOffersLeaveAndReturnToHisBags) {
  vdtest::PetTradeWorld w;
  Tqe_PetTradeForm& t = w.OpenTrade(2);
  const auto at = w.Give(vdtest::kTradeGood, 5, 2);
  t.AddTradeEntry(vdtest::kTradeGood, 5, "", 0, 2);
  EXPECT_EQ(w.Find(vdtest::kTradeGood).second, -1);
  t.RemoveOfferedItem(vdtest::kTradeGood, 5, 2);
  EXPECT_EQ(t.FOfferCount, 0);
  EXPECT_NE(w.Find(vdtest::kTradeGood).second, -1);
  (void)at;
}

TEST(PetTrade, DuplicatesAreRemovedOneAtATime) {
  vdtest::PetTradeWorld w;
  Tqe_PetTradeForm& t = w.OpenTrade(1);
  t.AddTradeEntry(vdtest::kTradeGood, 5, "", 0, 2);
  t.AddTradeEntry(vdtest::kTradeWeapon, 1, "", 0, 1);
  t.AddTradeEntry(vdtest::kTradeGood, 5, "", 0, 2);
  // The first match goes and its place stays behind as a hole with id 0. Later entries do not move
  // up, so the second copy is still at index 2 while the count drops from 3 to 2.
  t.RemoveOfferedItem(vdtest::kTradeGood, 5, 2);
  EXPECT_EQ(t.FOffered[0].ItemId, 0);
  EXPECT_EQ(t.FOffered[2].ItemId, vdtest::kTradeGood);
  EXPECT_EQ(t.FOfferCount, 2);
  // Another value or byte is another item.
  t.RemoveOfferedItem(vdtest::kTradeGood, 5, 3);
  t.RemoveOfferedItem(vdtest::kTradeGood, 6, 2);
  EXPECT_EQ(t.FOfferCount, 2);
  // The next addition fills the hole first.
  t.AddTradeEntry(20010, 0, "", 0, 1);
  EXPECT_EQ(t.FOffered[0].ItemId, 20010);
  t.RemoveOfferedItem(vdtest::kTradeGood, 5, 2);
  EXPECT_EQ(t.FOffered[2].ItemId, 0);
  std::vector<int32_t> icons = Icons(w);
  // Sorted because the test is about which icons are drawn, not in what order. The hole left at
  // index 2 draws none.
  std::sort(icons.begin(), icons.end());
  EXPECT_EQ(icons, (std::vector<int32_t>{20010, vdtest::kTradeWeapon}));
}

// The row total is the number of two-item rows, a started one included, plus 5. No items give 0 +
// 5 = 5, thirteen give 7 + 5 = 12, and fourteen fill the seventh row and stay at 12.
TEST(PetTrade, RowsToScrollFollowTheOfferedCount) {
  vdtest::PetTradeWorld w;
  Tqe_PetTradeForm& t = w.OpenTrade(1);
  t.RecountRows();
  EXPECT_EQ(t.FRowTotal, 5);
  t.ScrollDown();
  EXPECT_EQ(t.FTopRow, 0) << "0 items: row total 5 below the 6 visible rows";
  for (int i = 0; i < 13; ++i) t.AddTradeEntry(vdtest::kTradeGood, static_cast<uint16_t>(i), "", 0, 1);
  EXPECT_EQ(t.FRowTotal, 12);
  for (int i = 0; i < 10; ++i) t.ScrollDown();
  // Ten steps stop at 12 rows less the 6 visible ones. The extra rows let the list scroll past its
  // last item.
  EXPECT_EQ(t.FTopRow, 6);
  EXPECT_EQ(t.FListThumb->Top, Tqe_PetTradeForm::kListThumbMax);
  t.ScrollUp();
  EXPECT_EQ(t.FTopRow, 5);
  // Entry (5 + 5) x 2 + 0 = 20 lies past the 13: the last row shows nothing.
  t.AddTradeEntry(vdtest::kTradeGood, 99, "", 0, 1);
  EXPECT_EQ(t.FRowTotal, 12) << "14 items, an even count";
}

TEST(PetTrade, ARightClickPastTheListSendsNothing) {
  vdtest::PetTradeWorld w;
  Tqe_PetTradeForm& t = w.OpenTrade(2);
  t.AddTradeEntry(vdtest::kTradeGood, 4, "", 0, 2);
  w.Take();
  // One item was added, so entry 3 is an empty place and the click has nothing to withdraw. Cell 0
  // shows that item, and its click sends the request with mode byte 2.
  t.FCells[3]->RightButtonDown(0, 0, 0);  // entry 3
  EXPECT_TRUE(w.Take().empty());
  t.FCells[0]->RightButtonDown(0, 0, 0);
  EXPECT_EQ(w.Take(), Requests{Offer(2, vdtest::kTradeGood, 4, 2)});
  // The owner withdraws nothing.
  t.FMode = 1;
  t.WithdrawItem(0);
  t.WithdrawItem(-1);
  t.WithdrawItem(350);
  EXPECT_TRUE(w.Take().empty());
}

TEST(PetTrade, TheOwnerIsRefusedMoneyAndItems) {
  vdtest::PetTradeWorld w;
  Tqe_PetTradeForm& t = w.OpenTrade(1);
  // Notices left from opening the window are dropped, so that the two refusals below belong to the
  // two calls.
  w.Notices();
  const int32_t asked = w.textInput.FAskCount;
  t.AskMoney();
  t.OpenItemPicker();
  const std::string refusal = GBK("拥有Q宝的交易方,无法使用此按钮!");
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{refusal, refusal}));
  EXPECT_EQ(w.textInput.FAskCount, asked);
  // The refusal comes before the picker is made, so the pointer is still null.
  EXPECT_EQ(t.FItemPicker, nullptr);
}

// An empty field is told apart from a typed zero: the first sends nothing, the second is a valid
// offer of 0. The last byte after 151, 22 carries the partner's decision: 1 confirms, 2 takes the
// confirmation back and 0 cancels the trade.
TEST(PetTrade, MoneyIsOfferedOnlyForAnAmountOfZeroOrMore) {
  vdtest::PetTradeWorld w;
  Tqe_PetTradeForm& t = w.OpenTrade(2);
  w.Take();
  t.AskMoney();
  EXPECT_EQ(w.textInput.FPrompt, GBK("请输入交易金额"));
  w.textInput.Confirm("");  // an empty field answers -1
  EXPECT_TRUE(w.Take().empty());
  t.AskMoney();
  w.textInput.Confirm("0");
  EXPECT_EQ(w.Take(), Requests{RequestPattern().Byte(151).Byte(24).DWord(0).Build()});
  t.AskMoney();
  w.textInput.Confirm("2500");
  EXPECT_EQ(w.Take(), Requests{RequestPattern().Byte(151).Byte(24).DWord(2500).Build()});
  // Once confirmed the partner offers nothing more.
  t.ConfirmTrade();
  EXPECT_EQ(w.Take(), Requests{RequestPattern().Byte(151).Byte(22).Byte(1).Build()});
  const int32_t asked = w.textInput.FAskCount;
  t.AskMoney();
  t.OpenItemPicker();
  EXPECT_EQ(w.textInput.FAskCount, asked);
  EXPECT_EQ(t.FItemPicker, nullptr);
  t.WithdrawConfirmation();
  t.CancelTrade();
  EXPECT_EQ(w.Take(), (Requests{RequestPattern().Byte(151).Byte(22).Byte(2).Build(),
                                RequestPattern().Byte(151).Byte(22).Byte(0).Build()}));
}

TEST(PetTrade, SetMoneyShowsTheAmount) {
  vdtest::PetTradeWorld w;
  Tqe_PetTradeForm& t = w.OpenTrade(2);
  // The amount is above 2147483647, the largest signed 32-bit number. Treated as signed it would
  // show as -294967296.
  t.SetMoney(4000000000u);
  EXPECT_EQ(t.FMoneyLabel->Caption, "4000000000");
}

// Settling moves the money in opposite directions: the owner goes from 100 to 100 + 900 = 1000,
// the partner from 1000 to 1000 - 900 = 100. What a side receives enters its bags, and what it
// gave does not return.
TEST(PetTrade, SettlingPaysTheOwnerAndGivesThePartnerThePet) {
  {
    vdtest::PetTradeWorld w;
    w.role.FMoney = 100;
    Tqe_PetTradeForm& t = w.OpenTrade(1);
    t.AddTradeEntry(52004, 0, "", 0, vdtest::PetKindByte(52004));
    t.AddTradeEntry(vdtest::kTradeGood, 2, "", 0, 3);
    t.SetMoney(900);
    // Cleared beforehand so that the 1 expected at the end must have been set by Settle.
    t.FTradeInProgress = 0;
    t.Settle();
    EXPECT_EQ(w.role.FMoney, 1000u);
    EXPECT_NE(w.Find(vdtest::kTradeGood).second, -1);
    EXPECT_EQ(w.Find(52004).second, -1) << "the owner's pet does not come back";
    EXPECT_EQ(t.FOffered[1].ItemId, 0);
    EXPECT_EQ(t.FTradeInProgress, 1);
  }
  {
    vdtest::PetTradeWorld w;
    w.role.FMoney = 1000;
    Tqe_PetTradeForm& t = w.OpenTrade(2);
    // The partner must hold the good first, because adding the entry takes it from his bags.
    w.Give(vdtest::kTradeGood, 2, 3);
    t.AddTradeEntry(vdtest::kTradeGood, 2, "", 0, 3);
    t.AddTradeEntry(52004, 0, "", 0, vdtest::PetKindByte(52004));
    t.SetMoney(900);
    t.Settle();
    EXPECT_EQ(w.role.FMoney, 100u);
    EXPECT_NE(w.Find(52004).second, -1);
    EXPECT_EQ(w.Find(vdtest::kTradeGood).second, -1) << "the paid goods stay gone";
  }
}

// Cancelled undoes the offers but does not close the window; closing takes a separate call.
// CancelTrade still sends its request afterwards, although the trade is no longer marked as in
// progress.
TEST(PetTrade, StatusTwoReturnsThePartnersGoodsAndKeepsTheWindow) {
  vdtest::PetTradeWorld w;
  Tqe_PetTradeForm& t = w.OpenTrade(2);
  w.Give(vdtest::kTradeGood, 2, 3);
  w.Give(vdtest::kTradeWeapon, 1, 1);
  t.AddTradeEntry(vdtest::kTradeGood, 2, "", 0, 3);
  t.AddTradeEntry(vdtest::kTradeWeapon, 1, "", 0, 1);
  t.Cancelled();
  w.ui.Frame();
  EXPECT_TRUE(t.Visible);
  EXPECT_EQ(t.FOfferCount, 0);
  EXPECT_EQ(t.FOffered[0].ItemId, 0);
  EXPECT_NE(w.Find(vdtest::kTradeGood).second, -1);
  EXPECT_NE(w.Find(vdtest::kTradeWeapon).second, -1);
  EXPECT_EQ(t.FTradeInProgress, 0);
  w.Take();
  t.CancelTrade();
  EXPECT_EQ(w.Take(), Requests{RequestPattern().Byte(151).Byte(22).Byte(0).Build()});
  // Status 0 closes it.
  t.Close();
  w.ui.Frame();
  EXPECT_FALSE(t.Visible);
}

// The two lists have separate limits, so a full offer list does not stop pets from being added.
// Entries past the 350th are dropped without overwriting the last one.
TEST(PetTrade, EachListTakesAtMost350Entries) {
  vdtest::PetTradeWorld w;
  Tqe_PetTradeForm& t = w.OpenTrade(1);
  for (int i = 0; i < 360; ++i) t.AddTradeEntry(vdtest::kTradeGood, static_cast<uint16_t>(i), "", 0, 1);
  for (int i = 0; i < 360; ++i) t.AddTradeEntry(52001, static_cast<uint16_t>(i), "", 0, 1);
  EXPECT_EQ(t.FOfferCount, 350);
  EXPECT_EQ(t.FPetCount, 350);
  // The loop gives each item its index as value, so value 349 shows that the last place was not
  // replaced, and removing value 10 below opens place 10.
  EXPECT_EQ(t.FOffered[349].Value, 349);
  // A freed place takes one more.
  t.RemoveOfferedItem(vdtest::kTradeGood, 10, 1);
  t.AddTradeEntry(vdtest::kTradeGood, 500, "", 0, 1);
  EXPECT_EQ(t.FOffered[10].Value, 500);
  EXPECT_EQ(t.FOfferCount, 350);
}

// A reserved entry is marked by state 21, and releasing it sets the state to 0 and returns its
// index in bag 2. The same good on the belt, in state 20, is not a match, so the second call finds
// nothing and returns -1.
TEST(PetTrade, ReleasingAReservedEntrySearchesTheItemsListBelowItsMark) {
  vdtest::PetTradeWorld w;
  Tqe_PetTradeForm& t = w.OpenTrade(2);
  w.Give(vdtest::kTradeGood, 1, 1, 20);  // on the belt
  const auto held = w.Give(vdtest::kTradeGood, 1, 1, 21);
  EXPECT_EQ(t.ReleaseReservedBagEntry(vdtest::kTradeGood, 1, 1), held.second);
  EXPECT_EQ(w.role.FBags[2].Entries[static_cast<size_t>(held.second)].State, 0);
  EXPECT_EQ(t.ReleaseReservedBagEntry(vdtest::kTradeGood, 1, 1), -1);
  EXPECT_EQ(w.EntriesIn(vdtest::kTradeGood, 20), 1);
  // An entry above the list's mark is not looked at.
  w.role.FBags[2].Entries[40] = BagEntry{vdtest::kTradeGood, 1, 1, 1, 21, 0};
  EXPECT_EQ(t.ReleaseReservedBagEntry(vdtest::kTradeGood, 1, 1), -1);
}

// The picker is made on first use, registered with the menu handler and shown as the modal form.
// Cancelling hides it without destroying it, so the next opening returns the same object.
TEST(PetTrade, ThePartnersItemsButtonOpensTheKeptPicker) {
  vdtest::PetTradeWorld w;
  Tqe_PetTradeForm& t = w.OpenTrade(2);
  Tqe_ItemSelectForm& p = w.OpenPicker();
  EXPECT_TRUE(p.Visible);
  EXPECT_EQ(w.ui.menus().FModalForm, &p);
  EXPECT_TRUE(w.ui.menus().IsRegistered(&p));
  p.CancelClick();
  w.ui.Frame();
  EXPECT_EQ(&w.OpenPicker(), &p);
  (void)t;
}

TEST(PetTrade, FigureAndValuesByPage) {
  vdtest::PetTradeWorld w;
  Tqe_PetTradeForm& t = w.OpenTrade(2);
  // Kind 52002 (appearance 20502 at 184, 154), condition 20: angry; sick.
  t.SetPet(52002, 41, 1234, 60, 70, 8, 9, 10, 11, 20, 1, 3, "Owner", "Buyer");
  EXPECT_EQ(t.FPet.Mood, 3);
  EXPECT_EQ(t.FPet.State, 1);
  w.ui.Frame();
  auto figures = w.ui.canvas().OfKind(OpKind::Figure);
  ASSERT_EQ(figures.size(), 1u);
  EXPECT_EQ(figures[0].id, 20502);
  EXPECT_EQ(figures[0].x, t.Left + 184);
  EXPECT_EQ(figures[0].y, t.Top + 154);
  EXPECT_EQ(t.FFrameInterval, 400) << "sick";
  EXPECT_NE(w.ui.canvas().FirstIndexOfText("1234"), -1);
  EXPECT_NE(w.ui.canvas().FirstIndexOfText("Owner"), -1);
  // The mood text belongs to the next page, so it must be missing here and appear after PageRight.
  EXPECT_EQ(w.ui.canvas().FirstIndexOfText(GBK("愤怒")), -1);
  t.PageRight();
  w.ui.canvas().Clear();
  w.ui.Frame();
  EXPECT_NE(w.ui.canvas().FirstIndexOfText(GBK("愤怒")), -1);
  EXPECT_NE(w.ui.canvas().FirstIndexOfText(GBK("生病")), -1);
  t.PageRight();
  t.PageRight();
  EXPECT_EQ(t.FPage, 3);
  EXPECT_EQ(t.FPageThumb->Left, Tqe_PetTradeForm::kPageThumbMax);
  t.PageLeft();
  // Page 2 lies halfway along the thumb's travel of 165; with whole-number division that is 97 +
  // 82 = 179.
  EXPECT_EQ(t.FPageThumb->Left, 97 + 165 / 2);
  // A kind without a figure draws none.
  t.SetPet(52020, 0, 0, 0, 0, 0, 0, 0, 0, 60, 0, 0, "", "");
  w.ui.canvas().Clear();
  w.ui.Frame();
  EXPECT_TRUE(w.ui.canvas().OfKind(OpKind::Figure).empty());
}

}  // namespace pet_trade_test

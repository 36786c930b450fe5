// The Q-pet shop: the fourteen kinds with their records' bytes and prices,
// choosing, buying (with and without a choice, and past the list), clearing,
// scrolling and the figure's frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/code_page.h"
#include "support/pet_trade_world.h"
#include "support/request_pattern.h"
#include "ui/label.h"
#include "ui/scroll_bar.h"
#include "windows/social/qe_pet_store.h"
#include "windows/social/qe_pet_store_form.h"

namespace pet_store {

using OpKind = vdtest::RecordingCanvas::OpKind;
using Requests = std::vector<std::string>;

// Drives the shop window in a simulated world and checks its list, its choice and the bytes a
// purchase sends. Opening the window refills the shared list vr_PetStore from kKindsOnSale and
// copies the role's money into a label. The choice then feeds both the drawing and Buy, which
// sends 151, 7, 1 and one byte for the kind, and closes the window. Tests that compare requests
// first empty the recorder with Take, so that what they see comes from the purchase and not from
// the opening.
std::string BuyRequest(uint8_t Kind) {
  return vdtest::RequestPattern().Byte(151).Byte(7).Byte(1).Byte(Kind).Build();
}

TEST(PetStore, OpeningListsTheFourteenKindsWithTheirRecordsBytesAndPrices) {
  vdtest::PetTradeWorld w;
  w.role.FMoney = 12345;
  Tqe_PetStoreForm& s = w.OpenStore();
  ASSERT_EQ(vr_PetStore->FCount, 14);
  for (int32_t i = 0; i < 14; ++i) {
    const PetStoreEntry e = vr_PetStore->EntryAt(i);
    const uint16_t kind = Tqe_PetStoreForm::kKindsOnSale[static_cast<size_t>(i)];
    EXPECT_EQ(e.Kind, kind);
    EXPECT_EQ(e.Value, 0);
    EXPECT_EQ(e.Byte, vdtest::PetKindByte(kind));
    EXPECT_EQ(e.Price, vdtest::PetKindPrice(kind));
  }
  for (uint16_t absent : {52005, 52008, 52009, 52010, 52016})
    for (int32_t i = 0; i < 14; ++i) EXPECT_NE(vr_PetStore->EntryAt(i).Kind, absent);
  // 14 entries: two full rows and one started, plus three.
  EXPECT_EQ(s.FRowTotal, 6);
  EXPECT_TRUE(s.Visible);
  EXPECT_EQ(w.ui.menus().FModalForm, &s);
  EXPECT_EQ(s.FMoneyLabel->Caption, "12345");
  // The twenty cells show the fourteen kinds.
  std::vector<int32_t> icons;
  for (const auto& op : w.ui.canvas().OfKind(OpKind::Icon)) icons.push_back(op.id);
  EXPECT_EQ(icons.size(), 14u);

  // The top row stops at row total - visible rows.
  for (int i = 0; i < 5; ++i) s.ScrollDown();
  // Five steps are asked for but two are taken: six rows in total less four visible ones leave 2
  // as the last top row.
  EXPECT_EQ(s.FTopRow, 2);
  EXPECT_EQ(s.FListThumb->Top, Tqe_PetStoreForm::kThumbMax);
  s.ScrollUp();
  EXPECT_EQ(s.FTopRow, 1);
  // The thumb's travel of 100 is shared between the two possible steps, so top row 1 gives 155 +
  // 50 = 205.
  EXPECT_EQ(s.FListThumb->Top, 155 + 100 * 1 / 2);
}

// A full list refuses the next entry by returning false and leaves its count alone. Reading at
// 100, one past the last index, or at -1 gives an entry whose kind is 0.
TEST(PetStore, TheListHoldsAHundredEntries) {
  Tqe_PetStore list;
  for (int32_t i = 0; i < 100; ++i) ASSERT_TRUE(list.AddEntry(52001, 0, 1, 1));
  EXPECT_FALSE(list.AddEntry(52002, 0, 1, 1));
  EXPECT_EQ(list.FCount, 100);
  EXPECT_EQ(list.EntryAt(100).Kind, 0);
  EXPECT_EQ(list.EntryAt(-1).Kind, 0);
}

TEST(PetStore, BuyingWithoutAChoiceSendsNothingAndCloses) {
  vdtest::PetTradeWorld w;
  Tqe_PetStoreForm& s = w.OpenStore();
  w.Take();
  s.Buy();
  w.ui.Frame();
  EXPECT_TRUE(w.Take().empty());
  EXPECT_FALSE(s.Visible);
  EXPECT_EQ(w.ui.menus().FModalForm, nullptr);
}

// The byte sent follows from the kind, not from the position. Position 5 holds 52006, because
// 52005 is not on sale, so 6 goes out; position 14 holds 52019 and sends 19.
TEST(PetStore, PositionsSendTheirKindLessFiftyTwoThousand) {
  struct Row {
    int32_t position;  // 1-based, as the list counts
    uint8_t sent;
  } rows[] = {{1, 1}, {4, 4}, {5, 6}, {6, 7}, {7, 11}, {11, 15}, {12, 17}, {14, 19}};
  for (const Row& r : rows) {
    vdtest::PetTradeWorld w;
    Tqe_PetStoreForm& s = w.OpenStore();
    w.Take();
    // SelectEntry counts from 0 while FSelection keeps the index plus one, which leaves 0 free to
    // mean no choice.
    s.SelectEntry(r.position - 1);
    EXPECT_EQ(s.FSelection, r.position);
    s.Buy();
    EXPECT_EQ(w.Take(), Requests{BuyRequest(r.sent)}) << r.position;
    w.ui.Frame();
    EXPECT_FALSE(s.Visible);
  }
}

TEST(PetStore, ACellPastTheKindsChoosesNothing) {
  vdtest::PetTradeWorld w;
  Tqe_PetStoreForm& s = w.OpenStore();
  s.SelectEntry(14);
  EXPECT_EQ(s.FSelection, 0);
  EXPECT_EQ(s.FAppearance, 0);
  s.SelectEntry(2);
  s.SelectEntry(19);
  EXPECT_EQ(s.FSelection, 3) << "the earlier choice stays";
  w.Take();
  s.Buy();
  EXPECT_EQ(w.Take(), Requests{BuyRequest(3)});
}

TEST(PetStore, TheChoiceShowsFigureAndPriceUntilCleared) {
  vdtest::PetTradeWorld w;
  Tqe_PetStoreForm& s = w.OpenStore();
  s.SelectEntry(0);  // 52001: appearance 20504 at (402, 181)
  w.ui.Frame();
  EXPECT_EQ(s.FPriceLabel->Caption, std::to_string(vdtest::PetKindPrice(52001)));
  auto figures = w.ui.canvas().OfKind(OpKind::Figure);
  ASSERT_EQ(figures.size(), 1u);
  EXPECT_EQ(figures[0].id, 20504);
  EXPECT_EQ(figures[0].x, s.Left + 402);
  EXPECT_EQ(figures[0].y, s.Top + 181);
  EXPECT_EQ(figures[0].direction, 5);
  EXPECT_EQ(figures[0].action, 2);
  EXPECT_NE(w.ui.canvas().FirstIndexOfText(GBK("价钱")), -1);

  // The frame moves on after more than 150 ms, whatever the pet's mood:
  // every eighth frame of 20 ms.
  w.role.FQPets[0].Mood = 3;
  // Running up to the first change gives the count a known start: seven more frames make 140 ms,
  // still too few, and the eighth makes 160.
  for (int i = 0; i < 10 && s.FFrame == 0; ++i) w.ui.Frame();
  ASSERT_EQ(s.FFrame, 1);
  w.ui.Frames(7);
  EXPECT_EQ(s.FFrame, 1);
  w.ui.Frames(1);
  EXPECT_EQ(s.FFrame, 2);

  s.ClearSelection();
  w.ui.Frame();
  EXPECT_TRUE(w.ui.canvas().OfKind(OpKind::Figure).empty());
  EXPECT_EQ(w.ui.canvas().FirstIndexOfText(GBK("价钱")), -1);
  EXPECT_EQ(s.FPriceLabel->Caption, "");
  EXPECT_EQ(s.FSelection, 0);
}

TEST(PetStore, ReopeningResetsTheChoiceAndReloadsTheList) {
  vdtest::PetTradeWorld w;
  Tqe_PetStoreForm& s = w.OpenStore();
  s.SelectEntry(3);
  s.ScrollDown();
  // The list is emptied by hand so that the fourteen entries found afterwards can only come from
  // Open loading them again.
  vr_PetStore->Clear();
  w.role.FMoney = 77;
  s.Open();
  EXPECT_EQ(s.FSelection, 0);
  EXPECT_EQ(s.FTopRow, 0);
  EXPECT_EQ(vr_PetStore->FCount, 14);
  EXPECT_EQ(s.FMoneyLabel->Caption, "77");
  EXPECT_EQ(&w.OpenStore(), &s) << "one window, kept";
}

}  // namespace pet_store

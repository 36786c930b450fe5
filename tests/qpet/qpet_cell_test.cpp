// The item cell of the pet windows: which entry each cell kind shows, the
// tooltip once after the rest, and the clicks of the feed, trade, shop and
// bag cells.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/qpet_window_world.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "windows/social/qe_item_select_form.h"
#include "windows/social/qe_pet_form.h"
#include "windows/social/qe_pet_item_image.h"
#include "windows/social/qe_pet_store.h"
#include "windows/social/qe_pet_store_form.h"
#include "windows/social/qe_pet_trade_form.h"
#include "windows/social/sivo_pet_bank_form.h"
#include "windows/social/sivo_pet_life_skill_form.h"

namespace qpet_cell {

using OpKind = vdtest::RecordingCanvas::OpKind;

// An owner window at (100, 50) with one cell of a kind at (10, 10) of it.
template <class TOwner>
struct Owner {
  // Builds the window and adds one more cell whose drawing kind and click kind are the same. The
  // window's own cells are hidden, as their icons would mix with those of the tested cell. The
  // world is kept by reference and must outlive this object.
  explicit Owner(vdtest::QPetWindowWorld& w, uint8_t kind, int32_t column = 0, int32_t row = 0) : world(w) {
    window = std::make_unique<TOwner>();
    window->SetBounds(100, 50, 300, 300);
    window->Visible = 1;
    cell = MakeChild<Tqe_PetItemImage>(window.get());
    cell->SetBounds(10, 10, 36, 36);
    cell->Visible = 1;
    cell->FCellKind = kind;
    cell->FClickKind = kind;
    cell->FColumn = column;
    cell->FRow = row;
    // The window's own cells stay out of the way of the one under test.
    for (int32_t i = 0; i < window->Children.Count(); ++i)
      if (auto* other = dynamic_cast<Tqe_PetItemImage*>(window->Children.Get(i)); other && other != cell)
        other->Visible = 0;
    w.ui.menus().RegisterForm(window.get());
  }
  // The body runs before the members are destroyed, so the menu handler drops the window before it
  // is freed.
  ~Owner() { world.ui.menus().UnregisterForm(window.get()); }
  // The icons the last frame drew.
  std::vector<int32_t> Icons() {
    // Clearing first leaves only the icons of the one frame drawn next.
    world.ui.canvas().Clear();
    world.ui.Frame();
    std::vector<int32_t> ids;
    for (const auto& op : world.ui.canvas().OfKind(OpKind::Icon)) ids.push_back(op.id);
    return ids;
  }
  vdtest::QPetWindowWorld& world;
  std::unique_ptr<TOwner> window;
  Tqe_PetItemImage* cell = nullptr;
};

TEST(QPetCell, APositionPastTheListDrawsNothingAndShowsNoTooltip) {
  vdtest::QPetWindowWorld w;
  w.GivePet(52001);
  w.GiveMany(54001, 3);
  w.OpenWindow();
  // Cells count from 0, so cell 3 is the fourth while the bag holds three items.
  const TPoint past = w.FeedCellPoint(3);
  w.ui.Hover(past.X, past.Y);
  // Forty frames outlast the rest needed for a tooltip, for which 22 are enough in the next test.
  for (int i = 0; i < 40; ++i) {
    w.ui.Frame();
    // Each frame draws the three listed items only.
    std::vector<int32_t> icons;
    for (const auto& op : w.ui.canvas().OfKind(OpKind::Icon)) icons.push_back(op.id);
    ASSERT_EQ(icons, (std::vector<int32_t>{54001, 54001, 54001}));
  }
  EXPECT_EQ(w.tooltip.FShowCount, 0);
}

TEST(QPetCell, TheTooltipShowsOnceOnTheFirstFrameAfter400Ms) {
  vdtest::QPetWindowWorld w;
  w.GivePet(52001);
  w.GiveMany(54003, 1, 6, 2);
  // This amount comes back as the tooltip's price.
  w.role.FBags[2].Entries[0].Extra = 555;
  Tqe_PetForm& f = w.OpenWindow();
  Tqe_PetItemImage& cell = *f.FFeedCells[0];
  const TPoint p = w.FeedCellPoint(0);
  w.ui.Hover(p.X, p.Y);
  w.ui.Frame();  // the rest starts
  ASSERT_EQ(cell.FHovering, 1);
  const uint32_t start = cell.FHoverStart;
  // The first frame may already have used some of the time, so only the remainder up to 400 ms is
  // added. The tooltip needs more than 400, hence the further 1 ms.
  w.ui.Frame(400 - (vr_NowTime - start));
  EXPECT_EQ(vr_NowTime - start, 400u);
  EXPECT_EQ(w.tooltip.FShowCount, 0) << "exactly 400 ms of rest";
  w.ui.Frame(1);
  ASSERT_EQ(w.tooltip.FShowCount, 1);
  EXPECT_EQ(w.tooltip.FItemId, 54003);
  EXPECT_EQ(w.tooltip.FValue, 6);
  EXPECT_EQ(w.tooltip.FDurability, 2);
  EXPECT_EQ(w.tooltip.FPrice, 555);
  // The tooltip's place is an offset from the window's corner.
  EXPECT_EQ(w.tooltip.FX, f.Left + 58);
  EXPECT_EQ(w.tooltip.FY, f.Top + 225);
  w.ui.Frames(60);
  EXPECT_EQ(w.tooltip.FShowCount, 1) << "once per rest";

  // Leaving closes it; coming back starts a new rest.
  w.ui.Hover(5, 5);
  w.ui.Frame();
  EXPECT_EQ(cell.FHovering, 0);
  w.ui.Hover(p.X, p.Y);
  w.ui.Frames(22);
  EXPECT_EQ(w.tooltip.FShowCount, 2);
}

// With two columns, the entry is (top row + row) x 2 + column. The locked click points at (0 + 2)
// x 2 + 1 = 5, which holds an item, so the lock and not an empty cell is what stops it.
TEST(QPetCell, ALockedTradeCellsRightClickNeitherWithdrawsNorEndsTheModality) {
  vdtest::QPetWindowWorld w;
  Owner<Tqe_PetTradeForm> trade(w, 2, 1, 2);
  Tqe_PetTradeForm& t = *trade.window;
  t.FMode = 2;
  t.FOfferCount = 8;
  t.FOffered[5].ItemId = 20010;
  t.FOffered[7] = Rqe_ItemType{20011, 3, 4, 0, "", 0, 0};
  t.FTopRow = 0;
  t.FEditing = 0;
  w.Take();
  w.ui.menus().SetModal(true, &t);
  trade.cell->RightButtonDown(0, 0, 0);
  EXPECT_TRUE(w.Take().empty());
  EXPECT_EQ(w.ui.menus().FModalForm, &t);

  // Entry (1 + 2) x 2 + 1 = 7 is withdrawn.
  t.FEditing = 1;
  t.FTopRow = 1;
  trade.cell->RightButtonDown(0, 0, 0);
  // The item id goes low byte first: 2B 4E is 0x4E2B = 20011, followed by value 3 in two bytes and
  // 4 in one. The length is given because the text holds a zero byte that would otherwise end it.
  EXPECT_EQ(w.Take(), std::vector<std::string>{std::string("\x97\x17\x02\x2b\x4e\x03\x00\x04\x01", 9)});
  EXPECT_EQ(w.ui.menus().FModalForm, nullptr);
}

TEST(QPetCell, TradeCellsShowGoodsButNoPets) {
  vdtest::QPetWindowWorld w;
  Owner<Tqe_PetTradeForm> trade(w, 2, 1, 0);
  Tqe_PetTradeForm& t = *trade.window;
  t.FOfferCount = 2;
  t.FOffered[1] = Rqe_ItemType{20010, 3, 4, 99, "", 0, 0};
  EXPECT_EQ(trade.Icons(), std::vector<int32_t>{20010});
  EXPECT_EQ(trade.cell->FLastValue, 3);
  EXPECT_EQ(trade.cell->FLastNumber, 99);
  t.FOffered[1].ItemId = 52004;
  EXPECT_TRUE(trade.Icons().empty());
  // Shown although its number is close to the hidden pet 52004, so not everything from 52000 on
  // counts as a pet.
  t.FOffered[1].ItemId = 52020;
  EXPECT_EQ(trade.Icons(), std::vector<int32_t>{52020});
}

TEST(QPetCell, ShopCellsShowTheStoreAndChooseWithALeftClick) {
  vdtest::QPetWindowWorld w;
  Tqe_PetStore store;
  vr_PetStore = &store;
  // Fills indexes 0 to 11 with 52001 to 52012.
  for (uint16_t k = 52001; k <= 52012; ++k) store.AddEntry(k, 0, 1000 + k, 7);
  Owner<Tqe_PetStoreForm> shop(w, 0, 2, 1);
  shop.window->FTopRow = 1;
  // (1 + 1) x 5 + 2 = 12: past the twelve entries.
  EXPECT_TRUE(shop.Icons().empty());
  shop.window->FTopRow = 0;
  // Now (0 + 1) x 5 + 2 = 7, the eighth entry.
  EXPECT_EQ(shop.Icons(), std::vector<int32_t>{52008});
  shop.cell->LeftButtonDown(0, 0, 0);
  // The selection counts from 1, so index 7 is stored as 8.
  EXPECT_EQ(shop.window->FSelection, 8);
  vr_PetStore = nullptr;
}

TEST(QPetCell, BagCellsShowUsableEntriesOfTheOwnersBagAndCanBeDragged) {
  vdtest::QPetWindowWorld w;
  Owner<Tqe_ItemSelectForm> picker(w, 3, 1, 1);
  // The window's id is the bag number from 1, while bags and scroll rows are indexed from 0; id 3
  // therefore reads index 2 of both.
  picker.window->Id = 3;
  picker.window->FScrollRows[2] = 2;
  // Entry (2 + 1) x 5 + 1 = 16 of the third bag.
  for (int i = 0; i < 17; ++i) w.Give(20011);
  EXPECT_EQ(picker.Icons(), std::vector<int32_t>{20011});
  EXPECT_FALSE(picker.cell->Empty);
  EXPECT_EQ(picker.cell->Picture, 20011);
  picker.cell->LeftButtonDown(0, 0, 0);
  EXPECT_EQ(picker.cell->Dragging, 1);
  EXPECT_TRUE(picker.Icons().empty()) << "nothing while dragged";
  // Ends the drag, or the empty cells expected below would prove nothing about the entry's state.
  picker.cell->LeftButtonUp(0, 0, 0);

  BagEntry& e = w.role.FBags[2].Entries[16];
  e.State = 21;  // reserved
  EXPECT_TRUE(picker.Icons().empty());
  EXPECT_TRUE(picker.cell->Empty);
  EXPECT_EQ(picker.cell->Picture, 0);
  e.State = 0;
  e.ItemId = 47040;  // escort goods
  EXPECT_TRUE(picker.Icons().empty());
  picker.window->Id = 5;
  // The entry is usable again, so only the window's id can keep the cell empty.
  e.ItemId = 20011;
  EXPECT_TRUE(picker.Icons().empty()) << "bags 1..4 only";
  // A row far below the bag's 515 entries reads nothing.
  picker.window->Id = 3;
  // Gives entry (200 + 1) x 5 + 1 = 1006.
  picker.window->FScrollRows[2] = 200;
  EXPECT_TRUE(picker.Icons().empty());
}

// The chosen grid is indexed by row and then column, the other grids by column and then scrolled
// row. Each block ends its window before the next one opens.
TEST(QPetCell, PickerBankAndErrandCellsReadTheirGrids) {
  vdtest::QPetWindowWorld w;
  {
    Owner<Tqe_ItemSelectForm> chosen(w, 4, 5, 3);
    chosen.window->FChosen[3][5].ItemId = 20010;
    EXPECT_EQ(chosen.Icons(), std::vector<int32_t>{20010});
  }
  {
    Owner<Tsivo_PetBankForm> bank(w, 5, 3, 2);
    bank.window->FPetTop = 22;
    // Column 3 and row 22 + 2 = 24; scrolling one further moves the cell to row 25, which shows
    // nothing.
    bank.window->FPetStorage[3][24].ItemId = 20011;
    EXPECT_EQ(bank.Icons(), std::vector<int32_t>{20011});
    bank.window->FPetTop = 23;
    EXPECT_TRUE(bank.Icons().empty());
  }
  {
    Owner<Tsivo_PetLifeSkillForm> left(w, 6, 2, 1);
    Tsivo_PetLifeSkillForm& e = *left.window;
    e.FLeftTop = 60;
    e.FCatalogue[2][61].ItemId = 54001;
    e.FCarried[2][33].ItemId = 54002;
    EXPECT_EQ(left.Icons(), std::vector<int32_t>{54001});
    // Mode 3 switches the left cells from the catalogue to the carried goods.
    e.FMode = 3;
    EXPECT_TRUE(left.Icons().empty()) << "row 61 lies past the 34 carried goods";
    // Row 32 + 1 = 33 is the last of the 34 carried rows.
    e.FLeftTop = 32;
    EXPECT_EQ(left.Icons(), std::vector<int32_t>{54002});
    // Mode 5 shows nothing even though both lists still hold goods.
    e.FMode = 5;
    EXPECT_TRUE(left.Icons().empty());
  }
  {
    Owner<Tsivo_PetLifeSkillForm> right(w, 7, 0, 0);
    right.window->FErrandList[0][0].ItemId = 20010;
    EXPECT_EQ(right.Icons(), std::vector<int32_t>{20010});
    right.window->FMode = 5;
    EXPECT_TRUE(right.Icons().empty());
  }
}

TEST(QPetCell, KindsAbove7DrawNothing) {
  vdtest::QPetWindowWorld w;
  Owner<Tqe_ItemSelectForm> odd(w, 8);
  // Column and row default to 0, so the cell stands on a filled place and only its kind keeps it
  // empty.
  odd.window->FChosen[0][0].ItemId = 20010;
  EXPECT_TRUE(odd.Icons().empty());
}

}  // namespace qpet_cell

/*
 * Lets the player gather identical bag items into a batch and put it up for sale at a price. A
 * right click asks for a quantity and a drop moves a single item; both end in AddBagEntry, which
 * checks the item, puts it into the handle's slots and marks the bag entry as reserved. Slot and
 * reservation must change together, or items would stay locked in the bag or be offered while
 * still free. OK asks for the price, and PriceEntered then sends the batch or gives it back.
 */
#include "features/economy/auction/vq_sells_select_obj_form.h"

#include <algorithm>
#include <string>

#include "data/item_table.h"
#include "features/economy/auction/vq_sells_handle.h"
#include "features/economy/auction/vq_sells_main_form.h"
#include "features/economy/items/activated_items.h"
#include "features/economy/items/bag_tab_scroll.h"
#include "features/economy/items/trade_rules.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "ui/scroll_bar.h"
#include "ui/tab_button.h"
#include "ui/text_input_form.h"
#include "ui/widget_canvas.h"
#include "windows/items/item_info_form.h"
#include "world/own/role.h"

namespace sells_select_detail {

constexpr uint16_t kSellsWaistPack = 40943;
constexpr uint8_t kReservedState = 21;
constexpr uint8_t kBeltState = 20;

void SellsNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// Null when there is no role or when tab or index is out of range, so callers need one test. Tabs
// count from 1, FBags from 0.
const BagEntry* SellsBagEntry(int32_t Tab, int32_t Index) {
  if (!vr_Role1 || Tab < 1 || Tab > 4 || Index < 0 || Index >= Tvr_Role::kBagEntries) return nullptr;
  return &vr_Role1->FBags[static_cast<size_t>(Tab - 1)].Entries[static_cast<size_t>(Index)];
}

}  // namespace sells_select_detail

using namespace sells_select_detail;

// -- Cells --------------------------------------------------------------------------------

TVQ_SellsItemImage::TVQ_SellsItemImage(Tvr_GrBasic* AParent, uint8_t Kind) : TBagItemCell(AParent) {
  FKind = Kind;
}

int32_t TVQ_SellsItemImage::BagIndex() const {
  const auto* form = dynamic_cast<const TVQ_SellsSelectObjForm*>(Parent);
  if (FKind != 0 || !form || form->BagTab() < 1 || form->BagTab() > 4) return -1;
  // The scroll position counts whole rows: scrolled by 2, the cell in row 1 and column 3 shows
  // entry 3 * kBagColumns + 3.
  return (form->FTabScroll[static_cast<size_t>(form->BagTab() - 1)] + FRow) * TVQ_SellsSelectObjForm::kBagColumns +
         FColumn;
}

TVQ_SellsItemImage::TShown TVQ_SellsItemImage::ShownEntry() const {
  TShown e;
  if (!vr_SellsHandle) return e;
  if (FKind == 0) {
    const auto* form = dynamic_cast<const TVQ_SellsSelectObjForm*>(Parent);
    const int32_t index = BagIndex();
    // Entries in state 21 are not shown, so an item leaves the grid as soon as it is reserved for
    // the batch.
    if (!form || !TVQ_SellsHandle::IsBagEntryShown(form->BagTab(), index)) return e;
    const BagEntry* b = SellsBagEntry(form->BagTab(), index);
    if (b) e = TShown{b->ItemId, b->Value, b->Durability};
  } else if (FKind == 1) {
    // Slots run down the columns: with 6 rows, column 2 and row 3 give slot 15. ItemDropped uses
    // the same formula.
    const int32_t slot = FColumn * TVQ_SellsSelectObjForm::kSaleRows + FRow;
    if (slot < 0 || slot >= TVQ_SellsHandle::kSaleSlots) return e;
    const AuctionSaleSlot& s = vr_SellsHandle->FSales[static_cast<size_t>(slot)];
    e = TShown{s.ItemId, s.Value, s.Byte};
  } else if (FChannel >= 0 && FChannel < TVQ_SellsHandle::kChannels) {
    const AuctionChannel& c = vr_SellsHandle->FChannels[static_cast<size_t>(FChannel)];
    e = TShown{c.ItemId, c.Value, c.Byte};
  }
  return e;
}

void TVQ_SellsItemImage::RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  Tvr_Image::RightButtonDown(Shift, X, Y);
  FHover = 0;
  // Reads the entry anew, so that Empty tells what the cell holds at this press and not at an
  // earlier refresh.
  Refresh(ShownEntry());
  const auto* form = dynamic_cast<const TVQ_SellsSelectObjForm*>(Parent);
  // The constructor sets FOnRightClick for bag cells only, so a right click on a batch cell goes
  // no further.
  if (Empty || !form || !FOnRightClick) return;
  FOnRightClick(form->BagTab(), BagIndex());
}

// -- The window ---------------------------------------------------------------------------

TVQ_SellsSelectObjForm::TVQ_SellsSelectObjForm() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  SetBounds(100, 30, 549, 435);
  Visible = 0;
  Picture = c.PictureId("ivt001");
  Id = 1;
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->SetBounds(484, 38, 16, 20);
  FCloseButton->Picture = c.PictureId("cls002");
  FCloseButton->OnClick = [this] { CloseClicked(); };
  FOkButton = MakeChild<Tvr_Button>(this);
  FOkButton->SetBounds(333, 342, 56, 30);
  FOkButton->Picture = c.PictureId("saf001");
  FOkButton->OnClick = [this] { OkClicked(); };
  FCancelButton = MakeChild<Tvr_Button>(this);
  FCancelButton->SetBounds(405, 342, 56, 30);
  FCancelButton->Picture = c.PictureId("saf002");
  FCancelButton->OnClick = [this] { CancelClicked(); };
  const bool simplified = IsSimplifiedChinese(false);
  for (int32_t k = 1; k <= 4; ++k) {
    auto* tab = MakeChild<Tvr_TabButton>(this);
    tab->Id = k;
    tab->SetBounds(66 + 50 * (k - 1), 187, 56, 20);
    tab->Picture = c.PictureId("tab00" + std::to_string(k) + (simplified ? "s" : ""));
    tab->OnClick = [this] { TabClicked(); };
    FTabs[static_cast<size_t>(k - 1)] = tab;
  }
  // One handler serves both grids; ItemDropped tells them apart by the kind of the source cell.
  const auto dropped = [this](Tvr_GrBasic* Source, void*) { ItemDropped(Source); };
  for (int32_t r = 0; r < kBagRows; ++r)
    for (int32_t col = 0; col < kBagColumns; ++col) {
      auto* cell = MakeChild<TVQ_SellsItemImage>(this, uint8_t{0});
      cell->SetBounds(66 + 40 * col, 210 + 40 * r, 36, 36);
      cell->FColumn = col;
      cell->FRow = r;
      cell->Visible = 1;
      cell->OnDrop = dropped;
      cell->FOnRightClick = [this](int32_t Tab, int32_t Index) { AskQuantity(Tab, Index); };
      FBagCells[static_cast<size_t>(r * kBagColumns + col)] = cell;
    }
  for (int32_t col = 0; col < kSaleColumns; ++col)
    for (int32_t r = 0; r < kSaleRows; ++r) {
      auto* cell = MakeChild<TVQ_SellsItemImage>(this, uint8_t{1});
      cell->SetBounds(320 + 40 * col, 80 + 40 * r, 36, 36);
      cell->FColumn = col;
      cell->FRow = r;
      cell->Visible = 1;
      cell->OnDrop = dropped;
      // Stored column by column to match the slot numbers, whereas the bag cells are stored row by
      // row.
      FSaleCells[static_cast<size_t>(col * kSaleRows + r)] = cell;
    }
  FScrollBar = MakeChild<Tvr_ScrollBar>(this);
  FScrollBar->ApplyStandardLayout(269, 205);
  FScrollBar->OnChange = [this] { ScrollChanged(); };
  // The first tab is selected and the scroll bar made before UpdateScrollRanges, which uses both.
  FTabs[0]->SetSelected(1);
  UpdateScrollRanges();
}

TVQ_SellsSelectObjForm::~TVQ_SellsSelectObjForm() {
  // The window is freed with a delay after CloseAuction, so the global may already point to a
  // newer one, which must be kept.
  if (vr_SellsSelectObjForm == this) vr_SellsSelectObjForm = nullptr;
}

void TVQ_SellsSelectObjForm::UpdateScrollRanges() {
  UpdateBagScrollRanges(FTabScroll, FTabScrollMax, *FScrollBar, BagTab());
}

void TVQ_SellsSelectObjForm::TabClicked() {
  SelectBagTab(FTabs, FTabScroll, FTabScrollMax, *FScrollBar, BagTab());
}

void TVQ_SellsSelectObjForm::ScrollChanged() {
  if (BagTab() < 1 || BagTab() > 4) return;
  // Each tab keeps its own scroll position; BagIndex reads it back from here.
  FTabScroll[static_cast<size_t>(BagTab() - 1)] = FScrollBar->Position;
}

void TVQ_SellsSelectObjForm::AskQuantity(int32_t Tab, int32_t Index) {
  const BagEntry* e = SellsBagEntry(Tab, Index);
  if (!e || !vr_SellsHandle) return;
  // Has to be filled before CollectMatches, which compares the bag entries with FPick.
  FPick = TPick{e->ItemId, e->Value, e->Durability};
  if (Tab == 3 && FPick.ItemId == kSellsWaistPack && vr_Role1->WaistPackInUse())
    return SellsNotice(GBK("请先卸下霹雳腰包上的东西"));
  if (!CanTradeItem(FPick.ItemId, 0)) return SellsNotice(GBK("此物品不可拍卖"));
  FPickTab = static_cast<uint8_t>(Tab);
  const int32_t filled =
      static_cast<int32_t>(std::count_if(vr_SellsHandle->FSales.begin(), vr_SellsHandle->FSales.end(),
                                         [](const AuctionSaleSlot& s) { return s.ItemId != 0; }));
  const int32_t matches = CollectMatches(Tab);
  if (filled >= TVQ_SellsHandle::kSaleSlots) return;
  // Limited by what the bag holds and by the room left: with 10 matches and 20 slots filled, at
  // most 4 can be asked for.
  FMaxQuantity = std::min(matches, TVQ_SellsHandle::kSaleSlots - filled);
  if (!vr_TextInputForm) return;
  vr_TextInputForm->AskNumber(GBK("请输入要拍卖") + ItemRecordOfId(FPick.ItemId).Name.str() + GBK("的数量") + "(1.." +
                                  std::to_string(FMaxQuantity) + ")",
                              0, [](bool OK, int32_t N) {
                                // Goes through the global, so an answer that arrives after the
                                // window is gone is dropped.
                                if (vr_SellsSelectObjForm) vr_SellsSelectObjForm->QuantityEntered(OK, N);
                              });
}

int32_t TVQ_SellsSelectObjForm::CollectMatches(int32_t Tab) {
  // Emptied before the checks, so a refused tab leaves no indices of an earlier pick behind.
  FMatches.clear();
  if (!vr_Role1 || Tab < 1 || Tab > 4) return 0;
  const Tvr_Role::TBag& bag = vr_Role1->FBags[static_cast<size_t>(Tab - 1)];
  for (int32_t k = 0; k < bag.UsedLength && k < Tvr_Role::kBagEntries; ++k) {
    const BagEntry& e = bag.Entries[static_cast<size_t>(k)];
    if (e.ItemId != FPick.ItemId || e.Value != FPick.Value || e.Durability != FPick.Byte) continue;
    // Entries already in a batch (21) or in state 20 are passed over, so the number offered counts
    // only those that can still be added.
    if (e.State == kReservedState || e.State == kBeltState) continue;
    FMatches.push_back(k);
    // A batch has 24 slots, so further matches could not be used.
    if (static_cast<int32_t>(FMatches.size()) >= TVQ_SellsHandle::kSaleSlots) break;
  }
  return static_cast<int32_t>(FMatches.size());
}

void TVQ_SellsSelectObjForm::QuantityEntered(bool OK, int32_t N) {
  if (!OK) return;
  // A number above the maximum is cut down to it without a notice; zero or less adds nothing.
  const int32_t n = std::min(N, FMaxQuantity);
  if (n <= 0) return;
  // The loop works on a copy, so a change to FMatches while entries are added cannot disturb it.
  const std::vector<int32_t> matches = FMatches;
  for (int32_t k = 0; k < n && k < static_cast<int32_t>(matches.size()); ++k)
    AddBagEntry(FPickTab, matches[static_cast<size_t>(k)]);
}

void TVQ_SellsSelectObjForm::AddBagEntry(int32_t Tab, int32_t Index) {
  const BagEntry* found = SellsBagEntry(Tab, Index);
  if (!found || !vr_SellsHandle || found->ItemId == 0) return;
  // SellsBagEntry has checked role, tab and index and returns a read-only entry; this reference is
  // needed to write the state below.
  BagEntry& e = vr_Role1->FBags[static_cast<size_t>(Tab - 1)].Entries[static_cast<size_t>(Index)];
  // The checks are closures so that && stops at the first refusal and the later notices stay
  // unsaid. Their order in the switch thus decides which reason the player reads.
  const auto tradable = [&] {
    if (CanTradeItem(e.ItemId, 0)) return true;
    SellsNotice(GBK("此物品不可拍卖"));
    return false;
  };
  // A negative price refuses the item without a notice.
  const auto priced = [&] { return ItemRecordOfId(e.ItemId).Price >= 0; };
  const auto sameBatch = [&] {
    if (vr_SellsHandle->IsSameBatch(e.ItemId, e.Value, e.Durability)) return true;
    SellsNotice(GBK("同一批之拍卖物品必须完全相同"));
    return false;
  };
  const auto activated = [&] { return !RefuseActivatedItem(e.ItemId, e.Value, e.Durability); };
  bool pass = false;
  switch (Tab) {
    case 1:
    case 2:
      pass = tradable() && priced() && sameBatch() && activated();
      break;
    case 3:
      // The waist pack cannot be sold while things are still on it; the test applies to bag 3
      // alone, as in AskQuantity.
      if (e.ItemId == kSellsWaistPack && vr_Role1->WaistPackInUse()) {
        SellsNotice(GBK("请先卸下霹雳腰包上的东西"));
        return;
      }
      pass = tradable() && activated() && sameBatch();
      break;
    // Only bag 4 gets here, since SellsBagEntry has turned away tabs outside 1..4.
    default:
      pass = tradable() && activated() && priced() && sameBatch();
      break;
  }
  if (!pass) return;
  // Reserved only when the batch really took it.
  const int32_t before = vr_SellsHandle->FSaleCount;
  // AddSaleSlot returns nothing, so the grown count shows that it worked; with all 24 slots filled
  // the bag entry stays free.
  vr_SellsHandle->AddSaleSlot(e.ItemId, e.Value, e.Durability);
  if (vr_SellsHandle->FSaleCount > before) e.State = kReservedState;
}

void TVQ_SellsSelectObjForm::ItemDropped(Tvr_GrBasic* Source) {
  auto* cell = dynamic_cast<TVQ_SellsItemImage*>(Source);
  if (!cell || !vr_SellsHandle) return;
  // The source alone decides: an item dragged from the batch goes back to the bag, one dragged
  // from the bag joins the batch.
  if (cell->FKind == 1) {
    const int32_t slot = cell->FColumn * kSaleRows + cell->FRow;
    if (slot < 0 || slot >= TVQ_SellsHandle::kSaleSlots) return;
    AuctionSaleSlot& s = vr_SellsHandle->FSales[static_cast<size_t>(slot)];
    if (s.ItemId == 0) return;
    if (vr_SellsHandle->FSaleCount > 0) --vr_SellsHandle->FSaleCount;
    // The slot keeps no bag index, so the reserved entry is found by the item's three values. They
    // are read from s, which must therefore be emptied afterwards.
    FreeReservedBagSlot(s.ItemId, s.Value, s.Byte);
    s = AuctionSaleSlot{};
  } else if (cell->FKind == 0 && vr_SellsHandle->FSaleCount <= TVQ_SellsHandle::kSaleSlots - 1) {
    AddBagEntry(BagTab(), cell->BagIndex());
  }
}

void TVQ_SellsSelectObjForm::OkClicked() {
  if (vr_TextInputForm)
    vr_TextInputForm->AskNumber(GBK("请输入拍卖金额"), 0, [](bool OK, int32_t Price) {
      if (vr_SellsSelectObjForm) vr_SellsSelectObjForm->PriceEntered(OK, Price);
    });
  // Only the window goes; the batch waits in the handle until PriceEntered sends or releases it.
  if (MenuHandler)
    MenuHandler->SetFormVisible(this, false);
  else
    Visible = 0;
}

void TVQ_SellsSelectObjForm::PriceEntered(bool OK, int32_t Price) {
  TVQ_SellsHandle* auction = vr_SellsHandle;
  if (!auction) return;
  // Giving up the price prompt gives up the whole batch, and its items return to the bag.
  if (!OK) return auction->ReleaseSales();
  const int32_t price = std::max(Price, 0);
  // Zero, negative amounts (raised to 0 above) and anything from the limit upwards are refused,
  // and the batch has to be gathered again.
  if (price == 0 || price >= Tvr_MsgSender::kAuctionPriceLimit) {
    SellsNotice(GBK("数目不能太大或零"));
    return auction->ReleaseSales();
  }
  // All slots hold the same item: the last filled one names the batch.
  int32_t count = 0;
  for (const AuctionSaleSlot& slot : auction->FSales) {
    if (slot.ItemId == 0) continue;
    auction->FSentItem = slot;
    ++count;
  }
  // Cleared, not released: releasing would free the bag entries that are about to be offered.
  // FSentItem already holds its copy of the item.
  auction->ClearSales();
  if (count == 0) return;
  // At most 24, so the count fits into a byte.
  auction->FSentCount = static_cast<uint8_t>(count);
  auction->FSaleCount = 0;
  // The items stay reserved until the server's result.
  if (vr_MsgSender)
    vr_MsgSender->SendCmd53(auction->FChannel + 1,
                            TItemTriple{auction->FSentItem.ItemId, auction->FSentItem.Value, auction->FSentItem.Byte},
                            auction->FSentCount, price);
}

void TVQ_SellsSelectObjForm::CancelClicked() {
  // Empties the batch but leaves the window open for a new choice.
  if (vr_SellsHandle) vr_SellsHandle->ReleaseSales();
}

void TVQ_SellsSelectObjForm::CloseClicked() {
  // Makes the main window modal again, which the sell button had ended when it opened this one.
  if (vr_SellsMainForm) vr_SellsMainForm->ShowModal();
  if (vr_SellsHandle) vr_SellsHandle->ReleaseSales();
}

void TVQ_SellsSelectObjForm::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
}

void TVQ_SellsSelectObjForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  if (MouseInRect(Manager)) ClaimHover(Manager);
  // The tabs are 56 wide but 50 apart and so overlap by 6 pixels. The others are painted from
  // right to left and the selected one last, so that it lies on top.
  for (auto it = FTabs.rbegin(); it != FTabs.rend(); ++it)
    if ((*it)->Id != BagTab()) (*it)->Paint(Manager);
  for (Tvr_TabButton* tab : FTabs)
    if (tab->Id == BagTab()) tab->Paint(Manager);
  // The children are painted one by one here instead of through Tvr_Form::Paint, so a new control
  // must be added to this sequence to appear.
  for (TVQ_SellsItemImage* cell : FBagCells) cell->Paint(Manager);
  for (TVQ_SellsItemImage* cell : FSaleCells) cell->Paint(Manager);
  FScrollBar->Paint(Manager);
  FCloseButton->Paint(Manager);
  FOkButton->Paint(Manager);
  FCancelButton->Paint(Manager);
}

/*
 * Lays out the shop window and turns clicks on its cells, tabs and buttons into calls on the visit
 * object in vr_KeldStore, which has to exist with its goods filled in before the window is built.
 * Cells hold no item of their own: on each draw they work out an index from their grid place and
 * the scroll row, then look the item up in the bag, the goods or a list. Arrows and thumbs change
 * a scroll row, which reaches the cells through FGridScroll. Closing the window also deletes the
 * visit, so the handlers test vr_KeldStore before using it.
 */
#include "features/economy/shop/keld_store_form.h"

#include <string>

#include "data/item_table.h"
#include "features/economy/shop/keld_store.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/scroll_bar.h"
#include "ui/tab_button.h"
#include "ui/widget_canvas.h"
#include "windows/control/command_form.h"
#include "windows/items/item_info_form.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace keld_store_form_detail {

// The inn's item: a shop opened from its talk reports the talk's end.
constexpr uint16_t kInnTalkItem = 58204;
// Sends of the OK button lie at least this far apart.
constexpr uint32_t kConfirmGapMs = 2500;
constexpr uint16_t kLabelColour = 0xFFFF;
constexpr uint16_t kSoldOutColour = 0xFFE0;

// Chooses the picture variant for simplified Chinese by appending an "s", so "buy001" becomes
// "buy001s". A picture passed through here therefore needs both names among the resources.
std::string ShopPicture(const std::string& Name) {
  return IsSimplifiedChinese(false) ? Name + "s" : Name;
}

// Without a visit this is false, so callers fall back to the buying side.
bool ShopSelling() {
  return vr_KeldStore && vr_KeldStore->FMode == 1;
}

}  // namespace keld_store_form_detail

using namespace keld_store_form_detail;

// -- Cells ------------------------------------------------------------------------------

TKeld_ItemImage::TKeld_ItemImage(Tvr_GrBasic* AParent) : Tvr_Image(AParent) {
  // A cell has no picture of its own; Draw puts the item's icon there when the lookup finds one.
  SetEmpty(true);
  Picture = 0;
}

// Bag and goods cells count on from the scrolled row: scroll 2, row 1, column 3 gives (2 + 1) * 5
// + 3 = 18. List cells ignore scrolling and are two wide, so row 5, column 1 gives 11. If the
// parent is not the shop window, the scroll counts as 0.
int32_t TKeld_ItemImage::SlotIndex() const {
  if (FGridKind >= 2) return FRow * TKeld_Store_Form::kListColumns + FColumn;
  int32_t scroll = 0;
  if (const auto* form = dynamic_cast<const TKeld_Store_Form*>(Parent))
    scroll = form->FGridScroll[static_cast<size_t>(FGridKind)];
  return (scroll + FRow) * TKeld_Store_Form::kGridColumns + FColumn;
}

// Looks the item up afresh on each draw, so a changed list, bag or scroll row shows without any
// notice to the cell. An item id of 0 after the lookup means an empty cell and nothing is drawn.
void TKeld_ItemImage::Draw() {
  if (!vr_KeldStore || !vr_Role1) return;
  const TKeld_Store& shop = *vr_KeldStore;
  const int32_t i = SlotIndex();
  uint16_t itemId = 0;
  uint16_t value = 0;
  int32_t price = 0;
  bool hint = false;
  switch (FGridKind) {
    case 0: {
      // Scrolling can carry a cell past the last entry, because the grid has spare rows below the
      // items.
      if (i >= Tvr_Role::kBagEntries) return;
      const TKeld_Store::TBagPick e = TKeld_Store::GetBagEntry(shop.FBagGroup, i);
      // Entries picked for sale stand in the sell list instead.
      if (e.ItemId == 0 || !vr_Role1->IsBagEntryWithExtra(shop.FBagGroup + 1, i)) return;
      itemId = e.ItemId;
      value = e.Value;
      price = e.Price;
      hint = true;
      break;
    }
    case 1: {
      if (i >= TKeld_Store::kGoodsLines) return;
      const ShopGoods& g = shop.FGoods[static_cast<size_t>(i)];
      itemId = g.ItemId;
      value = g.Value;
      price = g.Price;
      hint = true;
      break;
    }
    case 2: {
      const int32_t g = i < TKeld_Store::kListSlots ? shop.FBuyList[static_cast<size_t>(i)] : 0;
      // List slots hold 1-based goods numbers with 0 for an empty slot, so number 7 reads
      // FGoods[6]. A number outside 1..200 leaves the cell empty.
      if (g >= 1 && g <= TKeld_Store::kGoodsLines) itemId = shop.FGoods[static_cast<size_t>(g - 1)].ItemId;
      break;
    }
    default: {
      const int32_t e = i < TKeld_Store::kListSlots ? shop.FSellList[static_cast<size_t>(i)] : 0;
      // Bag entry numbers in the sell list are 1-based too, while GetBagEntry counts from 0.
      if (e >= 1) itemId = TKeld_Store::GetBagEntry(shop.FBagGroup, e - 1).ItemId;
      break;
    }
  }
  if (itemId == 0) return;
  const TPoint o = ParentOrigin();
  WidgetCanvas().DrawItemIcon(o.X + Left, o.Y + Top, itemId, true);
  // Only bag and goods cells set the hint flag, so list slots show no item details however long
  // the mouse rests on them.
  if (!hint || FHovering == 0 || vr_NowTime - FHoverTick <= kHintDelayMs) return;
  // Ends the wait before the details are opened, so they are asked for once and not again on each
  // following frame. The next MouseEnter starts a new wait.
  FHovering = 0;
  if (vr_ItemInfoForm) vr_ItemInfoForm->ShowItem(itemId, value, 0, o.X + Left, o.Y + Top, price);
}

// The hover is claimed even when Draw returned early, so an empty cell still takes the mouse.
void TKeld_ItemImage::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  if (MouseInRect(Manager)) ClaimHover(Manager);
}

// The tick is taken only when no wait is running, so a repeated enter does not push the hint
// further away.
void TKeld_ItemImage::MouseEnter() {
  if (FHovering == 0) {
    FHoverTick = vr_NowTime;
    FHovering = 1;
  }
  Tvr_Image::MouseEnter();
}

void TKeld_ItemImage::MouseLeave() {
  FHovering = 0;
  if (MenuHandler) MenuHandler->OpenPopup(nullptr);
  Tvr_Image::MouseLeave();
}

// Grid clicks count only in the matching mode: bag cells when selling, goods cells when buying.
// Adding takes a 1-based number, so cell index 18 is passed as 19, while removing takes the
// 0-based list position. Nothing changes while a sale is outstanding, as the request's entries are
// still awaiting their result.
void TKeld_ItemImage::LeftButtonDown(TShiftState, int32_t, int32_t) {
  if (!vr_KeldStore || vr_KeldStore->FReady == 0) return;
  TKeld_Store& shop = *vr_KeldStore;
  const bool selling = shop.FMode == 1;
  const int32_t i = SlotIndex();
  if (FGridKind == 0 && selling)
    shop.AddToSellList(i + 1);
  else if (FGridKind == 1 && !selling)
    shop.AddToBuyList(i + 1);
  else if (FGridKind == 2)
    shop.RemoveFromBuyList(i);
  else if (FGridKind == 3)
    shop.RemoveFromSellList(i);
  // The sum follows every accepted click, because the window's total label only reads the stored
  // total.
  if (selling)
    shop.SumSellList();
  else
    shop.SumBuyList();
}

// Passes the 0-based index unchanged, unlike the left click's 1-based numbers.
void TKeld_ItemImage::RightButtonDown(TShiftState, int32_t, int32_t) {
  if (!vr_KeldStore) return;
  const bool selling = vr_KeldStore->FMode == 1;
  if ((FGridKind == 0 && selling) || (FGridKind == 1 && !selling))
    vr_KeldStore->StartQuantityPick(selling, SlotIndex());
}

// -- The window -------------------------------------------------------------------------

TKeld_Store_Form::TKeld_Store_Form() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Visible = 0;
  if (vr_Role1) vr_Role1->CloseBagGaps();
  if (vr_KeldStore)
    vr_KeldStore->FBagGroup = TKeld_Store::BagGroupOfKind(ItemRecordOfId(vr_KeldStore->FGoods[0].ItemId).Kind);
  RecountBagRows();
  FGoodsRows = RowsFor(vr_KeldStore ? vr_KeldStore->FGoodsCount : 0);
  SetBounds(50, 60, 737, 408);
  Picture = c.PictureId(ShopPicture("buy001"));

  auto makeSlot = [this](int32_t Kind, int32_t X, int32_t Y, int32_t Column, int32_t Row) {
    auto* slot = MakeChild<TKeld_ItemImage>(this);
    slot->SetBounds(X, Y, kItemIconPixels, kItemIconPixels);
    slot->FGridKind = Kind;
    slot->FColumn = Column;
    slot->FRow = Row;
    slot->Visible = 1;
    return slot;
  };
  for (int32_t r = 0; r < kGridRows; ++r)
    for (int32_t col = 0; col < kGridColumns; ++col) {
      const auto k = static_cast<size_t>(r * kGridColumns + col);
      FBagSlots[k] = makeSlot(0, 72 + 40 * col, 128 + 40 * r, col, r);
      FGoodsSlots[k] = makeSlot(1, 320 + 40 * col, 128 + 40 * r, col, r);
    }
  for (int32_t r = 0; r < kListRows; ++r)
    for (int32_t col = 0; col < kListColumns; ++col) {
      const auto k = static_cast<size_t>(r * kListColumns + col);
      // Buy and sell slots lie on the same spots, so only one set may be visible at a time. The
      // sell set starts hidden to match the buying mode of a new visit; Paint switches them later.
      FBuySlots[k] = makeSlot(2, 572 + 40 * col, 71 + 40 * r, col, r);
      FSellSlots[k] = makeSlot(3, 572 + 40 * col, 71 + 40 * r, col, r);
      FSellSlots[k]->Visible = 0;
    }

  auto makeButton = [&](const std::string& Pic, int32_t X, int32_t Y, int32_t W, int32_t H, TNotifyEvent OnClick) {
    auto* b = MakeChild<Tvr_Button>(this);
    b->Picture = c.PictureId(Pic);
    b->SetBounds(X, Y, W, H);
    b->OnClick = std::move(OnClick);
    return b;
  };
  FBagUp = makeButton("Scr001", 277, 129, 18, 20, [this] { BagScrollUp(); });
  FBagDown = makeButton("Scr002", 277, 268, 18, 20, [this] { BagScrollDown(); });
  FGoodsUp = makeButton("Scr001", 525, 129, 18, 20, [this] { GoodsScrollUp(); });
  FGoodsDown = makeButton("Scr002", 525, 268, 18, 20, [this] { GoodsScrollDown(); });
  auto makeThumb = [&](int32_t X, TNotifyEvent OnMove) {
    auto* t = MakeChild<Tvr_ScrollButton>(this);
    t->Axis = 1;
    t->Picture = c.PictureId("Scr003");
    t->SetBounds(X, 149, 18, 119);
    // These limits are the same constants ThumbMoved and SyncThumb convert with. If they differed,
    // the ends of the travel would no longer match the first and last scroll row.
    t->SetMinPos(kThumbLow);
    t->SetMaxPos(kThumbHigh);
    t->OnMove = std::move(OnMove);
    return t;
  };
  FBagThumb = makeThumb(273, [this] { BagThumbMoved(); });
  FGoodsThumb = makeThumb(522, [this] { GoodsThumbMoved(); });
  auto makeTab = [&](const std::string& Pic, int32_t X, int32_t TabId, TNotifyEvent OnClick) {
    auto* tab = MakeChild<Tvr_TabButton>(this);
    tab->Id = TabId;
    // Tab pictures go through ShopPicture here, so makeTab takes the plain name; makeButton uses
    // its name as given.
    tab->Picture = c.PictureId(ShopPicture(Pic));
    tab->SetBounds(X, 67, 56, 30);
    tab->OnClick = std::move(OnClick);
    return tab;
  };
  FBuyTab = makeTab("Buy004", 77, 1, [this] { BuyTabClick(); });
  FSellTab = makeTab("Buy005", 150, 2, [this] { SellTabClick(); });
  FBuyTab->SetSelected(1);
  FOkButton = makeButton("Buy002", 546, 327, 56, 30, [this] { ConfirmClick(); });
  FClearButton = makeButton("Buy003", 619, 327, 56, 30, [this] { ClearClick(); });
  FCloseButton = makeButton("cls002", 666, 46, 16, 16, [this] { CloseClick(); });
  FCloseButton->CursorKind = 9;
  auto makeLabel = [&](int32_t X, int32_t Y) {
    auto* label = MakeChild<Tvr_FixedLabel>(this);
    label->SetBounds(X, Y, 100, 16);
    label->SetAlignment(2);
    label->SetFontColor(kLabelColour);
    label->SetBackColor(0);
    return label;
  };
  FTotalLabel = makeLabel(343, 74);
  FMoneyLabel = makeLabel(154, 324);
  FTotalLabel->SetCaption(std::to_string(vr_KeldStore ? vr_KeldStore->FBuyTotal : 0));
  FMoneyLabel->SetCaption(std::to_string(vr_Role1 ? vr_Role1->FMoney : 0u));
}

TKeld_Store_Form::~TKeld_Store_Form() {
  // Clears the global only if it still points here, so destroying an old window that was queued
  // for freeing cannot drop a newer one.
  if (vr_KeldStoreForm == this) vr_KeldStoreForm = nullptr;
}

// Twelve items give 12 / 5 + 4 = 6 rows, so with four visible the scroll runs 0..2 and row 2 can
// reach the top. Ten items give 5 rows, and one to five items give 4, which leaves no scrolling.
// No items give 3.
int32_t TKeld_Store_Form::RowsFor(int32_t N) {
  return N / kGridColumns + (N % kGridColumns != 0 ? 4 : 3);
}

void TKeld_Store_Form::RecountBagRows() {
  FBagRows = RowsFor(vr_KeldStore ? TKeld_Store::BagItemCount(vr_KeldStore->FBagGroup) : 0);
}

// The lists' counts decide what is sent, not the open tab: picks left in the sell list go first
// even when OK is pressed on the buying tab. Clicks too soon after the last send are dropped, not
// queued.
void TKeld_Store_Form::ConfirmClick() {
  if (!vr_KeldStore || !vr_Role1 || !vr_Role1->ActionRateOk()) return;
  TKeld_Store& shop = *vr_KeldStore;
  if (shop.FReady != 1 || (shop.FBuyCount == 0 && shop.FSellCount == 0)) return;
  // Unsigned difference: the gap holds across a wrap of the tick.
  if (vr_NowTime - shop.FLastSendTick < kConfirmGapMs) return;
  shop.FLastSendTick = vr_NowTime;
  if (shop.FSellCount > 0) {
    // The purchase waits for the sale's result.
    shop.SendSellList();
    return;
  }
  shop.ClearSellList();
  shop.SendBuyList();
}

// Ends the visit in a fixed order: the current list is cleared while the visit still exists, the
// server is told, and then the visit is deleted and its pointer nulled so that later draws see
// none. The window is queued for freeing instead of deleted, because this runs inside its own
// close button's callback.
void TKeld_Store_Form::CloseClick() {
  if (vr_KeldStore) {
    TKeld_Store& shop = *vr_KeldStore;
    if (shop.FReady != 1 || shop.FListsCurrent != 1) return;
    if (shop.FMode == 0)
      shop.ClearBuyList();
    else
      shop.ClearSellList();
  }
  if (vr_MsgSender) vr_MsgSender->SendClientState(5, 1);
  if (vr_CommandForm && vr_CommandForm->FItemId == kInnTalkItem) {
    if (vr_MsgSender) vr_MsgSender->SendCommand163(15, std::string(1, '\x02'));
    vr_CommandForm->FItemId = 0;
  }
  delete vr_KeldStore;
  vr_KeldStore = nullptr;
  if (vr_KeldStoreForm == this) vr_KeldStoreForm = nullptr;
  if (MenuHandler) {
    MenuHandler->SetModal(false, this);
    MenuHandler->SetFormVisible(this, false);
    MenuHandler->QueueFree(this);
  }
  // The shop effect that opened the visit waits for this.
  if (vr_SceneCtrl) vr_SceneCtrl->PopPendingEffect();
}

// Changes only the mode. Both lists keep their picks across a tab switch, and the cell sets are
// swapped on the next Paint.
void TKeld_Store_Form::BuyTabClick() {
  if (vr_KeldStore) vr_KeldStore->FMode = 0;
  FBuyTab->SetSelected(1);
  FSellTab->SetSelected(0);
  FTotalLabel->SetCaption(std::to_string(vr_KeldStore ? vr_KeldStore->FBuyTotal : 0));
}

void TKeld_Store_Form::SellTabClick() {
  if (vr_KeldStore) vr_KeldStore->FMode = 1;
  FSellTab->SetSelected(1);
  FBuyTab->SetSelected(0);
  FTotalLabel->SetCaption(std::to_string(vr_KeldStore ? vr_KeldStore->FSellTotal : 0));
}

// Empties the current tab's list only; the other tab's picks stay.
void TKeld_Store_Form::ClearClick() {
  if (!vr_KeldStore || vr_KeldStore->FReady != 1) return;
  if (vr_KeldStore->FMode == 1)
    vr_KeldStore->ClearSellList();
  else
    vr_KeldStore->ClearBuyList();
}

// The sync is needed for more than the thumb: it also writes the FGridScroll value that the cells
// read.
void TKeld_Store_Form::BagScrollUp() {
  if (FBagScroll < 1) return;
  --FBagScroll;
  SyncBagThumb();
}

void TKeld_Store_Form::BagScrollDown() {
  // The highest scroll is rows minus visible rows, so 6 rows stop at 2. With no items the limit is
  // -1 and the scroll stays at 0.
  if (FBagScroll >= FBagRows - FVisibleRows) return;
  ++FBagScroll;
  SyncBagThumb();
}

void TKeld_Store_Form::GoodsScrollUp() {
  if (FGoodsScroll < 1) return;
  --FGoodsScroll;
  SyncGoodsThumb();
}

void TKeld_Store_Form::GoodsScrollDown() {
  if (FGoodsScroll >= FGoodsRows - FVisibleRows) return;
  ++FGoodsScroll;
  SyncGoodsThumb();
}

// Scales the thumb's travel of 92 pixels to the scroll range, rounding down. With 6 rows, a thumb
// at 198 gives 46 * 2 / 92 = 1, and at 197 it still gives 0.
void TKeld_Store_Form::ThumbMoved(Tvr_ScrollButton* Thumb, int32_t Rows, int32_t& Scroll, uint8_t& ScrollByte) {
  const int32_t p = (Thumb->Top - kThumbLow) * (Rows - FVisibleRows) / (kThumbHigh - kThumbLow);
  Scroll = p;
  if (p >= 0) ScrollByte = static_cast<uint8_t>(p);
}

void TKeld_Store_Form::SyncThumb(Tvr_ScrollButton* Thumb, int32_t Rows, int32_t Scroll, uint8_t& ScrollByte) {
  // With exactly as many rows as are visible there is nothing to scroll, and the division below
  // would be by zero.
  if (Rows == FVisibleRows) return;
  // The reverse of ThumbMoved: row 1 of 6 rows puts the thumb at 152 + 92 * 1 / 2 = 198.
  Thumb->Top = kThumbLow + (kThumbHigh - kThumbLow) * Scroll / (Rows - FVisibleRows);
  ScrollByte = static_cast<uint8_t>(Scroll);
}

void TKeld_Store_Form::BagThumbMoved() {
  ThumbMoved(FBagThumb, FBagRows, FBagScroll, FGridScroll[0]);
}

void TKeld_Store_Form::GoodsThumbMoved() {
  ThumbMoved(FGoodsThumb, FGoodsRows, FGoodsScroll, FGridScroll[1]);
}

void TKeld_Store_Form::SyncBagThumb() {
  SyncThumb(FBagThumb, FBagRows, FBagScroll, FGridScroll[0]);
}

void TKeld_Store_Form::SyncGoodsThumb() {
  SyncThumb(FGoodsThumb, FGoodsRows, FGoodsScroll, FGridScroll[1]);
}

// The thumbs are synced after the base handling, so one left between two rows snaps to its row:
// with 6 rows, 170 means row 0 and goes back to 152.
void TKeld_Store_Form::CapturedMouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  Tvr_Form::CapturedMouseMove(Shift, X, Y);
  SyncBagThumb();
  SyncGoodsThumb();
}

void TKeld_Store_Form::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  // Money and total are read again on each draw, so results from the server show without a call to
  // the window.
  FMoneyLabel->SetCaption(std::to_string(vr_Role1 ? vr_Role1->FMoney : 0u));
  if (!vr_KeldStore) return;
  FTotalLabel->SetCaption(std::to_string(ShopSelling() ? vr_KeldStore->FSellTotal : vr_KeldStore->FBuyTotal));
  // Drawn on even ticks only: the notice flickers.
  if (vr_KeldStore->FGoodsCount == 0 && vr_NowTime % 2 == 0)
    c.DrawText(0, Left + 235, Top + 45, 0, kSoldOutColour, 0, 300, 20, GBK(" 目前东西都已卖光,明日请早 "), true);
}

void TKeld_Store_Form::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  if (MouseInRect(Manager)) ClaimHover(Manager);
  const bool selling = ShopSelling();
  // Visibility must be set before the base Paint, since a cell paints itself only when visible.
  for (TKeld_ItemImage* slot : FBuySlots) slot->Visible = selling ? 0 : 1;
  for (TKeld_ItemImage* slot : FSellSlots) slot->Visible = selling ? 1 : 0;
  Tvr_Form::Paint(Manager);
}

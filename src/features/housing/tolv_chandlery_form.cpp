/*
 * Runs the two windows of a house's selling stall: the holder's, which shows the bag beside the
 * goods, and the buyer's, which gathers goods into a cart. Each keeps its own goods rows and
 * scroll position, while the number of goods comes from the shared vr_HomeHandle. In the holder's
 * window a click stores the chosen item or row in that handle and opens another form, which works
 * from it. In the buyer's window a click marks a row, the cart is rebuilt from the marks, and
 * buying sends the cart as one request. The buyer's window also keeps a hidden holder's form alive
 * and releases it when it ends.
 */
#include "features/housing/tolv_chandlery_form.h"

#include <algorithm>
#include <string>

#include "base/file_log.h"
#include "data/item_table.h"
#include "features/housing/home_att_form.h"
#include "features/housing/home_handle.h"
#include "features/housing/house_window_kit.h"
#include "features/housing/tolv_in_put_form.h"
#include "features/housing/tolv_ok_cancel_form.h"
#include "net/field_codecs.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "ui/button.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/scroll_bar.h"
#include "ui/tab_button.h"
#include "ui/widget_canvas.h"
#include "windows/items/item_info_form.h"
#include "world/own/role.h"

namespace chandlery_detail {

// Colours are 16-bit values with 5 bits of red, 6 of green and 5 of blue. The plain 31 and 21 used
// for text further down are therefore a full and a darker blue.
constexpr uint16_t kWhite = 0xFFFF, kYellow = 0xFFE0, kRed = 0xF800;
constexpr int32_t kBagColumns = 5;

int32_t StallRowCount() {
  return vr_HomeHandle ? vr_HomeHandle->FStallRowCount : 0;
}

// First must not pass Count - Page, or 0 for a short list, which the scrolling methods keep to.
// Then 5 goods on a page of 10 give 5 lines and 25 goods give 10.
int32_t ShownRowsOf(int32_t Count, int32_t First, int32_t Page) {
  return Count < First + Page ? Count : Page;
}

// A list that fits on its page keeps the thumb at the top, which also avoids dividing by zero.
// Otherwise First runs from 0 to Count - Page: with First 5, Count 20, Page 10 and bounds 100 and
// 200 the thumb stands at 150. Multiplying before dividing keeps the steps from being lost to
// rounding.
int32_t ThumbTopOf(int32_t First, int32_t Count, int32_t Page, int32_t Low, int32_t High) {
  return Count <= Page ? Low : Low + (High - Low) * First / (Count - Page);
}

// Low and High have to be the same bounds that ThumbTopOf and ThumbMoved calculate with, or the
// thumb and the list drift apart.
Tvr_ScrollButton* MakeThumb(Tvr_GrBasic* Parent, int32_t X, int32_t Y, int32_t Low, int32_t High) {
  auto* thumb = MakeChild<Tvr_ScrollButton>(Parent);
  thumb->Picture = WidgetCanvas().PictureId("scr003");
  thumb->Axis = 1;
  thumb->SetBounds(X, Y, 10, 10);
  thumb->SetMinPos(Low);
  thumb->SetMaxPos(High);
  thumb->Visible = 1;
  return thumb;
}

// One goods line: the row number, the name (yellow on red under the
// pointer) and the price.
void DrawGoodsLine(int32_t X, int32_t Y, int32_t NameX, int32_t PriceX, int32_t Number, const Rtolv_ChandleryRow& Row,
                   bool Lit) {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  const int32_t fore = Lit ? kYellow : kWhite, back = Lit ? kRed : 0;
  canvas.DrawText(0, X, Y, 0, kWhite, 0, 90, 20, std::to_string(Number), true);
  canvas.DrawText(0, NameX, Y, 0, fore, back, 90, 20, Row.Name, true);
  canvas.DrawText(0, PriceX, Y, 0, fore, back, 90, 30, std::to_string(Row.Price), true);
}

}  // namespace chandlery_detail

using namespace chandlery_detail;

// -- The bag cell ---------------------------------------------------------------------

Ttolv_ItemImage::Ttolv_ItemImage(Tvr_GrBasic* AParent, Ttolv_ChandleryForm* Owner, int32_t Col, int32_t Row)
    : Tvr_Image(AParent), FOwner(Owner), FCol(Col), FRow(Row) {
  // Cells stand 40 pixels apart, so column 2, row 1 begins at (164, 151).
  SetBounds(84 + 40 * Col, 111 + 40 * Row, kItemIconPixels, kItemIconPixels);
  Visible = 1;
}

// Bag is numbered from 1 while the arrays start at 0. With the first shown row 2, a cell in row 1,
// column 3 stands for entry (2 + 1) * 5 + 3 = 18. Tab and scroll position are read at each call,
// so the cells follow both without being updated. Index may be used only when the result is true.
bool Ttolv_ItemImage::EntryOf(int32_t& Bag, int32_t& Index) const {
  Bag = FOwner->CurrentTab();
  Index = (FOwner->FFirstBagRow[static_cast<size_t>(Bag - 1)] + FRow) * kBagColumns + FCol;
  return Index >= 0 && Index < Tvr_Role::kBagEntries;
}

void Ttolv_ItemImage::Draw() {
  if (Dragging) return;
  // The cell is marked empty first, so each early return below leaves it that way; the mark is
  // lifted once an icon has been drawn.
  SetEmpty(true);
  int32_t bag = 0, index = 0;
  if (!vr_Role1 || !EntryOf(bag, index)) return;
  const BagEntry& e = vr_Role1->FBags[static_cast<size_t>(bag - 1)].Entries[static_cast<size_t>(index)];
  if (e.ItemId == 0 || !vr_Role1->IsBagEntryUsable(bag, index)) return;
  const TPoint o = ParentOrigin();
  WidgetCanvas().DrawItemIcon(o.X + Left, o.Y + Top, e.ItemId, true);
  SetEmpty(false);
  Picture = e.ItemId;
  // Clearing FHovering makes the item window come up once per hover and not at each drawing. The
  // wait starts again with the next MouseEnter.
  if (FHovering && vr_NowTime - FHoverStart > 400) {
    FHovering = false;
    if (vr_ItemInfoForm) vr_ItemInfoForm->ShowItem(e.ItemId, e.Value, e.Durability, o.X + Left, o.Y + Top, -1);
  }
}

void Ttolv_ItemImage::MouseEnter() {
  // A repeated call during one hover must not restart the wait.
  if (FHovering) return;
  FHovering = true;
  FHoverStart = vr_NowTime;
}

void Ttolv_ItemImage::MouseLeave() {
  FHovering = false;
  if (MenuHandler) MenuHandler->OpenPopup(nullptr);
}

void Ttolv_ItemImage::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  Ttolv_homeHandle* home = vr_HomeHandle;
  if (!home) return;
  // FSellerOpen is set by ShowStall and cleared by CloseStall, so a bag item can be offered only
  // between the two.
  if (home->FSellerOpen == 0) return HouseNotice(GBK("你不是贩卖摊主人 无法点选此栏位"));
  Tvr_Image::LeftButtonDown(Shift, X, Y);
  FHovering = false;
  if (vr_Cursor) vr_Cursor->BeltSlot = 255;
  // A default entry stands in when the cell has no bag entry, so id, value and byte are all handed
  // over as 0.
  BagEntry e;
  int32_t bag = 0, index = 0;
  if (vr_Role1 && EntryOf(bag, index))
    e = vr_Role1->FBags[static_cast<size_t>(bag - 1)].Entries[static_cast<size_t>(index)];
  home->FGoodsItemId = e.ItemId;
  home->FGoodsValue = e.ItemId ? e.Value : 0;
  home->FGoodsByte = e.ItemId ? e.Durability : 0;
  // The mode has to be set before the input form opens. Paint also draws the goods list only while
  // the mode is 5.
  home->FInputMode = 5;
  OpenHouseForm(vr_TolvInPutForm);
}

// -- The holder's window ---------------------------------------------------------------

Ttolv_ChandleryForm::Ttolv_ChandleryForm() {
  SetBounds(150, 30, 625, 414);
  Picture = WidgetCanvas().PictureId("home11");
  Visible = 0;
  Id = 1;
  // Tabs are numbered from 1 and stored from 0. They are 56 wide but stand 50 apart, so neighbours
  // overlap by 6 pixels.
  for (int32_t t = 1; t <= 4; ++t) {
    auto* tab = MakeChild<Tvr_TabButton>(this);
    tab->Id = t;
    tab->Picture = WidgetCanvas().PictureId(HousePictureName("tab00" + std::to_string(t)));
    tab->SetBounds(31 + 50 * t, 85, 56, 20);
    tab->Visible = 1;
    tab->OnClick = [this] { TabClicked(); };
    FTabs[static_cast<size_t>(t - 1)] = tab;
  }
  FTabs[0]->SetSelected(1);
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t c = 0; c < kBagColumns; ++c)
      FCells[static_cast<size_t>(r * kBagColumns + c)] = MakeChild<Ttolv_ItemImage>(this, this, c, r);
  FBagBar = MakeChild<Tvr_ScrollBar>(this);
  FBagBar->ApplyStandardLayout(285, 101);
  FBagBar->Visible = 1;
  FBagBar->OnChange = [this] { ScrollBarChanged(); };
  MakeHouseButton(this, "cls002", 573, 43, 16, 16, [this] { CloseStall(); });
  MakeHouseButton(this, "pad002", 569, 85, 16, 20, [this] { ScrollUp(); });
  MakeHouseButton(this, "pad003", 569, 333, 16, 20, [this] { ScrollDown(); });
  FThumb = MakeThumb(this, 564, kThumbLow, kThumbLow, kThumbHigh);
  FThumb->OnMove = [this] { ThumbMoved(); };
  // Releasing the thumb puts it on the exact place of the first row, since dragging can stop
  // between two rows.
  FThumb->OnRelease = [this] { UpdateThumb(); };
}

// Has to run after the shared row count changes, because painting, scrolling and hit tests use
// these copies.
void Ttolv_ChandleryForm::Recount() {
  FRowCount = StallRowCount();
  FShownRows = ShownRowsOf(FRowCount, FFirstShown, kPageRows);
}

// The rows are counted before the window is shown, so the first painting already has the right
// number of lines.
void Ttolv_ChandleryForm::ShowStall() {
  Recount();
  ShowHouseFormModal(*this);
  if (vr_HomeHandle) vr_HomeHandle->FSellerOpen = 1;
}

void Ttolv_ChandleryForm::CloseStall() {
  // The form held by the global pointer is released through it; another instance is just
  // unregistered and hidden. As the release may destroy this object, the lines after it work on
  // globals alone.
  if (vr_ChandleryForm == this) {
    ReleaseHouseForm(vr_ChandleryForm);
  } else if (MenuHandler) {
    MenuHandler->UnregisterForm(this);
    Visible = 0;
  }
  if (vr_HomeHandle) vr_HomeHandle->FSellerOpen = 0;
  if (vr_MsgSender) vr_MsgSender->SendCmd158_28();
}

// Takes the first row not in use, and with the rows kept packed that is the one after the last
// good. FRowCount is not changed here, so the new line counts once Recount has run.
void Ttolv_ChandleryForm::AddGoodsRow(const std::string& Name, uint16_t ItemId, uint16_t Value, uint8_t Byte,
                                      int32_t TablePrice, int32_t Price) {
  for (Rtolv_ChandleryRow& row : FRows) {
    if (row.InUse == 1) continue;
    row = Rtolv_ChandleryRow{};
    row.Name = Name.substr(0, vd::GbkCutPoint(Name, 10));
    row.ItemId = ItemId;
    row.Value = Value;
    row.Byte = Byte;
    row.TablePrice = TablePrice;
    row.Price = Price;
    row.InUse = 1;
    // The ordinal is the new total, so it starts at 1 and equals the row's place in the list.
    if (vr_HomeHandle) row.Ordinal = ++vr_HomeHandle->FStallRowCount;
    return;
  }
  WriteErrorLog("house selling stall: a good past the thirtieth row is not taken");
}

void Ttolv_ChandleryForm::RemoveGoodsRow() {
  Ttolv_homeHandle* home = vr_HomeHandle;
  if (!home) return;
  // The row number counts from 1, as LeftButtonDown stores it, so 0 means that no good was chosen.
  const int32_t chosen = home->FGoodsRowNo;
  if (chosen < 1 || chosen > static_cast<int32_t>(kRows)) {
    WriteErrorLog("house selling stall: the good taken back names no row");
    return;
  }
  // Later rows move up by one and are renumbered to their new places: taking back row 3 copies row
  // 4 into its place and gives it ordinal 3. The last row is then cleared, since it would
  // otherwise remain as a copy of the one before it.
  for (int32_t k = chosen; k < static_cast<int32_t>(kRows); ++k) {
    FRows[static_cast<size_t>(k - 1)] = FRows[static_cast<size_t>(k)];
    FRows[static_cast<size_t>(k - 1)].Ordinal = static_cast<uint8_t>(k);
  }
  FRows.back() = Rtolv_ChandleryRow{};
  if (home->FStallRowCount > 0) --home->FStallRowCount;
  // The first shown row goes back together with the count, which keeps it within count minus page.
  if (FFirstShown > 0) --FFirstShown;
  Recount();
}

// Gives the line within the page, not the index into FRows, and a negative number when no line is
// hit. The top of 87, the spacing of 27 and the left edge of 395 match the lines drawn in Paint
// and must change with them.
int32_t Ttolv_ChandleryForm::RowAt(int32_t X, int32_t Y) const {
  return HouseListLineAt(*this, X, Y, FShownRows, 395, 500, 87, 27);
}

void Ttolv_ChandleryForm::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  Ttolv_homeHandle* home = vr_HomeHandle;
  if (!home) return;
  home->FConfirmMode = 5;
  const int32_t i = RowAt(X, Y);
  // The page may reach past the end of the row array, so the sum is checked as well as the line.
  if (i < 0 || FFirstShown + i >= static_cast<int32_t>(kRows)) return;
  FSelected = FFirstShown + i;
  const Rtolv_ChandleryRow& row = FRows[static_cast<size_t>(FSelected)];
  home->FGoodsName = row.Name;
  home->FGoodsItemId = row.ItemId;
  home->FGoodsRowNo = static_cast<uint8_t>(FSelected + 1);
  // The home fields are filled before the form opens. It is closed first, so one still showing for
  // an earlier good starts afresh with this one.
  if (vr_TolvOkCancelForm) vr_TolvOkCancelForm->Close();
  OpenHouseForm(vr_TolvOkCancelForm);
}

void Ttolv_ChandleryForm::TabClicked() {
  const int32_t current = CurrentTab();
  // Each tab is set, not just the clicked one, so that exactly the current tab ends up selected.
  for (int32_t t = 1; t <= 4; ++t) FTabs[static_cast<size_t>(t - 1)]->SetSelected(t == current ? 1 : 0);
  UpdateBagRange();
  FBagBar->SetRange(0, FLastBagRow[static_cast<size_t>(current - 1)], FFirstBagRow[static_cast<size_t>(current - 1)]);
}

void Ttolv_ChandleryForm::UpdateBagRange() {
  for (size_t k = 0; k < 4; ++k) {
    const int32_t count = vr_Role1 ? vr_Role1->FBags[k].FilledCount : 0;
    // Adding 4 rounds the division up, which gives the index of the last row: 12 items fill 3
    // rows, so the last is 2. An empty bag would give -1 and is held at 0.
    FLastBagRow[k] = std::max((count + 4) / kBagColumns - 1, 0);
    // A bag that has shrunk must not stay scrolled beyond its last row.
    if (FFirstBagRow[k] > FLastBagRow[k]) FFirstBagRow[k] = FLastBagRow[k];
  }
  const auto t = static_cast<size_t>(CurrentTab() - 1);
  FBagBar->SetRange(0, FLastBagRow[t], FFirstBagRow[t]);
}

// The position is stored per bag, so each tab returns to the place where it was left.
void Ttolv_ChandleryForm::ScrollBarChanged() {
  FFirstBagRow[static_cast<size_t>(CurrentTab() - 1)] = FBagBar->Position;
}

void Ttolv_ChandleryForm::ScrollUp() {
  if (FFirstShown >= 1) --FFirstShown;
  UpdateThumb();
}

void Ttolv_ChandleryForm::ScrollDown() {
  // For a list no longer than the page the right side is 0 or less, so the list does not move.
  if (FFirstShown < FRowCount - kPageRows) ++FFirstShown;
  UpdateThumb();
}

// The reverse of ThumbTopOf: with the thumb halfway and 10 rows more than fit on the page, the
// list starts at row 5. Here too the multiplication comes before the division, and the result is
// rounded down.
void Ttolv_ChandleryForm::ThumbMoved() {
  if (FRowCount > kPageRows)
    FFirstShown = (FRowCount - kPageRows) * (FThumb->Top - kThumbLow) / (kThumbHigh - kThumbLow);
}

void Ttolv_ChandleryForm::UpdateThumb() {
  FThumb->Top = ThumbTopOf(FFirstShown, FRowCount, kPageRows, kThumbLow, kThumbHigh);
}

void Ttolv_ChandleryForm::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  canvas.DrawPicture(canvas.PictureId("home20"), Left + 500, Top + 82, true);
}

void Ttolv_ChandleryForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  const int32_t x = Left, y = Top;
  canvas.DrawText(2, x + 256, y + 20, 0, 31, 0, 224, 20, GBK("贩卖摊"), true);
  canvas.DrawText(0, x + 350, y + 62, 0, kYellow, 0, 90, 30, GBK("项目"), true);
  canvas.DrawText(0, x + 410, y + 62, 0, kYellow, 0, 90, 30, GBK("品    名"), true);
  canvas.DrawText(0, x + 498, y + 62, 0, kYellow, 0, 90, 30, GBK("金额"), true);
  // The hover line is found with the same RowAt that handles clicks, so the lit line is the one a
  // click would choose.
  if (vr_HomeHandle && vr_HomeHandle->FInputMode == 5) {
    const int32_t hover = RowAt(Manager.FMouseX, Manager.FMouseY);
    for (int32_t i = 0; i < FShownRows && FFirstShown + i < static_cast<int32_t>(kRows); ++i)
      DrawGoodsLine(x + 350, y + 87 + 27 * i, x + 395, x + 498, FFirstShown + i + 1,
                    FRows[static_cast<size_t>(FFirstShown + i)], i == hover);
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

// -- The buyer view ---------------------------------------------------------------------

Ttolv_Chandlery_BuyerForm::Ttolv_Chandlery_BuyerForm() {
  SetBounds(135, 58, 629, 417);
  Picture = WidgetCanvas().PictureId("home12");
  Visible = 0;
  MakeHouseButton(this, "cls002", 515, 36, 16, 16, [this] { CloseClicked(); });
  MakeHouseButton(this, "pad015", 339, 359, 76, 30, [this] { BuyClicked(); });
  MakeHouseButton(this, "pad016", 451, 359, 76, 30, [this] { CancelClicked(); });
  const int32_t boxes[2][2] = {{95, 352}, {332, 69}};
  // Both boxes take up to 16 characters; each pair above gives the left and top edge.
  for (size_t k = 0; k < 2; ++k) {
    FEdits[k] = MakeChild<Tvr_Editor>(this);
    FEdits[k]->SetBounds(boxes[k][0], boxes[k][1], 140, 32);
    FEdits[k]->SetMaxLength(16);
    FEdits[k]->SetFontColor(31);
    FEdits[k]->SetBackColor(0);
    FEdits[k]->Visible = 1;
  }
  MakeHouseButton(this, "pad002", 318, 71, 16, 20, [this] { ScrollUp(); });
  MakeHouseButton(this, "pad003", 318, 317, 16, 20, [this] { ScrollDown(); });
  FThumb = MakeThumb(this, 312, 93, kThumbLow, kThumbHigh);
  FThumb->OnMove = [this] { ThumbMoved(); };
  FThumb->OnRelease = [this] { UpdateThumb(); };
  CreateCells();
}

// Lays out six rows of two cells, stored row by row, so column 1 of row 2 is entry 5.
void Ttolv_Chandlery_BuyerForm::CreateCells() {
  for (int32_t r = 0; r < 6; ++r)
    for (int32_t c = 0; c < 2; ++c) {
      auto* cell = MakeChild<Ttolv_FurnitureItemImage>(this, c, r);
      cell->SetBounds(448 + 40 * c, 108 + 40 * r, 36, 36);
      cell->Visible = 1;
      FCells[static_cast<size_t>(2 * r + c)] = cell;
    }
  if (vr_HomeHandle) {
    // The cell host is 3 while this view is in use; EndView puts it back to 1.
    vr_HomeHandle->FCellHost = 3;
    vr_HomeHandle->FCellShown = 1;
  }
}

void Ttolv_Chandlery_BuyerForm::ShowStall() {
  // The stall's own messages look for the selling-stall object: a hidden one.
  if (!vr_ChandleryForm) vr_ChandleryForm = new Ttolv_ChandleryForm();
  FRowCount = StallRowCount();
  FShownRows = ShownRowsOf(FRowCount, FFirstShown, kPageRows);
  ShowHouseFormModal(*this);
}

// The left edge of 135, the top of 79 and the spacing of 27 belong to the lines drawn in Paint and
// have to move with them.
int32_t Ttolv_Chandlery_BuyerForm::RowAt(int32_t X, int32_t Y) const {
  return HouseListLineAt(*this, X, Y, FShownRows, 135, 224, 79, 27);
}

void Ttolv_Chandlery_BuyerForm::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  const int32_t own = vr_Role1 ? vr_Role1->FMyId : 0;
  // The house owner cannot buy from the own stall, so the click ends here before a row is looked
  // up.
  if (vr_HomeHandle && own == vr_HomeHandle->FHouseOwnerId) return HouseNotice(GBK("你是贩卖摊主人 无法点选此栏位"));
  const int32_t i = RowAt(X, Y);
  if (i < 0 || FFirstShown + i >= static_cast<int32_t>(kRows)) return;
  // Set before the checks below, so a good that is refused is still highlighted as the last one
  // clicked.
  FSelected = FFirstShown + i;
  Rtolv_ChandleryRow& row = FRows[static_cast<size_t>(FSelected)];
  // A second click on a chosen good does nothing, which keeps its price from being added twice.
  if (row.Chosen) return;
  // The sum is made in 64 bits so that it cannot overflow before it is compared with the limits.
  // It fits 32 bits again once it has passed them.
  const int64_t total = int64_t{FTotal} + row.Price;
  if (total > HouseOwnMoney() || total > kMostTotal)
    return HouseNotice(GBK("你的金钱不足或购买金额超过6百万  此物品将不被列入"));
  FTotal = static_cast<int32_t>(total);
  row.Chosen = 1;
  // The new good is already marked and so is counted here. If it is one too many, both the mark
  // and the price are taken back, so that FTotal stays the sum of the chosen prices.
  const auto chosen = std::count_if(FRows.begin(), FRows.end(), [](const auto& r) { return r.Chosen != 0; });
  if (chosen > static_cast<std::ptrdiff_t>(kCart)) {
    HouseNotice(GBK("你已经超过收购数量"));
    // The good that did not fit leaves the purchase again.
    row.Chosen = 0;
    FTotal -= row.Price;
    return;
  }
  RebuildCart();
}

// Builds the cart anew from the Chosen marks, so its items stand in the order of the list and not
// in the order of the clicks. The ordinal goes along because the purchase request names each good
// by it.
void Ttolv_Chandlery_BuyerForm::RebuildCart() {
  ClearCart();
  size_t n = 0;
  for (const Rtolv_ChandleryRow& row : FRows) {
    if (!row.Chosen || n >= kCart) continue;
    Rtolv_ChandleryCartItem& e = FCart[n++];
    e.Name = row.Name.substr(0, vd::GbkCutPoint(row.Name, 10));
    e.ItemId = row.ItemId;
    e.Value = row.Value;
    e.Byte = row.Byte;
    e.TablePrice = row.TablePrice;
    e.Price = row.Price;
    e.Ordinal = row.Ordinal;
  }
  FChosenCount = static_cast<uint8_t>(n);
}

// Leaves FChosenCount alone; the callers set it themselves afterwards.
void Ttolv_Chandlery_BuyerForm::ClearCart() {
  FCart.fill(Rtolv_ChandleryCartItem{});
}

void Ttolv_Chandlery_BuyerForm::BuyClicked() {
  if (FChosenCount == 0) return;
  std::string body;
  for (size_t k = 0; k < FChosenCount && k < kCart; ++k) {
    const Rtolv_ChandleryCartItem& e = FCart[k];
    // Each good takes six bytes: the ordinal, the id and the value as two-byte words with the low
    // byte first, and the item byte. Ordinal 3, id 0x1234, value 1 and byte 5 become 03 34 12 01
    // 00 05. The one-character strings are built with an explicit length so that a zero byte is
    // kept. No price is sent.
    body += std::string(1, static_cast<char>(e.Ordinal)) + PackWordLE(e.ItemId) + PackWordLE(e.Value) +
            std::string(1, static_cast<char>(e.Byte));
  }
  if (vr_MsgSender) vr_MsgSender->SendCmd158_23(body);
  // The purchase starts over: nothing stays chosen or counted twice.
  ClearCart();
  FChosenCount = 0;
  FTotal = 0;
  // The marks must be cleared along with the cart, or the next click would bring the goods just
  // bought back into it.
  for (Rtolv_ChandleryRow& row : FRows) row.Chosen = 0;
}

// Both the close and the cancel button end here. The hidden form is released directly and not
// through its CloseStall, so the closing request goes out once. After the view itself is released,
// only globals are used.
void Ttolv_Chandlery_BuyerForm::EndView() {
  if (vr_HomeHandle) vr_HomeHandle->FCellHost = 1;
  // The hidden selling-stall object goes with the view.
  ReleaseHouseForm(vr_ChandleryForm);
  if (vr_ChandleryBuyerForm == this) {
    ReleaseHouseForm(vr_ChandleryBuyerForm);
  } else if (MenuHandler) {
    MenuHandler->UnregisterForm(this);
    Visible = 0;
  }
  if (vr_MsgSender) vr_MsgSender->SendCmd158_28();
}

void Ttolv_Chandlery_BuyerForm::CancelClicked() {
  EndView();
}

void Ttolv_Chandlery_BuyerForm::CloseClicked() {
  EndView();
}

void Ttolv_Chandlery_BuyerForm::ScrollUp() {
  if (FFirstShown >= 1) --FFirstShown;
  UpdateThumb();
}

void Ttolv_Chandlery_BuyerForm::ScrollDown() {
  if (FFirstShown < FRowCount - kPageRows) ++FFirstShown;
  UpdateThumb();
}

void Ttolv_Chandlery_BuyerForm::ThumbMoved() {
  // Whole rows come out of the division, so the thumb can rest between two of them until its
  // release lines it up again.
  if (FRowCount > kPageRows)
    FFirstShown = (FRowCount - kPageRows) * (FThumb->Top - kThumbLow) / (kThumbHigh - kThumbLow);
}

void Ttolv_Chandlery_BuyerForm::UpdateThumb() {
  FThumb->Top = ThumbTopOf(FFirstShown, FRowCount, kPageRows, kThumbLow, kThumbHigh);
}

void Ttolv_Chandlery_BuyerForm::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  canvas.DrawPicture(canvas.PictureId("home19"), Left + 330, Top + 59, true);
  canvas.DrawPicture(canvas.PictureId("home20"), Left + 248, Top + 66, true);
}

void Ttolv_Chandlery_BuyerForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  const int32_t x = Left, y = Top;
  canvas.DrawText(2, x + 256, y + 20, 0, 31, 0, 224, 20, GBK("贩卖摊"), true);
  canvas.DrawText(0, x + 90, y + 50, 0, kYellow, 0, 90, 30, GBK("项目"), true);
  canvas.DrawText(0, x + 158, y + 50, 0, kYellow, 0, 90, 30, GBK("品    名"), true);
  canvas.DrawText(0, x + 248, y + 50, 0, kYellow, 0, 90, 30, GBK("金额"), true);
  canvas.DrawText(0, x + 98, y + 362, 0, 21, 0, 90, 30, GBK("身上金额"), true);
  canvas.DrawText(0, x + 178, y + 362, 0, 21, 0, 90, 30, std::to_string(HouseOwnMoney()), true);
  canvas.DrawText(0, x + 354, y + 79, 0, 21, 0, 90, 30, GBK("购买金额"), true);
  canvas.DrawText(0, x + 434, y + 79, 0, 21, 0, 90, 30, std::to_string(FTotal), true);
  const int32_t hover = RowAt(Manager.FMouseX, Manager.FMouseY);
  for (int32_t i = 0; i < FShownRows && FFirstShown + i < static_cast<int32_t>(kRows); ++i) {
    const int32_t k = FFirstShown + i;
    const Rtolv_ChandleryRow& row = FRows[static_cast<size_t>(k)];
    const int32_t ly = y + 79 + 27 * i;
    DrawGoodsLine(x + 92, ly, x + 135, x + 243, k + 1, row, i == hover);
    // The name is drawn a second time in yellow over the normal line, for the chosen goods and for
    // the last one clicked, so both stand out without the pointer on them.
    if (row.Chosen || k == FSelected) canvas.DrawText(0, x + 135, ly, 0, kYellow, 0, 90, 20, row.Name, true);
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

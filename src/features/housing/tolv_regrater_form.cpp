/*
 * Runs the purchase stall: a scrolling list of item types the holder may ask for, beside up to
 * twelve rows already asked for. AddStallRow collects the rows first; ShowStall then builds the
 * list and links rows and entries by item id. A holder's click on an entry opens the quantity
 * input, which books a slot with TakeFreeSlot and sends the order; RowAccepted or RowRefused
 * settles it. Clicks on the row cells go through CellClicked to the confirmation dialog, and
 * RemoveStallRow takes a row out again. FItems, FRows and FSlotUsed describe the same stall and
 * have to change together.
 */
#include "features/housing/tolv_regrater_form.h"

#include <algorithm>
#include <string>

#include "base/file_log.h"
#include "data/item_table.h"
#include "features/housing/home_att_form.h"
#include "features/housing/home_handle.h"
#include "features/housing/house_window_kit.h"
#include "features/housing/tolv_in_put_q_form.h"
#include "features/housing/tolv_ok_cancel_form.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "platform/range_error.h"
#include "ui/menu_handler.h"
#include "ui/scroll_bar.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"

namespace regrater_detail {

// The item ids a purchase stall may ask for, inclusive ranges.
constexpr uint16_t kPurchasable[][2] = {
    {11001, 11126}, {12001, 12121}, {13001, 13033}, {13035, 13058}, {13061, 13061}, {14001, 14049}, {15001, 15072},
    {16001, 16033}, {18001, 18022}, {18024, 18047}, {18049, 18055}, {20001, 20028}, {20030, 20044}, {20046, 20046},
    {22001, 22019}, {22021, 22028}, {22030, 22031}, {22033, 22051}, {22053, 22053}, {23001, 23030}, {24001, 24017},
    {24019, 24024}, {25001, 25026}, {25028, 25041}, {25043, 25043}, {26001, 26034}, {26036, 26059}, {26061, 26061},
    {27001, 27058}, {27068, 27078}, {27080, 27113}, {27115, 27122}, {28001, 28041}, {28043, 28051}, {28053, 28143},
    {29001, 29016}, {30001, 34006}, {35052, 35053}, {37001, 37012}, {38001, 38004}, {38101, 38105}, {40295, 40306},
    {40331, 40333}, {40478, 40481}, {40497, 40499}, {40515, 40515}, {40788, 40797}, {40805, 40813}, {40822, 40826},
    {40917, 40917}, {42001, 42020}, {43001, 43020}, {44001, 44356}, {45001, 45017}, {46001, 46012}, {48004, 48009},
    {52001, 52019}, {54001, 54010}, {54012, 54012}, {54014, 54017}, {55001, 55048}, {55601, 55605}, {55701, 55717}};

constexpr int32_t kColumnTop = 62;
constexpr uint16_t kWhite = 0xFFFF, kYellow = 0xFFE0, kRed = 0xF800;

// The position of the first byte Ch that starts a character, npos when none.
size_t FindAscii(const std::string& Text, char Ch) {
  for (size_t i = 0; i < Text.size(); ++i) {
    if (Text[i] == Ch) return i;
    // The second byte of a double-byte character can have the value of '_', so it is skipped with
    // its lead byte and not taken for a mark.
    if (vd::IsGbkLead(static_cast<uint8_t>(Text[i]))) ++i;
  }
  return std::string::npos;
}

std::string CutTo(const std::string& Text, size_t Bytes) {
  return Text.substr(0, vd::GbkCutPoint(Text, Bytes));
}

Ttolv_homeHandle* Home() {
  return vr_HomeHandle;
}

bool OwnIsHolder() {
  return vr_HomeHandle && vr_HomeHandle->OwnHoldsHouse();
}

void SetMoney(uint32_t Money) {
  if (vr_Role1) vr_Role1->FMoney = Money;
}

}  // namespace regrater_detail

using namespace regrater_detail;

// FItems has its full size from the start and is not resized later; FEntryCount tells how many
// entries are in use, and those behind them have item id 0.
Ttolv_RegraterForm::Ttolv_RegraterForm() : FItems(kItemTypes) {
  SetBounds(135, 58, 571, 418);
  Picture = WidgetCanvas().PictureId("home10");
  Visible = 0;
  MakeHouseButton(this, "cls002", 463, 36, 16, 16, [this] { CloseStall(); });
  MakeHouseButton(this, "pad002", 356, 83, 16, 20, [this] { PageUp(); });
  MakeHouseButton(this, "pad003", 356, 329, 16, 20, [this] { PageDown(); });
  FThumb = MakeChild<Tvr_ScrollButton>(this);
  FThumb->Picture = WidgetCanvas().PictureId("scr003");
  FThumb->Axis = 1;
  FThumb->SetBounds(351, kThumbLow, 10, 10);
  FThumb->SetMinPos(kThumbLow);
  FThumb->SetMaxPos(kThumbHigh);
  FThumb->Visible = 1;
  FThumb->OnMove = [this] { ThumbMoved(); };
  // While dragged, the thumb sets the list position; on release it moves to the place that belongs
  // to that position.
  FThumb->OnRelease = [this] { UpdateThumb(); };
  ClearItemList();
  CreateCells();
}

void Ttolv_RegraterForm::ClearItemList() {
  std::fill(FItems.begin(), FItems.end(), Rtolv_BeRegraterItem{});
  FEntryCount = 0;
  FRowCount = 0;
}

void Ttolv_RegraterForm::CreateCells() {
  for (int32_t r = 0; r < 6; ++r)
    for (int32_t c = 0; c < 2; ++c) {
      auto* cell = MakeChild<Ttolv_FurnitureItemImage>(this, c, r);
      cell->SetBounds(403 + 40 * c, 88 + 40 * r, 36, 36);
      cell->Visible = 1;
      // Cells are numbered row by row, two to a row: column 1 of row 3 is cell 7 at (443, 208).
      FCells[static_cast<size_t>(2 * r + c)] = cell;
    }
  if (Ttolv_homeHandle* home = Home()) {
    // The cells belong to the stall from here until CloseStall sets the host back to 1.
    home->FCellHost = 2;
    home->FCellShown = 1;
  }
}

void Ttolv_RegraterForm::AddItemEntry(const std::string& Name, uint16_t ItemId, int16_t Spare, uint8_t Durability,
                                      int32_t TablePrice) {
  // An entry past the capacity is dropped without a message.
  if (FEntryCount >= static_cast<int32_t>(kItemTypes)) return;
  Rtolv_BeRegraterItem& e = FItems[static_cast<size_t>(FEntryCount++)];
  e = Rtolv_BeRegraterItem{};
  e.Name = Name;
  e.ItemId = ItemId;
  e.Spare = Spare;
  e.Durability = Durability;
  e.TablePrice = TablePrice;
}

bool Ttolv_RegraterForm::IsPurchasable(uint16_t ItemId) {
  // Both ends count and gaps refuse: 13033 and 13035 are found, 13034 is not.
  for (const auto& r : kPurchasable)
    if (ItemId >= r[0] && ItemId <= r[1]) return true;
  return false;
}

// Drops a prefix from the record's name. A ')' ends the prefix and takes precedence; otherwise it
// ends one character after '_'. So "A)Sword" and "ab_1Sword" both become "Sword". The result is
// cut to at most 12 bytes.
std::string Ttolv_RegraterForm::DisplayName(const std::string& RecordName) {
  size_t from = 0;
  const size_t paren = FindAscii(RecordName, ')');
  if (paren != std::string::npos) {
    from = paren + 1;
  } else {
    const size_t under = FindAscii(RecordName, '_');
    // The one byte after the mark is skipped; a double-byte character there
    // is skipped whole rather than split.
    if (under != std::string::npos)
      from =
          under + (under + 1 < RecordName.size() && vd::IsGbkLead(static_cast<uint8_t>(RecordName[under + 1])) ? 3 : 2);
  }
  // A name that would continue just past its end stays whole.
  if (from == RecordName.size()) from = 0;
  // A name ending in '_' puts the start past its end ("x_" has 2 bytes and gives 3), where substr
  // would throw; the result is then empty.
  std::string name = from < RecordName.size() ? RecordName.substr(from) : std::string();
  return CutTo(name, 12);
}

// Fills the list of item types, then matches it with the stall rows in both directions: quantity
// and amount go from row to entry, name and table data from entry to row. The rows have to be in
// FRows before this runs.
void Ttolv_RegraterForm::BuildItemList() {
  // The item table is read only while the list is empty, so another showing keeps the entries and
  // just repeats the matching.
  if (FEntryCount == 0) {
    // Slot 0 is left out, and the top is held to the last element of the table.
    const size_t top = ItemTable.empty() ? 0 : std::min<size_t>(ItemTopSlot, ItemTable.size() - 1);
    for (size_t s = 1; s <= top; ++s) {
      const Item3Record& rec = ItemTable[s];
      if (!IsPurchasable(rec.ItemId) || (rec.TradeClass != 1 && rec.TradeClass != 2)) continue;
      AddItemEntry(DisplayName(rec.Name.str()), rec.ItemId, 0, rec.FullDurability, rec.Price);
    }
  }
  for (const Rtolv_RegraterRow& row : FRows) {
    if (row.ItemId == 0) continue;
    for (Rtolv_BeRegraterItem& e : FItems) {
      // Entries are filled from the front, so the first id of 0 marks the end of the list.
      if (e.ItemId == 0) break;
      if (e.ItemId != row.ItemId) continue;
      e.Quantity = row.Quantity;
      e.Amount = row.Amount;
      e.InStall = 1;
      break;
    }
  }
  // The second pass needs the finished list, because a row from AddStallRow carries just its slot,
  // id, quantity and amount.
  for (Rtolv_RegraterRow& row : FRows) {
    if (row.ItemId == 0) continue;
    for (const Rtolv_BeRegraterItem& e : FItems) {
      if (e.ItemId == 0) break;
      if (e.ItemId != row.ItemId) continue;
      row.Name = CutTo(e.Name, 10);
      row.Spare = e.Spare;
      row.Durability = e.Durability;
      row.TablePrice = e.TablePrice;
      break;
    }
  }
  MarkUsedSlots();
}

// Marks the slots of rows whose item type is in the list, so that TakeFreeSlot does not offer
// them. A slot holds its own number when used and 0 when free.
void Ttolv_RegraterForm::MarkUsedSlots() {
  for (int32_t k = 0; k < FEntryCount; ++k) {
    const Rtolv_BeRegraterItem& e = FItems[static_cast<size_t>(k)];
    if (e.InStall != 1) continue;
    for (const Rtolv_RegraterRow& row : FRows) {
      if (row.ItemId != e.ItemId) continue;
      // A slot outside 1..12 names no element.
      if (row.Slot >= 1 && row.Slot <= kRows) FSlotUsed[row.Slot - 1] = row.Slot;
      break;
    }
  }
}

void Ttolv_RegraterForm::AddStallRow(uint8_t Slot, uint16_t ItemId, uint16_t Quantity, uint32_t Amount) {
  if (FRowCount >= kRows) {
    WriteErrorLog("house purchase stall: a row past the twelfth is not taken");
    return;
  }
  Rtolv_RegraterRow& row = FRows[FRowCount++];
  row = Rtolv_RegraterRow{};
  row.Slot = Slot;
  row.ItemId = ItemId;
  row.Quantity = Quantity;
  row.Amount = static_cast<int32_t>(Amount);
}

void Ttolv_RegraterForm::ShowStall() {
  BuildItemList();
  // Holds the count to one page; Paint checks again, since scrolling changes FFirstShown but not
  // this number.
  FShownLines = FEntryCount < FFirstShown + kPageLines ? FEntryCount : kPageLines;
  ShowHouseFormModal(*this);
}

void Ttolv_RegraterForm::CloseStall() {
  if (Ttolv_homeHandle* home = Home()) home->FCellHost = 1;
  if (vr_RegraterForm == this) {
    ReleaseHouseForm(vr_RegraterForm);
  } else if (MenuHandler) {
    MenuHandler->UnregisterForm(this);
    Visible = 0;
  }
  // Sent after the window may have been freed, so it uses the global sender and no member.
  if (vr_MsgSender) vr_MsgSender->SendCmd158_29();
}

int32_t Ttolv_RegraterForm::LineAt(int32_t X, int32_t Y) const {
  return HouseListLineAt(*this, X, Y, FShownLines, 134, 224, kLineTop, kLineStep);
}

int32_t Ttolv_RegraterForm::EntriesInStall() const {
  int32_t n = 0;
  for (int32_t k = 0; k < FEntryCount; ++k)
    if (FItems[static_cast<size_t>(k)].InStall == 1) ++n;
  return n;
}

void Ttolv_RegraterForm::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  // The holder and the limit are checked before the position, so the notice comes even when the
  // click misses the lines.
  if (!OwnIsHolder()) return HouseNotice(GBK("你不是收购摊主人 无法点选此栏位"));
  if (EntriesInStall() >= static_cast<int32_t>(kRows)) return HouseNotice(GBK("你已经超过收购数量"));
  const int32_t line = LineAt(X, Y);
  if (line < 0) return;
  const int32_t k = FFirstShown + line;
  if (k >= FEntryCount) return;
  // Stays set after the click: the quantity input reads the item from it, and RowAccepted writes
  // the result back to this entry.
  FSelected = k;
  if (FItems[static_cast<size_t>(k)].InStall == 1)
    return HouseNotice(GBK("此物品已经点选过 若要更改数量或金钱请先删除此物品 再点选"));
  if (!vr_InPutQForm) vr_InPutQForm = new Ttolv_InPutQForm();
  // Has to come before ShowInput, which gives neither focus nor modality to an unregistered
  // window.
  if (MenuHandler && !MenuHandler->IsRegistered(vr_InPutQForm)) MenuHandler->RegisterForm(vr_InPutQForm);
  vr_InPutQForm->ShowInput();
}

// Copies the row into the housing state, from which the confirmation draws its text and takes the
// slot to send. The housing state must exist; CellClicked checks that first.
void Ttolv_RegraterForm::TakeChosenRow(const Rtolv_RegraterRow& Row) {
  Ttolv_homeHandle& home = *Home();
  home.FStallSlot = Row.Slot;
  home.FStallItemId = Row.ItemId;
  home.FStallItemName = Row.Name;
  home.FStallQuantity = Row.Quantity;
  home.FStallAmount = Row.Amount;
}

// The left button is for visitors, who sell to the row (mode 3), the right one for the holder, who
// deletes it (mode 4); the wrong pairing gets a notice.
void Ttolv_RegraterForm::CellClicked(size_t Row, bool Right) {
  if (!Home() || Row >= kRows) return;
  const bool holder = OwnIsHolder();
  if (!Right && holder) return HouseNotice(GBK("你是收购摊主人 无法点选此栏位左键"));
  if (Right && !holder) return HouseNotice(GBK("你不是收购摊主人 无法点选此栏位右键"));
  Home()->FConfirmMode = Right ? 4 : 3;
  TakeChosenRow(FRows[Row]);
  if (FRows[Row].ItemId == 0) return;
  // The confirmation's picture follows the mode it is made in: a new one.
  if (vr_TolvOkCancelForm) vr_TolvOkCancelForm->Close();
  OpenHouseForm(vr_TolvOkCancelForm);
}

void Ttolv_RegraterForm::PageUp() {
  if (FFirstShown > 0) FFirstShown = std::max(FFirstShown - kPageLines, 0);
  UpdateThumb();
}

void Ttolv_RegraterForm::PageDown() {
  // The last page is kept full: the start does not go past FEntryCount - kPageLines, which is also
  // the lower end of the thumb's track.
  if (FFirstShown < FEntryCount - kPageLines)
    FFirstShown = std::min(FFirstShown + kPageLines, FEntryCount - kPageLines);
  UpdateThumb();
}

void Ttolv_RegraterForm::ThumbMoved() {
  if (FEntryCount <= kPageLines) return;
  // The position is proportional: with 100 entries more than a page and the thumb halfway down,
  // the list starts at index 50.
  FFirstShown = (FEntryCount - kPageLines) * (FThumb->Top - kThumbLow) / (kThumbHigh - kThumbLow);
}

void Ttolv_RegraterForm::UpdateThumb() {
  // Reverses ThumbMoved. The test for a single page also prevents a division by zero when the
  // entries fill exactly one page.
  FThumb->Top = FEntryCount <= kPageLines
                    ? kThumbLow
                    : kThumbLow + (kThumbHigh - kThumbLow) * FFirstShown / (FEntryCount - kPageLines);
}

void Ttolv_RegraterForm::RowAccepted(uint8_t Slot, uint16_t ItemId, uint16_t Quantity, uint32_t MoneyAfter) {
  // Checked before anything changes: the entry the holder asked for.
  if (FSelected < 0 || FSelected >= static_cast<int32_t>(kItemTypes))
    throw vd::RangeError("house purchase stall: a row accepted without a chosen item type");
  const uint32_t before = vr_Role1 ? vr_Role1->FMoney : 0;
  // The amount set aside is the drop in money: 10000 before and 7500 after give 2500. It has to be
  // worked out before SetMoney overwrites the old figure, and in 64 bits, because an unsigned
  // difference would wrap if the money had grown.
  const int32_t reserved = vd::Narrow<int32_t>(int64_t{before} - int64_t{MoneyAfter});
  if (FRowCount < kRows) {
    Rtolv_RegraterRow& row = FRows[FRowCount++];
    row = Rtolv_RegraterRow{};
    row.Slot = Slot;
    row.ItemId = ItemId;
    row.Quantity = Quantity;
    for (const Rtolv_BeRegraterItem& e : FItems) {
      // Id 0 is kept from matching, since the unused entries carry it too.
      if (e.ItemId != ItemId || ItemId == 0) continue;
      row.Name = CutTo(e.Name, 10);
      row.Spare = e.Spare;
      row.Durability = e.Durability;
      row.TablePrice = e.TablePrice;
    }
    Rtolv_BeRegraterItem& chosen = FItems[static_cast<size_t>(FSelected)];
    chosen.Quantity = Quantity;
    chosen.Amount = reserved;
    chosen.InStall = 1;
  } else {
    WriteErrorLog("house purchase stall: an accepted row past the twelfth is ignored");
  }
  // The money is updated even when the row found no place.
  SetMoney(MoneyAfter);
}

// Frees the slot TakeFreeSlot booked when the order was sent, so that the next order can use it.
void Ttolv_RegraterForm::RowRefused(uint8_t Slot, uint32_t MoneyAfter) {
  if (Slot >= 1 && Slot <= kRows)
    FSlotUsed[Slot - 1] = 0;
  else
    WriteErrorLog("house purchase stall: a refused row names no slot");
  SetMoney(MoneyAfter);
}

// Takes a row out in four steps: blank it, reset its item entry so the type can be chosen again,
// close the gap, and free the slot.
void Ttolv_RegraterForm::RemoveStallRow(uint8_t Slot, uint32_t MoneyAfter) {
  for (Rtolv_RegraterRow& row : FRows)
    if (row.Slot == Slot && row.ItemId != 0) {
      row = Rtolv_RegraterRow{};
      break;
    }
  // The row is already blank, so the item comes from the housing state, where TakeChosenRow put it
  // when the cell was clicked.
  const uint16_t chosen = Home() ? Home()->FStallItemId : 0;
  for (int32_t k = 0; k < FEntryCount; ++k) {
    Rtolv_BeRegraterItem& e = FItems[static_cast<size_t>(k)];
    if (e.ItemId != chosen) continue;
    e.Quantity = 0;
    e.Amount = 0;
    e.InStall = 0;
    break;
  }
  const auto empty = std::find_if(FRows.begin(), FRows.end(), [](const auto& r) { return r.ItemId == 0; });
  if (empty != FRows.end()) {
    const auto at = empty - FRows.begin();
    if (at < FRowCount) {
      // Later rows move up to keep the used ones together: of three rows with the second removed,
      // the third moves to index 1, index 2 is blanked and the count becomes 2.
      std::move(empty + 1, FRows.begin() + FRowCount, empty);
      FRows[FRowCount - 1u] = Rtolv_RegraterRow{};
    }
    if (FRowCount > 0) --FRowCount;
  }
  if (Slot >= 1 && Slot <= kRows) FSlotUsed[Slot - 1] = 0;
  SetMoney(MoneyAfter);
}

// Gives the lowest free slot, 1 to 12, or 0 when none is left: with 1 and 2 in use it returns 3.
// The slot is marked at once, so a second order sent before the answer gets a different one.
uint8_t Ttolv_RegraterForm::TakeFreeSlot() {
  for (size_t s = 1; s <= kRows; ++s)
    if (FSlotUsed[s - 1] == 0) {
      FSlotUsed[s - 1] = static_cast<int32_t>(s);
      return static_cast<uint8_t>(s);
    }
  return 0;
}

void Ttolv_RegraterForm::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  canvas.DrawPicture(canvas.PictureId("home20"), Left + 288, Top + 79, true);
}

void Ttolv_RegraterForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  const int32_t x = Left, y = Top;
  canvas.DrawText(2, x + 226, y + 20, 0, 31, 0, 224, 20, GBK("收购摊"), true);
  canvas.DrawText(0, x + 90, y + kColumnTop, 0, kYellow, 0, 90, 30, GBK("项目"), true);
  canvas.DrawText(0, x + 150, y + kColumnTop, 0, kYellow, 0, 90, 30, GBK("品    名"), true);
  canvas.DrawText(0, x + 235, y + kColumnTop, 0, kYellow, 0, 90, 30, GBK("数量"), true);
  canvas.DrawText(0, x + 276, y + kColumnTop, 0, kYellow, 0, 90, 30, GBK("金额"), true);
  const int32_t hover = LineAt(Manager.FMouseX, Manager.FMouseY);
  // Two bounds: the lines of a page, and the entries left below the scroll position.
  for (int32_t i = 0; i < FShownLines && FFirstShown + i < FEntryCount; ++i) {
    const Rtolv_BeRegraterItem& e = FItems[static_cast<size_t>(FFirstShown + i)];
    const int32_t ly = y + kLineTop + kLineStep * i;
    const bool lit = i == hover;
    const int32_t fore = lit ? kYellow : kWhite, back = lit ? kRed : 0;
    canvas.DrawText(0, x + 88, ly, 0, kWhite, 0, 90, 20, std::to_string(FFirstShown + i + 1), true);
    canvas.DrawText(0, x + 134, ly, 0, fore, back, 100, 20, e.Name, true);
    canvas.DrawText(0, x + 235, ly, 0, fore, back, 90, 30, std::to_string(e.Quantity), true);
    canvas.DrawText(0, x + 276, ly, 0, fore, back, 90, 30, std::to_string(e.Amount), true);
    // Drawn over the name above, so an item already in the stall stays yellow on 0 even under the
    // pointer.
    if (e.InStall == 1) canvas.DrawText(0, x + 134, ly, 0, kYellow, 0, 90, 20, e.Name, true);
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

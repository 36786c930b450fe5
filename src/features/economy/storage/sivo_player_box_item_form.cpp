/*
 * Builds and runs two storage windows, a cabinet and a bookcase, which share the notice, button
 * and drawing helpers at the top. A slot keeps no item of its own: ShownEntry works out the entry
 * from the slot's kind, row and column, with the scroll position added where its grid scrolls. A
 * drop goes to SlotDropped, which takes a stored item out or hands a bag item over for storing.
 * Both go through the visit objects vr_PlayerBoxHandle and vr_PlayerBookHandle; without them drops
 * do nothing and the stored side shows no entry.
 */
#include "features/economy/storage/sivo_player_box_item_form.h"

#include <string>

#include "features/economy/items/activated_items.h"
#include "features/economy/items/trade_rules.h"
#include "features/housing/sivo_player_box_handle.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/scroll_bar.h"
#include "ui/tab_button.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"

namespace home_box_form_detail {

constexpr uint16_t kHomeWaistPack = 40943;
constexpr uint16_t kTitleColour = 31;
constexpr uint16_t kHomeHintColour = 0xFFE0;
constexpr int32_t kMostStoredItems = SIVO_PlayerBoxHandle::kSlots;

void HomeBoxNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// Portable bank bags and their twin never go into furniture.
bool IsBankBag(uint16_t ItemId) {
  return ItemId == 48012 || ItemId == 48013 || ItemId == 48015;
}

Tvr_Button* MakeHomeBoxButton(Tvr_GrBasic* Owner, const std::string& Picture, int32_t X, int32_t Y,
                              TNotifyEvent OnClick) {
  auto* b = MakeChild<Tvr_Button>(Owner);
  b->Picture = WidgetCanvas().PictureId(Picture);
  b->SetBounds(X, Y, 74, 32);
  b->OnClick = std::move(OnClick);
  return b;
}

Tvr_CloseButton* MakeHomeBoxClose(Tvr_GrBasic* Owner, int32_t X, int32_t Y, TNotifyEvent OnClick) {
  auto* b = MakeChild<Tvr_CloseButton>(Owner);
  b->Picture = WidgetCanvas().PictureId("cls002");
  b->SetBounds(X, Y, 16, 16);
  b->KeepsWindow = 1;  // the visit closes its window
  b->OnClick = std::move(OnClick);
  return b;
}

Tvr_ScrollBar* MakeStoredBar(Tvr_GrBasic* Owner, int32_t X, int32_t Y, TNotifyEvent OnChange) {
  auto* bar = MakeChild<Tvr_ScrollBar>(Owner);
  bar->ApplyStandardLayout(X, Y);
  // Starts with a zero range, so the stored grid stays at its top until SetStoredRange gives the
  // real one.
  bar->SetRange(0, 0, 0);
  bar->OnChange = std::move(OnChange);
  return bar;
}

void DrawHomeBoxTexts(const Tvr_GrBasic& Form, const std::string& Title, int32_t TitleX, int32_t HintY) {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Form.Picture, Form.Left, Form.Top, true);
  c.DrawText(2, Form.Left + TitleX, Form.Top + 50, 0, kTitleColour, 0, 300, 20, Title, true);
  c.DrawText(0, Form.Left + 58, Form.Top + HintY, 0, kHomeHintColour, 0, 300, 20, GBK("请点选欲存放或提领的物品"),
             true);
}

TBagItemCell::TShown ShownStored(const StoredItem& S) {
  return TBagItemCell::TShown{S.ItemId, S.Value, S.ItemByte};
}

}  // namespace home_box_form_detail

using namespace home_box_form_detail;

// -- Slots ----------------------------------------------------------------------------------

TBagItemCell::TShown SIVO_PlayerBoxItemImage::ShownEntry() const {
  // The tab and the scroll positions live in the owning form, so a slot under a parent of another
  // type has nothing to show.
  const auto* form = dynamic_cast<const SIVO_PlayerBoxItemForm*>(Parent);
  if (!form) return {};
  if (FKind == kStorageStoredSlot) {
    if (!vr_PlayerBoxHandle) return {};
    // The grid is a window of 4 rows on the stored items: with FStoredTop 3, the slot in row 2
    // shows stored row 5.
    return ShownStored(vr_PlayerBoxHandle->SlotAt(FColumn, form->FStoredTop + FRow));
  }
  const int32_t index = form->BagIndex(*this);
  // BagIndex gives -1 for a tab outside 1 to 4, so this test must come before the two casts to
  // size_t below, which would turn a negative value into a huge index.
  if (!vr_Role1 || index < 0 || !vr_Role1->IsBagEntryUsable(form->Tab(), index)) return {};
  const BagEntry& e = vr_Role1->FBags[static_cast<size_t>(form->Tab() - 1)].Entries[static_cast<size_t>(index)];
  return TShown{e.ItemId, e.Value, e.Durability};
}

TBagItemCell::TShown SIVO_PlayerBookItemImage::ShownEntry() const {
  const auto* form = dynamic_cast<const SIVO_PlayerBookItemForm*>(Parent);
  if (!form || !vr_PlayerBookHandle) return {};
  if (FKind == kStorageStoredSlot) return ShownStored(vr_PlayerBookHandle->SlotAt(FColumn, form->FStoredTop + FRow));
  // The manual grid does not scroll, so row and column are used as they are.
  return ShownStored(vr_PlayerBookHandle->ManualAt(FColumn, FRow));
}

// -- The cabinet ------------------------------------------------------------------------------

SIVO_PlayerBoxItemForm::SIVO_PlayerBoxItemForm() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  SetBounds(100, 30, 619, 418);
  Visible = 0;
  Picture = c.PictureId("home15");
  // Id doubles as the current tab, since Tab() returns it. Bags count from 1; with 0 BagIndex
  // would give -1 and the bag side would stay blank.
  Id = 1;
  MakeBagTabs(this, FTabs, 23, 100, IsSimplifiedChinese(false) ? "s" : "", [this] { TabClick(); });
  for (uint8_t kind : {kStorageBagSlot, kStorageStoredSlot})
    for (int32_t r = 0; r < kRows; ++r)
      for (int32_t col = 0; col < kColumns; ++col) {
        // One loop builds both grids, which differ only in their origin. Slots lie 40 pixels
        // apart: the bag slot in column 2, row 1 sits at (159, 166), its stored twin at (415,
        // 164).
        auto* slot = MakeChild<SIVO_PlayerBoxItemImage>(this);
        if (kind == kStorageBagSlot)
          slot->SetBounds(79 + 40 * col, 126 + 40 * r, kItemIconPixels, kItemIconPixels);
        else
          slot->SetBounds(335 + 40 * col, 124 + 40 * r, kItemIconPixels, kItemIconPixels);
        slot->FKind = kind;
        slot->FColumn = col;
        slot->FRow = r;
        slot->Visible = 1;
        // The event's own arguments are ignored; the captured slot alone says which item moves.
        slot->OnDrop = [this, slot](Tvr_GrBasic*, void*) { SlotDropped(slot); };
        auto& slots = kind == kStorageBagSlot ? FBagSlots : FStoredSlots;
        // Row by row: row 2, column 3 lands at index 2 * 5 + 3 = 13.
        slots[static_cast<size_t>(r * kColumns + col)] = slot;
      }
  FBagScrollBar = MakeChild<Tvr_ScrollBar>(this);
  FBagScrollBar->ApplyStandardLayout(284, 120);
  FBagScrollBar->OnChange = [this] { BagScrollChanged(); };
  FStoredScrollBar = MakeStoredBar(this, 540, 120, [this] { StoredScrollChanged(); });
  FButtons[0] = MakeHomeBoxButton(this, "pad020", 169, 332, [] { SIVO_PlayerBoxHandle::Close(); });
  FButtons[1] = MakeHomeBoxButton(this, "pad021", 377, 332, [] { SIVO_PlayerBoxHandle::Close(); });
  FCloseButton = MakeHomeBoxClose(this, 570, 30, [] { SIVO_PlayerBoxHandle::Close(); });
}

SIVO_PlayerBoxItemForm::~SIVO_PlayerBoxItemForm() {
  // The global is cleared only while it points here, so destroying an older form cannot wipe out
  // the pointer to a newer one.
  if (vr_PlayerBoxItemForm == this) vr_PlayerBoxItemForm = nullptr;
}

int32_t SIVO_PlayerBoxItemForm::BagIndex(const SIVO_PlayerBoxItemImage& Slot) const {
  if (Tab() < 1 || Tab() > 4) return -1;
  // Each tab scrolls on its own. With a top row of 6, the slot in row 1, column 2 has the index (6
  // + 1) * 5 + 2 = 37. An index at or past kBagEntries becomes -1, which callers treat as no
  // entry.
  const int32_t index = (FTopRow[static_cast<size_t>(Tab() - 1)] + Slot.FRow) * kColumns + Slot.FColumn;
  return index < Tvr_Role::kBagEntries ? index : -1;
}

void SIVO_PlayerBoxItemForm::UpdateBagRanges() {
  UpdateBagScrollRanges(FTopRow, FMaxRow, *FBagScrollBar, Tab());
}

void SIVO_PlayerBoxItemForm::TabClick() {
  SelectBagTab(FTabs, FTopRow, FMaxRow, *FBagScrollBar, Tab());
}

void SIVO_PlayerBoxItemForm::SetStoredRange(int32_t Range) {
  // The top row goes back to 0, so a smaller range cannot leave the grid on rows the bar no longer
  // reaches.
  FStoredTop = 0;
  FStoredScrollBar->SetRange(0, Range == 2 ? SIVO_PlayerBoxHandle::kRows - kRows : 0, 0);
}

void SIVO_PlayerBoxItemForm::BagScrollChanged() {
  // Keeps Tab() - 1 a valid place in the per-tab rows.
  if (Tab() < 1 || Tab() > 4) return;
  FTopRow[static_cast<size_t>(Tab() - 1)] = FBagScrollBar->Position;
}

void SIVO_PlayerBoxItemForm::StoredScrollChanged() {
  FStoredTop = FStoredScrollBar->Position;
}

void SIVO_PlayerBoxItemForm::TakeItem(int32_t Column, int32_t Row) {
  if (vr_PlayerBoxHandle) vr_PlayerBoxHandle->TakeItem(Column, Row);
}

// The storing rules run in order and the first one that refuses ends the drop, so the order
// decides which notice the player sees. A stored slot skips them: taking out has no rule here
// beyond something being stored.
void SIVO_PlayerBoxItemForm::SlotDropped(SIVO_PlayerBoxItemImage* Slot) {
  SIVO_PlayerBoxHandle* visit = vr_PlayerBoxHandle;
  if (!Slot || !visit) return;
  if (Slot->FKind == kStorageStoredSlot) {
    if (visit->FCount < 1) return;
    // The scroll position is added, so TakeItem gets the row within the whole store and not the
    // row on screen.
    return TakeItem(Slot->FColumn, FStoredTop + Slot->FRow);
  }
  const int32_t index = BagIndex(*Slot);
  if (!vr_Role1 || index < 0) return;
  const int32_t bag = Tab();
  // A copy, so the values handed to StoreItem are the ones the rules have checked, whatever the
  // calls in between do to the bag.
  const BagEntry e = vr_Role1->FBags[static_cast<size_t>(bag - 1)].Entries[static_cast<size_t>(index)];
  if (e.ItemId == 0) return;
  // CanTradeItem is asked for every bag, but the bank bag ids count only when dragged from the
  // third one, as does the waist pack rule below.
  if (!CanTradeItem(e.ItemId, 0) || (bag == 3 && IsBankBag(e.ItemId))) return HomeBoxNotice(GBK("此物品不可存放"));
  if (bag == 3 && e.ItemId == kHomeWaistPack && vr_Role1->WaistPackInUse())
    return HomeBoxNotice(GBK("请先卸下霹雳腰包上的东西"));
  // Manuals are turned away here with a notice that they belong in the bookcase.
  if (SIVO_PlayerBoxHandle::IsManual(e.ItemId)) return HomeBoxNotice(GBK("秘笈手札只能存放于书柜"));
  if (RefuseActivatedItem(e.ItemId, e.Value, e.Durability)) return;
  // A full cabinet takes nothing more, without a word.
  if (visit->FCount >= kMostStoredItems) return;
  // The bag entry is not cleared here, unlike in the bookcase, which empties its manual slot
  // itself before storing.
  visit->StoreItem(e.ItemId, e.Value, e.Durability);
}

void SIVO_PlayerBoxItemForm::Draw() {
  DrawHomeBoxTexts(*this, GBK("杂 物 柜"), 270, 366);
}

void SIVO_PlayerBoxItemForm::Paint(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
}

// -- The bookcase -----------------------------------------------------------------------------

SIVO_PlayerBookItemForm::SIVO_PlayerBookItemForm() {
  SetBounds(150, 40, 527, 401);
  Visible = 0;
  Picture = WidgetCanvas().PictureId("home14");
  for (int32_t r = 0; r < SIVO_PlayerBookHandle::kManualRows; ++r)
    for (int32_t col = 0; col < SIVO_PlayerBookHandle::kManualColumns; ++col) {
      // These slots carry the bag kind although they show the visit's list of manuals; the kind
      // only picks the side. FManualSlots has 6 places, so kManualRows * kManualColumns must not
      // grow beyond that.
      auto* slot = MakeChild<SIVO_PlayerBookItemImage>(this);
      slot->SetBounds(94 + 40 * col, 100 + 40 * r, kItemIconPixels, kItemIconPixels);
      slot->FKind = kStorageBagSlot;
      slot->FColumn = col;
      slot->FRow = r;
      slot->Visible = 1;
      slot->OnDrop = [this, slot](Tvr_GrBasic*, void*) { SlotDropped(slot); };
      FManualSlots[static_cast<size_t>(r * SIVO_PlayerBookHandle::kManualColumns + col)] = slot;
    }
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t col = 0; col < 5; ++col) {
      auto* slot = MakeChild<SIVO_PlayerBookItemImage>(this);
      // Columns lie 41 pixels apart here but rows 40: the last slot, column 4, row 3, sits at
      // (366, 220) and has index 19.
      slot->SetBounds(202 + 41 * col, 100 + 40 * r, kItemIconPixels, kItemIconPixels);
      slot->FKind = kStorageStoredSlot;
      slot->FColumn = col;
      slot->FRow = r;
      slot->Visible = 1;
      slot->OnDrop = [this, slot](Tvr_GrBasic*, void*) { SlotDropped(slot); };
      FStoredSlots[static_cast<size_t>(r * 5 + col)] = slot;
    }
  FStoredScrollBar = MakeStoredBar(this, 411, 98, [this] { StoredScrollChanged(); });
  FButtons[0] = MakeHomeBoxButton(this, "pad020", 227, 308, [] { SIVO_PlayerBookHandle::Close(); });
  FButtons[1] = MakeHomeBoxButton(this, "pad021", 344, 308, [] { SIVO_PlayerBookHandle::Close(); });
  FCloseButton = MakeHomeBoxClose(this, 476, 30, [] { SIVO_PlayerBookHandle::Close(); });
}

SIVO_PlayerBookItemForm::~SIVO_PlayerBookItemForm() {
  if (vr_PlayerBookItemForm == this) vr_PlayerBookItemForm = nullptr;
}

void SIVO_PlayerBookItemForm::SetStoredRange(int32_t Range) {
  FStoredTop = 0;
  // The row count is the cabinet's; 4 rows are in view, so the bar covers only the remaining ones.
  FStoredScrollBar->SetRange(0, Range == 2 ? SIVO_PlayerBoxHandle::kRows - 4 : 0, 0);
}

void SIVO_PlayerBookItemForm::StoredScrollChanged() {
  FStoredTop = FStoredScrollBar->Position;
}

void SIVO_PlayerBookItemForm::TakeItem(int32_t Column, int32_t Row) {
  if (vr_PlayerBookHandle) vr_PlayerBookHandle->TakeItem(Column, Row);
}

void SIVO_PlayerBookItemForm::SlotDropped(SIVO_PlayerBookItemImage* Slot) {
  SIVO_PlayerBookHandle* visit = vr_PlayerBookHandle;
  if (!Slot || !visit) return;
  if (Slot->FKind == kStorageStoredSlot) {
    if (visit->FCount < 1) return;
    return TakeItem(Slot->FColumn, FStoredTop + Slot->FRow);
  }
  // The bag-manual slots only ever hold manuals: no further rule applies.
  if (visit->FCount >= kMostStoredItems) return;
  // A reference into the visit's own list, so clearing the id below also empties the slot on
  // screen. The check for a full bookcase comes first, which leaves the manual where it is when
  // there is no room.
  StoredItem& manual = visit->ManualAt(Slot->FColumn, Slot->FRow);
  if (manual.ItemId == 0) return;
  // Copied first, because the next line wipes the id that StoreItem needs.
  const StoredItem moved = manual;
  // Cleared before the store call, so the same manual cannot be dragged and stored a second time.
  manual.ItemId = 0;
  visit->StoreItem(moved.ItemId, moved.Value, moved.ItemByte);
}

void SIVO_PlayerBookItemForm::Draw() {
  DrawHomeBoxTexts(*this, GBK("书   柜"), 240, 352);
}

void SIVO_PlayerBookItemForm::Paint(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
}

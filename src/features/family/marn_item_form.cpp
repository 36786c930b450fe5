// The item transfer window: its layout by mode, the list and transfer cells,
// the lists filled from the bags, and the moving of entries between them.
#include "features/family/marn_item_form.h"

#include <algorithm>
#include <string>

#include "base/file_log.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "ui/scroll_bar.h"
#include "ui/tab_button.h"
#include "ui/widget_canvas.h"
#include "windows/items/item_info_form.h"
#include "world/own/role.h"

// Runs a window in which the player moves item entries between a scrolling list grid and a set of
// transfer cells. ShowTotals copies matching bag entries into four lists, and the cells draw from
// those copies by tab and top row. An entry never leaves its list: only its transfer state
// changes, while a transfer cell keeps its own copy of the item. A drag release first lets
// DropOnCell choose a target, then ListCellClick puts the entry there, so that order matters.
// Returning an item searches the list for a matching put-on entry and makes it available again.
TMarn_ItemForm* vr_MarnItemForm = nullptr;

namespace {

constexpr int32_t kCellPixels = 36, kCellPitch = 40;

// Where the parts of a mode's window lie, relative to the window.
struct TItemFormLayout {
  // Left and Top place the window itself; the later coordinate pairs count from its corner.
  int32_t Left, Top, Width, Height;
  const char* Picture;
  int32_t TabY;
  int32_t ListX, ListY;
  int32_t BarX, BarY;
  int32_t CloseX, CloseY;
  int32_t OkX, OkY, ClearX, ClearY;
};

// Serves the donation and medicine modes, and is the fallback of LayoutOf for a mode it does not
// know.
constexpr TItemFormLayout kStoreLayout{130, 40,  549, 435, "ivt001", 187, 66,  210,
                                       269, 205, 484, 40,  333,      342, 405, 342};
constexpr TItemFormLayout kPairLayout{230, 30, 362, 482, "psn001", 112, 69, 134, 269, 130, 320, 35, 102, 384, 199, 384};
// The OK and clear positions stay 0 because BuildLayout creates neither button in this mode.
constexpr TItemFormLayout kSchoolLayout{256, 40, 373, 435, "ivt001", 187, 66, 210, 269, 205, 307, 40, 0, 0, 0, 0};

const TItemFormLayout& LayoutOf(uint8_t Mode) {
  if (Mode == TMarn_ItemForm::kPairingMode) return kPairLayout;
  if (Mode == TMarn_ItemForm::kSchoolDepositMode) return kSchoolLayout;
  return kStoreLayout;
}

// Simplified Chinese pictures carry an "s" suffix, so "tab004" becomes "tab004s".
std::string TabPictureName(const char* Name) {
  return IsSimplifiedChinese(false) ? std::string(Name) + "s" : std::string(Name);
}

bool IsOneOf(uint8_t Tab, uint8_t A, uint8_t B) {
  return Tab == A || Tab == B;
}

}  // namespace

// -- Hover and tooltip ---------------------------------------------------------------

void TMarn_CellHover::Enter() {
  // A repeated enter must not restart the delay, or the tooltip could be put off again and again.
  if (On) return;
  On = true;
  Start = vr_NowTime;
}

void TMarn_CellHover::Leave() {
  On = false;
  if (MenuHandler) MenuHandler->OpenPopup(nullptr);
}

// Called from the cells' Draw, so the delay is checked once per drawn frame. The comparison is
// strict: at 400 ms nothing opens yet, at 401 ms the tooltip does.
void TMarn_CellHover::ShowWhenDue(uint16_t ItemId, uint16_t Value, uint8_t Byte, int32_t X, int32_t Y) {
  if (!On || vr_NowTime - Start <= kDelayMs) return;
  // Disarmed before showing, so the following frames do not open the tooltip again; the next Enter
  // arms it anew.
  On = false;
  if (vr_ItemInfoForm) vr_ItemInfoForm->ShowItem(ItemId, Value, Byte, X, Y, -1);
}

// -- Cells ----------------------------------------------------------------------------

TMarn_HoverCell::TMarn_HoverCell(Tvr_GrBasic* AParent) : Tvr_Image(AParent) {
  Empty = 1;
}

void TMarn_HoverCell::MouseEnter() {
  FHover.Enter();
}

void TMarn_HoverCell::MouseLeave() {
  FHover.Leave();
}

// Clear only disarms the pending tooltip, whereas Leave would also close the open popup.
void TMarn_HoverCell::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  FHover.Clear();
  Tvr_Image::LeftButtonDown(Shift, X, Y);
}

TMarn_TransferCell::TMarn_TransferCell(TMarn_ItemForm* AForm) : TMarn_HoverCell(AForm), FForm(AForm) {}

TMarn_ItemImage::TMarn_ItemImage(TMarn_ItemForm* AForm, int32_t AColumn, int32_t ARow)
    : TMarn_TransferCell(AForm), FColumn(AColumn), FRow(ARow) {}

// The scroll position is kept per tab, so the same cell maps to another entry after a tab change.
// With top row 2, FRow 1 and FColumn 3 the index is (2 + 1) * 5 + 3 = 18, or -1 if the list has 18
// entries or fewer.
int32_t TMarn_ItemImage::EntryIndex() const {
  const uint8_t tab = FForm->CurrentTab();
  if (tab < 1 || tab > 4) return -1;
  const size_t t = static_cast<size_t>(tab - 1);
  const int32_t index = (FForm->FTopRows[t] + FRow) * TMarn_ItemForm::kListColumns + FColumn;
  return index >= 0 && index < FForm->FListCounts[t] ? index : -1;
}

// Besides drawing, this refreshes Empty, which the mouse handlers use to decide whether a click
// counts. An entry that is put on, in use or given leaves a gap in the grid; the entries after it
// do not move up.
void TMarn_ItemImage::Draw() {
  const uint8_t tab = FForm->CurrentTab();
  const int32_t index = EntryIndex();
  const TMarn_ItemEntry* e = FForm->Entry(tab, index);
  if (!e || !FForm->IsListable(tab, index) || !FForm->IsAvailable(tab, index)) {
    SetEmpty(true);
    return;
  }
  Picture = e->ItemId;
  SetEmpty(false);
  const TPoint o = ParentOrigin();
  WidgetCanvas().DrawItemIcon(o.X + Left, o.Y + Top, e->ItemId, true);
  FHover.ShowWhenDue(e->ItemId, e->Value, e->Byte, o.X + Left, o.Y + Top);
}

void TMarn_ItemImage::LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  // Read before the base handler runs, since that handler ends the drag. Without it, a release
  // whose press began elsewhere could move an entry.
  const bool pressedHere = Dragging != 0;
  // The drop callback belongs to this step and may set the target cell that ListCellClick consumes
  // below.
  Tvr_Image::LeftButtonUp(Shift, X, Y);
  if (pressedHere && !Empty) FForm->ListCellClick(*this);
}

void TMarn_ItemImage::RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  Tvr_Image::RightButtonDown(Shift, X, Y);
  FHover.Clear();
  if (!Empty) FForm->ListCellRightClick(*this);
}

TMarn_PutOnImage::TMarn_PutOnImage(TMarn_ItemForm* AForm, int32_t ARow, int32_t AColumn)
    : TMarn_TransferCell(AForm), FRow(ARow), FColumn(AColumn) {}

// The cell stores values rather than an entry index, so giving the item back relies on item,
// value, byte and tab all matching the list entry.
void TMarn_PutOnImage::Fill(const TMarn_ItemEntry& Entry, uint8_t Tab) {
  FItemId = Entry.ItemId;
  FValue = Entry.Value;
  FByte = Entry.Byte;
  FTab = Tab;
  Picture = FItemId;
  SetEmpty(FItemId == 0);
}

// Empties only the cell. The list entry stays put on unless the caller has changed its state first
// through TakeBack or TakeBackPair.
void TMarn_PutOnImage::Clear() {
  FItemId = 0;
  FValue = 0;
  FByte = 0;
  FTab = 0;
  SetEmpty(true);
}

void TMarn_PutOnImage::Draw() {
  if (!Filled()) return;
  const TPoint o = ParentOrigin();
  WidgetCanvas().DrawItemIcon(o.X + Left, o.Y + Top, FItemId, true);
  FHover.ShowWhenDue(FItemId, FValue, FByte, o.X + Left, o.Y + Top);
}

void TMarn_PutOnImage::LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  Tvr_Image::LeftButtonUp(Shift, X, Y);
  // No emptiness test is needed here, because PutOnCellClick ignores an empty cell.
  FForm->PutOnCellClick(*this);
}

// -- The window ------------------------------------------------------------------------

TMarn_ItemForm::TMarn_ItemForm(uint8_t AMode) : FMode(AMode) {
  Visible = 0;
  BuildLayout();
  // Both loops include their last id: 21 ids from the first range, 11 from the second and one
  // single id make 33.
  if (FMode == kHqDonationMode) {
    for (uint16_t id = 44001; id <= 44021; ++id) FDonatableIds.push_back(id);
    for (uint16_t id = 44151; id <= 44161; ++id) FDonatableIds.push_back(id);
    FDonatableIds.push_back(44168);
  }
  // The wait before a request may be sent counts from this moment, so the window starts inside it.
  FLastSendTick = vr_NowTime;
}

// Tabs come first because they settle Id, which serves as the current tab number everywhere else.
// The mode decides which transfer cells and buttons exist, so code using them must allow for an
// empty FPutOnCells and null button pointers.
void TMarn_ItemForm::BuildLayout() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  const TItemFormLayout& l = LayoutOf(FMode);
  SetBounds(l.Left, l.Top, l.Width, l.Height);
  Picture = canvas.PictureId(l.Picture);
  // Only the donation and the medicine box have the single tab 4.
  const bool singleTab = FMode == kHqDonationMode || FMode == kMedicineMode;
  if (singleTab) {
    auto* tab = MakeChild<Tvr_TabButton>(this);
    // Id 4 goes with array slot 3, as for the four-tab windows, and makes list 4 the one shown.
    // FillLists therefore fills list 4 in both single-tab modes.
    tab->Id = 4;
    tab->Picture = canvas.PictureId(TabPictureName("tab004"));
    tab->SetBounds(216, l.TabY, 56, 20);
    FTabButtons[3] = tab;
  } else {
    static constexpr const char* kPairTabs[4] = {"psn004", "psn005", "psn003", "psn006"};
    static constexpr const char* kSchoolTabs[4] = {"tab001", "tab002", "tab003", "tab004"};
    for (int32_t k = 0; k < 4; ++k) {
      auto* tab = MakeChild<Tvr_TabButton>(this);
      tab->Id = k + 1;
      tab->Picture = canvas.PictureId(TabPictureName(FMode == kPairingMode ? kPairTabs[k] : kSchoolTabs[k]));
      // Tabs start at x = 16, 66, 116 and 166 but are 56 wide, so neighbours overlap by 6 pixels.
      // Paint draws the selected one last for that reason.
      tab->SetBounds(50 * k + 16, l.TabY, 56, 20);
      tab->OnClick = [this] { TabClick(); };
      FTabButtons[static_cast<size_t>(k)] = tab;
    }
  }
  // The form's Id doubles as the tab number that CurrentTab returns.
  Id = singleTab ? 4 : 1;
  for (Tvr_TabButton* tab : FTabButtons)
    if (tab) tab->SetSelected(tab->Id == Id ? 1 : 0);

  for (int32_t r = 0; r < kListRows; ++r)
    for (int32_t c = 0; c < kListColumns; ++c) {
      // List cells take column before row, while the transfer cells below take row before column.
      auto* cell = new TMarn_ItemImage(this, c, r);
      cell->SetBounds(l.ListX + kCellPitch * c, l.ListY + kCellPitch * r, kCellPixels, kCellPixels);
      cell->OnDrop = [this](Tvr_GrBasic* Source, void* Target) { DropOnCell(Source, Target); };
      FListCells[static_cast<size_t>(r * kListColumns + c)] = cell;
    }
  if (singleTab) {
    for (int32_t r = 0; r < kPutOnRows; ++r)
      for (int32_t c = 0; c < kPutOnColumns; ++c) {
        auto* cell = new TMarn_PutOnImage(this, r, c);
        cell->SetBounds(318 + kCellPitch * c, 79 + kCellPitch * r, kCellPixels, kCellPixels);
        // The push order must stay row by row, since PutOnCell computes the position as Row *
        // kPutOnColumns + Column.
        FPutOnCells.push_back(cell);
      }
  } else if (FMode == kPairingMode) {
    for (int32_t c = 0; c < 2; ++c) {
      auto* cell = new TMarn_PutOnImage(this, 0, c);
      // Two cells side by side in row 0: column 0 takes items from tabs 1 and 3, column 1 from
      // tabs 2 and 4.
      cell->SetBounds(c == 0 ? 113 : 208, 326, kCellPixels, kCellPixels);
      FPutOnCells.push_back(cell);
    }
    FPairPicture = canvas.PictureId(TabPictureName("psn002"));
  }

  FScrollBar = MakeChild<Tvr_ScrollBar>(this);
  FScrollBar->ApplyStandardLayout(l.BarX, l.BarY);
  FScrollBar->OnChange = [this] { ScrollChanged(); };

  if (FMode != kSchoolDepositMode) {
    FOkButton = MakeChild<Tvr_Button>(this);
    FOkButton->Picture = canvas.PictureId("saf001");
    FOkButton->SetBounds(l.OkX, l.OkY, 56, 30);
    FOkButton->OnClick = [this] { SendPutOn(); };
    FClearButton = MakeChild<Tvr_Button>(this);
    FClearButton->Picture = canvas.PictureId("saf002");
    FClearButton->SetBounds(l.ClearX, l.ClearY, 56, 30);
    FClearButton->OnClick = [this] { ReturnAll(); };
  }
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = canvas.PictureId("cls002");
  FCloseButton->SetBounds(l.CloseX, l.CloseY, 16, 20);
  // The window frees itself: the button must not hide it afterwards.
  FCloseButton->KeepsWindow = 1;
  FCloseButton->OnClick = [this] { Close(); };
}

// The order matters: bag gaps are closed before FillLists copies the entries, and UpdateScroll
// needs the new list counts.
void TMarn_ItemForm::ShowTotals(const std::string& Data) {
  if (FMode != kPairingMode && vr_Role1) vr_Role1->CloseBagGaps();
  SetTotals(Data);
  FillLists();
  UpdateScroll();
  SetVisible(true);
  if (MenuHandler) MenuHandler->SetFocus(this);
}

void TMarn_ItemForm::SetTotals(const std::string& Data) {
  TPayloadReader in(Data);
  // Data shorter than four totals leaves the remaining ones at their earlier values. Ten bytes,
  // for example, give two totals and leave 2 bytes over, which is logged below.
  for (size_t k = 0; k < FHeldTotals.size() && in.Has(4); ++k) FHeldTotals[k] = in.Int32();
  if (!in.AtEnd() && in.Left() < 4) WriteErrorLog("headquarters materials: a total is cut short");
}

// Rebuilds all four lists from the bags and scrolls them to the top. Later changes in the bags do
// not reach the lists until this runs again. Without a role the lists stay empty.
void TMarn_ItemForm::FillLists() {
  for (auto& list : FLists) list.fill(TMarn_ItemEntry{});
  FListCounts.fill(0);
  FTopRows.fill(0);
  if (!vr_Role1) return;
  // A list holds at most 310 entries: further bag entries are not offered.
  auto add = [this](int32_t List, const BagEntry& B) {
    int16_t& count = FListCounts[static_cast<size_t>(List - 1)];
    if (count >= kListEntries) return;
    TMarn_ItemEntry& e = FLists[static_cast<size_t>(List - 1)][static_cast<size_t>(count++)];
    // Value, item and byte together identify the entry later, when a transfer cell gives its item
    // back.
    e.ItemId = B.ItemId;
    e.Value = B.Value;
    e.Byte = B.Durability;
    e.BagState = B.State;
    // Bag state 128 is 0 with the top bit set, so both count as free; 1 or 129, for instance,
    // counts as in use. The raw state is kept as well because IsListable tests it separately.
    e.State = B.State == 0 || B.State == 128 ? TMarn_ItemEntry::kAvailable : TMarn_ItemEntry::kInUse;
  };
  // Bag and List are 1-based. Accept sees only the item id, and empty bag slots are skipped before
  // it is asked.
  auto fromBag = [&](int32_t Bag, int32_t List, auto Accept) {
    for (const BagEntry& b : vr_Role1->FBags[static_cast<size_t>(Bag - 1)].Entries)
      if (b.ItemId != 0 && Accept(b.ItemId)) add(List, b);
  };
  auto any = [](uint16_t) { return true; };
  switch (FMode) {
    case kHqDonationMode:
      fromBag(4, 4, any);
      break;
    case kPairingMode: {
      // Builds a filter that binds the group and kind, so each call below can sort one bag's items
      // into a different list.
      auto kind = [](int32_t Group, int32_t Kind) {
        return [Group, Kind](uint16_t Id) { return PairingKind(Group, Id) == Kind; };
      };
      // Bags 1 and 2 share list 1, while bag 3 is split over lists 2, 3 and 4 by kind. Group 1
      // feeds lists 1 and 3, group 2 lists 2 and 4, which matches the two pairing cells.
      fromBag(1, 1, kind(1, 1));
      fromBag(2, 1, kind(1, 1));
      fromBag(3, 2, kind(2, 2));
      fromBag(3, 3, kind(1, 3));
      fromBag(3, 4, kind(2, 4));
      break;
    }
    case kMedicineMode:
      // Both bags run into list 4, the only tab of this mode; the entries of bag 3 come first.
      fromBag(3, 4, IsMedicineItem);
      fromBag(4, 4, IsMedicineItem);
      break;
    case kSchoolDepositMode:
      for (int32_t k = 1; k <= 4; ++k) fromBag(k, k, any);
      break;
    default:
      break;
  }
}

void TMarn_ItemForm::UpdateScroll() {
  for (size_t t = 0; t < 4; ++t) {
    // Rounds up to whole rows: 23 entries give (23 + 4) / 5 = 5 rows and a highest top row of 4,
    // so the last row can be scrolled to the top. An empty list gives 0 for both.
    const int32_t rows = (FListCounts[t] + kListColumns - 1) / kListColumns;
    FMaxTopRows[t] = std::max(0, rows - 1);
    FTopRows[t] = std::clamp(FTopRows[t], 0, FMaxTopRows[t]);
  }
  const uint8_t tab = CurrentTab();
  if (!FScrollBar || tab < 1 || tab > 4) return;
  const size_t t = static_cast<size_t>(tab - 1);
  // The one bar serves all tabs, so it takes over the current tab's range and remembered position.
  FScrollBar->SetRange(0, FMaxTopRows[t], FTopRows[t]);
  FScrollBar->UpdateThumb();
}

// Expects Id to hold the chosen tab already. UpdateScroll then restores that tab's own scroll
// position.
void TMarn_ItemForm::TabClick() {
  for (Tvr_TabButton* tab : FTabButtons)
    if (tab) tab->SetSelected(tab->Id == Id ? 1 : 0);
  UpdateScroll();
}

void TMarn_ItemForm::ScrollChanged() {
  const uint8_t tab = CurrentTab();
  if (!FScrollBar || tab < 1 || tab > 4) return;
  const size_t t = static_cast<size_t>(tab - 1);
  FTopRows[t] = std::clamp(FScrollBar->Position, 0, FMaxTopRows[t]);
}

// Returns a pointer into FLists, so a change made through it changes the list itself. The bound is
// the filled count, not the array size.
TMarn_ItemEntry* TMarn_ItemForm::Entry(int32_t Tab, int32_t Index) {
  if (Tab < 1 || Tab > 4 || Index < 0 || Index >= FListCounts[static_cast<size_t>(Tab - 1)]) return nullptr;
  return &FLists[static_cast<size_t>(Tab - 1)][static_cast<size_t>(Index)];
}

const TMarn_ItemEntry* TMarn_ItemForm::Entry(int32_t Tab, int32_t Index) const {
  // The cast is sound because the other overload modifies nothing; it only hands out a pointer,
  // which becomes const again here.
  return const_cast<TMarn_ItemForm*>(this)->Entry(Tab, Index);
}

bool IsOfferableBagEntry(int32_t Tab, uint16_t ItemId, uint8_t BagState) {
  // The mask drops the top bit: state 143 counts as 15 and passes, 144 counts as 16 and does not.
  if (ItemId == 0 || (BagState & 0x7F) >= 16) return false;
  return !(Tab == 3 && ItemId >= 47037 && ItemId <= 47072);
}

bool TMarn_ItemForm::IsListable(int32_t Tab, int32_t Index) const {
  const TMarn_ItemEntry* e = Entry(Tab, Index);
  return e && IsOfferableBagEntry(Tab, e->ItemId, e->BagState);
}

// Tests the transfer state, whereas IsListable tests the bag state; a cell shows its entry only
// when both hold.
bool TMarn_ItemForm::IsAvailable(int32_t Tab, int32_t Index) const {
  const TMarn_ItemEntry* e = Entry(Tab, Index);
  return e && e->State == TMarn_ItemEntry::kAvailable;
}

bool TMarn_ItemForm::SelectEntry(int32_t Tab, int32_t Index) {
  const TMarn_ItemEntry* e = Entry(Tab, Index);
  // An index outside the list clears the picked item, so no earlier choice remains.
  FPickedItem = e ? TPickedItem{e->ItemId, e->Value, e->Byte} : TPickedItem{};
  return FPickedItem.ItemId != 0;
}

// In the grid modes row 2, column 3 is cell 2 * 4 + 3 = 11. The school mode has no transfer cells
// and gets nullptr through the empty check.
TMarn_PutOnImage* TMarn_ItemForm::PutOnCell(int32_t Row, int32_t Column) const {
  if (FMode == kPairingMode)
    return Row == 0 && Column >= 0 && Column < 2 ? FPutOnCells[static_cast<size_t>(Column)] : nullptr;
  if (FPutOnCells.empty() || Row < 0 || Row >= kPutOnRows || Column < 0 || Column >= kPutOnColumns) return nullptr;
  return FPutOnCells[static_cast<size_t>(Row * kPutOnColumns + Column)];
}

bool TMarn_ItemForm::SetPutOnEntryState(uint16_t ItemId, uint16_t Value, uint8_t Byte, uint8_t Tab, uint8_t NewState) {
  if (Tab < 1 || Tab > 4) return false;
  const size_t t = static_cast<size_t>(Tab - 1);
  for (int32_t i = 0; i < FListCounts[t]; ++i) {
    TMarn_ItemEntry& e = FLists[t][static_cast<size_t>(i)];
    // Only put-on entries match, and the search stops at the first. Of two identical entries that
    // are both put on, one call therefore changes just one, and it does not matter which.
    if (e.State == TMarn_ItemEntry::kPutOn && e.ItemId == ItemId && e.Value == Value && e.Byte == Byte) {
      e.State = NewState;
      return true;
    }
  }
  return false;
}

void TMarn_ItemForm::TakeBack(uint16_t ItemId, uint16_t Value, uint8_t NewState, uint8_t Tab, uint8_t Byte) {
  const bool found = SetPutOnEntryState(ItemId, Value, Byte, Tab, NewState);
  // The donated total drops only if an entry was really found and goes back to the list. With
  // kGiven the amount stays counted.
  if (found && FMode == kHqDonationMode && NewState == TMarn_ItemEntry::kAvailable) AddDonation(ItemId, -1);
}

void TMarn_ItemForm::TakeBackPair(uint16_t ItemId, uint16_t Value, uint8_t NewState, uint8_t Tab, uint8_t Byte) {
  SetPutOnEntryState(ItemId, Value, Byte, Tab, NewState);
}

// Each item goes back to the list before its cell is cleared, since Clear wipes the values the
// search needs.
void TMarn_ItemForm::ReturnAll() {
  for (TMarn_PutOnImage* cell : FPutOnCells) {
    if (!cell->Filled()) continue;
    if (FMode == kPairingMode)
      TakeBackPair(cell->FItemId, cell->FValue, TMarn_ItemEntry::kAvailable, cell->FTab, cell->FByte);
    else
      TakeBack(cell->FItemId, cell->FValue, TMarn_ItemEntry::kAvailable, cell->FTab, cell->FByte);
    cell->Clear();
  }
}

// Leaves the list states alone, unlike ReturnAll, so the items do not reappear in the lists.
void TMarn_ItemForm::ClearPutOnCells() {
  for (TMarn_PutOnImage* cell : FPutOnCells) cell->Clear();
}

// Moves nothing onto the cell itself: it frees the cell and records it as target. ListCellClick,
// which runs right after the drag's end, does the putting on.
void TMarn_ItemForm::DropOnCell(Tvr_GrBasic*, void* Target) {
  auto* cell = dynamic_cast<TMarn_PutOnImage*>(Tvr_GrBasic::FromObject(Target));
  // The target may be any object, or a transfer cell of another window; both are ignored.
  if (!cell || cell->FForm != this) return;
  const uint8_t tab = CurrentTab();
  if (FMode == kHqDonationMode || FMode == kMedicineMode) {
    // Dropping on a filled cell replaces its item, so the old one returns to its own tab first.
    if (cell->Filled()) {
      TakeBack(cell->FItemId, cell->FValue, TMarn_ItemEntry::kAvailable, cell->FTab, cell->FByte);
      cell->Clear();
    }
    FTargetRow = static_cast<int8_t>(cell->FRow);
    FTargetColumn = static_cast<int8_t>(cell->FColumn);
    return;
  }
  if (FMode != kPairingMode || !CanPair(tab)) return;
  // Tabs 1 and 3 go on the first pairing cell, tabs 2 and 4 on the second.
  const int32_t column = IsOneOf(tab, 1, 3) ? 0 : 1;
  // A drop on the wrong pairing cell changes nothing, not even the item already there.
  if (cell->FColumn != column) return;
  if (cell->Filled()) TakeBackPair(cell->FItemId, cell->FValue, TMarn_ItemEntry::kAvailable, cell->FTab, cell->FByte);
  cell->Clear();
  FTargetRow = 0;
  FTargetColumn = static_cast<int8_t>(column);
}

void TMarn_ItemForm::ListCellClick(TMarn_ItemImage& Cell) {
  const int32_t index = Cell.EntryIndex();
  if (index < 0) return;
  const uint8_t tab = CurrentTab();
  const bool targeted = FTargetRow != -1;
  const int32_t row = FTargetRow, column = FTargetColumn;
  // The target holds for one click only; left set, it would send the next plain click to an old
  // cell.
  FTargetRow = FTargetColumn = -1;
  switch (FMode) {
    case kHqDonationMode:
    case kMedicineMode:
      if (targeted) {
        PutOn(row, column, index, tab);
        return;
      }
      // Without a drop target the entry takes the first free cell, row by row. When all 24 are
      // filled, nothing happens.
      for (int32_t r = 0; r < kPutOnRows; ++r)
        for (int32_t c = 0; c < kPutOnColumns; ++c)
          if (!PutOnCell(r, c)->Filled()) {
            PutOn(r, c, index, tab);
            return;
          }
      return;
    case kPairingMode: {
      // The tab alone fixes the cell, so the recorded target is not needed here. A plain click
      // does not replace a filled cell, while a drop has already emptied it in DropOnCell.
      const int32_t pairColumn = IsOneOf(tab, 1, 3) ? 0 : 1;
      if (!PutOnCell(0, pairColumn)->Filled() && CanPair(tab)) PutOn(0, pairColumn, index, tab);
      return;
    }
    case kSchoolDepositMode:
      // A left click only shows the hint, as goods are stored by amount through a right click.
      if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("按右键可输入数量"), 0);
      return;
    default:
      return;
  }
}

void TMarn_ItemForm::PutOnCellClick(TMarn_PutOnImage& Cell) {
  if (!Cell.Filled()) return;
  if (FMode == kPairingMode)
    TakeBackPair(Cell.FItemId, Cell.FValue, TMarn_ItemEntry::kAvailable, Cell.FTab, Cell.FByte);
  else
    TakeBack(Cell.FItemId, Cell.FValue, TMarn_ItemEntry::kAvailable, Cell.FTab, Cell.FByte);
  Cell.Clear();
}

void TMarn_ItemForm::Close() {
  // Cleared only if it still points here, so closing an older window does not drop a newer one.
  if (vr_MarnItemForm == this) vr_MarnItemForm = nullptr;
  FDonatableIds.clear();
  SetVisible(false);
  if (!MenuHandler) return;
  // Modality is released before the window is queued for freeing, so the handler is not left with
  // a modal form about to vanish.
  if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, nullptr);
  // The free queue unregisters and frees it after the current event.
  MenuHandler->QueueFree(this);
}

void TMarn_ItemForm::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  if (FMode == kSchoolDepositMode) {
    // The narrower school window is pieced together from the wide picture: the part up to x = 306,
    // then the right edge from x = 484 moved next to it. The strip between, where other modes have
    // their transfer cells, is left out.
    canvas.DrawPictureRect(Picture, Left, Top, TRect{0, 0, 306, 435}, true);
    canvas.DrawPictureRect(Picture, Left + 306, Top, TRect{484, 0, 550, 435}, true);
    canvas.DrawText(2, Left + 132, Top + 40, 0, 0x07FF, 0, 200, 24, GBK("门派物品"), true);
    canvas.DrawText(0, Left + 65, Top + 379, 0, 0xFE04, 0, 300, 20, GBK("按右键可输入数量"), true);
    return;
  }
  canvas.DrawPicture(Picture, Left, Top, true);
  if (FMode == kHqDonationMode) DrawTotals();
  if (FMode == kPairingMode) canvas.DrawPicture(FPairPicture, Left + 90, Top + 43, true);
}

// Later parts lie over earlier ones: background, tabs, cells, then the bar and buttons. The scroll
// bar and close button exist in every mode and need no null check, unlike the tabs and the other
// two buttons.
void TMarn_ItemForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  if (MouseInRect(Manager)) ClaimHover(Manager);
  // The current tab lies over the others.
  for (Tvr_TabButton* tab : FTabButtons)
    if (tab && tab->Id != Id) tab->Paint(Manager);
  for (Tvr_TabButton* tab : FTabButtons)
    if (tab && tab->Id == Id) tab->Paint(Manager);
  for (TMarn_ItemImage* cell : FListCells) cell->Paint(Manager);
  for (TMarn_PutOnImage* cell : FPutOnCells) cell->Paint(Manager);
  FScrollBar->Paint(Manager);
  if (FOkButton) FOkButton->Paint(Manager);
  if (FClearButton) FClearButton->Paint(Manager);
  FCloseButton->Paint(Manager);
}

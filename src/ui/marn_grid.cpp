/*
 * Keeps a list of item entries per tab and shows part of it through a fixed set of cells. A cell
 * holds no item of its own: it works out an entry index from its place, the current tab (Id) and
 * that tab's FirstRow, which Draw copies from the scroll bar. An entry has to lie within both
 * Lists and Counts to be found through Entry. Removing an item frees its entry without closing the
 * gap. Setup or SetupChildBag has to run before items are added, since they create the lists.
 */
#include "ui/marn_grid.h"

#include <algorithm>
#include <utility>

#include "data/item_table.h"
#include "resources/plain_pic.h"
#include "ui/marn_scroll_bar.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/scroll_bar.h"
#include "ui/tab_button.h"
#include "ui/widget_canvas.h"
#include "windows/items/item_info_form.h"
#include "world/own/child_manager.h"
#include "world/own/item_kind_lists.h"
#include "world/own/role.h"

namespace {

constexpr int32_t kCellPitch = 40;
constexpr uint32_t kCellTooltipMs = 400;
constexpr int32_t kShownTabs = 4;  // tab indexes above 3 are never shown

bool Available(uint8_t State) {
  return State == 0 || State == 128;
}

// The third bag never shows this block of items.
bool HiddenInTab(int32_t TabIndex, uint16_t ItemId) {
  return TabIndex == 2 && ItemId >= 47037 && ItemId <= 47072;
}

}  // namespace

// --- Cells ---------------------------------------------------------------------

TMarn_GridImage::TMarn_GridImage(TMarn_Grid* AGrid) : Tvr_Image(AGrid) {}

TMarn_Grid* TMarn_GridImage::Grid() const {
  return static_cast<TMarn_Grid*>(Parent);
}

// Turns the cell's place into a list index: with 5 columns and first row 2, the cell in column 3
// of row 1 shows entry (2 + 1) * 5 + 3 = 18. A tab without a FirstRow entry counts from row 0.
int32_t TMarn_GridImage::EntryIndex() const {
  const TMarn_Grid* g = Grid();
  const int32_t tab = g->CurrentTab();
  const int32_t first = tab >= 0 && tab < static_cast<int32_t>(g->FirstRow.size()) ? g->FirstRow[tab] : 0;
  return (first + Row) * g->Columns + Column;
}

void TMarn_GridImage::Draw() {
  // Each draw starts from an empty cell, and only the path that draws a normal icon clears the
  // flag. Clicks and CellDrop read Empty, so they act on what was last drawn.
  Empty = 1;
  Picture = 0;
  TMarn_Grid* g = Grid();
  const int32_t tab = g->CurrentTab();
  if (tab < 0 || tab >= kShownTabs) return;
  const TGridEntry* e = g->Entry(tab, EntryIndex());
  if (e == nullptr || e->ItemId == 0) return;
  if (e->Show == 3 && g->DrawHeldGreyed != 0 && !HiddenInTab(tab, e->ItemId)) {
    const TPoint o = ParentOrigin();
    WidgetCanvas().DrawItemIconGreyed(o.X + Left, o.Y + Top, e->ItemId);
    return;
  }
  if (e->Show != 1) return;
  // The mask drops bit 128, so State 144 counts as 16 and stays hidden, while 128 counts as 0 and
  // is drawn.
  if ((e->State & 0x7F) >= 16 || HiddenInTab(tab, e->ItemId)) return;
  const TPoint o = ParentOrigin();
  int32_t x = o.X + Left, y = o.Y + Top;
  if (Dragging && MenuHandler) {
    x = MenuHandler->FMouseX - kItemIconPixels / 2;
    y = MenuHandler->FMouseY - kItemIconPixels / 2;
  }
  WidgetCanvas().DrawItemIcon(x, y, e->ItemId, true);
  Empty = 0;
  Picture = e->ItemId;
  // Draw serves as the tooltip's timer: nothing opens until a draw finds more than 400 ms gone,
  // and disarming here keeps later draws from opening it again.
  if (HoverArmed && vr_NowTime - HoverStart > kCellTooltipMs) {
    HoverArmed = 0;
    if (vr_ItemInfoForm) vr_ItemInfoForm->ShowItem(e->ItemId, e->Value, e->Durability, o.X + Left, o.Y + Top, -1);
  }
}

void TMarn_GridImage::MouseEnter() {
  Tvr_Image::MouseEnter();
  if (HoverArmed) return;
  HoverStart = vr_NowTime;
  HoverArmed = 1;
}

void TMarn_GridImage::MouseLeave() {
  Tvr_Image::MouseLeave();
  HoverArmed = 0;
  if (MenuHandler) MenuHandler->OpenPopup(nullptr);
}

void TMarn_GridImage::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  Tvr_Image::LeftButtonDown(Shift, X, Y);
  HoverArmed = 0;
}

void TMarn_GridImage::LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  const bool wasEmpty = Empty != 0;
  TMarn_Grid* g = Grid();
  Tvr_Image::LeftButtonUp(Shift, X, Y);
  if (wasEmpty || !g->OnCellClick) return;
  const int32_t i = EntryIndex();
  const TGridEntry* e = g->Entry(g->CurrentTab(), i);
  if (e == nullptr) return;
  // The handler gets its values from a copy, because it may change the list that e points into.
  const TGridEntry copy = *e;
  g->OnCellClick(copy.ItemId, copy.Value, copy.Durability, copy.Movable, i, 0);
}

void TMarn_GridImage::RightButtonDown(TShiftState, int32_t, int32_t) {
  HoverArmed = 0;
  TMarn_Grid* g = Grid();
  if (Empty || !g->OnCellRightClick) return;
  const int32_t i = EntryIndex();
  const TGridEntry* e = g->Entry(g->CurrentTab(), i);
  if (e == nullptr) return;
  const TGridEntry copy = *e;
  g->OnCellRightClick(copy.ItemId, copy.Value, copy.Durability, copy.Movable, i, 0);
}

// --- Grid: layout ----------------------------------------------------------------

TMarn_Grid::TMarn_Grid(Tvr_GrBasic* AParent) : Tvr_GrBasic(AParent) {}

void TMarn_Grid::SetPicture(const std::string& Name) {
  Picture = Name.empty() ? -1 : WidgetCanvas().PictureId(Name);
}

TPoint TMarn_Grid::GetClientOrigin() const {
  return ParentOrigin();
}

// The pointer holds only until the list grows or is reassigned, so callers copy the entry or look
// it up again around callbacks.
TGridEntry* TMarn_Grid::Entry(int32_t TabIndex, int32_t Index) {
  if (!ValidTab(TabIndex) || Index < 0) return nullptr;
  auto& list = Lists[TabIndex];
  if (Index >= Counts[TabIndex] || Index >= static_cast<int32_t>(list.size())) return nullptr;
  return &list[Index];
}

TMarn_GridImage* TMarn_Grid::Cell(int32_t Column, int32_t Row) const {
  if (Column < 0 || Column >= static_cast<int32_t>(Cells.size())) return nullptr;
  const auto& col = Cells[Column];
  if (Row < 0 || Row >= static_cast<int32_t>(col.size())) return nullptr;
  return col[Row];
}

// The tabs become children of the window, so without a parent none are made. They are 56 wide at a
// step of 50: tab 1 ends at Left + 106 and tab 2 starts at Left + 100, an overlap that Paint
// settles in favour of the current tab.
void TMarn_Grid::CreateTabs(int32_t N) {
  if (Parent == nullptr) return;
  for (int32_t i = 0; i < N; ++i) {
    auto* tab = new Tvr_TabButton(Parent);
    tab->SetBounds(Left + 50 * i, Top - 20, 56, 20);
    tab->Id = i;
    tab->OnClick = [this] { TabClick(); };
    Tabs.push_back(tab);
  }
  if (!Tabs.empty()) Tabs[0]->SetSelected(1);
}

void TMarn_Grid::CreateCells() {
  Cells.assign(Columns, {});
  for (int32_t c = 0; c < Columns; ++c) {
    for (int32_t r = 0; r < Rows; ++r) {
      auto* cell = new TMarn_GridImage(this);
      cell->Column = c;
      cell->Row = r;
      // Cells count from the window's origin (see GetClientOrigin), hence the grid's own Left and
      // Top in the sum.
      cell->SetBounds(Left + kCellPitch * c + 4, Top + kCellPitch * r + 4, kItemIconPixels, kItemIconPixels);
      cell->OnDrop = [this](Tvr_GrBasic* Source, void* Target) { CellDrop(Source, Target); };
      Cells[c].push_back(cell);
    }
  }
}

void TMarn_Grid::BuildBagLayout(bool ChildBags) {
  CreateTabs(4);
  // The tab captions are pictures, drawn in the configured glyph set.
  const bool simplified = IsSimplifiedChinese(false);
  for (int32_t i = 0; i < static_cast<int32_t>(Tabs.size()); ++i) {
    std::string name = "tab00" + std::to_string(i + 1) + (simplified ? "s" : "");
    Tabs[i]->Picture = WidgetCanvas().PictureId(name);
  }
  Id = 0;
  Rows = 4;
  Columns = 5;
  TabCount = 4;
  CreateCells();
  AttachScrollBar(Bounds(205, 0, 27, 168), "scr001", Bounds(209, 5, 18, 20), "scr002", Bounds(209, 144, 18, 20),
                  "scr003", Bounds(206, 28, 24, 20), 120, 4);
  // The four lists have to exist before loading, as both loaders index Lists and Counts from 0 to
  // 3 unchecked.
  FirstRow.assign(4, 0);
  Counts.assign(4, 0);
  Lists.assign(4, {});
  if (ChildBags)
    LoadFromChildBag();
  else
    LoadFromRoleBag();
  SortByKind = 1;
}

void TMarn_Grid::Setup(uint8_t ARows, uint8_t AColumns, uint8_t ATabCount, uint8_t AMode) {
  Mode = AMode;
  // All three zero asks for the bag layout, where Mode 0 is turned into 1 before loading, since
  // the loaders copy Mode into the entries' OriginMode.
  if (ARows == 0 && AColumns == 0 && ATabCount == 0) {
    if (Mode == 0) Mode = 1;
    BuildBagLayout(false);
    return;
  }
  if (ARows == 0 || AColumns == 0) return;
  // One remembered first row per tab (the table is only ever indexed by the tab).
  FirstRow.assign(std::max<int32_t>(ATabCount, 1), 0);
  if (ATabCount > 0) {
    CreateTabs(ATabCount);
    Counts.assign(ATabCount, 0);
  } else {
    Counts.assign(1, 0);
  }
  Id = 0;
  Rows = ARows;
  Columns = AColumns;
  TabCount = ATabCount;
  CreateCells();
  Lists.assign(ATabCount, {});
  // Without tabs there is still one list, tab index 0, holding one row of free entries: 6 columns
  // give 6. TabCount stays 0, so AppendItem adds nothing to such a grid, while PutItem and
  // PlaceItemAt look at the lists alone.
  if (ATabCount == 0) {
    Lists.assign(1, std::vector<TGridEntry>(AColumns));
    Counts[0] = AColumns;
  }
}

void TMarn_Grid::SetupChildBag() {
  Mode = 1;
  BuildBagLayout(true);
}

void TMarn_Grid::AttachScrollBar(const TRect& BarRect, const std::string& UpPicture, const TRect& UpRect,
                                 const std::string& DownPicture, const TRect& DownRect, const std::string& ThumbPicture,
                                 const TRect& ThumbRect, int32_t ThumbBottom, int32_t VisibleRows) {
  if (Parent == nullptr) return;
  auto* bar = new TMarn_ScrollBar(Parent);
  // Clamps instead of casting, so a negative position becomes 0 and not a large number: -5 would
  // otherwise turn into 65531.
  auto narrow = [](int32_t v) { return static_cast<uint16_t>(std::clamp(v, 0, 0xFFFF)); };
  bar->SetThumbBounds(narrow(Left + ThumbRect.Left), narrow(Top + ThumbRect.Top), narrow(ThumbRect.Width()),
                      narrow(ThumbRect.Height()));
  bar->SetUpButtonBounds(narrow(Left + UpRect.Left), narrow(Top + UpRect.Top), narrow(UpRect.Width()),
                         narrow(UpRect.Height()));
  bar->SetDownButtonBounds(narrow(Left + DownRect.Left), narrow(Top + DownRect.Top), narrow(DownRect.Width()),
                           narrow(DownRect.Height()));
  bar->Tvr_GrBasic::SetBounds(Left + BarRect.Left, Top + BarRect.Top, BarRect.Width(), BarRect.Height());
  bar->SetUpPicture(UpPicture);
  bar->SetDownPicture(DownPicture);
  bar->SetThumbPicture(ThumbPicture);
  // The scroll column is part of the window's background: the bar draws no
  // track of its own, only the shade of a held track.
  bar->TrackPicture = -1;
  bar->SetTrackBackground("vscrBG1");
  bar->BackgroundHeight = 112;
  bar->TrackWidth = 26;
  bar->VisibleRows = VisibleRows;
  ScrollBar = bar;
  bar->ScrollToTop();
  bar->Thumb->MaxPos = Top + ThumbBottom;
}

// Copies the used part of the four bags, clamped to the entries that exist. Busy items keep their
// place with Show 3, so list indexes match the bag's.
void TMarn_Grid::LoadFromRoleBag() {
  if (vr_Role1 == nullptr) return;
  for (int32_t k = 0; k < 4; ++k) {
    const auto& bag = vr_Role1->FBags[k];
    const int32_t n = std::clamp<int32_t>(bag.UsedLength, 0, static_cast<int32_t>(bag.Entries.size()));
    auto& list = Lists[k];
    list.assign(n, {});
    for (int32_t j = 0; j < n; ++j) {
      const auto& b = bag.Entries[j];
      list[j] = TGridEntry{b.ItemId, b.Value, b.Durability, b.State, static_cast<uint8_t>(Available(b.State) ? 1 : 3),
                           1,        Mode};
    }
    Counts[k] = static_cast<uint16_t>(n);
  }
}

// Counts the items of each bag, then reads that many entries from its start, so the items are
// expected to lie there without gaps. With three items of which the second is busy, entries 0 and
// 1 are filled, entry 2 stays free and the count is 3.
void TMarn_Grid::LoadFromChildBag() {
  if (vr_ChildManager == nullptr) return;
  for (int32_t k = 0; k < 4; ++k) {
    const auto& bag = vr_ChildManager->FBags[k];
    int32_t n = 0;
    for (const auto& b : bag)
      if (b.ItemId != 0) ++n;
    auto& list = Lists[k];
    list.assign(n, {});
    Counts[k] = static_cast<uint16_t>(n);
    int32_t next = 0;
    // Busy entries are skipped, leaving free entries at the end of the list.
    for (int32_t j = 0; j < n; ++j) {
      const auto& b = bag[j];
      if (!Available(b.State)) continue;
      list[next++] = TGridEntry{b.ItemId, b.Value, b.Durability, b.State, 1, 1, Mode};
    }
  }
}

// --- Grid: storing entries ------------------------------------------------------------

void TMarn_Grid::UpdateBar(int32_t TabIndex) {
  if (ScrollBar == nullptr || !ValidTab(TabIndex) || Columns == 0) return;
  // Whole rows plus four: 12 entries in 5 columns give 12 / 5 + 4 = 6.
  ScrollBar->SetItemCount(Counts[TabIndex] / Columns + 4);
}

// Reuses a free entry and leaves Counts alone. OriginMode is not written, so the entry keeps the
// value it had. The bar is refreshed only when the tab is the one shown.
bool TMarn_Grid::FillFirstFree(int32_t TabIndex, uint16_t ItemId, uint16_t Value, uint8_t Durability, uint8_t State,
                               uint8_t Movable) {
  if (!ValidTab(TabIndex)) return false;
  auto& list = Lists[TabIndex];
  const int32_t n = std::min<int32_t>(Counts[TabIndex], static_cast<int32_t>(list.size()));
  for (int32_t j = 0; j < n; ++j) {
    TGridEntry& e = list[j];
    if (e.ItemId != 0) continue;
    e.ItemId = ItemId;
    e.Value = Value;
    e.Durability = Durability;
    e.State = State;
    e.Show = 1;
    e.Movable = Movable;
    if (TabIndex == Id) UpdateBar(TabIndex);
    return true;
  }
  return false;
}

// Takes the first free entry or else grows the count by one. Show follows from State, and
// OriginMode becomes this grid's Mode, which CellDrop compares later.
void TMarn_Grid::PutItem(int32_t Tab, uint16_t ItemId, uint16_t Value, uint8_t Durability, uint8_t State) {
  const int32_t t = Tab - 1;
  if (!ValidTab(t)) return;
  auto& list = Lists[t];
  const int32_t n = std::min<int32_t>(Counts[t], static_cast<int32_t>(list.size()));
  TGridEntry* target = nullptr;
  for (int32_t j = 0; j < n && target == nullptr; ++j)
    if (list[j].ItemId == 0) target = &list[j];
  if (target == nullptr) {
    if (static_cast<int32_t>(list.size()) < n + 1) list.resize(n + 1);
    target = &list[n];
    Counts[t] = static_cast<uint16_t>(n + 1);
  }
  *target = TGridEntry{ItemId, Value, Durability, State, static_cast<uint8_t>(Available(State) ? 1 : 3), 1, Mode};
  UpdateBar(t);
}

// Adds an available, visible item: State is 0 whether a free entry is reused or a new one
// appended.
void TMarn_Grid::AppendItem(int32_t Tab, uint16_t ItemId, uint16_t Value, uint8_t Durability, uint8_t Movable) {
  if (Tab < 1 || Tab > TabCount) return;
  const int32_t t = Tab - 1;
  if (!ValidTab(t)) return;
  if (FillFirstFree(t, ItemId, Value, Durability, 0, Movable)) return;
  auto& list = Lists[t];
  TGridEntry e;
  e.ItemId = ItemId;
  e.Value = Value;
  e.Durability = Durability;
  e.Show = 1;
  e.Movable = Movable;
  list.push_back(e);
  Counts[t] = static_cast<uint16_t>(list.size());
  if (t == Id) UpdateBar(t);
}

// The lists are asked in order, so a kind found in two of them goes to the lower tab.
int32_t TMarn_Grid::TabOfKind(uint16_t ItemId) {
  const Item3Record* r = FindItemRecord(ItemId);
  if (r == nullptr) return 0;
  if (IsItemKindOfList1(r->Kind)) return 1;
  if (IsItemKindOfList2(r->Kind)) return 2;
  if (IsItemKindOfList3(r->Kind)) return 3;
  if (IsItemKindOfList4(r->Kind)) return 4;
  return 0;
}

// The state argument is not used: AppendItem stores the item with State 0. Nothing is added when
// the kind has no tab.
void TMarn_Grid::AddItemByKind(uint16_t ItemId, uint16_t Value, uint8_t Durability, uint8_t, uint8_t Movable) {
  const int32_t tab = TabOfKind(ItemId);
  if (tab != 0) AppendItem(tab, ItemId, Value, Durability, Movable);
}

// Works on the current tab. Without Force a free entry wins over Index: if entry 2 is free, an
// item aimed at entry 4 lands in 2. With Force the entry at Index is overwritten whatever it
// holds, which is how CellDrop swaps.
void TMarn_Grid::PlaceItemAt(uint16_t ItemId, uint16_t Value, uint8_t Durability, uint8_t State, uint8_t Movable,
                             int32_t Index, bool Force) {
  const int32_t t = Id;
  if (!ValidTab(t)) return;
  if (!Force && FillFirstFree(t, ItemId, Value, Durability, State, Movable)) return;
  auto& list = Lists[t];
  TGridEntry* e;
  if (Index < 0 || Index >= static_cast<int32_t>(list.size())) {
    list.emplace_back();
    e = &list.back();
    Counts[t] = static_cast<uint16_t>(list.size());
    UpdateBar(t);
  } else {
    e = &list[Index];
  }
  e->ItemId = ItemId;
  e->Value = Value;
  e->Durability = Durability;
  e->State = State;
  e->Show = 1;
  e->Movable = Movable;
}

// Frees the entry but keeps the list's length, so the indexes of the others stay valid. Index -1
// takes the first match; a given index is cleared only if its entry still has the same item, value
// and durability.
void TMarn_Grid::RemoveItem(uint16_t ItemId, uint16_t Value, uint8_t Durability, int32_t Tab, int32_t Index) {
  const int32_t t = Tab - 1;
  if (!ValidTab(t)) return;
  auto& list = Lists[t];
  auto matches = [&](const TGridEntry& e) {
    return e.ItemId == ItemId && e.Value == Value && e.Durability == Durability;
  };
  TGridEntry* found = nullptr;
  if (Index == -1) {
    for (auto& e : list)
      if (matches(e)) {
        found = &e;
        break;
      }
  } else if (Index >= 0 && Index < static_cast<int32_t>(list.size()) && matches(list[Index])) {
    found = &list[Index];
  }
  if (found == nullptr) return;
  found->ItemId = 0;
  found->Value = 0;
  found->Durability = 0;
  found->Show = 0;
  found->Movable = 0;
}

void TMarn_Grid::RemoveItems(uint16_t ItemId, uint16_t Value, uint8_t Durability, int32_t Count) {
  const int32_t tab = TabOfKind(ItemId);
  if (tab == 0) return;
  for (int32_t k = 0; k < Count; ++k) RemoveItem(ItemId, Value, Durability, tab, -1);
}

void TMarn_Grid::MoveAllItems(int32_t Tab, TMarn_Grid* Target) {
  const int32_t t = Tab - 1;
  if (!ValidTab(t) || Target == nullptr) return;
  for (size_t j = 0; j < Lists[t].size(); ++j) {
    // Copied first, because RemoveItem zeroes the entry before the values go to Target.
    const TGridEntry e = Lists[t][j];
    if (e.ItemId == 0) continue;
    RemoveItem(e.ItemId, e.Value, e.Durability, Tab, static_cast<int32_t>(j));
    Target->AddItemByKind(e.ItemId, e.Value, e.Durability, e.State, 1);
  }
}

void TMarn_Grid::ScrollDownBy(uint8_t N) {
  if (ScrollBar == nullptr) return;
  for (int32_t k = 0; k < N; ++k) ScrollBar->ScrollDown();
}

// Exchange sort by ascending item number within each tab, free entries last: {0, 7, 3} becomes {7,
// 0, 3}, {3, 0, 7} and then {3, 7, 0}. An entry in State 17 gives up its place to whichever entry
// it is compared with next.
void TMarn_Grid::SortItems() {
  for (size_t t = 0; t < Lists.size() && t < Counts.size(); ++t) {
    auto& list = Lists[t];
    const size_t n = std::min<size_t>(Counts[t], list.size());
    for (size_t j = 0; j < n; ++j)
      for (size_t k = j + 1; k < n; ++k) {
        const TGridEntry& a = list[j];
        const TGridEntry& b = list[k];
        if (a.ItemId == 0 || a.State == 17 || (b.ItemId != 0 && b.ItemId < a.ItemId)) std::swap(list[j], list[k]);
      }
  }
}

void TMarn_Grid::TabClick() {
  if (Parent == nullptr) return;
  const int32_t pressed = Parent->Id;
  if (pressed < 0 || pressed >= kShownTabs || pressed >= static_cast<int32_t>(Tabs.size())) return;
  for (int32_t i = 0; i < static_cast<int32_t>(Tabs.size()) && i < kShownTabs; ++i)
    Tabs[i]->SetSelected(i == pressed ? 1 : 0);
  Id = pressed;
  if (ScrollBar == nullptr) return;
  // Brings back the row this tab was left at. Draw writes FirstRow, and none runs between these
  // steps, so the remembered value survives the reset. The bar gets the tab's row count first and
  // then steps down, 3 times for row 3.
  ScrollBar->TopRow = 0;
  ScrollBar->ScrollToTop();
  UpdateBar(pressed);
  if (pressed < static_cast<int32_t>(FirstRow.size()))
    ScrollDownBy(static_cast<uint8_t>(std::clamp(FirstRow[pressed], 0, 255)));
}

// --- Grid: drawing ---------------------------------------------------------------------

void TMarn_Grid::Draw() {
  if (!Visible) return;
  if (Picture != -1) {
    const TPoint o = ParentOrigin();
    WidgetCanvas().DrawPicture(Picture, o.X + Left, o.Y + Top, true);
  }
  if (ScrollBar != nullptr) {
    // This is how scrolling reaches the cells, which read FirstRow in EntryIndex, and how the row
    // survives a change of tab.
    if (Id >= 0 && Id < static_cast<int32_t>(FirstRow.size())) FirstRow[Id] = ScrollBar->TopRow;
    ScrollBar->Draw();
  }
}

void TMarn_Grid::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  // Again over its overlapping neighbours, which the window painted as its own children.
  if (Id >= 0 && Id < static_cast<int32_t>(Tabs.size())) Tabs[Id]->Paint(Manager);
  for (auto& col : Cells)
    for (TMarn_GridImage* cell : col) cell->Paint(Manager);
}

// --- Grid: drag and drop -------------------------------------------------------------------

void TMarn_Grid::CellDrop(Tvr_GrBasic* Source, void* Target) {
  // Runs on the source grid. The refusals come before the first change, so a drop that is turned
  // down leaves both grids as they were, apart from what the callbacks do.
  if (NoDragOut) return;
  auto* src = dynamic_cast<TMarn_GridImage*>(Source);
  auto* dst = dynamic_cast<TMarn_GridImage*>(Tvr_GrBasic::FromObject(Target));
  if (src == nullptr || dst == nullptr || src->Grid() != this) return;
  TMarn_Grid* T = dst->Grid();
  if (T == this) return;
  // Two sorted grids trade only between the same tabs, as the item's kind fixes its tab on both
  // sides.
  if (SortByKind && T->SortByKind && Id != T->Id) return;

  const int32_t d = src->EntryIndex();
  const int32_t t = dst->EntryIndex();
  const TGridEntry* se = Entry(Id, d);
  if (se == nullptr) return;
  const TGridEntry item = *se;
  // An item does not enter a grid of the mode it was loaded under: OriginMode 1 is refused by a
  // target with Mode 1.
  if (item.Movable == 0 || item.OriginMode == T->Mode) return;

  // The callbacks may change either grid: entries are looked up again after them.
  auto clearSource = [&](uint8_t Show) {
    if (TGridEntry* e = Entry(Id, d)) {
      e->ItemId = 0;
      e->Value = 0;
      e->Durability = 0;
      e->State = 0;
      e->Movable = 0;
      // Show 3 marks a place whose item has moved away; Show 0 also forgets the origin, leaving a
      // plain free entry.
      e->Show = Show;
      if (Show == 0) e->OriginMode = 0;
    }
  };

  // Plain move. The first refusal ends the drop, and an unset callback agrees. OnDropQuery gets
  // the target index and this grid's Caption, OnSlotDrop the source index and the target's
  // Caption.
  if (dst->Empty) {
    if (T->OnCanDrop && !T->OnCanDrop(item.ItemId, T->Id)) return;
    if (T->OnDropQuery && !T->OnDropQuery(item.ItemId, item.Value, item.Durability, 0, t, Caption)) return;
    if (T->OnSlotDrop && !T->OnSlotDrop(item.ItemId, item.Value, item.Durability, 0, d, T->Caption)) return;
    if (T->SortByKind)
      T->AddItemByKind(item.ItemId, item.Value, item.Durability, item.State, 1);
    else
      T->PlaceItemAt(item.ItemId, item.Value, item.Durability, item.State, 1, t, false);
    clearSource(3);
    return;
  }

  // Occupied cell: a swap also takes an item out of the target, so the target's NoDragOut counts
  // here too.
  if (T->NoDragOut || T->NoSwap) return;
  const TGridEntry* te = T->Entry(T->Id, t);
  if (te == nullptr || te->Movable == 0) return;
  if (T->OnCanDrop && !T->OnCanDrop(item.ItemId, T->Id)) return;
  te = T->Entry(T->Id, t);
  if (te == nullptr) return;
  const TGridEntry displaced = *te;
  if (T->OnSwapOutQuery &&
      !T->OnSwapOutQuery(displaced.ItemId, displaced.Value, displaced.Durability, 1, t, std::string()))
    return;
  if (T->OnDropQuery && !T->OnDropQuery(item.ItemId, item.Value, item.Durability, 1, t, Caption)) return;
  if (T->OnSlotDrop && !T->OnSlotDrop(item.ItemId, item.Value, item.Durability, 0, d, T->Caption)) return;
  // A sorted target displaces nothing: the item joins its kind's tab and the occupied cell keeps
  // its own.
  if (T->SortByKind) {
    T->AddItemByKind(item.ItemId, item.Value, item.Durability, item.State, 1);
    clearSource(3);
    return;
  }
  T->PlaceItemAt(item.ItemId, item.Value, item.Durability, item.State, 1, t, true);
  if (SortByKind) {
    // Added before the source is cleared: until then entry d is not free, so the displaced item
    // cannot land in it and be wiped by clearSource.
    AddItemByKind(displaced.ItemId, displaced.Value, displaced.Durability, displaced.State, 1);
    clearSource(0);
  } else if (TGridEntry* e = Entry(Id, d)) {
    // An unsorted source takes the displaced item in the very entry the dragged one left.
    e->ItemId = displaced.ItemId;
    e->Value = displaced.Value;
    e->Durability = displaced.Durability;
    e->State = displaced.State;
    e->Show = 1;
    e->Movable = 1;
  }
}

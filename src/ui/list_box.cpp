/*
 * Shows text lines as rows, marks the hovered and the selected one, and reports clicks through
 * OnSelect. Painting and hit testing both start from RowOrigin and size a row with RowArea, so
 * what is drawn and what can be clicked share one geometry. The scrolling variant asks its bar for
 * the first row and the number of visible rows each time it paints or takes a click. The bar is a
 * sibling in the same window, not a child, so the list has to pass on changes of bounds, row
 * height, visibility and item count.
 */
#include "ui/list_box.h"

#include <algorithm>

#include "ui/button.h"
#include "ui/markup_text.h"
#include "ui/marn_scroll_bar.h"
#include "ui/menu_handler.h"
#include "ui/scroll_bar.h"
#include "ui/widget_canvas.h"

// ---------------------------------------------------------------------------
// Tvr_ListBox

Tvr_ListBox::Tvr_ListBox(Tvr_GrBasic* AParent) : Tvr_GrBasic(AParent) {
  Init();
}

Tvr_ListBox::Tvr_ListBox(Detached) : Tvr_GrBasic(nullptr) {}

void Tvr_ListBox::Init() {
  SetBounds(0, 0, 50, 50);
  AutoSize = HoverHighlight = Selectable = 1;
  SetFontSize(0);
  Items.clear();
  Selected = -1;
}

Tvr_ListBox* Tvr_ListBox::SetFontSize(uint8_t Size) {
  FontSize = Size;
  TFontCell cell{CharWidth, CharHeight};
  FontCellSize(Size, cell);
  CharWidth = cell.Width;
  CharHeight = cell.Height;
  return this;
}

// The selection is dropped without calling OnSelect, and a size grown by AddItem is not taken
// back.
void Tvr_ListBox::Clear() {
  Items.clear();
  Selected = -1;
}

void Tvr_ListBox::AddItem(const std::string& Line) {
  Items.push_back(Line);
  if (AutoSize) {
    // Three lines in font 0 take the initial height of 50 to 110, and a 10-byte line asks for a
    // width of 96. The width never shrinks for a shorter line.
    Height = Height + CharHeight + 5;
    Width = std::max(Width, static_cast<int32_t>(Line.size()) * CharWidth + 16);
  }
}

TPoint Tvr_ListBox::RowOrigin() const {
  const TPoint o = ParentOrigin();
  return TPoint{o.X + Left + 20, o.Y + Top + 10};
}

// The width follows the byte length, so a click to the right of the text misses the row. A
// double-byte character counts as two cells.
TRect Tvr_ListBox::RowArea(int32_t Y, int32_t RowHeight, size_t Length) const {
  const int32_t bx = RowOrigin().X;
  return TRect{bx, Y, bx + static_cast<int32_t>(Length) * CharWidth, Y + RowHeight};
}

void Tvr_ListBox::FireSelect() {
  // Calling an empty std::function would throw, so a list without a handler is skipped.
  if (OnSelect) OnSelect(Selected);
}

void Tvr_ListBox::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  const int32_t by = RowOrigin().Y;
  for (size_t i = 0; i < Items.size(); ++i) {
    if (RowArea(by + static_cast<int32_t>(i) * CharHeight, CharHeight, Items[i].size()).Contains(X, Y)) {
      Selected = static_cast<int32_t>(i);
      break;
    }
  }
  // The handler must accept -1: that is what it gets when a click misses every row before anything
  // was selected. A later miss repeats the old index.
  FireSelect();
}

void Tvr_ListBox::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.FillRect(ScreenRect(), 0x07E0);
  const TPoint b = RowOrigin();
  for (size_t i = 0; i < Items.size(); ++i) {
    // The selected row is left out here and drawn after the loop with an opaque background, so it
    // never shows the hover colours.
    if (static_cast<int32_t>(i) == Selected) continue;
    const int32_t y = b.Y + static_cast<int32_t>(i) * CharHeight;
    const bool over = RowArea(y, CharHeight, Items[i].size()).Contains(Manager.FMouseX, Manager.FMouseY);
    c.DrawText(FontSize, b.X, y, 0, over ? 0x07E0 : 0xF800, over ? 0xF800 : 0, Width, CharHeight, Items[i], true);
  }
  // Selected is a public field and may not match Items, so it is checked before it is used as an
  // index.
  if (Selected >= 0 && Selected < static_cast<int32_t>(Items.size()))
    c.DrawText(FontSize, b.X, b.Y + Selected * CharHeight, 0, 0xFFE0, 0x001F, Width, CharHeight,
               Items[static_cast<size_t>(Selected)], false);
  if (MouseInRect(Manager)) ClaimHover(Manager);
}

// ---------------------------------------------------------------------------
// TScrollListBox

TScrollListBox::TScrollListBox(Tvr_GrBasic* AParent) : Tvr_ListBox(Detached{}) {
  // The bar's pieces are earlier children of the window than the list, so
  // they lie above it for drawing and for the mouse.
  ScrollBar = new TMarn_ScrollBar(AParent);
  if (AParent) AParent->AddChild(this);
  // Runs here and not in the base constructor because only now do its virtual calls to SetBounds
  // and SetFontSize reach this class and set up the bar. It also switches AutoSize on, so the
  // assignment below has to follow it.
  Init();
  // The rows scroll inside the bounds the window gives and the bar covers
  // their right edge: growing with every line would spread the list, a hit
  // target above the window's later controls, over the buttons below it.
  AutoSize = 0;
}

// Works in the parent's coordinates, which list and bar share. With Left 10, Width 200 and a track
// 16 wide the bar starts at 194 and ends with the list at 210.
void TScrollListBox::PlaceBar() {
  const int32_t w = ScrollBar->TrackWidth;
  ScrollBar->SetBounds(Left + Width - w, Top, w, Height);
}

void TScrollListBox::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  // The base call comes first because PlaceBar reads the new bounds.
  Tvr_ListBox::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (ScrollBar) PlaceBar();
}

Tvr_ListBox* TScrollListBox::SetFontSize(uint8_t Size) {
  Tvr_ListBox::SetFontSize(Size);
  if (ScrollBar) {
    ScrollBar->RowHeight = static_cast<uint8_t>(RowHeight());
    PlaceBar();
  }
  return this;
}

// The bar holds the row height in 8 bits, so CharHeight plus Value has to stay within 0 to 255 or
// list and bar would disagree.
void TScrollListBox::SetLineSpacing(int32_t Value) {
  LineSpacing = Value;
  ScrollBar->RowHeight = static_cast<uint8_t>(RowHeight());
  PlaceBar();
}

void TScrollListBox::AddItem(const std::string& Line) {
  Tvr_ListBox::AddItem(Line);
  // The bar is given the index of the last item, not the number of items: the first line added
  // passes 0.
  ScrollBar->SetItemCount(static_cast<int32_t>(Items.size()) - 1);
}

void TScrollListBox::Clear() {
  Tvr_ListBox::Clear();
  if (ScrollBar) ScrollBar->ScrollToTop();
}

void TScrollListBox::SetVisible(bool Value) {
  Tvr_ListBox::SetVisible(Value);
  // The bar is not a child of the list, so it has to be told separately.
  ScrollBar->SetVisible(Value);
}

void TScrollListBox::SetTrackStyle(const std::string& Name, uint16_t W, uint16_t H) {
  ScrollBar->SetTrackPicture(Name);
  ScrollBar->TrackWidth = W;
  ScrollBar->TrackPictureHeight = H;
  // Has to follow the new TrackWidth, from which PlaceBar takes the bar's width. H describes the
  // picture only; the bar stays as high as the list.
  PlaceBar();
}

void TScrollListBox::SetDownButtonStyle(const std::string& Name, uint16_t W, uint16_t H) {
  ScrollBar->SetDownPicture(Name);
  ScrollBar->DownButton->SetWidth(W);
  ScrollBar->DownButton->SetHeight(H);
}

void TScrollListBox::SetUpButtonStyle(const std::string& Name, uint16_t W, uint16_t H) {
  ScrollBar->SetUpPicture(Name);
  ScrollBar->UpButton->SetWidth(W);
  ScrollBar->UpButton->SetHeight(H);
}

void TScrollListBox::SetThumbStyle(const std::string& Name, uint16_t W, uint16_t H) {
  ScrollBar->SetThumbPicture(Name);
  ScrollBar->Thumb->SetWidth(W);
  ScrollBar->Thumb->SetHeight(H);
}

int32_t TScrollListBox::TopRow() const {
  return ScrollBar->TopRow;
}

void TScrollListBox::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  if (!Selectable) return;
  const int32_t t = ScrollBar->TopRow, v = ScrollBar->VisibleRows, rh = RowHeight();
  const int32_t by = RowOrigin().Y;
  // Row VisibleRows itself is included, so TopRow 5 with VisibleRows 3 covers items 5 to 8. The
  // tests on t + r keep the index inside Items whatever the bar reports. Paint walks the same
  // rows.
  for (int32_t r = 0; r <= v && t + r >= 0 && t + r < static_cast<int32_t>(Items.size()); ++r) {
    if (RowArea(by + r * rh, rh, Items[static_cast<size_t>(t + r)].size()).Contains(X, Y)) {
      Selected = t + r;
      break;
    }
  }
  FireSelect();
}

void TScrollListBox::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Tvr_WidgetCanvas& c = WidgetCanvas();
  const int32_t t = ScrollBar->TopRow, v = ScrollBar->VisibleRows, rh = RowHeight();
  const TPoint b = RowOrigin();
  std::string plain;
  for (int32_t r = 0; r <= v && t + r >= 0 && t + r < static_cast<int32_t>(Items.size()); ++r) {
    if (t + r == Selected) continue;
    const std::string& line = Items[static_cast<size_t>(t + r)];
    const int32_t y = b.Y + r * rh;
    DrawMarkupText(b.X, y, Width, TextColor, 0, FontSize, line);
    if (HoverHighlight) {
      // The hover text is drawn over the coloured line, without its markup, so that the hover area
      // and the text match what is visible.
      StripMarkup(line, plain);
      if (RowArea(y, rh, plain.size()).Contains(Manager.FMouseX, Manager.FMouseY))
        c.DrawText(FontSize, b.X, y, 0, HoverTextColor, HoverBackColor, Width, CharHeight, plain, true);
    }
  }
  // Row of the selection within the window: item 7 with TopRow 5 lands on row 2. A selection
  // scrolled out of view gives a value below 0 or above v and is not drawn.
  const int32_t s = Selected - t;
  if (Selected >= 0 && Selected < static_cast<int32_t>(Items.size()) && s >= 0 && s <= v) {
    StripMarkup(Items[static_cast<size_t>(Selected)], plain);
    c.DrawText(FontSize, b.X, b.Y + s * rh, 0, SelectedTextColor, SelectedBackColor, Width, CharHeight, plain, false);
  }
  const TPoint o = ParentOrigin();
  // Stops short of the bar's width, so the list does not claim the hover over the bar.
  const TRect area{o.X + Left, o.Y + Top, o.X + Left + Width - ScrollBar->Width, o.Y + Top + Height};
  if (area.Contains(Manager.FMouseX, Manager.FMouseY)) ClaimHover(Manager);
}

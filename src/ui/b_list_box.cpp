/*
 * Draws short text rows over a background picture and keeps a scroll thumb and the first shown row
 * in step. Count says how many rows are in use, while Entries may hold more, blank ones waiting to
 * be filled. TopIndex and the thumb's Top express one position: scrolling sets TopIndex and
 * derives the thumb, dragging moves the thumb and derives TopIndex. The parts lie in the parent's
 * coordinates and the row rectangles in the list's own, so mouse tests have to bring both into one
 * system. Dragging and hover reports are driven by painting.
 */
#include "ui/b_list_box.h"

#include <cmath>

#include "ui/b_image.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "ui/widget_colours.h"

namespace {
constexpr size_t kMaxRowTextBytes = 30;
constexpr int32_t kRowPixels = 16;
using widget_colour::kDarkText;
constexpr uint16_t kSelectedBack = 2047;
}  // namespace

TB_ListBox::TB_ListBox(Tvr_GrBasic* AParent) : Tvr_GrBasic(AParent) {
  Enabled = 1;
  ShowHint = 0;
  UpButton = new Tvr_Button(AParent);
  DownButton = new Tvr_Button(AParent);
  Thumb = new TB_Image(AParent);
  Track = new TB_Image(AParent);
  // The background comes first because the parts are placed relative to the list's Left and Top.
  // SetTrack then lays the rows out again, since their right edge depends on the track.
  SetBackground("lote02", Bounds(0, 0, 263, 312));
  SetUpButton("ash013", Bounds(245, 7, 12, 12));
  SetTrack("ash011", Bounds(246, 7, 10, 296));
  SetThumb("tel006", Bounds(246, 19, 10, 10));
  SetDownButton("ash014", Bounds(245, 293, 12, 12));
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton->OnClick = [this] { ScrollDown(); };
  Track->OnMouseDown = [this](int32_t, int32_t) { TrackClick(); };
  Thumb->OnMouseDown = [this](int32_t, int32_t) { ThumbDown(); };
  Thumb->OnMouseUp = [this](int32_t, int32_t) { ThumbUp(); };
}

// --- Entries ---------------------------------------------------------------------------

int32_t TB_ListBox::AddItem(const std::string& Text) {
  // The entry starts unselected and with colour 0, so a mark or colour given to a reserved slot
  // beforehand is replaced.
  TListEntry e{Text.substr(0, kMaxRowTextBytes), 0, 0};
  const int32_t index = static_cast<int32_t>(Count);
  if (Count < static_cast<int64_t>(Entries.size()))
    Entries[index] = e;
  else
    Entries.push_back(e);
  ++Count;
  // TopIndex is unchanged, but more entries shorten the thumb's step per row, so it has to be
  // placed again.
  ThumbFromTop();
  return index;
}

void TB_ListBox::Clear() {
  Count = 0;
  TopIndex = 0;
  Entries.clear();
  // Set directly, because ThumbFromTop returns early for fewer than two entries and would leave
  // the thumb where it was.
  Thumb->Top = UpBottom();
}

void TB_ListBox::Reserve(int32_t N) {
  // With Count at 0 the blanks are neither drawn nor hit until AddItem counts them in.
  Count = 0;
  Entries.assign(N > 0 ? N : 0, TListEntry{});
}

void TB_ListBox::DeleteItem(int32_t Index) {
  if (Index < 0 || Index >= Count || Index >= static_cast<int32_t>(Entries.size())) return;
  Entries.erase(Entries.begin() + Index);
  --Count;
  // Drops reserved blanks as well: after Reserve(10), three adds and one deletion, two entries
  // remain and the next AddItem appends.
  Entries.resize(Count);
}

TListEntry TB_ListBox::GetEntry(int32_t Index) const {
  if (Index < 0 || Index >= static_cast<int32_t>(Entries.size())) return {};
  return Entries[Index];
}

void TB_ListBox::SetEntry(int32_t Index, const TListEntry& Entry) {
  if (Index < 0 || Index >= static_cast<int32_t>(Entries.size())) return;
  Entries[Index] = Entry;
  Entries[Index].Text.resize(std::min(Entry.Text.size(), kMaxRowTextBytes));
}

void TB_ListBox::SetItemText(int32_t Index, const std::string& Text) {
  if (Index < 0 || Index >= static_cast<int32_t>(Entries.size())) return;
  Entries[Index].Text = Text.substr(0, kMaxRowTextBytes);
}

void TB_ListBox::SetItemColor(int32_t Index, uint16_t Color) {
  if (Index < 0 || Index >= static_cast<int32_t>(Entries.size())) return;
  Entries[Index].Color = Color;
}

// --- Layout --------------------------------------------------------------------------------

void TB_ListBox::SetPart(Tvr_GrBasic* Part, const std::string& Name, const TRect& R) {
  Part->Picture = Name.empty() ? -1 : WidgetCanvas().PictureId(Name);
  Part->SetBounds(Left + R.Left, Top + R.Top, R.Width(), R.Height());
}

void TB_ListBox::SetBackground(const std::string& Name, const TRect& R) {
  Picture = Name.empty() ? -1 : WidgetCanvas().PictureId(Name);
  Tvr_GrBasic::SetBounds(R.Left, R.Top, R.Width(), R.Height());
  LayoutRows();
}

void TB_ListBox::SetUpButton(const std::string& Name, const TRect& R) {
  SetPart(UpButton, Name, R);
}
void TB_ListBox::SetDownButton(const std::string& Name, const TRect& R) {
  SetPart(DownButton, Name, R);
}
void TB_ListBox::SetThumb(const std::string& Name, const TRect& R) {
  SetPart(Thumb, Name, R);
}

void TB_ListBox::SetTrack(const std::string& Name, const TRect& R) {
  SetPart(Track, Name, R);
  LayoutRows();
}

void TB_ListBox::LayoutRows() {
  if (Track == nullptr) return;  // before the parts exist
  // Only whole rows count: the default height of 312 with margins of 10 gives 292 / 16, so 18
  // rows. With the track at 246 they run from x 10 to 236.
  const uint8_t rows = static_cast<uint8_t>((Height - 2 * Margin) / kRowPixels);
  RowRects.clear();
  for (int32_t i = 0; i < rows; ++i)
    RowRects.push_back(
        TRect{Margin, Margin + kRowPixels * i, Track->Left - Left - Margin, Margin + kRowPixels * i + kRowPixels});
}

void TB_ListBox::MoveTo(int32_t X, int32_t Y) {
  Left = X;
  Top = Y;
  for (Tvr_GrBasic* part : {static_cast<Tvr_GrBasic*>(UpButton), static_cast<Tvr_GrBasic*>(DownButton),
                            static_cast<Tvr_GrBasic*>(Thumb), static_cast<Tvr_GrBasic*>(Track)}) {
    // The parts are shifted by X and Y, not set to them, so repeated calls add up. The row
    // rectangles count from the list's own corner and need no change.
    part->Left += X;
    part->Top += Y;
  }
}

// --- Scrolling ---------------------------------------------------------------------------------

int32_t TB_ListBox::UpBottom() const {
  return UpButton->Top + UpButton->Height;
}
// The pixels the thumb's top can move between the two buttons. In the default layout that is 293 -
// 19 - 10 = 264.
int32_t TB_ListBox::Travel() const {
  return DownButton->Top - UpBottom() - Thumb->Height;
}

// Spreads the travel over the possible first rows. With 40 entries, 18 rows and a travel of 264
// the step is 264 / 22 = 12, so TopIndex 5 puts the thumb at 19 + 60 = 79. When all entries fit,
// the thumb is left alone.
void TB_ListBox::ThumbFromTop() {
  const int64_t rows = RowCount();
  if (Count < 2 || rows >= Count) return;
  const double step = double(Travel()) / double(Count - rows);
  Thumb->Top = UpBottom() + static_cast<int32_t>(std::nearbyint(double(TopIndex) * step));
}

// The inverse of ThumbFromTop: in the same layout a thumb at 79 gives 22 * 60 / 264 = 5. The
// result is rounded to a whole row, and a negative one, from a list shorter than its rows, becomes
// 0.
void TB_ListBox::TopFromThumb() {
  const int32_t travel = Travel();
  // No travel, no position to read (the thumb fills the column).
  if (Count < 2 || travel <= 0 || Thumb->Top < UpBottom()) return;
  const double t = std::nearbyint(double(Count - RowCount()) * (Thumb->Top - UpBottom()) / travel);
  TopIndex = t < 0 ? 0 : static_cast<uint32_t>(t);
}

// Index is taken without a range check, so callers have to bound it themselves.
void TB_ListBox::SetTopIndex(uint32_t Index) {
  TopIndex = Index;
  ThumbFromTop();
}

void TB_ListBox::ScrollUp() {
  if (TopIndex > 0) SetTopIndex(TopIndex - 1);
}

void TB_ListBox::ScrollDown() {
  if (Count >= 1 && int64_t{TopIndex} < Count - RowCount()) SetTopIndex(TopIndex + 1);
}

void TB_ListBox::TrackClick() {
  if (Count < 2) return;
  const int32_t my = MenuHandler ? MenuHandler->FMouseY : 0;
  const int32_t pt = Parent ? Parent->Top : 0;
  const uint32_t rows = static_cast<uint32_t>(RowCount());
  if (my - pt < Thumb->Top) {
    // TopIndex is unsigned: comparing before subtracting makes the first page stop at 0 instead of
    // wrapping round.
    SetTopIndex(TopIndex <= rows ? 0 : TopIndex - rows);
    return;
  }
  // Two pages down, as the players know it.
  const int64_t t = int64_t{TopIndex} + 2 * int64_t{rows};
  SetTopIndex(static_cast<uint32_t>(t < Count ? t : Count - rows));
}

void TB_ListBox::ThumbDown() {
  ThumbDragging = 1;
  const int32_t my = MenuHandler ? MenuHandler->FMouseY : 0;
  // Keeps the thumb from jumping to the mouse on a press. With the parent's Top at 100, the list's
  // at 40, the thumb's at 100 and the mouse at 300, the grab is 60; moving the mouse to 310 then
  // gives 310 - 60 - 100 - 40 = 110 in Paint.
  ThumbGrab = my - (Parent ? Parent->Top : 0) - Top - Thumb->Top;
}

void TB_ListBox::ThumbUp() {
  ThumbDragging = 0;
}

void TB_ListBox::SetVisible(bool Value) {
  // The window's hide takes the focus from the thumb, so its release is
  // lost: a drag left on would make the thumb follow the mouse once the
  // window is shown again.
  if (!Value) ThumbDragging = 0;
  Tvr_GrBasic::SetVisible(Value);
}

// --- Input -----------------------------------------------------------------------------------------

int32_t TB_ListBox::RowAt(int32_t X, int32_t Y) const {
  const int32_t px = X - (Parent ? Parent->Left : 0) - Left;
  const int32_t py = Y - (Parent ? Parent->Top : 0) - Top;
  // Stopping at Count makes the empty space below the last entry a miss, even where a row
  // rectangle exists.
  for (int32_t i = 0; i < RowCount() && int64_t{TopIndex} + i < Count; ++i)
    if (RowRects[i].Contains(px, py)) return static_cast<int32_t>(TopIndex + i);
  return -1;
}

void TB_ListBox::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  if (!Enabled || Count <= 0) return;
  ClickHit = 0;
  const int32_t n = RowAt(X, Y);
  if (n >= 0) {
    ClickHit = 1;
    // The row handler runs before the mark and SelectedIndex change, so it still sees the previous
    // selection. OnLeftDown comes after both and is also called for a press that hit no row.
    if (OnRowClick) OnRowClick(n);
    MarkRow(n);
    SelectedIndex = n;
  }
  if (OnLeftDown) OnLeftDown();
}

// Mode 0 keeps at most one row marked, and mode 1 toggles the clicked row alone; other modes
// change nothing. The upper bound is checked again because OnRowClick may have shortened the list
// just before.
void TB_ListBox::MarkRow(int32_t Index) {
  if (Index >= static_cast<int32_t>(Entries.size())) return;
  if (SelectMode == 0) {
    // Read before the marks are cleared, so that clicking the selected row deselects it.
    const uint8_t flipped = Entries[Index].Selected ? 0 : 1;
    for (auto& e : Entries) e.Selected = 0;
    Entries[Index].Selected = flipped;
  } else if (SelectMode == 1) {
    Entries[Index].Selected = Entries[Index].Selected ? 0 : 1;
  }
}

void TB_ListBox::RightButtonDown(TShiftState, int32_t X, int32_t Y) {
  if (!Enabled || Count <= 0) return;
  const int32_t n = RowAt(X, Y);
  if (n >= 0 && OnRowRightClick) OnRowRightClick(n);
  if (OnRightDown) OnRightDown();
}

void TB_ListBox::DblClick() {
  // ClickHit comes from the latest left press the list handled, so a double click beside the rows
  // is not reported.
  if (Enabled && ClickHit && OnDblClick) OnDblClick();
}

// --- Drawing -----------------------------------------------------------------------------------------

void TB_ListBox::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  const TPoint o = ParentOrigin();
  c.DrawPictureRect(Picture, o.X + Left, o.Y + Top, TRect{0, 0, Width, Height}, true);
  RowHovered = 0;
  if (RowRects.empty() || Count == 0) return;
  const int32_t w = RowRects[0].Width();
  const int32_t fit = w / 8;
  const int32_t ox = (Parent ? Parent->Left : 0) + Left;
  const int32_t oy = (Parent ? Parent->Top : 0) + Top;
  const int32_t mx = MenuHandler ? MenuHandler->FMouseX : -1;
  const int32_t my = MenuHandler ? MenuHandler->FMouseY : -1;
  for (int32_t i = 0; i < RowCount(); ++i) {
    const int64_t e = int64_t{TopIndex} + i;
    // Both limits are needed: Count leaves out reserved blanks, and StoredRows keeps RowEntry
    // within what is really stored.
    if (e >= Count || e >= StoredRows()) break;
    const TListEntry entry = RowEntry(e);
    const uint16_t fore = entry.Color != 0 ? entry.Color : kDarkText;
    uint16_t back = entry.Selected ? kSelectedBack : 0;
    std::string text = entry.Text;
    if (static_cast<int32_t>(text.size()) > fit) {
      // Cut before the character that would cross the row's end.
      int32_t j = 1;
      while (j < fit) j += static_cast<uint8_t>(text[j - 1]) < 127 ? 1 : 2;
      // The loop takes a byte of 127 or more as the start of a two-byte character. For a fit of
      // 28, plain ASCII leaves j at 28 and keeps 27 bytes; two-byte characters leave j at 29 and
      // keep 28, which is 14 whole characters.
      text.resize(std::min<size_t>(j - 1, text.size()));
    }
    const TRect r = RowRects[i];
    const TRect screen{ox + r.Left, oy + r.Top, ox + r.Right, oy + r.Top + kRowPixels};
    if (HoverHighlight && screen.Contains(mx, my)) {
      back = HoverColor;
      if (OnHover) {
        // With a hover handler set, reaching a highlighted row ends a thumb drag, so Paint stops
        // moving the thumb.
        ThumbDragging = 0;
        OnHover(static_cast<int32_t>(e));
      }
      RowHovered = 1;
    }
    c.DrawText(0, screen.Left, screen.Top, 0, fore, back, w, kRowPixels, text, true);
  }
}

void TB_ListBox::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  // Depends on Draw having just set RowHovered. The handler is called on each such paint, not only
  // when the hover changes.
  if (!RowHovered && OnHover) OnHover(-1);
  if (MouseInRect(Manager)) ClaimHover(Manager);
  // The track is painted first so that the buttons and the thumb lie over it.
  for (Tvr_GrBasic* part : {static_cast<Tvr_GrBasic*>(Track), static_cast<Tvr_GrBasic*>(UpButton),
                            static_cast<Tvr_GrBasic*>(DownButton), static_cast<Tvr_GrBasic*>(Thumb)})
    part->Paint(Manager);
  // A drag is followed here by reading the mouse anew at each paint. Beyond either end the thumb
  // keeps its last place.
  if (ThumbDragging) {
    const int32_t y = Manager.FMouseY - ThumbGrab;
    const int32_t rel = y - (Parent ? Parent->Top : 0) - Top;
    // rel is the thumb's new Top: the grab offset carries the difference between the two origins.
    if (rel >= UpBottom() && rel <= DownButton->Top - Thumb->Height) Thumb->Top = rel;
    TopFromThumb();
  }
}

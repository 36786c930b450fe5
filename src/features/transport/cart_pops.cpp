/*
 * Draws two kinds of drop-down list and turns a click into a chosen row. Both take their row
 * geometry from RowTop, and RowAt serves Paint for the highlight and LeftButtonDown for the pick,
 * so the two agree on which row is under the mouse. The plain list holds its own texts; the
 * scrolling one reads a vector owned elsewhere and adds TopRow to get from a shown row to an
 * entry. FChosen is written before OnChoose runs, so the callback can read it.
 */
#include "features/transport/cart_pops.h"

#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/scroll_bar.h"
#include "ui/widget_canvas.h"

namespace {

constexpr int32_t kListWidth = 129;
constexpr int32_t kListHeight = 151;
constexpr int32_t kRowRight = 132;

// Row texts: the row under the mouse stands out.
void DrawRowText(int32_t X, int32_t Y, bool Hot, const std::string& Text) {
  WidgetCanvas().DrawText(0, X, Y, 0, Hot ? 0x07E0 : 0x001F, Hot ? 0xF800 : 0, 128, 15, Text, !Hot);
}

// Row 0 starts at Top + 10 and row 1 at Top + 30; a hit rectangle is 16 high, so the 4 pixels
// between rows belong to no row.
int32_t RowTop(int32_t Top, int32_t Row) {
  return Top + 10 + 20 * Row;
}

}  // namespace

// ---------------------------------------------------------------------------
// Plain lists

TMarn_CartRowPop::TMarn_CartRowPop(int32_t ALeft, int32_t ATop, int32_t TextInset, int32_t HitInset)
    : FTextInset(TextInset), FHitInset(HitInset) {
  Visible = 0;
  Tvr_GrBasic::SetBounds(ALeft, ATop, kListWidth, kListHeight);
  Picture = WidgetCanvas().PictureId("Ctg002");
}

TRect TMarn_CartRowPop::RowRect(int32_t Row) const {
  return Rect(Left + FHitInset, RowTop(Top, Row), Left + kRowRight, RowTop(Top, Row) + 16);
}

int32_t TMarn_CartRowPop::RowAt(int32_t X, int32_t Y) const {
  for (int32_t row = 0; row < static_cast<int32_t>(FItems.size()); ++row)
    if (RowRect(row).Contains(X, Y)) return row;
  return -1;
}

void TMarn_CartRowPop::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  WidgetCanvas().DrawPicture(Picture, Left, Top, false);
  const int32_t hot = RowAt(Manager.FMouseX, Manager.FMouseY);
  for (int32_t row = 0; row < static_cast<int32_t>(FItems.size()); ++row)
    DrawRowText(Left + FTextInset, RowTop(Top, row), row == hot, FItems[static_cast<size_t>(row)]);
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void TMarn_CartRowPop::LeftButtonDown(TShiftState, int32_t, int32_t) {
  if (!MenuHandler) return;
  const int32_t row = RowAt(MenuHandler->FMouseX, MenuHandler->FMouseY);
  if (row < 0) return;
  // Saved before the overwrite so the owner can undo a refused pick: with row 0 chosen, a click on
  // row 2 leaves FPrevious 0 and FChosen 2.
  FPrevious = FChosen;
  FChosen = row;
  if (OnChoose) OnChoose();
}

// ---------------------------------------------------------------------------
// Destination lists

TMarn_CartDestinationPop::TMarn_CartDestinationPop(int32_t ALeft, int32_t ATop, int32_t HitInset,
                                                   const std::vector<std::string>& Names)
    : FNames(Names), FHitInset(HitInset) {
  // FNames is a reference, so the caller's vector must outlive this list.
  Visible = 0;
  Tvr_GrBasic::SetBounds(ALeft, ATop, kListWidth, kListHeight);
  Picture = WidgetCanvas().PictureId("Ctg002");
  SetupScrollBar();
}

void TMarn_CartDestinationPop::SetupScrollBar() {
  TMarn_PopForm::SetupScrollBar();
  UseCarvedScrollBar(16, 2, 17, 20);
  FChosen = -1;
}

TRect TMarn_CartDestinationPop::RowRect(int32_t Row) const {
  return Rect(Left + FHitInset, RowTop(Top, Row), Left + kRowRight, RowTop(Top, Row) + 16);
}

// A shown row past the end of the names is no hit: with TopRow 5 and 8 names, rows from 3 on are
// skipped.
int32_t TMarn_CartDestinationPop::RowAt(int32_t X, int32_t Y) const {
  for (int32_t row = 0; row < ShownRows; ++row)
    if (TopRow + row < static_cast<int32_t>(FNames.size()) && RowRect(row).Contains(X, Y)) return row;
  return -1;
}

void TMarn_CartDestinationPop::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, false);
  // The two track pieces meet: with Height 151 the first takes 102 pixels from Top + 20, and the
  // second starts at Top + 122.
  c.DrawPictureRect(TrackPicture, Left + Width - 16, Top + 20, Rect(0, 0, 15, Height - 49), true);
  c.DrawPictureRect(TrackPicture, Left + Width - 16, Top + Height - 29, Rect(0, 190, 15, 200), true);
  const int32_t hot = RowAt(Manager.FMouseX, Manager.FMouseY);
  for (int32_t row = 0; row < ShownRows; ++row) {
    const int32_t index = TopRow + row;
    if (index < 0 || index >= static_cast<int32_t>(FNames.size())) break;
    DrawRowText(Left + 15, RowTop(Top, row), row == hot, FNames[static_cast<size_t>(index)]);
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void TMarn_CartDestinationPop::LeftButtonDown(TShiftState, int32_t, int32_t) {
  if (!MenuHandler) return;
  const int32_t row = RowAt(MenuHandler->FMouseX, MenuHandler->FMouseY);
  if (row < 0) return;
  // An index into FNames, not a screen row, so it stays right after scrolling: TopRow 3 and shown
  // row 2 give entry 5.
  FChosen = TopRow + row;
  if (OnChoose) OnChoose();
}

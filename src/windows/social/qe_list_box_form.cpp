/*
 * Scrolls, paints and picks from the phrase list, with FTopRow of the list box as the one state
 * that all of it shares. The arrow buttons change FTopRow and then call UpdateThumb to place the
 * thumb, while dragging the thumb goes the other way through ThumbMoved. Painting and hit testing
 * both count their rows from FTopRow. A click on a row hands its phrase to vr_GiveFlowerForm and
 * queues the list window to be hidden.
 */
#include "windows/social/qe_list_box_form.h"

#include "platform/gbk_text.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/scroll_bar.h"
#include "ui/widget_canvas.h"
#include "windows/social/flower_phrase_table.h"
#include "windows/social/qe_give_flower_form.h"

namespace phrase_list_detail {
constexpr int32_t kPhraseThumbMin = 17;
constexpr int32_t kPhraseThumbTravel = 50;
constexpr int32_t kPhraseRowsBelowTop = 3;

// The cut falls on a GBK character boundary, so a two-byte character is never split. Paint and
// RowClickBox both use it and so agree on how much of a line is shown.
std::string PhraseHead(const std::string& Line, int32_t Bytes) {
  return Line.substr(0, vd::GbkCutPoint(Line, static_cast<size_t>(Bytes)));
}
}  // namespace phrase_list_detail

Tqe_ListBox::Tqe_ListBox(Tvr_GrBasic* AParent) : Tvr_ListBox(AParent) {
  AutoSize = 0;
  Enabled = 1;
  Visible = 1;
}

// A top row left from a longer list could lie past the end of the next one, and Paint would then
// draw no line.
void Tqe_ListBox::Clear() {
  Tvr_ListBox::Clear();
  FTopRow = 0;
}

// A 10-byte line in row 2 gives a box 12 * 10 = 120 pixels wide that starts 10 + 18 * 2 = 46
// pixels below the top. A row past the end of the list gets a box of zero width.
TRect Tqe_ListBox::RowClickBox(int32_t I) const {
  const TRect r = ScreenRect();
  const int32_t index = FTopRow + I;
  const auto bytes =
      index >= 0 && index < Count()
          ? static_cast<int32_t>(phrase_list_detail::PhraseHead(Items[static_cast<size_t>(index)], FShownBytes).size())
          : 0;
  const int32_t y = r.Top + 10 + FRowHeight * I;
  return Rect(r.Left + 20, y, r.Left + 20 + FHitWidth * bytes, y + FRowHeight);
}

void Tqe_ListBox::Draw() {
  if (Picture > 0) WidgetCanvas().DrawPicture(Picture, ScreenRect().Left, ScreenRect().Top, true);
}

void Tqe_ListBox::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  const TRect r = ScreenRect();
  const int32_t x = r.Left, y = r.Top;
  if (FFill) canvas.FillRect(Rect(x, y, x + FBoxWidth, y + Height), FFillColour);
  // FLastRowOffset counts from the top row, so its value 3 paints four rows, fewer when the list
  // ends earlier.
  for (int32_t i = 0; FTopRow + i < Count() && FTopRow + i <= FTopRow + FLastRowOffset; ++i) {
    const int32_t index = FTopRow + i;
    // The skipped line leaves a gap, since the rows below take their position from i and do not
    // move up.
    if (index == Selected && !FDrawSelected) continue;
    const int32_t rowY = y + 10 + FRowHeight * i;
    const TRect lit = Rect(x + 9, rowY, x + 9 + FHitWidth * FShownBytes, rowY + FRowHeight);
    const uint16_t colour = lit.Contains(Manager.FMouseX, Manager.FMouseY) ? 0x07E0 : 0xF800;
    canvas.DrawText(0, x + 9, rowY, 0, colour, 0, FBoxWidth, FRowHeight,
                    phrase_list_detail::PhraseHead(Items[static_cast<size_t>(index)], FShownBytes), true);
  }
  if (Rect(x, y - 2, x + FBoxWidth, y + FRowHeight * 4 + 2).Contains(Manager.FMouseX, Manager.FMouseY))
    ClaimHover(Manager);
}

void Tqe_ListBox::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  for (int32_t i = 0; FTopRow + i < Count(); ++i) {
    if (RowClickBox(i).Contains(X, Y)) {
      // Selected is an index into Items and not a row on the screen, so scrolling does not change
      // which phrase it means.
      Selected = FTopRow + i;
      break;
    }
  }
  // No hit applies the phrase chosen before, if any.
  if (Selected < 0 || Selected >= kFlowerPhraseCount || Selected >= Count()) return;
  if (vr_GiveFlowerForm) vr_GiveFlowerForm->PhrasePicked(Items[static_cast<size_t>(Selected)]);
  if (MenuHandler && Parent) MenuHandler->QueueHide(Parent);
}

Tqe_ListBoxForm::Tqe_ListBoxForm() {
  using namespace phrase_list_detail;
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  SetBorder(0);
  SetBounds(218, 241, 452, 95);
  Picture = canvas.PictureId("lvr007");
  FListBox = MakeChild<Tqe_ListBox>(this);
  FListBox->SetBounds(0, 0, 440, 50);
  FUpButton = MakeChild<Tvr_Button>(this);
  FUpButton->Picture = canvas.PictureId("lvr008");
  FUpButton->SetBounds(433, 6, 12, 12);
  FUpButton->OnClick = [this] { ScrollUpClick(); };
  FDownButton = MakeChild<Tvr_Button>(this);
  FDownButton->Picture = canvas.PictureId("lvr009");
  FDownButton->SetBounds(433, 77, 12, 12);
  FDownButton->OnClick = [this] { ScrollDownClick(); };
  FThumb = MakeChild<Tvr_ScrollButton>(this);
  FThumb->Picture = canvas.PictureId("scr005");
  FThumb->Axis = 1;
  FThumb->SetBounds(435, kPhraseThumbMin, 10, 10);
  FThumb->SetMinPos(kPhraseThumbMin);
  FThumb->SetMaxPos(kPhraseThumbMin + kPhraseThumbTravel);
  FThumb->OnMove = [this] { ThumbMoved(); };
  // A drag can stop between two rows; the release moves the thumb to the exact place of the row
  // that is shown.
  FThumb->OnRelease = [this] { UpdateThumb(); };
}

void Tqe_ListBoxForm::ScrollUpClick() {
  if (FListBox->FTopRow > 0) --FListBox->FTopRow;
  UpdateThumb();
}

void Tqe_ListBoxForm::ScrollDownClick() {
  const int32_t count = FListBox->Count();
  // Lists of up to three lines never scroll, because count - 3 is then not above 0.
  if (FListBox->FTopRow < count - phrase_list_detail::kPhraseRowsBelowTop && FListBox->FTopRow < count)
    ++FListBox->FTopRow;
  UpdateThumb();
}

void Tqe_ListBoxForm::ThumbMoved() {
  using namespace phrase_list_detail;
  const int32_t count = FListBox->Count();
  // With 23 lines and the thumb at 42 this gives (42 - 17) * 20 / 50 = row 10. Multiplying before
  // dividing keeps the integer result from collapsing to 0.
  FListBox->FTopRow = count > kPhraseRowsBelowTop
                          ? (FThumb->Top - kPhraseThumbMin) * (count - kPhraseRowsBelowTop) / kPhraseThumbTravel
                          : 0;
}

void Tqe_ListBoxForm::UpdateThumb() {
  using namespace phrase_list_detail;
  const int32_t count = FListBox->Count();
  // The reverse of ThumbMoved: row 10 of 23 lines gives 17 + 10 * 50 / 20 = 42. The count test
  // also keeps the divisor above zero when there are exactly three lines.
  FThumb->Top = FListBox->FTopRow == 0 || count <= kPhraseRowsBelowTop
                    ? kPhraseThumbMin
                    : kPhraseThumbMin + FListBox->FTopRow * kPhraseThumbTravel / (count - kPhraseRowsBelowTop);
}

void Tqe_ListBoxForm::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
}

void Tqe_ListBoxForm::Paint(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
}

void Tqe_Memo::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  TKeld_Memo::LeftButtonDown(Shift, X, Y);
  // Only the flag of the flower window changes here; this method does not hide the list itself.
  if (vr_GiveFlowerForm) vr_GiveFlowerForm->FPhraseListOpen = 0;
}

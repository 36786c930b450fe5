/*
 * Keeps two parallel columns of text lines and shows a scrolling window of FMaxRows of them over a
 * background picture. FMaxRows and the lines must be set before ShowList, which counts the rows to
 * show and queues the window. FTopLine joins the parts: the arrows and the thumb change it, while
 * painting and clicks add the row number to it to find a line. A click goes through RowBox to
 * Apply, which hands the line to the dialog that the purpose names.
 */
#include "windows/social/qe_air_light_list.h"

#include <algorithm>

#include "base/file_log.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/qe_general_memo.h"
#include "ui/scroll_bar.h"
#include "ui/widget_canvas.h"
#include "windows/social/qe_air_light_form.h"
#include "windows/social/qe_text_input_form.h"

namespace air_light_list_detail {

// The lines of the theme list and of the organisation members are white, the
// wishes red, the names grey; the name list marks with blue on green where
// the others mark with yellow on red.
constexpr TAirLightLayout kAirLightLayouts[] = {
    {"tnd005", 86, 107, 70, 6, 70, 90, 72, 16, 17, 81, 72, 6, 85, 5, 5, 5, 224, 10, 0xFFFF, 0xFFE0, 0xF800, 0xFFE0},
    {"tnd006", 474, 107, 458, 3, 458, 92, 460,    13,     13,     83,    460,
     6,        92,  5,   5,   5, 448, 10, 0xF800, 0xFFE0, 0xF800, 0xFFE0},
    {"add007", 254, 300, 230, 13, 230, 276, 232,    23,     23,     266,   231,
     15,       270, 15,  15,  15, 230, 15,  0x0841, 0x001F, 0x07E0, 0x001F},
    {"alf001", 599, 422, 518, 87, 518, 314, 520,    97,     98,     304,   0,
     0,        0,   75,  90,  75, 525, 75,  0xFFFF, 0xFFE0, 0xF800, 0xFFE0},
};
constexpr int32_t kAirLightSecondColumnX = 150;

// The result is not null, since an unmatched name falls back to the first entry. It points into a
// table of static lifetime, so FLayout may be kept and is not freed.
const TAirLightLayout* AirLightLayoutOf(const std::string& Name) {
  for (const TAirLightLayout& l : kAirLightLayouts)
    if (Name == l.Picture) return &l;
  WriteErrorLog("pick list: unknown layout picture, the theme layout is used");
  return &kAirLightLayouts[0];
}

}  // namespace air_light_list_detail

Tqe_AirLightList::Tqe_AirLightList(const std::string& PictureName) : FPictureName(PictureName) {
  using namespace air_light_list_detail;
  FLayout = AirLightLayoutOf(PictureName);
  const TAirLightLayout& l = *FLayout;
  SetBorder(0);
  SetBounds(0, 0, l.Width, l.Height);
  Visible = 1;
  Enabled = 1;
  Picture = WidgetCanvas().PictureId(PictureName);
  if (l.TrackHeight > 0) FTrackPicture = WidgetCanvas().PictureId("scr004");
  FUpButton = MakeChild<Tvr_Button>(this);
  FUpButton->Picture = WidgetCanvas().PictureId("lvr008");
  FUpButton->SetBounds(l.UpX, l.UpY, 12, 12);
  FUpButton->OnClick = [this] { ScrollUp(); };
  FDownButton = MakeChild<Tvr_Button>(this);
  FDownButton->Picture = WidgetCanvas().PictureId("lvr009");
  FDownButton->SetBounds(l.DownX, l.DownY, 12, 12);
  FDownButton->OnClick = [this] { ScrollDown(); };
  FThumb = MakeChild<Tvr_ScrollButton>(this);
  FThumb->Picture = WidgetCanvas().PictureId("scr005");
  FThumb->Axis = 1;
  FThumb->SetBounds(l.ThumbX, l.ThumbY, 10, 10);
  FThumb->SetMinPos(l.TravelMin);
  FThumb->SetMaxPos(l.TravelMax);
  FThumb->OnMove = [this] { ThumbMoved(); };
  FThumb->OnRelease = [this] { UpdateThumb(); };
  if (std::string(l.Picture) == "alf001") {
    FCloseButton = MakeChild<Tvr_CloseButton>(this);
    FCloseButton->Picture = WidgetCanvas().PictureId("cls002");
    FCloseButton->SetBounds(555, 28, 16, 16);
    // Rewinds to the first line, because ShowList otherwise keeps the top line of the last
    // showing.
    FCloseButton->OnClick = [this] { FTopLine = 0; };
  }
}

void Tqe_AirLightList::ClearLines() {
  FLines.clear();
  FSecond.clear();
}

// Both columns grow together, an empty string standing in for a missing second text, because
// PaintLines reads FSecond with an index checked against FLines.
void Tqe_AirLightList::AddLine(const std::string& Line, const std::string& Second) {
  FLines.push_back(Line);
  FSecond.push_back(Second);
}

void Tqe_AirLightList::ShowList(uint8_t Purpose) {
  FPurpose = Purpose;
  // With 4 lines and FMaxRows 10, 4 rows are shown and the top line is 0; with 25 lines an old top
  // line of 20 is pulled back to 15.
  FShownRows = std::min(FMaxRows, LineCount());
  if (FShownRows < 0) FShownRows = 0;
  // A refill shorter than the last keeps the top line inside the list.
  FTopLine = std::clamp(FTopLine, 0, std::max(0, LineCount() - FMaxRows));
  if (MenuHandler) {
    MenuHandler->SetModal(false, this);
    MenuHandler->QueueShow(this);
  }
}

void Tqe_AirLightList::CloseList() {
  if (MenuHandler) MenuHandler->QueueHide(this);
}

void Tqe_AirLightList::ScrollUp() {
  if (FTopLine >= 1) --FTopLine;
  UpdateThumb();
}

void Tqe_AirLightList::ScrollDown() {
  if (FTopLine < LineCount() - FMaxRows) ++FTopLine;
  UpdateThumb();
}

void Tqe_AirLightList::ThumbMoved() {
  const TAirLightLayout& l = *FLayout;
  // The inverse of UpdateThumb, rounded down. In "tnd006" the thumb travels from 13 to 83; with 20
  // lines in 6 rows, Top 50 gives 14 * 37 / 70 = 7.
  if (FMaxRows < LineCount())
    FTopLine = (LineCount() - FMaxRows) * (FThumb->Top - l.TravelMin) / (l.TravelMax - l.TravelMin);
}

void Tqe_AirLightList::UpdateThumb() {
  const TAirLightLayout& l = *FLayout;
  if (FMaxRows >= LineCount())
    FThumb->Top = l.TravelMin;
  else
    FThumb->Top = l.TravelMin + (l.TravelMax - l.TravelMin) * FTopLine / (LineCount() - FMaxRows);
}

TRect Tqe_AirLightList::RowBox(int32_t R) const {
  const TAirLightLayout& l = *FLayout;
  const int32_t y = Top + l.FirstY + kRowPitch * R;
  return Rect(Left + l.HitX0, y, Left + l.HitX1, y + kRowHeight);
}

void Tqe_AirLightList::Draw() {
  const TAirLightLayout& l = *FLayout;
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  if (FTrackPicture >= 0)
    canvas.DrawPictureRect(FTrackPicture, Left + l.TrackX, Top + l.TrackY, Rect(0, 0, 10, l.TrackHeight), true);
}

void Tqe_AirLightList::PaintLines(Tvr_MenuHandler& Manager) {
  const TAirLightLayout& l = *FLayout;
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  const bool names = std::string(l.Picture) == "add007";
  const int32_t wrap = l.HitX1 - l.TextX;
  for (int32_t r = 0; r < FShownRows; ++r) {
    const int32_t index = FTopLine + r;
    // FShownRows dates from ShowList, so lines removed since then would otherwise be read past the
    // end.
    if (index < 0 || index >= LineCount()) break;
    const auto i = static_cast<size_t>(index);
    const int32_t x = Left + l.TextX;
    const int32_t y = Top + l.FirstY + kRowPitch * r;
    // The hover box starts at HoverX0, the click box at HitX0: in "tnd006" the pixels from 5 to 9
    // take a click without lighting up.
    const TRect hover = Rect(Left + l.HoverX0, y, Left + l.HitX1, y + kRowHeight);
    const bool lit = hover.Contains(Manager.FMouseX, Manager.FMouseY);
    if (lit) canvas.FillRect(hover, l.HoverBox);
    const uint16_t colour = lit ? l.HoverColour : l.LineColour;
    canvas.DrawText(0, x, y, 0, colour, 0, wrap, 18, FLines[i], true);
    // FSelected is a line index, not a row, so the mark scrolls with its line. Drawn second, it
    // covers the hover colour.
    if (index == FSelected) canvas.DrawText(0, x, y, 0, l.SelectedColour, 0, wrap, 18, FLines[i], true);
    if (FShowSecond && names && !FSecond[i].empty())
      canvas.DrawText(0, Left + air_light_list_detail::kAirLightSecondColumnX, y, 0,
                      index == FSelected ? l.SelectedColour : colour, 0, wrap, 18, FSecond[i], true);
  }
}

void Tqe_AirLightList::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  PaintLines(Manager);
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void Tqe_AirLightList::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  for (int32_t r = 0; r < FShownRows; ++r) {
    if (!RowBox(r).Contains(X, Y)) continue;
    const int32_t index = FTopLine + r;
    // A row past the end of a list that shrank since it was counted.
    if (index < 0 || index >= LineCount()) return;
    FSelected = index;
    Apply(index);
    return;
  }
}

void Tqe_AirLightList::Apply(int32_t Index) {
  // A reference into FLines, so the picked handlers must not clear or refill this list while they
  // use it. Index is not checked here; LeftButtonDown has done so.
  const std::string& line = FLines[static_cast<size_t>(Index)];
  switch (FPurpose) {
    case kTheme:
      if (vr_AirLightForm) vr_AirLightForm->ThemePicked(line);
      CloseList();
      if (vr_AirLightForm && MenuHandler) MenuHandler->SetFocus(vr_AirLightForm->FThemeEdit);
      break;
    case kWish:
      if (vr_AirLightForm) vr_AirLightForm->WishPicked(Index, line);
      CloseList();
      if (vr_AirLightForm && MenuHandler) MenuHandler->SetFocus(vr_AirLightForm->FMemo);
      break;
    case kNamePick:
      if (vr_QeTextInputForm) vr_QeTextInputForm->NamePicked(line);
      CloseList();
      break;
    // kOrgMembers lands here: the click moves the selection and the list stays open.
    default:
      break;
  }
}

/*
 * Draws a scrolling list of texts with an optional number beside each, and reports which entry was
 * pressed. Draw and LeftButtonDown both place rows with RowRect and both add TopRow to a screen
 * row to reach the entry, so the two must change together. The choice leaves through OnChoose as
 * an index into FItems.
 */
#include "features/activities/skills/wugon_pop.h"

#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/scroll_bar.h"
#include "ui/widget_canvas.h"

namespace wugon_pop_detail {
constexpr int32_t kWugonPopRefLevel = 60;
constexpr uint16_t kWugonPopRed = 0xF800, kWugonPopBlue = 31, kWugonPopYellow = 0xFFE0;
}  // namespace wugon_pop_detail

TMarn_WugonPop::TMarn_WugonPop(uint8_t AListMode) : FListMode(AListMode) {
  Tvr_GrBasic::SetBounds(90, 50, 184, AListMode == 2 ? 180 : 120);
  Picture = WidgetCanvas().PictureId(AListMode == 2 ? "cwugon29" : "cwugon6");
  Visible = 0;
  SetupScrollBar();
}

void TMarn_WugonPop::SetupScrollBar() {
  TMarn_PopForm::SetupScrollBar();
  UseCarvedScrollBar(16, 2, 17, 20);
}

void TMarn_WugonPop::SetItems(std::vector<std::string> Items, std::vector<int32_t> Levels) {
  FItems = std::move(Items);
  FLevels = std::move(Levels);
  // Levels are paired with entries by index, so a list of another length is dropped whole and no
  // level column is drawn.
  if (FLevels.size() != FItems.size()) FLevels.clear();
  SetItemCount(static_cast<int32_t>(FItems.size()));
  UpdateThumb();
}

TRect TMarn_WugonPop::RowRect(int32_t i) const {
  // Rows lie 20 apart but are 16 high: row 2 runs from Top + 62 to Top + 78.
  return TRect{Left + 5, Top + 22 + 20 * i, Left + 132, Top + 38 + 20 * i};
}

void TMarn_WugonPop::Draw() {
  using namespace wugon_pop_detail;
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, false);
  c.DrawPictureRect(TrackPicture, Left + Width - 16, Top + 17, TRect{0, 0, 15, Height - 34}, true);
  for (int32_t i = 0; i < ShownRows; ++i) {
    const int32_t e = TopRow + i;
    if (e < 0 || e >= static_cast<int32_t>(FItems.size())) break;
    const TRect r = RowRect(i);
    c.DrawText(0, r.Left, r.Top, 0, kWugonPopYellow, 0, 200, 20, FItems[static_cast<size_t>(e)], true);
    if (FLevels.empty()) continue;
    const int32_t level = FLevels[static_cast<size_t>(e)];
    c.DrawText(0, Left + 141, r.Top, 0, level < kWugonPopRefLevel ? kWugonPopRed : kWugonPopBlue, 0, 200, 20,
               std::to_string(level), true);
  }
}

void TMarn_WugonPop::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void TMarn_WugonPop::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  for (int32_t i = 0; i < ShownRows; ++i) {
    if (!RowRect(i).Contains(X, Y)) continue;
    const int32_t index = TopRow + i;
    // Hidden before OnChoose runs, so the callback finds the list closed; a row past the last
    // entry closes it without a choice.
    SetVisible(false);
    if (index < static_cast<int32_t>(FItems.size()) && OnChoose) OnChoose(index);
    return;
  }
}

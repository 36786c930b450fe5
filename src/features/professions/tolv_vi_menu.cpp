/*
 * Draws a board of text lines and turns a click on one into a call of the derived menu's
 * ChooseLine. LineAt is the single hit test: ClickLine uses it to find the chosen line and Paint
 * to find the highlighted one, so the line shown hot is the one a click runs. The drawing
 * constants are shared with that test and have to change together with it.
 */
#include "features/professions/tolv_vi_menu.h"

#include <utility>

#include "features/professions/profession_window.h"
#include "ui/widget_canvas.h"

namespace tolv_vi_menu_detail {
constexpr uint16_t kVIMenuTitleColour = 2016;
constexpr uint16_t kVIMenuLineColour = 0xFFFF;
constexpr uint16_t kVIMenuHotColour = 0xF800;
constexpr int32_t kVIMenuLineX = 80;
constexpr int32_t kVIMenuLineY = 100;
constexpr int32_t kVIMenuLineStep = 28;
}  // namespace tolv_vi_menu_detail

using namespace tolv_vi_menu_detail;

Ttolv_VIMenu::Ttolv_VIMenu(std::string Title, std::vector<std::string> Lines)
    : FTitle(std::move(Title)), FLines(std::move(Lines)) {
  SetBounds(92, 12, 599, 422);
  SetBorder(8);
  Visible = 0;
  Picture = WidgetCanvas().PictureId("alf001");
}

const std::string& Ttolv_VIMenu::LineText(int32_t Line) const {
  static const std::string none;
  // A static empty string backs the out-of-range case, so the returned reference stays valid for
  // the caller.
  return Line >= 0 && Line < LineCount() ? FLines[static_cast<size_t>(Line)] : none;
}

void Ttolv_VIMenu::ShowModal() {
  if (MenuHandler) ShowProfessionModal(this);
}

int32_t Ttolv_VIMenu::LineAt(int32_t X, int32_t Y) const {
  const int32_t x = X - Left, y = Y - Top;
  for (int32_t i = 0; i < LineCount(); ++i) {
    const int32_t top = kVIMenuLineY + kVIMenuLineStep * i;
    const int32_t right = 70 + 10 * static_cast<int32_t>(LineText(i).size());
    if (x >= kVIMenuLineX && x <= right && y >= top && y <= top + 13) return i;
  }
  return -1;
}

void Ttolv_VIMenu::ClickLine(int32_t X, int32_t Y) {
  const int32_t line = LineAt(X, Y);
  if (line >= 0) ChooseLine(line);
}

void Ttolv_VIMenu::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  ClickLine(X, Y);
}

void Ttolv_VIMenu::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(2, Left + 221, Top + 50, 0, kVIMenuTitleColour, 0, 154, 24, FTitle, true);
}

void Ttolv_VIMenu::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  const int32_t hot = LineAt(Manager.FMouseX, Manager.FMouseY);
  Tvr_WidgetCanvas& c = WidgetCanvas();
  for (int32_t i = 0; i < LineCount(); ++i)
    c.DrawText(0, Left + kVIMenuLineX, Top + kVIMenuLineY + kVIMenuLineStep * i, 0,
               i == hot ? kVIMenuHotColour : kVIMenuLineColour, 0, 10 * static_cast<int32_t>(LineText(i).size()), 16,
               LineText(i), true);
  if (MouseInRect(Manager)) ClaimHover(Manager);
}

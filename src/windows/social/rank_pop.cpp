/*
 * Draws a small menu of four ranks and passes the one clicked to the value editor of the rank
 * form. Painting lights the row under the mouse and does not show which rank was picked before;
 * the pick lives in Id and in the editor's text.
 */
#include "windows/social/rank_pop.h"

#include <array>

#include "platform/code_page.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "ui/widget_colours.h"
#include "windows/social/org_rank_form.h"

namespace rank_pop_detail {
constexpr uint16_t kHighlight = 0x07E0;
constexpr int32_t kRowStep = 18;
}  // namespace rank_pop_detail

Tvr_RankPop::Tvr_RankPop() {
  SetBounds(440, 280, 122, 122);
  SetBorder(0);
  Picture = WidgetCanvas().PictureId("org009");
  Id = 5;
  Visible = 0;
}

TRect Tvr_RankPop::ClickBox(int32_t K) const {
  // Row 0 spans Top + 8 to Top + 19 and row 1 Top + 26 to Top + 37; a click between them picks
  // nothing.
  return Rect(Left + 12, Top + 8 + rank_pop_detail::kRowStep * K, Left + 76, Top + 19 + rank_pop_detail::kRowStep * K);
}

TRect Tvr_RankPop::HighlightBox(int32_t K) const {
  return Rect(Left + 12, Top + 8 + rank_pop_detail::kRowStep * K, Left + 76, Top + 28 + rank_pop_detail::kRowStep * K);
}

void Tvr_RankPop::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, false);
}

void Tvr_RankPop::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  static const std::array<std::string, kRows> rows = {GBK("第二位阶"), GBK("第三位阶"), GBK("第四位阶"),
                                                      GBK("第五位阶")};
  for (int32_t k = 0; k < kRows; ++k) {
    const bool lit = HighlightBox(k).Contains(Manager.FMouseX, Manager.FMouseY);
    WidgetCanvas().DrawText(0, Left + 12, Top + 8 + rank_pop_detail::kRowStep * k, 0,
                            lit ? rank_pop_detail::kHighlight : widget_colour::kDarkText, 0, 64, 15,
                            rows[static_cast<size_t>(k)], true);
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void Tvr_RankPop::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  for (int32_t k = 0; k < kRows; ++k) {
    if (!ClickBox(k).Contains(X, Y)) continue;
    // Row 0 stands for rank 2 and row 3 for rank 5. Id is updated even when there is no editor to
    // write to.
    Id = k + 2;
    if (vr_OrgRankForm && vr_OrgRankForm->FValueEditor) vr_OrgRankForm->FValueEditor->SetText(std::to_string(Id));
    return;
  }
}

/*
 * Paints and hit-tests one page of a list's items on behalf of other list classes. The functions
 * keep no state: the caller passes the first item and the row count, and gets back rows counted
 * from the top of the page, to which it adds First for an item index. PaintSelectedRow belongs
 * after PaintListRows, because its opaque text has to cover the row already drawn there.
 */
#include "ui/list_rows.h"

#include "ui/list_box.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"

namespace {

int32_t RowTop(const Tvr_ListBox& List, const TPoint& O, int32_t Row) {
  return O.Y + 10 + Row * List.CharHeight;
}

int32_t TextWidth(const Tvr_ListBox& List, const std::string& Text) {
  return static_cast<int32_t>(Text.size()) * List.CharWidth;
}

}  // namespace

TPoint ListOrigin(const Tvr_ListBox& List) {
  const TPoint o = List.ParentOrigin();
  return TPoint{o.X + List.Left, o.Y + List.Top};
}

// The sum is formed in 64 bits, so a large First does not overflow. The pointer refers into Items
// and is good only until that vector changes.
const std::string* ListItemAt(const Tvr_ListBox& List, int64_t First, int32_t Row) {
  const int64_t i = First + Row;
  if (i < 0 || i >= static_cast<int64_t>(List.Items.size())) return nullptr;
  return &List.Items[static_cast<size_t>(i)];
}

int32_t PaintListRows(const Tvr_ListBox& List, const Tvr_MenuHandler& Manager, const TListRowPaint& Paint,
                      const std::function<void(int64_t Index)>& OnUnder) {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  const TPoint o = ListOrigin(List);
  const int32_t wrap = List.Width + Paint.WrapExtra;
  int32_t under = -1;
  for (int32_t r = 0; r < Paint.Count; ++r) {
    const std::string* text = ListItemAt(List, Paint.First, r);
    // The first missing item ends the page, so a First of -1 draws nothing at all.
    if (!text) break;
    const int32_t x = o.X + Paint.Dx, y = RowTop(List, o, r);
    const bool over =
        Paint.Hover && under < 0 &&
        TRect{x, y, x + TextWidth(List, *text), y + List.CharHeight}.Contains(Manager.FMouseX, Manager.FMouseY);
    if (over) {
      under = r;
      // Called in the middle of painting, while text still points into Items, so the callback must
      // not add or remove lines.
      if (OnUnder) OnUnder(Paint.First + r);
      // The excluded row is still reported and returned, only its text is left to
      // PaintSelectedRow.
      if (r != Paint.NoHoverRow)
        canvas.DrawText(List.FontSize, x, y, 0, kRowGreen, Paint.HoverBack, wrap, List.CharHeight, *text, true);
    } else {
      canvas.DrawText(List.FontSize, x, y, 0, Paint.Fore, 0, wrap, List.CharHeight, *text, true);
    }
  }
  return under;
}

void PaintSelectedRow(const Tvr_ListBox& List, int32_t Row, int32_t Dx, const std::string& Text) {
  const TPoint o = ListOrigin(List);
  WidgetCanvas().DrawText(List.FontSize, o.X + Dx, RowTop(List, o, Row), 0, kRowYellow, kRowBlue, List.Width,
                          List.CharHeight, Text, false);
}

int32_t HitListRow(const Tvr_ListBox& List, int32_t X, int32_t Y, int64_t First, int32_t Count, int32_t Left,
                   int32_t RightBase) {
  const TPoint o = ListOrigin(List);
  for (int32_t r = 0; r < Count; ++r) {
    const std::string* text = ListItemAt(List, First, r);
    if (!text) break;
    const int32_t top = RowTop(List, o, r);
    // Left and RightBase are separate so that the click area can begin before the text: with 0, 20
    // and a 5-byte line of 8-pixel cells it runs from x to x + 60.
    if (TRect{o.X + Left, top, o.X + RightBase + TextWidth(List, *text), top + List.CharHeight}.Contains(X, Y))
      return r;
  }
  return -1;
}

TRect ListTestRect(const Tvr_ListBox& List, int32_t Dx, int32_t Dy) {
  const TPoint o = ListOrigin(List);
  return Bounds(o.X + Dx, o.Y + Dy, List.Width, List.Height);
}

/*
 * Draws the visible window of letter rows and turns clicks into a selection, a flipped mark or a
 * request for the letter. Paint and LeftButtonDown both walk FirstShown() to EndShown() and work
 * out the row tops with the same formula, so a change to one must be made in the other. Marks runs
 * parallel to Items by index but may be shorter.
 */
#include "ui/keld_list_box.h"

#include <algorithm>

#include "net/msg_sender.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "ui/widget_colours.h"

namespace {

using widget_colour::kBlue;
using widget_colour::kRed;
using widget_colour::kYellow;
constexpr int32_t kTextDx = 20;
// Requests 58 and 66 carry a letter's row as one byte.
constexpr int64_t kLastByteLetter = 255;

}  // namespace

TKeld_ListBox::TKeld_ListBox(Tvr_GrBasic* AParent) : Tvr_GrBasic(AParent) {
  Width = 20;
  Height = 20;
  AutoSize = 1;
  SetFontSize(0);
}

void TKeld_ListBox::Clear() {
  Items.clear();
  Marks.clear();
  Selected = -1;
}

void TKeld_ListBox::SetFontSize(uint8_t Size) {
  static constexpr int32_t kCells[3][2] = {{8, 15}, {10, 19}, {12, 24}};
  // Leaving here also keeps Size inside the three rows of kCells.
  if (Size > 2) return;
  FontSize = Size;
  CharWidth = kCells[Size][0];
  CharHeight = kCells[Size][1];
}

void TKeld_ListBox::AddItem(const std::string& Text) {
  Items.push_back(Text);
  if (AutoSize) {
    // At font size 0 a 10-byte text adds 20 to the height and needs a width of 10 * 8 + 16 = 96.
    Height += CharHeight + 5;
    Width = std::max(Width, static_cast<int32_t>(Text.size()) * CharWidth + 16);
  }
}

int64_t TKeld_ListBox::EndShown() const {
  // The end is exclusive and summed in 64 bits, so a large TopIndex cannot overflow. TopIndex 5
  // with 10 visible rows and 12 letters gives 12.
  return std::min<int64_t>(int64_t{TopIndex} + std::max(VisibleRows, 0), static_cast<int64_t>(Items.size()));
}

void TKeld_ListBox::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  const TRect area = ScreenRect();
  const int32_t x = area.Left, y = area.Top;
  // With TopIndex 5 and 15-pixel rows, letter 7 starts at y + 10 + 2 * 15 = y + 40.
  auto rowTop = [&](int64_t n) { return y + 10 + static_cast<int32_t>(n - TopIndex) * CharHeight; };
  for (int64_t n = FirstShown(); n < EndShown(); ++n) {
    if (n == Selected) continue;
    canvas.DrawText(FontSize, x + kTextDx, rowTop(n), 0, kRed, 0, Width, CharHeight, Items[static_cast<size_t>(n)],
                    true);
  }
  if (Selected >= FirstShown() && Selected < EndShown())
    canvas.DrawText(FontSize, x + kTextDx, rowTop(Selected), 0, kYellow, kBlue, Width, CharHeight,
                    Items[static_cast<size_t>(Selected)], false);
  for (int64_t n = FirstShown(); n < EndShown(); ++n)
    canvas.DrawText(FontSize, x + 5, rowTop(n), 0, kRed, 0, Width, CharHeight,
                    IsMarked(static_cast<size_t>(n)) ? "X" : "_", true);
  if (area.Contains(Manager.FMouseX, Manager.FMouseY)) ClaimHover(Manager);
}

void TKeld_ListBox::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  const TRect area = ScreenRect();
  const int32_t x = area.Left;
  for (int64_t n = FirstShown(); n < EndShown(); ++n) {
    const int32_t top = area.Top + 10 + static_cast<int32_t>(n - TopIndex) * CharHeight, bottom = top + CharHeight;
    // The length counts bytes, and a double-byte character fills two cells. Ten bytes at font size
    // 0 end at x + 20 + 80 = x + 100.
    const int32_t textEnd = x + kTextDx + static_cast<int32_t>(Items[static_cast<size_t>(n)].size()) * CharWidth;
    // A letter whose row does not fit a byte is shown only: its truncated
    // row would open or delete another letter.
    if (n > kLastByteLetter) return;
    if (Rect(x + 40, top, textEnd, bottom).Contains(X, Y)) {
      Selected = static_cast<int32_t>(n);
      if (vr_MsgSender) vr_MsgSender->SendCmd58(Selected);
      return;
    }
    if (Rect(x, top, x + 20, bottom).Contains(X, Y)) {
      Selected = static_cast<int32_t>(n);
      // A letter the window gave no mark yet counts as unmarked.
      if (Marks.size() <= static_cast<size_t>(n)) Marks.resize(static_cast<size_t>(n) + 1, "0");
      std::string& mark = Marks[static_cast<size_t>(n)];
      mark = mark == "1" ? "0" : "1";
      return;
    }
  }
}

#pragma once
// Row drawing and hit tests shared by the window lists built on Tvr_ListBox
// (product, requirement, toolbar, stock and cabinet lists).
//
// Row r of a list whose top-left lies at screen (x, y) spans y + 10 + r x
// CharHeight to the next row; its text starts dx to the right of x. The row
// is under the mouse when the mouse lies in that band between x + dx and the
// end of its text (length x CharWidth further). Paged lists show the items
// First .. First + Count - 1 on rows 0 .. Count - 1, as far as they exist.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/geometry.h"

class Tvr_ListBox;
class Tvr_MenuHandler;

inline constexpr uint16_t kRowRed = 0xF800;
inline constexpr uint16_t kRowGreen = 0x07E0;
inline constexpr uint16_t kRowYellow = 0xFFE0;
inline constexpr uint16_t kRowBlue = 0x001F;
inline constexpr uint16_t kRowWhite = 0xFFFF;

struct TListRowPaint {
  int64_t First = 0;
  int32_t Count = 0;
  int32_t Dx = 0;
  uint16_t Fore = kRowRed;
  // The row under the mouse: green on HoverBack, transparent, unless it is
  // NoHoverRow (the selected row, drawn over afterwards).
  bool Hover = true;
  uint16_t HoverBack = kRowRed;
  int32_t NoHoverRow = -1;
  // Added to the list's width for the wrap width.
  int32_t WrapExtra = 0;
};

// Top-left of the list on screen: the parent's client origin plus Left, Top.
TPoint ListOrigin(const Tvr_ListBox& List);
// The item First + Row, nullptr when there is none.
const std::string* ListItemAt(const Tvr_ListBox& List, int64_t First, int32_t Row);
// Draws the rows; OnUnder is told the item index under the mouse. Returns
// the row under the mouse, -1 when none.
int32_t PaintListRows(const Tvr_ListBox& List, const Tvr_MenuHandler& Manager, const TListRowPaint& Paint,
                      const std::function<void(int64_t Index)>& OnUnder = {});
// Text on Row at dx in yellow on blue, opaque: the selected row.
void PaintSelectedRow(const Tvr_ListBox& List, int32_t Row, int32_t Dx, const std::string& Text);
// The first row r of the page whose click rectangle, (x + Left, row top) to
// (x + RightBase + length x CharWidth, row bottom), holds (X, Y); -1 when none.
int32_t HitListRow(const Tvr_ListBox& List, int32_t X, int32_t Y, int64_t First, int32_t Count, int32_t Left,
                   int32_t RightBase);
// The list's rectangle moved by (Dx, Dy): the area where it takes the mouse.
TRect ListTestRect(const Tvr_ListBox& List, int32_t Dx, int32_t Dy);

/*
 * Draws pages of text lines and keeps the selection as a flag per line plus an anchor, the line a
 * Shift range starts from. Paint and LineAt share RowRect, so a click hits exactly the area
 * computed for the text. The base class paints and calls hooks before, during and after the lines;
 * the escort twin uses them to show a tooltip and to notice when the mouse has left. The twins
 * differ in how clicks change the flags and the anchor.
 */
#include "features/economy/jobs/body_gaurd_list_box.h"

#include <algorithm>
#include <utility>

#include "features/economy/jobs/body_gaurd_forms.h"
#include "features/economy/jobs/body_gaurd_handle.h"
#include "platform/code_page.h"
#include "platform/host.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "windows/items/item_info_form.h"

namespace job_list_box_detail {

constexpr uint16_t kJobListBack = 0x31E0;
constexpr uint16_t kJobHoverBack = 0xF800;
constexpr uint16_t kJobHoverFore = 0x07E0;
constexpr uint16_t kJobLineFore = 0xFFFF;
constexpr uint16_t kJobSelectedBack = 0x001F;
constexpr uint16_t kJobSelectedFore = 0xFFE0;
constexpr uint16_t kWaitingHintColour = 0xFFE0;
constexpr uint16_t kWaitingCountColour = 0xFE04;

struct TJobFont {
  int32_t CharWidth, LineHeight;
};
// Indexed by font kind, so the order matters; entry 0 equals the defaults of FCharWidth and
// FLineHeight.
constexpr TJobFont kJobFonts[] = {{8, 15}, {10, 19}, {12, 24}};

}  // namespace job_list_box_detail

using namespace job_list_box_detail;

TVQ_MultiSelectListBox::TVQ_MultiSelectListBox(Tvr_GrBasic* AParent, std::function<void(int32_t)> OnSelect)
    : Tvr_GrBasic(AParent), FOnSelect(std::move(OnSelect)) {
  Visible = 1;
  Enabled = 1;
}

// FCount mirrors FLines.size(), and painting and hit tests rely on it, so lines should be added
// through here.
void TVQ_MultiSelectListBox::AddLine(const std::string& Text) {
  FLines.push_back(Text);
  FCount = static_cast<int32_t>(FLines.size());
}

// The anchor is reset too, otherwise a Shift click in the new list would select from a line of the
// old one.
void TVQ_MultiSelectListBox::Clear() {
  FLines.clear();
  FCount = 0;
  FAnchor = -1;
  FSelectedLines.fill(0);
}

void TVQ_MultiSelectListBox::SetFontKind(int32_t Kind) {
  if (Kind < 0 || Kind > 2) return;
  FFontKind = Kind;
  FCharWidth = kJobFonts[Kind].CharWidth;
  FLineHeight = kJobFonts[Kind].LineHeight;
}

// Lines from 240 on can be shown but have no flag, so they read as unselected and Select ignores
// them.
bool TVQ_MultiSelectListBox::IsSelected(int32_t Line) const {
  return Line >= 0 && Line < kSelectableLines && FSelectedLines[static_cast<size_t>(Line)] != 0;
}

void TVQ_MultiSelectListBox::Select(int32_t Line, bool On) {
  if (Line < 0 || Line >= kSelectableLines) return;
  FSelectedLines[static_cast<size_t>(Line)] = On ? 1 : 0;
}

// Width counts bytes, so a two-byte GBK character takes two cells. With the origin, Left and Top
// at 0 and font 0, row 2 with 10 bytes of text covers x 20 to 100 and y 40 to 55. A line that does
// not exist gets zero width.
TRect TVQ_MultiSelectListBox::RowRect(int32_t Row, int32_t Line) const {
  const TPoint o = ParentOrigin();
  const int32_t left = o.X + Left + 20;
  const int32_t top = o.Y + Top + Row * FLineHeight + 10;
  const int32_t width =
      Line >= 0 && Line < FCount ? static_cast<int32_t>(FLines[static_cast<size_t>(Line)].size()) * FCharWidth : 0;
  return TRect{left, top, left + width, top + FLineHeight};
}

int32_t TVQ_MultiSelectListBox::LineAt(int32_t X, int32_t Y) const {
  // Only lines that exist answer, each by the rectangle its text is drawn in.
  for (int32_t line = std::max(FTopLine, 0); line < FCount; ++line)
    if (RowRect(line - FTopLine, line).Contains(X, Y)) return line;
  return -1;
}

void TVQ_MultiSelectListBox::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Tvr_WidgetCanvas& c = WidgetCanvas();
  const TPoint o = ParentOrigin();
  BeginPaint();
  c.FillRect(TRect{o.X + Left, o.Y + Top, o.X + Left + Width, o.Y + Top + Height}, kJobListBack);
  const int32_t first = std::max(FTopLine, 0);
  const int32_t last = std::min(FTopLine + kPageLines, FCount);
  for (int32_t i = first; i < last; ++i) {
    const TRect r = RowRect(i - FTopLine, i);
    const std::string& text = FLines[static_cast<size_t>(i)];
    const bool under = r.Contains(Manager.FMouseX, Manager.FMouseY);
    c.DrawText(0, r.Left, r.Top, 0, under ? kJobHoverFore : kJobLineFore, under ? kJobHoverBack : 0, Width, FLineHeight,
               text, false);
    LinePainted(i, under);
    // Drawn after the normal pass, so a selected line keeps its selection colours even under the
    // mouse.
    if (IsSelected(i))
      c.DrawText(0, r.Left, r.Top, 0, kJobSelectedFore, kJobSelectedBack, Width, FLineHeight, text, false);
  }
  EndPaint(std::max(last - first, 0));
  if (MouseInRect(Manager)) ClaimHover(Manager);
}

// -- The escort twin --------------------------------------------------------------------

void TVQ_BodyGaurdListBox::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  const int32_t line = LineAt(X, Y);
  // Lines past the selectable ones take no click.
  if (line >= 0 && line < kSelectableLines) {
    // With the anchor at 3, a Shift click on 7 selects 3 to 7, keeps earlier selections and moves
    // the anchor to 7. Shift or Ctrl without an anchor acts as a plain click, as does Shift alone
    // on the anchor itself.
    if (FAnchor != -1 && (Shift & platform::ssShift) != 0 && line != FAnchor) {
      const int32_t low = std::min(line, FAnchor);
      const int32_t high = std::min(std::max(line, FAnchor), kSelectableLines - 1);
      for (int32_t k = low; k <= high; ++k) Select(k, true);
    } else if (FAnchor != -1 && (Shift & platform::ssCtrl) != 0) {
      Select(line, true);
    } else {
      FSelectedLines.fill(0);
      Select(line, true);
    }
    FAnchor = line;
  }
  // Also runs when the click hit no line; the handler then gets the old anchor, or -1 if there is
  // none.
  if (FOnSelect) FOnSelect(FAnchor);
}

// Deselecting a line other than the anchor leaves the anchor alone. No select event is raised
// here.
void TVQ_BodyGaurdListBox::RightButtonDown(TShiftState, int32_t X, int32_t Y) {
  const int32_t line = LineAt(X, Y);
  if (line < 0 || line >= kSelectableLines) return;
  Select(line, false);
  if (line != FAnchor) return;
  FAnchor = -1;
  for (int32_t k = kSelectableLines - 1; k >= 0; --k)
    if (IsSelected(k)) {
      FAnchor = k;
      break;
    }
}

void TVQ_BodyGaurdListBox::BeginPaint() {
  FPlainDrawn = 0;
}

void TVQ_BodyGaurdListBox::LinePainted(int32_t Line, bool UnderMouse) {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  TVQ_BodyGaurdReciveObjForm* waiting = vr_BodyGaurdReciveObjForm;
  if (UnderMouse) {
    if (waiting && waiting->FHint) {
      c.DrawText(0, waiting->Left + 40, waiting->Top + 25, 0, kWaitingHintColour, 0, 400, 15,
                 GBK("多选->加按Shift或Ctrl，按右键取消"), true);
      if (FTipShown == 0 && vr_BodyGaurdHandle && static_cast<size_t>(Line) < vr_BodyGaurdHandle->FWaiting.size()) {
        const TVQ_BodyGaurdSelfBoj& item = vr_BodyGaurdHandle->FWaiting[static_cast<size_t>(Line)];
        if (vr_ItemInfoForm) vr_ItemInfoForm->ShowItem(item.ItemId, item.ItemValue, item.ItemByte, 150, 150, -1);
        FTipShown = 1;
      }
    }
    if (FTipShown != 0 && Line != FHoverLine) FTipShown = 0;
    FHoverLine = Line;
  } else {
    ++FPlainDrawn;
  }
  // Runs once for each painted line, so an empty list shows no count.
  if (Parent)
    c.DrawText(0, Parent->Left + 238, Parent->Top + 330, 0, kWaitingCountColour, 0, 200, 15,
               GBK("镖局内已有") + std::to_string(FCount) + GBK("种物品"), true);
}

// If all 14 of 14 shown lines were plain, the mouse is on none of them, and the tooltip is hidden
// once. Setting FHoverLine to -1 also makes a return to the same line count as a change, which
// clears FTipShown and lets the tooltip appear again.
void TVQ_BodyGaurdListBox::EndPaint(int32_t Shown) {
  if (FPlainDrawn != Shown) return;
  if (vr_ItemInfoForm && FHoverLine != -1) vr_ItemInfoForm->SetVisible(false);
  FHoverLine = -1;
}

// -- The post-office twin ----------------------------------------------------------------

void TVQ_PostOfficeListBox::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  // Earlier selections stay whatever keys are held, and a click that misses still reports the
  // previous anchor.
  const int32_t line = LineAt(X, Y);
  if (line >= 0 && line < kSelectableLines) {
    FAnchor = line;
    Select(line, true);
  }
  if (FOnSelect) FOnSelect(FAnchor);
}

// A miss passes -1, which Select ignores. The anchor is not moved, even when its own line is
// deselected.
void TVQ_PostOfficeListBox::RightButtonDown(TShiftState, int32_t X, int32_t Y) {
  Select(LineAt(X, Y), false);
}

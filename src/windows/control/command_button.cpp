/*
 * Runs one grid cell of the command panel and supplies the hint box and drag steps as free
 * functions. A button keeps no command of its own: each draw or press first calls UpdateCell,
 * which asks the panel what lies at this column and row for the current tab and scroll position,
 * and picture -1 ends the work there. A right press makes the button the menu handler's drag
 * source and sets the shared cursor dragging; the release undoes both and passes on the control
 * under the mouse.
 */
#include "windows/control/command_button.h"

#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "ui/widget_colours.h"
#include "windows/control/command_form.h"

namespace {
constexpr uint16_t kCommandHintBack = 0xFFE0;
// The pressed frame shows for this many paints.
constexpr int32_t kPressedPaints = 3;
}  // namespace

void DrawCommandHint(const Tvr_GrBasic& Control, const std::string& Text) {
  if (Text.empty()) return;
  const TPoint o = Control.ParentOrigin();
  // Size counts bytes, and a Chinese character in GBK has two: four characters give 8 * 8 + 4 = 68
  // pixels.
  const int32_t width = 8 * static_cast<int32_t>(Text.size()) + 4;
  const int32_t x = o.X + Control.Left, y = o.Y + Control.Top;
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.FillRect(Bounds(x, y, width, 19), kCommandHintBack);
  canvas.DrawText(0, x + 2, y + 2, 0, widget_colour::kDarkText, 0, width, 19, Text, true);
}

void BeginCommandDrag(Tvr_GrBasic* Control, int32_t Picture) {
  if (MenuHandler) MenuHandler->FDragSource = Control;
  if (vr_Cursor) {
    vr_Cursor->SetDragging(1);
    vr_Cursor->DragIcon = 1;
  }
  WidgetCanvas().PutPictureOnDragSurface(Picture);
}

Tvr_GrBasic* EndCommandDrag(Tvr_GrBasic* Control) {
  Tvr_GrBasic* target = nullptr;
  if (MenuHandler) {
    // Cleared only if this control is still the source, so a drag since begun by another control
    // keeps its entry.
    if (MenuHandler->FDragSource == Control) MenuHandler->FDragSource = nullptr;
    target = MenuHandler->HoverControl();
  }
  if (vr_Cursor) {
    vr_Cursor->SetDragging(0);
    vr_Cursor->DragIcon = 0;
  }
  return target;
}

Tvr_CommandButton::Tvr_CommandButton(Tvr_CommandForm* Panel, int32_t Column, int32_t Row)
    : Tvr_Button(Panel), FColumn(Column), FRow(Row), FPanel(Panel) {
  ShowHint = 1;
}

void Tvr_CommandButton::UpdateCell() {
  if (!FPanel) return;
  const int32_t tab = FPanel->Id;
  const int32_t index = Tvr_CommandForm::kColumns * (FRow + FPanel->FirstRow()) + FColumn;
  FCommand = FPanel->CellCommandId(tab, index);
  Picture = FPanel->CellPicture(tab, index);
}

void Tvr_CommandButton::Draw() {
  UpdateCell();
  if (Picture == -1) return;
  DrawStrip(true);
}

void Tvr_CommandButton::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  if (Picture == -1) return;
  if (MouseInRect(Manager)) ClaimHover(Manager);
  // Draw has already run, so the third paint still shows the pressed frame before the count
  // reaches 3 and resets it.
  if (Frame == 1 && ++FPressCount >= kPressedPaints) {
    Frame = 0;
    FPressCount = 0;
  }
}

void Tvr_CommandButton::DrawHint() {
  if (!FPanel || Picture == -1) return;
  const int32_t index = Tvr_CommandForm::kColumns * (FRow + FPanel->FirstRow()) + FColumn;
  DrawCommandHint(*this, Tvr_CommandForm::CellName(FPanel->Id, index));
}

void Tvr_CommandButton::LeftButtonDown(TShiftState, int32_t, int32_t) {
  // The panel may have scrolled or changed tab since the last paint.
  UpdateCell();
  if (!Enabled || Picture == -1) return;
  Frame = 1;
  FPressCount = 0;
  if (OnCellClick) OnCellClick(FColumn, FRow);
}

void Tvr_CommandButton::RightButtonDown(TShiftState, int32_t, int32_t) {
  UpdateCell();
  if (!Enabled || Picture == -1) return;
  FDragging = 1;
  BeginCommandDrag(this, Picture);
  if (OnDragStart) OnDragStart();
}

void Tvr_CommandButton::RightButtonUp(TShiftState, int32_t, int32_t) {
  if (!FDragging) return;
  FDragging = 0;
  Tvr_GrBasic* target = EndCommandDrag(this);
  if (OnDrop) OnDrop(this, target);
}

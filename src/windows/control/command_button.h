#pragma once
// A cell of the command panel's grid: it shows whatever command the panel
// has at its column and row for the selected tab and first visible row, so
// scrolling or changing the tab needs no update of the buttons.
//
// An empty cell (no picture) is neither drawn nor hit. A left press shows
// the pressed frame for three paints and reports the cell; a right-button
// drag carries the command to a tag of the control bar.
#include <cstdint>
#include <functional>
#include <string>

#include "ui/button.h"

class Tvr_CommandForm;

class Tvr_CommandButton : public Tvr_Button {
 public:
  Tvr_CommandButton(Tvr_CommandForm* Panel, int32_t Column, int32_t Row);

  // Takes the cell's command id and picture from the panel; frame 0 or 1 of
  // the picture strip; nothing for an empty cell.
  void Draw() override;
  // Draw, the rectangle hit test, and the end of the pressed frame after
  // its third paint.
  void Paint(Tvr_MenuHandler& Manager) override;
  // The cell's name in a yellow box on the button.
  void DrawHint() override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void RightButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;

  // The command id and picture of the cell the button shows now.
  void UpdateCell();

  int32_t FColumn = 0;
  int32_t FRow = 0;
  int32_t FCommand = -1;
  int32_t FPressCount = 0;
  uint8_t FDragging = 0;
  std::function<void(int32_t Column, int32_t Row)> OnCellClick;
  TNotifyEvent OnDragStart;
  std::function<void(Tvr_CommandButton* Source, Tvr_GrBasic* Target)> OnDrop;

 private:
  Tvr_CommandForm* FPanel;
};

// The hint of a command cell or tag: Text (GBK) in a 0xFFE0 box at the
// control's top-left corner, 8 pixels per byte + 4 wide and 19 high; nothing
// for an empty text.
void DrawCommandHint(const Tvr_GrBasic& Control, const std::string& Text);
// The drag of a command cell or tag begins: the control becomes the drag
// source and the picture's top-left 36 x 36 the icon at the mouse.
void BeginCommandDrag(Tvr_GrBasic* Control, int32_t Picture);
// The drag ends: the control under the mouse (nullptr over the map).
Tvr_GrBasic* EndCommandDrag(Tvr_GrBasic* Control);

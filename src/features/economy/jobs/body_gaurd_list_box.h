#pragma once
// The text lists of the escort agency and the post office: lines drawn on a
// dark green field, 14 a page, the line under the mouse highlighted and the
// selected lines drawn once more in blue. Up to 240 lines can be selected.
// The escort twin selects ranges with Shift and adds lines with Ctrl, and
// shows the waiting item's tooltip; the post-office twin only adds lines.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/gr_basic.h"

class TVQ_MultiSelectListBox : public Tvr_GrBasic {
 public:
  static constexpr int32_t kPageLines = 14;
  static constexpr int32_t kSelectableLines = 240;

  TVQ_MultiSelectListBox(Tvr_GrBasic* AParent, std::function<void(int32_t)> OnSelect);

  void AddLine(const std::string& Text);
  // Empties the lines and the selections; the page stays where it is.
  virtual void Clear();
  // Font kind 0, 1 or 2: characters 8, 10 or 12 wide, lines 15, 19 or 24 high.
  void SetFontKind(int32_t Kind);
  bool IsSelected(int32_t Line) const;
  // The line whose row holds the screen point (rows counted from the list's
  // top without the page offset, plus the first line shown); -1 for none.
  int32_t LineAt(int32_t X, int32_t Y) const;

  void Draw() override {}
  void Paint(Tvr_MenuHandler& Manager) override;

  std::vector<std::string> FLines;
  int32_t FCount = 0;
  int32_t FAnchor = -1;
  int32_t FFontKind = 0;
  int32_t FCharWidth = 8;
  int32_t FLineHeight = 15;
  std::function<void(int32_t)> FOnSelect;
  int32_t FTopLine = 0;
  std::array<uint8_t, kSelectableLines> FSelectedLines{};

 protected:
  void Select(int32_t Line, bool On);
  // Hooks of the escort twin's painting.
  virtual void BeginPaint() {}
  virtual void LinePainted(int32_t /*Line*/, bool /*UnderMouse*/) {}
  virtual void EndPaint(int32_t /*Shown*/) {}
  // Screen rectangle of the text of a line shown at row Row.
  TRect RowRect(int32_t Row, int32_t Line) const;
};

class TVQ_BodyGaurdListBox : public TVQ_MultiSelectListBox {
 public:
  using TVQ_MultiSelectListBox::TVQ_MultiSelectListBox;
  // Shift with the anchor set selects the range to the clicked line, Ctrl
  // adds it, a plain click selects it alone; the clicked line becomes the
  // anchor; then the select event gets the anchor.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // Deselects the clicked line; when it was the anchor the highest selected
  // line becomes the anchor (-1 when none is left).
  void RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  uint8_t FTipShown = 0;
  int32_t FHoverLine = -1;
  int32_t FPlainDrawn = 0;

 protected:
  void BeginPaint() override;
  void LinePainted(int32_t Line, bool UnderMouse) override;
  void EndPaint(int32_t Shown) override;
};

class TVQ_PostOfficeListBox : public TVQ_MultiSelectListBox {
 public:
  using TVQ_MultiSelectListBox::TVQ_MultiSelectListBox;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
};

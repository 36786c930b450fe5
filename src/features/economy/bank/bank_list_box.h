#pragma once
// The scrolling text lists of the bank's withdrawal window and of the reward
// list: one line per stored item ("%-15s" name, " X ", count), pages of 18
// lines, the line under the mouse highlighted and the item's tooltip after
// 400 ms. The two differ in their clicks only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/vq_time.h"
#include "ui/button.h"
#include "ui/gr_basic.h"

// A picture button of the bank's list windows, placed and wired.
Tvr_Button* MakeBankListButton(Tvr_GrBasic* Owner, const std::string& Picture, int32_t X, int32_t Y, int32_t W,
                               int32_t H, TNotifyEvent OnClick);

class TVQ_TextListBox : public Tvr_GrBasic {
 public:
  static constexpr int32_t kPageLines = 18;

  explicit TVQ_TextListBox(Tvr_GrBasic* AParent = nullptr);

  // The item's name padded with blanks to 15 bytes, " X ", the count.
  static std::string ItemLine(uint16_t ItemId, int32_t Count);
  void AddLine(const std::string& Line);
  // Empties the lines; no line selected.
  virtual void Clear();
  // A page of 18 lines back (when there is one) or on (while the lines
  // reach the next page's start).
  void PageUp();
  void PageDown();
  // The line whose text rectangle holds the screen point, -1 when none.
  int32_t LineAt(int32_t X, int32_t Y) const;

  void Draw() override {}
  void Paint(Tvr_MenuHandler& Manager) override;
  void MouseLeave() override;

  std::vector<std::string> FLines;
  int32_t FCount = 0;
  int32_t FSelected = -1;
  int32_t FCharWidth = 8;
  int32_t FLineHeight = 15;
  std::function<void(int32_t)> FOnSelect;
  int32_t FTopLine = 0;
  uint8_t FHover = 0;
  uint32_t FHoverStart = 0;
  int32_t FHoverLine = -1;
  uint8_t FHoverLock = 0;
  uint8_t FTipsOn = 1;

 protected:
  // The item the tooltip of a line shows; false for none.
  virtual bool TipItem(int32_t Line, uint16_t& ItemId, uint16_t& Value, uint8_t& Byte) const = 0;
  // The line's rectangle on screen (its text's width).
  TRect LineRect(int32_t Line) const;
};

// The bank's withdrawal list: one unit per left click (one per second),
// a typed quantity on a right click.
class TVQ_BankListBox : public TVQ_TextListBox {
 public:
  using TVQ_TextListBox::TVQ_TextListBox;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

 protected:
  bool TipItem(int32_t Line, uint16_t& ItemId, uint16_t& Value, uint8_t& Byte) const override;
};

// The reward list: a left click (one per two seconds) claims the reward of
// its line.
class TVQ_ListBoxBack : public TVQ_TextListBox {
 public:
  using TVQ_TextListBox::TVQ_TextListBox;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  TvqTime_New FClickTimer;

 protected:
  bool TipItem(int32_t Line, uint16_t& ItemId, uint16_t& Value, uint8_t& Byte) const override;
};

#pragma once
// The pieces of the flower window: the classic-phrase list window with its
// list box, and the message memo.
//
//   Tqe_ListBoxForm  a window of its own under the flower window, shown and
//                    hidden through the window manager's queues
//   Tqe_ListBox      four rows of 18 pixels from the top row on; a click
//                    picks a phrase into the flower window's memo
//   Tqe_Memo         the message memo: 24 bytes a line, 225 in all
#include <cstdint>
#include <string>

#include "ui/keld_memo.h"
#include "ui/list_box.h"
#include "ui/pop_form.h"

class Tvr_Button;
class Tvr_ScrollButton;

class Tqe_ListBox : public Tvr_ListBox {
 public:
  explicit Tqe_ListBox(Tvr_GrBasic* AParent);

  int32_t Count() const { return static_cast<int32_t>(Items.size()); }
  // Row I's click box on the screen (its width follows the line shown there).
  TRect RowClickBox(int32_t I) const;

  void Clear() override;
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  int32_t FHitWidth = 12;
  int32_t FRowHeight = 18;
  uint8_t FFill = 0;
  uint16_t FFillColour = 0;
  int32_t FLastRowOffset = 3;
  int32_t FTopRow = 0;
  int32_t FShownBytes = 52;
  int32_t FBoxWidth = 440;
  uint8_t FDrawSelected = 1;
};

class Tqe_ListBoxForm : public Tvr_PopForm {
 public:
  Tqe_ListBoxForm();

  void ScrollUpClick();
  void ScrollDownClick();
  void ThumbMoved();
  void UpdateThumb();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  // Clicks land on the list box; the window itself takes none.
  void LeftButtonDown(TShiftState, int32_t, int32_t) override {}

  Tqe_ListBox* FListBox = nullptr;
  Tvr_Button* FUpButton = nullptr;
  Tvr_Button* FDownButton = nullptr;
  Tvr_ScrollButton* FThumb = nullptr;
};

class Tqe_Memo : public TKeld_Memo {
 public:
  using TKeld_Memo::TKeld_Memo;
  // A click on the memo counts as closing the phrase list.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
};

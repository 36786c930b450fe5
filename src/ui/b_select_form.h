#pragma once
// The drop-down select list: a pop-up of text entries, nine rows at a time,
// with a small scroll column of its own (up and down buttons, a track and a
// draggable thumb). While one is open the window manager routes mouse presses
// through SelectPopupClick, which keeps it open for clicks on buttons and
// picture controls and closes it otherwise.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host.h"
#include "ui/pop_form.h"

class TB_Image;
class Tvr_Button;
class Tvr_MenuHandler;

class TB_SelectForm : public Tvr_PopForm {
 public:
  // At (0, 32), 140 x 199, picture "tolv001".
  TB_SelectForm();

  void AddItem(const std::string& Text);
  // The thumb stays where it was.
  void Clear();
  std::string GetItem(int32_t Index) const;
  // First entry equal byte for byte; -1 when none.
  int32_t IndexOf(const std::string& Text) const;
  // Picks the entry only while it is one of the shown rows.
  void SelectIndex(int32_t Index);
  // Shortens the scroll column to a list H pixels high.
  void SetListHeight(int32_t H);
  void ScrollUp();
  void ScrollDown();
  void ThumbDown();
  void ThumbUp();

  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  int32_t Count() const { return static_cast<int32_t>(Items.size()); }

  static constexpr int32_t kRows = 9;

  std::vector<std::string> Items;  // GBK
  uint16_t TopIndex = 0;
  uint8_t VisibleRows = kRows;
  std::string SelectedText;
  int32_t SelectedIndex = -1;
  uint8_t ThumbDragging = 0;
  int32_t ThumbGrab = 0;
  std::array<TRect, kRows> RowRects{};
  Tvr_Button* UpButton = nullptr;
  Tvr_Button* DownButton = nullptr;
  TB_Image* Track = nullptr;
  TB_Image* Thumb = nullptr;
  uint16_t TextColor = 31;
  uint16_t RowBackColor = 0;  // 0: the rows have no back colour of their own
  uint16_t HotBackColor = 64853;
  TNotifyEvent OnSelect;
  int32_t ThumbMinY = 15;
  int32_t ThumbMaxY = 172;

 private:
  // The thumb onto the place of TopIndex.
  void ThumbFollows();
};

// The window manager's first step of a mouse press while its open pop-up is
// a select list (H is the hover control): a press on the list picks the row
// and closes the list; one on a button or picture control goes to it and the
// list stays open; anything else only closes the list. The press then goes
// on through the rest of the routing. Returns the control that got the
// press (nullptr when none), which the rest of the routing does not press
// again: one press is one action.
Tvr_GrBasic* SelectPopupClick(Tvr_MenuHandler& Manager, platform::MouseButton Button, TShiftState Shift, int32_t X,
                              int32_t Y);

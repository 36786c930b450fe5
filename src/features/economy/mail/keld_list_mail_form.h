#pragma once
// The mail list window: one row per letter of the last mailbox list with its
// read state, title and sender, the number of letters and of unread ones.
// A click on a row's text asks for that letter, a click in the mark column
// marks it for deletion; the buttons answer the selected letter, delete the
// marked ones and begin a new letter.
#include <cstdint>

#include "ui/form.h"

class TKeld_ListBox;
class Tvr_Button;
class Tvr_Label;
class Tvr_ScrollButton;

class TKeld_ListMailForm : public Tvr_Form {
 public:
  static constexpr int32_t kVisibleRows = 8;
  static constexpr int32_t kThumbMin = 126;
  static constexpr int32_t kThumbMax = 280;

  // At (300, 60), shown; the labels count the letters of the list holder.
  TKeld_ListMailForm();
  // Frees the list holder with the window.
  ~TKeld_ListMailForm() override;

  // The rows from the list holder; the bird's all-read flag and the counts.
  void FillList();
  void ReplyClick();
  // Request 66 with the marked rows, ascending; they leave the holder.
  void DeleteClick();
  void NewMailClick();
  void CloseClick();
  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void UpdateThumb();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  Tvr_Label* FTotalLabel = nullptr;
  Tvr_Label* FUnreadLabel = nullptr;
  Tvr_Button* FDeleteButton = nullptr;
  Tvr_Button* FReplyButton = nullptr;
  Tvr_Button* FNewButton = nullptr;
  Tvr_Button* FCloseButton = nullptr;
  TKeld_ListBox* FMailList = nullptr;
  Tvr_Button* FUpButton = nullptr;
  Tvr_Button* FDownButton = nullptr;
  Tvr_ScrollButton* FListThumb = nullptr;
};

inline TKeld_ListMailForm* vr_ListMailForm = nullptr;

// The row of letter Index of the list holder: " " + state + " " + the first
// 22 bytes of the title + "   " + the first 20 bytes of the sender, both cut
// on character edges and passed through the dirty-word filter.
std::string MailListRowText(int32_t Index);

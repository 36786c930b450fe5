#pragma once
// The letter window: sender, title and body of the first letter of the last
// text reply, read-only, with a reply that opens a prefilled composer (the
// confession composer for a confession letter).
#include <cstdint>
#include <string>

#include "ui/form.h"

class TKeld_Image;
class TKeld_Memo;
class Tvr_Button;
class Tvr_Label;
class Tvr_ScrollButton;

class TKeld_ReadMailForm : public Tvr_Form {
 public:
  // At (200, 60), shown; shows letter 0 of the letter holder.
  TKeld_ReadMailForm();
  // Frees the letter holder with the window.
  ~TKeld_ReadMailForm() override;

  // Sender and title of letter 0 into the labels; body 0 of the holder is
  // passed through the dirty-word filter (the caller puts it in the body box).
  void ShowLetter();
  void ReplyClick();
  void CloseClick();
  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void UpdateThumb();
  void MemoChanged() { UpdateThumb(); }
  void ChildScrolled() override { MemoChanged(); }

  // Blank-looking characters at the ends of a sender name made visible: a
  // blank two-byte first or last character becomes "》", a space or zero
  // byte first or last becomes byte 10.
  static std::string SanitizeName(const std::string& Name);
  // Kind 1: B1 is 0 or 32; kind 2: (B1, B2) is a blank-looking pair.
  static bool IsBlankChar(int32_t Kind, uint8_t B1, uint8_t B2);

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  Tvr_Label* FFromLabel = nullptr;
  Tvr_Label* FTitleLabel = nullptr;
  TKeld_Image* FPortrait = nullptr;
  Tvr_Button* FReplyButton = nullptr;
  Tvr_Button* FCloseButton = nullptr;
  TKeld_Memo* FBodyMemo = nullptr;
  Tvr_ScrollButton* FBodyThumb = nullptr;
  Tvr_Button* FUpButton = nullptr;
  Tvr_Button* FDownButton = nullptr;
  int32_t FLineCount = 0;
};

inline TKeld_ReadMailForm* vr_ReadMailForm = nullptr;

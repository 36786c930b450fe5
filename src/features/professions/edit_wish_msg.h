#pragma once
// The two windows of the wish-lamp event: the editor in which the player
// writes the wish for the lamp the server granted, and the reader that shows
// the wish a lamp holds and closes on a click.
#include <cstdint>

#include "ui/form.h"

class TMarn_Memo;
class Tvr_Button;

class Ttolv_EditWishMsg : public Tvr_Form {
 public:
  // 353 x 217 at (214, 209): the memo (100 bytes, lines of 30, six lines)
  // and the send button.
  Ttolv_EditWishMsg();
  ~Ttolv_EditWishMsg() override;

  // Focuses the memo and makes the editor modal.
  void ShowModal();
  // Sends the memo's lines, joined, as the granted lamp's wish; an empty
  // wish is refused with "你还没许愿啊".
  void Send();
  // Ends modality, leaves the window manager and frees the editor.
  void Close();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  Tvr_Button* FSendButton = nullptr;
  TMarn_Memo* FMemo = nullptr;
  int32_t FPicture1 = -1, FPicture2 = -1;
  uint8_t FSimplified = 0;
};

class Ttolv_ReadWishMsg : public Tvr_Form {
 public:
  // 376 x 251 at (250, 140) with the picture "Beatify".
  Ttolv_ReadWishMsg();
  ~Ttolv_ReadWishMsg() override;

  // Shows the wish of lamp Lamp; focused and modal.
  void ShowWish(int32_t Lamp);
  // A left press anywhere closes the reader.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void Close();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  uint8_t FLamp = 0;
};

// The wish editor and reader; none while closed.
inline Ttolv_EditWishMsg* vr_EditWishMsg = nullptr;
inline Ttolv_ReadWishMsg* vr_ReadWishMsg = nullptr;

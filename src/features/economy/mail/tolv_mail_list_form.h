#pragma once
// The archive window: the titles of the letters the player sent last; a
// click on one puts its body into the composer that opened the window.
#include <cstdint>
#include <string>

#include "features/economy/mail/tolv_list_frame_form.h"

class TKeld_EditMailForm;

class Ttolv_MailListForm : public Ttolv_ListFrameForm {
 public:
  Ttolv_MailListForm();
  ~Ttolv_MailListForm() override;

  // The owner's archived letters as rows; focused and modal.
  void Open(uint8_t OwnerMode);
  // The owner's archive is off; the window goes.
  void CloseClick() override;
  // The row under the point, or -1 (rows as Paint draws them).
  int32_t RowAt(int32_t X, int32_t Y) const;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  uint8_t FOwnerMode = 0;
  int32_t FLastRow = -1;

 private:
  TKeld_EditMailForm* Owner() const;
  // Rows from the top row while at most the last row and below 11.
  int32_t EndRow() const;
};

inline Ttolv_MailListForm* vr_MailListWindow = nullptr;
// The body of the archived letter picked last.
inline std::string vr_ArchivePickBody;

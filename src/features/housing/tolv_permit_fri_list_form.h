#pragma once
// The players allowed to use the house furniture, and whether the holder's
// organisation is, as the server lists them: twelve names at a time under a
// thumb. Modal while shown, one at a time in its global; closing frees it.
#include <cstdint>
#include <string>
#include <vector>

#include "features/economy/mail/tolv_list_frame_form.h"

class Ttolv_PermitFriListForm : public Ttolv_ListFrameForm {
 public:
  // At (290, 85), 260 x 350, hidden until shown.
  Ttolv_PermitFriListForm();

  // The list as a message gives it: the names and the organisation flag
  // (1 authorised) replace what the window held.
  void Fill(uint8_t OrgFlag, const std::vector<std::string>& Names);
  // Counts the names and the names shown; focused and modal.
  void ShowList();
  // Ends the list: no request is sent.
  void CloseList();
  void CloseClick() override { CloseList(); }
  // The name under the point becomes the selected one.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // The line the window shows for the organisation flag.
  std::string OrgCaption() const;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  std::vector<std::string> FNames;
  uint8_t FOrgFlag = 0;
  int32_t FShownNames = 0;
  int32_t FSelected = -1;

 private:
  int32_t NameAt(int32_t X, int32_t Y) const;
};

// The permit list; none while closed.
inline Ttolv_PermitFriListForm* vr_PermitFriListForm = nullptr;

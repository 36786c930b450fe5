#pragma once
// The friend picker of the normal composer: the friend names of the options;
// each click on a name adds it to, or takes it out of, the composer's
// recipient box as a comma list.
#include <cstdint>
#include <string>
#include <vector>

#include "features/economy/mail/tolv_list_frame_form.h"

class Ttolv_FriListForm : public Ttolv_ListFrameForm {
 public:
  Ttolv_FriListForm();
  ~Ttolv_FriListForm() override;

  // The names of the options, no pick; focused and modal.
  void FillFriends();
  // The recipient box may be typed in again when it is empty.
  void CloseClick() override;
  // The shown row under the point, or -1.
  int32_t RowAt(int32_t X, int32_t Y) const;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // Takes the whole item Name + "," out of List (at its start or after a
  // ","); a longer name that ends with Name stays.
  static std::string RemoveName(const std::string& List, const std::string& Name);

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  std::vector<std::string> FNames;
  int32_t FShownRows = 0;
};

inline Ttolv_FriListForm* vr_FriListWindow = nullptr;
// One byte per listed friend: 1 picked.
inline std::vector<uint8_t> vr_FriendPicks;

#pragma once
// The players allowed to use the house furniture, and whether the own
// organisation is.
//
// Placeholder: the name list, the organisation flag and the list's layout.
// TODO(housing): the window's rows and its buttons.
#include <cstdint>
#include <string>
#include <vector>

#include "features/housing/house_form_show.h"
#include "platform/code_page.h"

class Ttolv_PermitFriListForm : public Tvr_Form {
 public:
  static constexpr int32_t kVisibleRows = 12;
  Ttolv_PermitFriListForm() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  // 12 rows visible, the scroll step by the names listed; focused and modal.
  void ShowList() {
    FVisibleRows = kVisibleRows;
    FScrollStep = HouseListScrollStep(static_cast<int32_t>(FNames.size()), kVisibleRows);
    ++FShowCount;
    ShowHouseFormModal(*this);
  }
  // The line the window shows for the organisation flag.
  std::string OrgCaption() const { return FOrgFlag ? GBK("~你已经授权给你的组织~") : GBK("~你尚未授权给你的组织~"); }
  std::vector<std::string> FNames;
  uint8_t FOrgFlag = 0;
  int32_t FVisibleRows = 0;
  int32_t FScrollStep = 0;
  int32_t FShowCount = 0;
};

// The permit list; none while closed.
inline Ttolv_PermitFriListForm* vr_PermitFriListForm = nullptr;

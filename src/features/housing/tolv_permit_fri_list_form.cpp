/*
 * Lists the names that may use the house furniture and tells whether the organisation may. Fill
 * has to come before ShowList: it replaces the names and resets the scroll position, and ShowList
 * then counts the rows and makes the window modal. Clicks merely move the selection, and closing
 * sends nothing.
 */
#include "features/housing/tolv_permit_fri_list_form.h"

#include "features/housing/house_form_show.h"
#include "features/housing/house_window_kit.h"
#include "platform/code_page.h"
#include "platform/geometry.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"

Ttolv_PermitFriListForm::Ttolv_PermitFriListForm() : Ttolv_ListFrameForm(GBK("授权名单"), 60, 78, 300) {
  Visible = 0;
}

void Ttolv_PermitFriListForm::Fill(uint8_t OrgFlag, const std::vector<std::string>& Names) {
  FNames = Names;
  // A flag other than 1 is taken as not authorised.
  FOrgFlag = OrgFlag == 1 ? 1 : 0;
  FTopRow = 0;
  FSelected = -1;
  UpdateThumb();
}

void Ttolv_PermitFriListForm::ShowList() {
  FRowCount = static_cast<int32_t>(FNames.size());
  // With twelve lines a page and the list at its top, 5 names give 5 lines and 30 names give 12.
  FShownNames = FRowCount < FTopRow + kPageRows ? FRowCount : kPageRows;
  ShowHouseFormModal(*this);
}

void Ttolv_PermitFriListForm::CloseList() {
  FNames.clear();
  if (vr_PermitFriListForm == this) {
    ReleaseHouseForm(vr_PermitFriListForm);
  } else if (MenuHandler) {
    MenuHandler->UnregisterForm(this);
    Visible = 0;
  }
}

int32_t Ttolv_PermitFriListForm::NameAt(int32_t X, int32_t Y) const {
  return HouseListLineAt(*this, X, Y, FShownNames, 18, 224, 92, 21);
}

void Ttolv_PermitFriListForm::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  const int32_t i = NameAt(X, Y);
  if (i >= 0) FSelected = FTopRow + i;
}

void Ttolv_PermitFriListForm::RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  LeftButtonDown(Shift, X, Y);
}

std::string Ttolv_PermitFriListForm::OrgCaption() const {
  return FOrgFlag == 1 ? GBK("~你已经授权给你的组织~") : GBK("~你尚未授权给你的组织~");
}

void Ttolv_PermitFriListForm::Draw() {
  Ttolv_ListFrameForm::Draw();
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  // The track is drawn in two pieces that meet at y 125: picture rows 0 to 40, then the rows from
  // 100 on, which shortens it to the window's height.
  canvas.DrawPictureRect(FTrackPicture, Left + 239, Top + 85, Rect(0, 0, 10, 40), true);
  canvas.DrawPictureRect(FTrackPicture, Left + 239, Top + 125, Rect(0, 100, 10, 296), true);
  const std::string org = OrgCaption();
  canvas.DrawText(0, Left + 40, Top + 50, 0, 0xFFE0, 0, 12 * static_cast<int32_t>(org.size()), 0, org, true);
  canvas.DrawText(0, Left + 18, Top + 72, 0, 0x07FF, 0, 168, 0, GBK("授 权 人 姓 名"), true);
}

void Ttolv_PermitFriListForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  // The second bound keeps the index inside FNames when fewer names remain below FTopRow than
  // lines are shown.
  for (int32_t i = 0; i < FShownNames && FTopRow + i < static_cast<int32_t>(FNames.size()); ++i)
    WidgetCanvas().DrawText(0, Left + 18, Top + 92 + 21 * i, 0, 0xFFFF, 0, 128, 20,
                            FNames[static_cast<size_t>(FTopRow + i)], true);
  PaintTail(Manager);
}

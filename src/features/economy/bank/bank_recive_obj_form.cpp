/*
 * Builds the withdrawal window and connects its list and buttons to the bank visit. A left click
 * on a line passes through the list's FOnSelect to TakeOne, while the OK and corner buttons end in
 * CloseBank. The window keeps no items itself, and its hint and item count are drawn by the corner
 * button.
 */
#include "features/economy/bank/bank_recive_obj_form.h"

#include <string>

#include "features/economy/bank/bank_handle.h"
#include "platform/code_page.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"

namespace bank_recive_detail {
constexpr uint16_t kReciveArrowColour = 0xFFE0;
constexpr uint16_t kReciveHintColour = 0xFE04;
constexpr uint16_t kReciveCountColour = 0x07E0;
}  // namespace bank_recive_detail

using namespace bank_recive_detail;

TVQ_BankCloseButton::TVQ_BankCloseButton(Tvr_GrBasic* AParent) : Tvr_Button(AParent) {
  CursorKind = -13;
  OnClick = [] { TVQ_BankHandle::CloseBank(); };
}

void TVQ_BankCloseButton::Draw() {
  // The hiding is queued with the menu handler instead of being done here, in the middle of
  // drawing the parent's own child.
  if (EndPressedFrame() && Parent && MenuHandler) MenuHandler->QueueHide(Parent);
  if (Picture != -1) DrawStrip(true);
  // The window's texts hang off the button's own place, not the window's
  // origin, so they stand at fixed screen places.
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawText(0, Left, Top + 80, 0, kReciveHintColour, 0, 180, 18, GBK("按右键可输入数量"), true);
  // Counts entries, not units: one item stored 50 times adds 1. Without a visit it is 0.
  const int32_t kinds = vr_BankHandle ? vr_BankHandle->FItemCount : 0;
  c.DrawText(0, Left + 80, Top + 387, 0, kReciveCountColour, 0, 180, 18, GBK("目前已存放") + std::to_string(kinds),
             true);
  c.DrawText(0, Left + 190, Top + 387, 0, kReciveCountColour, 0, 180, 18, GBK("种物品"), true);
}

TVQ_BankReciveObjForm::TVQ_BankReciveObjForm() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  SetBounds(230, 80, 232, 278);
  Visible = 0;
  Picture = c.PictureId("get003");
  FList = MakeChild<TVQ_BankListBox>(this);
  FList->SetBounds(38, 44, 320, 280);
  FList->FOnSelect = [](int32_t Index) {
    // The visit is looked up at each click, because the window does not own it and may be there
    // without one.
    if (vr_BankHandle) vr_BankHandle->TakeOne(Index);
  };
  FPageUp = MakeBankListButton(this, "Scr001", 357, 34, 18, 20, [this] { PageUp(); });
  FPageUp->SetFontColor(kReciveArrowColour);
  FPageDown = MakeBankListButton(this, "Scr002", 357, 313, 18, 20, [this] { PageDown(); });
  FPageDown->SetFontColor(kReciveArrowColour);
  FOkButton = MakeBankListButton(this, "bok002", 175, 329, 48, 20, [] { TVQ_BankHandle::CloseBank(); });
  FCloseButton = MakeChild<TVQ_BankCloseButton>(this);
  FCloseButton->Picture = c.PictureId("cls002");
  FCloseButton->SetBounds(376, 25, 16, 16);
}

TVQ_BankReciveObjForm::~TVQ_BankReciveObjForm() {
  // A newer window already held by the global is left alone.
  if (vr_BankReciveObjForm == this) vr_BankReciveObjForm = nullptr;
}

void TVQ_BankReciveObjForm::PageUp() {
  FList->PageUp();
}

void TVQ_BankReciveObjForm::PageDown() {
  FList->PageDown();
}

void TVQ_BankReciveObjForm::Draw() {
  // Comes first because the check may close the bank, after which the picture must not be drawn.
  if (CheckPortableBank()) return;
  if (Visible) WidgetCanvas().DrawPicture(Picture, Left, Top, true);
}

void TVQ_BankReciveObjForm::Paint(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
}

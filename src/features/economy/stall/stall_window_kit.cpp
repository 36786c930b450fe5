/*
 * Makes the controls of the stall windows, shows a window as the modal one and takes windows away
 * again. There are two ways out: ReleaseStallWindow has a single window freed later by the window
 * manager, while FreeStallWindows deletes the windows of both variants at once and clears the
 * price lists with them.
 */
#include "features/economy/stall/stall_window_kit.h"

#include <utility>

#include "features/economy/stall/set_item_price_form.h"
#include "features/economy/stall/stall_in_out_item_form.h"
#include "features/economy/stall/stall_trade_form.h"
#include "features/growth/sivo_input_edit_form_money.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/widget_canvas.h"

Tvr_Button* MakeStallButton(Tvr_GrBasic* Owner, const std::string& Picture, const TRect& R, TNotifyEvent OnClick) {
  auto* b = MakeChild<Tvr_Button>(Owner);
  b->SetBounds(R.Left, R.Top, R.Width(), R.Height());
  b->Picture = WidgetCanvas().PictureId(Picture);
  b->OnClick = std::move(OnClick);
  return b;
}

Tvr_Editor* MakeStallEditor(Tvr_GrBasic* Owner, const std::string& Picture, const TRect& R, int32_t MaxBytes) {
  auto* e = MakeChild<Tvr_Editor>(Owner);
  e->SetBounds(R.Left, R.Top, R.Width(), R.Height());
  e->Picture = WidgetCanvas().PictureId(Picture);
  if (MaxBytes > 0) e->SetMaxLength(MaxBytes);
  return e;
}

void OpenStallWindow(Tvr_GrBasic* Window, Tvr_GrBasic* Focus) {
  Window->Visible = 1;
  // Without a window manager the window is only marked visible; there is no focus or modality to
  // set.
  if (!MenuHandler) return;
  MenuHandler->SetFormVisible(Window, true);
  MenuHandler->SetFocus(Focus);
  MenuHandler->SetModal(true, Window);
}

namespace stall_window_kit_detail {

template <class T>
void FreeStallGlobal(T*& Global) {
  // Unregistered before the delete, while the pointer is still valid. An empty global passes
  // through unharmed, so a second call does no damage.
  if (Global && MenuHandler) MenuHandler->UnregisterForm(Global);
  delete Global;
  Global = nullptr;
}

}  // namespace stall_window_kit_detail

void FreeStallWindows() {
  using stall_window_kit_detail::FreeStallGlobal;
  for (const StallVariant* v : {&kFirstStall, &kTimedStall}) {
    FreeStallGlobal(StallPriceInput(*v));
    FreeStallGlobal(StallPriceWindow(*v));
    FreeStallGlobal(StallHawkWindow(*v));
    FreeStallGlobal(StallBuyerWindow(*v));
    FreeStallGlobal(StallOwnerWindow(*v));
  }
  FreeStallGlobal(vr_InputEditFormMoney);
  vr_StallPriceList.clear();
  vr_KStallPriceList.clear();
}

void ReleaseStallWindow(Tvr_GrBasic* Window) {
  if (!MenuHandler) {
    delete Window;
    return;
  }
  // Only the window that holds the modality gives it up; releasing another one leaves the current
  // modal window in force.
  if (MenuHandler->FModalForm == Window) MenuHandler->SetModal(false, Window);
  MenuHandler->UnregisterForm(Window);
  MenuHandler->SetFormVisible(Window, false);
  MenuHandler->QueueFree(Window);
}

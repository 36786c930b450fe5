/*
 * Keeps this button and the control bar's in step: the constructor takes over the bar's index and
 * caption, and each press goes through SetChannel, which writes both back.
 */
#include "features/sea/marn_dlg_button.h"

#include "base/settings.h"
#include "features/sea/marn_build_stock.h"
#include "platform/range_error.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "windows/control/control_form.h"
#include "world/own/role.h"

TMarn_DlgButton::TMarn_DlgButton(Tvr_GrBasic* AParent, Tvr_Editor* AChatLine)
    : Tvr_DlgButton(AParent), FChatLine(AChatLine) {
  if (vr_ControlForm && vr_ControlForm->FChannelButton) {
    ChannelIndex = vr_ControlForm->FChannelButton->ChannelIndex;
    SetCaption(vr_ControlForm->FChannelButton->Caption);
  }
}

void TMarn_DlgButton::SetChannel(int32_t Index) {
  vd::CheckIndex(Index, 0, static_cast<int64_t>(kMaxChannels) - 1);
  ChannelIndex = Index;
  SetCaption(ChannelNames[static_cast<size_t>(Index)]);
  if (vr_ControlForm) vr_ControlForm->SetChannel(Index, Caption);
}

void TMarn_DlgButton::LeftButtonDown(TShiftState, int32_t, int32_t) {
  // One channel fewer than the control bar's button: the last one is the bar's own.
  const int32_t last = GameMasterFlag != 0 ? 7 : 6;
  // With last at 6, index 5 goes to 6 and 6 wraps to 0; a higher index taken over from the control
  // bar wraps to 0 too.
  SetChannel(ChannelIndex >= last ? 0 : ChannelIndex + 1);
  if (MenuHandler && FChatLine) MenuHandler->SetFocus(FChatLine);
  TMarn_BuildStock::HideGroup2OnSmallHull();
}

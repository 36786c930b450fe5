#include "ui/dlg_button.h"

#include "base/settings.h"
#include "data/chat_channels.h"
#include "features/events/arena/warkind_19_form.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "windows/control/control_form.h"
#include "world/own/role.h"

namespace {

// The ninth channel "天外飞仙" is open to game-master accounts.
bool NinthChannelOn() {
  return GameMasterFlag != 0;
}

// On the second server only three channels are open until the server opens
// the full set there.
bool ReducedChannelSet() {
  return vr_Commute && vr_Commute->FSecondServer && !vr_Commute->FAltServerMode;
}

// On the special server (message 169/195) the chat line serves channels
// 0..6 only: the button never stops at the customer-service channel there.
bool SpecialServerMode() {
  return vr_Commute && vr_Commute->FAltServerMode;
}

// The chat line the button serves: the arena HUD's while the HUD exists and
// the control bar is hidden, else the control bar's.
Tvr_GrBasic* ChatLine() {
  const bool barVisible = vr_ControlForm && vr_ControlForm->Visible;
  if (vr_Warkind19Form && !barVisible) return vr_Warkind19Form->FChatEdit;
  return vr_ControlForm ? &vr_ControlForm->ChatEdit : nullptr;
}

}  // namespace

Tvr_DlgButton::Tvr_DlgButton(Tvr_GrBasic* AParent) : Tvr_Button(AParent) {
  SetBounds(182, -20, 76, 20);
  FontColor = 0xFFE0;
  if (ReducedChannelSet()) {
    ChannelNames[0] = ChatChannelName(0);
    ChannelNames[1] = GBK("桌频交谈");
    ChannelNames[2] = GBK("队伍交谈");
  } else {
    for (int32_t c = 0; c < kNamedChatChannels; ++c) ChannelNames[static_cast<size_t>(c)] = ChatChannelName(c);
    ChannelNames[7] = GBK("客服中心");
    ChannelNames[8] = NinthChannelOn() ? ChatChannelName(kNinthChatChannel) : std::string();
  }
  SetCaption(ChannelNames[0]);
}

void Tvr_DlgButton::LeftButtonDown(TShiftState, int32_t, int32_t) {
  ++ChannelIndex;
  if (ChannelIndex > (NinthChannelOn() ? 8 : 7)) ChannelIndex = 0;
  if (ReducedChannelSet() && ChannelIndex > 2) ChannelIndex = 0;
  if (SpecialServerMode() && ChannelIndex > 6) ChannelIndex = 0;
  SetCaption(ChannelNames[static_cast<size_t>(ChannelIndex)]);
  if (MenuHandler)
    if (Tvr_GrBasic* chat = ChatLine()) MenuHandler->SetFocus(chat);
}

void Tvr_DlgButton::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  if (MouseInRect(Manager)) ClaimHover(Manager);
}

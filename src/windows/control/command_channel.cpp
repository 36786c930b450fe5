// The chat channel, list and emote commands of the panel (tabs 1 and 4).
// They get through the common checks in more situations than any other
// command: modal windows, battles, the lobby and the mini-games.
#include "app/game_set.h"
#include "features/family/marn_channel_hot_key.h"
#include "features/family/marn_stop_listen.h"
#include "features/sea/ctrl_boat.h"
#include "features/sea/marn_build_stock.h"
#include "net/commute.h"
#include "ui/menu_handler.h"
#include "windows/control/command_form.h"
#include "windows/control/control_form.h"
#include "windows/list_window.h"
#include "world/own/role.h"

namespace command_channel_detail {

// The kinds of the list window.
constexpr uint8_t kBlockedTalkers = 1;
constexpr uint8_t kFriends = 2;
// The client-built list of the friends on line.
constexpr uint8_t kClientList = 255;
constexpr uint8_t kFriendsOnline = 101;
// The channel of the extended-mode broadcast chat; characters with an id
// from 1100 up never get it.
constexpr int32_t kBroadcastChannel = 8;
constexpr int32_t kBroadcastIdLimit = 1100;
// The emote pick's cursor kind.
constexpr int32_t kEmoteCursor = 7;

bool ShipPanelShown() {
  return vr_CtrlBoat && vr_CtrlBoat->Visible;
}

bool BarShown() {
  return vr_ControlForm && vr_ControlForm->Visible;
}

// A list window made anew for every command; the one still open goes.
template <class T>
T* CreateNewWindow(T*& Global) {
  if (T* old = Global) {
    Global = nullptr;
    if (MenuHandler) {
      MenuHandler->UnregisterForm(old);
      MenuHandler->QueueFree(old);
    } else {
      delete old;
    }
  }
  Global = new T();
  Tvr_CommandForm::RegisterWindow(Global);
  return Global;
}

}  // namespace command_channel_detail

void Tvr_CommandForm::ChooseChannel(int32_t Channel, bool Broadcast) {
  using namespace command_channel_detail;
  if (ShipPanelShown()) {
    vr_CtrlBoat->ChooseChannel(Channel);
  } else if (vr_BuildStock && !Broadcast) {
    vr_BuildStock->ChooseChannel(Channel);
  } else if (BarShown()) {
    vr_ControlForm->SelectChannel(Channel);
  }
}

int32_t Tvr_CommandForm::NextSwitchChannel(int32_t Current) {
  const auto on = [](int32_t Channel) {
    return vr_GameSet && vr_GameSet->ChannelCycle[static_cast<size_t>(Channel)] != 0;
  };
  // Eight candidates at most: from channel 8 (or any channel above 7) the
  // candidates 0..7 never come back to it.
  int32_t candidate = Current >= 7 ? 0 : Current + 1;
  for (int32_t n = 0; n < 8; ++n) {
    if (candidate == Current) return Current;
    if (on(candidate)) return candidate;
    candidate = candidate >= 7 ? 0 : candidate + 1;
  }
  return Current;
}

void Tvr_CommandForm::SwitchChannel() {
  using namespace command_channel_detail;
  if (Tvr_ControlForm::SecondServerMode()) {
    // The lobby has three channels: 0, 1, 2, 0, ...
    if (!vr_ControlForm) return;
    int32_t next = vr_ControlForm->ChatChannelPosition + 1;
    if (next >= 3) next = 0;
    vr_ControlForm->SelectChannelQuiet(next);
    return;
  }
  if (ShipPanelShown()) {
    const int32_t current = vr_CtrlBoat->Channel();
    const int32_t next = NextSwitchChannel(current);
    if (next != current) vr_CtrlBoat->SetChannel(next);
    return;
  }
  if (BarShown()) {
    const int32_t current = vr_ControlForm->ChatChannelPosition;
    const int32_t next = NextSwitchChannel(current);
    if (next != current) vr_ControlForm->SelectChannelQuiet(next);
  }
}

void Tvr_CommandForm::DoChannelAction(int32_t A) {
  using namespace command_channel_detail;
  const bool secondServerFlag = vr_Commute && vr_Commute->FSecondServer;
  switch (A) {
    case 1000:
    case 1003:
    case 1004:
    case 1006:
      ChooseChannel(A - 1000);
      return;
    case 1001:
    case 1002:
      if (!secondServerFlag) ChooseChannel(A - 1000);
      return;
    case 1005:
      // The lobby's team channel is its third button position, shown or not.
      if (Tvr_ControlForm::SecondServerMode()) {
        if (vr_ControlForm) vr_ControlForm->SelectChannel(2);
      } else {
        ChooseChannel(5);
      }
      return;
    case 1007:
      CreateNewWindow(vr_StopListen)->ShowList(kBlockedTalkers);
      return;
    case 1008:
      CreateNewWindow(vr_StopListen)->ShowList(kFriends);
      return;
    case 1009:
      FillListWindow(kClientList, kFriendsOnline, std::string());
      return;
    case 1010:
      SwitchChannel();
      return;
    case 1011:
      CreateNewWindow(vr_ChannelHotKey)->ShowModal();
      return;
    case 1012:
      if (!vr_Role1 || vr_Role1->FMyId >= kBroadcastIdLimit) return;
      ChooseChannel(kBroadcastChannel, true);
      return;
    case 4023:
      return;
    default:
      break;
  }
  if (A >= 4000 && A <= 4025) {
    FEmoteNo = static_cast<uint8_t>(A - 4000);
    TargetPick(kEmoteCursor, [this](int32_t, uint32_t) { PerformEmote(FEmoteNo); });
  }
}

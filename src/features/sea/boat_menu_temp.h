#pragma once
// The ferry bar: while the own character rides a public boat it stands in
// for the control bar. It looks like the ship control panel but controls
// nothing: its command buttons only show hints, its gauges are full and its
// counters fixed. The chat line with its channel button and channel pop-up
// works, and the position pop-up shows the sea area, the boat's position
// and the game time. One bar at a time, in vr_BoatMenuTemp.
#include <array>
#include <cstdint>
#include <string>

#include "features/sea/marn_dlg_button.h"
#include "ui/form.h"

class Tvr_Button;
class Tvr_Editor;
class TMarn_ChannelPop;
class TMarn_WorkerPop;

// The bar's channel button steps the channel as the ship panels' button does.
class TMarn_TempDlgButton : public TMarn_DlgButton {
 public:
  using TMarn_DlgButton::TMarn_DlgButton;
};

class TMarn_BoatMenuTemp : public Tvr_Form {
 public:
  // The whole bar with its registered pop-ups; the caller registers it and focuses it.
  TMarn_BoatMenuTemp();
  ~TMarn_BoatMenuTemp() override;
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void Focus();
  // The channel pop-up's choice.
  void ChooseChannel(int32_t Index);
  // The whisper partner typed in the whisper-target dialog: the bar's lines
  // go out through the control bar, which keeps him; the bar's channel
  // becomes the whisper and its chat line takes the focus.
  void SetTalkTargetByName(const std::string& Name);
  // Leaves the window manager, frees the bar with its pop-ups and clears its global.
  void Close();

  std::array<Tvr_Button*, 9> FCommandButtons{};  // 1..8, hints only
  Tvr_Editor* FChatLine = nullptr;
  TMarn_TempDlgButton* FChannelButton = nullptr;
  TMarn_ChannelPop* FChannelPop = nullptr;
  TMarn_WorkerPop* FPositionPop = nullptr;
  std::string FSeaArea;  // GBK
  uint32_t FHoverTime = 0;
  int32_t FBackPic = -1, FGaugesPic = -1, FPostsPic = -1, FPositionPic = -1, FLabelsPic = -1;
};

// The ferry bar; none while the own character rides no ferry.
inline TMarn_BoatMenuTemp* vr_BoatMenuTemp = nullptr;

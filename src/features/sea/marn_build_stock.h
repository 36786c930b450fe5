#pragma once
// The shipyard's own bar along the bottom of the screen, in place of the
// control bar while the shipyard is shown: it pages through the part stock,
// steps through a stock row, scrolls the hull's two slot groups, runs the
// making positions' time bars, shows the tooltips of positions, cells and
// slots, and keeps a chat line with its talk-channel controls.
//
// The bar works on the shipyard's state; it keeps only its controls, the
// four time bars and the shown entry number. One bar at a time, in
// vr_BuildStock.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "features/sea/time_bar.h"
#include "ui/form.h"

class Tvr_Button;
class Tvr_Editor;
class TMarn_DlgButton;
class TMarn_ChannelPop;

class TMarn_BuildStock : public Tvr_Form {
 public:
  // Builds the controls, shown entry 1, creates and registers the channel pop-up.
  TMarn_BuildStock();
  ~TMarn_BuildStock() override;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  // A press inside the bar may pick up a stock part.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  void FocusChat();
  // Paging, part stepping and group scrolling; nothing while a part is held.
  void PageBack();
  void PageForward();
  void PartBack();
  void PartForward();
  void Group1Back();
  void Group1Forward();
  void Group2Back();
  void Group2Forward();
  // The arrow keys of the shipyard screen (Left, Up, Right, Down).
  void ArrowKey(uint16_t Key);

  // Talk channels.
  void ChooseChannel(int32_t Index);
  void SetTalkTargetByName(const std::string& Name);

  // Time bars of the making positions (1..4).
  void StartTimeBar(int32_t Position);
  void FreeTimeBar(int32_t Position);
  // Frees the time bars and the pop-up, queues the bar to be freed.
  void Close();

  // The time-bar rectangle of a position (1..4).
  static TRect TimeBarRect(int32_t Position);
  // Hides both group-2 scroll buttons on a shipyard of hull kind 1.
  static void HideGroup2OnSmallHull();

  Tvr_Button* FRequestButton = nullptr;
  Tvr_Editor* FChatLine = nullptr;
  Tvr_Button* FChannelPopButton = nullptr;
  TMarn_DlgButton* FChannelButton = nullptr;
  Tvr_Button* FPageBackButton = nullptr;
  Tvr_Button* FPageForwardButton = nullptr;
  Tvr_Button* FPartBackButton = nullptr;
  Tvr_Button* FPartForwardButton = nullptr;
  Tvr_Button* FGroup1BackButton = nullptr;
  Tvr_Button* FGroup1ForwardButton = nullptr;
  Tvr_Button* FGroup2BackButton = nullptr;
  Tvr_Button* FGroup2ForwardButton = nullptr;
  TMarn_ChannelPop* FChannelPop = nullptr;
  std::array<std::unique_ptr<TMarn_TimeBar>, 4> FTimeBars;
  // A hired maker's full bar was reported; the shipyard's message on the position comes next.
  std::array<uint8_t, 4> FCompletionSent{};
  uint8_t FShownEntry = 1;
  int32_t FNamePlatePic = -1, FDiscardPic = -1, FHoverPic = -1, FSelectPic = -1;

 private:
  // The time bars' step: completion requests and freeing.
  void RunTimeBars();
  void PaintTips(int32_t X, int32_t Y);
  void ShownEntryFollows();
};

// A sea window that closes itself: its own modality ends (a dialog above it
// keeps its own), it leaves the window manager and is freed after the input
// that closed it.
void LeaveSeaWindow(Tvr_Form& Form);
// A refusal or confirmation of the sea windows on the message log's ticker
// line, and a message box.
void SeaNotice(const std::string& Text, int32_t Colour = 0);
void SeaMessageBox(const std::string& Text);

// The stock bar; none while the shipyard screen is not shown.
inline TMarn_BuildStock* vr_BuildStock = nullptr;

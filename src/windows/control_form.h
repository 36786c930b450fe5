#pragma once
// The control bar along the bottom of the game screen.
//
// Placeholder: the chat line's editor, whose item links every chat request
// carries, the layout flags the per-character files keep, and the two log
// buttons that stand above the second message log.
// TODO(control bar): gauges, channels, tags, shortcuts, the bird and the clock.
#include <array>
#include <cstdint>
#include <string>

#include "ui/editor.h"
#include "ui/form.h"
#include "windows/tag_button.h"

class Tvr_Button;

class Tvr_ControlForm : public Tvr_Form {
 public:
  // The frame at (0, 600), 800 x 170, no border: every control lies above
  // it, at negative offsets.
  Tvr_ControlForm();
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  // The chat line (at most 84 bytes, up to five item links).
  Tvr_Editor ChatEdit;

  // The number-lottery period the gift window last asked about.
  uint16_t FLottoPeriod = 0;

  // -- Layout kept by the per-character files (placeholder state) ------------
  // The chat-channel selector: position 0..8 and its caption (GBK).
  int32_t ChatChannelPosition = 0;
  std::string ChannelCaption;
  void SetChannel(int32_t Position, const std::string& Caption) {
    ChatChannelPosition = Position;
    ChannelCaption = Caption;
  }
  // Selects chat channel entry Position and puts the typing into the chat
  // line (placeholder: the entry is kept, the chat line marked focused).
  void SelectChannel(int32_t Position) {
    ChatChannelPosition = Position;
    FChatFocused = 1;
  }
  uint8_t FChatFocused = 0;
  // Set while the Ctrl key is held over the game (the bar shows the map
  // objects' names then).
  uint8_t FCtrlHeld = 0;
  // The eight command tags.
  std::array<Tvr_TagButton, 8> Tags;
  // Upper icon panel shown (1), compact bar (1), second log state 0..2.
  uint8_t FUpperPanel = 0;
  uint8_t FCompactBar = 0;
  int32_t FSecondLogState = 0;
  // The whisper partner chosen from the message log (a player id).
  int32_t FTalkTargetId = 0;
  void SetTalkTarget(int32_t PlayerId) { FTalkTargetId = PlayerId; }
  // Each toggle flips its flag (the real bar also moves its buttons).
  void ToggleUpperPanel() { FUpperPanel = FUpperPanel ? 0 : 1; }
  void ToggleCompactBar() { FCompactBar = FCompactBar ? 0 : 1; }
  // Steps the second log: state 0 -> 1 -> 2 -> 0, the log hidden after
  // leaving 0 and 1 and shown after leaving 2, with the two log buttons
  // above it while it is shown.
  void CycleSecondLog();
  // Puts the second-log button and the bird toggle just above a second log
  // whose top edge is at LogTop (screen y).
  void PlaceLogButtons(int32_t LogTop);

  // Contest stage slots 1..22 (slot k at index k - 1): non-zero shows the
  // slot's elements on the stage maps. Set by the contest messages, all
  // cleared by every scene load.
  // TODO(control bar): the contest messages that set them.
  static constexpr size_t kStageSlots = 22;
  std::array<uint8_t, kStageSlots> StageSlotFlags{};

  // The second-log button ("yu007") and the bird toggle ("yu006"), children.
  Tvr_Button* FSecondLogButton = nullptr;
  Tvr_Button* FBirdButton = nullptr;
};

// The control bar; none outside the game stage.
extern Tvr_ControlForm* vr_ControlForm;

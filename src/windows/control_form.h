#pragma once
// The control bar along the bottom of the game screen.
//
// Placeholder: only the chat line's editor, whose item links every chat
// request carries. TODO(control bar): gauges, channels, tags, shortcuts.
#include <array>
#include <cstdint>
#include <string>

#include "ui/editor.h"
#include "windows/tag_button.h"

class Tvr_ControlForm {
 public:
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
  // Steps the second log hidden, hidden, shown: 0 -> 1 -> 2 -> 0.
  void CycleSecondLog() {
    ++FSecondLogState;
    if (FSecondLogState > 2) FSecondLogState = 0;
  }
};

// The control bar; none outside the game stage.
extern Tvr_ControlForm* vr_ControlForm;

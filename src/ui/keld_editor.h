#pragma once
// The single-line boxes of the mail compose window (recipient and title).
//
// A Tvr_Editor with its own caret picture and key handling: mail text holds
// no item links, so only the text itself is edited (a text given with a link
// is edited through the chat box's key path, which keeps the link whole), and
// Tab, PageUp and PageDown do nothing (the compose window moves between its
// boxes by mouse).
// The caret column scrolls a little differently from the chat box: Left and
// Backspace move to the scroll margin only once the column is already 0, and
// Delete at the right edge moves to the right margin.
#include <cstdint>

#include "ui/editor.h"

class TKeld_Editor : public Tvr_Editor {
 public:
  // Left-aligned, font size 0, white text, green caption, insert mode, caret "crt001".
  explicit TKeld_Editor(Tvr_GrBasic* AParent = nullptr);

  void KeyDown(uint16_t& Key, TShiftState Shift) override;

 private:
  // The keys on a text without item links.
  void KeyDownPlain(uint16_t& Key, TShiftState Shift);
};

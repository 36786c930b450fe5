#pragma once
// The control bar along the bottom of the game screen.
//
// Placeholder: only the chat line's editor, whose item links every chat
// request carries. TODO(control bar): gauges, channels, tags, shortcuts.
#include "ui/editor.h"

class Tvr_ControlForm {
 public:
  // The chat line (at most 84 bytes, up to five item links).
  Tvr_Editor ChatEdit;
};

// The control bar; none outside the game stage.
extern Tvr_ControlForm* vr_ControlForm;

#pragma once
// The mouse cursor's state.
//
// Placeholder: only the drag flags the controls and the window manager use
// so far.
// TODO(cursor): kinds, cursor files, target picks, action mode and timers.
#include <cstdint>

class Tvr_Cursor {
 public:
  // Holding: something (an item icon, a control, a map item) is being
  // dragged; tooltips are not drawn meanwhile.
  void SetDragging(uint8_t Flag) { Holding = Flag; }

  uint8_t Holding = 0;
  // The dragged item's icon follows the mouse.
  uint8_t DragIcon = 0;

  // The cursor kind (0 the normal arrow; 11 while logging in by itself), and
  // the way back to the normal cursor.
  int32_t Kind = 0;
  void SetKind(int32_t Value) { Kind = Value; }
  void Reset() { Kind = 0; }
};

// The one cursor; none before the shared dialogs are created.
extern Tvr_Cursor* vr_Cursor;

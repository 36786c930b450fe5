// GDK key values as the Windows virtual-key codes the game's key handling uses.
#include <gdk/gdkkeysyms.h>

#include "platform/desktop_form.h"

namespace platform {

// Upper and lower case keysyms give the same code, since a virtual key names the key and not the
// character: both c and C give 'C'. The ranges count up from their first key, so F5 gives 0x70 + 4
// = 0x74 and keypad 7 gives 0x67.
uint16_t VirtualKeyOfGdk(uint32_t KeyVal) {
  if (KeyVal >= GDK_KEY_a && KeyVal <= GDK_KEY_z) return static_cast<uint16_t>('A' + (KeyVal - GDK_KEY_a));
  if (KeyVal >= GDK_KEY_A && KeyVal <= GDK_KEY_Z) return static_cast<uint16_t>('A' + (KeyVal - GDK_KEY_A));
  if (KeyVal >= GDK_KEY_0 && KeyVal <= GDK_KEY_9) return static_cast<uint16_t>('0' + (KeyVal - GDK_KEY_0));
  if (KeyVal >= GDK_KEY_F1 && KeyVal <= GDK_KEY_F12) return static_cast<uint16_t>(0x70 + (KeyVal - GDK_KEY_F1));
  if (KeyVal >= GDK_KEY_KP_0 && KeyVal <= GDK_KEY_KP_9) return static_cast<uint16_t>(0x60 + (KeyVal - GDK_KEY_KP_0));
  switch (KeyVal) {
    case GDK_KEY_BackSpace:
      return 0x08;
    case GDK_KEY_Tab:
      return 0x09;
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
      return 0x0D;
    // Left and right modifiers share one code, so the caller cannot tell the sides apart.
    case GDK_KEY_Shift_L:
    case GDK_KEY_Shift_R:
      return 0x10;
    case GDK_KEY_Control_L:
    case GDK_KEY_Control_R:
      return 0x11;
    case GDK_KEY_Alt_L:
    case GDK_KEY_Alt_R:
    case GDK_KEY_Meta_L:
    case GDK_KEY_Meta_R:
      return 0x12;
    case GDK_KEY_Escape:
      return 0x1B;
    case GDK_KEY_space:
      return 0x20;
    case GDK_KEY_Left:
      return 0x25;
    case GDK_KEY_Up:
      return 0x26;
    case GDK_KEY_Right:
      return 0x27;
    case GDK_KEY_Down:
      return 0x28;
    case GDK_KEY_Delete:
      return 0x2E;
    // 0 means no mapping, which also covers punctuation keys.
    default:
      return 0;
  }
}

}  // namespace platform

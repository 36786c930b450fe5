#pragma once
// The castration information window, opened after the castration command's
// animation.
//
// Placeholder: the refusals and a count of the openings; no window yet.
// TODO(items, NPC menus and world map): the information window (created once).
#include <cstdint>

// Refuses a female character ("女生无法使用此功能") and one already done
// ("你已自宫过了"); otherwise opens the information window.
void OpenCastration();

inline int32_t CastrationWindowOpened = 0;

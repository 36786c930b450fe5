#pragma once
// The answers of two service menus the command panel shows in the shared
// choice window: where a hired porter stores, and which inlay work to open.
//
// Placeholder: the porter window itself is only counted.
// TODO(items, NPC menus and world map): the porter window (created once, mode 1).
#include <cstdint>
#include <functional>

// Line 1 stores in the bank (porter mode 1), line 2 in the strong box (mode
// 2, refused without one); then the porter window opens.
void OnPorterStoreChoice(int32_t Line);
// Line 1 opens the inlay window in mode 3, line 2 in mode 4; an open one is
// closed first.
void OnInlayChoice(int32_t Line);

// Whether the own character has a strong box; installed by the game side.
// Placeholder: unset means none.
// TODO(items, NPC menus and world map): the strong-box record.
inline std::function<bool()> vr_HasStrongBox;
inline int32_t PorterWindowOpened = 0;

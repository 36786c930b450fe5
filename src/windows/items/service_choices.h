#pragma once
// The answer of a service menu the command panel shows in the shared choice
// window: which inlay work to open. (The porter's menu answers through
// PorterWayChoose, choice_professions.h.)
#include <cstdint>

// Line 1 opens the inlay window in mode 3, line 2 in mode 4; an open one is
// closed first.
void OnInlayChoice(int32_t Line);

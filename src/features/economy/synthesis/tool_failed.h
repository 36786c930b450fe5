#pragma once
// Set after a tool use failed (server message 106) or a tool was used from a
// shortcut slot; while it is 1 the two synthesis windows skip their painting.
#include <cstdint>

inline uint8_t ToolFailed = 0;

#pragma once
// The background-music chooser.
//
// Placeholder: only the kept choice, which lives outside the window and which
// the per-character music file stores.
// TODO(music chooser): the window with its seven rows and previews.
#include <cstdint>
#include <string>

// 0: every scene plays its own piece; otherwise the kept piece plays everywhere.
extern uint8_t BackMusicKept;
// The kept piece's name (at most 20 bytes).
extern std::string BackMusicName;

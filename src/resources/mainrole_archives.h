#pragma once
// The role archives of the figure compositor, in their opening order, and
// where each kind of sprite set is looked for.
#include <array>
#include <cstdint>

// Female figures 128-135, male figures 1-9 and 20-25, female figures 146-151,
// the 35 archives of special appearances, the riding actions. Each name is
// used exactly as it stands.
inline constexpr std::array<const char*, 65> kRoleArchives = {
    "role\\girl.mrg",   "role\\girl02.mrg", "role\\girl03.mrg", "role\\girl04.mrg", "role\\girl05.mrg",
    "role\\girl06.mrg", "role\\girl07.mrg", "role\\girl08.mrg",  // 0-7
    "role\\boy01.mrg",  "role\\boy02.mrg",  "role\\boy03.mrg",  "role\\boy04.mrg",  "role\\boy05.mrg",
    "role\\boy06.mrg",  "role\\boy07.mrg",  "role\\boy08.mrg",  "role\\boy09.mrg",  "role\\boy10.mrg",
    "role\\boy11.mrg",  "role\\boy12.mrg",  "role\\boy13.mrg",  "role\\boy14.mrg",  "role\\boy15.mrg",  // 8-22
    "role\\girl09.mrg", "role\\girl10.mrg", "role\\girl11.mrg", "role\\girl12.mrg", "role\\girl13.mrg",
    "role\\girl14.mrg",  // 23-28
    "role\\NPC.mrg",    "role\\NPC02.mrg",  "role\\NPC03.mrg",  "role\\NPC04.mrg",  "role\\NPC05.mrg",
    "role\\NPC06.mrg",  "role\\npc07.mrg",  "role\\NPC08.mrg",  "role\\npc09.mrg",  "role\\npc10.mrg",
    "role\\npc11.mrg",  "role\\npc12.mrg",  "role\\npc13.mrg",  "pic\\npc14.mrg",   "role\\npc15.mrg",
    "role\\npc16.mrg",  "role\\npc17.mrg",  "role\\npc18.mrg",  "role\\npc19.mrg",  "role\\npc20.mrg",
    "role\\npc21.mrg",  "role\\npc22.mrg",  "role\\npc101.mrg", "role\\npc102.mrg", "role\\npc23.mrg",
    "role\\npc24.mrg",  "role\\npc25.mrg",  "role\\npc26.mrg",  "role\\npc27.mrg",  "role\\npc28.mrg",
    "role\\npc29.mrg",  "role\\npc30.mrg",  "role\\npc31.mrg",  "role\\npc32.mrg",  "role\\npc33.mrg",  // 29-63
    "role\\Horse.mrg",                                                                                  // 64
};

inline constexpr int32_t kFirstNpcArchive = 29;
inline constexpr int32_t kHorseArchive = 64;

// Special sets are looked for in this order (indexes into kRoleArchives):
// npc11, NPC08, NPC06, npc09, npc07, NPC05, NPC04, NPC03, NPC02, NPC, npc12,
// npc10, npc13, pic\npc14, npc15..npc22, npc101, npc102, npc23..npc33.
inline constexpr std::array<int32_t, 35> kSpecialSearchOrder = {
    39, 36, 34, 37, 35, 33, 32, 31, 30, 29, 40, 38, 41, 42, 43, 44, 45, 46,
    47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63,
};

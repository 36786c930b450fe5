#pragma once
// The notice board of confessions: the counts of its two lists (the ranking
// and the confessions), which the server's replies refill.
//
// Placeholder: the counts alone, which opening the board's menu empties.
// TODO(skills, activities and transport): the lists and their replies.
#include <cstdint>

inline int32_t vr_NoticeBoardRankCount = 0;
inline int32_t vr_NoticeBoardListCount = 0;

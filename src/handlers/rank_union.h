#pragma once
// The rankings the server sends (organisations and their members).
//
// Placeholder: made at start-up, freed at the end; the leading organisation's
// id, holder state and leader, which the man table's frame counters read.
// TODO(rankings): the ranking lists and their messages.
#include <cstdint>

class Tvr_RankUnion {
 public:
  int32_t FOrgId = 0;
  int32_t FHolderState = 0;  // 1 or 2
  int32_t FLeaderId = 0;     // 0 none
};

// The rankings; from the end of start-up to shut-down.
inline Tvr_RankUnion* vr_RankUnion = nullptr;

#pragma once
// The rankings the server sends (organisations and their members).
//
// Placeholder: made at start-up, freed at the end; the leading organisation's
// id, holder state and leader, which the man table's frame counters read.
// TODO(rankings): the ranking lists and their messages.
#include <cstdint>
#include <string>

class Tvr_RankUnion {
 public:
  int32_t FOrgId = 0;
  int32_t FHolderState = 0;  // 1 or 2
  int32_t FLeaderId = 0;     // 0 none
  // -- The statue of the leading organisation (NPCs on the map) ---------------
  std::string FLeaderName, FOrgName;  // GBK
  // Where the map's statue NPC stands and the figure it was loaded with.
  int32_t FStatueX = 0, FStatueY = 0;
  int32_t FStatueFigure = 0;
  // The figure the statue rule last showed (0 none).
  int32_t FShownStatueFigure = 0;
};

// The rankings; from the end of start-up to shut-down.
inline Tvr_RankUnion* vr_RankUnion = nullptr;

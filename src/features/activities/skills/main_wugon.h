#pragma once
// The self-made martial-art builder: the window in which a player composes
// a martial art of his own from the moves he knows.
//
// Placeholder: it exists while the builder is open (vr_MainWugon) and
// counts how often it was closed.
// TODO(skills, activities and transport): the builder's pages, its moves and
// requests, and the cancel request its Close sends.
#include <cstdint>

class TMarn_MainWugon {
 public:
  // Closes the builder (the builder sends its own cancel request).
  void Close() { ++FCloses; }
  int32_t FCloses = 0;
};

// The open builder; none while it is closed.
inline TMarn_MainWugon* vr_MainWugon = nullptr;

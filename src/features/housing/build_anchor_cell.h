#pragma once
// The anchor cell of the headquarters building editor's placement preview.
//
// The two values the editor keeps (both 0 while no anchor is set), read by
// the scene's anchor-square test. No step of the headquarters editor places
// an anchor, so it stays unset and the test answers false everywhere.
#include <cstdint>

struct TBuildAnchorCell {
  int32_t A = 0;
  int32_t B = 0;
  bool IsSet() const { return A != 0 || B != 0; }
};

// The editor's one anchor.
extern TBuildAnchorCell BuildAnchorCell;

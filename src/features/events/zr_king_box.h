#pragma once
// The champion team's prize window.
//
// Placeholder: its visible flag, Close (counted in FCloses) and the entry
// count SetEntryCount gave it (it reads that many of the stage controller's
// tournament prizes).
// TODO(events): the prize window itself.
#include <cstdint>

class TZR_KingBox {
 public:
  void Close() {
    Visible = 0;
    ++FCloses;
  }
  void SetEntryCount(int32_t Count) {
    FEntryCount = Count;
    Visible = 1;
  }
  uint8_t Visible = 0;
  int32_t FCloses = 0;
  int32_t FEntryCount = 0;
};

// The prize window; none while it was never opened.
inline TZR_KingBox* vr_ZRKingBox = nullptr;

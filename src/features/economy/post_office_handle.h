#pragma once
// The post office service (parcels handed in for delivery).
//
// Placeholder: no window; the hand-in of a finished job is counted.
// TODO(economy and NPC services): the parcel jobs and their requests.
#include <cstdint>

class TVQ_PostOfficeHandle {
 public:
  void HandInJob() { ++FHandIns; }
  int32_t FHandIns = 0;
};

// The post office service; none before the first post office NPC is used.
inline TVQ_PostOfficeHandle* vr_PostOfficeHandle = nullptr;

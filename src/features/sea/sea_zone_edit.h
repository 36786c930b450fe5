#pragma once
// The sea-headquarters layout editing (scene kind 12) and its editor window.
//
// Placeholder: the facilities laid out (not owned, at most 1000), the hide
// flag and the calls the map's pass makes, counted; the editor window only
// exists and closes.
// TODO(sea): the layout, its requests and the editor window.
#include <cstdint>
#include <string>
#include <vector>

class Ttolv_SeaZoneEqu;

class TVLT_SeaZoneEdit {
 public:
  static constexpr size_t kMaxFacilities = 1000;
  std::vector<Ttolv_SeaZoneEqu*> FFacilities;
  uint8_t FHide = 0;
  // The facility under the mouse follows the cursor.
  void TrackCursor() { ++FTracks; }
  // Leaves the editing: the layout is dropped.
  void Release() {
    FFacilities.clear();
    ++FReleases;
  }
  int32_t FTracks = 0;
  // The layout from a facility list (uint16 count, 9-byte records).
  // Placeholder: the list kept.
  void LoadLayout(const std::string& List) { FLayout = List; }
  std::string FLayout;
  int32_t FReleases = 0;
};

// Draws one facility of the layout.
inline void DrawSeaFacility(Ttolv_SeaZoneEqu& /*Facility*/) {}

// The layout editor window, while it is open.
class TSea_Build {
 public:
  void Close() { ++FCloses; }
  int32_t FCloses = 0;
  // The device counts of the depot (7-byte records) and the modeless
  // showing. Placeholder: kept and counted.
  void SetDeviceCounts(const std::string& Body) { FDeviceCounts = Body; }
  void ShowModeless() { ++FShows; }
  std::string FDeviceCounts;
  int32_t FShows = 0;
};

// The editing and its window; none outside the editing.
inline TVLT_SeaZoneEdit* vr_SeaZoneEdit = nullptr;
inline TSea_Build* vr_SeaBuild = nullptr;

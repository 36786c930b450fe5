#pragma once
// The sea-headquarters layout editing (scene kind 12 on map 9857): the
// placement grid of 16-pixel cells over the sea-zone map, the facilities laid
// out on it, the placing and demolishing from the editor window, and the
// upload of the layout or the cancel when the owner is done.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/sea/sea_build.h"
#include "features/sea/sea_polygon.h"
#include "features/sea/vlt_sz_facility_rd.h"
#include "platform/geometry.h"

// A footprint: rows x columns of cells, 1 = covered.
struct TVLT_SBMatrixDef {
  int32_t Rows = 0, Cols = 0;
  std::vector<uint8_t> Cells;  // row-major
  bool At(int32_t R, int32_t C) const { return Cells[static_cast<size_t>(R * Cols + C)] != 0; }
  // The footprint of a facility picture; an empty one for other pictures.
  static const TVLT_SBMatrixDef& OfPicture(int32_t Picture);
};

// One placed facility of the layout.
struct TVLT_SZ_Element {
  TVLT_SZFacilityRd FRecord;
  uint16_t FPicture = 0;
  uint8_t FType = 0;  // 0 (no editor type) or 2..6
  TRect FBox;         // footprint box, map pixels
};

class TVLT_SeaZoneEdit {
 public:
  static constexpr int32_t kMaxFacilities = 1000;
  static constexpr int32_t kGridCols = 801, kGridRows = 594;
  static constexpr int32_t kGateFullPoints = 10000;

  // An empty layout in add mode; the no-build regions are built here.
  TVLT_SeaZoneEdit();

  // The facility list kept from the server ([uint16 count][count x 9-byte
  // record]); stops at 1000 facilities, skips records whose footprint leaves
  // the grid.
  void LoadLayout(const std::string& List);

  // A left press on the map (screen X, Y).
  void Click(int32_t X, int32_t Y);
  // The left button's release.
  void ButtonUp() { FMouseDown = 0; }
  void SetCursor(int32_t X, int32_t Y);
  void ScrollUp();
  void ScrollDown();
  void ScrollLeft();
  void ScrollRight();
  // Once per frame after the facilities: the placing ghost or the facility
  // to demolish under the cursor.
  void TrackCursor();

  void PlaceFacility(int32_t X, int32_t Y);
  bool FootprintFits(int32_t X, int32_t Y);
  void Place();
  void RemoveHovered();
  // The answer of the water-gate question.
  void AddOrRepairGate(bool OK);
  void PlaceGateAt(int32_t Gate);
  // Index of gate 1 or 2 in the list, -1 when absent.
  int32_t FindGate(int32_t Gate) const;
  void ShowRefusal();
  // [0xA6][1] with the layout and the five device records after a change,
  // else [0xA6][3].
  void SendLayout(const std::string& DeviceRecords);
  // Leaves the editing: scene kind 1, the layout and the regions freed, the
  // global cleared.
  void Release();

  // The picture of a facility by points and kind.
  static uint16_t PictureOfKind(int32_t Points, uint8_t Kind);
  // Editor type of a record kind (0 for none) and back; the device row of a type.
  static uint8_t TypeOfKind(uint8_t Kind);
  static uint8_t KindOfType(uint8_t Type);
  static int32_t RowOfType(uint8_t Type);
  static int32_t FullPointsOfType(uint8_t Type);
  static uint16_t PictureOfType(uint8_t Type);
  // Footprint box of a type at an anchor point.
  static TRect BoxOfType(uint8_t Type, int32_t X, int32_t Y);
  // Whether a map point lies in a no-build rectangle or region.
  bool InNoBuildArea(int32_t X, int32_t Y) const;

  bool CellCovered(int32_t Col, int32_t Row) const;
  int32_t Count() const { return static_cast<int32_t>(FFacilities.size()); }
  const TVLT_SZ_Element& Facility(int32_t I) const { return *FFacilities[static_cast<size_t>(I)]; }

  uint8_t FModified = 0;
  uint8_t FRefusal = 0;
  std::array<TSeaPolygon, 2> FRegions;
  uint8_t FPlacing = 0;
  uint8_t FPickedType = 0;
  std::vector<std::unique_ptr<TVLT_SZ_Element>> FFacilities;
  std::vector<uint8_t> FCells;  // column-major: column x 594 + row
  uint8_t FMouseDown = 0;
  int32_t FCursorX = 0, FCursorY = 0;
  int32_t FPlaceX = 0, FPlaceY = 0;
  TRect FBox;
  uint8_t FMode = 0;  // 0 add, 1 demolish
  int32_t FHover = -1;

 private:
  void MarkCells(const TVLT_SZ_Element& E, uint8_t Value);
  bool FootprintInGrid(const TVLT_SZ_Element& E) const;
  void RemoveAt(int32_t Index);
  void DrawPicture(uint16_t Picture, int32_t X, int32_t Y, void* Owner, uint8_t Remap, uint8_t Checker) const;
};

// Draws one placed facility at its anchor, registered for the mouse.
void DrawSeaFacility(TVLT_SZ_Element& Facility);

// The editing; none outside it.
inline TVLT_SeaZoneEdit* vr_SeaZoneEdit = nullptr;

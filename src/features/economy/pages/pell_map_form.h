#pragma once
// The region map: a full-screen overview of one of four regions, which the
// world map opens in its place while the own man stands in one of the
// region's scenes. It projects scene positions onto the region picture
// through a table of anchors per region and marks the own man, the server's
// marks of message 149 and the last searched target.
#include <array>
#include <cstdint>

#include "platform/geometry.h"
#include "ui/form.h"

class TPell_MapForm : public Tvr_Form {
 public:
  static constexpr long double kScale = 0.10625L;

  // Hidden, 800 x 600 at (0, 0).
  TPell_MapForm();

  // True for the maps that belong to a region with an overview.
  static bool IsRegionScene(int32_t MapId);
  // The point of a scene position on its region picture and the region
  // (1..4); (0, 0) and 0 for a map without an anchor. Kind 1 also takes the
  // region's picture and centres the view on the point.
  void Project(int32_t Kind, int32_t MapId, int32_t X, int32_t Y, TPoint& Point, uint8_t& Region);
  void Open();
  void UpdateMarks();
  // 1 left, 2 right, 3 up, 4 down, 0 none; then the view is clamped.
  void Scroll(int32_t Direction);

  void Paint(Tvr_MenuHandler& Manager) override;

  int32_t FRegionPicture = -1;
  int32_t FMapWidth = 0, FMapHeight = 0;
  int32_t FViewX = 0, FViewY = 0;
  uint8_t FOwnRegion = 0;
  TPoint FOwnPoint{0, 0};
  TPoint FTargetPoint{0, 0};
  std::array<TPoint, 10> FMarkPoints{};
  int32_t FFrame = -1, FOwnMarker = -1, FMarkMarker = -1, FTargetMarker = -1;
};

// The region map; none until the world map first needs it.
inline TPell_MapForm* vr_PellMapForm = nullptr;

#pragma once
// The local map: a full-screen overview of one of four regions, which the
// world map opens in its place while the own man stands in one of the
// region's scenes.
//
// Placeholder: the region test, an 800 x 600 window that Open shows, and the
// mark updates of message 149 (counted); no region picture, markers or
// scrolling yet.
// TODO(economy): the region pictures, the projection of positions and marks, and scrolling.
#include <cstdint>

#include "ui/form.h"

class TPell_MapForm : public Tvr_Form {
 public:
  // Hidden, 800 x 600 at (0, 0).
  TPell_MapForm();

  // True for the maps that belong to a region with an overview.
  static bool IsRegionScene(int32_t MapId);
  // Shows the window with the focus. Placeholder: counted in FOpens.
  void Open();
  // Recomputes the markers of the world map's marks. Placeholder: counted.
  void UpdateMarks() { ++FMarkUpdates; }

  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  int32_t FOpens = 0;
  int32_t FMarkUpdates = 0;
};

// The local map; none until the world map first needs it.
inline TPell_MapForm* vr_PellMapForm = nullptr;

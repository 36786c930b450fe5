/*
 * Sets up the hidden local map window, tells which map ids belong to a region, and shows the
 * window.
 */
#include "features/economy/pell_map_form.h"

#include "ui/menu_handler.h"

TPell_MapForm::TPell_MapForm() {
  Visible = 0;
  Enabled = 1;
  Picture = -1;
  SetBounds(0, 0, 800, 600);
}

bool TPell_MapForm::IsRegionScene(int32_t MapId) {
  const int32_t r = MapId % 100;
  if (MapId >= 0 && MapId <= 99) return MapId == 8;
  // The last two digits pick the exceptions of a block: 1331 gives r = 31 and is refused, 1330
  // passes. An id outside all the listed blocks falls through to true.
  if (MapId >= 1300 && MapId <= 1399)
    return !(r == 31 || r == 32 || r == 39 || r == 43 || (r >= 57 && r <= 59) || r > 68);
  if (MapId >= 2800 && MapId <= 2899) return !((r >= 12 && r <= 21) || r == 85 || r > 93);
  if (MapId >= 3300 && MapId <= 3399) return !((r >= 39 && r <= 46) || r > 67);
  if (MapId >= 8100 && MapId <= 8199)
    return !(r == 19 || r == 73 || (r >= 76 && r <= 79) || r == 91 || r == 92 || r == 95 || r == 97 || r == 99);
  if (MapId >= 8200 && MapId <= 8299) return MapId == 8204 || MapId == 8205;
  return true;
}

void TPell_MapForm::Open() {
  ++FOpens;
  if (MenuHandler)
    MenuHandler->SetFocus(this);
  else
    SetVisible(true);
}

/*
 * Draws the maze picture and, over it, a picture for each room whose counter in the control form
 * is not zero. The counters are read afresh at each paint, so the window keeps no copy of them;
 * ShowMazeMap only raises a flag and sets the focus.
 */
#include "features/growth/show_map.h"

#include <string>

#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "windows/control/control_form.h"
#include "world/scene/scene_ctrl.h"

namespace show_map_detail {

constexpr uint8_t kBattlefieldScene = 2;

}  // namespace show_map_detail

Tsivo_ShowMap::Tsivo_ShowMap() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  SetBounds(200, 100, 464, 325);
  FMazePicture = canvas.PictureId("maze");
  for (int32_t r = 1; r <= kRooms; ++r)
    FRoomPictures[static_cast<size_t>(r - 1)] = canvas.PictureId("maze_" + std::to_string(r));
  Visible = 0;
}

TPoint Tsivo_ShowMap::RoomPlace(int32_t R) {
  // Six rooms to a band: room 8 gives band 1 and c 2, so it lands at (112, 120).
  const int32_t band = (R - 1) / 6;  // rooms 1-6, 7-12, 13-18
  const int32_t c = R - 6 * band;
  return TPoint{60 * c - 8, 30 + 90 * band};
}

void Tsivo_ShowMap::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  if (vr_SceneCtrl && vr_SceneCtrl->FSceneKind == show_map_detail::kBattlefieldScene) return;
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(FMazePicture, Left, Top, true);
  for (int32_t r = 1; r <= kRooms; ++r) {
    // The counters are indexed by room number from 1 and the pictures from 0, hence r here and r -
    // 1 below.
    if (!vr_ControlForm || vr_ControlForm->FEventCounters[static_cast<size_t>(r)] == 0) continue;
    const TPoint at = RoomPlace(r);
    c.DrawPicture(FRoomPictures[static_cast<size_t>(r - 1)], Left + at.X, Top + at.Y, true);
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void ShowMazeMap() {
  if (!MenuHandler || !vr_ShowMap) return;
  MenuHandler->FMazeMapOpen = 1;
  MenuHandler->SetFocus(vr_ShowMap);
}

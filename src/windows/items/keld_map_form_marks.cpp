// The three kinds of mark on the world map: the own position, the tracking
// target and the server's marks, placed by keld_map_form_positions.
#include <algorithm>

#include "features/transport/cart_manager.h"
#include "ui/now_time.h"
#include "ui/widget_canvas.h"
#include "windows/items/keld_map_form.h"
#include "windows/items/keld_map_form_positions.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/scene/scene_ctrl.h"

namespace keld_map_marks_detail {

using keld_map_positions::TWorldPoint;

// How long a pet search's target stays on the map.
constexpr uint32_t kTargetShownMs = 60000;

// A world point on the screen; a map with no place on the world picture
// puts its mark in the screen's top-left corner.
TPoint ScreenPoint(const TWorldPoint& P, int32_t H, int32_t V) {
  return P.Found ? TPoint{P.X - H, P.Y - V} : TPoint{0, 0};
}

// The further map ids replace a table result.
TPoint WithExtraPosition(uint16_t MapId, const TWorldPoint& P, int32_t H, int32_t V) {
  TPoint extra;
  if (TKeld_MapForm::ExtraMapMarkerPoint(MapId, H, V, extra)) return extra;
  return ScreenPoint(P, H, V);
}

}  // namespace keld_map_marks_detail

TPoint TKeld_MapForm::OwnPosition(int32_t H, int32_t V) const {
  using namespace keld_map_marks_detail;
  const Tvr_Man* own = Tvr_Role::OwnMan();
  if (!own) return TPoint{0, 0};
  const uint16_t m = own->NowMap;
  if (vr_SceneCtrl && vr_SceneCtrl->FSceneKind == 0) {
    int32_t x = own->GetX(), y = own->GetY();
    // On a public cart or ferry the vehicle carries the own man.
    if (vr_Role1 && vr_Role1->FGetOnCartID != 0 && vr_CartManager) {
      x = vr_CartManager->FOwnX;
      y = vr_CartManager->FOwnY;
    }
    return ScreenPoint(keld_map_positions::OwnTilePosition(m, x, y), H, V);
  }
  return WithExtraPosition(m, keld_map_positions::OwnTablePosition(m), H, V);
}

void TKeld_MapForm::DrawTargetPoint(int32_t H, int32_t V) {
  using namespace keld_map_marks_detail;
  if (!vr_SceneCtrl) return;
  Tvr_SceneCtrl& scene = *vr_SceneCtrl;
  if (scene.FFoundTime == 0 || vr_NowTime - scene.FFoundTime >= kTargetShownMs) {
    scene.FFoundTime = 0;
    return;
  }
  if (vr_NowTime & 1) return;
  const Tvr_Man* own = Tvr_Role::OwnMan();
  const uint16_t ownMap = own ? own->NowMap : 0;
  const TWorldPoint p = keld_map_positions::TargetPosition(scene.FFoundMap, scene.FFoundX, scene.FFoundY, ownMap);
  const TPoint s = WithExtraPosition(scene.FFoundMap, p, H, V);
  WidgetCanvas().DrawPictureRect(FTargetPicture, s.X + 5, s.Y + 5, TRect{0, 0, 12, 12}, true);
}

void TKeld_MapForm::DrawMarks(int32_t H, int32_t V) {
  using namespace keld_map_marks_detail;
  const int32_t count = std::min<int32_t>(FMarkCount, kMaxMarks);
  for (int32_t i = 0; i < count; ++i) {
    const MapMark& mark = FMarks[static_cast<size_t>(i)];
    const int32_t m = mark.MapId;
    const TWorldPoint p = keld_map_positions::MarkPosition(mark.MapId, mark.X, mark.Y);
    const bool tiled = m % 1000 == 0 || m == 9151 || (m >= 9350 && m <= 9355);
    const TPoint s = tiled ? ScreenPoint(p, H, V) : WithExtraPosition(mark.MapId, p, H, V);
    WidgetCanvas().DrawPictureRect(FMarkPicture, s.X, s.Y, TRect{12, 0, 24, 12}, true);
  }
}

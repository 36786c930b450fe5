// The scene's three drawing passes into the back buffer: the background with
// layer 2, the layer-3 elements one by one in the map view's depth order, and
// layers 4 and 5 on top.
#include "world/scene/scene_handle.h"

namespace scene_draw_detail {

// The stage maps, whose numbered layer-3 elements stand for contest slots.
bool IsStageMap(int32_t Map) {
  return (Map >= 17152 && Map <= 17158) || (Map >= 17176 && Map <= 17315);
}

// An element may start this far left of or above the view (large pictures
// reach into it), but not past its right or lower edge plus a margin.
constexpr int64_t kCullBefore = 1000;
constexpr int64_t kCullAfterX = 810;
constexpr int64_t kCullAfterY = 610;

}  // namespace scene_draw_detail

void TVQ_SceneHandle::DrawGround(int32_t ViewX, int32_t ViewY, int32_t& Count, TPTarray& List) {
  if (Loaded) {
    Ground->Draw(ViewX, ViewY);
    for (int32_t i = 0; i < LayerCountOf(2); ++i) {
      ElementBandMode = 0;
      ElementTintMode = 0;
      TElmHandle& e = Element(2, i);
      e.Draw(e.X - ViewX, e.Y - ViewY);
    }
  }
  if (!ShowUpperLayers) return;
  int32_t n = 0;
  for (int32_t i = 0; i < LayerCountOf(3); ++i) {
    const TElmHandle& e = Element(3, i);
    const int64_t x = e.X, y = e.Y;
    if (x >= ViewX - scene_draw_detail::kCullBefore && y >= ViewY - scene_draw_detail::kCullBefore &&
        x <= ViewX + scene_draw_detail::kCullAfterX && y <= ViewY + scene_draw_detail::kCullAfterY) {
      // The list keeps its room between frames; it grows one entry at a time.
      List.resize(static_cast<size_t>(n) + 1);
      List[static_cast<size_t>(n)] = TPTPair{i, e.DepthRow * kCellSide + kCellSide};
      ++n;
    }
  }
  Count = n;
}

void TVQ_SceneHandle::DrawLayer3Element(int32_t ViewX, int32_t ViewY, int32_t Index, uint8_t Band, uint8_t Tint) {
  ElementBandMode = Band;
  ElementTintMode = Tint;
  if (Index < 0 || Index >= kLayerSlots) return;
  TElmHandle& e = Element(3, Index);
  if (scene_draw_detail::IsStageMap(OwnSceneMapId())) {
    // A name that is no number stands for no stage slot: always drawn.
    int32_t number = 0;
    if (ParseSceneNumber(e.Name.view(), number) && !SlotElementVisible(Index, number)) return;
  }
  e.Draw(e.X - ViewX, e.Y - ViewY);
}

void TVQ_SceneHandle::DrawUpperLayers(int32_t ViewX, int32_t ViewY) {
  // The modes stay as the last layer-3 element left them.
  for (int32_t layer = ShowUpperLayers ? 4 : 5; layer <= kLastLayer; ++layer)
    for (int32_t i = 0; i < LayerCountOf(layer); ++i) {
      TElmHandle& e = Element(layer, i);
      e.Draw(e.X - ViewX, e.Y - ViewY);
    }
}

void TVQ_SceneHandle::GetLayer3Info(int32_t ViewX, int32_t ViewY, int32_t Index, int32_t& SX, int32_t& SY,
                                    std::string& Name, int32_t& Count) {
  const TElmHandle& e = Element(3, Index);
  SX = e.X - ViewX;
  SY = e.Y - ViewY;
  Count = LayerCountOf(3);
  Name = e.Name.empty() ? std::string("0") : e.Name.str();
}

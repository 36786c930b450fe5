#pragma once
// What the two interior drawers (houses and headquarters) share of their
// drawing: the placed objects' depth points, the floor and object pieces,
// the furnishing editor and the captioned NPC modules the hover plate finds.
//
// Placeholder: filled by whoever places the objects; the floor and the
// pieces draw nothing yet.
// TODO(housing): the floor, the object pieces and the editor's drawing.
#include <cstdint>
#include <vector>

template <class TModule>
class TInteriorDrawing {
 public:
  struct TPlacedObject {
    int32_t X = 0, Y = 0;
  };
  static constexpr int32_t kMaxObjects = 2500;
  // The placed objects' depth points (map pixels), by object index.
  std::vector<TPlacedObject> FPlacedObjects;
  // Draws the floor at the view origin (VX, VY) and gives the indices of the
  // placed objects near the view (for now every one).
  void DrawFloor(int32_t /*VX*/, int32_t /*VY*/, std::vector<int32_t>& Objects) const {
    Objects.clear();
    for (size_t i = 0; i < FPlacedObjects.size() && i < static_cast<size_t>(kMaxObjects); ++i)
      Objects.push_back(static_cast<int32_t>(i));
  }
  void DrawObjectPiece(int32_t /*VX*/, int32_t /*VY*/, int32_t /*ModeA*/, int32_t /*ModeB*/, int32_t /*Index*/) {}
  // The furnishing editor drawn at a view origin, and its own view origin.
  void DrawEditor(int32_t /*X*/, int32_t /*Y*/) {}
  int32_t FViewX = 0, FViewY = 0;
  // The captioned objects (not owned); the hover plate finds the hovered one here.
  std::vector<TModule*> FModules;
  TModule* AsModule(const void* Obj) const {
    for (TModule* m : FModules)
      if (Obj && m == Obj) return m;
    return nullptr;
  }
};

#pragma once
// The headquarters interior drawer's placed objects' depth points, floor and
// object pieces, furnishing editor and the captioned NPC modules the hover
// plate finds.
//
// Placeholder: filled by whoever places the objects; the floor and the
// pieces draw nothing yet.
// TODO(housing): the floor, the object pieces and the editor's drawing.
#include <cstdint>
#include <string>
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

  // -- The furnishing editor ------------------------------------------------------
  // A click waits for the editor (its point in map pixels), and the next
  // placing is a one-time one. Placing, removing, lifting and choosing a
  // template are recorded in FEditorCalls ("Name col row", "SelectTemplate n").
  uint8_t FClickPending = 0;
  int32_t FClickX = 0, FClickY = 0;
  uint8_t FPlaceOnce = 0;
  void PlaceAt(int32_t Col, int32_t Row) { EditorCall("PlaceAt", Col, Row); }
  void RemoveAt(int32_t Col, int32_t Row) { EditorCall("RemoveAt", Col, Row); }
  void LiftAt(int32_t Col, int32_t Row) { EditorCall("LiftAt", Col, Row); }
  void SelectTemplate(int32_t N) { FEditorCalls.push_back("SelectTemplate " + std::to_string(N)); }
  std::vector<std::string> FEditorCalls;

 private:
  void EditorCall(const char* Name, int32_t Col, int32_t Row) {
    FEditorCalls.push_back(std::string(Name) + " " + std::to_string(Col) + " " + std::to_string(Row));
  }
};

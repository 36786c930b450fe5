#pragma once
// The world map: a full-screen window of the game stage that shows one page
// of the world picture (put together from nine background pictures), the
// place names, four landmarks and three kinds of mark (the own position, the
// marks the server sent with message 149 and the tracking target of a pet
// search). Four scroll buttons move between pages; while the player has not
// scrolled, the page follows the own man's map. In the scenes of a region
// with an overview of its own the local map window opens in its place.
//
// The window lies at (0, 0) with a size of 0 x 0 and draws over the whole
// screen; it makes itself the hover control each frame so that any click
// closes the map (the window manager's map-open flag), its buttons taking
// the hover from it where they lie.
#include <array>
#include <cstdint>

#include "platform/geometry.h"
#include "ui/button.h"
#include "ui/form.h"

// One server mark: a point of a map, in that map's coordinates.
struct MapMark {
  uint16_t MapId = 0;
  uint16_t X = 0;
  uint16_t Y = 0;
};

class TKeld_MapForm : public Tvr_Form {
 public:
  static constexpr int32_t kMaxMarks = 10;
  // The off-page world point of a hidden mark.
  static constexpr int32_t kHidden = -2000;

  // Hidden, at (0, 0), page (0, 0), not scrolled; the scroll buttons made.
  TKeld_MapForm();

  // The button handlers. Each sets the scrolled flag unless it returns early.
  void ScrollLeft();
  void ScrollRight();
  void ScrollUp();
  void ScrollDown();
  // Puts the page on the own man's map (by the scene kind and his map id).
  void SelectCurrentPage();
  // The page's pictures, and the place names at the page offset (h, v).
  void DrawBackground();
  void DrawPlaceNames(int32_t H, int32_t V);
  // Decides, once after opening, whether the local map window replaces the
  // world map: FLocalMapState 1 (world map) or 2 (local map shown); only in
  // a scene of 20-pixel cells on the maps of 0xx, 13xx, 28xx, 33xx, 81xx and
  // 82xx (map_lookups.cpp).
  void ChooseMapWindow();
  // The tracking target of the scene controller (dropped once 60 s have passed).
  void DrawTargetPoint(int32_t H, int32_t V);
  // The server marks, in order.
  void DrawMarks(int32_t H, int32_t V);
  // Screen point of the maps that no position table covers, for the page
  // offset (H, V); false (and Point (0, 0)) for every other map
  // (map_lookups.cpp).
  static bool ExtraMapMarkerPoint(uint16_t MapId, int32_t H, int32_t V, TPoint& Point);

  // Page offset (h, v) of a page: where world point (X, Y) is drawn at
  // (X - h, Y - v).
  static TPoint PageOffset(int32_t Column, int32_t Row);
  TPoint PageOffset() const { return PageOffset(FPageColumn, FPageRow); }
  // Screen point of the own position for the current own man and scene
  // (top-left corner when the map has no place on the world picture).
  TPoint OwnPosition(int32_t H, int32_t V) const;

  void Draw() override {}
  void Paint(Tvr_MenuHandler& Manager) override;

  // -- Fields, in the window's order --------------------------------------------
  int32_t FOwnMarkPicture = -1;  // "inf005"
  int32_t FMarkPicture = -1;     // "inf006"
  int32_t FTargetPicture = -1;   // "fpoint"
  int32_t FPageColumn = 0;       // -1..3
  int32_t FPageRow = 0;          // -2..1
  int32_t FPageStepX = 400;
  int32_t FPageStepY = 300;
  uint8_t FColumns = 4;
  uint8_t FRows = 2;
  uint8_t FScrolled = 0;
  uint8_t FBlink = 0;
  std::array<MapMark, kMaxMarks> FMarks{};
  uint8_t FMarkCount = 0;  // 0..10
  // 0 undecided since the window was last hidden, 1 world map, 2 local map.
  uint8_t FLocalMapState = 0;
  Tvr_Button* LeftButton = nullptr;
  Tvr_Button* RightButton = nullptr;
  Tvr_Button* UpButton = nullptr;
  Tvr_Button* DownButton = nullptr;

 private:
  void DrawLandmarks(int32_t H, int32_t V);
};

// The world map; none outside the game stage.
inline TKeld_MapForm* vr_KeldMapForm = nullptr;

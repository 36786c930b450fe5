#pragma once
// The maze map: the picture of the 18-room maze with the rooms already
// reached (the control bar's room flags) drawn on it. Made hidden when the
// game stage starts; the maze-map item shows it. Nothing is drawn in battle.
#include <array>
#include <cstdint>

#include "ui/form.h"

class Tsivo_ShowMap : public Tvr_Form {
 public:
  static constexpr int32_t kRooms = 18;

  // At (200, 100), hidden.
  Tsivo_ShowMap();

  // Where room R (1..18) is drawn, against the window's corner.
  static TPoint RoomPlace(int32_t R);

  void Paint(Tvr_MenuHandler& Manager) override;

  int32_t FMazePicture = -1;
  std::array<int32_t, kRooms> FRoomPictures{};
};

// The maze map; none outside the game stage (nor on a second server).
inline Tsivo_ShowMap* vr_ShowMap = nullptr;

// The maze-map item: the map comes to the top, and the window manager hides
// it again at the next key or at a click on it. Without a map (a second
// server makes none) nothing is armed, so no key is taken for a map that is
// not there.
void ShowMazeMap();

#pragma once
// The outdoor map drawer.
//
// Placeholder: only what leaving a boat needs: loading a map by its number and
// the loaded map's size in tiles.
// TODO(world scene): tiles, layers, walk grid and drawing.
#include <cstdint>
#include <string>

class TKeld_Draw {
 public:
  // Loads the outdoor map named by its number in decimal (placeholder: keeps
  // the name).
  void LoadMap(const std::string& MapNumberText) { FMapName = MapNumberText; }

  std::string FMapName;
  // Size of the loaded map in 48-pixel tiles.
  int32_t FTilesX = 0;
  int32_t FTilesY = 0;

  // Gathering work runs on the outdoor map; the own child works a place
  // (two flags: the place pick and the work itself).
  uint8_t FWorkFlag = 0;
  // The resource kind of the work areas in view (1 to 4; 0 none).
  uint8_t FResourceKind = 0;
  uint8_t FChildWorkPick = 0;
  uint8_t FChildWorkFlag = 0;
};

// The map drawer; none outside the game stage.
extern TKeld_Draw* vr_KeldDraw;

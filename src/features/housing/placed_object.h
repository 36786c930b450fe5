#pragma once
// One object standing in a room of a house or headquarters interior; the
// layouts are arrays of it.
#include <cstdint>

struct RPlacedObject {
  uint16_t ItemId = 0;      // headquarters only: the item of the object's template
  uint16_t TemplateId = 0;  // 0: the record is empty
  // Cell of the footprint's far corner; the footprint reaches towards smaller x and y.
  uint16_t CellX = 0, CellY = 0;
  // House: 1 the footprint blocks the grid, 0 a flat object. Headquarters:
  // 0 floor, 1 standing, 2 trap.
  uint8_t Layer = 0;
  // 0 normal; 1 or 2 drawn with picture 916; above 2 not drawn in a house.
  uint8_t State = 0;
  int32_t Width = 0, Depth = 0;  // footprint in cells, from the template
  int32_t VisibleRows = 0;       // headquarters only
};

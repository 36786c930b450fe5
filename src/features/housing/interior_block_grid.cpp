/*
 * Stores which cells of an interior are blocked and converts between map pixels and cells, using
 * the battlefield's own cell formulas with the view origin at (0, 0). The pixel size must be set
 * before any conversion, since it is passed to those formulas. A drawer usually starts from a
 * blocked grid, frees the room's area, then blocks the furniture, because a later FreeRect would
 * clear footprints again.
 */
#include "features/housing/interior_block_grid.h"

#include <algorithm>

#include "battle/client/qm.h"

TInteriorBlockGrid::TInteriorBlockGrid() {
  SetAllCells(true);
}

// Integer division drops a partial cell at the edge: a scene 1000 pixels wide gives 10 x 96 = 960,
// and one 1000 high gives 31 x 32 = 992.
void TInteriorBlockGrid::SetRoomSize(int32_t SceneWidth, int32_t SceneHeight) {
  FGridWidth = SceneWidth / 96 * 2 * 48;
  FGridHeight = SceneHeight / 32 * 2 * 16;
}

void TInteriorBlockGrid::CellToPixel(int32_t Col, int32_t Row, int32_t& X, int32_t& Y) const {
  // Map pixels are screen pixels for a view origin of (0, 0).
  TQM::CellCentre(X, Y, Col, Row, 0, 0, FGridWidth, FGridHeight);
}

void TInteriorBlockGrid::PixelToCell(int32_t X, int32_t Y, int32_t& Col, int32_t& Row) const {
  TQM::ScreenToCell(Col, Row, X, Y, 0, 0, FGridWidth, FGridHeight);
}

void TInteriorBlockGrid::SnapToCell(int32_t X, int32_t Y, int32_t& SX, int32_t& SY) const {
  int32_t col = 0, row = 0;
  PixelToCell(X, Y, col, row);
  CellToPixel(col, row, SX, SY);
}

bool TInteriorBlockGrid::IsCellBlocked(int32_t Col, int32_t Row) const {
  if (Col < 0 || Col >= kCells || Row < 0 || Row >= kCells) return true;
  // Cell (10, 5) is bit 0x80 shr 2 = 0x20 of byte 1 x 301 + 5 = 306.
  return (FBits[static_cast<size_t>(Col / 8 * kRowBytes + Row)] & (0x80 >> (Col % 8))) != 0;
}

bool TInteriorBlockGrid::IsPixelBlocked(int32_t X, int32_t Y) const {
  int32_t col = 0, row = 0;
  PixelToCell(X, Y, col, row);
  return IsCellBlocked(col, row);
}

void TInteriorBlockGrid::SetCell(int32_t Col, int32_t Row, uint8_t Blocked) {
  // The bitmap is slightly larger than the grid, so column 300 can be written here, yet
  // IsCellBlocked still reports it as blocked.
  if (Col < 0 || Col >= kRows * 8 || Row < 0 || Row >= kRowBytes) return;
  uint8_t& byte = FBits[static_cast<size_t>(Col / 8 * kRowBytes + Row)];
  const uint8_t bit = static_cast<uint8_t>(0x80 >> (Col % 8));
  byte = Blocked == 1 ? static_cast<uint8_t>(byte | bit) : static_cast<uint8_t>(byte & ~bit);
}

void TInteriorBlockGrid::SetAllCells(bool Blocked) {
  FBits.fill(Blocked ? 0xFF : 0x00);
}

void TInteriorBlockGrid::FreeRect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) {
  for (int32_t x = Left; x <= Right; ++x)
    for (int32_t y = Top; y <= Bottom; ++y) SetCell(x, y, 0);
}

void TInteriorBlockGrid::BlockFootprints(std::span<const RPlacedObject> Objects) {
  for (const RPlacedObject& o : Objects) {
    if (o.TemplateId == 0 || o.Layer != 1) continue;
    // CellX and CellY are the footprint's highest cell, and it extends towards smaller numbers:
    // width 2 and depth 3 at (10, 20) cover columns 9 to 10 and rows 18 to 20.
    for (int32_t x = o.CellX - o.Width + 1; x <= o.CellX; ++x)
      for (int32_t y = o.CellY - o.Depth + 1; y <= o.CellY; ++y) SetCell(x, y, 1);
  }
}

void TInteriorBlockGrid::EdgeScroll(int32_t MouseX, int32_t MouseY, int32_t& X, int32_t& Y) const {
  if (MouseX <= 5) X -= 96;
  if (MouseX > 794) X += 96;
  if (MouseY <= 5) Y -= 32;
  if (MouseY > 506) Y += 32;
  // The limit applies even when the mouse is away from the edges. With a grid width of 960, X =
  // 100 moved right becomes 196 and is held at 160. std::clamp would not do here, as its bounds
  // must not cross and a grid narrower than 800 makes the upper one negative.
  X = std::min(std::max(X, 0), FGridWidth - 800);
  Y = std::min(std::max(Y, 0), FGridHeight - 512);
}

void TInteriorBlockGrid::ScrollView(int32_t Direction, int32_t& X, int32_t& Y) const {
  switch (Direction) {
    case 1:
      Y -= 32;
      break;
    case 2:
      Y += 32;
      break;
    case 3:
      X -= 96;
      break;
    case 4:
      X += 96;
      break;
    default:
      return;
  }
  X = std::min(std::max(X, 0), FGridWidth - 800);
  Y = std::min(std::max(Y, 0), FGridHeight - 512);
}

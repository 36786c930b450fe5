#include "features/housing/interior_block_grid.h"

#include "platform/range_error.h"

namespace {

// Division rounding towards minus infinity: points left of or above the
// grid's origin lie in negative cells before the clamp.
int32_t InteriorFloorDiv(int32_t A, int32_t B) {
  const int32_t q = A / B;
  return (A % B != 0 && (A < 0) != (B < 0)) ? q - 1 : q;
}

}  // namespace

TInteriorBlockGrid::TInteriorBlockGrid() {
  SetAllCells(true);
}

void TInteriorBlockGrid::SetRoomSize(int32_t SceneWidth, int32_t SceneHeight) {
  FGridWidth = SceneWidth / 96 * 2 * 48;
  FGridHeight = SceneHeight / 32 * 2 * 16;
}

void TInteriorBlockGrid::CellToPixel(int32_t Col, int32_t Row, int32_t& X, int32_t& Y) const {
  X = FGridWidth / 2 + 48 * (Row - Col) - 48;
  Y = 16 * (Col + Row) + 16 - FGridHeight / 2;
}

void TInteriorBlockGrid::PixelToCell(int32_t X, int32_t Y, int32_t& Col, int32_t& Row) const {
  // Relative to the centre of cell (0, 0): there a step of one column is
  // (-48, +16) and one row (+48, +16), so a diamond is a unit square of
  // (3y - x) / 96 and (3y + x) / 96 around its cell.
  const int32_t px = X - FGridWidth / 2 + 48;
  const int32_t py = Y - 16 + FGridHeight / 2;
  Col = InteriorFloorDiv(3 * py - px + 48, 96);
  Row = InteriorFloorDiv(3 * py + px + 48, 96);
  if (Col < 0) Col = 0;
  if (Row < 0) Row = 0;
}

bool TInteriorBlockGrid::IsCellBlocked(int32_t Col, int32_t Row) const {
  if (Col < 0 || Col >= kCells || Row < 0 || Row >= kCells) return true;
  return (FBits[static_cast<size_t>(Col / 8 * kRowBytes + Row)] & (0x80 >> (Col % 8))) != 0;
}

bool TInteriorBlockGrid::IsPixelBlocked(int32_t X, int32_t Y) const {
  int32_t col = 0, row = 0;
  PixelToCell(X, Y, col, row);
  return IsCellBlocked(col, row);
}

void TInteriorBlockGrid::SetCell(int32_t Col, int32_t Row, uint8_t Blocked) {
  if (Col < 0 || Col > 303 || Row < 0 || Row > 300) throw vd::RangeError("interior cell out of range");
  uint8_t& byte = FBits[static_cast<size_t>(Col / 8 * kRowBytes + Row)];
  const uint8_t bit = static_cast<uint8_t>(0x80 >> (Col % 8));
  byte = Blocked == 1 ? static_cast<uint8_t>(byte | bit) : static_cast<uint8_t>(byte & ~bit);
}

void TInteriorBlockGrid::SetAllCells(bool Blocked) {
  FBits.fill(Blocked ? 0xFF : 0x00);
}

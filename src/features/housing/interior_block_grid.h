#pragma once
// The walk grid of a house or headquarters interior: 300 x 300 diamond cells,
// 96 pixels wide and 32 high (the battlefield's cells), and the bitmap of the
// blocked ones. Both interior drawers own one; the room rules that free the
// doors and stairs are each drawer's own.
#include <array>
#include <cstdint>
#include <span>

#include "features/housing/placed_object.h"

class TInteriorBlockGrid {
 public:
  static constexpr int32_t kCells = 300;
  static constexpr int32_t kRows = 38;
  static constexpr int32_t kRowBytes = 301;

  // Every cell blocked, the grid of a 0 x 0 room.
  TInteriorBlockGrid();

  // The grid's pixel size from the room scene's: width (SW div 96) x 96,
  // height (SH div 32) x 32.
  void SetRoomSize(int32_t SceneWidth, int32_t SceneHeight);
  // The grid's pixel size as it stands (the headquarters take it from the
  // scene's battle-grid block).
  void SetGridSize(int32_t Width, int32_t Height) {
    FGridWidth = Width;
    FGridHeight = Height;
  }
  int32_t GridWidth() const { return FGridWidth; }
  int32_t GridHeight() const { return FGridHeight; }

  // The cell whose diamond holds the map point; negative results become 0.
  void PixelToCell(int32_t X, int32_t Y, int32_t& Col, int32_t& Row) const;
  // The centre of cell (Col, Row) in map pixels: x grows down-left, y down-right.
  void CellToPixel(int32_t Col, int32_t Row, int32_t& X, int32_t& Y) const;
  // The centre of the cell holding the map point.
  void SnapToCell(int32_t X, int32_t Y, int32_t& SX, int32_t& SY) const;
  // True when the cell's bit is set or it lies outside 0..299.
  bool IsCellBlocked(int32_t Col, int32_t Row) const;
  bool IsPixelBlocked(int32_t X, int32_t Y) const;
  // Blocked = 1 sets the cell's bit, anything else clears it. Cells outside
  // the bitmap (0..303 x 0..300) are ignored: footprints of server layouts
  // can reach past the grid's edge.
  void SetCell(int32_t Col, int32_t Row, uint8_t Blocked);
  // Every cell blocked (true) or free (false).
  void SetAllCells(bool Blocked);
  // Frees every cell of the inclusive rectangle.
  void FreeRect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom);
  // The arrangement view's origin (X, Y) for this grid: moved by the mouse
  // at the screen's edges (a cell column of 96 or a row of 32 pixels), or by
  // the arrow keys (Direction 1 up, 2 down, 3 left, 4 right; others change
  // nothing), then kept within 0..width - 800 and 0..height - 512 (the upper
  // bound wins on a small grid).
  void EdgeScroll(int32_t MouseX, int32_t MouseY, int32_t& X, int32_t& Y) const;
  void ScrollView(int32_t Direction, int32_t& X, int32_t& Y) const;
  // Blocks the footprints of the objects of layer 1.
  void BlockFootprints(std::span<const RPlacedObject> Objects);

 private:
  int32_t FGridWidth = 0;
  int32_t FGridHeight = 0;
  // Bit 0x80 shr (x mod 8) of byte (x div 8) x 301 + y.
  std::array<uint8_t, kRows * kRowBytes> FBits{};
};

#pragma once
// Walking paths on a small rectangular grid of walk cells that the caller
// copies out of the map around the view (16-pixel blocks outdoors, 20-pixel
// cells on scenes): a straight walk, a breadth-first wave search over eight
// directions and the reduction of a path to its turning points, which the
// walkers use as waypoints.
//
// The class knows nothing of maps or pixels. x is the column (0..Width - 1),
// y the row (0..Height - 1). The cells come one of two ways:
// - the caller writes every cell (-1 blocked, 0 free) through SetCell before
//   every search: a search stamps the cells it reaches with their wave
//   number, and those stamps would block the next search;
// - the caller hands over its cell test (UseCells): the finder asks it about a
//   cell only when a walk or a search first reads that cell, eight cells of a
//   row at a time, and every search starts from fresh cells. A generation
//   number per eight cells says which cells are current, so nothing passes
//   over the whole grid and a search costs what it visits.
//
// The walkers follow the path chosen here, so the stamps and the trace are
// part of the behaviour: the wave spreads backwards from To, each cell it
// takes stamped with its wave (To 1, its free neighbours 2, ...), and the
// path walks from From to the first neighbour one wave nearer To, in the
// fixed order up, left, down, right, up-left, down-left, down-right, up-right.
// Which cells a wave takes does not depend on the order it visits them in, so
// the wave spreads over 8 x 8 tiles of cells as bit masks.
//
// Storage is one flat array with a blocked border around the grid, so the
// neighbour tests need no range checks, and everything is sized once at set-up:
// a search allocates nothing.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/geometry.h"

// The direction code of a unit step (DX, DY), y growing downwards: 0 up,
// 1 up-left, 2 left, 3 down-left, 4 down, 5 down-right, 6 right, 7 up-right;
// -1 for anything that is not one of the eight unit steps. People on the map
// face and walk by the same codes.
int32_t StepDirectionCode(int32_t DX, int32_t DY);

class Tvr_FindPath {
 public:
  // Sizes the grid (every cell free) and the frontiers. Each frontier holds
  // the whole grid, so no wave can outgrow it. A size below 1 or above 2048
  // either way is a range error.
  void SetGridSize(int32_t Width, int32_t Height);
  // The longest path, in cells, that a search can return; sizes the path and
  // the turn list. Negative is a range error.
  void SetPathCapacity(int32_t N);
  // Cell values; the coordinates must lie inside the grid (range error).
  // Writing a cell ends the use of a cell test: from then on the caller
  // writes every cell.
  void SetCell(int32_t X, int32_t Y, int16_t Value);
  int16_t GetCell(int32_t X, int32_t Y) const;

  // Fills Count cells of row Y from column X on: -1 blocked, 0 free.
  using TCellRows = std::function<void(int32_t X, int32_t Y, int32_t Count, int16_t* Out)>;
  // The cells are Blocked(X, Y) (true: blocked), asked as they are first read;
  // every later search starts again from the test's answers. The test must
  // stay valid (and give the same answers) until the next UseCells or SetCell.
  template <class TBlocked>
  void UseCells(TBlocked Blocked) {
    UseCellRows([Blocked](int32_t X, int32_t Y, int32_t Count, int16_t* Out) {
      for (int32_t i = 0; i < Count; ++i) Out[i] = Blocked(X + i, Y) ? int16_t{-1} : int16_t{0};
    });
  }
  void UseCellRows(TCellRows Rows);

  // The straight walk from From towards To, stopping before the first blocked
  // cell (From blocked: an empty path). Both ends must lie inside the grid; a
  // walk longer than the path capacity is a range error.
  void LinePath(int32_t FromX, int32_t FromY, int32_t ToX, int32_t ToY);
  // The wave search: true with FPath listing the cells from From to To (a
  // shortest path in steps, ties decided by the neighbour order); false with
  // FPathCount = 0 when To is blocked, the waves die out or the path would be
  // longer than the capacity (or than the 32,767 cells 16-bit stamps count). From is reached even when it is blocked
  // (the walker may stand on a blocked cell). To must lie inside the grid (range error); a From outside it is never
  // reached.
  bool SearchPath(int32_t FromX, int32_t FromY, int32_t ToX, int32_t ToY);
  // FTurns := the indices into FPath where a straight run begins.
  void MarkTurns();

  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }

  int32_t FWidth = 0;
  int32_t FHeight = 0;
  int32_t FLimit = 0;
  int32_t FPathCount = 0;
  std::vector<TPoint> FPath;  // FLimit cells
  int32_t FTurnCount = 0;
  // 16-bit: a turn may come after the 256th cell of a long path.
  std::vector<uint16_t> FTurns;  // FLimit entries

 private:
  int32_t CellIndex(int32_t X, int32_t Y) const { return (Y + 1) * FStride + X + 1; }
  // Makes the cell at Index current: read from the cell test when its eight
  // cells are of an older generation.
  void Load(int32_t Index) const {
    const size_t chunk = static_cast<size_t>(Index) >> 3;
    if (FChunkGeneration[chunk] != FGeneration) LoadChunk(chunk);
  }
  void LoadChunk(size_t Chunk) const;
  void LoadAround(size_t Chunk) const;
  // Every cell out of date (a new cell test, or a search after a search).
  void NextGeneration();
  bool Inside(int32_t X, int32_t Y) const { return X >= 0 && X < FWidth && Y >= 0 && Y < FHeight; }
  void Trace(int32_t FromIndex, int32_t Length);
  // The search works on tiles of 8 x 8 cells of FGrid (tile (KX, KY) holds
  // the cells of rows 8 KY.. and columns 8 KX.. of the flat grid, border
  // included), one bit per cell, so that a wave spreads 64 cells at a time.
  int32_t TileOfIndex(int32_t Index, int32_t* Bit) const;
  int32_t TileIndex(int32_t KX, int32_t KY) const { return (KY + 1) * FTilesAcross + KX + 1; }
  // The free cells (value 0) of a tile, read from FGrid.
  uint64_t OpenBitsOf(int32_t KX, int32_t KY) const;
  void RebuildOpenBits();
  void SetOpenBit(int32_t Index, bool Open);
  // Makes the tiles KX0..KX1 - 1 x KY0..KY1 - 1 current from the cell test:
  // the runs not yet read are asked a row at a time, then the tiles' free
  // cells are taken.
  void LoadTiles(int32_t KX0, int32_t KX1, int32_t KY0, int32_t KY1);
  // Grows the loaded tiles to cover the tiles KX0..KX1 x KY0..KY1 (inclusive,
  // clipped to the grid's tiles).
  void CoverTiles(int32_t KX0, int32_t KX1, int32_t KY0, int32_t KY1);
  // One wave from the frontier tiles FActive into FNext; false when it takes
  // no cell.
  bool Wave(int16_t Stamp);

  int32_t FStride = 0;  // FWidth + 2 rounded up to a multiple of 8
  // 2^32 / (FStride / 8), rounded up: a run's row by a multiplication.
  uint64_t FRowReciprocal = 0;
  // (FHeight + 2) rows of FStride cells; the outer ring and the cells right
  // of it are always -1.
  // Mutable: a cell read through a cell test is filled in when first read.
  mutable std::vector<int16_t> FGrid;
  // The cell test, empty while the caller writes the cells itself.
  TCellRows FCellRows;
  // Generation of each run of eight cells of FGrid; a run whose generation
  // is not FGeneration is read from the cell test before use. While the
  // caller writes the cells, every run is current.
  mutable std::vector<uint32_t> FChunkGeneration;
  uint32_t FGeneration = 1;
  // A search has stamped cells since the cell test was set.
  bool FStamped = false;

  // Tiles: FTilesAcross x FTilesDown, a ring of never-free tiles around the
  // grid's tiles so that a tile's neighbours always exist.
  int32_t FTilesAcross = 0;
  int32_t FTilesDown = 0;
  // Per tile: the free cells (bit r * 8 + c for row r, column c of the tile),
  // the cells the wave reaches, the frontier, and the wave that last listed
  // the tile as reached.
  std::vector<uint64_t> FOpen;
  std::vector<uint64_t> FReach;
  std::vector<uint64_t> FFront;
  std::vector<uint32_t> FTileWave;
  std::vector<int16_t> FTileRow;  // KY of each tile index (-1 on the ring)
  uint32_t FWaveCount = 0;
  // The free bits no longer follow FGrid (the caller took over writing it).
  bool FOpenStale = true;
  // The frontier tiles, the tiles reached by the wave, the next frontier.
  std::vector<int32_t> FActive;
  std::vector<int32_t> FTouched;
  std::vector<int32_t> FNext;
  int32_t FActiveCount = 0;
  // Bounds (tiles, inclusive) of the frontier tiles.
  int32_t FFrontX0 = 0, FFrontX1 = 0, FFrontY0 = 0, FFrontY1 = 0;
  // The tiles read from the cell test in this search, KX0..KX1 - 1 x KY0..KY1 - 1.
  int32_t FLoadX0 = 0, FLoadX1 = 0, FLoadY0 = 0, FLoadY1 = 0;
  // FGrid offset of each bit of a tile from the tile's first cell.
  int32_t FBitOffset[64] = {};
  // Index steps of the neighbour order.
  int32_t FNeighbour[8] = {};
};

// The path finders of the world, one per kind of walker and map kind; made by
// the world build and freed with it. Outdoor maps: 51 x 39 blocks, 360 cells
// of path; scenes: 41 x 31 cells, 288.
extern Tvr_FindPath* vr_PathTile;
extern Tvr_FindPath* vr_KidPathTile;
extern Tvr_FindPath* vr_HunterPathTile;
// The pets at play plan a wandering step every frame: on finders of their
// own, so that the own man's route keeps the turns it walks leg by leg.
extern Tvr_FindPath* vr_PetPathTile;
extern Tvr_FindPath* vr_PathScene;
extern Tvr_FindPath* vr_KidPathScene;
extern Tvr_FindPath* vr_HunterPathScene;
extern Tvr_FindPath* vr_PetPathScene;

#include "world/scene/find_path.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <limits>

#include "platform/range_error.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

Tvr_FindPath* vr_PathTile = nullptr;
Tvr_FindPath* vr_KidPathTile = nullptr;
Tvr_FindPath* vr_HunterPathTile = nullptr;
Tvr_FindPath* vr_PetPathTile = nullptr;
Tvr_FindPath* vr_PathScene = nullptr;
Tvr_FindPath* vr_KidPathScene = nullptr;
Tvr_FindPath* vr_HunterPathScene = nullptr;
Tvr_FindPath* vr_PetPathScene = nullptr;

namespace {

constexpr int32_t kFindPathMaxSide = 2048;
constexpr int16_t kFindPathBlocked = -1;
// Rows are whole runs of eight cells; a run of padding after the last row
// keeps the grid whole runs too.
constexpr size_t kFindPathPadding = 8;
// Stamps are 16-bit cell values: no wave beyond this one can be stamped.
constexpr int32_t kFindPathLastWave = std::numeric_limits<int16_t>::max() - 1;
// Tile bits of the first and the last column of every row of a tile.
constexpr uint64_t kTileFirstColumn = 0x0101010101010101ull;
constexpr uint64_t kTileLastColumn = 0x8080808080808080ull;
// Tiles read beyond what a wave needs when the read tiles grow, so that
// they grow a few times per search rather than every wave.
constexpr int32_t kTileReadAhead = 2;

}  // namespace

int32_t StepDirectionCode(int32_t DX, int32_t DY) {
  static constexpr int8_t kCodes[3][3] = {
      // DY = -1, 0, 1 by rows; DX = -1, 0, 1 by columns.
      {1, 0, 7},
      {2, -1, 6},
      {3, 4, 5},
  };
  if (DX < -1 || DX > 1 || DY < -1 || DY > 1) return -1;
  return kCodes[DY + 1][DX + 1];
}

void Tvr_FindPath::SetGridSize(int32_t Width, int32_t Height) {
  if (Width < 1 || Height < 1 || Width > kFindPathMaxSide || Height > kFindPathMaxSide)
    throw vd::RangeError("path grid size out of range");
  FWidth = Width;
  FHeight = Height;
  // Rows of whole runs of eight cells: the run above or below a run is a
  // fixed number of runs away. The cells right of the border stay blocked.
  FStride = (Width + 2 + 7) / 8 * 8;
  FRowReciprocal = (uint64_t{1} << 32) / static_cast<uint64_t>(FStride / 8) + 1;
  // The wide step reads and writes four cells from each neighbour row's
  // first: the last cell's row below reaches two cells past the border.
  FGrid.assign(static_cast<size_t>(FStride) * static_cast<size_t>(Height + 2) + kFindPathPadding, kFindPathBlocked);
  for (int32_t y = 0; y < Height; ++y) std::fill_n(FGrid.begin() + CellIndex(0, y), Width, int16_t{0});
  FCellRows = nullptr;
  FGeneration = 1;
  FChunkGeneration.assign((FGrid.size() + 7) / 8, FGeneration);
  const int32_t s = FStride;
  // up, left, down, right, up-left, down-left, down-right, up-right
  const int32_t steps[8] = {-s, -1, s, 1, -s - 1, s - 1, s + 1, -s + 1};
  std::copy(std::begin(steps), std::end(steps), FNeighbour);
  for (int32_t bit = 0; bit < 64; ++bit) FBitOffset[bit] = (bit >> 3) * s + (bit & 7);
  // The grid's tiles and a ring of tiles around them.
  FTilesAcross = s / 8 + 2;
  FTilesDown = (Height + 2 + 7) / 8 + 2;
  const size_t tiles = static_cast<size_t>(FTilesAcross) * static_cast<size_t>(FTilesDown);
  FOpen.assign(tiles, 0);
  FReach.assign(tiles, 0);
  FFront.assign(tiles, 0);
  FTileWave.assign(tiles, 0);
  FTileRow.assign(tiles, -1);
  for (int32_t ky = 0; ky < FTilesDown - 2; ++ky)
    for (int32_t kx = 0; kx < FTilesAcross - 2; ++kx)
      FTileRow[static_cast<size_t>(TileIndex(kx, ky))] = static_cast<int16_t>(ky);
  FWaveCount = 0;
  FActive.assign(tiles, 0);
  FTouched.assign(tiles, 0);
  FNext.assign(tiles, 0);
  FOpenStale = true;
}

void Tvr_FindPath::SetPathCapacity(int32_t N) {
  if (N < 0) throw vd::RangeError("path capacity out of range");
  FLimit = N;
  FPath.assign(static_cast<size_t>(N), TPoint{});
  FTurns.assign(static_cast<size_t>(N), 0);
  FPathCount = 0;
  FTurnCount = 0;
}

void Tvr_FindPath::SetCell(int32_t X, int32_t Y, int16_t Value) {
  if (!Inside(X, Y)) throw vd::RangeError("path cell out of range");
  if (FCellRows) {
    // The caller writes the cells from now on: every run counts as current,
    // and the free bits are taken again from the whole grid.
    FCellRows = nullptr;
    std::fill(FChunkGeneration.begin(), FChunkGeneration.end(), FGeneration);
    FOpenStale = true;
  }
  const int32_t at = CellIndex(X, Y);
  FGrid[static_cast<size_t>(at)] = Value;
  SetOpenBit(at, Value == 0);
}

int16_t Tvr_FindPath::GetCell(int32_t X, int32_t Y) const {
  if (!Inside(X, Y)) throw vd::RangeError("path cell out of range");
  const int32_t at = CellIndex(X, Y);
  Load(at);
  return FGrid[static_cast<size_t>(at)];
}

void Tvr_FindPath::UseCellRows(TCellRows Rows) {
  FCellRows = std::move(Rows);
  FStamped = false;
  NextGeneration();
}

void Tvr_FindPath::NextGeneration() {
  if (++FGeneration == 0) {
    // After four billion generations the numbers come round: start again.
    std::fill(FChunkGeneration.begin(), FChunkGeneration.end(), 0u);
    FGeneration = 1;
  }
}

// The eight cells of the run from the cell test. A run lies in one row
// (rows are whole runs); the border ring, the cells right of it and the
// padding after the last row stay blocked.
void Tvr_FindPath::LoadChunk(size_t Chunk) const {
  FChunkGeneration[Chunk] = FGeneration;
  int16_t* const out = FGrid.data() + Chunk * 8;
  // Chunk / runs per row, by the reciprocal (exact for every run of a grid).
  const auto y = static_cast<int32_t>((static_cast<uint64_t>(Chunk) * FRowReciprocal) >> 32);
  const int32_t x0 = static_cast<int32_t>(Chunk - static_cast<size_t>(y) * static_cast<size_t>(FStride / 8)) * 8;
  const int32_t lo = std::max(x0, 1), hi = std::min(x0 + 8, FWidth + 1);
  if (y < 1 || y > FHeight || hi <= lo || !FCellRows) {
    std::fill_n(out, 8, kFindPathBlocked);
    return;
  }
  // Most runs lie wholly inside the grid: one question, nothing to block.
  if (lo == x0 && hi == x0 + 8) {
    FCellRows(x0 - 1, y - 1, 8, out);
    return;
  }
  for (int32_t x = x0; x < lo; ++x) out[x - x0] = kFindPathBlocked;
  FCellRows(lo - 1, y - 1, hi - lo, out + (lo - x0));
  for (int32_t x = hi; x < x0 + 8; ++x) out[x - x0] = kFindPathBlocked;
}

void Tvr_FindPath::LinePath(int32_t FromX, int32_t FromY, int32_t ToX, int32_t ToY) {
  FPathCount = 0;
  if (!Inside(FromX, FromY) || !Inside(ToX, ToY)) throw vd::RangeError("path cell out of range");
  const int32_t dx = ToX - FromX;
  const int32_t dy = ToY - FromY;
  const int32_t sx = dx > 0 ? 1 : -1;
  const int32_t sy = dy > 0 ? 1 : -1;
  const int32_t ax = std::abs(dx);
  const int32_t ay = std::abs(dy);
  // Appends the cell; false once a blocked cell ends the walk.
  auto take = [this](int32_t X, int32_t Y) {
    const int32_t at = CellIndex(X, Y);
    Load(at);
    if (FGrid[static_cast<size_t>(at)] == kFindPathBlocked) return false;
    if (FPathCount >= FLimit) throw vd::RangeError("straight walk longer than the path capacity");
    FPath[static_cast<size_t>(FPathCount++)] = TPoint{X, Y};
    return true;
  };
  if (dx == 0) {
    for (int32_t i = 0; i <= ay; ++i)
      if (!take(FromX, FromY + sy * i)) return;
  } else if (dy == 0) {
    for (int32_t i = 0; i <= ax; ++i)
      if (!take(FromX + sx * i, FromY)) return;
  } else if (ax >= ay) {
    int32_t oy = 0, e = 0;
    for (int32_t ox = 0; ox != sx * (ax + 1); ox += sx) {
      if (!take(FromX + ox, FromY + oy)) return;
      e += ay;
      if (e >= ax) {
        e -= ax;
        oy += sy;
      }
    }
  } else {
    int32_t ox = 0, e = 0;
    for (int32_t oy = 0; oy != sy * (ay + 1); oy += sy) {
      if (!take(FromX + ox, FromY + oy)) return;
      e += ax;
      if (e >= ay) {
        e -= ay;
        ox += sx;
      }
    }
  }
}

int32_t Tvr_FindPath::TileOfIndex(int32_t Index, int32_t* Bit) const {
  const auto run = static_cast<uint64_t>(Index) >> 3;
  // The run's row by the reciprocal (exact for every run of a grid).
  const auto row = static_cast<int32_t>((run * FRowReciprocal) >> 32);
  const int32_t kx = static_cast<int32_t>(run) - row * (FStride / 8);
  *Bit = (row & 7) * 8 + (Index & 7);
  return TileIndex(kx, row >> 3);
}

uint64_t Tvr_FindPath::OpenBitsOf(int32_t KX, int32_t KY) const {
  uint64_t bits = 0;
  const int32_t rows = std::min(8, FHeight + 2 - KY * 8);
  const int16_t* cells = FGrid.data() + static_cast<ptrdiff_t>(KY) * 8 * FStride + KX * 8;
  for (int32_t r = 0; r < rows; ++r, cells += FStride) {
#if defined(__SSE2__)
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells));
    const __m128i free = _mm_cmpeq_epi16(v, _mm_setzero_si128());
    const auto row = static_cast<uint64_t>(_mm_movemask_epi8(_mm_packs_epi16(free, _mm_setzero_si128())));
#else
    uint64_t row = 0;
    for (int32_t c = 0; c < 8; ++c) row |= static_cast<uint64_t>(cells[c] == 0) << c;
#endif
    bits |= row << (8 * r);
  }
  return bits;
}

void Tvr_FindPath::RebuildOpenBits() {
  for (int32_t ky = 0; ky < FTilesDown - 2; ++ky)
    for (int32_t kx = 0; kx < FTilesAcross - 2; ++kx)
      FOpen[static_cast<size_t>(TileIndex(kx, ky))] = OpenBitsOf(kx, ky);
  FOpenStale = false;
}

void Tvr_FindPath::SetOpenBit(int32_t Index, bool Open) {
  int32_t bit = 0;
  uint64_t& open = FOpen[static_cast<size_t>(TileOfIndex(Index, &bit))];
  open = (open & ~(uint64_t{1} << bit)) | (static_cast<uint64_t>(Open) << bit);
}

void Tvr_FindPath::LoadTiles(int32_t KX0, int32_t KX1, int32_t KY0, int32_t KY1) {
  if (KX0 >= KX1 || KY0 >= KY1) return;
  const int32_t runsPerRow = FStride / 8;
  const int32_t lastRow = std::min(KY1 * 8, FHeight + 2);
  for (int32_t row = KY0 * 8; row < lastRow; ++row) {
    uint32_t* const generations = FChunkGeneration.data() + static_cast<ptrdiff_t>(row) * runsPerRow;
    if (row == 0 || row == FHeight + 1) {
      // The border rows are blocked for good.
      for (int32_t kx = KX0; kx < KX1; ++kx) generations[kx] = FGeneration;
      continue;
    }
    // Each stretch of runs not read yet, with one question.
    for (int32_t kx = KX0; kx < KX1;) {
      if (generations[kx] == FGeneration) {
        ++kx;
        continue;
      }
      int32_t end = kx;
      while (end < KX1 && generations[end] != FGeneration) generations[end++] = FGeneration;
      const int32_t lo = std::max(kx * 8, 1), hi = std::min(end * 8, FWidth + 1);
      if (hi > lo) FCellRows(lo - 1, row - 1, hi - lo, FGrid.data() + static_cast<ptrdiff_t>(row) * FStride + lo);
      kx = end;
    }
  }
  for (int32_t ky = KY0; ky < KY1; ++ky)
    for (int32_t kx = KX0; kx < KX1; ++kx) FOpen[static_cast<size_t>(TileIndex(kx, ky))] = OpenBitsOf(kx, ky);
}

void Tvr_FindPath::CoverTiles(int32_t KX0, int32_t KX1, int32_t KY0, int32_t KY1) {
  const int32_t tilesX = FTilesAcross - 2, tilesY = FTilesDown - 2;
  KX0 = std::max(KX0, 0);
  KY0 = std::max(KY0, 0);
  KX1 = std::min(KX1 + 1, tilesX);
  KY1 = std::min(KY1 + 1, tilesY);
  if (FLoadX0 < FLoadX1 && FLoadY0 < FLoadY1 && KX0 >= FLoadX0 && KX1 <= FLoadX1 && KY0 >= FLoadY0 && KY1 <= FLoadY1)
    return;
  const int32_t x0 = std::max(KX0 - kTileReadAhead, 0), x1 = std::min(KX1 + kTileReadAhead, tilesX);
  const int32_t y0 = std::max(KY0 - kTileReadAhead, 0), y1 = std::min(KY1 + kTileReadAhead, tilesY);
  if (FLoadX0 >= FLoadX1 || FLoadY0 >= FLoadY1) {
    LoadTiles(x0, x1, y0, y1);
  } else {
    // The new tiles around the read ones: the bands above and below, then
    // the sides of the rows read before.
    const int32_t nx0 = std::min(x0, FLoadX0), nx1 = std::max(x1, FLoadX1);
    const int32_t ny0 = std::min(y0, FLoadY0), ny1 = std::max(y1, FLoadY1);
    LoadTiles(nx0, nx1, ny0, FLoadY0);
    LoadTiles(nx0, nx1, FLoadY1, ny1);
    LoadTiles(nx0, FLoadX0, FLoadY0, FLoadY1);
    LoadTiles(FLoadX1, nx1, FLoadY0, FLoadY1);
    FLoadX0 = nx0;
    FLoadX1 = nx1;
    FLoadY0 = ny0;
    FLoadY1 = ny1;
    return;
  }
  FLoadX0 = x0;
  FLoadX1 = x1;
  FLoadY0 = y0;
  FLoadY1 = y1;
}

bool Tvr_FindPath::SearchPath(int32_t FromX, int32_t FromY, int32_t ToX, int32_t ToY) {
  FPathCount = 0;
  if (!Inside(ToX, ToY)) throw vd::RangeError("path cell out of range");
  const bool lazy = static_cast<bool>(FCellRows);
  if (lazy) {
    // Each search starts from the cell test's answers, not from the stamps
    // of the one before.
    if (FStamped) NextGeneration();
    FStamped = true;
    FLoadX0 = FLoadX1 = FLoadY0 = FLoadY1 = 0;
  } else if (FOpenStale) {
    RebuildOpenBits();
  }
  int16_t* const grid = FGrid.data();
  const int32_t to = CellIndex(ToX, ToY);
  Load(to);
  if (grid[to] == kFindPathBlocked) return false;
  grid[to] = 1;
  SetOpenBit(to, false);
  if (FromX == ToX && FromY == ToY) {
    if (FLimit < 1) return false;
    Trace(to, 1);
    return true;
  }

  // From is taken whatever it holds, even blocked: it is opened for the waves
  // (a free cell is what the waves take) and given back its value when the
  // waves miss it.
  const bool fromInside = Inside(FromX, FromY);
  const int32_t from = fromInside ? CellIndex(FromX, FromY) : -1;
  if (fromInside) Load(from);
  const int16_t fromValue = fromInside ? grid[from] : int16_t{0};
  if (fromInside) {
    grid[from] = 0;
    SetOpenBit(from, true);
  }

  int32_t toBit = 0;
  const int32_t toTile = TileOfIndex(to, &toBit);
  FFront[static_cast<size_t>(toTile)] = uint64_t{1} << toBit;
  FActive[0] = toTile;
  FActiveCount = 1;
  FFrontX0 = FFrontX1 = toTile % FTilesAcross - 1;
  FFrontY0 = FFrontY1 = FTileRow[static_cast<size_t>(toTile)];
  const int32_t waves = std::min(FLimit - 1, kFindPathLastWave);
  for (int32_t w = 1; w <= waves; ++w) {
    const int16_t stamp = static_cast<int16_t>(w + 1);
    // The wave reaches the tiles around the frontier's.
    if (lazy) CoverTiles(FFrontX0 - 1, FFrontX1 + 1, FFrontY0 - 1, FFrontY1 + 1);
    if (!Wave(stamp)) break;
    if (fromInside && grid[from] == stamp) {
      Trace(from, stamp);
      return true;
    }
  }
  if (fromInside && grid[from] == 0) {
    grid[from] = fromValue;
    SetOpenBit(from, fromValue == 0);
  }
  return false;
}

// One wave: every free neighbour of the frontier's cells gets the stamp and
// makes the next frontier. The frontier tiles spread their cells one step
// (within the tile and over its edges into the eight tiles around), then each
// tile reached keeps the free cells among them.
bool Tvr_FindPath::Wave(int16_t Stamp) {
  if (++FWaveCount == 0) {
    std::fill(FTileWave.begin(), FTileWave.end(), 0u);
    FWaveCount = 1;
  }
  const uint32_t wave = FWaveCount;
  uint64_t* const reach = FReach.data();
  uint32_t* const tileWave = FTileWave.data();
  int32_t* const touched = FTouched.data();
  const int32_t across = FTilesAcross;
  int32_t touchedCount = 0;
  auto add = [&](int32_t Tile, uint64_t Bits) {
    if (Bits == 0) return;
    reach[Tile] |= Bits;
    if (tileWave[Tile] != wave) {
      tileWave[Tile] = wave;
      touched[touchedCount++] = Tile;
    }
  };
  for (int32_t i = 0; i < FActiveCount; ++i) {
    const int32_t t = FActive[static_cast<size_t>(i)];
    const uint64_t f = FFront[static_cast<size_t>(t)];
    // Left and right within each row, then up and down.
    const uint64_t h = f | ((f << 1) & ~kTileFirstColumn) | ((f >> 1) & ~kTileLastColumn);
    add(t, h | (h << 8) | (h >> 8));
    uint64_t right = (f & kTileLastColumn) >> 7;
    uint64_t left = (f & kTileFirstColumn) << 7;
    add(t + 1, right | (right << 8) | (right >> 8));
    add(t - 1, left | (left << 8) | (left >> 8));
    add(t - across, h << 56);
    add(t + across, h >> 56);
    add(t - across - 1, f << 63);
    add(t - across + 1, (f << 49) & (uint64_t{1} << 56));
    add(t + across - 1, (f >> 49) & 0x80u);
    add(t + across + 1, f >> 63);
  }
  int16_t* const grid = FGrid.data();
  uint64_t* const open = FOpen.data();
  int32_t count = 0;
  int32_t x0 = std::numeric_limits<int32_t>::max(), x1 = -1, y0 = x0, y1 = -1;
  for (int32_t i = 0; i < touchedCount; ++i) {
    const int32_t t = touched[i];
    uint64_t taken = reach[t] & open[t];
    reach[t] = 0;
    if (taken == 0) continue;
    open[t] &= ~taken;
    FFront[static_cast<size_t>(t)] = taken;
    FNext[static_cast<size_t>(count++)] = t;
    const int32_t ky = FTileRow[static_cast<size_t>(t)];
    const int32_t kx = t - (ky + 1) * across - 1;
    x0 = std::min(x0, kx);
    x1 = std::max(x1, kx);
    y0 = std::min(y0, ky);
    y1 = std::max(y1, ky);
    int16_t* const first = grid + static_cast<ptrdiff_t>(ky) * 8 * FStride + kx * 8;
    do {
      first[FBitOffset[__builtin_ctzll(taken)]] = Stamp;
      taken &= taken - 1;
    } while (taken != 0);
  }
  FActive.swap(FNext);
  FActiveCount = count;
  FFrontX0 = x0;
  FFrontX1 = x1;
  FFrontY0 = y0;
  FFrontY1 = y1;
  return count != 0;
}

void Tvr_FindPath::Trace(int32_t FromIndex, int32_t Length) {
  const int16_t* const grid = FGrid.data();
  auto pointOf = [this](int32_t Index) { return TPoint{Index % FStride - 1, Index / FStride - 1}; };
  FPathCount = Length;
  FPath[0] = pointOf(FromIndex);
  int32_t current = FromIndex;
  for (int32_t n = Length - 1; n >= 1; --n) {
    // A stamped cell always has a neighbour of the wave before; a cell left
    // with a stale value by a caller that did not refill the grid could break
    // the chain, and then the walk stays on its cell.
    for (int32_t k = 0; k < 8; ++k) {
      const int32_t next = current + FNeighbour[k];
      Load(next);
      if (grid[next] == n) {
        current = next;
        break;
      }
    }
    FPath[static_cast<size_t>(Length - n)] = pointOf(current);
  }
}

void Tvr_FindPath::MarkTurns() {
  FTurnCount = 0;
  int32_t previous = -1;
  for (int32_t i = 1; i < FPathCount; ++i) {
    const TPoint& a = FPath[static_cast<size_t>(i - 1)];
    const TPoint& b = FPath[static_cast<size_t>(i)];
    int32_t code = StepDirectionCode(b.X - a.X, b.Y - a.Y);
    if (code < 0) code = previous;
    if (code != previous) FTurns[static_cast<size_t>(FTurnCount++)] = static_cast<uint16_t>(i - 1);
    previous = code;
  }
}

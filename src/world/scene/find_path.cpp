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
Tvr_FindPath* vr_PathScene = nullptr;
Tvr_FindPath* vr_KidPathScene = nullptr;
Tvr_FindPath* vr_HunterPathScene = nullptr;

namespace {

constexpr int32_t kFindPathMaxSide = 2048;
// Waves of more cells than this take the branch-free step; on narrower ones
// the plain loop's branches are predicted well enough to be faster.
constexpr int32_t kFindPathWideWave = 0;
constexpr int16_t kFindPathBlocked = -1;
// Rows are whole runs of eight cells; a run of padding after the last row
// keeps the grid whole runs too.
constexpr size_t kFindPathPadding = 8;
// Stamps are 16-bit cell values: no wave beyond this one can be stamped.
constexpr int32_t kFindPathLastWave = std::numeric_limits<int16_t>::max() - 1;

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
  FAroundGeneration.assign(FChunkGeneration.size(), FGeneration);
  // Every cell is appended to a frontier at most once per search; the wide
  // step writes eight indices past the last taken one.
  const size_t cells = static_cast<size_t>(Width) * static_cast<size_t>(Height) + 8;
  FFrontierA.assign(cells, 0);
  FFrontierB.assign(cells, 0);
  const int32_t s = FStride;
  // up, left, down, right, up-left, down-left, down-right, up-right
  const int32_t steps[8] = {-s, -1, s, 1, -s - 1, s - 1, s + 1, -s + 1};
  std::copy(std::begin(steps), std::end(steps), FNeighbour);
  // Pattern bits: up-left, up, up-right, left, right, down-left, down, down-right.
  const int32_t patternSteps[8] = {-s - 1, -s, -s + 1, -1, 1, s - 1, s, s + 1};
  for (uint32_t pattern = 0; pattern < 256; ++pattern) {
    TWideSteps& entry = FWideSteps[pattern];
    entry = TWideSteps{};
    for (int32_t bit = 0; bit < 8; ++bit)
      if (pattern & (1u << bit)) entry.Step[entry.Count++] = patternSteps[bit];
  }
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
    // The caller writes the cells from now on: every run counts as current.
    FCellRows = nullptr;
    std::fill(FChunkGeneration.begin(), FChunkGeneration.end(), FGeneration);
  }
  FGrid[static_cast<size_t>(CellIndex(X, Y))] = Value;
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
    std::fill(FAroundGeneration.begin(), FAroundGeneration.end(), 0u);
    FGeneration = 1;
  }
}

// The run and the eight runs around it (left, right, and the three above and
// below), so that the neighbours of any cell of the run are current. A run
// left of the first or right of the last does not exist and is skipped.
void Tvr_FindPath::LoadAround(size_t Chunk) const {
  FAroundGeneration[Chunk] = FGeneration;
  const size_t runs = FChunkGeneration.size(), row = static_cast<size_t>(FStride / 8);
  const uint32_t* const generations = FChunkGeneration.data();
  for (size_t middle : {Chunk - row, Chunk, Chunk + row})
    for (size_t k = middle - 1; k != middle + 2; ++k)
      if (k < runs && generations[k] != FGeneration) LoadChunk(k);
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

bool Tvr_FindPath::SearchPath(int32_t FromX, int32_t FromY, int32_t ToX, int32_t ToY) {
  FPathCount = 0;
  if (!Inside(ToX, ToY)) throw vd::RangeError("path cell out of range");
  if (FCellRows) {
    // Each search starts from the cell test's answers, not from the stamps
    // of the one before.
    if (FStamped) NextGeneration();
    FStamped = true;
  }
  int16_t* const grid = FGrid.data();
  const int32_t to = CellIndex(ToX, ToY);
  Load(to);
  if (grid[to] == kFindPathBlocked) return false;
  grid[to] = 1;
  if (FromX == ToX && FromY == ToY) {
    if (FLimit < 1) return false;
    Trace(to, 1);
    return true;
  }

  // From is taken whatever it holds, even blocked: it is opened for the waves
  // (a free cell is what the waves take) and given back its value when the
  // waves miss it. Taking it once per wave instead of from every neighbour
  // that sees it changes nothing but the unused last frontier.
  const bool fromInside = Inside(FromX, FromY);
  const int32_t from = fromInside ? CellIndex(FromX, FromY) : -1;
  if (fromInside) Load(from);
  const int16_t fromValue = fromInside ? grid[from] : int16_t{0};
  if (fromInside) grid[from] = 0;

  int32_t* source = FFrontierA.data();
  int32_t* target = FFrontierB.data();
  int32_t sourceCount = 1;
  source[0] = to;
  const int32_t waves = std::min(FLimit - 1, kFindPathLastWave);
  for (int32_t w = 1; w <= waves; ++w) {
    const int16_t stamp = static_cast<int16_t>(w + 1);
    const bool wide = sourceCount > kFindPathWideWave && FStride >= 6;
    int32_t targetCount;
    if (FCellRows)
      targetCount = wide ? ExpandWide<true>(source, sourceCount, target, stamp)
                         : ExpandNarrow<true>(source, sourceCount, target, stamp);
    else
      targetCount = wide ? ExpandWide<false>(source, sourceCount, target, stamp)
                         : ExpandNarrow<false>(source, sourceCount, target, stamp);
    if (targetCount == 0) break;
    if (fromInside && grid[from] == stamp) {
      Trace(from, stamp);
      return true;
    }
    std::swap(source, target);
    sourceCount = targetCount;
  }
  if (fromInside && grid[from] == 0) grid[from] = fromValue;
  return false;
}

// One wave: every free neighbour of the source cells (taken last-added first)
// gets the stamp and joins the target frontier. Every cell of a wave gets the
// same stamp, so which source cell takes a neighbour, and the order within
// the target frontier, change nothing a caller can see; the two forms below
// differ only in speed.
template <bool Lazy>
int32_t Tvr_FindPath::ExpandNarrow(const int32_t* Source, int32_t SourceCount, int32_t* Target, int16_t Stamp) {
  int16_t* const grid = FGrid.data();
  const ptrdiff_t s = FStride;
  int32_t count = 0;
  // Without branches on the cell: which neighbours are free is too irregular
  // to predict. The index is written whether taken or not; only a taken one
  // is counted.
  auto visit = [&](int16_t* Cell) {
    if constexpr (Lazy) Load(static_cast<int32_t>(Cell - grid));
    const int16_t value = *Cell;
    const bool take = value == 0;
    *Cell = take ? Stamp : value;
    Target[count] = static_cast<int32_t>(Cell - grid);
    count += take ? 1 : 0;
  };
  for (int32_t i = SourceCount - 1; i >= 0; --i) {
    int16_t* const own = grid + Source[i];
    int16_t* const up = own - s;
    int16_t* const down = own + s;
    // up, left, down, right, up-left, down-left, down-right, up-right
    visit(up);
    visit(own - 1);
    visit(down);
    visit(own + 1);
    visit(up - 1);
    visit(down - 1);
    visit(down + 1);
    visit(up + 1);
  }
  return count;
}

// A wide wave's neighbour tests are too irregular for branches: the three rows
// of neighbours are tested and stamped four cells at a time, and the taken
// cells are appended through a table of the 256 neighbour patterns.
template <bool Lazy>
int32_t Tvr_FindPath::ExpandWide(const int32_t* Source, int32_t SourceCount, int32_t* Target, int16_t Stamp) {
#if defined(__SSE2__)
  int16_t* const grid = FGrid.data();
  const int32_t s = FStride;
  const __m128i zero = _mm_setzero_si128();
  const __m128i stamp = _mm_set1_epi16(Stamp);
  // Lanes 0..2 of a row above or below; lanes 0 and 2 of the own row.
  const __m128i rowLanes = _mm_set_epi16(0, 0, 0, 0, 0, -1, -1, -1);
  const __m128i ownLanes = _mm_set_epi16(0, 0, 0, 0, 0, -1, 0, -1);
  // Kept in locals: the frontier's stores could otherwise alias the member.
  const uint32_t* const around = FAroundGeneration.data();
  const uint32_t generation = FGeneration;
  int32_t count = 0;
  for (int32_t i = SourceCount - 1; i >= 0; --i) {
    const int32_t c = Source[i];
    int16_t* const up = grid + c - s - 1;
    int16_t* const own = grid + c - 1;
    int16_t* const down = grid + c + s - 1;
    // Lanes 0..2 of each row must be current; lane 3 is written back as read.
    if constexpr (Lazy) {
      // Lanes 0..2 of each row must be current (lane 3 is written back as
      // read): they lie in the runs around the cell's own.
      const auto chunk = static_cast<size_t>(c) >> 3;
      if (__builtin_expect(around[chunk] != generation, 0)) LoadAround(chunk);
    }
    const __m128i u = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(up));
    const __m128i o = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(own));
    const __m128i d = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(down));
    const __m128i freeUp = _mm_and_si128(_mm_cmpeq_epi16(u, zero), rowLanes);
    const __m128i freeOwn = _mm_and_si128(_mm_cmpeq_epi16(o, zero), ownLanes);
    const __m128i freeDown = _mm_and_si128(_mm_cmpeq_epi16(d, zero), rowLanes);
    // Free lanes take the stamp; the others are written back as they were.
    _mm_storel_epi64(reinterpret_cast<__m128i*>(up), _mm_or_si128(u, _mm_and_si128(freeUp, stamp)));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(own), _mm_or_si128(o, _mm_and_si128(freeOwn, stamp)));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(down), _mm_or_si128(d, _mm_and_si128(freeDown, stamp)));
    const uint32_t rows = static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(freeUp, freeDown)));
    const uint32_t sides = static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(freeOwn, zero)));
    const uint32_t pattern = (rows & 7u) | ((sides & 1u) << 3) | ((sides & 4u) << 2) | (((rows >> 8) & 7u) << 5);
    const TWideSteps& steps = FWideSteps[pattern];
    const __m128i base = _mm_set1_epi32(c);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(Target + count),
                     _mm_add_epi32(base, _mm_load_si128(reinterpret_cast<const __m128i*>(steps.Step))));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(Target + count + 4),
                     _mm_add_epi32(base, _mm_load_si128(reinterpret_cast<const __m128i*>(steps.Step + 4))));
    count += steps.Count;
  }
  return count;
#else
  return ExpandNarrow<Lazy>(Source, SourceCount, Target, Stamp);
#endif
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

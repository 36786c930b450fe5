#include "support/path_grids.h"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <stdexcept>

void PrintTo(const TPoint& Point, std::ostream* Out) {
  *Out << "(" << Point.X << ", " << Point.Y << ")";
}
void PrintTo(const TCellIJ& Cell, std::ostream* Out) {
  *Out << "[" << Cell.I << ", " << Cell.J << "]";
}

namespace vdtest {

namespace {

// Neighbour order of the wave search: up, left, down, right, up-left,
// down-left, down-right, up-right.
constexpr int32_t kWaveDX[8] = {0, -1, 0, 1, -1, -1, 1, 1};
constexpr int32_t kWaveDY[8] = {-1, 0, 1, 0, -1, 1, 1, -1};
// Neighbour offsets (dI, dJ) of the diamond search.
constexpr int32_t kDiamondDI[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
constexpr int32_t kDiamondDJ[8] = {0, 1, 1, 1, 0, -1, -1, -1};

bool IsBlockedChar(char C, const std::string& BlockedMarkers) {
  return C == '#' || BlockedMarkers.find(C) != std::string::npos;
}

}  // namespace

TPoint AsciiGrid::Find(char Marker) const {
  for (int32_t y = 0; y < Height(); ++y) {
    const size_t x = rows[static_cast<size_t>(y)].find(Marker);
    if (x != std::string::npos) return TPoint{static_cast<int32_t>(x), y};
  }
  throw std::invalid_argument(std::string("no marker ") + Marker);
}

void FillFindPath(Tvr_FindPath& Finder, const AsciiGrid& Grid, const std::string& BlockedMarkers) {
  for (int32_t y = 0; y < Grid.Height(); ++y)
    for (int32_t x = 0; x < Grid.Width(); ++x)
      Finder.SetCell(x, y,
                     IsBlockedChar(Grid.rows[static_cast<size_t>(y)][static_cast<size_t>(x)], BlockedMarkers)
                         ? int16_t{-1}
                         : int16_t{0});
}

void FillDiamondPath(Tvr_FindDiamondPath& Finder, const AsciiGrid& Grid, const std::string& BlockedMarkers) {
  Finder.ResetGrid();
  for (int32_t y = 0; y < Grid.Height(); ++y)
    for (int32_t x = 0; x < Grid.Width(); ++x)
      Finder.SetCell(y, x, IsBlockedChar(Grid.rows[static_cast<size_t>(y)][static_cast<size_t>(x)], BlockedMarkers));
}

void FillInteriorCells(TInteriorBlockGrid& Cells, int32_t OriginCol, int32_t OriginRow, const AsciiGrid& Grid) {
  for (int32_t y = 0; y < Grid.Height(); ++y)
    for (int32_t x = 0; x < Grid.Width(); ++x) Cells.SetCell(OriginCol + x, OriginRow + y, Grid.Blocked(x, y) ? 1 : 0);
}

std::string DrawPath(const AsciiGrid& Grid, const std::vector<TPoint>& Path) {
  AsciiGrid drawn = Grid;
  for (const TPoint& p : Path)
    if (p.X >= 0 && p.X < Grid.Width() && p.Y >= 0 && p.Y < Grid.Height())
      drawn.rows[static_cast<size_t>(p.Y)][static_cast<size_t>(p.X)] = '*';
  std::string text;
  for (const std::string& row : drawn.rows) text += row + "\n";
  return text;
}

AsciiGrid RandomBlocks(int32_t Width, int32_t Height, int32_t Percent, uint32_t Seed) {
  std::mt19937 random(Seed);
  AsciiGrid grid;
  grid.rows.assign(static_cast<size_t>(Height), std::string(static_cast<size_t>(Width), '.'));
  for (std::string& row : grid.rows)
    for (char& c : row)
      if (static_cast<int32_t>(random() % 100) < Percent) c = '#';
  return grid;
}

WaveResult ReferenceWaveSearch(std::vector<int16_t>& Grid, int32_t Width, int32_t Height, int32_t Limit, TPoint From,
                               TPoint To) {
  auto at = [&](int32_t X, int32_t Y) -> int16_t& {
    return Grid[static_cast<size_t>(Y) * static_cast<size_t>(Width) + static_cast<size_t>(X)];
  };
  auto inside = [&](int32_t X, int32_t Y) { return X >= 0 && X < Width && Y >= 0 && Y < Height; };
  WaveResult result;
  if (at(To.X, To.Y) == -1) return result;
  std::vector<TPoint> a{To}, b;
  at(To.X, To.Y) = 1;
  int32_t length = 0;
  if (To == From) {
    length = 1;
  } else {
    for (int32_t w = 1; w <= Limit - 1; ++w) {
      const int16_t stamp = static_cast<int16_t>(w + 1);
      std::vector<TPoint>& source = w % 2 == 1 ? a : b;
      std::vector<TPoint>& target = w % 2 == 1 ? b : a;
      target.clear();
      for (size_t i = source.size(); i-- > 0;) {
        const TPoint c = source[i];
        for (int32_t k = 0; k < 8; ++k) {
          const TPoint n{c.X + kWaveDX[k], c.Y + kWaveDY[k]};
          if (!inside(n.X, n.Y)) continue;
          if (at(n.X, n.Y) == 0 || n == From) {
            at(n.X, n.Y) = stamp;
            target.push_back(n);
            if (n == From) length = stamp;
          }
        }
      }
      if (target.empty() || length > 0) break;
    }
  }
  if (length == 0) return result;
  result.found = true;
  result.path.push_back(From);
  TPoint current = From;
  for (int32_t n = length - 1; n >= 1; --n) {
    for (int32_t k = 0; k < 8; ++k) {
      const TPoint next{current.X + kWaveDX[k], current.Y + kWaveDY[k]};
      if (inside(next.X, next.Y) && at(next.X, next.Y) == n) {
        current = next;
        break;
      }
    }
    result.path.push_back(current);
  }
  return result;
}

ReferenceDiamondSearch::ReferenceDiamondSearch(int32_t Width, int32_t Height)
    : width_(Width), height_(Height), cells_(static_cast<size_t>(Width) * static_cast<size_t>(Height)) {}

void ReferenceDiamondSearch::Reset() {
  for (TDiamondSearchCell& c : cells_) {
    c.ParentI = c.ParentJ = c.PrevI = c.PrevJ = c.NextI = c.NextJ = -1;
    c.Open = 1;
  }
}

void ReferenceDiamondSearch::Expand(int32_t I, int32_t J) {
  const TDiamondSearchCell& c = At(I, J);
  for (int32_t k = 0; k < 8; ++k) {
    const int32_t ni = I + kDiamondDI[k], nj = J + kDiamondDJ[k];
    if (ni < 0 || ni >= height_ || nj < 0 || nj >= width_) continue;
    TDiamondSearchCell& n = At(ni, nj);
    if (n.Block != 0 || n.Open == 0) continue;
    const bool straight = c.ParentI == -1 || (kDiamondDI[k] == I - c.ParentI && kDiamondDJ[k] == J - c.ParentJ);
    const int32_t d = c.G + (straight ? 10 : 11);
    const int32_t h = 10 * std::max(std::abs(goalI_ - ni), std::abs(goalJ_ - nj));
    if (n.ParentI == -1) {
      n.G = static_cast<int16_t>(d);
      n.F = static_cast<int16_t>(d + h);
      n.ParentI = static_cast<int8_t>(I);
      n.ParentJ = static_cast<int8_t>(J);
      n.PrevI = static_cast<int8_t>(tailI_);
      n.PrevJ = static_cast<int8_t>(tailJ_);
      At(tailI_, tailJ_).NextI = static_cast<int8_t>(ni);
      At(tailI_, tailJ_).NextJ = static_cast<int8_t>(nj);
      tailI_ = ni;
      tailJ_ = nj;
    } else if (n.G > d) {
      n.G = static_cast<int16_t>(d);
      n.F = static_cast<int16_t>(d + h);
      n.ParentI = static_cast<int8_t>(I);
      n.ParentJ = static_cast<int8_t>(J);
    }
  }
}

bool ReferenceDiamondSearch::Search(int32_t StartI, int32_t StartJ, int32_t GoalI, int32_t GoalJ) {
  if (StartI == GoalI && StartJ == GoalJ) {
    pathCount = 0;
    return true;
  }
  goalI_ = GoalI;
  goalJ_ = GoalJ;
  TDiamondSearchCell& start = At(StartI, StartJ);
  start.G = 0;
  start.F = static_cast<int16_t>(10 * std::max(std::abs(GoalI - StartI), std::abs(GoalJ - StartJ)));
  tailI_ = StartI;
  tailJ_ = StartJ;
  Expand(StartI, StartJ);
  start.Open = 0;
  for (;;) {
    int32_t bestI = -1, bestJ = -1;
    for (int32_t i = start.NextI, j = start.NextJ; i != -1;) {
      const TDiamondSearchCell& c = At(i, j);
      if (c.Open == 1 && (bestI < 0 || c.F < At(bestI, bestJ).F)) {
        bestI = i;
        bestJ = j;
      }
      const int32_t ni = c.NextI, nj = c.NextJ;
      i = ni;
      j = nj;
    }
    if (bestI < 0) return false;
    if (bestI == GoalI && bestJ == GoalJ) break;
    Expand(bestI, bestJ);
    At(bestI, bestJ).Open = 0;
  }
  pathCount = 0;
  turns.clear();
  int32_t previous = -1;
  for (int32_t i = GoalI, j = GoalJ; i != StartI || j != StartJ;) {
    firstStep = TCellIJ{i, j};
    const int32_t pi = At(i, j).ParentI, pj = At(i, j).ParentJ;
    ++pathCount;
    const int32_t code = StepDirectionCode(i - pi, j - pj);
    if (code != previous) {
      turns.push_back(TCellIJ{i, j});
      previous = code;
    }
    i = pi;
    j = pj;
  }
  return true;
}

}  // namespace vdtest

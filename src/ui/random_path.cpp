/*
 * Holds the graph and walks it. Step works out the position anew from the edge's start and the
 * time since StartTick, so rounding does not add up from frame to frame. On arrival the point is
 * set exactly on Target, and NextTarget picks the next edge and restarts the clock. Start has to
 * run first: until then From and Target are both 0, and the point never leaves point 0.
 */
#include "ui/random_path.h"

#include <cmath>

#include "platform/random.h"
#include "ui/now_time.h"

namespace {

// Unused neighbour slots hold 0, which is also a valid point index, so readers must stop at Count.
struct TGraphRow {
  int32_t X, Y;
  int32_t Count;
  std::array<int32_t, 4> Neighbours;
};

// Every edge is listed at both of its ends.
constexpr std::array<TGraphRow, Tvr_RandomPath::kPointCount> kGraph{{
    {43, 15, 1, {1, 0, 0, 0}},
    {43, 33, 4, {0, 2, 3, 4}},
    {23, 39, 2, {1, 6, 0, 0}},
    {49, 41, 4, {1, 4, 5, 7}},
    {63, 37, 3, {1, 3, 8, 0}},
    {32, 47, 2, {3, 6, 0, 0}},
    {17, 57, 3, {2, 5, 9, 0}},
    {44, 58, 3, {3, 9, 10, 0}},
    {67, 58, 3, {4, 10, 13, 0}},
    {28, 64, 4, {6, 7, 11, 12}},
    {57, 65, 3, {7, 8, 12, 0}},
    {16, 73, 2, {9, 14, 0, 0}},
    {44, 70, 2, {9, 10, 0, 0}},
    {71, 73, 3, {8, 14, 15, 0}},
    {44, 85, 3, {11, 13, 15, 0}},
    {66, 87, 2, {13, 14, 0, 0}},
}};

// Position of P in the first Count neighbours, Count when absent.
int32_t IndexOf(const Tvr_RandomPath::TPathPoint& Point, int32_t P) {
  for (int32_t i = 0; i < Point.Count; ++i)
    if (Point.Neighbours[static_cast<size_t>(i)] == P) return i;
  return Point.Count;
}

// Not yet at D: M has not reached it in D's direction.
bool Short(float D, float M) {
  // Handles both directions: for D = -20, M = -15 is still short, while M = -21 is not.
  return D > 0 ? M < D : M > D;
}

}  // namespace

Tvr_RandomPath::Tvr_RandomPath() {
  for (size_t i = 0; i < Points.size(); ++i) {
    Points[i].X = kGraph[i].X;
    Points[i].Y = kGraph[i].Y;
    Points[i].Count = kGraph[i].Count;
    Points[i].Neighbours = kGraph[i].Neighbours;
  }
}

void Tvr_RandomPath::Start() {
  From = static_cast<int32_t>(vd::Rng().Next(kPointCount));
  const TPathPoint& from = Points[static_cast<size_t>(From)];
  Target = from.Neighbours[vd::Rng().Next(static_cast<uint32_t>(from.Count))];
  X = from.X;
  Y = from.Y;
  StartTick = vr_NowTime;
  LastToggleTick = vr_NowTime;
}

void Tvr_RandomPath::Step() {
  const uint32_t now = vr_NowTime;
  // An unsigned difference: a wrapped tick still gives the time walked.
  const float elapsed = static_cast<float>(now - StartTick);
  const TPathPoint& from = Points[static_cast<size_t>(From)];
  const TPathPoint& target = Points[static_cast<size_t>(Target)];
  const float dx = static_cast<float>(target.X - from.X);
  const float dy = static_cast<float>(target.Y - from.Y);
  const float length = std::sqrt(dx * dx + dy * dy);
  const float mx = dx * Speed * elapsed / length;
  const float my = elapsed * (Speed * dy) / length;
  // From (43, 15) to (43, 33) the length is 18; at a Speed of 0.004, 2250 ms give my = 9 and Y =
  // 24, and the edge takes 4500 ms.
  if ((dx != 0 && Short(dx, mx)) || (dy != 0 && Short(dy, my))) {
    X = static_cast<int32_t>(std::nearbyint(static_cast<float>(from.X) + mx));
    Y = static_cast<int32_t>(std::nearbyint(static_cast<float>(from.Y) + my));
  } else {
    X = target.X;
    Y = target.Y;
    NextTarget();
  }
  if (now - LastToggleTick >= kToggleMs) {
    LastToggleTick = now;
    Toggle = Toggle ? 0 : 1;
  }
}

void Tvr_RandomPath::NextTarget() {
  StartTick = vr_NowTime;
  // Both ends are saved first, because Target is overwritten before From takes its old value.
  const int32_t t = Target, p = From;
  const TPathPoint& point = Points[static_cast<size_t>(t)];
  switch (point.Count) {
    case 1:
      // A dead end: back the way it came.
      Target = p;
      break;
    case 2:
      Target = point.Neighbours[0] != p ? point.Neighbours[0] : point.Neighbours[1];
      break;
    case 3:
    case 4: {
      // One of the other neighbours, each as likely.
      const int32_t n = point.Count;
      const int32_t i = IndexOf(point, p);
      const int32_t r = static_cast<int32_t>(vd::Rng().Next(static_cast<uint32_t>(n - 1)));
      // Counting starts one past the neighbour it came from and never gets round to it. At point
      // 1, reached from 2, i is 1 and r = 0, 1, 2 gives slots 2, 3, 0, which are points 3, 4 and
      // 0.
      Target = point.Neighbours[static_cast<size_t>((r + i + 1) % n)];
      break;
    }
    default:
      break;
  }
  From = t;
}

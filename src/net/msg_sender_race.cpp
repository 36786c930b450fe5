// The route race on map 6457: the route table and the race requests that
// replace the walk request there.
#include <array>

#include "base/message_sink.h"
#include "net/msg_sender.h"
#include "net/request_world.h"
#include "platform/code_page.h"
#include "platform/range_error.h"

namespace {

// Route numbers run from 1 to this value; route 0 stands for no route.
constexpr int kRoutes = 4;
// Every route takes this many table entries, also the shorter ones, so that the start of a route
// is a plain multiple of it. Changing it means padding or cutting all four blocks of the table.
constexpr int kRoutePoints = 75;

// Four routes of 75 points (x, y in map pixels, kind). Route 1 uses every
// point; routes 2, 3 and 4 finish at points 28, 27 and 25 and leave their
// later entries unused. The own character draws its markers at the same
// points, so the table is the one place they are kept.
// clang-format off
constexpr std::array<TRacePoint, kRoutes * kRoutePoints> kRaceRoutes = {{
    // Route 1
    {7392, 2352, 3}, {7488, 2304, 3}, {7536, 2352, 10}, {7584, 2352, 5}, {7632, 2400, 12}, {7680, 2448, 7},
    {7728, 2496, 2}, {7728, 2544, 9}, {7776, 2592, 4}, {7776, 2640, 11}, {7824, 2640, 6}, {7824, 2688, 1},
    {7872, 2688, 8}, {7920, 2736, 3}, {7968, 2784, 10}, {8016, 2784, 5}, {8064, 2832, 12}, {8064, 2880, 7},
    {8112, 2928, 2}, {8160, 2976, 9}, {8160, 3024, 4}, {8160, 3072, 11}, {8160, 3120, 6}, {8160, 3168, 1},
    {8112, 3216, 8}, {8064, 3264, 3}, {8016, 3312, 10}, {7968, 3360, 5}, {7872, 3360, 12}, {7776, 3360, 7},
    {7728, 3360, 2}, {7632, 3408, 9}, {7536, 3408, 4}, {7488, 3360, 11}, {7392, 3360, 6}, {7344, 3360, 1},
    {7296, 3360, 8}, {7248, 3360, 3}, {7152, 3360, 10}, {7104, 3360, 5}, {7056, 3360, 12}, {7008, 3360, 7},
    {6912, 3360, 2}, {6864, 3408, 9}, {6768, 3408, 4}, {6672, 3360, 11}, {6624, 3360, 6}, {6528, 3360, 1},
    {6432, 3312, 8}, {6384, 3312, 3}, {6336, 3264, 10}, {6288, 3216, 5}, {6240, 3168, 12}, {6240, 3120, 7},
    {6240, 3072, 2}, {6240, 3024, 9}, {6240, 2976, 4}, {6288, 2928, 11}, {6336, 2880, 6}, {6384, 2832, 1},
    {6384, 2784, 8}, {6432, 2784, 3}, {6480, 2736, 10}, {6528, 2688, 5}, {6576, 2688, 12}, {6576, 2640, 7},
    {6624, 2592, 2}, {6624, 2592, 9}, {6672, 2544, 4}, {6672, 2496, 11}, {6720, 2448, 6}, {6768, 2400, 1},
    {6816, 2352, 8}, {6864, 2352, 3}, {7104, 2448, 0},
    // Route 2
    {6816, 2352, 9}, {6960, 2208, 8}, {7200, 2256, 3}, {7392, 2352, 10}, {7536, 2448, 5}, {7680, 2496, 12},
    {7824, 2592, 7}, {7968, 2640, 2}, {8160, 2736, 9}, {8304, 2880, 4}, {8304, 3024, 11}, {8208, 3168, 6},
    {8064, 3264, 1}, {7824, 3312, 8}, {7632, 3360, 3}, {7440, 3360, 10}, {7296, 3408, 5}, {7104, 3456, 12},
    {6912, 3504, 7}, {6672, 3504, 2}, {6432, 3408, 9}, {6336, 3312, 4}, {6288, 3168, 11}, {6336, 3024, 6},
    {6384, 2880, 1}, {6432, 2784, 8}, {6432, 2688, 3}, {6432, 2544, 0}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255},
    {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255},
    {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255},
    {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255},
    {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255},
    {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255},
    {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255},
    // Route 3
    {7728, 2448, 7}, {7872, 2544, 1}, {8064, 2592, 8}, {8208, 2736, 3}, {8256, 2880, 10}, {8160, 3024, 5},
    {8016, 3120, 12}, {7824, 3168, 7}, {7680, 3264, 2}, {7584, 3312, 9}, {7440, 3408, 4}, {7248, 3504, 11},
    {7056, 3552, 6}, {6816, 3504, 1}, {6624, 3408, 8}, {6528, 3312, 3}, {6480, 3168, 10}, {6480, 3024, 5},
    {6480, 2928, 12}, {6432, 2832, 7}, {6384, 2688, 2}, {6384, 2544, 9}, {6480, 2448, 4}, {6672, 2352, 11},
    {6912, 2304, 6}, {7104, 2352, 1}, {7296, 2352, 0}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255},
    {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255},
    {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255},
    {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255},
    {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255},
    {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255},
    {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255},
    // Route 4
    {7728, 2448, 7}, {7968, 2496, 6}, {8160, 2592, 1}, {8208, 2784, 8}, {8112, 2928, 3}, {7968, 3024, 10},
    {7824, 3120, 5}, {7776, 3216, 12}, {7680, 3360, 7}, {7536, 3456, 2}, {7296, 3552, 9}, {7056, 3552, 4},
    {6816, 3456, 11}, {6672, 3360, 6}, {6624, 3216, 1}, {6528, 3120, 8}, {6432, 3024, 3}, {6336, 2880, 10},
    {6240, 2736, 5}, {6288, 2592, 12}, {6432, 2448, 7}, {6672, 2400, 2}, {6912, 2400, 9}, {7104, 2448, 4},
    {7296, 2352, 0}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255},
    {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255},
    {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255},
    {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255},
    {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255},
    {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255},
    {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255},
}};
// clang-format on

// Reach areas: the marker drawn at the point (162 x 95 at the finish, 102 x 68
// at a way point, top-left at the point), widened by 80 pixels left and right
// and 60 up and down.
constexpr int32_t kReachLeft = 80, kReachUp = 60;
// The finish marker plus the margin: 162 + 80 = 242 to the right and 95 + 60 = 155 down, both
// measured from the point itself.
constexpr int32_t kFinishRight = 242, kFinishDown = 155;
// The same sum for a way point: 102 + 80 = 182 and 68 + 60 = 128.
constexpr int32_t kWayRight = 182, kWayDown = 128;

// Builds the move request of the race: 155, 45, then the start and the target as four words.
// RunRouteRace uses it for the plain walk and again for the move that goes with a reached point.
std::string RaceMove(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
  std::string r{static_cast<char>(155), 45};
  r += Tvr_MsgSender::PackWord(fromX) + Tvr_MsgSender::PackWord(fromY);
  r += Tvr_MsgSender::PackWord(toX) + Tvr_MsgSender::PackWord(toY);
  return r;
}


}  // namespace

const TRacePoint& Tvr_MsgSender::RaceRoutePoint(int32_t route, int32_t point) {
  // Both numbers start at 1 and are checked before the index is computed, because operator[] of
  // std::array checks nothing itself.
  vd::CheckIndex(route, 1, kRoutes);
  vd::CheckIndex(point, 1, kRoutePoints);
  // Route 2, point 28 gives (2 - 1) * 75 + (28 - 1) = 102, the entry {6432, 2544, 0}, which is the
  // finish of that route. The reference points into the constant table and stays valid for the
  // whole run.
  return kRaceRoutes[static_cast<size_t>((route - 1) * kRoutePoints + (point - 1))];
}

// Sends the walk, then tests whether the own character stands in the reach area of its current
// route point. A way point is reported with 155, 44 and its number, the finish with 155, 43; both
// reports follow a second move request that starts at the character's own position.
void Tvr_MsgSender::RunRouteRace(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
  // Queued ahead of every test, so the walk goes out even when no race point is reached or no
  // route is set.
  Queue(RaceMove(fromX, fromY, toX, toY));
  // Without an own character there is no route (route 0).
  const vd::OwnFacts own = vd::AskOwn();
  // The range test comes first so that a character without a valid route or point leaves quietly
  // and does not run into the index checks of RaceRoutePoint.
  if (own.RaceRoute < 1 || own.RaceRoute > kRoutes || own.RacePoint < 1 || own.RacePoint > kRoutePoints) return;
  const TRacePoint& p = RaceRoutePoint(own.RaceRoute, own.RacePoint);
  // The reach test uses the character's own position, not the start coordinates passed in.
  const int32_t mx = own.X, my = own.Y;
  const vd::RequestWorld& world = vd::CurrentRequestWorld();

  // Kind 0 marks the finish and 1 to 12 a way point. The unused entries have kind 255 and match
  // neither branch, so nothing more is sent for them.
  if (p.Kind == 0) {
    // The finish also requires a running race, which the way points do not test. For the finish of
    // route 1 at (7104, 2448) the area spans x 7024 to 7346 and y 2388 to 2603.
    if (!own.RaceRunning ||
        !PointInRect(p.X - kReachLeft, p.Y - kReachUp, p.X + kFinishRight, p.Y + kFinishDown, mx, my))
      return;
    // The move to the finish is queued before the finish report, and the local race is ended after
    // both.
    Queue(RaceMove(mx, my, toX, toY));
    Queue(std::string{static_cast<char>(155), 43});
    if (world.EndRace) world.EndRace();
    vd::RaiseNotice(GBK("已到达终点"), 0);
  } else if (p.Kind >= 1 && p.Kind <= 12) {
    // For point 1 of route 1 at (7392, 2352) the area spans x 7312 to 7574 and y 2292 to 2480.
    if (!PointInRect(p.X - kReachLeft, p.Y - kReachUp, p.X + kWayRight, p.Y + kWayDown, mx, my)) return;
    // Both requests are built before either is queued, so a failure while building them leaves
    // neither half sent.
    std::string reached = RaceMove(mx, my, toX, toY);
    // Carries the number of the point just reached, taken from the facts read at the start, not
    // the number of the next one.
    std::string next = std::string{static_cast<char>(155), 44} + PackWord(own.RacePoint);
    Queue(reached);
    Queue(next);
    vd::RaiseNotice(GBK("请前往下一点"), 0);
    // Comes last, after the reached point has been reported. The hook is optional; when it is
    // unset, nothing here moves the race on to the next point.
    if (world.NextRacePoint) world.NextRacePoint();
  }
}

#include "features/growth/event_tables.h"

namespace event_tables_detail {

// Stand-ins, as the server's list of roaming points is not known to the
// client: thirteen maps of twenty points each on a grid of 100 x 150 pixels.
// An NPC is placed only where the server names one of these points.
constexpr std::array<int32_t, 13> kStandInMaps = {1000, 2000, 3000, 4000, 5000, 6000, 7000,
                                                  8000, 9000, 1300, 2800, 3300, 8100};

constexpr std::array<TEventPoint, kEventPointCount> MakeStandInPoints() {
  std::array<TEventPoint, kEventPointCount> points{};
  for (int32_t i = 0; i < kEventPointCount; ++i) {
    const int32_t k = i % 20;
    points[static_cast<size_t>(i)] = {kStandInMaps[static_cast<size_t>(i / 20)], 200 + 100 * (k % 10),
                                      200 + 150 * (k / 10)};
  }
  return points;
}

constexpr std::array<TEventPoint, kEventPointCount> kDefaultEventPoints = MakeStandInPoints();

}  // namespace event_tables_detail

std::array<TEventPoint, kEventPointCount> EventPointTable = event_tables_detail::kDefaultEventPoints;

const std::array<TEventPoint, kEventPointCount>& DefaultEventPoints() {
  return event_tables_detail::kDefaultEventPoints;
}

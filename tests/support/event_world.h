#pragma once
// The event messages among what they reach, for tests over the real
// dispatcher: the own-values world (own man 5000 on map 1000, the NPC table
// of the map, the known players, the control bar, the window manager, a
// small item table) with the event windows freed and the event points
// restored at the end.
//
//   vdtest::EventWorld w;
//   w.UsePoints({{4000, 700, 800}});
//   ASSERT_TRUE(w.Send(50, vdtest::RoamingNpcPayload({{59002, 700, 800, 1}})));
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "features/growth/event_tables.h"
#include "support/own_msgs_world.h"

class Tvr_NPC;

namespace vdtest {

class EventWorld : public OwnMsgsWorld {
 public:
  EventWorld();
  ~EventWorld();

  // The event points become these (points 1..n), the rest (0, 0, 0).
  void UsePoints(const std::vector<TEventPoint>& points);
  // Back to the state after construction for the next row of a table: the
  // quiz and faction-battle windows freed, the event tables, NPCs, notices,
  // requests, skills, money, counter, kill board, spoils money, special-skill
  // points and event points as at the start, the own man on map 1000.
  void Reset();
  // An NPC of the map's table at (x, y), both position pairs, shown or not.
  Tvr_NPC& AddNpcAt(uint16_t kind, int32_t x, int32_t y, uint8_t shown);

 private:
  void FreeEventWindows();
};

// One row of an event-message table: its set-up, the payload of code 50,
// whether the message ends without an error, and the check.
struct EventRow {
  const char* what;
  std::function<void(EventWorld&)> setUp;
  std::string payload;
  bool ok;
  std::function<void(EventWorld&)> check;
};

// Each row on W from its reset state, with no request or notice left from
// the set-up.
void RunEventRows(EventWorld& w, const std::vector<EventRow>& rows);

}  // namespace vdtest

#pragma once
// The ticket office, the ride-to-station window and the timetable over the
// public-transport world (CartWorld): the ticket items of lines 1..6 and the
// ride passes in the item table (kind 28, the third bag) with their fares,
// stand-in names for the lines, short names, stations and stops ("L3S7" is
// stop 7 of line 3; line, short and station names as "L3", "K1", "S12"),
// third-bag builders of tickets with their bit-packed ride and of passes,
// and the game clock set to a double-hour.
//
//   vdtest::CartTicketWorld w;
//   w.AddTicket(1, 3, 5, 1);   // line 1, positions 3..5, one person
//   w.SetDoubleHour(3);        // 卯
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/item_table.h"
#include "data/transport_names.h"
#include "support/cart_world.h"
#include "support/data_writers.h"
#include "world/people/group.h"

namespace vdtest {

// A ticket's value: from in bits 3-7, persons in bits 8-10, to in bits 11-15.
uint16_t CartTicketValue(int32_t from, int32_t persons, int32_t to);
// Fares of lines 1..6 (index line - 1), the price field of their tickets.
inline constexpr std::array<int32_t, 6> kCartFares = {100, 120, 150, 170, 500, 600};
// Tickets 38001..38006 with those fares and passes 38101..38105, all kind 28.
std::vector<Item3Record> CartTicketItems();

// Fills the names tables with the test's names for the scope, and puts the
// client's own tables back after it.
class ScopedTransportNames {
 public:
  ScopedTransportNames();
  ~ScopedTransportNames();
  ScopedTransportNames(const ScopedTransportNames&) = delete;
  ScopedTransportNames& operator=(const ScopedTransportNames&) = delete;

 private:
  std::array<std::string, kTransportLines> lines_;
  std::array<std::vector<std::string>, kTransportLines> stops_;
  std::array<std::string, kTransportStations> stations_;
  std::array<std::string, 2> shortNames_;
};
// Stand-in names: "L<line>S<position>", "L<line>", "S<station>".
std::string CartStopName(int32_t line, int32_t position);

class CartTicketWorld : public CartWorld {
 public:
  CartTicketWorld();

  // Third-bag entries (state 0).
  void AddTicket(int32_t line, int32_t from, int32_t to, int32_t persons, uint8_t byte = 1);
  void AddPass(uint16_t id, uint8_t byte = 1);
  // The game clock at the start of quarter Quarter of double-hour Hour.
  void SetDoubleHour(int32_t hour, int32_t quarter = 0);

  ScopedItemRecords items{CartTicketItems()};
  ScopedTransportNames names;
};

// A travelling group of the own man with men of the given ids as followers
// (added to the map at the own man's place): led by the own man, or led by
// another man (leaderId) with the own man the first follower. Unlinked
// again at the end.
class CartTravelGroup {
 public:
  CartTravelGroup(CartWorld& w, const std::vector<int32_t>& followerIds, int32_t leaderId = 0);

  // Its destructor unlinks the men.
  Tvr_Group group;
};

}  // namespace vdtest

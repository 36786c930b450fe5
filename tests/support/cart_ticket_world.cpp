/*
 * Extends the cart world with what tickets need: item records, predictable names, bag entries, a
 * settable clock and a travelling group. CartTicketItems defines the items whose ids AddTicket and
 * AddPass put in the bag, and CartTicketValue packs the ride into the ticket's value.
 * ScopedTransportNames swaps the global name tables for the lifetime of the world, and
 * CartTravelGroup links men placed in that world.
 */
#include "support/cart_ticket_world.h"

#include "data/transport_names.h"
#include "world/own/role.h"
#include "world/people/man.h"

namespace vdtest {

uint16_t CartTicketValue(int32_t from, int32_t persons, int32_t to) {
  // From 3, one person, to 5 gives 24 + 256 + 10240 = 10520. Larger numbers wrap inside their own
  // bits and leave the neighbours alone: from 33 is stored as 1, and 8 persons as 0.
  return static_cast<uint16_t>(((from & 31) << 3) | ((persons & 7) << 8) | ((to & 31) << 11));
}

std::vector<Item3Record> CartTicketItems() {
  std::vector<Item3Record> items;
  for (int32_t line = 1; line <= 6; ++line) {
    Item3Record r = MakeKindItem(static_cast<uint16_t>(38000 + line), 28);
    r.Price = kCartFares[static_cast<size_t>(line - 1)];
    items.push_back(r);
  }
  for (uint16_t id = 38101; id <= 38105; ++id) items.push_back(MakeKindItem(id, 28));
  return items;
}

std::string CartStopName(int32_t line, int32_t position) {
  return "L" + std::to_string(line) + "S" + std::to_string(position);
}

ScopedTransportNames::ScopedTransportNames()
    : lines_(LineNames()), stations_(StationNames()), shortNames_(LineShortNames()) {
  for (int32_t line = 1; line <= kTransportLines; ++line) {
    // Must come before the renaming, since stops below refers to the live table. Each table keeps
    // its length; only the texts change.
    stops_[static_cast<size_t>(line - 1)] = StopNames(line);
    LineNames()[static_cast<size_t>(line - 1)] = "L" + std::to_string(line);
    std::vector<std::string>& stops = StopNames(line);
    for (size_t i = 0; i < stops.size(); ++i) stops[i] = CartStopName(line, static_cast<int32_t>(i) + 1);
  }
  for (int32_t s = 1; s <= kTransportStations; ++s)
    StationNames()[static_cast<size_t>(s - 1)] = "S" + std::to_string(s);
  LineShortNames() = {"K1", "K2"};
}

ScopedTransportNames::~ScopedTransportNames() {
  LineNames() = lines_;
  for (int32_t line = 1; line <= kTransportLines; ++line) StopNames(line) = stops_[static_cast<size_t>(line - 1)];
  StationNames() = stations_;
  LineShortNames() = shortNames_;
}

CartTicketWorld::CartTicketWorld() = default;

void CartTicketWorld::AddTicket(int32_t line, int32_t from, int32_t to, int32_t persons, uint8_t byte) {
  w.role.AddBagItem(static_cast<uint16_t>(38000 + line), CartTicketValue(from, persons, to), byte, 0);
}

void CartTicketWorld::AddPass(uint16_t id, uint8_t byte) {
  w.role.AddBagItem(id, 0, byte, 0);
}

void CartTicketWorld::SetDoubleHour(int32_t hour, int32_t quarter) {
  // A double-hour has eight quarters, so hour 3, quarter 2 is clock count 26.
  w.scene.SetGameClockExact(hour * 8 + quarter);
  w.scene.UpdateGameClock();
}

CartTravelGroup::CartTravelGroup(CartWorld& w, const std::vector<int32_t>& followerIds, int32_t leaderId) {
  Tvr_Man* own = w.own;
  Tvr_Man* leader = own;
  if (leaderId != 0) leader = &w.w.AddManAt(leaderId, own->GetX(), own->GetY(), own->NowMap);
  group.FLeader = leader;
  group.FLeaderId = leader->FId;
  leader->FGroup = &group;
  leader->FGroupLeader = 1;
  std::vector<Tvr_Man*> followers;
  for (int32_t id : followerIds) followers.push_back(&w.w.AddManAt(id, own->GetX(), own->GetY(), own->NowMap));
  // The own man goes in front of the followers only when somebody else leads. With followers 7 and
  // 8 and leader 9, FMembers holds own, 7, 8 and FCount is 3. The leader is linked through FLeader
  // and not entered in FMembers.
  if (leaderId != 0) followers.insert(followers.begin(), own);
  for (Tvr_Man* m : followers) {
    group.FMembers[static_cast<size_t>(group.FCount++)] = m;
    m->FGroup = &group;
  }
}

}  // namespace vdtest

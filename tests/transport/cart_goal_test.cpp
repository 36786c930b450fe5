// The ride-to-station window: the destinations after the vehicle's stop,
// the choice of ticket in the third bag (cheapest fitting ticket, first of
// equal costs, group rules, ride passes) and the boarding requests 153/1
// and 153/3 with the followers' ids.
#include "features/transport/cart_goal.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "features/transport/cart_pops.h"
#include "platform/code_page.h"
#include "support/cart_ticket_world.h"
#include "support/payload_builder.h"

namespace cart_goal_test {

using vdtest::CartTicketValue;
using P = vdtest::PayloadBuilder;

// Holds one ticket world and at most one open window. The destructor body runs before the members
// are destroyed, so the window goes while the menus it is registered with still exist.
class CartGoalTest : public ::testing::Test {
 protected:
  ~CartGoalTest() override { delete vr_CartGoal; }

  // The window for vehicle 103 of line Line standing at Station.
  TMarn_CartGoal& Open(int32_t line, int32_t station) {
    // The former window is deleted first, so a reference returned by an earlier call is dead after
    // this one.
    delete vr_CartGoal;
    vr_CartGoal = new TMarn_CartGoal();
    w.menus.RegisterForm(vr_CartGoal);
    vr_CartGoal->Show(100 * line + 3, line, station);
    return *vr_CartGoal;
  }
  // Picks a destination the way a player does, by a click in the list. Rows are addressed by their
  // place on screen, so the list is scrolled until the index is among the shown rows; the check
  // against ItemCount ends the loop for an index that can't be reached.
  void ChooseDestination(TMarn_CartGoal& g, int32_t index) {
    TMarn_CartGoalPop& list = *g.FDestinationPop;
    while (index - list.TopRow >= list.ShownRows && list.TopRow < list.ItemCount) list.ScrollDown();
    const TRect r = list.RowRect(index - list.TopRow);
    w.menus.FMouseX = r.Left + 1;
    w.menus.FMouseY = r.Top + 1;
    list.LeftButtonDown(0, w.menus.FMouseX, w.menus.FMouseY);
  }

  vdtest::CartTicketWorld w;
};

TEST_F(CartGoalTest, DestinationsFollowTheStationOnItsLine) {
  TMarn_CartGoal& g = Open(3, 9);
  EXPECT_EQ(g.FPosition, 11);
  EXPECT_EQ(g.FStopName, "L3S11");
  EXPECT_EQ(g.FDestinationNames, std::vector<std::string>{"L3S12"});
  EXPECT_EQ(g.FDestinationPositions, std::vector<int32_t>{12});
  EXPECT_EQ(w.menus.FModalForm, &g);
  TMarn_CartGoal& ferry = Open(6, 14);
  EXPECT_EQ(ferry.FDestinationPositions, (std::vector<int32_t>{2, 3}));
  TMarn_CartGoal& circuit = Open(1, 1);
  EXPECT_EQ(circuit.FDestinationPositions.size(), 9u);
  EXPECT_EQ(circuit.FDestinationPop->ItemCount, 9);
}

// The cost is 2000 for each stop travelled and each person: 3 to 5 for two is 2 * 2 * 2000 = 8000.
// Persons outside 1 to 7 give 1000000, more than the other rows reach, so such a ticket loses to a
// regular one.
TEST(CartGoal, TicketCost) {
  struct Row {
    int32_t from, to, persons, cost;
  };
  for (const Row& r : std::vector<Row>{{1, 10, 1, 18000},
                                       {3, 5, 1, 4000},
                                       {3, 5, 2, 8000},
                                       {1, 2, 7, 14000},
                                       {1, 5, 0, 1000000},
                                       {1, 5, 8, 1000000}})
    EXPECT_EQ(TMarn_CartGoal::TicketCost(r.from, r.to, r.persons), r.cost)
        << r.from << ".." << r.to << " x" << r.persons;
}

TEST(CartGoal, FindTicketPicksTheCheapestFittingTicketOrAPass) {
  // The fields stand in the order AddTicket takes them. CartTicketValue wants from, persons, to
  // instead, so the expected values below list the same numbers in another order.
  struct Ticket {
    int32_t line, from, to, persons;
    uint8_t byte;
  };
  enum class Group { None, Leads, Follows };
  struct Row {
    const char* name;
    std::vector<Ticket> tickets;
    std::vector<uint16_t> passes;
    Group group;
    int32_t riders;
    int32_t destination;                                 // riding line 1 from station 3 (position 4)
    std::optional<std::pair<uint16_t, uint16_t>> found;  // item and value
    // The byte comes from the chosen ticket or pass. The ride-to stays 0 for a ticket, which
    // carries its own end, and is the destination for a pass, which has none.
    uint8_t byte, rideTo;
  };
  // A ticket fits when it is for this line, starts at or before position 4 and ends at or after
  // the destination. In the first row 1 to 10 costs 18000 and 4 to 6 costs 4000, so the second
  // wins; in the next both cost 6000 and the first stays. For the leader of four, the three-person
  // ticket is too small, and four persons at 16000 beat seven at 126000.
  const std::vector<Row> rows = {
      {"the shorter of two single tickets",
       {{1, 1, 10, 1, 1}, {1, 4, 6, 1, 2}},
       {},
       Group::None,
       1,
       6,
       std::pair<uint16_t, uint16_t>{38001, CartTicketValue(4, 1, 6)},
       2,
       0},
      {"the first of equal costs",
       {{1, 3, 6, 1, 1}, {1, 4, 7, 1, 2}},
       {},
       Group::None,
       1,
       5,
       std::pair<uint16_t, uint16_t>{38001, CartTicketValue(3, 1, 6)},
       1,
       0},
      {"alone: only single tickets", {{1, 1, 10, 2, 1}}, {}, Group::None, 1, 5, std::nullopt, 0, 0},
      {"not covering the ride",
       {{1, 5, 10, 1, 1}, {1, 1, 4, 1, 2}, {2, 1, 10, 1, 3}},
       {},
       Group::None,
       1,
       6,
       std::nullopt,
       0,
       0},
      {"a follower rides on any persons count",
       {{1, 1, 10, 3, 4}},
       {},
       Group::Follows,
       1,
       6,
       std::pair<uint16_t, uint16_t>{38001, CartTicketValue(1, 3, 10)},
       4,
       0},
      {"persons 0 costs most but still fits a follower",
       {{1, 1, 10, 0, 1}, {1, 2, 9, 7, 2}},
       {},
       Group::Follows,
       1,
       6,
       std::pair<uint16_t, uint16_t>{38001, CartTicketValue(2, 7, 9)},
       2,
       0},
      {"a leader of four needs four persons",
       {{1, 1, 10, 3, 1}, {1, 1, 10, 7, 2}, {1, 4, 6, 4, 3}},
       {},
       Group::Leads,
       4,
       6,
       std::pair<uint16_t, uint16_t>{38001, CartTicketValue(4, 4, 6)},
       3,
       0},
      {"passes: the later kind wins",
       {{1, 1, 10, 2, 1}},
       {38103, 38101},
       Group::None,
       1,
       7,
       std::pair<uint16_t, uint16_t>{38103, 0},
       1,
       7},
      {"the fifth pass counts here", {}, {38105}, Group::None, 1, 9, std::pair<uint16_t, uint16_t>{38105, 0}, 1, 9},
      {"nothing carried", {}, {}, Group::None, 1, 5, std::nullopt, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new world for each row, as tickets and passes would otherwise pile up in the bag. The
    // group is declared after it and is thus destroyed before it.
    vdtest::CartTicketWorld world;
    std::optional<vdtest::CartTravelGroup> group;
    if (row.group == Group::Leads) group.emplace(world, std::vector<int32_t>{901, 902, 903});
    if (row.group == Group::Follows) group.emplace(world, std::vector<int32_t>{902}, 901);
    for (const Ticket& t : row.tickets) world.AddTicket(t.line, t.from, t.to, t.persons, t.byte);
    for (uint16_t pass : row.passes) world.AddPass(pass, 1);
    TMarn_CartGoal g;
    g.Show(103, 1, 3);
    ASSERT_EQ(g.FPosition, 4);
    EXPECT_EQ(g.FindTicket(row.destination, row.riders), row.found.has_value());
    // Without a match the ticket fields are not part of the result, so they are not compared.
    if (!row.found) continue;
    EXPECT_EQ(g.FTicketItem, row.found->first);
    EXPECT_EQ(g.FTicketValue, row.found->second);
    EXPECT_EQ(g.FTicketByte, row.byte);
    EXPECT_EQ(g.FRideTo, row.rideTo);
  }
}

TEST_F(CartGoalTest, OkSendsTheBoardingRequestAloneOrForTheGroup) {
  // Alone with a ticket: sub 1, no ride-to byte.
  w.AddTicket(1, 4, 10, 1, 9);
  // Station 3 is position 4, so index 5 is position 10, the last one the ticket covers.
  ChooseDestination(Open(1, 3), 5);
  vr_CartGoal->OkClick();
  EXPECT_EQ(w.req.Take(),
            std::vector<std::string>{
                P().Byte(153).Byte(1).Word(103).Byte(3).Word(38001).Word(CartTicketValue(4, 1, 10)).Byte(9).Bytes()});
  EXPECT_EQ(w.carts->FBoardPending, 1);
  EXPECT_EQ(vr_CartGoal, nullptr);
  // Runs the queued menu work of the closed window before the next one is opened.
  w.menus.ProcessQueues();

  // The leader of three: sub 3 with his id and the followers' in group order.
  w.carts->FBoardPending = 0;
  // The ids are deliberately out of numeric order, so the request shows group order and not a
  // sorted list. With the leader there are four riders, which the single ticket still in the bag
  // can't carry; the seven-person one is needed.
  vdtest::CartTravelGroup group(w, {903, 901, 902});
  w.AddTicket(1, 4, 10, 7, 2);
  ChooseDestination(Open(1, 3), 5);
  vr_CartGoal->OkClick();
  EXPECT_EQ(w.req.Take(), std::vector<std::string>{P().Byte(153)
                                                       .Byte(3)
                                                       .Word(103)
                                                       .Byte(3)
                                                       .Word(38001)
                                                       .Word(CartTicketValue(4, 7, 10))
                                                       .Byte(2)
                                                       .Int(vdtest::CartWorld::kOwnId)
                                                       .Int(903)
                                                       .Int(901)
                                                       .Int(902)
                                                       .Bytes()});
  EXPECT_EQ(w.carts->FBoardPending, 1);
  w.menus.ProcessQueues();

  // A pass adds the destination after the ticket byte.
  w.carts->FBoardPending = 0;
  w.AddPass(38102, 5);
  ChooseDestination(Open(2, 17), 0);
  vr_CartGoal->OkClick();
  EXPECT_EQ(w.req.Take(), std::vector<std::string>{P().Byte(153)
                                                       .Byte(3)
                                                       .Word(203)
                                                       .Byte(17)
                                                       .Word(38102)
                                                       .Word(0)
                                                       .Byte(5)
                                                       .Byte(3)
                                                       .Int(vdtest::CartWorld::kOwnId)
                                                       .Int(903)
                                                       .Int(901)
                                                       .Int(902)
                                                       .Bytes()});
  // Notices were not taken before, so this covers all three boardings.
  EXPECT_TRUE(w.TakeNotices().empty());
}

TEST_F(CartGoalTest, NoFittingTicketOrNoDestination) {
  // The ride goes from position 4 to 5, but this ticket already ends at 4.
  w.AddTicket(1, 1, 4, 1);
  ChooseDestination(Open(1, 3), 0);
  vr_CartGoal->OkClick();
  EXPECT_EQ(w.TakeNotices(), std::vector<std::string>{platform::Utf8ToGbk("身上无符合的票")});
  EXPECT_TRUE(w.req.Take().empty());
  EXPECT_EQ(w.carts->FBoardPending, 0);
  EXPECT_EQ(vr_CartGoal, nullptr);
  w.menus.ProcessQueues();

  // This ticket would fit, so the silent close that follows can only come from the destination not
  // being chosen.
  w.AddTicket(1, 1, 10, 1);
  Open(1, 3).OkClick();
  EXPECT_TRUE(w.TakeNotices().empty());
  EXPECT_TRUE(w.req.Take().empty());
  EXPECT_EQ(vr_CartGoal, nullptr);
  EXPECT_EQ(w.menus.FModalForm, nullptr);
  w.menus.ProcessQueues();
  // The form list is checked after the queues have run, when both closed windows must be gone from
  // it.
  EXPECT_EQ(w.menus.Forms().Count(), 0);
}

}  // namespace cart_goal_test

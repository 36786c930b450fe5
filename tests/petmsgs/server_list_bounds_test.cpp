// Lists that server messages grow message after message keep their bound:
// the kill notes keep their newest lines as the note files do, and the
// battle's mine list takes no more than one entry per grid cell, the house
// list, the refusal list, the learning window and the ship market no more
// than their windows can hold, while each list still grows as its messages
// say below the bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/game_set.h"
#include "app/stage_ctrl.h"
#include "battle/engine/qm_fight.h"
#include "features/activities/skills/study_wugon.h"
#include "features/family/marn_stop_listen.h"
#include "features/professions/important_mes.h"
#include "features/sea/marn_main_sel_form.h"
#include "platform/code_page.h"
#include "support/house_world.h"
#include "support/payload_builder.h"
#include "support/pet_message_world.h"
#include "support/service_world.h"
#include "support/ship_panel_world.h"
#include "ui/menu_handler.h"

namespace server_list_bounds_test {

using vdtest::PayloadBuilder;

// Code 20 kind 2: a server notice for the second log.
std::string KillNotice(const std::string& Text) {
  return PayloadBuilder().Byte(2).Raw(Text);
}

// Message 183 sub-code 52 body: N mines laid, walking the grid from (0, 0).
std::string MinesLaid(size_t N, size_t From = 0) {
  PayloadBuilder b;
  // Walks the grid row by row: i = kGridSide gives row 1, column 0. The second modulo on the row
  // brings an index past the last cell back to row 0, so both bytes stay inside the grid even when
  // From plus N runs over its end.
  for (size_t i = From; i < From + N; ++i)
    b.Word(46100)
        .Byte(static_cast<uint8_t>(i / TQM_Fight::kGridSide % TQM_Fight::kGridSide))
        .Byte(static_cast<uint8_t>(i % TQM_Fight::kGridSide));
  return b;
}

TEST(ServerListBounds, EveryGrowingListKeepsItsBound) {
  struct Row {
    const char* what;
    // Each row sends enough messages to run past its bound, so the test sees the list grow, fill
    // up and then stay.
    std::function<bool(vdtest::PetMessageWorld&, int)> send;  // the Nth message
    std::function<size_t(vdtest::PetMessageWorld&)> size;
    int messages;
    size_t sizeAfterTwo;  // the list after two messages: appended, not replaced
    size_t bound;
  };
  // This phrase contains the shorter one below, so a death notice also holds the kill phrase. The
  // two must still be told apart, as each row counts a list of its own.
  const std::string killedBy = GBK("将你杀死");
  const std::string killed = GBK("你杀死");
  const Row rows[] = {
      {"death notes",
       [&](vdtest::PetMessageWorld& w, int n) {
         w.stage.DispatchMessage(20, KillNotice("man" + std::to_string(n) + killedBy));
         return true;
       },
       [](vdtest::PetMessageWorld& w) { return w.gameSet.DeathNotes.size(); }, 70, 2, Tvr_GameSet::kNoteLinesKept},
      {"kill notes",
       [&](vdtest::PetMessageWorld& w, int n) {
         w.stage.DispatchMessage(20, KillNotice(killed + "man" + std::to_string(n)));
         return true;
       },
       [](vdtest::PetMessageWorld& w) { return w.gameSet.KillNotes.size(); }, 55, 2, Tvr_GameSet::kNoteLinesKept},
      {"poison mines",
       [](vdtest::PetMessageWorld& w, int n) {
         // Two small messages, then one that fills the grid, then more.
         const size_t count = n < 2 ? 3 : n == 2 ? TQM_Fight::kMineListMost : 5;
         // The start moves on by 7 cells with each message, so the first two lay cells 0 to 2 and
         // 7 to 9. They do not overlap, which is why the table expects 6 entries after two
         // messages.
         return w.Send(52, MinesLaid(count, static_cast<size_t>(n) * 7));
       },
       [](vdtest::PetMessageWorld& w) { return w.fight.MineList.size(); }, 5, 6, TQM_Fight::kMineListMost},
      {"floating notices",
       [](vdtest::PetMessageWorld& w, int n) {
         w.stage.DispatchMessage(188, PayloadBuilder().Byte(66).Raw("notice " + std::to_string(n)));
         return true;
       },
       [](vdtest::PetMessageWorld&) { return vr_ImportantMes->FMessages.size(); }, 80, 2,
       Ttolv_ImportantMes::kMostQueued},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    vdtest::PetMessageWorld w;
    w.SetBattle(true);
    Ttolv_ImportantMes strip;
    vr_ImportantMes = &strip;
    // The global pointer refers to a local object and must be cleared before that object goes.
    // Locals are destroyed in reverse order, so uninstall, declared after strip, runs first, also
    // when a failed ASSERT leaves the test early.
    struct Uninstall {
      ~Uninstall() { vr_ImportantMes = nullptr; }
    } uninstall;
    for (int n = 0; n < r.messages; ++n) {
      ASSERT_TRUE(r.send(w, n)) << "message " << n;
      if (n == 1) {
        EXPECT_EQ(r.size(w), r.sizeAfterTwo) << "a second message appends";
      }
      EXPECT_LE(r.size(w), r.bound) << "message " << n;
    }
    // The check in the loop would also pass for a list that stopped growing too soon; this one
    // demands that the bound is really reached.
    EXPECT_EQ(r.size(w), r.bound) << "full, not past it";
  }
}

// The size of a list after each of Messages messages, in a fresh World
// where Open has made the list's window.
template <class World>
std::vector<size_t> SizesAfterEach(int Messages, const std::function<void(World&)>& Open,
                                   const std::function<bool(World&, int)>& Send,
                                   const std::function<size_t(World&)>& Size) {
  // One world serves all the messages, so the list can add up from one to the next.
  World w;
  Open(w);
  std::vector<size_t> sizes;
  for (int n = 0; n < Messages; ++n) {
    // EXPECT and not ASSERT, because a fatal assertion can only stand in a function that returns
    // void.
    EXPECT_TRUE(Send(w, n)) << "message " << n;
    sizes.push_back(Size(w));
  }
  return sizes;
}

// One market row: the ship id, a byte, a number, then 4 and the four bytes of "ship". Rows can be
// joined into one body, as the replacement test does.
std::string MarketRow(uint8_t Id) {
  return PayloadBuilder().Byte(Id).Byte(1).Int(1000).Byte(4).Raw("ship");
}

TEST(ServerListBounds, WindowListsKeepTheirBound) {
  struct Row {
    const char* what;
    // Takes the number of messages and returns the sizes. This hides which world a row needs, so
    // three different world types fit into one table.
    std::function<std::vector<size_t>(int)> sizes;
    int messages;
    size_t sizeAfterTwo;
    size_t bound;
  };
  using vdtest::HouseWorld;
  using vdtest::ServiceWorld;
  using vdtest::ShipPanelWorld;
  const Row rows[] = {
      {"house list (188/34, a new plot number each)",
       [](int m) {
         return SizesAfterEach<HouseWorld>(
             m, [](HouseWorld&) {},
             [](HouseWorld& w, int n) {
               vdtest::HouseRecordFields r;
               r.owner = 5000 + n;
               // The plot number is one byte. The 256 messages use 0 to 255, each once, so no plot
               // replaces an earlier one, and with a bound of 255 exactly one of them finds no
               // room.
               r.number = static_cast<uint8_t>(n);
               return w.Send(188, vdtest::HouseListPayload(34, 21003, {r}));
             },
             [](HouseWorld& w) { return w.home.FAreaPlots.size(); });
       },
       256, 2, 255},
      {"refusal list (190/5 add answers)",
       [](int m) {
         // The size is read through the global window pointer and counts as 0 while there is no
         // window, so a failed opening shows up as a wrong size and not as a crash.
         return SizesAfterEach<ServiceWorld>(
             m, [](ServiceWorld& w) { ASSERT_TRUE(w.Send(190, PayloadBuilder().Byte(4))); },
             [](ServiceWorld& w, int) { return w.Send(190, PayloadBuilder().Byte(5).Byte(1).Byte(1)); },
             [](ServiceWorld&) { return vr_StopListen ? vr_StopListen->FNameList.size() : 0; });
       },
       40, 2, static_cast<size_t>(TMarn_StopListen::kRefusalLimit)},
      {"learning window's own arts (104, a new art each)",
       [](int m) {
         return SizesAfterEach<ServiceWorld>(
             m, [](ServiceWorld& w) { ASSERT_TRUE(w.Send(190, PayloadBuilder().Byte(1).Word(20001))); },
             [](ServiceWorld& w, int n) {
               // The art number rises with n from 20001, the art with which the window was opened,
               // to 20080. A repeated number would not show whether the list grows.
               return w.Send(
                   104, PayloadBuilder().Word(static_cast<uint16_t>(20001 + n)).Word(10).DWord(100).Word(5).Word(50));
             },
             [](ServiceWorld&) { return vr_StudyWugon ? vr_StudyWugon->FOwnIds.size() : 0; });
       },
       80, 2, TMarn_StudyWugon::kOwnMost},
      {"ship market (186/105, a new ship each)",
       [](int m) {
         return SizesAfterEach<ShipPanelWorld>(
             m, [](ShipPanelWorld& w) { ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(104))); },
             [](ShipPanelWorld& w, int n) {
               // The ship id is one byte, so messages 256 to 299 come with the ids 0 to 43 again.
               return w.Send(186, PayloadBuilder().Byte(105).Raw(MarketRow(static_cast<uint8_t>(n))));
             },
             [](ShipPanelWorld&) {
               const size_t rows = vr_MainSelForm ? vr_MainSelForm->FRows.size() : 0;
               // The visible rows and the market entries behind them must keep the same length
               // after every message, also once the list is full, or a row would stand for the
               // wrong ship.
               EXPECT_EQ(rows, vr_MainSelForm ? vr_MainSelForm->FMarket.size() : 0);
               return rows;
             });
       },
       300, 2, TMarn_MainSelForm::kMarketMostRows},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const std::vector<size_t> sizes = r.sizes(r.messages);
    // Must hold before sizes[1] and the last element are read.
    ASSERT_EQ(sizes.size(), static_cast<size_t>(r.messages));
    EXPECT_EQ(sizes[1], r.sizeAfterTwo) << "a second message appends";
    // Looks at the size after each message and not just at the end, so a list that ran over its
    // bound and was shortened later would still be caught.
    EXPECT_EQ(*std::max_element(sizes.begin(), sizes.end()), r.bound) << "never past it";
    EXPECT_EQ(sizes.back(), r.bound) << "full";
  }
}

TEST(ServerListBounds, ASecondMarketListReplacesTheOpenOne) {
  vdtest::ShipPanelWorld w;
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(104).Raw(MarketRow(1) + MarketRow(2))));
  TMarn_MainSelForm* market = vr_MainSelForm;
  ASSERT_NE(market, nullptr);
  // Sub-code 105 adds a ship to the open list, so it holds more than its first two when the next
  // full list arrives.
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(105).Raw(MarketRow(3))));
  // Taken while the window is open: the second list may not raise the number of forms, and the
  // pointer must stay the same as well.
  const int32_t forms = w.menus.FFormCount;
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(104).Raw(MarketRow(7))));
  EXPECT_EQ(vr_MainSelForm, market) << "no second window";
  EXPECT_EQ(w.menus.FFormCount, forms);
  // One entry with id 7 means that the old ships are gone. Appending would have left the earlier
  // ones in front of it.
  ASSERT_EQ(market->FMarket.size(), 1u);
  EXPECT_EQ(market->FMarket[0].ShipId, 7);
}

TEST(ServerListBounds, KillNotesKeepTheNewestLines) {
  vdtest::PetMessageWorld w;
  const std::string killedBy = GBK("将你杀死");
  for (int n = 0; n < 60; ++n) w.stage.DispatchMessage(20, KillNotice("man" + std::to_string(n) + killedBy));
  const std::vector<std::string>& notes = w.gameSet.DeathNotes;
  ASSERT_EQ(notes.size(), Tvr_GameSet::kNoteLinesKept);
  // Of the 60 notices man0 to man59 the list keeps the last 50, so the oldest line left is man10.
  // The phrase is matched at the end of the line because other text stands before the name.
  EXPECT_TRUE(notes.front().ends_with(":man10" + killedBy)) << notes.front();
  EXPECT_TRUE(notes.back().ends_with(":man59" + killedBy)) << notes.back();
}

TEST(ServerListBounds, AMineRefusedByTheFullListStillLiesOnItsCell) {
  vdtest::PetMessageWorld w;
  w.SetBattle(true);
  TQM_Fight& f = w.fight;
  // Fills the list to its bound with a single message, so the next mine is the first one that
  // finds no room.
  ASSERT_TRUE(w.Send(52, MinesLaid(TQM_Fight::kMineListMost)));
  ASSERT_EQ(f.MineList.size(), TQM_Fight::kMineListMost);
  // Set back after the filling, so that the 1 below can only come from the one mine that follows.
  f.GroundItemsChanged = 0;
  // The item differs from the 46100 that MinesLaid puts down, so the cell check cannot be met by a
  // mine from the filling.
  ASSERT_TRUE(w.Send(52, PayloadBuilder().Word(46177).Byte(9).Byte(9)));
  EXPECT_EQ(f.MineList.size(), TQM_Fight::kMineListMost);
  // The bound holds for the list alone. The cell still takes the new item and the ground is marked
  // as changed, so the mine is not lost from the map.
  EXPECT_EQ(f.CellRecord(9, 9).CellItem, 46177);
  EXPECT_EQ(f.GroundItemsChanged, 1);
}

}  // namespace server_list_bounds_test

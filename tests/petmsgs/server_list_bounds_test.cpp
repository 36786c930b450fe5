// Lists that server messages grow message after message keep their bound:
// the kill notes keep their newest lines as the note files do, and the
// battle's mine list takes no more than one entry per grid cell, while each
// list still grows as its messages say below the bound.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/game_set.h"
#include "app/stage_ctrl.h"
#include "battle/engine/qm_fight.h"
#include "features/professions/important_mes.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/pet_message_world.h"

namespace server_list_bounds_test {

using vdtest::PayloadBuilder;

// Code 20 kind 2: a server notice for the second log.
std::string KillNotice(const std::string& Text) {
  return PayloadBuilder().Byte(2).Raw(Text);
}

// Message 183 sub-code 52 body: N mines laid, walking the grid from (0, 0).
std::string MinesLaid(size_t N, size_t From = 0) {
  PayloadBuilder b;
  for (size_t i = From; i < From + N; ++i)
    b.Word(46100)
        .Byte(static_cast<uint8_t>(i / TQM_Fight::kGridSide % TQM_Fight::kGridSide))
        .Byte(static_cast<uint8_t>(i % TQM_Fight::kGridSide));
  return b;
}

TEST(ServerListBounds, EveryGrowingListKeepsItsBound) {
  struct Row {
    const char* what;
    std::function<bool(vdtest::PetMessageWorld&, int)> send;  // the Nth message
    std::function<size_t(vdtest::PetMessageWorld&)> size;
    int messages;
    size_t sizeAfterTwo;  // the list after two messages: appended, not replaced
    size_t bound;
  };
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
    EXPECT_EQ(r.size(w), r.bound) << "full, not past it";
  }
}

TEST(ServerListBounds, KillNotesKeepTheNewestLines) {
  vdtest::PetMessageWorld w;
  const std::string killedBy = GBK("将你杀死");
  for (int n = 0; n < 60; ++n) w.stage.DispatchMessage(20, KillNotice("man" + std::to_string(n) + killedBy));
  const std::vector<std::string>& notes = w.gameSet.DeathNotes;
  ASSERT_EQ(notes.size(), Tvr_GameSet::kNoteLinesKept);
  EXPECT_TRUE(notes.front().ends_with(":man10" + killedBy)) << notes.front();
  EXPECT_TRUE(notes.back().ends_with(":man59" + killedBy)) << notes.back();
}

TEST(ServerListBounds, AMineRefusedByTheFullListStillLiesOnItsCell) {
  vdtest::PetMessageWorld w;
  w.SetBattle(true);
  TQM_Fight& f = w.fight;
  ASSERT_TRUE(w.Send(52, MinesLaid(TQM_Fight::kMineListMost)));
  ASSERT_EQ(f.MineList.size(), TQM_Fight::kMineListMost);
  f.GroundItemsChanged = 0;
  ASSERT_TRUE(w.Send(52, PayloadBuilder().Word(46177).Byte(9).Byte(9)));
  EXPECT_EQ(f.MineList.size(), TQM_Fight::kMineListMost);
  EXPECT_EQ(f.CellRecord(9, 9).CellItem, 46177);
  EXPECT_EQ(f.GroundItemsChanged, 1);
}

}  // namespace server_list_bounds_test

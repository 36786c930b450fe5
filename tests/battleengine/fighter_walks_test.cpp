// Fighters walking the plans their moves make: each way a move reaches the
// battle (another player's and an NPC's move reported by the server, the
// arena's move message, the own move by a click on a marked cell, the own
// leap) plans the walk from the destination back to the fighter, so that the
// fighter walks the corridor's turns in order and comes to rest on the
// destination, and a leap lands on it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "net/commute.h"
#include "platform/headless_host.h"
#include "support/arena_payloads.h"
#include "support/battle_roster_world.h"
#include "support/battle_state_builder.h"
#include "support/payload_builder.h"
#include "support/request_world.h"

namespace fighter_walks_test {

using vdtest::PayloadBuilder;

constexpr int32_t kOwnId = 4711;
constexpr int32_t kOtherId = 6001;
constexpr int32_t kNpcSlot = 3;
constexpr int32_t kNpcId = 100'000'000 + kNpcSlot * 100'000 + 41000;

// The corridor of the path plans: from (1, 1) along row 1 to (1, 5), then
// down column 5 to (5, 5); the straight screen line from (1, 1) to (5, 5)
// crosses the walls. The own fighter waits in the pocket (1, 7) while others
// walk.
const std::vector<std::string> kCorridor = {"#########", "#.....#.#", "#####.###", "#####.###",
                                            "#####.###", "#####.###", "#########"};

using Cell = std::pair<int32_t, int32_t>;

// A connected client with a battle manager and a battle of Kind on the
// corridor.
struct CorridorWorld {
  platform::ScopedHeadlessHost host;
  vdtest::RequestWorld w;
  TQM qm;
  std::unique_ptr<TQM_Fight> f;

  explicit CorridorWorld(uint8_t Kind) {
    QM = &qm;
    w.stage.Commute().FGameConnected = true;
    w.ownMan.FId = kOwnId;
    w.role.FMyId = kOwnId;
    f = vdtest::BattleStateBuilder().Kind(Kind).Grid(kCorridor).Build();
    QMFight = f.get();
  }
  ~CorridorWorld() {
    QMFight = nullptr;
    QM = nullptr;
  }
  CorridorWorld(const CorridorWorld&) = delete;
  CorridorWorld& operator=(const CorridorWorld&) = delete;

  // Fighter Id standing at rest on (Row, Col).
  Human& Stand(std::vector<Human>& Table, int32_t Index, int32_t Id, uint8_t Row, uint8_t Col, uint8_t Camp) {
    Human& h = Table[static_cast<size_t>(Index)];
    vdtest::StandOnCell(*f, h, Row, Col, Camp);
    h.ManId = h.TypeId = Id;
    f->RecountFighters();
    return h;
  }
  // The server's speed and move range of fighter Id (213): a point of
  // readiness every Speed + 10 ms, Range cells to walk.
  void SpeedAndRange(int32_t Id, uint8_t Speed, uint8_t Range) {
    w.stage.DispatchMessage(213, PayloadBuilder().Word(1).Int(Id).Byte(Speed).Byte(Range));
  }
  // One frame of 20 ms.
  void Frame() {
    host->Advance(20);
    f->FrameStep();
  }
  // Frames until the own fighter may act (at most 200).
  bool UntilOwnReady() {
    for (int k = 0; k < 200 && !f->OwnFighterReady(); ++k) Frame();
    return f->OwnFighterReady();
  }
  // Command Cmd pointed on the open bar and run, then the mouse moved onto
  // (Row, Col) and clicked.
  void CommandAndClick(uint8_t Cmd, int32_t Row, int32_t Col) {
    f->Command.CommandBarShown = 1;
    f->Command.CommandBarLevel = 1;
    f->Command.PointedCommand = Cmd;
    f->RunSelectedCommand(true);
    const BattleCellRecord& c = f->CellRecord(Row, Col);
    const int32_t x = c.BaseX + f->ViewX + 48, y = c.BaseY + f->ViewY + 16;
    f->MouseMoveOnView(x, y);
    f->ClickBattleView(x, y, 0);
    f->MouseUpOnView();
  }
  bool DrawnOn(const Human& H, int32_t Row, int32_t Col) const {
    return std::abs(H.DrawX - f->CellDrawX(Row, Col)) <= 10 && std::abs(H.DrawY - f->CellDrawY(Row, Col)) <= 10;
  }
};

std::vector<Cell> PlanEntries(const Human& H) {
  std::vector<Cell> out;
  for (size_t k = 0; k < H.PathCount && k < H.PathPoints.size(); ++k)
    out.emplace_back(H.PathPoints[k].Row, H.PathPoints[k].Col);
  return out;
}

TEST(FighterWalks, EveryMoveWalksTheCorridorToItsDestination) {
  struct Row {
    const char* what;
    uint8_t kind;
    // Puts the mover on (1, 1) and starts its move to (5, 5); the mover.
    std::function<Human&(CorridorWorld&)> move;
  };
  const Row rows[] = {
      {"212, an NPC's move", 1,
       [](CorridorWorld& s) -> Human& {
         s.Stand(s.f->PlayerTable, 0, kOwnId, 1, 7, 1);
         Human& n = s.Stand(s.f->NpcTable, kNpcSlot, kNpcId, 1, 1, 2);
         s.SpeedAndRange(kNpcId, 10, 13);
         s.w.stage.DispatchMessage(212, PayloadBuilder().Int(kNpcId).Byte(5).Byte(5));
         return n;
       }},
      {"211, another player's move", 1,
       [](CorridorWorld& s) -> Human& {
         s.Stand(s.f->PlayerTable, 0, kOwnId, 1, 7, 1);
         Human& p = s.Stand(s.f->PlayerTable, 1, kOtherId, 1, 1, 2);
         s.SpeedAndRange(kOtherId, 10, 13);
         s.w.stage.DispatchMessage(211, PayloadBuilder().Int(kOtherId).Byte(5).Byte(5));
         return p;
       }},
      {"252/22, the arena's move", 19,
       [](CorridorWorld& s) -> Human& {
         s.Stand(s.f->PlayerTable, 0, kOwnId, 1, 7, 1);
         // A first step to (1, 1) leaves a plan behind and the facing up
         // and left (1), which is no new plan's direction.
         Human& p = s.Stand(s.f->PlayerTable, 1, kOtherId, 1, 2, 2);
         s.w.stage.DispatchMessage(252, PayloadBuilder().Byte(19).Int(kOtherId).Byte(13));
         s.w.stage.DispatchMessage(252, vdtest::ArenaMoves({{kOtherId, 1, 2, 1, 1}}));
         for (int step = 0; step < 200 && p.AtRest == 0; ++step) s.Frame();
         EXPECT_EQ(p.AtRest, 1);
         EXPECT_EQ(p.Facing, 1);
         s.w.stage.DispatchMessage(252, vdtest::ArenaMoves({{kOtherId, 1, 1, 5, 5}}));
         return p;
       }},
      {"the own move by a click", 1,
       [](CorridorWorld& s) -> Human& {
         Human& own = s.Stand(s.f->PlayerTable, 0, kOwnId, 1, 1, 1);
         s.SpeedAndRange(kOwnId, 1, 13);
         EXPECT_TRUE(s.UntilOwnReady());
         s.CommandAndClick(1, 5, 5);
         return own;
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    CorridorWorld s(r.kind);
    const Human& h = r.move(s);
    ASSERT_EQ(std::make_pair(int32_t{h.Row}, int32_t{h.Col}), (Cell{5, 5})) << "the move started";
    EXPECT_EQ(PlanEntries(h), (std::vector<Cell>{{5, 5}, {1, 5}, {1, 1}}));
    EXPECT_EQ(h.PathIndex, 2);
    bool passedCorner = false;
    for (int step = 0; step < 200 && h.AtRest == 0; ++step) {
      s.Frame();
      passedCorner = passedCorner || s.DrawnOn(h, 1, 5);
    }
    EXPECT_TRUE(passedCorner) << "the walk turns at (1, 5)";
    EXPECT_EQ(h.AtRest, 1);
    EXPECT_TRUE(s.DrawnOn(h, 5, 5)) << "drawn at (" << h.DrawX << ", " << h.DrawY << ")";
  }
}

// A leap goes straight to its destination and lands on it: the own leap
// (command 18) to a marked cell, and another player's move that the server
// reports with a walk style.
TEST(FighterWalks, ALeapLandsOnItsCell) {
  struct Row {
    const char* what;
    std::function<Human&(CorridorWorld&)> leap;
  };
  const Row rows[] = {
      {"the own leap by a click",
       [](CorridorWorld& s) -> Human& {
         Human& own = s.Stand(s.f->PlayerTable, 0, kOwnId, 1, 1, 1);
         // A light-body art of level 26 leaps two cells.
         s.w.role.FInnerForce = 100;
         s.w.role.FArtSlots[7] = 12001;
         s.w.role.FSkills[0].SkillId = 12001;
         s.w.role.FSkills[0].Level = 26;
         s.w.role.FSkillCount = 1;
         s.f->FillCommandSkills();
         s.SpeedAndRange(kOwnId, 1, 13);
         EXPECT_TRUE(s.UntilOwnReady());
         s.CommandAndClick(18, 1, 3);
         return own;
       }},
      {"211 with a walk style",
       [](CorridorWorld& s) -> Human& {
         s.Stand(s.f->PlayerTable, 0, kOwnId, 1, 7, 1);
         Human& p = s.Stand(s.f->PlayerTable, 1, kOtherId, 1, 1, 2);
         s.SpeedAndRange(kOtherId, 10, 13);
         s.w.stage.DispatchMessage(211, PayloadBuilder().Int(kOtherId).Byte(1).Byte(3).Byte(1));
         return p;
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    CorridorWorld s(1);
    const Human& h = r.leap(s);
    ASSERT_EQ(std::make_pair(int32_t{h.Row}, int32_t{h.Col}), (Cell{1, 3})) << "the leap started";
    EXPECT_NE(h.FlightMode, 0);
    EXPECT_EQ(h.PathIndex, 0);
    for (int step = 0; step < 200 && h.AtRest == 0; ++step) s.Frame();
    EXPECT_EQ(h.AtRest, 1);
    EXPECT_EQ(h.FlightMode, 0);
    EXPECT_TRUE(s.DrawnOn(h, 1, 3)) << "drawn at (" << h.DrawX << ", " << h.DrawY << ")";
  }
}

}  // namespace fighter_walks_test

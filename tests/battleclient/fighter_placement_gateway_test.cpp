// Where the fighters stand and are drawn in the running client over the
// loopback gateway: after the window regains the focus the fighters and
// their labels are hidden while the fighters are put back on their cells,
// and drawn again after the fifth battle step; a fighter placed at the
// battle's start or brought in later stands on his cell, so his first leap
// is measured from it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/client/my_image.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "support/battle_draw_recorder.h"
#include "support/battle_figure_recorder.h"
#include "support/battle_roster_world.h"
#include "support/handler_messages.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "support/state_block_writer.h"
#include "world/scene/scene_ctrl.h"

namespace fighter_placement_gateway {

using vdtest::PayloadBuilder;

constexpr int32_t kOwnId = 4711, kOtherId = 6001;
constexpr uint8_t kRow = 20, kOwnCol = 20, kOtherCol = 22;

class FighterPlacementGateway : public vdtest::ShellFixture {
 protected:
  void SetUp() override {
    WriteOpenBattleGround();
    ShellFixture::SetUp();
  }

  // The battle of kind 1 on the open ground with the own fighter and another
  // player of the other camp two cells beside him, set up on its map.
  TQM_Fight& StartWithAnotherPlayer(vdtest::TestGateway& gw) {
    // The own man's look (figure 3) comes with his state.
    EnterWorldOnMap1000(gw, vdtest::FullStateTail{}, vdtest::StatusBlockWriter().Byte(518, 3));
    gw.SendMessage(49, "");
    EXPECT_TRUE(FramesUntil([] { return vr_SceneCtrl->FWaitWorld == 0; }));
    gw.SendMessage(209, vdtest::BattleEntryPayload(1, 100));
    gw.SendMessage(220,
                   vdtest::RosterPayload({{.id = kOwnId, .camp = 1, .row = kRow, .col = kOwnCol, .life = 100},
                                          {.id = kOtherId, .camp = 2, .row = kRow, .col = kOtherCol, .life = 100}}));
    EXPECT_TRUE(FramesUntil([] {
      return QMFight && QM->FEnterPending == 0 && QMFight->GridMax > 0 && QMFight->PlayerTable[1].Present != 0;
    }));
    for (int i = 0; i < 3; ++i) Frame(true);
    return *QMFight;
  }
  bool NameDrawn(const std::string& Name) const {
    for (const TBattleDrawNote& n : labels.Notes)
      if (n.Kind == TBattleDrawNote::Styled && n.Text == Name) return true;
    return false;
  }

  vdtest::BattleDrawRecorder labels;
  vdtest::BattleFigureRecorder figures;
};

TEST_F(FighterPlacementGateway, AfterTheWindowRegainsTheFocusTheFightersComeBackOnTheirCells) {
  vdtest::TestGateway gw;
  TQM_Fight& fight = StartWithAnotherPlayer(gw);
  ASSERT_FALSE(HasFatalFailure());
  const Human& own = fight.PlayerTable[0];
  const Human& other = fight.PlayerTable[1];
  ASSERT_EQ(other.ManId, kOtherId);
  // What one frame draws of the fighters before.
  figures.Drawn.clear();
  labels.Notes.clear();
  Frame();
  const size_t drawn = figures.Drawn.size();
  ASSERT_GE(drawn, 1u) << "the own fighter's figure";
  ASSERT_TRUE(NameDrawn(own.Name));

  // The other player walks eight cells away: a walk of many frames.
  constexpr uint8_t kTo = kOtherCol + 8;
  gw.SendMessage(211, PayloadBuilder().Int(kOtherId).Byte(kRow).Byte(kTo).Bytes());
  ASSERT_TRUE(FramesUntil([&] { return other.Col == kTo; }));
  ASSERT_NE(other.DrawX, fight.CellDrawX(kRow, kTo)) << "still on his way";

  Input(platform::InputKind::Deactivate);
  Frame();
  Input(platform::InputKind::Activate);
  // Steps 1 to 4: nobody and no label is drawn; from the second step on
  // every fighter stands on his cell, the walker on the one he walks to.
  const std::vector<int> counts{2, 4, 5, 6};
  for (size_t step = 0; step < counts.size(); ++step) {
    figures.Drawn.clear();
    labels.Notes.clear();
    Frame();
    EXPECT_EQ(fight.SnapCountdown, counts[step]) << "step " << step + 1;
    EXPECT_TRUE(figures.Drawn.empty()) << "step " << step + 1;
    EXPECT_FALSE(NameDrawn(own.Name)) << "step " << step + 1;
    if (step == 0) continue;
    EXPECT_EQ(other.DrawX, fight.CellDrawX(kRow, kTo)) << "step " << step + 1;
    EXPECT_EQ(other.DrawY, fight.CellDrawY(kRow, kTo)) << "step " << step + 1;
    EXPECT_EQ(other.StandDrawX, other.DrawX) << "step " << step + 1;
    EXPECT_EQ(own.DrawX, fight.CellDrawX(kRow, kOwnCol)) << "step " << step + 1;
  }
  // The fifth step ends the count: both fighters and the labels again.
  figures.Drawn.clear();
  labels.Notes.clear();
  Frame();
  EXPECT_EQ(fight.SnapCountdown, 0);
  EXPECT_EQ(figures.Drawn.size(), drawn);
  EXPECT_TRUE(NameDrawn(own.Name));
}

// The set-up places the roster's fighters on their cells of the laid map and
// they stand there: the other player's first leap (style 2) spans the three
// cells from his start cell.
TEST_F(FighterPlacementGateway, AFightersFirstLeapIsMeasuredFromHisStartCell) {
  vdtest::TestGateway gw;
  TQM_Fight& fight = StartWithAnotherPlayer(gw);
  ASSERT_FALSE(HasFatalFailure());
  const Human& other = fight.PlayerTable[1];
  ASSERT_EQ(other.ManId, kOtherId);
  EXPECT_EQ(other.StandDrawX, fight.CellDrawX(kRow, kOtherCol));
  EXPECT_EQ(other.StandDrawY, fight.CellDrawY(kRow, kOtherCol));

  constexpr uint8_t kTo = kOtherCol + 3;
  gw.SendMessage(211, PayloadBuilder().Int(kOtherId).Byte(kRow).Byte(kTo).Byte(2).Bytes());
  ASSERT_TRUE(FramesUntil([&] { return other.Col == kTo; }));
  EXPECT_EQ(other.FlightMode, 2);
  EXPECT_EQ(other.FlightSpan, static_cast<int32_t>(std::nearbyint(std::hypot(3 * 48.0, 3 * 16.0))));
}

// A player whom a later roster brings into the running battle stands on
// his cell as well: his first leap spans the cells from there.
TEST_F(FighterPlacementGateway, AFighterWhoJoinsLaterLeapsFromHisCell) {
  vdtest::TestGateway gw;
  TQM_Fight& fight = StartWithAnotherPlayer(gw);
  ASSERT_FALSE(HasFatalFailure());
  constexpr int32_t kLateId = 6002;
  constexpr uint8_t kLateRow = kRow + 2, kLateCol = kOwnCol;
  gw.SendMessage(220, vdtest::RosterPayload({{.id = kLateId, .camp = 2, .row = kLateRow, .col = kLateCol, .life = 100}}));
  const Human* late = nullptr;
  ASSERT_TRUE(FramesUntil([&] {
    for (const Human& h : fight.PlayerTable)
      if (h.Present != 0 && h.ManId == kLateId) late = &h;
    return late != nullptr;
  }));
  EXPECT_EQ(late->StandDrawX, fight.CellDrawX(kLateRow, kLateCol));
  EXPECT_EQ(late->StandDrawY, fight.CellDrawY(kLateRow, kLateCol));

  constexpr uint8_t kTo = kLateCol + 3;
  gw.SendMessage(211, PayloadBuilder().Int(kLateId).Byte(kLateRow).Byte(kTo).Byte(2).Bytes());
  ASSERT_TRUE(FramesUntil([&] { return late->Col == kTo; }));
  EXPECT_EQ(late->FlightMode, 2);
  EXPECT_EQ(late->FlightSpan, static_cast<int32_t>(std::nearbyint(std::hypot(3 * 48.0, 3 * 16.0))));
}

}  // namespace fighter_placement_gateway

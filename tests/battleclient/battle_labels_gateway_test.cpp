// The battle view of a running client over the loopback gateway: once the
// battle and its roster arrived, the drawn frames lay the grid marks (the
// walkable cells follow the view) and write the own fighter's name and
// bars over it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/client/my_image.h"
#include "battle/engine/qm_fight.h"
#include "support/battle_roster_world.h"
#include "support/handler_messages.h"
#include "support/shell_fixture.h"
#include "world/scene/scene_ctrl.h"

namespace battle_labels_gateway {

class BattleLabelsGateway : public vdtest::ShellFixture {
 protected:
  ~BattleLabelsGateway() override {
    BattleDrawProbe = nullptr;
    BattleDrawProbeContext = nullptr;
  }
};

TEST_F(BattleLabelsGateway, TheDrawnBattleShowsTheOwnFightersCellNameAndBars) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  StartBattle(gw, 7);
  ASSERT_FALSE(HasFatalFailure());

  std::vector<TBattleDrawNote> notes;
  BattleDrawProbeContext = &notes;
  BattleDrawProbe = [](const TBattleDrawNote& Note, void* Into) {
    static_cast<std::vector<TBattleDrawNote>*>(Into)->push_back(Note);
  };
  const auto drawnName = [&] {
    if (!QMFight) return false;
    const std::string& name = QMFight->PlayerTable[0].Name;
    for (const TBattleDrawNote& n : notes)
      if (n.Kind == TBattleDrawNote::Styled && !name.empty() && n.Text == name) return true;
    return false;
  };
  ASSERT_TRUE(FramesUntil(drawnName)) << "the own fighter's name over it";
  // The grid marks keep every walkable cell's screen point.
  const TQM_Fight& f = *QMFight;
  int32_t walkable = 0, current = 0;
  for (int32_t r = 0; r <= f.GridMax; ++r)
    for (int32_t c = 0; c <= f.GridMax; ++c) {
      if (f.Grid(r, c).Usable == 0) continue;
      ++walkable;
      const BattleCellRecord& cell = f.CellRecord(r, c);
      if (cell.ScreenX == cell.BaseX + f.ViewX && cell.ScreenY == cell.BaseY + f.ViewY) ++current;
    }
  EXPECT_EQ(current, walkable);
  bool bar = false;
  for (const TBattleDrawNote& n : notes) bar = bar || (n.Kind == TBattleDrawNote::Sprite && n.H == 3);
  EXPECT_TRUE(bar) << "the readiness and life bars";
}

}  // namespace battle_labels_gateway

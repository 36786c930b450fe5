// The demo world's short battle with the real client over TCP: a click on
// the drill master challenges him; the demo gateway answers the battle
// request with the battle on map 100 and both fighters; the command bar
// stands where the battle's default layout puts it, its attack button and
// the master's cell strike him, the strike plays and the master strikes
// back: both life values change; a second strike fells him and the
// battle's countdown starts. The win waits for the battle map's own end
// rule (the camp records of the entry joined to it).
#include <gtest/gtest.h>

#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "e2e/demo_session.h"
#include "world/people/npc.h"
#include "world/people/npc_manager.h"
#include "world/scene/map_ctrl.h"

namespace e2e {

class DemoBattle : public DemoSession {};

TEST_F(DemoBattle, TheDrillMasterIsChallengedStruckAndStrikesBack) {
  ASSERT_NO_FATAL_FAILURE(EnterDemoWorld());
  ASSERT_NE(vr_NPCManager, nullptr);
  const Tvr_NPC* master = vr_NPCManager->FindByNumber(vdtest::kDemoMasterSlot);
  ASSERT_NE(master, nullptr);
  EXPECT_EQ(master->FName, vdtest::DemoMasterName());
  ClickAt(master->FX - vr_MapCtrl->FViewX, master->FY - vr_MapCtrl->FViewY - 45);
  ASSERT_TRUE(Until([] { return QMFight && QM->FEnterPending == 0 && QMFight->GridMax > 0; }))
      << "the battle map is entered";
  EXPECT_TRUE(Sent(48)) << "the challenge";
  TQM_Fight& fight = *QMFight;
  Human& own = fight.PlayerTable[0];
  Human& foe = fight.NpcTable[1];
  ASSERT_TRUE(Until([&] { return foe.Present != 0 && own.Col == vdtest::kDemoBattleOwnCol; })) << "both fighters";
  ASSERT_TRUE(Until([&] { return fight.OwnFighterReady() && fight.Command.CommandBarShown == 1; }, 300))
      << "the command bar offers itself";
  const vdtest::ScreenProbe started = Screen();
  ASSERT_NO_FATAL_FAILURE(Shot("22-battle"));

  // The attack button of the layout, then the master's cell.
  auto strike = [&] {
    const TableStructure& attack = fight.CommandBar[2];
    ASSERT_EQ(attack.ButtonX, vdtest::DemoBarButtonX(2));
    ASSERT_EQ(attack.Enabled, 1);
    ClickAt(attack.ButtonX + 24, attack.ButtonY + 24);
    ASSERT_EQ(fight.Command.CommandMode, 2) << "the button chose the attack";
    const BattleCellRecord& cell = fight.CellRecord(vdtest::kDemoBattleRow, vdtest::kDemoBattleMasterCol);
    ClickAt(cell.BaseX + fight.ViewX + 48, cell.BaseY + fight.ViewY + 16);
  };
  ASSERT_NO_FATAL_FAILURE(strike());
  ASSERT_TRUE(Until([&] { return foe.Life == 40 && own.Life == 70; }, 500)) << "struck, and struck back";
  const vdtest::ScreenProbe struck = Screen();
  ASSERT_NO_FATAL_FAILURE(Shot("23-battle-strike"));
  EXPECT_GT(struck.Differing(started, TRect{0, 0, 800, 420}), 0) << "the strike changed the battle picture";
  EXPECT_GT(struck.Differing(started, Bounds(0, 495, 162, 105)), 0) << "a gauge of the status panel moved";

  // The second strike fells the master; the countdown starts.
  ASSERT_TRUE(Until([&] { return fight.OwnFighterReady() && fight.Command.CommandBarShown == 1; }, 500))
      << "the bar again";
  ASSERT_NO_FATAL_FAILURE(strike());
  ASSERT_TRUE(Until([&] { return foe.Dead == 1 && fight.CountdownOn == 1; }, 500)) << "the master falls";
  ASSERT_NO_FATAL_FAILURE(Shot("24-battle-master-falls"));
  // The win, its results window, the report and the way back to the map
  // follow from the battle map's end rule, which the camp records of the
  // battle entry give once they are joined to it; the demo gateway then
  // answers the report with the release (230).
}

}  // namespace e2e

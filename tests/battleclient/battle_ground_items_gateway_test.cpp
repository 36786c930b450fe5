// Ground items in the running client over the loopback gateway: the server
// puts an item beside the own fighter, the drawn frames show its ground
// picture there, and once the server tells that the own fighter picked it up
// the message log has the line and the cell is empty.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/client/my_image.h"
#include "battle/engine/qm_fight.h"
#include "platform/code_page.h"
#include "support/battle_roster_world.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "ui/note_form.h"

namespace battle_ground_items_gateway {

class BattleGroundItemsGateway : public vdtest::ShellFixture {
 protected:
  ~BattleGroundItemsGateway() override {
    BattleDrawProbe = nullptr;
    BattleDrawProbeContext = nullptr;
  }
};

TEST_F(BattleGroundItemsGateway, AnItemIsShownBesideTheOwnFighterAndPickedUp) {
  vdtest::TestGateway gw;
  EnterBattleOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  TQM_Fight& fight = *QMFight;
  vdtest::PlaceOwnOnOpenGround(fight, 40, 40);
  // The view comes to the own fighter.
  fight.CenterView(fight.PlayerTable[0].DrawX, fight.PlayerTable[0].DrawY);
  ASSERT_TRUE(FramesUntil([&] { return fight.CellRecord(40, 41).OnScreen != 0; }));
  constexpr uint16_t kItem = 27123;

  std::vector<TBattleDrawNote> notes;
  BattleDrawProbeContext = &notes;
  BattleDrawProbe = [](const TBattleDrawNote& Note, void* Into) {
    static_cast<std::vector<TBattleDrawNote>*>(Into)->push_back(Note);
  };
  gw.SendMessage(228, vdtest::PayloadBuilder().Byte(40).Byte(41).Word(kItem).Bytes());
  const auto drawnAt = [&](int32_t& X, int32_t& Y) {
    for (const TBattleDrawNote& n : notes)
      if (n.Kind == TBattleDrawNote::Picture && n.Sheet == "item" && n.Col == kItem) {
        X = n.X;
        Y = n.Y;
        return true;
      }
    return false;
  };
  int32_t x = 0, y = 0;
  ASSERT_TRUE(FramesUntil([&] { return drawnAt(x, y); })) << "the item's ground picture is drawn";
  const BattleCellRecord& cell = fight.CellRecord(40, 41);
  EXPECT_EQ(x, cell.BaseX + fight.ViewX + 29);
  EXPECT_EQ(y, cell.BaseY + fight.ViewY - 6);

  gw.SendMessage(232, vdtest::PayloadBuilder().Int(4711).Byte(40).Byte(41).Bytes());
  ASSERT_TRUE(FramesUntil([&] { return fight.CellRecord(40, 41).CellItem == 0; }));
  ASSERT_NE(vr_NoteForm, nullptr);
  ASSERT_FALSE(vr_NoteForm->FNotices.empty());
  EXPECT_EQ(vr_NoteForm->FNotices.back().Text.rfind(GBK("捡到"), 0), 0u) << "the pick-up line";
  notes.clear();
  ASSERT_TRUE(FramesUntil([&] { return !notes.empty(); }));
  EXPECT_FALSE(drawnAt(x, y)) << "the emptied cell shows nothing";
}

}  // namespace battle_ground_items_gateway

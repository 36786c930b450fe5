// The event shows and boards in the running client over the loopback
// gateway: thrown gifts land as ground items where the server put them, and
// a pick on the top-ten board menu asks for its board.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/activities/marn_billboard.h"
#include "features/events/let_cash_gift.h"
#include "support/event_show_payloads.h"
#include "support/shell_fixture.h"
#include "world/people/gd_item_manager.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/scene_npc_commands.h"

namespace eventshows_gateway {

class EventShowsGateway : public vdtest::ShellFixture {};

bool LiesAt(const vdtest::GiftRecord& R) {
  if (!vr_GdItemManager) return false;
  for (int32_t s = 0; s < vr_GdItemManager->Top(); ++s)
    if (const Tvr_GroundItem* g = vr_GdItemManager->ItemAt(s))
      if (g->ItemId == R.ItemId && g->X == R.X && g->Y == R.Y) return true;
  return false;
}

TEST_F(EventShowsGateway, ThrownGiftsLandAsGroundItemsAndABoardPickAsksForItsBoard) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.TakeReceived();

  const std::vector<vdtest::GiftRecord> gifts = {{50001, 300, 120}, {50002, 340, 150}, {50003, 380, 90}};
  gw.SendMessage(184, vdtest::GiftThrowPayload(3, gifts));
  ASSERT_TRUE(FramesUntil([&] { return vr_LetCashGift != nullptr; }));
  ASSERT_TRUE(FramesUntil([&] { return LiesAt(gifts[0]) && LiesAt(gifts[1]) && LiesAt(gifts[2]); }, 1500));
  ASSERT_TRUE(FramesUntil([] { return vr_LetCashGift == nullptr; })) << "the throw ends once all have landed";

  // Touching the board of the rankings of people opens its menu.
  ASSERT_NE(vr_SceneCtrl, nullptr);
  npc_commands::RunServiceCommand(*vr_SceneCtrl, 14);
  ASSERT_TRUE(FramesUntil([] { return vr_Billboard && vr_Billboard->Visible; }));
  const TRect entry = vr_Billboard->EntryRect(7);  // 十大历练
  ClickAt((entry.Left + entry.Right) / 2, (entry.Top + entry.Bottom) / 2);
  EXPECT_EQ(AwaitRequests(gw, 86), (std::vector<std::string>{std::string{86, 10}}));
  EXPECT_TRUE(FramesUntil([] { return vr_Billboard == nullptr; }));
}

}  // namespace eventshows_gateway

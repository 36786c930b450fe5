// F1..F8 on the arena battleground, where the HUD stands in the control
// bar's place: a tag holding the channel switch is pressed at any time, and
// with the bar hidden (its tags never drawn) it still works at every press.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/events/arena/arena_tables.h"
#include "net/commute.h"
#include "support/arena_world.h"
#include "support/payload_builder.h"
#include "windows/control/command_form.h"

namespace {

TEST(ArenaBarKeys, AChannelSwitchTagWorksAtEveryPressWithTheBarHidden) {
  vdtest::ArenaWorld w;
  // The lobby's second server: there the channel switch cycles the bar's
  // channels 0, 1, 2, shown or not.
  ASSERT_TRUE(w.Send(50, vdtest::Bytes({66})));
  ASSERT_TRUE(vr_Commute && vr_Commute->FSecondServer);
  // Tag 1 of the first page holds the channel switch (1010).
  ASSERT_NE(w.panel, nullptr);
  w.panel->FCellPics[0][10] = 101;
  for (auto& page : w.gameSet.CommandTable) page.fill(-1);
  w.gameSet.CommandTable[0][0] = 1010;
  w.gameSet.CommandPage = 1;
  w.controlBar.LoadTagPage();
  ASSERT_FALSE(w.controlBar.Tags[0].FEmpty);
  w.controlBar.SetVisible(true);
  w.controlBar.SelectChannelQuiet(0);
  // The arena battleground's entry hides the bar for the HUD; no ship panel.
  ASSERT_TRUE(w.Send(209, ArenaBattlefieldPayload(1700100)));
  ASSERT_FALSE(w.controlBar.Visible);
  w.ui.Frame();
  std::vector<int32_t> channels;
  for (int press = 0; press < 2; ++press) {
    w.ui.KeyDown(112);  // F1
    w.ui.KeyUp(112);
    channels.push_back(w.controlBar.ChatChannelPosition);
    w.ui.Frames(30);  // 600 ms
  }
  EXPECT_EQ(channels, (std::vector<int32_t>{1, 2})) << "two channel switches";
  vr_Commute->FSecondServer = false;
}

}  // namespace

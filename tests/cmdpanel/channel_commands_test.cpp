// The chat channel, list and emote commands: which window takes the
// channel, the channel switch over the settings' switch set, the
// second-server rules, the lists and the emote pick.
#include <gtest/gtest.h>

#include <memory>

#include "features/family/marn_channel_hot_key.h"
#include "features/family/marn_stop_listen.h"
#include "features/sea/ctrl_boat.h"
#include "features/sea/marn_build_stock.h"
#include "features/sea/marn_dlg_button.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "support/command_panel_world.h"
#include "ui/cursor.h"
#include "windows/items/marn_form.h"

namespace {

using vdtest::CommandPanelWorld;

class ChannelCommandTest : public ::testing::Test {
 protected:
  // Only the listed channels in the switch set; the bar on channel From.
  void SwitchSet(std::initializer_list<int> channels, int32_t from) {
    w.world.gameSet.ChannelCycle.fill(0);
    for (int c : channels) w.world.gameSet.ChannelCycle[static_cast<size_t>(c)] = 1;
    w.bar().ChatChannelPosition = from;
  }
  // A command run at its own time, clear of the five-per-second limit.
  void Run(int32_t id) {
    w.ui.Advance(1001);
    w.panel().DoCommand(id);
  }
  CommandPanelWorld w;
};

TEST_F(ChannelCommandTest, SwitchRows) {
  struct Row {
    const char* name;
    std::vector<int> set;
    int32_t from, want;
  };
  const Row rows[] = {
      {"only the current channel set: nothing changes", {4}, 4, 4},
      {"from 7 to 0", {0, 7}, 7, 0},
      {"the next set one", {1, 5}, 2, 5},
      {"round past 7", {2}, 5, 2},
      // Nothing set and the broadcast channel 8: the candidates 0..7 never
      // come back to 8; the search gives up and the channel stays.
      {"from 8 with nothing set", {}, 8, 8},
      {"from 8 to the first set one", {3}, 8, 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    w.world.gameSet.ChannelCycle.fill(0);
    for (int c : row.set) w.world.gameSet.ChannelCycle[static_cast<size_t>(c)] = 1;
    w.bar().ChatChannelPosition = row.from;
    Run(1010);
    EXPECT_EQ(w.bar().ChatChannelPosition, row.want);
  }
}

TEST_F(ChannelCommandTest, SwitchUnderAModalWindow) {
  SwitchSet({0, 7}, 7);
  w.ui.menus().SetModal(true, nullptr);
  Run(1010);
  EXPECT_EQ(w.bar().ChatChannelPosition, 0);
  // Any other channel command waits for the modal window.
  Run(1003);
  EXPECT_EQ(w.bar().ChatChannelPosition, 0);
}

TEST_F(ChannelCommandTest, SwitchOnTheShipPanelLeavesTheBar) {
  std::unique_ptr<TMarn_CtrlBoat> boat(TMarn_CtrlBoat::Create());
  vr_CtrlBoat = boat.get();
  boat->Visible = 1;
  boat->SetChannel(2);
  SwitchSet({6}, 1);
  Run(1010);
  EXPECT_EQ(boat->Channel(), 6);
  EXPECT_EQ(w.bar().ChatChannelPosition, 6) << "the bar's button follows the panel's";
  // The channel commands go to the panel too, the broadcast among them.
  Run(1004);
  EXPECT_EQ(boat->Channel(), 4);
  Run(1012);
  EXPECT_EQ(boat->Channel(), 8);
  vr_CtrlBoat = nullptr;
}

TEST_F(ChannelCommandTest, TheStockWindowTakesAllButTheBroadcast) {
  auto* stock = new TMarn_BuildStock();
  vr_BuildStock = stock;
  // The stock window's channel button passes its channel on to the bar's.
  Run(1006);
  EXPECT_EQ(stock->FChannelButton->ChannelIndex, 6);
  EXPECT_EQ(w.bar().ChatChannelPosition, 6);
  Run(1012);
  EXPECT_EQ(stock->FChannelButton->ChannelIndex, 6);
  EXPECT_EQ(w.bar().ChatChannelPosition, 8);
  delete stock;
  EXPECT_EQ(vr_BuildStock, nullptr);
}

TEST_F(ChannelCommandTest, AHiddenBarTakesNoChannel) {
  w.ui.menus().SetFormVisible(&w.bar(), false);
  Run(1000);
  EXPECT_EQ(w.bar().ChatChannelPosition, 2);
}

TEST_F(ChannelCommandTest, SecondServer) {
  vr_Commute->FSecondServer = true;
  // 1005 is the lobby's team channel, on the bar's position 2 even hidden.
  w.bar().ChatChannelPosition = 0;
  w.ui.menus().SetFormVisible(&w.bar(), false);
  Run(1005);
  EXPECT_EQ(w.bar().ChatChannelPosition, 2);
  w.ui.menus().SetFormVisible(&w.bar(), true);
  // 1010 cycles 0, 1, 2 whatever the switch set.
  SwitchSet({5}, 0);
  std::vector<int32_t> seen;
  for (int i = 0; i < 4; ++i) {
    Run(1010);
    seen.push_back(w.bar().ChatChannelPosition);
  }
  EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 0, 1}));
  // 1001 and 1002 stop on the second-server flag alone, also in special mode.
  vr_Commute->FAltServerMode = true;
  Run(1002);
  EXPECT_EQ(w.bar().ChatChannelPosition, 1);
  vr_Commute->FAltServerMode = false;
  vr_Commute->FSecondServer = false;
  Run(1005);
  EXPECT_EQ(w.bar().ChatChannelPosition, 5);
}

TEST_F(ChannelCommandTest, EmoteInAComa) {
  w.world.role.FStatusCounters[9] = 71;
  Run(4000);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("昏迷中......")});
  EXPECT_EQ(w.ui.cursor().PickPending, 0);
  // 4025 lies beyond the coma check.
  Run(4025);
  EXPECT_EQ(w.Notices().size(), 1u);
  EXPECT_EQ(w.panel().FEmoteNo, 25);
  EXPECT_EQ(w.ui.cursor().Kind, 7);
  EXPECT_TRUE(w.ui.cursor().OnPick);
}

TEST_F(ChannelCommandTest, EmoteArmsThePickAnd4023DoesNothing) {
  Run(4013);
  EXPECT_EQ(w.panel().FEmoteNo, 13);
  EXPECT_EQ(w.ui.cursor().Kind, 7);
  w.ui.cursor().Reset();
  Run(4023);
  EXPECT_EQ(w.panel().FEmoteNo, 13);
  EXPECT_EQ(w.ui.cursor().Kind, 0);
  EXPECT_FALSE(w.ui.cursor().OnPick);
  EXPECT_TRUE(w.Notices().empty());
}

TEST_F(ChannelCommandTest, BroadcastOnlyBelowId1100) {
  w.world.role.FMyId = 1100;
  Run(1012);
  EXPECT_EQ(w.bar().ChatChannelPosition, 2);
  w.world.role.FMyId = 1099;
  Run(1012);
  EXPECT_EQ(w.bar().ChatChannelPosition, 8);
}

TEST_F(ChannelCommandTest, ListWindows) {
  Run(1007);
  ASSERT_NE(vr_StopListen, nullptr);
  EXPECT_EQ(vr_StopListen->FListKind, 1);
  EXPECT_TRUE(w.ui.menus().IsRegistered(vr_StopListen));
  // A new window each time; one still there (hidden, as the friend
  // drop-down of the text prompt leaves it) goes with the next frame.
  TMarn_StopListen* first = vr_StopListen;
  w.ui.menus().SetFormVisible(first, false);
  Run(1008);
  ASSERT_NE(vr_StopListen, nullptr);
  EXPECT_NE(vr_StopListen, first);
  EXPECT_EQ(vr_StopListen->FListKind, 2);
  EXPECT_FALSE(w.ui.menus().IsRegistered(first));
  w.ui.Frame();
  w.ui.menus().SetFormVisible(vr_StopListen, false);
  Run(1011);
  ASSERT_NE(vr_ChannelHotKey, nullptr);
  EXPECT_TRUE(vr_ChannelHotKey->Visible);
  EXPECT_EQ(w.ui.menus().FModalForm, vr_ChannelHotKey);
  // Closing empties the globals.
  delete vr_StopListen;
  delete vr_ChannelHotKey;
  EXPECT_EQ(vr_StopListen, nullptr);
  EXPECT_EQ(vr_ChannelHotKey, nullptr);
}

TEST_F(ChannelCommandTest, FriendsOnLineList) {
  TMarn_Form choice;
  vr_MarnForm = &choice;
  w.world.gameSet.FriendNames = {"Bob"};
  w.world.gameSet.FriendMarks = {""};
  w.world.gameSet.FriendIds = {"77"};
  w.world.AddPlayer(77, "Bob");
  Run(1009);
  EXPECT_TRUE(choice.FShown);
  choice.CloseChoice();
  vr_MarnForm = nullptr;
}

}  // namespace

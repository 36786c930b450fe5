// The crew windows of the ship control panel: the post window and its
// pop-up, the crew pop-up's time line, the invitation window's refusals,
// places and departure, and the ferry bar.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/settings.h"
#include "features/sea/allot_work.h"
#include "features/sea/boat_menu_temp.h"
#include "features/sea/ctrl_boat.h"
#include "features/sea/invit_man_get_on_ship.h"
#include "features/sea/worker_pop.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "support/own_value_messages.h"
#include "support/party_messages.h"
#include "support/payload_builder.h"
#include "support/ship_panel_world.h"
#include "ui/dlg_button.h"
#include "world/own/role.h"
#include "world/people/car.h"
#include "world/people/horse.h"
#include "world/people/man.h"
#include "world/people/player_manager.h"

namespace ship_crew_windows_test {

using vdtest::PayloadBuilder;
using vdtest::ShipPanelWorld;

constexpr int32_t kMe = ShipPanelWorld::kOwnId, kBo = ShipPanelWorld::kOtherId;

std::string Sea(uint8_t sub, const std::string& fields) {
  return std::string{static_cast<char>(0x9C), static_cast<char>(sub)} + fields;
}

class ShipCrewWindows : public ::testing::Test {
 protected:
  // The own man captains a hull of kind Hull with Bo aboard.
  void Captain(uint8_t hull = 3, const std::vector<vdtest::ShipPart>& parts = vdtest::StandardHull()) {
    ASSERT_TRUE(w.PutToSea(kMe, hull, parts));
    ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(18).Int(kBo)));
    w.Sent();
  }
  TMarn_AllotWork& PostWindow(uint8_t mode) {
    vr_AllotWork = new TMarn_AllotWork(mode);
    w.menus.RegisterForm(vr_AllotWork);
    vr_AllotWork->Fill();
    return *vr_AllotWork;
  }

  ShipPanelWorld w;
};

TEST_F(ShipCrewWindows, PostsOfferedChosenAndSent) {
  Captain();
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(18).Int(502)));
  TMarn_AllotWork& post = PostWindow(2);
  const std::vector<std::string> all = {GBK("第一桅杆"), GBK("第二桅杆"),   GBK("第一炮舱"), GBK("第二炮舱"),
                                        GBK("第三炮舱"), GBK("第一修复室"), GBK("待命")};
  EXPECT_EQ(post.FAllPosts, all);
  EXPECT_EQ(post.FFreePosts, all);
  // With all crew on standby, OK sends the captain's first mast, gun deck and repair room.
  EXPECT_EQ(post.AssignmentPayload(), Tvr_MsgSender::PackDWord(kMe) + '\1' + Tvr_MsgSender::PackDWord(kMe) + '\x0A' +
                                          Tvr_MsgSender::PackDWord(kMe) + '\x14');
  // Bo takes the first gun deck: another member's pop-up no longer offers it, standby stays.
  post.ChooseFor(2);
  post.PickPost(2);
  EXPECT_EQ(post.FChosen[2], GBK("第一炮舱"));
  post.ChooseFor(3);
  EXPECT_EQ(post.FFreePosts, (std::vector<std::string>{GBK("第一桅杆"), GBK("第二桅杆"), GBK("第二炮舱"),
                                                       GBK("第三炮舱"), GBK("第一修复室"), GBK("待命")}));
  post.PickPost(5);
  EXPECT_EQ(post.FChosen[3], GBK("待命"));
  EXPECT_EQ(post.FFreePosts.back(), GBK("待命"));
  EXPECT_EQ(post.AssignmentPayload(), Tvr_MsgSender::PackDWord(kBo) + '\x0A' + Tvr_MsgSender::PackDWord(kMe) + '\1' +
                                          Tvr_MsgSender::PackDWord(kMe) + '\x0B' + Tvr_MsgSender::PackDWord(kMe) +
                                          '\x14');
  post.Ok();
  EXPECT_EQ(w.Sent().size(), 1u);
  EXPECT_EQ(vr_AllotWork, nullptr) << "mode 2 closes on OK";
  // Post texts and codes both ways.
  for (uint8_t code : {1, 3, 10, 16, 20, 26})
    EXPECT_EQ(TMarn_AllotWork::PostCode(TMarn_AllotWork::PostText(code)), code);
  EXPECT_EQ(TMarn_AllotWork::PostCode(GBK("待命")), 0);
}

TEST_F(ShipCrewWindows, DepartureQuestionOfThePostWindow) {
  Captain();
  TMarn_AllotWork& post = PostWindow(1);
  post.Ok();
  ASSERT_EQ(w.Sent().size(), 1u);
  EXPECT_EQ(w.confirm.Prompt, GBK("确定要出海吗？"));
  w.confirm.OkClick();
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Sea(18, "\1")});
  EXPECT_EQ(vr_AllotWork, nullptr);
}

TEST_F(ShipCrewWindows, CrewPopUpTimeLineAndClicks) {
  EXPECT_EQ(TMarn_WorkerPop::TimeLine(2, 14, 6, 3), GBK("时辰： 3月 15日 午时 3刻"));
  EXPECT_EQ(TMarn_WorkerPop::TimeLine(10, 2, 0, 7), GBK("时辰：11月  3日 子时 7刻"));
  Captain();
  ASSERT_TRUE(w.AssignPosts({{kBo, 12}}));
  TMarn_WorkerPop& pop = *w.Panel().FWorkerPop;
  pop.FMode = 2;
  // Gun deck 3 is the third place: the left column's third row.
  EXPECT_EQ(pop.ManAt(pop.Left + 30, pop.Top + 15 + 40 + 5), kBo);
  EXPECT_EQ(pop.ManAt(pop.Left + 30, pop.Top + 15 + 5), 0) << "an empty place names nobody";
  pop.FMode = 5;
  EXPECT_EQ(pop.ManAt(pop.Left + 30, pop.Top + 20), 0) << "the captain is the own man";
}

TEST_F(ShipCrewWindows, InvitationRefusalOrderAndPlaces) {
  Tvr_Man& own = *w.men.MyRole;
  Tvr_Man& target = w.AddManAt(503, 310, 210, own.NowMap);
  Tvr_Player& ownPlayer = *w.players.PlayerOfId(kMe);
  Tvr_Player& targetPlayer = w.players.PlayerOfId(503) ? *w.players.PlayerOfId(503) : w.AddPlayer(503, "Cy");
  own.FPlayer = &ownPlayer;
  target.FPlayer = &targetPlayer;
  struct Row {
    const char* what;
    int32_t group;  // the leader of the target's group, 0 none
    bool horse, cart;
    uint8_t ownFigure, targetFigure;
    const char* refusal;
  };
  const Row rows[] = {
      {"party before horse", 9, true, false, 5, 5, "此人在组队状态不能上船"},
      {"a disbanded party is none", -9, false, false, 5, 5, ""},
      {"escort before horse", 0, true, true, 5, 5, "运镖不能上船"},
      {"horse", 0, true, false, 5, 5, "带马不能上船"},
      {"merchant may invite merchants", 0, false, false, 12, 140, ""},
      {"merchant only merchants", 0, false, false, 12, 5, "只能邀请商人"},
      {"no merchants for others", 0, false, false, 5, 18, "不能邀请商人"},
      {"plain players", 0, false, false, 5, 145 + 1, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // A group of r.group's leader through the party messages; below 0 it
    // is disbanded again (the target keeps its id).
    std::unique_ptr<vdtest::ScopedTravellingGroup> team;
    if (r.group != 0)
      team = std::make_unique<vdtest::ScopedTravellingGroup>(std::abs(r.group), std::vector<int32_t>{target.FId});
    if (r.group < 0) team->Disband();
    target.FHorse = r.horse ? std::make_unique<Tvr_Horse>(&target) : nullptr;
    target.FCart = r.cart ? std::make_unique<Tvr_Car>(&target) : nullptr;
    ownPlayer.FFigureCode = r.ownFigure;
    targetPlayer.FFigureCode = r.targetFigure;
    EXPECT_EQ(TMarn_InvitManGetOnShip::Refusal(own, target), platform::Utf8ToGbk(r.refusal));
  }
  const std::vector<std::pair<uint8_t, int32_t>> places = {{1, 0}, {2, 1}, {3, 3}, {4, 4},
                                                           {5, 6}, {6, 6}, {7, 1}, {8, 0}};
  for (const auto& [hull, n] : places) EXPECT_EQ(TMarn_InvitManGetOnShip::Capacity(hull), n) << int(hull);
}

TEST_F(ShipCrewWindows, InvitationFromTheSupplyAnswerAndAnEmptyDeparture) {
  // Hull 1 asks for the departure at once; others open the invitation window.
  ASSERT_TRUE(w.PutToSea(kMe, 1, {}));
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(33)));
  EXPECT_EQ(vr_InvitManGetOnShip, nullptr);
  EXPECT_EQ(w.confirm.IntTag, 927);
  w.confirm.CancelClick();
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Sea(18, "\2")});
  w.Panel().FHullKind = 5;
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(33)));
  ASSERT_NE(vr_InvitManGetOnShip, nullptr);
  EXPECT_EQ(vr_InvitManGetOnShip->FCapacity, 6);
  // Bo accepts and boards: listed twice; leaving takes one name away.
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(16).Int(kBo).Byte(1)));
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(18).Int(kBo)));
  EXPECT_EQ(vr_InvitManGetOnShip->FNames, (std::vector<std::string>{"Bo", "Bo"}));
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(19).Int(kBo)));
  EXPECT_EQ(vr_InvitManGetOnShip->FNames, std::vector<std::string>{"Bo"});
  // Cancel puts everybody off; OK on an empty list of a ship without posts sends only the departure.
  vr_InvitManGetOnShip->CancelClick();
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Sea(29, Tvr_MsgSender::PackDWord(kBo))});
  vr_InvitManGetOnShip->OkClick();
  w.confirm.OkClick();
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Sea(18, "\1")});
  EXPECT_EQ(vr_InvitManGetOnShip, nullptr);
}

TEST_F(ShipCrewWindows, FerryBarChannelAndPositionPopUp) {
  auto* bar = new TMarn_BoatMenuTemp();
  vr_BoatMenuTemp = bar;
  w.menus.RegisterForm(bar);
  struct Row {
    uint8_t ninth;
    int32_t from, to;
  };
  for (const Row& r : std::vector<Row>{{1, 7, 0}, {0, 6, 0}, {0, 3, 4}}) {
    vdtest::ReceiveGameMasterFlag(r.ninth);
    bar->FChannelButton->ChannelIndex = r.from;
    bar->FChannelButton->LeftButtonDown(0, 0, 0);
    EXPECT_EQ(bar->FChannelButton->ChannelIndex, r.to) << int(r.ninth) << " " << r.from;
  }
  EXPECT_EQ(w.controlBar.ChatChannelPosition, 4) << "the control bar follows";
  // The position pop-up: not after 300 ms, but at once on a later hover once 400 ms passed.
  w.Frame();
  w.menus.FMouseX = 510;
  w.menus.FMouseY = 485;
  bar->Paint(w.menus);
  w.Frames(15);
  bar->Paint(w.menus);
  EXPECT_NE(w.menus.FOpenPopup, bar->FPositionPop);
  w.menus.FMouseX = 10;
  w.Frames(10);
  bar->Paint(w.menus);
  w.menus.FMouseX = 510;
  bar->Paint(w.menus);
  EXPECT_EQ(w.menus.FOpenPopup, bar->FPositionPop);
  EXPECT_EQ(bar->FPositionPop->FMode, 7);
  // Its command buttons only show hints.
  bar->FCommandButtons[2]->LeftButtonDown(0, 0, 0);
  EXPECT_TRUE(w.Sent().empty());
  bar->Close();
  EXPECT_EQ(vr_BoatMenuTemp, nullptr);
}

}  // namespace ship_crew_windows_test

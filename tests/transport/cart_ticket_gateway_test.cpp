// The ticket office and the boarding of a public cart in the running client
// over TCP (loopback test gateway, headless host): the server runs a map
// event whose effect opens the counter of station 3, the player picks a
// line, a destination and a group ticket with the mouse and buys it
// (153/5); then, leading a travelling group, he clicks a standing cart,
// picks where to ride and boards with his follower (153/3). With the
// client's own tables the line list names its lines by number, and the
// destination lists of the counter and of the ride window their stops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "features/transport/cart.h"
#include "features/transport/cart_goal.h"
#include "features/transport/cart_manager.h"
#include "features/transport/cart_pops.h"
#include "features/transport/marn_cart_ticket.h"
#include "platform/code_page.h"
#include "support/archive_writer.h"
#include "support/cart_fixtures.h"
#include "support/cart_ticket_world.h"
#include "support/event_pack_writer.h"
#include "support/handler_messages.h"
#include "support/man_record_writer.h"
#include "support/object_list_writer.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "world/own/role.h"
#include "world/people/group.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

namespace cart_ticket_gateway_test {

using P = vdtest::PayloadBuilder;

class CartTicketGateway : public vdtest::ShellFixture {
 protected:
  // The player's click on a list row: the mouse comes over it for a frame,
  // then the left button goes down and up.
  void ClickRow(const TRect& r) {
    const int32_t x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
    Input(platform::InputKind::MouseMove, x, y);
    Frame();
    Input(platform::InputKind::MouseDown, x, y);
    Input(platform::InputKind::MouseUp, x, y);
    Frame();
  }
  // A drop-down or window button pressed; the list it opens shows next frame.
  void Press(Tvr_Button& b) {
    b.LeftButtonDown(0, 1, 1);
    Frame();
  }
  // The installation's tickets and line 1, and map 1000's effect 0 opening
  // the ticket office of station 3; in the world with money, the server
  // answers the map event with that effect and the counter opens.
  void OpenCounterOfStation3(vdtest::TestGateway& gw) {
    dir.WriteFile("share/Dat/Item3.dat", vdtest::ItemFile(vdtest::CartTicketItems()));
    vdtest::EventPackWriter events;
    events.Event(1, {}, {0});
    events.Effect(vdtest::EffNumberValue(27, 5, 3));
    dir.WriteFile("share/pic/EvtMrg3.Mrg", vdtest::ArchiveWriter().Add("1000", events.Build()).Build());
    dir.WriteFile("share/pic/NpcMrg3.Mrg",
                  vdtest::ArchiveWriter().Add("1000", vdtest::ObjectListWriter().Build()).Build());
    vdtest::CartLineOneGeometry::Make().WriteTo(demo.DataDir);
    EnterWorldOnMap1000(gw);
    ASSERT_FALSE(HasFatalFailure());
    gw.SendMessage(49, "");
    ASSERT_TRUE(FramesUntil([] { return vr_SceneCtrl->FWaitWorld == 0; }));
    vr_Role1->FMoney = 5000;
    gw.SendMessage(125, P().Int(0).Word(0).Bytes());
    ASSERT_TRUE(FramesUntil([] { return vr_MarnCartTicket && vr_MarnCartTicket->Visible; }));
  }
  // Run 1 of line 1 stands at station 2 (position 3 of the line); the own
  // man walks beside it and clicks it, and the ride window opens.
  void ClickRun101AtStation2(vdtest::TestGateway& gw) {
    gw.SendMessage(185, vdtest::CartStandingPayload({{101, 3, {}}}));
    ASSERT_TRUE(FramesUntil([] { return vr_CartManager->IndexOfCart(101) >= 0; }));
    TMarn_Cart& cart = *vr_CartManager->CartAt(vr_CartManager->IndexOfCart(101));
    vr_Mans->MyRole->MoveTo(cart.FX + 40, cart.FY + 40);
    Frame();
    const int32_t sx = cart.FX - vr_MapCtrl->FViewX;
    const int32_t sy = cart.FY - vr_MapCtrl->FViewY;
    Input(platform::InputKind::MouseMove, sx, sy - 20);
    Frame();
    // The cart under the mouse (the demo's sprites hold no cart picture to find it by).
    MenuHandler->FHoverObject = &cart;
    Input(platform::InputKind::MouseDown, sx, sy - 20);
    Input(platform::InputKind::MouseUp, sx, sy - 20);
    ASSERT_TRUE(FramesUntil([] { return vr_CartGoal && vr_CartGoal->Visible; }));
  }
};

TEST_F(CartTicketGateway, CounterPurchaseThenBoardingWithTheGroup) {
  vdtest::ScopedTransportNames names;
  vdtest::TestGateway gw;
  OpenCounterOfStation3(gw);
  ASSERT_FALSE(HasFatalFailure());
  TMarn_CartTicket& ticket = *vr_MarnCartTicket;
  EXPECT_EQ(ticket.FStationId, 3);
  EXPECT_EQ(MenuHandler->FModalForm, &ticket);

  // Line 2 (row 1), its second stop onwards (position 9), a group ticket.
  Press(*ticket.FLineDropButton);
  ClickRow(ticket.FLinePop->RowRect(1));
  ASSERT_EQ(ticket.FLinePop->FChosen, 1);
  Press(*ticket.FDestinationDropButton);
  ClickRow(ticket.FDestinationPop->RowRect(1));
  ASSERT_EQ(ticket.FDestinationPop->FChosen, 1);
  Press(*ticket.FPersonsDropButton);
  ClickRow(ticket.FPersonsPop->RowRect(1));
  ASSERT_EQ(ticket.FPrice, 2 * 7 * vdtest::kCartFares[1]);
  gw.TakeReceived();
  Press(*ticket.FBuyButton);
  EXPECT_EQ(AwaitRequests(gw, 153),
            std::vector<std::string>{P().Byte(153).Byte(5).Byte(2).Byte(7).Byte(9).Byte(7).Bytes()});
  ASSERT_TRUE(FramesUntil([] { return vr_MarnCartTicket == nullptr && MenuHandler->FModalForm == nullptr; }));

  // The own man leads a travelling group with Cat (79) and carries a group
  // ticket of line 1.
  vdtest::ManRecord cat;
  cat.x = 320;
  cat.y = 220;
  cat.name = "Cat";
  gw.SendMessage(97, vdtest::MenViewPayload({{79, 1000, cat}}));
  gw.SendMessage(42, P().Int(4711).Word(20).Raw("Blue").Bytes());
  gw.SendMessage(47, P().Byte(1).Int(79).Int(4711).Bytes());
  Tvr_Man& own = *vr_Mans->MyRole;
  ASSERT_TRUE(FramesUntil([&] { return own.FGroup && own.FGroup->FCount == 1; }));
  ASSERT_EQ(vr_Role1->AddBagItem(38001, vdtest::CartTicketValue(1, 7, 10), 3, 0), 1);

  ClickRun101AtStation2(gw);
  ASSERT_FALSE(HasFatalFailure());
  TMarn_CartGoal& goal = *vr_CartGoal;
  EXPECT_EQ(goal.FPosition, 3);

  // To position 5, the second destination.
  Press(*goal.FDropButton);
  ClickRow(goal.FDestinationPop->RowRect(1));
  ASSERT_EQ(goal.FDestinationPop->FChosen, 1);
  gw.TakeReceived();
  Press(*goal.FOkButton);
  EXPECT_EQ(AwaitRequests(gw, 153), std::vector<std::string>{P().Byte(153)
                                                                 .Byte(3)
                                                                 .Word(101)
                                                                 .Byte(2)
                                                                 .Word(38001)
                                                                 .Word(vdtest::CartTicketValue(1, 7, 10))
                                                                 .Byte(3)
                                                                 .Int(4711)
                                                                 .Int(79)
                                                                 .Bytes()});
  EXPECT_EQ(vr_CartManager->FBoardPending, 1);
  EXPECT_EQ(gw.BadFrames(), 0);
}

// The line names are game content the client does not know; the list the
// player picks a line from names each line by its number, and the row picked
// is the line bought.
TEST_F(CartTicketGateway, TheLineListNamesEachLineByItsNumber) {
  vdtest::TestGateway gw;
  OpenCounterOfStation3(gw);
  ASSERT_FALSE(HasFatalFailure());
  TMarn_CartTicket& ticket = *vr_MarnCartTicket;
  Press(*ticket.FLineDropButton);
  ASSERT_TRUE(ticket.FLinePop->Visible);
  EXPECT_EQ(ticket.FLinePop->FItems,
            (std::vector<std::string>{GBK("路线1"), GBK("路线2"), GBK("路线3"), GBK("路线4")}));
  ClickRow(ticket.FLinePop->RowRect(3));
  ASSERT_EQ(ticket.ChosenLine(), 4);
  Press(*ticket.FDestinationDropButton);
  ClickRow(ticket.FDestinationPop->RowRect(0));
  Press(*ticket.FPersonsDropButton);
  ClickRow(ticket.FPersonsPop->RowRect(0));
  gw.TakeReceived();
  Press(*ticket.FBuyButton);
  // Station 3 is position 9 of line 4; the next stop is 10.
  EXPECT_EQ(AwaitRequests(gw, 153),
            std::vector<std::string>{P().Byte(153).Byte(5).Byte(4).Byte(9).Byte(10).Byte(1).Bytes()});
  EXPECT_EQ(gw.BadFrames(), 0);
}

// The stop names are game content too; the destination lists name each stop
// by its number along the line ("站 点 N" on lines 1 and 2, with their blank),
// and the row picked is the stop the request names: at the counter, and in
// the ride window of a cart the player rides on a pass.
TEST_F(CartTicketGateway, TheDestinationListsNameEachStopByItsNumber) {
  vdtest::TestGateway gw;
  OpenCounterOfStation3(gw);
  ASSERT_FALSE(HasFatalFailure());
  TMarn_CartTicket& ticket = *vr_MarnCartTicket;
  // Line 4 at station 3 (position 9): stops 10..12 remain.
  Press(*ticket.FLineDropButton);
  ClickRow(ticket.FLinePop->RowRect(3));
  ASSERT_EQ(ticket.ChosenLine(), 4);
  Press(*ticket.FDestinationDropButton);
  ASSERT_TRUE(ticket.FDestinationPop->Visible);
  EXPECT_EQ(ticket.FDestinationNames, (std::vector<std::string>{GBK("站点10"), GBK("站点11"), GBK("站点12")}));
  ClickRow(ticket.FDestinationPop->RowRect(1));
  Press(*ticket.FPersonsDropButton);
  ClickRow(ticket.FPersonsPop->RowRect(0));
  gw.TakeReceived();
  Press(*ticket.FBuyButton);
  EXPECT_EQ(AwaitRequests(gw, 153),
            std::vector<std::string>{P().Byte(153).Byte(5).Byte(4).Byte(9).Byte(11).Byte(1).Bytes()});
  ASSERT_TRUE(FramesUntil([] { return vr_MarnCartTicket == nullptr && MenuHandler->FModalForm == nullptr; }));

  // With a ride pass the request names the stop picked; the cart stands at
  // position 3 of line 1.
  ASSERT_EQ(vr_Role1->AddBagItem(38101, 0, 2, 0), 1);
  ClickRun101AtStation2(gw);
  ASSERT_FALSE(HasFatalFailure());
  TMarn_CartGoal& goal = *vr_CartGoal;
  EXPECT_EQ(goal.FStopName, GBK("站 点 3"));
  Press(*goal.FDropButton);
  ASSERT_TRUE(goal.FDestinationPop->Visible);
  EXPECT_EQ(goal.FDestinationNames,
            (std::vector<std::string>{GBK("站 点 4"), GBK("站 点 5"), GBK("站 点 6"), GBK("站 点 7"), GBK("站 点 8"),
                                      GBK("站 点 9"), GBK("站 点 10")}));
  // Position 7, the fourth destination.
  ClickRow(goal.FDestinationPop->RowRect(3));
  ASSERT_EQ(goal.FDestinationPop->FChosen, 3);
  gw.TakeReceived();
  Press(*goal.FOkButton);
  EXPECT_EQ(
      AwaitRequests(gw, 153),
      std::vector<std::string>{P().Byte(153).Byte(1).Word(101).Byte(2).Word(38101).Word(0).Byte(2).Byte(7).Bytes()});
  EXPECT_EQ(gw.BadFrames(), 0);
}

// The player with a single ticket of line 1 asks to board run 101 at
// station 2: the ride window's first destination and OK send the request.
class CartBoardingGateway : public CartTicketGateway {
 protected:
  void WithTicket(vdtest::TestGateway& gw) {
    OpenCounterOfStation3(gw);
    ASSERT_FALSE(HasFatalFailure());
    Press(*vr_MarnCartTicket->FCancelButton);
    ASSERT_TRUE(FramesUntil([] { return vr_MarnCartTicket == nullptr && MenuHandler->FModalForm == nullptr; }));
    ASSERT_EQ(vr_Role1->AddBagItem(38001, vdtest::CartTicketValue(1, 1, 10), 3, 0), 1);
  }
  void AskToBoard(vdtest::TestGateway& gw) {
    ClickRun101AtStation2(gw);
    ASSERT_FALSE(HasFatalFailure());
    TMarn_CartGoal& goal = *vr_CartGoal;
    Press(*goal.FDropButton);
    ClickRow(goal.FDestinationPop->RowRect(0));
    gw.TakeReceived();
    Press(*goal.FOkButton);
    ASSERT_EQ(AwaitRequests(gw, 153).size(), 1u) << "the boarding request";
    ASSERT_TRUE(FramesUntil([] { return vr_CartGoal == nullptr && MenuHandler->FModalForm == nullptr; }));
  }
};

// Each refusal of the boarding request answers it: the next click on the
// cart opens the ride window again.
TEST_F(CartBoardingGateway, ARefusedBoardingLetsTheNextClickOpenTheRideWindow) {
  vdtest::TestGateway gw;
  WithTicket(gw);
  ASSERT_FALSE(HasFatalFailure());
  struct Row {
    uint8_t sub;
    const char* notice;
  };
  const Row rows[] = {{9, "上车失败"}, {8, "马车空位不足"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.sub);
    AskToBoard(gw);
    ASSERT_FALSE(HasFatalFailure());
    vr_NoteForm->FNotices.clear();
    gw.SendMessage(185, vdtest::CartNoticePayload(r.sub));
    const std::string notice = platform::Utf8ToGbk(r.notice);
    ASSERT_TRUE(
        FramesUntil([&] { return !vr_NoteForm->FNotices.empty() && vr_NoteForm->FNotices.back().Text == notice; }));
  }
  // The last refusal answered the request too: the click opens the window.
  ClickRun101AtStation2(gw);
  EXPECT_EQ(gw.BadFrames(), 0);
}

// The map changes before the server answers: the vehicle asked for is gone
// with the old map, and an answer about it boards nobody (the manager holds
// no such vehicle); the carts of the new map can be boarded.
TEST_F(CartBoardingGateway, AMapChangeEndsAPendingBoarding) {
  vdtest::TestGateway gw;
  WithTicket(gw);
  ASSERT_FALSE(HasFatalFailure());
  AskToBoard(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.SendMessage(8, vdtest::MapChangePayload(1000, 300, 200, 4));
  ASSERT_TRUE(FramesUntil([] { return vr_SceneCtrl->FWaitWorld == 1; }));
  gw.SendMessage(185, vdtest::CartBoardingPayload(101, {{4711, 1}}));
  gw.SendMessage(49, "");
  ASSERT_TRUE(FramesUntil([] { return vr_SceneCtrl->FWaitWorld == 0; }));
  ASSERT_EQ(vr_Role1->FGetOnCartID, 0);
  ClickRun101AtStation2(gw);
  EXPECT_EQ(gw.BadFrames(), 0);
}

}  // namespace cart_ticket_gateway_test

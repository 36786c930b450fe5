// The ticket office and the boarding of a public cart in the running client
// over TCP (loopback test gateway, headless host): the server runs a map
// event whose effect opens the counter of station 3, the player picks a
// line, a destination and a group ticket with the mouse and buys it
// (153/5); then, leading a travelling group, he clicks a standing cart,
// picks where to ride and boards with his follower (153/3).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "features/transport/cart.h"
#include "features/transport/cart_goal.h"
#include "features/transport/cart_manager.h"
#include "features/transport/cart_pops.h"
#include "features/transport/marn_cart_ticket.h"
#include "support/archive_writer.h"
#include "support/cart_fixtures.h"
#include "support/cart_ticket_world.h"
#include "support/event_pack_writer.h"
#include "support/man_record_writer.h"
#include "support/object_list_writer.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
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
};

TEST_F(CartTicketGateway, CounterPurchaseThenBoardingWithTheGroup) {
  dir.WriteFile("share/Dat/Item3.dat", vdtest::ItemFile(vdtest::CartTicketItems()));
  // Map 1000's effect 0 opens the ticket office of station 3.
  vdtest::EventPackWriter events;
  events.Event(1, {}, {0});
  events.Effect(vdtest::EffNumberValue(27, 5, 3));
  dir.WriteFile("share/pic/EvtMrg3.Mrg", vdtest::ArchiveWriter().Add("1000", events.Build()).Build());
  dir.WriteFile("share/pic/NpcMrg3.Mrg",
                vdtest::ArchiveWriter().Add("1000", vdtest::ObjectListWriter().Build()).Build());
  vdtest::CartLineOneGeometry::Make().WriteTo(demo.DataDir);
  vdtest::ScopedTransportNames names;
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.SendMessage(49, "");
  ASSERT_TRUE(FramesUntil([] { return vr_SceneCtrl->FWaitWorld == 0; }));
  vr_Role1->FMoney = 5000;

  // The server answers the map event with its effect list: the counter opens.
  gw.SendMessage(125, P().Int(0).Word(0).Bytes());
  ASSERT_TRUE(FramesUntil([] { return vr_MarnCartTicket && vr_MarnCartTicket->Visible; }));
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

  // Run 1 of line 1 stands at station 2 (position 3 of the line) beside him.
  gw.SendMessage(185, vdtest::CartStandingPayload({{101, 3, {}}}));
  ASSERT_TRUE(FramesUntil([] { return vr_CartManager->IndexOfCart(101) >= 0; }));
  TMarn_Cart& cart = *vr_CartManager->CartAt(vr_CartManager->IndexOfCart(101));
  own.MoveTo(cart.FX + 40, cart.FY + 40);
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

}  // namespace cart_ticket_gateway_test

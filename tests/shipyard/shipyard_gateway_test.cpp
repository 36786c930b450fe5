// The shipyard in the running client over the loopback gateway: the new
// hull and entering open the shipyard screen, the stock arrives, and the
// captain's drags from the stock onto the hull and from the hull back to the
// stock reach the server byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/sea/build_ship.h"
#include "features/sea/do_ship_item.h"
#include "features/sea/marn_build_stock.h"
#include "features/sea/sel_rebuild_ship.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "support/shipyard_world.h"
#include "ui/button.h"
#include "ui/ok_cancel_form.h"
#include "world/scene/scene_ctrl.h"

namespace shipyard_gateway_test {

using vdtest::PayloadBuilder;

class ShipyardGateway : public vdtest::ShellFixture {
 protected:
  // A press at one screen point and a release at another, a frame between.
  void DragOnScreen(const TRect& From, const TRect& To) {
    Input(platform::InputKind::MouseMove, From.Left + 20, From.Top + 20);
    Frame();
    Input(platform::InputKind::MouseDown, From.Left + 20, From.Top + 20);
    Frame();
    Input(platform::InputKind::MouseMove, To.Left + 20, To.Top + 20);
    Frame();
    Input(platform::InputKind::MouseUp, To.Left + 20, To.Top + 20);
    Frame();
  }
};

TEST_F(ShipyardGateway, TheCaptainsDragsReachTheServer) {
  vdtest::WriteShipyardData(dir, "share/");
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.TakeReceived();

  // The new hull makes the own man captain; entering opens the screen with the mast in slot 1.
  gw.SendMessage(186, PayloadBuilder().Byte(1).Byte(1));
  gw.SendMessage(186, PayloadBuilder().Byte(4).Byte(7).Byte(3).Byte(3).Raw("Ark").Byte(1).Byte(10).Byte(30));
  gw.SendMessage(186, vdtest::YardStockPayload({{30, 20}, {5, 50}}));
  ASSERT_TRUE(FramesUntil([] {
    return vr_BuildShip && vr_BuildStock && vr_SceneCtrl->FSceneKind == 5 && vr_BuildShip->Stock(1, 1).PartId == 30;
  }));
  EXPECT_EQ(vr_BuildShip->FCaptainId, 4711);

  // The rudder from stock cell 1 onto hull slot 10 (kind 3).
  DragOnScreen(TMarn_BuildShip::CellRect(1), TMarn_BuildShip::HullRect(10));
  EXPECT_EQ(AwaitRequests(gw, 156), std::vector<std::string>{vdtest::Bytes({156, 6, 7, 10, 30, 20})});
  gw.SendMessage(186, PayloadBuilder().Byte(11).Byte(10).Byte(30).Byte(20));
  ASSERT_TRUE(FramesUntil([] { return vr_BuildShip->Slot(10).PartId == 30 && vr_BuildShip->FDragState == 0; }));

  // The mast from hull slot 1 back onto the stock.
  DragOnScreen(TMarn_BuildShip::HullRect(1), TMarn_BuildShip::CellRect(2));
  EXPECT_EQ(AwaitRequests(gw, 156), std::vector<std::string>{vdtest::Bytes({156, 20, 7, 1})});

  // The building ends: the map comes back and the shipyard is gone.
  gw.SendMessage(186, PayloadBuilder().Byte(13).Byte(1));
  ASSERT_TRUE(FramesUntil([] { return !vr_BuildShip && !vr_BuildStock && vr_SceneCtrl->FSceneKind == 1; }));
}

// A player hired by Bo makes a mast in Bo's shipyard and leaves with it
// done; later he takes his own ship back for rebuilding and is the captain of
// that shipyard: his press on a free making position opens the making window.
TEST_F(ShipyardGateway, AHiredMakerIsTheCaptainOfHisOwnRebuildLater) {
  vdtest::WriteShipyardData(dir, "share/");
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.SendMessage(64, PayloadBuilder().Int(501).PlayerInfo("Bo", "", 1, 2, 0, 0, 0).Bytes());
  gw.SendMessage(186, PayloadBuilder().Byte(42).Int(50000));
  gw.TakeReceived();

  // Bo's offer for a mast (it needs nothing), accepted with the dialog's OK.
  gw.SendMessage(186, PayloadBuilder().Byte(2).Int(501).Byte(10).Int(300).Byte(4).Byte(9));
  ASSERT_TRUE(FramesUntil([] { return vr_ConfirmForm && vr_ConfirmForm->Visible; }));
  vr_ConfirmForm->OkButton->OnClick();
  EXPECT_EQ(AwaitRequests(gw, 156),
            std::vector<std::string>{vdtest::Bytes({156, 3}) +
                                     std::string(PayloadBuilder().Int(501).Byte(4).Byte(1).Byte(9))});
  // In Bo's shipyard he makes the mast at position 3 and leaves with it done.
  gw.SendMessage(186, PayloadBuilder().Byte(4).Byte(4).Byte(3).Byte(3).Raw("Bos"));
  gw.SendMessage(186, PayloadBuilder().Byte(7).Int(4711).Byte(3).Byte(10));
  ASSERT_TRUE(FramesUntil([] { return vr_BuildShip && vr_SceneCtrl->FSceneKind == 5; }));
  gw.SendMessage(186, PayloadBuilder().Byte(9).Int(4711).Byte(3).Byte(45));
  ASSERT_TRUE(FramesUntil([] { return vr_SceneCtrl->FSceneKind == 1 && !vr_BuildStock; }));

  // His own ship back for rebuilding: the list's first row, then the shipyard.
  gw.SendMessage(186, PayloadBuilder().Byte(14).Byte(3).Byte(3).Raw("Ark").Byte(0));
  ASSERT_TRUE(FramesUntil([] { return vr_SelReBuildShip && vr_SelReBuildShip->Visible; }));
  ClickAt(vr_SelReBuildShip->Left + 40, vr_SelReBuildShip->Top + 80 + 8);
  EXPECT_EQ(AwaitRequests(gw, 156), std::vector<std::string>{vdtest::Bytes({156, 10, 1})});
  gw.SendMessage(186, PayloadBuilder().Byte(4).Byte(5).Byte(3).Byte(3).Raw("Ark"));
  ASSERT_TRUE(FramesUntil([] { return vr_BuildShip && vr_BuildStock && vr_SceneCtrl->FSceneKind == 5; }));
  EXPECT_EQ(vr_BuildShip->FCaptainId, 4711);

  const TRect position = TMarn_BuildShip::PositionRect(1);
  ClickAt(position.Left + 20, position.Top + 20);
  EXPECT_NE(vr_DoShipItem, nullptr) << "the captain's making window opens";
}

}  // namespace shipyard_gateway_test

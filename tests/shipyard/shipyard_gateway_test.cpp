// The shipyard in the running client over the loopback gateway: the new
// hull and entering open the shipyard screen, the stock arrives, and the
// captain's drags from the stock onto the hull and from the hull back to the
// stock reach the server byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/sea/build_ship.h"
#include "features/sea/marn_build_stock.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "support/shipyard_world.h"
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

}  // namespace shipyard_gateway_test

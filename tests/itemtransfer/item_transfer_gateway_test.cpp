// The headquarters donation in the running client over TCP (loopback test
// gateway, headless host): the server's material totals open the transfer
// window, the player puts building materials on its cells and OK sends them.
#include <gtest/gtest.h>

#include "features/family/marn_item_form.h"
#include "support/demo_pictures.h"
#include "support/item_transfer_world.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "ui/button.h"
#include "world/own/role.h"

namespace item_transfer_gateway_test {

class ItemTransferGatewayTest : public vdtest::ShellFixture {};

TEST_F(ItemTransferGatewayTest, MaterialsOnTheCellsAreDonatedWithOk) {
  vdtest::TestGateway gw;
  vdtest::WriteGameWindowPictures(demo.DataDir);
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(vr_Role1, nullptr);
  vdtest::PutInRoleBag(*vr_Role1, 4, {{44015, 2, 7}, {30000}, {44001, 0, 1}});
  gw.TakeReceived();

  gw.SendMessage(180, vdtest::PayloadBuilder().Byte(4).Int(500).Int(600).Int(700).Int(800).Bytes());
  ASSERT_TRUE(FramesUntil([] { return vr_MarnItemForm != nullptr && vr_MarnItemForm->Visible; }));
  TMarn_ItemForm& form = *vr_MarnItemForm;
  EXPECT_EQ(form.FMode, TMarn_ItemForm::kHqDonationMode);
  EXPECT_EQ(form.FHeldTotals[2], 700);
  auto cell = [&](int32_t column) {
    const TRect r = form.FListCells[static_cast<size_t>(column)]->ScreenRect();
    return TPoint{r.Left + 18, r.Top + 18};
  };
  // 44015 and 44001 go on the first two cells; the goods are refused.
  ClickAt(cell(0).X, cell(0).Y);
  ClickAt(cell(1).X, cell(1).Y);
  ClickAt(cell(2).X, cell(2).Y);
  EXPECT_EQ(form.PutOnCell(0, 0)->FItemId, 44015);
  EXPECT_EQ(form.PutOnCell(0, 1)->FItemId, 44001);
  EXPECT_EQ(form.FDonatedTotals[2], 200);
  for (int i = 0; i < 50; ++i) Frame();
  const TRect ok = form.FOkButton->ScreenRect();
  ClickAt((ok.Left + ok.Right) / 2, (ok.Top + ok.Bottom) / 2);
  const auto requests = AwaitRequests(gw, 147);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0],
            vdtest::PayloadBuilder().Byte(147).Byte(2).Word(44015).Word(2).Byte(7).Word(44001).Word(0).Byte(1).Bytes());
  EXPECT_FALSE(form.PutOnCell(0, 0)->Filled());
}

}  // namespace item_transfer_gateway_test

// A wedding booked in the running client over TCP (loopback test gateway,
// headless host): the server's booking list opens the table, the player
// picks a free slot, confirms the deposit and presses OK; the booking
// reaches the server byte-exact and the server's confirmation takes the
// deposit and opens the gift choice.
#include <gtest/gtest.h>

#include "features/family/marn_wedding_forms.h"
#include "support/demo_pictures.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "support/wedding_world.h"
#include "ui/button.h"
#include "ui/ok_cancel_form.h"
#include "world/own/role.h"

namespace wedding_gateway_test {

class WeddingGatewayTest : public vdtest::ShellFixture {
 protected:
  void ClickOn(const Tvr_GrBasic& control) {
    const TRect r = control.ScreenRect();
    ClickAt((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
};

TEST_F(WeddingGatewayTest, ABookedSlotReachesTheServerAndTheDepositIsTaken) {
  vdtest::TestGateway gw;
  vdtest::WriteGameWindowPictures(demo.DataDir);
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(vr_Role1, nullptr);
  gw.TakeReceived();

  const int32_t base = vdtest::WeddingTime(4, 28, 40);
  gw.SendMessage(174, vdtest::BookingsPayload(1, base, {{2, vdtest::WeddingRecord(0, "Bob")}}));
  ASSERT_TRUE(FramesUntil([] { return vr_BookWedding != nullptr && vr_BookWedding->Visible; }));
  TMarn_BookWedding& book = *vr_BookWedding;
  EXPECT_EQ(book.FSlotNames[0][1], "Bob");
  // Day 2, slot 0 is free whatever the game's hour.
  ClickAt(book.Left + 104 + 72 * 2 + 30, book.Top + 124 + 20);
  ASSERT_TRUE(FramesUntil([] { return vr_ConfirmForm && vr_ConfirmForm->Visible; }));
  ClickOn(*vr_ConfirmForm->OkButton);
  ASSERT_TRUE(FramesUntil([&] { return book.FNewDay == 2; }));
  EXPECT_EQ(book.FSlotNames[2][0], "Hero");
  ClickOn(*book.FOkButton);
  const auto requests = AwaitRequests(gw, 138);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0], vdtest::PayloadBuilder().Byte(138).Byte(2).Int(base + 96 * 2).Bytes());
  ASSERT_TRUE(FramesUntil([] { return vr_BookWedding == nullptr; }));

  vr_Role1->FMoney = 5000;
  gw.SendMessage(174, vdtest::PayloadBuilder().Byte(2).Word(1).Bytes());
  ASSERT_TRUE(FramesUntil([] { return vr_WedGift != nullptr && vr_WedGift->Visible; }));
  EXPECT_EQ(vr_Role1->FMoney, 3000u);
  EXPECT_EQ(vr_WedGift->FMode, 1);
}

}  // namespace wedding_gateway_test

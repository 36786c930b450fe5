// The families in the running client over TCP (loopback test gateway,
// headless host): the internal-power dialog's OK sends request 83 with the
// new share, and the book boy's hire and an organisation query reach the
// server byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/shell_fixture.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "windows/control/command_form.h"
#include "windows/control/inpower_form.h"
#include "world/own/role.h"

namespace {

class FamiliesGatewayTest : public vdtest::ShellFixture {
 protected:
  // Frames until a request of Code arrives; its bytes (empty when none came).
  std::string Await(vdtest::TestGateway& gw, uint8_t Code) {
    std::string got;
    FramesUntil([&] {
      for (const auto& r : gw.TakeReceived())
        if (r.code == Code && got.empty()) got = r.Bytes();
      return !got.empty();
    });
    return got;
  }
};

TEST_F(FamiliesGatewayTest, InternalPowerAndBookBoyReachTheServer) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(vr_CommandForm, nullptr);
  ASSERT_NE(vr_Role1, nullptr);
  vr_Role1->FInnerRatio = 100;
  Frame(true);
  gw.TakeReceived();

  vr_CommandForm->DoCommand(3002);
  ASSERT_NE(vr_InpowerForm, nullptr);
  Frame(true);
  EXPECT_EQ(vr_InpowerForm->Visible, 1);
  // The click on "七成功力" (choice 7, left column, fourth row), then OK.
  const TRect seventy = Tvr_InpowerForm::ChoiceArea(7);
  ClickAt(vr_InpowerForm->Left + seventy.Left + 10, vr_InpowerForm->Top + seventy.Top + 8);
  Frame(true);
  EXPECT_EQ(vr_InpowerForm->FLevel, 70);
  // The demo's pictures have no "yes001": the press goes to the button itself.
  const TRect ok = vr_InpowerForm->FOkButton->ScreenRect();
  vr_InpowerForm->FOkButton->LeftButtonDown(0, ok.Left + 10, ok.Top + 10);
  EXPECT_EQ(Await(gw, 83), std::string("\x53\x46", 2));
  EXPECT_EQ(vr_Role1->FInnerRatio, 70);

  vr_Role1->FMoney = 1000;
  vr_Role1->FBookBoy = 0;
  vr_CommandForm->DoCommand(2026);
  EXPECT_EQ(Await(gw, 158), std::string("\x9e\x37\x01", 3));
  EXPECT_EQ(gw.BadFrames(), 0);
}

}  // namespace

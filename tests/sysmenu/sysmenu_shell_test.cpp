// The reincarnation window in the running client: the server's message opens
// it, the player's values go back over the wire, the server's result closes it.
#include <gtest/gtest.h>

#include "support/shell_fixture.h"
#include "support/test_gateway.h"
#include "windows/control/sys_button.h"
#include "windows/control/vq_transmigration.h"

namespace {

class SysMenuShellTest : public vdtest::ShellFixture {};

TEST_F(SysMenuShellTest, TheServerOpensTheReincarnationWindowAndTheValuesGoBack) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  for (Tvr_SysButton* b : vr_SysButtons) {
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->Visible);
  }
  gw.TakeReceived();
  // Type 7 with one point to place.
  gw.SendMessage(176, std::string{13, 30, 30, 30, 30, 30, 30, 30});
  ASSERT_TRUE(FramesUntil([] { return vr_Transmigration && vr_Transmigration->Visible; }));
  EXPECT_EQ(vr_Transmigration->FType, 7);
  vr_Transmigration->Increase(2);
  vr_Transmigration->Confirm();
  std::vector<std::string> sent;
  ASSERT_TRUE(FramesUntil([&] {
    for (const auto& r : gw.TakeReceived())
      if (r.code == 141) sent.push_back(r.Bytes());
    return !sent.empty();
  }));
  EXPECT_EQ(sent[0], std::string("\x8D\x1E\x1E\x1F\x1E\x1E\x1E\x1E\x06", 9));
  EXPECT_NE(vr_Transmigration, nullptr) << "open until the server answers";
  gw.SendMessage(176, std::string{14, 3});
  ASSERT_TRUE(FramesUntil([] { return vr_Transmigration == nullptr; }));
}

}  // namespace

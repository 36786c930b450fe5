// A PK command in the running client over TCP (loopback test gateway,
// headless host): the command arms the attack pick, the click on another
// player asks the question, and its OK sends the battle request, which
// reaches the server byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/client/qm.h"
#include "net/msg_sender.h"
#include "support/request_pattern.h"
#include "support/shell_fixture.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "windows/control/command_form.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/map_ctrl.h"

namespace {

class PkGatewayTest : public vdtest::ShellFixture {};

TEST_F(PkGatewayTest, PkPickAndOkSendTheBattleRequest) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(vr_CommandForm, nullptr);
  ASSERT_NE(vr_Mans->MyRole, nullptr);
  ASSERT_NE(QM, nullptr);
  // Another player beside the own man (300, 200).
  Tvr_Man& other = *vr_Mans->ManAt(vr_Mans->AddMan(7001));
  if (!other.FPlayer && vr_PlayerManager) other.FPlayer = vr_PlayerManager->PlayerAt(vr_PlayerManager->AddPlayer(7001));
  other.SetX(340);
  other.SetY(200);
  other.NowMap = 1000;
  gw.TakeReceived();

  vr_CommandForm->DoCommand(2000);
  ASSERT_EQ(vr_Cursor->Kind, 10) << "the attack pick is armed";
  ASSERT_NE(vr_ConfirmForm, nullptr);
  const auto clickOnHim = [&other] {
    MenuHandler->FHoverObject = &other;
    vr_Cursor->PickPending = 0;
    vr_Cursor->ClickAction(1, 0, 340 - vr_MapCtrl->FViewX, 200 - vr_MapCtrl->FViewY);
    MenuHandler->FHoverObject = nullptr;
  };
  // Without Ctrl the PK cursor does not attack a player: no question.
  vr_ConfirmForm->IntTag = -1;
  clickOnHim();
  Frame();
  EXPECT_EQ(vr_ConfirmForm->IntTag, -1) << "a plain click asks nothing";
  EXPECT_FALSE(vr_ConfirmForm->Visible);
  // The pick is still armed; Ctrl held turns the cursor into the player attack.
  vr_CommandForm->DoCommand(2000);
  Key(17, 4);  // Ctrl down, with its own shift bit
  Frame();
  ASSERT_EQ(vr_Cursor->Kind, 2) << "Ctrl held: the player attack";
  clickOnHim();
  EXPECT_EQ(vr_ConfirmForm->IntTag, 7001);
  Frame(true);
  for (const auto& r : gw.TakeReceived()) EXPECT_NE(r.code, 48) << "nothing before the answer";

  vr_ConfirmForm->OkClick();
  const int32_t serial = vr_MsgSender->GetSerial();
  const TQM& q = *QM;
  const std::string want = vdtest::P()
                               .Byte(48)
                               .DWord(7001)
                               .Byte(1)
                               .Byte(1)
                               .Byte(1)
                               .Byte(q.FReqKind)
                               .Byte(0)
                               .Byte(1)
                               .DWord(static_cast<uint32_t>(q.FBattleMap))
                               .DWord(static_cast<uint32_t>(q.FReqSeed))
                               .Word(0)
                               .Word(0)
                               .Serial()
                               .Check()
                               .Build(serial);
  std::vector<std::string> battle;
  ASSERT_TRUE(FramesUntil([&] {
    for (const auto& r : gw.TakeReceived())
      if (r.code == 48) battle.push_back(r.Bytes());
    return !battle.empty();
  }));
  ASSERT_EQ(battle.size(), 1u);
  EXPECT_EQ(battle[0], want);
  EXPECT_EQ(gw.BadFrames(), 0);
}

// The running client's cursor finds the man under the mouse: an item aimed
// at another player reaches the server with his id, one aimed at the own
// man sends nothing.
TEST_F(PkGatewayTest, AnItemAimedAtAnotherPlayerNamesHim) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  Tvr_Man& other = *vr_Mans->ManAt(vr_Mans->AddMan(7001));
  other.SetX(340);
  other.SetY(200);
  other.NowMap = 1000;
  gw.TakeReceived();
  const auto aimAt = [](Tvr_Man& Man) {
    vr_Cursor->ItemId = 65000;  // no item record: durability 0
    vr_Cursor->SetKind(71);
    vr_Cursor->StartTargetPick(nullptr);
    vr_Cursor->PickPending = 0;
    MenuHandler->FHoverObject = &Man;
    vr_Cursor->ClickAction(0, 0, Man.GetX() - vr_MapCtrl->FViewX, Man.GetY() - vr_MapCtrl->FViewY);
    MenuHandler->FHoverObject = nullptr;
  };
  aimAt(*vr_Mans->MyRole);
  aimAt(other);
  const std::string want = vdtest::P().Byte(152).Byte(150).Byte(18).Byte(0).Byte(0).DWord(7001).Build();
  EXPECT_EQ(AwaitRequests(gw, 152), std::vector<std::string>{want});
  EXPECT_EQ(gw.BadFrames(), 0);
}

}  // namespace

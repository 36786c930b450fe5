// The teaching of martial arts and the safe-deposit box in the running
// client over the loopback gateway: the server's teaching list reaches the
// master's window, the master sets a level and confirms, and the teaching
// requests arrive byte for byte; a box offer is answered with the typed code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/kf_manager.h"
#include "features/professions/tolv_apply_strong_box.h"
#include "features/professions/wu_gon_train.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/shell_fixture.h"
#include "ui/marn_memo.h"
#include "world/own/role.h"

namespace teaching_gateway_test {

using TeachingGateway = vdtest::ShellFixture;
using vdtest::RequestPattern;

TEST_F(TeachingGateway, TheMasterConfirmsHisListAndTheBoxTakesItsCode) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.TakeReceived();
  ASSERT_NE(vr_KFManager, nullptr);
  vr_Role1->SetMyFactionId(3);
  vr_Role1->FBasicSkills[0].Level = 40;

  gw.SendMessage(185, vdtest::PayloadBuilder().Byte(12).Word(8001).Word(20));
  ASSERT_TRUE(FramesUntil([] { return vr_WuGonTrain && vr_KFManager->FTeachTable.Loaded == 1; }));
  Ttolv_WuGonTrain& w = *vr_WuGonTrain;
  w.ShowTeachList();
  Frame();
  // The first teaching row, then 30 in the level prompt.
  ClickAt(w.Left + 400, w.Top + 205);
  Type("30");
  Key(13);
  Frame();
  ASSERT_EQ(vr_KFManager->FTeachTable.Entries[0].Level, 30);
  w.FMemo->Lines = {"hi"};
  w.Confirm();
  EXPECT_EQ(AwaitRequests(gw, 0x99, 2),
            (std::vector<std::string>{RequestPattern().Byte(0x99).Byte(12).Word(8001).Word(30).Build(),
                                      RequestPattern().Byte(0x99).Byte(13).Raw("hi").Build()}));

  // The box offer with enough money: the typed code goes out behind its length.
  vr_Role1->FMoney = 3000000;
  gw.SendMessage(185, vdtest::PayloadBuilder().Byte(34));
  ASSERT_TRUE(FramesUntil([] { return vr_ApplyStrongBox != nullptr; }));
  Type("4321");
  Key(13);
  EXPECT_EQ(AwaitRequests(gw, 0x99),
            std::vector<std::string>{RequestPattern().Byte(0x99).Byte(36).Byte(4).Raw("4321").Build()});
  EXPECT_EQ(vr_ApplyStrongBox, nullptr);
  EXPECT_EQ(gw.BadFrames(), 0);
}

}  // namespace teaching_gateway_test

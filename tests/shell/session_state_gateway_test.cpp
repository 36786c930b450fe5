// What one session leaves behind, in the running client over TCP (loopback
// test gateway, headless host): a money button the player drags is found in
// its file where he left it; the tables the event messages fill start empty
// at the next login.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/stage_ctrl.h"
#include "features/events/mbq_key_king.h"
#include "features/events/zad_tables.h"
#include "net/commute.h"
#include "platform/host.h"
#include "support/archive_writer.h"
#include "support/gameset_writers.h"
#include "support/login_replies.h"
#include "support/menu_pic_writer.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "support/zad_fixtures.h"
#include "ui/gr_basic.h"
#include "world/own/role.h"

namespace session_state_gateway {

using SessionStateGateway = vdtest::ShellFixture;
using vdtest::Bytes;
using vdtest::PayloadBuilder;

// A weapon record of Size bytes whose key (item) is Item, owned by Owner.
std::string WeaponRecord(size_t Size, uint16_t Item, int32_t Owner) {
  return PayloadBuilder().Word(Item).Int(Owner).Fill(Size - 6, 0).Bytes();
}

TEST_F(SessionStateGateway, ADraggedMoneyButtonIsSavedWhereThePlayerLeftIt) {
  // The buttons' pictures (two frames of 44 x 44), without which the mouse
  // finds no button.
  dir.WriteFile("share/pic/menu10.mrg", vdtest::ArchiveWriter()
                                            .Add("Btn211", vdtest::SolidMenuPic(88, 44, 0xFFFF))
                                            .Add("Btn212", vdtest::SolidMenuPic(88, 44, 0xFFFF))
                                            .Build());
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  Tvr_GrBasic* button = vr_StageCtrl->MoneyButtons[0];
  ASSERT_NE(button, nullptr);
  const std::string file = "share/prlfile/MoneyBtn4711.prl";
  // The first game stage wrote the buttons' first places.
  EXPECT_EQ(dir.ReadFile(file), vdtest::MoneyButtonFile({{660, 5}, {710, 5}}));

  Input(platform::InputKind::MouseMove, 682, 27);
  Frame();
  Input(platform::InputKind::MouseDown, 682, 27);
  Input(platform::InputKind::MouseMove, 400, 300);
  Frame();
  Input(platform::InputKind::MouseUp, 400, 300);
  Frame();
  EXPECT_EQ(button->Left, 378);
  EXPECT_EQ(button->Top, 278);
  EXPECT_EQ(dir.ReadFile(file), vdtest::MoneyButtonFile({{378, 278}, {710, 5}}));
}

// The server moves the player to another server, whose login answer starts a
// new session: what the first server's event messages filled is gone.
TEST_F(SessionStateGateway, ANewLoginEmptiesTheTablesTheSessionsMessagesFill) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());

  gw.SendMessage(50, PayloadBuilder().Byte(57).Word(1).Raw(vdtest::ZadLobbyRecord(9101, "North(1)", "Alpha", 3, 16)));
  gw.SendMessage(50, PayloadBuilder().Byte(59).Word(1).Raw(vdtest::ZadRankRecord(1, "N", 1, "Ann", 5, 2)));
  gw.SendMessage(50, PayloadBuilder().Byte(63).Word(3).Word(0).ShortText("Lord").Fill(4, 0));
  gw.SendMessage(50, PayloadBuilder().Byte(74).Raw(WeaponRecord(24, 900, 4711)));
  gw.SendMessage(50, PayloadBuilder().Byte(105).Raw(WeaponRecord(25, 700, 4711)));
  gw.SendMessage(50, PayloadBuilder().Byte(38).Int(77).Word(3));
  gw.SendMessage(
      50, PayloadBuilder().Byte(120).Word(7).Int(1).Int(2).Int(40).ShortText("Ann").Fill(13, 0).ShortText("S1").Fill(
              10, 0));
  ASSERT_TRUE(FramesUntil([] { return KeyKingRanking[0].Values[2] == 40; }));
  ASSERT_NE(ZADEntryOfGame(9101), 0);
  EXPECT_TRUE(ZADRankTable[0].InUse());
  EXPECT_EQ(ZADServerTables.Title(3, 101), "Lord");
  EXPECT_NE(vr_StageCtrl->AttributeWeaponTable[0], (std::array<uint8_t, 24>{}));
  EXPECT_EQ(vr_StageCtrl->AttributeWeaponValue(1), 900);
  EXPECT_NE(vr_StageCtrl->AncientWeaponTable[0], (std::array<uint8_t, 25>{}));
  EXPECT_EQ(vr_StageCtrl->AncientWeaponValue(1), 700);
  EXPECT_EQ(vr_Role1->KillBoard[0].ManId, 77);

  // The other server's gateway listens on the same address.
  vdtest::TestGateway second;
  second.TakeOverSession(Bytes({1, 2, 3, 4}));
  vr_StageCtrl->GatewayPort = second.Port();
  gw.SendMessage(50, PayloadBuilder().Byte(67).Int(31337).Raw("127.0.0.1").Bytes());
  ASSERT_TRUE(FramesUntil([] { return vr_StageCtrl->SwitchPending; }));
  EXPECT_TRUE(gw.WaitClientClosed());
  ASSERT_TRUE(FramesUntil([this] { return form->SecondServerLoginDone; }));
  ASSERT_TRUE(second.Accept());
  bool asked = false;
  ASSERT_TRUE(FramesUntil([&] {
    Frame(true);
    for (const auto& r : second.TakeReceived()) asked = asked || r.code == 1;
    return asked;
  }));
  // Until the answer the first session's rows stay.
  EXPECT_NE(ZADEntryOfGame(9101), 0);

  second.SendHandshake(
      Bytes({5, 6, 7, 8}),
      vdtest::LoginForEntry("Hero", "login", std::array<uint8_t, 7>{10, 11, 12, 13, 14, 15, 16}, 4711, 1));
  ASSERT_TRUE(FramesUntil([] { return ZADEntryOfGame(9101) == 0; }));
  EXPECT_FALSE(ZADRankTable[0].InUse());
  EXPECT_EQ(ZADServerTables.Title(3, 101), "");
  EXPECT_EQ(vr_StageCtrl->AttributeWeaponTable[0], (std::array<uint8_t, 24>{}));
  EXPECT_EQ(vr_StageCtrl->AttributeWeaponValue(1), 0);
  EXPECT_EQ(vr_StageCtrl->AncientWeaponTable[0], (std::array<uint8_t, 25>{}));
  EXPECT_EQ(vr_StageCtrl->AncientWeaponValue(1), 0);
  EXPECT_EQ(KeyKingRanking[0].Values[2], 0);
  EXPECT_EQ(KeyKingRanking[0].PlayerName.str(), "");
  ASSERT_NE(vr_Role1, nullptr);
  EXPECT_EQ(vr_Role1->KillBoard[0].ManId, 0) << "the faction battle's kill board";
}

}  // namespace session_state_gateway

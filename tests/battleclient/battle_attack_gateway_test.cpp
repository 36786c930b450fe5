// The own attack in the running client over the loopback gateway: the click
// on the enemy sends 215, the server's action message plays the effect, the
// hit report 216 names the enemy, and the server's life update lowers its
// life and shows the loss in the men's digit pictures; once the blow that
// kills it decides the battle, the command bar stays down over the results.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/client/my_image.h"
#include "battle/engine/qm_fight.h"
#include "resources/plain_pic.h"
#include "support/archive_writer.h"
#include "support/battle_roster_world.h"
#include "support/effect_writer.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/shell_fixture.h"
#include "world/scene/scene_ctrl.h"

namespace battle_attack_gateway {

class BattleAttackGateway : public vdtest::ShellFixture {};

// The serial a request carries at byte Offset (code byte first).
int32_t SerialAt(const std::string& Request, size_t Offset) {
  uint32_t v = 0;
  for (size_t k = 0; k < 4 && Offset + k < Request.size(); ++k)
    v |= static_cast<uint32_t>(static_cast<uint8_t>(Request[Offset + k])) << (8 * k);
  return static_cast<int32_t>(v);
}

// The colour of every digit strip: found nowhere else on the battle screen.
constexpr uint16_t kDigitColour = 0xF81F;

bool DigitPicturesDrawn() {
  const Tvr_PlainPic& back = BattleBackPicture();
  for (int32_t y = 0; y < back.Height; ++y)
    for (int32_t x = 0; x < back.Width; ++x)
      if (back.PixelAt(x, y) == kDigitColour) return true;
  return false;
}

TEST_F(BattleAttackGateway, AnAttackGoesOutPlaysAndIsReportedAndTheLifeFollows) {
  // The men's fourteen flash sprites, the digit strips of the battle numbers
  // (shown as pictures: the option's default).
  vdtest::ArchiveWriter flash;
  for (int n = 1; n <= 14; ++n) flash.Add(std::to_string(609 + n), vdtest::Sprite8(15, 180, kDigitColour));
  dir.WriteFile("share/pic/FlashPic01.mrg", flash.Build());
  vdtest::TestGateway gw;
  EnterBattleOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  TQM_Fight& fight = *QMFight;
  Human& own = fight.PlayerTable[0];

  vdtest::PlaceOwnOnOpenGround(fight, 40, 40);
  own.SpeedDivisor = 10;
  constexpr int32_t kEnemyId = 100'020'001;
  Human& enemy = fight.NpcTable[0];
  enemy.TypeId = 20001;
  enemy.ManId = kEnemyId;
  enemy.OwnerIndex = -1;
  vdtest::StandOnCell(fight, enemy, 40, 41, 2);
  fight.RecountFighters();
  fight.CountPlayersByCamp();
  fight.RebuildFighterList();
  ASSERT_TRUE(FramesUntil([&] { return fight.OwnFighterReady(); }, 200));

  // The plain attack on the enemy beside the own fighter.
  fight.Command.PointedCommand = 2;
  fight.RunSelectedCommand(true);
  ASSERT_EQ(fight.CellRecord(40, 41).ReachMark2, 1) << "the enemy is in reach";
  const BattleCellRecord& c = fight.CellRecord(40, 41);
  const int32_t x = c.BaseX + fight.ViewX + 48, y = c.BaseY + fight.ViewY + 16;
  fight.MouseMoveOnView(x, y);
  fight.ClickBattleView(x, y, 0);
  fight.MouseUpOnView();
  // The server answers with the action as it shows it to every client.
  const std::string action = vdtest::PayloadBuilder()
                                 .Int(4711)
                                 .Byte(2)
                                 .Byte(2)
                                 .Int(own.ActionId)
                                 .Byte(0)
                                 .Byte(40)
                                 .Byte(41)
                                 .Byte(40)
                                 .Byte(41)
                                 .Byte(own.Facing)
                                 .Bytes();
  gw.SendMessage(215, action);
  const std::vector<std::string> attack = AwaitRequests(gw, 215, 1, 20);
  ASSERT_EQ(attack.size(), 1u);
  EXPECT_EQ(attack[0], vdtest::P()
                           .Byte(215)
                           .DWord(4711)
                           .Byte(2)
                           .Byte(2)
                           .DWord(static_cast<uint32_t>(own.ActionId))
                           .Byte(own.EffectKind & 0xFF)
                           .Byte(40)
                           .Byte(41)
                           .Byte(40)
                           .Byte(41)
                           .Byte(own.Facing)
                           .Word(0)
                           .Word(0)
                           .Byte(0)
                           .Serial()
                           .Word(static_cast<uint16_t>(own.ActionLevel))
                           .Check()
                           .Build(SerialAt(attack[0], 22)));

  const std::vector<std::string> report = AwaitRequests(gw, 216, 1, 100);
  ASSERT_EQ(report.size(), 1u) << "the effect ended and was reported";
  EXPECT_EQ(report[0], vdtest::P()
                           .Byte(216)
                           .DWord(4711)
                           .Byte(1)
                           .DWord(static_cast<uint32_t>(kEnemyId))
                           .Serial()
                           .Check()
                           .Build(SerialAt(report[0], 10)));

  EXPECT_FALSE(DigitPicturesDrawn());
  gw.SendMessage(216, vdtest::PayloadBuilder().Byte(0).Int(kEnemyId).Int(64).Bytes());
  ASSERT_TRUE(FramesUntil([&] { return enemy.Life == 64; }, 50));
  EXPECT_TRUE(enemy.TrailInput == 36 || std::find(enemy.Trail.begin(), enemy.Trail.end(), 36) != enemy.Trail.end())
      << "the loss goes into the hit history";
  EXPECT_NE(enemy.ReactionCounter, 0) << "the hurt reaction runs";
  EXPECT_TRUE(FramesUntil(DigitPicturesDrawn, 50)) << "the loss rises in the digit pictures";

  // A second attack; the server's blow that kills the enemy decides the
  // battle, the own fighter grows ready again while the results show, and
  // the bar stays down.
  ASSERT_TRUE(FramesUntil([&] { return fight.OwnFighterReady(); }, 300));
  fight.Command.PointedCommand = 2;
  fight.RunSelectedCommand(true);
  ASSERT_EQ(fight.Command.CommandBarShown, 0) << "the bar is down while the player aims";
  // The view has centred on the own fighter since: the enemy's cell is
  // where the view now shows it.
  const int32_t x2 = c.BaseX + fight.ViewX + 48, y2 = c.BaseY + fight.ViewY + 16;
  fight.MouseMoveOnView(x2, y2);
  fight.ClickBattleView(x2, y2, 0);
  fight.MouseUpOnView();
  ASSERT_EQ(AwaitRequests(gw, 215, 1, 20).size(), 1u);
  gw.SendMessage(215, action);
  ASSERT_EQ(AwaitRequests(gw, 216, 1, 100).size(), 1u);
  gw.SendMessage(216, vdtest::PayloadBuilder().Byte(0).Int(kEnemyId).Int(0).Bytes());
  ASSERT_TRUE(FramesUntil([&] { return fight.EndCode != 0; }, 100));
  ASSERT_TRUE(FramesUntil([&] { return fight.OwnFighterReady() && fight.AutoActWanted != 0; }, 300))
      << "the own fighter asks for the bar";
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(fight.Command.CommandBarShown, 0);
  EXPECT_NE(fight.EndCode, 0);
}

}  // namespace battle_attack_gateway

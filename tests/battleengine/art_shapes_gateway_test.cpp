// The range shape of a martial art in the running client over the loopback
// gateway: the shape is the kind byte of the art's effect entry in the effect
// archives. The player arms the art with the command bar's art button and aims
// at the enemy beside him: the marks show the art's area (a line-shaped art
// only toward the aimed cell, a cross-shaped art the arm behind him too);
// request 215 carries the shape and the hit report names every enemy in the
// area, a creature of several cells as soon as the area covers one of its
// cells, which then lights up.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "data/npc_table.h"
#include "support/battle_roster_world.h"
#include "support/battle_state_builder.h"
#include "support/data_writers.h"
#include "support/effect_writer.h"
#include "support/handler_messages.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/scene_writer.h"
#include "support/shell_fixture.h"
#include "support/state_block_writer.h"
#include "world/scene/scene_ctrl.h"

namespace art_shapes_gateway {

using vdtest::PayloadBuilder;

constexpr int32_t kOwnId = 4711;
constexpr int32_t kAhead = 100'100'001;   // beside the own fighter, where he aims (NPC slot 1)
constexpr int32_t kAcross = 100'200'002;  // beside him on the other side (NPC slot 2)
// A two-by-two creature (shape 4) whose anchor stands below the cell behind
// the own fighter: only its upper body cell lies on the cross's back arm.
constexpr uint16_t kBigType = 20002;
constexpr int32_t kBig = 100'300'000 + kBigType;  // NPC slot 3
constexpr uint8_t kRow = 20, kCol = 20;
constexpr uint16_t kLineArt = 4087, kCrossArt = 4088;

class ArtShapesGateway : public vdtest::ShellFixture {
 protected:
  void SetUp() override {
    WriteOpenBattleGround();
    // The two arts' effects (their first stage): kind 1 draws a line, kind 2
    // a cross.
    vdtest::KFArchiveSet set;
    set.Add("share\\dat\\KKF.dat", std::to_string(kLineArt * 100 + 1),
            vdtest::EffectEntryBytes(vdtest::OnePictureEffect(1, 0, 2, "501", 8, 8)))
        .Add("share\\dat\\KKF.dat", std::to_string(kCrossArt * 100 + 1),
             vdtest::EffectEntryBytes(vdtest::OnePictureEffect(2, 0, 2, "501", 8, 8)))
        .Add("share\\pic\\KongFu.mrg", "501", vdtest::Sprite8(8, 8, 0x0841));
    set.WriteTo(dir);
    ShellFixture::SetUp();
  }

  // The own man knows the art at level 10 and has put it into his bare-hand
  // art slot (slot 11), and has inner force, as his state gives them.
  static vdtest::StatusBlockWriter KnowsArt(uint16_t Art) {
    return vdtest::StatusBlockWriter()
        .Int(17, 500)
        .Int(21, 500)
        .Word(184 + 2 * 11, Art)
        .Byte(317, 1)
        .Word(319, 10)
        .Word(325, Art);
  }

  // Enters the battle with the two enemies beside the own fighter, arms the
  // art from the bar and clicks the enemy ahead; returns request 215.
  std::string ArmAndStrike(vdtest::TestGateway& gw, uint16_t Art) {
    EnterWorldOnMap1000(gw, vdtest::FullStateTail{}, KnowsArt(Art));
    if (::testing::Test::HasFatalFailure()) return {};
    EnterBattleField(gw);
    if (::testing::Test::HasFatalFailure() || !QMFight) return {};
    TQM_Fight& fight = *QMFight;
    std::vector<vdtest::RosterRecord> roster{{.id = kOwnId, .camp = 1, .row = kRow, .col = kCol, .life = 100}};
    roster.insert(roster.end(), enemies.begin(), enemies.end());
    gw.SendMessage(220, vdtest::RosterPayload(roster));
    PayloadBuilder speeds;
    speeds.Word(static_cast<uint16_t>(roster.size())).Int(kOwnId).Byte(10).Byte(3);
    for (const vdtest::RosterRecord& e : enemies) speeds.Int(e.id).Byte(60).Byte(2);
    gw.SendMessage(213, speeds.Bytes());
    EXPECT_TRUE(FramesUntil([&] { return fight.OwnFighterReady() && fight.Command.CommandBarShown == 1; }, 300));
    for (int i = 0; i < 3; ++i) Frame();

    // The art button lists the one art, so it arms it at once.
    const TableStructure& arts = fight.CommandBar[3];
    EXPECT_EQ(arts.Enabled, 1);
    EXPECT_EQ(arts.SkillCount, 1);
    EXPECT_EQ(arts.Skills[1].ArtId, Art);
    ClickAt(arts.ButtonX + 24, arts.ButtonY + 24);
    EXPECT_EQ(fight.Command.CommandMode, 3);
    EXPECT_EQ(fight.PlayerTable[0].ActionId, Art * 100 + 1) << "the art is armed";

    gw.TakeReceived();
    const BattleCellRecord& c = fight.CellRecord(kRow, kCol + 1);
    const int32_t x = c.BaseX + fight.ViewX + 48, y = c.BaseY + fight.ViewY + 16;
    // Aimed at the enemy ahead, the marks show the art's area.
    Input(platform::InputKind::MouseMove, x, y);
    Frame();
    behindMarked = fight.CellRecord(kRow, kCol - 1).ReachMark3;
    aheadMarked = fight.CellRecord(kRow, kCol + 1).ReachMark3;
    for (int32_t i = 0; i < fight.MergedCount; ++i)
      if (fight.MergedTable[static_cast<size_t>(i)].ManId == kBig) {
        bigUnderCursor = fight.MergedTable[static_cast<size_t>(i)].UnderCursor;
        bigColour = QM->FighterColorCode(0, i);
      }
    ClickAt(x, y);
    const std::vector<std::string> sent = AwaitRequests(gw, 215, 1, 20);
    return sent.empty() ? std::string() : sent[0];
  }

  uint8_t behindMarked = 0, aheadMarked = 0;
  // The creature as the drawing saw it while the player aimed.
  uint8_t bigUnderCursor = 1;
  int32_t bigColour = -1;
  // The enemies of the roster besides the own fighter.
  std::vector<vdtest::RosterRecord> enemies{{.id = kAhead, .camp = 2, .row = kRow, .col = kCol + 1, .life = 100},
                                            {.id = kAcross, .camp = 2, .row = kRow, .col = kCol - 1, .life = 100}};

  // The server shows the action as the client asked it; the hit report's
  // fighters.
  std::vector<int32_t> HitReport(vdtest::TestGateway& gw, const std::string& Request) {
    gw.SendMessage(215, Request.substr(1, 16));
    const std::vector<std::string> report = AwaitRequests(gw, 216, 1, 100);
    if (report.empty() || report[0].size() < 6) return {};
    std::vector<int32_t> ids;
    const std::string& r = report[0];
    const size_t count = static_cast<uint8_t>(r[5]);
    for (size_t i = 0; i < count && 6 + 4 * i + 4 <= r.size(); ++i) {
      uint32_t v = 0;
      for (size_t k = 0; k < 4; ++k) v |= static_cast<uint32_t>(static_cast<uint8_t>(r[6 + 4 * i + k])) << (8 * k);
      ids.push_back(static_cast<int32_t>(v));
    }
    std::sort(ids.begin(), ids.end());
    return ids;
  }
};

TEST_F(ArtShapesGateway, ALineShapedArtHitsOnlyTheLineTowardTheAim) {
  vdtest::TestGateway gw;
  const std::string sent = ArmAndStrike(gw, kLineArt);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_GE(sent.size(), 17u) << "the art goes out";
  EXPECT_EQ(sent.substr(0, 6), PayloadBuilder().Byte(215).Int(kOwnId).Byte(3).Bytes()) << "the art command";
  EXPECT_EQ(sent.substr(7, 4), PayloadBuilder().Int(kLineArt * 100 + 1).Bytes()) << "the art's action";
  EXPECT_EQ(static_cast<uint8_t>(sent[11]), 1) << "its shape: the line";
  EXPECT_EQ(aheadMarked, 1);
  EXPECT_EQ(behindMarked, 0) << "the line runs toward the aim only";
  EXPECT_EQ(HitReport(gw, sent), (std::vector<int32_t>{kAhead}));
}

TEST_F(ArtShapesGateway, ACrossShapedArtHitsBothArmsOfTheCross) {
  vdtest::TestGateway gw;
  const std::string sent = ArmAndStrike(gw, kCrossArt);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_GE(sent.size(), 17u) << "the art goes out";
  EXPECT_EQ(static_cast<uint8_t>(sent[11]), 2) << "its shape: the cross";
  EXPECT_EQ(aheadMarked, 1);
  EXPECT_EQ(behindMarked, 1) << "the cross's other arm";
  EXPECT_EQ(HitReport(gw, sent), (std::vector<int32_t>{kAhead, kAcross})) << "every fighter in the area";
}

TEST_F(ArtShapesGateway, ACreatureOfSeveralCellsIsHitAndLitWhenTheAreaCoversOneOfItsCells) {
  NpcRecord big = vdtest::MakeNpc(kBigType, "big");
  big.Bytes47[7] = 40;  // shape 4: two by two cells
  big.Dword37 = 100;
  dir.WriteFile("share/dat/Npc3.Dat", vdtest::NpcFile({vdtest::MakeNpc(1, "demo"), big}));
  enemies = {{.id = kAhead, .camp = 2, .row = kRow, .col = kCol + 1, .life = 100},
             {.id = kBig, .camp = 2, .row = kRow + 1, .col = kCol - 1, .life = 100}};
  vdtest::TestGateway gw;
  const std::string sent = ArmAndStrike(gw, kCrossArt);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_GE(sent.size(), 17u) << "the art goes out";
  EXPECT_EQ(behindMarked, 1) << "the back arm covers the creature's upper cell";
  EXPECT_EQ(QMFight->CellRecord(kRow + 1, kCol - 1).ReachMark3, 0) << "but not its anchor";
  EXPECT_EQ(bigUnderCursor, 0) << "the cursor is on the enemy ahead";
  EXPECT_EQ(bigColour, 8) << "the creature lights up";
  EXPECT_EQ(HitReport(gw, sent), (std::vector<int32_t>{kAhead, kBig}));
}

}  // namespace art_shapes_gateway

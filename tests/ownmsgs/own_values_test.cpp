// The own character's values, skills and slots, the school leaving, the
// size-up phrases, the game clock and the tick counter over the real
// dispatcher.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "net/protocol_profile.h"
#include "platform/code_page.h"
#include "support/own_msgs_world.h"
#include "support/payload_builder.h"
#include "ui/now_time.h"
#include "world/people/hunter.h"
#include "world/people/hunter_manager.h"
#include "world/scene/scene_ctrl.h"

namespace own_values_test {

using vdtest::Bytes;
using vdtest::PayloadBuilder;

// Each test gets its own OwnMsgsWorld, since gtest builds a new fixture per TEST_F. Role values,
// notices and sent requests therefore never carry over from one test to the next.
class OwnValues : public ::testing::Test {
 protected:
  vdtest::OwnMsgsWorld w;
};

TEST_F(OwnValues, FlaggedAttributesAreReadSignedOrUnsigned) {
  // Flag 1: the four bytes unsigned; flag 0: signed.
  const std::string p = PayloadBuilder().Byte(23).Byte(1).DWord(500).Byte(24).Byte(0).Int(321).Bytes();
  ASSERT_TRUE(w.Send(123, p));
  EXPECT_EQ(w.role.FMaxQi, 500);
  EXPECT_EQ(w.role.FQi, 321);
  // An entry cut short changes nothing, not even the entries before it.
  EXPECT_FALSE(w.Send(123, PayloadBuilder().Byte(23).Byte(0).Int(9).Byte(24).Byte(0).Bytes()));
  EXPECT_EQ(w.role.FMaxQi, 500);
}

TEST_F(OwnValues, SlotTablesAndTheCommandSkillsOfARunningBattle) {
  // An entry of code 114 is a tag byte, an index byte, a zero byte and a four-byte value. The 'U'
  // entry with index 3 lands in FArtSlots[3], and the 'Z' entry behind it does not make the
  // message fail.
  ASSERT_TRUE(
      w.Send(114, PayloadBuilder().Byte('U').Byte(3).Byte(0).Int(4410).Byte('Z').Byte(0).Byte(0).Int(1).Bytes()));
  EXPECT_EQ(w.role.FArtSlots[3], 4410);
  // The battle starts between the two messages, so the second one takes the path for a running
  // battle; it must still store the slot as before.
  TQM_Fight& f = w.StartBattle();
  ASSERT_TRUE(w.Send(114, PayloadBuilder().Byte('U').Byte(4).Byte(0).Int(4411).Bytes()));
  EXPECT_EQ(w.role.FArtSlots[4], 4411);
  EXPECT_EQ(f.OwnActed, 1) << "the command lists were rebuilt";
}

TEST_F(OwnValues, SkillValuesGoToTheirTables) {
  ASSERT_TRUE(w.Send(118, PayloadBuilder().Byte(100).Byte(2).Byte(1).Byte(0).Int(77).Bytes()));
  EXPECT_EQ(w.role.FBasicSkills[2].Level, 77);
}

TEST_F(OwnValues, SkillListRowsByPayloadLength) {
  struct Row {
    size_t entries;
    size_t extra;
    uint8_t count;
  };
  // 12 bytes: one entry, the last 4 ignored; more than 50 entries: 50 kept.
  const Row rows[] = {{0, 0, 0}, {1, 4, 1}, {3, 0, 3}, {50, 7, 50}, {53, 0, 50}};
  for (const Row& r : rows) {
    // Filling the list with nines first lets a row that the handler left untouched show up as 9
    // instead of the expected 0.
    w.role.FSkills.fill(LearnedSkillEntry{9, 9, 9, 9});
    PayloadBuilder b;
    // An entry takes 8 bytes, so 50 entries and 7 extra bytes make 407 bytes, and 407 / 8 still
    // gives 50 entries.
    for (size_t i = 0; i < r.entries; ++i)
      b.Word(static_cast<uint16_t>(1000 + i)).Word(static_cast<uint16_t>(i + 1)).Int(static_cast<int32_t>(10 * i));
    b.Fill(r.extra, 0xEE);
    ASSERT_TRUE(w.Send(170, b.Bytes())) << r.entries;
    EXPECT_EQ(w.role.FSkillCount, r.count) << r.entries;
    if (r.count > 0) {
      // The last kept row tells which end of a long list is dropped: for 53 entries, row 49 holds
      // id 1049 and level 50, so the first 50 stay and the last three go.
      EXPECT_EQ(w.role.FSkills[r.count - 1].SkillId, 1000 + r.count - 1);
      EXPECT_EQ(w.role.FSkills[r.count - 1].Level, r.count);
    }
    if (r.count < 50) {
      EXPECT_EQ(w.role.FSkills[r.count].SkillId, 0) << "the rest of the list is cleared";
    }
  }
}

TEST_F(OwnValues, SkillSwitchTellsAFailureButStoresAnyway) {
  // The slot starts with a different skill, so the first switch is a real change and stays silent.
  // The second message finds 4401 already there, which is what brings up the failure notice.
  w.role.FArtSlots[2] = 4400;
  ASSERT_TRUE(w.Send(110, PayloadBuilder().Byte(2).Word(4401).Bytes()));
  EXPECT_EQ(w.role.FArtSlots[2], 4401);
  EXPECT_TRUE(w.Notices().empty());
  ASSERT_TRUE(w.Send(110, PayloadBuilder().Byte(2).Word(4401).Bytes()));
  ASSERT_EQ(w.Notices().size(), 1u);
  EXPECT_EQ(w.Notices()[0], GBK("武功切换失败, 请稍候再试"));
  EXPECT_EQ(w.role.FArtSlots[2], 4401);
  EXPECT_FALSE(w.Send(110, PayloadBuilder().Byte(15).Word(1).Bytes())) << "slot outside the table";
}

TEST_F(OwnValues, SizeUpPhrasesByResult) {
  // The name has to be set before sending, because the phrases for results 1, 2, 3 and 6 are put
  // together with it.
  w.panel->FPlayerName = GBK("阿甲");
  struct Row {
    uint8_t result;
    std::string text;
  };
  const Row rows[] = {
      {1, GBK("阿甲") + GBK(" 简直就是不堪一击!")},
      {2, GBK("你赤手空拳就可以打败 ") + GBK("阿甲") + GBK(" 这种对手")},
      {3, GBK("嘿嘿! 这下看 ") + GBK("阿甲") + GBK(" 要往哪里跑?")},
      {6, GBK("阿甲") + GBK(" 看起来跟你旗鼓相当")},
      {7, GBK("你需要些运气才能打败这样的敌人...")},
      {9, GBK("你为什么不干脆先帮自己挖好坟墓呢?")},
  };
  for (const Row& r : rows) {
    ASSERT_TRUE(w.Send(117, Bytes({r.result})));
    EXPECT_EQ(w.LastNotice(), r.text) << int(r.result);
  }
  // Results 0 and 10 lie on either side of the tested ones; they must be refused without adding a
  // notice.
  const size_t shown = w.Notices().size();
  EXPECT_FALSE(w.Send(117, Bytes({0})));
  EXPECT_FALSE(w.Send(117, Bytes({10})));
  EXPECT_EQ(w.Notices().size(), shown);
}

TEST_F(OwnValues, LeavingTheSchool) {
  w.SetOwnSchool(12);
  w.role.FBasicSkills[0].Level = 100;
  w.role.FOwnSectFlag = 1;
  ASSERT_TRUE(w.Send(124, Bytes({3})));
  EXPECT_EQ(w.role.FBasicSkills[0].Level, 80) << "four fifths";
  EXPECT_EQ(w.role.FOwnSectFlag, 0);
  EXPECT_EQ(w.ownPlayer.FSchoolId, 12) << "result 3 keeps the school";
  ASSERT_TRUE(w.Send(124, Bytes({2})));
  EXPECT_EQ(w.LastNotice(), GBK("无法背叛门派"));
  ASSERT_TRUE(w.Send(124, Bytes({1})));
  // Result 3 already brought the level down to 80, so 40 is half of what was left; another cut to
  // four fifths would give 64. Result 1 comes last because it also clears the school, which the
  // check after result 3 still needs.
  EXPECT_EQ(w.role.FBasicSkills[0].Level, 40);
  EXPECT_EQ(w.ownPlayer.FSchoolId, 0);
  EXPECT_TRUE(w.ownPlayer.FSchoolName.empty());
  EXPECT_EQ(w.LastNotice(), GBK("你已经脱离门派"));
}

TEST_F(OwnValues, TimedUpdateSetsTheInnerForceOfKnownPlayers) {
  Tvr_Player& p = w.AddPlayer(6001, "P");
  // After the sub-code come pairs of player id and value. Nobody has id 7777, and its pair is
  // passed over without failing the message.
  ASSERT_TRUE(w.Send(138, PayloadBuilder().Byte(3).Int(6001).Int(850).Int(7777).Int(5).Bytes()));
  EXPECT_EQ(p.FQiMax, 850);
  // Sub-code 2 is a recovery step: food and water drop by 4 for a
  // character with combat experience; 1 a wear step; others nothing.
  w.role.FSatiety = 10;
  // Thirst starts below the step of 4, so 3 - 4 must stop at 0 and not go negative, while satiety
  // goes from 10 to 6.
  w.role.FThirst = 3;
  w.role.FCombatExp = 200;
  ASSERT_TRUE(w.Send(138, Bytes({2})));
  EXPECT_EQ(w.role.FSatiety, 6);
  EXPECT_EQ(w.role.FThirst, 0);
  ASSERT_TRUE(w.Send(138, Bytes({1})));
  ASSERT_TRUE(w.Send(138, Bytes({9})));
  EXPECT_EQ(w.role.FSatiety, 6);
}

TEST_F(OwnValues, GameClockAndPlayTime) {
  // A creature chasing someone calms down when the clock is set.
  Tvr_HunterManager hunters;
  // The handler reaches the creatures through this global. It points to a local object here, so it
  // is set back to null before the test ends.
  vr_HunterManager = &hunters;
  Tvr_Hunter& chaser = *hunters.HunterAt(hunters.AddHunter(4, 0, 39100));
  chaser.FState = 4;
  ASSERT_TRUE(w.Send(51, PayloadBuilder().Int(34560 + 2880 + 96 + 4).Int(4321).Bytes()));
  EXPECT_EQ(chaser.FState, 0);
  vr_HunterManager = nullptr;
  EXPECT_EQ(w.stage.FPlayTime, 4321);
  EXPECT_EQ(vr_GameTime, 34560 + 2880 + 96 + 4);
  // The message needs both the clock and the play time; four bytes alone are refused.
  EXPECT_FALSE(w.Send(51, PayloadBuilder().Int(1).Bytes()));
}

TEST_F(OwnValues, TheTickCounterCountsOnTheFrameClock) {
  ASSERT_TRUE(w.Send(137, PayloadBuilder().Byte(1).Int(100).Bytes()));
  // Three whole intervals pass and the extra 10 ms do not complete a fourth, so the counter goes
  // from 100 to 103.
  w.ui.Advance(protocol::kTickCounterIntervalMs * 3 + 10);
  // Sent() hands over the requests and empties the list, so this call drops earlier ones and the
  // next check sees only the answer to sub-code 2.
  w.Sent();
  ASSERT_TRUE(w.Send(137, Bytes({2})));
  EXPECT_EQ(w.Sent(), std::vector<std::string>{PayloadBuilder().Byte(26).Int(103).Bytes()});
  ASSERT_TRUE(w.Send(137, Bytes({3})));
  EXPECT_TRUE(w.Sent().empty());
}

}  // namespace own_values_test

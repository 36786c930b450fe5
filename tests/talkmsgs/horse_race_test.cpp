// Message 169's horse race: the line-up into the own race table (NPC racers
// as the two fixed figures), the entry fee, sprints of the own man, the
// standings notices and the other racers' positions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/contest_tables.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/talk_msgs_world.h"
#include "world/own/role.h"
#include "world/people/man.h"

namespace talkmsgs_horse {

using vdtest::Bytes;
using vdtest::PayloadBuilder;
using Lines = std::vector<std::string>;

// Drives message 169's race sub-codes through a test world and checks the role's race fields, the
// men's speeds and the notices. A line-up (81) fills HorseRaceTable; later speed changes (84) of
// the own man are judged against his entry there, so the sprint test sends the line-up first.
// Standings (85) and positions (86) need no line-up. SetUp puts the own man 500 and the man 600 on
// the map, and each test gets a new world.
struct Racer {
  int32_t id;
  uint8_t speed, lane;
};

// Packs six bytes per racer, a 4-byte id, speed and lane, with no count in front.
std::string LineUp(const std::vector<Racer>& racers) {
  PayloadBuilder b;
  for (const Racer& r : racers) b.Int(r.id).Byte(r.speed).Byte(r.lane);
  return b.Bytes();
}

class HorseRace : public ::testing::Test {
 protected:
  void SetUp() override {
    own = &w.PlaceOwn(500, 100, 100);
    own->SetName(GBK("骑手"));
    other = &w.AddManAt(600, 300, 300);
    w.players.PlayerOfId(600)->SetName(GBK("对手"));
  }
  // Lanes run 1 to 7 in list order. Ids 500 and 600 stand on the map, 700 and 601 do not, and the
  // three ids from 100000000 up end as NPC figures.
  std::vector<Racer> Field() {
    return {{500, 5, 1}, {600, 4, 2}, {100000000, 3, 3}, {123456789, 6, 4},
            {700, 2, 5}, {601, 2, 6}, {999999999, 1, 7}};
  }
  vdtest::TalkMsgsWorld w;
  Tvr_Man* own = nullptr;
  Tvr_Man* other = nullptr;
};

TEST_F(HorseRace, TheLineUpFillsTheTableAndTakesTheFeeOnlyFromThreeHundredUp) {
  // 299 lies one below the fee of 300 and stays whole, though the line-up is still accepted; 300
  // pays down to 0.
  const struct { uint32_t before, after; } fees[] = {{299, 299}, {300, 0}, {1000, 700}};
  for (const auto& fee : fees) {
    SCOPED_TRACE(fee.before);
    w.role.FMoney = fee.before;
    w.role.FRaceSpread = 99;
    EXPECT_TRUE(w.Send169(81, LineUp(Field())));
    EXPECT_EQ(w.role.FMoney, fee.after);
  }
  // A reference, so the checks after the table is cleared further down read the new contents.
  const auto& t = w.role.HorseRaceTable;
  EXPECT_EQ(t[0].Id, 500);
  // Lanes are stored one lower than sent: 1 becomes 0 here, and 4 becomes 3 below.
  EXPECT_EQ(t[0].Lane, 0);
  EXPECT_EQ(t[1].Id, 600);
  EXPECT_EQ(t[1].Speed, 4);
  EXPECT_EQ(t[2].Id, 100020708);
  EXPECT_EQ(t[3].Id, 100020709);
  EXPECT_EQ(t[3].Speed, 6);
  EXPECT_EQ(t[3].Lane, 3);
  // Men not on the map leave their entries as they were.
  EXPECT_EQ(t[4].Id, 0);
  // The seventh racer keeps index 6 although entries 4 and 5 were skipped; gaps are not closed up.
  EXPECT_EQ(t[6].Id, 100020708);
  EXPECT_EQ(w.role.FRacers[3], 100020709);
  EXPECT_EQ(w.role.FRacePhase, 1);
  EXPECT_EQ(w.role.FRaceSpread, 0);
  EXPECT_EQ(other->GetSpeed(), 4 * 14 - 20);

  // A lane of 0 ends the line-up; the entries before it stay.
  w.role.HorseRaceTable = {};
  std::vector<Racer> bad = Field();
  bad[2].lane = 0;
  w.role.FMoney = 500;
  // The failing third record also keeps the fee from being taken, so the 500 stay whole.
  EXPECT_FALSE(w.Send169(81, LineUp(bad)));
  EXPECT_EQ(t[1].Id, 600);
  EXPECT_EQ(t[2].Id, 0);
  EXPECT_EQ(w.role.FMoney, 500u);
}

TEST_F(HorseRace, SprintsOfTheOwnManCompareWithHisLineUpSpeed) {
  EXPECT_TRUE(w.Send169(81, LineUp(Field())));
  EXPECT_TRUE(w.Send169(82, Bytes({1})));
  EXPECT_EQ(w.role.FSprintCount, 1);
  EXPECT_TRUE(w.Send169(83, Bytes({4})));
  EXPECT_EQ(w.role.FRaceStart, 4);
  EXPECT_TRUE(w.role.FRaceRunning);
  EXPECT_EQ(w.role.FRaceShown, 1);

  // The line-up gave the own man speed 5: an equal 5 or a lower 4 reads as normal speed, and only
  // 7 is a sprint.
  const struct {
    uint8_t speed;
    uint8_t sprinting;
    std::string notice;
  } rows[] = {{5, 0, GBK("骑手恢复一般速度")}, {7, 1, GBK("骑手加速冲刺")}, {4, 0, GBK("骑手恢复一般速度")}};
  for (const auto& row : rows) {
    SCOPED_TRACE(int{row.speed});
    w.ClearNotices();
    // Set back to 1 for each row, so that a sprint visibly uses it up (1 to 0) and normal speed
    // leaves it.
    w.role.FSprintCount = 1;
    EXPECT_TRUE(w.Send169(84, PayloadBuilder().Int(500).Byte(row.speed).Bytes()));
    EXPECT_EQ(w.role.FSprinting, row.sprinting);
    EXPECT_EQ(w.role.FSprintCount, row.sprinting ? 0 : 1);
    EXPECT_EQ(w.Notices(), Lines{row.notice});
    // Speed 5 gives 5 * 14 - 20 = 50, 7 gives 78 and 4 gives 36.
    EXPECT_EQ(own->GetSpeed(), row.speed < 3 ? 20 : row.speed * 14 - 20);
    // The table keeps the line-up speed.
    EXPECT_EQ(w.role.HorseRaceTable[0].Speed, 5);
  }
  // Without a line-up entry of his own the change counts as a sprint.
  w.role.HorseRaceTable = {};
  w.ClearNotices();
  EXPECT_TRUE(w.Send169(84, PayloadBuilder().Int(500).Byte(1).Bytes()));
  EXPECT_EQ(w.Notices(), Lines{GBK("骑手加速冲刺")});
  // NPC racers and men off the map: nothing.
  w.ClearNotices();
  EXPECT_TRUE(w.Send169(84, PayloadBuilder().Int(100020708).Byte(9).Bytes()));
  EXPECT_TRUE(w.Send169(84, PayloadBuilder().Int(777).Byte(9).Bytes()));
  EXPECT_TRUE(w.Notices().empty());
  // Another player's speed is applied (9 * 14 - 20 = 106), but only the own man's change is
  // announced.
  EXPECT_TRUE(w.Send169(84, PayloadBuilder().Int(600).Byte(9).Bytes()));
  EXPECT_EQ(other->GetSpeed(), 9 * 14 - 20);
  EXPECT_TRUE(w.Notices().empty());
}

TEST_F(HorseRace, StandingsNameNpcsByTheirPlaceAndTheOwnRankUpToSeven) {
  const std::string role2 = NpcContestRoles()[1].Name;
  // An NPC id in second place takes the name of role index 1, whichever id it is; 42 is no known
  // player and leaves its place blank. Rank 7 is the last one announced, rank 8 adds no
  // highlighted notice.
  const struct {
    int32_t first, second, third;
    uint8_t rank;
    Lines normal, highlighted;
  } rows[] = {
      {600, 100020708, 42, 3, {GBK("赛马目前领先名次: 1.对手 2.") + role2 + " 3."}, {GBK("您目前排名第三")}},
      {600, 123456789, 600, 8, {GBK("赛马目前领先名次: 1.对手 2.") + role2 + GBK(" 3.对手")}, {}},
      {42, 100020708, 42, 7, {GBK("赛马目前领先名次: 1. 2.") + role2 + " 3."}, {GBK("您目前排名第七")}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(int{row.rank});
    w.ClearNotices();
    EXPECT_TRUE(w.Send169(85, PayloadBuilder().Int(row.first).Int(row.second).Int(row.third).Byte(row.rank).Bytes()));
    EXPECT_EQ(w.NoticesOfColour(0), row.normal);
    EXPECT_EQ(w.NoticesOfColour(2), row.highlighted);
  }
  EXPECT_FALSE(w.Send169(85, PayloadBuilder().Int(1).Int(2).Int(3).Bytes()));
}

TEST_F(HorseRace, PositionsMoveOnlyOtherMenOnTheMap) {
  const int32_t ownX = own->GetX();
  EXPECT_TRUE(w.Send169(86, PayloadBuilder().Int(500).Word(1).Word(1).Word(2).Word(2).Bytes()));
  EXPECT_EQ(own->GetX(), ownX);
  // He was placed at 300 and stands at 400 afterwards, on neither of the x values sent, 500 and
  // 900.
  EXPECT_TRUE(w.Send169(86, PayloadBuilder().Int(600).Word(500).Word(300).Word(900).Word(300).Bytes()));
  EXPECT_EQ(other->GetX(), 400);
  EXPECT_FALSE(w.Send169(86, PayloadBuilder().Int(600).Word(500).Word(300).Word(900).Bytes()));
}

}  // namespace talkmsgs_horse

// Message 169's scripted NPC talk and single state updates: the talk kinds of
// the groups, the overlay bytes of men, the fixed requests, the remaining
// time text, the hidden-title list and the records that come whole or not at all.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/engine/qm_fight.h"
#include "features/family/marn_npc_talk.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/talk_msgs_world.h"
#include "world/own/role.h"
#include "world/people/man.h"

namespace talkmsgs_states {

using vdtest::Bytes;
using vdtest::PayloadBuilder;

// GoogleTest builds a fresh fixture for each test, so the world starts anew every time. Globals
// such as vr_MarnNpcTalk and QMFight lie outside it and have to be put back by the test that sets
// them.
class TalkStates : public ::testing::Test {
 protected:
  void SetUp() override { w.PlaceOwn(500, 100, 100); }
  vdtest::TalkMsgsWorld w;
};

// The two payload bytes, the window kind they should open and the handler's result. A pair that is
// ignored still counts as read, so kind -1 goes together with ok = true.
struct TalkRow {
  uint8_t n, group;
  int32_t kind;  // -1: no window
  bool ok;
};

// In group 1, step 2 gives kind 17 and step 3 gives 18, while step 4 opens nothing. Steps 218 and
// 250 try large bytes in group 10, where step 3 is good, and groups 0 and 11 open nothing for a
// step that is good elsewhere.
TEST_F(TalkStates, TheStoryTalkOfAStepOfAChapterAndOnlyOneTalkOpens) {
  // A step outside its chapter's story kinds is ignored.
  const TalkRow rows[] = {
      {2, 8, 35, true}, {2, 1, 17, true},  {3, 1, 18, true},    {4, 5, 27, true},    {3, 6, 29, true},
      {6, 7, 34, true}, {3, 10, 40, true}, {0, 1, -1, true},    {4, 1, -1, true},    {5, 10, -1, true},
      {3, 0, -1, true}, {3, 11, -1, true}, {250, 10, -1, true}, {218, 10, -1, true}, {7, 7, -1, true},
  };
  for (const TalkRow& row : rows) {
    SCOPED_TRACE(std::to_string(row.n) + "/" + std::to_string(row.group));
    vdtest::TalkMsgsWorld& world = w;
    EXPECT_EQ(world.Send169(46, Bytes({row.n, row.group})), row.ok);
    if (row.kind < 0) {
      EXPECT_EQ(vr_MarnNpcTalk, nullptr);
      continue;
    }
    // ASSERT leaves the test here, since the lines below read through the pointer.
    ASSERT_NE(vr_MarnNpcTalk, nullptr);
    EXPECT_EQ(vr_MarnNpcTalk->FKind, row.kind);
    EXPECT_TRUE(vr_MarnNpcTalk->Visible);
    EXPECT_EQ(vr_MarnNpcTalk->FPage, 0);
    // A second talk while this one is open changes nothing.
    EXPECT_TRUE(world.Send169(46, Bytes({2, 1})));
    // On its own 2/1 opens kind 17, so in the rows with another kind a replaced window would show
    // here.
    EXPECT_EQ(vr_MarnNpcTalk->FKind, row.kind);
    // An open window blocks the next talk, so it has to go before the next row, and the null is
    // what the -1 rows compare with.
    delete vr_MarnNpcTalk;
    vr_MarnNpcTalk = nullptr;
  }
}

TEST_F(TalkStates, SkillCostActionsSetAndClearTheirOwnFlagOnly) {
  // The flags carry over from step to step, so the order matters: 1 sets A, 3 sets B, then 5 and 0
  // come while both are set and must clear neither, and 2 and 4 clear A and B one at a time.
  const struct { uint8_t action, a, b; } steps[] = {{1, 1, 0}, {3, 1, 1}, {5, 1, 1}, {0, 1, 1}, {2, 0, 1}, {4, 0, 0}};
  for (const auto& s : steps) {
    SCOPED_TRACE(int{s.action});
    EXPECT_TRUE(w.Send169(47, Bytes({s.action})));
    EXPECT_EQ(w.stage.SkillCostFlagA, s.a);
    EXPECT_EQ(w.stage.SkillCostFlagB, s.b);
  }
}

TEST_F(TalkStates, OverlaysChangeOnlyMenOnTheMapAndKeepEntriesBeforeACutOne) {
  Tvr_Man& man = w.AddManAt(902, 200, 200);
  // Entries are five bytes, an id and a value. Man 901 is not on the map and comes first, so the 9
  // reaches man 902 only if the unknown id is skipped with its byte and reading goes on.
  const std::string entries = PayloadBuilder().Int(901).Byte(7).Int(902).Byte(9).Bytes();
  EXPECT_TRUE(w.Send169(109, entries));
  EXPECT_EQ(man.FOverlayA, 9);
  EXPECT_TRUE(w.Send169(187, PayloadBuilder().Int(902).Byte(4).Bytes()));
  EXPECT_EQ(man.FOverlayB, 4);
  // One whole entry and then an id without its byte: the result is false, yet the 1 of the first
  // entry has been stored.
  EXPECT_FALSE(w.Send169(188, PayloadBuilder().Int(902).Byte(1).Int(902).Bytes()));
  EXPECT_EQ(man.FIconKind, 1);
  EXPECT_EQ(man.FOwlShown, 0) << "the third overlay byte is the icon, not the owl beside the man";
  EXPECT_EQ(man.FOverlayA, 9);
  // A negative id ends the message.
  EXPECT_FALSE(w.Send169(109, PayloadBuilder().Int(-902).Byte(3).Bytes()));
  EXPECT_EQ(man.FOverlayA, 9);
}

// Seconds are n * 5.1, rounded, and parts that are zero are left out. 706 gives 3600.6, so 3601
// seconds or 1 hour 1 second; 17000 gives 86700, a day and 5 minutes; 500000000 gives 2550000000,
// which is 29513 days and 76800 seconds, or 21 hours 20 minutes.
TEST_F(TalkStates, RemainingTimeIsFivePointOneUnitsRoundedAndWrittenInParts) {
  const struct {
    int32_t n;
    std::string text;
  } rows[] = {
      {10, "51" + GBK("秒")},
      {0, GBK("无")},
      {706, "1" + GBK("小时") + "1" + GBK("秒")},
      {17000, "1" + GBK("天") + "5" + GBK("分")},
      // Past the signed 32-bit range of seconds, still counted whole.
      {500000000, "29513" + GBK("天") + "21" + GBK("小时") + "20" + GBK("分")},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.n);
    w.ClearNotices();
    EXPECT_TRUE(w.Send169(206, PayloadBuilder().Int(row.n).Bytes()));
    EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("剩余有效时间 ") + row.text});
  }
  // The last row left a notice, which would spoil the check that the refused counts write none.
  w.ClearNotices();
  // Past 32 bits of seconds there is nothing to show; a negative count is refused.
  EXPECT_FALSE(w.Send169(206, PayloadBuilder().Int(1000000000).Bytes()));
  EXPECT_FALSE(w.Send169(206, PayloadBuilder().Int(-1).Bytes()));
  EXPECT_TRUE(w.Notices().empty());
}

// An id sent twice is stored twice; the list is not a set.
TEST_F(TalkStates, HiddenTitleIdsAreAppendedUpToTwoHundred) {
  EXPECT_TRUE(w.Send169(208, PayloadBuilder().Int(77).Bytes()));
  EXPECT_TRUE(w.Send169(208, PayloadBuilder().Int(77).Bytes()));
  EXPECT_EQ(w.stage.FListedIds, (std::vector<int32_t>{77, 77}));
  EXPECT_TRUE(w.stage.IsListedId(77));
  // Filled to 198 directly, so that of the three ids sent next 1 and 2 take the last places and 3
  // finds none, which makes the result false.
  w.stage.FListedIds.assign(198, 5);
  EXPECT_FALSE(w.Send169(208, PayloadBuilder().Int(1).Int(2).Int(3).Bytes()));
  EXPECT_EQ(w.stage.FListedIds.size(), 200u);
  EXPECT_EQ(w.stage.FListedIds.back(), 2);
}

TEST_F(TalkStates, FixedRequestsGoOutOnlyOutsideABattle) {
  EXPECT_TRUE(w.Send169(56));
  EXPECT_EQ(w.Requests(), std::vector<std::string>{Bytes({13, 0, 0, 0, 0, 0, 0, 0, 0, 0})});

  EXPECT_TRUE(w.Send169(115));
  // Requests() hands out what was sent since the last call: the request of 56, read above, is no
  // longer counted here. The result is kept because two checks need it.
  const std::vector<std::string> sent = w.Requests();
  ASSERT_EQ(sent.size(), 1u);
  const std::string fields =
      PayloadBuilder().Byte(48).Int(0).Raw(Bytes({1, 1, 0, 3, 0, 1})).Int(17503).Int(0).Word(0).Word(0).Bytes();
  // Compares the first 23 bytes; what follows them in the request is left open.
  EXPECT_EQ(sent[0].substr(0, fields.size()), fields);

  auto fight = std::make_unique<TQM_Fight>();
  QMFight = fight.get();
  // During a battle the message still counts as handled, but no request goes out.
  EXPECT_TRUE(w.Send169(115));
  EXPECT_TRUE(w.Requests().empty());
  // The battle mode reaches the running battle as well.
  EXPECT_TRUE(w.Send169(189, Bytes({2})));
  EXPECT_EQ(w.command.FBattleModeChoice, 2);
  EXPECT_EQ(fight->CommandBar[34].Name, GBK("全体(L)"));
  // QMFight does not own the battle, so it is cleared before the unique_ptr destroys the object.
  QMFight = nullptr;
}

TEST_F(TalkStates, OwnValuesAreStoredAsReadAndACutMessageKeepsWhatCameFirst) {
  // 40000 does not fit a signed 16-bit value, so a field or a read that takes the word as signed
  // would show a negative count.
  EXPECT_TRUE(w.Send169(59, PayloadBuilder().Word(40000).Bytes()));
  EXPECT_TRUE(w.Send169(192, PayloadBuilder().Word(12).Bytes()));
  EXPECT_EQ(w.role.FKillTally15, 40000);
  EXPECT_EQ(w.role.FKillTally26, 12);
  EXPECT_TRUE(w.Send169(94, PayloadBuilder().Word(23045).Word(3).Byte(9).Bytes()));
  EXPECT_EQ(w.role.FRingItemId, 23045);
  EXPECT_EQ(w.role.FRingValue, 3);
  EXPECT_EQ(w.role.FRingByte, 9);
  // The ring's fields come together: a cut ring changes nothing.
  EXPECT_FALSE(w.Send169(94, PayloadBuilder().Word(23046).Word(4).Bytes()));
  EXPECT_EQ(w.role.FRingItemId, 23045);

  EXPECT_TRUE(w.Send169(150, PayloadBuilder().Int(30).Byte(4).Int(-7).Bytes()));
  EXPECT_EQ(w.role.FReputation, 30);
  EXPECT_EQ(w.role.FOfficialRank, 4);
  EXPECT_EQ(w.role.FLorePoints, -7) << "the 学识点数 after the rank";
  // Unlike the ring, these fields are stored one by one: the message ends after the first, so the
  // reputation becomes 31 while the rank stays 4.
  EXPECT_FALSE(w.Send169(150, PayloadBuilder().Int(31).Bytes()));
  EXPECT_EQ(w.role.FReputation, 31);
  EXPECT_EQ(w.role.FOfficialRank, 4);
  EXPECT_FALSE(w.Send169(150, PayloadBuilder().Int(-1).Byte(1).Int(0).Bytes()));
  EXPECT_EQ(w.role.FReputation, 31);

  // Two of the three words arrive; both are kept, the third slot reads 0 and the result is false.
  EXPECT_FALSE(w.Send169(116, PayloadBuilder().Word(5500).Word(301).Bytes()));
  EXPECT_EQ(w.command.FAutoPracticeArts, (std::array<uint16_t, 3>{5500, 301, 0}));
}

TEST_F(TalkStates, GuardianRecordsComeBothOrNotAtAll) {
  // Each record is 24 bytes: kind at 0, level at 1, devotion at 9, the time as a double at 12 and
  // possession at 20, with zero bytes between.
  std::string records = PayloadBuilder().Byte(3).Byte(5).Fill(7, 0).Byte(60).Fill(2, 0).Double(45000.5).Int(8).Bytes();
  records += PayloadBuilder().Byte(6).Fill(23, 0).Bytes();
  ASSERT_EQ(records.size(), 48u);
  // At 47 bytes the first record is complete and only the second lacks a byte, yet the first must
  // not be stored either.
  EXPECT_FALSE(w.Send169(186, records.substr(0, 47)));
  EXPECT_EQ(w.stage.GuardianDeityRecords[0].Kind, 0);
  EXPECT_TRUE(w.Send169(186, records));
  const Tvr_StageCtrl::TGuardianDeityRecord& first = w.stage.GuardianDeityRecords[0];
  EXPECT_EQ(first.Kind, 3);
  EXPECT_EQ(first.Level, 5);
  EXPECT_EQ(first.Devotion, 60);
  EXPECT_EQ(first.OfferedAt, 45000.5);
  EXPECT_EQ(first.Possession, 8);
  EXPECT_EQ(w.stage.GuardianDeityRecords[1].Kind, 6);
}

TEST_F(TalkStates, ContestLabelsGoToKnownPlayersAndEndAtACutEntry) {
  Tvr_Player& known = w.AddPlayer(300, GBK("甲"));
  // An entry is 20 bytes whatever the text: a 4-byte id, a length byte and 15 bytes of room, so
  // "alpha" is followed by 10 filler bytes and "beta" by 11.
  const std::string entry1 = PayloadBuilder().Int(300).ShortText("alpha").Fill(10, 0).Bytes();
  const std::string entry2 = PayloadBuilder().Int(301).ShortText("beta").Fill(11, 0).Bytes();
  // A length byte above 15 is cut to the room.
  const std::string entry3 = PayloadBuilder().Int(300).Byte(40).Raw(std::string(15, 'z')).Bytes();
  ASSERT_EQ(entry1.size(), 20u);
  ASSERT_EQ(entry3.size(), 20u);
  EXPECT_FALSE(w.Send169(193, entry1 + entry2 + "\x01\x02"));
  EXPECT_EQ(known.FLabel, "alpha");
  // The entry for 301, a player not in the registry, came later but did not replace the current
  // label.
  EXPECT_EQ(w.players.FCurrentLabel, "alpha");
  EXPECT_TRUE(w.Send169(193, entry3));
  EXPECT_EQ(known.FLabel, std::string(15, 'z'));
}

TEST_F(TalkStates, TheSecondServerModeIsSet) {
  EXPECT_TRUE(w.Send169(195));
  EXPECT_TRUE(w.stage.Commute().FAltServerMode);
}

}  // namespace talkmsgs_states

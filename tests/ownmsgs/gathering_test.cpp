// Gathering and the farm plots over the real dispatcher: the work result,
// its failures by work kind, the taken spots, the plots and tool wear.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/code_page.h"
#include "support/own_msgs_world.h"
#include "support/payload_builder.h"
#include "ui/cursor.h"

namespace gathering_test {

using vdtest::Bytes;
using vdtest::PayloadBuilder;

// Builds the nine-byte payload of message 100: item word, count, skill, level and a four-byte
// experience. The tests send count 0 for failed work.
std::string WorkResult(uint16_t item, uint8_t count, uint8_t skill, uint8_t level, int32_t exp) {
  return PayloadBuilder().Word(item).Byte(count).Byte(skill).Byte(level).Int(exp).Bytes();
}

// Feeds server messages to the dispatcher of a fresh world per test and reads the outcome from the
// role, the work state, the cursor, the notices and the requests sent. Bag 3 is FBags[2], since
// the bags are indexed from 0.
class Gathering : public ::testing::Test {
 protected:
  Gathering() {
    // Only items registered here have a name for the notices to show; a test that needs another
    // item has to register it itself, as the axe test does.
    w.UseItems({{2001, "Wood", 18}, {48036, "Rod", 35}, {45204, "Pick", 35}, {44201, "Seed", 18}, {45014, "Hoe", 21}});
    // Drops the requests made during set-up, so that a test counts only its own.
    w.Sent();
  }
  // An entry of bag 3 in a state.
  void PutInBag3(uint16_t item, uint16_t value, uint8_t durability, uint8_t state) {
    Tvr_Role::TBag& bag = w.role.FBags[2];
    // Appends at UsedLength, so the bag needs a free entry there. Both counters must grow with it,
    // or the next call would overwrite this entry.
    BagEntry& e = bag.Entries[static_cast<size_t>(bag.UsedLength)];
    e = BagEntry{item, value, durability, 1, state, 0};
    ++bag.UsedLength;
    ++bag.FilledCount;
  }
  const BagEntry* FindInBag3(uint16_t item) const {
    // Searches the whole entry array and not just the used length, so nullptr proves that the item
    // is gone from the bag. With duplicates the first one is returned.
    for (const BagEntry& e : w.role.FBags[2].Entries)
      if (e.ItemId == item) return &e;
    return nullptr;
  }
  // Automatic farming: seed 44201 sown with hoe 45014, both in bag 3.
  void StartAutomaticFarming() {
    // Starts from an empty bag, because the failure test calls this once per row and seeds and
    // hoes would otherwise pile up.
    w.role.FBags[2] = Tvr_Role::TBag{};
    PutInBag3(44201, 1, 1, 0);
    PutInBag3(45014, 2, 9, 0);
    w.role.FAutoWorkState = 1;
    w.role.FMaterialItemId = 44201;
    w.role.FAutoToolId = 45014;
    // The hoe is in hand at the start, so a later FToolId of 44201 can only come from a new cycle
    // arming the seed.
    w.role.FToolId = 45014;
    w.role.FWorkKind = 0;
  }
  vdtest::OwnMsgsWorld w;
};

TEST_F(Gathering, IgnoredResultsDoNothingAtAll) {
  ASSERT_TRUE(w.Send(100, WorkResult(12183, 5, 0, 9, 99)));
  EXPECT_TRUE(w.Notices().empty());
  // Level 9 was sent for skill 0, whose level is attribute 190; it must not have been stored for
  // this item.
  EXPECT_FALSE(w.role.TestAttribute(190, 2, 9));
}

TEST_F(Gathering, ASuccessfulStepTellsAndStoresTheSkill) {
  ASSERT_TRUE(w.Send(100, WorkResult(2001, 3, 2, 5, 50)));
  ASSERT_EQ(w.Notices().size(), 1u);
  EXPECT_EQ(w.Notices()[0], GBK("得到 ") + "Wood");
  // A skill's level is kept in attribute 190 + 2 * skill and its experience in the one after:
  // skill 2 gives 194 and 195, skill 1 gives 192.
  EXPECT_TRUE(w.role.TestAttribute(194, 2, 5));
  EXPECT_TRUE(w.role.TestAttribute(195, 2, 50));
  EXPECT_FALSE(w.Send(100, WorkResult(2001, 3, 11, 5, 50))) << "life skill 11 does not exist";
}

// Each row sends count 0 and expects the text of its work kind. Kind 4 has two texts: area kind 4
// means seed gathering, area kind 0 means sowing. Only failed sowing starts the next farming
// cycle, and the item in the message makes no difference to that.
TEST_F(Gathering, FailureTextsByWorkKind) {
  struct Row {
    uint8_t kind;
    uint8_t subKind;
    uint16_t item;
    std::string text;
    bool goesOn;  // the automatic farming starts its next cycle
  };
  const Row rows[] = {
      {1, 0, 2001, GBK("好硬的木头,手都长水泡了..."), false},
      {2, 0, 2001, GBK("鱼都不吃饵,等到快睡着..."), false},
      {3, 0, 2001, GBK("好难挖,手都长水泡了..."), false},
      {4, 4, 2001, GBK("采集种子失败"), false},
      {4, 0, 44201, GBK("耕种失败"), true},
      {4, 0, 2001, GBK("耕种失败"), true},
      {0, 0, 2001, GBK("工作失败"), false},
  };
  for (const Row& r : rows) {
    StartAutomaticFarming();
    w.work.FWorkKind = r.kind;
    w.ui.cursor().WorkAreaKind = r.subKind;
    ASSERT_TRUE(w.Send(100, WorkResult(r.item, 0, 1, 7, 70)));
    EXPECT_EQ(w.LastNotice(), r.text) << int(r.kind);
    EXPECT_TRUE(w.role.TestAttribute(192, 2, 7)) << "the skill is updated on failure too";
    // The next cycle arms the seed again.
    EXPECT_EQ(w.role.FToolId, r.goesOn ? 44201 : 45014) << int(r.kind) << " " << r.item;
    EXPECT_EQ(w.role.FAutoWorkState, 1) << int(r.kind) << " " << r.item;
  }
}

// With a product set for automatic synthesis, each result of count 0 under work kind 0 adds one
// failure, so two messages bring both the counter and the label to 2.
TEST_F(Gathering, TheAssistantCountsFailedSyntheses) {
  w.assistant.FAutoSynthProduct = 3;
  w.work.FWorkKind = 0;
  ASSERT_TRUE(w.Send(100, WorkResult(2001, 0, 1, 7, 70)));
  ASSERT_TRUE(w.Send(100, WorkResult(2001, 0, 1, 7, 70)));
  EXPECT_EQ(w.assistant.FSynthFailures, 2);
  EXPECT_EQ(w.assistant.FLbl11Caption, GBK("失败：") + "2");
}

TEST_F(Gathering, AFreedSpotEndsTheOwnWorkAndALargeOccupantEndsTheList) {
  w.work.FTreeSpots[1] = 0;
  w.ui.cursor().SetKind(22);
  w.role.FWorkState = 5;
  // An entry is a kind byte, a spot number counted from 1 and a four-byte occupant. Occupant 7
  // takes spot 2, which is index 1; occupant 70000 stops the reading, so spot 4 stays at 0 while
  // the first entry keeps its effect.
  const std::string p =
      PayloadBuilder().Byte(1).Byte(2).Int(7).Byte(1).Byte(3).Int(70000).Byte(1).Byte(4).Int(8).Bytes();
  EXPECT_FALSE(w.Send(101, p));
  EXPECT_EQ(w.work.FTreeSpots[1], 1);
  EXPECT_EQ(w.work.FTreeSpots[3], 0) << "entries after the bad one are not read";
  EXPECT_EQ(w.ui.cursor().Kind, 22);
  // Occupant 0 frees the spot. As the own man was working, the cursor and the work state are reset
  // and the server is told.
  ASSERT_TRUE(w.Send(101, PayloadBuilder().Byte(1).Byte(2).Int(0).Bytes()));
  EXPECT_EQ(w.ui.cursor().Kind, 0);
  EXPECT_EQ(w.role.FWorkState, 0);
  const auto sent = w.Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 90) << "the stop-work request";
}

TEST_F(Gathering, SpotStateGroups) {
  // Groups of kind, count and that many pairs of spot and state: two trees (5 set, 6 clear), then
  // one rock (9 set). The last message of this test promises two pairs but ends inside the first,
  // so it is refused.
  ASSERT_TRUE(w.Send(109, Bytes({1, 2, 5, 1, 6, 0, 3, 1, 9, 1})));
  EXPECT_EQ(w.work.FTreeSpots[4], 1);
  EXPECT_EQ(w.work.FTreeSpots[5], 0);
  EXPECT_EQ(w.work.FRockSpots[8], 1);
  EXPECT_FALSE(w.Send(109, Bytes({1, 2, 5})));
}

TEST_F(Gathering, PlotsSownOccupiedAndGrowing) {
  StartAutomaticFarming();
  ASSERT_TRUE(w.Send(102, PayloadBuilder().Int(6000).Byte(4).Word(44201).Byte(1).Bytes()));
  EXPECT_EQ(w.work.FPlots[3].Owner, 6000);
  EXPECT_EQ(w.work.FPlots[3].CropId, 44201);
  EXPECT_TRUE(w.Notices().empty());
  ASSERT_TRUE(w.Send(102, PayloadBuilder().Int(5000).Byte(5).Word(44201).Byte(1).Bytes()));
  EXPECT_EQ(w.LastNotice(), GBK("种下") + "Seed");
  // The own sowing takes the hoe up again for the next cycle.
  EXPECT_EQ(w.role.FWorkKind, 9);
  // The value 2 is that of the hoe's bag entry, which shows that the tool was taken from the bag
  // again.
  EXPECT_EQ(w.role.FToolValue, 2);
  ASSERT_TRUE(w.Send(102, PayloadBuilder().Int(5000).Byte(5).Word(44201).Byte(7).Bytes()));
  EXPECT_EQ(w.LastNotice(), GBK("播种失败!"));

  const std::string growth =
      PayloadBuilder().Byte(2).Word(44201).Byte(3).Byte(3).Word(44202).Byte(4).Byte(4).Word(44203).Byte(5).Bytes();
  // Growth entries carry no plot number: the position in the message decides, so the first entry
  // goes to plot 1. With 21 entries the first 20 are applied before the surplus one makes the
  // message fail.
  ASSERT_TRUE(w.Send(108, growth));
  EXPECT_EQ(w.work.FPlots[0].State, 2);
  EXPECT_EQ(w.work.FPlots[1].CropId, 44202);
  EXPECT_EQ(w.work.FPlots[2].State, 4);
  PayloadBuilder many;
  for (int k = 1; k <= 21; ++k) many.Byte(1).Word(44201).Byte(1);
  EXPECT_FALSE(w.Send(108, many.Bytes()));
  EXPECT_EQ(w.work.FPlots[19].State, 1) << "plot 20 was still updated";

  ASSERT_TRUE(w.Send(103, Bytes({6, 1, 7, 0})));
  // Plot numbers run from 1 to 20, so 21 and 0 are both refused.
  EXPECT_FALSE(w.Send(103, Bytes({21, 1})));
  EXPECT_FALSE(w.Send(103, Bytes({0, 1})));
}

TEST_F(Gathering, ARodBreakingOnTheBeltLeavesTheBeltAndResetsTheCursor) {
  PutInBag3(48036, 1, 9, 20);
  w.ui.cursor().BeltSlot = 2;
  w.ui.cursor().SetKind(22);
  // Message 105 names the tool by item and value, then gives its durability before and after; 0
  // after means broken.
  ASSERT_TRUE(w.Send(105, PayloadBuilder().Word(48036).Word(1).Byte(9).Byte(0).Bytes()));
  EXPECT_EQ(FindInBag3(48036), nullptr);
  EXPECT_EQ(w.ui.cursor().BeltSlot, 255);
  EXPECT_EQ(w.ui.cursor().Kind, 0);
  EXPECT_TRUE(w.Notices().empty());
}

TEST_F(Gathering, WearOfAToolInUse) {
  PutInBag3(2002, 1, 9, 4);
  w.UseItems({{2002, "Axe", 35}});
  ASSERT_TRUE(w.Send(105, PayloadBuilder().Word(2002).Word(1).Byte(9).Byte(3).Bytes()));
  const BagEntry* e = FindInBag3(2002);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Durability, 3);
  // The entry started in state 4; wear clears the low seven bits, and the top bit is left out of
  // the comparison.
  EXPECT_EQ(e->State & 0x7F, 0);
  // Broken: the notice and the entry in use leave.
  ASSERT_TRUE(w.Send(105, PayloadBuilder().Word(2002).Word(1).Byte(3).Byte(0).Bytes()));
  EXPECT_EQ(w.LastNotice(), "Axe" + GBK(" 坏掉了!"));
  EXPECT_EQ(FindInBag3(2002), nullptr);
}

TEST_F(Gathering, AnAdvancedToolBreaksWithAndWithoutASpare) {
  w.professions.FRunning = 1;
  w.professions.FWorkKind = 3, w.professions.FWorkAreaId = 7;
  // The broken tool has value 1, while the bag holds only the spare with value 2 and durability
  // 30, so those numbers show which one is used.
  w.role.FBags[2].Entries[0] = BagEntry{45204, 2, 30, 1, 0, 0};
  w.Sent();
  ASSERT_TRUE(w.Send(105, PayloadBuilder().Word(45204).Word(1).Byte(1).Byte(0).Bytes()));
  EXPECT_EQ(w.ui.cursor().Kind, 63);
  EXPECT_EQ(w.scene.FActionOn, 1);
  // Work goes on with the spare: step 1 of the kept area with its value and byte.
  std::string start;
  for (const std::string& r : w.Sent())
    if (r.size() == 16 && static_cast<uint8_t>(r[0]) == 0xA0 && r[1] == 4) start = r;
  ASSERT_FALSE(start.empty());
  // Past the six leading bytes come step 1, kind 3, area 7, item 45204 and value 2 as words with
  // the low byte first, then durability 30.
  EXPECT_EQ(start.substr(6, 9), (std::string{1, 3, 7, 0, static_cast<char>(45204 & 0xFF), static_cast<char>(45204 >> 8),
                                             2, 0, 30}));
  EXPECT_EQ(w.role.FToolValue, 2);
  EXPECT_EQ(w.role.FToolByte, 30);
  // With the spare removed, the next break finds no replacement and the work must stop.
  w.role.FBags[2].Entries[0] = BagEntry{};
  ASSERT_TRUE(w.Send(105, PayloadBuilder().Word(45204).Word(2).Byte(30).Byte(0).Bytes()));
  EXPECT_EQ(w.ui.cursor().Kind, 0);
  EXPECT_EQ(w.professions.FRunning, 0);
  EXPECT_EQ(w.professions.FWorkState, 1);
}

}  // namespace gathering_test

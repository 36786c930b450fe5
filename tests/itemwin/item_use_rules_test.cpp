// The rule checks before an item use or a shortcut placing: the common
// requirements, the per-item rules of kind 30 and the shortcut-bar refusals.
#include "windows/items/item_use_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/code_page.h"
#include "support/bag_item_use.h"
#include "support/item_window_world.h"
#include "support/own_value_messages.h"
#include "ui/now_time.h"

namespace itemwin_rules {

using vdtest::MakeWindowItem;

// Food is marked by code 40 in the first attribute; the second, code 52, holds how much satiety it
// adds, which the rule counts on top of the current one.
Item3Record Food(uint16_t Id, int32_t Satiety) {
  Item3Record r = MakeWindowItem(Id, 20);
  r.Attrs[0].Code = 40;
  r.Attrs[1].Code = 52;
  r.Attrs[1].Value = Satiety;
  return r;
}

// Builds an item with one requirement at a time. A field left at 0 asks for nothing, so each item
// in the table below can fail only by the rule it was made for.
Item3Record Needing(uint16_t Id, uint16_t Skill, uint16_t Level, int32_t Code = 0, uint16_t Value = 0,
                    uint8_t Sex = 0) {
  Item3Record r = MakeWindowItem(Id, 20);
  r.NeedArt = Skill;
  r.NeedArtLevel = Level;
  r.NeedKind = Code;
  r.NeedValue = Value;
  r.NeedRoleType = Sex;
  return r;
}

std::vector<Item3Record> RuleItems() {
  // The third argument of MakeWindowItem is the weight: the bundle's pieces weigh 2, 3, 4 and 5,
  // and 28316 itself 1, which gives the sum of 41 in the room test.
  std::vector<Item3Record> v = {Food(20001, 30),
                                Needing(20002, 3607, 80),
                                Needing(20003, 4100, 20),
                                Needing(20004, 0, 0, 61, 50),
                                Needing(20005, 0, 0, 62, 5000),
                                Needing(20006, 0, 0, 63, 9999),
                                Needing(20007, 0, 0, 170, 30),
                                Needing(20008, 0, 0, 0, 0, 2),
                                Needing(20009, 0, 0, 1142, 7),
                                MakeWindowItem(58182, 20, 2),
                                MakeWindowItem(40270, 20, 3),
                                MakeWindowItem(63555, 20, 4),
                                MakeWindowItem(28199, 20, 5),
                                MakeWindowItem(28316, 30, 1),
                                MakeWindowItem(28315, 30, 1),
                                MakeWindowItem(37339, 30),
                                MakeWindowItem(48079, 30),
                                MakeWindowItem(48044, 30)};
  for (const uint16_t effect : {48052, 48054, 48063, 48064, 48069, 48078}) v.push_back(MakeWindowItem(effect, 30));
  Item3Record card = MakeWindowItem(30044, 44);
  Item3Record ticket = MakeWindowItem(30045, 20);
  // Apart from its id the ticket differs from a plain item of kind 20 in these two fields, and the
  // shortcut bar refuses it.
  ticket.UseClass = 1;
  ticket.UseValue = 4;
  v.push_back(card);
  v.push_back(ticket);
  return v;
}

class ItemUseRulesTest : public ::testing::Test {
 protected:
  // Appends to the role's skill list, so the first skill learned sits in FSkills[0], where a test
  // can change its level afterwards.
  void Learn(uint16_t Skill, uint16_t Level) {
    auto& s = w.role.FSkills[w.role.FSkillCount++];
    s.SkillId = Skill;
    s.Level = Level;
  }
  vdtest::ItemWindowWorld w{RuleItems()};
};

TEST_F(ItemUseRulesTest, FoodStopsAboveASatietyOf100) {
  // The food adds 30: from 70 it reaches 100, which is still allowed, and from 71 it would reach
  // 101.
  w.role.FSatiety = 70;
  EXPECT_TRUE(CheckItemUseRules(20001));
  EXPECT_TRUE(w.Notices().empty());
  w.role.FSatiety = 71;
  EXPECT_FALSE(CheckItemUseRules(20001));
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("饱食度太高，无法食用")}));
}

TEST_F(ItemUseRulesTest, SkillStepByLearnedLevel) {
  // Never learned: passes.
  EXPECT_TRUE(CheckItemUseRules(20003));
  Learn(4100, 19);
  EXPECT_FALSE(CheckItemUseRules(20003));
  w.role.FSkills[0].Level = 20;
  EXPECT_TRUE(CheckItemUseRules(20003));
  // No other rule shows a notice.
  EXPECT_TRUE(w.Notices().empty());
}

TEST_F(ItemUseRulesTest, Skill3607At80IsMetBy3616At60) {
  struct Row {
    int32_t old3607;  // -1 not learned
    int32_t new3616;
    bool passes;
  };
  // Skill 3616 stands in while 3607 is below 60: at 59 a 3616 of 60 passes, but at 60 even a 3616
  // of 99 does not help and 3607 needs its own 80. Where 3607 was never learned the step passes,
  // as in the last row.
  const Row rows[] = {
      {-1, 60, true}, {59, 60, true}, {59, 59, false}, {60, 99, false}, {80, 0, true}, {-1, -1, true},
  };
  for (const Row& r : rows) {
    // Learn appends, so without the reset a row would still hold the skills of the rows before it.
    w.role.FSkillCount = 0;
    w.role.FSkills = {};
    if (r.old3607 >= 0) Learn(3607, static_cast<uint16_t>(r.old3607));
    if (r.new3616 >= 0) Learn(3616, static_cast<uint16_t>(r.new3616));
    EXPECT_EQ(CheckItemUseRules(20002), r.passes) << r.old3607 << " " << r.new3616;
  }
}

TEST_F(ItemUseRulesTest, AttributeCodesOfTheBasicSkills) {
  auto& sixth = w.role.FBasicSkills[6];
  // Both values stand one below their limits of 50 and 5000. The code names the skill and what is
  // compared: 61 is skill 6 with last digit 1, the level, and 62 is skill 6 with last digit 2, the
  // experience.
  sixth.Level = 49;
  sixth.Proficiency = 4999;
  EXPECT_FALSE(CheckItemUseRules(20004)) << "code 61: level of basic skill 6";
  EXPECT_FALSE(CheckItemUseRules(20005)) << "code 62: its experience";
  EXPECT_TRUE(CheckItemUseRules(20006)) << "code 63 checks nothing";
  sixth.Level = 50;
  EXPECT_TRUE(CheckItemUseRules(20004));
  EXPECT_FALSE(CheckItemUseRules(20005)) << "the level does not stand for the experience";
  sixth.Proficiency = 5000;
  EXPECT_TRUE(CheckItemUseRules(20005));
  // 1142: (1142 div 10) mod 100 = 14, last digit 2: the experience of skill 14.
  EXPECT_FALSE(CheckItemUseRules(20009));
  w.role.FBasicSkills[14].Proficiency = 7;
  EXPECT_TRUE(CheckItemUseRules(20009));
  // Code 170 compares the literacy level with the item's 30 and does not look at the basic skills
  // set above.
  w.role.FLiteracyLevel = 29;
  EXPECT_FALSE(CheckItemUseRules(20007));
  w.role.FLiteracyLevel = 30;
  EXPECT_TRUE(CheckItemUseRules(20007));
}

TEST_F(ItemUseRulesTest, SexMustMatchWhenRequired) {
  w.role.FGender = 1;
  EXPECT_FALSE(CheckItemUseRules(20008));
  w.role.FGender = 2;
  EXPECT_TRUE(CheckItemUseRules(20008));
}

TEST_F(ItemUseRulesTest, CombatLimitsOf28316) {
  // Without enough strength the bundle would be refused for its weight, and the rows could not
  // show the combat limits alone.
  w.role.FStrength = 100;  // room for the bundle
  struct Row {
    uint32_t exp;
    bool passes;
    std::string notice;
  };
  // Both limits belong to the allowed range: 5000000 and 20000000 pass, one less or one more is
  // refused, each with its own notice.
  const Row rows[] = {{4999999, false, GBK("未达使用之实战上限")},
                      {5000000, true, ""},
                      {20000000, true, ""},
                      {20000001, false, GBK("已超过使用之实战上限")}};
  for (const Row& r : rows) {
    w.role.FCombatExp = r.exp;
    EXPECT_EQ(CheckSpecialItemUse(28316, 0, 0), r.passes) << r.exp;
    // Reading the notices also clears them, so each row sees just what its own check said.
    EXPECT_EQ(w.Notices(), r.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{r.notice}) << r.exp;
  }
  // 28315 has no lower bound.
  w.role.FCombatExp = 0;
  EXPECT_TRUE(CheckSpecialItemUse(28315, 0, 0));
}

TEST_F(ItemUseRulesTest, TheBundleNeedsRoomForItsWeightAndPieces) {
  w.role.FCombatExp = 6000000;
  // 28316's bundle: 10 x 2 + 3 x 3 + 2 x 4 + 1 x 5 - 1 x 1 = 41 weight, 15 pieces.
  int32_t weight = 0, pieces = 0;
  // The last line has a count of -1 for the bundle item itself, which leaves the bag when it is
  // used.
  const TItemBundleLine bundle[] = {{58182, 10}, {40270, 3}, {63555, 2}, {28199, 1}, {28316, -1}};
  // The second argument is the index of the last line, not the number of lines: 4 takes in all
  // five.
  SumItemBundle(bundle, 4, weight, pieces);
  EXPECT_EQ(weight, 41);
  EXPECT_EQ(pieces, 15);
  const TItemBundleLine back[] = {{58182, -3}};
  // The sums start afresh on each call; added to the 41 from before, the -6 would have left 35
  // instead of 0.
  SumItemBundle(back, 0, weight, pieces);
  EXPECT_EQ(weight, 0) << "negative sums become 0";
  EXPECT_EQ(pieces, 0);
  // Each point of strength carries 5, so 8 falls one short of the bundle's 41 and 9 is the first
  // that holds it.
  w.role.FStrength = 8;  // load 40 < 41
  EXPECT_FALSE(CheckSpecialItemUse(28316, 0, 0));
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("空间或负重不足")}));
  w.role.FStrength = 9;  // 45
  EXPECT_TRUE(CheckSpecialItemUse(28316, 0, 0));
  // 286 carried pieces + 15 = 301: refused.
  w.GiveMany(58182, 286);
  // This lifts the load to 1275, far above the 572 of the carried pieces and the 41 of the bundle,
  // so that only the number of pieces can refuse.
  w.role.FStrength = 255;
  EXPECT_FALSE(CheckSpecialItemUse(28316, 0, 0));
}

TEST_F(ItemUseRulesTest, EffectItemsByOnlineTime) {
  vdtest::ReceivePlayTime(480000);
  // The play time is already enough for the other effect items, so this one is refused for itself
  // and not for the time.
  EXPECT_FALSE(CheckSpecialItemUse(48079, 0, 0)) << "k = 7";
  EXPECT_TRUE(w.Notices().empty()) << "refused silently";
  for (const uint16_t item : {48044, 48078}) EXPECT_TRUE(CheckSpecialItemUse(item, 0, 0)) << item;
  EXPECT_TRUE(w.Notices().empty());
  // One below the limit: 480000 is the first play time that counts.
  vdtest::ReceivePlayTime(479999);
  EXPECT_FALSE(CheckSpecialItemUse(48044, 0, 0));
  EXPECT_TRUE(w.Notices().empty());
}

// The true-martial value the server reports caps the item that raises it:
// one below the cap the item is used, at the cap it is refused and nothing
// goes to the server.
TEST_F(ItemUseRulesTest, AnEffectItemStopsAtItsTrueMartialCap) {
  // Just enough play time for the effect items, so that the cap alone decides in every row.
  vdtest::ReceivePlayTime(480000);
  const struct {
    uint16_t Item;
    uint16_t Cap;
  } rows[] = {{48044, 800}, {48052, 800}, {48054, 650}, {48063, 650}, {48064, 450}, {48069, 500}, {48078, 250}};
  for (size_t k = 0; k < std::size(rows); ++k) {
    SCOPED_TRACE(rows[k].Item);
    // The server numbers the true-martial values from 1 in the order of the rows: 48044 goes with
    // value 1 and 48078 with value 7.
    const uint8_t value = static_cast<uint8_t>(k + 1);
    vdtest::ReceiveTrueMartialValue(value, rows[k].Cap - 1);
    // Drops whatever the value message caused, so the checks below see the item use alone.
    w.Requests();
    w.Notices();
    vdtest::UseItemFromBag(rows[k].Item);
    EXPECT_TRUE(w.Notices().empty());
    EXPECT_FALSE(w.Requests().empty()) << "below the cap the item is used";
    vdtest::ReceiveTrueMartialValue(value, rows[k].Cap);
    w.Requests();
    w.Notices();
    vdtest::UseItemFromBag(rows[k].Item);
    EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("该效果已达上限")}));
    EXPECT_TRUE(w.Requests().empty());
  }
}

TEST_F(ItemUseRulesTest, StatefulRows) {
  // The hammers: once, then refused while their counter stands.
  EXPECT_TRUE(CheckSpecialItemUse(37299, 0, 0));
  // The check itself sets the counter when it lets the hammer through, so calling it is not free
  // of effects, and a second call gets another answer.
  EXPECT_EQ(w.role.FHammerCounters[0], 1);
  EXPECT_FALSE(CheckSpecialItemUse(37299, 0, 0));
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("天命锤效果仍在")}));
  // Effect record 14 takes the item and the start tick.
  w.ui.Advance(1000);
  // An assert, because the record read below is filled only when the check passes. The clock was
  // moved first, so the start tick can be told from an unset 0.
  ASSERT_TRUE(CheckSpecialItemUse(37339, 7, 9));
  // Records are counted from 1 in the rules and from 0 in the array, hence index 13 for record 14.
  const auto& e14 = w.professions.FTimedEffects[13];
  EXPECT_EQ(e14.ItemId, 37339);
  EXPECT_EQ(e14.Value, 7);
  EXPECT_EQ(e14.Byte, 9);
  EXPECT_EQ(e14.Start, vr_NowTime);
  EXPECT_FALSE(CheckSpecialItemUse(37339, 7, 9));
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("无极武卷使用中...")}));
  // 37466 runs command 8019 and stops the use.
  EXPECT_FALSE(CheckSpecialItemUse(37466, 0, 0));
  EXPECT_EQ(w.commandPanel.FLastAction, Tvr_CommandForm::ActionOfCommand(8019));
  // 37750 asks for the new name; its answer sends 49/59 with the item id.
  EXPECT_FALSE(CheckSpecialItemUse(37750, 0, 0));
  EXPECT_EQ(w.textInput.FPrompt, GBK("确定选择「更改名称」"));
  w.Take();
  w.textInput.Confirm("New");
  // The codes 49 and 59 are followed by 37750 as 76 93, low byte first, and the name without a
  // length. The N ends the last hex escape; a test name starting with A to F would be read as part
  // of it.
  EXPECT_EQ(w.Take(), (std::vector<std::string>{std::string("\x31\x3B\x76\x93New", 7)}));
  EXPECT_FALSE(CheckSpecialItemUse(37750, 0, 0));
  // A name with a space in it is refused after the answer, with a notice and without a request.
  w.textInput.Confirm("a b");
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("不正确的新名称")}));
  EXPECT_TRUE(w.Take().empty());
  // Faction and sex.
  w.role.FGender = 2;
  // The own man has no faction yet and passes; joining faction 12 alone turns the same call into a
  // refusal.
  EXPECT_TRUE(CheckSpecialItemUse(37729, 0, 0));
  w.role.SetMyFactionId(12);
  EXPECT_FALSE(CheckSpecialItemUse(37729, 0, 0));
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("使用条件不符")}));
  // Any id outside the table stops without a notice.
  EXPECT_FALSE(CheckSpecialItemUse(20001, 0, 0));
  EXPECT_TRUE(w.Notices().empty());
  EXPECT_TRUE(CheckSpecialItemUse(33600, 0, 0));
}

TEST_F(ItemUseRulesTest, ShortcutBarRefusals) {
  struct Row {
    uint16_t id;
    bool passes;
    bool notice;
  };
  // The summoning items are refused without a word, the others with the notice. 28290, 37368 and
  // 28306 have no record in this world's table, so their rows rest on the id.
  const Row rows[] = {{30044, false, true}, {30045, false, true}, {23045, false, false}, {23046, false, false},
                      {28290, false, true}, {37368, false, true}, {20001, true, false},  {28306, true, false}};
  for (const Row& r : rows) {
    EXPECT_EQ(CanPutOnShortcutBar(r.id), r.passes) << r.id;
    EXPECT_EQ(w.Notices(),
              r.notice ? std::vector<std::string>{GBK("此物品不能放置快捷列上")} : std::vector<std::string>{})
        << r.id;
  }
}

}  // namespace itemwin_rules

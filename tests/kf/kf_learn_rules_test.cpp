/*
 * Checks how CheckLearnRules decides whether the own character may learn a skill, and which text
 * it gives when it refuses. Most cases are table rows pairing an edit of a blank learning rule
 * with an edit of the character. Check writes a call's rules into one file, loads them, then
 * resets and edits the character before asking about each row's skill. The fixture also points
 * shared globals at its own objects: the command form, one item table slot and the id map built
 * from it. The last three tests load a single rule themselves to cover lookup, the bound game and
 * oversized item ids.
 */
#include <gtest/gtest.h>

#include <functional>

#include "data/data_world.h"
#include "data/item_table.h"
#include "kf_fixture.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "windows/control/command_form.h"

namespace {

using RuleEdit = std::function<void(TKFLearnRule&)>;
using RoleEdit = std::function<void(Tvr_Role&)>;

// The fixture puts this id in item slot 1, so the missing-item refusal has a name to print.
constexpr uint16_t kScrollId = 30001;

// One learning rule per row, each for a skill of its own, all in one file;
// the own character starts as a male of no sect with good-evil value 0, which
// a rule of nothing but zeros accepts.
struct Row {
  const char* what;
  RuleEdit rule;
  RoleEdit role;
  // The refusal text in GBK bytes, compared whole, so the number printed in it is checked too.
  std::string want;
  uint16_t skill = 0;  // 0: a fresh id for the row
};

// Slot 3 is used on purpose: the rule is found only if the empty slots before it are skipped and
// the scan goes on. Basic and Life likewise avoid slot 0.
RuleEdit Attr(uint8_t code, int32_t value) {
  return [=](TKFLearnRule& r) {
    r.AttrCodes[3] = code;
    r.AttrValues[3] = value;
  };
}
RuleEdit Basic(uint8_t no, uint16_t level) {
  return [=](TKFLearnRule& r) {
    r.BasicSkillNos[1] = no;
    r.BasicSkillLevels[1] = level;
  };
}
// Skill numbers start at 1 while the array starts at 0, so number 15 lands in element 14. Passing
// 0 would index far outside the array.
RoleEdit BasicLevel(uint8_t no, uint16_t level) {
  return [=](Tvr_Role& x) { x.FBasicSkills[no - 1u].Level = level; };
}
RuleEdit Life(uint8_t code, uint8_t level) {
  return [=](TKFLearnRule& r) {
    r.LifeSkillCodes[2] = code;
    r.LifeSkillLevels[2] = level;
  };
}
RuleEdit Forbid(uint8_t code) {
  return [=](TKFLearnRule& r) { r.ForbiddenLifeSkill = code; };
}
// As the rows below show, 0 admits males, 1 females, 2 shuts castrated characters out of certain
// skills and 3 admits only them. An unknown value such as 7 refuses nobody.
RuleEdit Gender(uint8_t rule) {
  return [=](TKFLearnRule& r) { r.GenderRule = rule; };
}
const RoleEdit kAsIs = [](Tvr_Role&) {};
const RuleEdit kZeros = [](TKFLearnRule&) {};

class KFLearnRulesTest : public KFTest {
 protected:
  // The base set-up runs first, as it binds the data world and the character. Slot 1 and the top
  // slot are global, so both are saved before being overwritten.
  void SetUp() override {
    KFTest::SetUp();
    vr_CommandForm = &command_;
    savedItem_ = ItemTable[1];
    savedTop_ = ItemTopSlot;
    ItemTable[1] = Item3Record{};
    ItemTable[1].ItemId = kScrollId;
    ItemTable[1].Name.assign(GBK("易筋经残页"));
    ItemTopSlot = 1;
    // The map is built from the table, so it has to be rebuilt after the slot changes, here and
    // again in TearDown.
    BuildItemIdMap();
  }
  void TearDown() override {
    vr_CommandForm = nullptr;
    ItemTable[1] = savedItem_;
    ItemTopSlot = savedTop_;
    BuildItemIdMap();
    KFTest::TearDown();
  }

  // Assigning a fresh role does not clear the school, so without the explicit reset a row that
  // joined sect 26 would pass it on to the next.
  static void Baseline(Tvr_Role& r) {
    r = Tvr_Role{};
    r.SetMyFactionId(0);  // the school lives in the own player record
    r.FGender = 1;
  }

  // Loads every row's rule and checks each row's answer.
  void Check(std::vector<Row> rows) {
    std::vector<TKFLearnRule> rules;
    // Fresh ids count up from 4000 and must not meet an id fixed by a row of the same call. The
    // accepting test's fifteen fresh rows take 4000 to 4014, clear of its 4031.
    uint16_t next = 4000;
    for (Row& row : rows) {
      // The id is stored back into the row, because the second loop asks for the rule by it.
      if (row.skill == 0) row.skill = next++;
      TKFLearnRule r;
      r.SkillId = row.skill;
      row.rule(r);
      rules.push_back(r);
    }
    // 1022 is the one named skill, which lets the prerequisite refusal print a name.
    auto kf = Load({{1022, GBK("太极拳")}}, rules, {});
    for (const Row& row : rows) {
      Baseline(role_);
      row.role(role_);
      EXPECT_EQ(kf->CheckLearnRules(row.skill), row.want) << row.what;
    }
  }

  Tvr_CommandForm command_;
  Item3Record savedItem_;
  uint16_t savedTop_ = 0;
};

TEST_F(KFLearnRulesTest, EachConditionRefusesWithItsOwnText) {
  Check({
      {"sect", [](TKFLearnRule& r) { r.SectId = 25; }, [](Tvr_Role& x) { x.SetMyFactionId(26); },
       GBK("门派不符,无法学习")},
      {"male only", kZeros, [](Tvr_Role& x) { x.FGender = 2; }, GBK("性别不符,无法学习")},
      {"female only", Gender(1), kAsIs, GBK("性别不符,无法学习")},
      {"closed to castrated", Gender(2), [](Tvr_Role& x) { x.FCastrated = 1; }, GBK("自宫者无法学习"), 1033},
      {"closed to castrated, the list's last art", Gender(2), [](Tvr_Role& x) { x.FCastrated = 1; },
       GBK("自宫者无法学习"), 3891},
      {"castrated only", Gender(3), kAsIs, GBK("自宫者才可学习")},
      {"prerequisite",
       [](TKFLearnRule& r) {
         // The character knows 1022 at level 29, one short of 30. Many rows sit one step off the
         // limit like this, to pin the exact comparison.
         r.NeedSkillIds[1] = 1022;
         r.NeedSkillLevels[1] = 30;
       },
       [](Tvr_Role& x) { x.FSkills[0] = {.Level = 29, .SkillId = 1022}; }, GBK("太极拳等级需要30级")},
      {"sect skill", Life(73, 5), [](Tvr_Role& x) { x.FSectSkillLevel = 4; }, GBK("门派技能等级需要5级")},
      {"literacy", Life(170, 200), [](Tvr_Role& x) { x.FLiteracyLevel = 199; }, GBK("读书识字等级需要200级")},
      {"trading", Life(172, 1), kAsIs, GBK("交易之道等级需要1级")},
      {"basic 1", Basic(1, 10), BasicLevel(1, 9), GBK("基本刀法等级需要10级")},
      {"basic 2", Basic(2, 10), kAsIs, GBK("基本枪法等级需要10级")},
      {"basic 3", Basic(3, 10), kAsIs, GBK("基本剑法等级需要10级")},
      {"basic 4", Basic(4, 10), kAsIs, GBK("基本鞭法等级需要10级")},
      {"basic 5", Basic(5, 10), kAsIs, GBK("基本棍法等级需要10级")},
      {"basic 6", Basic(6, 10), kAsIs, GBK("基本内功等级需要10级")},
      {"basic 7", Basic(7, 10), kAsIs, GBK("基本刺术等级需要10级")},
      {"basic 8", Basic(8, 10), kAsIs, GBK("基本轻功等级需要10级")},
      {"basic 9", Basic(9, 10), kAsIs, GBK("基本毒术等级需要10级")},
      {"basic 10", Basic(10, 10), kAsIs, GBK("基本医术等级需要10级")},
      {"basic 11", Basic(11, 10), kAsIs, GBK("基本阵法等级需要10级")},
      {"basic 12", Basic(12, 10), kAsIs, GBK("搏击格斗等级需要10级")},
      {"basic 13", Basic(13, 10), kAsIs, GBK("闪躲纵跃等级需要10级")},
      {"basic 14", Basic(14, 10), kAsIs, GBK("拆招卸力等级需要10级")},
      {"basic 15", Basic(15, 300), BasicLevel(15, 299), GBK("基本暗器等级需要300级")},
      {"strength", Attr(30, 20), [](Tvr_Role& x) { x.FStrength = 19; }, GBK("臂力等级需要20级")},
      {"courage", Attr(31, 20), kAsIs, GBK("胆识等级需要20级")},
      {"wit", Attr(32, 20), kAsIs, GBK("悟性等级需要20级")},
      {"fortune", Attr(33, 20), kAsIs, GBK("福缘等级需要20级")},
      {"composure", Attr(34, 20), kAsIs, GBK("定力等级需要20级")},
      {"agility", Attr(35, 20), kAsIs, GBK("机敏等级需要20级")},
      {"constitution", Attr(36, 20), kAsIs, GBK("根骨等级需要20级")},
      {"attack", Attr(41, 500), [](Tvr_Role& x) { x.FAttack = 499; }, GBK("攻击力等级需要500级")},
      {"defence", Attr(42, 500), [](Tvr_Role& x) { x.FDefence = -1; }, GBK("防御力等级需要500级")},
      {"combat experience", Attr(43, 100000), [](Tvr_Role& x) { x.FCombatExp = 99999; }, GBK("实战经验需要100000")},
      {"killing aura", Attr(55, 7), kAsIs, GBK("煞气需要7")},
      {"pk value", Attr(56, 3), [](Tvr_Role& x) { x.FPkValue = 4; }, GBK("pk值不可高于3")},
      {"fame", Attr(61, 2000000000), [](Tvr_Role& x) { x.FFame = 1999999999; }, GBK("名声需要2000000000")},
      {"world experience", Attr(68, 50), kAsIs, GBK("江湖历练需要50")},
      {"skill tendency", Attr(80, -5), [](Tvr_Role& x) { x.FSkillTendency = -6; }, GBK("武功顷向不符无法学习")},
      {"no sect skill", Forbid(73), [](Tvr_Role& x) { x.FSectSkillLevel = 1; }, GBK("不可以有门派技能")},
      {"no literacy", Forbid(170), [](Tvr_Role& x) { x.FLiteracyLevel = 1; }, GBK("不可以有读书识字技能")},
      {"no trading", Forbid(172), [](Tvr_Role& x) { x.FTradingLevel = 1; }, GBK("不可以有交易之道技能")},
      {"good-evil too high", [](TKFLearnRule& r) { r.GoodEvilHigh = 100; }, [](Tvr_Role& x) { x.FGoodEvil = 101; },
       GBK("善恶值不可高于100")},
      {"good-evil too low", [](TKFLearnRule& r) { r.GoodEvilLow = -100; }, [](Tvr_Role& x) { x.FGoodEvil = -101; },
       GBK("善恶值不可低于-100")},
      {"missing item",
       [](TKFLearnRule& r) {
         // The ids form an inclusive range, 30001 to 30006. The bag holds 30000 and 30007, just
         // outside either end, and the refusal names the item at the low end.
         r.ItemIdLow = kScrollId;
         r.ItemIdHigh = kScrollId + 5;
       },
       [](Tvr_Role& x) {
         x.FBags[2].UsedLength = 2;
         x.FBags[2].Entries[0].ItemId = kScrollId - 1;
         x.FBags[2].Entries[1].ItemId = kScrollId + 6;
         x.FBags[2].Entries[2].ItemId = kScrollId;  // past the bag's count
         x.FBags[0].UsedLength = 1;
         x.FBags[0].Entries[0].ItemId = kScrollId;  // another bag
       },
       GBK("缺少易筋经残页")},
  });
}

TEST_F(KFLearnRulesTest, MetConditionsAndSkippedSlotsAccept) {
  Check({
      {"no conditions for a male at good-evil 0", kZeros, kAsIs, ""},
      {"sect of the own player record", [](TKFLearnRule& r) { r.SectId = 25; },
       [](Tvr_Role& x) { x.SetMyFactionId(25); }, ""},
      {"female for female only", Gender(1), [](Tvr_Role& x) { x.FGender = 2; }, ""},
      {"castrated may learn a skill off the list", Gender(2), [](Tvr_Role& x) { x.FCastrated = 1; }, "", 1034},
      // Practice closes these later arts to him; the learning rules' list does not.
      {"castrated may learn 3827 under rule 2", Gender(2), [](Tvr_Role& x) { x.FCastrated = 1; }, "", 3827},
      {"castrated may learn 4031 under rule 2", Gender(2), [](Tvr_Role& x) { x.FCastrated = 1; }, "", 4031},
      {"unknown gender rule", Gender(7), [](Tvr_Role& x) { x.FGender = 0; }, ""},
      {"prerequisite learned twice, the second has the level",
       [](TKFLearnRule& r) {
         // The entry at level 10 fails but the later one at 30 is enough. OwnEffectGrade differs:
         // there the first learned entry decides.
         r.NeedSkillIds[0] = 1022;
         r.NeedSkillLevels[0] = 30;
       },
       [](Tvr_Role& x) {
         x.FSkills[0] = {.Level = 10, .SkillId = 1022};
         x.FSkills[7] = {.Level = 30, .SkillId = 1022};
       },
       ""},
      {"unknown life-skill code", Life(74, 9), kAsIs, ""},
      {"basic skill numbers 0 and 16 are skipped",
       [](TKFLearnRule& r) {
         // Valid numbers run from 1 to 15. The levels of 9 would refuse this character if either
         // number were looked up.
         r.BasicSkillNos = {0, 16};
         r.BasicSkillLevels = {9, 9};
       },
       kAsIs, ""},
      {"attribute code 0 and unknown codes are skipped",
       [](TKFLearnRule& r) {
         r.AttrCodes = {0, 37, 99, 0, 0, 0, 0, 0};
         r.AttrValues = {50, 50, 50, 0, 0, 0, 0, 0};
       },
       kAsIs, ""},
      {"combat experience of -1 is always met", Attr(43, -1), kAsIs, ""},
      {"experience above 2^31", Attr(68, 2000000000), [](Tvr_Role& x) { x.FWorldExp = 3000000000u; }, ""},
      {"pk value at the limit", Attr(56, 3), [](Tvr_Role& x) { x.FPkValue = 3; }, ""},
      {"attribute exactly met", Attr(30, 20), [](Tvr_Role& x) { x.FStrength = 20; }, ""},
      {"forbidden skill not held", Forbid(170), kAsIs, ""},
      {"good-evil at both bounds",
       [](TKFLearnRule& r) {
         r.GoodEvilLow = -5;
         r.GoodEvilHigh = 5;
       },
       [](Tvr_Role& x) { x.FGoodEvil = 5; }, ""},
      {"item in the third bag",
       [](TKFLearnRule& r) {
         // The item carried is 200, the top of the range, in the last entry that the count of 3
         // covers.
         r.ItemIdLow = 100;
         r.ItemIdHigh = 200;
       },
       [](Tvr_Role& x) {
         x.FBags[2].UsedLength = 3;
         x.FBags[2].Entries[2].ItemId = 200;
       },
       ""},
  });
}

TEST_F(KFLearnRulesTest, TheFirstUnmetConditionWins) {
  Check({
      {"sect before prerequisite",
       [](TKFLearnRule& r) {
         // The sect, the prerequisite and the gender rule all fail here, so the text shows which
         // is tested first.
         r.SectId = 25;
         r.NeedSkillIds[0] = 1022;
         r.NeedSkillLevels[0] = 1;
         r.GenderRule = 1;
       },
       [](Tvr_Role& x) { x.SetMyFactionId(26); }, GBK("门派不符,无法学习")},
      {"attribute slots in order",
       [](TKFLearnRule& r) {
         // Codes 31 and 30 are both unmet, and slot order puts 31 first although its code is
         // higher. The good-evil limit of -1 fails as well, but is tested after the attributes.
         r.AttrCodes = {0, 31, 30, 0, 0, 0, 0, 0};
         r.AttrValues = {0, 5, 5, 0, 0, 0, 0, 0};
         r.GoodEvilHigh = -1;
       },
       kAsIs, GBK("胆识等级需要5级")},
      {"upper good-evil bound first",
       [](TKFLearnRule& r) {
         // The bounds are crossed so that the value 0 breaks both: it is above -10 and below 10.
         r.GoodEvilLow = 10;
         r.GoodEvilHigh = -10;
       },
       kAsIs, GBK("善恶值不可高于-10")},
  });
}

TEST_F(KFLearnRulesTest, WithoutARuleOrWhileStudyingFromAMasterAnySkillIsLearnable) {
  TKFLearnRule strict;
  // 70000 - 65536 = 4464, so a lookup that cut the skill id to 16 bits would wrongly find this
  // rule for 70000.
  strict.SkillId = 4464;  // 70000 in 16 bits
  strict.GenderRule = 3;
  auto kf = Load({}, {strict}, {});
  Baseline(role_);
  EXPECT_EQ(kf->CheckLearnRules(4464), GBK("自宫者才可学习"));
  EXPECT_EQ(kf->CheckLearnRules(70000), "");  // the rule's id is not the skill's
  EXPECT_EQ(kf->CheckLearnRules(4465), "");
  // CheckLearnRules sees this flag through vr_CommandForm, and the skill refused above is now
  // accepted.
  command_.FMasterStudy = true;
  EXPECT_EQ(kf->CheckLearnRules(4464), "");
}

TEST_F(KFLearnRulesTest, WithoutTheGameBoundThereIsNoCharacterToRefuse) {
  TKFLearnRule strict;
  strict.SkillId = 4464;
  strict.GenderRule = 3;
  auto kf = Load({}, {strict}, {});
  Baseline(role_);
  // An empty world replaces the one bound in SetUp while the loaded rules stay. Binding it again
  // brings the refusal back, so the rule itself was never lost.
  vd::InstallDataWorld({});
  EXPECT_EQ(kf->CheckLearnRules(4464), "");
  BindDataWorld();
  EXPECT_EQ(kf->CheckLearnRules(4464), GBK("自宫者才可学习"));
}

// Loading succeeds and the error comes only from the check. 70000 exceeds 65535, the largest
// 16-bit id, and must throw instead of wrapping round to another item.
TEST_F(KFLearnRulesTest, AnItemIdBeyond16BitsIsADataError) {
  TKFLearnRule r;
  r.SkillId = 1022;
  r.ItemIdLow = 70000;
  r.ItemIdHigh = 70001;
  auto kf = Load({}, {r}, {});
  Baseline(role_);
  EXPECT_THROW(kf->CheckLearnRules(1022), vd::RangeError);
}

}  // namespace

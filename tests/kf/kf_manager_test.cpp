/*
 * Checks the KF database, TVQ_KFManager, against small data files written for each test: names,
 * attributes, self-made skills, the effect cache and the archives. KFManagerTest loads one common
 * data set in SetUp, and the tests on KFTest write their own files or load their own rows. Three
 * pieces of state lie outside the manager: the global KFAttrTable, which lives and dies with it,
 * the role's learned skills, reached through the bound data world, and the host's message list,
 * where complaints about missing files end up. Most lookups hang on the number of digits in an id,
 * so the tables of cases mix plain ids, grade ids and self-made ones.
 */
#include <gtest/gtest.h>

#include "base/settings.h"
#include "data/data_world.h"
#include "kf_fixture.h"
#include "platform/code_page.h"
#include "resources/mrg_file.h"
#include "support/archive_writer.h"
#include "support/own_value_messages.h"

namespace {

using vdtest::KFAttrRow;
using vdtest::KFNameRow;

// The index counts through one flat list over all unique skills, not within a skill. Skill 5500
// owns 0 to 4, so 5 is the first name of 5501.
const std::string& Unique(size_t index) {
  return KFUniqueMoveNames()[index];
}

// The two custom slots are chosen for their effect on attribute lookups: slot 7 lies past the
// three records, slot 0 falls on the first one.
class KFManagerTest : public KFTest {
 protected:
  void SetUp() override {
    KFTest::SetUp();
    // Nearly every field gets a value of its own, so a field read from the wrong offset shows up
    // as a wrong number and not as a lucky match.
    KFAttrRow punch{.id = 1022,
                    .battleByte = 9,
                    .categories = {3, 14, 0},
                    .factor = 2.5f,
                    .base = 1.5f,
                    .offset = 0.25f,
                    .battleWord = -300,
                    .windowClass = 3,
                    .teachClass = 4,
                    .listFlag = 1};
    KFAttrRow sword{.id = 1101, .factor = 1, .base = 2, .offset = 0, .windowClass = 2, .teachClass = 0};
    // Shares its id with the first record. Lookups must stop at the first match; any 99 in a
    // result means that the later record won.
    KFAttrRow later{.id = 1022, .factor = 99, .base = 99, .offset = 99, .windowClass = 9};
    kf_ = Load({{1022, GBK("太极拳")}, {5500, GBK("独孤九剑")}, {1022, GBK("重复")}}, {}, {punch, sword, later});
    kf_->SetCustomSkills(
        {vdtest::MakeCustomSkill(12345, 7, GBK("自创拳")), vdtest::MakeCustomSkill(23456, 0, GBK("自创剑"))}, 2);
  }
  std::unique_ptr<TVQ_KFManager> kf_;
};

TEST_F(KFManagerTest, RecordsAreReadFieldByField) {
  ASSERT_EQ(kf_->FAttrCount, 3);
  // The table keeps the duplicate id as a record of its own; nothing is merged while loading.
  ASSERT_EQ(KFAttrTable.size(), 3u);
  const TKFAttrRecord& a = KFAttrTable[0];
  EXPECT_EQ(a.SkillId, 1022u);
  EXPECT_EQ(a.BattleByte, 9);
  EXPECT_EQ(a.Categories, (std::array<uint8_t, 3>{3, 14, 0}));
  EXPECT_EQ(a.PowerFactor, 2.5f);
  EXPECT_EQ(a.PowerBase, 1.5f);
  EXPECT_EQ(a.PowerOffset, 0.25f);
  EXPECT_EQ(a.BattleWord, -300);
  EXPECT_EQ(a.WindowClass, 3);
  EXPECT_EQ(a.TeachClass, 4);
  EXPECT_EQ(a.ListFlag, 1);

  TKFCustomSkill c = vdtest::MakeCustomSkill(54321, 3, GBK("无名掌"));
  c.Byte3 = 0xEE;
  c.EffectParts = {1, 2, 3, 4};
  c.SoundNo = 120;
  // The bytes come from the test's writer and go back through FromBytes, so both sides must agree
  // on the place of each field checked below.
  const std::string bytes = vdtest::KFCustomSkillBytes(c);
  const TKFCustomSkill back = TKFCustomSkill::FromBytes(reinterpret_cast<const uint8_t*>(bytes.data()));
  EXPECT_EQ(back.SkillId, 54321);
  EXPECT_EQ(back.Slot, 3);
  EXPECT_EQ(back.Byte3, 0xEE);
  EXPECT_EQ(back.EffectParts, (std::array<uint8_t, 4>{1, 2, 3, 4}));
  EXPECT_EQ(back.SoundNo, 120);
  EXPECT_EQ(back.Name.str(), GBK("无名掌"));
}

// Four digits name a record and five a self-made skill; two more digits add a grade, so 1234503 is
// grade 3 of 12345. Grades of the 55xx skills go to the unique names instead: 550003 gives the
// third move name although 5500 has a record. Ids that are too short, too long or negative give an
// empty name.
TEST_F(KFManagerTest, SkillNamesFollowTheDigitRules) {
  struct Case {
    int32_t id;
    std::string want;
  };
  const Case cases[] = {
      {1022, GBK("太极拳")},    // the first of two records with the id
      {102205, GBK("太极拳")},  // grade id: id div 100
      {1023, ""},
      {5500, GBK("独孤九剑")},  // a unique skill's own id is an ordinary record
      {550003, Unique(2)},
      {550016, ""},  // grade 16 of a five-name skill
      {552116, Unique(102)},
      {552117, Unique(103)},
      {552118, ""},
      {552505, Unique(120)},
      {552504, Unique(120)},
      {550601, Unique(30)},
      {550611, Unique(30)},
      {550602, ""},
      {551810, ""},  // three-name skills take grades 1..9
      {551809, Unique(86)},
      {552915, Unique(137)},
      {550000, ""},
      {12345, GBK("自创拳")},
      {1234503, GBK("自创拳")},
      {34567, ""},
      {999, ""},
      {12345678, ""},
      {-1022, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(kf_->GetSkillName(c.id), c.want) << c.id;
}

TEST(KFUniqueNames, GradesStepThroughEachSkillsNames) {
  // Built without loading any file: the unique names do not come from the name records.
  TVQ_KFManager kf;
  struct Case {
    int32_t gradeId;
    int index;  // -1: empty
  };
  // Names repeat in steps of the skill's name count: with five names, grade 6 is (6 - 1) mod 5 =
  // 0, the first again, and with three, 550809 is 36 + 8 mod 3 = 38. Exceptions are 5521, whose
  // grades 16 and 17 have two further names, 5523, whose four names run in steps of five with the
  // last one doubled (grades 4 and 5 give 112, grade 11 gives 109), and 5506, whose single name
  // answers only grades 1, 6 and 11.
  const Case cases[] = {
      {550001, 0},   {550005, 4},   {550006, 0},   {550015, 4},   {550100, -1},  {550101, 5},
      {550701, 31},  {550801, 36},  {550804, 36},  {550809, 38},  {552101, 97},  {552115, 101},
      {552116, 102}, {552117, 103}, {552201, 104}, {552301, 109}, {552304, 112}, {552305, 112},
      {552310, 112}, {552311, 109}, {552901, 133}, {553001, -1},  {549915, -1},  {550606, 30},
  };
  for (const Case& c : cases)
    EXPECT_EQ(kf.GetUniqueSkillName(c.gradeId), c.index < 0 ? std::string() : Unique(static_cast<size_t>(c.index)))
        << c.gradeId;
  // As no entry of the list is empty, an empty result above can only mean that the grade has no
  // name.
  for (const std::string& name : KFUniqueMoveNames()) EXPECT_FALSE(name.empty());
}

// A leading part of a name is no match, and neither is the empty string.
TEST_F(KFManagerTest, IsSkillNameMatchesRecordsAndCustomSkillsExactly) {
  EXPECT_TRUE(kf_->IsSkillName(GBK("太极拳")));
  EXPECT_TRUE(kf_->IsSkillName(GBK("自创剑")));
  EXPECT_FALSE(kf_->IsSkillName(GBK("太极")));
  EXPECT_FALSE(kf_->IsSkillName(""));
}

TEST_F(KFManagerTest, AttributeLookups) {
  EXPECT_EQ(kf_->IndexOfSkill(1022), 0);
  // A grade id is cut to its skill first: 110105 div 100 is 1101, the second record.
  EXPECT_EQ(kf_->IndexOfSkill(110105), 1);
  EXPECT_EQ(kf_->IndexOfSkill(1023), -1);
  EXPECT_EQ(kf_->IndexOfSkill(12345), 7);  // a self-made skill answers its slot
  EXPECT_EQ(kf_->IndexOfSkill(2345601), 0);
  EXPECT_EQ(kf_->IndexOfSkill(34567), -1);
  EXPECT_EQ(kf_->IndexOfSkill(999), -1);

  // Power is factor * base^level + offset. For level 3 that is 2.5 * 1.5^3 + 0.25 = 8.6875; at
  // level 0 the power term is 1, which leaves 2.75. An id without a usable record gives -1.
  EXPECT_DOUBLE_EQ(kf_->SkillPower(1022, 3), 2.5 * 3.375 + 0.25);
  EXPECT_DOUBLE_EQ(kf_->SkillPower(102210, 0), 2.75);
  EXPECT_DOUBLE_EQ(kf_->SkillPower(23456, 4), 2.5 * 5.0625 + 0.25);  // slot 0 indexes record 0
  EXPECT_EQ(kf_->SkillPower(12345, 1), -1);                          // slot 7 lies beyond the table
  EXPECT_EQ(kf_->SkillPower(1023, 1), -1);

  // The light-body class rounds its real halves to even: 2.5 is class 2.
  EXPECT_EQ(kf_->LightBodyClass(1022), 2);
  // The factor is the value that gets rounded: 1101 has factor 1 and base 2 and answers 1.
  EXPECT_EQ(kf_->LightBodyClass(1101), 1);
  EXPECT_EQ(kf_->LightBodyClass(1023), -1);
  EXPECT_EQ(kf_->LightBodyClass(12001), 1);

  struct Case {
    int32_t id;
    int class76, teach, class72;
  };
  // A four-digit id without a record gives 0 throughout, while 999, too short for a record id,
  // gets the same 7, 3, 0 as a self-made skill.
  const Case cases[] = {
      {1022, 1, 4, 3},  {102201, 1, 4, 3},  {1101, 0, 0, 2}, {1023, 0, 0, 0},
      {12345, 7, 3, 0}, {1234501, 7, 3, 0}, {999, 7, 3, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kf_->SkillClass76(c.id), c.class76) << c.id;
    EXPECT_EQ(kf_->SkillTeachClass(c.id), c.teach) << c.id;
    EXPECT_EQ(kf_->SkillClass72(c.id), c.class72) << c.id;
  }
}

TEST_F(KFManagerTest, WithoutTheGameBoundNoArtIsLearned) {
  role_.FSkills[3] = {.Level = 42, .SkillId = 1101};
  // The role keeps its level 42 all the time; only the binding through which the manager finds the
  // role is taken away and put back.
  vd::InstallDataWorld({});
  EXPECT_EQ(kf_->OwnSkillLevel(1101), 0);
  BindDataWorld();
  EXPECT_EQ(kf_->OwnSkillLevel(1101), 42);
}

TEST_F(KFManagerTest, OwnAndCustomLookups) {
  role_.FSkills[3] = {.Level = 42, .SkillId = 1101};
  role_.FSkills[9] = {.Level = 80, .SkillId = 1101};
  EXPECT_EQ(kf_->OwnSkillLevel(1101), 42);  // the first entry
  EXPECT_EQ(kf_->OwnSkillLevel(1022), 0);
  // The answer is the slot plus one, so that 0 can mean "not found" and slot 0 still has an
  // answer, 1. IndexOfSkill returns the slot itself and uses -1 for a miss.
  EXPECT_EQ(kf_->CustomSkillSlot(12345), 8);
  EXPECT_EQ(kf_->CustomSkillSlot(1234599), 8);
  EXPECT_EQ(kf_->CustomSkillSlot(23456), 1);
  EXPECT_EQ(kf_->CustomSkillSlot(34567), 0);
}

// The given count is held between 0 and the length of the list: 9 with two entries becomes 2, and
// -3 becomes 0.
TEST_F(KFManagerTest, CustomCountNeverReachesPastTheList) {
  auto list = [] {
    return std::vector{vdtest::MakeCustomSkill(12345, 1, "a"), vdtest::MakeCustomSkill(23456, 2, "b")};
  };
  kf_->SetCustomSkills(list(), 9);
  EXPECT_EQ(kf_->CustomSkillCount(), 2);
  EXPECT_EQ(kf_->GetSkillName(23456), "b");
  EXPECT_EQ(kf_->CustomSkillSlot(99999), 0);

  kf_->SetCustomSkills(list(), 1);  // entries past the count are not there
  EXPECT_EQ(kf_->GetSkillName(12345), "a");
  EXPECT_EQ(kf_->GetSkillName(23456), "");
  EXPECT_FALSE(kf_->IsSkillName("b"));

  kf_->SetCustomSkills(list(), -3);
  EXPECT_EQ(kf_->CustomSkillCount(), 0);
  EXPECT_EQ(kf_->IndexOfSkill(12345), -1);
}

// Empty tables are still valid files, so nothing is reported. A free cache entry is marked by -1
// in EffectId and Kind, while OwnerKey and Spare2 are 0.
TEST_F(KFTest, StartsWithAResetEffectCacheAndNoTeachingData) {
  auto kf = Load({}, {}, {});
  EXPECT_EQ(kf->FHandleCount, 1);
  EXPECT_EQ(kf->FCachePosition, 0);
  for (const auto& e : kf->FEffectCache) {
    ASSERT_EQ(e.EffectId, -1);
    ASSERT_EQ(e.OwnerKey, 0);
    ASSERT_EQ(e.Kind, -1);
    ASSERT_EQ(e.Spare2, 0);
  }
  EXPECT_TRUE(kf->FEffectSpeeds.empty());
  EXPECT_EQ(kf->FEffectSpeedStep, 10);
  EXPECT_EQ(kf->FTeachTable.Loaded, 0);
  EXPECT_EQ(kf->FTeachTable.Count, 0);
  EXPECT_TRUE(host_->Messages().empty());
}

// Each table either loads, or fails the way its role demands: the names are
// optional, the learning rules are told missing, the attributes are required.
TEST_F(KFTest, MissingOrShortTables) {
  const std::string names = vdtest::KFNameFile({{1022, "x"}});
  const std::string rules = vdtest::KFLearnFile({TKFLearnRule{}});
  const std::string attrs = vdtest::KFAttrFile({KFAttrRow{.id = 1022}});
  struct Case {
    const char* what;
    std::string names, rules, attrs;  // "-" = no file
    bool created;
    size_t nameCount, ruleCount;
    bool learnMessage;
  };
  // A table shorter than its count is dropped whole: names that claim two records but hold one
  // give no names at all, and rules cut by a single byte give no rules. The second argument of the
  // file builders sets the claimed count.
  const Case cases[] = {
      {"all present", names, rules, attrs, true, 1, 1, false},
      {"no names", "-", rules, attrs, true, 0, 1, false},
      {"names short of their count", vdtest::KFNameFile({{1022, "x"}}, 2), rules, attrs, true, 0, 1, false},
      {"names without a count", "\x01", rules, attrs, true, 0, 1, false},
      {"no rules", names, "-", attrs, true, 1, 0, true},
      {"rules short of their count", names, rules.substr(0, rules.size() - 1), attrs, true, 1, 0, true},
      {"no attributes", names, rules, "-", false, 0, 0, true},
      {"attributes short of their count", names, rules, vdtest::KFAttrFile({KFAttrRow{}}, 3), false, 0, 0, false},
      {"empty attribute file", names, rules, "", false, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh directory for each case, so that a file from an earlier case cannot stand in for one
    // that should be missing.
    vdtest::TempDir dir;
    host_->ClearMessages();
    if (c.names != "-") dir.WriteFile("dat\\KFName.dat", c.names);
    if (c.rules != "-") dir.WriteFile("dat\\KFLearn.dat", c.rules);
    if (c.attrs != "-") dir.WriteFile("dat\\KFAtr.dat", c.attrs);
    if (!c.created) {
      // Create throws and hands out no half-filled manager, and the shared table must be left
      // empty as well.
      EXPECT_THROW(TVQ_KFManager::Create(), EKFFileError);
      EXPECT_TRUE(KFAttrTable.empty());
      continue;
    }
    auto kf = TVQ_KFManager::Create();
    EXPECT_EQ(kf->FSkillNames.size(), c.nameCount);
    EXPECT_EQ(kf->FLearnRules.size(), c.ruleCount);
    ASSERT_EQ(host_->Messages().size(), c.learnMessage ? 1u : 0u);
    if (c.learnMessage) {
      EXPECT_EQ(host_->Messages()[0].text, "no KFLearn.dat");
    }
  }
}

TEST_F(KFTest, AttributeTableGoesWithTheDatabase) {
  {
    // The inner block ends the manager's life before the table is looked at again.
    auto kf = Load({}, {}, {KFAttrRow{.id = 1022}});
    EXPECT_EQ(KFAttrTable.size(), 1u);
  }
  EXPECT_TRUE(KFAttrTable.empty());
}

TEST_F(KFTest, GameMasterIsToldOfEachMissingArchive) {
  dir_.WriteFile("dat\\KKF2.dat", vdtest::ArchiveWriter().Build());
  dir_.WriteFile("pic\\KongFu.mrg", vdtest::ArchiveWriter().Add("a", "b").Build());
  // The flag has to arrive before Load, because the archives are opened and reported while the
  // manager is being created.
  vdtest::ReceiveGameMasterFlag(1);
  auto kf = Load({}, {}, {});
  // The two archives written above are left out of the list. The order counts too: effect archives
  // first, then pictures, each by rising number, and the first effect archive has no number in its
  // name.
  std::vector<std::string> want = {"No KKF.dat"};
  for (int n = 3; n <= 10; ++n) want.push_back("No KKF" + std::to_string(n) + ".dat");
  for (int n = 2; n <= 9; ++n) want.push_back("No Kongfu" + std::to_string(n) + ".mrg");
  std::vector<std::string> shown;
  for (const auto& m : host_->Messages()) shown.push_back(m.text);
  EXPECT_EQ(shown, want);

  // Every archive is open, a missing one as an empty one.
  for (int n = 1; n <= kKFEffectArchives; ++n) ASSERT_NE(kf->EffectArchive(n), nullptr);
  for (int n = 1; n <= kKFPictureArchives; ++n) ASSERT_NE(kf->PictureArchive(n), nullptr);
  EXPECT_EQ(kf->PictureArchive(1)->Count, 1);
  EXPECT_EQ(kf->EffectArchive(1)->Count, 0);
  // Archive numbers start at 1; a number outside the range gives null, unlike a missing file,
  // which gives an empty archive.
  EXPECT_EQ(kf->EffectArchive(11), nullptr);
  EXPECT_EQ(kf->PictureArchive(0), nullptr);

  // The same files are missing again, but without the flag nothing is reported.
  host_->ClearMessages();
  vdtest::ReceiveGameMasterFlag(0);
  kf = Load({}, {}, {});
  EXPECT_TRUE(host_->Messages().empty());
}

}  // namespace

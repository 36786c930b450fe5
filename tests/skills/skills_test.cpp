// The own character's skills: the skill-value message with its probes, the
// study result, reading books, healing, the life-skill title, and the
// learned-art operations (set, remove, add, scale, school-contest rules).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/engine/qm_fight.h"
#include "net/protocol_profile.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "support/battle_state_builder.h"
#include "support/skills_world.h"
#include "windows/control/wugon_form.h"

namespace {

// Each int is cut down to one byte, so wider values must be split by the caller, low byte first:
// 35100 is given as 28 and 137, since 137 * 256 + 28 = 35100. Zero bytes are kept, because
// push_back does not stop at them.
std::string SklBytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s.push_back(static_cast<char>(v));
  return s;
}

// Writes straight into the entry at FSkillCount and raises the count, bypassing SetSkill and its
// rules. There is no bounds check, so the caller must leave room. The initialiser order is
// ServerByte, Level, Proficiency, SkillId.
void SklLearn(Tvr_Role& r, uint16_t id, uint16_t level) {
  r.FSkills[r.FSkillCount] = LearnedSkillEntry{0, level, 0, id};
  ++r.FSkillCount;
}

// Expects an empty list. Entry i gets id 1000 + i, so 1003 sits at index 3 and the ids end at
// 1049; tests that need an unknown skill pick one outside that range, such as 1999.
void SklFillFifty(Tvr_Role& r) {
  for (int i = 0; i < 50; ++i) SklLearn(r, static_cast<uint16_t>(1000 + i), 5);
}

// -- Skill-value message -------------------------------------------------------------

struct SklValueRow {
  const char* what;
  uint16_t table;
  int32_t index;
  // Wider than the stored fields, so a row can carry a value such as 65536 that must be refused
  // rather than cut off.
  int64_t value;
  uint8_t field;
  bool throws;
};

TEST(SkillValues, EachTableAndFieldStoresItsValueOrRaisesARangeError) {
  // The rows sit on the limits: indexes end at 14 for table 100, 49 for table 181 and 10 for table
  // 190, while a level may reach 65535 in table 100 but only 255 in table 190. The last two rows
  // show that an unknown field or table is ignored without an error, even with index 99.
  const SklValueRow rows[] = {
      {"basic level", 100, 14, 65535, 1, false}, {"basic proficiency", 100, 0, -7, 2, false},
      {"basic skill 15", 100, 15, 1, 1, true},   {"basic level too wide", 100, 0, 65536, 1, true},
      {"learned byte", 181, 49, 255, 1, false},  {"learned entry 50", 181, 50, 1, 2, true},
      {"learned id", 181, 3, 1906, 4, false},    {"life level", 190, 10, 200, 1, false},
      {"life skill 11", 190, 11, 1, 1, true},    {"life level too wide", 190, 0, 256, 1, true},
      {"other field", 100, 99, 5, 9, false},     {"other table", 101, 0, 5, 1, false},
  };
  for (const SklValueRow& r : rows) {
    vdtest::SkillsWorld w;
    if (r.throws) {
      EXPECT_THROW(w.role.SetSkillValue(r.table, r.index, r.value, r.field), vd::RangeError) << r.what;
      continue;
    }
    w.role.SetSkillValue(r.table, r.index, r.value, r.field);
    // Storing a value is silent; only the probe fields, tested below, send an answer.
    EXPECT_TRUE(w.Take().empty()) << r.what;
  }
  vdtest::SkillsWorld w;
  // The field numbers depend on the table. In 100 and 190 field 1 is the level and field 2 the
  // value beside it; in 181 field 2 is the level, 3 the proficiency and 4 the id.
  w.role.SetSkillValue(100, 14, 65535, 1);
  w.role.SetSkillValue(100, 0, -7, 2);
  w.role.SetSkillValue(181, 3, 1906, 4);
  w.role.SetSkillValue(181, 3, 12, 2);
  w.role.SetSkillValue(181, 3, 900, 3);
  w.role.SetSkillValue(190, 10, 200, 1);
  w.role.SetSkillValue(190, 10, 77, 2);
  EXPECT_EQ(w.role.FBasicSkills[14].Level, 65535);
  EXPECT_EQ(w.role.FBasicSkills[0].Proficiency, -7);
  EXPECT_EQ(w.role.FSkills[3].SkillId, 1906);
  EXPECT_EQ(w.role.FSkills[3].Level, 12);
  EXPECT_EQ(w.role.FSkills[3].Proficiency, 900);
  EXPECT_EQ(w.role.FWorkSkillsA[10].Level, 200);
  EXPECT_EQ(w.role.FWorkSkillsA[10].Value, 77);
}

// The probes are field 3 of tables 100 and 190 and field 5 of table 181. Indexes 300, -1 and 77
// would be refused for a stored field, so a probe must be answered before the index is checked.
// The repeated first call shows that answers are not merged.
TEST(SkillValues, EveryProbeIsAnsweredEachTimeWhateverItsIndex) {
  vdtest::SkillsWorld w;
  w.role.SetSkillValue(100, 300, 0, 3);
  w.role.SetSkillValue(100, 300, 0, 3);
  w.role.SetSkillValue(181, -1, 9, 5);
  w.role.SetSkillValue(190, 77, 1, 3);
  const auto& a = protocol::kSkillProbeAnswer100;
  const auto& b = protocol::kSkillProbeAnswer181;
  const auto& c = protocol::kSkillProbeAnswer190;
  const std::vector<std::string> expected = {std::string(a.begin(), a.end()), std::string(a.begin(), a.end()),
                                             std::string(b.begin(), b.end()), std::string(c.begin(), c.end())};
  EXPECT_EQ(w.Take(), expected);
}

TEST(SkillValues, ABattleLearnsThatTheOwnValuesChanged) {
  vdtest::SkillsWorld w;
  TQM_Fight fight;
  // QMFight is a global that points at a local here, so it has to be cleared before the test ends
  // or later tests would use a dead object.
  QMFight = &fight;
  w.role.SetSkillValue(100, 2, 9, 1);
  EXPECT_EQ(fight.StatusSyncWanted, 1);
  QMFight = nullptr;
}

// -- Queries ------------------------------------------------------------------------

TEST(SkillQueries, LevelsAndTestsSearchTheCountedEntries) {
  vdtest::SkillsWorld w;
  SklLearn(w.role, 1520, 30);
  // The count is 1, so this filled entry at index 5 must stay invisible to SkillLevel, which
  // reports 0 for it.
  w.role.FSkills[5] = LearnedSkillEntry{0, 9, 0, 1530};  // beyond the count
  EXPECT_EQ(w.role.SkillLevel(1520), 30);
  EXPECT_EQ(w.role.SkillLevel(1530), 0);
  // An unlearned skill is compared as level 0: 1999 against 1 fails modes 0 and 2 and passes modes
  // 1 and 3. Mode 4 is false even for a learned skill whose level equals the value.
  struct Row {
    uint16_t id;
    int32_t mode, value;
    bool want;
  } rows[] = {{1520, 0, 30, true},  {1520, 1, 30, false}, {1520, 2, 30, true},
              {1520, 3, 30, false}, {1520, 4, 30, false}, {1999, 0, 1, false},
              {1999, 1, 1, true},   {1999, 2, 1, false},  {1999, 3, 1, true}};
  for (const Row& r : rows) EXPECT_EQ(w.role.TestSkillLevel(r.id, r.mode, r.value), r.want) << r.id << " " << r.mode;
  EXPECT_FALSE(w.role.HasFiveDigitSkill());
  // Entry 49 lies far beyond the count of 1, so HasFiveDigitSkill must look through the whole
  // array, unlike SkillLevel.
  w.role.FSkills[49].SkillId = 10000;
  EXPECT_TRUE(w.role.HasFiveDigitSkill());
}

// Entries move as a whole, with ServerByte and Proficiency, and keep their order: indexes 1 and 4
// become 0 and 1, and the old places are emptied. The count stays 5 although two skills remain, so
// it cannot be read as the number of filled entries here.
TEST(SkillQueries, CloseSkillGapsMovesLaterEntriesForwardAndKeepsTheCount) {
  vdtest::SkillsWorld w;
  w.role.FSkills[1] = LearnedSkillEntry{7, 3, 4, 1100};
  w.role.FSkills[4] = LearnedSkillEntry{8, 5, 6, 1200};
  w.role.FSkillCount = 5;
  w.role.CloseSkillGaps();
  EXPECT_EQ(w.role.FSkills[0].SkillId, 1100);
  EXPECT_EQ(w.role.FSkills[0].ServerByte, 7);
  EXPECT_EQ(w.role.FSkills[1].SkillId, 1200);
  EXPECT_EQ(w.role.FSkills[1].Proficiency, 6);
  EXPECT_EQ(w.role.FSkills[4].SkillId, 0);
  EXPECT_EQ(w.role.FSkillCount, 5);
}

// The rows fit index * 10 + level / 10, with the second part capped at 10: index 3 at level 100
// gives 30 + 10 = 40, and index 10 at level 200 gives 100 + 10 = 110. A highest level below 10
// gives title 0.
TEST(SkillQueries, LifeSkillTitleByTheHighestLevel) {
  struct Row {
    std::vector<std::pair<int, uint8_t>> levels;
    uint8_t title;
  } rows[] = {{{{0, 9}, {10, 9}}, 0},
              {{{3, 100}}, 40},
              {{{1, 40}, {2, 40}}, 14},  // the first wins a tie
              {{{10, 200}}, 110},
              {{{0, 10}}, 1}};
  for (const Row& r : rows) {
    vdtest::SkillsWorld w;
    for (const auto& [i, level] : r.levels) w.role.FWorkSkillsA[static_cast<size_t>(i)].Level = level;
    EXPECT_EQ(w.role.LifeSkillTitle(), r.title);
  }
}

// -- Study result --------------------------------------------------------------------

TEST(StudyResult, BasicReadingAndLearnedEntries) {
  vdtest::SkillsWorld w;
  // The fields are id, level, proficiency, study points and essence, each closed by an @. Id 8003
  // lands in basic skill 2, while 55555 below goes to the literacy values instead of a skill
  // entry.
  w.role.ApplyStudyResult("8003@12@340@77@66@", true);
  EXPECT_EQ(w.role.FBasicSkills[2].Level, 12);
  EXPECT_EQ(w.role.FBasicSkills[2].Proficiency, 340);
  EXPECT_EQ(w.role.FStudyPoints, 77);
  EXPECT_EQ(w.role.FEssence, 66);
  w.role.ApplyStudyResult("55555@4@5@1@2@", true);
  EXPECT_EQ(w.role.FLiteracyLevel, 4);
  EXPECT_EQ(w.role.FLiteracyExp, 5);
  // Placed at index 2 while the count is still 0. The new skill 1520 takes the free entry 0, and
  // the count becomes 2, the number of filled entries, not 0 + 1. The later result for 1300 then
  // has to find it at index 2, beyond that count.
  w.role.FSkills[2].SkillId = 1300;
  w.role.ApplyStudyResult("1520@8@9@1@2@", true);
  EXPECT_EQ(w.role.FSkills[0].SkillId, 1520);
  EXPECT_EQ(w.role.FSkills[0].Level, 8);
  EXPECT_EQ(w.role.FSkillCount, 2);
  w.role.ApplyStudyResult("1300@11@0@1@2@", true);
  EXPECT_EQ(w.role.FSkills[2].Level, 11);
  EXPECT_TRUE(w.Notices().empty());
}

// A full list must not lose an entry to the new skill, yet the points and essence in the same text
// still apply.
TEST(StudyResult, WithFiftyLearnedANewSkillOnlyChangesPointsAndEssence) {
  vdtest::SkillsWorld w;
  SklFillFifty(w.role);
  const auto before = w.role.FSkills;
  w.role.ApplyStudyResult("1999@8@9@123@45@", true);
  EXPECT_EQ(w.role.FStudyPoints, 123);
  EXPECT_EQ(w.role.FEssence, 45);
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(w.role.FSkills[i].SkillId, before[i].SkillId);
  EXPECT_EQ(w.role.FSkillCount, 50);
}

TEST(StudyResult, TheNoticeUnlessQuiet) {
  vdtest::SkillsWorld w;
  w.role.ApplyStudyResult("1520@8@9@1@250@", false);
  ASSERT_EQ(w.Notices().size(), 1u);
  EXPECT_EQ(w.Notices()[0], GBK("研读") + GBK("后，") + GBK("目前的精：") + "250");
}

TEST(StudyResult, AMalformedTextIsARangeErrorBeforeAnythingIsStored) {
  // In order: a field too few, a field that is not a number, the closing @ missing, and an essence
  // too large for sixteen bits.
  for (const char* text : {"1@2@3@4@", "1@2@x@4@5@", "1@2@3@4@5", "1@2@3@4@70000@"}) {
    vdtest::SkillsWorld w;
    w.role.FStudyPoints = 9;
    EXPECT_THROW(w.role.ApplyStudyResult(text, true), vd::RangeError) << text;
    // For the 70000 text only the error is required; what it leaves in FStudyPoints is not
    // checked.
    if (std::string(text) != "1@2@3@4@70000@") {
      EXPECT_EQ(w.role.FStudyPoints, 9) << text;
    }
  }
}

// -- Books ------------------------------------------------------------------------------

struct SklBookRow {
  const char* what;
  uint16_t item;
  uint16_t spirit, essence, studyPoints, literacy;
  int32_t aura;
  // Only the value 50 has an effect: it fills the list. Any other number leaves it empty.
  uint8_t wit, learned;
  uint16_t art1007;    // level of art 1007, 0 = not learned
  const char* notice;  // nullptr: a read request
  bool readingCursor;
};

TEST(SkillBooks, EachBookByItsRules) {
  // Most rows come in pairs around a limit. Book 35041 needs spirit 15 and literacy up to 50,
  // 35048 needs spirit 20 and some aura, and 35052 needs 20 of both essence and spirit, a study
  // point and art 1007 below level 30. For other books spirit 2 is enough with wit 36 but not with
  // 35, and spirit 1 fails even with wit 200.
  const SklBookRow rows[] = {
      {"35041 spirit 14", 35041, 14, 50, 1, 0, 0, 0, 0, 0, "神不足", false},
      {"35041 reads", 35041, 15, 50, 1, 50, 0, 0, 0, 0, nullptr, true},
      {"35041 finished", 35041, 15, 50, 1, 51, 0, 0, 0, 0, "此书已阅读完毕", false},
      {"35048 spirit 19", 35048, 19, 50, 1, 0, 5, 0, 0, 0, "神不足", false},
      {"35048 reads", 35048, 20, 50, 1, 0, 1, 0, 0, 0, nullptr, true},
      {"35048 no aura", 35048, 20, 50, 1, 0, 0, 0, 0, 0, "煞气已除", false},
      {"35052 essence", 35052, 50, 19, 1, 0, 0, 0, 0, 0, "精不足", false},
      {"35052 spirit", 35052, 19, 20, 1, 0, 0, 0, 0, 0, "神不足", false},
      {"35052 points", 35052, 20, 20, 0, 0, 0, 0, 0, 0, "学习点数不足", false},
      {"35052 reads", 35052, 20, 20, 1, 0, 0, 0, 0, 29, nullptr, false},
      {"35052 not learned", 35052, 20, 20, 1, 0, 0, 0, 0, 0, nullptr, false},
      {"35052 too high", 35052, 20, 20, 1, 0, 0, 0, 0, 30, "武功等级过高，无法再练", false},
      {"other full", 35100, 50, 50, 1, 0, 0, 0, 50, 0, "可以学习的特殊武功已经满了", false},
      {"other reads", 35100, 2, 50, 1, 0, 0, 36, 0, 0, nullptr, false},
      {"other wit short", 35100, 2, 50, 1, 0, 0, 35, 0, 0, "神不足", false},
      {"other spirit 1", 35100, 1, 50, 1, 0, 0, 200, 0, 0, "神不足", false},
  };
  for (const SklBookRow& r : rows) {
    vdtest::SkillsWorld w;
    w.role.FSpirit = r.spirit;
    w.role.FEssence = r.essence;
    w.role.FStudyPoints = r.studyPoints;
    w.role.FLiteracyLevel = r.literacy;
    w.role.FKillingAura = r.aura;
    w.role.FWit = r.wit;
    if (r.learned == 50) SklFillFifty(w.role);
    if (r.art1007) SklLearn(w.role, 1007, r.art1007);
    w.role.UseSkillBook(r.item, 0x0203, 4);
    const std::vector<std::string> got = w.Take();
    if (r.notice) {
      EXPECT_TRUE(got.empty()) << r.what;
      EXPECT_EQ(w.Notices(), std::vector<std::string>{platform::Utf8ToGbk(r.notice)}) << r.what;
      EXPECT_EQ(w.NoticeColours(), std::vector<int32_t>{0}) << r.what;
    } else {
      // Book 35100 sends zeros in place of the value and the last byte, whereas the three special
      // books pass on 0x0203, low byte first, and 4.
      const bool generic = r.item == 35100;
      const std::string expected = generic ? SklBytes({96, 35100 & 0xFF, 35100 >> 8, 0, 0, 0})
                                           : SklBytes({96, r.item & 0xFF, r.item >> 8, 3, 2, 4});
      EXPECT_EQ(got, std::vector<std::string>{expected}) << r.what;
      EXPECT_TRUE(w.Notices().empty()) << r.what;
    }
    EXPECT_EQ(w.cursor.Kind, r.readingCursor ? 15 : 0) << r.what;
  }
}

// -- Healing --------------------------------------------------------------------------

TEST(HealTarget, NeedsAHealingArtSpiritAndEssence) {
  // A null notice means that some notice must appear but its wording is not compared. The other
  // two rows get as far as the spirit and essence checks, so both 1906 and 1322 count as healing
  // arts.
  struct Row {
    uint16_t art;
    uint16_t spirit, essence;
    const char* notice;
  } rows[] = {{0, 5, 5, nullptr}, {1906, 0, 5, "神不足"}, {1322, 5, 0, "精不足"}};
  for (const Row& r : rows) {
    vdtest::SkillsWorld w;
    w.role.FArtSlots[9] = r.art;
    w.role.FSpirit = r.spirit;
    w.role.FEssence = r.essence;
    w.role.BeginHealTarget();
    ASSERT_EQ(w.Notices().size(), 1u) << r.art;
    if (r.notice) {
      EXPECT_EQ(w.Notices()[0], platform::Utf8ToGbk(r.notice));
    }
    EXPECT_EQ(w.cursor.PickPending, 0);
  }
}

TEST(HealTarget, ThePickedManGetsTheForceRequestUnlessInMode2) {
  vdtest::SkillsWorld w;
  w.role.FArtSlots[3] = 1322;
  w.role.FSpirit = w.role.FEssence = 1;
  const int32_t slot = w.w.men.AddMan(4321);
  ASSERT_GE(slot, 0);
  // Captured by reference, so the test can change what lies under the mouse after the callback is
  // installed.
  int32_t hover = 4321;
  w.cursor.World.HoverManId = [&] { return hover; };
  w.role.BeginHealTarget();
  EXPECT_EQ(w.cursor.Kind, 6);
  ASSERT_TRUE(w.cursor.OnPick);
  w.w.sender.SetSerial(50);
  w.cursor.OnPick(1, 0);
  // Read after the pick, because the request carries the serial as it stands once the sender has
  // used it.
  const int32_t serial = w.w.sender.GetSerial();
  std::vector<std::string> got = w.Take();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].substr(0, 2), SklBytes({98, 9}));
  EXPECT_EQ(got[0].substr(2, 4), SklBytes({serial & 0xFF, (serial >> 8) & 0xFF, (serial >> 16) & 0xFF, serial >> 24}));
  // Byte 6 is the check byte and is skipped. The man's id follows as four bytes, low byte first:
  // 4321 is 0x10E1.
  EXPECT_EQ(got[0].substr(7), SklBytes({0xE1, 0x10, 0, 0}));
  // First the man is still under the mouse but in mode 2, then nobody is; neither pick may send a
  // request.
  w.w.men.ManAt(slot)->FMode = 2;
  w.cursor.OnPick(1, 0);
  hover = 0;
  w.cursor.OnPick(1, 0);
  EXPECT_TRUE(w.Take().empty());
}

// -- The skills the own character knows -----------------------------------------------

TEST(LearnedSkills, SetSkillUpdatesAppendsOrRemoves) {
  vdtest::SkillsWorld w;
  SklFillFifty(w.role);
  // With fifty entries a new id is dropped silently, while an id already in the list can still be
  // updated.
  w.role.SetSkill(1999, 3, 4);
  EXPECT_FALSE(w.role.KnowsSkill(1999));
  EXPECT_EQ(w.role.FSkillCount, 50);
  w.role.SetSkill(1003, 9, 10);
  EXPECT_EQ(w.role.FSkills[3].Level, 9);

  vdtest::SkillsWorld v;
  SklLearn(v.role, 1520, 3);
  SklLearn(v.role, 1530, 4);
  v.role.FArtSlots[2] = 1520;
  v.role.FArtSlots[7] = 1520;
  v.role.SetSkill(1600, 1, 0);
  EXPECT_EQ(v.role.FSkillCount, 3);
  // Level 0 together with proficiency 0 means removal; 1600 above has proficiency 0 too but is
  // kept for its level 1. Later entries close the gap, and every shortcut slot holding the removed
  // art is emptied, here 2 and 7.
  v.role.SetSkill(1520, 0, 0);
  EXPECT_EQ(v.role.FSkillCount, 2);
  EXPECT_EQ(v.role.FSkills[0].SkillId, 1530);
  EXPECT_EQ(v.role.FSkills[1].SkillId, 1600);
  EXPECT_EQ(v.role.FSkills[2].SkillId, 0);
  EXPECT_EQ(v.role.FArtSlots[2], 0);
  EXPECT_EQ(v.role.FArtSlots[7], 0);
}

// 3 - 5 and 10 - 20 both end at 0 instead of wrapping round. The entry stays in the list at 0 / 0,
// unlike with SetSkill, so adding the unknown 1600 makes the count 2.
TEST(LearnedSkills, AddSkillValuesClampsAtZero) {
  vdtest::SkillsWorld w;
  SklLearn(w.role, 1520, 3);
  w.role.FSkills[0].Proficiency = 10;
  w.role.AddSkillValues(1520, -5, -20);
  EXPECT_EQ(w.role.FSkills[0].Level, 0);
  EXPECT_EQ(w.role.FSkills[0].Proficiency, 0);
  w.role.AddSkillValues(1600, 4, -3);
  EXPECT_EQ(w.role.FSkillCount, 2);
  EXPECT_EQ(w.role.FSkills[1].Level, 4);
  EXPECT_EQ(w.role.FSkills[1].Proficiency, 0);
}

TEST(LearnedSkills, HasSkillLevelByMode) {
  vdtest::SkillsWorld w;
  SklLearn(w.role, 1520, 201);
  SklLearn(w.role, 1530, 150);
  // The modes do not match those of TestSkillLevel: with equal levels mode 3 is true here and
  // false there. Mode 1 passes a level below the asked one, and an unlearned skill counts as 0.
  struct Row {
    uint16_t id;
    int32_t level, mode;
    bool want;
  } rows[] = {{1520, 150, 3, false}, {1530, 150, 3, true}, {1530, 151, 1, true},  {1530, 150, 1, false},
              {1999, 1, 1, true},    {1530, 150, 2, true}, {1530, 151, 2, false}, {1530, 1, 4, false}};
  for (const Row& r : rows) EXPECT_EQ(w.role.HasSkillLevel(r.id, r.level, r.mode), r.want) << r.id << " " << r.mode;
  // The count is 2, so index 2 lies beyond it; CountHighIdSkills finds the entry all the same. The
  // asked level is inclusive: level 20 counts for 20 but not for 21.
  w.role.FSkills[2] = LearnedSkillEntry{0, 20, 0, 12000};
  EXPECT_EQ(w.role.CountHighIdSkills(20), 1);
  EXPECT_EQ(w.role.CountHighIdSkills(21), 0);
}

TEST(LearnedSkills, ScalingByHalfRemovesAndKeepsInOrder) {
  vdtest::SkillsWorld w;
  Tvr_WugonForm form;
  vr_WugonForm = &form;
  form.FPositionCount = 3;     // stale lists, rebuilt (empty: no art table) by the refresh
  SklLearn(w.role, 1600, 1);   // scaled to 0: removed
  SklLearn(w.role, 1601, 3);   // keeps 1
  SklLearn(w.role, 1050, 90);  // always removed
  SklLearn(w.role, 5510, 90);  // always removed
  SklLearn(w.role, 1602, 8);   // keeps 4
  w.role.FSkills[1].Proficiency = 99;
  w.role.FBasicSkills[0] = {7, 5};
  w.role.FArtSlots[4] = 1050;
  // Levels are multiplied by 1/2 and rounded down, so 1 becomes 0 and is removed, 3 becomes 1 and
  // the basic level 7 becomes 3. Proficiency is reset to 0 for basic and learned skills alike, and
  // slot 4 loses the removed art 1050.
  w.role.ScaleSkills(1, 2);
  EXPECT_EQ(w.role.FSkillCount, 2);
  EXPECT_EQ(w.role.FSkills[0].SkillId, 1601);
  EXPECT_EQ(w.role.FSkills[0].Level, 1);
  EXPECT_EQ(w.role.FSkills[0].Proficiency, 0);
  EXPECT_EQ(w.role.FSkills[1].SkillId, 1602);
  EXPECT_EQ(w.role.FSkills[1].Level, 4);
  EXPECT_EQ(w.role.FSkills[2].SkillId, 0);
  EXPECT_EQ(w.role.FBasicSkills[0].Level, 3);
  EXPECT_EQ(w.role.FBasicSkills[0].Proficiency, 0);
  EXPECT_EQ(w.role.FArtSlots[4], 0);
  EXPECT_EQ(form.FPositionCount, 0) << "the martial-arts window was refreshed";
  vr_WugonForm = nullptr;
}

TEST(LearnedSkills, AZeroDenominatorChangesNothing) {
  vdtest::SkillsWorld w;
  SklLearn(w.role, 1601, 3);
  w.role.FBasicSkills[0] = {7, 5};
  // The denominator has to be checked before the first level is touched, or the error would leave
  // the skills half scaled.
  EXPECT_THROW(w.role.ScaleSkills(1, 0), vd::RangeError);
  EXPECT_EQ(w.role.FBasicSkills[0].Level, 7);
  EXPECT_EQ(w.role.FBasicSkills[0].Proficiency, 5);
  EXPECT_EQ(w.role.FSkills[0].Level, 3);
}

// Each slot to clear goes out as request 97 with the slot and a zero word, in rising slot order.
// The local slots must stay as they were, since ClearOtherSchoolShortcuts only asks the server.
// Art 4501 is kept for school 12 but cleared for school 19.
TEST(SchoolContest, OtherSchoolsSlotsAreClearedThroughTheServer) {
  struct Row {
    const char* what;
    uint16_t school;
    std::vector<std::pair<int, uint16_t>> slots;
    std::vector<int> cleared;
  } rows[] = {
      {"school 12", 12, {{2, 1520}, {5, 3831}, {7, 1530}}, {2, 5}},
      {"school 12 keeps own and non-school arts", 12, {{0, 1201}, {1, 4501}, {3, 3600}}, {3}},
      {"school 19 clears every other school", 19, {{0, 1901}, {1, 4501}, {4, 1520}}, {1, 4}},
      {"school 10 nothing", 10, {{0, 1520}}, {}},
      {"school 23 nothing", 23, {{0, 1520}}, {}},
      {"school 40 nothing", 40, {{0, 1520}}, {}},
  };
  for (const Row& r : rows) {
    vdtest::SkillsWorld w;
    w.w.ownPlayer.FSchoolId = r.school;
    for (const auto& [slot, art] : r.slots) w.role.FArtSlots[static_cast<size_t>(slot)] = art;
    const auto before = w.role.FArtSlots;
    w.role.ClearOtherSchoolShortcuts();
    std::vector<std::string> expected;
    for (int slot : r.cleared) expected.push_back(SklBytes({97, slot, 0, 0}));
    EXPECT_EQ(w.Take(), expected) << r.what;
    EXPECT_EQ(w.role.FArtSlots, before) << r.what;
  }
}

// The answer depends on the battle as well as on the school: school 10 may use 1520 in battle mode
// 10 but not in mode 0. For school 23 the limit lies between 3800, which is allowed, and 3801,
// which is not.
TEST(SchoolContest, SkillsAllowedBySchool) {
  struct Row {
    uint16_t school;
    uint16_t skill;
    uint8_t battleMode;
    bool want;
  } rows[] = {{10, 1520, 10, true}, {10, 1520, 0, false}, {10, 1001, 0, true},  {19, 0, 0, true},
              {12, 3831, 0, false}, {12, 1520, 0, false}, {12, 4501, 0, true},  {12, 1299, 0, true},
              {23, 3800, 0, true},  {23, 3801, 0, false}, {23, 1520, 10, true}, {40, 1520, 0, true}};
  for (const Row& r : rows) {
    vdtest::SkillsWorld w;
    w.w.ownPlayer.FSchoolId = r.school;
    // The battle is entered with the kind its start message gives.
    const std::unique_ptr<TQM_Fight> fight = vdtest::BattleOfEntry(r.battleMode);
    QMFight = fight.get();
    EXPECT_EQ(w.role.SkillAllowedInSchoolContest(r.skill), r.want) << r.school << " " << r.skill;
    // The battle is destroyed at the end of each round, so the global pointer is cleared before
    // that happens.
    QMFight = nullptr;
  }
}

}  // namespace

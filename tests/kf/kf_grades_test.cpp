#include <gtest/gtest.h>

#include "kf_fixture.h"

namespace {

// The own character's grade comes from its learned level, one band of ten
// levels earlier than the grade of another fighter at the same level.
class KFGradeTest : public KFTest {
 protected:
  int32_t Own(int32_t skill, uint16_t level) {
    role_.FSkills = {};
    role_.FSkills[5] = {.Level = level, .SkillId = static_cast<uint16_t>(skill)};
    return kf_.OwnEffectGrade(skill);
  }
  TVQ_KFManager kf_;
};

TEST_F(KFGradeTest, OwnAndOthersBandsByGroup) {
  struct Case {
    int32_t skill, level, own, other;
  };
  const Case cases[] = {
      // three steps
      {1027, 0, 1, 1},
      {1027, 39, 1, 1},
      {1027, 40, 2, 1},
      {1027, 49, 2, 1},
      {1027, 50, 2, 2},
      {1027, 70, 3, 2},
      {1027, 79, 3, 2},
      {1027, 80, 3, 3},
      {5400, 90, 3, 3},
      {3989, 45, 2, 1},
      // five steps
      {1206, 19, 1, 1},
      {1206, 20, 2, 1},
      {1206, 30, 2, 2},
      {1206, 40, 3, 2},
      {1206, 60, 4, 3},
      {1206, 80, 5, 4},
      {1206, 90, 5, 5},
      {3898, 200, 5, 5},
      // by the raw level
      {1050, 49, 1, 1},
      {1050, 50, 2, 2},
      {3613, 99, 2, 2},
      // capped bands
      {1022, 0, 1, 1},
      {1022, 9, 1, 1},
      {1022, 10, 2, 1},
      {1022, 95, 10, 9},
      {1022, 500, 18, 18},
      {1511, 75, 8, 7},
      {1511, 300, 8, 8},
      {3703, 79, 8, 7},
      {2308, 65, 7, 6},
      {2308, 99, 7, 7},
      {2618, 49, 1, 1},
      {2618, 50, 2, 1},
      {2618, 60, 2, 2},
      {2709, 89, 5, 4},
      {2709, 90, 6, 5},
      {2709, 100, 6, 6},
      {2709, 20, 2, 1},
      {4071, 100, 1, 1},
      {4071, 101, 2, 2},
      // no group
      {2028, 99, 1, 1},
      {9999, 99, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.skill << " at " << c.level);
    EXPECT_EQ(Own(c.skill, static_cast<uint16_t>(c.level)), c.own);
    EXPECT_EQ(kf_.EffectGradeAt(c.skill, c.level), c.other);
  }
}

TEST_F(KFGradeTest, GradeIdsAndTheOthersOnlySkill) {
  // 1335 has two grades for other fighters only.
  EXPECT_EQ(kf_.EffectGradeAt(1335, 60), 2);
  EXPECT_EQ(kf_.EffectGradeAt(1335, 49), 1);
  for (uint16_t level : {1, 60, 999}) EXPECT_EQ(Own(1335, level), 1);

  // Others' grade ids are reduced to the skill; the own lookup is not.
  EXPECT_EQ(kf_.EffectGradeAt(102705, 90), kf_.EffectGradeAt(1027, 90));
  EXPECT_EQ(kf_.EffectGradeAt(102705, 90), 3);
  role_.FSkills[0] = {.Level = 90, .SkillId = 1027};
  EXPECT_EQ(kf_.OwnEffectGrade(102705), 1);

  // Not learned counts as level 1; so does a learned level 0.
  role_.FSkills = {};
  EXPECT_EQ(kf_.OwnEffectGrade(1022), 1);
  EXPECT_EQ(kf_.EffectGradeAt(1022, -50), 1);
  // The first learned entry of the skill decides.
  role_.FSkills[1] = {.Level = 30, .SkillId = 1022};
  role_.FSkills[2] = {.Level = 90, .SkillId = 1022};
  EXPECT_EQ(kf_.OwnEffectGrade(1022), 4);
}

}  // namespace

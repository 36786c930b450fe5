// Effect grades of skills and the names of the unique skills' grades.
#include <algorithm>

#include "data/data_world.h"
#include "data/kf_manager.h"
#include "data/kf_manager_id_sets.h"

namespace {

// Three grades: 2 from T 5, 3 from T 8.
constexpr KFIdRange kThreeStepSkills[] = {
    {1027, 1029}, {1039, 1040}, {1046, 1046}, {1106, 1112}, {1114, 1123}, {1202, 1204}, {1209, 1211}, {1521, 1521},
    {1601, 1609}, {1701, 1703}, {1801, 1802}, {2509, 2509}, {2601, 2602}, {2604, 2605}, {2607, 2610}, {2612, 2612},
    {2614, 2614}, {2616, 2617}, {2619, 2620}, {3502, 3504}, {3804, 3804}, {3806, 3811}, {3813, 3820}, {3822, 3826},
    {3831, 3831}, {3840, 3840}, {3844, 3857}, {3861, 3861}, {3866, 3866}, {3870, 3873}, {3875, 3879}, {3881, 3882},
    {3884, 3886}, {3889, 3890}, {3893, 3897}, {3905, 3906}, {3916, 3916}, {3923, 3923}, {3931, 3931}, {3942, 3942},
    {3960, 3962}, {3964, 3965}, {3984, 3989}, {5400, 5400},
};

// Five grades: one more every two steps of T from 3.
constexpr KFIdRange kFiveStepSkills[] = {
    {1206, 1207}, {1401, 1401}, {1517, 1518}, {1901, 1903}, {1909, 1909}, {2103, 2105},
    {2206, 2206}, {2208, 2208}, {2303, 2307}, {2309, 2309}, {2401, 2402}, {2405, 2405},
    {3205, 3205}, {3308, 3308}, {3800, 3800}, {3868, 3868}, {3874, 3874}, {3898, 3898},
};

// Two grades by the raw level: 2 from level 50.
constexpr KFIdRange kHalfLevelSkills[] = {
    {1050, 1050}, {1125, 1125}, {1214, 1214}, {1424, 1424}, {1523, 1523}, {1915, 1915}, {2130, 2130},
    {2225, 2225}, {2311, 2311}, {2514, 2514}, {2623, 2623}, {3207, 3207}, {3314, 3314}, {3613, 3613},
};

int32_t FiveStepGrade(int32_t t) {
  if (t >= 9) return 5;
  if (t >= 7) return 4;
  if (t >= 5) return 3;
  if (t >= 3) return 2;
  return 1;
}

// t is the level band (its meaning differs by ten levels between the own
// character and others); level is the raw level.
int32_t GradeFor(int32_t skillId, int32_t t, int32_t level, bool othersOnly1335) {
  if (InIdSet(kThreeStepSkills, skillId)) return t >= 8 ? 3 : (t >= 5 ? 2 : 1);
  if (InIdSet(kFiveStepSkills, skillId)) return FiveStepGrade(t);
  if (InIdSet(kHalfLevelSkills, skillId) || (othersOnly1335 && skillId == 1335)) return level < 50 ? 1 : 2;
  switch (skillId) {
    case 1022:
      return std::min(t, 18);
    case 1511:
    case 3703:
      return std::min(t, 8);
    case 2308:
      return std::min(t, 7);
    case 2618:
      return t >= 6 ? 2 : 1;
    case 2709:
      return t >= 10 ? 6 : FiveStepGrade(t);
    case 4071:
      return level <= 100 ? 1 : 2;
    default:
      return 1;
  }
}

// Where the names of each unique skill 5500..5529 begin in the name table.
constexpr int32_t kUniqueBase[30] = {0,  5,  10, 15, 20, 25, 30, 31,  36,  39,  44,  49,  54,  59,  64,
                                     69, 74, 79, 84, 87, 92, 97, 104, 109, 113, 117, 121, 125, 129, 133};

// The name's place among the skill's own names; -1 for a grade without a name.
int32_t UniqueNameOffset(int32_t skill, int32_t grade) {
  switch (skill) {
    case 5506:
      return grade == 1 || grade == 6 || grade == 11 ? 0 : -1;
    case 5508:
    case 5518:
      return grade >= 1 && grade <= 9 ? (grade - 1) % 3 : -1;
    case 5521:
      if (grade == 16) return 5;
      if (grade == 17) return 6;
      break;
    default:
      break;
  }
  if (grade < 1 || grade > 15) return -1;
  // The fourth and fifth steps of these share a name.
  if (skill >= 5523 && skill <= 5528) return std::min((grade - 1) % 5, 3);
  return (grade - 1) % 5;
}

}  // namespace

std::string TVQ_KFManager::GetUniqueSkillName(int32_t gradeId) const {
  if (gradeId < 0) return {};
  const int32_t skill = gradeId / 100;
  if (skill < 5500 || skill > 5529) return {};
  const int32_t offset = UniqueNameOffset(skill, gradeId % 100);
  if (offset < 0) return {};
  return KFUniqueMoveNames()[static_cast<size_t>(kUniqueBase[skill - 5500] + offset)];
}

int32_t TVQ_KFManager::OwnEffectGrade(int32_t skillId) const {
  int32_t level = vd::AskOwnSkillLevel(skillId);
  if (level == 0) level = 1;
  return GradeFor(skillId, level / 10 + 1, level, false);
}

int32_t TVQ_KFManager::EffectGradeAt(int32_t skillId, int32_t level) const {
  if (skillId > 9999) skillId /= 100;
  if (level == 0) level = 1;
  return GradeFor(skillId, std::max(level / 10, 1), level, true);
}

/*
 * Turns one 86-byte learning record into a TKFLearnRule and answers whether an art is closed to a
 * castrated character. The practice test builds on the learning test and adds a second list, so a
 * change to the learning list affects both.
 */
#include "data/kf_learn_rule.h"

#include "data/kf_manager_id_sets.h"
#include "data/record_reader.h"

namespace {

// The arts that gender rule 2 of the learning rules closes to a castrated
// character.
constexpr KFIdRange kClosedToCastratedLearning[] = {
    {1001, 1002}, {1008, 1008}, {1011, 1011}, {1014, 1014}, {1017, 1019}, {1027, 1029}, {1033, 1033}, {1040, 1040},
    {1046, 1046}, {1101, 1102}, {1107, 1107}, {1110, 1110}, {1112, 1112}, {1114, 1114}, {1121, 1121}, {1201, 1201},
    {1504, 1504}, {1520, 1520}, {1702, 1702}, {2202, 2202}, {2206, 2206}, {2212, 2212}, {2300, 2308}, {2606, 2606},
    {2618, 2619}, {2702, 2702}, {3008, 3008}, {3101, 3101}, {3107, 3107}, {3402, 3402}, {3406, 3409}, {3501, 3502},
    {3800, 3800}, {3842, 3842}, {3848, 3848}, {3858, 3858}, {3891, 3891},
};

// The later arts that practice closes to him as well; the learning rules'
// list leaves them out.
constexpr KFIdRange kClosedToCastratedInPracticeOnly[] = {
    {3827, 3827},
    {4018, 4021},
    {4023, 4028},
    {4031, 4031},
};

}  // namespace

TKFLearnRule TKFLearnRule::FromBytes(const uint8_t* bytes) {
  RecordReader r(bytes, kSize);
  // Reads the same two bytes as a signed number, so 0xFFFF becomes -1.
  auto i16 = [&r](size_t off) { return static_cast<int16_t>(r.U16(off)); };
  TKFLearnRule x;
  x.SkillId = r.U16(1);
  x.SectId = i16(4);
  x.GenderRule = r.U8(6);
  x.GoodEvilLow = i16(7);
  x.GoodEvilHigh = i16(9);
  x.ForbiddenLifeSkill = r.U8(11);
  // Each field is an array of its own in the record, not a row per slot: for k = 2 the needed
  // skill is at 28 and its level at 34.
  for (size_t k = 0; k < 3; ++k) {
    x.LifeSkillCodes[k] = r.U8(12 + k);
    x.LifeSkillLevels[k] = r.U8(15 + k);
    x.NeedSkillIds[k] = r.U16(24 + 2 * k);
    x.NeedSkillLevels[k] = r.U16(30 + 2 * k);
  }
  for (size_t k = 0; k < 2; ++k) {
    x.BasicSkillNos[k] = r.U8(18 + k);
    x.BasicSkillLevels[k] = r.U16(20 + 2 * k);
  }
  for (size_t k = 0; k < 8; ++k) {
    x.AttrCodes[k] = r.U8(36 + k);
    // The eighth value starts at 46 + 28 = 74 and ends just before the item ids at 78.
    x.AttrValues[k] = r.I32(46 + 4 * k);
  }
  x.ItemIdLow = r.I32(78);
  x.ItemIdHigh = r.I32(82);
  return x;
}

bool IsClosedToCastratedLearning(int32_t skillId) {
  return InIdSet(kClosedToCastratedLearning, skillId);
}

bool IsClosedToCastrated(int32_t skillId) {
  // For example, 3827 is open to learning but closed in practice.
  return IsClosedToCastratedLearning(skillId) || InIdSet(kClosedToCastratedInPracticeOnly, skillId);
}

// The learned martial arts: teaching, training, forgetting and scaling them,
// the queries of the item and book windows, and the school-contest rules on
// the equipped martial-art slots.
#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <vector>

#include "battle/engine/qm_fight.h"
#include "net/msg_sender.h"
#include "platform/range_error.h"
#include "windows/control/wugon_form.h"
#include "world/own/role.h"

namespace role_learned_detail {

// These are school numbers as SchoolOfSkill returns them, not skill ids, so an id must be divided
// before it is looked up here.
constexpr std::array<uint16_t, 11> kContestSchools = {10, 11, 12, 15, 19, 23, 25, 26, 32, 33, 36};

bool IsContestSchool(int32_t School) {
  return std::find(kContestSchools.begin(), kContestSchools.end(), School) != kContestSchools.end();
}

// The shared arts of the strict schools that never follow them into the
// contest.
bool IsContestBarredArt(uint16_t SkillId) {
  return (SkillId >= 3831 && SkillId <= 3833) || SkillId == 3839 || SkillId == 3868;
}

// The school is the id without its last two digits: 1314 gives 13 and 3831 gives 38.
int32_t SchoolOfSkill(uint16_t SkillId) {
  return SkillId / 100;
}

}  // namespace role_learned_detail

// ScaleSkills drops these ids whatever level they would scale to. The search is linear, so the
// list need not stay sorted.
bool IsScaleRemovedSkill(uint16_t SkillId) {
  static constexpr uint16_t kIds[] = {1050, 1051, 1125, 1127, 1128, 1214, 1215, 1216, 1314, 1315, 1325, 1334, 1335,
                                      1336, 1424, 1425, 1426, 1503, 1523, 1524, 1525, 1912, 1913, 1915, 2130, 2131,
                                      2132, 2225, 2226, 2227, 2311, 2312, 2313, 2514, 2515, 2516, 2623, 2624, 2625,
                                      2728, 3207, 3208, 3209, 3311, 3312, 3314, 3613, 3614, 3615, 5529};
  return std::find(std::begin(kIds), std::end(kIds), SkillId) != std::end(kIds);
}

// Level and proficiency both zero mean forgetting the skill, with all that RemoveSkill does to
// slots and equipment. A level of 0 with some proficiency is stored as a normal entry.
void Tvr_Role::SetSkill(uint16_t SkillId, int32_t Level, int32_t Proficiency) {
  if (Level == 0 && Proficiency == 0) {
    RemoveSkill(SkillId);
    return;
  }
  // Narrowed before the list is touched, so a failure here cannot leave an entry half written.
  const uint16_t level = vd::Narrow<uint16_t>(Level);
  // Capping the count at the array size keeps the walk inside FSkills even if the count is too
  // high.
  const int32_t used = std::min<int32_t>(FSkillCount, kLearnedSkillCount);
  bool found = false;
  for (int32_t i = 0; i < used; ++i) {
    LearnedSkillEntry& e = FSkills[static_cast<size_t>(i)];
    // The walk goes on after a match, so duplicate entries of one skill all receive the same
    // values.
    if (e.SkillId != SkillId) continue;
    e.Level = level;
    e.Proficiency = Proficiency;
    found = true;
  }
  // A new skill is silently ignored once the list is full.
  if (found || FSkillCount >= kLearnedSkillCount) return;
  LearnedSkillEntry& e = FSkills[FSkillCount];
  e.SkillId = SkillId;
  e.Level = level;
  e.Proficiency = Proficiency;
  ++FSkillCount;
}

// Takes out the first matching entry, then clears the skill from the art slots and checks the
// equipment. These last two steps run even when the skill was not in the list.
void Tvr_Role::RemoveSkill(uint16_t SkillId) {
  const int32_t used = std::min<int32_t>(FSkillCount, kLearnedSkillCount);
  for (int32_t i = 0; i < used; ++i) {
    if (FSkills[static_cast<size_t>(i)].SkillId != SkillId) continue;
    // Closes the gap to keep the used entries contiguous: with five used and index 1 removed,
    // entries 2 to 4 move to 1 to 3.
    for (int32_t j = i; j + 1 < used; ++j) FSkills[static_cast<size_t>(j)] = FSkills[static_cast<size_t>(j + 1)];
    // The freed entry must be emptied, because KnowsSkill, HasSkillLevel and CountHighIdSkills
    // scan the whole array and not just the used part.
    FSkills[static_cast<size_t>(used - 1)] = LearnedSkillEntry{};
    FSkillCount = static_cast<uint8_t>(used - 1);
    break;
  }
  for (uint16_t& slot : FArtSlots)
    if (slot == SkillId) slot = 0;
  // This has to follow the removal, so that the requirements are judged without the skill.
  // Equipment positions count from 1 and are stored from 0.
  for (int32_t s = 1; s <= 9; ++s) {
    const uint16_t item = FEquip[static_cast<size_t>(s - 1)].ItemId;
    if (item != 0 && !MeetsEquipRequirement(item)) RequestUnequip(s);
  }
}

// Applies changes rather than new values. An unknown skill is added as if it started from zero,
// with negative changes raised to 0, and a skill that falls to level 0 stays in the list.
void Tvr_Role::AddSkillValues(uint16_t SkillId, int32_t LevelChange, int32_t ProficiencyChange) {
  const int32_t used = std::min<int32_t>(FSkillCount, kLearnedSkillCount);
  bool found = false;
  for (int32_t i = 0; i < used; ++i) {
    LearnedSkillEntry& e = FSkills[static_cast<size_t>(i)];
    if (e.SkillId != SkillId) continue;
    // The sum is taken in 64 bits so it cannot overflow, and a negative result ends at 0: level 3
    // with a change of -5 gives 0.
    const int64_t level = static_cast<int64_t>(e.Level) + LevelChange;
    e.Level = level < 0 ? 0 : vd::Narrow<uint16_t>(level);
    ClampAddInt(e.Proficiency, ProficiencyChange);
    found = true;
  }
  if (found || FSkillCount >= kLearnedSkillCount) return;
  LearnedSkillEntry& e = FSkills[FSkillCount];
  e.SkillId = SkillId;
  e.Level = LevelChange < 0 ? 0 : vd::Narrow<uint16_t>(LevelChange);
  e.Proficiency = ProficiencyChange < 0 ? 0 : ProficiencyChange;
  ++FSkillCount;
}

// Unlike SetSkill, this neither adds an unknown skill nor removes one when both values are zero,
// and it stops at the first match.
void Tvr_Role::SetSkillValues(uint16_t SkillId, int32_t Level, int32_t Proficiency) {
  for (LearnedSkillEntry& e : FSkills)
    if (e.SkillId == SkillId) {
      e.Level = vd::Narrow<uint16_t>(Level);
      e.Proficiency = Proficiency;
      return;
    }
}

// Mode 1 asks for a level below Level, mode 2 for at least Level, mode 3 for at least Level but no
// more than 200. A skill at level 250 asked about with Level 100 passes mode 2 and fails mode 3.
// Other modes give false.
bool Tvr_Role::HasSkillLevel(uint16_t SkillId, int32_t Level, int32_t Mode) const {
  bool any = false;
  for (const LearnedSkillEntry& e : FSkills) {
    if (e.SkillId != SkillId) continue;
    any = true;
    if (Mode == 1 && e.Level < Level) return true;
    if (Mode == 2 && e.Level >= Level) return true;
    if (Mode == 3 && e.Level >= Level && e.Level <= 200) return true;
  }
  // A skill that is not known counts as below the level, so mode 1 accepts it.
  return Mode == 1 && !any;
}

// Only the id is compared, so a skill kept at level 0 still counts as known.
bool Tvr_Role::KnowsSkill(uint16_t SkillId) const {
  return std::any_of(FSkills.begin(), FSkills.end(), [&](const LearnedSkillEntry& e) { return e.SkillId == SkillId; });
}

int32_t Tvr_Role::CountHighIdSkills(int32_t Level) const {
  return static_cast<int32_t>(std::count_if(FSkills.begin(), FSkills.end(), [&](const LearnedSkillEntry& e) {
    return e.SkillId > 9999 && e.Level >= Level;
  }));
}

// Scales the basic skills first, then rebuilds the learned list from the skills that survive.
// Proficiency restarts at 0 for everything kept.
void Tvr_Role::ScaleSkills(int32_t Numerator, int32_t Denominator) {
  if (Denominator == 0) throw vd::RangeError("skill scaling: division by zero");
  for (TBasicSkill& b : FBasicSkills) {
    // Multiplying before dividing keeps the fraction's effect: level 7 at 3/4 is 21 / 4 = 5,
    // whereas 3 / 4 alone would already be 0.
    b.Level = vd::Narrow<uint16_t>(static_cast<int64_t>(b.Level) * Numerator / Denominator);
    b.Proficiency = 0;
  }
  // Walk a copy: removing a skill moves the live list.
  const int32_t used = std::min<int32_t>(FSkillCount, kLearnedSkillCount);
  const std::array<LearnedSkillEntry, kLearnedSkillCount> before = FSkills;
  std::vector<LearnedSkillEntry> kept;
  for (int32_t i = 0; i < used; ++i) {
    LearnedSkillEntry e = before[static_cast<size_t>(i)];
    const int64_t level = static_cast<int64_t>(Numerator) * e.Level / Denominator;
    // A level that rounds down to 0, such as 1 at 1/2, also costs the skill. RemoveSkill is called
    // rather than just skipping the entry, because it clears the art slots too.
    if (IsScaleRemovedSkill(e.SkillId) || (e.SkillId >= 5500 && e.SkillId <= 5529) || level == 0) {
      RemoveSkill(e.SkillId);
      continue;
    }
    e.Level = vd::Narrow<uint16_t>(level);
    e.Proficiency = 0;
    kept.push_back(e);
  }
  // What is still in FSkills holds the old levels, so the list is emptied and filled again from
  // the scaled copies.
  FSkills.fill(LearnedSkillEntry{});
  std::copy(kept.begin(), kept.end(), FSkills.begin());
  FSkillCount = static_cast<uint8_t>(kept.size());
  // The checks inside RemoveSkill ran while the kept skills still had their old levels, so
  // equipment that only the lowered levels rule out is found here.
  for (int32_t s = 1; s <= 9; ++s) {
    const uint16_t item = FEquip[static_cast<size_t>(s - 1)].ItemId;
    if (item != 0 && !MeetsEquipRequirement(item)) RequestUnequip(s);
  }
  if (vr_WugonForm) vr_WugonForm->RefreshSkills();
}

void Tvr_Role::ClearOtherSchoolShortcuts() {
  using namespace role_learned_detail;
  const int32_t school = MyFactionId();
  auto clearSlot = [](int32_t Slot) {
    // The slot itself changes when the server answers.
    if (vr_MsgSender) vr_MsgSender->SendSelectWugon(Slot, 0);
  };
  // School 19 gives up each art that is not its own: 1912 stays, 1314 goes. The four schools below
  // are limited only against other contest schools and the barred arts.
  if (school == 19) {
    for (int32_t i = 0; i < kArtSlotCount; ++i) {
      const uint16_t art = FArtSlots[static_cast<size_t>(i)];
      if (art != 0 && SchoolOfSkill(art) != school) clearSlot(i);
    }
    return;
  }
  if (school != 12 && school != 15 && school != 26 && school != 32) return;
  for (int32_t i = 0; i < kArtSlotCount; ++i) {
    const uint16_t art = FArtSlots[static_cast<size_t>(i)];
    if (art == 0 || SchoolOfSkill(art) == school) continue;
    if (IsContestBarredArt(art)) {
      clearSlot(i);
      return;
    }
    if (IsContestSchool(SchoolOfSkill(art))) clearSlot(i);
  }
}

bool Tvr_Role::SkillAllowedInSchoolContest(uint16_t SkillId) const {
  using namespace role_learned_detail;
  const int32_t school = MyFactionId();
  // In this kind of battle, schools 10, 11 and 23 are free of the limits the switch below sets for
  // them.
  if (QMFight && QMFight->BattleKind == 10 && (school == 10 || school == 11 || school == 23)) return true;
  // Skill 0 stands for an empty slot and passes as the school's own.
  const bool own = SkillId == 0 || SchoolOfSkill(SkillId) == school;
  switch (school) {
    case 10:
    case 11:
    case 19:
      return own;
    case 12:
    case 15:
    case 26:
    case 32:
      if (own) return true;
      // The barred ids divide to school 38, which is not in the contest list, so the school test
      // alone would let them through.
      if (IsContestBarredArt(SkillId)) return false;
      return !IsContestSchool(SchoolOfSkill(SkillId));
    case 23:
      return own || SkillId == 3800;
    default:
      return true;
  }
}

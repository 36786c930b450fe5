/*
 * Holds the lookups and calculations that the teaching windows share, as free functions without
 * state of their own. The arts' data comes from vr_KFManager and the character's levels from
 * vr_Role1; when either is absent, the functions that need it return a fallback such as -1, 0,
 * false or null. Art ids and basic rows are different numbers, and BasicArtId and BasicRowOfId
 * convert between them.
 */
#include "features/professions/teach_rules.h"

#include <array>
#include <cstdio>

#include "data/kf_manager.h"
#include "platform/code_page.h"
#include "ui/note_form.h"
#include "world/own/role.h"

namespace teach_rules {

namespace {

// The art id of each basic art; rows 13 and 14 take 8015 and 8014.
constexpr std::array<uint16_t, kBasicArts> kBasicIds = {8001, 8002, 8003, 8004, 8005, 8006, 8007, 8008,
                                                        8009, 8010, 8011, 8012, 8013, 8015, 8014};

constexpr std::array<uint16_t, 37> kSpecialArts = {1005, 1026, 1040, 1104, 1107, 1209, 1210, 1301, 1302, 1304,
                                                   1512, 1521, 2301, 2309, 2504, 2605, 2618, 2620, 2708, 3108,
                                                   3205, 3301, 3601, 3602, 3603, 3607, 3616, 3800, 3812, 3830,
                                                   3845, 3859, 3862, 3869, 3874, 3879, 3898};

}  // namespace

uint16_t BasicArtId(int32_t Row) { return Row >= 0 && Row < kBasicArts ? kBasicIds[static_cast<size_t>(Row)] : 0; }

// The row is searched for, not computed as Id - 8001, because the last two ids are swapped: 8014
// is row 14 and 8015 is row 13.
int32_t BasicRowOfId(uint16_t Id) {
  for (int32_t r = 0; r < kBasicArts; ++r)
    if (kBasicIds[static_cast<size_t>(r)] == Id) return r;
  return -1;
}

int32_t NearestOf85(int32_t Level) {
  // The product is formed in 64 bits so that a large Level cannot overflow. Level 30 gives 2550,
  // so q = 25 with rest 50, and the odd q goes up to 26; level 10 gives 850 and the even 8 stays.
  const int64_t exact = 85LL * Level;
  int64_t q = exact / 100;
  const int64_t rest = exact % 100;
  if (rest > 50 || (rest == 50 && (q & 1) != 0)) ++q;
  return static_cast<int32_t>(q);
}

double ArtPower(const Rtolv_TeachTable& Table, uint16_t Id) {
  // Without the manager a listed art gets -1.0, which LadderExperience turns into 0.
  if (Id < kSelfMadeFrom) return vr_KFManager ? vr_KFManager->SkillPower(Id, 100) : -1.0;
  for (const Rtolv_SelfMadePower& p : Table.SelfMadePowers)
    if (p.SkillId == Id) return p.Power;
  return 0.0;
}

// The tests run from the highest step down, and the middle one is strict: 25 asks for 2,000,000
// but 25.5 for 4,000,000.
int32_t LadderExperience(double P) {
  if (P >= 31) return 8000000;
  if (P > 25) return 4000000;
  if (P >= 21) return 2000000;
  return 0;
}

bool IsSpecialArt(uint16_t Id) {
  for (uint16_t s : kSpecialArts)
    if (s == Id) return true;
  return false;
}

int32_t RelatedBasicRow(uint16_t Id) {
  if (!vr_KFManager) return -1;
  if (Id > kSelfMadeFrom) {
    const int32_t row = vr_KFManager->IndexOfSkill(Id * 100);
    return row >= 0 && row < kBasicArts ? row : -1;
  }
  const int32_t index = vr_KFManager->IndexOfSkill(Id);
  if (index < 0 || static_cast<size_t>(index) >= KFAttrTable.size()) return -1;
  // The first nonzero category decides and counts from 1, so 3 means row 2. If it exceeds
  // kBasicArts the result is -1, and later categories are not tried.
  for (uint8_t c : KFAttrTable[static_cast<size_t>(index)].Categories)
    if (c != 0) return c <= kBasicArts ? c - 1 : -1;
  return -1;
}

int32_t OwnBasicLevel(int32_t Row) {
  if (!vr_Role1 || Row < 0 || Row >= kBasicArts) return 0;
  return vr_Role1->FBasicSkills[static_cast<size_t>(Row)].Level;
}

// Level is written only on success; after false it keeps the caller's value.
bool OwnLearnedLevel(uint16_t Id, int32_t& Level) {
  if (!vr_Role1 || Id == 0) return false;
  for (const LearnedSkillEntry& s : vr_Role1->FSkills)
    if (s.SkillId == Id) {
      Level = s.Level;
      return true;
    }
  return false;
}

std::string ListRow(const std::string& Name, int32_t Number) {
  std::string row = Name;
  // The width counts bytes, and a longer name is not cut: one of 30 bytes pushes the number two
  // columns right.
  if (row.size() < 28) row.append(28 - row.size(), ' ');
  char number[16];
  std::snprintf(number, sizeof number, "%3d", Number);
  return row + number;
}

Rtolv_TeachTable* Table() { return vr_KFManager ? &vr_KFManager->FTeachTable : nullptr; }

void Notice(const std::string& Text, int32_t Colour) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, Colour);
}

}  // namespace teach_rules

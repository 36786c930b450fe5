// The own character's natural recovery, one step per pacing message of the
// server: hunger and thirst, 精, 气, 神 and 内力 toward their maxima, and the
// harm of the status effects to 气. The server's own attribute messages
// correct the result later; the step only shows it at once.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "features/professions/high_level_skill.h"
#include "platform/range_error.h"
#include "world/own/role.h"
#include "world/people/man.h"

namespace role_recovery_detail {

constexpr int32_t kPoisonBasicSkill = 8;  // "毒术"

// 1.0, or one hundredth per ten levels of the school skill for the school
// that recovers this value faster.
double RecoveryBonus(int32_t School, int32_t FasterSchool, int32_t SectLevel) {
  if (School != FasterSchool || SectLevel < 10) return 1.0;
  return 1.0 + static_cast<double>(SectLevel / 10) / 100.0;
}

int64_t RecoveryGain(int64_t Maximum, double Bonus, int32_t Divisor) {
  const double scaled = std::nearbyint(3.0 * static_cast<double>(Maximum) * Bonus);
  return static_cast<int64_t>(scaled) / Divisor;
}

template <class T>
void RaiseToward(T& Value, int64_t Gain, int64_t Maximum) {
  const int64_t v = std::min<int64_t>(static_cast<int64_t>(Value) + Gain, Maximum);
  Value = vd::Narrow<T>(v);
}

// 气 loses Loss (a negative loss raises it); never below 0.
void LoseQi(int32_t& Qi, int64_t Loss) {
  const int64_t v = static_cast<int64_t>(Qi) - Loss;
  Qi = v <= 0 ? 0 : vd::Narrow<int32_t>(v);
}

}  // namespace role_recovery_detail

void Tvr_Role::RecoveryStep() {
  using namespace role_recovery_detail;
  auto counter = [this](int32_t N) -> int32_t { return FStatusCounters[static_cast<size_t>(N)]; };

  if (FKeepFlag1) FThirst = 100;
  bool allowed = FSatiety != 0 && FThirst != 0;

  Tvr_Man* own = OwnMan();
  if (FCombatExp > 100 && !(own && own->FMaster2)) {
    const bool keepFood = vr_HighLevelSkill && vr_HighLevelSkill->FFoodDay == 1;
    const bool keepDrink = vr_HighLevelSkill && vr_HighLevelSkill->FWaterDay == 1;
    if (!keepFood) FSatiety = static_cast<uint8_t>(FSatiety > 4 ? FSatiety - 4 : 0);
    if (!keepDrink) FThirst = static_cast<uint8_t>(FThirst > 4 ? FThirst - 4 : 0);
  }
  if (FKeepFlag1) FThirst = 100;
  if (FKeepFlag2) FThirst = FSatiety = 100;
  FMedicineTaken = 0;

  static constexpr int32_t kBlocking[] = {2, 3, 5, 8, 9};
  for (int32_t n : kBlocking)
    if (counter(n) != 0) allowed = false;
  for (int32_t n = 11; n <= 27; ++n)
    if (counter(n) != 0) allowed = false;
  const int32_t divisor = counter(7) != 0 ? 2 : 1;

  const int32_t school = MyFactionId();
  if (allowed) {
    if (FEssence < FMaxEssence)
      RaiseToward(FEssence, RecoveryGain(FMaxEssence, RecoveryBonus(school, 26, FSectSkillLevel), 10 * divisor),
                  FMaxEssence);
    if (FQi < FMaxQi)
      RaiseToward(FQi, RecoveryGain(FMaxQi, RecoveryBonus(school, 12, FSectSkillLevel), 10 * divisor), FMaxQi);
    if (FSpirit < FMaxSpirit)
      RaiseToward(FSpirit, RecoveryGain(FMaxSpirit, RecoveryBonus(school, 26, FSectSkillLevel), 10 * divisor),
                  FMaxSpirit);
  }
  if (counter(4) == 0 && counter(9) == 0 && allowed && FInnerForce < FMaxInnerForce) {
    const int64_t gain =
        std::max<int64_t>(1, RecoveryGain(FMaxInnerForce, RecoveryBonus(school, 23, FSectSkillLevel), 10));
    RaiseToward(FInnerForce, gain, FMaxInnerForce);
  }

  if (counter(2) != 0) LoseQi(FQi, FMaxQi / 10);
  if (counter(5) != 0) LoseQi(FQi, -static_cast<int64_t>(counter(5)));
  for (int32_t n = 11; n <= 27; ++n) {
    if (n == 13 || n == 14 || n == 17 || n == 19) continue;
    LoseQi(FQi, counter(n));
  }
  if (counter(8) != 0) LoseQi(FQi, FMaxQi / 10);
  if (counter(9) != 0) {
    int16_t& c9 = FStatusCounters[9];
    c9 = static_cast<int16_t>(c9 < 20 ? 0 : c9 - 20);
  }
  if (counter(14) != 0) {
    const int64_t resistance = FBasicSkills[kPoisonBasicSkill].Level / 10 + 1 + FConstitution / 8;
    const int64_t loss = static_cast<int64_t>(counter(14)) * -static_cast<int64_t>(counter(13)) / resistance;
    LoseQi(FQi, std::max<int64_t>(1, loss));
  }
  if (own) SyncStatusToMan();
}

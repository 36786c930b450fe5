#pragma once
// The day picker of the new-character form: days 1..30 in five columns
// (there is no day 31; every month offers 30 days). The chosen day is its Id
// (1 at creation).
#include "windows/control/number_pop.h"

class Tvr_DatePop : public Tvr_NumberPop {
 public:
  Tvr_DatePop();
  TPoint NumberPlace(int32_t N) const override;
  TRect NumberRect(int32_t N) const override;
};

// The day picker; none outside the new-character stage.
inline Tvr_DatePop* vr_DatePop = nullptr;

#pragma once
// The month picker of the new-character form: months 1..12 in one column.
// The chosen month is its Id (1 at creation).
#include "windows/control/number_pop.h"

class Tvr_MonthPop : public Tvr_NumberPop {
 public:
  Tvr_MonthPop();
  TPoint NumberPlace(int32_t N) const override;
  TRect NumberRect(int32_t N) const override;
};

// The month picker; none outside the new-character stage.
inline Tvr_MonthPop* vr_MonthPop = nullptr;

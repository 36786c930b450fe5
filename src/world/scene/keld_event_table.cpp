/*
 * Resets reused event and condition records to their defaults, and finds an event's target map by
 * following its first effect number into the effect table.
 */
#include "world/scene/keld_event_table.h"

void TKeld_Event::Clear() {
  Conditions.clear();
  Status = 1;
  Effects.clear();
}

void TKeld_Condition::Clear() {
  Param = 0;
  Kind = 0;
  Lower.fill(255);
  Upper.fill(255);
  States.fill(0);
  Value0 = -1;
  Value2 = -1;
  Value4 = -1;
  ItemList.clear();
  AttrList.clear();
  SkillList.clear();
}

int32_t TKeld_EventTable::FirstEffectMap(int32_t EventNumber) const {
  const TKeld_Event* event = At(EventNumber);
  // Only the front effect counts; a map change later in the list gives 0.
  if (!event || event->Effects.empty() || !EffectTable) return 0;
  const TKeld_Effect* effect = EffectTable->At(event->Effects.front());
  return effect && effect->Kind == 3 ? effect->MapId : 0;
}

/*
 * Resets effect and war records in place, and copies effects whole before stamping them with an
 * event number.
 */
#include "world/scene/keld_effect.h"

TKeld_War::TKeld_War() {
  Status.Params.resize(1);
  Status.Extras.resize(1);
}

void TKeld_War::Clear() {
  Option = 0;
  BattleId = 0;
  Mode = 0;
  // Drops the constructor's single entries too, so a cleared war compares unequal to a new one.
  Status = RKeld_War_Status{};
  Foes.clear();
  Result1Event = -1;
  Result0Event = -1;
}

void TKeld_Effect::Clear() {
  const uint8_t keptParam2 = Param2;
  ItemList.clear();
  Kind = 0;
  AttrList.clear();
  Param1 = 0;
  Param2 = keptParam2;
  War.Clear();
  Value = 0;
  Number = 0;
  SkillList.clear();
  MapId = -1;
  X = 0;
  Y = 0;
  Direction = 0;
  ExtraA = -1;
  ExtraB = -1;
  ExtraFlag = true;
  Texts.clear();
  Events.clear();
  Index = 0;
  Choices.clear();
  EventIndex = 0;
}

void TKeld_Effect::CopyFrom(const TKeld_Effect& Source, int32_t EventNumber) {
  if (&Source != this) *this = Source;
  // Comes after the assignment, which would overwrite it with Source's number.
  EventIndex = EventNumber;
}

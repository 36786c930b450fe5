#pragma once
// States of battlefield fighters that messages on the map change while a
// battle runs.
//
// Placeholder: the values are kept per fighter id until the battlefield's
// fighters hold them.
// TODO(battlefield engine): the fighters' kind-3 state and state words.
#include <cstdint>
#include <map>
#include <utility>

// In the tournament, school contest and practice battles a fighter's state
// may not be changed: the notice saying so, and true.
bool FighterChangeRefused();
// While a battle exists: the fighter with that id takes the value as its
// kind-3 state (2 counts as 0); in the tournament, school contest and
// practice battles the notice that it cannot be used instead.
void SetFighterKind3State(int32_t ManId, int32_t Value);
// While a battle exists: the fighter's state word StateIndex becomes 1 for
// value 1, else 0.
void SetFighterStateFlag(int32_t ManId, int32_t Value, int32_t StateIndex);

// The kept values: kind-3 states by fighter id, state words by (id, index).
inline std::map<int32_t, uint8_t> FighterKind3States;
inline std::map<std::pair<int32_t, int32_t>, uint8_t> FighterStateWords;

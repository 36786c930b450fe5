#pragma once
// The condition checker of the map events: tests a condition against the own
// character, the own man and the world before an event runs.
//
// Placeholder: only the single instance that the event pack makes and frees.
// TODO(condition checker): TKeld_EventPack::CheckConditions and Evaluate.
class TKeld_Check {};

// The condition checker; exists while the event pack does.
extern TKeld_Check* Keld_Check;

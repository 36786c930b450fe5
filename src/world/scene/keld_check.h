#pragma once
// The condition checker of the map events: tests a condition against the own
// character, the own man and the world before an event runs. Kinds the
// client does not judge pass: the server verifies every event with
// conditions anyway.
//
// One instance, made and freed by the event pack; it keeps no state.
class TKeld_Condition;

class TKeld_Check {
 public:
  // Tests the scratch condition of the pack in Keld_Event (false without one).
  bool Evaluate() const;
  // Tests one condition. Kind 5 may turn stored values 1 into 0 in C.
  static bool Evaluate(TKeld_Condition& C);
};

// The condition checker; exists while the event pack does.
extern TKeld_Check* Keld_Check;

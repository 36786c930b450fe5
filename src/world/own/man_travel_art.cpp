#include "world/own/man_travel_art.h"

#include "world/people/man.h"

void UpdateManKungFuState(Tvr_Man& Man) {
  ++Man.FArtSteps;
}

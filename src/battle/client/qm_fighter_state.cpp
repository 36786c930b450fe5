// The staged fight of code 190 sub-code 18: the fighters waiting in step 1
// go on to step 2, except in the contests whose rules forbid it.
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "battle/fighter_states.h"

void TQM::AdvanceFighterState() {
  if (!QMFight || !QMFight->FRunning || FighterChangeRefused()) return;
  for (Human& h : QMFight->PlayerTable)
    if (h.Present != 0 && h.StepState == 1) h.StepState = 2;
}

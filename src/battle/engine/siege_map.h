#pragma once
// The battle map entry of kinds 4 and 9 reads the map number's digits.
#include "battle/engine/qm_fight.h"

// SiegeSide (thousands digit), SiegeLayout (hundreds digit) and MapLastTwo
// of the battle from its MapId.
void ReadSiegeMapNumber(TQM_Fight& F);

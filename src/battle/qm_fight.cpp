/*
 * Defines the global battle pointer, null at start, so readers test it.
 */
#include "battle/qm_fight.h"

TQM_Fight* QMFight = nullptr;

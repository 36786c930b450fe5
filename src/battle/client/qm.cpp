/*
 * Defines the global battlefield manager pointer, null until it is assigned.
 */
#include "battle/client/qm.h"

TQM* QM = nullptr;

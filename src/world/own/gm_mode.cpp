/*
 * Defines the one shared game-master flag, zero at program start.
 */
#include "world/own/gm_mode.h"

uint8_t vr_GMMode = 0;

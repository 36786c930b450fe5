/*
 * Defines the global map drawer pointer, null until it is set.
 */
#include "world/keld_draw.h"

TKeld_Draw* vr_KeldDraw = nullptr;

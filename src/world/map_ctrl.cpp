/*
 * Defines the global camera pointer, null until it is set.
 */
#include "world/map_ctrl.h"

Tvr_MapCtrl* vr_MapCtrl = nullptr;

/*
 * Defines the global man table pointer, null until it is set.
 */
#include "world/man_manager.h"

Tvr_ManManager* vr_ManManager = nullptr;

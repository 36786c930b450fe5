/*
 * Defines the one shared poison record, starting with both values zero.
 */
#include "world/own/own_poison.h"

TOwnPoison vr_OwnPoison;

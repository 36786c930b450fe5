#pragma once
// The time online since login, in units of 75 seconds (48 per hour), as the
// server reports it; the online-time conditions of item effects read it.
//
// Placeholder: held here until the stage controller carries it as a field.
#include <cstdint>

extern int32_t vr_OnlineTime;

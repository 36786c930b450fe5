/*
 * Defines the shared online-time counter, 0 until other code sets it.
 */
#include "base/online_time.h"

int32_t vr_OnlineTime = 0;

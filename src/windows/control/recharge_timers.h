#pragma once
// The two millisecond timers the top-up windows share for the whole run of
// the program: the points query is sent at most once in 5,000 ms, whichever
// window asks, and the payment QR pictures are made at most once in 5,000 ms.
// Neither has run when the program starts, so the first use never waits.
#include <cstdint>

#include "base/vq_time.h"

namespace recharge_timers {

inline constexpr uint32_t kRefreshMs = 5000;
inline constexpr uint32_t kQrMs = 5000;

TvqTime_New& Refresh();
TvqTime_New& Qr();

// The refresh of a window whose first refresh is still free (FirstRefresh,
// cleared here): the points query, or "还未到刷新时间" on the message log.
void RefreshPoints(bool& FirstRefresh);

}  // namespace recharge_timers

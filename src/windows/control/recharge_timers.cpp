/*
 * Holds the shared top-up timers, created at first use, and the paced points query.
 */
#include "windows/control/recharge_timers.h"

#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "windows/control/account_form_kit.h"

namespace recharge_timers {

TvqTime_New& Refresh() {
  static TvqTime_New timer;
  return timer;
}

TvqTime_New& Qr() {
  static TvqTime_New timer;
  return timer;
}

void RefreshPoints(bool& FirstRefresh) {
  // A window's first refresh skips the interval but restarts it for the others.
  if (!FirstRefresh && !Refresh().IntervalPassed(kRefreshMs)) {
    account_kit::Notice(GBK("还未到刷新时间"));
    return;
  }
  FirstRefresh = false;
  Refresh().Start();
  SendRechargeRefresh();
}

}  // namespace recharge_timers

/*
 * Splits seconds into parts by remainder and joins the non-zero ones: 90061 gives "1天1小时1分1秒",
 * 3600 gives only "1小时", and 0 gives "无".
 */
#include "ui/duration_text.h"

#include "platform/code_page.h"

namespace duration_text {

std::string FormatDuration(uint32_t Seconds) {
  const uint32_t days = Seconds / 86400;
  const uint32_t hours = Seconds % 86400 / 3600;
  const uint32_t minutes = Seconds % 3600 / 60;
  const uint32_t seconds = Seconds % 60;
  std::string out;
  if (days) out += std::to_string(days) + GBK("天");
  if (hours) out += std::to_string(hours) + GBK("小时");
  if (minutes) out += std::to_string(minutes) + GBK("分");
  if (seconds) out += std::to_string(seconds) + GBK("秒");
  return out.empty() ? GBK("无") : out;
}

}  // namespace duration_text

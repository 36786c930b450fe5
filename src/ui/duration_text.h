#pragma once
// The message log's duration text: days, hours, minutes and seconds.
#include <cstdint>
#include <string>

namespace duration_text {

// Each part that is not 0, in the order "天", "小时", "分", "秒", as the
// number followed by its unit; "无" when all parts are 0.
std::string FormatDuration(uint32_t Seconds);

}  // namespace duration_text

/*
 * Builds the twelve GBK names once, on the first call, and hands out the same array by reference
 * afterwards.
 */
#include "data/earthly_branches.h"

#include "platform/code_page.h"

const std::array<std::string, 12>& DoubleHourNames() {
  static const std::array<std::string, 12> kHours = {GBK("子"), GBK("丑"), GBK("寅"), GBK("卯"), GBK("辰"), GBK("巳"),
                                                     GBK("午"), GBK("未"), GBK("申"), GBK("酉"), GBK("戌"), GBK("亥")};
  return kHours;
}

/*
 * Maps resistance numbers 1..5 to entries 0..4 of a table built on first use, and other numbers to
 * a shared empty string.
 */
#include "data/resistance_names.h"

#include <array>

#include "platform/code_page.h"

const std::string& ResistanceName(int32_t N) {
  static const std::array<std::string, kResistanceCount> names = {GBK("抗流血"), GBK("抗混乱"), GBK("抗麻痹"),
                                                                  GBK("抗内伤"), GBK("抗一般毒")};
  static const std::string none;
  return N >= 1 && N <= kResistanceCount ? names[static_cast<size_t>(N - 1)] : none;
}

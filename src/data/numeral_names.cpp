/*
 * Serves the Chinese numerals from one static array; number n, from 1 to 10, is at n - 1.
 */
#include "data/numeral_names.h"

#include "platform/code_page.h"

const std::array<std::string, kNumeralNames>& NumeralNames() {
  static const std::array<std::string, kNumeralNames> kNames = {GBK("一"), GBK("二"), GBK("三"), GBK("四"), GBK("五"),
                                                                GBK("六"), GBK("七"), GBK("八"), GBK("九"), GBK("十")};
  return kNames;
}

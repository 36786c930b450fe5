/*
 * Looks up attribute names by index in a table built once, on the first call.
 */
#include "data/attribute_names.h"

#include <array>

#include "platform/code_page.h"

const std::string& AttributeName(int32_t Index) {
  static const std::array<std::string, kAttributeCount> names = {GBK("臂力"), GBK("胆识"), GBK("悟性"), GBK("福缘"),
                                                                 GBK("定力"), GBK("机敏"), GBK("根骨")};
  // Static because the returned reference must outlive the call.
  static const std::string none;
  return Index >= 0 && Index < kAttributeCount ? names[static_cast<size_t>(Index)] : none;
}

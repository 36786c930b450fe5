/*
 * Turns a feature number into its label through a table built on first use.
 */
#include "data/sect_features.h"

#include <array>

#include "platform/code_page.h"

const std::string& SectFeatureName(int32_t Feature) {
  static const std::array<std::string, kSectFeatures> names = {GBK("毒"),   GBK("医"), GBK("刀"), GBK("剑"),
                                                               GBK("拳掌"), GBK("鞭"), GBK("棍"), GBK("刺术"),
                                                               GBK("暗器"), GBK("枪")};
  static const std::string none;
  // Feature 7 reads entry 6; the reference to none stays valid because none is static.
  return Feature >= 1 && Feature <= kSectFeatures ? names[static_cast<size_t>(Feature - 1)] : none;
}

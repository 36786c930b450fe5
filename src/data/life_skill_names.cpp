/*
 * Gives a life skill's name by index from a list built at the first call.
 */
#include "data/life_skill_names.h"

#include <array>

#include "platform/code_page.h"

const std::string& LifeSkillName(int32_t Index) {
  static const std::array<std::string, kLifeSkillCount> names = {GBK("伐木"), GBK("工匠"), GBK("织布"), GBK("裁缝"),
                                                                 GBK("猎人"), GBK("采矿"), GBK("打铁"), GBK("铸剑"),
                                                                 GBK("农夫"), GBK("捕鱼"), GBK("厨师")};
  // Static, because the function returns a reference that must outlive the call.
  static const std::string none;
  return Index >= 0 && Index < kLifeSkillCount ? names[static_cast<size_t>(Index)] : none;
}

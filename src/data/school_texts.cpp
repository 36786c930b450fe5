/*
 * Holds two fixed GBK name lists, each built on its first call and handed out by reference, so
 * every caller reads the same strings.
 */
#include "data/school_texts.h"

#include "platform/code_page.h"

const std::array<std::string, 4>& SchoolDutyNames() {
  static const std::array<std::string, 4> kDuties = {GBK("位阶封号"), GBK("门派发信"), GBK("门派特赦"),
                                                     GBK("物品管理")};
  return kDuties;
}

const std::array<std::string, 5>& SchoolOffenceNames() {
  static const std::array<std::string, 5> kOffences = {GBK("PK 值"), GBK("同门相残"), GBK("不准吃荤"), GBK("煞气"),
                                                       GBK("善恶值")};
  return kOffences;
}

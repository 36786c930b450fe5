#include "windows/social/air_light_texts.h"

#include "platform/code_page.h"

const std::array<std::string, kAirLightThemeCount>& AirLightThemeTable() {
  static const std::array<std::string, kAirLightThemeCount> table = {
      GBK("恭喜"),     GBK("祝福"),     GBK("爱情"),     GBK("友情"),     GBK("亲情"),     GBK("新年快乐"),
      GBK("恭贺新禧"), GBK("红包多多"), GBK("恭喜发财"), GBK("年年有余"), GBK("世界和平"), GBK("国泰民安"),
      GBK("永保安康"), GBK("开拓未来"), GBK("事事如意"), GBK("爱情顺利"), GBK("早生贵子"), GBK("永远幸福"),
      GBK("永浴爱河"), GBK("天下无敌"), GBK("苍岚制霸"), GBK("笑傲天下"), GBK("学业第一"), GBK("考试顺利"),
      GBK("追分成功"), GBK("金榜题名"),
  };
  return table;
}

const std::array<std::string, kAirLightWishCount>& AirLightWishTable() {
  // STAND-INS: numbered placeholders until the game's own wishes are
  // supplied; each keeps the table's form (one line of GBK text, at least
  // 8 bytes).
  static const std::array<std::string, kAirLightWishCount> table = [] {
    std::array<std::string, kAirLightWishCount> t;
    for (int i = 0; i < kAirLightWishCount; ++i) t[static_cast<size_t>(i)] = GBK("经典心愿") + std::to_string(i + 1);
    return t;
  }();
  return table;
}

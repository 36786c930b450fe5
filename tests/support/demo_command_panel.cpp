// The demo's command panel pictures: the panel's background, its tabs and a
// labelled picture for every command.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "support/archive_writer.h"
#include "support/demo_pic.h"
#include "support/demo_pictures.h"
#include "support/glyph_stamp.h"
#include "windows/control/command_form.h"

// The command panel's picture of each cell (the panel's own table).
namespace command_form_tables {
std::string PictureNameOf(int32_t Tab, int32_t Index);
}

namespace vdtest {

namespace {

// The label of each command picture (UTF-8, lines split by "|"): whole words
// of the command's name, at most two characters a line, so that a line
// never ends inside a word. A picture several commands share carries the
// words their names share ("名单" for both refusal lists, "制符" and "解符"
// for both talismans) or, where the names share none, nothing.
const std::map<std::string, const char*>& CommandLabels() {
  static const std::map<std::string, const char*> labels = {
      // Tab 1: the chat channels and lists.
      {"btn003", "千里|传音"},
      {"btn004", "传音|入密"},
      {"btn005", "轻声|细语"},
      {"btn006", "门派|交谈"},
      {"btn007", "组织|交谈"},
      {"btn008", "队伍|交谈"},
      {"btn151", "好友|交谈"},
      {"btn121", "名单"},  // 拒听名单, 拒收名单
      {"btn127", "好友|名单"},
      {"btn128", "线上|好友"},
      {"btn147", "切换|频道"},
      {"btn148", "设定|频道"},
      {"btn010", "天外|飞仙"},
      // Tab 2: fights, the team and the servants.
      {"btn015", "PK|战斗"},
      {"btn016", "评估"},
      {"btn017", "求救"},
      {"btn019", "叫战"},
      {"btn026", "切磋"},
      {"btn139", "多方|参战"},
      {"btn028", "参战"},
      {"btn131", "观战"},
      {"btn021", "组织|队伍"},
      {"btn022", "招募|队员"},
      {"btn023", "逐出|队伍"},
      {"btn024", "脱离|队伍"},
      {"btn025", "解散|队伍"},
      {"btn027", "威吓"},
      {"btn138", "捉拿|公敌"},
      {"btn142", "乞讨"},
      {"btn137", "康乐|活动"},
      {"btn158", "Q宝|状态"},
      {"btn157", "Q宝|交易"},
      {"btn146", "佣兵|属性"},
      {"btn159", "化缘"},
      {"btn169", "娱乐|场"},
      {"btn179", "恩爱"},
      {"btn185", "雇用|脚夫"},
      {"btn186", "取消|脚夫"},
      {"btn191", "雇用|书僮"},
      {"btn192", "取消|书僮"},
      {"btn187", "镶嵌"},
      {"btn161", "家|状态"},
      {"btn162", "缴税"},
      // Tab 3: inner force and talismans.
      {"btn030", "修炼|内力"},
      {"btn031", "练习|武功"},
      {"btn032", "内力|成数"},
      {"btn033", "施展|内功"},
      {"btn133", "建立|默契"},
      {"btn134", "取消|默契"},
      {"btn135", "培养|感情"},
      {"btn155", "制符"},  // 制作定身符, 制作玄冰定身符
      {"btn156", "解符"},  // 解除定身符, 解除玄冰定身符
      {"btn166", "自宫"},
      // Tab 4: the emotes.
      {"btn040", "生气"},
      {"btn041", "脸红"},
      {"btn042", "大家|再见"},
      {"btn043", "掌声|鼓励"},
      {"btn044", "哭天|喊地"},
      {"btn045", "昏倒"},
      {"btn046", "安安"},
      {"btn047", "欢天|喜地"},
      {"btn048", "照|过来"},
      {"btn049", "不怀|好意"},
      {"btn050", "踹|一脚"},
      {"btn051", "征求|男友"},
      {"btn052", "征求|女友"},
      {"btn053", "猪头"},
      {"btn054", "嘟嘴"},
      {"btn055", "想吐"},
      {"btn056", "非常|痛苦"},
      {"btn057", "害羞"},
      {"btn058", "叹气"},
      {"btn059", "偷笑"},
      {"btn060", "伤心|啜泣"},
      {"btn061", "含情|脉脉"},
      {"btn062", "哈哈|大笑"},
      {"btn063", "耍狠"},
      {"btn064", "想|睡觉"},
      {"btn164", "恭喜"},
      // Tab 5: the organisation.
      {"btn068", "推举|帮主"},
      {"btn069", "创立|组织"},
      {"btn070", "订立|规定"},
      {"btn071", "让位"},
      {"btn072", "宣战"},
      {"btn141", "求援"},
      {"btn073", "谈和"},
      {"btn074", "缔结|同盟"},
      {"btn075", "解除|同盟"},
      {"btn076", "指定|位阶"},
      {"btn077", "提钱"},
      {"btn126", "组织|寄信"},
      {"btn081", "赠与|封号"},
      {"btn082", "招收|帮众"},
      {"btn083", "开除|帮众"},
      {"btn084", "捐钱"},
      {"btn085", "脱离|组织"},
      {"btn086", "罢免|帮主"},
      {"btn087", "取消|罢免"},
      {"btn088", "上线|人员"},
      {"btnN153", "组织|名单"},
      {"btn089", "组织|干部"},
      {"btn143", "组织|情报"},
      {"btn145", ""},  // 捐献物资, 每日登入好礼, 系统背包
      {"btn144", "总坛|布置"},
      {"btn149", "总坛|物品"},
      {"btnN154", "组织|合并"},
      {"btnN152", "组织|解散"},
      {"ptbm", "收购|金额"},
      // Tab 6: the account and the services.
      {"btn067", "背叛|师门"},
      {"btn090", "更改|外号"},
      {"btn091", "拍卖"},
      {"btn092", "删除|角色"},
      {"btn114", "安全|交易"},
      {"btn110", "授权|捡取"},
      {"btn112", "新手|说明"},
      {"btn117", "充值"},
      {"btn122", ""},  // 查询剩余点数, 内挂
      {"btn140", "寄|喜帖"},
      {"btn168", "死亡|公告"},
      {"btn079", "拍卖|物品"},
      {"btn178", "寄信|客服"},
      {"btn184", "音乐|选单"},
      {"kbtn001", "商城|交易"},
      {"ExBonus", "娱乐|兑换"},
      {"outfort", "兑换|选单"},
      {"btn190", "贴心|提醒"},
      {"btn193", "积分|兑奖"},
      {"move457", "简繁|转换"},
      {"btn167", ""},  // 光影信息, 丹药时效显示
  };
  return labels;
}

std::vector<std::string> LabelLines(const std::string& Picture) {
  std::vector<std::string> lines;
  const auto found = CommandLabels().find(Picture);
  if (found == CommandLabels().end()) return lines;
  const std::string all = found->second;
  for (size_t at = 0; at < all.size();) {
    const size_t bar = all.find('|', at);
    const std::string line = all.substr(at, bar == std::string::npos ? std::string::npos : bar - at);
    if (!line.empty()) lines.push_back(platform::Utf8ToGbk(line));
    if (bar == std::string::npos) break;
    at = bar + 1;
  }
  return lines;
}

// The two frames (normal, pressed) of a command's 36 x 36 picture: one line
// centred, two lines one under the other.
std::string CommandStrip(const GlyphStamp* L, const std::vector<std::string>& Lines) {
  constexpr int32_t kSide = 36;
  const uint16_t button = DemoRgb(70, 90, 120), light = DemoRgb(100, 130, 170), edge = DemoRgb(240, 220, 160);
  DemoPic p(2 * kSide, kSide, button);
  for (int32_t k = 0; k < 2; ++k) {
    if (k > 0) p.Box(k * kSide + 2, 2, kSide - 4, kSide - 4, light);
    p.Border(k * kSide, 0, kSide, kSide, edge);
    const int32_t top = Lines.size() == 1 ? (kSide - 15) / 2 : 2;
    for (size_t i = 0; i < Lines.size(); ++i)
      p.Centred(L, k * kSide, kSide, top + 17 * static_cast<int32_t>(i), Lines[i], DemoRgb(255, 255, 255));
  }
  return p.Entry();
}

}  // namespace

std::vector<std::string> DemoCommandLabel(int32_t Tab, int32_t Index) {
  return LabelLines(command_form_tables::PictureNameOf(Tab, Index));
}

void AddCommandPanelPictures(ArchiveWriter& archive, const GlyphStamp* L) {
  const uint16_t edge = DemoRgb(240, 220, 160), gold = DemoRgb(250, 210, 90);
  const uint16_t back = DemoRgb(52, 40, 30);
  archive.Add("frm001", DemoPic(523, 458, back)
                            .Border(0, 0, 523, 458, edge)
                            .Label(L, 245, 70, GBK("指令"), gold)
                            .Border(80, 172, 320, 170, DemoRgb(110, 90, 60))
                            .Entry());
  static const char* const kTabs[Tvr_CommandForm::kTabCount] = {"tab006", "tab005", "tab007",
                                                                "tab008", "tab021", "tab009"};
  for (int32_t t = 0; t < Tvr_CommandForm::kTabCount; ++t) {
    const std::string strip = DemoButtonStrip(L, 56, 20, 2, DemoRgb(110, 80, 50), DemoRgb(170, 130, 70),
                                              GBK("第") + std::to_string(t + 1) + GBK("页"));
    archive.Add(kTabs[t], strip);
    archive.Add(std::string(kTabs[t]) + "s", strip);
  }
  std::set<std::string> written;
  for (int32_t t = 1; t <= Tvr_CommandForm::kTabCount; ++t)
    for (int32_t i = 0; i < Tvr_CommandForm::kCommandCounts[static_cast<size_t>(t - 1)]; ++i) {
      const std::string name = command_form_tables::PictureNameOf(t, i);
      if (name.empty() || !written.insert(name).second) continue;
      archive.Add(name, CommandStrip(L, LabelLines(name)));
    }
}

}  // namespace vdtest

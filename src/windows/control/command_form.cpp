// The command panel's tables: the commands' pictures and names by tab, and
// the panel's layout.
#include "windows/control/command_form.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>

#include "base/settings.h"
#include "data/chat_channels.h"
#include "platform/code_page.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/scroll_bar.h"
#include "ui/tab_button.h"
#include "ui/widget_canvas.h"
#include "windows/control/command_button.h"
#include "world/own/role.h"

// The constructor does not set this pointer, but the destructor clears it, so users have to test
// it for null.
Tvr_CommandForm* vr_CommandForm = nullptr;

namespace command_form_tables {

// The pictures of the commands, by tab and cell.
const std::array<std::array<const char*, Tvr_CommandForm::kMostCommands>, Tvr_CommandForm::kTabCount> kPictureNames = {{
    {"btn003", "btn004", "btn005", "btn006", "btn007", "btn008", "btn151", "btn121", "btn127", "btn128", "btn147",
     "btn148", "btn010"},
    {"btn015", "btn016", "btn017", "btn019", "btn026", "btn139", "btn028", "btn131", "btn021", "btn022", "btn023",
     "btn024", "btn025", "btn027", "btn138", "btn142", "btn137", "btn158", "btn157", "btn146", "btn159", "btn169",
     "btn121", "btn179", "btn185", "btn186", "btn191", "btn192", "btn187", "btn161", "btn162"},
    {"btn030", "btn031", "btn032", "btn033", "btn133", "btn134", "btn135", "btn155", "btn156", "btn155", "btn156",
     "btn166"},
    {},  // tab 4: "btn040".."btn064", then "btn164" (built below)
    {"btn068",  "btn069", "btn070", "btn071", "btn072", "btn141", "btn073",  "btn074",  "btn075", "btn076",
     "btn077",  "btn126", "btn081", "btn082", "btn083", "btn084", "btn085",  "btn086",  "btn087", "btn088",
     "btnN153", "btn089", "btn143", "btn145", "btn144", "btn149", "btnN154", "btnN152", "ptbm"},
    {"btn067", "btn090", "btn091",  "btn092", "btn114", "btn110",  "btn112",  "btn117", "btn122",
     "btn140", "btn168", "btn079",  "btn178", "btn184", "kbtn001", "ExBonus", "btn145", "outfort",
     "btn190", "btn193", "move457", "btn167", "btn145", "btn122",  "btn167"},
}};

// The tab pictures; the simplified display adds "s".
const std::array<const char*, Tvr_CommandForm::kTabCount> kTabPictures = {"tab006", "tab005", "tab007",
                                                                          "tab008", "tab021", "tab009"};

// The names of the commands by tab and cell. The first seven talk on chat
// channels 0..6 and 1012 on the ninth: each is named by its channel's name.
const std::string& CommandNameText(int32_t Tab, int32_t Index) {
  // These tables are built on the first call and keep addresses, so the strings behind GBK and
  // ChatChannelName must stay alive and in place for the rest of the run.
  static const std::string* const kTab1[] = {&ChatChannelName(0),
                                             &ChatChannelName(1),
                                             &ChatChannelName(2),
                                             &ChatChannelName(3),
                                             &ChatChannelName(4),
                                             &ChatChannelName(5),
                                             &ChatChannelName(6),
                                             &GBK("拒听名单"),
                                             &GBK("设定好友名单"),
                                             &GBK("查看线上好友"),
                                             &GBK("切换频道"),
                                             &GBK("设定切换频道"),
                                             &ChatChannelName(kNinthChatChannel)};
  // The order is that of the cells, not of the actions: cell 21 has id 2021, which ActionOfCommand
  // turns into 2024. A command added here needs its picture and its kTab2Actions entry at the same
  // position.
  static const std::string* const kTab2[] = {&GBK("PK战斗"),
                                             &GBK("评估"),
                                             &GBK("求救"),
                                             &GBK("叫战"),
                                             &GBK("切磋"),
                                             &GBK("多方参战"),
                                             &GBK("参战"),
                                             &GBK("观战"),
                                             &GBK("组织队伍"),
                                             &GBK("招募队员"),
                                             &GBK("逐出队伍"),
                                             &GBK("脱离队伍"),
                                             &GBK("解散队伍"),
                                             &GBK("威吓"),
                                             &GBK("捉拿公敌"),
                                             &GBK("乞讨"),
                                             &GBK("小队康乐活动之一"),
                                             &GBK("Q宝状态"),
                                             &GBK("Q宝交易"),
                                             &GBK("佣兵属性"),
                                             &GBK("化缘"),
                                             &GBK("娱乐场"),
                                             &GBK("拒收名单"),
                                             &GBK("恩爱"),
                                             &GBK("雇用脚夫(仆人)"),
                                             &GBK("取消雇用脚夫(仆人)"),
                                             &GBK("雇用书僮"),
                                             &GBK("取消雇用书僮"),
                                             &GBK("镶嵌"),
                                             &GBK("家的状态"),
                                             &GBK("缴房屋税")};
  // Ids 3012 to 3018 also run as commands, but they have no cell and so no name here.
  static const std::string* const kTab3[] = {&GBK("修炼内力1"),      &GBK("练习武功"),       &GBK("设定内力成数"),
                                             &GBK("施展内功"),       &GBK("建立默契"),       &GBK("取消默契"),
                                             &GBK("培养感情"),       &GBK("制作定身符"),     &GBK("解除定身符"),
                                             &GBK("制作玄冰定身符"), &GBK("解除玄冰定身符"), &GBK("自宫")};
  // The position is also the emote number: cell 10 is id 4010, and DoChannelAction stores 10 in
  // FEmoteNo. Moving a name would put it on another emote.
  static const std::string* const kTab4[] = {
      &GBK("生气"),     &GBK("脸红"),     &GBK("大家再见"), &GBK("掌声鼓励"), &GBK("哭天喊地"), &GBK("昏倒"),
      &GBK("安安"),     &GBK("欢天喜地"), &GBK("照过来"),   &GBK("不怀好意"), &GBK("踹一脚"),   &GBK("征求男友"),
      &GBK("征求女友"), &GBK("猪头"),     &GBK("嘟嘴"),     &GBK("想吐"),     &GBK("非常痛苦"), &GBK("害羞"),
      &GBK("叹气"),     &GBK("偷笑"),     &GBK("伤心啜泣"), &GBK("含情脉脉"), &GBK("哈哈大笑"), &GBK("耍狠"),
      &GBK("想睡觉"),   &GBK("恭喜")};
  // These ids pass through ActionOfCommand unchanged, so the 29 names stand for actions 5000 to
  // 5028 in that order.
  static const std::string* const kTab5[] = {&GBK("推举帮主"),
                                             &GBK("创立组织"),
                                             &GBK("订立组织规定"),
                                             &GBK("让位给其他人"),
                                             &GBK("宣战"),
                                             &GBK("求援"),
                                             &GBK("谈和"),
                                             &GBK("缔结同盟"),
                                             &GBK("解除同盟"),
                                             &GBK("指定位阶"),
                                             &GBK("提钱"),
                                             &GBK("寄信给全组织人员"),
                                             &GBK("赠与封号"),
                                             &GBK("招收帮众"),
                                             &GBK("开除帮众"),
                                             &GBK("捐钱"),
                                             &GBK("脱离组织"),
                                             &GBK("罢免现任帮主"),
                                             &GBK("取消罢免帮主"),
                                             &GBK("查看组织上线人员"),
                                             &GBK("查询组织所有名单"),
                                             &GBK("查看组织干部"),
                                             &GBK("组织情报"),
                                             &GBK("捐献物资"),
                                             &GBK("总坛布置"),
                                             &GBK("查询总坛物品"),
                                             &GBK("组织合并"),
                                             &GBK("组织解散"),
                                             &GBK("设定收购金额")};
  // The sixth tab's ids begin at 8000, not 6000, and are translated as on tab 2: cell 7 is id 8007
  // and runs as action 8008.
  static const std::string* const kTab6[] = {
      &GBK("背叛师门"),       &GBK("更改外号"),         &GBK("拍卖"),         &GBK("删除角色"),
      &GBK("安全交易"),       &GBK("授权捡取遗物物品"), &GBK("新手说明"),     &GBK("充值"),
      &GBK("查询剩余点数"),   &GBK("寄喜帖"),           &GBK("查询死亡公告"), &GBK("查询拍卖物品"),
      &GBK("寄信给客服中心"), &GBK("音乐选单"),         &GBK("商城交易"),     &GBK("娱乐币兑换"),
      &GBK("每日登入好礼"),   &GBK("兑换选单"),         &GBK("贴心提醒"),     &GBK("积分兑奖"),
      &GBK("简/繁转换"),      &GBK("光影信息"),         &GBK("系统背包"),     &GBK("内挂"),
      &GBK("丹药时效显示")};
  // The arrays take their length from their lists, so a lost or doubled name would otherwise
  // compile and shift every name after it. CellName checks against kCommandCounts, which must
  // agree with these sizes.
  static_assert(std::size(kTab1) == 13 && std::size(kTab2) == 31 && std::size(kTab3) == 12 && std::size(kTab4) == 26 &&
                std::size(kTab5) == 29 && std::size(kTab6) == 25);
  static const std::string* const* const kTabs[Tvr_CommandForm::kTabCount] = {kTab1, kTab2, kTab3, kTab4, kTab5, kTab6};
  // Neither argument is checked here; CellName tests both before it calls.
  return *kTabs[Tab - 1][Index];
}

std::string PictureNameOf(int32_t Tab, int32_t Index) {
  // This tab's names are computed because its row in kPictureNames is empty. Cell 0 gives "btn040"
  // and cell 24 "btn064"; cell 25 would come out as "btn065", so it is answered first.
  if (Tab == 4) {
    if (Index == 25) return "btn164";
    char name[16];
    std::snprintf(name, sizeof name, "btn%03d", static_cast<int>(40 + Index));
    return name;
  }
  const char* name = kPictureNames[static_cast<size_t>(Tab - 1)][static_cast<size_t>(Index)];
  // Cells past the end of a tab's list hold null pointers, and a std::string must not be built
  // from null.
  return name ? name : "";
}

bool ExtendedMode() {
  // Read anew at each call, so a change of the flag shows in tab 1's command count without
  // rebuilding the panel.
  return GameMasterFlag != 0;
}

}  // namespace command_form_tables

// Builds the panel hidden, with all its pictures and children. The children's positions count from
// the window's top-left corner.
Tvr_CommandForm::Tvr_CommandForm() {
  using namespace command_form_tables;
  SetBounds(150, 30, 523, 458);
  Visible = 0;
  // Id is the selected tab, which the cell buttons read whenever they look up their command. It
  // must match the tab button selected below and the range given to the scroll bar.
  Id = 1;
  Picture = WidgetCanvas().PictureId("frm001");
  FHelpTick = vr_NowTime;
  FOrgQueryTick = vr_NowTime;
  // 1. Every command picture, once.
  for (int32_t t = 1; t <= kTabCount; ++t) {
    auto& pics = FCellPics[static_cast<size_t>(t - 1)];
    // Cells beyond the tab's last command keep -1, which a command button takes as empty.
    pics.fill(-1);
    // The full count is used, not TabCommandCount, so tab 1's thirteenth picture is loaded even
    // outside extended mode and is ready if the flag is set later.
    for (int32_t i = 0; i < kCommandCounts[static_cast<size_t>(t - 1)]; ++i)
      pics[static_cast<size_t>(i)] = WidgetCanvas().PictureId(PictureNameOf(t, i));
  }
  // 2. The tabs; the 56-pixel buttons overlap their neighbours by 6.
  const bool simplified = ChineseType == 0;
  for (int32_t k = 1; k <= kTabCount; ++k) {
    auto* tab = MakeChild<Tvr_TabButton>(this);
    tab->Id = k;
    // Tab 1 starts at x 83, tab 2 at 133 and tab 6 at 333.
    tab->SetBounds(83 + 50 * (k - 1), 153, 56, 20);
    // With ChineseType 0 the first tab loads "tab006s", otherwise "tab006".
    tab->Picture =
        WidgetCanvas().PictureId(std::string(kTabPictures[static_cast<size_t>(k - 1)]) + (simplified ? "s" : ""));
    tab->OnClick = [this] { TabClick(); };
    tab->SetSelected(k == 1 ? 1 : 0);
    FTabButtons[static_cast<size_t>(k - 1)] = tab;
  }
  // 3. The cells, column-major; row 3 lies one pixel lower than the rule.
  for (int32_t c = 0; c < kColumns; ++c)
    for (int32_t r = 0; r < kRows; ++r) {
      auto* button = new Tvr_CommandButton(this, c, r);
      // Rows 0 to 2 lie at y 177, 217 and 257; the rule would put row 3 at 297. Each cell is 36
      // pixels wide with a gap of 4 to the next column.
      button->SetBounds(85 + 40 * c, r == 3 ? 298 : 177 + 40 * r, 36, 36);
      // Both callbacks hold a bare pointer to the panel, so a button must not be used after the
      // panel is gone.
      button->OnCellClick = [this](int32_t Column, int32_t Row) { CellClick(Column, Row); };
      button->OnDrop = [this](Tvr_CommandButton* Source, Tvr_GrBasic* Target) { CellDropped(Source, Target); };
      // Buttons are stored column by column, while commands are numbered row by row (kColumns *
      // row + column). A position in FButtons is therefore not a command index.
      FButtons[static_cast<size_t>(kRows * c + r)] = button;
    }
  // 4. The scroll bar, on tab 1's range.
  FScrollBar = MakeChild<Tvr_ScrollBar>(this);
  FScrollBar->ApplyStandardLayout(406, 173);
  FScrollBar->SetRange(0, FMaxRows[0], 0);
  // Connected only after the range is set, so setting it up cannot call ScrollChanged on a
  // half-built panel.
  FScrollBar->OnChange = [this] { ScrollChanged(); };
  // 5. The close button.
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->SetBounds(432, 70, 16, 16);
  FCloseButton->Picture = WidgetCanvas().PictureId("cls002");
}

Tvr_CommandForm::~Tvr_CommandForm() {
  // If a newer panel has already taken the global, the late end of this one must not clear it.
  if (vr_CommandForm == this) vr_CommandForm = nullptr;
}

int32_t Tvr_CommandForm::TabCommandCount(int32_t Tab) {
  // A tab outside 1 to 6 counts as empty. CellPicture and CellCommandId rely on this: every index
  // is then refused before Tab - 1 is used as a subscript.
  if (Tab < 1 || Tab > kTabCount) return 0;
  // Leaves out cell 12, the broadcast channel's command 1012, which is the last one, so no other
  // cell moves.
  if (Tab == 1 && !command_form_tables::ExtendedMode()) return 12;
  return kCommandCounts[static_cast<size_t>(Tab - 1)];
}

int32_t Tvr_CommandForm::CellPicture(int32_t Tab, int32_t Index) const {
  // Outside extended mode, tab 1 with index 12 gives -1 here although its picture is loaded, and
  // so the cell stays empty.
  if (Index < 0 || Index >= TabCommandCount(Tab)) return -1;
  return FCellPics[static_cast<size_t>(Tab - 1)][static_cast<size_t>(Index)];
}

int32_t Tvr_CommandForm::CellCommandId(int32_t Tab, int32_t Index) const {
  if (Index < 0 || Index >= TabCommandCount(Tab)) return -1;
  // This is a cell id, not yet an action number: tab 2 with index 21 gives 2021, and DoCommand
  // translates it later.
  return kTabThousands[static_cast<size_t>(Tab - 1)] + Index;
}

std::string Tvr_CommandForm::CellName(int32_t Tab, int32_t Index) {
  // Checked against the full count, so unlike the picture and the id, the name of 1012 can be had
  // outside extended mode too.
  if (Tab < 1 || Tab > kTabCount || Index < 0 || Index >= kCommandCounts[static_cast<size_t>(Tab - 1)]) return {};
  return command_form_tables::CommandNameText(Tab, Index);
}

// The reverse of the numbering in CellCommandId: 2021 belongs to tab 2 and 8004 to tab 6. Ids in
// the 6000s and 7000s belong to no tab and give 0.
int32_t Tvr_CommandForm::TabOfCommand(int32_t CommandId) {
  if (CommandId < 0) return 0;
  const int32_t thousands = CommandId / 1000;
  if (thousands >= 1 && thousands <= 5) return thousands;
  return thousands == 8 ? 6 : 0;
}

std::string Tvr_CommandForm::CommandName(int32_t CommandId) {
  const int32_t tab = TabOfCommand(CommandId);
  // The last three digits are the cell: 2021 is cell 21 of tab 2. Id 1324 gives an empty name,
  // since tab 1 has no cell 324, although it runs as action 3003.
  return tab == 0 ? std::string() : CellName(tab, CommandId % 1000);
}

bool Tvr_CommandForm::IsJailMap(int32_t MapId) {
  // The size must follow the list. An entry taken out without lowering 17 would leave a 0 at the
  // end, and OwnManMap returns 0 when there is no own character, so that state would count as
  // jail.
  static constexpr std::array<int32_t, 17> kJailMaps = {98,   1206, 1802, 2106, 2206, 2446, 2505, 3102, 3207,
                                                        3406, 3504, 4103, 4306, 4385, 4505, 5102, 5202};
  // A plain search, so the list need not stay sorted. Map 1802 is in it too, and StateRefuses
  // applies a second, stricter rule to that map after the jail's.
  return std::find(kJailMaps.begin(), kJailMaps.end(), MapId) != kJailMaps.end();
}

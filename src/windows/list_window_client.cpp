// The list windows that the client builds from its own state (code 255).
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/game_set.h"
#include "base/file_log.h"
#include "data/item_table.h"
#include "data/life_skill_names.h"
#include "features/family/marn_kids_menu.h"
#include "platform/code_page.h"
#include "platform/text_format.h"
#include "ui/marn_text_input_form.h"
#include "ui/menu_handler.h"
#include "windows/control/command_form.h"
#include "windows/control/option_settings_form.h"
#include "windows/items/choice_small_menus.h"
#include "windows/items/list_window_actions.h"
#include "windows/items/marn_form.h"
#include "windows/list_payload.h"
#include "windows/list_window.h"
#include "windows/list_window_frame.h"
#include "world/own/child_manager.h"
#include "world/own/role.h"
#include "world/people/player_manager.h"

using namespace listwin;

namespace {

// A small menu in text mode: fixed rows, centred unless RowX is given.
void SmallMenu(TMarn_Form& W, std::initializer_list<std::string> RowTexts, uint8_t RowX = 0) {
  // The row style is set before the rows are added. Nothing is shown yet: the caller still has to
  // call ShowChoice, and has to set OnChoose itself.
  Rows(W, kBlue, RowX, true);
  for (const std::string& row : RowTexts) W.AddLine(row);
}

void DeathNoticeMenu(TMarn_Form& W) {
  Begin(W, 302, 228, 196, 144, "add004");
  W.OnChoose = [&W](int32_t i) { DeathNoticeChoose(W, i); };
  SmallMenu(W, {DeathNoticeName(1), DeathNoticeName(2)});
  W.ShowChoice(kMarnTextMode);
  // These two adjust the window after ShowChoice, following the order that the shared frame asks
  // for.
  W.SetVisibleRows(30);
  W.SetTextTop(50);
}

void FriendsOnLine(TMarn_Form& W) {
  Begin(W, 290, 85, 260, 350, "add010");
  Title(W, GBK("线上好友"), kCyan, true);
  Heading1(W, GBK("姓名"), kYellow, 64);
  Rows(W, kWhite, 15, true);
  W.OnChoose = [&W](int32_t i) { WhisperToMember(W, i); };
  if (vr_GameSet) {
    for (const std::string& name : vr_GameSet->FriendNames) {
      // Padding to 16 bytes lines up the on-line marks; a longer name stays whole and pushes its
      // mark to the right.
      std::string row = PadRight(name, 16);
      // The mark depends on the player manager knowing the name. A friend it doesn't know is still
      // listed, just without the mark.
      if (KnownPlayerIdOfName(name) >= 0) row += " " + GBK("上线中");
      W.AddLine(row);
    }
  }
  W.ShowChoice(kMarnListMode);
}

void MedicineBoxMenu(TMarn_Form& W) {
  Begin(W, 290, 115, 274, 184, "cwugon1");
  Title(W, GBK("使用药箱"), kGreen, true);
  W.OnChoose = [&W](int32_t i) { MedicineBoxChoose(W, i); };
  SmallMenu(W, {GBK("1.存放药材"), GBK("2.提领药材")}, 89);
  W.ShowChoice(kMarnTextMode);
}

void MedicineBoxList(TMarn_Form& W) {
  Begin(W, 280, 85, 411, 368, "get003");
  Title(W, GBK("按右键可输入数量"), kOrange, false);
  W.FTitleY = 22;
  Rows(W, kWhite, 45, true);
  // Neither kind of click closes the list, so several herbs can be taken one after another.
  W.FCloseOnChoose = false;
  W.FCloseOnRightChoose = false;
  GoodsScrollBar(W);
  W.OnChoose = [&W](int32_t i) { TakeOneHerb(W, i); };
  W.OnRightChoose = [&W](int32_t i) { AskHerbCount(W, i); };
  W.OnHoverLine = [&W](int32_t i) { ShowHerbTip(W, i); };
  std::vector<std::pair<std::string, Tvr_Role::TMedicineEntry>> herbs;
  if (vr_Role1) {
    // Empty slots (item id 0) are left out. The key is the id and the count, each padded to five
    // digits, so that comparing text sorts like comparing numbers: item 42 with count 7 gives
    // "0004200007", which comes before item 100. Without the zeros "100" would sort before "42".
    for (const Tvr_Role::TMedicineEntry& e : vr_Role1->FMedicineBox)
      if (e.ItemId != 0) herbs.emplace_back(ZeroPadded(e.ItemId, 5) + ZeroPadded(e.Count, 5), e);
  }
  std::stable_sort(herbs.begin(), herbs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [key, e] : herbs) {
    W.AddLine(PadRight(ListItemName(e.ItemId), 12) + "x " + std::to_string(e.Count));
    // One value per row, pushed in the same order as the rows, so that a row's index also finds
    // its item id. A row added without its value would shift all the later ones.
    W.FValues.push_back(e.ItemId);
  }
  W.ShowChoice(kMarnListMode);
}

void ShipyardTrade(TMarn_Form& W) {
  Begin(W, 290, 115, 274, 184, "cwugon1");
  W.OnChoose = [&W](int32_t i) { ShipTradeChoose(W, i); };
  SmallMenu(W, {GBK("卖    船"), GBK("买    船")});
  W.ShowChoice(kMarnTextMode);
  W.SetTextTop(67);
}

void SchoolGoodsMenu(TMarn_Form& W) {
  Begin(W, 290, 115, 274, 184, "cwugon1");
  Title(W, GBK("门派物品"), kDarkGrey, true);
  W.OnChoose = [&W](int32_t i) { SectGoodsMenuChoose(W, i); };
  // Only the wording of the second row depends on the rank. Its index is 1 either way, so
  // SectGoodsMenuChoose can't tell from the index which text was shown.
  SmallMenu(W, {GBK("1.存入门派物品"), OwnSchoolOfficer() ? GBK("2.提领门派物品") : GBK("2.查看门派物品")});
  W.ShowChoice(kMarnTextMode);
}

std::string SectNamePromptText(int32_t Mode) {
  switch (Mode) {
    case 1:
      return GBK("请输入要警告门派人员的名字");
    case 2:
      return GBK("请输入要取消警告门派人员的名字");
    case 3:
      return GBK("请输入门派弟子的姓名");
    // The caller lets only modes 1 to 4 through, so this branch serves mode 4, the successor.
    default:
      return GBK("请输入继位者的名字");
  }
}

// The name prompt of the pending sect command, with the names the server sent.
void SectNamePrompt(const std::string& Payload) {
  if (vr_MarnTextInputForm) return;  // one prompt at a time: a second list is dropped
  const int32_t mode = vr_CommandForm ? vr_CommandForm->FPendingMode : 0;
  // Clearing the mode uses up the command: a further list finds 0 and opens nothing. The return
  // above for a prompt already open comes before this and leaves the pending mode as it is.
  if (vr_CommandForm) vr_CommandForm->FPendingMode = 0;
  // Without a sect command waiting for a name nothing would ever open (and
  // so close) the prompt, which would then block every later one.
  if (mode < 1 || mode > 4) return;
  auto* prompt = new TMarn_TextInputForm(0);
  vr_MarnTextInputForm = prompt;
  if (MenuHandler) MenuHandler->RegisterForm(prompt);
  // The mode is captured by value because FPendingMode has already been cleared. The command
  // window is looked up again when the answer comes, since it may be gone by then.
  prompt->AskText(SectNamePromptText(mode), [mode](bool OK, const std::string& Name) {
    if (!vr_CommandForm) return;
    switch (mode) {
      case 1:
        vr_CommandForm->SectWarnEntered(OK, Name);
        break;
      case 2:
        vr_CommandForm->SectUnwarnEntered(OK, Name);
        break;
      case 3:
        vr_CommandForm->SectTitleNameEntered(OK, Name);
        break;
      default:
        vr_CommandForm->SectSuccessorEntered(OK, Name);
        break;
    }
  });
  // The prompt is already open at this point, so a short or cut payload costs suggestions but
  // never the prompt itself.
  TListPayload p(Payload);
  std::vector<std::string> names;
  // Two leading bytes are passed over without being used; the end of the payload, not a count,
  // ends the list.
  bool ok = p.Skip(2);
  while (ok && !p.AtEnd()) {
    TListPayload r(std::string{});
    std::string name;
    // A record is 27 bytes: the length byte and 26 bytes of name. After the two leading bytes, 54
    // more give two names, while 40 give one name and then a failed read, which ends the loop and
    // is logged below. The names read before it are kept.
    ok = p.Record(27, r) && r.ShortText(26, name);
    if (ok) names.push_back(name);
  }
  if (!ok)
    WriteInfoLog(
        vd::Format("list 191/48: payload ends inside a record after %d names", static_cast<int>(names.size())));
  if (!prompt->Suggestions) prompt->Suggestions = std::make_unique<std::vector<std::string>>();
  prompt->Suggestions->insert(prompt->Suggestions->end(), names.begin(), names.end());
  if (prompt->Pop) prompt->Pop->SetItemCount(static_cast<int32_t>(names.size()));
}

void ReconnectWarning(TMarn_Form& W) {
  Begin(W, 285, 85, 295, 326, "cwugon2");
  Title(W, GBK("！警告！"), kRed, true);
  Rows(W, kBlue, 30, false);
  for (const std::string& row :
       {GBK("1.自动连线将储存您的帐号及密"), GBK("  码，若因此发生任何问题，本"), GBK("  公司概不负责！"),
        GBK("2.使用自动连线上线后角色发生"), GBK("  任何问题，本公司概不负责！"), GBK("3.只有系统断线时才会自动连线！"),
        GBK("4.只有开采系技能才会自动连线！")})
    W.AddLine(row);
  W.ShowChoice(kMarnTextMode);
  W.SetVisibleRows(25);
  // The close button goes and the yes button takes its place, with a click that can also restore
  // the modal state of the settings window. The click keeps a reference to W, so W must outlive
  // it.
  HideCloseButton(W);
  ShowButton(W, true, 120, 280, [&W] {
    W.CloseChoice();
    // The special settings window opened the warning and is modal again after it.
    if (vr_SpecialForm && MenuHandler) MenuHandler->SetModal(true, vr_SpecialForm);
  });
}

void ChildMenuFrame(TMarn_Form& W, const std::string& TitleText, uint16_t TitleColour) {
  Begin(W, 280, 100, 290, 340, "Child02");
  Title(W, TitleText, TitleColour, true);
}

void SmallChildMenu(TMarn_Form& W, const std::string& TitleText, uint16_t TitleColour, bool Large) {
  Begin(W, 290, 160, 238, 200, "add003");
  Title(W, TitleText, TitleColour, Large);
}

void MidwifeMenu(TMarn_Form& W) {
  ChildMenuFrame(W, GBK("产婆功能"), kMagenta);
  W.OnChoose = [&W](int32_t i) { MidwifeChoose(W, i); };
  SmallMenu(W, {GBK("接生"), GBK("育婴中心"), GBK("取消怀孕状态"), GBK("查询预产期"), GBK("小孩送给系统")});
  W.ShowChoice(kMarnTextMode);
}

void ChildGoods(TMarn_Form& W) {
  Begin(W, 270, 40, 317, 449, "lote04");
  // The title is taken from the kids menu's own command names, so both show the same wording.
  Title(W, TMarn_KidsMenu::CommandName(8), kCyan, true);
  Heading1(W, GBK("物品名称         购买数量"), kYellow, 64);
  Rows(W, kWhite, 25, true);
  W.FCloseOnChoose = false;
  W.OnChoose = [&W](int32_t i) { ChildGoodsAskCount(W, i); };
  W.OnHoverLine = [&W](int32_t i) { ShowLineItemTip(W, i); };
  // The child's load and item count are read once, when the list is filled, and stay 0 or whatever
  // they were before if there is no child manager.
  if (vr_ChildManager) {
    W.FContext = vr_ChildManager->ChildCarriedWeight();
    W.FContext2 = vr_ChildManager->ChildItemCount();
  }
  std::vector<uint16_t> goods;
  if (vr_GameSet) vr_GameSet->ListShopItems(goods);
  for (uint16_t id : goods) {
    const Item3Record& r = ItemRecordOfId(id);
    // Each row starts with a count of 0: the name fills 20 bytes and the count is set right in the
    // next 10, under the heading's second column.
    W.AddLine(PadRight(r.Name.str(), 20) + PadLeft("0", 10));
    W.FValues.push_back(id);
    // FValues and FValueTexts run parallel to the rows. The text joins item id, count and full
    // durability with "@": item 120 with durability 50 starts as "120@0@50". The count therefore
    // stands in two places, here and in the row, and a change to one needs the other.
    W.FValueTexts.push_back(std::to_string(r.ItemId) + "@0@" + std::to_string(r.FullDurability));
  }
  W.ShowChoice(kMarnListMode);
  ShowButton(W, true, 75, 415, [&W] { ChildGoodsSend(W); });
  ShowButton(W, false, 195, 415, [&W] { ChildGoodsReset(W); });
}

void ChildWork(TMarn_Form& W) {
  ChildMenuFrame(W, GBK("选择技能"), kGreen);
  W.OnChoose = [&W](int32_t i) { ChildWorkChoose(W, i); };
  // The four trades a child works at: 伐木, 采矿, 农夫, 捕鱼.
  SmallMenu(W, {LifeSkillName(0), LifeSkillName(5), LifeSkillName(8), LifeSkillName(9), GBK("停止工作")});
  W.ShowChoice(kMarnTextMode);
}

void ChildBattleAid(TMarn_Form& W) {
  Begin(W, 290, 150, 238, 200, "add003");
  Title(W, TMarn_KidsMenu::CommandName(9), kDarkGrey, true);
  W.OnChoose = [&W](int32_t i) { ChildSettingsChoose(W, i); };
  SmallMenu(W, {GBK("设定捡取物品"), GBK("设定补气值"), GBK("设定补内力值")});
  W.ShowChoice(kMarnTextMode);
}

void ConvertMonths(TMarn_Form& W) {
  SmallChildMenu(W, GBK("请选择要转的月数"), kDarkGrey, false);
  // MonthsChoose gets the row index and not the months: 0 for one month, 1 for three.
  W.OnChoose = [](int32_t i) { MonthsChoose(i); };
  SmallMenu(W, {GBK("1 个月"), GBK("3 个月")});
  W.ShowChoice(kMarnTextMode);
}

void NurseryMenu(TMarn_Form& W) {
  SmallChildMenu(W, GBK("育婴中心"), kMagenta, true);
  W.OnChoose = [&W](int32_t i) { NurseryChoose(W, i); };
  SmallMenu(W, {GBK("探视未成年小孩"), GBK("接回小孩"), GBK("寄放小孩")});
  W.ShowChoice(kMarnTextMode);
}

// A decimal field of the take-back text; false for anything else.
bool DecimalField(const std::string& Text, int32_t& Value) {
  // Nine digits at most, so the largest value, 999,999,999, fits an int32_t. Together with the
  // digit check this keeps std::stoi from throwing; signs and blanks are refused too.
  if (Text.empty() || Text.size() > 9) return false;
  for (char c : Text)
    if (c < '0' || c > '9') return false;
  Value = std::stoi(Text);
  return true;
}

void ChildrenToTakeBack(TMarn_Form& W, const std::string& Text) {
  Begin(W, 285, 85, 295, 326, "cwugon2");
  Title(W, GBK("接回小孩"), kMagenta, true);
  Rows(W, kBlue, 45, true);
  W.OnChoose = [&W](int32_t i) { ChildTakeBackChoose(W, i); };
  static const std::string kSep = "@#@";
  // Fields after the leading separator: flag, number, name, flag, ...
  std::vector<std::string> fields;
  // Steps over the three bytes of the leading separator without comparing them. A text of three
  // bytes or fewer yields no fields, and so an empty list.
  size_t pos = std::min<size_t>(3, Text.size());
  while (pos < Text.size()) {
    const size_t next = Text.find(kSep, pos);
    // "@#@1@#@57@#@Li" splits into "1", "57" and "Li". An empty field between two separators is
    // kept, so the fields after it hold their places in the groups of three. A separator at the
    // very end adds no empty field.
    fields.push_back(Text.substr(pos, next == std::string::npos ? std::string::npos : next - pos));
    if (next == std::string::npos) break;
    pos = next + kSep.size();
  }
  // Takes whole groups of three only: with 7 fields, two children are listed and the seventh field
  // is dropped. Stops as well once the window has no room for another row.
  for (size_t i = 0; i + 3 <= fields.size() && !W.LinesFull(); i += 3) {
    int32_t flag = 0, number = 0;
    // Both numbers are checked before the row is added, so a bad entry can't leave a row without
    // its values. It ends the list, and the children before it stay.
    if (!DecimalField(fields[i], flag) || !DecimalField(fields[i + 1], number)) {
      WriteInfoLog("list 255/117: a child entry is not decimal");
      break;
    }
    W.AddLine(fields[i + 2]);
    // The flag is written back from its number, so "01" is stored as "1".
    W.FValueTexts.push_back(std::to_string(flag));
    W.FValues.push_back(number);
  }
  W.ShowChoice(kMarnTextMode);
}

void ChildResourcePlace(TMarn_Form& W) {
  SmallChildMenu(W, GBK("设定资源归放处"), kDarkBlue, true);
  W.OnChoose = [](int32_t i) { ResourcePlaceChoose(i); };
  SmallMenu(W, {GBK("小孩身上"), GBK("钱庄"), GBK("保险箱")});
  W.ShowChoice(kMarnTextMode);
}

void HundredPocketBag(TMarn_Form& W) {
  Begin(W, 290, 115, 274, 184, "cwugon1");
  Title(W, GBK("百纳袋"), kGreen, true);
  W.OnChoose = [&W](int32_t i) { BagPocketChoose(W, i); };
  SmallMenu(W, {GBK("1.存放物品"), GBK("2.取出物品")}, 89);
  W.ShowChoice(kMarnTextMode);
}

void PlayTimeQueries(TMarn_Form& W) {
  Begin(W, 302, 228, 196, 144, "add004");
  W.OnChoose = [](int32_t i) { PlayTimeQueryChoose(i); };
  // The two blanks at the end bring the second text to 22 GBK bytes, the length of the first, so
  // that the centred rows line up.
  SmallMenu(W, {GBK("查询防沉迷系统累积时间"), GBK("查询离线自修剩余时间  ")});
  W.ShowChoice(kMarnTextMode);
  W.SetVisibleRows(30);
  W.SetTextTop(50);
}

}  // namespace

std::string ListItemName(uint16_t ItemId) {
  return ItemRecordOfId(ItemId).Name.str();
}

// Only the sect name prompt and the children to take back read Payload. The name prompt opens a
// form of its own and leaves W alone, as does an unknown sub-code.
void FillClientList(TMarn_Form& W, uint8_t Sub, const std::string& Payload) {
  switch (Sub) {
    case kDeathNoticeMenu:
      DeathNoticeMenu(W);
      return;
    case kFriendsOnLine:
      FriendsOnLine(W);
      return;
    case kMedicineBoxMenu:
      MedicineBoxMenu(W);
      return;
    case kMedicineBoxList:
      MedicineBoxList(W);
      return;
    case kShipyardTrade:
      ShipyardTrade(W);
      return;
    case kSchoolGoodsMenu:
      SchoolGoodsMenu(W);
      return;
    case kSectNamePrompt:
      SectNamePrompt(Payload);
      return;
    case kReconnectWarning:
      ReconnectWarning(W);
      return;
    case kMidwifeMenu:
      MidwifeMenu(W);
      return;
    case kChildGoods:
      ChildGoods(W);
      return;
    case kChildWork:
      ChildWork(W);
      return;
    case kChildBattleAid:
      ChildBattleAid(W);
      return;
    case kConvertMonths:
      ConvertMonths(W);
      return;
    case kNurseryMenu:
      NurseryMenu(W);
      return;
    case kChildrenToTakeBack:
      ChildrenToTakeBack(W, Payload);
      return;
    case kChildResourcePlace:
      ChildResourcePlace(W);
      return;
    case kHundredPocketBag:
      HundredPocketBag(W);
      return;
    case kPlayTimeQueries:
      PlayTimeQueries(W);
      return;
    default:
      return;
  }
}

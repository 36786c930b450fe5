// Server message 188, the logistics centre: the safe-deposit box note, the
// porter's delivery, the lists of the own centre, of the bank goods that may
// go into it, of the players who granted their centre and of such a player's
// centre, the results of storing and withdrawing, and the rights list with
// its name prompts.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "data/element_items.h"
#include "features/professions/high_level_skill.h"
#include "handlers/belt_items.h"
#include "handlers/handler_kit.h"
#include "handlers/land_service_messages.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/marn_text_input_form.h"
#include "ui/menu_handler.h"
#include "windows/items/choice_storage.h"
#include "windows/items/list_window_actions.h"
#include "windows/items/marn_form.h"
#include "world/own/role.h"

namespace land_service {

namespace {

using TLogisticsItem = Ttolv_HighLevelSkill::TLogisticsItem;

// One row of the list windows' set-up table.
struct TLogisticsListLook {
  const char* Pic;
  int32_t Left, Top, Width, Height;
  uint16_t TitleColour;
  uint8_t TitleTop;
  uint16_t LineColour;
  bool BigTitle;
};

constexpr TLogisticsListLook kGoodsLook{"get003", 280, 85, 382, 324, 1397, 18, 0xFFFF, true};
constexpr TLogisticsListLook kGrantorsLook{"cwugon2", 280, 140, 295, 326, 2113, 42, 31, false};
constexpr TLogisticsListLook kRightsLook{"add001", 300, 200, 194, 195, 1397, 22, 31, true};

// The shared choice window set up with a look and a title; nullptr without it.
TMarn_Form* LogisticsWindow(const TLogisticsListLook& Look, const std::string& Title) {
  TMarn_Form* w = vr_MarnForm;
  if (!w) return nullptr;
  w->SetBounds(Look.Left, Look.Top, Look.Width, Look.Height);
  w->FPicName = Look.Pic;
  w->FTitle = Title;
  w->FTitleColor = Look.TitleColour;
  w->FTitleY = Look.TitleTop;
  w->FLineColor = Look.LineColour;
  w->FBigTitle = Look.BigTitle;
  return w;
}

// "%-24s" of the name, padded by bytes (a longer name stands whole), then
// "x " and the quantity.
std::string LogisticsLine(const std::string& Name, uint16_t Quantity) {
  std::string line = Name;
  if (line.size() < 24) line.append(24 - line.size(), ' ');
  return line + "x " + std::to_string(Quantity);
}

// The N entries of a list message, read whole before anything changes (a
// count beyond the entries present is a range error). Entries beyond
// Capacity are dropped.
std::vector<TLogisticsItem> ReadLogisticsItems(TPayloadReader& In, size_t Capacity) {
  const uint16_t count = In.UInt16();
  In.Need(size_t{count} * 6);
  std::vector<TLogisticsItem> items;
  for (uint16_t i = 0; i < count; ++i) {
    TLogisticsItem e;
    e.ItemId = In.UInt16();
    e.Value = In.UInt16();
    e.Count = In.UInt16();
    if (items.size() < Capacity) {
      e.Name = ItemNameOf(e.ItemId);
      items.push_back(std::move(e));
    }
  }
  return items;
}

// The goods list window: one item line per entry, the item ids as the
// window's values, indent 45, list mode.
void ShowGoodsList(const std::string& Title, const std::vector<TLogisticsItem>& Items, TIdEvent OnChoose) {
  TMarn_Form* w = LogisticsWindow(kGoodsLook, Title);
  if (!w) return;
  w->OnRightChoose = nullptr;
  // The list stays open under the amount prompt and the confirmation a pick
  // opens: their answers give it the modality back, which a list closed by
  // the pick would hold unseen.
  w->FCloseOnChoose = false;
  w->OnChoose = std::move(OnChoose);
  w->OnHoverLine = [w](int32_t Index) { ShowStoredItemTip(*w, Index); };
  w->FIndent = 45;
  for (const TLogisticsItem& e : Items) {
    w->AddLine(LogisticsLine(e.Name, e.Count));
    w->FValues.push_back(e.ItemId);
  }
  w->ShowChoice(kMarnListMode);
}

// Stored or withdrawn: the chosen line's entry loses the quantity asked for
// and its line shows what is left.
void TakeFromChosenLine(std::vector<TLogisticsItem>& Items, const char* What) {
  const int32_t line = vr_StageCtrl ? vr_StageCtrl->FStorageLine : 0;
  if (line < 1 || static_cast<size_t>(line) > Items.size())
    throw vd::RangeError(std::string("code 188/") + What + ": no chosen line");
  TLogisticsItem& e = Items[static_cast<size_t>(line - 1)];
  const uint16_t taken = vr_HighLevelSkill ? vr_HighLevelSkill->FPendingStore.Amount : 0;
  // A quantity never goes below nothing, whatever was asked for.
  e.Count = static_cast<uint16_t>(e.Count > taken ? e.Count - taken : 0);
  if (vr_MarnForm && static_cast<size_t>(line - 1) < vr_MarnForm->FLines.size())
    vr_MarnForm->FLines[static_cast<size_t>(line - 1)] = LogisticsLine(e.Name, e.Count);
}

Ttolv_HighLevelSkill& Professions() {
  if (!vr_HighLevelSkill) throw vd::RangeError("code 188: no advanced-profession state");
  return *vr_HighLevelSkill;
}

// The rights name prompt, unless a name prompt is already open.
void AskRightsName(const std::string& Prompt, bool Grant) {
  if (vr_MarnTextInputForm) return;
  vr_MarnTextInputForm = new TMarn_TextInputForm(6);
  if (MenuHandler) MenuHandler->RegisterForm(vr_MarnTextInputForm);
  vr_MarnTextInputForm->AskText(Prompt, [Grant](bool OK, const std::string& Name) {
    if (!vr_HighLevelSkill) return;
    if (Grant)
      vr_HighLevelSkill->AuthoriseUserEntered(OK, Name);
    else
      vr_HighLevelSkill->RevokeUserEntered(OK, Name);
  });
}

}  // namespace

void HandleSafeBoxHeld(Tvr_StageCtrl&, const std::string&) {
  Professions().FSafeBox = 1;
}

void HandlePorterDelivery(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  const uint16_t item = in.UInt16();
  int32_t n = 0;
  if (item == kPorterSupplyItem)
    n = 5;
  else if (IsPorterTool(item))
    n = 3;
  handler_kit::Notice(GBK("脚夫帮你送来") + std::to_string(n) + GBK("个") + ItemNameOf(item));
  if (n > 0 && vr_Role1) vr_Role1->ChangeItemCount(item, n, 0);
  if (item == 28007) PutItemsOnBelt(28007, 400);
}

void HandleOwnLogistics(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  const std::vector<TLogisticsItem> items = ReadLogisticsItems(in, Ttolv_HighLevelSkill::kLogisticsEntries);
  if (items.empty()) {
    handler_kit::Notice(GBK("物流中心没有任何物品"));
    return;
  }
  ShowGoodsList(GBK("物流中心所有物品"), items, nullptr);
}

void HandleLogisticsStored(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  if (in.Byte() != 1) {
    handler_kit::Notice(GBK("把指定的物品放入物流中心失败"));
    return;
  }
  handler_kit::Notice(GBK("已成功把指定的物品放入物流中心"));
  TakeFromChosenLine(Professions().FBankItems, "47");
}

void HandleBankItemsToStore(Tvr_StageCtrl&, const std::string& Sub) {
  Ttolv_HighLevelSkill& skill = Professions();
  TPayloadReader in(Sub);
  std::vector<TLogisticsItem> items = ReadLogisticsItems(in, Ttolv_HighLevelSkill::kLogisticsEntries);
  skill.FBankItems.clear();
  if (items.empty()) {
    handler_kit::Notice(GBK("钱庄没有任何物品"));
    return;
  }
  skill.FBankItems = std::move(items);
  ShowGoodsList(GBK("请选择欲存放物品"), skill.FBankItems, [](int32_t Line) {
    if (vr_MarnForm) BankToLogisticsAsk(*vr_MarnForm, Line);
  });
}

void HandleRightsSet(Tvr_StageCtrl& Controller, const std::string& Sub) {
  TPayloadReader in(Sub);
  if (in.Byte() != 1) {
    handler_kit::Notice(GBK("设定失败"));
    return;
  }
  handler_kit::Notice(Controller.FLogisticsRightsAction == 1 ? GBK("已成功授权物流中心使用人员")
                                                             : GBK("已成功取消授权物流中心使用人员"));
}

void HandleGrantors(Tvr_StageCtrl&, const std::string& Sub) {
  Ttolv_HighLevelSkill& skill = Professions();
  TPayloadReader in(Sub);
  const uint16_t count = in.UInt16();
  in.Need(size_t{count} * 17);
  std::vector<std::string> names;
  for (uint16_t i = 0; i < count; ++i) {
    const std::string field = in.Text(17);
    const size_t length = std::min<size_t>(static_cast<uint8_t>(field[0]), 16);
    if (names.size() < Ttolv_HighLevelSkill::kGrantPlayers) names.push_back(field.substr(1, length));
  }
  skill.FCentreUsers.clear();
  if (count == 0) {
    handler_kit::Notice(GBK("没有任何人授权给你"));
    return;
  }
  // The list stops at the first empty name.
  for (const std::string& name : names) {
    if (name.empty()) break;
    skill.FCentreUsers.push_back(name);
  }
  TMarn_Form* w = LogisticsWindow(kGrantorsLook, GBK("玩家名单"));
  if (!w) return;
  w->OnChoose = [w](int32_t Line) { GrantPlayerChoose(*w, Line); };
  for (const std::string& name : skill.FCentreUsers) w->AddLine(name);
  w->ShowChoice(kMarnListMode);
  w->SetVisibleRows(20);
  w->SetTextTop(58);
}

void HandleOtherLogistics(Tvr_StageCtrl&, const std::string& Sub) {
  Ttolv_HighLevelSkill& skill = Professions();
  TPayloadReader in(Sub);
  const int32_t owner = in.Count32();
  const uint8_t nameLength = in.Byte();
  in.Skip(nameLength);
  std::vector<TLogisticsItem> items = ReadLogisticsItems(in, Ttolv_HighLevelSkill::kLogisticsEntries);
  skill.FBankItems.clear();
  skill.FRightsNames.clear();
  skill.FCentreUsers.clear();
  skill.FOtherItems.clear();
  skill.FOtherOwner = owner;
  if (items.empty()) {
    handler_kit::Notice(GBK("此人的物流中心没有任何物品"));
    return;
  }
  skill.FOtherItems = std::move(items);
  ShowGoodsList(GBK("请选择欲提领物品"), skill.FOtherItems, [](int32_t Line) {
    if (vr_MarnForm) GrantedGoodsAsk(*vr_MarnForm, Line);
  });
}

void HandleLogisticsWithdrawn(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  if (in.Byte() != 1) {
    handler_kit::Notice(GBK("把指定的物品放入钱庄失败"));
    return;
  }
  handler_kit::Notice(GBK("已成功把物品放入钱庄"));
  TakeFromChosenLine(Professions().FOtherItems, "52");
}

void HandleRightsNames(Tvr_StageCtrl&, const std::string& Sub) {
  Ttolv_HighLevelSkill& skill = Professions();
  TPayloadReader in(Sub);
  std::vector<std::string> names;
  while (!in.AtEnd()) {
    std::string name = in.LText();
    if (names.size() < Ttolv_HighLevelSkill::kRightsNames) names.push_back(std::move(name));
  }
  skill.FRightsNames = std::move(names);
  if (skill.FCentreListMode == 1) {
    if (skill.FRightsNames.size() >= Ttolv_HighLevelSkill::kRightsNames) {
      handler_kit::Notice(GBK("授权人数已达上限"));
      return;
    }
    AskRightsName(GBK("请输入对方姓名(授权)"), true);
    return;
  }
  if (skill.FCentreListMode == 2) {
    AskRightsName(GBK("请输入对方姓名(取消授权)"), false);
    return;
  }
  TMarn_Form* w = LogisticsWindow(kRightsLook, GBK("授权名单"));
  if (!w) return;
  for (size_t i = 0; i < Ttolv_HighLevelSkill::kRightsNames; ++i)
    w->AddLine(i < skill.FRightsNames.size() ? skill.FRightsNames[i] : std::string());
  w->FIndent = 15;
  w->ShowChoice(kMarnTextMode);
  w->SetVisibleRows(26);
  w->SetTextTop(58);
}

}  // namespace land_service

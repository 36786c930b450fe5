// The choice menus of the event NPC commands. A menu is filled in the choice
// window's order: bounds (which bring back its defaults), picture, captions
// and colours, the pick action, the lines, the show, then the layout values
// that the show would otherwise compute.
#include "world/scene/scene_npc_event_menus.h"

#include <cstdint>
#include <string>

#include "data/const_tables.h"
#include "data/item_table.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "windows/items/confession_board.h"
#include "windows/items/marn_form.h"
#include "world/own/role.h"

namespace npc_commands {

namespace {

constexpr uint16_t kEventPillItemBase = 37308;  // pill k (1..5) is item 37308 + k

std::string EventMenuItemName(uint16_t ItemId) {
  return ItemRecordOfId(ItemId).Name.str();
}

// The small "add005" window of the notice board and the pill menus.
void PlaceSmallEventMenu(TMarn_Form& W) {
  W.SetBounds(280, 120, 238, 210);
  W.FPicName = "add005";
}

void PlaceEventPillMenu(TMarn_Form& W, const std::string& Title) {
  PlaceSmallEventMenu(W);
  W.FTitle = Title;
  W.FTitleColor = 2113;
  W.FTitleY = 16;
  W.FLineColor = 31;
}

void ShowEventTextMenu(TMarn_Form& W, uint8_t TextTop) {
  W.ShowChoice(kMarnTextMode);
  W.SetVisibleRows(30);
  W.SetTextTop(TextTop);
}

}  // namespace

void ShowNoticeBoardMenu() {
  if (TMarn_Form* w = vr_MarnForm) {
    PlaceSmallEventMenu(*w);
    w->FTitle = GBK("您要使用下列哪一项功能");
    w->FTitleColor = 1397;
    w->FLineColor = 31;
    w->FIndent = 0;
    w->OnChoose = [w](int32_t Index) { ConfessionMenuChoose(*w, Index); };
    w->AddLine(GBK("观赏告白功能"));
    w->AddLine(GBK("我要刊登告白"));
    w->AddLine(GBK("我要帮人加油"));
    w->AddLine(GBK("我要删除告白"));
    ShowEventTextMenu(*w, 70);
  }
  // The lists come again with the answers to the two requests, before the
  // player can pick.
  vr_NoticeBoardRankCount = 0;
  vr_NoticeBoardListCount = 0;
  if (vr_MsgSender) {
    vr_MsgSender->SendCmd49_170(1);
    vr_MsgSender->SendCmd49_170(3);
  }
}

void ShowSynthesisMenu() {
  TMarn_Form* w = vr_MarnForm;
  if (!w) return;
  w->SetBounds(302, 228, 196, 144);
  w->FPicName = "add004";
  w->FTitle.clear();
  w->FLineColor = 31;
  w->OnChoose = [w](int32_t Index) { w->OnSynthesisMenu(Index); };
  w->AddLine(NpcMenuText(0));
  w->AddLine(NpcMenuText(1));
  ShowEventTextMenu(*w, 50);
}

void ShowElementPillMenu() {
  TMarn_Form* w = vr_MarnForm;
  if (!w) return;
  PlaceEventPillMenu(*w, GBK("选择五行内丹"));
  w->OnChoose = [w](int32_t Index) { w->OnElementPillChoice(Index); };
  for (uint16_t k = 1; k <= 5; ++k) w->AddLine(EventMenuItemName(static_cast<uint16_t>(kEventPillItemBase + k)));
  ShowEventTextMenu(*w, 50);
}

void ShowPillConvertMenu() {
  TMarn_Form* w = vr_MarnForm;
  if (!w) return;
  PlaceEventPillMenu(*w, GBK("选择要转换的五行内丹"));
  w->OnChoose = [w](int32_t Index) { w->OnElementPillConvert(Index); };
  for (int32_t k = 1; k <= 5; ++k) {
    const auto item = static_cast<uint16_t>(kEventPillItemBase + k);
    if (vr_Role1 && vr_Role1->CountItemEntries(item) > 0) {
      // The held pill is the line left out.
      w->FContext = k;
    } else {
      w->AddLine(EventMenuItemName(item));
      w->FValues.push_back(k);
    }
  }
  ShowEventTextMenu(*w, 50);
}

void ShowItemUseQueryMenu() {
  TMarn_Form* w = vr_MarnForm;
  if (!w) return;
  w->SetBounds(280, 140, 295, 326);
  w->FPicName = "cwugon2";
  w->FTitle = GBK("请点选要查询的物品效用");
  w->FTitleColor = 2113;
  w->FTitleY = 42;
  w->FLineColor = 31;
  w->OnChoose = [w](int32_t Index) { w->OnItemUseQuery(Index); };
  w->AddLine(GBK("根骨令牌"));
  w->AddLine(GBK("胆识令牌"));
  w->ShowChoice(kMarnListMode);
}

}  // namespace npc_commands

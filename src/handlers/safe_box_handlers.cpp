// Message 185, sub-codes 31 to 48: remembered places, a man's martial-art
// show, the safe-deposit box, the porter, a map object sent by the server,
// the own antidote states, the school's member lists and one list menu.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "data/item_table.h"
#include "features/growth/list_menus.h"
#include "features/professions/high_level_skill.h"
#include "features/professions/save_stuff_form.h"
#include "features/professions/tolv_apply_strong_box.h"
#include "handlers/handler_kit.h"
#include "handlers/status_mentor_messages.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/ok_cancel_form.h"
#include "ui/text_input_form.h"
#include "windows/control/command_form.h"
#include "windows/control/info_form.h"
#include "windows/items/choice_equipment.h"
#include "windows/items/choice_storage.h"
#include "windows/items/marn_form.h"
#include "windows/list_window.h"
#include "world/own/item_use_gates.h"
#include "world/own/man_travel_art.h"
#include "world/own/role.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/keld_event_pack.h"
#include "world/scene/scene_ctrl.h"

namespace safe_box_detail {

constexpr uint32_t kSafeBoxRentMoney = 3000000;
constexpr size_t kStoredRecord = 7;
constexpr uint16_t kLastNamedItem = 30000;

void BoxNotice(const std::string& Text) {
  handler_kit::Notice(Text, 0);
}

struct StoredEntry {
  uint16_t ItemId, Value;
  uint8_t Byte;
  uint16_t Count;
};

std::vector<StoredEntry> ReadStoredEntries(TPayloadReader& r) {
  std::vector<StoredEntry> out;
  while (r.Left() >= kStoredRecord) {
    StoredEntry e{};
    e.ItemId = r.UInt16();
    e.Value = r.UInt16();
    e.Byte = r.Byte();
    e.Count = r.UInt16();
    out.push_back(e);
  }
  return out;
}

// Item names are taken from the item records 1..30,000 only: the record the
// id reaches through the item table's id map, whatever the id's own number
// (tools and event items have ids above 30,000). An id the table does not
// hold ends the message.
std::string StoredName(uint16_t ItemId) {
  const uint16_t slot = ItemSlotOfId(ItemId);
  if (slot < 1 || slot > kLastNamedItem)
    throw vd::RangeError("code 185: item " + std::to_string(ItemId) + " has no item record");
  return ItemRecordOfId(ItemId).Name.str();
}

// The name left-aligned in 24 columns (by bytes), "x " and the count.
std::string StoredLine(const std::string& Name, uint16_t Count) {
  std::string line = Name;
  if (line.size() < 24) line.append(24 - line.size(), ' ');
  return line + "x " + std::to_string(Count);
}

}  // namespace safe_box_detail

using namespace safe_box_detail;

void HandlePlaceMemoryAndStates(Tvr_StageCtrl&, const std::string& Payload) {
  TPayloadReader r(Payload);
  const uint8_t sub = r.Byte();
  switch (sub) {
    case 31: {
      const uint8_t result = r.Byte();
      if (result == 1)
        BoxNotice(GBK("已成功记忆这个地点"));
      else if (result == 2)
        BoxNotice(GBK("无法记忆这个地点"));
      break;
    }
    case 32: {
      if (r.Left() <= 5) break;
      const uint16_t map = r.UInt16();
      if (map == 0) {
        BoxNotice(GBK("无记忆任何点"));
        break;
      }
      std::string name;
      Tvr_SceneCtrl::GetMapName(map, name);
      const std::string question =
          name.empty() ? GBK("确定要传送到上一个记忆点吗？") : GBK("确定要传送到〈") + name + GBK("〉");
      if (vr_ConfirmForm)
        vr_ConfirmForm->Confirm(2, question, [](bool Ok, int32_t Tag) { OnPlaceMemoryAnswer(Ok, Tag); });
      break;
    }
    case 33: {
      if (r.Left() != 5) break;
      const int32_t id = r.Count32();
      const uint8_t state = r.Byte();
      Tvr_Man* man = vr_Mans ? vr_Mans->ManAt(vr_Mans->IndexOfId(id)) : nullptr;
      static constexpr uint8_t kShowKinds[4] = {3, 0, 1, 2};
      if (!man || man->FArtKind != 0 || state > 3) break;
      // The own man's show holds every click until it ends, and only a show
      // that starts ends it: the modality comes before the start, so that a
      // show abandoned at once (a missing effect archive) ends it again.
      if (vr_Role1 && id == vr_Role1->FMyId && MenuHandler) MenuHandler->SetModal(true, nullptr);
      SetManKungFuState(*man, 1, kShowKinds[state]);
      break;
    }
    case 48:
      FillListMenu(0, 8, r.Rest());
      break;
    default:
      break;
  }
}

void HandleSafeBoxOffer(Tvr_StageCtrl&, const std::string&) {
  if (vr_Role1 && vr_Role1->FMoney >= kSafeBoxRentMoney) {
    handler_kit::FormOnFirstUse(vr_ApplyStrongBox).AskCode(0);
    return;
  }
  BoxNotice(GBK("你的金钱不足 申请保险箱需要300万"));
}

void HandleSafeBoxStored(Tvr_StageCtrl&, const std::string& Rest) {
  TPayloadReader r(Rest);
  // Money is never negative on the wire: such a message changes nothing.
  const int32_t money = r.Count32();
  if (vr_Role1) vr_Role1->FMoney = static_cast<uint32_t>(money);
  for (const StoredEntry& e : ReadStoredEntries(r))
    if (vr_Role1) vr_Role1->RemoveBagItems(e.ItemId, e.Value, e.Byte, 0, e.Count);
}

void HandleSafeBoxList(Tvr_StageCtrl& C, const std::string& Rest) {
  TPayloadReader r(Rest);
  C.FSafeBoxItems.clear();
  for (const StoredEntry& e : ReadStoredEntries(r)) {
    if (C.FSafeBoxItems.size() == Tvr_StageCtrl::kSafeBoxEntries)
      throw vd::RangeError("code 185/36: more than 5000 safe-box records");
    // Records without pieces get no line; keeping only the others makes a
    // line's number its record's number.
    if (e.Count == 0) continue;
    C.FSafeBoxItems.push_back({e.ItemId, e.Value, e.Byte, e.Count, StoredName(e.ItemId)});
  }
  if (!vr_MarnForm) return;
  TMarn_Form& w = *vr_MarnForm;
  w.SetBounds(280, 85, 382, 324);
  w.FPicName = "get003";
  w.FTitle = GBK("请选择欲提领物品");
  w.FTitleColor = 1397;
  w.FTitleY = 18;
  w.FHead = "-";
  // The list stays open under the code dialog and the count prompt a pick
  // opens, as the cabinet list does: their answers give it the modality
  // back, which a list closed by the pick would hold unseen.
  w.FCloseOnChoose = false;
  w.FCloseOnRightChoose = false;
  w.OnChoose = [&w](int32_t Index) { SafeBoxTakeChoose(w, Index); };
  w.OnRightChoose = [&w](int32_t Index) { SafeBoxAskCount(w, Index); };
  w.OnHoverLine = [&w](int32_t Index) { LineItemTip(w, Index); };
  for (const Tvr_StageCtrl::TStoredItem& e : C.FSafeBoxItems) {
    w.AddLine(StoredLine(e.Name, e.Count));
    w.FValues.push_back(e.ItemId);
    w.FValues2.push_back(e.Value);
    w.FValues3.push_back(e.Byte);
  }
  w.ShowChoice(2);
}

void HandlePorterFee(Tvr_StageCtrl&, const std::string& Rest) {
  TPayloadReader r(Rest);
  const uint16_t item = r.UInt16();
  const int32_t fee = r.Count32();
  StoredName(item);  // an item without a record ends the message here
  if (!vr_SaveStuffForm) return;
  vr_SaveStuffForm->FeeQuoted(item, fee);
}

void HandleSafeBoxWithdrawn(Tvr_StageCtrl& C, const std::string& Rest) {
  TPayloadReader r(Rest);
  const std::vector<StoredEntry> entries = ReadStoredEntries(r);
  // The single item asked for with the code has come out.
  if (!entries.empty() && !Ttolv_ApplyStrongBox::PendingTakeName.empty()) {
    BoxNotice(GBK("已成功提领出:") + Ttolv_ApplyStrongBox::PendingTakeName);
    Ttolv_ApplyStrongBox::PendingTakeName.clear();
  }
  for (const StoredEntry& e : entries)
    for (uint16_t i = 0; i < e.Count; ++i)
      if (vr_Role1) vr_Role1->AddBagItem(e.ItemId, e.Value, e.Byte, 0);
  if (entries.empty()) return;
  const int32_t line = C.FStorageLine;
  if (line < 1 || static_cast<size_t>(line) > C.FSafeBoxItems.size()) {
    if (vr_MarnForm) vr_MarnForm->CloseChoice();
    return;
  }
  Tvr_StageCtrl::TStoredItem& record = C.FSafeBoxItems[static_cast<size_t>(line - 1)];
  const uint16_t taken = entries.back().Count;
  record.Count = taken >= record.Count ? 0 : static_cast<uint16_t>(record.Count - taken);
  if (vr_MarnForm && static_cast<size_t>(line - 1) < vr_MarnForm->FLines.size() && record.Count != 0)
    vr_MarnForm->FLines[static_cast<size_t>(line - 1)] = StoredLine(record.Name, record.Count);
  if (record.Count == 0) record = Tvr_StageCtrl::TStoredItem{};
  if (vr_MarnForm) vr_MarnForm->CloseChoice();
}

void HandleSafeBoxRentDue(Tvr_StageCtrl&, const std::string& Rest) {
  TPayloadReader r(Rest);
  const int32_t rent = r.Int32();
  if (vr_ConfirmForm)
    vr_ConfirmForm->Confirm(rent, GBK("保险箱的月租费将到期 你是否要续缴月租费") + std::to_string(rent) + GBK("元"),
                            [](bool Ok, int32_t Tag) { OnSafeBoxRentAnswer(Ok, Tag); });
}

void OnSafeBoxRentAnswer(bool Ok, int32_t Rent) {
  if (!Ok) return;
  if (vr_Role1 && Rent >= 0 && static_cast<uint32_t>(Rent) <= vr_Role1->FMoney) {
    if (vr_MsgSender) vr_MsgSender->SendCmd153_40(std::string(1, '\x01'));
    return;
  }
  BoxNotice(GBK("你的金钱不足 缴月租费失败"));
}

void HandlePorterOpen(Tvr_StageCtrl&, const std::string&) {
  handler_kit::FormOnFirstUse(vr_SaveStuffForm).ShowModal(0);
}

void HandleMapObjectAndSchoolLists(Tvr_StageCtrl&, const std::string& Payload) {
  TPayloadReader r(Payload);
  const uint8_t sub = r.Byte();
  switch (sub) {
    case 41:
      if (Keld_Event) Keld_Event->HandleObjectMessage(41, Payload);
      break;
    case 45: {
      const uint8_t level = r.Byte();
      const uint8_t state = r.Byte();
      if (!vr_InfoForm) break;
      std::string& text = level != 0 ? vr_InfoForm->ItemPoisonResistText : vr_InfoForm->PoisonResistText;
      if (state == 1) {
        if (text.empty()) BoxNotice(level != 0 ? GBK("抗物品毒药效状态") : GBK("抗一般毒药效状态"));
        text = level != 0 ? GBK("抗") + std::to_string(level) + GBK("等级物品毒") : GBK("抗一般毒");
      } else if (state == 2) {
        if (!text.empty()) BoxNotice(level != 0 ? GBK("抗物品毒药效结束") : GBK("抗一般毒药效结束"));
        text.clear();
      }
      break;
    }
    case 46: {
      // The sect window's member-list commands (111, 112) wait for this list.
      const int32_t pending = vr_CommandForm ? vr_CommandForm->FPendingMode : 0;
      if (pending == 111)
        FillListWindow(185, 46, r.Rest());
      else if (pending == 112)
        FillListWindow(185, 47, r.Rest());
      break;
    }
    case 47: {
      const int32_t id = r.Count32();
      const uint8_t result = r.Byte();
      const Tvr_Player* p = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(id) : nullptr;
      const std::string name = p ? p->GetName() : std::string();
      if (result == 1)
        BoxNotice(GBK("开除") + name + GBK("成功"));
      else if (result == 2)
        BoxNotice(GBK("开除失败"));
      else if (result == 3)
        BoxNotice(name + GBK("不是见习生"));
      break;
    }
    default:
      break;
  }
}

// Ground items, remains and the own inventory: the lists (61, 66), drops
// (13), items and remains taken away (53, 17, 131, 132), the own pick-up's
// outcome (16, 168), loot permissions (41), items used up or gained (11), the
// bag list (36), equipment put on and taken off (23, 24) and durability
// (147); and PutItemsOnBelt, which the men and porter messages share.
#include <array>
#include <cstdint>
#include <string>

#include "app/game_set.h"
#include "app/stage_ctrl.h"
#include "data/element_items.h"
#include "data/item_table.h"
#include "features/professions/high_level_skill.h"
#include "handlers/belt_items.h"
#include "handlers/handler_kit.h"
#include "net/commute.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "net/protocol_profile.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "windows/control/control_form.h"
#include "windows/control/shortcut_pages.h"
#include "world/own/item_kind_lists.h"
#include "world/own/role.h"
#include "world/people/body_manager.h"
#include "world/people/gd_item_manager.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"

namespace {

constexpr size_t kGroundEntry = 9;    // item triple, x, y
constexpr size_t kDropEntry = 13;     // owner, item triple, x, y
constexpr size_t kRemainsEntry = 12;  // owner, item id, three values
constexpr size_t kEquipEntry = 6;     // slot, item id, value, attribute
constexpr size_t kBagListSkip = 9;
constexpr size_t kBagTriple = 5;

// Kind 18 is gained whole even when the server counts none; kind 27 shows
// its overlay on the own man.
constexpr uint8_t kItemKindGainedWhole = 18;
constexpr uint8_t kItemKindOverlay = 27;

struct TWireItem {
  uint16_t Id = 0;
  uint16_t Value = 0;
  uint8_t Attr = 0;
};

TWireItem ReadTripleAt(const TPayloadReader& In, size_t At) {
  return TWireItem{In.UInt16At(At), In.UInt16At(At + 2), In.ByteAt(At + 4)};
}

// The kind byte of an item record; an id the table does not know ends the
// message.
uint8_t KindOfKnownItem(uint16_t Id) {
  const Item3Record* record = FindItemRecord(Id);
  if (!record) throw vd::RangeError("item id not in the item table");
  return record->Kind;
}

bool IsOwnItemMan(int32_t Id) {
  return vr_Mans && vr_Mans->MyRole && vr_Mans->MyRole->FId == Id;
}

// Items whose holding adds 100 to an element or the ice defence total.
bool IsElementItem(uint16_t Id) {
  return IsElementBonusItem(Id);
}

// The element and ice totals counted again from what the own character now
// holds and wears.
void RecountElementTotals() {
  if (!vr_HighLevelSkill) return;
  vr_HighLevelSkill->SumElementBonuses(0);
  vr_HighLevelSkill->SumIceBonuses();
}

// The element weapons of the six families offer their menu when the own man
// puts one on.
bool OffersEquipmentMenu(uint16_t Id) {
  return IsElementFamilyWeapon(Id);
}

// Entries of the item on the belt, on every shortcut page.
int32_t BeltCountOf(uint16_t Id) {
  return vr_Role1 ? vr_Role1->CountBeltStateItems(Id) : 0;
}

}  // namespace

void PutItemsOnBelt(uint16_t ItemId, int32_t Count) {
  if (Count < 1 || !vr_Role1) return;
  const int32_t keptPage = shortcut_pages::Current();
  const int32_t bag = Tvr_Role::BagOfItem(ItemId);
  // Bag 5 keeps no belt entries.
  if (bag >= 1 && bag <= 4) {
    const Tvr_Role::TBag& b = vr_Role1->FBags[static_cast<size_t>(bag - 1)];
    int32_t put = 0;
    for (int32_t i = 0; i < Tvr_Role::kBagEntries && put < Count; ++i) {
      const BagEntry& e = b.Entries[static_cast<size_t>(i)];
      const uint8_t state = entry_state::Of(e.State);
      if (e.ItemId != ItemId || !(state == entry_state::kFree || (bag == 3 && state == entry_state::kBag3Free)))
        continue;
      vr_Role1->PutOnBelt(bag, i);
      ++put;
    }
  }
  // The belt may have paged on; the page shown before comes back.
  Tvr_ControlForm::SaveShortcutPage();
  shortcut_pages::SetCurrent(keptPage);
  Tvr_ControlForm::LoadShortcutPage();
}

// -- Code 61: the ground item list ---------------------------------------------------------

void Tvr_StageCtrl::HandleGroundItemList(const std::string& payload) {
  TPayloadReader in(payload);
  const size_t entries = in.EntriesLeft(kGroundEntry);
  if (vr_GdItemManager) vr_GdItemManager->ClearForList();
  for (size_t i = 0; i < entries; ++i) {
    const size_t at = i * kGroundEntry;
    const TWireItem t = ReadTripleAt(in, at);
    const uint16_t x = in.UInt16At(at + 5), y = in.UInt16At(at + 7);
    if (x == protocol::kGroundProbeX && y == protocol::kGroundProbeY) {
      std::string answer(1, static_cast<char>(protocol::kGroundProbeCode));
      answer += Tvr_MsgSender::PackWord(x) + Tvr_MsgSender::PackWord(y);
      answer +=
          Tvr_MsgSender::PackWord(protocol::kGroundProbeValueA) + Tvr_MsgSender::PackWord(protocol::kGroundProbeValueB);
      Commute().QueueMessage(answer);
      continue;
    }
    if (t.Id == 0) continue;
    if (vr_GdItemManager) vr_GdItemManager->AddItem(t.Id, static_cast<int16_t>(t.Value), t.Attr, y, x);
  }
}

// -- Code 53: items taken away ---------------------------------------------------------------

void Tvr_StageCtrl::HandleGroundItemsAdded(const std::string& payload) {
  TPayloadReader in(payload);
  const size_t entries = in.EntriesLeft(kGroundEntry);
  for (size_t i = 0; i < entries; ++i) {
    const size_t at = i * kGroundEntry;
    const TWireItem t = ReadTripleAt(in, at);
    const uint16_t x = in.UInt16At(at + 5), y = in.UInt16At(at + 7);
    if (t.Id == 0) continue;
    // Remains carry odd values, ground items even ones.
    if (t.Value % 2 != 0) {
      if (vr_BodyManager) vr_BodyManager->RemoveBody(t.Id, t.Value, x, y);
    } else if (vr_GdItemManager) {
      vr_GdItemManager->ItemGone(t.Id, static_cast<int16_t>(t.Value), t.Attr, y, x);
    }
  }
}

// -- Code 13: drops ----------------------------------------------------------------------------

void Tvr_StageCtrl::HandleDropList(const std::string& payload) {
  TPayloadReader in(payload);
  const size_t entries = in.EntriesLeft(kDropEntry);
  for (size_t i = 0; i < entries; ++i) {
    const size_t at = i * kDropEntry;
    const int32_t owner = in.Int32At(at);
    const TWireItem t = ReadTripleAt(in, at + 4);
    const uint16_t x = in.UInt16At(at + 9), y = in.UInt16At(at + 11);
    if (t.Id == 0) continue;
    if (t.Value == 1) {
      if (vr_BodyManager) vr_BodyManager->AddBody(owner, t.Id, x, y, t.Value);
      continue;
    }
    if (vr_GdItemManager) vr_GdItemManager->AddDroppedItem(owner, t.Id, t.Attr, y, x, static_cast<int16_t>(t.Value));
    if (!IsOwnItemMan(owner) || !vr_Role1) continue;
    vr_Role1->EndItemState19(t.Id, t.Value, t.Attr, true);
    if (IsElementItem(t.Id) && !vr_Role1->HasItemCount(t.Id, 0, 1)) RecountElementTotals();
  }
}

// -- Code 17: an item taken by a man ----------------------------------------------------------

void Tvr_StageCtrl::HandleGroundItemTaken(const std::string& payload) {
  TPayloadReader in(payload);
  const int32_t man = in.Int32();
  const TWireItem t = ReadTripleAt(in, 4);
  const uint16_t x = in.UInt16At(9), y = in.UInt16At(11);
  // The taker's id is not needed: the first match goes.
  (void)man;
  if (t.Value == 1) {
    if (vr_BodyManager) vr_BodyManager->RemoveBody(t.Id, t.Value, x, y);
  } else if (vr_GdItemManager) {
    vr_GdItemManager->ItemTaken(t.Id, t.Attr, y, x, static_cast<int16_t>(t.Value));
  }
}

// -- Codes 16 and 168: the own pick-up's outcome ------------------------------------------------

void Tvr_StageCtrl::HandleOwnGroundItemRemoved(const std::string& payload) {
  TPayloadReader in(payload);
  const TWireItem t = ReadTripleAt(in, 0);
  const uint16_t x = in.UInt16At(5), y = in.UInt16At(7);
  if (vr_GdItemManager) vr_GdItemManager->RemovePending(t.Id, static_cast<int16_t>(t.Value), t.Attr, y, x);
  if (!vr_Role1) return;
  vr_Role1->EndItemState3(t.Id, t.Value, t.Attr, true);
  if (IsElementItem(t.Id) && vr_Role1->HasItemCount(t.Id, 1, 2)) RecountElementTotals();
}

void Tvr_StageCtrl::HandleOwnGroundItemKept(const std::string& payload) {
  TPayloadReader in(payload);
  const TWireItem t = ReadTripleAt(in, 0);
  const uint16_t x = in.UInt16At(5), y = in.UInt16At(7);
  if (vr_GdItemManager) vr_GdItemManager->KeepPending(t.Id, static_cast<int16_t>(t.Value), t.Attr, y, x);
  if (vr_Role1) vr_Role1->RemovePendingPickUp(t.Id, t.Value, t.Attr);
}

// -- Codes 66, 131, 132 and 41: remains ----------------------------------------------------------

namespace {

template <class F>
void ForEachRemainsEntry(const std::string& Payload, F Add) {
  TPayloadReader in(Payload);
  const size_t entries = in.EntriesLeft(kRemainsEntry);
  for (size_t i = 0; i < entries; ++i) {
    const size_t at = i * kRemainsEntry;
    const uint16_t item = in.UInt16At(at + 4);
    if (item == 0) continue;
    Add(in.Int32At(at), item, std::array<uint16_t, 3>{in.UInt16At(at + 6), in.UInt16At(at + 8), in.UInt16At(at + 10)});
  }
}

}  // namespace

void Tvr_StageCtrl::HandleRemainsList(const std::string& payload) {
  if (!vr_BodyManager) return;
  vr_BodyManager->Clear();
  ForEachRemainsEntry(payload, [](int32_t owner, uint16_t item, const std::array<uint16_t, 3>& v) {
    vr_BodyManager->AddBody(owner, item, v[1], v[2], v[0]);
  });
}

void Tvr_StageCtrl::HandleRemainsAdded(const std::string& payload) {
  if (!vr_BodyManager) return;
  ForEachRemainsEntry(payload, [](int32_t owner, uint16_t item, const std::array<uint16_t, 3>& v) {
    vr_BodyManager->AddBody(owner, item, v[1], v[2], v[0]);
  });
}

void Tvr_StageCtrl::HandleRemainsPickRefused(const std::string& payload) {
  TPayloadReader in(payload);
  const uint16_t item = in.UInt16(), value = in.UInt16();
  if (vr_BodyManager) vr_BodyManager->PickRefused(item, value);
}

void Tvr_StageCtrl::HandleLootPermission(const std::string& payload) {
  TPayloadReader in(payload);
  const int32_t id = in.Int32();
  const uint8_t given = in.Byte();
  const Tvr_Player* player = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(id) : nullptr;
  if (!player) return;
  if (given == 1)
    handler_kit::Notice(player->GetName() + GBK("授权你捡取他遗物上的物品"));
  else if (given == 2)
    handler_kit::Notice(player->GetName() + GBK("取消授权你捡取他遗物上的物品"));
}

// -- Code 11: items used up or granted ------------------------------------------------------------

void Tvr_StageCtrl::HandleItemsGained(const std::string& payload) {
  TPayloadReader in(payload);
  const TWireItem t{in.UInt16(), in.UInt16(), in.Byte()};
  const uint8_t count = in.Byte();
  const uint8_t kind = KindOfKnownItem(t.Id);
  if (!vr_Role1) return;
  Tvr_Role& role = *vr_Role1;
  if (kind == kItemKindGainedWhole && count == 0) role.AddBagItem(t.Id, t.Value, t.Attr, entry_state::kFree);
  for (int32_t i = 0; i < count; ++i)
    if (role.RemoveBagItem(t.Id, t.Value, t.Attr, entry_state::kUseSent) == 0)
      role.RemoveBagItem(t.Id, t.Value, t.Attr, entry_state::kFree);
  Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  if (kind == kItemKindOverlay && own) own->SetAuraByItem(t.Id);
  // The porter keeps the working own man supplied.
  if (!own || !vr_HighLevelSkill || vr_HighLevelSkill->FPorterViaBank == 0) return;
  // The work state is the activity mode, without the two state bits above it.
  const uint8_t state = own->FMode & 0x3F;
  if (state < 3 || state > 5) return;
  if (t.Id == kPorterSupplyItem && BeltCountOf(kPorterSupplyItem) == 0) {
    if (role.HasItemCount(kPorterSupplyItem, 0, 2))
      PutItemsOnBelt(kPorterSupplyItem, 400);
    else if (vr_MsgSender)
      vr_MsgSender->SendCmd158_39(4);
  }
  bool tool = false;
  tool = tool || IsPorterTool(t.Id);
  if (!tool || !vr_MsgSender) return;
  if (state == 3 && !role.HasItemCount(45010, 0, 2)) vr_MsgSender->SendCmd158_39(2);
  if (state == 4 && !role.HasItemCount(45001, 0, 2)) vr_MsgSender->SendCmd158_39(3);
  if (state == 5 && !role.HasItemCount(45007, 0, 2)) vr_MsgSender->SendCmd158_39(1);
}

// -- Code 36: the bag list -----------------------------------------------------------------------

void Tvr_StageCtrl::HandleInventoryList(const std::string& payload) {
  TPayloadReader in(payload);
  in.Skip(kBagListSkip);
  const size_t entries = in.EntriesLeft(kBagTriple);
  if (!vr_Role1) return;
  for (size_t i = 0; i < entries; ++i) {
    const TWireItem t = ReadTripleAt(in, kBagListSkip + i * kBagTriple);
    vr_Role1->AddBagItem(t.Id, t.Value, t.Attr, entry_state::kFree);
  }
}

// -- Codes 23 and 24: equipment ---------------------------------------------------------------------

void Tvr_StageCtrl::HandleEquipWorn(const std::string& payload) {
  TPayloadReader in(payload);
  const int32_t id = in.Int32();
  const size_t entries = in.EntriesLeft(kEquipEntry);
  const bool own = id == OwnManId();
  Tvr_Man* man = vr_Mans ? vr_Mans->ManAt(vr_Mans->IndexOfId(id)) : nullptr;
  for (size_t i = 0; i < entries; ++i) {
    const size_t at = 4 + i * kEquipEntry;
    const uint8_t slot = in.ByteAt(at);
    const TWireItem t = ReadTripleAt(in, at + 1);
    if (slot == 255) {
      if (own && vr_Role1) vr_Role1->ReturnEquippedItem(t.Id, t.Value, t.Attr);
      continue;
    }
    if (!own) {
      if (man) man->SetEquipLook(slot, t.Id, t.Attr, t.Value);
      continue;
    }
    if (vr_Role1) {
      // School items are put straight on; others confirm the waiting slot.
      if (Tvr_Role::IsSchoolItem(t.Id))
        vr_Role1->SetEquipSlot(t.Id, t.Value, slot, t.Attr);
      else
        vr_Role1->ConfirmEquip(slot, t.Id, t.Value, t.Attr);
    }
    if (man) man->SetEquipLook(slot, t.Id, t.Attr, t.Value);
    if (OffersEquipmentMenu(t.Id) && vr_Role1) vr_Role1->OfferWornItemChoice();
  }
}

void Tvr_StageCtrl::HandleEquipRemoved(const std::string& payload) {
  TPayloadReader in(payload);
  const int32_t id = in.Int32();
  const std::string slots = in.Rest();
  const bool own = id == OwnManId();
  Tvr_Man* man = vr_Mans ? vr_Mans->ManAt(vr_Mans->IndexOfId(id)) : nullptr;
  for (char c : slots) {
    const uint8_t slot = static_cast<uint8_t>(c);
    if (own) {
      if (slot < 10) {
        if (vr_Role1) vr_Role1->ConfirmUnequip(slot);
        if (man) man->ClearEquipLook(slot);
      } else if (vr_Role1) {
        vr_Role1->ClearEquipByCode(slot);
      }
    } else if (man) {
      if (slot == 10)
        man->ClearEquipLooks();
      else if (slot < 21)
        man->ClearEquipLook(slot);
      else
        man->ClearEquipLook(slot - 20);
    }
  }
}

// -- Code 147: durability -----------------------------------------------------------------------------

void Tvr_StageCtrl::HandleEquipDurability(const std::string& payload) {
  TPayloadReader in(payload);
  const uint16_t item = in.UInt16(), value = in.UInt16();
  const uint8_t before = in.Byte(), after = in.Byte();
  if (vr_Role1) vr_Role1->SetDurability(item, value, after, before);
}

// Answers of the person finder and the feeding prompt.
#include "windows/items/choice_small_answers.h"

#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/ok_cancel_form.h"
#include "windows/items/choice_kit.h"
#include "world/own/item_use_gates.h"
#include "world/own/role.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

namespace {
constexpr uint16_t kPersonFinderItem = 48021;
constexpr uint16_t kRestoreDollItem = 37114;
constexpr uint8_t kRestoreDollByte = 200;
}  // namespace

// The typed name is resolved to a slot and the slot to a player record. A missing manager, an
// unknown name or an empty slot all end in the same notice, and the finder stays in the bag.
void FindPersonAnswer(bool OK, const std::string& Name, uint8_t ItemByte) {
  if (!OK) return;
  const int32_t slot = vr_PlayerManager ? vr_PlayerManager->IndexOfName(Name) : -1;
  const Tvr_Player* player = slot >= 0 ? vr_PlayerManager->PlayerAt(slot) : nullptr;
  if (!player) {
    choice_kit::Notice(GBK("此人目前不在线上"));
    return;
  }
  if (vr_MsgSender)
    vr_MsgSender->SendCommand163(14, PackDWordLE(static_cast<uint32_t>(player->FId)) + choice_kit::Byte(ItemByte));
  // The finder is taken from the bag at once, without waiting for a reply to the request.
  if (vr_Role1) vr_Role1->RemoveBagItem(kPersonFinderItem, 0, ItemByte, 0);
}

void FeedCountAnswer(bool OK, int32_t Value, uint16_t ItemId, uint16_t ItemValue, uint8_t ItemByte) {
  if (!OK) return;
  const int32_t held = vr_Role1 ? vr_Role1->CountItemExact(ItemId, ItemValue, ItemByte) : 0;
  // Both limits apply: with 30 held, 31 is refused, and with 400 held, 251 is refused. Without a
  // role the held count is 0, so every quantity is refused.
  if (Value < 1 || Value > kMostFeedCount || Value > held) {
    choice_kit::Notice(GBK("请输入正确数字"));
    return;
  }
  choice_kit::Queue(choice_kit::Header(0x9B, 0x40) + choice_kit::Word(ItemId) + choice_kit::Word(Value));
}

void UseBagEntryAnswer(bool OK, int32_t Index) {
  if (OK && vr_Role1) vr_Role1->UseBagEntry(3, Index);
}

void BeltRestoreDollAnswer(bool OK, int32_t Slot) {
  if (!OK || !vr_Role1 || Slot < 0 || Slot >= Tvr_Role::kBeltSlots) return;
  int32_t bag = 0;
  int32_t index = 0;
  // A successful search fills bag and index, and these pick the doll to use after the belt slot is
  // cleared.
  if (vr_Role1->FindBagItem(kRestoreDollItem, 0, kRestoreDollByte, bag, index)) {
    vr_Role1->ClearBeltSlot(Slot);
    vr_Role1->UseBagEntry(bag, index);
    return;
  }
  BeltSlot& b = vr_Role1->FBelt[static_cast<size_t>(Slot)];
  b.ItemId = 0;
  b.Value = 0;
  b.Durability = 0;
  b.EntryIndex = 0;
}

void PlaceMemoryChoose(int32_t Index) {
  if (Index == 1) {
    // The place is tested before the question is asked. Without a scene controller, map 0 is
    // tested.
    if (!IsMemorablePlace(vr_SceneCtrl ? vr_SceneCtrl->FMapId : 0)) {
      choice_kit::Notice(GBK("无法记忆这个地点"));
      return;
    }
    if (vr_ConfirmForm) vr_ConfirmForm->Confirm(1, GBK("您想记忆这个地点吗？"), OnPlaceMemoryAnswer);
  } else if (Index == 2) {
    if (vr_MsgSender) vr_MsgSender->SendPlaceMemory(32, 0);
  }
}

// Using a bag entry, throwing one onto the ground, the place check of the
// pair-ring and summon items and the answers to their questions. Changes are
// optimistic: the entry takes its waiting state before the request leaves.
#include <array>
#include <utility>

#include "app/stage_ctrl.h"
#include "battle/engine/qm_fight.h"
#include "data/item_table.h"
#include "features/economy/items/activated_items.h"
#include "net/commute.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "platform/range_error.h"
#include "ui/cursor.h"
#include "ui/note_form.h"
#include "windows/items/item_form.h"
#include "world/own/role.h"
#include "world/people/gd_item_manager.h"
#include "world/people/man.h"
#include "world/scene/scene_ctrl.h"

namespace role_item_use_detail {

using namespace entry_state;

// The unconscious state is read from status counter 9 and blocks only above 30, so a counter of
// exactly 30 still lets an item be used.
constexpr int32_t kUnconsciousCounter = 9;
constexpr int16_t kUnconsciousAbove = 30;
constexpr uint16_t kWaistPackItemId = 40943;
constexpr uint8_t kRequestAnswerCode = 155;
constexpr uint8_t kRingAnswerSub = 0x34;
constexpr uint8_t kSummonAnswerSub = 0x36;
constexpr uint16_t kRingItemA = 23045, kRingItemB = 23046;

using TMapRange = std::pair<uint16_t, uint16_t>;
// Both ends of a range belong to it: {1300, 1306} covers seven maps, and a single map is written
// with equal ends.
constexpr TMapRange kRingMaps[] = {{1000, 1000}, {1300, 1306},   {2000, 2000},  {2800, 2803}, {3000, 3000},
                                   {3300, 3305}, {4000, 4000},   {5000, 5000},  {6000, 6000}, {6460, 6462},
                                   {7000, 7000}, {8000, 8000},   {8100, 8106},  {9000, 9000}, {9151, 9151},
                                   {9350, 9352}, {10701, 10704}, {17108, 17108}};

void UseNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

bool DropClassRefused(uint8_t Class) {
  return Class == 4 || Class == 5 || Class == 8 || Class == 9 || Class == 12;
}

// Builds the seven bytes both answers begin with: code, sub-code, the id with its low byte first,
// then 1 for accepted or 2 for refused. The id 0x01020304 goes out as 04 03 02 01.
std::string AnswerHead(uint8_t Sub, int32_t Id, bool Accepted) {
  std::string r;
  r.push_back(static_cast<char>(kRequestAnswerCode));
  r.push_back(static_cast<char>(Sub));
  const uint32_t id = static_cast<uint32_t>(Id);
  for (int shift = 0; shift < 32; shift += 8) r.push_back(static_cast<char>((id >> shift) & 0xFF));
  r.push_back(static_cast<char>(Accepted ? 1 : 2));
  return r;
}

}  // namespace role_item_use_detail

using namespace role_item_use_detail;

// Mode picks the bag and the waiting state. Modes 3 and 7 use bag 3 and leave the state alone, and
// only mode 7 passes TargetId on; the others send target 0. An unknown mode returns before Index
// is checked.
void Tvr_Role::UseBagEntry(int32_t Mode, int32_t Index, int32_t TargetId) {
  if (StatusCounter(kUnconsciousCounter) > kUnconsciousAbove) return UseNotice(GBK("昏迷中......"));
  int32_t bag = 0;
  int32_t target = 0;
  switch (Mode) {
    case 1:
    case 5:
      bag = 1;
      break;
    case 3:
      bag = 3;
      break;
    case 7:
      bag = 3;
      target = TargetId;
      break;
    case 4:
    case 8:
      bag = 4;
      break;
    default:
      return;
  }
  // The check has to come before the cast to size_t, which would turn a negative index into a huge
  // offset.
  vd::CheckIndex(Index, 0, kBagEntries - 1);
  BagEntry& e = FBags[static_cast<size_t>(bag - 1)].Entries[static_cast<size_t>(Index)];
  // Modes 1 and 4 add their bits and keep the rest, so 0x02 becomes 0x13, while modes 5 and 8
  // below overwrite the whole byte.
  if (Mode == 1 || Mode == 4) e.State = static_cast<uint8_t>(e.State | 0x11);
  if (Mode == 5 || Mode == 8) e.State = 255;
  if (vr_MsgSender) vr_MsgSender->SendUseItem(TItemTriple{e.ItemId, e.Value, e.Durability}, 1, target);
}

// The refusals come first and the state is written last, so none of the early returns here puts
// the entry into its drop state.
void Tvr_Role::DropBagEntry(int32_t Bag, int32_t Index) {
  if (vr_StageCtrl && vr_StageCtrl->FDropLock != 0) return;
  if (vr_StageCtrl && vr_StageCtrl->FContestRunning != 0) return UseNotice(GBK("比赛中无法丢弃物品"));
  vd::CheckIndex(Bag, 1, 4);
  vd::CheckIndex(Index, 0, kBagEntries - 1);
  BagEntry& e = FBags[static_cast<size_t>(Bag - 1)].Entries[static_cast<size_t>(Index)];
  // An entry already waiting for an answer is ignored, which keeps a repeated drop from sending a
  // second request.
  if (Of(e.State) != kFree && Of(e.State) != kBag3Free) return;
  // The waist pack gets this treatment only in bag 3; the same item in another bag goes straight
  // on to the class check.
  if (e.ItemId == kWaistPackItemId && Bag == 3) {
    if (WaistPackInUse()) return UseNotice(GBK("请先卸下霹雳腰包上的东西"));
    if (vr_ItemForm) vr_ItemForm->ArrangeEquipSlots(2);
  }
  if (DropClassRefused(ItemRecordOfId(e.ItemId).TradeClass)) return UseNotice(GBK("此物品无法丢弃"));
  if (RefuseActivatedItem(e.ItemId, e.Value, e.Durability)) return;
  e.State = static_cast<uint8_t>((e.State & kExtraBit) | kDropSent);
  // Nothing between the state change and the request may throw: an entry left
  // in the drop state without its request would never come back.
  int16_t x = 0, y = 0;
  // The point is drawn once, because the pending ground item and the request must carry the same
  // coordinates.
  RandomPointNearMe(x, y);
  // The pending drop keeps the point's 16 bits, the ones the server's drop
  // message answers with.
  if (vr_GdItemManager)
    vr_GdItemManager->AddOwnedItem(e.ItemId, e.Value, 0, -1, e.Durability, static_cast<uint16_t>(y),
                                   static_cast<uint16_t>(x));
  if (vr_MsgSender) vr_MsgSender->SendDropItem(TGroundEntry{TItemTriple{e.ItemId, e.Value, e.Durability}, x, y});
}

// Tests map, cart, ship and group in that order. The first one that fails shows its own notice, so
// the player sees one reason at a time.
bool Tvr_Role::CanUseRingItem() const {
  // Without a scene the map counts as 0, which lies in none of the ranges, so the item is refused.
  const uint16_t map = vr_SceneCtrl ? vr_SceneCtrl->FMapId : 0;
  bool listed = false;
  for (const TMapRange& r : kRingMaps) listed = listed || (map >= r.first && map <= r.second);
  if (!listed) {
    UseNotice(GBK("此场景无法使用此物品"));
    return false;
  }
  if (FGetOnCartID != 0) {
    UseNotice(GBK("坐马车时无法使用此物品"));
    return false;
  }
  if (FShip > 0) {
    UseNotice(GBK("坐船时无法使用此物品"));
    return false;
  }
  const Tvr_Man* own = OwnMan();
  // The leader and fight tests below concern only a character with a group; without one the answer
  // is already yes.
  if (!own || !own->FGroup) return true;
  if (own->FGroupLeader == 0) {
    UseNotice(GBK("队员无法使用此物品"));
    return false;
  }
  if (QMFight) {
    UseNotice(GBK("战斗中无法使用此物品"));
    return false;
  }
  return true;
}

// Sends nothing unless the cursor holds one of the two ring items. Its id follows the head, low
// byte first, so 23045 (0x5A05) adds 05 5A and the message is nine bytes long.
void AnswerRingOffer(bool Accepted, int32_t AskingId) {
  if (!vr_Cursor || (vr_Cursor->ItemId != kRingItemA && vr_Cursor->ItemId != kRingItemB)) return;
  std::string r = AnswerHead(kRingAnswerSub, AskingId, Accepted);
  r.push_back(static_cast<char>(vr_Cursor->ItemId & 0xFF));
  r.push_back(static_cast<char>(vr_Cursor->ItemId >> 8));
  if (vr_Commute) vr_Commute->QueueMessage(r);
}

// The seven-byte head is the whole message here, and the cursor plays no part.
void AnswerSummon(bool Accepted, int32_t SummoningId) {
  if (vr_Commute) vr_Commute->QueueMessage(AnswerHead(kSummonAnswerSub, SummoningId, Accepted));
}

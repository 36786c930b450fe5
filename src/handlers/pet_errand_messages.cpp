// Message 183, sub-codes 32..44: what the current Q-pet does for its owner:
// comments on his work, errands (selling, buying, depositing, repairing,
// sending, searching), play and training, the items and money it carries,
// and the pets of other men leaving and coming back.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "base/message_sink.h"
#include "data/item_table.h"
#include "data/pet_errand_tables.h"
#include "handlers/pet_messages.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "ui/now_time.h"
#include "windows/social/sivo_pet_bank_form.h"
#include "world/own/qe_pet.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

namespace pet_errand_msgs {

// HandlePetCarriedItems sets FBackpack on the own pet when it meets this item in the list.
constexpr uint16_t kBackpackItem = 58205;
// SearchResult puts this in both coordinates when PersonSearchText reports the place as hidden.
constexpr int32_t kHiddenPosition = -2000;

// The pointer is borrowed from the own man's FPet. It is null when the man list, the own man or
// his pet is missing, so callers test it.
Tqe_Pet* OwnPet() {
  Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  return own && own->FPet ? own->FPet.get() : nullptr;
}

// A non-null result has a pet, so callers may dereference FPet after this one test.
Tvr_Man* ManWithPet(int32_t Id) {
  if (!vr_Mans) return nullptr;
  Tvr_Man* man = vr_Mans->ManAt(vr_Mans->IndexOfId(Id));
  return man && man->FPet ? man : nullptr;
}

// An id without a player gives an empty name, so a text built from it still appears, with the name
// left out.
std::string PlayerName(int32_t Id) {
  const Tvr_Player* p = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(Id) : nullptr;
  return p ? p->GetName() : std::string();
}

// An item the table does not know weighs 0 and leaves the carried weight unchanged.
int32_t ItemWeight(uint16_t ItemId) {
  const Item3Record* rec = FindItemRecord(ItemId);
  return rec ? rec->Weight : 0;
}

// The errand kind's mark on a pet: errand flag 1..6, both play flags for 99,
// the training flag for 100 and above.
void MarkActivity(Tqe_Pet& Pet, uint8_t Kind) {
  // Kind 1 goes to index 0 and kind 6 to index 5. Kinds 0 and 7 to 98 mark nothing, and no mark
  // set earlier is cleared here.
  if (Kind >= 1 && Kind <= 6)
    Pet.FActivity[static_cast<size_t>(Kind - 1)] = 1;
  else if (Kind == 99)
    Pet.FPlayFlags = {1, 1};
  else if (Kind >= 100)
    Pet.FHidden = 1;
}

// One 5-byte item entry of the pet messages and the pending lists.
struct TPetItem {
  uint16_t ItemId = 0;
  uint16_t Value = 0;
  uint8_t Byte = 0;
};

// The statement order is the wire order: two bytes of id, two of value, one more byte. Reordering
// the reads would shift each field.
TPetItem ReadPetItem(TPayloadReader& R) {
  TPetItem e;
  e.ItemId = R.UInt16();
  e.Value = R.UInt16();
  e.Byte = R.Byte();
  return e;
}

// The whole entries of a pending list (a cut entry at its end is left out).
std::vector<TPetItem> PendingEntries(const std::string& List) {
  std::vector<TPetItem> out;
  // A list of 12 bytes gives two entries, and the last 2 bytes stay unread.
  TPayloadReader r(List);
  while (r.Has(5)) out.push_back(ReadPetItem(r));
  return out;
}

// Slot-major search of a bag of Pages x Slots: slot 0 of every page first.
template <class TBag, class TPred>
Rqe_ItemType* FindInBag(TBag& Bag, TPred Pred) {
  // The first page's length serves as the slot count for every page, so an empty bag must leave
  // here and the pages must be equally long. With two pages the order is page 0 slot 0, page 1
  // slot 0, page 0 slot 1. The result points into the bag itself, so callers change the item
  // through it.
  if (Bag.empty()) return nullptr;
  for (size_t slot = 0; slot < Bag[0].size(); ++slot)
    for (auto& page : Bag)
      if (Pred(page[slot])) return &page[slot];
  return nullptr;
}

// The first empty place of the pet's storage takes the entry; true when one
// was free.
bool PutIntoStore(Tvr_StageCtrl& Stage, const TPetItem& E) {
  // An ItemId of 0 marks a free place. On a full store the entry is dropped and the false result
  // lets HandlePetCarriedItems leave out its weight.
  Rqe_ItemType* place = FindInBag(Stage.FQPetStore, [](const Rqe_ItemType& x) { return x.ItemId == 0; });
  if (!place) return false;
  place->ItemId = E.ItemId;
  place->Value = E.Value;
  place->Byte = E.Byte;
  return true;
}

// Works like PutIntoStore on the other bag, FQPetCarried, but a full bag drops the entry without
// telling the caller.
void PutIntoSkillBag(Tvr_StageCtrl& Stage, const TPetItem& E) {
  Rqe_ItemType* place = FindInBag(Stage.FQPetCarried, [](const Rqe_ItemType& x) { return x.ItemId == 0; });
  if (!place) return;
  place->ItemId = E.ItemId;
  place->Value = E.Value;
  place->Byte = E.Byte;
}

// Both ends of each range count: 9801 and 9825 are overseas, 9826 is not. PersonSearchText uses
// the answer to withhold the position.
bool IsOverseasMap(uint16_t M) {
  return M == 9122 || (M >= 9801 && M <= 9825) || (M >= 10100 && M <= 10102) || M == 10200 || M == 10201 ||
         (M >= 10300 && M <= 10311) || (M >= 10400 && M <= 10404);
}

// Undoes what MarkActivity sets for kinds 1 to 6 and 99. The training mark FHidden stays until
// HandlePetTrainingResult clears it.
void ClearErrandFlags() {
  Tqe_Pet* pet = OwnPet();
  if (!pet) return;
  pet->FActivity.fill(0);
  pet->FPlayFlags = {0, 0};
}

void SetErrandResult(uint8_t Good) {
  if (Tqe_Pet* pet = OwnPet()) pet->FGoodSpirits = Good;
}

}  // namespace pet_errand_msgs

// The pet's items are held twice, in FQPetCarried and FQPetStore. Each bag looks for its own free
// place, so one being full does not stop the other. The weight is left to the caller, as
// HandlePetItemsPut does.
void AddPetCarriedItem(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  if (!vr_StageCtrl) return;
  const pet_errand_msgs::TPetItem e{ItemId, Value, Byte};
  pet_errand_msgs::PutIntoSkillBag(*vr_StageCtrl, e);
  pet_errand_msgs::PutIntoStore(*vr_StageCtrl, e);
}

// All three fields must match, and only the first match in each bag is emptied, so of two equal
// items one stays.
void RemovePetCarriedItem(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  if (!vr_StageCtrl) return;
  auto match = [&](const Rqe_ItemType& x) { return x.ItemId == ItemId && x.Value == Value && x.Byte == Byte; };
  if (Rqe_ItemType* e = pet_errand_msgs::FindInBag(vr_StageCtrl->FQPetCarried, match)) *e = Rqe_ItemType{};
  if (Rqe_ItemType* e = pet_errand_msgs::FindInBag(vr_StageCtrl->FQPetStore, match)) *e = Rqe_ItemType{};
}

// Byte is the new value here, so only id and value are compared; matching on Byte as well would
// miss the item that is to change.
void SetPetCarriedItemState(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  if (!vr_StageCtrl) return;
  auto match = [&](const Rqe_ItemType& x) { return x.ItemId == ItemId && x.Value == Value; };
  if (Rqe_ItemType* e = pet_errand_msgs::FindInBag(vr_StageCtrl->FQPetCarried, match)) e->Byte = Byte;
  if (Rqe_ItemType* e = pet_errand_msgs::FindInBag(vr_StageCtrl->FQPetStore, match)) e->Byte = Byte;
}

std::string PersonSearchText(const std::string& Name, uint16_t MapId, bool& Hidden) {
  return PersonSearchText(GBK("你的宠物已成功找到"), Name, MapId, Hidden);
}

std::string PersonSearchText(const std::string& Lead, const std::string& Name, uint16_t MapId, bool& Hidden) {
  using namespace pet_errand_msgs;
  // Cleared first, so a value the caller passed in does not survive the paths that show the
  // position.
  Hidden = false;
  const std::string found = Lead + Name + GBK("行踪  ");
  if (IsOverseasMap(MapId)) {
    Hidden = true;
    return found + GBK("但此人正在海外 位置将不会显示于地图");
  }
  // Hidden stays false for this range, so SearchResult keeps the coordinates even though the text
  // names the farming place instead of the map mark.
  if (MapId >= 9501 && MapId <= 9521) return found + GBK("此人正在") + FarmingPlaceName(MapId) + GBK("的耕种区");
  return found + GBK("位置将显示于地图(用绿点表示)");
}

void HandlePetWorkText(Tvr_StageCtrl&, const std::string& Body) {
  TPayloadReader r(Body);
  const uint8_t row = r.Byte();
  const uint8_t column = r.Byte();
  // Both numbers come from the message and index the table directly; a pair outside it is dropped
  // without a notice.
  if (row >= kQPetWorkRows || column >= kQPetWorkColumns) return;
  vd::RaiseNotice(GetCurQPetName() + QPetWorkTexts()[row][column], 0);
}

void HandlePetActivityStart(Tvr_StageCtrl&, const std::string& Body) {
  using namespace pet_errand_msgs;
  TPayloadReader r(Body);
  const uint32_t duration = r.UInt32();
  const uint8_t kind = r.Byte();
  Tqe_Pet* pet = OwnPet();
  if (pet) pet->FErrandElapsed = duration;
  // Stored together with the duration above: the message gives the count, and this is the local
  // time at which it arrived.
  if (vr_SceneCtrl) vr_SceneCtrl->FPetTime = vr_NowTime;
  // Kinds 1 to 6 use texts 0 to 5 and kind 99 uses text 6. Kinds 0 and 7 to 98 give no notice,
  // just as MarkActivity marks nothing for them.
  if (kind >= 1 && kind <= 6)
    vd::RaiseNotice(QPetActivityTexts()[kind - 1u], 0);
  else if (kind == 99)
    vd::RaiseNotice(QPetActivityTexts()[6], 0);
  else if (kind >= 100)
    vd::RaiseNotice(GBK("你的宠物正在修行"), 0);
  if (pet) MarkActivity(*pet, kind);
}

void HandlePetTrainingResult(Tvr_StageCtrl&, const std::string& Body) {
  using namespace pet_errand_msgs;
  TPayloadReader r(Body);
  const uint8_t result = r.Byte();
  // The skill byte is read only after a success; reading it regardless would run past the end of a
  // failed result of one byte.
  const uint8_t skill = result == 1 ? r.Byte() : 0;
  if (result == 1) {
    const std::string trained = GetCurQPetName() + GBK("已成功修练到");
    // Skill 0 is worded with the item of the pet's kind, while 1 to 6 name entries 0 to 5 of the
    // skill table. A higher number gives no notice, but the flags below are still cleared.
    if (skill == 0) {
      std::string item;
      if (vr_Role1) QPetItemText(vr_Role1->GetCurQPetKindItem(), item);
      vd::RaiseNotice(trained + item + GBK("的职业技能"), 0);
    } else if (skill <= 6) {
      vd::RaiseNotice(trained + QPetSkillNames()[skill - 1u], 0);
    }
  } else {
    vd::RaiseNotice(GBK("Q宝修行失败"), 0);
  }
  // Training is over whether it succeeded or failed, so both results clear the flags.
  if (Tqe_Pet* pet = OwnPet()) {
    pet->FHidden = 0;
    pet->FAway = 0;
  }
}

void HandlePetCarriedItems(Tvr_StageCtrl& Stage, const std::string& Body) {
  using namespace pet_errand_msgs;
  // The body is the whole list, not a change to it. Without emptying both bags and the weight
  // first, a second message would add every item again. An empty body leaves the pet carrying
  // nothing.
  for (auto& page : Stage.FQPetStore) page.fill(Rqe_ItemType{});
  for (auto& page : Stage.FQPetCarried) page.fill(Rqe_ItemType{});
  Stage.FQPetCarriedWeight = 0;
  TPayloadReader r(Body);
  while (!r.AtEnd()) {
    const TPetItem e = ReadPetItem(r);
    // Only what found a place in the store counts towards the weight.
    if (PutIntoStore(Stage, e)) Stage.FQPetCarriedWeight += ItemWeight(e.ItemId);
    PutIntoSkillBag(Stage, e);
    if (e.ItemId == kBackpackItem)
      if (Tqe_Pet* pet = OwnPet()) pet->FBackpack = 1;
  }
}

void HandlePetItemsPut(Tvr_StageCtrl& Stage, const std::string& Body) {
  using namespace pet_errand_msgs;
  // An empty body is the failed answer; it leaves before any bag or the weight changes.
  if (Body.empty()) {
    vd::RaiseNotice(GBK("将物品放于宠物身上失败"), 2);
    return;
  }
  // The items taken out of the bag for the request go back first; the
  // answer names what the pet took.
  for (const TPetItem& e : PendingEntries(Stage.FPetLoadPending))
    if (vr_Role1) vr_Role1->AddBagItem(e.ItemId, e.Value, e.Byte, 0);
  // Emptied once returned, or the next successful answer would put the same items into the bag
  // again.
  Stage.FPetLoadPending.clear();
  // If A and B were pending and the answer names only A, both are back in the bag by now; the loop
  // then moves A to the pet and B stays with the owner.
  TPayloadReader r(Body);
  while (!r.AtEnd()) {
    const TPetItem e = ReadPetItem(r);
    Stage.FQPetCarriedWeight += ItemWeight(e.ItemId);
    if (vr_Role1) vr_Role1->RemoveBagItem(e.ItemId, e.Value, e.Byte, 0);
    AddPetCarriedItem(e.ItemId, e.Value, e.Byte);
  }
  vd::RaiseNotice(GBK("已成功将物品放于宠物身上"), 2);
}

void HandlePetItemsTaken(Tvr_StageCtrl& Stage, const std::string& Body) {
  using namespace pet_errand_msgs;
  if (Body.empty()) {
    vd::RaiseNotice(GBK("将宠物身上物品取回失败"), 2);
    return;
  }
  // The reverse of HandlePetItemsPut: the pending items leave the bag first, then the items the
  // answer names are added, so the answer alone decides what the owner ends up with.
  for (const TPetItem& e : PendingEntries(Stage.FPetUnloadPending))
    if (vr_Role1) vr_Role1->RemoveBagItem(e.ItemId, e.Value, e.Byte, 0);
  Stage.FPetUnloadPending.clear();
  TPayloadReader r(Body);
  while (!r.AtEnd()) {
    const TPetItem e = ReadPetItem(r);
    // Subtracts the same table weight that was added when the pet took the item.
    Stage.FQPetCarriedWeight -= ItemWeight(e.ItemId);
    if (vr_Role1) vr_Role1->AddBagItem(e.ItemId, e.Value, e.Byte, 0);
    RemovePetCarriedItem(e.ItemId, e.Value, e.Byte);
  }
  vd::RaiseNotice(GBK("已成功从宠物身上取回物品"), 2);
}

namespace pet_errand_msgs {

// Money stands before the item entries, so WithMoney must fit the errand kind; a wrong true would
// read the first entry's bytes as money. Apply runs once for each entry, which lets the errands
// share this loop for adding, removing or changing items.
void ErrandMoneyAndItems(TPayloadReader& R, bool WithMoney, void (*Apply)(uint16_t, uint16_t, uint8_t)) {
  if (WithMoney) {
    const int32_t money = R.Count32();
    // The message carries the new balance, not a difference.
    if (vr_Role1) vr_Role1->SetCurQPetMoney(money);
  }
  while (!R.AtEnd()) {
    const TPetItem e = ReadPetItem(R);
    Apply(e.ItemId, e.Value, e.Byte);
  }
}

void SearchResult(TPayloadReader& R, uint8_t Result) {
  const std::array<std::string, 18>& texts = QPetErrandTexts();
  if (Result == 2) {
    vd::RaiseNotice(texts[17], 2);
    SetErrandResult(0);
    return;
  }
  // Any result other than 1 and 2 is taken as the person being in the same scene. It counts as a
  // success, and nothing more is read.
  if (Result != 1) {
    vd::RaiseNotice(GBK("你要找的人跟你同场景"), 2);
    SetErrandResult(1);
    return;
  }
  const int32_t id = R.Int32();
  const uint16_t map = R.UInt16();
  int32_t x = R.Int32();
  int32_t y = R.Int32();
  bool hidden = false;
  const std::string text = PersonSearchText(PlayerName(id), map, hidden);
  // Must come before the scene takes the coordinates, or the map would receive the position that
  // the text says is withheld.
  if (hidden) x = y = kHiddenPosition;
  if (vr_SceneCtrl) {
    vr_SceneCtrl->FFoundTime = vr_NowTime;
    vr_SceneCtrl->FFoundMap = map;
    vr_SceneCtrl->FFoundX = x;
    vr_SceneCtrl->FFoundY = y;
  }
  vd::RaiseNotice(text, 2);
  SetErrandResult(1);
}

}  // namespace pet_errand_msgs

void HandlePetErrandResult(Tvr_StageCtrl&, const std::string& Body) {
  using namespace pet_errand_msgs;
  TPayloadReader r(Body);
  const uint8_t kind = r.Byte();
  const uint8_t result = r.Byte();
  const std::array<std::string, 18>& texts = QPetErrandTexts();
  // Kinds 1..5: the good and the failed text of each.
  auto finish = [&](size_t Good, size_t Failed, bool Ok) {
    // The one condition picks both the text and the pet's flag, so the two agree.
    vd::RaiseNotice(texts[Ok ? Good : Failed], 2);
    SetErrandResult(Ok ? 1 : 0);
  };
  switch (kind) {
    case 1:
      if (result == 1) {
        const int32_t money = r.Count32();
        // The old balance has to be read before the next line overwrites it, or the gain would be
        // 0. With 300 before and 450 in the message the notice says 150. The 64-bit subtraction
        // cannot overflow.
        const int64_t gained = static_cast<int64_t>(money) - GetCurQPetMoney();
        if (vr_Role1) vr_Role1->SetCurQPetMoney(money);
        // The money was already read above, so only item entries are left: the sold items, which
        // leave both bags.
        ErrandMoneyAndItems(r, false, RemovePetCarriedItem);
        vd::RaiseNotice(texts[1] + std::to_string(gained) + GBK("元。"), 2);
        SetErrandResult(1);
      } else {
        finish(1, 2, false);
      }
      break;
    case 2:
      // Items and money are read only on success; the notice and the flag follow either way.
      if (result == 1) ErrandMoneyAndItems(r, true, AddPetCarriedItem);
      finish(4, 5, result == 1);
      break;
    case 3:
      if (result == 1) ErrandMoneyAndItems(r, true, RemovePetCarriedItem);
      finish(7, 8, result == 1);
      break;
    case 4:
      // Here the entry's last byte is the item's new state, so the items stay and only that byte
      // changes.
      if (result == 1) ErrandMoneyAndItems(r, true, SetPetCarriedItemState);
      finish(10, 11, result == 1);
      break;
    case 5:
      if (result == 1) ErrandMoneyAndItems(r, false, RemovePetCarriedItem);
      finish(13, 14, result == 1);
      break;
    case 6:
      SearchResult(r, result);
      break;
    case 99:
      // Coming back from play has no notice of its own and counts as a success.
      SetErrandResult(1);
      break;
    default:
      break;
  }
  // Reached for every kind, unknown ones included, because SearchResult's early returns only come
  // back to this function. The own pet is then free of errand and play marks.
  ClearErrandFlags();
}

void HandlePetMoney(Tvr_StageCtrl&, const std::string& Body) {
  TPayloadReader r(Body);
  const int32_t ownMoney = r.Count32();
  const int32_t petMoney = r.Count32();
  if (vr_Role1) {
    // Both amounts are new balances that replace the old ones, so handling the message twice gives
    // the same result.
    vr_Role1->SetAttribute(60, ownMoney);
    vr_Role1->SetCurQPetMoney(petMoney);
  }
  // The amounts are stored in any case; only the notice depends on the bank form being there.
  if (vr_PetBankForm) vd::RaiseNotice(GBK("宠物金额存取成功"), 2);
}

void HandleManPetAway(Tvr_StageCtrl&, const std::string& Body) {
  using namespace pet_errand_msgs;
  // The own pet that went out to play says so once, whoever the message
  // names.
  if (Tqe_Pet* own = OwnPet()) {
    bool onErrand = false;
    // One errand flag that is set is enough to hold back the play notice.
    for (uint8_t f : own->FActivity) onErrand = onErrand || f != 0;
    if (!onErrand && own->FPlayFlags[0] != 0) {
      vd::RaiseNotice(GBK("Q宝出去游玩了......."), 0);
      own->FPlayFlags[1] = 1;
    }
  }
  TPayloadReader r(Body);
  const int32_t id = r.Int32();
  const uint16_t value = r.UInt16();
  Tvr_Man* man = ManWithPet(id);
  if (!man) return;
  // Value 0 gives the pet up altogether. Any other value only marks it away and keeps the object,
  // so HandleManPetBack can bring it back.
  if (value == 0)
    FreeManQPet(*man);
  else
    man->FPet->FAway = 1;
}

void HandleManPetBack(Tvr_StageCtrl&, const std::string& Body) {
  TPayloadReader r(Body);
  const int32_t id = r.Int32();
  const uint16_t value = r.UInt16();
  Tvr_Man* man = pet_errand_msgs::ManWithPet(id);
  if (!man) return;
  if (value == 0) {
    FreeManQPet(*man);
    // The pet has just been given up, so the lines below must not reach through FPet.
    return;
  }
  man->FPet->FAway = 0;
  man->FPet->FNeedsPlacing = 1;
}

void HandleManPetActivity(Tvr_StageCtrl&, const std::string& Body) {
  TPayloadReader r(Body);
  const int32_t id = r.Int32();
  const uint8_t mode = r.Byte();
  // Only mode 1 carries a kind byte; for other modes nothing is read after the mode.
  const uint8_t kind = mode == 1 ? r.Byte() : 0;
  Tvr_Man* man = pet_errand_msgs::ManWithPet(id);
  if (!man) return;
  Tqe_Pet& pet = *man->FPet;
  // Mode 1 sends the pet off with its activity marked and mode 2 brings it back; other modes
  // change nothing.
  if (mode == 1) {
    pet.FAway = 1;
    pet.FGone = 1;
    pet_errand_msgs::MarkActivity(pet, kind);
  } else if (mode == 2) {
    pet.FAway = 0;
    pet.FGone = 0;
  }
}

void HandlePetTrainingStart(Tvr_StageCtrl&, const std::string&) {
  // Sets the same flag as MarkActivity does for kinds from 100 up; HandlePetTrainingResult clears
  // it. The body is not read.
  if (Tqe_Pet* pet = pet_errand_msgs::OwnPet()) pet->FHidden = 1;
}

void HandlePetVisit(Tvr_StageCtrl&, const std::string& Body) {
  TPayloadReader r(Body);
  const int32_t id = r.Int32();
  const uint8_t kind = r.Byte();
  if (Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr) own->FFaceFxStart = 1;
  std::string text = pet_errand_msgs::PlayerName(id);
  // Kinds 1 and 2 take texts 0 and 1; with another kind the notice is the name alone.
  if (kind == 1 || kind == 2) text += PetVisitTexts()[kind - 1u];
  vd::RaiseNotice(text, 0);
  vd::RaiseNotice(text, 0);
}

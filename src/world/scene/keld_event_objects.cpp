// What the event pack does with the map objects: the area queries of the
// per-frame update, the NPC and creature lists, and the NPCs the server adds.
#include <algorithm>

#include "base/file_log.h"
#include "world/own/role.h"
#include "world/people/npc_manager.h"
#include "world/scene/keld_draw.h"
#include "world/scene/keld_event_pack.h"
#include "world/scene/keld_obj_array.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/scene_handle.h"

namespace keld_event_objects_detail {

// The event of a number when the loaded table holds it.
const TKeld_Event* LoadedEvent(const TKeld_EventPack& Pack, int32_t Number) {
  return Number >= 0 && Number < Pack.EventTable.Count ? Pack.EventTable.At(Number) : nullptr;
}
const TKeld_Effect* LoadedEffect(const TKeld_EventPack& Pack, int32_t Number) {
  return Number >= 0 && Number < Pack.EffectTable.Count ? Pack.EffectTable.At(Number) : nullptr;
}

// Whether the trigger areas are tested at T: only where the own man could
// stand (sea blocks aboard a ship on the sea maps, walk blocks otherwise).
bool TriggerTestApplies(const TKeld_EventPack& Pack, int32_t TX, int32_t TY) {
  if (Pack.SceneCells) return vr_SceneHandle && !vr_SceneHandle->IsBlocked(TY / 20, TX / 20);
  if (!vr_KeldDraw) return false;
  const bool atSea = vr_SceneCtrl && vr_SceneCtrl->FMapId / 100 == 98 && vr_Role1 && vr_Role1->FShip != 0;
  if (atSea) return !vr_KeldDraw->IsSeaBlocked(TX, TY);
  return !vr_KeldDraw->IsBlocked(TX / 16, TY / 16);
}

// The server's object message, consumed from the front; false when it ends
// early.
class TObjectMessageReader {
 public:
  explicit TObjectMessageReader(const std::string& Text) : text_(Text) {}
  bool Byte(uint8_t& Out) {
    if (pos_ >= text_.size()) return false;
    Out = static_cast<uint8_t>(text_[pos_++]);
    return true;
  }
  bool Word(uint16_t& Out) {
    if (text_.size() - pos_ < 2) return false;
    Out = TKeld_EventPack::DecodeId(std::string_view(text_).substr(pos_, 2));
    pos_ += 2;
    return true;
  }
  bool Bytes(size_t N, std::string& Out) {
    if (text_.size() - pos_ < N) return false;
    Out = text_.substr(pos_, N);
    pos_ += N;
    return true;
  }

 private:
  const std::string& text_;
  size_t pos_ = 0;
};

}  // namespace keld_event_objects_detail

bool TKeld_EventPack::ObjectMeetsRequirements(uint16_t Slot) const {
  TKeld_Object* o = Keld_ObjArray ? Keld_ObjArray->At(Slot) : nullptr;
  return o && o->MeetsRequirements();
}

int32_t TKeld_EventPack::ObjectsAt(int32_t PX, int32_t PY, int32_t TX, int32_t TY, std::vector<int32_t>& L) const {
  int32_t r = -1;
  if (!Keld_ObjArray) return r;
  const std::vector<TKeld_Object>& objects = Keld_ObjArray->Objects;
  // The trigger areas under T first, then the areas around P: on the house
  // maps a door area marks its house as pointed at, and the door the own man
  // stands in is the one that stays marked.
  if (keld_event_objects_detail::TriggerTestApplies(*this, TX, TY))
    for (const TKeld_Object& o : objects)
      if (o.RecordId != -1 && o.objType == 0 && o.Contains(TX, TY)) r = 1;
  for (size_t i = 0; i < objects.size(); ++i) {
    const TKeld_Object& o = objects[i];
    if (o.RecordId != -1 && o.Contains(PX, PY)) L.push_back(static_cast<int32_t>(i));
  }
  return r;
}

bool TKeld_EventPack::AddToObjectLists(int32_t Slot, int32_t& A, int32_t& B, int32_t& NpcCountOut,
                                       int32_t& HunterCountOut) {
  using namespace keld_event_objects_detail;
  const TKeld_Object* o = Keld_ObjArray ? Keld_ObjArray->At(Slot) : nullptr;
  if (!o || o->RecordId == -1) return true;
  if (o->objType == 2) {
    if (A < 0 || A >= kNpcListSize) return false;
    NpcListEntry& e = NpcList[static_cast<size_t>(A)];
    e = NpcListEntry{};
    e.Slot = static_cast<uint16_t>(Slot);
    e.RecordId = static_cast<uint16_t>(o->RecordId);
    e.Name = o->Name.substr(0, 20);
    e.X = o->X;
    e.Y = o->Y;
    e.Attr1 = o->Attr1;
    e.Flag = o->Flag && o->X != -1 ? 1 : 0;
    e.Attr2 = o->X == -1 ? 0 : o->Attr2;
    e.X2 = o->X2;
    e.Y2 = o->Y2;
    e.Bytes1 = o->Bytes1;
    e.Bytes2 = o->Bytes2;
    // A plain talk as the first event gives the NPC its values.
    const TKeld_Event* first = o->Events.empty() ? nullptr : LoadedEvent(*this, o->Events.front());
    if (first && first->Status == 0 && first->Conditions.empty() && first->Effects.size() == 1) {
      const TKeld_Effect* talk = LoadedEffect(*this, first->Effects.front());
      if (talk && talk->Kind == 1)
        for (size_t i = 0; i < 9 && i < talk->Texts.size(); ++i)
          if (talk->Texts[i] >= 0) e.Values[i] = talk->Texts[i];
    }
    ++A;
    if (A >= kNpcListSize) return false;
    NpcCountOut = A;
  }
  if (o->objType == 3) {
    if (B < 0 || B >= kHunterListSize) return false;
    HunterListEntry& h = HunterList[static_cast<size_t>(B)];
    h = HunterListEntry{};
    h.Slot = static_cast<uint16_t>(Slot);
    h.RecordId = static_cast<uint16_t>(o->RecordId);
    h.Name = o->Name.substr(0, 20);
    h.X = o->X;
    h.Y = o->Y;
    h.Attr1 = o->Attr1;
    h.Flag = o->Flag ? 1 : 0;
    h.Bytes1 = o->Bytes1;
    h.Bytes2 = o->Bytes2;
    ++B;
    if (B >= kHunterListSize) return false;
    HunterCountOut = B;
  }
  return true;
}

void TKeld_EventPack::BuildObjectLists() {
  std::fill(NpcList.begin(), NpcList.end(), NpcListEntry{});
  int32_t a = 0, b = 0, npcs = 0, hunters = 0;
  for (int32_t s = 0; s < TKeld_objArray::kSlots; ++s)
    if (!AddToObjectLists(s, a, b, npcs, hunters)) break;
  NpcCount = npcs;
  HunterCount = hunters;
}

void TKeld_EventPack::HandleObjectMessage(int32_t Kind, const std::string& Payload) {
  if (Kind != 41 || !Keld_ObjArray) return;
  keld_event_objects_detail::TObjectMessageReader in(Payload);
  uint8_t subCode = 0, attr1 = 0, nameLength = 0, eventCount = 0;
  uint16_t skipped = 0, recordId = 0, x = 0, y = 0, slot = 0;
  std::string name;
  bool ok = in.Byte(subCode) && in.Word(skipped) && in.Word(recordId) && in.Word(x) && in.Word(y) && in.Byte(attr1) &&
            in.Word(slot) && in.Byte(nameLength) && in.Bytes(nameLength, name) && in.Byte(eventCount);
  std::vector<int32_t> events;
  for (uint8_t i = 0; ok && i < eventCount; ++i) {
    uint16_t e = 0;
    ok = in.Word(e);
    events.push_back(e);
  }
  if (!ok) {
    WriteErrorLog("server NPC object: the message ends early; nothing added");
    return;
  }
  TKeld_Object& spare = Keld_ObjArray->Spare;
  spare.objType = 2;
  spare.RecordId = recordId;
  spare.X = x;
  spare.Y = y;
  spare.Attr1 = attr1;
  spare.Slot = slot;
  spare.Name = name.substr(0, 20);
  spare.Events = std::move(events);
  AddServerNpc();
}

void TKeld_EventPack::AddServerNpc() {
  if (!Keld_ObjArray) return;
  TKeld_objArray& objects = *Keld_ObjArray;
  const int32_t s = objects.FindFreeSlot();
  if (s < 0 || objects.Count + 1 > TKeld_objArray::kSlots) {
    WriteErrorLog("server NPC object: no free object slot");
    return;
  }
  // The NPC list has entries for slots up to 800 only.
  if (s >= kNpcListSize) {
    WriteErrorLog("server NPC object: free slot " + std::to_string(s) + " has no NPC-list entry");
    return;
  }
  objects.Spare.Slot = s;
  TKeld_Object& o = objects.Objects[static_cast<size_t>(s)];
  // The slot's NPC-list values are not the new NPC's: it starts from the
  // defaults.
  const TKeld_Object defaults;
  o.X2 = defaults.X2;
  o.Y2 = defaults.Y2;
  o.Bytes1 = defaults.Bytes1;
  o.Bytes2 = defaults.Bytes2;
  o.CopyFrom(objects.Spare);
  ++objects.Count;
  int32_t a = s, b = s, hunters = HunterCount;
  AddToObjectLists(s, a, b, objects.Count, hunters);
  if (vr_NPCManager) vr_NPCManager->AddMapNpc(s);
}

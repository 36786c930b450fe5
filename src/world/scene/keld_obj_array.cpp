// The map objects: loading a map's list, the slots, and the area tests.
#include "world/scene/keld_obj_array.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "base/file_log.h"
#include "base/message_sink.h"
#include "features/housing/home_handle.h"
#include "platform/range_error.h"
#include "resources/lzss.h"
#include "resources/mrg_file.h"
#include "world/own/role.h"
#include "world/people/man_manager.h"
#include "world/scene/keld_event_pack.h"

TKeld_objArray* Keld_ObjArray = nullptr;

namespace keld_obj_detail {

// The list ends inside a record.
struct TObjListEnds {};

// A little-endian cursor over the unpacked list. Each typed read goes through Read, so running out
// of bytes at any field surfaces as TObjListEnds and is handled once, in ReadObjectList.
class TObjListReader {
 public:
  TObjListReader(const uint8_t* Data, size_t Length) : data_(Data), length_(Length) {}
  void Read(void* Out, size_t Count) {
    // pos_ never passes length_, so the subtraction cannot wrap, while pos_ + Count could for a
    // huge Count.
    if (Count > length_ - pos_) throw TObjListEnds{};
    std::memcpy(Out, data_ + pos_, Count);
    pos_ += Count;
  }
  uint8_t U8() {
    uint8_t v;
    Read(&v, 1);
    return v;
  }
  uint16_t U16() {
    uint8_t b[2];
    Read(b, 2);
    return static_cast<uint16_t>(b[0] | b[1] << 8);
  }
  uint32_t U32() {
    uint8_t b[4];
    Read(b, 4);
    return uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
  }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  size_t Left() const { return length_ - pos_; }

 private:
  const uint8_t* data_;
  size_t length_;
  size_t pos_ = 0;
};

// The own man's state the area tests share: the pair ring worn in
// equipment slot 7 forbids dealing with objects, and so does a travel show.
bool OwnManAway() {
  if (vr_Role1 && (vr_Role1->FEquip[7].ItemId == 23045 || vr_Role1->FEquip[7].ItemId == 23046)) return true;
  const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  return own && own->FArtKind != 0;
}

}  // namespace keld_obj_detail

std::string MapEntryName(int32_t MapId) {
  std::string name = std::to_string(MapId);
  if (name.size() < 4) name.insert(0, 4 - name.size(), '0');
  return name;
}

// -- TKeld_Object ---------------------------------------------------------------

bool TKeld_Object::Contains(int32_t PX, int32_t PY) const {
  if (X == -1) return false;
  const bool cells = Keld_Event && Keld_Event->SceneCells;
  const int64_t s = cells ? 20 : 48;
  if (objType == 0) {
    // Widened to 64 bits because X and Y come unchecked from the map list and the product with 20
    // or 48 could overflow 32 bits.
    const int64_t dx = int64_t{PX} - int64_t{X} * s;
    const int64_t dy = int64_t{PY} - int64_t{Y} * s;
    // The far edges are outside: with X 10 in 20-pixel cells and Width 40, PX 200 to 239 match and
    // 240 does not.
    if (!(dx >= 0 && dx < Width && dy >= 0 && dy < Height)) return false;
    const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
    const int32_t group = own ? own->NowMap / 1000 : 0;
    // On house maps an area leading into a house is closed while the house
    // is; an area without events has no house to look at.
    if (!cells || (group != 21 && group != 22) || Events.empty()) return true;
    const int32_t h = Keld_Event->EventTable.FirstEffectMap(Events.front());
    if (vr_HomeHandle) {
      // The hit test also records the hovered door, and does so before the house check, so the map
      // number is stored even when the area turns out to be closed.
      vr_HomeHandle->FDoorHover = true;
      vr_HomeHandle->FHoverMap = static_cast<int16_t>(h);
    }
    // Targets 23000 to 24999 need a built house unless the number ends in 00: 23105 is checked,
    // 23100 is not. With no home handle, a checked area counts as closed.
    if (h % 100 != 0 && h >= 23000 && h <= 24999 &&
        !(vr_HomeHandle && vr_HomeHandle->HouseBuilt(static_cast<uint16_t>(h))))
      return false;
    return true;
  }
  if (keld_obj_detail::OwnManAway()) return false;
  const int64_t dx = std::llabs(int64_t{PX} - int64_t{X} * s);
  const int64_t dy = std::llabs(int64_t{PY} - int64_t{Y} * s);
  // The half size is an integer and the compare is strict: Width 48 accepts distances up to 23 on
  // either side, and a Width of 0 or 1 never matches.
  return dx < Width / 2 && dy < Height / 2;
}

bool TKeld_Object::RunEvents(TKeld_EventSource Source) {
  if (!Keld_Event) return false;
  TKeld_EventPack& pack = *Keld_Event;
  pack.ObjectEvents = Events;
  // The copy is walked: an event may reload the map and this object with it.
  const std::vector<int32_t> events = pack.ObjectEvents;
  for (size_t i = 0; i < events.size(); ++i) {
    // Set before the call, so that the pack's ObjectEventPos and ObjectEvents name the current
    // event while it runs.
    pack.ObjectEventPos = static_cast<int32_t>(i);
    if (pack.Happen1(events[i], Source) || pack.Happened) return true;
  }
  return false;
}

bool TKeld_Object::MeetsRequirements() const {
  const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  const int32_t id = own ? own->FId : 0;
  // With no own man the id is 0 and passes this test; the refusal covers 90 to 400, both ends
  // included.
  if (id >= 90 && id <= 400) return false;
  if (keld_obj_detail::OwnManAway()) return false;
  // Code 0 means no requirement. A set code without an own role fails, so missing data denies the
  // interaction instead of allowing it.
  if (Req1Code != 0 && !(vr_Role1 && vr_Role1->TestAttribute(Req1Code, Req1Mode, Req1Value))) return false;
  if (Req2Code != 0 && !(vr_Role1 && vr_Role1->TestAttribute(Req2Code, Req2Mode, Req2Value))) return false;
  return true;
}

void TKeld_Object::CopyFrom(const TKeld_Object& Other) {
  if (&Other == this) return;
  X = Other.X;
  Y = Other.Y;
  Attr1 = Other.Attr1;
  RecordId = Other.RecordId;
  Name = Other.Name;
  // The slot number is copied too, so the target carries Other's number until someone sets its
  // own.
  Slot = Other.Slot;
  Extra1 = Other.Extra1;
  objType = Other.objType;
  Width = Other.Width;
  Height = Other.Height;
  Attr2 = Other.Attr2;
  Flag = Other.Flag;
  Req1Code = Other.Req1Code;
  Req1Mode = Other.Req1Mode;
  Req1Value = Other.Req1Value;
  Req2Code = Other.Req2Code;
  Req2Mode = Other.Req2Mode;
  Req2Value = Other.Req2Value;
  Events = Other.Events;
}

// -- TKeld_objArray -----------------------------------------------------------

TKeld_objArray::TKeld_objArray(bool MakeEventPack) : Objects(static_cast<size_t>(kSlots)) {
  if (MakeEventPack) {
    FOwnPack = std::make_unique<TKeld_EventPack>();
    Keld_Event = FOwnPack.get();
  }
  Archive2 = Tvr_MrgFile::OpenOrEmpty("pic\\NpcMrg2.mrg");
  Archive3 = Tvr_MrgFile::OpenOrEmpty("pic\\NpcMrg3.mrg");
  Keld_ObjArray = this;
}

TKeld_objArray::~TKeld_objArray() {
  if (Keld_ObjArray == this) Keld_ObjArray = nullptr;
  // The global is cleared only while it still points at this array's own pack; a pack put there by
  // someone else stays in place.
  if (FOwnPack && Keld_Event == FOwnPack.get()) Keld_Event = nullptr;
}

void TKeld_objArray::ClearSlot(int32_t Slot) {
  TKeld_Object* o = At(Slot);
  if (!o) return;
  // This value is what FindFreeSlot searches for.
  o->RecordId = -1;
  o->Name.clear();
  o->X = 0;
  o->Y = 0;
  o->Attr1 = 0;
  o->objType = 0;
  o->Slot = 0;
  o->Req1Code = o->Req1Mode = 0;
  o->Req1Value = 0;
  o->Req2Code = o->Req2Mode = 0;
  o->Req2Value = 0;
  o->Events.clear();
  // Count falls on each call for a valid slot, whether or not it held an object; ClearAll and
  // ReadObjectList correct it afterwards.
  --Count;
}

void TKeld_objArray::ClearAll() {
  for (int32_t i = 0; i < kSlots; ++i) ClearSlot(i);
  Count = 0;
}

int32_t TKeld_objArray::FindFreeSlot() const {
  for (int32_t i = 0; i < kSlots; ++i)
    if (Objects[static_cast<size_t>(i)].RecordId == -1) return i;
  return -1;
}

// The list is a 30-byte header with a length-prefixed string, a 32-bit record count, then records
// that each start with their slot number. Nothing is tagged, so the fields must be read in exactly
// this order; one skipped field shifts all that follow.
bool TKeld_objArray::ReadObjectList(const std::vector<uint8_t>& Data, const std::string& Name) {
  using keld_obj_detail::TObjListReader;
  TObjListReader in(Data.data(), Data.size());
  TKeld_EventPack* pack = Keld_Event;
  int32_t reading = -1;  // the slot of the record being read
  try {
    uint8_t header[30];
    in.Read(header, sizeof header);
    // Only the last three characters of the header's string tell the unit.
    const size_t len = std::min<size_t>(header[0], 29);
    const std::string text(reinterpret_cast<const char*>(header + 1), len);
    const std::string tail = text.size() >= 3 ? text.substr(text.size() - 3) : text;
    // Only the exact endings "Map" and "map" select 48-pixel tiles; anything else, such as "MAP"
    // or an empty string, selects 20-pixel cells. Contains depends on this flag.
    if (pack) pack->SceneCells = !(tail == "Map" || tail == "map");
    const uint32_t n = in.U32();
    Count = static_cast<int32_t>(std::min<uint32_t>(n, INT32_MAX));
    for (uint32_t r = 0; r < n; ++r) {
      const int32_t slot = in.U16();
      if (slot >= kSlots) {
        WriteErrorLog("map objects " + Name + ": record " + std::to_string(r) + " names slot " + std::to_string(slot) +
                      "; the list ends there");
        return false;
      }
      TKeld_Object& o = Objects[static_cast<size_t>(slot)];
      // Set only after the slot passed its range check, so the handler below can clear it without
      // a further test. If the data ends in the slot number itself, no slot is cleared.
      reading = slot;
      o.Slot = slot;
      o.X = in.I32();
      o.Y = in.I32();
      o.Attr1 = in.U8();
      // Read as unsigned, so 65535 stays 65535 and a loaded object can never look like a free
      // slot.
      o.RecordId = in.U16();
      uint8_t name[20];
      in.Read(name, sizeof name);
      o.Name.assign(reinterpret_cast<const char*>(name + 1), std::min<size_t>(name[0], 19));
      o.Extra1 = in.U16();
      o.objType = in.U8();
      o.Width = in.I32();
      o.Height = in.I32();
      o.Attr2 = in.U8();
      o.X2 = in.I32();
      o.Y2 = in.I32();
      o.Chance = in.U8();
      o.Extra2 = in.I32();
      in.Read(o.Bytes1.data(), o.Bytes1.size());
      in.Read(o.Bytes2.data(), o.Bytes2.size());
      o.Flag = in.U8() == 1;
      const uint32_t e = in.U32();
      // Tested before the resize, so a damaged count cannot ask for a huge allocation. The product
      // is 64-bit because 0x40000000 times 4 would wrap to 0 in 32 bits.
      if (uint64_t{e} * 4 > in.Left()) throw keld_obj_detail::TObjListEnds{};
      o.Events.resize(e);
      for (int32_t& v : o.Events) v = in.I32();
      // Only roaming creatures store these twelve bytes; reading them for another kind would eat
      // into the next record.
      if (o.objType == 3) {
        o.Req1Code = in.U8();
        o.Req1Mode = in.U8();
        o.Req1Value = in.I32();
        o.Req2Code = in.U8();
        o.Req2Mode = in.U8();
        o.Req2Value = in.I32();
      }
      reading = -1;
    }
  } catch (const keld_obj_detail::TObjListEnds&) {
    // A half-read object is no object: its slot is left free (the count
    // stays as the list stated it).
    if (reading >= 0) {
      ClearSlot(reading);
      ++Count;
    }
    WriteErrorLog("map objects " + Name + ": the list ends inside a record; the objects before it are kept");
    return false;
  }
  return true;
}

// Empties the slots and the event pack first, then finds the entry, unpacks it, reads the objects
// and last the events of the same name.
void TKeld_objArray::LoadMap(int32_t MapId) {
  const std::string name = MapEntryName(MapId);
  ClearAll();
  TKeld_EventPack* pack = Keld_Event;
  if (pack) pack->Reset();

  Tvr_MrgFile* archive = nullptr;
  int32_t index = -1;
  // The first archive that has the entry wins, so one in Archive3 hides its namesake in Archive2.
  for (Tvr_MrgFile* a : {Archive3.get(), Archive2.get()}) {
    index = a ? a->IndexOf(name) : -1;
    if (index >= 0) {
      archive = a;
      break;
    }
  }
  std::vector<uint8_t> packed;
  bool read = false;
  if (archive) {
    try {
      packed = archive->ReadEntryBytes(index);
      read = true;
    } catch (const vd::RangeError& e) {
      // A failed read is logged and then treated like a map without a list.
      WriteErrorLog("map objects " + name + ": " + e.what());
    }
  }
  if (!read) {
    // No list: nothing of the previous map stays behind, neither its events
    // nor its NPCs and creatures.
    if (pack) {
      pack->EventTable.Count = 0;
      pack->ConditionTable.Count = 0;
      pack->EffectTable.Count = 0;
      pack->NpcCount = 0;
      pack->HunterCount = 0;
    }
    return;
  }
  const auto len = static_cast<int32_t>(std::min<size_t>(packed.size(), INT32_MAX));
  const int32_t size = LzssUnpackedSize(packed.data(), len);
  // Never more room than the stream can fill, whatever the header says.
  const int64_t bound = std::min<int64_t>(int64_t{len} * 9 + 32, INT32_MAX);
  // A 100-byte entry gets at most 100 * 9 + 32 = 932 bytes, even if its header claims 5000; a size
  // of 0 or less falls back to that bound.
  const auto room = static_cast<int32_t>(size <= 0 ? bound : std::min<int64_t>(size, bound));
  std::vector<uint8_t> data(static_cast<size_t>(room));
  const int32_t produced = LzssDecode(len, packed.data(), data.data(), room);
  // A mismatch is only reported. What was decoded is still parsed, since ReadObjectList copes with
  // a list that ends early.
  if (produced != size) ShowDisplayMessage("NpC express error");
  // A negative result becomes an empty list, which ReadObjectList rejects at the header.
  data.resize(static_cast<size_t>(std::clamp(produced, 0, room)));
  ReadObjectList(data, name);
  // Runs even when the object list ended early, because the objects read before that point stay
  // and refer to these events.
  if (pack) pack->LoadEvents(name);
}

#pragma once
// The objects of the current map: trigger areas, encounter areas, NPCs and
// roaming creatures, each with an area and the events it runs.
//
// Every map's list lives in pic\NpcMrg3.mrg or pic\NpcMrg2.mrg (an LZSS entry
// named by the map number padded to four digits). The objects are kept in
// 3200 numbered slots, made once with the array and reused for every map. One
// array exists for the game stage (Keld_ObjArray); it makes the event pack
// (Keld_Event) that holds the map's events. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "world/scene/keld_event_source.h"

class TKeld_EventPack;
class Tvr_MrgFile;

class TKeld_Object {
 public:
  // True when the pixel point lies in the object's area: the box with its
  // top-left corner at the position for a trigger area (kind 0), a box
  // centred on it for the other kinds. Never for an object not placed (X -1).
  bool Contains(int32_t PX, int32_t PY) const;
  // Runs the object's events in order until one runs; the effects are queued
  // with Source.
  bool RunEvents(TKeld_EventSource Source);
  // May the own character deal with this roaming creature now.
  bool MeetsRequirements() const;
  // Copies the identity, area, flag, requirements and events of Other; the
  // NPC-list values (X2, Y2, Bytes1, Bytes2), Chance and Extra2 stay.
  void CopyFrom(const TKeld_Object& Other);

  // Column and row in map units (48-pixel tiles outdoors, 20-pixel cells in
  // scenes); X -1 = not placed.
  int32_t X = 0;
  int32_t Y = 0;
  uint8_t Attr1 = 1;
  // The NPC-table kind of an NPC or creature object; -1 marks a free slot.
  int32_t RecordId = -1;
  std::string Name;   // GBK, at most 20 bytes
  int32_t Slot = -1;  // the object's own slot number
  int32_t Extra1 = -1;
  // 0 trigger area, 1 encounter area, 2 NPC, 3 roaming creature.
  uint8_t objType = 0;
  int32_t Width = 0;  // area size in pixels
  int32_t Height = 0;
  uint8_t Attr2 = 0;
  int32_t X2 = 0, Y2 = 0;
  std::array<uint8_t, 5> Bytes1{255, 255, 255, 255, 255};
  std::array<uint8_t, 5> Bytes2{255, 255, 255, 255, 255};
  std::vector<int32_t> Events;  // event numbers, tried in list order
  bool Flag = false;
  uint8_t Chance = 0;  // percent, the encounter roll of an encounter area
  int32_t Extra2 = -1;
  // A creature's interaction requirements: attribute code (0 none), mode and
  // value of the own character's attribute test.
  uint8_t Req1Code = 0, Req1Mode = 0;
  int32_t Req1Value = 0;
  uint8_t Req2Code = 0, Req2Mode = 0;
  int32_t Req2Value = 0;
};

class TKeld_objArray {
 public:
  static constexpr int32_t kSlots = 3200;

  // Makes the event pack into Keld_Event (unless MakeEventPack is false: the
  // array then works with the pack already there), opens both archives and
  // makes the slots; the array becomes Keld_ObjArray.
  explicit TKeld_objArray(bool MakeEventPack = true);
  ~TKeld_objArray();
  TKeld_objArray(const TKeld_objArray&) = delete;
  TKeld_objArray& operator=(const TKeld_objArray&) = delete;

  // Replaces the objects with map MapId's list and loads the map's events. A
  // map without a list keeps no objects, events, NPCs or creatures.
  void LoadMap(int32_t MapId);
  // Clears every slot and sets Count to 0.
  void ClearAll();
  // Frees one slot (its NPC-list values stay) and lowers Count.
  void ClearSlot(int32_t Slot);
  // The lowest free slot, -1 when all are used.
  int32_t FindFreeSlot() const;
  // The object of a slot, nullptr outside 0..3199.
  TKeld_Object* At(int32_t Slot) { return Slot >= 0 && Slot < kSlots ? &Objects[static_cast<size_t>(Slot)] : nullptr; }

  // -- Fields, in the order of the array's record ------------------------------
  int32_t Count = 0;                      // objects read from the map's list (and added by the server)
  std::unique_ptr<Tvr_MrgFile> Archive2;  // pic\NpcMrg2.mrg
  std::unique_ptr<Tvr_MrgFile> Archive3;  // pic\NpcMrg3.mrg, searched first
  std::vector<TKeld_Object> Objects;      // kSlots
  // Filled by the server's object message before it is copied into a slot.
  TKeld_Object Spare;

 private:
  // Reads the unpacked list; false when it ended early or named a slot
  // outside the array (the objects read before stay).
  bool ReadObjectList(const std::vector<uint8_t>& Data, const std::string& Name);

  std::unique_ptr<TKeld_EventPack> FOwnPack;
};

// The map objects; none before the world is built.
extern TKeld_objArray* Keld_ObjArray;

// The entry name of a map's object and event lists: the number in decimal,
// padded with "0" to at least four digits.
std::string MapEntryName(int32_t MapId);

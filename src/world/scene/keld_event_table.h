#pragma once
// The event and condition records of a map and the three tables that hold
// the current map's events, conditions and effects. Records are made once,
// with the event pack, and reused for every map.
#include <array>
#include <cstdint>
#include <vector>

#include "world/scene/keld_effect.h"

class TKeld_Event {
 public:
  // Empty lists, Status 1.
  void Clear();

  std::vector<int32_t> Conditions;  // condition numbers, all of which must pass
  uint8_t Status = 1;               // 1 the event may run, 0 disabled
  std::array<uint8_t, 20> Reserved{};
  std::vector<int32_t> Effects;  // effect numbers, carried out in list order
};

class TKeld_Condition {
 public:
  // The defaults with the lists emptied; Value1, Value3 and Value5 keep their
  // values.
  void Clear();

  uint8_t Param = 0;
  uint8_t Kind = 0;
  std::array<uint8_t, 5> Lower{255, 255, 255, 255, 255};  // kind 6; 255 = no bound
  std::array<uint8_t, 5> Upper{255, 255, 255, 255, 255};
  std::array<int16_t, 9> States{};  // kind 5, in stored order
  // Kind-dependent values; kind 7 stores the six as one 24-byte block.
  int32_t Value0 = -1, Value1 = 0, Value2 = -1, Value3 = 0, Value4 = -1, Value5 = 0;
  std::vector<CodeValue> ItemList;    // item id, count
  std::vector<CodeValue> AttrList;    // attribute code, value
  std::vector<CodeValue2> SkillList;  // skill id, value, second value
};

// The shape the three tables share: Count records of Items in use, numbered
// from 0, and a spare record that is never indexed.
template <class TRecord, int32_t Size>
class TKeld_RecordTable {
 public:
  static constexpr int32_t kSize = Size;

  TKeld_RecordTable() : Items(static_cast<size_t>(Size)) {}
  // Clears records 0..Count-1.
  void ClearAll() {
    const int32_t used = Count < 0 ? 0 : (Count > Size ? Size : Count);
    for (int32_t i = 0; i < used; ++i) Items[static_cast<size_t>(i)].Clear();
  }
  // The record of a number, nullptr outside the table.
  TRecord* At(int32_t Number) { return Number >= 0 && Number < Size ? &Items[static_cast<size_t>(Number)] : nullptr; }
  const TRecord* At(int32_t Number) const {
    return Number >= 0 && Number < Size ? &Items[static_cast<size_t>(Number)] : nullptr;
  }

  int32_t Count = 0;
  std::vector<TRecord> Items;
  TRecord Spare;
};

class TKeld_ConditionTable : public TKeld_RecordTable<TKeld_Condition, 2048> {};
class TKeld_EffectTable : public TKeld_RecordTable<TKeld_Effect, 3200> {};

class TKeld_EventTable : public TKeld_RecordTable<TKeld_Event, 2048> {
 public:
  // The target map of the event's first effect when that effect is a map
  // change (kind 3); 0 otherwise, and for a number outside the table.
  int32_t FirstEffectMap(int32_t EventNumber) const;

  // The effects the event numbers point into (the pack's own table).
  const TKeld_EffectTable* EffectTable = nullptr;
};

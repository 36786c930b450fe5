#pragma once
// The own character's timed effects: up to 50 numbered slots that the server
// starts, renews and ends, counted down once a second, and the use conditions
// of an effect's item.
#include <array>
#include <cstdint>
#include <memory>

#include "data/effect_tb_manager.h"

class TEffectManager;

// The part of a slot that Clear zeroes and CopyState hands out.
struct TEffectState {
  int64_t RemainingMs = 0;
  int32_t ValueB = 0;
  int32_t ValueA = 0;
  int32_t EffectId = 0;  // 0: free slot
  uint8_t Kind = 0;
  int32_t ValueC = 0;
  int32_t ValueD = 0;
  int32_t ValueE = 0;
};

class TEffectOperator {
 public:
  // `owner` ends the effect when its time runs out; without one the global
  // manager does.
  explicit TEffectOperator(int32_t slotNo, TEffectManager* owner = nullptr) : FSlotNo(slotNo), FOwner(owner) {}

  void Clear();
  // Stores everything and marks the slot active; a null record is looked up
  // in the effect table by id.
  void Setup(int32_t id, uint8_t kind, int64_t remainingMs, int32_t a, int32_t b, int32_t c, int32_t d, int32_t e,
             const ::EffectRecord* record);
  // Takes the time off a slot that holds an effect; at 0 or less the effect ends.
  void ConsumeTime(int64_t elapsedMs);

  int32_t EffectId() const { return FState.EffectId; }
  int32_t SlotNo() const { return FSlotNo; }
  const ::EffectRecord* EffectRecord() const { return FRecord; }
  int64_t RemainingMs() const { return FState.RemainingMs; }
  bool Active() const { return FActive != 0; }
  void CopyState(TEffectState& block) const { block = FState; }

 private:
  int32_t FSlotNo;
  TEffectManager* FOwner;
  const ::EffectRecord* FRecord = nullptr;
  TEffectState FState;
  uint8_t FActive = 0;
};

class TEffectBasicManager {};

class TEffectManager : public TEffectBasicManager {
 public:
  static constexpr int32_t kSlots = 50;

  TEffectManager();

  // Renews the slot that holds id, else fills the first free slot among the
  // used ones, else takes a new slot; 0 for id 0 or when all 50 are taken.
  int32_t AddEffect(int32_t id, uint8_t kind, int64_t remainingMs, int32_t a, int32_t b, int32_t c, int32_t d,
                    int32_t e, const EffectRecord* record);
  bool RemoveEffect(int32_t id);
  TEffectOperator* FindEffect(int32_t id);
  // The first running effect of that effect kind (its record's kind).
  TEffectOperator* FindByRecordKey(int32_t key);
  int32_t Count() const { return FCount; }
  // Slots 1..50; nullptr otherwise.
  TEffectOperator* SlotAt(int32_t n);
  void ClearAll();
  // Every frame: once a second, takes 1,000 ms off every running effect.
  void Tick();

  bool CheckUseConditions(const EffectRecord* record);
  bool CheckCondition(const EffectPair& pair);
  static void ShowConditionMessage(int32_t kind, int32_t value);
  static void SetRoleEffectBits(int32_t flags, uint32_t value);
  static bool TestRoleEffectBit(int32_t flags, int32_t bit);

 private:
  std::array<std::unique_ptr<TEffectOperator>, kSlots> FSlots;
  int32_t FCount = 0;
  int64_t FLastTick = 0;  // local milliseconds
};

// The online-time counter against whole hours (48 units of 75 s per hour).
bool OnlineHoursAtLeast(int32_t hours);
bool OnlineHoursAtMost(int32_t hours);

extern TEffectManager* vr_EffectManager;

/*
 * Keeps the running effects in fixed slots and answers whether an item's use conditions hold.
 * AddEffect fills a slot through Setup, Tick takes a second off each used slot through
 * ConsumeTime, and a slot that runs out asks its owner to remove it by id. FCount is a high-water
 * mark: removing an effect leaves a hole below it for AddEffect to refill, and only ClearAll
 * lowers it. Slots borrow their records from the effect table, so that table must outlive them.
 */
#include "data/effect_manager.h"

#include <algorithm>
#include <optional>

#include "base/message_sink.h"
#include "data/data_world.h"
#include "platform/code_page.h"
#include "platform/host.h"
#include "platform/text_format.h"

TEffectManager* vr_EffectManager = nullptr;

void TEffectOperator::Clear() {
  FState = TEffectState{};
  FRecord = nullptr;
  FActive = 0;
}

void TEffectOperator::Setup(int32_t id, uint8_t kind, int64_t remainingMs, int32_t a, int32_t b, int32_t c, int32_t d,
                            int32_t e, const ::EffectRecord* record) {
  // Without a loaded table or a matching id the record stays null; the effect still runs, but
  // FindByRecordKey passes over it.
  if (!record && vr_EffectTBManager) record = vr_EffectTBManager->FindEffect(id);
  FRecord = record;
  FState.EffectId = id;
  FState.Kind = kind;
  FState.RemainingMs = remainingMs;
  FState.ValueA = a;
  FState.ValueB = b;
  FState.ValueC = c;
  FState.ValueD = d;
  FState.ValueE = e;
  FActive = 1;
}

void TEffectOperator::ConsumeTime(int64_t elapsedMs) {
  if (FState.EffectId == 0) return;
  FState.RemainingMs -= elapsedMs;
  if (FState.RemainingMs > 0) return;
  TEffectManager* owner = FOwner ? FOwner : vr_EffectManager;
  // The owner clears the slot by id. Its refusal means it holds no such effect, so this operator
  // then clears itself.
  if (owner && owner->RemoveEffect(FState.EffectId)) return;
  Clear();
}

TEffectManager::TEffectManager() {
  for (int32_t i = 0; i < kSlots; ++i) FSlots[static_cast<size_t>(i)] = std::make_unique<TEffectOperator>(i + 1, this);
  ClearAll();
}

TEffectOperator* TEffectManager::SlotAt(int32_t n) {
  if (n < 1 || n > kSlots) return nullptr;
  return FSlots[static_cast<size_t>(n - 1)].get();
}

int32_t TEffectManager::AddEffect(int32_t id, uint8_t kind, int64_t remainingMs, int32_t a, int32_t b, int32_t c,
                                  int32_t d, int32_t e, const EffectRecord* record) {
  if (id == 0) return 0;
  TEffectOperator* slot = FindEffect(id);
  if (!slot) {
    // Only slots up to FCount are searched for a hole. With slots 1 to 3 used and 2 freed, a new
    // id lands in slot 2 and FCount stays 3.
    for (int32_t n = 1; n <= FCount && !slot; ++n)
      if (SlotAt(n)->EffectId() == 0) slot = SlotAt(n);
  }
  if (!slot) {
    if (FCount >= kSlots) return 0;
    slot = SlotAt(++FCount);
  }
  // Renewal starts from a cleared slot, so the new time replaces the old remainder instead of
  // adding to it.
  slot->Clear();
  slot->Setup(id, kind, remainingMs, a, b, c, d, e, record);
  return slot->SlotNo();
}

bool TEffectManager::RemoveEffect(int32_t id) {
  TEffectOperator* slot = FindEffect(id);
  if (!slot) return false;
  slot->Clear();
  return true;
}

TEffectOperator* TEffectManager::FindEffect(int32_t id) {
  if (id == 0) return nullptr;
  for (int32_t n = 1; n <= FCount; ++n)
    if (SlotAt(n)->EffectId() == id) return SlotAt(n);
  return nullptr;
}

TEffectOperator* TEffectManager::FindByRecordKey(int32_t key) {
  if (key == 0) return nullptr;
  for (int32_t n = 1; n <= FCount; ++n) {
    TEffectOperator* s = SlotAt(n);
    if (s->EffectId() > 0 && s->EffectRecord() && s->EffectRecord()->Kind == key) return s;
  }
  return nullptr;
}

void TEffectManager::ClearAll() {
  FCount = 0;
  for (auto& s : FSlots) s->Clear();
}

void TEffectManager::Tick() {
  if (FCount == 0) return;
  int64_t now = platform::LocalNowMs();
  // Frames less than a second after the last mark take nothing off; the next mark is the current
  // time, not the old one plus 1000.
  if (now - FLastTick < 1000) {
    // A clock set back starts the second again from now; waiting for the old
    // mark would hold every effect until the clock caught up.
    if (now < FLastTick) FLastTick = now;
    return;
  }
  FLastTick = now;
  // A stalled frame loop still takes one second per tick: the server ends
  // effects itself, the local count only has to keep pace roughly.
  for (int32_t n = 1; n <= FCount; ++n) {
    TEffectOperator* s = SlotAt(n);
    if (s->EffectId() != 0) s->ConsumeTime(1000);
  }
}

bool TEffectManager::CheckUseConditions(const EffectRecord* record) {
  if (!record) return true;
  // The clamp keeps the loop inside the eight-entry pair array whatever count the record holds.
  // Only list 0, the use conditions, is tested, and the first failure stops the check, so at most
  // one message appears.
  int32_t count = std::clamp(record->PairCounts[0], 0, EffectRecord::kMaxPairs);
  for (int32_t k = 0; k < count; ++k)
    if (!CheckCondition(record->Pairs[0][static_cast<size_t>(k)])) return false;
  return true;
}

bool TEffectManager::CheckCondition(const EffectPair& pair) {
  switch (pair.NameIndex) {
    case 0:
      // Index 0 is what an unknown or missing name parses to, so such a condition refuses the use
      // without a message. Known names other than the two play-time checks pass.
      return false;
    case enCheckPlayTime:
      if (pair.Value <= 0 || OnlineHoursAtLeast(pair.Value)) return true;
      ShowConditionMessage(enCheckPlayTime, pair.Value);
      return false;
    case enCheckPlayTimeLowTo:
      if (pair.Value <= 0 || OnlineHoursAtMost(pair.Value)) return true;
      ShowConditionMessage(enCheckPlayTimeLowTo, pair.Value);
      return false;
    default:
      return true;
  }
}

void TEffectManager::ShowConditionMessage(int32_t kind, int32_t value) {
  std::string text;
  if (kind == enCheckPlayTime)
    text = value <= 0 ? GBK("上线时间不足") : vd::Format(GBK("上线时间不足，需要%d小时"), value);
  else if (kind == enCheckPlayTimeLowTo)
    text = value <= 0 ? GBK("上线时间过高") : vd::Format(GBK("上线时间高于%d小时,不可使用"), value);
  else
    return;
  vd::RaiseNotice(text, 0);
}

void TEffectManager::SetRoleEffectBits(int32_t flags, uint32_t value) {
  if (!(flags & 1)) return;
  const vd::DataWorld& world = vd::CurrentDataWorld();
  if (world.SetOwnEffectBits) world.SetOwnEffectBits(value);
}

bool TEffectManager::TestRoleEffectBit(int32_t flags, int32_t bit) {
  if (!(flags & 1)) return false;
  const std::optional<uint32_t> bits = vd::AskOwnEffectBits();
  if (!bits) return false;
  // The mask keeps the shift within 0..31, since shifting a 32-bit value by 32 or more is
  // undefined; bit 33 therefore tests bit 1.
  return ((*bits >> (static_cast<uint32_t>(bit) & 31u)) & 1u) != 0;
}

bool OnlineHoursAtLeast(int32_t hours) {
  // The product is taken in 64 bits so that large hour values cannot overflow. Two hours are 96
  // units: 95 fails here, 96 passes both this test and OnlineHoursAtMost, and 97 fails the latter.
  return static_cast<int64_t>(vd::AskOwnPlayTime()) >= static_cast<int64_t>(hours) * 48;
}

bool OnlineHoursAtMost(int32_t hours) {
  return static_cast<int64_t>(hours) * 48 >= static_cast<int64_t>(vd::AskOwnPlayTime());
}

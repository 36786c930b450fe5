// The event flags, event entries and card bit tables the server fills and
// the rest of the client tests. The server copies the tables raw, so the bit
// order below is part of the wire: number n sits in byte (n - 1) div 8 at bit
// n mod 8, which puts number 8 at bit 0 of byte 0.
#include <cstddef>
#include <cstdint>
#include <span>

#include "app/stage_ctrl.h"
#include "platform/range_error.h"

namespace {

// The byte and bit of number N in a table of Size bytes; false past the
// table. Number 0 lies before every table: a range error.
bool StageBitPlace(uint16_t N, size_t Size, size_t& Byte, uint8_t& Bit) {
  if (N == 0) throw vd::RangeError("bit number 0");
  if (N > Size * 8) return false;
  Byte = static_cast<size_t>(N - 1) / 8;
  Bit = static_cast<uint8_t>(N % 8);
  return true;
}

bool TestStageBit(std::span<const uint8_t> Table, uint16_t N) {
  size_t byte = 0;
  uint8_t bit = 0;
  if (!StageBitPlace(N, Table.size(), byte, bit)) return false;
  return (Table[byte] & Tvr_StageCtrl::BitMask(true, bit)) != 0;
}

void SetStageBit(std::span<uint8_t> Table, uint16_t N, bool On) {
  size_t byte = 0;
  uint8_t bit = 0;
  if (!StageBitPlace(N, Table.size(), byte, bit)) return;
  if (On)
    Table[byte] |= Tvr_StageCtrl::BitMask(true, bit);
  else
    Table[byte] &= Tvr_StageCtrl::BitMask(false, bit);
}

}  // namespace

uint8_t Tvr_StageCtrl::BitMask(bool On, uint8_t K) {
  const uint8_t bit = static_cast<uint8_t>(1u << (K & 7u));
  return On ? bit : static_cast<uint8_t>(255u - bit);
}

bool Tvr_StageCtrl::TestEventFlag(uint16_t N) const {
  return TestStageBit(StageEventFlagSet, N);
}

void Tvr_StageCtrl::SetEventFlag(uint16_t N, bool On) {
  SetStageBit(StageEventFlagSet, N, On);
}

Tvr_StageCtrl::TStageEventEntry Tvr_StageCtrl::GetEventEntry(uint8_t Key) const {
  for (const TStageEventEntry& e : StageEventEntries)
    if (e.Key == Key) return e;
  return {};
}

bool Tvr_StageCtrl::HasCollectionCard(uint16_t N) const {
  return TestStageBit(CollectionCardBits, N);
}

void Tvr_StageCtrl::SetCollectionCard(uint16_t N, bool On) {
  SetStageBit(CollectionCardBits, N, On);
}

bool Tvr_StageCtrl::IsCardSetRewarded(uint16_t N) const {
  return TestStageBit(CardSetRewardBits, N);
}

void Tvr_StageCtrl::SetCardSetRewarded(uint16_t N, bool On) {
  SetStageBit(CardSetRewardBits, N, On);
}

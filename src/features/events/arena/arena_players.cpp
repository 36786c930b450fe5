/*
 * Converts a player record to and from its packed 298-byte little-endian form, guards access to
 * the fourteen shared records, and sorts map ids into arena sets. ToBytes and FromBytes walk the
 * fields in one fixed order through a writer and a reader that each keep their own position.
 * WriteBlock relies on that pair to patch raw bytes into a record, so both walks must change
 * together and stay in step with the block offsets in the header. The slot accessors take 1-based
 * numbers and hand out references to live data.
 */
#include "features/events/arena/arena_players.h"

#include <string>

#include "platform/range_error.h"

namespace arena_players_detail {

// Little-endian field cursor over one stored record.
class ArenaRecordWriter {
 public:
  // Holds a reference to the caller's array. Nothing checks at_ against the end, so the calls in
  // ToBytes must add up to exactly kSize bytes.
  explicit ArenaRecordWriter(std::array<uint8_t, TArenaPlayer::kSize>& Out) : out_(Out) {}
  void U8(uint8_t V) { out_[at_++] = V; }
  void U16(uint16_t V) {
    U8(static_cast<uint8_t>(V));
    U8(static_cast<uint8_t>(V >> 8));
  }
  void U32(uint32_t V) {
    U16(static_cast<uint16_t>(V));
    U16(static_cast<uint16_t>(V >> 16));
  }

 private:
  std::array<uint8_t, TArenaPlayer::kSize>& out_;
  size_t at_ = 0;
};

class ArenaRecordReader {
 public:
  explicit ArenaRecordReader(std::span<const uint8_t, TArenaPlayer::kSize> In) : in_(In) {}
  uint8_t U8() { return in_[at_++]; }
  // The low byte is read in its own statement because the operands of | have no fixed evaluation
  // order, and each U8 call moves the cursor.
  uint16_t U16() {
    const uint16_t lo = U8();
    return static_cast<uint16_t>(lo | (U8() << 8));
  }
  uint32_t U32() {
    const uint32_t lo = U16();
    // The upper half is widened before the shift so that a set top bit moves as unsigned rather
    // than through int.
    return lo | (static_cast<uint32_t>(U16()) << 16);
  }

 private:
  std::span<const uint8_t, TArenaPlayer::kSize> in_;
  size_t at_ = 0;
};

}  // namespace arena_players_detail

using namespace arena_players_detail;

std::array<uint8_t, TArenaPlayer::kSize> TArenaPlayer::ToBytes() const {
  std::array<uint8_t, kSize> out{};
  ArenaRecordWriter w(out);
  for (uint8_t b : FReserved) w.U8(b);
  w.U8(FLevel);
  w.U8(FHero);
  w.U8(FCamp);
  w.U8(FMoveRange);
  w.U16(FSub20Value);
  w.U16(FUnread138);
  // Twelve bytes at offsets 140..151. The order inside these lists is the storage order, so
  // reordering one shifts values between fields.
  for (uint16_t v : {FDamageMin, FDamageMax, FArmour, FStrength, FAgility, FIntelligence}) w.U16(v);
  for (int16_t v : {FDamageBonus, FArmourBonus, FStrengthBonus, FAgilityBonus, FIntelligenceBonus})
    w.U16(static_cast<uint16_t>(v));
  for (int32_t v : {FExp, FExpNext, FGold}) w.U32(static_cast<uint32_t>(v));
  for (uint8_t v : FSkillLevels) w.U8(v);
  w.U8(FAttrPoints);
  w.U8(FSkillPoints);
  for (int32_t v : {FLife, FMaxLife, FForce, FMaxForce}) w.U32(static_cast<uint32_t>(v));
  w.U16(FRow);
  w.U16(FCol);
  w.U32(FUnread200);
  for (const TArenaStatus& s : FStatus) {
    w.U8(s.FKind);
    w.U16(s.FId);
    w.U8(s.FIndex);
    w.U8(s.FExtra[0]);
    w.U8(s.FExtra[1]);
  }
  for (const TArenaItemSlot& i : FItems) {
    w.U16(static_cast<uint16_t>(i.FItemId));
    w.U8(i.FCount);
  }
  w.U32(static_cast<uint32_t>(FPlayerId));
  return out;
}

TArenaPlayer TArenaPlayer::FromBytes(std::span<const uint8_t, kSize> Bytes) {
  TArenaPlayer p;
  ArenaRecordReader r(Bytes);
  for (uint8_t& b : p.FReserved) b = r.U8();
  p.FLevel = r.U8();
  p.FHero = r.U8();
  p.FCamp = r.U8();
  p.FMoveRange = r.U8();
  p.FSub20Value = r.U16();
  p.FUnread138 = r.U16();
  // Lists pointers, since a list of values would only fill copies. The order must match ToBytes.
  for (uint16_t* v : {&p.FDamageMin, &p.FDamageMax, &p.FArmour, &p.FStrength, &p.FAgility, &p.FIntelligence})
    *v = r.U16();
  for (int16_t* v : {&p.FDamageBonus, &p.FArmourBonus, &p.FStrengthBonus, &p.FAgilityBonus, &p.FIntelligenceBonus})
    *v = static_cast<int16_t>(r.U16());
  for (int32_t* v : {&p.FExp, &p.FExpNext, &p.FGold}) *v = static_cast<int32_t>(r.U32());
  for (uint8_t& v : p.FSkillLevels) v = r.U8();
  p.FAttrPoints = r.U8();
  p.FSkillPoints = r.U8();
  for (int32_t* v : {&p.FLife, &p.FMaxLife, &p.FForce, &p.FMaxForce}) *v = static_cast<int32_t>(r.U32());
  p.FRow = r.U16();
  p.FCol = r.U16();
  p.FUnread200 = r.U32();
  for (TArenaStatus& s : p.FStatus) {
    s.FKind = r.U8();
    s.FId = r.U16();
    s.FIndex = r.U8();
    s.FExtra[0] = r.U8();
    s.FExtra[1] = r.U8();
  }
  for (TArenaItemSlot& i : p.FItems) {
    i.FItemId = static_cast<int16_t>(r.U16());
    i.FCount = r.U8();
  }
  p.FPlayerId = static_cast<int32_t>(r.U32());
  return p;
}

void TArenaPlayer::WriteBlock(size_t Offset, std::span<const uint8_t> Bytes) {
  // Offset is tested first so that kSize - Offset cannot wrap below zero. An empty block at offset
  // 298 passes and changes nothing.
  if (Offset > kSize || Bytes.size() > kSize - Offset) throw vd::RangeError("arena player block past the record");
  // Going through the packed form lets a block cover several fields, and the bytes around it come
  // back unchanged. Eight bytes at 196, for example, replace FRow, FCol and FUnread200.
  std::array<uint8_t, kSize> stored = ToBytes();
  for (size_t i = 0; i < Bytes.size(); ++i) stored[Offset + i] = Bytes[i];
  *this = FromBytes(stored);
}

TArenaItemSlot& TArenaPlayer::Item(int32_t S) {
  if (S < 1 || S > 6) throw vd::RangeError("arena item slot " + std::to_string(S));
  return FItems[static_cast<size_t>(S - 1)];
}

const TArenaItemSlot& TArenaPlayer::Item(int32_t S) const {
  return const_cast<TArenaPlayer*>(this)->Item(S);
}

const TArenaStatus& TArenaPlayer::Status(int32_t K) const {
  if (K < 1 || K > 12) throw vd::RangeError("arena status entry " + std::to_string(K));
  return FStatus[static_cast<size_t>(K - 1)];
}

TArenaPlayer& ArenaPlayerAt(int32_t Slot) {
  if (Slot < 1 || Slot > kArenaPlayerSlots) throw vd::RangeError("arena player slot " + std::to_string(Slot));
  return ArenaPlayers[static_cast<size_t>(Slot - 1)];
}

void ClearArenaPlayers() {
  ArenaPlayers.fill(TArenaPlayer{});
}

bool IsArenaMap(int32_t Map) {
  // Maps 17004 and 17005 count as arena maps but belong to no set, so ArenaIdBase gives 0 for
  // them.
  return (Map >= 17001 && Map <= 17005) || ArenaMapSetOf(Map) != TArenaMapSet::None;
}

TArenaMapSet ArenaMapSetOf(int32_t Map) {
  if (Map >= 17001 && Map <= 17003) return TArenaMapSet::A;
  if (Map >= 17011 && Map <= 17090) return TArenaMapSet::B;
  if (Map == 17128 || Map == 17129 || (Map >= 17164 && Map <= 17172) || Map == 17174 || Map == 17175 ||
      (Map >= 17316 && Map <= 17333))
    return TArenaMapSet::C;
  if (Map >= 17339 && Map <= 17341) return TArenaMapSet::D;
  return TArenaMapSet::None;
}

int32_t ArenaIdBase(TArenaMapSet Set) {
  switch (Set) {
    case TArenaMapSet::A:
      return 4078;
    case TArenaMapSet::B:
      return 4130;
    case TArenaMapSet::C:
      return 4146;
    case TArenaMapSet::D:
      return 4246;
    default:
      return 0;
  }
}

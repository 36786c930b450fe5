/*
 * Builds the message bodies field by field, with the sub-code byte first, and the shop's table as
 * a fixed-size image. Most functions append one fixed-size record per list element and write no
 * count, so a reader has to take the number of entries from the payload length. ArenaBlockBytes
 * writes the record body that the two full-record functions share. Fields a test cannot set are
 * filled with zeros, which keeps the later fields at their offsets.
 */
#include "support/arena_payloads.h"

#include "support/payload_builder.h"

namespace vdtest {

// The parts add up to 4 + 4 + 22 + 8 + 4 + 4 + 2 + 16 + 8 = 72 bytes. A change to a fill length
// shifts every field after it, in each message that carries the block.
std::string ArenaBlockBytes(const ArenaBlocks& b) {
  PayloadBuilder p;
  p.Byte(b.level).Byte(b.hero).Byte(b.camp).Byte(b.moveRange);
  p.Fill(4, 0);   // the sub-code 20 value and two unread bytes
  p.Fill(22, 0);  // damage .. bonuses
  p.Fill(8, 0);   // experience and its next level
  p.Int(b.gold);
  for (uint8_t l : b.skillLevels) p.Byte(l);
  p.Byte(b.attrPoints).Byte(b.skillPoints);
  p.Int(b.life).Int(b.maxLife).Int(b.force).Int(b.maxForce);
  p.Word(b.row).Word(b.col).Fill(4, 0);
  return p;
}

std::string ArenaEntries(uint8_t sub, const std::vector<std::pair<uint32_t, std::string>>& entries) {
  PayloadBuilder p;
  p.Byte(sub);
  for (const auto& [id, bytes] : entries) p.DWord(id).Raw(bytes);
  return p;
}

std::string ArenaHeroChosen(uint32_t id, uint8_t nameIndex, uint8_t kind) {
  return PayloadBuilder().Byte(2).DWord(id).Byte(nameIndex).Byte(kind);
}

std::string ArenaRoster(uint8_t mode, const std::vector<std::pair<uint32_t, uint8_t>>& entries) {
  PayloadBuilder p;
  p.Byte(3).Byte(mode);
  // Five bytes an entry: the id and the hero. The mode is written as given and does not change
  // this layout, so mode 3 needs ArenaRosterBySide.
  for (const auto& [id, hero] : entries) p.DWord(id).Byte(hero);
  return p;
}

std::string ArenaRosterBySide(const std::vector<std::pair<uint32_t, uint8_t>>& first,
                              const std::vector<std::pair<uint32_t, uint8_t>>& second, int firstCount,
                              int secondCount) {
  PayloadBuilder p;
  // A negative count means the real list size. Any other value is stated as it is while all
  // entries are still written, so a test can make count and content disagree. The count is one
  // byte, so a side of 256 would state 0.
  p.Byte(3).Byte(3).Byte(static_cast<uint8_t>(firstCount < 0 ? first.size() : firstCount));
  for (const auto& [id, hero] : first) p.DWord(id).Byte(hero);
  p.Byte(static_cast<uint8_t>(secondCount < 0 ? second.size() : secondCount));
  for (const auto& [id, hero] : second) p.DWord(id).Byte(hero);
  return p;
}

std::string ArenaFullRecords(uint8_t mode, const std::vector<std::pair<uint32_t, ArenaBlocks>>& entries) {
  PayloadBuilder p;
  p.Byte(4).Byte(mode);
  for (const auto& [id, blocks] : entries) p.DWord(id).Raw(ArenaBlockBytes(blocks));
  return p;
}

std::string ArenaRecordsWithItems(uint8_t sub, const std::vector<std::pair<uint32_t, ArenaBlocks>>& entries) {
  PayloadBuilder p;
  p.Byte(sub);
  // Each entry is 4 + 72 + 18 = 94 bytes; the item bytes stay zero, meaning no items are
  // described.
  for (const auto& [id, blocks] : entries) p.DWord(id).Raw(ArenaBlockBytes(blocks)).Fill(18, 0);
  return p;
}

std::string ArenaLife(const std::vector<std::pair<uint32_t, uint32_t>>& entries) {
  PayloadBuilder p;
  p.Byte(8);
  for (const auto& [id, life] : entries) p.DWord(id).DWord(life);
  return p;
}

std::string ArenaMoves(const std::vector<ArenaMove>& moves) {
  PayloadBuilder p;
  p.Byte(22);
  for (const ArenaMove& m : moves) p.DWord(m.id).Word(m.a).Word(m.b).Word(m.c).Word(m.d);
  return p;
}

std::string ArenaSkillUse(uint32_t id, uint16_t skill, uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
  return PayloadBuilder().Byte(24).DWord(id).Word(skill).Word(a).Word(b).Word(c).Word(d);
}

std::string ArenaAttack(uint32_t id, uint16_t row, uint16_t col, uint8_t direction) {
  return PayloadBuilder().Byte(33).DWord(id).Word(row).Word(col).Byte(direction);
}

std::string ArenaStatus(uint32_t id, const std::vector<ArenaStatusEntry>& entries) {
  PayloadBuilder p;
  p.Byte(6).DWord(id);
  // Twelve entries of 6 bytes are written whatever the list holds: missing ones get the zero
  // defaults and those past the twelfth are dropped. The payload is therefore always 1 + 4 + 72 =
  // 77 bytes.
  for (size_t k = 0; k < 12; ++k) {
    const ArenaStatusEntry e = k < entries.size() ? entries[k] : ArenaStatusEntry{};
    p.Byte(e.kind).Word(e.id).Byte(e.index).Fill(2, 0);
  }
  return p;
}

std::string ArenaSlotCheck(uint32_t id, uint8_t slot, uint16_t item) {
  return PayloadBuilder().Byte(23).DWord(id).Byte(slot).Word(item);
}

std::string ArenaOwnItem(uint32_t id, uint8_t slot, uint16_t item, uint8_t count) {
  return PayloadBuilder().Byte(26).DWord(id).Byte(slot).Word(item).Byte(count);
}

std::string ArenaNpcAdded(uint32_t id, uint8_t camp, uint8_t row, uint8_t col, uint8_t direction, uint8_t range,
                          uint32_t owner, uint32_t life, uint32_t maxLife) {
  // Row and column are single bytes here, while the attack, move and block layouts use words. The
  // whole payload is 35 bytes.
  return PayloadBuilder()
      .Byte(35)
      .DWord(id)
      .Byte(camp)
      .Byte(row)
      .Byte(col)
      .Byte(direction)
      .Byte(0)
      .Byte(range)
      .DWord(owner)
      .DWord(life)
      .Fill(4, 0)
      .DWord(maxLife)
      .Fill(8, 0);
}

std::string ArenaBuildingLife(const std::vector<std::array<uint32_t, 3>>& entries) {
  PayloadBuilder p;
  p.Byte(38);
  // Each entry is 24 bytes, with the same gaps around life and maximum life as the end of
  // ArenaNpcAdded.
  for (const auto& e : entries) p.DWord(e[0]).DWord(e[1]).Fill(4, 0).DWord(e[2]).Fill(8, 0);
  return p;
}

std::string ArenaGroundEffects(uint8_t sub, const std::vector<ArenaGroundEffect>& effects) {
  PayloadBuilder p;
  p.Byte(sub);
  for (const ArenaGroundEffect& e : effects) p.Word(e.row).Word(e.col).Word(e.skill).Byte(e.radius);
  return p;
}

std::string ArenaShopTableFile(const std::vector<ArenaShopGood>& goods) {
  // The file always has its full 48000 bytes; records without a good stay zero.
  std::string file(500 * 96, '\0');
  for (const ArenaShopGood& g : goods) {
    // Record 3 starts at 288. The index must be in 0..499, and a later good with the same index
    // overwrites the earlier one.
    const size_t at = static_cast<size_t>(g.index) * 96;
    const uint16_t item = static_cast<uint16_t>(g.item);
    file[at] = static_cast<char>(item & 0xFF);
    file[at + 1] = static_cast<char>(item >> 8);
    file[at + 3] = static_cast<char>(g.count);
    const uint32_t price = static_cast<uint32_t>(g.price);
    // Low byte first: a price of 1000 is stored as E8 03 00 00.
    for (size_t i = 0; i < 4; ++i) file[at + 4 + i] = static_cast<char>((price >> (8 * i)) & 0xFF);
  }
  return file;
}

}  // namespace vdtest

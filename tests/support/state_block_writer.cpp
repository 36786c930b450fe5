/*
 * Composes the bodies of the character state messages as raw byte strings. The lists and the tail
 * are written front to back through PayloadBuilder, while the status block is a buffer of fixed
 * size whose fields are set in any order by position. The body functions at the end only join
 * these pieces, so their order there is the message layout.
 */
#include "support/state_block_writer.h"

#include "support/payload_builder.h"

namespace vdtest {

std::string ItemListBytes(const std::vector<ListedItem>& items, int countOverride) {
  PayloadBuilder b;
  // The override lets the count disagree with the records: two items with an override of 5 write
  // the count 5 and then only ten bytes.
  b.Word(static_cast<uint16_t>(countOverride >= 0 ? countOverride : static_cast<int>(items.size())));
  for (const ListedItem& i : items) b.Word(i.id).Word(i.value).Byte(i.durability);
  return b.Bytes();
}

std::string EquipListBytes(const std::array<ListedItem, 9>& slots) {
  PayloadBuilder b;
  for (const ListedItem& i : slots) b.Word(i.id).Word(i.value).Byte(i.durability);
  return b.Bytes();
}

StatusBlockWriter::StatusBlockWriter(bool longForm) : bytes_(longForm ? kLongSize : kShortSize, '\0') {}

// Position 1 is index 0. Position 0 wraps around and, like one past the end, makes at() throw.
StatusBlockWriter& StatusBlockWriter::Byte(size_t position, uint8_t v) {
  bytes_.at(position - 1) = static_cast<char>(v);
  return *this;
}

StatusBlockWriter& StatusBlockWriter::Word(size_t position, uint16_t v) {
  Byte(position, static_cast<uint8_t>(v & 0xFF));
  return Byte(position + 1, static_cast<uint8_t>(v >> 8));
}

StatusBlockWriter& StatusBlockWriter::Int(size_t position, int32_t v) {
  // Unsigned, so that the shift is plain for negatives: -2 is written as 0xFFFE, then 0xFFFF.
  const auto u = static_cast<uint32_t>(v);
  Word(position, static_cast<uint16_t>(u & 0xFFFF));
  return Word(position + 2, static_cast<uint16_t>(u >> 16));
}

std::string FullStateTail::Bytes() const {
  return PayloadBuilder()
      .Byte(orgFightSwitch)
      .Byte(gameMaster)
      .Byte(keptByte)
      .Double(expecting)
      .Int(assistantValue)
      .Int(serverNumber)
      .Word(featureBits)
      .Byte(assistantSwitch)
      .Bytes();
}

std::string FullStateBody(const std::vector<ListedItem>& items, const std::array<ListedItem, 9>& equipment,
                          const StatusBlockWriter& block, const FullStateTail& tail) {
  return ItemListBytes(items) + EquipListBytes(equipment) + block.Bytes() + tail.Bytes();
}

std::string BagAndStatsBody(const std::vector<ListedItem>& items, const StatusBlockWriter& block) {
  return ItemListBytes(items) + block.Bytes();
}

std::string NameAndStatsBody(const std::string& manRecord50, const StatusBlockWriter& block) {
  return manRecord50 + block.Bytes();
}

}  // namespace vdtest

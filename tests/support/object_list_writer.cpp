/*
 * Writes object records and the NPC message byte by byte. Each record is encoded as it is added;
 * Unpacked then joins header, count, records and tail, and Build packs the result. Lengths and
 * counts can be stored wrong on purpose, to see how a reader copes.
 */
#include "support/object_list_writer.h"

#include <stdexcept>

#include "support/lzss_encoder.h"
#include "support/payload_builder.h"

namespace vdtest {

std::string ObjectRecord(const ObjectSpec& o) {
  // Also keeps the unsigned 19 - size() below from wrapping round.
  if (o.name.size() > 19) throw std::invalid_argument("object name longer than 19 bytes");
  PayloadBuilder p;
  p.Word(o.slot).Int(o.x).Int(o.y).Byte(o.attr1).Word(o.recordId);
  // "npc" stores 3 and is followed by 16 zero bytes. A nameLength of 25 changes this byte alone;
  // the room stays 19 bytes.
  p.Byte(static_cast<uint8_t>(o.nameLength < 0 ? o.name.size() : static_cast<size_t>(o.nameLength)));
  p.Raw(o.name).Fill(19 - o.name.size(), 0);
  p.Word(o.extra1).Byte(o.objType).Int(o.width).Int(o.height).Byte(o.attr2).Int(o.x2).Int(o.y2);
  p.Byte(o.chance).Int(o.extra2);
  for (uint8_t b : o.bytes1) p.Byte(b);
  for (uint8_t b : o.bytes2) p.Byte(b);
  p.Byte(o.flagByte).DWord(static_cast<uint32_t>(o.events.size()));
  for (int32_t e : o.events) p.Int(e);
  if (o.objType == 3)
    p.Byte(o.req1Code).Byte(o.req1Mode).Int(o.req1Value).Byte(o.req2Code).Byte(o.req2Mode).Int(o.req2Value);
  return p;
}

ObjectListWriter& ObjectListWriter::Add(const ObjectSpec& object) {
  records_.push_back(ObjectRecord(object));
  return *this;
}

ObjectListWriter& ObjectListWriter::Count(uint32_t n) {
  count_ = n;
  return *this;
}

ObjectListWriter& ObjectListWriter::Tail(const std::string& bytes) {
  tail_ = bytes;
  return *this;
}

std::string ObjectListWriter::Unpacked() const {
  if (header_.size() > 29) throw std::invalid_argument("object list header longer than 29 bytes");
  PayloadBuilder p;
  // "TileMap" gives the byte 7, seven characters and 22 zeros, 30 bytes together.
  p.Byte(static_cast<uint8_t>(header_.size())).Raw(header_).Fill(29 - header_.size(), 0);
  // Count(5) with two records stores 5 and still writes two.
  p.DWord(count_.value_or(static_cast<uint32_t>(records_.size())));
  for (const std::string& r : records_) p.Raw(r);
  p.Raw(tail_);
  return p;
}

std::string ObjectListWriter::Build(bool withHeader) const {
  return LzssEncode(Unpacked(), withHeader);
}

std::string ServerNpcPayload(uint16_t recordId, uint16_t x, uint16_t y, uint8_t attr1, uint16_t slot,
                             const std::string& name, const std::vector<uint16_t>& events) {
  PayloadBuilder p;
  p.Byte(41).Word(0).Word(recordId).Word(x).Word(y).Byte(attr1).Word(slot);
  // Name length and event count take one byte each, so both must stay below 256.
  p.Byte(static_cast<uint8_t>(name.size())).Raw(name).Byte(static_cast<uint8_t>(events.size()));
  for (uint16_t e : events) p.Word(e);
  return p;
}

}  // namespace vdtest

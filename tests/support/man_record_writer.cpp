/*
 * Serialises man data into byte strings of fixed size, each field written at its own absolute
 * offset through RecordBuilder. The full and short writers place their leading fields and then
 * share one 43-byte tail, which starts at byte 47 or byte 5 and so ends exactly at 90 or 48.
 */
#include "support/man_record_writer.h"

#include <stdexcept>

#include "support/record_builder.h"

namespace vdtest {

namespace {

// A length byte (the text's length unless given) and the text in Room bytes.
void PutManText(RecordBuilder& b, size_t at, size_t room, const std::string& text, int length) {
  // Room leaves out the length byte, so a field takes room + 1 bytes and a longer text would run
  // into the next one.
  if (text.size() > room) throw std::invalid_argument("text longer than its field");
  // With "Bob" a length of -1 writes 3, while 200 is written as given although only three text
  // bytes follow.
  b.U8(at, static_cast<uint8_t>(length >= 0 ? length : static_cast<int>(text.size())));
  if (!text.empty()) b.Raw(at + 1, text.data(), text.size());
}

// From the looks to the speed level: the same in both records.
void PutManTail(RecordBuilder& b, size_t at, const ManRecord& r) {
  for (size_t k = 0; k < 3; ++k) b.U16(at + 2 * k, r.looks[k]);
  at += 6;
  b.U16(at, r.goodEvil);
  b.U8(at + 2, r.killValue);
  b.U8(at + 3, r.mode);
  b.U8(at + 4, r.states);
  b.U8(at + 5, r.schoolSide);
  b.U8(at + 6, r.lifeTitle);
  b.U16(at + 7, r.cartKind);
  b.U8(at + 9, r.auraCode);
  b.U16(at + 10, r.mercenaryKind);
  PutManText(b, at + 12, 10, r.mercenaryName, r.mercenaryNameLength);
  b.U16(at + 23, r.petKind);
  PutManText(b, at + 25, 10, r.petName, r.petNameLength);
  b.U8(at + 36, r.speedLevel);
}

}  // namespace

std::string FullManRecord(const ManRecord& r) {
  RecordBuilder b(90);
  b.U16(0, r.x);
  b.U16(2, r.y);
  b.U8(4, r.dir);
  PutManText(b, 5, 16, r.name, r.nameLength);
  PutManText(b, 22, 16, r.nickname, r.nicknameLength);
  b.U16(39, r.school);
  b.U16(41, r.org);
  b.U16(43, r.party);
  b.U8(45, r.face);
  b.U8(46, r.figure);
  PutManTail(b, 47, r);
  return b.Bytes();
}

std::string ShortManRecord(const ManRecord& r) {
  RecordBuilder b(48);
  b.U16(0, r.x);
  b.U16(2, r.y);
  b.U8(4, r.dir);
  PutManTail(b, 5, r);
  return b.Bytes();
}

// Map, x and y sit four bytes apart but are 16 bits wide; the two bytes after each are left unset
// here.
std::string BasicManInfoBytes(const BasicManInfo& r) {
  RecordBuilder b(50);
  b.I32(0, r.id);
  PutManText(b, 4, 16, r.name, r.nameLength);
  PutManText(b, 21, 16, r.nickname, r.nicknameLength);
  b.U16(38, r.map);
  b.U16(42, r.x);
  b.U16(46, r.y);
  return b.Bytes();
}

}  // namespace vdtest

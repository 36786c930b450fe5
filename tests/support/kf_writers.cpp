/*
 * Turns rows of martial-arts data into the bytes of their tables. Each record writer places fields
 * at fixed byte offsets in a RecordBuilder of the record's size, and the file writers pass such a
 * function to CountedFile, which puts the count in front and joins the records. The offsets are
 * the format: moving one changes what a reader of the table sees.
 */
#include "support/kf_writers.h"

#include <stdexcept>

#include "support/record_builder.h"

namespace vdtest {

namespace {

template <class Row, class Writer>
std::string CountedFile(const std::vector<Row>& rows, int32_t count, Writer write) {
  // A negative count becomes the number of rows; any other is written unchecked. Two rows with a
  // count of 5 give the bytes 5 and 0 followed by just two records.
  const uint16_t n = static_cast<uint16_t>(count < 0 ? rows.size() : static_cast<size_t>(count));
  std::string out;
  // The low byte goes first: 258 is written as 2, then 1.
  out.push_back(static_cast<char>(n & 0xFF));
  out.push_back(static_cast<char>(n >> 8));
  for (const Row& r : rows) out += write(r);
  return out;
}

}  // namespace

std::string KFNameRecordBytes(const KFNameRow& r) {
  RecordBuilder b(TKFNameRecord::kSize);
  b.I32(0, r.id);
  b.Text(4, 30, r.name);
  return b.Bytes();
}

std::string KFAttrRecordBytes(const KFAttrRow& r) {
  RecordBuilder b(TKFAttrRecord::kSize);
  b.U32(0, r.id);
  b.U8(4, r.battleByte);
  // The three categories are single bytes at 7, 8 and 9.
  for (size_t k = 0; k < 3; ++k) b.U8(7 + k, r.categories[k]);
  b.F32(28, r.factor);
  b.F32(32, r.base);
  b.F32(36, r.offset);
  b.I16(64, r.battleWord);
  b.U8(72, r.windowClass);
  b.U8(73, r.teachClass);
  b.U8(76, r.listFlag);
  return b.Bytes();
}

std::string KFLearnRecordBytes(const TKFLearnRule& r) {
  RecordBuilder b(TKFLearnRule::kSize);
  b.U16(1, r.SkillId);
  b.I16(4, r.SectId);
  b.U8(6, r.GenderRule);
  b.I16(7, r.GoodEvilLow);
  b.I16(9, r.GoodEvilHigh);
  b.U8(11, r.ForbiddenLifeSkill);
  // Each array lies in one run, not interleaved by k: codes at 12 to 14, levels at 15 to 17,
  // needed skill ids at 24 to 29 and their levels at 30 to 35.
  for (size_t k = 0; k < 3; ++k) {
    b.U8(12 + k, r.LifeSkillCodes[k]);
    b.U8(15 + k, r.LifeSkillLevels[k]);
    b.U16(24 + 2 * k, r.NeedSkillIds[k]);
    b.U16(30 + 2 * k, r.NeedSkillLevels[k]);
  }
  // These fill the gap between the runs above: numbers at 18 and 19, two-byte levels at 20 to 23.
  for (size_t k = 0; k < 2; ++k) {
    b.U8(18 + k, r.BasicSkillNos[k]);
    b.U16(20 + 2 * k, r.BasicSkillLevels[k]);
  }
  // Eight one-byte codes take 36 to 43, and the four-byte values run from 46 to 77, right up to
  // the item id range at 78.
  for (size_t k = 0; k < 8; ++k) {
    b.U8(36 + k, r.AttrCodes[k]);
    b.I32(46 + 4 * k, r.AttrValues[k]);
  }
  b.I32(78, r.ItemIdLow);
  b.I32(82, r.ItemIdHigh);
  return b.Bytes();
}

std::string KFCustomSkillBytes(const TKFCustomSkill& r) {
  RecordBuilder b(TKFCustomSkill::kSize);
  b.U16(0, r.SkillId);
  b.U8(2, r.Slot);
  b.U8(3, r.Byte3);
  for (size_t k = 0; k < 4; ++k) b.U8(4 + k, r.EffectParts[k]);
  b.U8(8, r.SoundNo);
  b.Text(9, 14, r.Name.str());
  return b.Bytes();
}

std::string KFNameFile(const std::vector<KFNameRow>& rows, int32_t count) {
  return CountedFile(rows, count, KFNameRecordBytes);
}

std::string KFAttrFile(const std::vector<KFAttrRow>& rows, int32_t count) {
  return CountedFile(rows, count, KFAttrRecordBytes);
}

std::string KFLearnFile(const std::vector<TKFLearnRule>& rules, int32_t count) {
  return CountedFile(rules, count, KFLearnRecordBytes);
}

TKFCustomSkill MakeCustomSkill(uint16_t id, uint8_t slot, const std::string& name) {
  // Fields not set below keep the defaults of the type.
  TKFCustomSkill c;
  c.SkillId = id;
  c.Slot = slot;
  c.Name.assign(name);
  return c;
}

}  // namespace vdtest

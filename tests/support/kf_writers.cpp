#include "support/kf_writers.h"

#include <bit>
#include <stdexcept>

namespace vdtest {

namespace {

class Bytes {
 public:
  explicit Bytes(size_t size) : b_(size, '\0') {}
  void U8(size_t off, uint8_t v) { At(off, 1)[0] = static_cast<char>(v); }
  void U16(size_t off, uint16_t v) {
    char* p = At(off, 2);
    p[0] = static_cast<char>(v & 0xFF);
    p[1] = static_cast<char>(v >> 8);
  }
  void U32(size_t off, uint32_t v) {
    char* p = At(off, 4);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  }
  void I16(size_t off, int16_t v) { U16(off, static_cast<uint16_t>(v)); }
  void I32(size_t off, int32_t v) { U32(off, static_cast<uint32_t>(v)); }
  void F32(size_t off, float v) { U32(off, std::bit_cast<uint32_t>(v)); }
  void Text(size_t off, size_t room, const std::string& text) {
    if (text.size() > room) throw std::invalid_argument("text longer than its field");
    char* p = At(off, room + 1);
    p[0] = static_cast<char>(text.size());
    text.copy(p + 1, text.size());
  }
  const std::string& Str() const { return b_; }

 private:
  char* At(size_t off, size_t n) {
    if (off + n > b_.size()) throw std::out_of_range("field outside the record");
    return b_.data() + off;
  }
  std::string b_;
};

template <class Row, class Writer>
std::string CountedFile(const std::vector<Row>& rows, int32_t count, Writer write) {
  const uint16_t n = static_cast<uint16_t>(count < 0 ? rows.size() : static_cast<size_t>(count));
  std::string out;
  out.push_back(static_cast<char>(n & 0xFF));
  out.push_back(static_cast<char>(n >> 8));
  for (const Row& r : rows) out += write(r);
  return out;
}

}  // namespace

std::string KFNameRecordBytes(const KFNameRow& r) {
  Bytes b(TKFNameRecord::kSize);
  b.I32(0, r.id);
  b.Text(4, 30, r.name);
  return b.Str();
}

std::string KFAttrRecordBytes(const KFAttrRow& r) {
  Bytes b(TKFAttrRecord::kSize);
  b.U32(0, r.id);
  b.U8(4, r.battleByte);
  for (size_t k = 0; k < 3; ++k) b.U8(7 + k, r.categories[k]);
  b.F32(28, r.factor);
  b.F32(32, r.base);
  b.F32(36, r.offset);
  b.I16(64, r.battleWord);
  b.U8(72, r.windowClass);
  b.U8(73, r.teachClass);
  b.U8(76, r.listFlag);
  return b.Str();
}

std::string KFLearnRecordBytes(const TKFLearnRule& r) {
  Bytes b(TKFLearnRule::kSize);
  b.U16(1, r.SkillId);
  b.I16(4, r.SectId);
  b.U8(6, r.GenderRule);
  b.I16(7, r.GoodEvilLow);
  b.I16(9, r.GoodEvilHigh);
  b.U8(11, r.ForbiddenLifeSkill);
  for (size_t k = 0; k < 3; ++k) {
    b.U8(12 + k, r.LifeSkillCodes[k]);
    b.U8(15 + k, r.LifeSkillLevels[k]);
    b.U16(24 + 2 * k, r.NeedSkillIds[k]);
    b.U16(30 + 2 * k, r.NeedSkillLevels[k]);
  }
  for (size_t k = 0; k < 2; ++k) {
    b.U8(18 + k, r.BasicSkillNos[k]);
    b.U16(20 + 2 * k, r.BasicSkillLevels[k]);
  }
  for (size_t k = 0; k < 8; ++k) {
    b.U8(36 + k, r.AttrCodes[k]);
    b.I32(46 + 4 * k, r.AttrValues[k]);
  }
  b.I32(78, r.ItemIdLow);
  b.I32(82, r.ItemIdHigh);
  return b.Str();
}

std::string KFCustomSkillBytes(const TKFCustomSkill& r) {
  Bytes b(TKFCustomSkill::kSize);
  b.U16(0, r.SkillId);
  b.U8(2, r.Slot);
  b.U8(3, r.Byte3);
  for (size_t k = 0; k < 4; ++k) b.U8(4 + k, r.EffectParts[k]);
  b.U8(8, r.SoundNo);
  b.Text(9, 14, r.Name.str());
  return b.Str();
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
  TKFCustomSkill c;
  c.SkillId = id;
  c.Slot = slot;
  c.Name.assign(name);
  return c;
}

}  // namespace vdtest

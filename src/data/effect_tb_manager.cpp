/*
 * Loads the effect file and turns each record's four condition and effect texts into name-index
 * and value pairs. LoadFromFile checks the size, has FromBytes decode the fixed layout, then lets
 * ParseEffectText overwrite the stored pairs. The finished vector replaces the table in one step,
 * which invalidates record pointers handed out before.
 */
#include "data/effect_tb_manager.h"

#include "base/file_log.h"
#include "base/text_helpers.h"
#include "data/record_reader.h"
#include "platform/files.h"
#include "platform/text_format.h"

TEffectTBManager* vr_EffectTBManager = nullptr;

// Position is the index that pairs carry, so the order must agree with EffectNameIndexes:
// AddMaxLife is 5, CheckPlayTime 27 and CheckPlayTimeLowTo 28.
const char* const kEffectNames[kEffectNameCount] = {
    "nil",
    "NewKuangBaoDan",
    "SuperKuangBaoDan",
    "NewTieJiaDan",
    "SuperTieJiaDan",
    "AddMaxLife",
    "AddNowLife",
    "ChangeBody",
    "AddFightExpRate",
    "AddPotentRate",
    "JinGeTieMa",
    "LiuYangZhengQi",
    "ChangeTrainWuGongState",
    "AddTrainWuGongExp",
    "ResistCondition",
    "OddsResistLv",
    "OddsResistValue",
    "ReliefDamageValue",
    "ReliefDamageRate",
    "ReliefDamageMaxValue",
    "KaiTypeAddDefendValue",
    "KaiTypeAddAttackValue",
    "Wugon_HuaXueValue",
    "Wugon_HuaXueRate",
    "Wugon_HuaneiValue",
    "Wugon_HuaneiRate",
    "CheckMaxLife",
    "CheckPlayTime",
    "CheckPlayTimeLowTo",
    "ResistConditionWuchangdan",
    "ResistConditionYulingsan",
};

namespace {

constexpr size_t kTextOffsets[4] = {652, 913, 1169, 1425};
// Each list takes 8 pairs of 8 bytes, 64 in all. The second ends at 1825, where a separate
// four-byte value sits, so the third starts at 1829; the fourth ends at 1957, the record size.
constexpr size_t kPairOffsets[4] = {1697, 1761, 1829, 1893};

}  // namespace

// The caller must supply at least kSize readable bytes.
EffectRecord EffectRecord::FromBytes(const uint8_t* bytes) {
  RecordReader r(bytes, kSize);
  EffectRecord x;
  r.Bytes(0, x.Raw.data(), kSize);
  x.EffectId = r.I32(0);
  x.Kind = r.I32(4);
  x.KindName = r.Text<65>(8);
  x.Name = r.Text<255>(74);
  x.StartText = r.Text<255>(396);
  for (size_t t = 0; t < 4; ++t) {
    x.Texts[t] = r.Text<255>(kTextOffsets[t]);
    x.PairCounts[t] = r.I32(1681 + 4 * t);
    for (size_t k = 0; k < kMaxPairs; ++k) {
      // For list 1 and pair 2 the name index is read at 1761 + 16 = 1777 and the value at 1781.
      x.Pairs[t][k].NameIndex = r.I32(kPairOffsets[t] + 8 * k);
      x.Pairs[t][k].Value = r.I32(kPairOffsets[t] + 8 * k + 4);
    }
  }
  x.Value1825 = r.I32(1825);
  return x;
}

int32_t TEffectTBManager::EffectNameIndex(const std::string& name) {
  // Index 0 is both "nil" and the answer for no match, so callers cannot tell the two apart.
  for (int32_t i = kEffectNameCount - 1; i >= 0; --i)
    if (name == kEffectNames[i]) return i;
  return 0;
}

int32_t TEffectTBManager::ParseEffectText(const std::string& text,
                                          std::array<EffectPair, EffectRecord::kMaxPairs>& pairs) {
  int32_t count = 0;
  if (text.empty()) return 0;
  std::string items = text + ";";
  for (int32_t k = 1; k <= EffectRecord::kMaxPairs; ++k) {
    std::string item = ExtractField(items, k, ';');
    // An empty item ends the list, so pairs written after a doubled semicolon are not read.
    if (item.empty()) break;
    // An item without a colon has no name; all of it is read as the value.
    size_t colon = item.find(':');
    std::string name = colon == std::string::npos ? std::string() : item.substr(0, colon);
    std::string value = colon == std::string::npos ? item : item.substr(colon + 1);
    // Indexes run 0..30, so the mask leaves them unchanged. "CheckPlayTime:10" becomes the pair
    // (27, 10).
    pairs[static_cast<size_t>(count)].NameIndex = EffectNameIndex(name) & 0x7F;
    pairs[static_cast<size_t>(count)].Value = StrToIntOrZero(value);
    ++count;
  }
  return count;
}

bool TEffectTBManager::LoadFromFile(const std::string& path) {
  if (!platform::FileExists(path)) return false;
  std::string bytes;
  if (!platform::ReadFile(path, bytes) || bytes.size() < 4) {
    WriteErrorLog(vd::Format("%s: read error", path));
    return false;
  }
  int64_t count = static_cast<int32_t>(ReadLE32(bytes, 0));
  if (count < 0 || static_cast<uint64_t>(count) > (bytes.size() - 4) / EffectRecord::kSize) {
    WriteErrorLog(vd::Format("%s: shorter than its %d records", path, static_cast<int>(count)));
    return false;
  }
  std::vector<EffectRecord> records;
  records.reserve(static_cast<size_t>(count));
  const auto* base = reinterpret_cast<const uint8_t*>(bytes.data()) + 4;
  for (int64_t i = 0; i < count; ++i) {
    EffectRecord rec = EffectRecord::FromBytes(base + static_cast<size_t>(i) * EffectRecord::kSize);
    for (size_t t = 0; t < 4; ++t) {
      // The texts decide the pairs, not the stored binary ones. Entries past the new count keep
      // what FromBytes read, so readers must stop at PairCounts; Raw still holds the original
      // bytes.
      rec.PairCounts[t] = ParseEffectText(rec.Texts[t].str(), rec.Pairs[t]);
    }
    records.push_back(rec);
  }
  Records = std::move(records);
  return true;
}

const EffectRecord* TEffectTBManager::FindEffect(int32_t id) const {
  for (const auto& r : Records)
    if (r.EffectId == id) return &r;
  return nullptr;
}

#pragma once
// The effect table (dat\Effect.dat): what each timed effect of an item or
// event does, and its use conditions, parsed from the record's texts into
// (name index, value) pairs when loaded.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/short_string.h"

struct EffectPair {
  int32_t NameIndex = 0;
  int32_t Value = 0;
};

struct EffectRecord {
  static constexpr size_t kSize = 1957;
  static constexpr int kMaxPairs = 8;

  int32_t EffectId = 0;        // 0
  int32_t Kind = 0;            // 4: the key of a running effect
  ShortString<65> KindName;    // 8
  ShortString<255> Name;       // 74: shown when the effect ends
  ShortString<255> StartText;  // 396: shown when it starts
  // 652 (use conditions), 913, 1169, 1425: items "name:value;".
  std::array<ShortString<255>, 4> Texts;
  std::array<int32_t, 4> PairCounts{};                       // 1681, 0..8
  std::array<std::array<EffectPair, kMaxPairs>, 4> Pairs{};  // 1697, 1761, 1829, 1893
  int32_t Value1825 = 0;                                     // 1825
  // The record as stored, for the bytes that single features read.
  std::array<uint8_t, kSize> Raw{};

  static EffectRecord FromBytes(const uint8_t* bytes);
};

class TEffectTBManager {
 public:
  // False when the file is missing or shorter than its record count; the
  // table is then left as it was.
  bool LoadFromFile(const std::string& path);
  // The first record with that id, nullptr when none.
  const EffectRecord* FindEffect(int32_t id) const;
  // Exact comparison; 0 when no name matches.
  static int32_t EffectNameIndex(const std::string& name);
  // Splits "name:value;..." into at most eight pairs; returns the pair count.
  static int32_t ParseEffectText(const std::string& text, std::array<EffectPair, EffectRecord::kMaxPairs>& pairs);

  int32_t Count() const { return static_cast<int32_t>(Records.size()); }
  std::vector<EffectRecord> Records;
};

// Effect names by index (0 "nil" .. 30).
constexpr int kEffectNameCount = 31;
extern const char* const kEffectNames[kEffectNameCount];
enum EffectNameIndexes : int32_t {
  enAddMaxLife = 5,
  enCheckPlayTime = 27,
  enCheckPlayTimeLowTo = 28,
};

extern TEffectTBManager* vr_EffectTBManager;

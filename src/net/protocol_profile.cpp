#include "net/protocol_profile.h"

#include <array>

namespace protocol {

namespace {

// The tables are generated from fixed seeds by one linear congruential
// generator, so they are the same in every build and on the server, which
// generates them the same way.
struct Lcg {
  uint32_t state;
  constexpr uint32_t Next() {
    state = state * 1103515245u + 12345u;
    return state >> 8;
  }
};

// Code substitution: a Fisher-Yates shuffle of 1..255 with seed 0x56A4D31E.
constexpr std::array<uint8_t, 256> MakeSubstitution() {
  std::array<uint8_t, 256> table{};
  std::array<uint8_t, 255> values{};
  for (int i = 0; i < 255; ++i) values[i] = static_cast<uint8_t>(i + 1);
  Lcg rng{0x56A4D31Eu};
  for (int i = 254; i > 0; --i) {
    int j = static_cast<int>(rng.Next() % static_cast<uint32_t>(i + 1));
    uint8_t t = values[i];
    values[i] = values[j];
    values[j] = t;
  }
  table[0] = 0;
  for (int c = 1; c <= 255; ++c) table[c] = values[c - 1];
  return table;
}

constexpr std::array<uint8_t, 256> MakeInverse(const std::array<uint8_t, 256>& forward) {
  std::array<uint8_t, 256> inverse{};
  for (int c = 0; c < 256; ++c) inverse[forward[c]] = static_cast<uint8_t>(c);
  return inverse;
}

struct HeaderEntry {
  uint8_t length = 0;
  char bytes[6] = {};
};
using HeaderTable = std::array<HeaderEntry, kHeaderRows * kHeaderColumns>;

struct HeaderTables {
  HeaderTable shortTable{};
  HeaderTable longTable{};
};

// Header tables: lengths 2..6 and bytes drawn from seed 0x1F2E3D4C, position
// by position, the short entry's bytes before the long entry's.
constexpr HeaderTables MakeHeaders() {
  HeaderTables t{};
  Lcg rng{0x1F2E3D4Cu};
  for (int i = 0; i < kHeaderRows * kHeaderColumns; ++i) {
    uint8_t len = static_cast<uint8_t>(2 + rng.Next() % 5);
    t.shortTable[i].length = len;
    t.longTable[i].length = len;
    for (int k = 0; k < len; ++k) t.shortTable[i].bytes[k] = static_cast<char>(rng.Next() & 0xFF);
    for (int k = 0; k < len; ++k) t.longTable[i].bytes[k] = static_cast<char>(rng.Next() & 0xFF);
  }
  return t;
}

constexpr std::array<uint8_t, 256> kSubstitution = MakeSubstitution();
constexpr std::array<uint8_t, 256> kRestore = MakeInverse(kSubstitution);
constexpr HeaderTables kHeaders = MakeHeaders();

uint8_t SeedByte(std::string_view seed, size_t i) {
  return i < seed.size() ? static_cast<uint8_t>(seed[i]) : 0;
}

}  // namespace

uint8_t SubstituteCode(uint8_t code) {
  return kSubstitution[code];
}

uint8_t RestoreCode(uint8_t substituted) {
  return kRestore[substituted];
}

std::string_view HeaderString(int kind, int row, int column) {
  const HeaderTable& table = kind == 2 ? kHeaders.longTable : kHeaders.shortTable;
  const HeaderEntry& e = table[static_cast<size_t>(row * kHeaderColumns + column)];
  return std::string_view(e.bytes, e.length);
}

// Row: the first and third seed bytes combined; column: the second and fourth
// as a little-endian word.
HeaderPos DeriveHeaderPos(std::string_view seed) {
  HeaderPos pos;
  pos.row = (SeedByte(seed, 0) ^ SeedByte(seed, 2)) % kHeaderRows;
  pos.column = (SeedByte(seed, 1) | (SeedByte(seed, 3) << 8)) % kHeaderColumns;
  return pos;
}

// One step of the platform generator started at the code word.
uint8_t HandshakeCode(uint16_t codeWord) {
  uint32_t s = static_cast<uint32_t>(codeWord) * 134775813u + 1u;
  uint32_t r = static_cast<uint32_t>((static_cast<uint64_t>(s) * kHandshakeCodeRange) >> 32);
  return static_cast<uint8_t>(r % 256);
}

// The previous key mixed with the seed bytes.
uint8_t DeriveKeyByte(uint8_t previous, std::string_view seed) {
  uint8_t k = previous;
  for (size_t i = 0; i < 4; ++i) k = static_cast<uint8_t>((k << 1 | k >> 7) ^ SeedByte(seed, i));
  return k;
}

}  // namespace protocol

// -- Request check byte -------------------------------------------------------

namespace protocol {

namespace {
constexpr uint8_t kCheckSeed = 0x9D;
}

// Rotate-and-mix over the checked bytes: every byte and its position change
// the result, so a shifted or swapped field is caught as well as a changed one.
uint8_t RequestCheckByte(std::string_view checkedBytes) {
  uint8_t c = kCheckSeed;
  for (char ch : checkedBytes) {
    c = static_cast<uint8_t>((c << 3) | (c >> 5));
    c = static_cast<uint8_t>((c ^ static_cast<uint8_t>(ch)) + 0x35);
  }
  return c;
}

}  // namespace protocol

// -- Referral prefixes -------------------------------------------------------------

namespace protocol {

namespace {
std::array<std::string, kReferralPrefixCount> DefaultPrefixes() {
  std::array<std::string, kReferralPrefixCount> out;
  for (size_t i = 0; i < kReferralPrefixCount; ++i) out[i] = std::string(kDefaultReferralPrefixes[i]);
  return out;
}

std::array<std::string, kReferralPrefixCount>& Prefixes() {
  static std::array<std::string, kReferralPrefixCount> prefixes = DefaultPrefixes();
  return prefixes;
}

bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
}  // namespace

const std::array<std::string, kReferralPrefixCount>& ReferralPrefixes() {
  return Prefixes();
}

bool SetReferralPrefixes(std::string_view commaList) {
  std::array<std::string, kReferralPrefixCount> next = DefaultPrefixes();
  if (commaList.find_first_not_of(" \t") == std::string_view::npos) {
    Prefixes() = next;  // an empty setting: the defaults
    return true;
  }
  bool allTaken = true;
  size_t slot = 0, at = 0;
  while (at <= commaList.size()) {
    size_t end = commaList.find(',', at);
    if (end == std::string_view::npos) end = commaList.size();
    std::string_view entry = commaList.substr(at, end - at);
    while (!entry.empty() && (entry.front() == ' ' || entry.front() == '\t')) entry.remove_prefix(1);
    while (!entry.empty() && (entry.back() == ' ' || entry.back() == '\t')) entry.remove_suffix(1);
    at = end + 1;
    if (slot >= kReferralPrefixCount) {
      allTaken = false;
      break;
    }
    if (entry.size() == 2 && IsAsciiLetter(entry[0]) && IsAsciiLetter(entry[1])) {
      std::string lower(entry);
      for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      next[slot] = lower;
    } else {
      allTaken = false;
    }
    ++slot;
  }
  Prefixes() = next;
  return allTaken;
}

}  // namespace protocol

/*
 * Writes the confession board's records and the tips file as fixed-size blocks. Each record starts
 * as zero bytes and its fields are put at fixed offsets, so short texts leave zeros behind them.
 * The list functions join the records and add the head.
 */
#include "support/confession_payloads.h"

#include <algorithm>

namespace vdtest {

namespace {

// Low byte first: 5000 becomes 88 13 00 00 in hex.
void PutInt32(std::string& r, size_t at, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (size_t i = 0; i < 4; ++i) r[at + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

// A length byte and the text's bytes, as many as the field's room holds.
void PutShortText(std::string& r, size_t at, size_t room, const std::string& text, int lengthOverride = -1) {
  // The length byte states the full text size even when less is copied: ten bytes in a room of
  // eight give length 10 and eight bytes.
  r[at] = static_cast<char>(lengthOverride >= 0 ? lengthOverride : static_cast<int>(text.size()));
  const size_t n = std::min(room, text.size());
  r.replace(at + 1, n, text, 0, n);
}

}  // namespace

std::string ConfessionRankRecord(const ConfessionRankSpec& s, int lengthOverride) {
  // Each text takes its room plus a length byte: 8 + 9 + 255 + 9 + 251 + 31 = 563.
  std::string r(563, '\0');
  PutInt32(r, 0, s.popularity);
  PutInt32(r, 4, s.manId);
  PutShortText(r, 8, 8, s.name, lengthOverride);
  PutShortText(r, 17, 254, s.text);
  PutShortText(r, 272, 8, s.target);
  PutShortText(r, 281, 250, s.reply);
  PutShortText(r, 532, 30, s.title);
  return r;
}

std::string ConfessionEntryRecord(const ConfessionEntrySpec& s) {
  std::string r(28, '\0');
  PutInt32(r, 0, s.manId);
  PutShortText(r, 4, 12, s.name);
  PutShortText(r, 17, 8, s.target);
  // Popularity goes low byte first, so 300 is stored as 44 and 1.
  r[26] = static_cast<char>(s.popularity & 0xFF);
  r[27] = static_cast<char>(s.popularity >> 8);
  return r;
}

std::string ConfessionListPayload(uint8_t kind, const std::string& records) {
  return std::string{static_cast<char>(63), static_cast<char>(kind)} + records;
}

std::string ConfessionRankingPayload(const std::vector<ConfessionRankSpec>& records) {
  std::string all;
  for (const ConfessionRankSpec& r : records) all += ConfessionRankRecord(r);
  return ConfessionListPayload(1, all);
}

std::string ConfessionEntriesPayload(const std::vector<ConfessionEntrySpec>& records) {
  std::string all;
  for (const ConfessionEntrySpec& e : records) all += ConfessionEntryRecord(e);
  return ConfessionListPayload(2, all);
}

std::string TipFileBytes(const std::vector<TipSpec>& tips, int countOverride) {
  const int count = countOverride >= 0 ? countOverride : static_cast<int>(tips.size());
  std::string out{0, 0, static_cast<char>(count & 0xFF), static_cast<char>((count >> 8) & 0xFF)};
  for (const TipSpec& t : tips) {
    // The three texts end at offset 303, and the remaining 256 bytes stay zero.
    std::string r(559, '\0');
    PutShortText(r, 0, 5, t.number);
    PutShortText(r, 6, 40, t.title);
    PutShortText(r, 47, 255, t.text);
    out += r;
  }
  return out;
}

}  // namespace vdtest

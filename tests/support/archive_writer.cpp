/*
 * Collects entries and layout switches, and assembles the archive only when Build is called. The
 * setters just store state and return the writer for chaining, so a switch may come before or
 * after the entries it affects. Build and DataOffsetOf both start from Ordered, so a record number
 * means the same entry in both. The free functions make entry data to pass to Add.
 */
#include "support/archive_writer.h"

#include <algorithm>
#include <tuple>

#include "platform/gbk_text.h"

namespace vdtest {

ArchiveWriter& ArchiveWriter::Add(std::string_view name, std::string_view data) {
  entries_.push_back(Entry{std::string(name), std::string(data)});
  return *this;
}

ArchiveWriter& ArchiveWriter::Add(std::string_view name, const std::vector<uint8_t>& data) {
  return Add(name, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

ArchiveWriter& ArchiveWriter::Unsorted() {
  sorted_ = false;
  return *this;
}

ArchiveWriter& ArchiveWriter::LineEnd(std::string_view eol) {
  eol_ = eol;
  return *this;
}

ArchiveWriter& ArchiveWriter::DataReversed() {
  reversed_ = true;
  return *this;
}

ArchiveWriter& ArchiveWriter::NameTextSuffix(std::string_view suffix) {
  nameSuffix_ = suffix;
  return *this;
}

ArchiveWriter& ArchiveWriter::OverrideRecord(int k, int32_t size, int32_t position) {
  overrides_.push_back({k, {size, position}});
  return *this;
}

ArchiveWriter& ArchiveWriter::OverrideCount(int32_t n) {
  count_ = n;
  return *this;
}

std::vector<ArchiveWriter::Entry> ArchiveWriter::Ordered() const {
  std::vector<Entry> out = entries_;
  // The sort is stable: names that are equal without case keep the order they were added in, so a
  // test knows which duplicate gets which record number.
  if (sorted_)
    std::stable_sort(out.begin(), out.end(),
                     [](const Entry& a, const Entry& b) { return vd::GbkLower(a.name) < vd::GbkLower(b.name); });
  return out;
}

std::string Le16(uint16_t v) {
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

std::string Le32(int32_t v) {
  // Going through unsigned lets negative values, such as a deliberately wrong size, be split into
  // bytes by plain shifts.
  auto u = static_cast<uint32_t>(v);
  return std::string{static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
                     static_cast<char>((u >> 16) & 0xFF), static_cast<char>(u >> 24)};
}

std::string ArchiveWriter::Build() const {
  std::vector<Entry> entries = Ordered();
  std::string names;
  for (const Entry& e : entries) names += e.name + eol_;
  names += nameSuffix_;

  // Data area: in record order, or last record first.
  std::vector<int32_t> positions(entries.size());
  std::string data;
  for (size_t i = 0; i < entries.size(); ++i) {
    // Positions count from the start of the data area. With sizes 5, 3 and 2 reversed, record 2 is
    // at 0, record 1 at 2 and record 0 at 5.
    size_t k = reversed_ ? entries.size() - 1 - i : i;
    positions[k] = static_cast<int32_t>(data.size());
    data += entries[k].data;
  }

  // An overridden count changes only this header field; the index still gets one record per entry.
  // The name length includes the suffix.
  std::string out =
      Le32(count_.value_or(static_cast<int32_t>(entries.size()))) + Le32(static_cast<int32_t>(names.size()));
  for (size_t k = 0; k < entries.size(); ++k) {
    int32_t size = static_cast<int32_t>(entries[k].data.size()), pos = positions[k];
    // Overrides change the stored fields, not the data. The loop runs to its end, so the last
    // override of a record wins, and one for a record that does not exist has no effect.
    for (const auto& [idx, rec] : overrides_)
      if (idx == static_cast<int>(k)) std::tie(size, pos) = rec;
    // Bytes 8..11 are the reader's cursor slot and byte 12 is unused: filled
    // with noise so a reader that trusted them would show it.
    out += Le32(size) + Le32(pos) + Le32(0x5A5A5A5A) + std::string(1, '\x7F');
  }
  return out + names + data;
}

// Computed from the real entry sizes, so record and count overrides do not move the result. A k
// that matches no record gives the end of the data.
int64_t ArchiveWriter::DataOffsetOf(int k) const {
  std::vector<Entry> entries = Ordered();
  int64_t names = static_cast<int64_t>(nameSuffix_.size());
  for (const Entry& e : entries) names += static_cast<int64_t>(e.name.size() + eol_.size());
  int64_t pos = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    size_t j = reversed_ ? entries.size() - 1 - i : i;
    if (static_cast<int>(j) == k) break;
    pos += static_cast<int64_t>(entries[j].data.size());
  }
  // One entry named "a" with CR LF has its data at 8 + 13 + 3 = 24.
  return 8 + 13 * static_cast<int64_t>(entries.size()) + names + pos;
}

std::string Pic16Entry(int32_t w, int32_t h, const std::vector<uint16_t>& pixels) {
  std::string out = Le32(w) + Le32(h);
  for (uint16_t p : pixels) out += Le16(p);
  return out;
}

std::string Pic8Entry(int32_t w, int32_t h, int32_t extra1, int32_t extra2, const std::vector<uint16_t>& palette,
                      std::string_view packedRows) {
  // The palette field states bytes, not colours: 256 colours give 512.
  std::string out = Le32(w) + Le32(h) + Le32(extra1) + Le32(extra2) + Le32(static_cast<int32_t>(palette.size() * 2));
  for (uint16_t c : palette) out += Le16(c);
  return out + Le32(static_cast<int32_t>(packedRows.size())) + std::string(packedRows);
}

std::string Pic8EntryStating(int32_t w, int32_t h, int32_t packedBytes, std::string_view packedRows) {
  // The fifth field states a palette of 0 bytes, so the packed size follows it directly.
  return Le32(w) + Le32(h) + Le32(0) + Le32(0) + Le32(0) + Le32(packedBytes) + std::string(packedRows);
}

std::string PackRows8(int32_t w, int32_t h, const std::vector<uint8_t>& indexes) {
  std::string out;
  for (int32_t y = 0; y < h; ++y) {
    int32_t x = 0;
    // Each row starts a new run, even if the colour continues from the row above. A row of 300
    // equal pixels becomes the pairs (255, v) and (45, v), as the count must fit one byte.
    while (x < w) {
      uint8_t v = indexes[static_cast<size_t>(y) * w + x];
      int32_t n = 1;
      while (x + n < w && n < 255 && indexes[static_cast<size_t>(y) * w + x + n] == v) ++n;
      out += static_cast<char>(n);
      out += static_cast<char>(v);
      x += n;
    }
  }
  return out;
}

}  // namespace vdtest

/*
 * Converts text between GBK and Big5 through two lookup tables, one per direction, and holds the
 * code that fills them. FillCodeTables copies in the built-in mappings, and LoadFontArLists then
 * overwrites single entries from two masked list files, so the fill has to come first. Both
 * conversions run through ConvertPairs, which gets the pair-to-index rule of its direction as a
 * parameter. GBTextCharLength tells other code how long the character at a position is.
 */
#include "text/gb_big5.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "base/data_root.h"
#include "base/file_log.h"
#include "platform/files.h"
#include "platform/gbk_text.h"
#include "platform/text_format.h"
#include "resources/store_keys.h"
#include "text/gb_big5_tables.h"
#include "text/text_lines.h"

std::array<uint16_t, kGBTableSize> GBToBig5Table{};
std::array<uint16_t, kBig5TableSize> Big5ToGBTable{};

// This cell of the grid holds another character in our glyph sets' mapping,
// so the pair is sent to the spare entry that the top-up list can fill.
const std::array<GBPairOverrideEntry, 1> GBPairOverride{{{0xDE, 0xB9, 13000}}};

namespace {

constexpr size_t kItemLinkSize = 6;  // a zero byte and the five bytes of an item link

bool IsBig5Trail(uint8_t b) {
  return (b >= 0x40 && b <= 0x7E) || (b >= 0xA1 && b <= 0xFE);
}

// Codes are stored lead byte in the high half, so 0xA440 is written as A4 40.
void AppendCode(std::string& out, uint16_t code) {
  out.push_back(static_cast<char>(code >> 8));
  out.push_back(static_cast<char>(code & 0xFF));
}

// Shared walk of both conversions. `lookup` returns the table index of a pair
// or -1; `isPair` says whether an unconverted lead and trail still form one
// character, which is then copied whole so its trail byte never pairs with
// the next character.
template <class Lookup, class IsPair>
std::string ConvertPairs(std::string_view text, const uint16_t* table, Lookup lookup, IsPair isPair) {
  // Every branch below writes as many bytes as it consumes, so the result has the length of the
  // input and byte offsets stay valid across a conversion.
  std::string out;
  out.reserve(text.size());
  size_t p = 0;
  while (p < text.size()) {
    uint8_t b = static_cast<uint8_t>(text[p]);
    // The five bytes after a zero are link data, not text. Looking them up as pairs could change
    // the link.
    if (b == 0) {
      size_t n = std::min(kItemLinkSize, text.size() - p);
      out.append(text.substr(p, n));
      // With a link cut off by the end of the text this steps past the end, which just ends the
      // loop.
      p += kItemLinkSize;
      continue;
    }
    if (p + 1 < text.size()) {
      uint8_t t = static_cast<uint8_t>(text[p + 1]);
      int32_t index = lookup(b, t);
      if (index >= 0) {
        // The index is not checked here, so a lookup must return -1 for whatever lies outside its
        // table.
        AppendCode(out, table[index]);
        p += 2;
        continue;
      }
      if (isPair(b, t)) {
        out.append(text.substr(p, 2));
        p += 2;
        continue;
      }
    }
    // Reached by single-byte characters and by a lead byte that is the last byte of the text.
    out.push_back(static_cast<char>(b));
    ++p;
  }
  return out;
}

}  // namespace

int32_t GBPairIndex(uint8_t lead, uint8_t trail) {
  for (const auto& o : GBPairOverride)
    if (o.Lead == lead && o.Trail == trail) return o.Index;
  // Rows of 94 cells from 0xA1A1: B0 A1 gives 15 * 94 + 0 = 1410. Nothing is range-checked: a lead
  // below 0xA1 gives a negative index, and a trail below 0xA1 lands in an earlier row.
  return (lead - 0xA1) * 94 + (trail - 0xA1);
}

int32_t GBPairIndex(std::string_view pair) {
  if (pair.size() < 2) return -1;
  return GBPairIndex(static_cast<uint8_t>(pair[0]), static_cast<uint8_t>(pair[1]));
}

int32_t Big5PairIndex(uint8_t lead, uint8_t trail) {
  // A lead's row has 157 cells, 63 for trails 0x40..0x7E and then 94 for 0xA1..0xFE. A4 40 gives 3
  // * 157 = 471, and A4 A1 gives 471 + 63 = 534.
  if (trail >= 0x40 && trail <= 0x7E) return (lead - 0xA1) * 157 + (trail - 0x40);
  if (trail >= 0xA1 && trail <= 0xFE) return (lead - 0xA1) * 157 + 63 + (trail - 0xA1);
  return -1;
}

int32_t Big5PairIndex(std::string_view pair) {
  if (pair.size() < 2) return -1;
  return Big5PairIndex(static_cast<uint8_t>(pair[0]), static_cast<uint8_t>(pair[1]));
}

bool IsBig5Pair(std::string_view pair) {
  if (pair.size() < 2) return false;
  return static_cast<uint8_t>(pair[0]) >= 0xA1 && IsBig5Trail(static_cast<uint8_t>(pair[1]));
}

// Does not fill the tables itself. Before FillCodeTables has run they hold zeros, and a looked-up
// pair would come out as two zero bytes.
std::string GBToBig5(std::string_view text, bool convert) {
  if (text.empty() || !convert) return std::string(text);
  return ConvertPairs(text, GBToBig5Table.data(), GBConvertedIndex, IsGbkPair);
}

std::string GlyphBig5Form(std::string_view gbk) {
  FillCodeTables();
  return GBToBig5(gbk, true);
}

// Needs p inside the text. The result is then at least 1, so a loop stepping by it ends; a link
// with 3 bytes left counts as 3.
size_t GBTextCharLength(std::string_view text, size_t p) {
  if (text[p] == 0) return std::min(kItemLinkSize, text.size() - p);
  return p + 1 < text.size() && IsGBTextPair(static_cast<uint8_t>(text[p]), static_cast<uint8_t>(text[p + 1])) ? 2 : 1;
}

std::string Big5ToGB(std::string_view text) {
  return ConvertPairs(
      text, Big5ToGBTable.data(),
      [](uint8_t lead, uint8_t trail) -> int32_t {
        if (lead < 0xA1 || !IsBig5Trail(trail)) return -1;
        int32_t index = Big5PairIndex(lead, trail);
        return index >= 0 && index < kBig5TableSize ? index : -1;
      },
      [](uint8_t lead, uint8_t trail) { return lead >= 0x81 && lead <= 0xFE && IsBig5Trail(trail); });
}

// Refuses a value that does not fit 16 bits and leaves the entry as it was.
bool AddGBOrder(int32_t index, int64_t value) {
  if (index < 0 || index >= kGBTableSize || value < 0 || value > 0xFFFF) return false;
  GBToBig5Table[static_cast<size_t>(index)] = static_cast<uint16_t>(value);
  return true;
}

// Unlike AddGBOrder, an out-of-range value is accepted and marks the entry as having no
// counterpart; only a bad index is refused.
bool AddBIG5Order(int32_t index, int64_t value) {
  if (index < 0 || index >= kBig5TableSize) return false;
  Big5ToGBTable[static_cast<size_t>(index)] =
      value < 0 || value > 0xFFFF ? kNoCounterpart : static_cast<uint16_t>(value);
  return true;
}

// Takes upper-case digits only. One other character makes the whole result 0, so "12G4" is 0 and
// not 0x12; an empty text is 0 too.
int32_t HexToInt(std::string_view text) {
  uint32_t v = 0;
  for (char c : text) {
    uint32_t digit;
    if (c >= '0' && c <= '9')
      digit = static_cast<uint32_t>(c - '0');
    else if (c >= 'A' && c <= 'F')
      digit = static_cast<uint32_t>(c - 'A' + 10);
    else
      return 0;
    v = v * 16 + digit;  // a long text wraps at 32 bits
  }
  return static_cast<int32_t>(v);
}

void FillCodeTables() {
  // Later calls must do nothing, since a second fill would wipe the entries added from the list
  // files.
  static bool filled = false;
  if (filled) return;
  filled = true;
  GBToBig5Table.fill(kNoCounterpart);
  std::copy(std::begin(text_tables::kGBToBig5Grid), std::end(text_tables::kGBToBig5Grid), GBToBig5Table.begin());
  std::copy(std::begin(text_tables::kBig5ToGBTable), std::end(text_tables::kBig5ToGBTable), Big5ToGBTable.begin());
}

// XOR with the same key both masks and unmasks.
std::string UnscrambleTextLine(std::string_view line) {
  std::string out(line);
  for (auto& c : out) c = static_cast<char>(static_cast<uint8_t>(c) ^ store_keys::kTextListKey);
  return out;
}

namespace {

std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> fields;
  std::string cur;
  for (char c : line) {
    if (c == ',' || c == ' ' || c == '\t') {
      // Runs of separators yield no empty fields: "12,,A4A1" gives "12" and "A4A1".
      if (!cur.empty()) fields.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  if (!cur.empty()) fields.push_back(cur);
  return fields;
}

// -1 for a field that is not a decimal 32-bit integer, so that the table
// refuses it and the line is logged like any other bad index.
int32_t DecimalOrInvalid(const std::string& field) {
  int32_t v = 0;
  auto [ptr, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
  // The end check refuses trailing characters: "12x" parses as 12 but returns -1.
  if (ec != std::errc() || ptr != field.data() + field.size()) return -1;
  return v;
}

void LoadList(const std::string& shortName, bool (*add)(int32_t, int64_t), const char* errorFormat) {
  std::string data;
  if (!platform::ReadFile(DataRoot + shortName, data)) {
    WriteErrorLog(vd::Format("QM_Read(%s) -> Do Not Find File!", shortName));
    return;
  }
  int32_t lineNo = 0;
  for (std::string_view raw : SplitTextLines(data)) {
    // Counted before any check, so the logged number includes skipped lines.
    ++lineNo;
    std::vector<std::string> fields = SplitFields(UnscrambleTextLine(raw));
    if (fields.size() < 2) {
      WriteErrorLog(vd::Format("QM_Read(%s) SpitCount > 2", shortName));
      continue;
    }
    int32_t index = DecimalOrInvalid(fields[0]);
    int32_t value = HexToInt(vd::GbkUpper(fields[1]));
    if (!add(index, value)) WriteErrorLog(vd::Format(errorFormat, shortName, lineNo, index, value));
  }
}

}  // namespace

void LoadFontArLists() {
  const std::string gbList = "dat\\FontAr.dat";
  const std::string big5List = "dat\\FontAr_BIG5.dat";
  // Either both lists are applied or neither.
  if (!platform::FileExists(DataRoot + gbList) || !platform::FileExists(DataRoot + big5List)) {
    WriteErrorLog(vd::Format("QM_Read(%s) -> Do Not Find File!", gbList));
    return;
  }
  LoadList(gbList, AddGBOrder, "QM_Read(%s) AddGBOrder is Error!(fileindex=%d, GBOrder[%d]=%d)");
  LoadList(big5List, AddBIG5Order, "QM_Read(%s) AddBID5Order is Error!(fileindex=%d, GBOrder[%d]=%d)");
}

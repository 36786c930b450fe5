/*
 * Composes map event entries out of byte strings. Each Cond and Eff helper returns one record with
 * its kind byte first; EventPackWriter collects such records in call order, Unpacked() joins the
 * three tables behind their counts, and Build() compresses the result. Nothing is checked across
 * tables, so the numbers passed to Event() may name records that were not added.
 */
#include "support/event_pack_writer.h"

#include <stdexcept>

#include "support/lzss_encoder.h"
#include "support/payload_builder.h"

namespace vdtest {

// A given count replaces only the stored number, and the records are still written in full: two
// records with a count of 5 give the number 5 followed by two records.
static std::string EventTableBytes(const std::vector<std::string>& records, const std::optional<uint32_t>& count) {
  std::string out = PayloadBuilder().DWord(count.value_or(static_cast<uint32_t>(records.size())));
  for (const std::string& r : records) out += r;
  return out;
}

static std::string EventKindByte(uint8_t kind) {
  return std::string(1, static_cast<char>(kind));
}

// Adds neither a count nor an end mark, so the list is closed only if the caller passes EndTag()
// as its last block.
static std::string EventTaggedBlocks(const std::vector<std::string>& blocks) {
  std::string out;
  for (const std::string& b : blocks) out += b;
  return out;
}

static std::string EventInt32s(const std::vector<int32_t>& values) {
  PayloadBuilder p;
  for (int32_t v : values) p.Int(v);
  return p;
}

// Each entry takes 15 bytes after the 4-byte count, so two entries make 34 bytes and an empty list
// still writes its zero count.
static std::string EventWarParams(const std::vector<WarParamSpec>& params) {
  PayloadBuilder p;
  p.DWord(static_cast<uint32_t>(params.size()));
  for (const WarParamSpec& w : params) p.Byte(w.tag).Word(w.word).Int(w.value1).Int(w.value2).Int(w.value3);
  return p;
}

// The record opens with a fixed part of 21 bytes, the status byte coming after the reserved ones,
// and the two number lists follow. Event(1, {0}, {0, 1}) makes 21 + 8 + 12 = 41 bytes.
EventPackWriter& EventPackWriter::Event(uint8_t statusByte, const std::vector<int32_t>& conditions,
                                        const std::vector<int32_t>& effects, const std::string& reserved) {
  // This has to precede the padding: 20 - reserved.size() is unsigned and would wrap to a huge
  // length for a longer string.
  if (reserved.size() > 20) throw std::invalid_argument("reserved bytes: at most 20");
  std::string r = reserved + std::string(20 - reserved.size(), '\0');
  r.push_back(static_cast<char>(statusByte));
  events_.push_back(r + NumberList(conditions) + NumberList(effects));
  return *this;
}

// The record is stored as given, with no length in front. One whose size does not fit its kind
// shifts the reading of everything after it.
EventPackWriter& EventPackWriter::Condition(const std::string& record) {
  conditions_.push_back(record);
  return *this;
}

EventPackWriter& EventPackWriter::Effect(const std::string& record) {
  effects_.push_back(record);
  return *this;
}

EventPackWriter& EventPackWriter::EventCount(uint32_t n) {
  eventCount_ = n;
  return *this;
}

EventPackWriter& EventPackWriter::ConditionCount(uint32_t n) {
  conditionCount_ = n;
  return *this;
}

EventPackWriter& EventPackWriter::EffectCount(uint32_t n) {
  effectCount_ = n;
  return *this;
}

// The tables follow each other without offsets, so their order is part of the format and a reader
// reaches the conditions only by walking through the events. A writer with nothing added gives
// three zero counts, 12 bytes.
std::string EventPackWriter::Unpacked() const {
  return EventTableBytes(events_, eventCount_) + EventTableBytes(conditions_, conditionCount_) +
         EventTableBytes(effects_, effectCount_);
}

std::string EventPackWriter::Build(bool withHeader) const {
  return LzssEncode(Unpacked(), withHeader);
}

std::string NumberList(const std::vector<int32_t>& values) {
  return PayloadBuilder().DWord(static_cast<uint32_t>(values.size())).Bytes() + EventInt32s(values);
}

// An entry takes 6 bytes with no padding, so one entry makes 10 bytes with the count. Item and
// attribute blocks, attribute conditions and EffPages() all rely on this layout.
std::string CodeValueList(const std::vector<std::pair<uint16_t, int32_t>>& entries) {
  PayloadBuilder p;
  p.DWord(static_cast<uint32_t>(entries.size()));
  for (const auto& [code, value] : entries) p.Word(code).Int(value);
  return p;
}

std::string CodeValue2List(const std::vector<CodeValue2Spec>& entries) {
  PayloadBuilder p;
  p.DWord(static_cast<uint32_t>(entries.size()));
  for (const CodeValue2Spec& e : entries) p.Word(e.code).Int(e.value).Int(e.value2);
  return p;
}

std::string ItemBlock(const std::vector<std::pair<uint16_t, int32_t>>& entries) {
  return EventKindByte(0) + CodeValueList(entries);
}

std::string SkillBlock(const std::vector<CodeValue2Spec>& entries) {
  return EventKindByte(1) + CodeValue2List(entries);
}

std::string AttrBlock(const std::vector<std::pair<uint16_t, int32_t>>& entries) {
  return EventKindByte(2) + CodeValueList(entries);
}

std::string BareTag(uint8_t tag) {
  return EventKindByte(tag);
}

std::string EndTag() {
  return EventKindByte(255);
}

std::string CondNone(uint8_t kind) {
  return EventKindByte(kind);
}

std::string CondTagged(uint8_t kind, uint8_t param, const std::vector<std::string>& blocks) {
  return EventKindByte(kind) + EventKindByte(param) + EventTaggedBlocks(blocks);
}

// The cast keeps the bit pattern, so a state of -1 is stored as 0xFFFF. The record is 20 bytes
// long.
std::string CondStates(uint8_t param, const std::array<int16_t, 9>& states) {
  PayloadBuilder p;
  p.Byte(5).Byte(param);
  for (int16_t s : states) p.Word(static_cast<uint16_t>(s));
  return p;
}

// All five lower bounds come before the upper ones; they are not stored in pairs.
std::string CondCalendar(const std::array<uint8_t, 5>& lower, const std::array<uint8_t, 5>& upper) {
  PayloadBuilder p;
  p.Byte(6);
  for (uint8_t b : lower) p.Byte(b);
  for (uint8_t b : upper) p.Byte(b);
  return p;
}

std::string CondParamAttrs(uint8_t param, const std::vector<std::pair<uint16_t, int32_t>>& attrs) {
  return EventKindByte(8) + EventKindByte(param) + CodeValueList(attrs);
}

std::string CondAttrs(uint8_t kind, const std::vector<std::pair<uint16_t, int32_t>>& attrs) {
  return EventKindByte(kind) + CodeValueList(attrs);
}

std::string CondParam(uint8_t param) {
  return EventKindByte(9) + EventKindByte(param);
}

// Unlike EffTexts(), this writes no count. The caller has to pass exactly as many values as the
// kind stores.
std::string CondValues(uint8_t kind, const std::vector<int32_t>& values) {
  return EventKindByte(kind) + EventInt32s(values);
}

std::string EffNone(uint8_t kind) {
  return EventKindByte(kind);
}

std::string EffTexts(uint8_t kind, const std::vector<int32_t>& numbers) {
  return EventKindByte(kind) + NumberList(numbers);
}

std::string EffEvents(const std::vector<int32_t>& events) {
  return EventKindByte(16) + NumberList(events);
}

std::string EffMapChange(int32_t map, int32_t x, int32_t y, uint8_t direction) {
  return PayloadBuilder().Byte(3).Int(map).Int(x).Int(y).Byte(direction);
}

std::string EffTagged(uint8_t kind, uint8_t param1, uint8_t param2, const std::vector<std::string>& blocks) {
  return EventKindByte(kind) + EventKindByte(param1) + EventKindByte(param2) + EventTaggedBlocks(blocks);
}

std::string EffChoices(int32_t number, const std::vector<std::pair<int32_t, int32_t>>& choices) {
  PayloadBuilder p;
  p.Byte(9).Int(number).DWord(static_cast<uint32_t>(choices.size()));
  for (const auto& [text, event] : choices) p.Int(text).Int(event);
  return p;
}

std::string EffNumber(uint8_t kind, int32_t number) {
  return PayloadBuilder().Byte(kind).Int(number);
}

// Yields the same bytes as EffNumber(); the separate name only shows at the call which field the
// kind carries.
std::string EffValue(uint8_t kind, int32_t value) {
  return PayloadBuilder().Byte(kind).Int(value);
}

std::string EffExtra(int32_t a, int32_t b, uint8_t flagByte) {
  return PayloadBuilder().Byte(13).Int(a).Int(b).Byte(flagByte);
}

// The event for result 1 is stored before the one for result 0, the same order as in EffWar().
std::string EffResults(uint8_t kind, int32_t number, int32_t result1, int32_t result0) {
  return PayloadBuilder().Byte(kind).Int(number).Int(result1).Int(result0);
}

std::string EffNumberValue(uint8_t kind, int32_t number, int32_t value) {
  return PayloadBuilder().Byte(kind).Int(number).Int(value);
}

// The layout equals that of EffNumberValue() and only the meaning of the two integers is swapped,
// so picking the wrong helper for a kind exchanges them without any error.
std::string EffValueNumber(uint8_t kind, int32_t value, int32_t number) {
  return PayloadBuilder().Byte(kind).Int(value).Int(number);
}

std::string EffPages(const std::vector<std::pair<uint16_t, int32_t>>& pages) {
  return EventKindByte(28) + CodeValueList(pages);
}

std::string EffComposed(int32_t number, const std::vector<int32_t>& events) {
  return PayloadBuilder().Byte(32).Int(number).Bytes() + NumberList(events);
}

// The foes sit in the middle of the record: 19 bytes up to and including their count, 26 for each
// foe, 5 for UseValue and Value, then the two parameter lists. A default WarSpec makes 32 bytes.
std::string EffWar(const WarSpec& war) {
  PayloadBuilder p;
  p.Byte(2).Int(war.BattleId).Int(war.Result1Event).Int(war.Result0Event).Byte(war.Option).Byte(war.Mode);
  p.DWord(static_cast<uint32_t>(war.Foes.size()));
  for (const WarFoeSpec& f : war.Foes) {
    // Keeps the unsigned padding length below from wrapping, and with it the fixed size of a foe.
    if (f.name.size() > 20) throw std::invalid_argument("foe name: at most 20 bytes");
    // An explicit nameLength changes only the length byte. The name "abc" with nameLength 30
    // stores 30, yet still fills 20 bytes with three letters and 17 zeros, so the fields after it
    // stay in place.
    const int len = f.nameLength < 0 ? static_cast<int>(f.name.size()) : f.nameLength;
    p.Word(f.id).Byte(static_cast<uint8_t>(len)).Raw(f.name).Fill(20 - f.name.size(), 0);
    p.Byte(f.byte1).Byte(f.byte2).Byte(f.count);
  }
  p.Byte(war.UseValue).Int(war.Value);
  return p.Bytes() + EventWarParams(war.Params) + EventWarParams(war.Extras);
}

}  // namespace vdtest

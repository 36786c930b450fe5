#pragma once
// Builds the map event entries of pic\EvtMrg2.mrg and pic\EvtMrg3.mrg: three
// tables (events, conditions, effects), each a 32-bit count and its records,
// packed as one LZSS block. Records are given as the kind byte and the
// payload; the helpers below build every payload form of the tables.
//
//   vdtest::EventPackWriter w;
//   w.Event(1, {0}, {0, 1});
//   w.Condition(vdtest::CondTagged(1, 0, {vdtest::ItemBlock({{50660, 1}}), vdtest::EndTag()}));
//   w.Effect(vdtest::EffTexts(1, {12, -1}));
//   w.Effect(vdtest::EffWar({.BattleId = 46099}));
//   archive.Add("1000", w.Build());
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vdtest {

class EventPackWriter {
 public:
  // An event: the stored status byte (1 = may run, anything else disabled),
  // its condition and effect numbers, and 20 reserved bytes (zeros when
  // shorter).
  EventPackWriter& Event(uint8_t statusByte, const std::vector<int32_t>& conditions,
                         const std::vector<int32_t>& effects, const std::string& reserved = {});
  // A condition or effect record: its kind byte and payload, as the helpers
  // below build them.
  EventPackWriter& Condition(const std::string& record);
  EventPackWriter& Effect(const std::string& record);
  // Counts stored instead of the number of records given.
  EventPackWriter& EventCount(uint32_t n);
  EventPackWriter& ConditionCount(uint32_t n);
  EventPackWriter& EffectCount(uint32_t n);

  // The unpacked entry.
  std::string Unpacked() const;
  // The entry as stored: the unpacked entry LZSS-packed, with the header
  // (tag and unpacked size) unless withHeader is false.
  std::string Build(bool withHeader = true) const;

 private:
  std::vector<std::string> events_, conditions_, effects_;
  std::optional<uint32_t> eventCount_, conditionCount_, effectCount_;
};

// -- Lists ---------------------------------------------------------------------
// A 32-bit count and the values.
std::string NumberList(const std::vector<int32_t>& values);
// Entries of (16-bit code, 32-bit value) and (16-bit code, two 32-bit values).
std::string CodeValueList(const std::vector<std::pair<uint16_t, int32_t>>& entries);
struct CodeValue2Spec {
  uint16_t code = 0;
  int32_t value = 0, value2 = 0;
};
std::string CodeValue2List(const std::vector<CodeValue2Spec>& entries);
// Blocks of the tagged lists: tag 0 items, 1 skills, 2 attributes; any other
// tag alone; 255 ends.
std::string ItemBlock(const std::vector<std::pair<uint16_t, int32_t>>& entries);
std::string SkillBlock(const std::vector<CodeValue2Spec>& entries);
std::string AttrBlock(const std::vector<std::pair<uint16_t, int32_t>>& entries);
std::string BareTag(uint8_t tag);
std::string EndTag();

// -- Condition records ------------------------------------------------------------
// Kinds 0, 29, 30, 33..255: the kind alone.
std::string CondNone(uint8_t kind);
// Kinds 1..4, 11..14: Param, then the blocks (give EndTag() last).
std::string CondTagged(uint8_t kind, uint8_t param, const std::vector<std::string>& blocks);
// Kind 5: Param and the nine 16-bit state codes.
std::string CondStates(uint8_t param, const std::array<int16_t, 9>& states);
// Kind 6: five lower and five upper bounds.
std::string CondCalendar(const std::array<uint8_t, 5>& lower, const std::array<uint8_t, 5>& upper);
// Kind 8: Param and an attribute list; kinds 23..26: the attribute list alone.
std::string CondParamAttrs(uint8_t param, const std::vector<std::pair<uint16_t, int32_t>>& attrs);
std::string CondAttrs(uint8_t kind, const std::vector<std::pair<uint16_t, int32_t>>& attrs);
// Kind 9: Param alone.
std::string CondParam(uint8_t param);
// Every kind that stores 32-bit values, in the stored order (kind 7: Value0
// .. Value5; 10, 20: Value1; 15: Value1, 3, 5; 16..19, 21, 27, 28: Value3, 5;
// 22: Value1, 0, 3; 31: Value1..3; 32: Value1..5).
std::string CondValues(uint8_t kind, const std::vector<int32_t>& values);

// -- Effect records ---------------------------------------------------------------
// Kinds carrying nothing (0, 6..8, 12, 15, 17, 24, 33, 37..255).
std::string EffNone(uint8_t kind);
// Kinds 1, 21: text numbers; 16: event numbers.
std::string EffTexts(uint8_t kind, const std::vector<int32_t>& numbers);
std::string EffEvents(const std::vector<int32_t>& events);
// Kind 3: map, x, y and the direction byte.
std::string EffMapChange(int32_t map, int32_t x, int32_t y, uint8_t direction);
// Kinds 4, 5: Param1, Param2 and the tagged blocks.
std::string EffTagged(uint8_t kind, uint8_t param1, uint8_t param2, const std::vector<std::string>& blocks);
// Kind 9: the text number and (text id, event) replies.
std::string EffChoices(int32_t number, const std::vector<std::pair<int32_t, int32_t>>& choices);
// Kinds 10, 14, 18..20, 22, 23: Number; kinds 11, 36: Value.
std::string EffNumber(uint8_t kind, int32_t number);
std::string EffValue(uint8_t kind, int32_t value);
// Kind 13: ExtraA, ExtraB and the flag byte (0 = flag set).
std::string EffExtra(int32_t a, int32_t b, uint8_t flagByte);
// Kinds 25, 26: Number and the two result events.
std::string EffResults(uint8_t kind, int32_t number, int32_t result1, int32_t result0);
// Kinds 27, 34: Number then Value; kinds 29..31, 35: Value then Number.
std::string EffNumberValue(uint8_t kind, int32_t number, int32_t value);
std::string EffValueNumber(uint8_t kind, int32_t value, int32_t number);
// Kind 28: pages of (speaker id, text number).
std::string EffPages(const std::vector<std::pair<uint16_t, int32_t>>& pages);
// Kind 32: the text number and the events.
std::string EffComposed(int32_t number, const std::vector<int32_t>& events);

// Kind 2: the war record.
struct WarFoeSpec {
  uint16_t id = 0;
  std::string name;     // stored as a length byte and 20 bytes of room
  int nameLength = -1;  // the stored length byte; -1: the name's size
  uint8_t byte1 = 0, byte2 = 0, count = 0;
};
struct WarParamSpec {
  uint8_t tag = 0;
  uint16_t word = 0;
  int32_t value1 = 0, value2 = 0, value3 = 0;
};
struct WarSpec {
  int32_t BattleId = 0;
  int32_t Result1Event = -1;
  int32_t Result0Event = -1;
  uint8_t Option = 0;
  uint8_t Mode = 0;
  std::vector<WarFoeSpec> Foes;
  uint8_t UseValue = 0;
  int32_t Value = 0;
  std::vector<WarParamSpec> Params;
  std::vector<WarParamSpec> Extras;
};
std::string EffWar(const WarSpec& war);

}  // namespace vdtest

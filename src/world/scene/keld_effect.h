#pragma once
// One effect of a map event and its battle record. The effect table holds
// them as loaded from the map's event entry; the scene controller's pending
// queue holds copies, which the trigger runner carries out one at a time.
#include <cstdint>
#include <string>
#include <vector>

// An entry of the item, attribute and skill lists (6 bytes as stored).
struct CodeValue {
  uint16_t Code = 0;
  int32_t Value = 0;
  bool operator==(const CodeValue&) const = default;
};
// A skill entry with a second value (10 bytes as stored).
struct CodeValue2 {
  uint16_t Code = 0;
  int32_t Value = 0;
  int32_t Value2 = 0;
  bool operator==(const CodeValue2&) const = default;
};

// A camp set-up entry of a war (15 bytes as stored); the battle start gives
// each tag its meaning.
struct WarParam {
  uint8_t Tag = 0;
  uint16_t Word = 0;
  int32_t Value1 = 0, Value2 = 0, Value3 = 0;
  bool operator==(const WarParam&) const = default;
};
// An opponent of a war (26 bytes as stored).
struct WarFoe {
  uint16_t Id = 0;   // the opponent's NPC number
  std::string Name;  // GBK, at most 20 bytes
  uint8_t Byte1 = 0, Byte2 = 0, Count = 0;
  bool operator==(const WarFoe&) const = default;
};

// The status block of a war: the start value and the camp set-up entries.
struct RKeld_War_Status {
  uint8_t UseValue = 0;
  std::vector<WarParam> Params;  // the opposing camp
  std::vector<WarParam> Extras;  // the own camp
  int32_t Value = 0;
  bool operator==(const RKeld_War_Status&) const = default;
};

// The battle of a battle effect (kind 2) and the result events of kinds 25
// and 26.
class TKeld_War {
 public:
  // A new record holds one entry of tag 0 in each set-up list.
  TKeld_War();
  // The defaults, with the opponent and set-up lists empty.
  void Clear();
  void CopyFrom(const TKeld_War& Source) { *this = Source; }
  bool operator==(const TKeld_War&) const = default;

  uint8_t Option = 0;
  int32_t BattleId = 0;
  uint8_t Mode = 0;  // the war mode of the battle start
  RKeld_War_Status Status;
  std::vector<WarFoe> Foes;
  int32_t Result1Event = -1;  // run when the battle or game ends with result 1; -1 none
  int32_t Result0Event = -1;  // the same for result 0
};

// A reply of a choice talk: the text shown and the event the reply runs.
struct Choice {
  int32_t TextId = 0;
  int32_t EventIndex = 0;
  bool operator==(const Choice&) const = default;
};

class TKeld_Effect {
 public:
  // The defaults, except Param2, which keeps its value; lists emptied and the
  // war cleared.
  void Clear();
  // Every field of Source (its lists and war as copies), stamped with the
  // number of the event that queued it.
  void CopyFrom(const TKeld_Effect& Source, int32_t EventNumber);
  void AddChoice(int32_t TextId, int32_t EventNumber) { Choices.push_back({TextId, EventNumber}); }
  bool operator==(const TKeld_Effect&) const = default;

  std::vector<CodeValue> ItemList;  // kinds 4, 5
  uint8_t Kind = 0;
  // Kinds 4, 5: attribute entries; kind 28: pages as (speaker id, text number).
  std::vector<CodeValue> AttrList;
  uint8_t Param1 = 0, Param2 = 0;  // kinds 4, 5
  TKeld_War War;
  int32_t Value = 0;                  // second number of several kinds (kind 11: the event to run)
  int32_t Number = 0;                 // the kind's main number: text, shop, command or game
  std::vector<CodeValue2> SkillList;  // kinds 4, 5
  // Kind 3: target map and position in map units, facing on arrival.
  int32_t MapId = -1;
  int32_t X = 0, Y = 0;
  uint8_t Direction = 0;
  int32_t ExtraA = -1, ExtraB = -1;  // kind 13
  bool ExtraFlag = true;             // kind 13: true when the stored byte is 0
  std::vector<int32_t> Texts;        // kinds 1, 21: text numbers, -1 an empty page
  std::vector<int32_t> Events;       // kinds 16, 32: event numbers
  int32_t Index = 0;                 // the effect's own number in the effect table
  std::vector<Choice> Choices;       // kind 9; on the spare effect, the composed replies
  int32_t EventIndex = 0;            // on queued copies: the event that queued it
};

#pragma once
// Builders of the player-founded sect's payloads (code 191 sub-codes 6, 7,
// 20 and 27, the sub-code byte not included), of the guide file
// "dat\Simulate.dat", and an own character that meets every founding
// requirement.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vdtest {

class HandlerWorld;

struct SectPunish {
  uint8_t Ticked = 0;
  int32_t Lower = 0, Upper = 0;
  uint8_t Kind = 0, Minutes = 0;
};
// 1,570 bytes: rule texts 1..15 (missing ones empty), then conditions 1..5.
std::string SectRuleBlock(const std::vector<std::string>& rules, const std::array<SectPunish, 5>& punish = {});

struct SectStatus {
  std::string Master, Founder, Name;
  uint32_t Money = 0, Costs = 0, PaymentDay = 0, Founded = 0;
  uint16_t Members = 0;
  uint8_t Points = 0, SkillValue = 0;
  uint32_t SkillCount = 0;
  std::array<int16_t, 10> Features{};
  uint16_t DeposeVotes = 0, MergeVotes = 0, MergeState = 0;
};
std::string SectStatusBlock(const SectStatus& s);
struct SectMemberRecord {
  std::string Name, Title;
  bool Formal = true;
};
// Block, the eight holder names, the count and the members.
std::string SectStatusPayload(const SectStatus& s, const std::array<std::string, 8>& holders,
                              const std::vector<SectMemberRecord>& members);

// Points, then the ten values.
std::string SectFeaturePayload(uint8_t points, const std::array<int16_t, 10>& values);

// Fifteen 117-byte notes: (title, text), the title padded to 16 bytes; a
// missing note or an empty title gives a blank record.
std::string SectNotesPayload(const std::vector<std::pair<std::string, std::string>>& notes);

struct GuidePageSpec {
  std::string Text;
  std::vector<std::pair<std::string, uint8_t>> Choices;  // text, target
  std::string Example;
};
// The 32-bit page count, then 1,799-byte records.
std::string SimulateFile(const std::vector<GuidePageSpec>& pages);

// The own character (and the stage's online time) meeting all thirteen
// founding requirements: no school, 500 hours online, fame, experience,
// skills, a self-made art, money, ten apprentices and their support.
void MakeFoundingReady(HandlerWorld& w);

}  // namespace vdtest

#pragma once
// Payloads of the server's event messages (code 50) for tests: the sub-code
// byte, then the fields as the server writes them (u8-length GBK texts,
// records of 6, 9 and 3 bytes), and cut copies for the short-payload cases.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vdtest {

// 12: the question and four answers, each as a u8-length text.
std::string QuizQuestionPayload(const std::string& Question, const std::array<std::string, 4>& Answers);
// 14: right and wrong answers (u16), the accumulated right answers (i32)
// and the unused i32.
std::string QuizEndPayload(uint16_t Right, uint16_t Wrong, int32_t Total);

struct PrizeRecord {
  uint16_t item;
  uint8_t count;
};
// 16: one 6-byte record per prize (item, two unused fields, count).
std::string QuizPrizePayload(const std::vector<PrizeRecord>& Records);

struct RoamingNpcRecord {
  int32_t id;
  uint16_t x, y;
  uint8_t action;  // 1 place and show, 2 remove and hide
};
// 18: one 9-byte record per NPC.
std::string RoamingNpcPayload(const std::vector<RoamingNpcRecord>& Records);
// 19 or 20: the NPC ids as u32.
std::string EventNpcIdPayload(uint8_t SubCode, const std::vector<uint32_t>& Ids);

struct SpotRecord {
  uint8_t spot;
  uint16_t value;
};
// 21: one 3-byte record per spot.
std::string SpotPayload(const std::vector<SpotRecord>& Records);

// The first Bytes bytes of a payload (a message cut short).
std::string CutPayload(const std::string& Payload, size_t Bytes);

}  // namespace vdtest

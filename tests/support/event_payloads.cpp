/*
 * Writes event payloads as flat byte strings: a sub-code, then fields in a fixed order. The
 * record-list builders write no count, so a reader can tell the number of records only from the
 * payload's length. An empty list therefore leaves just the sub-code byte.
 */
#include "support/event_payloads.h"

#include "support/payload_builder.h"

namespace vdtest {

std::string QuizQuestionPayload(const std::string& Question, const std::array<std::string, 4>& Answers) {
  PayloadBuilder p;
  p.Byte(12).LText(Question);
  for (const std::string& a : Answers) p.LText(a);
  return p;
}

std::string QuizEndPayload(uint16_t Right, uint16_t Wrong, int32_t Total) {
  return PayloadBuilder().Byte(14).Word(Right).Word(Wrong).Int(Total).Int(0);
}

std::string QuizPrizePayload(const std::vector<PrizeRecord>& Records) {
  PayloadBuilder p;
  p.Byte(16);
  // Two prizes give 13 bytes: one for the sub-code and six for each record.
  for (const PrizeRecord& r : Records) p.Word(r.item).Word(0).Byte(0).Byte(r.count);
  return p;
}

std::string RoamingNpcPayload(const std::vector<RoamingNpcRecord>& Records) {
  PayloadBuilder p;
  p.Byte(18);
  for (const RoamingNpcRecord& r : Records) p.Int(r.id).Word(r.x).Word(r.y).Byte(r.action);
  return p;
}

std::string EventNpcIdPayload(uint8_t SubCode, const std::vector<uint32_t>& Ids) {
  PayloadBuilder p;
  p.Byte(SubCode);
  for (uint32_t id : Ids) p.DWord(id);
  return p;
}

std::string SpotPayload(const std::vector<SpotRecord>& Records) {
  PayloadBuilder p;
  p.Byte(21);
  for (const SpotRecord& r : Records) p.Byte(r.spot).Word(r.value);
  return p;
}

// A Bytes value past the end returns the whole payload, since substr clamps the count.
std::string CutPayload(const std::string& Payload, size_t Bytes) {
  return Payload.substr(0, Bytes);
}

}  // namespace vdtest

/*
 * Builds the payloads of the siege, bidding and talk messages, each opening with its sub-code.
 * Most are short runs of fields or uncounted records; the war news is a block with fixed offsets
 * that is filled in place and may then be cut short.
 */
#include "support/siege_payloads.h"

#include <stdexcept>

#include "support/payload_builder.h"

namespace vdtest {

namespace {

// A length byte and the text in a room of Room bytes.
void PutShortText(std::string& Block, size_t At, size_t Room, const std::string& Text) {
  // Rejects a text that would run into the next field; Room does not include the length byte.
  if (Text.size() > Room) throw std::invalid_argument("war news: a name longer than its room");
  Block[At] = static_cast<char>(Text.size());
  Block.replace(At + 1, Text.size(), Text);
}

}  // namespace

std::string SiegeTimesPayload(const std::vector<double>& times) {
  PayloadBuilder p;
  p.Byte(9);
  // Eight entries are written whatever the input, so the payload is 1 + 8 * 9 = 73 bytes; times
  // past the eighth are dropped.
  for (size_t i = 0; i < 8; ++i) p.Byte(0).Double(i < times.size() ? times[i] : 0.0);
  return p.Bytes();
}

std::string SiegeSchedulePayload(uint16_t day, const std::vector<std::pair<uint8_t, uint8_t>>& bookings) {
  PayloadBuilder p;
  p.Byte(11).Word(day);
  for (const auto& [code, hq] : bookings) p.Byte(code).Byte(hq);
  return p.Bytes();
}

std::string SiegeSideTalkPayload() {
  return PayloadBuilder().Byte(10).Bytes();
}

std::string HqRankingPayload(const std::vector<std::pair<int32_t, int32_t>>& ranks) {
  PayloadBuilder p;
  p.Byte(34);
  for (const auto& [id, points] : ranks) p.Int(id).Int(points);
  return p.Bytes();
}

std::string BidListPayload(uint8_t hq, const std::vector<std::pair<std::string, int64_t>>& bids) {
  PayloadBuilder p;
  p.Byte(1).Byte(hq);
  // The length is cast to one byte, so a name must not exceed 255 bytes.
  for (const auto& [name, bid] : bids) p.Byte(static_cast<uint8_t>(name.size())).Raw(name).Int64(bid);
  return p.Bytes();
}

std::string WarNewsPayload(const WarNewsFields& news, size_t size) {
  std::string block(kWarNewsBlockBytes, '\0');
  if (news.further.size() > 30) throw std::invalid_argument("war news: more than 30 names");
  // A name takes 21 bytes, its length and a room of 20, so the third starts at 42 and all 30 end
  // at 630, where the first of the three longer names begins. Those are 23 bytes apart, which puts
  // the end time at 699.
  for (size_t i = 0; i < news.further.size(); ++i) PutShortText(block, 21 * i, 20, news.further[i]);
  PutShortText(block, 630, 22, news.a);
  PutShortText(block, 653, 22, news.b);
  PutShortText(block, 676, 22, news.c);
  const std::string end = PayloadBuilder().Int(news.end).Bytes();
  block.replace(699, 4, end);
  // The size counts the block without its sub-code, so size 0 still yields one byte and 703 yields
  // 704.
  return std::string(1, '\x0A') + block.substr(0, size);
}

std::string RoadsideTalkPayload(uint8_t encounter, uint8_t outcome) {
  return PayloadBuilder().Byte(61).Byte(encounter).Byte(outcome).Bytes();
}

std::string StoryTalkPayload(uint8_t step, uint8_t chapter) {
  return PayloadBuilder().Byte(46).Byte(step).Byte(chapter).Bytes();
}

}  // namespace vdtest

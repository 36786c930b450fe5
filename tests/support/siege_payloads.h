#pragma once
// Payloads of the headquarters siege, bidding and ranking messages, each
// with its sub-code first: the siege times (181/9), the booking schedule
// (181/11), the ranking (181/34), the bid list (180/1), the war news block
// (173/10), a roadside encounter (188/61) and a story talk (169/46).
//
//   w.Send(181, vdtest::SiegeTimesPayload({45000.5}));
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vdtest {

// Eight entries of [byte][double]; missing ones 0 (no opening time).
std::string SiegeTimesPayload(const std::vector<double>& times);
// The 16-bit day number and the (booking code, headquarters) pairs.
std::string SiegeSchedulePayload(uint16_t day, const std::vector<std::pair<uint8_t, uint8_t>>& bookings);
// Sub-code 10: the guard's siege side talk (the rest is not read).
std::string SiegeSideTalkPayload();
// Records of (organisation id, points) in rank order.
std::string HqRankingPayload(const std::vector<std::pair<int32_t, int32_t>>& ranks);
// The headquarters number and the (name, bid) records.
std::string BidListPayload(uint8_t hq, const std::vector<std::pair<std::string, int64_t>>& bids);

struct WarNewsFields {
  std::vector<std::string> further;  // up to 30 names of at most 20 bytes
  std::string a, b, c;               // at most 22 bytes each
  int32_t end = 0;                   // game-calendar units
};
inline constexpr size_t kWarNewsBlockBytes = 703;
// The 703-byte block; Size cuts it shorter.
std::string WarNewsPayload(const WarNewsFields& news, size_t size = kWarNewsBlockBytes);

std::string RoadsideTalkPayload(uint8_t encounter, uint8_t outcome);
std::string StoryTalkPayload(uint8_t step, uint8_t chapter);

}  // namespace vdtest

#pragma once
// Payloads of server message 169 for the contest windows, sub-code first
// where a handler reads them whole, and the data parts that the windows'
// fill operations read (after the sub-code and any head fields).
#include <cstdint>
#include <string>
#include <vector>

namespace vdtest {

// A short string: the length byte and the bytes.
std::string ContestName(const std::string& name);
// A date-time as the server sends it: 8 bytes of a double, low byte first.
std::string ContestTime(double dateTime);
// Names as short strings, one after the other.
std::string ContestNames(const std::vector<std::string>& names);

// 169/1: the account and password, each cut or padded with zero bytes to 10.
std::string ContestSignUpPayload(const std::string& account, const std::string& password);
// 169/6: held, asked, names.
std::string MartialHistoryPayload(uint16_t held, uint16_t asked, const std::vector<std::string>& names);
// 169/9: school, held, asked, names.
std::string SchoolHistoryPayload(uint16_t school, uint16_t held, uint16_t asked, const std::vector<std::string>& names);
// 169/7: group, status, chosen ids.
std::string PrizeChoicePayload(uint8_t group, uint8_t status, const std::vector<uint16_t>& chosen);
// One team entry of 169/21: the man id and his role.
struct ContestPick {
  int32_t manId = 0;
  uint8_t role = 0;
};
// 169/21: the team entries.
std::string TeamPicksPayload(const std::vector<ContestPick>& picks);
// One entry of 169/193: a player id and his label (at most 15 bytes).
struct ContestLabel {
  int32_t playerId = 0;
  std::string label;
};
// 169/193: 20-byte entries, the id and the label as a short text padded to 16 bytes.
std::string ContestLabelsPayload(const std::vector<ContestLabel>& labels);

}  // namespace vdtest

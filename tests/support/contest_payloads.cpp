/*
 * Builds message 169 payloads and the bare data parts that the contest windows read. The history
 * payloads reuse ContestNames, which writes no count of its own.
 */
#include "support/contest_payloads.h"

#include "support/payload_builder.h"

namespace vdtest {

std::string ContestName(const std::string& name) {
  return PayloadBuilder().ShortText(name);
}

std::string ContestTime(double dateTime) {
  return PayloadBuilder().Double(dateTime);
}

std::string ContestNames(const std::vector<std::string>& names) {
  PayloadBuilder b;
  for (const std::string& n : names) b.ShortText(n);
  return b;
}

std::string ContestSignUpPayload(const std::string& account, const std::string& password) {
  // These fields have a fixed width and no length byte: a six-byte account gets four zero bytes,
  // and a longer one loses everything after the tenth.
  auto ten = [](std::string s) {
    s.resize(10, '\0');
    return s;
  };
  return PayloadBuilder().Byte(1).Raw(ten(account)).Raw(ten(password));
}

std::string MartialHistoryPayload(uint16_t held, uint16_t asked, const std::vector<std::string>& names) {
  return PayloadBuilder().Byte(6).Word(held).Word(asked).Raw(ContestNames(names));
}

std::string SchoolHistoryPayload(uint16_t school, uint16_t held, uint16_t asked,
                                 const std::vector<std::string>& names) {
  return PayloadBuilder().Byte(9).Word(school).Word(held).Word(asked).Raw(ContestNames(names));
}

std::string PrizeChoicePayload(uint8_t group, uint8_t status, const std::vector<uint16_t>& chosen) {
  PayloadBuilder b;
  b.Byte(7).Byte(group).Byte(status);
  for (uint16_t id : chosen) b.Word(id);
  return b;
}

std::string TeamPicksPayload(const std::vector<ContestPick>& picks) {
  PayloadBuilder b;
  b.Byte(21);
  for (const ContestPick& p : picks) b.Int(p.manId).Byte(p.role);
  return b;
}

std::string ContestLabelsPayload(const std::vector<ContestLabel>& labels) {
  PayloadBuilder b;
  b.Byte(193);
  // Labels must not exceed 15 bytes. A four-byte label gets 11 zeros, so the entry is 4 + 1 + 4 +
  // 11 = 20 bytes.
  for (const ContestLabel& l : labels) b.Int(l.playerId).ShortText(l.label).Fill(15 - l.label.size(), 0);
  return b;
}

}  // namespace vdtest

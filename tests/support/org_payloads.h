#pragma once
// Payloads of the organisation windows' server messages: the rank list
// (code 88), the rules (code 89), the invitation (code 84, with its
// 1807-byte organisation record) and the members online (code 92).
#include <cstdint>
#include <string>
#include <vector>

namespace vdtest {

// One post holder of the rank list.
struct OrgRankRow {
  std::string name;
  uint8_t kind = 0;
  std::string tooltip;
  int nameLengthOverride = -1;  // another name length byte than the name's
};
// The entries of a rank list alone, as the rank view reads them.
std::string OrgRankEntries(const std::vector<OrgRankRow>& rows);
// The whole rank-list payload: numbers A (16-bit), B (64-bit), C (16-bit), entries.
std::string OrgRankListPayload(uint16_t a, int64_t b, uint16_t c, const std::vector<OrgRankRow>& rows);

struct OrgRuleRow {
  int number = 0;
  std::string text;
  int lengthOverride = -1;
};
// Rule records: number, length, text.
std::string OrgRulesPayload(const std::vector<OrgRuleRow>& rows);

// The organisation record of an invitation. Texts longer than their rooms
// are refused by the writer; lengthOverrides write another length byte.
struct OrgInviteFields {
  std::string name;
  std::vector<std::string> officers;  // places 1.., missing ones empty
  int32_t a = 0, b = 0;
  int64_t c = 0;
  std::vector<std::string> rules;  // rules 1.., missing ones empty
  int nameLengthOverride = -1;
  int firstOfficerLengthOverride = -1;
};
inline constexpr size_t kOrgInviteRecordSize = 1807;
std::string OrgInviteRecord(const OrgInviteFields& fields);
// Code 84: the inviter's man id, then the record.
std::string OrgInvitePayload(int32_t inviterId, const std::string& record);

struct OrgMemberRow {
  std::string name;
  uint8_t post = 5;
  std::string title;
};
// Member records: name length, name, post, title length, title.
std::string OrgMembersPayload(const std::vector<OrgMemberRow>& rows);
// Rows named Member1, Member2, ... with post 5 and no title.
std::vector<OrgMemberRow> NumberedMembers(int count);

}  // namespace vdtest

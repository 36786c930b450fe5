/*
 * Turns plain row structures into the byte strings of the organisation messages. The rank list,
 * rules and members are runs of variable-length rows, while the invitation is one record with
 * fixed offsets. Length overrides let a row claim another length than its text has.
 */
#include "support/org_payloads.h"

#include "support/payload_builder.h"
#include "support/record_builder.h"

namespace vdtest {

std::string OrgRankEntries(const std::vector<OrgRankRow>& rows) {
  PayloadBuilder p;
  for (const OrgRankRow& row : rows) {
    p.ShortText(row.name, row.nameLengthOverride);
    p.Byte(row.kind);
    p.LText(row.tooltip);
  }
  return p.Bytes();
}

std::string OrgRankListPayload(uint16_t a, int64_t b, uint16_t c, const std::vector<OrgRankRow>& rows) {
  // No entry count is written; the entries simply run to the end of the payload.
  return PayloadBuilder().Word(a).Int64(b).Word(c).Raw(OrgRankEntries(rows)).Bytes();
}

std::string OrgRulesPayload(const std::vector<OrgRuleRow>& rows) {
  PayloadBuilder p;
  for (const OrgRuleRow& row : rows) {
    // Only the low byte is kept: 260 is stored as 4.
    p.Byte(static_cast<uint8_t>(row.number));
    p.ShortText(row.text, row.lengthOverride);
  }
  return p.Bytes();
}

std::string OrgInviteRecord(const OrgInviteFields& fields) {
  RecordBuilder r(kOrgInviteRecordSize);
  r.Text(0, 20, fields.name);
  // Each officer takes a length byte and 16 bytes of text: the second starts at 38, the fifteenth
  // ends just before 276.
  for (size_t i = 0; i < fields.officers.size() && i < 15; ++i) r.Text(21 + i * 17, 16, fields.officers[i]);
  r.I32(276, fields.a);
  r.I32(280, fields.b);
  // The 64-bit number goes in as two halves, low one first: 0x100000002 stores 2, then 1.
  r.U32(284, static_cast<uint32_t>(static_cast<uint64_t>(fields.c)));
  r.U32(288, static_cast<uint32_t>(static_cast<uint64_t>(fields.c) >> 32));
  // Fifteen rules of 101 bytes from 292 end exactly at 1807, the record size.
  for (size_t i = 0; i < fields.rules.size() && i < 15; ++i) r.Text(292 + i * 101, 100, fields.rules[i]);
  // Must follow the texts, whose writing sets these same length bytes.
  if (fields.nameLengthOverride >= 0) r.U8(0, static_cast<uint8_t>(fields.nameLengthOverride));
  if (fields.firstOfficerLengthOverride >= 0) r.U8(21, static_cast<uint8_t>(fields.firstOfficerLengthOverride));
  return r.Bytes();
}

std::string OrgInvitePayload(int32_t inviterId, const std::string& record) {
  return PayloadBuilder().Int(inviterId).Raw(record).Bytes();
}

std::string OrgMembersPayload(const std::vector<OrgMemberRow>& rows) {
  PayloadBuilder p;
  for (const OrgMemberRow& row : rows) p.LText(row.name).Byte(row.post).LText(row.title);
  return p.Bytes();
}

std::vector<OrgMemberRow> NumberedMembers(int count) {
  std::vector<OrgMemberRow> rows;
  for (int i = 1; i <= count; ++i) rows.push_back({"Member" + std::to_string(i), 5, std::string()});
  return rows;
}

}  // namespace vdtest

/*
 * Builds message payloads as byte strings from plain rows, for tests that feed the list windows.
 * Text goes in through NameField, whose size follows the name, or ShortField, whose size is fixed
 * so that records keep a constant length. Some layouts begin with a 16-bit record count; the
 * others simply repeat records to the end.
 */
#include "support/list_payloads.h"

#include "support/payload_builder.h"

namespace vdtest {

std::string NameField(const std::string& name) {
  // The length is one byte, so names must stay within 255 bytes; a 256-byte name would announce
  // length 0.
  return PayloadBuilder().Byte(static_cast<uint8_t>(name.size())).Raw(name);
}

std::string ShortField(const std::string& name, size_t room, int lengthByte) {
  std::string field(1 + room, '\0');
  // The length is that of the uncut name: 20 bytes in a room of 16 announce 20 but only 16 follow.
  // An override of 0 is written as 0, since only negative values select the name's length.
  field[0] = static_cast<char>(lengthByte >= 0 ? lengthByte : static_cast<int>(name.size()));
  // Replaces as many bytes as it inserts, so the field stays 1 + room long: "abc" in a room of 8
  // leaves five zeros behind it.
  field.replace(1, std::min(name.size(), room), name.substr(0, room));
  return field;
}

std::string BountyPayload(const std::vector<BountyRow>& rows) {
  PayloadBuilder p;
  for (const BountyRow& r : rows) p.Raw(NameField(r.name)).DWord(r.amount);
  return p;
}

std::string NamesPayload(const std::vector<std::string>& names) {
  std::string p;
  for (const std::string& n : names) p += NameField(n);
  return p;
}

std::string ShipForSalePayload(uint8_t kind, const std::string& shipName, const std::vector<ShipPart>& parts) {
  PayloadBuilder p;
  p.Byte(kind).Raw(NameField(shipName));
  for (const ShipPart& s : parts) p.Byte(0xEE).Byte(s.partId).Byte(s.durability);
  return p;
}

std::string SchoolMembersPayload(const std::vector<SchoolMember>& members) {
  PayloadBuilder p;
  for (const SchoolMember& m : members) p.Int(m.id).Raw(NameField(m.master)).Byte(m.full);
  return p;
}

std::string RosterPayload(const std::vector<RosterEntry>& entries) {
  PayloadBuilder p;
  p.Word(static_cast<uint16_t>(entries.size()));
  for (const RosterEntry& e : entries) p.Raw(ShortField(e.name, 16)).Raw(ShortField(e.title, 8)).Byte(e.full);
  return p;
}

std::string SchoolGoodsPayload(const std::vector<GoodsEntry>& goods, int count) {
  PayloadBuilder p;
  // A count of 0 or more is written as given, even when it disagrees with the records that follow.
  p.Word(static_cast<uint16_t>(count >= 0 ? count : static_cast<int>(goods.size())));
  for (const GoodsEntry& g : goods) p.Word(g.itemId).Word(g.extra).Byte(g.durability).Word(g.quantity);
  return p;
}

std::string AmnestyPayload(const std::vector<AmnestyEntry>& entries) {
  PayloadBuilder p;
  p.Word(static_cast<uint16_t>(entries.size()));
  for (const AmnestyEntry& e : entries) p.Int(e.id).Raw(ShortField(e.name, 16)).Byte(e.kind).Byte(e.minutes);
  return p;
}

std::string BlacklistPayload(uint16_t highest, const std::vector<BlacklistEntry>& entries) {
  PayloadBuilder p;
  // No record count is written here; 0xBEEF fills the two unused bytes with something other than
  // zero.
  p.Word(highest).Word(0xBEEF);
  for (const BlacklistEntry& e : entries)
    p.Int(e.id).Raw(ShortField(e.name, 16)).Byte(e.letters).Word(e.votes).Byte(e.mayVote);
  return p;
}

std::string PunishmentPayload(const std::vector<PunishEntry>& entries) {
  PayloadBuilder p;
  p.Word(static_cast<uint16_t>(entries.size()));
  for (const PunishEntry& e : entries) p.Int(0x01020304).Raw(ShortField(e.name, 16)).Byte(e.reasons);
  return p;
}

std::string PregnancyPayload(double start, double birth) {
  return PayloadBuilder().Double(start).Double(birth);
}

std::string SectNamesPayload(const std::vector<std::string>& names) {
  PayloadBuilder p;
  p.Word(static_cast<uint16_t>(names.size()));
  for (const std::string& n : names) p.Raw(ShortField(n, 26));
  return p;
}

std::string TakeBackText(const std::vector<ChildEntry>& children) {
  std::string t;
  // The mark stands before each field, so the text also begins with one: flag "1", number "7",
  // name "An" give "@#@1@#@7@#@An".
  for (const ChildEntry& c : children) t += "@#@" + c.flag + "@#@" + c.number + "@#@" + c.name;
  return t;
}

}  // namespace vdtest

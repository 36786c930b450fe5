// The payload builders and the fuzz seed list of the men, item, chat,
// session-end and world-ready messages (declared in handler_messages.h).
#include "net/protocol_profile.h"
#include "platform/code_page.h"
#include "support/handler_messages.h"
#include "support/payload_builder.h"

namespace vdtest {

namespace {

// An entry is a 32-bit id and a 16-bit map before the record: 96 bytes in the full form, 54 in the
// short one.
std::string ManEntries(const std::vector<ManEntry>& Entries, bool Full) {
  PayloadBuilder b;
  for (const ManEntry& e : Entries)
    b.Int(e.id).Word(e.map).Raw(Full ? FullManRecord(e.record) : ShortManRecord(e.record));
  return b;
}

// Writes nine bytes and hands back the same builder, so a caller can put a prefix in front, as the
// drop list does with its owner.
PayloadBuilder& GroundFields(PayloadBuilder& b, const GroundEntry& e) {
  return b.Word(e.id).Word(e.value).Byte(e.byte).Word(e.x).Word(e.y);
}

}  // namespace

std::string MenInfoPayload(const std::vector<ManEntry>& Entries) {
  return ManEntries(Entries, true);
}

std::string MenViewPayload(const std::vector<ManEntry>& Entries) {
  return ManEntries(Entries, false);
}

std::string MenWalkPayload(const std::vector<WalkEntry>& Entries) {
  PayloadBuilder b;
  for (const WalkEntry& e : Entries) b.Int(e.id).Word(e.fromX).Word(e.fromY).Word(e.toX).Word(e.toY);
  return b;
}

// The text has no length of its own and runs to the end of the payload, so it must come last. The
// link count is one byte, which limits a faithful list to 255 links of five bytes each.
std::string ChatPayload(uint8_t Channel, int32_t Sender, const std::string& Text, const std::vector<ChatLink>& Links) {
  PayloadBuilder b;
  b.Byte(Channel).Int(Sender).Byte(static_cast<uint8_t>(Links.size()));
  for (const ChatLink& l : Links) b.Word(l.id).Word(l.value).Byte(l.byte);
  return b.Raw(Text);
}

// Goes in as the text of ChatPayload, so the target id takes the first four bytes of the text
// part.
std::string ChatTargetText(int32_t Target, const std::string& Text) {
  return PayloadBuilder().Int(Target).Raw(Text);
}

// Not made with ChatPayload, because that would put a link count byte, even if 0, between the
// sender and the text.
std::string ChatProbePayload(int32_t Sender) {
  return PayloadBuilder().Byte(3).Int(Sender).Raw(std::string(protocol::kChatProbeText));
}

std::string GroundItemsPayload(const std::vector<GroundEntry>& Entries) {
  PayloadBuilder b;
  for (const GroundEntry& e : Entries) GroundFields(b, e);
  return b;
}

// Each drop is 13 bytes, the owner and the nine ground bytes; an owner with two drops is written
// twice.
std::string DropListPayload(const std::vector<std::pair<int32_t, GroundEntry>>& Entries) {
  PayloadBuilder b;
  for (const auto& [owner, e] : Entries) GroundFields(b.Int(owner), e);
  return b;
}

std::string RemainsPayload(const std::vector<RemainsEntry>& Entries) {
  PayloadBuilder b;
  for (const RemainsEntry& e : Entries)
    b.Int(e.owner).Word(e.item).Word(e.values[0]).Word(e.values[1]).Word(e.values[2]);
  return b;
}

// Nine zero bytes stand before the items, and no item count is written.
std::string InventoryPayload(const std::vector<ChatLink>& Items) {
  PayloadBuilder b;
  b.Fill(9, 0);
  for (const ChatLink& i : Items) b.Word(i.id).Word(i.value).Byte(i.byte);
  return b;
}

// Builder is a pointer so that a missing field differs from a zero one: null ends the payload
// after 9 bytes, any value makes it 13.
std::string DailyNoticePayload(int32_t Decay, const int32_t* Builder) {
  PayloadBuilder b;
  b.Byte(4).Int(0).Int(Decay);
  if (Builder) b.Int(*Builder);
  return b;
}

// Pairs each message code with one payload. The first message introduces man 77, whose id many
// later entries use again.
std::vector<ServerMessage> MenItemsChatMessages() {
  ManRecord a;
  a.x = 300;
  a.y = 200;
  a.name = "Bob";
  // Copied once a is filled in, so b differs only in its cart; it is sent in the short form, which
  // carries no name.
  ManRecord b = a;
  b.cartKind = 47037;
  std::vector<ServerMessage> out;
  out.push_back({2, MenInfoPayload({{77, 1000, a}, {78, 3345, a}})});
  out.push_back({48, MenInfoPayload({{77, 1000, a}})});
  out.push_back({97, MenViewPayload({{79, 1000, b}})});
  out.push_back({6, MenWalkPayload({{77, 300, 200, 340, 220}, {1, 10, 10, 20, 20}})});
  // Besides the ordinary walks above, one entry carries the probe coordinates from the protocol
  // profile; codes 7 and 61 likewise get a plain and a probe entry.
  out.push_back({6, MenWalkPayload({{0, protocol::kWalkProbeX, protocol::kWalkProbeY, 0, 0}})});
  out.push_back({7, PayloadBuilder().Int(77).Word(310).Word(210).Byte(2)});
  out.push_back({7, PayloadBuilder().Int(77).Word(0).Word(0).Byte(protocol::kPlaceProbeDirection)});
  out.push_back({113, PayloadBuilder().Int(77).Word(1000).Word(50).Word(60).Byte(3)});
  out.push_back({28, PayloadBuilder().Word(10).Word(5)});
  out.push_back({29, PayloadBuilder().Int(77).Word(30001).Word(1).Word(2).Word(3).Word(0).Fill(50, 0).Raw("rest")});
  out.push_back({19, PayloadBuilder().Int(77).Int(1).Byte(3)});
  out.push_back({130, PayloadBuilder().Int(77).Byte(3).Byte(1)});
  out.push_back({134, PayloadBuilder().Int(77).Word(47037)});
  out.push_back({135, PayloadBuilder().Int(77).Byte(3)});
  out.push_back({167, PayloadBuilder().Int(77).Byte(1).Byte(2)});
  out.push_back({98, PayloadBuilder().Int(77)});
  out.push_back({4, ChatPayload(1, 77, "hello", {{1, 2, 3}})});
  out.push_back({4, ChatPayload(2, 999, "who")});
  out.push_back({4, ChatProbePayload(250)});
  out.push_back({4, ChatPayload(11, 77, ChatTargetText(78, " "))});
  // The empty text leaves just the four bytes of the target id.
  out.push_back({4, ChatPayload(13, 77, ChatTargetText(1, ""))});
  out.push_back({4, ChatPayload(6, 77, "x", std::vector<ChatLink>(6))});
  out.push_back({21, PayloadBuilder().Int(77).Raw("nick")});
  out.push_back({120, "for sale"});
  // Kind 4 is left out because its payload holds numbers instead of text; the daily notices below
  // cover it.
  for (uint8_t kind : {1, 2, 3, 5, 12, 13, 14}) out.push_back({20, PayloadBuilder().Byte(kind).Raw("notice")});
  const int32_t builder = 7;
  out.push_back({20, DailyNoticePayload(3, &builder)});
  out.push_back({20, DailyNoticePayload(3, nullptr)});
  out.push_back({61, GroundItemsPayload({{1, 2, 3, 40, 50}, {0, 0, 0, 1, 1}})});
  out.push_back({61, GroundItemsPayload({{0, 0, 0, protocol::kGroundProbeX, protocol::kGroundProbeY}})});
  // Both entries share the first field and the place and differ only in the second value, 3
  // against 2.
  out.push_back({53, GroundItemsPayload({{1, 3, 0, 40, 50}, {1, 2, 0, 40, 50}})});
  out.push_back({13, DropListPayload({{77, {1, 1, 0, 40, 50}}, {77, {1, 2, 0, 40, 50}}})});
  out.push_back({17, PayloadBuilder().Int(77).Word(1).Word(2).Byte(0).Word(40).Word(50)});
  out.push_back({16, GroundItemsPayload({{1, 2, 0, 40, 50}})});
  out.push_back({168, GroundItemsPayload({{1, 2, 0, 40, 50}})});
  out.push_back({66, RemainsPayload({{77, 30001, {1, 2, 3}}})});
  out.push_back({131, RemainsPayload({{77, 30001, {1, 2, 3}}})});
  out.push_back({132, PayloadBuilder().Word(1).Word(2)});
  out.push_back({41, PayloadBuilder().Int(77).Byte(1)});
  out.push_back({11, PayloadBuilder().Word(1).Word(2).Byte(3).Byte(2)});
  out.push_back({36, InventoryPayload({{1, 2, 3}, {4, 5, 6}})});
  // Two six-byte groups follow the id: 1, 11180, 2, 3 and then 255, 1, 2, 3.
  out.push_back({23, PayloadBuilder().Int(77).Byte(1).Word(11180).Word(2).Byte(3).Byte(255).Word(1).Word(2).Byte(3)});
  out.push_back({24, PayloadBuilder().Int(77).Byte(3).Byte(10).Byte(23)});
  out.push_back({147, PayloadBuilder().Word(1).Word(2).Byte(30).Byte(29)});
  out.push_back({5, PayloadBuilder().Int(77).Byte(2)});
  out.push_back({49, ""});
  return out;
}

}  // namespace vdtest

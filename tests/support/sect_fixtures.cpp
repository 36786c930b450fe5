/*
 * Assembles sect payloads and guide-file records byte by byte, then prepares a character for
 * founding a sect. Texts go through SectShort, which gives each a fixed width whatever its length,
 * so the fields after it keep their offsets. Numbers go through PayloadBuilder, and the larger
 * payloads are joined from these pieces. MakeFoundingReady writes straight into the world's role
 * instead.
 */
#include "support/sect_fixtures.h"

#include "support/handler_world.h"
#include "support/own_value_messages.h"
#include "support/payload_builder.h"

namespace vdtest {

namespace {

// A length byte and the text in Room bytes.
std::string SectShort(const std::string& text, size_t room) {
  // The field starts as zeros, so unused room stays zero: "abc" with room 8 gives the length 3,
  // the three letters and five zero bytes. Longer text is cut at room bytes.
  std::string out(1 + room, '\0');
  const size_t n = std::min(text.size(), room);
  out[0] = static_cast<char>(n);
  out.replace(1, n, text.substr(0, n));
  return out;
}

}  // namespace

std::string SectRuleBlock(const std::vector<std::string>& rules, const std::array<SectPunish, 5>& punish) {
  std::string block;
  // Fifteen texts of 101 bytes make 1,515, and five 11-byte conditions add 55, giving 1,570. Rules
  // past the fifteenth are ignored.
  for (size_t n = 0; n < 15; ++n) block += SectShort(n < rules.size() ? rules[n] : std::string(), 100);
  for (const SectPunish& p : punish)
    block += PayloadBuilder().Byte(p.Ticked).Int(p.Lower).Int(p.Upper).Byte(p.Kind).Byte(p.Minutes).Bytes();
  return block;
}

std::string SectStatusBlock(const SectStatus& s) {
  PayloadBuilder b;
  // Four zero bytes and the three texts, of 17, 19 and 9 bytes, put Money at offset 49.
  b.Raw(std::string(4, '\0')).Raw(SectShort(s.Master, 16)).Raw(SectShort(s.Founder, 18)).Raw(SectShort(s.Name, 8));
  b.Int(static_cast<int32_t>(s.Money)).Int(static_cast<int32_t>(s.Costs));
  b.Int(static_cast<int32_t>(s.PaymentDay)).Int(static_cast<int32_t>(s.Founded));
  b.Word(s.Members).Byte(s.Points).Byte(s.SkillValue).Int(static_cast<int32_t>(s.SkillCount));
  // The cast keeps the 16 bits of a negative value, so -1 is written as 0xFFFF.
  for (int16_t v : s.Features) b.Word(static_cast<uint16_t>(v));
  b.Byte(0).Word(s.DeposeVotes).Word(s.MergeVotes).Word(0).Word(s.MergeState).Word(0);
  return b.Bytes();
}

std::string SectStatusPayload(const SectStatus& s, const std::array<std::string, 8>& holders,
                              const std::vector<SectMemberRecord>& members) {
  std::string out = SectStatusBlock(s);
  for (const std::string& h : holders) out += SectShort(h, 16);
  out += PayloadBuilder().Word(static_cast<uint16_t>(members.size())).Bytes();
  // Each member takes 27 bytes: 17 for the name, 9 for the title and one for the formal flag.
  for (const SectMemberRecord& m : members)
    out += SectShort(m.Name, 16) + SectShort(m.Title, 8) + std::string(1, m.Formal ? '\1' : '\0');
  return out;
}

std::string SectFeaturePayload(uint8_t points, const std::array<int16_t, 10>& values) {
  PayloadBuilder b;
  b.Byte(points);
  for (int16_t v : values) b.Word(static_cast<uint16_t>(v));
  return b.Bytes();
}

std::string SectNotesPayload(const std::vector<std::pair<std::string, std::string>>& notes) {
  std::string out;
  for (size_t n = 0; n < 15; ++n) {
    std::string text;
    if (n < notes.size() && !notes[n].first.empty()) {
      text = notes[n].first;
      // Padding or cutting the title to 16 bytes fixes where the note text begins and leaves it
      // 100 of the 116 bytes.
      text.resize(16, ' ');
      text += notes[n].second;
    }
    out += SectShort(text, 116);
  }
  return out;
}

std::string SimulateFile(const std::vector<GuidePageSpec>& pages) {
  std::string out = PayloadBuilder().Int(static_cast<int32_t>(pages.size())).Bytes();
  for (const GuidePageSpec& p : pages) {
    // A record adds up to 1,799 bytes: a zero byte, the 256-byte page text, five 256-byte choices,
    // five targets, another zero byte and the 256-byte example. Missing choices keep an empty text
    // and target 0; choices past the fifth are dropped.
    std::string record(1, '\0');
    record += SectShort(p.Text, 255);
    std::string targets(5, '\0');
    for (size_t c = 0; c < 5; ++c) {
      const bool has = c < p.Choices.size();
      record += SectShort(has ? p.Choices[c].first : std::string(), 255);
      if (has) targets[c] = static_cast<char>(p.Choices[c].second);
    }
    record += targets + std::string(1, '\0') + SectShort(p.Example, 255);
    out += record;
  }
  return out;
}

void MakeFoundingReady(HandlerWorld& w) {
  vdtest::ReceivePlayTime(500 * 48);  // 500 hours in units of 75 s
  Tvr_Role& r = w.role;
  r.FFame = 3000;
  r.FWorldExp = 3000;
  r.FCombatExp = 8'000'000;
  for (size_t skill : {5u, 12u, 13u}) r.FBasicSkills[skill].Level = 80;
  r.FSkills[0].SkillId = 10001;
  // The count has to cover the slot filled just above.
  r.FSkillCount = 1;
  r.FMoney = 5'000'000;
  for (size_t a = 0; a < 10; ++a) r.FApprentices[a] = 1000 + static_cast<int32_t>(a);
  r.FOwnSchoolByte = 150;
}

}  // namespace vdtest

/*
 * Makes quiz files and message payloads for tests, and finds the answer code that decodes to a
 * wanted row. Records pass through QuizFileBytes, which encodes the texts, to WriteQuizFile, which
 * takes file name and key from the kind. QuizPersonalValue supplies the value for QuizCodeFor,
 * whose code can then go into QuizQuestion184.
 */
#include "support/quiz_fixtures.h"

#include "base/data_root.h"
#include "net/protocol_profile.h"
#include "platform/files.h"
#include "support/payload_builder.h"
#include "world/own/role.h"

namespace vdtest {

namespace {

void PutText(std::string& Out, const std::string& Text, size_t Room, uint8_t Key) {
  // The length byte is not xored and stops at 255. Padding stays plain zero as well: a 3-letter
  // text in a 30-byte room gives the byte 3, three xored bytes and 27 zeros.
  Out.push_back(static_cast<char>(std::min<size_t>(Text.size(), 255)));
  std::string room(Room, '\0');
  for (size_t i = 0; i < Room && i < Text.size(); ++i) room[i] = static_cast<char>(static_cast<uint8_t>(Text[i]) ^ Key);
  Out += room;
}

}  // namespace

TMarn_QuizRd QuizRecord(const std::string& Question, const std::array<std::string, 4>& Answers) {
  TMarn_QuizRd r;
  r.Question = Question;
  r.Answers = Answers;
  return r;
}

std::string QuizFileBytes(const std::vector<TMarn_QuizRd>& Records, uint8_t Key) {
  std::string out = PayloadBuilder().Int(static_cast<int32_t>(Records.size())).Bytes();
  for (const TMarn_QuizRd& r : Records) {
    PutText(out, r.Question, TMarn_QuizRd::kQuestionRoom, Key);
    for (const std::string& a : r.Answers) PutText(out, a, TMarn_QuizRd::kAnswerRoom, Key);
  }
  return out;
}

void WriteQuizFile(int32_t Kind, const std::vector<TMarn_QuizRd>& Records) {
  // The folder has to exist before the file can be written into it.
  platform::CreateDirectory(DataRoot + "dat");
  platform::WriteFileAtomic(DataRoot + QuizFileName(Kind), QuizFileBytes(Records, QuizTextKey(Kind)));
}

std::vector<TMarn_QuizRd> NumberedQuizRecords(int32_t N) {
  std::vector<TMarn_QuizRd> records;
  for (int32_t n = 1; n <= N; ++n) {
    const std::string k = std::to_string(n);
    records.push_back(QuizRecord("Q" + k, {"R" + k, "W" + k + "a", "W" + k + "b", "W" + k + "c"}));
  }
  return records;
}

uint32_t QuizPersonalValue(const Tvr_Role& Role, int32_t Kind) {
  uint32_t v = uint32_t{Role.FMaxEssence} + static_cast<uint32_t>(Role.FMaxQi) + uint32_t{Role.FMaxSpirit};
  // Money counts for every kind except 2. The unsigned sum wraps on overflow.
  if (Kind != 2) v += Role.FMoney;
  return v;
}

uint8_t QuizCodeFor(int32_t Row, uint32_t V) {
  for (int32_t c = 1; c <= 10; ++c) {
    // Codes count from 1, the tables from 0. A sum of 13 gives 13 % 5 + 1 = 4, which is row 4.
    int32_t p = static_cast<int32_t>(V + static_cast<uint32_t>(protocol::kQuizAnswerA[c - 1])) % 5 + 1;
    // A 5 is no row, so the second table decides among rows 2 to 4: a first sum of 14 gives 5, and
    // a second sum of 9 then gives 9 % 3 + 2 = 2.
    if (p == 5) p = static_cast<int32_t>(V + static_cast<uint32_t>(protocol::kQuizAnswerB[c - 1])) % 3 + 2;
    if (p == Row) return static_cast<uint8_t>(c);
  }
  return 0;
}

std::string LanternWinner181(uint8_t Lantern, int32_t ManId, uint16_t Prize) {
  return PayloadBuilder().Byte(23).Byte(Lantern).Int(ManId).Word(Prize).Bytes();
}

std::string RiddleNumbers181(uint8_t Sub, const std::vector<uint16_t>& Numbers) {
  PayloadBuilder p;
  p.Byte(Sub);
  for (uint16_t n : Numbers) p.Word(n);
  return p.Bytes();
}

std::string QuizQuestion184(uint8_t Sub, uint16_t Record, uint8_t Code) {
  return PayloadBuilder().Byte(Sub).Word(Record).Byte(Code).Bytes();
}

std::string WaistBag184(uint8_t Sub, const std::vector<TBagEntrySpec>& Entries) {
  PayloadBuilder p;
  p.Byte(Sub);
  // Five bytes per entry, with no count in front.
  for (const TBagEntrySpec& e : Entries) p.Word(e.Item).Word(e.Value).Byte(e.Byte);
  return p.Bytes();
}

std::string SlotBonus189(uint16_t Item) {
  return PayloadBuilder().Byte(72).Word(Item).Bytes();
}

}  // namespace vdtest

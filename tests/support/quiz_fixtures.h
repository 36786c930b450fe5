#pragma once
// Fixtures of the festival quizzes, lantern riddles, slot machines and the
// waist bag: quiz files written with their kind's key (or a chosen one),
// the answer codes that decode to a wanted row, and the payloads of codes
// 181, 184 and 189 that drive them.
//
//   vdtest::WriteQuizFile(3, {vdtest::QuizRecord("Q", {"right", "b", "c", "d"})});
//   uint8_t code = vdtest::QuizCodeFor(2, vdtest::QuizPersonalValue(role, 3));
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "features/minigames/marn_quiz_file.h"

class Tvr_Role;

namespace vdtest {

// A record with the right answer first, as the files hold it.
TMarn_QuizRd QuizRecord(const std::string& Question, const std::array<std::string, 4>& Answers);
// The file bytes: the count, then each record (length bytes and rooms of
// 100 and 30 bytes, texts xor Key; a text longer than its room keeps its
// length byte and is cut by the room).
std::string QuizFileBytes(const std::vector<TMarn_QuizRd>& Records, uint8_t Key);
// Writes the file of the kind under the data root with the kind's key.
void WriteQuizFile(int32_t Kind, const std::vector<TMarn_QuizRd>& Records);
// N records "Q<n>" whose answers are "R<n>", "W<n>a", "W<n>b", "W<n>c".
std::vector<TMarn_QuizRd> NumberedQuizRecords(int32_t N);

// The attribute sum the quiz decodes with for kind Kind.
uint32_t QuizPersonalValue(const Tvr_Role& Role, int32_t Kind);
// The first code 1..10 that decodes to Row (1..4) for the value V; 0 when none.
uint8_t QuizCodeFor(int32_t Row, uint32_t V);

// 181 sub 23: lantern, the winner's man id, the prize item.
std::string LanternWinner181(uint8_t Lantern, int32_t ManId, uint16_t Prize);
// 181 subs 19 and 25: one 16-bit riddle number per lantern from lantern 1.
std::string RiddleNumbers181(uint8_t Sub, const std::vector<uint16_t>& Numbers);
// 184 subs 96, 174, 182, 184: the record number and the code.
std::string QuizQuestion184(uint8_t Sub, uint16_t Record, uint8_t Code);
// Waist-bag entries of 184 subs 177..179 (the sub-code first).
struct TBagEntrySpec {
  uint16_t Item = 0;
  uint16_t Value = 0;
  uint8_t Byte = 0;
};
std::string WaistBag184(uint8_t Sub, const std::vector<TBagEntrySpec>& Entries);
// 189 sub 72: the slot machine's bonus prize.
std::string SlotBonus189(uint16_t Item);

}  // namespace vdtest

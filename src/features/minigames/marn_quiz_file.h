#pragma once
// The quiz files of the festival events: a 32-bit record count, then records
// of 225 bytes (a question of up to 100 bytes and four answers of up to 30,
// each a length byte and a fixed room). The character bytes are stored xor
// the key of the file's quiz kind. The timed quiz and the lantern riddles
// read them.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One question; answer 1 is the right one in the file. After arranging,
// the four answers stand in display order.
struct TMarn_QuizRd {
  static constexpr size_t kSize = 225;
  static constexpr size_t kQuestionRoom = 100;
  static constexpr size_t kAnswerRoom = 30;
  std::string Question;
  std::array<std::string, 4> Answers;
};

// Quiz kinds 1..7.
inline constexpr int32_t kQuizKinds = 7;
// The file of a quiz kind ("dat\stitch.dat" .. "dat\Jenny.dat"); empty for
// another kind.
std::string QuizFileName(int32_t Kind);
// The key byte of a quiz kind; 0 for another kind.
uint8_t QuizTextKey(int32_t Kind);
// The character bytes xor Key, cut to Room bytes without splitting a
// double-byte character.
std::string UnmaskQuizText(std::string_view Stored, uint8_t Key, size_t Room);
// The records of the quiz file of Kind under the data root; empty when the
// file is missing or shorter than its count says (one log line).
std::vector<TMarn_QuizRd> LoadQuizFile(int32_t Kind);

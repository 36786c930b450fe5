/*
 * Loads the questions of one quiz kind from its data file. LoadQuizFile gets the path and the key
 * byte from the kind, reads the whole file, checks the record count against the size and then cuts
 * records at fixed offsets, unmasking each string by itself. Refused input gives an empty vector,
 * not the records that would still fit.
 */
#include "features/minigames/marn_quiz_file.h"

#include <algorithm>

#include "base/data_root.h"
#include "base/file_log.h"
#include "platform/files.h"
#include "platform/gbk_text.h"
#include "resources/store_keys.h"

std::string QuizFileName(int32_t Kind) {
  static const char* const kNames[kQuizKinds] = {"dat\\stitch.dat",    "dat\\lightQAs.dat", "dat\\PumpkinQA.dat",
                                                 "dat\\HappyYear.dat", "dat\\LoverQA.dat",  "dat\\MedFall.dat",
                                                 "dat\\Jenny.dat"};
  if (Kind < 1 || Kind > kQuizKinds) return {};
  return kNames[Kind - 1];
}

uint8_t QuizTextKey(int32_t Kind) {
  if (Kind < 1 || Kind > kQuizKinds) return 0;
  return store_keys::kQuizTextKeys[Kind - 1];
}

std::string UnmaskQuizText(std::string_view Stored, uint8_t Key, size_t Room) {
  std::string text(Stored.substr(0, Room));
  for (char& c : text) c = static_cast<char>(static_cast<uint8_t>(c) ^ Key);
  // The cut comes after the xor, since lead bytes can be told only from the unmasked text.
  text.resize(vd::GbkCutPoint(text, text.size()));
  return text;
}

namespace {

// A length byte and its room, starting at At of the record.
std::string ReadQuizString(std::string_view Record, size_t At, size_t Room, uint8_t Key) {
  // Without the unsigned cast a length of 128 or more could become a huge size. The room caps it,
  // so a stored 200 in an answer reads 30 bytes and not the next answer.
  const size_t length = static_cast<uint8_t>(Record[At]);
  return UnmaskQuizText(Record.substr(At + 1, std::min(length, Room)), Key, Room);
}

}  // namespace

std::vector<TMarn_QuizRd> LoadQuizFile(int32_t Kind) {
  std::vector<TMarn_QuizRd> records;
  const std::string name = QuizFileName(Kind);
  if (name.empty()) return records;
  std::string bytes;
  if (!platform::FileExists(DataRoot + name) || !platform::ReadFile(DataRoot + name, bytes)) {
    WriteInfoLog("quiz file " + name + " missing");
    return records;
  }
  if (bytes.size() < 4) {
    WriteInfoLog("quiz file " + name + " has no record count");
    return records;
  }
  const int32_t count = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint8_t>(bytes[0])) |
                                             static_cast<uint32_t>(static_cast<uint8_t>(bytes[1])) << 8 |
                                             static_cast<uint32_t>(static_cast<uint8_t>(bytes[2])) << 16 |
                                             static_cast<uint32_t>(static_cast<uint8_t>(bytes[3])) << 24);
  // Dividing avoids a product that could overflow. A file of 454 bytes holds (454 - 4) / 225 = 2
  // records, so a count of 3 is refused; surplus bytes are ignored.
  if (count < 0 || (bytes.size() - 4) / TMarn_QuizRd::kSize < static_cast<size_t>(count)) {
    WriteInfoLog("quiz file " + name + " holds fewer records than its count " + std::to_string(count));
    return records;
  }
  const uint8_t key = QuizTextKey(Kind);
  const std::string_view all(bytes);
  records.reserve(static_cast<size_t>(count));
  for (int32_t k = 0; k < count; ++k) {
    const std::string_view rd = all.substr(4 + TMarn_QuizRd::kSize * static_cast<size_t>(k), TMarn_QuizRd::kSize);
    TMarn_QuizRd r;
    r.Question = ReadQuizString(rd, 0, TMarn_QuizRd::kQuestionRoom, key);
    // The question takes 1 + 100 bytes and an answer 1 + 30, so the answers start at 101, 132, 163
    // and 194 and the last ends at 225.
    for (size_t a = 0; a < 4; ++a) r.Answers[a] = ReadQuizString(rd, 101 + 31 * a, TMarn_QuizRd::kAnswerRoom, key);
    records.push_back(std::move(r));
  }
  return records;
}

// Activity requests (152): item uses that start an activity, casino and table
// games (Go, five-in-a-row, Chinese chess, mahjong, cards and tiles), quizzes,
// sky lanterns, costumes, the protected action that needs the password, and
// the masked result of the catch-the-man game.
#include <array>

#include "net/msg_sender.h"
#include "net/msg_sender_fields.h"
#include "net/protocol_profile.h"
#include "net/request_world.h"

using reqfield::Byte;
using reqfield::Head;

namespace {

constexpr uint8_t kActivity = 152;

// What request 152 carries after a sub-code of the activity operation.
enum class ActivityTail { None, Text, Refused };

ActivityTail TailOf(int32_t subCode) {
  auto in = [subCode](int32_t lo, int32_t hi) { return subCode >= lo && subCode <= hi; };
  if (in(4, 6)) return ActivityTail::None;
  if (subCode == 2 || subCode == 3 || in(8, 12) || in(14, 29) || in(90, 163) || in(171, 175) || in(177, 193))
    return ActivityTail::Text;
  return ActivityTail::Refused;
}

// The sub-codes of the eight board-game operations, one entry per operation.
enum BoardOp { kGoPass, kGoTimeOut, kGoStone, kGoAgain, kFiveAgain, kFiveTimeOut, kFiveStone, kFiveRow, kBoardOps };
constexpr std::array<uint8_t, kBoardOps> kBoardSubCodes = {81, 82, 80, 83, 112, 111, 110, 113};

std::string BoardHead(BoardOp op, int32_t table) {
  std::string s = Head({kActivity, kBoardSubCodes[op]});
  s.push_back(Byte(table));
  return s;
}

// The lantern signature takes 8 bytes: a short one is padded with blanks.
std::string PadBlanks8(const std::string& signature) {
  if (signature.size() > 8) throw vd::RangeError("lantern signature longer than 8 bytes");
  std::string s = signature;
  // A 7-byte signature goes as it is, as the server has always received it.
  if (s.size() <= 6) s.resize(8, ' ');
  return s;
}

// The key of the masked score, from the own character's record.
uint8_t GameScoreKey() {
  const vd::OwnFacts own = vd::AskOwn();
  return protocol::GameScoreKey(own.CombatExp, own.WorldExp);
}

}  // namespace

void Tvr_MsgSender::SendActivityCommand(int32_t subCode, const std::string& text) {
  switch (TailOf(subCode)) {
    case ActivityTail::None:
      Queue(Head(kActivity, subCode));
      return;
    case ActivityTail::Text: {
      // The table hall's open and join (sub-codes 25 and 26) carry the
      // table's password.
      reqfield::SecretRequest request(Head(kActivity, subCode), 2 + text.size());
      request.Append(text);
      Queue(request.Bytes());
      return;
    }
    case ActivityTail::Refused:
      // The send entry refuses the empty request with its range error.
      Queue(std::string());
      return;
  }
}

void Tvr_MsgSender::SendCmd152_1(int32_t receiverId, int32_t lanternKind, const std::string& signature) {
  std::string request = Head({kActivity, 1});
  request += PackDWord(receiverId);
  request += PackWord(lanternKind);
  request += PadBlanks8(signature);
  Queue(request);
}

void Tvr_MsgSender::SendCmd152_13(const std::string& password, const std::string& secondCode) {
  reqfield::SecretRequest request({kActivity, 13}, 4 + password.size() + secondCode.size());
  request.AppendShortText(password).AppendShortText(secondCode);
  Queue(request.Bytes());
}

void Tvr_MsgSender::SendCmd152_60(const std::string& text) {
  Queue(Head({kActivity, 60}) + text);
}

void Tvr_MsgSender::SendCmd152_61(const std::string& text) {
  Queue(Head({kActivity, 61}) + text);
}

void Tvr_MsgSender::SendCmd152_62(const std::string& text) {
  Queue(Head({kActivity, 62}) + text);
}

void Tvr_MsgSender::SendCmd152_63(const std::string& text) {
  Queue(Head({kActivity, 63}) + text);
}

void Tvr_MsgSender::SendCmd152_65(const std::string& text) {
  Queue(Head({kActivity, 65}) + text);
}

void Tvr_MsgSender::SendCmd152_66(const std::string& text) {
  Queue(Head({kActivity, 66}) + text);
}

void Tvr_MsgSender::SendCmd152_150(const std::string& text) {
  Queue(Head({kActivity, 150}) + text);
}

void Tvr_MsgSender::SendCmd152_176(const std::string& text) {
  Queue(Head({kActivity, 176}) + text);
}

void Tvr_MsgSender::SendCmd152_170() {
  Queue(Head({kActivity, 170}));
}

void Tvr_MsgSender::SendMahjongCommand(int32_t subCode, int32_t table, const std::string& text) {
  bool countdown = subCode == 41;
  bool play = subCode >= 43 && subCode <= 53;
  if (!countdown && !play) {
    Queue(std::string());
    return;
  }
  std::string request = Head(kActivity, subCode);
  request.push_back(3);
  request.push_back(Byte(table));
  if (play) request += text;
  Queue(request);
}

void Tvr_MsgSender::SendCmd152(int32_t table, int32_t seat) {
  std::string request = BoardHead(kGoPass, table);
  request.push_back(Byte(seat));
  Queue(request);
}

void Tvr_MsgSender::SendCmd152_v2(int32_t table, int32_t seat, int32_t byte1, int32_t byte2) {
  std::string request = BoardHead(kGoTimeOut, table);
  request += {Byte(seat), Byte(byte1), Byte(byte2)};
  Queue(request);
}

void Tvr_MsgSender::SendCmd152_v3(int32_t table, int32_t seat, int32_t colour, int32_t column, int32_t row) {
  std::string request = BoardHead(kGoStone, table);
  request += {Byte(seat), Byte(colour), Byte(column), Byte(row)};
  Queue(request);
}

void Tvr_MsgSender::SendCmd152_v4(int32_t table, int32_t answer) {
  std::string request = BoardHead(kGoAgain, table);
  request.push_back(Byte(answer));
  Queue(request);
}

void Tvr_MsgSender::SendCmd152_v5(int32_t table, int32_t answer) {
  std::string request = BoardHead(kFiveAgain, table);
  request.push_back(Byte(answer));
  Queue(request);
}

void Tvr_MsgSender::SendCmd152_v6(int32_t table, int32_t seat, int32_t byte1, int32_t byte2) {
  std::string request = BoardHead(kFiveTimeOut, table);
  request += {Byte(seat), Byte(byte1), Byte(byte2)};
  Queue(request);
}

void Tvr_MsgSender::SendCmd152_v7(int32_t table, int32_t seat, int32_t colour, int32_t column, int32_t row) {
  std::string request = BoardHead(kFiveStone, table);
  request += {Byte(seat), Byte(colour), Byte(column), Byte(row)};
  Queue(request);
}

void Tvr_MsgSender::SendCmd152_v8(int32_t table, int32_t seat, int32_t colour, int32_t column, int32_t row,
                                  int32_t direction) {
  std::string request = BoardHead(kFiveRow, table);
  request += {Byte(seat), Byte(colour), Byte(column), Byte(row), Byte(direction)};
  Queue(request);
}

void Tvr_MsgSender::SendMaskedGameScore(int32_t /*subCode*/, int32_t score) {
  // The sub-code argument is kept for the callers; the score always goes as 163.
  uint8_t key = GameScoreKey();
  uint16_t sum = vd::Narrow<uint16_t>(static_cast<int64_t>(score) + key);
  std::string fields(1, static_cast<char>(key));
  fields += PackWord(protocol::MaskGameScore(sum));
  SendActivityCommand(163, fields);
}

// Requests 159 and 160: horses, the leap move and (through the text
// operation) the shark games and their store; player stalls, advanced-
// profession work, repairs, the radar service and the alchemy furnace.
#include "net/msg_sender.h"
#include "net/msg_sender_fields.h"

using reqfield::Byte;
using reqfield::Head;

namespace {

// Requests 159 and 160 are built here as byte strings and queued at once. Most consist of the
// code, a sub-code and the caller's text or a few packed numbers. The work request is the
// exception: it also takes a serial from NextSerial and ends with a check, so the order of its
// steps matters.
constexpr uint8_t kHorse = 159;
constexpr uint8_t kProfession = 160;

std::string Horse(uint8_t subCode) {
  return Head({kHorse, subCode});
}

std::string Profession(uint8_t subCode) {
  return Head({kProfession, subCode});
}

}  // namespace

// -- Horses and shark games ----------------------------------------------------

void Tvr_MsgSender::SendCmd159_1(const std::string& text) {
  Queue(Horse(1) + text);
}

void Tvr_MsgSender::SendCmd159_2(int32_t value) {
  std::string request = Horse(2);
  request.push_back(Byte(value));
  Queue(request);
}

void Tvr_MsgSender::SendCmd159_3() {
  Queue(Horse(3));
}

void Tvr_MsgSender::SendCmd159_4() {
  Queue(Horse(4));
}

void Tvr_MsgSender::SendCmd159_5() {
  Queue(Horse(5));
}

void Tvr_MsgSender::SendCmd159_6(int32_t horseKind) {
  std::string request = Horse(6);
  request.push_back(Byte(horseKind));
  Queue(request);
}

// Own position first, then the target, each coordinate as a 16-bit word: 2 + 4 * 2 = 10 bytes in
// all.
void Tvr_MsgSender::SendCmd159_7(int32_t ownX, int32_t ownY, int32_t targetX, int32_t targetY) {
  Queue(Horse(7) + PackWord(ownX) + PackWord(ownY) + PackWord(targetX) + PackWord(targetY));
}

// Only the code is put in front, so the text must begin with the sub-code: a text of the bytes 6,
// 2 equals SendCmd159_6(2).
void Tvr_MsgSender::SendCommand159(const std::string& text) {
  Queue(std::string(1, static_cast<char>(kHorse)) + text);
}

// -- Stalls and advanced professions ---------------------------------------------

void Tvr_MsgSender::SendStallCommand(int32_t subCode, const std::string& text) {
  std::string request;
  // Sub-codes 1 and 50 still pass; 0 or 51 leaves the request empty, and the send entry refuses
  // it.
  if (subCode >= 1 && subCode <= 50) request = Head(kProfession, subCode) + text;
  Queue(request);
}

void Tvr_MsgSender::SendCmd160_1(const std::string& text) {
  Queue(Profession(1) + text);
}

void Tvr_MsgSender::SendCmd160_2(const std::string& text) {
  Queue(Profession(2) + text);
}

void Tvr_MsgSender::SendCmd160_3(const std::string& text) {
  Queue(Profession(3) + text);
}

// The bytes go out as head, serial, fields, check. With subCode 0 the head is 160, 4; any other
// sub-code is used as given, without the 1 to 50 limit of SendStallCommand.
void Tvr_MsgSender::SendProfessionWork(int32_t subCode, int32_t action, int32_t kind, int32_t object, int32_t value1,
                                       int32_t value2, int32_t byteValue) {
  // Automatic work on a resource is sub-code 4; callers pass 0 for it.
  std::string head = Head(kProfession, subCode == 0 ? 4 : subCode);
  // Every field is checked before the serial is taken.
  std::string fields{Byte(action), Byte(kind)};
  // Three words and a closing byte join the two bytes already there, making 2 + 6 + 1 = 9 bytes of
  // fields.
  fields += PackWord(object);
  fields += PackWord(value1);
  fields += PackWord(value2);
  fields.push_back(Byte(byteValue));
  // The serial stands before the fields although it is taken after them, so a field out of range
  // stops the request without using up a serial.
  std::string request = head + PackDWord(NextSerial()) + fields;
  // Has to follow the joining, so that the check is made over head, serial and fields together.
  AppendCheck(request);
  Queue(request);
}

void Tvr_MsgSender::SendCmd160_6(const std::string& text) {
  Queue(Profession(6) + text);
}

void Tvr_MsgSender::SendCmd160_7(const std::string& text) {
  Queue(Profession(7) + text);
}

void Tvr_MsgSender::SendCmd160_8(const std::string& text) {
  Queue(Profession(8) + text);
}

void Tvr_MsgSender::SendCmd160_11(const std::string& text) {
  Queue(Profession(11) + text);
}

void Tvr_MsgSender::SendCmd160_12(const std::string& text) {
  Queue(Profession(12) + text);
}

void Tvr_MsgSender::SendCmd160_13(const std::string& text) {
  Queue(Profession(13) + text);
}

void Tvr_MsgSender::SendCmd160_14(const std::string& text) {
  Queue(Profession(14) + text);
}

void Tvr_MsgSender::SendCmd160_15(const std::string& text) {
  Queue(Profession(15) + text);
}

void Tvr_MsgSender::SendCmd160_16(const std::string& text) {
  Queue(Profession(16) + text);
}

void Tvr_MsgSender::SendCmd160_17(const std::string& text) {
  Queue(Profession(17) + text);
}

void Tvr_MsgSender::SendCmd160_28() {
  // One step of whole practice.
  Queue(Profession(28));
}

// The recipe is a 16-bit word, so a number outside 0..65535 is a range error and nothing is
// queued.
void Tvr_MsgSender::SendCmd160_29(int32_t recipe) {
  Queue(Profession(29) + PackWord(recipe));
}

void Tvr_MsgSender::SendCmd160_30() {
  Queue(Profession(30));
}

void Tvr_MsgSender::SendCmd160_31() {
  Queue(Profession(31));
}

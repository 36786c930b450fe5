// Requests 151: the hired mercenaries, the Q-pets (a companion that follows
// the character and can be boarded, healed, traded and trained), the pets with
// their bank and life skills, and the little devil. The calling windows make
// the local refusals; a kind that builds no bytes gives an empty request,
// which the send entry refuses.
#include "net/msg_sender.h"
#include "net/msg_sender_fields.h"
#include "net/request_world.h"
#include "platform/range_error.h"

using reqfield::Byte;

namespace {

constexpr uint8_t kPet = 151;

// 151 and its sub-code.
std::string Code151Head(int32_t subCode) {
  // Every non-empty request built below starts with these two bytes. The cast is required because
  // 151 does not fit a signed char, and a braced list rejects that narrowing.
  return std::string{static_cast<char>(kPet), Byte(subCode)};
}

// 151, sub-code, one byte.
std::string ByteRequest(int32_t subCode, int32_t value) {
  // The value always sits third, right behind the sub-code, so callers can append further fields
  // to the result: ByteRequest(5, 7) gives the bytes 151, 5, 7.
  std::string request = Code151Head(subCode);
  request.push_back(Byte(value));
  return request;
}

}  // namespace

// -- Mercenaries ---------------------------------------------------------------------

void Tvr_MsgSender::SendCmd151_1(int32_t mercenarySlot, const std::string& name) {
  // The name follows the slot byte with no length or terminator, so it has to stay the last field.
  // Slot 2 with the name "Tom" gives 151, 1, 2, T, o, m.
  Queue(ByteRequest(1, mercenarySlot) + name);
}

void Tvr_MsgSender::SendCmd151_2() {
  Queue(Code151Head(2));
}

void Tvr_MsgSender::SendCmd151_3() {
  Queue(Code151Head(3));
}

void Tvr_MsgSender::SendCmd151_4(int32_t entry) {
  Queue(ByteRequest(4, entry));
}

void Tvr_MsgSender::SendMercenaryChoice(int32_t kind, int32_t choice, int32_t value, const std::string& text) {
  // The kind selects the layout and is not itself written. Kind 0 shares sub-code 4 with
  // SendCmd151_4, with a fixed 2 where that one puts its entry, and ignores choice; kind 1 sends
  // only choice, under sub-code 6. Any other kind leaves the request empty.
  std::string request;
  if (kind == 0)
    request = Code151Head(4) + std::string(1, 2) + PackWord(value) + text;
  else if (kind == 1)
    request = ByteRequest(6, choice);
  Queue(request);
}

void Tvr_MsgSender::SendCmd151_5(int32_t value) {
  Queue(ByteRequest(5, value));
}

void Tvr_MsgSender::SendMercenaryInfo() {
  Queue(Code151Head(26));
}

// -- Q-pets --------------------------------------------------------------------------

void Tvr_MsgSender::SendPetStore(int32_t kind, int32_t choice) {
  // Here the kind does travel, as the byte after sub-code 7. Kind 1 with choice 3 gives 151, 7, 1,
  // 3, while kind 2 ends after its own byte and ignores choice.
  std::string request;
  if (kind == 1)
    request = Code151Head(7) + std::string(1, 1) + std::string(1, Byte(choice));
  else if (kind == 2)
    request = Code151Head(7) + std::string(1, 2);
  Queue(request);
}

void Tvr_MsgSender::SendCmd151_8(const std::string& name) {
  Queue(Code151Head(8) + name);
}

void Tvr_MsgSender::SendQPetTakeBack() {
  Queue(Code151Head(9));
}

void Tvr_MsgSender::SendQPetBoard() {
  Queue(Code151Head(10));
}

void Tvr_MsgSender::SendCmd151_11(int32_t entry) {
  Queue(ByteRequest(11, entry));
}

void Tvr_MsgSender::SendCmd151_12(int32_t value) {
  Queue(ByteRequest(12, value));
}

void Tvr_MsgSender::SendCmd151_13(int32_t value) {
  Queue(Code151Head(13) + PackWord(value));
}

void Tvr_MsgSender::SendCmd151_14() {
  Queue(Code151Head(14));
}

void Tvr_MsgSender::SendCmd151_15(int32_t value) {
  Queue(Code151Head(15) + PackWord(value));
}

void Tvr_MsgSender::SendCmd151_16() {
  Queue(Code151Head(16));
}

void Tvr_MsgSender::SendCmd151_17() {
  Queue(Code151Head(17));
}

void Tvr_MsgSender::SendCmd151_18(const std::string& text) {
  Queue(Code151Head(18) + text);
}

void Tvr_MsgSender::SendQPetHeal() {
  Queue(Code151Head(19));
}

void Tvr_MsgSender::SendQPetRest() {
  Queue(Code151Head(20));
}

void Tvr_MsgSender::SendCmd151_21(int32_t manId) {
  Queue(Code151Head(21) + PackDWord(manId));
}

void Tvr_MsgSender::SendCmd151_22(int32_t choice) {
  Queue(ByteRequest(22, choice));
}

void Tvr_MsgSender::SendCmd151_23(int32_t kind, const std::string& text) {
  Queue(ByteRequest(23, kind) + text);
}

void Tvr_MsgSender::SendCmd151_24(int32_t amount) {
  // The amount goes as a double word, unlike the single words of sub-codes 13 and 15, so it may
  // exceed 65535.
  Queue(Code151Head(24) + PackDWord(amount));
}

void Tvr_MsgSender::SendCmd151_25() {
  Queue(Code151Head(25));
}

void Tvr_MsgSender::SendQPetLifeSkill(const std::string& text) {
  Queue(Code151Head(27) + text);
}

void Tvr_MsgSender::SendCmd151_35() {
  Queue(Code151Head(35));
}

// -- Pets: bank, life skills and upkeep ---------------------------------------------

void Tvr_MsgSender::SendCmd151(int32_t kind, const std::string& itemList, int32_t value) {
  // The kind doubles as the sub-code, but only for the four listed values. Kinds 28 and 29 send
  // itemList and ignore value; 31 and 32 do the reverse.
  std::string request;
  switch (kind) {
    case 28:
    case 29:
      request = Code151Head(kind) + itemList;
      break;
    case 31:
    case 32:
      request = Code151Head(kind) + PackDWord(value);
      break;
    default:
      break;
  }
  Queue(request);
  // The answer handler moves exactly these items; a newer request replaces
  // the list of one still unanswered.
  const vd::RequestWorld& world = vd::CurrentRequestWorld();
  // This runs after Queue, so a request that Queue rejects by throwing leaves the earlier pending
  // list in place. The hook may be unset, hence the test before the call.
  if (world.KeepPetPending && kind == 28) world.KeepPetPending(vd::PetPendingList::Load, itemList);
  if (world.KeepPetPending && kind == 29) world.KeepPetPending(vd::PetPendingList::Unload, itemList);
}

void Tvr_MsgSender::SendCmd151_30(int32_t kind, int32_t value, const std::string& text) {
  // The kind is the byte after sub-code 30. Kinds 1 to 4 ignore value, kind 5 puts it before the
  // text, and kind 6 sends it alone and drops the text.
  std::string request;
  if (kind >= 1 && kind <= 4)
    request = ByteRequest(30, kind) + text;
  else if (kind == 5)
    request = ByteRequest(30, kind) + PackDWord(value) + text;
  else if (kind == 6)
    request = ByteRequest(30, kind) + PackDWord(value);
  Queue(request);
  const vd::RequestWorld& world = vd::CurrentRequestWorld();
  // Kind 6 is left out because it carries no text; storing its argument would overwrite the text
  // kept for an earlier request.
  if (world.KeepPetPending && kind >= 1 && kind <= 5) world.KeepPetPending(vd::PetPendingList::Skill, text);
}

void Tvr_MsgSender::SendCmd151_33() {
  Queue(Code151Head(33));
}

void Tvr_MsgSender::SendCmd151_34() {
  Queue(Code151Head(34));
}

// -- The little devil ----------------------------------------------------------------

void Tvr_MsgSender::SendCmd151_v2(int32_t kind, const std::string& text) {
  // The kind becomes the sub-code unchecked, so this never yields an empty request; the caller
  // must pass a sub-code whose layout is plain text.
  Queue(Code151Head(kind) + text);
}

void Tvr_MsgSender::SendCommand151(int32_t kind) {
  Queue(Code151Head(kind));
}

void Tvr_MsgSender::SendCmd151_v3(int32_t kind, int32_t value1, int32_t value2, int32_t extraByte) {
  // The order is fixed: two words, then the single byte, which makes seven bytes in all with the
  // head.
  std::string request = Code151Head(kind) + PackWord(value1) + PackWord(value2);
  request.push_back(Byte(extraByte));
  Queue(request);
}

void Tvr_MsgSender::SendAutoAction(int32_t kind, const std::string& text, int32_t state1, int32_t state2) {
  // Kinds 44 and 46 send the bare head and ignore the other arguments; a kind other than these and
  // 45 leaves the request empty.
  std::string request;
  if (kind == 44 || kind == 46) {
    request = Code151Head(kind);
  } else if (kind == 45) {
    // The battle engine's report: its text, then two bytes of its state.
    request = Code151Head(kind) + text;
    // The text has no length in front, so the two state bytes can only be found as the last two of
    // the request: text "ab" with states 1 and 0 gives 151, 45, a, b, 1, 0.
    request.push_back(Byte(state1));
    request.push_back(Byte(state2));
  }
  Queue(request);
}

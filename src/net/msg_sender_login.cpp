// Account, login and settings requests: the character choice, the passwords
// and second code, protected actions, the referral answer, nicknames, the
// settings the server keeps, logging out and a few reports.
#include <array>
#include <cctype>
#include <limits>

#include "base/message_sink.h"
#include "base/settings.h"
#include "base/text_helpers.h"
#include "net/commute.h"
#include "net/msg_sender.h"
#include "net/msg_sender_fields.h"
#include "net/net_common_write.h"
#include "net/protocol_profile.h"
#include "net/request_world.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "platform/range_error.h"

using reqfield::Byte;

namespace {

// Overwrites the secrets of a request, whether it was queued or refused.
class SecretGuard {
 public:
  // The guard keeps only addresses, so it must be declared after the strings it wipes: locals die
  // in reverse order, and the wipe then runs while the strings still exist. Unused places stay
  // null and are skipped.
  SecretGuard(std::string* a, std::string* b = nullptr, std::string* c = nullptr) : secrets_{a, b, c} {}
  ~SecretGuard() {
    for (std::string* s : secrets_)
      if (s) SecureClear(*s);
  }
  SecretGuard(const SecretGuard&) = delete;
  SecretGuard& operator=(const SecretGuard&) = delete;

 private:
  std::array<std::string*, 3> secrets_;
};

}  // namespace

void Tvr_MsgSender::SendServerAddress() {
  std::string request{2, static_cast<char>(255)};
  // Without a connection object the request still goes out, as its two head bytes alone.
  if (vr_Commute) request += vr_Commute->GetServerAddress();
  Queue(request);
}

void Tvr_MsgSender::SendLogout() {
  Queue(std::string(1, 5));
}

void Tvr_MsgSender::SendNickname(const std::string& nickname) {
  Queue(std::string(1, 19) + nickname);
}

// The parameters stay untouched; the stripped copies are what is sent, and the guard wipes those
// copies on every way out. The three texts are built up in NetWriter, which SendFirstPasswords
// fills too, hence the Clear before the first write.
void Tvr_MsgSender::SendChangePassword(const std::string& account, const std::string& oldPassword,
                                       const std::string& newPassword) {
  std::string acc = StripBlanksLower(account);
  std::string oldPass = StripBlanksLower(oldPassword);
  std::string newPass = StripBlanksLower(newPassword);
  SecretGuard guard(&acc, &oldPass, &newPass);
  try {
    NetWriter.Clear();
    NetWriter.WriteHeadByte(20);
    NetWriter.WriteString(acc);
    NetWriter.WriteString(oldPass);
    NetWriter.WriteString(newPass);
  } catch (...) {
    // A throw midway would leave the fields already written, passwords among them, in the shared
    // writer, so it is wiped before the error goes on.
    NetWriter.Wipe();
    throw;
  }
  QueueWriter(true);
}

void Tvr_MsgSender::SendIdentification() {
  std::string request(1, 24);
  request += PackDWord(201);
  // The check is taken here, over the code and the first value only. The two values below follow
  // it and are not covered, so moving this line changes the bytes sent.
  AppendCheck(request);
  request += PackDWord(5);
  request += PackDWord(protocol::kClientIdentification);
  Queue(request);
}

void Tvr_MsgSender::SendEnterGame(int32_t slot, const std::string& text) {
  Queue(std::string{25, Byte(slot)} + text);
}

void Tvr_MsgSender::SendCmd26(int32_t counter) {
  Queue(std::string(1, 26) + PackDWord(counter));
}

void Tvr_MsgSender::SendNewCharacter(int32_t slotByte, const std::string& description) {
  Queue(std::string{32, Byte(slotByte)} + description);
}

void Tvr_MsgSender::SendCmd36(std::span<const TOptionPair> options) {
  // The server keeps the whole set: every call carries all pairs it is given.
  std::string request(1, 36);
  for (const TOptionPair& p : options) {
    request.push_back(static_cast<char>(p.Option));
    request.push_back(static_cast<char>(p.Value));
  }
  Queue(request);
}

void Tvr_MsgSender::SendCmd42(const std::array<uint8_t, 13>& switches) {
  std::string request(1, 42);
  // Switches are numbered from 1 on the wire: switches[0] goes out as pair 1 and switches[12] as
  // pair 13, which makes 27 bytes with the code.
  for (size_t i = 0; i < switches.size(); ++i) {
    request.push_back(static_cast<char>(i + 1));
    request.push_back(static_cast<char>(switches[i]));
  }
  Queue(request);
}

void Tvr_MsgSender::SendCmd51_1(const std::string& password, const std::string& secondCode) {
  // The 3 stands for two head bytes and the password's length byte. A password of 6 and a code of
  // 4 characters need 13 bytes, so the buffer is not regrown. The second code has no length byte
  // and runs to the end of the request.
  reqfield::SecretRequest request({51, 1}, 3 + password.size() + secondCode.size());
  request.AppendShortText(password).Append(secondCode);
  Queue(request.Bytes());
}

void Tvr_MsgSender::SendFirstPasswords(const std::string& password, const std::string& secondCode) {
  std::string pass = StripBlanksLower(password);
  std::string code = StripBlanksLower(secondCode);
  SecretGuard guard(&pass, &code);
  try {
    NetWriter.Clear();
    NetWriter.WriteHeadByte(88);
    NetWriter.WriteString(pass);
    NetWriter.WriteString(code);
  } catch (...) {
    NetWriter.Wipe();
    throw;
  }
  QueueWriter(true);
}

void Tvr_MsgSender::SendCmd103(const std::string& password, const std::string& secondCode) {
  // Both lengths are checked before the serial is taken.
  vd::Narrow<uint8_t>(password.size());
  // The result is dropped; the call is there for its range error on a text over 255 bytes.
  vd::Narrow<uint8_t>(secondCode.size());
  // Seven is the code byte, four serial bytes and two length bytes.
  reqfield::SecretRequest request({103}, 7 + password.size() + secondCode.size());
  request.Append(PackDWord(NextSerial())).AppendShortText(password).AppendShortText(secondCode);
  Queue(request.Bytes());
}

void Tvr_MsgSender::SendCmd106(int32_t kind, const std::string& password, const std::string& secondCode,
                               const std::string& skillList) {
  reqfield::SecretRequest request({106}, 4 + password.size() + secondCode.size() + skillList.size());
  // The kind is checked before any secret is copied in. The skill list comes last because it
  // carries no length of its own.
  request.AppendByte(kind).AppendShortText(password).AppendShortText(secondCode).Append(skillList);
  Queue(request.Bytes());
}

void Tvr_MsgSender::SendHelpCall(std::span<const int32_t> ids) {
  // An empty list sends a count of 0; 256 ids or more are a range error and nothing is queued.
  std::string request{109, Byte(vd::Narrow<int32_t>(ids.size()))};
  for (int32_t id : ids) request += PackDWord(id);
  Queue(request);
}

void Tvr_MsgSender::SendRequest112(int32_t state) {
  // The server ends timed states itself when they are cancelled; only an
  // expiry is reported.
  if (state == 2) return;
  std::string request{112, Byte(state)};
  // The serial is taken only after the state has passed its byte check, so a refused state uses
  // none up.
  request += PackDWord(NextSerial());
  Queue(request);
}

void Tvr_MsgSender::SendCmd114() {
  Queue(std::string(1, 114));
}

void Tvr_MsgSender::SendCmd118(int32_t value) {
  Queue(std::string{118, Byte(value)});
}

void Tvr_MsgSender::SendCmd119() {
  Queue(std::string(1, 119));
}

void Tvr_MsgSender::SendReferrer(int32_t referrerId, int32_t referralValue) {
  Queue(std::string(1, 121) + PackDWord(referrerId) + PackDWord(referralValue));
}

// Point cards reach the server through the recharge request (120) alone.
void Tvr_MsgSender::SendRedeemCard(const std::string&, const std::string&, int32_t) {}

void Tvr_MsgSender::ShowPointsLine() {
  int32_t points = vd::AskOwn().RemainPoints;
  vd::RaiseLine(GBK("系统讯息: 剩下点数:") + std::to_string(points) + GBK("    可玩期限：永久免费"), 12, -1, true);
}

// Accepts an optional two-byte prefix followed by decimal digits only. referrerId is written on
// success alone; on false the caller's value is unchanged.
bool Tvr_MsgSender::ReferrerIdFromAnswer(const std::string& answer, int32_t& referrerId) {
  std::string rest = answer;
  if (rest.size() >= 2) {
    // Only the answer's head is lowered, while the prefixes are compared as they stand in the
    // list.
    const std::string head = vd::GbkLower(std::string_view(rest).substr(0, 2));
    for (const std::string& prefix : protocol::ReferralPrefixes()) {
      if (head == prefix) {
        rest.erase(0, 2);
        // One prefix is removed at most; whatever follows it must be digits.
        break;
      }
    }
  }
  if (rest.empty()) return false;
  int64_t value = 0;
  for (char c : rest) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
    // Testing after every digit keeps the 64-bit value far from overflow however long the answer
    // is: 2147483647 passes, 2147483648 is refused at its tenth digit.
    if (value > std::numeric_limits<int32_t>::max()) return false;
  }
  // Zeros alone are refused, but leading zeros are accepted: 007 gives 7.
  if (value <= 0) return false;
  referrerId = static_cast<int32_t>(value);
  return true;
}

// Requests of the account windows that carry secrets: the legal-name
// registration of the login stage and the life-skill forgetting that a
// protected-action confirmation sends. Every copy of the typed texts made
// here is overwritten once the request has left the builder.
#include "base/settings.h"
#include "base/text_helpers.h"
#include "net/msg_sender.h"
#include "net/msg_sender_fields.h"
#include "net/net_common_write.h"

namespace {

// Request 160's sub-code of a life skill forgotten with the account's codes.
constexpr int32_t kForgetLifeSkill = 5;

struct TAccountSecretCopies {
  std::string A, B;
  ~TAccountSecretCopies() {
    SecureClear(A);
    SecureClear(B);
  }
};

}  // namespace

void Tvr_MsgSender::SendLegalName(const std::string& legalName, const std::string& idNumber) {
  TAccountSecretCopies copies{StripBlanksLower(legalName), StripBlanksLower(idNumber)};
  try {
    NetWriter.Clear();
    NetWriter.WriteHeadByte(1);
    NetWriter.WriteHeadByte(1);
    NetWriter.WriteString(copies.A);
    NetWriter.WriteString(copies.B);
  } catch (...) {
    NetWriter.Wipe();
    throw;
  }
  QueueWriter(true);
}

void Tvr_MsgSender::SendCmd160_5(const std::string& password, const std::string& secondCode,
                                 const std::string& skillLine) {
  reqfield::SecretRequest request(reqfield::Head(160, kForgetLifeSkill),
                                  4 + password.size() + secondCode.size() + skillLine.size());
  request.AppendShortText(password).AppendShortText(secondCode).Append(skillLine);
  Queue(request.Bytes());
}

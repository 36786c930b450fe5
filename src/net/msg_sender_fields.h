#pragma once
// Small pieces shared by the request families of codes 152 and above: the
// head of a request, a byte field, a length byte with its text, and the guard
// that overwrites a request holding a password or a code once it has left the
// builder (queued or refused).
#include <cstdint>
#include <initializer_list>
#include <string>

#include "base/settings.h"
#include "platform/range_error.h"

namespace reqfield {

// One raw byte field; range error outside 0..255.
inline char Byte(int32_t v) {
  return static_cast<char>(vd::Narrow<uint8_t>(v));
}

// Players' ids start here; every lower id is an NPC's.
inline constexpr int32_t kFirstPlayerId = 40001;

// The request code and its constant sub-code bytes.
inline std::string Head(std::initializer_list<uint8_t> bytes) {
  std::string s;
  for (uint8_t b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

// The request code and a sub-code given by the caller (range-checked).
inline std::string Head(uint8_t code, int32_t subCode) {
  return std::string{static_cast<char>(code), Byte(subCode)};
}

// A length byte and the text; a text over 255 bytes is a range error and
// nothing is appended.
inline void AppendShortText(std::string& out, const std::string& text) {
  out.push_back(Byte(vd::Narrow<int32_t>(text.size())));
  out += text;
}

// Overwrites a request that carries a secret when the operation ends, whether
// the request was queued or refused.
class SecretRequest {
 public:
  // secret: false for a request of the same operation that holds none.
  explicit SecretRequest(std::string& request, bool secret = true) : request_(request), secret_(secret) {}
  ~SecretRequest() {
    if (secret_) SecureClear(request_);
  }
  SecretRequest(const SecretRequest&) = delete;
  SecretRequest& operator=(const SecretRequest&) = delete;

 private:
  std::string& request_;
  bool secret_;
};

}  // namespace reqfield

#pragma once
// Small pieces shared by the request families of codes 152 and above: the
// head of a request, a byte field, a length byte with its text, and the guard
// that overwrites a request holding a password or a code once it has left the
// builder (queued or refused).
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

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

// A request that carries a secret (a password, a second code, a safe-box or
// storage code, a card number). Every part goes in through it: when a part
// does not fit the room it has, the larger buffer is taken first and the old
// one overwritten before it is freed, so no freed block ever holds the
// secret; the request itself is overwritten when the operation ends, queued
// or refused. A plain std::string grown by += would free its old buffer as
// it is.
class SecretRequest {
 public:
  // The head bytes go in first; Room is the size the request is expected to
  // reach (the buffer is sized once to it, before any secret goes in).
  explicit SecretRequest(std::initializer_list<uint8_t> head, size_t Room = kUsualRoom) {
    bytes_.reserve(std::max(Room, head.size()));
    for (uint8_t b : head) bytes_.push_back(static_cast<char>(b));
  }
  explicit SecretRequest(std::string_view head, size_t Room = kUsualRoom) {
    bytes_.reserve(std::max(Room, head.size()));
    bytes_.append(head);
  }
  ~SecretRequest() { SecureClear(bytes_); }
  SecretRequest(const SecretRequest&) = delete;
  SecretRequest& operator=(const SecretRequest&) = delete;

  // Raw bytes.
  SecretRequest& Append(std::string_view more) {
    Fit(more.size());
    bytes_.append(more);
    return *this;
  }
  SecretRequest& AppendByte(int32_t v) {
    const char b = Byte(v);
    Fit(1);
    bytes_.push_back(b);
    return *this;
  }
  // A length byte and the text; a text over 255 bytes is a range error and
  // nothing is appended.
  SecretRequest& AppendShortText(std::string_view text) {
    const char length = Byte(vd::Narrow<int32_t>(text.size()));
    Fit(1 + text.size());
    bytes_.push_back(length);
    bytes_.append(text);
    return *this;
  }
  const std::string& Bytes() const { return bytes_; }
  size_t Capacity() const { return bytes_.capacity(); }

 private:
  static constexpr size_t kUsualRoom = 128;
  void Fit(size_t more) {
    if (bytes_.size() + more <= bytes_.capacity()) return;
    std::string larger;
    larger.reserve(std::max(bytes_.size() + more, 2 * bytes_.capacity()));
    larger.append(bytes_);
    SecureClear(bytes_);
    bytes_.swap(larger);
  }
  std::string bytes_;
};

}  // namespace reqfield

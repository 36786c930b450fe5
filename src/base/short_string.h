#pragma once
// A text field of a fixed-size record: a length byte and N bytes of room. The
// text is GBK bytes and may hold zero bytes; a stored length above the room is
// taken as the whole room, so a damaged record never reads past its field.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "base/zeroed_table.h"

template <size_t N>
struct ShortString {
  static_assert(N >= 1 && N <= 255);
  uint8_t len = 0;
  std::array<char, N> room{};

  size_t size() const { return len; }
  bool empty() const { return len == 0; }
  std::string_view view() const { return std::string_view(room.data(), len); }
  std::string str() const { return std::string(room.data(), len); }
  // Keeps at most N bytes; the rest of the room is cleared.
  // The text may be a view of this field's own room.
  void assign(std::string_view text) {
    std::array<char, N> next{};
    len = static_cast<uint8_t>(std::min(text.size(), N));
    std::memcpy(next.data(), text.data(), len);
    room = next;
  }
  // From the N + 1 bytes of the field as stored.
  void load(const uint8_t* field) {
    len = static_cast<uint8_t>(std::min<size_t>(field[0], N));
    std::memcpy(room.data(), field + 1, N);
  }
  bool operator==(std::string_view text) const { return view() == text; }
};

// An empty text is all zero bytes.
template <size_t N>
inline constexpr bool kZeroBytesAreDefault<ShortString<N>> = true;

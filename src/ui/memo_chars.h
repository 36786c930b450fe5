#pragma once
// Character tests shared by the multi-line memos. A character is one byte
// below 0x80, or a lead byte of 0x80 or above and the byte after it; the
// memos walk a line from its first byte to learn where characters lie, so
// that no caret step, cut or wrap ever falls between the two bytes.
// Positions are 1-based byte numbers, as the memos count them.
#include <cstdint>
#include <string_view>

namespace memo_chars {

inline bool IsLead(char c) {
  return static_cast<uint8_t>(c) >= 0x80;
}

// Position where the walk from byte 1 stops once it reaches n or beyond.
inline int32_t WalkTo(std::string_view s, int32_t n) {
  int32_t p = 1;
  while (p < n) p += (p <= static_cast<int32_t>(s.size()) && IsLead(s[p - 1])) ? 2 : 1;
  return p;
}

// A character ends at byte n.
inline bool CharEndsAt(std::string_view s, int32_t n) {
  const int32_t len = static_cast<int32_t>(s.size());
  if (n < 1 || n > len) return false;
  const int32_t p = WalkTo(s, n);
  return p == n + 1 || (p == n && !IsLead(s[n - 1]));
}

// A character starts at byte n (true on lines shorter than two bytes and
// for positions outside the line).
inline bool CharStartsAt(std::string_view s, int32_t n) {
  const int32_t len = static_cast<int32_t>(s.size());
  if (len < 2 || n < 2 || n > len) return true;
  return WalkTo(s, n) == n;
}

// Bytes taken by the character just before byte offset c (0 at the start).
inline int32_t WidthBefore(std::string_view s, int32_t c) {
  if (c == 0 || c > static_cast<int32_t>(s.size())) return 0;
  return CharStartsAt(s, c) ? 1 : 2;
}

// Bytes taken by the character just after byte offset c (0 at the end).
inline int32_t WidthAfter(std::string_view s, int32_t c) {
  if (c < 0 || c >= static_cast<int32_t>(s.size())) return 0;
  return CharEndsAt(s, c + 1) ? 1 : 2;
}

// The last character edge at or before byte offset c, found by walking the
// line from its start; offsets outside the line are brought into it first. A
// lead byte at the very end has no trail, so the edge before it is taken.
inline int32_t EdgeAtOrBefore(std::string_view s, int32_t c) {
  const int32_t len = static_cast<int32_t>(s.size());
  if (c <= 0) return 0;
  if (c > len) c = len;
  int32_t p = 0;
  while (p < c) {
    const int32_t step = IsLead(s[p]) ? 2 : 1;
    if (p + step > c) break;
    p += step;
  }
  return p;
}

}  // namespace memo_chars

#pragma once
// The single-line text box.
//
// Placeholder: only the item links that the chat requests read back as a
// block. TODO(text editor): text, caret, input, drawing and link insertion.
#include <array>
#include <cstdint>
#include <string>

class Tvr_Editor {
 public:
  struct TLink {
    std::string Name;  // GBK, the display text in brackets
    std::string Raw;   // the 5 bytes after the link's zero byte: item id, value, byte
    uint16_t Pos = 0;
  };

  // One byte LinkCount, then the 5 raw bytes of each link in order.
  std::string GetLinkBlock() const;

  uint8_t LinkCount = 0;  // 0..5
  std::array<TLink, 5> Links{};
};

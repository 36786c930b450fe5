#pragma once
// The one-line text editor.
//
// Placeholder: a control that can be part of a saved window layout, be
// hit-tested and receive typed bytes.
// TODO(text editor): caret, selection, item links, number and password modes, drawing.
#include <array>
#include <cstdint>
#include <string>

#include "ui/gr_basic.h"

class Tvr_Editor : public Tvr_GrBasic {
 public:
  explicit Tvr_Editor(Tvr_GrBasic* AParent = nullptr);

  void Draw() override {}
  // Hit anywhere in its rectangle while visible.
  void Paint(Tvr_MenuHandler& Manager) override;
  // One typed byte (GBK).
  virtual void CharInput(uint8_t Char);

  // Item links held in the text (a zero byte and 5 raw bytes each, at most
  // five); the chat requests read them back as a block.
  struct TLink {
    std::string Name;  // GBK, the display text in brackets
    std::string Raw;   // the 5 bytes after the zero byte: item id, value, byte
    uint16_t Pos = 0;
  };
  uint8_t LinkCount = 0;
  std::array<TLink, 5> Links{};
  // One byte LinkCount, then the 5 raw bytes of each link in order.
  std::string GetLinkBlock() const;
};

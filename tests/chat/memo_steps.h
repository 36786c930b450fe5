#pragma once
// Scripted input for the memo tests: typed text (GBK bytes, sent one byte at
// a time) and virtual keys, in the order the player would give them.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace memo_steps {

enum Key : uint16_t {
  kBack = 8,
  kEnter = 13,
  kEnd = 35,
  kHome = 36,
  kLeft = 37,
  kUp = 38,
  kRight = 39,
  kDown = 40,
  kIns = 45,
  kDel = 46
};

using Step = std::variant<std::string, Key>;

template <class Memo>
void Play(Memo& memo, const std::vector<Step>& steps) {
  for (const auto& step : steps) {
    if (const auto* text = std::get_if<std::string>(&step)) {
      for (char c : *text) memo.CharInput(static_cast<uint8_t>(c));
    } else {
      uint16_t key = std::get<Key>(step);
      memo.KeyDown(key, 0);
    }
  }
}

}  // namespace memo_steps

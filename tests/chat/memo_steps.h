#pragma once
// Scripted input for the memo tests: typed text (GBK bytes, sent one byte at
// a time) and virtual keys, in the order the player would give them.
#include <cstdint>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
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

// As Play, calling Check after every byte and every key with a note of
// where the script stands. Check returns false to stop the script.
template <class Memo>
void PlayChecked(Memo& memo, const std::vector<Step>& steps, const std::function<bool(const std::string&)>& Check) {
  for (size_t i = 0; i < steps.size(); ++i) {
    const std::string where = "step " + std::to_string(i);
    if (const auto* text = std::get_if<std::string>(&steps[i])) {
      for (size_t b = 0; b < text->size(); ++b) {
        memo.CharInput(static_cast<uint8_t>((*text)[b]));
        if (!Check(where + " byte " + std::to_string(b))) return;
      }
    } else {
      uint16_t key = std::get<Key>(steps[i]);
      memo.KeyDown(key, 0);
      if (!Check(where + " key " + std::to_string(std::get<Key>(steps[i])))) return;
    }
  }
}

// The memos' character rule, walked independently of the memos: a byte of
// 0x80 or above leads a two-byte character.
inline bool LeadByte(char c) {
  return static_cast<uint8_t>(c) >= 0x80;
}

// Every character of the text is whole.
inline bool WholeText(std::string_view text) {
  size_t p = 0;
  while (p < text.size()) p += LeadByte(text[p]) ? 2 : 1;
  return p == text.size();
}

// The column lies between two characters of the text (or at one of its ends).
inline bool OnCharacterEdge(std::string_view text, int32_t column) {
  if (column < 0 || column > static_cast<int32_t>(text.size())) return false;
  int32_t p = 0;
  while (p < column) p += LeadByte(text[static_cast<size_t>(p)]) ? 2 : 1;
  return p == column;
}

// A random step of a player's typing: mostly whole characters (ASCII, GB2312
// characters, GBK characters whose trail byte looks like ASCII), now and then
// a lead byte alone (its trail is whatever comes next), and the keys.
inline Step RandomStep(std::mt19937& rng) {
  // The caret keys come twice as often as the editing keys.
  static constexpr Key kKeys[] = {kBack, kEnter, kEnd, kHome, kLeft, kUp,    kRight,
                                  kDown, kIns,   kDel, kLeft, kUp,   kRight, kDown};
  const uint32_t r = rng() % 100;
  if (r < 25) return std::string(1, static_cast<char>(0x20 + rng() % 95));
  if (r < 45) return std::string{static_cast<char>(0xB0 + rng() % 0x48), static_cast<char>(0xA1 + rng() % 0x5E)};
  if (r < 52) {
    const uint32_t trail = 0x40 + rng() % 0x3F;  // 0x40..0x7E, '[' and ']' among them
    return std::string{static_cast<char>(0x81 + rng() % 0x7E), static_cast<char>(trail)};
  }
  if (r < 54) return std::string(1, static_cast<char>(0x81 + rng() % 0x7E));
  return kKeys[rng() % std::size(kKeys)];
}

inline std::vector<Step> RandomSteps(uint32_t Seed, size_t Count) {
  std::mt19937 rng(Seed);
  std::vector<Step> steps;
  steps.reserve(Count);
  for (size_t i = 0; i < Count; ++i) steps.push_back(RandomStep(rng));
  return steps;
}

}  // namespace memo_steps

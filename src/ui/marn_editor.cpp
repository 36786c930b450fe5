/*
 * Filters typed bytes down to digits and re-reads the shown text into Value after every byte and
 * key, clamped to 32 bits; a click goes to the base editor first and then to the shared callback.
 */
#include "ui/marn_editor.h"

#include <limits>

std::function<void(int32_t)> TMarn_Editor::OnEditorClicked;

int32_t TMarn_Editor::ValueOfText(const std::string& Text) {
  size_t b = 0, e = Text.size();
  while (b < e && static_cast<uint8_t>(Text[b]) <= ' ') ++b;
  while (e > b && static_cast<uint8_t>(Text[e - 1]) <= ' ') --e;
  int64_t v = 0;
  bool negative = false;
  size_t i = b;
  if (i < e && (Text[i] == '-' || Text[i] == '+')) negative = Text[i++] == '-';
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  for (; i < e; ++i) {
    const char c = Text[i];
    if (c < '0' || c > '9') break;  // only digits are ever typed; anything else ends the number
    v = v * 10 + (c - '0');
    // Held one past the maximum, so v cannot overflow however long the text is and "-2147483648"
    // still negates to the lowest int32_t.
    if (v > kMax + 1) v = kMax + 1;
  }
  if (negative) return static_cast<int32_t>(-v);
  return static_cast<int32_t>(v > kMax ? kMax : v);
}

void TMarn_Editor::CharInput(uint8_t Byte) {
  if (Byte >= '0' && Byte <= '9') Tvr_Editor::CharInput(Byte);
  UpdateValue();
}

void TMarn_Editor::KeyDown(uint16_t& Key, TShiftState Shift) {
  Tvr_Editor::KeyDown(Key, Shift);
  UpdateValue();
}

void TMarn_Editor::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  Tvr_Editor::LeftButtonDown(Shift, X, Y);
  if (OnEditorClicked) OnEditorClicked(Id);
}

// The prefix shown before a man's name on the second server and in the
// cross-server lists and chat lines.
#include "app/stage_ctrl.h"

void Tvr_StageCtrl::CutNamePrefix(const std::string& Text, std::string& Out) {
  constexpr size_t kPrefixBytes = 5;
  if (Text.size() <= kPrefixBytes) {
    Out = Text;
    return;
  }
  // Five bytes, or four when the fifth would begin a double-byte character:
  // a prefix never ends in half a character.
  size_t i = 0;
  while (i < kPrefixBytes) {
    const size_t step = static_cast<uint8_t>(Text[i]) >= 0x80 ? 2 : 1;
    if (i + step > kPrefixBytes) break;
    i += step;
  }
  Out = Text.substr(0, i);
}

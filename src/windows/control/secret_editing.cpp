#include "windows/control/secret_editing.h"

#include <cstdint>

#include "base/settings.h"
#include "platform/gbk_text.h"
#include "ui/editor.h"

namespace vd {

void UpperAsciiInPlace(std::string& Text) {
  for (size_t i = 0; i < Text.size(); ++i) {
    const uint8_t b = static_cast<uint8_t>(Text[i]);
    if (IsGbkLead(b)) {
      ++i;  // the trail byte is part of the character, never a letter
      continue;
    }
    if (b >= 'a' && b <= 'z') Text[i] = static_cast<char>(b - 'a' + 'A');
  }
}

void ReserveSecretRoom(Tvr_Editor& Editor) {
  constexpr size_t kRoom = 64;
  Editor.Text.reserve(kRoom);
  Editor.Pending.reserve(4);
  if (auto* masked = dynamic_cast<Tvr_PasswdEditor*>(&Editor)) masked->Masked.reserve(kRoom);
}

void WipeEditor(Tvr_Editor& Editor) {
  SecureClear(Editor.Text);
  SecureClear(Editor.Pending);
  SecureClear(Editor.DisplayText);
  Editor.LeadPending = 0;
  Editor.Clear();
}

}  // namespace vd

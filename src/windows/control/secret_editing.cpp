/*
 * Keeps typed secrets from leaving copies in editor buffers.
 */
#include "windows/control/secret_editing.h"

#include <cstdint>

#include "base/settings.h"
#include "platform/gbk_text.h"
#include "ui/editor.h"

namespace vd {

void ReserveSecretRoom(Tvr_Editor& Editor) {
  constexpr size_t kRoom = 64;
  // Holds for texts up to 64 bytes; a longer one may still move to a new buffer.
  Editor.Text.reserve(kRoom);
  Editor.Pending.reserve(4);
  // Password editors have a further buffer, Masked.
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

/*
 * Tells the player something through the game's own windows once they exist. A notice is dropped
 * without its form, while the two message calls fall back on the host's message box, after which
 * MessageThen runs the action itself.
 */
#include "handlers/handler_kit.h"

#include "platform/host.h"
#include "ui/message_form.h"
#include "ui/note_form.h"

namespace handler_kit {

void Notice(const std::string& Text, int32_t Colour) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, Colour);
}

void Message(const std::string& Text) {
  if (vr_MessageForm) {
    vr_MessageForm->ShowMessage(Text);
    return;
  }
  platform::GetHost().MessageBox(Text, "Vardelin", platform::MsgButtons::Ok);
}

void MessageThen(const std::string& Text, const std::function<void()>& OnClose) {
  if (vr_MessageForm) {
    vr_MessageForm->ShowMessageCb(Text, OnClose);
    return;
  }
  platform::GetHost().MessageBox(Text, "Vardelin", platform::MsgButtons::Ok);
  if (OnClose) OnClose();
}

}  // namespace handler_kit

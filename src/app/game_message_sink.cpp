#include "app/game_message_sink.h"

#include "base/message_sink.h"
#include "ui/note_form.h"

void InstallGameMessageSink() {
  vd::MessageSink sink;
  // A text raised while the message log is gone (between stages, at the end)
  // is dropped, as the log's own callers do.
  sink.Notice = [](const std::string& gb, int32_t colourIndex) {
    if (vr_NoteForm) vr_NoteForm->ShowNotice(gb, colourIndex);
  };
  sink.Line = [](const std::string& gb, int32_t kind, int32_t tag, bool filterLinks) {
    if (vr_NoteForm) vr_NoteForm->AddLine(gb, kind, tag, filterLinks);
  };
  vd::InstallMessageSink(std::move(sink));
}

/*
 * Routes reports for the player through one process-wide set of receivers. Each raising function
 * tests only its own member, so a partly filled set still works, and InstallMessageSink replaces
 * all the members at once.
 */
#include "base/message_sink.h"

#include "base/file_log.h"
#include "base/text_helpers.h"
#include "platform/host.h"

namespace vd {
namespace {
// Built at first use, so a report raised during another file's static initialisation still finds a
// constructed, empty sink.
MessageSink& Sink() {
  static MessageSink sink;
  return sink;
}
}  // namespace

void InstallMessageSink(MessageSink sink) { Sink() = std::move(sink); }
const MessageSink& CurrentMessageSink() { return Sink(); }

void RaiseNotice(const std::string& gb, int32_t colourIndex) {
  if (Sink().Notice) {
    Sink().Notice(gb, colourIndex);
    return;
  }
  WriteErrorLog("notice raised before the message log exists: " + gb);
}

void RaiseLine(const std::string& gb, int32_t kind, int32_t tag, bool filterLinks) {
  if (Sink().Line) {
    Sink().Line(gb, kind, tag, filterLinks);
    return;
  }
  WriteErrorLog("message line raised before the message log exists: " + gb);
}

}  // namespace vd

void ShowDisplayMessage(const std::string& gb) {
  if (vd::CurrentMessageSink().Message) {
    vd::CurrentMessageSink().Message(gb);
    return;
  }
  // Before the game's own message box exists (start-up halts), the desktop's.
  platform::GetHost().MessageBox(ToDisplayPChar(gb), "", platform::MsgButtons::Ok);
}

#pragma once
// Where lower code reports to the player. The data tables, the request builder
// and the loaders know no windows: they raise a message box text, a notice on
// the message log's ticker or a history line here, and the shell installs the
// receivers once at start. Until a receiver is installed a notice or line goes
// to the error log, so nothing raised before the windows exist is lost
// silently, and a message box text goes to the desktop's message box.
#include <cstdint>
#include <functional>
#include <string>

namespace vd {

struct MessageSink {
  // A message box with an OK button (GBK text).
  std::function<void(const std::string& gb)> Message;
  // A notice on the message log's ticker line (GBK text, colour index).
  std::function<void(const std::string& gb, int32_t colourIndex)> Notice;
  // A history line of the message log (GBK text, line kind, tag, whether item
  // links in it are checked against the filter).
  std::function<void(const std::string& gb, int32_t kind, int32_t tag, bool filterLinks)> Line;
};

// Replaces the receivers; an empty member sends that kind to the error log.
void InstallMessageSink(MessageSink sink);
const MessageSink& CurrentMessageSink();

void RaiseNotice(const std::string& gb, int32_t colourIndex);
void RaiseLine(const std::string& gb, int32_t kind, int32_t tag, bool filterLinks);

}  // namespace vd

// The message box of the game (or the desktop's before the game's exists).
void ShowDisplayMessage(const std::string& gb);

#pragma once
// The receiver of the server's event message family (code 50, sub-codes 12
// and above).
//
// Placeholder: the payloads are kept (the last 64) for the growth dialogs.
// TODO(character growth dialogs and event receiver): the event messages.
#include <string>
#include <vector>

inline std::vector<std::string> ReceivedEventMessages;

inline void HandleEventMessage(const std::string& Payload) {
  if (ReceivedEventMessages.size() >= 64) ReceivedEventMessages.erase(ReceivedEventMessages.begin());
  ReceivedEventMessages.push_back(Payload);
}

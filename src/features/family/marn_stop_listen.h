#pragma once
// The list window of the blocked talkers (kind 1) and of the friends (kind 2).
//
// Placeholder: the kind asked for is kept; the window shows nothing yet.
// TODO(organisation, faction, marriage and family forms): the lists, their
// editing and the settings' files.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

class TMarn_StopListen : public Tvr_Form {
 public:
  TMarn_StopListen() { Visible = 0; }
  // Closing the window frees it; the global empties with it.
  ~TMarn_StopListen() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  // Kind 1 the blocked talkers, 2 the friends.
  void ShowList(uint8_t Kind) { FKind = Kind; }

  uint8_t FKind = 0;
  // The listening-in list (kind 3) from the server's payload, and the
  // server's answer to an addition. Placeholder: the payloads kept.
  void ShowList(uint8_t Kind, const std::string& Payload) {
    FKind = Kind;
    FListPayload = Payload;
  }
  void OnAddResult(const std::string& Payload) { FAddResults.push_back(Payload); }
  std::string FListPayload;
  std::vector<std::string> FAddResults;
};

// The list window; none while it is closed.
inline TMarn_StopListen* vr_StopListen = nullptr;

inline TMarn_StopListen::~TMarn_StopListen() {
  if (vr_StopListen == this) vr_StopListen = nullptr;
}

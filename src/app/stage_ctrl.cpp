#include "app/stage_ctrl.h"

#include <exception>

#include "net/commute.h"

Tvr_StageCtrl* vr_StageCtrl = nullptr;

Tvr_StageCtrl::Tvr_StageCtrl() : FCommute(std::make_unique<Tvr_Commute>()) {
  vr_Commute = FCommute.get();
}

Tvr_StageCtrl::~Tvr_StageCtrl() {
  if (vr_Commute == FCommute.get()) vr_Commute = nullptr;
  if (vr_StageCtrl == this) vr_StageCtrl = nullptr;
}

void Tvr_StageCtrl::Update() {
  // Every message queued so far is handled this frame, in arrival order; one
  // that fails ends only itself.
  uint8_t code = 0;
  std::string payload;
  while (FCommute->TakeMessage(code, payload)) {
    try {
      DispatchMessage(code, payload);
    } catch (...) {
    }
  }
  // Requests the handlers queued leave with this frame's pump.
  try {
    FCommute->PumpSendQueues();
  } catch (const std::exception&) {
    // A request too long to frame is lost; the frame goes on.
  }
  FCommute->FlushOutBuffers();
}

// Only the session part of the login reply so far: a successful login fixes
// the header-table position from the seed the handshake stored.
void Tvr_StageCtrl::HandleLoginResult(const std::string& payload) {
  if (payload.empty() || payload[0] == 0) return;
  if (FCommute->FSeed.size() == 4) FCommute->DeriveHeaderPosition(FCommute->FSeed);
}

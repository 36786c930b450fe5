#include "features/sea/boat_manager.h"

#include "net/commute.h"
#include "net/msg_sender.h"

TMarn_BoatManager* vr_BoatManager = nullptr;

void TMarn_BoatManager::SendSailTo(int32_t X, int32_t Y) {
  // The sea request 156 with sub-code 46 carries no serial.
  std::string request{static_cast<char>(156), static_cast<char>(46)};
  request += Tvr_MsgSender::PackWord(X) + Tvr_MsgSender::PackWord(Y);
  if (vr_Commute) vr_Commute->QueueMessage(request);
}

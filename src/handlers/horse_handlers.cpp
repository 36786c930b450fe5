// Server message 172: the horses. Sub-code 8 is the list of the horses the
// stable keeps for the player.
//
// Placeholder for the rest of the message: its other sub-codes are not
// handled yet.
// TODO(server message handlers): the other sub-codes of message 172.
#include <string>

#include "app/stage_ctrl.h"
#include "windows/social/horse_form.h"

void Tvr_StageCtrl::HandleSheetAndHorseMessage(const std::string& payload) {
  if (payload.empty()) return;
  if (static_cast<uint8_t>(payload[0]) == 8) HandleHorseStableList(payload.substr(1));
}

#pragma once
// What the shop, trade, bank, auction, mail and escort handlers share: the
// ticker notice, item names, the safe-trade gate and the end of an escort or
// post-office visit.
#include <cstdint>
#include <string>

namespace economy_kit {

// A notice on the ticker line, colour index 0.
void Notice(const std::string& Text);
// The item's name from the item table (empty for an unknown id; an id whose
// slot lies outside the table is a range error).
std::string ItemName(uint16_t ItemId);
// The item's description text (record byte 193).
std::string ItemText(uint16_t ItemId);
// The trade switch is on and none of the skill-study, practice, shop and
// synthesis windows exists; WithInlay adds the socket window.
bool TradeAllowed(bool WithInlay);
// The NPC talk window hidden (when it exists).
void HideTalkWindow();
// The escort-office visit and the post-office visit freed and
// their globals cleared, when they exist.
void EndEscortVisit();
void EndPostVisit();

}  // namespace economy_kit

class Tvr_StageCtrl;
// The server tells the own character that he robs an escort: the running
// battle remembers it (nothing without a battle).
void MarkEscortRobber(Tvr_StageCtrl& Ctrl, const std::string& Payload);

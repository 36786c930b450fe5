/*
 * Replaces the usual click on an NPC on two event maps of the second server. IsEventNpcClick tells
 * whether the replacement applies, and EventNpcClick then either sends a request or opens a
 * window, depending on the map and the NPC's kind.
 */
#include "features/events/event_npc_click.h"

#include <string>

#include "features/events/sivo_pop_5.h"
#include "features/events/zad_form.h"
#include "features/events/zad_history_form.h"
#include "features/events/zad_sel_party.h"
#include "net/commute.h"
#include "ui/menu_handler.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"

namespace event_npc_click_detail {

constexpr uint16_t kLobbyMap = 15044, kEventAskMap = 15049;
constexpr int32_t kLobbyNpc = 41246, kTournamentNpc = 41247;
constexpr int32_t kTournamentValue = 5, kTournamentPage = 255;

// Gives 0 while there is no own role, which matches neither event map.
uint16_t EventClickMap() {
  return vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->NowMap : 0;
}

}  // namespace event_npc_click_detail

using namespace event_npc_click_detail;

bool IsEventNpcClick() {
  const uint16_t map = EventClickMap();
  return vr_Commute && vr_Commute->FSecondServer && (map == kLobbyMap || map == kEventAskMap);
}

void EventNpcClick(Tvr_MenuHandler* Handler, int32_t NpcKind) {
  if (vr_Commute && vr_Commute->FSecondServer && EventClickMap() == kEventAskMap) {
    vr_Commute->QueueMessage(std::string{0x31, 0x61});
    return;
  }
  // One event window at a time: while any of these three is open, further clicks do nothing.
  if (vr_ZADForm || vr_ZADSelParty || vr_ZADHistoryForm) return;
  if (NpcKind == kLobbyNpc) {
    vr_ZADForm = new TSivo_ZADForm();
    if (Handler) Handler->RegisterForm(vr_ZADForm);
    vr_ZADForm->ShowWindow();
  } else if (NpcKind == kTournamentNpc) {
    SivoPop5OnFirstUse().Open(kTournamentValue, kTournamentPage);
  }
}

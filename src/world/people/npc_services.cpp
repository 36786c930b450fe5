/*
 * Opens the tournament pop-up and the statue item pages for a clicked NPC; a tournament pop-up
 * that already exists is left untouched.
 */
#include "world/people/npc_services.h"

#include "features/economy/pages/pell_normal_form.h"
#include "features/events/sivo_pop_5.h"

TNpcServices NpcServices;

void TNpcServices::OpenTournamentPopup(int32_t Value, int32_t PageKind) {
  if (vr_SivoPop5) return;
  SivoPop5OnFirstUse().Open(Value, PageKind);
}

void TNpcServices::ShowStatueItemSet(int32_t Set) {
  TPell_NormalForm& page = TPell_NormalForm::OpenNew(2);
  page.ShowQuestion(std::string());
  page.ShowItemPage(Set);
}

/*
 * Small helpers shared by the economy handlers: notices, item texts, the trade gate and the
 * closing of windows and visits. They keep no state of their own and work through the global
 * windows and the item table.
 */
#include "handlers/economy_kit.h"

#include "app/game_set.h"
#include "data/item_table.h"
#include "features/activities/skills/drill_wugon.h"
#include "features/activities/skills/study_wugon.h"
#include "features/economy/jobs/body_gaurd_handle.h"
#include "features/economy/jobs/post_office_handle.h"
#include "features/economy/inlay/pell_inlay.h"
#include "features/economy/shop/keld_store_form.h"
#include "features/economy/synthesis/keld_com_choose_form2.h"
#include "handlers/handler_kit.h"
#include "windows/items/talk_form.h"

namespace economy_kit {

void Notice(const std::string& Text) {
  handler_kit::Notice(Text, 0);
}

std::string ItemName(uint16_t ItemId) {
  return ItemRecordOfId(ItemId).Name.str();
}

std::string ItemText(uint16_t ItemId) {
  return ItemRecordOfId(ItemId).Description.str();
}

bool TradeAllowed(bool WithInlay) {
  // A missing game set counts as the switch being off.
  if (!vr_GameSet || vr_GameSet->Special(TSpecialOption::SafeTrade) == 0) return false;
  if (vr_StudyWugon || vr_DrillWugon || vr_KeldStoreForm || vr_ComChooseForm2) return false;
  // The socket window blocks a trade only for callers that pass WithInlay; for others it may stay
  // open.
  return !(WithInlay && vr_PellInlay);
}

void HideTalkWindow() {
  if (vr_TalkForm) vr_TalkForm->SetVisible(false);
}

void EndEscortVisit() {
  TVQ_BodyGaurdHandle::EndVisit();
}

void EndPostVisit() {
  TVQ_PostOfficeHandle::EndVisit();
}

}  // namespace economy_kit

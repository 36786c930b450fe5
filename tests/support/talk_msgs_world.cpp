/*
 * Puts the globals that the message 169 handlers work on into a known state for one test and
 * clears them again. The constructor lends out two member windows through global pointers, so
 * those pointers are good only while this object lives. The destructor deletes the objects left in
 * the other globals and resets the counters and the clock.
 */
#include "support/talk_msgs_world.h"

#include "app/form1.h"
#include "data/item_table.h"
#include "features/activities/events/marn_laba.h"
#include "features/economy/inlay/pell_inlay.h"
#include "features/economy/pages/pell_ball_forms.h"
#include "features/events/zr_king_box.h"
#include "features/events/zr_king_form.h"
#include "features/family/marn_npc_talk.h"
#include "features/growth/sivo_month_card_info_type.h"
#include "support/list_menu_probe.h"
#include "world/people/npc_services.h"
#include "world/people/org_manager.h"
#include "world/scene/pell_gush_item_mrg.h"

namespace vdtest {

namespace {

// The pointer is taken by reference so that the global itself becomes null; a global that was
// never filled passes through harmlessly.
template <class T>
void FreeTalkGlobal(T*& Global) {
  delete Global;
  Global = nullptr;
}

}  // namespace

TalkMsgsWorld::TalkMsgsWorld() {
  vr_MarnForm = &choice;
  vr_ConfirmForm = &confirm;
  ItemInlayRecords.clear();
  SuitSetCount = 0;
  ServerDateTime = 0;
  ServerDateTimeTick = 0;
}

TalkMsgsWorld::~TalkMsgsWorld() {
  FreeTalkGlobal(vr_MarnNpcTalk);
  FreeTalkGlobal(vr_MonthCardInfo);
  FreeTalkGlobal(vr_PellBallForm);
  FreeTalkGlobal(vr_ZRKingForm);
  FreeTalkGlobal(vr_ZRKingBox);
  FreeTalkGlobal(vr_MarnLaba);
  FreeTalkGlobal(vr_PellInlay);
  TPell_GushItemMrg::FreeGlobal();
  ItemInlayRecords.clear();
  SuitSetCount = 0;
  ServerDateTime = 0;
  ServerDateTimeTick = 0;
  // These two point at members of this object, so they are only cleared and must not be deleted.
  vr_ConfirmForm = nullptr;
  vr_MarnForm = nullptr;
}

bool TalkMsgsWorld::Send169(uint8_t sub, const std::string& rest) {
  // The sub-code leads the payload: sub 46 with the bytes 2, 8 is sent as 46, 2, 8.
  return Send(169, std::string(1, static_cast<char>(sub)) + rest);
}

std::vector<std::string> TalkMsgsWorld::ListMenus() {
  return TakeShownListMenu();
}

std::vector<std::string> TalkMsgsWorld::NoticesOfColour(int32_t Colour) const {
  std::vector<std::string> out;
  for (const auto& n : noteForm.FNotices)
    if (n.ColourIndex == Colour) out.push_back(n.Text);
  return out;
}

void TalkMsgsWorld::AddOrg(uint16_t id, const std::string& gbkName) {
  Tvr_Organization* org = orgs.OrgAt(orgs.AddOrg(id));
  org->SetName(gbkName);
}

}  // namespace vdtest

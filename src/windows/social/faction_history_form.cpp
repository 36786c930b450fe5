/*
 * Shows the winners of one school's past contest and asks the server for another season's. Open
 * stores the school before it calls ShowHistory, because the number of names listed depends on
 * FSchoolId. A click on the single query line asks for a season and then sends command 8 with the
 * school and season as two words.
 */
#include "windows/social/faction_history_form.h"

#include "net/field_codecs.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"

namespace faction_history_detail {

// The one school whose board shows several winners.
constexpr uint16_t kTeamSchool = 23;
constexpr int32_t kTeamSchoolNames = 7;

}  // namespace faction_history_detail

Tvr_FactionHistoryForm::Tvr_FactionHistoryForm()
    : Tvr_ContestQueryForm({GBK("查询历届成绩")}, kSchoolItemTop, kSchoolListTop) {}

Tvr_FactionHistoryForm::~Tvr_FactionHistoryForm() {
  if (vr_FactionHistoryForm == this) vr_FactionHistoryForm = nullptr;
}

void Tvr_FactionHistoryForm::Open(uint16_t SchoolId, uint16_t Held, uint16_t Asked, const std::string& Names) {
  FSchoolId = SchoolId;
  FSchoolName = contest_query::SchoolName(SchoolId);
  ShowHistory(Held, Asked, Names);
  TakeFocus();
}

void Tvr_FactionHistoryForm::ShowHistory(uint16_t Held, uint16_t Asked, const std::string& Names) {
  using namespace faction_history_detail;
  contest_query::FillHistory(*this, Held, Asked, Names, FSchoolId == kTeamSchool ? kTeamSchoolNames : 1,
                             "school history");
}

void Tvr_FactionHistoryForm::DrawHeadings() {
  DrawHeading(40, 40, FSchoolName + GBK("英雄榜"));
  DrawHeading(40, 70, GBK("请点选查询项目"));
}

void Tvr_FactionHistoryForm::ItemClick(int32_t I) {
  if (I != 0) return;
  // The callback gets its own copy of the school, so the request keeps the school that was clicked
  // even if FSchoolId changes before a season is given.
  const uint16_t school = FSchoolId;
  contest_query::AskSeason([school](uint16_t Season) {
    if (vr_MsgSender) vr_MsgSender->SendContestCommand(8, PackWordLE(school) + PackWordLE(Season));
  });
}

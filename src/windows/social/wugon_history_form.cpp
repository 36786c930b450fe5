#include "windows/social/wugon_history_form.h"

#include "net/field_codecs.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "world/own/role.h"

Tvr_WugonHistoryForm::Tvr_WugonHistoryForm()
    : Tvr_ContestQueryForm({GBK("查询历届成绩")}, kMartialItemTop, kMartialListTop) {}

Tvr_WugonHistoryForm::~Tvr_WugonHistoryForm() {
  if (vr_WugonHistoryForm == this) vr_WugonHistoryForm = nullptr;
}

void Tvr_WugonHistoryForm::Open(uint16_t Held, uint16_t Asked, const std::string& Names) {
  ShowHistory(Held, Asked, Names);
  TakeFocus();
}

void Tvr_WugonHistoryForm::ShowHistory(uint16_t Held, uint16_t Asked, const std::string& Names) {
  contest_query::FillHistory(*this, Held, Asked, Names, -1, "martial-arts history");
}

void Tvr_WugonHistoryForm::DrawHeadings() {
  DrawHeading(40, 40, GBK("请点选查询项目"));
}

void Tvr_WugonHistoryForm::ItemClick(int32_t I) {
  if (I != 0) return;
  contest_query::AskSeason([](uint16_t Season) {
    // The own group goes along once the player has looked at a group's board.
    const uint8_t group = vr_Role1 ? vr_Role1->FContestGroup : 0;
    std::string data = PackWordLE(Season);
    if (group != 0) data += static_cast<char>(group);
    if (vr_MsgSender) vr_MsgSender->SendContestCommand(4, data);
  });
}

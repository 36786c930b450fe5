#include "windows/social/wugon_race_form.h"

#include "net/msg_sender.h"
#include "platform/code_page.h"

namespace wugon_race_detail {

constexpr int32_t kQuerySubCode = 3;

void SendGroupQuery(uint8_t Group, uint8_t Kind, const std::string& Name) {
  if (vr_MsgSender)
    vr_MsgSender->SendContestCommand(kQuerySubCode,
                                     std::string{static_cast<char>(Group), static_cast<char>(Kind)} + Name);
}

}  // namespace wugon_race_detail

Tvr_WugonRaceForm::Tvr_WugonRaceForm()
    : Tvr_ContestQueryForm(
          {GBK("本身赛程预定时间"), GBK("玩家下一场比赛对手及时间"), GBK("玩家比赛成绩"), GBK("晋级前八强名单")},
          kMartialItemTop, kMartialListTop) {}

Tvr_WugonRaceForm::~Tvr_WugonRaceForm() {
  if (vr_WugonRaceForm == this) vr_WugonRaceForm = nullptr;
}

void Tvr_WugonRaceForm::Open(uint8_t Group) {
  FGroup = Group;
  ClearList();
  TakeFocus();
}

void Tvr_WugonRaceForm::DrawHeadings() {
  DrawHeading(40, 40, GBK("请点选查询项目"));
}

void Tvr_WugonRaceForm::ItemClick(int32_t I) {
  using wugon_race_detail::SendGroupQuery;
  const uint8_t group = FGroup;
  switch (I) {
    case 0:
      SendGroupQuery(group, 1, std::string());
      break;
    case 1:
      contest_query::AskPlayerName([group](const std::string& Name) { SendGroupQuery(group, 2, Name); });
      break;
    case 2:
      contest_query::AskPlayerName([group](const std::string& Name) { SendGroupQuery(group, 4, Name); });
      break;
    case 3:
      SendGroupQuery(group, 3, std::string());
      break;
    default:
      break;
  }
}

void Tvr_WugonRaceForm::ShowOwnSchedule(const std::string& Data) {
  ClearList();
  AddLine(GBK("个人预定赛程"));
  TContestPayload p(Data, "own martial-arts schedule");
  std::string opponent;
  if (!p.ShortString(opponent)) return;
  AddLine(GBK("对手 ") + opponent);
  double time = 0;
  while (!p.AtEnd() && p.Time(time)) {
    if (time != 0) {
      AddLine(GBK("预计比赛时间"));
      AddLine(contest_query::TimeLine(time));
    } else {
      AddLine(GBK("已无赛程"));
    }
  }
}

void Tvr_WugonRaceForm::ShowPlayerSchedule(const std::string& Data) {
  ClearList();
  AddLine(GBK("玩家赛程"));
  TContestPayload p(Data, "martial-arts player schedule");
  std::string player;
  if (!p.ShortString(player)) return;
  AddLine(GBK("选手 ") + player);
  double time = 0;
  if (!p.Time(time)) return;
  const std::string opponent = p.Rest();
  if (time != 0) {
    AddLine(GBK("对手 ") + opponent);
    AddLine(GBK("预计比赛时间"));
    AddLine(contest_query::TimeLine(time));
  } else {
    AddLine(GBK("已无赛程"));
  }
}

void Tvr_WugonRaceForm::ShowResults(const std::string& Data) {
  FillRounds(Data, GBK("选手 "), "martial-arts results");
}

void Tvr_WugonRaceForm::ShowTopEight(const std::string& Data) {
  FillTopEight(Data, "martial-arts top eight");
}

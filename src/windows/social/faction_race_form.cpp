/*
 * Sends three kinds of query about one school's contest and shows their answers in the window's
 * list. ItemClick turns a clicked line into command 7 with kind 1, 2 or 3, the last two after
 * asking for a player name. The answers come in separately through the Show methods, and each of
 * these empties the list before it reads its data. Data that ends early leaves the heading and the
 * lines added so far.
 */
#include "windows/social/faction_race_form.h"

#include "net/field_codecs.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "world/own/role.h"

namespace faction_race_detail {

constexpr int32_t kQuerySubCode = 7;

void SendSchoolQuery(uint16_t School, uint8_t Kind, const std::string& Name) {
  // The payload is the school word, one raw kind byte and the name without a length, so the name
  // has to come last. The cast to char appends the kind as a byte instead of as digits.
  if (vr_MsgSender)
    vr_MsgSender->SendContestCommand(kQuerySubCode, PackWordLE(School) + static_cast<char>(Kind) + Name);
}

// Schedules of the school contest: a time counts only when it lies after the
// origin; the others mean the match runs now or none is left.
void ScheduleTime(Tvr_FactionRaceForm& Form, double Time) {
  if (Time > 0) {
    Form.AddLine(GBK("预计比赛时间"));
    Form.AddLine(contest_query::TimeLine(Time));
  } else {
    Form.AddLine(GBK("比赛正在进行或已无赛程"));
  }
}

}  // namespace faction_race_detail

using namespace faction_race_detail;

Tvr_FactionRaceForm::Tvr_FactionRaceForm()
    : Tvr_ContestQueryForm({GBK("本身赛程预定时间"), GBK("玩家下一场比赛对手及时间"), GBK("玩家比赛成绩")},
                           kSchoolItemTop, kSchoolListTop) {}

Tvr_FactionRaceForm::~Tvr_FactionRaceForm() {
  if (vr_FactionRaceForm == this) vr_FactionRaceForm = nullptr;
}

void Tvr_FactionRaceForm::Open(uint16_t SchoolId) {
  FSchoolId = SchoolId;
  FSchoolName = contest_query::SchoolName(SchoolId);
  ClearList();
  TakeFocus();
}

void Tvr_FactionRaceForm::DrawHeadings() {
  DrawHeading(40, 40, FSchoolName + GBK("门派竞技"));
  DrawHeading(40, 70, GBK("请点选查询项目"));
}

void Tvr_FactionRaceForm::ItemClick(int32_t I) {
  const uint16_t school = FSchoolId;
  switch (I) {
    case 0:
      // The own schedule can be asked only for the player's own school; without a role the query
      // is refused with the same notice.
      if (!vr_Role1 || vr_Role1->MyFactionId() != school) {
        contest_query::Notice(GBK("门派不符合"));
        return;
      }
      SendSchoolQuery(school, 1, std::string());
      break;
    case 1:
      contest_query::AskPlayerName([school](const std::string& Name) { SendSchoolQuery(school, 2, Name); });
      break;
    case 2:
      contest_query::AskPlayerName([school](const std::string& Name) { SendSchoolQuery(school, 3, Name); });
      break;
    default:
      break;
  }
}

void Tvr_FactionRaceForm::ShowOwnSchedule(const std::string& Data) {
  ClearList();
  AddLine(GBK("个人预定赛程"));
  TContestPayload p(Data, "own school schedule");
  std::string opponent;
  if (!p.ShortString(opponent)) return;
  AddLine(GBK("对手 ") + opponent);
  // Every time in the data adds its own schedule lines. The loop stops at the end of the data or
  // at the first time that can't be read.
  double time = 0;
  while (!p.AtEnd() && p.Time(time)) ScheduleTime(*this, time);
}

void Tvr_FactionRaceForm::ShowPlayerSchedule(const std::string& Data) {
  ClearList();
  AddLine(GBK("玩家赛程"));
  TContestPayload p(Data, "school player schedule");
  std::string player;
  if (!p.ShortString(player)) return;
  AddLine(GBK("选手 ") + player);
  double time = 0;
  if (!p.Time(time)) return;
  // The opponent's name has no length of its own: it is whatever follows the time, so the time
  // must be read first. With a time of 0 or less the name is not shown.
  const std::string opponent = p.Rest();
  if (time > 0) AddLine(GBK("对手 ") + opponent);
  ScheduleTime(*this, time);
}

void Tvr_FactionRaceForm::ShowResults(const std::string& Data) {
  ClearList();
  AddLine(GBK("比赛成绩"));
  TContestPayload p(Data, "school results");
  std::string player;
  if (!p.ShortString(player)) return;
  AddLine(GBK("选手 ") + player);
  // Taken before the first Byte call, since reading shortens what remains. The bytes 3, 1, 2, 2
  // give 5 wins and 3 losses; with any other length only the first two bytes count.
  const bool bothRounds = p.Remaining() == 4;
  uint8_t w1 = 0, l1 = 0, w2 = 0, l2 = 0;
  if (!p.Byte(w1) || !p.Byte(l1)) return;
  if (bothRounds) {
    p.Byte(w2);
    p.Byte(l2);
  }
  // Totals are shown as they are, also above 255.
  AddLine(contest_query::ScoreLine(w1 + w2, l1 + l2));
}

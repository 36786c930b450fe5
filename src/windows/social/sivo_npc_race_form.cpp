/*
 * Sends team queries for the NPC contest and turns the answers into lines of the list inherited
 * from Tvr_ContestQueryForm. ItemClick asks for the own team directly, or for another team through
 * the name prompt that ends in AskOtherTeam. The Show methods fill the list from an answer's
 * payload, and Schedule and Members do the reading they share.
 */
#include "windows/social/sivo_npc_race_form.h"

#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/menu_handler.h"
#include "ui/text_input_form.h"
#include "world/own/role.h"
#include "world/people/man.h"

namespace npc_race_detail {

constexpr int32_t kTeamQuerySubCode = 13;
constexpr uint8_t kOwnTeam = 5, kOtherTeam = 6;

void StopOwnMan() {
  if (Tvr_Man* own = Tvr_Role::OwnMan()) own->StopMove();
}

}  // namespace npc_race_detail

using namespace npc_race_detail;

Tsivo_NpcRaceForm::Tsivo_NpcRaceForm()
    : Tvr_ContestQueryForm({GBK("查询自己团队的比赛成员"), GBK("查询其他团队的比赛成员")}, kMartialItemTop,
                           kMartialListTop) {}

// The global is cleared only if it still points here, so a newer window would keep it.
Tsivo_NpcRaceForm::~Tsivo_NpcRaceForm() {
  if (vr_NpcRaceForm == this) vr_NpcRaceForm = nullptr;
}

void Tsivo_NpcRaceForm::Open() {
  ClearList();
  StopOwnMan();
  if (MenuHandler) MenuHandler->SetModal(true, this);
  TakeFocus();
}

void Tsivo_NpcRaceForm::DrawHeadings() {
  DrawHeading(50, 40, GBK("请点选查询项目"));
}

void Tsivo_NpcRaceForm::ItemClick(int32_t I) {
  if (I == 0) {
    if (vr_MsgSender) vr_MsgSender->SendContestCommand(kTeamQuerySubCode, std::string(1, static_cast<char>(kOwnTeam)));
  } else if (I == 1 && vr_TextInputForm) {
    vr_TextInputForm->AskText(GBK("请输入玩家姓名"), [](bool Ok, const std::string& Text) {
      if (vr_NpcRaceForm) vr_NpcRaceForm->AskOtherTeam(Ok, Text);
    });
  }
}

// The own man stops even when the prompt was cancelled. The query text is one byte with value 6
// followed by the name, so "Abc" makes four bytes.
void Tsivo_NpcRaceForm::AskOtherTeam(bool Ok, const std::string& Name) {
  StopOwnMan();
  if (!Ok || Name.empty() || !vr_MsgSender) return;
  vr_MsgSender->SendContestCommand(kTeamQuerySubCode, static_cast<char>(kOtherTeam) + Name);
}

// Reads on from wherever P stands, so Schedule can use up the team and time first. A name that
// cannot be read ends the loop and keeps the lines already added.
void Tsivo_NpcRaceForm::Members(TContestPayload& P) {
  std::string name;
  while (!P.AtEnd() && P.ShortString(name)) AddLine(GBK("队员: ") + name);
}

// The heading is added before anything is read, so a payload without a readable team still leaves
// that one line. A time of 0 means no contest is planned and gets its own line; the members follow
// in either case.
void Tsivo_NpcRaceForm::Schedule(const std::string& Data, const std::string& Head, bool BlankAfterTime,
                                 const char* What) {
  ClearList();
  AddLine(Head);
  TContestPayload p(Data, What);
  std::string team;
  if (!p.ShortString(team)) return;
  AddLine(GBK("比赛队伍") + team);
  // A time follows the team when at least its eight bytes do.
  if (p.Remaining() >= 8) {
    double time = 0;
    if (!p.Time(time)) return;
    if (time != 0) {
      AddLine(GBK("预计比赛时间"));
      AddLine(contest_query::TimeLine(time));
      if (BlankAfterTime) AddLine(" ");
    } else {
      AddLine(GBK("已无赛程"));
    }
  }
  Members(p);
}

void Tsivo_NpcRaceForm::ShowOwnSchedule(const std::string& Data) {
  Schedule(Data, GBK("个人预定赛程"), false, "own NPC contest schedule");
}

void Tsivo_NpcRaceForm::ShowOtherSchedule(const std::string& Data) {
  Schedule(Data, GBK("其他玩家赛程"), true, "other NPC contest schedule");
}

void Tsivo_NpcRaceForm::ShowTopEight(const std::string& Data) {
  FillTopEight(Data, "NPC contest top eight");
}

void Tsivo_NpcRaceForm::ShowResults(const std::string& Data) {
  FillRounds(Data, GBK("队伍名称"), "NPC contest results");
}

// The payload holds names only, so Members starts at its first byte.
void Tsivo_NpcRaceForm::ShowOwnTeam(const std::string& Data) {
  ClearList();
  AddLine(GBK("团队的成员"));
  TContestPayload p(Data, "own NPC contest team");
  Members(p);
}

void Tsivo_NpcRaceForm::ShowOtherTeam(const std::string& Data) {
  ClearList();
  AddLine(GBK("队伍名称"));
  TContestPayload p(Data, "other NPC contest team");
  Members(p);
}

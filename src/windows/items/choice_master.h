#pragma once
// The master's and the apprentice's commands: the master's menu "为人师表"
// and the lists it opens in the shared choice window, the map picks of an
// apprentice, a master, a queried player or a teacher, the answers of the
// name prompt and of an applicant's request, and the greeting of the master
// when he comes near. The requests go out as 153 with their sub-code.
#include <cstdint>
#include <string>

class TMarn_Form;
class Tvr_Man;

// The master's menu: 1 teaching, 2 the learning conditions, 3 taking an
// apprentice, 4 a warning letter, 5 withdrawing a warning, 6 expelling an
// apprentice, 7 the apprentice list to look at.
void MasterMenuChoose(TMarn_Form& W, int32_t Index);
// The command panel's openers: the master's menu "为人师表" and the query menu
// on the shared choice window (the master lists' layout), and the map pick of
// the teacher to learn from.
void OpenMasterMenu(TMarn_Form& W);
void OpenQueryMenu(TMarn_Form& W);
void StartLearnFromMasterPick();
// Line Index of the condition list: the condition window of its art (the
// basic arts keep the system's conditions).
void TeachConditionChoose(int32_t Index);
// Apprentice Index (1-based) of the list: the pending action's request.
void ApprenticeListChoose(int32_t Index);

// Map picks; each acts on another man under the mouse only.
void ApprenticePick(int32_t Button, uint32_t Shift);
void MasterPickStart();
namespace choice_master_detail {
// Taking an apprentice: the teaching set and the switch on, then the map pick.
void StartApprenticePick();
// The layout the master's lists share (also the founded sects' merge list):
// bounds, picture, title and colours, then the list shown in list mode.
void PrepareMasterList(TMarn_Form& W, const std::string& Title);
void ShowMasterList(TMarn_Form& W);
}  // namespace choice_master_detail
void MasterPick(int32_t Button, uint32_t Shift);
// The query menu: 1 pick the player on the map, 2 type his name.
void QueryWayChoose(int32_t Index);
void QueryPick(int32_t Button, uint32_t Shift);
void QueryNameAnswer(bool OK, const std::string& Name);
void LearnFromMasterPick(int32_t Button, uint32_t Shift);
// The master's answer to the last applicant: 1 accepted, 2 refused.
void ApplicantAnswer(bool OK);

// Called for the master's man while the men are drawn: emote 27 at him and
// request 17 with the men in view, once, when he is near the own man.
void GreetMaster(Tvr_Man& Master);
// Whether a map is a home or a town interior, where a master teaches.
bool IsTeachingMap(int32_t MapId);

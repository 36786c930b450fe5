// The master's menu, its lists, the picks and answers of masters and
// apprentices, and the greeting of the master.
#include "windows/items/choice_master.h"

#include <algorithm>
#include <array>
#include <span>

#include "app/game_set.h"
#include "app/stage_ctrl.h"
#include "data/kf_manager.h"
#include "features/activities/skills/study_wugon.h"
#include "features/professions/learn_restriction.h"
#include "features/professions/wu_gon_train.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/text_input_form.h"
#include "windows/control/command_form.h"
#include "windows/control/command_form_targets_world.h"
#include "windows/items/marn_form.h"
#include "world/own/role.h"
#include "world/people/faction_manager.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/merchant_code.h"
#include "world/people/player_manager.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

namespace choice_master_detail {

constexpr int32_t kMasterPickCursor = 6;
constexpr uint32_t kMasterExpelFame = 2000;
constexpr int32_t kMasterGreetEmote = 27;

// The own player's id: the own man's, the character's without a man.
int32_t MasterOwnPlayerId() {
  const Tvr_Man* own = cmd_targets::OwnMan();
  if (own) return own->FId;
  return vr_Role1 ? vr_Role1->FMyId : 0;
}

// The sect of the own man's player record; 0 none.
int32_t MasterOwnSect() {
  return cmd_targets::OwnSchool();
}

// A man without a player record counts as sect 0, the same as a man in no sect.
int32_t MasterSectOf(const Tvr_Man& Man) {
  return Man.FPlayer ? Man.FPlayer->FSchoolId : 0;
}

std::string MasterIdField(int32_t Id) {
  return Tvr_MsgSender::PackDWord(Id);
}

// Every 153/6 goes after a 153/20 with the same id.
void MasterSendPlayerQuery(int32_t Id) {
  // Tested once for both requests, so either the pair goes out or nothing does.
  if (!vr_MsgSender) return;
  vr_MsgSender->SendCmd153_20(MasterIdField(Id));
  vr_MsgSender->SendCmd153_6(MasterIdField(Id));
}

// The player looks a master up: the server's teaching answers (185/12, 15)
// go to the apprentice's view until it closes.
void MasterLookUp(int32_t PlayerId) {
  // The id and the view flag are set before the query is sent, so they are in place when its
  // answers arrive.
  if (vr_CommandForm) {
    vr_CommandForm->FQueriedPlayerId = PlayerId;
    vr_CommandForm->FMasterView1 = 1;
  }
  MasterSendPlayerQuery(PlayerId);
}

// The handler is a plain function pointer and can capture nothing. What a pick needs to pass on is
// kept in fields of vr_CommandForm.
void MasterArmPick(void (*Handler)(int32_t, uint32_t)) {
  cmd_targets::ArmPick(kMasterPickCursor, Handler);
}

// The layout the master's lists share.
void PrepareMasterList(TMarn_Form& W, const std::string& Title) {
  // The bounds come first because they bring back the window's defaults. For the same reason
  // callers set their handler, highlight and lines after this function.
  W.SetBounds(280, 140, 295, 326);
  W.FPicName = "cwugon2";
  W.FTitle = Title;
  W.FTitleColor = 2113;
  W.FTitleY = 42;
  W.FLineColor = 31;
}

void ShowMasterList(TMarn_Form& W) {
  W.ShowChoice(kMarnListMode);
  W.SetVisibleRows(20);
  W.SetTextTop(58);
}

const Rtolv_TeachTable* MasterTeachTable() {
  return vr_KFManager ? &vr_KFManager->FTeachTable : nullptr;
}

void ShowTeachConditions(TMarn_Form& W) {
  PrepareMasterList(W, GBK("传 授 武 功 学 习 条 件 设 定"));
  W.OnChoose = [](int32_t i) { TeachConditionChoose(i); };
  if (const Rtolv_TeachTable* table = MasterTeachTable())
    for (int32_t i = 0; i < Rtolv_TeachTable::kUsedEntries; ++i) {
      const Rtolv_TeachEntry& e = table->Entries[static_cast<size_t>(i)];
      // The list ends at the first unnamed entry, so line n is entry n - 1, as
      // TeachConditionChoose expects.
      if (e.Name.empty()) break;
      W.AddLine(e.Name);
    }
  ShowMasterList(W);
}

// The filled apprentice entries, up to the first empty one.
int32_t MasterApprenticeCount() {
  if (!vr_Role1) return 0;
  int32_t n = 0;
  while (n < Tvr_Role::kApprentices && vr_Role1->FApprentices[static_cast<size_t>(n)] != 0) ++n;
  return n;
}

// Pickable: the lines perform the pending action; else the list is only looked at.
void ShowApprentices(TMarn_Form& W, bool Pickable) {
  PrepareMasterList(W, GBK("徒弟名单"));
  if (Pickable)
    W.OnChoose = [](int32_t i) { ApprenticeListChoose(i); };
  else
    W.FHighlight = false;
  // The count is 0 without a role, so the body never dereferences a null vr_Role1.
  for (int32_t i = 0; i < MasterApprenticeCount(); ++i) W.AddLine(vr_Role1->FApprenticeNames[static_cast<size_t>(i)]);
  ShowMasterList(W);
}

// The warning and its withdrawal need a sect and an apprentice.
void MasterWarningList(TMarn_Form& W, uint8_t Action) {
  // The list handler receives only a line number, so the action is kept on the command form: 1
  // expels, 2 warns, 3 withdraws the warning. ApprenticeListChoose reads it when a line is picked.
  if (vr_CommandForm) vr_CommandForm->FApprenticeAction = Action;
  if (MasterOwnSect() == 0) return cmd_targets::Notice(GBK("你没有门派 无法使用此指令"));
  if (!vr_Role1 || CountApprentices(*vr_Role1) == 0) return cmd_targets::Notice(GBK("你没有徒弟 无法使用此指令"));
  ShowApprentices(W, true);
}

// Unlike the warnings, expelling is open to a master without a sect, and then fame is not tested.
// In a sect 1999 fame is refused and 2000 passes.
void MasterExpelList(TMarn_Form& W) {
  if (vr_CommandForm) vr_CommandForm->FApprenticeAction = 1;
  if (!vr_Role1 || CountApprentices(*vr_Role1) == 0) return cmd_targets::Notice(GBK("你没有徒弟 无法使用此指令"));
  // In a sect, expelling costs a name of at least 2000 fame.
  if (MasterOwnSect() != 0 && vr_Role1->FFame < kMasterExpelFame)
    return cmd_targets::Notice(GBK("名声低于2000不能开除徒弟"));
  ShowApprentices(W, true);
}

void StartApprenticePick() {
  const Rtolv_TeachTable* table = MasterTeachTable();
  // Both conditions are tested before the cursor is armed, so a refusal leaves the current cursor
  // mode alone.
  if (!table || table->Loaded == 0) return cmd_targets::Notice(GBK("你已经达到师父的条件 但你还没有设定武功传授"));
  if (!vr_GameSet || vr_GameSet->Special(TSpecialOption::MasterApprentice) == 0)
    return cmd_targets::Notice(GBK("请先打开师徒关系开关"));
  MasterArmPick(ApprenticePick);
}

void OpenMasterTeaching() {
  // The form is made and registered on first use, then kept in the global and reused. Registering
  // inside this branch keeps one form from being registered twice.
  if (!vr_WuGonTrain) {
    vr_WuGonTrain = new Ttolv_WuGonTrain();
    if (MenuHandler) MenuHandler->RegisterForm(vr_WuGonTrain);
  }
  vr_WuGonTrain->ShowTeachList();
}

bool IsOwnApprentice(int32_t Id) {
  // 0 marks an unused entry, so searching for it would find a free place and report an apprentice.
  if (!vr_Role1 || Id == 0) return false;
  const auto& ids = vr_Role1->FApprentices;
  return std::find(ids.begin(), ids.end(), Id) != ids.end();
}

bool MasterUnconscious() {
  // Status counter 9 above 30 is the faint.
  return vr_Role1 && vr_Role1->StatusCounter(9) > 30;
}

}  // namespace choice_master_detail

using namespace choice_master_detail;

void MasterMenuChoose(TMarn_Form& W, int32_t Index) {
  switch (Index) {
    case 1:
      // Here 153/20 goes out alone with the own id, without the 153/6 that MasterSendPlayerQuery
      // adds.
      if (vr_MsgSender) vr_MsgSender->SendCmd153_20(MasterIdField(MasterOwnPlayerId()));
      OpenMasterTeaching();
      break;
    case 2:
      if (vr_MsgSender) vr_MsgSender->SendCmd153_20(MasterIdField(MasterOwnPlayerId()));
      ShowTeachConditions(W);
      break;
    case 3:
      StartApprenticePick();
      break;
    case 4:
      MasterWarningList(W, 2);
      break;
    case 5:
      MasterWarningList(W, 3);
      break;
    case 6:
      MasterExpelList(W);
      break;
    case 7:
      ShowApprentices(W, false);
      break;
    default:
      break;
  }
}

void OpenMasterMenu(TMarn_Form& W) {
  PrepareMasterList(W, GBK("为人师表"));
  W.OnChoose = [&W](int32_t i) { MasterMenuChoose(W, i); };
  // The order of these lines must match the case numbers in MasterMenuChoose: this is case 1, the
  // last line is case 7. A line put in between shifts all later actions.
  W.AddLine(GBK("武功传授"));
  W.AddLine(GBK("武功条件"));
  W.AddLine(GBK("收徒"));
  W.AddLine(GBK("寄警告函"));
  W.AddLine(GBK("取消警告"));
  W.AddLine(GBK("开除徒弟"));
  W.AddLine(GBK("徒弟查询"));
  W.ShowChoice(kMarnTextMode);
}

void OpenQueryMenu(TMarn_Form& W) {
  PrepareMasterList(W, GBK("请选择"));
  // QueryWayChoose tells the two lines apart by number alone, so their order matters here too.
  W.OnChoose = [](int32_t i) { QueryWayChoose(i); };
  W.AddLine(GBK("直接点选玩家"));
  W.AddLine(GBK("输入玩家名字"));
  W.ShowChoice(kMarnTextMode);
}

void StartLearnFromMasterPick() {
  MasterArmPick(LearnFromMasterPick);
}

void TeachConditionChoose(int32_t Index) {
  const Rtolv_TeachTable* table = MasterTeachTable();
  if (!table || Index < 1 || Index > Rtolv_TeachTable::kUsedEntries) return;
  const Rtolv_TeachEntry& e = table->Entries[static_cast<size_t>(Index - 1)];
  // Both ends belong to the range: 8001 and 8015 are refused, 8016 opens the form. The line is
  // still listed, and only the pick is turned away.
  if (e.Id >= 8001 && e.Id <= 8015) return cmd_targets::Notice(GBK("基本武功学习条件比照系统设定"));
  if (!vr_LearnRestriction) {
    vr_LearnRestriction = new Ttolv_LearnRestriction();
    if (MenuHandler) MenuHandler->RegisterForm(vr_LearnRestriction);
  }
  vr_LearnRestriction->ShowForSkill(e.Id, e.Name);
}

void ApprenticeListChoose(int32_t Index) {
  if (!vr_Role1 || !vr_CommandForm || !vr_MsgSender || Index < 1 || Index > Tvr_Role::kApprentices) return;
  const size_t i = static_cast<size_t>(Index - 1);
  const int32_t id = vr_Role1->FApprentices[i];
  // The arrays are read at the moment of the pick, so an entry emptied since the list was shown is
  // ignored.
  if (id == 0) return;
  const std::string& name = vr_Role1->FApprenticeNames[i];
  // Expelling names the apprentice by id, the two warning requests by name. An action other than
  // 1..3 sends nothing.
  switch (vr_CommandForm->FApprenticeAction) {
    case 1:
      vr_MsgSender->SendCmd153_9(MasterIdField(id));
      break;
    case 2:
      vr_MsgSender->SendCmd153_10(name);
      break;
    case 3:
      vr_MsgSender->SendCmd153_11(name);
      break;
    default:
      break;
  }
}

void ApprenticePick(int32_t /*Button*/, uint32_t /*Shift*/) {
  const Tvr_Man* man = cmd_targets::ClickedOtherMan();
  if (!man) return;
  // The refusals come before the request, so 153/8 is sent only for a man who is neither an own
  // apprentice nor a merchant.
  if (IsOwnApprentice(man->FId)) return cmd_targets::Notice(GBK("他已经是你的徒弟了"));
  if (IsMerchantCode(man->GetFaceCode())) return cmd_targets::Notice(GBK("商人无法拜师"));
  if (vr_MsgSender) vr_MsgSender->SendCmd153_8(MasterIdField(man->FId));
}

void MasterPickStart() {
  MasterArmPick(MasterPick);
}

void MasterPick(int32_t /*Button*/, uint32_t /*Shift*/) {
  const Tvr_Man* man = cmd_targets::ClickedOtherMan();
  if (!man) return;
  const int32_t own = MasterOwnSect();
  // A player without a sect may ask anyone. With own sect 3, a man of sect 5 or of none is
  // refused; with own sect 0, both pass.
  if (MasterSectOf(*man) != own && own != 0) return cmd_targets::Notice(GBK("只能拜同门派的人为师"));
  if (vr_MsgSender) vr_MsgSender->SendCmd153_7(MasterIdField(man->FId));
}

void QueryWayChoose(int32_t Index) {
  // The first way goes on in QueryPick, the second in QueryNameAnswer; both end in MasterLookUp
  // with a player id.
  if (Index == 1) {
    MasterArmPick(QueryPick);
  } else if (Index == 2 && vr_TextInputForm) {
    vr_TextInputForm->AskText(GBK("请输入师父玩家的名字"),
                              [](bool OK, const std::string& Name) { QueryNameAnswer(OK, Name); });
  }
}

void QueryPick(int32_t /*Button*/, uint32_t /*Shift*/) {
  const Tvr_Man* man = cmd_targets::ClickedOtherMan();
  if (!man) return;
  MasterLookUp(man->FId);
}

void QueryNameAnswer(bool OK, const std::string& Name) {
  if (!OK) return;
  const Tvr_Player* player =
      vr_PlayerManager ? vr_PlayerManager->PlayerAt(vr_PlayerManager->IndexOfName(Name)) : nullptr;
  // A missing player manager gives the same notice as a name that is not found.
  if (!player) return cmd_targets::Notice(GBK("此人目前不在线上"));
  // A typed name can be the player's own, and that shows only after the lookup, by comparing ids.
  if (player->FId == MasterOwnPlayerId()) return cmd_targets::Notice(GBK("不能查询自己"));
  MasterLookUp(player->FId);
}

bool IsTeachingMap(int32_t MapId) {
  struct TMapRun {
    int32_t First, Last;
  };
  static constexpr TMapRun kRuns[] = {{1309, 1321}, {2804, 2804}, {2822, 2833}, {3309, 3317},  {3320, 3321},
                                      {8107, 8118}, {8120, 8124}, {8126, 8131}, {23000, 24999}};
  // Both ends of a run count, and a single map is a run with equal ends, like 2804. Gaps are left
  // out: 8118 and 8120 pass, 8119 does not.
  for (const TMapRun& r : kRuns)
    if (MapId >= r.First && MapId <= r.Last) return true;
  return false;
}

void LearnFromMasterPick(int32_t /*Button*/, uint32_t /*Shift*/) {
  // Cleared first, so a click that hits no man leaves no teacher behind from an earlier pick.
  if (vr_CommandForm) vr_CommandForm->FTeacherId = 0;
  const Tvr_Man* man = cmd_targets::ClickedOtherMan();
  if (!man) return;
  const int32_t teacher = man->FId;
  if (vr_CommandForm) vr_CommandForm->FTeacherId = teacher;
  // Only equality counts, so two people without a sect (0 and 0) pass as well.
  if (MasterSectOf(*man) != MasterOwnSect()) return cmd_targets::Notice(GBK("只能跟同门派的人学武消点"));
  // A trainee passes only when the clicked man is his own master. Without a role the master is
  // unknown, and the trainee is refused.
  if (vr_FactionManager && vr_FactionManager->FOwnTrainee && !(vr_Role1 && vr_Role1->FMasterId == teacher))
    return cmd_targets::Notice(GBK("你是见习生只能跟师父学武消点"));
  if (!IsTeachingMap(cmd_targets::CurrentMap()))
    return cmd_targets::Notice(GBK("必须在家里面或各城镇内景才能向师父学武消点"));
  Tvr_Man* own = cmd_targets::OwnMan();
  // The own man stops before the next tests, so he also halts when the faint or an open study ends
  // the pick.
  if (own) own->StopMove();
  if (MasterUnconscious()) return cmd_targets::Notice(GBK("昏迷中......"));
  // Ends without a notice when a study object already exists or the own man has a group.
  if (vr_StudyWugon || (own && own->FGroup)) return;
  // Set before the query goes out, so it already stands when the answers come. MasterLookUp sends
  // the same query but sets the view flag instead.
  if (vr_CommandForm) vr_CommandForm->FMasterStudy = true;
  MasterSendPlayerQuery(teacher);
}

void ApplicantAnswer(bool OK) {
  if (!vr_MsgSender || !vr_StageCtrl) return;
  // A refusal is sent too: the id is followed by 1 for yes or 2 for no.
  vr_MsgSender->SendCmd153_16(MasterIdField(vr_StageCtrl->FApplicantId) +
                              std::string(1, static_cast<char>(OK ? 1 : 2)));
}

void GreetMaster(Tvr_Man& Master) {
  // The flag lets one greeting through; until it is back at 0, further calls end here.
  if (!vr_CommandForm || vr_CommandForm->FNearEmoteDone != 0) return;
  Tvr_Man* own = cmd_targets::OwnMan();
  if (!own) return;
  // Outdoors the box is wider than in scenes, headquarters and houses.
  const bool outdoors = !vr_SceneCtrl || vr_SceneCtrl->FSceneKind == 0;
  // Half widths of the box around the own man. A missing scene controller counts as outdoors.
  const int64_t across = outdoors ? 130 : 100, upDown = outdoors ? 115 : 75;
  // Widened to 64 bits before subtracting, so distant coordinates cannot overflow.
  const int64_t dx = int64_t{Master.GetX()} - own->GetX(), dy = int64_t{Master.GetY()} - own->GetY();
  // The edge still counts: outdoors a distance of 130 across greets, 131 does not. Leaving here
  // keeps the flag at 0, so a later call can greet once the master is nearer.
  if (dx < -across || dx > across || dy < -upDown || dy > upDown) return;
  std::array<int32_t, 256> ids{};
  uint8_t count = 0;
  // The 8-bit count holds at most 255, which fits the 256 ids. Without a man manager it stays 0
  // and the action goes out with an empty list.
  if (vr_Mans) vr_Mans->CollectNearbyIds(ids, count);
  own->ShowEmote(kMasterGreetEmote, Master.FId);
  if (vr_MsgSender)
    vr_MsgSender->SendCommandAction(Master.FId, kMasterGreetEmote,
                                    std::span<const int32_t>(ids.data(), std::min<size_t>(count, 255)));
  // Set after the emote is shown, even when there was no sender to pass it on.
  vr_CommandForm->FNearEmoteDone = 1;
}

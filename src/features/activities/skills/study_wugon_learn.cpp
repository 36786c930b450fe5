// The learning window's steps: one step by double click, a number of points
// by right click (at once, after a minute on the second server kind, or in
// the quick point state after the server's go), and the server's answers.
#include <algorithm>
#include <array>
#include <charconv>

#include "app/form1.h"
#include "app/stage_ctrl.h"
#include "base/bounded_list.h"
#include "base/file_log.h"
#include "data/kf_manager.h"
#include "features/activities/skills/study_wugon.h"
#include "handlers/leisure_sub_messages.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/cursor.h"
#include "ui/now_time.h"
#include "ui/text_input_form.h"
#include "windows/control/command_form.h"
#include "windows/control/command_form_targets_world.h"
#include "world/own/role.h"

// Checks a learning wish, sends it to the server and applies the answer. LearnOne and AskPoints
// with LearnPoints both take the offered row from SelectedOffer and run through the refusals; the
// request then goes out at once through SendLearn, or FLearnSkill and FPoints wait for
// TimedLearnTick. FIdle at 0 and FLastRequest mark a request under way until ApplyLearnResult
// writes the new values to the role and the own list. The lists hold table ids, requests the
// exchanged ones, so an id must be exchanged once on each crossing.
static_assert(TMarn_StudyWugon::kOwnMost == 15 + 1 + Tvr_Role::kLearnedSkillCount);

namespace study_learn_detail {

using cmd_targets::Notice;

constexpr uint32_t kSpacingMs = 500;
constexpr uint32_t kTimedLearnMs = 60000;
constexpr uint32_t kQuickStateMs = 480000;
constexpr int32_t kQuickMinimum = 1000;
constexpr int32_t kTimedLearnEssence = 200;
constexpr int32_t kPractisingCursor = 11;

bool QuickPointState() {
  return vr_CommandForm && vr_CommandForm->FQuickPointState != 0;
}

// The first of the main form's server-kind flags (the login reply's other
// kinds, message 50/11) holds the learning back.
bool FirstServerKind() {
  return Form1 && Form1->FServerKind[0];
}

bool IsBasicId(int32_t Id) {
  return Id >= 8001 && Id <= 8015;
}

// 20 - insight/2 (the step's 精 cost below an insight of 38).
int32_t EssenceNeed(const Tvr_Role& Role) {
  return 20 - Role.FWit / 2;
}

// The need sinks to 1 at an insight of 38 and to 0 at 40, so from there the second test keeps the
// floor at 2.
bool EssenceTooLow(const Tvr_Role& Role) {
  return Role.FEssence < EssenceNeed(Role) || Role.FEssence < 2;
}

// level^4 div 300, in 64 bits: a high level overflows 32.
bool LacksExperience(const Tvr_Role& Role, int32_t Level) {
  const int64_t l = Level;
  return static_cast<int64_t>(Role.FCombatExp) < l * l * l * l / 300;
}

// Returns the text to show, empty when the skill may be learned. Reading is not asked about, and
// without the manager nothing is refused.
std::string Refusal(int32_t Id) {
  if (Id == TMarn_StudyWugon::kReadingId || !vr_KFManager) return {};
  return vr_KFManager->CheckLearnRules(Id);
}

void CursorPractising() {
  if (!vr_Cursor) return;
  vr_Cursor->SetKind(kPractisingCursor);
  vr_Cursor->SetActionMode(true);
}

void CursorBack() {
  if (!vr_Cursor) return;
  vr_Cursor->SetActionMode(false);
  vr_Cursor->Reset();
}

}  // namespace study_learn_detail

using namespace study_learn_detail;

int32_t TMarn_StudyWugon::SelectedOffer() const {
  if (!FLastSelLeft || FLeftSel < 0 || FLeftSel >= static_cast<int32_t>(FTeachIds.size())) return -1;
  return FLeftSel;
}

int32_t TMarn_StudyWugon::OwnIndexOf(int32_t Id) const {
  const auto it = std::find(FOwnIds.begin(), FOwnIds.end(), Id);
  return it == FOwnIds.end() ? -1 : static_cast<int32_t>(it - FOwnIds.begin());
}

// Shows the notice itself, so callers just return. Known skills, basic skills and reading take no
// new slot and pass.
bool TMarn_StudyWugon::RefusedForFullSlots(int32_t Id) const {
  if (OwnIndexOf(Id) >= 0 || IsBasicId(Id) || Id == kReadingId || !vr_Role1) return false;
  for (const LearnedSkillEntry& e : vr_Role1->FSkills)
    if (e.SkillId == 0) return false;
  Notice(GBK("学习项目已满"));
  return true;
}

void TMarn_StudyWugon::SendLearn(int32_t Id, int32_t Steps) {
  if (!vr_MsgSender) return;
  // Id must be a table id: 8015 leaves as 8014, and an id already exchanged would be turned back
  // into the wrong skill.
  const int32_t skill = ExchangeBasicId(Id);
  switch (FStudyMode) {
    case 1: {
      const int32_t panel = vr_CommandForm ? vr_CommandForm->FTeacherId : 0;
      vr_MsgSender->SendCmd153_18(panel != 0 ? panel : FTeacher, skill, Steps);
      break;
    }
    case 2:
      vr_MsgSender->SendCommand163(2, Tvr_MsgSender::PackWord(skill));
      break;
    default:
      vr_MsgSender->SendCmd94(FTeacher, skill, Steps);
      break;
  }
}

void TMarn_StudyWugon::LearnOne() {
  if (QuickPointState()) {
    Notice(GBK("在快速消点状态下 至少要1000点才能消"));
    return;
  }
  if ((FirstServerKind() && FStudyMode != 2) || !FOverOffer) return;
  if (!StillAtOpening()) {
    Close();
    return;
  }
  const int32_t row = SelectedOffer();
  if (row < 0 || !vr_Role1) return;
  Tvr_Role& role = *vr_Role1;
  const int32_t id = FTeachIds[static_cast<size_t>(row)];
  if (const std::string refusal = Refusal(id); !refusal.empty()) {
    Notice(refusal);
    return;
  }
  if (role.FStudyPoints == 0) {
    Notice(GBK("没有学习点数不能学"));
    return;
  }
  const int32_t own = OwnIndexOf(id);
  // A copy book teaches only arts not yet known; the other modes go on to raise the level.
  if (own >= 0 && FStudyMode == 2) {
    Notice(GBK("已学到该武功"));
    return;
  }
  if (RefusedForFullSlots(id)) return;
  if (EssenceTooLow(role)) {
    Notice(GBK("精不足无法学习"));
    return;
  }
  if (own >= 0) {
    const int32_t level = FOwnLevels[static_cast<size_t>(own)];
    if (level >= FTeachMax[static_cast<size_t>(row)]) {
      Notice(GBK("学习的技能等级已达极限"));
      return;
    }
    if (LacksExperience(role, level)) {
      Notice(GBK("实战经验不足"));
      return;
    }
  }
  // Comes after the checks, so a quick second double click still shows a refusal but sends no
  // second request.
  if (vr_NowTime - FLastRequest < kSpacingMs) return;
  SendLearn(id, 1);
  FIdle = 0;
  FLastRequest = vr_NowTime;
}

void TMarn_StudyWugon::AskPoints(int32_t Row) {
  if (!StillAtOpening()) {
    Close();
    return;
  }
  if (FStudyMode == 2 || Row < 0 || FLeftTop + Row >= static_cast<int32_t>(FTeachIds.size())) return;
  FLeftSel = FLeftTop + Row;
  FLastSelLeft = true;
  FLearnCount = 0;
  if (!vr_TextInputForm) return;
  const std::string& name = FTeachNames[static_cast<size_t>(FLeftSel)];
  // The lambda captures no window pointer and goes through the global, because the window may be
  // closed and freed before the answer.
  vr_TextInputForm->AskNumber(GBK("请输入要学习'") + name + "'" + GBK("的点数"), 0, [](bool Ok, int32_t Points) {
    if (vr_StudyWugon) vr_StudyWugon->LearnPoints(Ok, Points);
  });
}

void TMarn_StudyWugon::LearnPoints(bool Ok, int32_t Points) {
  // Taken back before the test of Ok, so a cancelled question also returns focus and modality
  // here.
  if (MenuHandler) {
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  }
  if (!Ok || !vr_Role1) return;
  const int32_t row = SelectedOffer();
  if (row < 0) return;
  Tvr_Role& role = *vr_Role1;
  const bool quick = QuickPointState();
  const int32_t id = FTeachIds[static_cast<size_t>(row)];
  if (quick && Points < kQuickMinimum) {
    Notice(GBK("在快速消点状态下 至少要1000点才能消"));
    return;
  }
  if (role.FStudyPoints < Points) {
    Notice(GBK("学习点数不足"));
    return;
  }
  if (const std::string refusal = Refusal(id); !refusal.empty()) {
    Notice(refusal);
    return;
  }
  FPoints = Points;
  const int32_t rate = vr_CommandForm ? vr_CommandForm->FQuickPointAmount : 0;
  // Whole seconds by integer division: 2,500 points at a rate of 1,000 wait 2,000 ms. A rate of 0
  // gives no delay.
  FQuickDelay = rate > 0 ? static_cast<uint32_t>(Points / rate) * 1000u : 0;
  if (RefusedForFullSlots(id)) return;
  if (!quick && EssenceTooLow(role)) {
    Notice(GBK("精不足无法学习"));
    return;
  }
  if (const int32_t own = OwnIndexOf(id); own >= 0) {
    const int32_t level = FOwnLevels[static_cast<size_t>(own)];
    if (level >= FTeachMax[static_cast<size_t>(row)]) {
      Notice(GBK("学习的技能等级已达极限"));
      return;
    }
    if (LacksExperience(role, level)) {
      Notice(GBK("实战经验不足"));
      return;
    }
  }
  if (!quick) {
    // Steps counted on a copy of 精; the own 精 is the server's business.
    const int32_t cost = role.FWit < 38 ? EssenceNeed(role) : 2;
    // The first step is taken for granted, since EssenceTooLow has passed. With insight 20 a step
    // costs 10: from 55 精 the copy goes 45, 35, 25, 15, 5 and stops at 5 steps, or earlier when
    // the points run out.
    int32_t essence = role.FEssence - cost;
    int32_t points = Points - 1;
    FLearnCount = 1;
    while (points > 0 && essence >= EssenceNeed(role) && essence >= 2) {
      essence -= cost;
      --points;
      ++FLearnCount;
    }
  }
  // Stored in its exchanged form, as TimedLearnTick sends it without SendLearn.
  FLearnSkill = ExchangeBasicId(id);
  if (quick) {
    FQuickActive = 1;
    // No learn request goes out yet: TimedLearnTick sends it once the panel's FStudyStart is set
    // and FQuickDelay has passed. FIdle stays as it is, so this wait does not hold back Close.
    if (vr_MsgSender) vr_MsgSender->SendCmd152_170();
    role.FEssence = 0;
    role.FSpirit = 0;
    role.FInnerForce = 0;
    return;
  }
  // Tested before the server kind, so a player teacher's lesson does not wait the minute.
  if (FStudyMode == 1) {
    SendLearn(id, FLearnCount);
  } else if (FirstServerKind()) {
    if (role.FEssence < kTimedLearnEssence) {
      Notice(GBK("精不足无法学习"));
      return;
    }
    FTimedStart = vr_NowTime;
    CursorPractising();
  } else {
    SendLearn(id, FLearnCount);
  }
  FLastRequest = vr_NowTime;
  FIdle = 0;
}

void TMarn_StudyWugon::EndPendingStudy() {
  FEnded = true;
  // The command panel's study start belongs to the learning window of the
  // moment: a window already replaced by another leaves it to that one.
  Tvr_CommandForm* panel = vr_StudyWugon == nullptr || vr_StudyWugon == this ? vr_CommandForm : nullptr;
  // Read before both marks are cleared. Without a pending study the cursor is left alone, as it
  // may belong to something else.
  const bool pending = FTimedStart != 0 || (panel && panel->FStudyStart != 0);
  FTimedStart = 0;
  if (panel) panel->FStudyStart = 0;
  if (!pending) return;
  WriteInfoLog("learning window closed with a study pending: the study is given up");
  FQuickActive = 0;
  CursorBack();
}

void TMarn_StudyWugon::TimedLearnTick() {
  if (FTimedStart != 0 && vr_NowTime - FTimedStart > kTimedLearnMs) {
    if (vr_MsgSender) vr_MsgSender->SendCmd94(FTeacher, FLearnSkill, FPoints);
    CursorBack();
    FTimedStart = 0;
    FIdle = 0;
  }
  Tvr_CommandForm* panel = vr_CommandForm;
  if (!panel) return;
  const bool quick = panel->FQuickPointState != 0;
  if (quick && panel->FQuickPointStart != 0 && vr_NowTime - panel->FQuickPointStart > kQuickStateMs) {
    // After 480,000 ms, eight minutes, the state is ended from here; clearing the start keeps it
    // from being ended again on the next frame.
    if (vr_StageCtrl) HandleQuickPointEnd(*vr_StageCtrl, std::string());
    panel->FQuickPointStart = 0;
  }
  if (panel->FStudyStart == 0) return;
  if (quick && vr_NowTime - panel->FStudyStart <= FQuickDelay) return;
  if (vr_MsgSender) {
    if (FStudyMode == 1) {
      vr_MsgSender->SendCmd153_18(quick ? panel->FTeacherId : FTeacher, FLearnSkill, FPoints);
    } else {
      vr_MsgSender->SendCmd94(FTeacher, FLearnSkill, FPoints);
    }
  }
  // Cleared even without a sender, or the practising cursor would stay and the send repeat every
  // frame.
  panel->FStudyStart = 0;
  FQuickActive = 0;
  CursorBack();
  FLastRequest = vr_NowTime;
  FIdle = 0;
}

void TMarn_StudyWugon::ApplyLearnResult(const std::string& Text) {
  // All five numbers are read before anything is written, so a text such as "8014@12@340@900@75",
  // which lacks the last "@", changes nothing.
  std::array<int64_t, 5> v{};
  size_t at = 0;
  for (int64_t& n : v) {
    const size_t end = Text.find('@', at);
    const char* first = Text.data() + at;
    const char* last = end == std::string::npos ? nullptr : Text.data() + end;
    if (!last || std::from_chars(first, last, n).ptr != last) {
      WriteErrorLog("learning window: unreadable learn result, ignored");
      return;
    }
    at = end + 1;
  }
  const int32_t received = static_cast<int32_t>(v[0]);
  // The role's arrays are addressed with received, the lists with id: 8014 writes FBasicSkills[13]
  // but is listed as 8015.
  const int32_t id = ExchangeBasicId(received);
  const auto level = static_cast<uint16_t>(v[1]);
  const auto exp = static_cast<int32_t>(v[2]);
  Tvr_Role* role = vr_Role1;
  if (role) {
    role->FStudyPoints = static_cast<uint16_t>(v[3]);
    role->FEssence = static_cast<uint16_t>(v[4]);
  }
  // Writes the skill into the role. With AllSlots, each slot already holding it is updated;
  // otherwise the first empty slot alone is filled, and with none empty nothing is written. Basic
  // skills and reading have fixed fields and ignore the flag.
  auto store = [&](bool AllSlots) {
    if (!role) return;
    if (IsBasicId(received)) {
      Tvr_Role::TBasicSkill& b = role->FBasicSkills[static_cast<size_t>(received - 8001)];
      b.Level = level;
      b.Proficiency = exp;
    } else if (received == kReadingId) {
      role->FLiteracyLevel = level;
      role->FLiteracyExp = exp;
    } else {
      bool stored = false;
      for (LearnedSkillEntry& e : role->FSkills) {
        if (AllSlots ? e.SkillId != received : (stored || e.SkillId != 0)) continue;
        e.SkillId = static_cast<uint16_t>(received);
        e.Level = level;
        e.Proficiency = exp;
        stored = true;
      }
    }
  };
  const int32_t own = OwnIndexOf(id);
  // AppendBounded adds the id as part of the test, so the branch below has to append name, level
  // and proficiency to keep the vectors equally long.
  if (own < 0 && !vd::AppendBounded(FOwnIds, id, kOwnMost, "code 104: learning window's own list")) {
    // The list already holds all a character can know; the role's slots
    // are still written as far as they go.
    store(false);
  } else if (own < 0) {
    const auto offer = std::find(FTeachIds.begin(), FTeachIds.end(), id);
    FOwnNames.push_back(offer != FTeachIds.end() ? FTeachNames[static_cast<size_t>(offer - FTeachIds.begin())]
                        : vr_KFManager           ? vr_KFManager->GetSkillName(id)
                                                 : std::string());
    FOwnLevels.push_back(level);
    FOwnExp.push_back(exp);
    store(false);
    const int32_t count = static_cast<int32_t>(FOwnIds.size());
    FRightTop = count > kRows ? count - kRows : 0;
  } else {
    FRightSel = own;
    FOwnLevels[static_cast<size_t>(own)] = level;
    FOwnExp[static_cast<size_t>(own)] = exp;
    store(true);
    // Entry 9 gives top 2, placing it on the last of the eight rows; entries 0 to 7 show from the
    // top.
    FRightTop = own >= kRows ? own - (kRows - 1) : 0;
  }
  UpdateThumbs();
  FIdle = 1;
}

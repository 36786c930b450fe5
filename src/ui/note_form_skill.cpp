// The message log's work-skill line and its once-a-minute reminders.
#include <string>

#include "features/professions/high_level_skill.h"
#include "platform/code_page.h"
#include "platform/text_format.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "ui/widget_canvas.h"
#include "windows/control/command_form.h"
#include "windows/control/control_form.h"
#include "world/own/role.h"

namespace {

// The rows of the two layouts: the second one is used while the control form shows its upper
// panel.
constexpr int32_t kLineY = 428;
constexpr int32_t kLineYUpperPanel = 538;
constexpr uint16_t kBand = 0x001F;
constexpr uint32_t kLastResultMs = 10000;
constexpr uint32_t kReminderMs = 60000;

// Entry Index of Table, or nullptr when the selector or index that gave it
// lies outside the table (a selector byte the tables have no entry for).
template <class Table>
const typename Table::value_type* Entry(const Table& T, int32_t Index) {
  // Callers turn 1-based numbers into indexes by subtracting 1, so "none" (0) arrives here as -1.
  // The sign test has to come before the cast, which would turn -1 into a huge size.
  if (Index < 0 || Index >= static_cast<int32_t>(T.size())) return nullptr;
  return &T[static_cast<size_t>(Index)];
}

// A craft skill's progress towards its next level, in percent.
std::string Progress(const Tvr_Role::TCraftSkill& S) {
  // The next level costs (Level + 4) squared times 10 experience: at level 6 that is 1000, so 250
  // experience gives "25%". The division drops the fraction.
  const int64_t need = static_cast<int64_t>(S.Level + 4) * (S.Level + 4) * 10;
  return std::to_string(static_cast<int64_t>(S.Experience) * 100 / need) + "%";
}

}  // namespace

// Up to three sources draw at the same spot in turn: the selected skill, the last craft result,
// then the running practice. Each is drawn over the one before, so their order is their priority.
// The method also clears an expired result, so it does more than draw.
void Tvr_NoteForm::DrawWorkSkillLine() {
  const Tvr_Role* role = vr_Role1;
  if (!role) return;
  Tvr_WidgetCanvas& c = WidgetCanvas();
  const int32_t y = (vr_ControlForm && vr_ControlForm->FUpperPanel) ? kLineYUpperPanel : kLineY;
  auto line = [&](int32_t Level, const std::string& ProgressText) {
    c.DrawText(0, Left + 60, y, 0, 0xFFFF, kBand, 100, 20, "Lv   /", true);
    // The level is padded to three characters and starts 16 pixels after "Lv", so it fills the
    // three blanks before the slash.
    c.DrawText(0, Left + 76, y, 0, 0xFFE0, kBand, 200, 20, vd::Format("%3s", std::to_string(Level).c_str()), true);
    c.DrawText(0, Left + 128, y, 0, 0x07E0, kBand, 200, 20, ProgressText, true);
  };
  auto plain = [&](const Tvr_Role::TWorkLevel* E) {
    if (E) line(E->Level, std::to_string(E->Value));
  };
  auto craft = [&](const Tvr_Role::TCraftSkill* E) {
    if (E) line(E->Level, Progress(*E));
  };

  // The selector packs table and entry into one number: 1 to 99 picks table A from entry 0, 100
  // and up table B, above 200 table C. So 3 is A entry 2, 105 is B entry 5 and 203 is C entry 2; 0
  // selects nothing.
  const int32_t s = role->FWorkSkillSelector;
  if (s > 200)
    plain(Entry(role->FWorkSkillsC, s - 201));
  else if (s >= 100)
    craft(Entry(role->FWorkSkillsB, s % 100));
  else if (s >= 1)
    plain(Entry(role->FWorkSkillsA, s - 1));

  Ttolv_HighLevelSkill* high = vr_HighLevelSkill;
  if (!high) return;
  // FResultEntry counts from 1, with 0 for no result. It stays on show for ten seconds after
  // FResultTick and is then reset here.
  if (high->FResultEntry != 0) {
    if (vr_NowTime - high->FResultTick <= kLastResultMs)
      craft(Entry(role->FWorkSkillsB, high->FResultEntry - 1));
    else
      high->FResultEntry = 0;
  }
  if (high->FPracticeTick == 0) return;
  switch (high->FPracticeMode) {
    case 0:
      // With no book chosen (entry 0) the index is -1, and nothing is drawn.
      craft(Entry(role->FWorkSkillsB, high->FBookEntry - 1));
      break;
    case 1: {
      // A whole practice shows the alchemy level and experience, the pair
      // message 189/34 keeps beside the work-skill tables.
      const Tvr_Role::TWorkLevel furnace{role->FAlchemyLevel, role->FAlchemyExp};
      plain(&furnace);
      break;
    }
    case 2:
      // Without an item the practised skill is a direct, 0-based index into table A; with one, the
      // item's profession picks the entry of table C.
      if (high->FPracticeItem == 0)
        plain(Entry(role->FWorkSkillsA, high->FPracticeIndex));
      else
        plain(Entry(role->FWorkSkillsC, PracticeItemProfession(high->FPracticeItem)));
      break;
    default:
      break;
  }
}

void Tvr_NoteForm::Reminders() {
  Tvr_CommandForm* panel = vr_CommandForm;
  if (!panel) return;
  const bool quick = panel->FQuickPointState != 0;
  const uint8_t doubling = vr_HighLevelSkill ? vr_HighLevelSkill->FProficiencyBonus : 0;
  // With nothing to remind of, the timer is left untouched.
  if (!quick && doubling == 0) return;
  panel->FReminderTimer.StartInterval();
  // One timer serves both reminders, so when both states hold their notices are queued in the same
  // pass.
  if (!panel->FReminderTimer.IntervalPassed(kReminderMs)) return;
  if (quick) ShowNotice(GBK("你现在是快速消点状态下....."), 0);
  if (doubling >= 1 && doubling <= 4) ShowNotice(GBK("你现在是熟练度加倍加成状态下....."), 0);
}

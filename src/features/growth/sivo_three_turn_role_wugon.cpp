/*
 * Lets the player pick up to one art in each of three columns for automatic practice. FillColumns
 * sorts the learned skills into columns by the fixed tables, ClickRow changes FChoices, and
 * Confirm sends the result and copies it to the command panel. A column number means the same
 * thing in the tables, the limits, FChoices and the panel's FAutoPracticeArts, so their order must
 * stay in step. Closing by either button leads on to the practice window.
 */
#include "features/growth/sivo_three_turn_role_wugon.h"

#include <algorithm>

#include "base/text_helpers.h"
#include "data/kf_learn_rule.h"
#include "data/kf_manager.h"
#include "features/activities/skills/drill_wugon.h"
#include "features/events/event_window_kit.h"
#include "features/growth/sivo_drill_wugon.h"
#include "net/commute.h"
#include "net/field_codecs.h"
#include "platform/code_page.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "windows/control/command_form.h"
#include "world/own/role.h"

namespace three_turn_detail {

struct TArt {
  // Minimum is the level from which a learned art is listed at all; the level at which it can no
  // longer be chosen is in kLimits.
  uint16_t Id;
  uint16_t Minimum;
};

const std::array<std::vector<TArt>, 3>& Tables() {
  static const std::array<std::vector<TArt>, 3> kTables = {
      std::vector<TArt>{{5500, 342}, {5501, 342}, {5504, 342}, {5502, 342}, {5510, 342}, {5507, 342}, {5522, 342},
                        {5524, 342}, {5526, 342}, {5525, 342}, {5527, 342}, {5509, 350}, {5503, 350}, {5521, 350},
                        {5516, 350}, {5523, 350}, {5528, 350}, {5505, 350}, {5529, 342}},
      std::vector<TArt>{{4023, 138}, {4024, 138}, {4025, 138}, {4026, 138}, {4027, 138}, {4028, 138}, {4029, 138},
                        {4030, 138}, {4031, 138}, {3843, 138}, {2202, 138}},
      std::vector<TArt>{{3827, 270}, {4010, 270}, {4018, 270}, {4019, 270}, {4020, 270}, {4021, 270}, {4247, 270}}};
  return kTables;
}

constexpr std::array<int32_t, 3> kColumnLeft = {20, 208, 396};
constexpr std::array<int32_t, 3> kColumnRight = {184, 372, 560};
constexpr std::array<int32_t, 3> kLevelEnd = {186, 372, 560};
// Draw writes these limits as fixed LV texts, so a change here needs one there too.
constexpr std::array<uint16_t, 3> kLimits = {500, 250, 400};

// Returns the table entry and sets Column to its table, or returns null with Column at -1, which
// must not be used as an index.
const TArt* FindArt(uint16_t SkillId, int32_t& Column) {
  for (size_t c = 0; c < Tables().size(); ++c)
    for (const TArt& a : Tables()[c])
      if (a.Id == SkillId) {
        Column = static_cast<int32_t>(c);
        return &a;
      }
  Column = -1;
  return nullptr;
}

void WugonText(int32_t Font, int32_t X, int32_t Y, uint8_t Style, uint16_t Fore, uint16_t Back,
               const std::string& Text, int32_t Wrap = 250) {
  // A Back of 0 turns on the last flag of DrawText; highlighted text gets a background simply by
  // passing another value.
  WidgetCanvas().DrawText(Font, X, Y, Style, Fore, Back, Wrap, 30, Text, Back == 0);
}

}  // namespace three_turn_detail

using namespace three_turn_detail;

TSivo_ThreeTurnRoleWugon::TSivo_ThreeTurnRoleWugon() {
  SetBounds(150, 60, 600, 400);
  SetBorder(8);
  Picture = WidgetCanvas().PictureId("ash005");
  AddEventCloseButton(this, 565, 0, [this] { Close(); });
  AddEventButton(this, "famark24", 500, 345, 70, 30, [this] { Confirm(); });
  FillColumns();
  SetVisible(true);
}

TSivo_ThreeTurnRoleWugon::~TSivo_ThreeTurnRoleWugon() {
  if (vr_ThreeTurnRoleWugon == this) vr_ThreeTurnRoleWugon = nullptr;
}

uint16_t TSivo_ThreeTurnRoleWugon::LevelLimit(int32_t Column) {
  return Column >= 0 && Column < kColumns ? kLimits[static_cast<size_t>(Column)] : 0;
}

void TSivo_ThreeTurnRoleWugon::FillColumns() {
  for (TColumn& c : FColumns) c = TColumn{};
  if (!vr_Role1) return;
  const bool castrated = vr_Role1->FCastrated == 1;
  for (const LearnedSkillEntry& s : vr_Role1->FSkills) {
    // Empty skill slots are passed over, and a castrated character does not get arts closed to it
    // even when they are learned.
    if (s.SkillId == 0 || (castrated && IsClosedToCastrated(s.SkillId))) continue;
    int32_t column = -1;
    const TArt* a = FindArt(s.SkillId, column);
    if (!a || s.Level < a->Minimum) continue;
    TColumn& c = FColumns[static_cast<size_t>(column)];
    // Runs before the art is appended, so the current size is the row it is about to get: with two
    // rows present the choice becomes 2. Columns without a match keep the kNoChoice they were
    // created with.
    if (vr_CommandForm && vr_CommandForm->FAutoPracticeArts[static_cast<size_t>(column)] == s.SkillId)
      FChoices[static_cast<size_t>(column)] = static_cast<uint8_t>(c.Ids.size());
    // Names, Ids and Levels are parallel; the three appends belong together, since a row number
    // indexes all of them.
    c.Names.push_back(vr_KFManager ? vr_KFManager->GetSkillName(s.SkillId) : std::string());
    c.Ids.push_back(s.SkillId);
    c.Levels.push_back(s.Level);
  }
}

void TSivo_ThreeTurnRoleWugon::ShowWindow() {
  OpenEventWindowModal(this);
}

TRect TSivo_ThreeTurnRoleWugon::RowRect(int32_t Column, int32_t Row) const {
  const size_t c = static_cast<size_t>(Column);
  return Rect(Left + kColumnLeft[c], Top + 70 + 20 * Row, Left + kColumnRight[c], Top + 86 + 20 * Row);
}

uint16_t TSivo_ThreeTurnRoleWugon::ChosenArt(int32_t Column) const {
  const TColumn& c = FColumns[static_cast<size_t>(Column)];
  const uint8_t row = FChoices[static_cast<size_t>(Column)];
  // kNoChoice needs no test of its own: 250 lies beyond the rows, as the longest table has 19
  // arts, and so yields 0. An emptied column yields 0 as well.
  return row < c.Ids.size() ? c.Ids[row] : 0;
}

void TSivo_ThreeTurnRoleWugon::ClickRow(int32_t Column, int32_t Row) {
  if (Column < 0 || Column >= kColumns) return;
  const TColumn& c = FColumns[static_cast<size_t>(Column)];
  if (Row < 0 || static_cast<size_t>(Row) >= c.Ids.size()) return;
  uint8_t& choice = FChoices[static_cast<size_t>(Column)];
  // An art at its limit is refused before the choice is touched: in column 1 level 249 can be
  // chosen, 250 brings the notice and the earlier choice stays.
  if (c.Levels[static_cast<size_t>(Row)] >= LevelLimit(Column)) {
    if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("该武功等级已达上限.."), 0);
    return;
  }
  // Clicking the chosen row again clears the choice; another row replaces it, which keeps one art
  // per column.
  choice = choice == Row ? kNoChoice : static_cast<uint8_t>(Row);
}

void TSivo_ThreeTurnRoleWugon::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  for (int32_t column = 0; column < kColumns; ++column)
    for (size_t row = 0; row < FColumns[static_cast<size_t>(column)].Ids.size(); ++row)
      if (RowRect(column, static_cast<int32_t>(row)).Contains(X, Y)) return ClickRow(column, static_cast<int32_t>(row));
}

void TSivo_ThreeTurnRoleWugon::Confirm() {
  std::string request{0x31, 0x5B};
  bool any = false;
  for (int32_t column = 0; column < kColumns; ++column) {
    const uint16_t art = ChosenArt(column);
    // A column without a choice still sends a 0, because the position of the word tells which
    // column it belongs to.
    request += WordToLEStr(art);
    any = any || art != 0;
    if (vr_CommandForm) vr_CommandForm->FAutoPracticeArts[static_cast<size_t>(column)] = art;
  }
  if (vr_Commute) vr_Commute->QueueMessage(request);
  // The start time is set only if some art was chosen; 0 goes in when all three columns are empty.
  if (vr_CommandForm) vr_CommandForm->FAutoPracticeStart = any ? vr_NowTime : 0;
  Close();
}

void TSivo_ThreeTurnRoleWugon::Close() {
  // ChosenArt returns 0 from here on, so Confirm has to read the choices before it calls Close.
  for (TColumn& c : FColumns) c = TColumn{};
  CloseEventWindow(vr_ThreeTurnRoleWugon, this);
  // After the window is closed only globals are used, no members. The practice window is made if
  // there is none, and its list is refilled in either case.
  if (!vr_DrillWugon) vr_DrillWugon = new TMarn_DrillWugon();
  vr_DrillWugon->FillSkillList(0);
}

void TSivo_ThreeTurnRoleWugon::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPictureRect(Picture, Left, Top, Rect(0, 0, Width - 200, Height), true);
  c.DrawPictureRect(Picture, Left + 400, Top, Rect(300, 0, 550, Height), true);
  // The title uses the 24-pixel font.
  c.DrawText(2, Left + 230, Top + 12, 1, 0xFC00, 0, 250, 30, GBK("领悟武功设定"), true);
  WugonText(0, Left + 20, Top + 50, 0, 0x0841, 0, GBK("绝学:"));
  WugonText(0, Left + 205, Top + 50, 0, 0x0841, 0, GBK("绝内:"));
  WugonText(0, Left + 390, Top + 50, 0, 0x0841, 0, GBK("格档武功:"));
  WugonText(0, Left + 150, Top + 50, 0, 0xF800, 0, "LV500");
  WugonText(0, Left + 335, Top + 50, 0, 0xF800, 0, "LV250");
  WugonText(0, Left + 520, Top + 50, 0, 0xF800, 0, "LV400");
  WugonText(0, 280, 420, 0, 0xFFFF, 0x07E0, GBK("＊ 三种类型武功,请各选一套设定为「自动修习」"), 704);
}

void TSivo_ThreeTurnRoleWugon::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  ShowWindow();
  for (int32_t column = 0; column < kColumns; ++column) {
    const size_t k = static_cast<size_t>(column);
    const TColumn& c = FColumns[k];
    for (size_t row = 0; row < c.Ids.size(); ++row) {
      const int32_t y = Top + 70 + 20 * static_cast<int32_t>(row);
      const std::string name = TrimOuterSpaces(c.Names[row]);
      const std::string level = std::to_string(c.Levels[row]);
      // Aligns the level to the right at 8 pixels a digit: a three-digit level in column 0 starts
      // at Left + 186 - 24 = Left + 162.
      const int32_t levelX = Left + kLevelEnd[k] - 8 * static_cast<int32_t>(level.size());
      const bool hover = RowRect(column, static_cast<int32_t>(row)).Contains(Manager.FMouseX, Manager.FMouseY);
      if (hover) {
        WugonText(0, Left + kColumnLeft[k], y, 0, 0xFFE0, 0xF800, name);
        WugonText(0, levelX, y, 0, 0xFFE0, 0xF800, level);
      } else {
        WugonText(0, Left + kColumnLeft[k], y, 0, 0x001F, 0, name);
        WugonText(0, levelX, y, 0, c.Levels[row] >= kLimits[k] ? 0xF800 : 0x001F, 0, level);
      }
      // Drawn last so that it covers the plain name. A chosen row highlights the name only, while
      // the row under the mouse highlights the level too.
      if (FChoices[k] == row) WugonText(0, Left + kColumnLeft[k], y, 0, 0xFFE0, 0xF800, name);
    }
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

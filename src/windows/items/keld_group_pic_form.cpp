/*
 * Lays out one row of squares 38 pixels apart, the leader's first, and finds the square under the
 * mouse. Paint reads the group and the battle's fighter table afresh each time, so a change in
 * either shows at the next paint. The only thing it leaves behind is the hint text, which DrawHint
 * puts beside the mouse.
 */
#include "windows/items/keld_group_pic_form.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "battle/engine/qm_fight.h"
#include "platform/code_page.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "world/people/group.h"
#include "world/people/group_manager.h"
#include "world/people/man.h"
#include "world/scene/scene_ctrl.h"

namespace keld_group_pic_detail {

constexpr int32_t kStep = 38;

bool OnBattlefield() {
  return vr_SceneCtrl && vr_SceneCtrl->FSceneKind == 2;
}

}  // namespace keld_group_pic_detail

TKeld_GroupPicForm::TKeld_GroupPicForm() {
  Picture = -1;
  Left = 0;
  Top = 0;
  ShowHint = 1;
  Enabled = 1;
}

int32_t TKeld_GroupPicForm::HealthBarWidth(int32_t ManId) {
  if (!QMFight) return 0;
  const int32_t count = std::min<int32_t>(QMFight->PlayerCount, TQM_Fight::kTableSize);
  int64_t width = 0;
  for (int32_t i = 0; i < count; ++i) {
    const Human& f = QMFight->PlayerTable[static_cast<size_t>(i)];
    // There is no break after a match, so the last matching fighter decides. Dividing by the
    // maximum plus one keeps a maximum of 0 from dividing by zero; life 100 of 100 gives 3600 /
    // 101 = 35, one pixel short of 36.
    if (f.Present == 0 || f.Dead != 0 || f.ManId != ManId || f.MaxLife < 0 || f.MaxLife > 2147483646) continue;
    width = static_cast<int64_t>(f.Life) * 36 / (static_cast<int64_t>(f.MaxLife) + 1);
  }
  // A life far above its maximum only ever draws a full bar.
  return static_cast<int32_t>(
      std::clamp<int64_t>(width, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

bool TKeld_GroupPicForm::IsBattleCommander(int32_t ManId, int32_t& Slot) {
  if (!QMFight || QMFight->BattleKind != 14 || QMFight->MapId != 1739700) return false;
  for (size_t i = 0; i < QMFight->FCommanderIds.size(); ++i) {
    // The first matching slot wins, and Slot is written only on a match, so callers must not read
    // it after false.
    if (QMFight->FCommanderIds[i] != ManId) continue;
    Slot = static_cast<int32_t>(i);
    return true;
  }
  return false;
}

// With a maximum of 100, life 76 gives width 27 and green, while 75 gives 26 and yellow; 28 gives
// 9 and red.
uint16_t TKeld_GroupPicForm::HealthBarColour(int32_t Width) {
  if (Width >= 27) return 2016;
  if (Width >= 10) return 0xFFE0;
  return 0xF800;
}

int32_t TKeld_GroupPicForm::PortraitOf(uint8_t FaceCode) {
  // Codes with bit 7 set count from 1: 0x80 (128) becomes 1 and 0x85 becomes 6. Lower codes pass
  // unchanged.
  if (FaceCode & 0x80) return WidgetCanvas().PortraitId(1, 2, FaceCode - 127);
  return WidgetCanvas().PortraitId(0, 2, FaceCode);
}

void TKeld_GroupPicForm::DrawBar(int32_t X, int32_t ManId) {
  const int32_t w = std::min(HealthBarWidth(ManId), 36);
  WidgetCanvas().FillRect(TRect{X, 40, X + w, 44}, HealthBarColour(w));
}

void TKeld_GroupPicForm::DrawCommanderMark(int32_t X, int32_t ManId) {
  if (IsBattleCommander(ManId)) WidgetCanvas().DrawText(0, X, 21, 1, 0xF800, 0, 16, 16, GBK("令"), true);
}

void TKeld_GroupPicForm::Paint(Tvr_MenuHandler& Manager) {
  using keld_group_pic_detail::kStep;
  const Tvr_Group* group = vr_GroupManager ? vr_GroupManager->FOwnGroup : nullptr;
  if (!group) return;
  const bool battle = keld_group_pic_detail::OnBattlefield();
  const Tvr_Man* leader = group->FLeader;
  if (leader) WidgetCanvas().DrawPicture(PortraitOf(leader->GetFaceCode()), 2, 2, false);
  if (battle) {
    DrawBar(2, group->FLeaderId);
    DrawCommanderMark(20, group->FLeaderId);
  }
  const int32_t count = std::clamp(group->FCount, 0, Tvr_Group::kMaxMembers);
  for (int32_t i = 0; i < count; ++i) {
    const Tvr_Man* m = group->FMembers[static_cast<size_t>(i)];
    // A null member leaves a gap instead of moving the later ones up, so a position always matches
    // its index in FMembers.
    if (!m) continue;
    const int32_t x = kStep * i + kStep;
    if (m->GetFaceCode() != 0) WidgetCanvas().DrawPicture(PortraitOf(m->GetFaceCode()), x + 2, 2, false);
    if (battle) {
      DrawBar(x + 2, m->FId);
      DrawCommanderMark(kStep * i + 58, m->FId);
    }
  }
  // The square of the leader (0) or of member j - 1 under the mouse names him.
  for (int32_t j = 0; j <= count; ++j) {
    // Square 0 spans x 2 to 38 and square 1 spans 40 to 76, matching the portraits drawn at x 2
    // and 40.
    const TRect square{kStep * j + 2, 2, kStep * (j + 1), 38};
    if (!square.Contains(Manager.FMouseX, Manager.FMouseY)) continue;
    const Tvr_Man* who = j == 0 ? leader : group->FMembers[static_cast<size_t>(j - 1)];
    ClaimHover(Manager);
    SetHint(who ? who->GetName() : std::string());
    break;
  }
}

void TKeld_GroupPicForm::DrawHint() {
  if (!MenuHandler) return;
  WidgetCanvas().DrawText(0, MenuHandler->FMouseX + 10, MenuHandler->FMouseY + 20, 0, 0xFFE0, 0, 160, 16, Hint, true);
}

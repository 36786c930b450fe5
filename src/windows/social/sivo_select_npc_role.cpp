/*
 * Runs the contest's role picker as a modal window that is driven by its own painting. Each paint
 * draws the background, then the countdown, then the rows of the current page, and the countdown
 * step is also where the time-out closes the window. Painting rebuilds the list of roles held by
 * teammates and the click handler reads it, so a click judges by the last painted state. Clicks
 * change the page or the choice; Finish reports the end, gives up the modality and queues the
 * window for freeing.
 */
#include "windows/social/sivo_select_npc_role.h"

#include <algorithm>

#include "base/message_sink.h"
#include "data/contest_tables.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/widget_canvas.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"

namespace select_npc_role_detail {

constexpr int32_t kChoiceSubCode = 15;
constexpr int32_t kFinishSubCode = 19;
constexpr uint16_t kYellow = 0xFFE0, kRed = 0xF800, kGreen = 0x07E0, kBlue = 0x001F, kWhite = 0xFFFF;
constexpr uint16_t kTechniqueColour = 0xFD55;
constexpr int32_t kFont16 = 0, kFont24 = 2;
// Rows count from 1, so the first one sits a full step below kRowTop: with the window's Top at 60
// it starts at 60 + 80 + 25 = 165.
constexpr int32_t kRowLeft = 80, kRowTop = 80, kRowStep = 25, kRowHeight = 16;
// Screen places of the arrows, the page number and the chosen role's texts.
constexpr int32_t kArrowX = 640, kUpArrowY = 140, kDownArrowY = 380, kArrowPixels = 25;
constexpr int32_t kTeammateX = 250;
// Solo contests do not admit the last three roles.
constexpr uint8_t kFirstTeamOnlyRole = 34;

int32_t Bytes(const std::string& Text) {
  return static_cast<int32_t>(Text.size());
}

// 7 gives "07", so the countdown keeps two digits through its last ten seconds.
std::string TwoDigits(int32_t N) {
  return N < 10 ? "0" + std::to_string(N) : std::to_string(N);
}

// Roster roles the window can show: 1..36; anything else counts as none.
uint8_t RosterRole(uint8_t Role) {
  return Role <= kNpcContestRoleCount ? Role : 0;
}

}  // namespace select_npc_role_detail

using namespace select_npc_role_detail;

Tsivo_SelectNpcRole::Tsivo_SelectNpcRole() {
  SetBounds(100, 60, 599, 422);
  Visible = 0;
  Picture = WidgetCanvas().PictureId("merc02");
  FUpPicture = WidgetCanvas().PictureId("map013");
  FDownPicture = WidgetCanvas().PictureId("map014");
  FOkButton = MakeChild<Tvr_Button>(this);
  FOkButton->Picture = WidgetCanvas().PictureId("saf001");
  FOkButton->SetBounds(165, 350, 56, 30);
  // OK and Cancel both end in Finish: choices are sent by LeftButtonDown, so OK has nothing more
  // to send.
  FOkButton->OnClick = [this] { OkClick(); };
  FCancelButton = MakeChild<Tvr_Button>(this);
  FCancelButton->Picture = WidgetCanvas().PictureId("saf002");
  FCancelButton->SetBounds(365, 350, 56, 30);
  FCancelButton->OnClick = [this] { Finish(); };
  FCreateTick = vr_NowTime;
  FFrameTick = vr_NowTime;
}

Tsivo_SelectNpcRole::~Tsivo_SelectNpcRole() {
  // Finish clears the global before the queued free gets here; by then it may already name a newer
  // window, which must stay.
  if (vr_SelectNpcRole == this) vr_SelectNpcRole = nullptr;
}

void Tsivo_SelectNpcRole::Open(uint8_t Solo) {
  if (Solo == 1) FSolo = 1;
  if (!MenuHandler) return;
  MenuHandler->SetFocus(this);
  MenuHandler->SetModal(true, this);
}

void Tsivo_SelectNpcRole::Finish() {
  // The countdown and both buttons can get here, and the object lives on until the queued free.
  // The flag keeps a second call from sending the end again or queueing the window twice.
  if (FFinished) return;
  FFinished = true;
  if (vr_MsgSender) vr_MsgSender->SendContestCommand(kFinishSubCode, std::string());
  if (MenuHandler) {
    MenuHandler->SetModal(false, this);
    MenuHandler->QueueFree(this);
  }
  if (vr_SelectNpcRole == this) vr_SelectNpcRole = nullptr;
}

uint32_t Tsivo_SelectNpcRole::ElapsedSeconds() const {
  return (vr_NowTime - FCreateTick) / 1000;
}

int32_t Tsivo_SelectNpcRole::RemainingSeconds() const {
  const uint32_t elapsed = ElapsedSeconds();
  return elapsed >= kCountdownSeconds ? 0 : kCountdownSeconds - static_cast<int32_t>(elapsed);
}

TRect Tsivo_SelectNpcRole::RowRect(int32_t I) const {
  // Page 2, row 3 is role 9 * 1 + 3 = 12, the same numbering LeftButtonDown uses for the choice.
  const int32_t role = kRowsPerPage * (FPage - 1) + I;
  const TNpcContestRole* r = NpcContestRoleOf(role);
  // A place without a role gets zero width but keeps its height and position.
  const int32_t width = r ? 16 * Bytes(r->Name) : 0;
  const int32_t top = Top + kRowTop + kRowStep * I;
  return TRect{Left + kRowLeft, top, Left + kRowLeft + width, top + kRowHeight};
}

bool Tsivo_SelectNpcRole::InUse(uint8_t Role) const {
  // Whole decimal texts are compared, so role 1 is not found in "12".
  return std::find(FInUse.begin(), FInUse.end(), std::to_string(Role)) != FInUse.end();
}

void Tsivo_SelectNpcRole::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  const TRect frame{0, 0, kArrowPixels, kArrowPixels};
  // The arrows and the page number do not follow Left and Top; LeftButtonDown tests the same fixed
  // places.
  canvas.DrawPictureRect(FUpPicture, kArrowX, kUpArrowY, frame, true);
  canvas.DrawPictureRect(FDownPicture, kArrowX, kDownArrowY, frame, true);
  canvas.DrawText(kFont16, 586, 155, 0, kWhite, 0, 40, 12, std::to_string(FPage) + "/4", true);
}

void Tsivo_SelectNpcRole::Paint(Tvr_MenuHandler& Manager) {
  Draw();
  DrawCountdown();
  // DrawCountdown may just have called Finish; the buttons are then no longer painted.
  if (FFinished) return;
  Tvr_Form::Paint(Manager);
}

void Tsivo_SelectNpcRole::DrawCountdown() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawText(kFont24, Left + 240, Top + 50, 0, kYellow, 0, 168, 20, GBK("苍岚群侠大对决"), true);
  const uint32_t elapsed = ElapsedSeconds();
  if (const TNpcContestRole* role = NpcContestRoleOf(FChosen)) {
    canvas.DrawText(kFont24, 390, 170, 0, kGreen, 0, 12 * Bytes(role->Name), 20, role->Name, true);
    canvas.DrawText(kFont16, 400, 320, 0, kTechniqueColour, 0, 96, 20, GBK("比武特技"), true);
    canvas.DrawText(kFont24, 460, 340, 0, kTechniqueColour, 0, 12 * Bytes(role->Technique), 20, role->Technique, true);
  }
  canvas.DrawText(kFont16, 570, 410, 0, kYellow, 0, 200, 20, GBK("剩余: ") + TwoDigits(RemainingSeconds()) + GBK("秒"),
                  true);
  // Strictly greater: at 45 elapsed seconds the text reads "00" and the window is still open; at
  // 46 Finish runs and the role list is skipped.
  if (elapsed > static_cast<uint32_t>(kCountdownSeconds)) {
    Finish();
    return;
  }
  DrawRoles();
}

void Tsivo_SelectNpcRole::DrawRoles() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  const int32_t firstRole = kRowsPerPage * (FPage - 1) + 1;
  const int32_t lastRole = firstRole + kRowsPerPage - 1;
  // Rebuilt on every paint, so a role a teammate has given up does not stay marked as used.
  FInUse.clear();
  if (vr_SceneCtrl && vr_Mans) {
    for (int32_t n = 1; n <= kTeamEntries; ++n) {
      const Tvr_SceneCtrl::TContestPick& pick = vr_SceneCtrl->ContestPickSlots[static_cast<size_t>(n - 1)];
      const uint8_t role = RosterRole(pick.Role);
      if (role == 0) continue;
      const Tvr_Man* man = vr_Mans->ManAt(vr_Mans->IndexOfId(pick.ManId));
      if (!man) continue;
      const std::string name = man->GetName();
      // The player's own role stays out, or picking it again would raise the already-used notice.
      // Roles on other pages are recorded too; only the drawing below depends on the page.
      if (!man->IsOwnMan()) FInUse.push_back(std::to_string(role));
      if (role >= firstRole && role <= lastRole)
        canvas.DrawText(kFont16, kTeammateX, Top + kRowTop + kRowStep * (role - firstRole + 1), 0, kBlue, kWhite,
                        16 * Bytes(name), 12, name, false);
    }
  }
  const int32_t mx = MenuHandler ? MenuHandler->FMouseX : -1;
  const int32_t my = MenuHandler ? MenuHandler->FMouseY : -1;
  for (int32_t i = 1; i <= kRowsPerPage; ++i) {
    const TNpcContestRole* role = NpcContestRoleOf(firstRole + i - 1);
    if (!role) continue;
    const TRect row = RowRect(i);
    const uint16_t colour = row.Contains(mx, my) ? kRed : kYellow;
    canvas.DrawText(kFont16, row.Left, row.Top, 0, colour, 0, 16 * Bytes(role->Name), 12, role->Name, true);
  }
  // Drawn again over the yellow row, so the choice stays red without the mouse on it. Choice 0
  // fails this test because firstRole is at least 1.
  if (FChosen >= firstRole && FChosen <= lastRole) {
    const TNpcContestRole* role = NpcContestRoleOf(FChosen);
    const TRect row = RowRect(FChosen - firstRole + 1);
    canvas.DrawText(kFont16, row.Left, row.Top, 0, kRed, 0, 16 * Bytes(role->Name), 12, role->Name, true);
  }
  if (FChosen != 0) {
    // At most one step per paint, however long the pause, since the tick restarts from now. Frames
    // run 0 to 6 and start over.
    if (vr_NowTime - FFrameTick > kFigureStepMs) {
      FFrame = static_cast<uint8_t>((FFrame + 1) % kFigureFrames);
      FFrameTick = vr_NowTime;
    }
    const uint16_t figure = NpcContestRoleFigures()[static_cast<size_t>(FChosen - 1)];
    canvas.DrawSpecialFrame(525, 300, TRect{}, figure, 1, 4, FFrame);
  }
  if (MenuHandler && MouseInRect(*MenuHandler)) ClaimHover(*MenuHandler);
}

void Tsivo_SelectNpcRole::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  if (FFinished) return;
  // Pages wrap around: down from page 4 gives 1, up from page 1 gives 4.
  if (TRect{kArrowX, kDownArrowY, kArrowX + kArrowPixels, kDownArrowY + kArrowPixels}.Contains(X, Y))
    FPage = FPage >= kPages ? 1 : FPage + 1;
  else if (TRect{kArrowX, kUpArrowY, kArrowX + kArrowPixels, kUpArrowY + kArrowPixels}.Contains(X, Y))
    FPage = FPage <= 1 ? kPages : FPage - 1;
  // An arrow may just have changed FPage, so the rows are tested against the new page.
  for (int32_t i = 1; i <= kRowsPerPage; ++i)
    if (RowRect(i).Contains(X, Y)) {
      FChosen = static_cast<uint8_t>(kRowsPerPage * (FPage - 1) + i);
      break;
    }
  // In a solo contest roles 34 to 36 stop here, before anything is sent.
  if (FSolo && FChosen >= kFirstTeamOnlyRole) {
    vd::RaiseNotice(GBK("个人赛不能使用此角色"), 0);
    return;
  }
  // Built by count, so the payload is one byte even for choice 0, which a click before the first
  // pick sends. A role held by a teammate is sent as well; the notice comes afterwards.
  if (vr_MsgSender) vr_MsgSender->SendContestCommand(kChoiceSubCode, std::string(1, static_cast<char>(FChosen)));
  if (FChosen != 0 && InUse(FChosen)) vd::RaiseNotice(GBK("此角色已有人使用"), 0);
}

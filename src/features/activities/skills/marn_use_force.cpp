/*
 * Shows a modal list of inner-force uses and turns a click on a row into a request to the server.
 * CountUses has to run after construction: it works out which optional rows the role has and makes
 * the window visible. Clicks and the highlight both find their row through RowAt, and UseRow
 * checks the role before it sends. Most rows close the window at once; the healing row keeps it
 * hidden until HealPicked has the target.
 */
#include "features/activities/skills/marn_use_force.h"

#include "data/kf_manager.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "windows/control/command_form_targets_world.h"
#include "world/own/role.h"

namespace use_force_detail {

using cmd_targets::Notice;

constexpr uint16_t kScriptureArt = 1002;
constexpr uint16_t kManualArtA = 3803;
constexpr uint16_t kManualArtB = 3843;
constexpr uint16_t kFingerArt = 2708;
constexpr uint16_t kLightFootPlaceArt = 1305;
// These three index the role's FArtSlots; kLightFootKind also indexes FBasicSkills.
constexpr size_t kInnerKind = 5;
constexpr size_t kFingerKind = 6;
constexpr size_t kLightFootKind = 7;
constexpr int32_t kHealPickCursor = 6;

std::string ArtName(uint16_t Id) {
  return vr_KFManager ? vr_KFManager->GetSkillName(Id) : std::string();
}

// Current 内力 at least K x maximum / 300, K the inner-force ratio.
bool InnerForceOk(const Tvr_Role& Role) {
  // Widened to 64 bits so that ratio times maximum cannot overflow. With ratio 150 and maximum
  // 1000 the role needs 500.
  return int64_t{Role.FInnerForce} >= int64_t{Role.FInnerRatio} * Role.FMaxInnerForce / 300;
}

void Send(int32_t Kind, int32_t Target = 0) {
  if (vr_MsgSender) vr_MsgSender->SendUseForce(Kind, Target);
}

}  // namespace use_force_detail

using namespace use_force_detail;

TMarn_UseForce::TMarn_UseForce() {
  // Stays invisible until CountUses has set the rows.
  Visible = 0;
  Tvr_GrBasic::SetBounds(300, 95, 295, 326);
  SetBorder(8);
  LoadFrame2();
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Picture = c.PictureId("cwugon2");
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = c.PictureId("cls002");
  FCloseButton->SetBounds(250, 13, 16, 16);
  FCloseButton->KeepsWindow = 1;
  FCloseButton->OnClick = [this] { Close(); };
}

TMarn_UseForce::~TMarn_UseForce() {
  if (vr_UseForce == this) vr_UseForce = nullptr;
}

int32_t TMarn_UseForce::ScriptureNeed(int32_t Level) {
  // The cost falls by 10 for each full ten levels above 50: 60 at levels 50 to 59, 40 at level 73,
  // 20 at level 99. Level 100 costs 10, and levels outside 50 to 100 give 0.
  if (Level >= 50 && Level <= 99) return 60 - 10 * ((Level - 50) / 10);
  return Level == 100 ? 10 : 0;
}

void TMarn_UseForce::CountUses() {
  // This is the index of the last row, not a count: rows 0 to 7 are fixed, and the loops run up to
  // and including it.
  FRowCount = 7;
  FScriptureRow = FAcupointRow = kAbsent;
  if (const Tvr_Role* role = vr_Role1) {
    if (role->HasSkillLevel(kScriptureArt, 50, 2)) {
      ++FRowCount;
      FScriptureRow = 8;
    }
    if (role->HasSkillLevel(kManualArtA, 10, 2) || role->HasSkillLevel(kManualArtB, 10, 2)) {
      ++FRowCount;
      // Takes row 8 when the scripture row is missing and 9 when it is there, which leaves no gap
      // in the list.
      FAcupointRow = FScriptureRow == kAbsent ? 8 : 9;
    }
  }
  SetVisible(true);
  if (MenuHandler) {
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  }
}

int32_t TMarn_UseForce::RowAt(int32_t X, int32_t Y) const {
  const int32_t x = X - Left, y = Y - Top;
  if (x < 116 || x > 204) return -1;
  // Rows are 20 pixels apart but only 17 of them react: row 2 covers 120 to 136, and 137 to 139
  // hit nothing.
  for (int32_t i = 0; i <= FRowCount; ++i)
    if (y >= 80 + 20 * i && y <= 96 + 20 * i) return i;
  return -1;
}

void TMarn_UseForce::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  const int32_t row = RowAt(X, Y);
  if (row >= 0) UseRow(row);
}

void TMarn_UseForce::UseRow(int32_t Row) {
  if (Row < 0 || Row > FRowCount || !vr_Role1) return;
  // Modality ends before a row acts, as the healing row needs the player to click a target outside
  // this window.
  if (MenuHandler && MenuHandler->FModalForm == this) MenuHandler->SetModal(false, nullptr);
  Tvr_Role& role = *vr_Role1;
  // The optional rows change their numbers, so they are compared with the stored ones before the
  // switch handles the fixed rows.
  if (Row == FAcupointRow) {
    if (role.HasSkillLevel(kManualArtA, 10, 1) && role.KnowsSkill(kManualArtA)) {
      Notice(GBK("10级以上才能使用"));
    } else if (role.CompareSkillLevel(kFingerArt, 1, 10)) {
      Notice(ArtName(kFingerArt) + GBK("需要10级以上"));
    } else if (role.FArtSlots[kInnerKind] != kManualArtA && role.FArtSlots[kInnerKind] != kManualArtB) {
      Notice(GBK("请先指定使用") + ArtName(kManualArtA) + GBK("或") + ArtName(kManualArtB));
    } else if (role.FArtSlots[kFingerKind] != kFingerArt) {
      Notice(GBK("请先指定使用") + ArtName(kFingerArt));
    } else {
      // The pick reports back through vr_UseForce, so this branch returns without Close; closing
      // would clear the pointer and the pick would have no effect.
      cmd_targets::ArmPick(kHealPickCursor, [](int32_t, uint32_t) {
        if (vr_UseForce) vr_UseForce->HealPicked();
      });
      Notice(GBK("选择需要医治内伤的人"));
      // Stays (hidden) until the pick ends.
      if (MenuHandler) MenuHandler->SetFormVisible(this, false);
      return;
    }
    Close();
    return;
  }
  if (Row == FScriptureRow) {
    const int32_t need = ScriptureNeed(role.SkillLevel(kScriptureArt));
    if (role.FInnerForce < need) {
      Notice(GBK("内力需要 ") + std::to_string(need) + " " + GBK("以上"));
    } else if (role.FArtSlots[kInnerKind] == kScriptureArt) {
      Send(11);
      Notice(GBK("运用") + ArtName(kScriptureArt) + GBK("调理紊乱的内息"));
      // Taken off locally as soon as the request is out; the check above keeps the result from
      // going below zero.
      role.FInnerForce -= need;
    } else {
      Notice(GBK("请先指定使用") + ArtName(kScriptureArt));
    }
    Close();
    return;
  }
  switch (Row) {
    case 0:
    case 1:
    case 2:
      // Rows 0, 1 and 2 go out as uses 2, 3 and 4.
      Send(Row + 2);
      break;
    case 3:
      if (role.FArtSlots[kInnerKind] == 0)
        Notice(GBK("请在武功灯笼先指定使用内功"));
      else if (!InnerForceOk(role))
        Notice(GBK("内力不足"));
      else
        Send(6);
      break;
    case 4: {
      // The refusals come first. After them, light-foot art 1305 in the slot sends a place memory
      // request instead of use 5.
      const Tvr_Man* own = cmd_targets::OwnMan();
      if (own && own->FHorse)
        Notice(GBK("带马时无法使用"));
      else if (role.FInnerForce == 0)
        Notice(GBK("内力不足"));
      else if (role.FBasicSkills[kLightFootKind].Level < 10)
        Notice(GBK("轻功等级不足"));
      else if (role.FArtSlots[kLightFootKind] == kLightFootPlaceArt && vr_MsgSender)
        vr_MsgSender->SendPlaceMemory(43, 0);
      else
        Send(5);
      break;
    }
    case 5:
    case 6:
      if (!InnerForceOk(role))
        Notice(GBK("内力不足"));
      else
        Send(Row + 2);
      break;
    case 7:
      role.BeginHealTarget();
      break;
    default:
      break;
  }
  Close();
}

void TMarn_UseForce::HealPicked() {
  Tvr_Man* man = cmd_targets::ClickedMan();
  // A click on nobody or on an unknown player sends nothing, yet the pick still ends and the
  // window closes.
  if (man && cmd_targets::KnownPlayer(man->FId)) Send(10, man->FId);
  cmd_targets::ResetCursor();
  Close();
}

void TMarn_UseForce::Close() {
  // Cleared first, so a pick that ends later finds no window. Callers must not touch members after
  // Close, since without a MenuHandler the object is deleted right here.
  if (vr_UseForce == this) vr_UseForce = nullptr;
  if (!MenuHandler) {
    delete this;
    return;
  }
  if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, nullptr);
  MenuHandler->SetFormVisible(this, false);
  MenuHandler->QueueFree(this);
}

std::string TMarn_UseForce::RowLabel(int32_t Row) const {
  static const std::string kLabels[] = {GBK("恢复精"),   GBK("恢复气"),   GBK("恢复神"),   GBK("治内伤"),
                                        GBK("施展轻功"), GBK("内力冲穴"), GBK("内力逼毒"), GBK("施展医术")};
  if (Row >= 0 && Row < 8) return kLabels[Row];
  if (Row == FScriptureRow) return ArtName(kScriptureArt);
  if (Row == FAcupointRow) return GBK("点穴疗伤");
  return {};
}

int32_t TMarn_UseForce::RowLabelX(int32_t Row) const {
  // Rows 0 to 3 have three-character labels and start 8 pixels further right, to sit centred among
  // the four-character ones.
  return Row < 4 || Row == FScriptureRow ? 124 : 116;
}

void TMarn_UseForce::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(2, Left + 100, Top + 35, 0, 0x0540, 0, 300, 24, GBK("施展内功"), true);
}

void TMarn_UseForce::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  PaintWindow(Manager);
  Tvr_WidgetCanvas& c = WidgetCanvas();
  // Uses the same test as the click, so the lit row is the one a click would choose.
  const int32_t hot = RowAt(Manager.FMouseX, Manager.FMouseY);
  for (int32_t i = 0; i <= FRowCount; ++i) {
    const bool lit = i == hot;
    c.DrawText(0, Left + RowLabelX(i), Top + 80 + 20 * i, 0, lit ? 0x07E0 : 31, lit ? 0xF800 : 0, 300, 20,
               RowLabel(i), !lit);
  }
}

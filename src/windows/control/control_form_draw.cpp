// The control bar's drawing: the status panel and its gauges, the bar's
// background, the clock, the position, the calendar, the map name, the event
// counter, and the hints and gauge texts of the paint pass.
#include "app/form1.h"
#include "app/game_set.h"
#include "app/stage_ctrl.h"
#include "battle/engine/qm_fight.h"
#include "platform/code_page.h"
#include "platform/host.h"
#include "ui/menu_handler.h"
#include "ui/note_form2.h"
#include "ui/widget_canvas.h"
#include "windows/control/control_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/scene_handle.h"

namespace {

constexpr uint16_t kBarWhite = 0xFFFF;
constexpr uint16_t kBarDark = 2113;
constexpr uint16_t kBarBlue = 31;
constexpr uint16_t kBarRed = 0xF800;
constexpr uint16_t kBarOrange = 0xFC00;

void BarText(int32_t X, int32_t Y, const std::string& Text, uint16_t Fore, uint16_t Back, int32_t Wrap = 200,
             int32_t FontSize = 0) {
  // A back colour of 0 leaves the screen under the text as it is.
  WidgetCanvas().DrawText(FontSize, X, Y, 0, Fore, Back, Wrap, 15, Text, Back == 0);
}

bool MouseIn(const Tvr_MenuHandler& M, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  return TRect{X1, Y1, X2, Y2}.Contains(M.FMouseX, M.FMouseY);
}

// The running battle's kind, 0 when no battle runs.
int32_t BattleKind() {
  return QMFight ? QMFight->BattleKind : 0;
}

// The own character's total combat experience.
int64_t TotalCombatExpOfOwn() {
  return vr_Role1 ? vr_Role1->RoleTotalCombatExp() : 0;
}

std::string CurrentOverText(const std::string& Label, int64_t C, int64_t M) {
  return Label + std::to_string(C) + "/" + std::to_string(M);
}

}  // namespace

std::array<Tvr_ControlForm::TGauge, 4> Tvr_ControlForm::GaugeValues() const {
  std::array<TGauge, 4> g;
  const int32_t kind = BattleKind();
  static const std::string* const kLabels[4] = {&GBK("精 "), &GBK("气 "), &GBK("神 "), &GBK("内力 ")};
  if ((kind == 11 || kind == 13 || kind == 15) && QMFight) {
    // The own fighter's life and inner force; in kind 13 the energy maximum
    // is the one of the own hero's level.
    const Human& own = QMFight->PlayerTable[0];
    const int64_t energyMax = kind == 13 ? Hero13(own.HeroIndex).InnerForce : 1000;
    g[0].Full = g[2].Full = true;
    g[0].Text = GBK("精 1000/1000");
    g[2].Text = GBK("神 1000/1000");
    g[1].Current = own.Life;
    g[1].Maximum = own.MaxLife;
    g[1].PerThousand = kind == 15;
    g[1].Text = CurrentOverText(*kLabels[1], own.Life, own.MaxLife);
    g[3].Current = own.InnerForce;
    g[3].Maximum = energyMax;
    g[3].PerThousand = kind == 11;
    g[3].Full = kind == 15;
    g[3].Text = CurrentOverText(*kLabels[3], own.InnerForce, energyMax);
    return g;
  }
  if (!vr_Role1) return g;
  const Tvr_Role& r = *vr_Role1;
  const int64_t cur[4] = {r.FEssence, r.FQi, r.FSpirit, r.FInnerForce};
  const int64_t max[4] = {r.FMaxEssence, r.FMaxQi, r.FMaxSpirit, r.FMaxInnerForce};
  for (size_t i = 0; i < 4; ++i) {
    g[i].Current = cur[i];
    g[i].Maximum = max[i];
    g[i].Text = CurrentOverText(*kLabels[i], cur[i], max[i]);
  }
  return g;
}

int32_t Tvr_ControlForm::GaugePicture(int32_t Index, bool Small) const {
  if (Index == 1 && vr_Role1) {
    if (vr_Role1->StatusCounter(23) != 0) return FNumberPics[0];  // "重创": picture 48
    if (vr_Role1->StatusCounter(27) != 0) return FNumberPics[7];  // "寒毒": picture 55
  }
  const size_t i = static_cast<size_t>(Index);
  return Small ? FShortGaugePics.at(i) : FLongGaugePics.at(i);
}

void Tvr_ControlForm::Draw() {
  auto& canvas = WidgetCanvas();
  const int32_t L = Left, T = Top;
  const bool small = FUpperPanel != 0;
  // 1-3. The status panel and the gauges.
  const std::array<TGauge, 4> gauges = GaugeValues();
  if (!small) {
    canvas.DrawPicture(FPanelPic, L, T - 108, true);
    canvas.DrawPicture(FPanelTopPic, L, T - 174, true);
    static constexpr int32_t kIconX[7] = {5, 28, 50, 71, 94, 115, 138};
    for (size_t i = 0; i < FIconPics.size(); ++i) canvas.DrawPicture(FIconPics[i], L + kIconX[i], T - 131, true);
    for (int32_t i = 0; i < 4; ++i) canvas.DrawPicture(FFramePic, L + 8, T - 100 + 23 * i, true);
  } else {
    canvas.DrawPicture(FPanelTopPic, L, T - 66, true);
    for (int32_t i = 0; i < 4; ++i) canvas.DrawPicture(FSmallFramePic, L + 2 + 39 * i, T - 27, true);
  }
  static constexpr int32_t kLongY[4] = {-97, -74, -51, -28};
  static constexpr int32_t kShortX[4] = {6, 46, 85, 124};
  const int32_t w = small ? kSmallGaugeWidth : kFullGaugeWidth;
  const int32_t h = small ? 18 : 15;
  for (int32_t i = 0; i < 4; ++i) {
    const TGauge& gauge = gauges[static_cast<size_t>(i)];
    int32_t width;
    if (gauge.Full)
      width = w;
    else if (gauge.PerThousand)
      width = i == 1 && gauge.Maximum < 1 ? 0 : GaugeWidth(gauge.Current, 1000, w);
    else
      width = GaugeWidth(gauge.Current, gauge.Maximum, w);
    if (width <= 0) continue;
    const int32_t x = small ? L + kShortX[i] : L + 13;
    const int32_t y = small ? T - 24 : T + kLongY[i];
    canvas.DrawPictureRect(GaugePicture(i, small), x, y, TRect{w - width, 0, w, h}, true);
  }
  // 4. The bar's background.
  int32_t a = 0;
  if (FCompactBar) {
    canvas.DrawPicture(FBackPic2, L + 162, T - 53, true);
    canvas.DrawPicture(FBackPic1, L + 162, T - 22, true);
    a = 86;
  } else {
    canvas.DrawPicture(FBackPic2, L + 162, T - 139, true);
    canvas.DrawPicture(FBackPic3, L + 162, T - 108, true);
    canvas.DrawPicture(FBackPic1, L + 162, T - 22, true);
    BarText(L + 169, T - 96, std::to_string(TagPage()), kBarWhite, kBarDark, 16);
  }
  // 5. The clock, over the second log while it is shown.
  const int32_t clockTop = FSecondLogState == 0 && vr_NoteForm2 ? vr_NoteForm2->Top : T;
  canvas.DrawPicture(FClockPic, L + 548, clockTop - 66, true);
  const platform::LocalTime now = platform::Now();
  BarText(L + 690, clockTop - 42, ClockText(now.hour, now.minute), kBarWhite, kBarDark);
  // 6. The position, as the map's region counts it.
  if (vr_Mans && vr_Mans->MyRole) {
    const int64_t ox = vr_SceneCtrl ? vr_SceneCtrl->FMapOriginX : 0;
    const int64_t oy = vr_SceneCtrl ? vr_SceneCtrl->FMapOriginY : 0;
    BarText(L + 234, T + a - 130, PositionText(vr_Mans->MyRole->GetX() + ox, vr_Mans->MyRole->GetY() + oy), kBarWhite,
            0);
  }
  // 7. The game masters' own figures see the map and its scene entry.
  if (vr_Mans && vr_Mans->MyRole && Tvr_StageCtrl::IsGmInfoMap(0) && !FCompactBar) {
    BarText(L + 192, T - 90, std::to_string(vr_Mans->MyRole->NowMap), kBarRed, kBarWhite);
    BarText(L + 192, T - 70, GBK("驹:") + (vr_SceneHandle ? vr_SceneHandle->CurrentName : std::string()), kBarRed,
            kBarWhite);
  }
  // 8-9. The map name and the game's calendar.
  BarText(L + 174, T + a - 130, FMapName, kBarWhite, 0);
  if (vr_SceneCtrl)
    BarText(L + 386, T + a - 130,
            CalendarText(vr_SceneCtrl->FMonth, vr_SceneCtrl->FDay, vr_SceneCtrl->FHour, vr_SceneCtrl->FQuarter),
            kBarWhite, 0);
  // 10. What the compact flag hides stays hidden.
  ApplyCompactLayout();
  // 11. The event counter, while the event is active (the active byte of
  // message 169/100; the panel-shown byte of 169/103 does not hide it).
  if (FEventKind >= 1 && FEventKind <= 3 && FEventActive != 0)
    BarText(L + 570, FSecondLogState == 0 ? T - 100 : T - 60, EventText(), kBarOrange, 0, 200, 2);
  else if (FEventKind == 4)
    // Everybody sees the same text: the game masters' count of the kind-4
    // NPCs is not kept by the NPC manager.
    BarText(L + 570, T - 60, EventText(), kBarOrange, 0, 200, 2);
  // 12. Texts of the running battle.
  if (QMFight) DrawBattleOverlay();
}

void Tvr_ControlForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  const int32_t L = Left, T = Top;
  // 1. The bar, the slot row as a hit target, the children.
  Draw();
  if (!FCompactBar && MouseIn(Manager, 190, 537, 518, 569)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
  // 2. The shortcut page and the page keys' hints.
  if (!FCompactBar) {
    const int32_t page = vr_GameSet ? vr_GameSet->ShortcutPage : 1;
    BarText(L + 166, T - 50, (page < 10 ? "0" : "") + std::to_string(page), kBarWhite, kBarDark);
    if (MouseIn(Manager, 528, T - 63, 545, T - 42)) BarText(548, T - 62, GBK("Ctrl+←"), kBarWhite, kBarBlue);
    if (MouseIn(Manager, 528, T - 46, 570, T - 26)) BarText(548, T - 41, GBK("Ctrl+→"), kBarWhite, kBarBlue);
    if (MouseIn(Manager, 528, T - 105, 545, T - 88)) BarText(548, T - 102, GBK("Ctrl+↑"), kBarWhite, kBarBlue);
    if (MouseIn(Manager, 528, T - 88, 570, T - 68)) BarText(548, T - 85, GBK("Ctrl+↓"), kBarWhite, kBarBlue);
  }
  // 3. The date under the clock; the input method beside the second log.
  const bool overLog = FSecondLogState == 0 && vr_NoteForm2;
  const int32_t clockTop = overLog ? vr_NoteForm2->Top : T;
  if (MouseIn(Manager, L + 690, clockTop - 42, L + 730, overLog ? clockTop - 28 : clockTop + 1)) {
    const platform::LocalTime now = platform::Now();
    BarText(L + 580, clockTop - 42, DateHintText(now.year, now.month, now.day, vr_SceneCtrl ? vr_SceneCtrl->FYear : 0),
            kBarWhite, kBarDark);
  }
  if (overLog && Form1) BarText(L + 765, clockTop - 42, Form1->InputMethodText, kBarWhite, kBarDark);
  // 4. The status icons' hints.
  if (!FUpperPanel && vr_Role1) {
    const Tvr_Role& r = *vr_Role1;
    static constexpr int32_t kZoneX[7] = {7, 28, 50, 72, 94, 117, 138};
    static constexpr int32_t kZoneX2[7] = {22, 45, 66, 88, 110, 132, 155};
    for (int32_t i = 0; i < 7; ++i) {
      if (!MouseIn(Manager, L + kZoneX[i], T - 133, L + kZoneX2[i], T - 115)) continue;
      std::string text;
      switch (i) {
        case 0:
          text = GBK("饮食 ") + std::to_string(r.FSatiety);
          break;
        case 1:
          text = GBK("饮水 ") + std::to_string(r.FThirst);
          break;
        case 2:
          text = GBK("金钱 ") + std::to_string(r.FMoney);
          break;
        case 3:
          text = GBK("状态 ") + StatusText();
          break;
        case 4:
          text = GBK("善恶 ") + std::to_string(r.FGoodEvil);
          break;
        case 5:
          text = GBK("学点 ") + std::to_string(r.FStudyPoints);
          break;
        default:
          text = GBK("实战 ") + std::to_string(TotalCombatExpOfOwn());
          break;
      }
      BarText(L + kZoneX[i], T - 149, text, kBarWhite, kBarBlue, i == 3 ? 450 : 200);
    }
  }
  // 5. The gauge texts.
  static constexpr uint16_t kGaugeBack[4] = {1344, 43008, 44384, 21};
  const int32_t kind = BattleKind();
  const int32_t wrap = kind == 11 || kind == 13 || kind == 15 ? 120 : 160;
  const std::array<TGauge, 4> gauges = GaugeValues();
  for (int32_t i = 0; i < 4; ++i) {
    const std::string& text = gauges[static_cast<size_t>(i)].Text;
    const uint16_t back = kGaugeBack[i];
    if (!FUpperPanel) {
      if (FCtrlHeld) {
        BarText(13, T - 97 + 23 * i, text, kBarWhite, back, wrap);
      } else if (MouseIn(Manager, L + 13, T - 97 + 23 * i, L + 149, T - 82 + 23 * i)) {
        BarText(Manager.FMouseX, Manager.FMouseY - 15, text, kBarWhite, back, wrap);
      }
    } else {
      static constexpr int32_t kZone[4][2] = {{6, 37}, {44, 76}, {83, 116}, {123, 156}};
      if (MouseIn(Manager, L + kZone[i][0], T - 25, L + kZone[i][1], T - 4))
        BarText(Manager.FMouseX, Manager.FMouseY - 15, text, kBarWhite, back, wrap);
    }
  }
}

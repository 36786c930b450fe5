// The texts the control bar puts over the screen during some battles: kill
// tallies, scores, banners, countdowns, camp scores and skill records.
#include <cstdio>

#include "app/stage_ctrl.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "data/const_tables.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/now_time.h"
#include "ui/widget_canvas.h"
#include "windows/control/control_form.h"
#include "world/own/role.h"

namespace {

constexpr uint16_t kOverlayYellow = 0xFFE0;
constexpr uint16_t kOverlayRed = 0xF800;
constexpr uint16_t kOverlayOrange = 0xFC00;

void OverlayText(int32_t X, int32_t Y, const std::string& Text, uint16_t Colour, bool Large = false,
                 uint8_t Style = 0) {
  WidgetCanvas().DrawText(Large ? 2 : 0, X, Y, Style, Colour, 0, 400, 15, Text, true);
}

std::string RankLine(int32_t J, const std::string& Name, int32_t Value) {
  return std::to_string(J) + ". " + Name + ": " + std::to_string(Value);
}

// The own kill value and the five ranked kills of the slaying battles.
void DrawSlayerRanks(int32_t X, int32_t Y0) {
  if (!vr_Role1) return;
  OverlayText(700, 14, GBK("人斩值:") + std::to_string(vr_Role1->FSlayerValue), kOverlayYellow);
  for (int32_t j = 1; j <= 5; ++j) {
    const auto& rank = vr_Role1->FSlayerRanks[static_cast<size_t>(j - 1)];
    if (rank.Value != 0) OverlayText(X, Y0 + 14 * j, RankLine(j, rank.Name, rank.Value), kOverlayYellow);
  }
}

}  // namespace

void Tvr_ControlForm::DrawBattleOverlay() {
  if (!QMFight) return;
  const int32_t kind = QMFight->BattleKind;
  const int32_t sub = QMFight->MapId;
  const uint32_t now = vr_NowTime;
  switch (kind) {
    case 5:
      if (sub >= 9606 && sub <= 9613) DrawSlayerRanks(600, 200);
      return;
    case 14:
      break;
    case 23:
    case 31: {
      // The camps' names are game content the client does not carry.
      static constexpr int32_t kCampX[3] = {120, 350, 580};
      static constexpr uint16_t kCampColour[3] = {kOverlayYellow, kOverlayOrange, 2047};
      for (size_t i = 0; i < 3; ++i)
        OverlayText(kCampX[i], 14, ":" + std::to_string(QM ? QM->FCampScores[i] : 0), kCampColour[i]);
      return;
    }
    case 25:
      DrawSlayerRanks(650, 200);
      // The second list ranks sects: each row carries a sect code, named from
      // the sect table.
      if (vr_Role1)
        for (int32_t j = 1; j <= 5; ++j) {
          const auto& rank = vr_Role1->FSecondRanks[static_cast<size_t>(j - 1)];
          if (rank.Value != 0)
            OverlayText(650, 350 + 14 * j, RankLine(j, SectNameOfCode(rank.Kind), rank.Value), kOverlayYellow);
        }
      return;
    case 26: {
      static constexpr int32_t kNameX[3] = {10, 420, 10}, kLevelX[3] = {156, 566, 156}, kProfX[3] = {246, 656, 246};
      static constexpr int32_t kRowY[3] = {6, 6, 22};
      for (size_t i = 0; i < FSkillRecords.size(); ++i) {
        const TSkillRecord& s = FSkillRecords[i];
        if (s.Value <= 0) continue;
        OverlayText(kNameX[i], kRowY[i], s.Name, kOverlayYellow);
        OverlayText(kLevelX[i], kRowY[i], GBK("等级:") + std::to_string(s.Level), kOverlayYellow);
        OverlayText(kProfX[i], kRowY[i], GBK("熟练度:") + std::to_string(s.Proficiency), kOverlayYellow);
      }
      return;
    }
    case 28:
      if (sub < 1739000 || sub > 1739600) return;
      // The ranks are the members of the party list (169/207), the own score its own entry.
      if (!vr_StageCtrl) return;
      for (int32_t j = 1; j <= 3; ++j) {
        const Tvr_StageCtrl::TPartyListEntry& e = vr_StageCtrl->PartyList[static_cast<size_t>(j - 1)];
        const std::string who = e.Name.empty() ? GBK("从缺") : e.Name + "(" + std::to_string(e.Value) + ")";
        OverlayText(10, 16 * j - 11, GBK("第") + std::to_string(j) + GBK("名:") + who, kOverlayYellow);
      }
      OverlayText(10, 53, GBK("自 己:") + std::to_string(vr_StageCtrl->PartyList[3].Value), kOverlayYellow);
      return;
    case 29:
      OverlayText(596, 550 + (FBirdButton ? FBirdButton->Top : 0),
                  GBK("剩余圣诞树:") + std::to_string(QM ? QM->FCollectedCount : 0), kOverlayOrange, true);
      return;
    default:
      return;
  }
  // Kind 14, by its sub-kind.
  switch (sub) {
    case 211200:
      OverlayText(460, 14, GBK("累积击杀的NPC数量:") + std::to_string(FKillCounter), kOverlayOrange, true);
      return;
    case 211400: {
      static const char* const kThresholds[4] = {"0", "1260", "900", "540"};
      const char* threshold = FScoreThreshold < 4 ? kThresholds[FScoreThreshold] : "";
      OverlayText(460, 14, GBK("累积分数:") + std::to_string(FScore) + " " + GBK("≥") + threshold, kOverlayOrange,
                  true);
      // The reveal row's characters are a line of a classical text the client
      // does not carry: only the seconds are shown.
      if (!FRevealStopped) {
        const uint32_t seconds = (now - FRevealTick) / 1000;
        if (FRevealActive && seconds <= 12) OverlayText(430, 240, std::to_string(seconds), kOverlayRed, true);
      }
      return;
    }
    case 251200:
    case 251301:
      OverlayText(580, 14, GBK("击杀数量:") + std::to_string(QM ? QM->FKillCount : 0), kOverlayRed);
      return;
    case 1713300:
      if (!FBannerText.empty()) {
        if (now - FBannerTick >= static_cast<uint32_t>(FBannerSeconds) * 1000u)
          FBannerText.clear();
        else
          OverlayText(255, 14, FBannerText, kOverlayOrange, true);
      }
      // The phase alone marks the cells; the countdown runs from its own tick.
      if (FCountdownState == 2 && FCountdownTick != 0) {
        const uint32_t seconds = (now - FCountdownTick) / 1000;
        if (seconds > 10) {
          FCountdownState = 0;
          FCountdownTick = 0;
          FRevealFlags = {};
        } else {
          OverlayText(430, 240, std::to_string(seconds), kOverlayRed, true);
        }
      }
      return;
    case 1713400:
      OverlayText(260, 14, GBK("成功护送:") + std::to_string(QM ? QM->FRescuedCount : 0) + GBK("位村民逃离"),
                  kOverlayOrange, true);
      OverlayText(580, 14, GBK("「被杀死村民数量」:") + std::to_string(QM ? QM->FVillagersKilled : 0), kOverlayRed);
      return;
    case 1736404:
      OverlayText(700, 14, GBK("蔫寄计:") + std::to_string(QM ? QM->FCollectedCount : 0), kOverlayYellow, false, 1);
      return;
    case 1736603:
      OverlayText(634, 14, GBK("目前捡取火把:") + std::to_string(QM ? QM->FCollectedCount : 0) + "/30", kOverlayYellow);
      return;
    default:
      return;
  }
}

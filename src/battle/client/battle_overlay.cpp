// The top layer of the battle screen: the own formation pictures at the upper
// right, the status line at the top centre (the sparring countdown, the
// onlooker's hint, the leave prompt once the battle is decided, the server's
// end-of-battle countdown), the results of a won battle and the developer
// figures. It only reads the battle state, except that a lapsed outcome
// countdown has the outcome evaluated at once.
#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "battle/client/my_image.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "platform/code_page.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"

namespace battle_overlay_detail {

constexpr int32_t kStatusX = 300, kStatusY = 5, kLineHeight = 15;
constexpr uint16_t kWhite = 0xFFFF, kBlue = 0x001F, kYellow = 0xFFE0, kRed = 0xF800;
// The outcome countdown of the battles decided by their own rules (outcomes
// ending in 11 or 22), and the server's countdown of the contest battles
// and of the others.
constexpr int64_t kOutcomeCountdownMs = 15000;
constexpr int64_t kContestCountdownMs = 15000;
constexpr int64_t kCountdownMs = 12000;
// The status line's captions of the server's countdown, by its kind; kind 0
// names the headquarters of the game's world.
constexpr std::array<const char*, 6> kCountdownCaptions = {"苍岚总坛战再过 ",     "总坛攻防战再过 ",
                                                           "武林大会擂台战再过 ", " 门派竞技再过 ",
                                                           "苍岚玩家大对决再过 ", "跨伺服器擂台战再过 "};

TMyImage* Twelve(const TQM& Q, int32_t N) {
  return N >= 1 && N <= static_cast<int32_t>(Q.FPicTwelve.size()) ? Q.FPicTwelve[static_cast<size_t>(N - 1)].get()
                                                                  : nullptr;
}

uint16_t FrameOf(const TMyImage* Pic) {
  return Pic ? Pic->FFrame : 0;
}

bool MouseOnStatusLine(const TQM_Fight& F) {
  return F.MouseX > 300 && F.MouseX < 500 && F.MouseY > 5 && F.MouseY < 22;
}

void HintBanner(const TQM& Q) {
  if (Q.FPicTable5a) Q.FPicTable5a->Draw(0, 0, 0, 0, 226, 22, 290, 1, 1, 0);
}

void StatusLine(const std::string& Text, uint16_t Colour) {
  TMyImage::DrawStyledText(1, kStatusX, kStatusY, Text, kLineHeight, Colour);
}

bool KindIn(uint8_t Kind, std::initializer_list<int32_t> Kinds) {
  for (int32_t k : Kinds)
    if (Kind == k) return true;
  return false;
}

// The pictures of the own special formation: being set up (the frame and the
// slot still open), complete, or just left. A picture number outside the
// sheet's 1..16 draws nothing.
void DrawFormations(const TQM& Q, const Human& Own) {
  if (Own.SpecialFormation != 0 && Own.FormationReady == 0) {
    if (TMyImage* frame = Twelve(Q, 11)) frame->Draw(0, 0, 0, 0, 96, 30, 670, 140, 1, 0);
    if (TMyImage* slot = Twelve(Q, 16 - Own.FormationSlot)) slot->Draw(0, 0, 0, 0, 20, 30, 770, 140, 1, 0);
  }
  if (Own.SpecialFormation != 0 && Own.FormationReady == 1)
    if (TMyImage* done = Twelve(Q, Own.SpecialFormation / 100 - 4126 + 2))
      done->Draw(0, FrameOf(Twelve(Q, 3)), 0, 0, 240, 120, 560, 100, 1, 0);
  if (Own.CancelledFormation != 0)
    if (TMyImage* left = Twelve(Q, Own.CancelledFormation + 6))
      left->Draw(0, FrameOf(Twelve(Q, 4)), 0, 0, 240, 120, 610, 100, 1, 0);
}

void DrawDeveloperFigures(const TQM& Q, const TQM_Fight& F) {
  if (!KindIn(F.BattleKind, {13, 14, 15}) || Q.FDeveloperDisplay == 0) return;
  if (!Q.FDeveloperIds.Contains(F.PlayerTable[0].ManId)) return;
  const auto line = [](int32_t Y, const std::string& Text, uint16_t Colour) {
    TMyImage::DrawStyledText(1, 20, Y, Text, kLineHeight, Colour);
  };
  const auto n = [](int32_t V) { return std::to_string(V); };
  line(30, GBK("总人数:") + n(F.MergedCount), kWhite);
  line(50, "(mx,my):" + n(F.MouseX) + "," + n(F.MouseY), kRed);
  line(70, "(j,i):" + n(F.HoverRow) + "," + n(F.HoverCol), kYellow);
  line(90, GBK("思考人:") + TQM::BoolText(F.DrivesNpcs != 0), kWhite);
  line(110, GBK("玩家数:") + n(F.PlayerCount), kWhite);
  line(130, GBK("Npc 计:") + n(F.NpcCount), kWhite);
  line(150, GBK("阵营数:") + n(F.TopCamp), kWhite);
  line(170, "(gx,gy):" + n(F.ViewX) + "," + n(F.ViewY), kWhite);
}

// The study points and combat experience the won battle brought.
void DrawResults(const TQM& Q, const TQM_Fight& F) {
  if (Q.FPicTable6a) {
    Q.FPicTable6a->Draw(0, 0, 0, 0, 188, 74, 306, 206, 1, 0);
    Q.FPicTable6a->Draw(0, 0, 0, 38, 188, 70, 306, 280, 1, 0);
  }
  if (!vr_Role1) return;
  const int32_t points = vr_Role1->FStudyPoints;
  const int64_t gained = vr_Role1->RoleTotalCombatExp() - F.StartCombatExp;
  TMyImage::DrawStyledText(1, 335, 230, GBK("得到学点: ") + std::to_string(points - F.StartLearnPoints), kLineHeight,
                           kYellow);
  TMyImage::DrawStyledText(1, 335, 250, GBK("累积学点: ") + std::to_string(points), kLineHeight, kYellow);
  TMyImage::DrawStyledText(1, 335, 270, GBK("得到实战经验: ") + std::to_string(gained), kLineHeight, kYellow);
}

}  // namespace battle_overlay_detail

void TMyImage::DrawBattleOverlay() {
  using namespace battle_overlay_detail;
  if (!QM || !QMFight) return;
  const TQM& q = *QM;
  TQM_Fight& f = *QMFight;
  const bool shown = FFrame % 9 <= 5;  // the blinking texts
  DrawFormations(q, f.PlayerTable[0]);
  DrawDeveloperFigures(q, f);

  // The sparring countdown of the server's timed message.
  if (f.JumpText.IsShowing() && f.JumpText.FKind == 1) {
    std::string text;
    f.JumpText.Text(text);
    if (!text.empty()) {
      if (MouseOnStatusLine(f)) HintBanner(q);
      if (shown) StatusLine(text, kWhite);
    }
  }

  // The onlooker: the arena's bare mark, or how to leave.
  if (f.ViewMode == 6 && f.EndCode == 0) {
    const int32_t map = vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->NowMap : 0;
    if (map >= 17011 && map <= 17090) {
      StatusLine(GBK("观战"), kWhite);
    } else if (f.MouseX > 315 && f.MouseX < 453 && f.MouseY > 5 && f.MouseY < 22) {
      HintBanner(q);
      StatusLine(GBK(" 点选滑鼠左键离开战场"), kBlue);
    } else {
      StatusLine(GBK("  按<F11> 键结束观战 "), kWhite);
    }
    return;
  }

  const int64_t elapsed = f.EndTimer.ElapsedMs();
  const uint16_t outcome = f.EndCode;
  if (outcome != 0 && outcome != 6 && outcome != 33 && outcome < 1000) {
    // The decided battle: its own countdown, the results of a win and the
    // leave prompt.
    const int32_t c = outcome % 100;
    std::string prefix = "   ", suffix;
    if (c == 11 || c == 22) {
      int64_t s = (kOutcomeCountdownMs - elapsed) / 1000;
      if (s < 0) {
        f.EndCheckWanted = 1;
        f.CheckBattleEnd();
        s = 0;
      }
      suffix = std::to_string(s) + GBK(" 秒");
      prefix.clear();
    }
    if (c == 22 && elapsed > 1000 && !KindIn(f.BattleKind, {11, 13, 15, 17})) DrawResults(q, f);
    if (elapsed <= 1000) return;
    const bool onLine = MouseOnStatusLine(f);
    if (onLine) HintBanner(q);
    if (!shown) return;
    if (onLine)
      StatusLine(prefix + GBK("点选滑鼠左键离开战场 ") + suffix, kBlue);
    else
      StatusLine(prefix + GBK("按键盘任何键离开战场 ") + suffix, kWhite);
    return;
  }

  if (f.CountdownOn == 0 || !shown) return;
  const int64_t span = KindIn(f.BattleKind, {11, 13, 15}) ? kContestCountdownMs : kCountdownMs;
  const int64_t s = std::max<int64_t>((span - elapsed) / 1000, 0);
  if (f.SiegeOver != 0) {
    StatusLine(GBK("圣兽毁灭,总坛攻防战结束 ") + std::to_string(s) + GBK(" 秒"), kWhite);
  } else if (f.CountdownKind < kCountdownCaptions.size()) {
    StatusLine(platform::Utf8ToGbk(kCountdownCaptions[f.CountdownKind]) + std::to_string(s) + GBK(" 秒即将结束"),
               kWhite);
  }
}

// The arena HUD's frame: Draw and Paint of a fully shown hero (own player,
// four skills with one cooling down, twelve status icons, six items, the
// minimap with seven team-mates, the mouse on a skill's tooltip) against the
// bare background of the same run. Blits and glyphs are left out (a canvas
// that only names pictures), so the figure is the HUD's own logic; the goal
// is at most 1 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "battle/engine/qm_fight.h"
#include "features/events/arena/warkind_19_form.h"
#include "platform/code_page.h"
#include "screen_memcpy.h"
#include "support/arena_world.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"

namespace {

// Names pictures as the recording canvas does and draws nothing.
class ArenaBenchCanvas : public vdtest::RecordingCanvas {
 public:
  void DrawPicture(int32_t, int32_t, int32_t, bool) override {}
  void DrawPictureRect(int32_t, int32_t, int32_t, const TRect&, bool) override {}
  bool IsOpaqueAt(int32_t, int32_t, int32_t) override { return true; }
  void DrawText(int32_t, int32_t, int32_t, uint8_t, int32_t, int32_t, int32_t, int32_t, std::string_view,
                bool) override {}
  void DrawItemIcon(int32_t, int32_t, uint16_t, bool) override {}
};

void RunArenaHud(benchmark::State& state, bool full) {
  vdtest::ArenaWorld w;
  std::vector<vdtest::ArenaSkillRow> skills;
  for (int s = 1; s <= 4; ++s)
    skills.push_back({3, s, 1, {4078 + s, GBK("技能"), 2, 5, 3, 10, 1, 3, 1}});
  w.UseHero(3, skills);
  TArenaPlayer& own = w.OwnPlayer(2, 3);
  own.FSkillLevels = {1, 2, 3, 4};
  own.FSkillPoints = 2;
  own.FLife = 700;
  own.FMaxLife = 1000;
  own.FForce = 300;
  own.FMaxForce = 400;
  own.FExp = 50;
  own.FExpNext = 90;
  own.FDamageBonus = own.FArmourBonus = own.FStrengthBonus = 3;
  for (size_t k = 0; k < 12; ++k) own.FStatus[k] = {1, static_cast<uint16_t>(4079 + k), 0, {}};
  for (int32_t s = 1; s <= 6; ++s) own.Item(s) = {static_cast<int16_t>(900 + s), 3};
  TQM_Fight& fight = w.ArenaBattle();
  Tsivo_Warkind_19_Form& hud = w.Hud(17001, 2);
  hud.RefreshStatusIcons(2);
  for (int32_t m = 1; m <= 7; ++m) {
    hud.FTeamMarkers[static_cast<size_t>(m - 1)] = {7000 + m, 30 + m, 50 + m, 17001, 0, 0};
    hud.UpdateTeamMarker(m);
  }
  vr_NowTime = 100000;
  hud.FSkillSlots[0].FLastUse = 95000;
  fight.PlayerTable[0].PendingAction = 1;  // the order step has nothing to re-arm
  if (!full) hud.FWatchedPlayer = 0;
  ArenaBenchCanvas canvas;
  Tvr_MenuHandler& menus = w.ui.menus();
  menus.FMouseX = 605 + 38 * 2 + 10;
  menus.FMouseY = 540;
  for (auto _ : state) {
    hud.Paint(menus);
    benchmark::DoNotOptimize(hud.FTipSlot);
  }
}

void BM_ArenaHudFullHero(benchmark::State& state) {
  RunArenaHud(state, true);
}
BENCHMARK(BM_ArenaHudFullHero)->Unit(benchmark::kMicrosecond);

void BM_ArenaHudBackgroundOnly(benchmark::State& state) {
  RunArenaHud(state, false);
}
BENCHMARK(BM_ArenaHudBackgroundOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

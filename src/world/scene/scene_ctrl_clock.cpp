// The game clock and the daylight: the calendar kept between the server's
// time messages, the light level and tint of outdoor scenes blended over
// each double-hour change, and the thunder flashes.
#include <algorithm>
#include <cstdint>

#include "base/frame_tick.h"
#include "battle/engine/qm_fight.h"
#include "features/sea/build_ship.h"
#include "platform/random.h"
#include "platform/range_error.h"
#include "resources/sound_form.h"
#include "world/people/npc_manager.h"
#include "world/scene/scene_ctrl.h"

int32_t vr_GameTime = 0;

namespace scene_clock_detail {

// A quarter of a double-hour of game time, in milliseconds.
constexpr uint32_t kQuarterMs = 75000;
// A blend runs over two quarters: the last of one double-hour and the first
// of the next.
constexpr uint32_t kBlendMs = 2 * kQuarterMs;

struct TDaylight {
  uint32_t Light;
  uint32_t Red;    // 5 bits
  uint32_t Green;  // 6 bits
  uint32_t Blue;   // 5 bits
};
// By double-hour, 0 the one around midnight.
constexpr TDaylight kDaylight[12] = {
    {22, 0, 3, 5}, {48, 0, 3, 5}, {58, 0, 0, 4}, {62, 0, 0, 3}, {65, 0, 0, 2}, {68, 0, 0, 1},
    {72, 0, 0, 0}, {68, 0, 0, 0}, {64, 2, 0, 0}, {58, 1, 0, 0}, {48, 0, 0, 0}, {26, 0, 2, 5},
};

constexpr uint32_t TintOf(uint32_t Red, uint32_t Green, uint32_t Blue) {
  return Red * 2048 + Green * 32 + Blue;
}

// Scenes that are lit by the daylight besides every outdoor tile map.
struct TLitRange {
  uint32_t First;
  uint32_t Last;
};
constexpr TLitRange kLitMaps[] = {
    {4, 4},         {14, 14},       {20, 20},       {21, 21},       {22, 22},       {23, 23},       {24, 24},
    {56, 56},       {57, 57},       {58, 58},       {59, 59},       {60, 60},       {66, 66},       {88, 88},
    {2208, 2208},   {2304, 2304},   {2305, 2305},   {1100, 1100},   {1200, 1205},   {1300, 1308},   {1400, 1400},
    {1401, 1401},   {1500, 1504},   {1510, 1510},   {1600, 1607},   {1615, 1615},   {1700, 1702},   {1900, 1900},
    {1901, 1901},   {2100, 2102},   {2107, 2107},   {2108, 2108},   {2200, 2200},   {2201, 2201},   {2203, 2203},
    {2210, 2217},   {2300, 2305},   {2400, 2402},   {2412, 2414},   {2449, 2449},   {2450, 2450},   {2500, 2500},
    {2501, 2501},   {2800, 2803},   {2806, 2810},   {2851, 2864},   {3100, 3100},   {3101, 3101},   {3103, 3103},
    {3200, 3200},   {3201, 3201},   {3300, 3308},   {3400, 3400},   {3500, 3500},   {3501, 3501},   {3505, 3509},
    {3701, 3701},   {3706, 3706},   {3708, 3708},   {3800, 3802},   {3809, 3809},   {4100, 4100},   {4108, 4108},
    {4109, 4109},   {4200, 4202},   {4300, 4302},   {4400, 4400},   {4500, 4500},   {4501, 4501},   {4506, 4506},
    {4600, 4600},   {4802, 4802},   {4901, 4901},   {5100, 5100},   {5200, 5200},   {5301, 5303},   {6100, 6100},
    {6110, 6116},   {6200, 6200},   {6300, 6300},   {6301, 6301},   {6304, 6304},   {6400, 6400},   {6450, 6450},
    {7101, 7101},   {7102, 7102},   {7111, 7114},   {7301, 7301},   {7303, 7303},   {7305, 7305},   {7309, 7309},
    {7201, 7201},   {8100, 8106},   {8132, 8135},   {9601, 9613},   {10100, 10102}, {10200, 10200}, {10201, 10201},
    {10300, 10300}, {10301, 10301}, {10307, 10307}, {10309, 10309}, {10400, 10400}, {10701, 10706}, {21000, 21000},
    {22000, 22000},
};

bool IsLitMap(uint32_t MapId) {
  if (MapId >= 21000 && MapId <= 22999) return true;
  for (const TLitRange& r : kLitMaps)
    if (MapId >= r.First && MapId <= r.Last) return true;
  return false;
}

// Thunder: flash steps of one burst, and the pause before the next burst.
constexpr int32_t kFlashStepsPerBurst = 30;
constexpr uint32_t kBurstPauseMs = 38000;
constexpr uint32_t kNeutralLight = 64;
constexpr uint32_t kFlashLight = 78;

}  // namespace scene_clock_detail

void Tvr_SceneCtrl::SetGameClock(int32_t Time) {
  using namespace scene_clock_detail;
  // The low two bits are quarters of the current double-hour that have
  // already passed: the clock starts that much earlier.
  const uint32_t passed = static_cast<uint32_t>(Time) & 3u;
  vr_GameTime = static_cast<int32_t>(static_cast<uint32_t>(Time) & ~3u);
  FClockTick = FrameTick - passed * kQuarterMs;
  UpdateGameClock();
}

void Tvr_SceneCtrl::SetGameClockExact(int32_t Time) {
  vr_GameTime = Time;
  FClockTick = FrameTick;
}

void Tvr_SceneCtrl::UpdateGameClock() {
  using namespace scene_clock_detail;
  // The local clock runs at most three quarters ahead of the server's time.
  const uint32_t elapsed = FrameTick - FClockTick;
  const uint32_t steps = elapsed < kQuarterMs ? 0 : elapsed < 2 * kQuarterMs ? 1 : elapsed < 3 * kQuarterMs ? 2 : 3;
  const uint8_t oldHour = FHour;
  const uint8_t oldQuarter = FQuarter;
  const int64_t v = static_cast<int64_t>(vr_GameTime) + steps;
  if (v < 0) throw vd::RangeError("game time before the calendar's start");
  FYear = vd::Narrow<uint16_t>(v / 34560);
  FMonth = static_cast<uint8_t>(v % 34560 / 2880);
  FDay = static_cast<uint8_t>(v % 2880 / 96);
  FHour = static_cast<uint8_t>(v % 96 / 8);
  FQuarter = static_cast<uint8_t>(v % 8);
  if (FQuarter == 0)
    FDayStepTime = FClockTick + steps * kQuarterMs;  // this double-hour began then
  else if (FQuarter == 7)
    FDayStepTime = FClockTick + (steps + 1) * kQuarterMs;  // the next one begins then
  if (FHour != oldHour) OnHourChanged();
  if (FQuarter != oldQuarter) OnQuarterChanged();
}

void Tvr_SceneCtrl::OnHourChanged() {
  if (vr_NPCManager) vr_NPCManager->OnDoubleHourChanged(FHour);
}

void Tvr_SceneCtrl::OnQuarterChanged() {
  // Only these maps have NPCs that come and go by the quarter.
  if (FMapId == 3313 || FMapId == 3324 || FMapId == 3501 || FMapId == 9113) {
    if (vr_NPCManager) vr_NPCManager->OnQuarterChanged();
  }
}

void Tvr_SceneCtrl::SetLight(uint32_t Value) {
  FLight = Value;
}

void Tvr_SceneCtrl::UpdateDaylight() {
  using namespace scene_clock_detail;
  const uint32_t now = FrameTick;
  const bool lit = IsLitMap(FMapId);

  if (FThunder && FFlashTime != 0) {
    if (FFlashCount >= kFlashStepsPerBurst) {
      if (now - FFlashTime > kBurstPauseMs) {
        PlaySoundEffect("lighten", false);
        FFlashTime = now;
        FFlashCount = 0;
      }
    } else {
      const uint32_t roll = vd::Rng().Next(300) + 1;
      const uint32_t since = now - FFlashTime;
      if (since > roll) {
        if (since >= 301) FFlashTime = now;
        SetLight(kFlashLight);
        return;
      }
      FFlashTime = now;
      ++FFlashCount;
    }
  }

  const bool battleKind5 = QMFight && QMFight->BattleKind == 5;
  if ((!lit && FSceneKind != 0) || battleKind5 || (vr_BuildShip && FSceneKind == 5) ||
      (FMapId >= 9601 && FMapId <= 9613) || FSceneKind == 4 || FSceneKind == 7) {
    FLight = kNeutralLight;
    FTint = 0;
    return;
  }

  const uint32_t h = std::min<uint32_t>(FHour, 11);
  const uint32_t q = FQuarter;
  if (q != 0 && q != 7) {
    FLight = kDaylight[h].Light;
    FTint = TintOf(kDaylight[h].Red, kDaylight[h].Green, kDaylight[h].Blue);
    return;
  }
  // Weights of this double-hour's values and of the neighbour's, out of
  // kBlendMs: both reach one half at the change.
  uint32_t d = 0;
  uint32_t other = 0;
  uint64_t weightHere = 0;
  uint64_t weightOther = 0;
  if (q == 0) {
    other = h == 0 ? 11 : h - 1;
    d = std::min(now - FDayStepTime, kQuarterMs);
    weightHere = d + kQuarterMs;
    weightOther = kQuarterMs - d;
  } else {
    other = h == 11 ? 0 : h + 1;
    const uint32_t ahead = FDayStepTime - now;
    d = static_cast<int32_t>(ahead) > 0 ? std::min(ahead, kQuarterMs) : 0;
    weightHere = d + kQuarterMs;
    weightOther = kQuarterMs - d;
  }
  const auto blend = [&](uint32_t here, uint32_t there) {
    return static_cast<uint32_t>((weightHere * here + weightOther * there) / kBlendMs);
  };
  const TDaylight& a = kDaylight[h];
  const TDaylight& b = kDaylight[other];
  FLight = blend(a.Light, b.Light);
  FTint = TintOf(blend(a.Red, b.Red), blend(a.Green, b.Green), blend(a.Blue, b.Blue));
}

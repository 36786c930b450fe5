/*
 * Works out how many milliseconds a move lasts, from the measured frame rate, a speed step and the
 * move's own frame counts. MoveTime divides the move id by 100 to get the art number; arts above
 * 10000 take their frames from CustomArtFrames, the rest from the sorted table through
 * MoveTimingTable. Both ways end under the same upper limit. The speed step is the caller's to
 * supply: SpeedStepByLevel, OwnKnowsSpeedArt and IsUnslowedArt give the facts for that choice, and
 * MoveTime calls none of them.
 */
#include "battle/engine/move_timing.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "app/form1.h"
#include "data/kf_manager.h"
#include "world/own/role.h"

namespace {

struct TMoveTiming {
  int32_t MoveId;
  int32_t FrameCount;
  int32_t Tempo;
  // The part of FrameCount that is charged at the fixed slowdown, so it must not exceed
  // FrameCount.
  int32_t SteadyFrames;
};

// The listed moves, sorted by move id. Only these rows are known; every
// other move answers 0, 0, 0 and takes the default time.
constexpr std::array<TMoveTiming, 14> kMoveTimings{{
    {100601, 19, 25, 9},
    {100703, 24, 100, 18},
    {100705, 36, 66, 18},
    {110807, 0, 40, 0},
    {230506, 79, 12, 41},
    {230508, 79, 28, 51},
    {330306, 19, 15, 9},
    {383302, 57, 15, 4},
    {550001, 20, 15, 10},
    {800601, 10, 2, 0},
    {801401, 1, 33, 0},
    {900001, 14, 142, 0},
    {900004, 13, 200, 0},
    {900005, 13, 200, 0},
}};

// Arts whose moves always take 300 ms.
bool FixedTimeArt(int32_t Art) {
  switch (Art) {
    case 1124:
    case 2209:
    case 2403:
    case 2509:
    case 2613:
    case 3009:
    case 3306:
    case 3833:
    case 3926:
    case 3930:
    case 3941:
    case 3957:
    case 3969:
    case 8014:
      return true;
    default:
      return (Art >= 3974 && Art <= 3981) || (Art >= 4013 && Art <= 4015);
  }
}

constexpr int32_t kUnslowedArts[] = {1050, 1054, 1125, 1129, 1214, 1217, 1218, 1335, 1422, 1423, 1424, 1523,
                                     1526, 1527, 1914, 1915, 2130, 2225, 2311, 2314, 2315, 2514, 2517, 2518,
                                     2623, 2626, 2627, 2628, 2727, 3207, 3210, 3313, 3314, 3613, 3616};

constexpr int32_t kMaxMoveTime = 65500;
constexpr uint16_t kSpeedArt = 3004;

}  // namespace

bool MoveTimingTable(int32_t MoveId, int32_t& FrameCount, int32_t& Tempo, int32_t& SteadyFrames) {
  // The binary search relies on the rows staying sorted by MoveId; a row added out of order could
  // be missed.
  const auto* it = std::lower_bound(kMoveTimings.begin(), kMoveTimings.end(), MoveId,
                                    [](const TMoveTiming& e, int32_t id) { return e.MoveId < id; });
  // lower_bound stops at the first id not below MoveId, which may belong to another move, hence
  // the equality test.
  if (it == kMoveTimings.end() || it->MoveId != MoveId) {
    FrameCount = Tempo = SteadyFrames = 0;
    return false;
  }
  FrameCount = it->FrameCount;
  Tempo = it->Tempo;
  SteadyFrames = it->SteadyFrames;
  return true;
}

int32_t MoveTime(int32_t MoveId, int32_t SpeedStep) {
  // The frame time of the measured rate; 1000 ms before the first second.
  const int32_t rate = Form1 ? Form1->FrameRate : 0;
  // The added 1 keeps a rate of 0 from dividing by zero. A rate of 49 gives 20 ms per frame.
  const int64_t c = 1000 / (static_cast<int64_t>(rate) + 1);
  const int64_t s = SpeedStep;
  const int32_t art = MoveId / 100;
  if (art > 10000) {
    const int64_t frames = CustomArtFrames(static_cast<uint16_t>(art));
    // Custom arts of 25 frames or more ignore the speed step. With c = 20 and step 10, 12 frames
    // take 12 * 50 = 600 ms, while 30 frames take 30 * 20 = 600 ms.
    const int64_t perFrame = frames < 25 ? c + 3 * s : c;
    return static_cast<int32_t>(std::min<int64_t>(frames * perFrame, kMaxMoveTime));
  }
  int32_t frames = 0, tempo = 0, steady = 0;
  MoveTimingTable(MoveId, frames, tempo, steady);
  int64_t t = 300;
  // Move 100601 with c = 20 and step 10: 10 frames at 20 + 5 * 10 / 10 = 25 ms and 9 steady frames
  // at 50 ms make 700 ms.
  if (frames != 0 || tempo != 0)
    t = static_cast<int64_t>(frames - steady) * (c + (std::abs(tempo - 20) * s) / 10) + steady * (c + 3 * s);
  // Comes after the table formula because 383302 and 801401 have rows, yet their arts are on the
  // fixed list.
  if (FixedTimeArt(art)) t = 300;
  return static_cast<int32_t>(std::clamp<int64_t>(t, 0, kMaxMoveTime));
}

int32_t CustomArtFrames(uint16_t ArtNumber) {
  if (!vr_KFManager) return 0;
  const std::vector<TKFCustomSkill>& list = vr_KFManager->CustomSkills();
  // The smaller of the two counts bounds the loop, and a negative count is taken as 0.
  const size_t count = std::min(list.size(), static_cast<size_t>(std::max(0, vr_KFManager->CustomSkillCount())));
  for (size_t i = 0; i < count; ++i) {
    if (list[i].SkillId != ArtNumber) continue;
    int32_t frames = 0;
    // A part value of 80 adds 6 frames, 81 adds 12.
    for (uint8_t v : list[i].EffectParts) frames += v > 80 ? 12 : 6;
    return frames;
  }
  return 0;
}

int32_t SpeedStepByLevel(int32_t Level) {
  if (Level >= 20 && Level <= 39) return 9;
  if (Level >= 40 && Level <= 59) return 8;
  if (Level >= 60 && Level <= 79) return 6;
  if (Level >= 80 && Level <= 99) return 4;
  if (Level >= 100 && Level <= 299) return 2;
  if (Level >= 300 && Level <= 600) return 0;
  // Levels below 20 and above 600 both end here, at the slowest step.
  return 10;
}

bool OwnKnowsSpeedArt() {
  if (!vr_Role1) return false;
  for (const LearnedSkillEntry& e : vr_Role1->FSkills)
    if (e.SkillId == kSpeedArt) return true;
  return false;
}

bool IsUnslowedArt(int32_t MoveId) {
  const int32_t art = MoveId / 100;
  if (art >= 5500 && art <= 5529) return true;
  return std::find(std::begin(kUnslowedArts), std::end(kUnslowedArts), art) != std::end(kUnslowedArts);
}

/*
 * Runs rockets and sparks as records of one linked list, taken from a fixed pool through a free
 * list. LaunchFireworks appends waiting rockets; UpdateList moves each through climbing and shell
 * by rewriting Kind and Birth, and BurstOf links sparks in right behind their source. Positions
 * are worked out from the age since Birth, not summed per frame. Drawing shows what the last
 * update left, so Update belongs before Draw. A standard exception in either pass is logged and
 * empties the list.
 */
#include "world/scene/particle_system.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <string>

#include "base/file_log.h"
#include "features/activities/events/marn_let_char_fire.h"
#include "platform/geometry.h"
#include "platform/random.h"
#include "resources/cache_pic_db.h"
#include "resources/display_surfaces.h"
#include "ui/now_time.h"

TParticleSystem* ParticleSystem = nullptr;

namespace particle_detail {

// Particle kinds.
constexpr uint16_t kClimbing = 5, kShell = 6, kWaiting = 7;
// Spark speed of burst kinds 1..4.
constexpr std::array<float, 4> kBurstSpeed = {0.5f, 0.6f, 0.7f, 0.8f};
constexpr float kGravity = 0.008f;
constexpr float kBurstHeight = -250;
// A shell bursts again after more than 20 units, for 400 units after its
// first burst; a spark lives 200 units (its phase grows 0.1 per unit).
constexpr float kBurstInterval = 20, kShellLife = 400, kSparkPhaseEnd = 20;
constexpr float kRocketInterval = 200;

int32_t ParticleNearest(float V) {
  return static_cast<int32_t>(std::nearbyint(V));
}

}  // namespace particle_detail

using namespace particle_detail;

TParticleSystem::TParticleSystem() {
  for (int32_t a = 0; a < 360; ++a) {
    const double r = a * std::numbers::pi / 180;
    Table[static_cast<size_t>(a)] = {static_cast<float>(std::cos(r)), static_cast<float>(std::sin(r))};
  }
  static const char* const kSparkNames[5] = {"cfb001", "cfb003", "cfb004", "cfb005", "cfb006"};
  for (size_t i = 0; i < 5; ++i) {
    SparkSheets[i] = vr_CachePicDB ? vr_CachePicDB->GetPictureId(kSparkNames[i]) : -1;
    RocketSheets[i] = vr_CachePicDB ? vr_CachePicDB->GetPictureId("cfb002") : -1;
  }
  // Sized once, before addresses are taken: growing the pool later could move the records and
  // break FreeList, Head and the Next links.
  Pool.resize(static_cast<size_t>(kMaxParticles));
  for (TParticle& p : Pool) {
    p.Next = FreeList;
    FreeList = &p;
  }
}

TParticleSystem::~TParticleSystem() {
  Clear();
}

float TParticleSystem::NowTicks() {
  return static_cast<float>(vr_NowTime / 10u);
}

void TParticleSystem::ProjectToMap(const TParticleVec& P, float& MapX, float& MapY) {
  MapX = P.X;
  MapY = 0.5f * P.Y + 0.866f * P.Z;
}

// Inverts ProjectToMap for Z = 0: map y 100 becomes Y 200, which projects back to 0.5 * 200 = 100.
TParticleVec TParticleSystem::UnprojectFromMap(float MapX, float MapY) {
  return TParticleVec{MapX, 2 * MapY, 0};
}

TParticle* TParticleSystem::NewParticle() {
  TParticle* p = FreeList;
  if (!p) return nullptr;
  // The free list moves on first, because the reset below wipes Next. Linking the record and
  // raising Count are left to the caller.
  FreeList = p->Next;
  *p = TParticle{};
  return p;
}

// Overwrites Next, so a walk must read it beforehand; unlinking the record and lowering Count are
// the caller's part.
void TParticleSystem::FreeParticle(TParticle* P) {
  P->Next = FreeList;
  FreeList = P;
}

// Follows Head and Next alone, so it also works when UpdateList was interrupted with Tail out of
// date.
void TParticleSystem::Clear() {
  TParticle* p = Head;
  while (p) {
    TParticle* next = p->Next;
    FreeParticle(p);
    p = next;
  }
  Head = Tail = nullptr;
  Count = 0;
}

void TParticleSystem::LaunchFireworks(int32_t X, int32_t Y, int32_t Count, int32_t AreaKind) {
  const TParticleVec centre = UnprojectFromMap(static_cast<float>(X), static_cast<float>(Y));
  const float w = AreaKind == 1 ? 800.0f : 400.0f;
  const float d = AreaKind == 1 ? 400.0f : 150.0f;
  const float ox = centre.X - w / 2, oy = centre.Y - d / 2;
  const float t0 = NowTicks();
  for (int32_t i = 1; i <= Count; ++i) {
    // Cell 8 of 0..17 is column 2, row 1: in the 400 x 150 area that is 133.3 + 10u and 50 + 10v
    // from the corner. Rockets may share a cell.
    const int32_t cell = static_cast<int32_t>(vd::Rng().Next(18));
    const float u = static_cast<float>(vd::Rng().NextDouble());
    const float v = static_cast<float>(vd::Rng().NextDouble());
    const TParticleVec origin{ox + static_cast<float>(cell % 6) * w / 6 + 10 * u,
                              oy + static_cast<float>(cell / 6) * d / 3 + 10 * v, 0};
    AddRocket(static_cast<uint16_t>(i % 5 + 1), static_cast<uint16_t>(i % 4 + 1), origin,
              t0 + kRocketInterval * static_cast<float>(i - 1), kBurstHeight);
  }
}

void TParticleSystem::AddRocket(uint16_t Sprite, uint16_t Burst, const TParticleVec& Origin, float LaunchTime,
                                float BurstZ) {
  if (Count >= Max) return;
  TParticle* p = NewParticle();
  if (!p) return;
  p->Row = Sprite;
  p->Kind = kWaiting;
  p->Burst = Burst;
  p->Origin = Origin;
  // From Z = 0 a burst height of -250 is passed once the age exceeds 25 units, a quarter of a
  // second.
  p->Velocity.Z = -10;
  p->Birth = LaunchTime;
  p->BurstZ = BurstZ;
  if (Tail)
    Tail->Next = p;
  else
    Head = p;
  Tail = p;
  ++Count;
}

// Leaves Tail alone, even when P was the last record; UpdateList sets it after the pass. A burst
// kind outside 1..4 emits nothing.
TParticle* TParticleSystem::BurstOf(TParticle* P, float Now) {
  if (P->Burst < 1 || P->Burst > kBurstSpeed.size()) return P;
  const float s = kBurstSpeed[P->Burst - 1u];
  TParticle* at = P;
  for (int32_t i = 1; i <= kSparksPerBurst; ++i) {
    // The limit is also tested before the first spark, so that a burst at
    // the limit adds nothing rather than one spark beyond it.
    if (Count >= Max) break;
    TParticle* q = NewParticle();
    if (!q) break;
    q->Kind = P->Burst;
    q->Birth = Now;
    q->Origin = TParticleVec{P->Origin.X, P->Origin.Y, P->BurstZ};
    // Drawn in this frame already, before its first update: where it is at age 0.
    q->Pos = q->Origin;
    // Spreads the sparks over 13 rows: i = 1..3 give row 0, 4..7 row 1 and 48..50 row 12.
    q->Row = static_cast<uint16_t>(i / 4);
    q->Sheet = P->Row;
    const auto& dir = Table[vd::Rng().Next(360)];
    // Sideways and upward speed are both s. Burst kind 1 (s = 0.5) tops out after 0.5 / 0.008 =
    // 62.5 units and is back at burst height after 125.
    q->Velocity = TParticleVec{dir[0] * s, dir[1] * s, -s};
    ++Count;
    q->Next = at->Next;
    at->Next = q;
    at = q;
  }
  return at;
}

void TParticleSystem::UpdateList() {
  const float now = NowTicks();
  TParticle* kept = nullptr;  // the last particle kept so far
  TParticle* p = Head;
  while (p) {
    // Taken before the switch, so sparks linked in behind p get their first step in the next pass.
    TParticle* const next = p->Next;
    TParticle* last = p;  // p, or the last spark it emitted
    bool remove = false;
    float age = now - p->Birth;
    switch (p->Kind) {
      case kWaiting:
        if (!(p->Birth < now)) break;
        p->Kind = kClimbing;
        p->Birth = now;
        age = 0;
        [[fallthrough]];
      case kClimbing:
        p->Pos = TParticleVec{p->Origin.X, p->Origin.Y, p->Origin.Z + p->Velocity.Z * age};
        if (p->Pos.Z < p->BurstZ) {
          p->Kind = kShell;
          p->Birth = now;
          // Phase keeps the time of the first burst, while Birth restarts at each one to time the
          // gap.
          p->Phase = now;
          p->Pos = TParticleVec{p->Origin.X, p->Origin.Y, p->BurstZ};
          last = BurstOf(p, now);
        }
        break;
      case kShell:
        // Expiry is tested only when a burst is due, so the shell goes with a last burst. With
        // sparks living 200 units, one shell can have about 500 of them alive.
        if (age > kBurstInterval) {
          p->Birth = now;
          last = BurstOf(p, now);
          if (now - p->Phase > kShellLife) remove = true;
        }
        break;
      case 1:
      case 2:
      case 3:
      case 4: {
        p->Phase = 0.1f * age;
        p->Pos = TParticleVec{p->Origin.X + p->Velocity.X * age, p->Origin.Y + p->Velocity.Y * age,
                              p->Origin.Z + p->Velocity.Z * age};
        p->Pos.Z = p->Pos.Z + 0.5f * kGravity * age * age;
        // With the default heights age ends a spark first: at speed 0.5 and age 200, Z is -250 -
        // 100 + 160 = -190, still above the ground at -100.
        remove = p->Pos.Z > GroundZ || p->Phase > kSparkPhaseEnd;
        break;
      }
      default:
        break;
    }
    if (remove) {
      // The sparks it emitted take its place.
      TParticle* const after = p->Next;
      if (kept)
        kept->Next = after;
      else
        Head = after;
      FreeParticle(p);
      --Count;
      if (last != p) kept = last;
    } else {
      kept = last;
    }
    p = next;
  }
  // Corrects Tail after bursts and removals. Null means an empty list, and AddRocket then starts
  // again at Head.
  Tail = kept;
}

void TParticleSystem::Update() {
  try {
    UpdateList();
  } catch (const std::exception& e) {
    WriteErrorLog(std::string("firework particles cleared after a failed update: ") + e.what());
    Clear();
  }
}

void TParticleSystem::DrawList(int32_t ViewX, int32_t ViewY) {
  if (!vr_CachePicDB || !BackSurface) return;
  Tvr_CachePicDB& pictures = *vr_CachePicDB;
  const float now = NowTicks();
  for (const TParticle* p = Head; p; p = p->Next) {
    if (p->Kind >= 1 && p->Kind <= 4) {
      if (p->Sheet < 1 || p->Sheet > SparkSheets.size()) continue;
      // Phase can reach 20 before the spark is removed, but the frames are 0..19.
      const int32_t f = std::clamp(static_cast<int32_t>(p->Phase), 0, 19);
      float mx = 0, my = 0;
      ProjectToMap(p->Pos, mx, my);
      const int32_t h = p->Sheet == 3 || p->Sheet == 5 ? 14 : 12;
      const TRect src{12 * f, p->Row * h, 12 * f + 12, p->Row * h + h};
      pictures.DrawRectToSurface(SparkSheets[p->Sheet - 1u], *BackSurface, ParticleNearest(mx) - ViewX - 6,
                                 ParticleNearest(my) - ViewY - 6, src, true);
    } else if (p->Kind == kClimbing) {
      if (p->Row < 1 || p->Row > RocketSheets.size()) continue;
      // Phase is still 0 during the climb, so the frame follows the clock alone and climbing
      // rockets turn in step, one frame per 150 ms.
      const int32_t f = ((ParticleNearest((now - p->Phase) / 15) % 8) + 8) % 8;
      float mx = 0, my = 0;
      ProjectToMap(p->Pos, mx, my);
      const TRect src{36 * f, 0, 36 * f + 36, 36};
      pictures.DrawRectToSurface(RocketSheets[p->Row - 1u], *BackSurface, ParticleNearest(mx) - ViewX - 18,
                                 ParticleNearest(my) - ViewY - 18, src, true);
    }
  }
}

void TParticleSystem::Draw(int32_t ViewX, int32_t ViewY) {
  try {
    DrawList(ViewX, ViewY);
  } catch (const std::exception& e) {
    WriteErrorLog(std::string("firework particles cleared after a failed drawing: ") + e.what());
    Clear();
  }
  // Outside the try block, so text fireworks are stepped even after the particle drawing failed.
  UpdateTextFireworks(ViewX, ViewY);
}

void TParticleSystem::UpdateTextFireworks(int32_t ViewX, int32_t ViewY) {
  if (!TextFireworks.TextFireworksActive) return;
  for (TTextFireworks::TSlot& slot : TextFireworks.Slots) {
    if (!slot.Fire) continue;
    slot.Fire->Update(ViewX, ViewY);
    // A firework that has finished leaves its slot empty.
    if (slot.Fire->FFinished) {
      slot.Fire.reset();
      slot.TextLength = 0;
    }
  }
  if (std::none_of(TextFireworks.Slots.begin(), TextFireworks.Slots.end(),
                   [](const TTextFireworks::TSlot& s) { return s.Fire != nullptr; }))
    TextFireworks.TextFireworksActive = 0;
}

#pragma once
// Firework particles over the map: rockets wait for their launch time, climb
// from the ground, burst into 50 sparks and keep bursting for four seconds
// while the sparks fly apart and fall under gravity.
//
// Particles live in a tilted 3-D space whose ground plane is the map; a
// fixed view matrix turns them into map pixels (map x = x, map y = 0.5 y +
// 0.866 z; positive z points down, so rockets climb to negative z). Time is
// counted in units of 10 ms (vr_NowTime / 10), all in single precision.
//
// One instance lives in ParticleSystem while the scene controller does. Its
// drawing also steps the running text fireworks. Main thread only.
#include <array>
#include <cstdint>
#include <vector>

struct TParticleVec {
  float X = 0, Y = 0, Z = 0;
};

// One particle, a plain record of the list.
struct TParticle {
  uint16_t Sheet = 0;  // spark: sheet 1..5 (the sprite of its rocket)
  uint16_t Row = 0;    // rocket: sprite 1..5; spark: row in its sheet (0..12)
  // 1..4 spark (its burst kind), 5 climbing rocket, 6 burst shell, 7 waiting rocket.
  uint16_t Kind = 0;
  uint16_t Burst = 0;  // rocket: burst kind 1..4
  TParticleVec Pos;
  TParticleVec Origin;    // launch or burst point
  TParticleVec Velocity;  // units per time unit
  float Birth = 0;        // start of the current phase (waiting rocket: its launch time)
  float Phase = 0;        // spark: animation phase; shell: time of its first burst
  float BurstZ = 0;       // rocket: height of the burst
  TParticle* Next = nullptr;
};

class TParticleSystem {
 public:
  static constexpr int32_t kMaxParticles = 5000;
  static constexpr int32_t kSparksPerBurst = 50;

  TParticleSystem();
  ~TParticleSystem();
  TParticleSystem(const TParticleSystem&) = delete;
  TParticleSystem& operator=(const TParticleSystem&) = delete;

  // The current time in units of 10 ms.
  static float NowTicks();
  // Map pixels of a point of the particle space, and the ground point of a
  // map point.
  static void ProjectToMap(const TParticleVec& P, float& MapX, float& MapY);
  static TParticleVec UnprojectFromMap(float MapX, float MapY);

  // Count rockets around the map point (X, Y), launched 2 s apart, on a 6 x 3
  // grid of cells of the launch area (0: 400 x 150 ground units, 1: 800 x 400).
  void LaunchFireworks(int32_t X, int32_t Y, int32_t Count, int32_t AreaKind);
  // A waiting rocket at the end of the list; nothing at the particle limit.
  void AddRocket(uint16_t Sprite, uint16_t Burst, const TParticleVec& Origin, float LaunchTime, float BurstZ);
  // Once per frame: launches, climbs, bursts, sparks; any failure empties
  // the system.
  void Update();
  // Once per frame, with the camera's view origin: sparks and climbing
  // rockets onto the back surface, then the text fireworks' step.
  void Draw(int32_t ViewX, int32_t ViewY);
  // Steps and draws every running text firework seen from (ViewX, ViewY),
  // empties the slots of those that have ended and clears the running flag
  // once all ten slots are empty.
  static void UpdateTextFireworks(int32_t ViewX, int32_t ViewY);
  // Frees every particle.
  void Clear();

  // The particles in list order (for tests and tools).
  const TParticle* First() const { return Head; }

  float GroundZ = -100;  // sparks below this (z > GroundZ) die
  int32_t Count = 0;
  int32_t Max = kMaxParticles;
  TParticle* Head = nullptr;
  TParticle* Tail = nullptr;
  std::array<std::array<float, 2>, 360> Table{};  // (cos, sin) of whole degrees
  std::array<int32_t, 5> SparkSheets{};           // sheets 1..5
  std::array<int32_t, 5> RocketSheets{};          // sprites 1..5

 private:
  // A zero-filled record from the pool; nullptr when none is left.
  TParticle* NewParticle();
  void FreeParticle(TParticle* P);
  // Emits the sparks of rocket or shell P right after it (in creation order)
  // and returns the last one emitted (P itself when none).
  TParticle* BurstOf(TParticle* P, float Now);
  void UpdateList();
  void DrawList(int32_t ViewX, int32_t ViewY);

  // Every record comes from this fixed pool: a burst allocates nothing.
  std::vector<TParticle> Pool;
  TParticle* FreeList = nullptr;
};

// The firework particles; none outside the game stage.
extern TParticleSystem* ParticleSystem;

#pragma once
// The sky lanterns players release with a short wish. The server tells every
// client of each release; a lantern rises from where it was released, holds
// in the sky for ten seconds, drifts higher and ends 50 or 60 seconds after
// the release. It is drawn with a glow, a shadow on the ground, the wish and
// the sender's name, only on its own map and only while the character option
// "显示天灯" is on; lanterns age whether drawn or not.
//
// Ticks are vr_NowTime milliseconds, compared through unsigned differences.
// One instance while the world exists (vr_AirLightManager). Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct Tqe_AirLight {
  int32_t Rise = 0;  // pixels risen
  int32_t GlowX = 0, GlowY = 0;
  int32_t LanternX = 0, LanternY = 0;  // screen point of the lantern sprite
  int32_t GroundX = 0, GroundY = 0;    // screen point of the shadow sprite
  int32_t GroundSprite = 0;            // 66002, 66003 or 66004
  int32_t X = 0, Y = 0;                // map point of the release
  uint8_t Phase = 1;                   // 1 rising, 2 holding, 3 drifting
  uint8_t GroundStage = 0;             // 2, 3 or 4 with the shadow
  uint8_t GlowSet = 1;                 // light mask kind 1..4
  int32_t GroundOffset = 90;
  int32_t RiseLimit = 250;
  int32_t Sprite = 0;  // 42004, 42005 or 42006
  uint16_t MapId = 0;
  uint8_t Alive = 1;
  uint8_t Action = 1;
  uint8_t Frame = 0;  // 0..6
  uint8_t Direction = 0;
  std::string Wish;  // GBK, at most 8 characters
  std::string Name;  // GBK
  uint32_t WishColour = 0xF800;
  uint32_t NameColour = 0xFFE0;
  uint32_t StartTick = 0;
  uint32_t HoldStart = 0;
  uint32_t HoldTime = 10000;
  uint32_t LifeTime = 60000;
  uint32_t FrameTick = 0;
  uint32_t FrameTime = 160;
};

class Tqe_AirLightManager {
 public:
  static constexpr int32_t kSlots = 2000;
  static constexpr int32_t kMaxCount = 1999;

  Tqe_AirLightManager() = default;
  Tqe_AirLightManager(const Tqe_AirLightManager&) = delete;
  Tqe_AirLightManager& operator=(const Tqe_AirLightManager&) = delete;

  // A new lantern of the item Kind (40497, 40498, 40499) in the first empty
  // slot of 0..Count; slot 0 is replaced when all are taken.
  void AddLantern(const std::string& Name, uint16_t Kind, const std::string& Wish, int32_t X, int32_t Y,
                  uint32_t StartTick, uint16_t MapId);
  // Steps every lantern once (a drawn frame), draws those on the own man's
  // map while the option is on, and frees the ended ones.
  void Update(int32_t ViewLeft, int32_t ViewTop);
  // The shadows of the lanterns on the own man's map.
  void DrawGround(int32_t ViewLeft, int32_t ViewTop);
  // The wishes and names of the living lanterns on the own man's map, at
  // their places of the last Update.
  void DrawTexts();

  // Frees every lantern; Count 0.
  void Clear();

  // Passes and searches cover slots 0..Count.
  int32_t Count() const { return FCount; }
  const Tqe_AirLight* LanternAt(int32_t Slot) const {
    return Slot >= 0 && Slot < kSlots ? FSlots[static_cast<size_t>(Slot)].get() : nullptr;
  }
  Tqe_AirLight* LanternAt(int32_t Slot) {
    return Slot >= 0 && Slot < kSlots ? FSlots[static_cast<size_t>(Slot)].get() : nullptr;
  }

 private:
  void StepLantern(Tqe_AirLight& L, int32_t ViewLeft, int32_t ViewTop, bool Drawn);

  int32_t FCount = 0;
  std::array<std::unique_ptr<Tqe_AirLight>, kSlots> FSlots;
};

// One lantern or shadow sprite handed to the compositor, and the probe that
// lets diagnostics and tests watch it (texts go through ManTextProbe).
struct TLanternSpriteDraw {
  int32_t X = 0, Y = 0;  // screen point
  int32_t Sprite = 0;
  uint8_t Frame = 0, Direction = 0, Action = 1;
  bool Small = false;  // three-quarter size
};
extern std::function<void(const TLanternSpriteDraw&)> LanternSpriteProbe;

// The sky lanterns; none outside the game stage.
inline Tqe_AirLightManager* vr_AirLightManager = nullptr;

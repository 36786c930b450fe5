#pragma once
// The wish lamps of the wish event and their handler.
//
// Placeholder: the lamps' positions, the event-running flag and the lamps
// shown (not owned), which the handler's Draw queues on the map's draw list
// without a view test; the lamps draw nothing yet.
// TODO(professions): the wish lamps, their wishes and pictures.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "world/scene/map_ctrl.h"

class Ttolv_WishLight {
 public:
  int32_t FX = 0, FY = 0;
  // Draws the lamp at the view origin (VX, VY) and tests the mouse.
  void HoverTest(int32_t /*VX*/, int32_t /*VY*/) {}
  // The author caption under the lamp.
  void DrawAuthor() {}
  // The wish written on the lamp and who wrote it (GBK); FHasWish 1 once written.
  std::string FAuthor, FWish;
  uint8_t FHasWish = 0;
};

class Ttolv_WhishLightHandler {
 public:
  static constexpr int32_t kLampCount = 36;
  // The event's handler with its 36 empty lamps (owned, shown through FLamps).
  static Ttolv_WhishLightHandler* Create() {
    auto* h = new Ttolv_WhishLightHandler();
    h->FOwnLamps = std::make_unique<std::array<Ttolv_WishLight, kLampCount>>();
    for (Ttolv_WishLight& l : *h->FOwnLamps) h->FLamps.push_back(&l);
    return h;
  }
  // Lamp 1..36; nullptr for another number or a handler without its lamps.
  Ttolv_WishLight* Lamp(int32_t N) {
    if (!FOwnLamps || N < 1 || N > kLampCount) return nullptr;
    return &(*FOwnLamps)[static_cast<size_t>(N - 1)];
  }
  std::unique_ptr<std::array<Ttolv_WishLight, kLampCount>> FOwnLamps;
  // The lamp at which the player writes, and whether he wished today.
  uint8_t FWishLamp = 0;
  uint8_t FWishedToday = 0;
  uint8_t FEventRunning = 0;
  std::vector<Ttolv_WishLight*> FLamps;
  // Queues the lamps in view.
  void Draw(int32_t /*ViewX*/, int32_t /*ViewY*/) {
    if (!vr_MapCtrl) return;
    for (Ttolv_WishLight* l : FLamps)
      if (l) vr_MapCtrl->AddToDrawList(l, 0, l->FX, l->FY);
  }
};

// The wish lamps; none outside the event.
inline Ttolv_WhishLightHandler* vr_WishLightHandler = nullptr;

// Frees the wish lamps and their handler and empties the global.
inline void ReleaseWishLights() {
  delete vr_WishLightHandler;
  vr_WishLightHandler = nullptr;
}

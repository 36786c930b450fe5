// The passes over the frame's draw list that lie above every body: effects,
// speech, marks and name plates, then the firework shows and the wedding.
#include <cstdint>

#include "app/game_set.h"
#include "features/transport/cart_manager.h"
#include "world/people/man.h"
#include "world/scene/map_ctrl.h"

namespace map_overlay_detail {

Tvr_Man* OverlayManOf(const TDrawEntry& E) {
  return E.Class == TDrawClass::Man ? static_cast<Tvr_Man*>(E.Obj) : nullptr;
}

}  // namespace map_overlay_detail

void Tvr_MapCtrl::DrawOverlays() {
  using map_overlay_detail::OverlayManOf;
  const int32_t vx = FViewX, vy = FViewY;
  // TODO(people on the map): the children's, creatures', NPCs', pets',
  // followers' and item NPCs' overlays, and the Ctrl pass of NPC names and
  // ground items.
  for (int32_t i = 0; i < FDrawCount; ++i)
    if (Tvr_Man* man = OverlayManOf(DrawEntry(i))) man->DrawActivityIcon(vx, vy);
  for (int32_t i = 0; i < FDrawCount; ++i)
    if (Tvr_Man* man = OverlayManOf(DrawEntry(i))) man->DrawSpeech(vx, vy);
  for (int32_t i = 0; i < FDrawCount; ++i)
    if (Tvr_Man* man = OverlayManOf(DrawEntry(i))) man->DrawOverlays(vx, vy);
  if (vr_GameSet && vr_GameSet->Special(TSpecialOption::ShowNames) != 0) {
    const bool ownRides = vr_CartManager && vr_CartManager->FRiding;
    for (int32_t i = 0; i < FDrawCount; ++i) {
      Tvr_Man* man = OverlayManOf(DrawEntry(i));
      if (!man) continue;
      if (ownRides)
        man->DrawCartCaptions(vx, vy);
      else if (man->FPublicCart == 0 && man->FBoat == 0 && man->FMode != 14)
        man->DrawCaptions(vx, vy);
    }
  }
  ShowLaunchStep();
  if (FShowActive) DrawFireworks();
  // TODO(own character, activities): the sky lanterns' top layer and the
  // thrown gifts.
  WeddingOverlayStep();
}

void Tvr_MapCtrl::DrawCaptions() {
  // The hit marks lie above the name plates.
  for (int32_t i = 0; i < FDrawCount; ++i)
    if (Tvr_Man* man = map_overlay_detail::OverlayManOf(DrawEntry(i))) man->DrawHitMark(FViewX, FViewY);
}

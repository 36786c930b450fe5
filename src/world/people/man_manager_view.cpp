// The man table's passes into the map view's draw list: the men in view with
// their followers and animals, the passengers of the own public vehicle and
// the crew of the own ship. They test map and box before anything else and
// allocate nothing.
#include <cstdint>

#include "features/sea/boat_manager.h"
#include "features/sea/ctrl_boat.h"
#include "features/transport/cart_manager.h"
#include "windows/control/command_form.h"
#include "windows/items/choice_master.h"
#include "world/own/child_manager.h"
#include "world/own/qe_pet.h"
#include "world/own/role.h"
#include "world/people/car.h"
#include "world/people/horse.h"
#include "world/people/man_manager.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

namespace man_view_detail {

struct TViewBox {
  int64_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  // Left and top edges belong to the box, right and bottom do not: in a box from 0 to 800, X = 799
  // is held and X = 800 is not. The 64-bit fields keep a view position near the int32 limits from
  // overflowing when the margins are added.
  bool Holds(int64_t X, int64_t Y) const { return Left <= X && X < Right && Top <= Y && Y < Bottom; }
};

// The box of scene kind 0, else of kinds 1, 6 and 8.
TViewBox ManViewBox(bool TileMap, int32_t ViewX, int32_t ViewY) {
  // With the view at (100, 200) this box spans X 55 to 945 and Y 200 to 830, the other one X 40 to
  // 960 and Y 200 to 860. Neither has a margin above the view.
  if (TileMap) return {int64_t{ViewX} - 45, ViewY, int64_t{ViewX} + 845, int64_t{ViewY} + 630};
  return {int64_t{ViewX} - 60, ViewY, int64_t{ViewX} + 860, int64_t{ViewY} + 660};
}

void QueueManFollower(const Tvr_Car* Car) {
  // Relies on the caller having tested vr_MapCtrl. The follower goes in at its own position with
  // no box test, so it is queued whenever its man is.
  if (Car) vr_MapCtrl->AddToDrawList(const_cast<Tvr_Car*>(Car), 0, Car->FX, Car->FY);
}

}  // namespace man_view_detail

// Changes only the sort key; the man's own position is left alone. Without bit 2 of FMarks the key
// is the plain position. With it, Y = 500 gives 470 while the heart is shown with a lift of 4, and
// 512 with a lift of 12.
void Tvr_ManManager::DepthPoint(const Tvr_Man& Man, int32_t X, int32_t Y, int32_t& KeyX, int32_t& KeyY) {
  KeyX = X;
  KeyY = Y;
  if ((Man.FMarks & 2) == 0) return;
  if (Man.FHeartShown == 1 && Man.FHeartLift < 10)
    KeyY = Y - 30;
  else
    KeyY = Y + Man.FHeartLift;
}

void Tvr_ManManager::QueueVisibleMen(int32_t ViewX, int32_t ViewY) {
  using namespace man_view_detail;
  // The own man is required because his map decides which men count as present.
  if (!vr_MapCtrl || !MyRole) return;
  const uint8_t kind = vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0;
  const bool tileMap = kind == 0;
  const TViewBox box = ManViewBox(tileMap, ViewX, ViewY);
  const uint16_t ownMap = MyRole->NowMap;
  // The master is greeted once, when he comes near the own man.
  const bool greetPending = vr_CommandForm && vr_CommandForm->FNearEmoteDone == 0 && vr_Role1;
  for (int32_t slot = 0; slot < FTop; ++slot) {
    Tvr_Man* man = FSlots[static_cast<size_t>(slot)].get();
    if (!man || man->NowMap != ownMap || !box.Holds(man->GetX(), man->GetY()) || !man->FVisible) continue;
    // A guest on a boat other than the one bearing his own id is skipped here, and his followers,
    // pet and horse with him, since they are queued further down.
    if (man->FBoatGuest && man->FBoat != man->FId) continue;
    int32_t keyX = 0, keyY = 0;
    DepthPoint(*man, man->GetX(), man->GetY(), keyX, keyY);
    vr_MapCtrl->AddToDrawList(man, 0, keyX, keyY);
    // The id 0 test keeps a man without an id from matching an unset master id of 0.
    if (greetPending && man != MyRole && man->FId != 0 && man->FId == vr_Role1->FMasterId) GreetMaster(*man);
    QueueManFollower(man->FCart.get());
    QueueManFollower(man->FMercenary.get());
    QueueManFollower(man->FMaster.get());
    QueueManFollower(man->FMaster2.get());
    // Pet and horse depend on their man passing the tests above; their own positions are not
    // checked against the box.
    if (man->FPet) vr_MapCtrl->AddToDrawList(man->FPet.get(), 0, man->FPet->FX, man->FPet->FY);
    if (man->FHorse) {
      // A ridden horse sorts just before its rider.
      if (man->FRiding)
        vr_MapCtrl->AddToDrawList(man->FHorse.get(), 0, man->GetX() - 1, man->GetY());
      else
        vr_MapCtrl->AddToDrawList(man->FHorse.get(), 0, man->FHorse->FX, man->FHorse->FY);
    }
  }
}

void Tvr_ManManager::QueueVehiclePassengers(int32_t ViewX, int32_t ViewY) {
  using namespace man_view_detail;
  if (!vr_MapCtrl || !vr_CartManager || !vr_Role1) return;
  const int32_t vehicle = vr_Role1->FGetOnCartID;
  const int32_t cart = vr_CartManager->IndexOfCart(vehicle);
  // A negative index means the own man's vehicle is not in the cart table, so there are no seats
  // to ask about.
  if (cart < 0) return;
  // Small vehicles are drawn in their own window picture, not in the view.
  const TViewBox box = vehicle <= 500 ? TViewBox{0, 0, 800, 540} : ManViewBox(false, ViewX, ViewY);
  // Seats are numbered from 1, and an occupant id of 0 marks an empty one.
  for (int32_t seat = 1; seat <= 20; ++seat) {
    const int32_t id = vr_CartManager->SeatOccupant(cart, seat);
    Tvr_Man* man = id != 0 ? ManAt(IndexOfId(id)) : nullptr;
    if (!man) continue;
    // A visible man outside the box is not queued himself, yet control still reaches his child
    // below; an invisible man inside the box skips both.
    if (box.Holds(man->GetX(), man->GetY())) {
      if (!man->FVisible) continue;
      vr_MapCtrl->AddToDrawList(man, 0, man->GetX(), man->GetY());
    }
    // The id is compared with the limit before the offset is added, because the sum could
    // otherwise overflow int32.
    if (man->FHasChild && vr_ChildManager && man->FId <= INT32_MAX - Tvr_Man::kChildIdOffset) {
      const int32_t childId = man->FId + Tvr_Man::kChildIdOffset;
      const TMarn_ChildMan* child = vr_ChildManager->ChildAt(vr_ChildManager->IndexOfChild(childId));
      // The child is queued at its own position, without a box test.
      if (child) vr_MapCtrl->AddToDrawList(const_cast<TMarn_ChildMan*>(child), 0, child->FX, child->FY);
    }
  }
}

void Tvr_ManManager::QueueShipCrew(int32_t ViewX, int32_t ViewY) {
  using namespace man_view_detail;
  if (!vr_MapCtrl || !vr_BoatManager || !vr_CtrlBoat || !vr_Role1) return;
  if (vr_BoatManager->IndexOfBoat(vr_Role1->FShip) < 0) return;
  const TViewBox box = ManViewBox(false, ViewX, ViewY);
  for (int32_t id : vr_CtrlBoat->FCrewIds) {
    Tvr_Man* man = id != 0 ? ManAt(IndexOfId(id)) : nullptr;
    // At sea the box is tested against the sea position, and the same pair feeds the sort key, so
    // the two must stay together.
    if (!man || !box.Holds(man->FSeaX, man->FSeaY) || !man->FVisible) continue;
    int32_t keyX = 0, keyY = 0;
    DepthPoint(*man, man->FSeaX, man->FSeaY, keyX, keyY);
    vr_MapCtrl->AddToDrawList(man, 0, keyX, keyY);
    // Reached only for crew who were queued; the child is left to the child manager instead of
    // being added here.
    if (man->FHasChild && vr_ChildManager) vr_ChildManager->ChildOfManAtSea(man->FId);
  }
}

// Obj is only compared as an address and never read, so a pointer to an object of another type may
// be passed and gives null. The man keeps ownership of the pet returned.
Tqe_Pet* Tvr_ManManager::AsPet(const void* Obj) const {
  if (!Obj) return nullptr;
  for (int32_t slot = 0; slot < FTop; ++slot) {
    const Tvr_Man* man = FSlots[static_cast<size_t>(slot)].get();
    if (man && man->FPet && man->FPet.get() == Obj) return man->FPet.get();
  }
  return nullptr;
}

// Returns the table's own typed pointer instead of casting Obj. The null test comes first because
// a null Obj would otherwise match an empty slot.
Tvr_Man* Tvr_ManManager::AsMan(const void* Obj) const {
  if (!Obj) return nullptr;
  for (int32_t slot = 0; slot < FTop; ++slot)
    if (Tvr_Man* man = FSlots[static_cast<size_t>(slot)].get(); man == Obj) return man;
  return nullptr;
}

Tvr_Car* Tvr_ManManager::AsFollower(const void* Obj) const {
  if (!Obj) return nullptr;
  for (int32_t slot = 0; slot < FTop; ++slot) {
    const Tvr_Man* man = FSlots[static_cast<size_t>(slot)].get();
    if (!man) continue;
    // Only the cart and the mercenary are recognised; FMaster and FMaster2 give null although
    // QueueVisibleMen queues them too.
    for (Tvr_Car* car : {man->FCart.get(), man->FMercenary.get()})
      if (car && car == Obj) return car;
  }
  return nullptr;
}

// Finds the horse whether it is ridden or not, since the match is by address and the position it
// was queued at plays no part.
Tvr_Horse* Tvr_ManManager::AsHorse(const void* Obj) const {
  if (!Obj) return nullptr;
  for (int32_t slot = 0; slot < FTop; ++slot) {
    const Tvr_Man* man = FSlots[static_cast<size_t>(slot)].get();
    if (man && man->FHorse && man->FHorse.get() == Obj) return man->FHorse.get();
  }
  return nullptr;
}

/*
 * Lets the own character board, leave or look into a vehicle by feeding messages to the cart
 * manager instead of setting fields. Each action creates a RidingSurroundings, which supplies
 * whichever globals the world lacks, asks it for the vehicle, and then sends the message. When the
 * action ends, its destructor takes the borrowed globals away, so the lasting effect is the one on
 * vr_Role1.
 */
#include "support/cart_riding.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "features/sea/boat_menu_temp.h"
#include "features/transport/cart.h"
#include "features/transport/cart_manager.h"
#include "support/cart_fixtures.h"
#include "ui/menu_handler.h"
#include "windows/control/control_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"

namespace vdtest {
namespace {

// The cart manager and the man table the message needs, made for it when the
// world has none and taken away again afterwards.
class RidingSurroundings {
 public:
  RidingSurroundings() {
    if (!vr_Role1) throw std::logic_error("riding a public vehicle needs an installed own character");
    if (!vr_CartManager) {
      carts_ = std::make_unique<TMarn_CartManager>();
      vr_CartManager = carts_.get();
    }
    if (!vr_Mans) {
      men_ = std::make_unique<Tvr_ManManager>();
      // The man takes the role's id so that a message naming OwnId reaches the own man; a role
      // without an id gets 1.
      const int32_t id = vr_Role1->FMyId != 0 ? vr_Role1->FMyId : 1;
      men_->MyRole = men_->ManAt(men_->AddMan(id));
      vr_Mans = men_.get();
    }
    if (!vr_Mans->MyRole) throw std::logic_error("riding a public vehicle needs the own man in the man table");
    // The server names the own man by his id: a world whose own man has none
    // lends him one for the message.
    if (vr_Mans->MyRole->FId == 0) {
      lentId_ = true;
      vr_Mans->MyRole->FId = kLentId;
    }
    // Both values have to be read before a message is sent, because boarding may open the bar, and
    // the destructor compares against them.
    barBefore_ = vr_BoatMenuTemp;
    controlShown_ = vr_ControlForm && vr_ControlForm->Visible;
  }
  // Runs before the members are freed, so the globals are cleared while carts_ and men_ still
  // exist. The lent id goes back first, as that needs vr_Mans. A bar is closed only when there was
  // none at the start, and it is unregistered before the delete so that the menu handler keeps no
  // pointer to it.
  ~RidingSurroundings() {
    if (lentId_ && vr_Mans && vr_Mans->MyRole) vr_Mans->MyRole->FId = 0;
    if (vr_BoatMenuTemp && !barBefore_) {
      TMarn_BoatMenuTemp* bar = vr_BoatMenuTemp;
      if (MenuHandler && MenuHandler->IsRegistered(bar)) MenuHandler->UnregisterForm(bar);
      delete bar;
      if (MenuHandler && vr_ControlForm) MenuHandler->SetFormVisible(vr_ControlForm, controlShown_);
    }
    if (men_) vr_Mans = nullptr;
    if (carts_) vr_CartManager = nullptr;
  }
  RidingSurroundings(const RidingSurroundings&) = delete;
  RidingSurroundings& operator=(const RidingSurroundings&) = delete;

  int32_t OwnId() const { return vr_Mans->MyRole->FId; }

  // The vehicle on the map: 185/1 when the manager does not hold it yet.
  TMarn_Cart& Vehicle(int32_t VehicleId) {
    // The upper limit makes the cast to 16 bits lossless: 65637 would otherwise turn into vehicle
    // 101.
    if (VehicleId < 100 || VehicleId > 0xFFFF) throw std::logic_error("no public vehicle " + std::to_string(VehicleId));
    const auto id = static_cast<uint16_t>(VehicleId);
    if (vr_CartManager->IndexOfCart(id) < 0) vr_CartManager->OnCartMessage(CartStandingPayload({{id, 1, {}}}));
    // The index is looked up again because the vehicle may have been added by the message just
    // sent.
    return *vr_CartManager->CartAt(vr_CartManager->IndexOfCart(id));
  }

 private:
  std::unique_ptr<TMarn_CartManager> carts_;
  std::unique_ptr<Tvr_ManManager> men_;
  static constexpr int32_t kLentId = 987654;
  TMarn_BoatMenuTemp* barBefore_ = nullptr;
  bool controlShown_ = false;
  bool lentId_ = false;
};

}  // namespace

void BoardPublicVehicle(int32_t VehicleId) {
  RidingSurroundings s;
  TMarn_Cart& cart = s.Vehicle(VehicleId);
  // The first seat nobody else holds.
  uint8_t seat = 1;
  while (seat < TMarn_Cart::kSeats && cart.Seat(seat) != 0 && cart.Seat(seat) != s.OwnId()) ++seat;
  // With seats 1 and 2 held by others, seat 3 is sent. A seat the own man already holds counts as
  // free, so boarding twice does not push him along.
  vr_CartManager->OnCartMessage(CartBoardingPayload(static_cast<uint16_t>(VehicleId), {{s.OwnId(), seat}}));
}

void LeavePublicVehicle(int32_t VehicleId) {
  RidingSurroundings s;
  // Called for its side effect: the manager must hold the vehicle before the drop message names
  // it.
  s.Vehicle(VehicleId);
  vr_CartManager->OnCartMessage(CartDropPayload(static_cast<uint16_t>(VehicleId), {s.OwnId()}));
}

void RidePublicVehicle(int32_t VehicleId) {
  // With 0 and nothing ridden, or no own character at all, nothing happens and nothing is thrown.
  if (VehicleId != 0)
    BoardPublicVehicle(VehicleId);
  else if (vr_Role1 && vr_Role1->FGetOnCartID != 0)
    LeavePublicVehicle(vr_Role1->FGetOnCartID);
}

void LookInsidePublicVehicle(int32_t VehicleId) {
  // Boarding uses surroundings of its own that are gone before s is made. If the manager was made
  // just for it, s starts with a new one and Vehicle stands the vehicle there again.
  if (vr_Role1 == nullptr || vr_Role1->FGetOnCartID != VehicleId) BoardPublicVehicle(VehicleId);
  RidingSurroundings s;
  TMarn_Cart& cart = s.Vehicle(VehicleId);
  if (cart.FMoving == 0 || cart.FAtStation != 0)
    vr_CartManager->OnCartMessage(CartDeparturePayload(static_cast<uint16_t>(VehicleId), cart.FStation));
  cart.HandleClick();
  if (vr_CartManager->FInsideView == 0)
    throw std::logic_error("the click on public vehicle " + std::to_string(VehicleId) +
                           " showed no inside view (is the own man within 500 pixels of it?)");
}

}  // namespace vdtest

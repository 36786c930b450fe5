#pragma once
// The public carts and boats of the transport routes.
//
// Placeholder: the riding flag and the few operations the stage controller's
// cart buttons use; the vehicles shown (FShownCarts, not owned), which the
// map view queues without a view test.
// TODO(transport): carts, stations, timetables and tickets.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TMarn_Cart;

class TMarn_CartManager {
 public:
  // True while the own character rides a cart.
  bool FRiding = false;
  // Queues the public vehicles in view on the map's draw list.
  void QueueVisible(int32_t ViewX, int32_t ViewY);
  std::vector<TMarn_Cart*> FShownCarts;
  // Ids of the carts on the current map, by index.
  std::vector<int32_t> FCartIds;
  // The ride view kind last set (placeholder record of SetRideView).
  int32_t FRideView = 0;
  // How often the own cart was centred and an alighting was asked for.
  int32_t FCenterCount = 0;
  int32_t FAlightAsks = 0;

  // Index of the cart with that id, -1 when absent.
  int32_t IndexOfCart(int32_t CartId) const {
    for (size_t i = 0; i < FCartIds.size(); ++i)
      if (FCartIds[i] == CartId) return static_cast<int32_t>(i);
    return -1;
  }
  // The vehicle in Slot (a slot of FCartIds); nullptr outside them or when
  // none is kept there. Placeholder: FCarts, parallel to FCartIds, not owned.
  TMarn_Cart* CartAt(int32_t Slot) const {
    return Slot >= 0 && static_cast<size_t>(Slot) < FCarts.size() ? FCarts[static_cast<size_t>(Slot)] : nullptr;
  }
  std::vector<TMarn_Cart*> FCarts;
  // Asks the server to let the own character off at the next station.
  void AskAlight() { ++FAlightAsks; }
  // The carts' and boats' messages (185, sub-codes 0..11, the sub-code
  // first). Placeholder: kept.
  void OnCartMessage(const std::string& Payload) { FCartMessages.push_back(Payload); }
  std::vector<std::string> FCartMessages;
  void CenterOnOwnCart() { ++FCenterCount; }
  void SetRideView(int32_t Kind) { FRideView = Kind; }
  // The ids of the other passengers of the own vehicle who are on the map
  // (the nearby chat goes to them while riding). Placeholder: FPassengers.
  const std::vector<int32_t>& PassengerList() const { return FPassengers; }
  std::vector<int32_t> FPassengers;

  // The per-frame movement of the vehicles the scene's update runs; placeholder: counted.
  void Update() { ++FUpdates; }
  int32_t FUpdates = 0;
  // The man in seat 1..20 of the vehicle in Slot; 0 when the seat is free or
  // the slot or seat does not exist. Placeholder: FSeats, by cart index.
  int32_t SeatOccupant(int32_t Slot, int32_t Seat) const {
    if (Slot < 0 || static_cast<size_t>(Slot) >= FSeats.size() || Seat < 1 || Seat > 20) return 0;
    return FSeats[static_cast<size_t>(Slot)][static_cast<size_t>(Seat - 1)];
  }
  std::vector<std::array<int32_t, 20>> FSeats;
  // Where the public vehicle the own character rides is, in map pixels (the
  // world map marks him there). Placeholder: set by whoever moves the cart.
  int32_t FOwnVehicleX = 0, FOwnVehicleY = 0;
  // Frees the vehicles of the map (a change of map); counted.
  void Clear() { ++FClears; }
  int32_t FClears = 0;
};

// The cart manager; none outside the game stage.
extern TMarn_CartManager* vr_CartManager;

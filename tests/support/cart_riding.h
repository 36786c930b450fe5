#pragma once
// The own character boards or leaves a public vehicle the way the server has
// it happen: message 185 to the cart manager, sub-code 1 to stand the
// vehicle on the map when the manager does not hold it, then sub-code 4 (the
// own man takes seat 1) or 5 (he gets off). The manager's riding path sets
// the own character's vehicle (vr_Role1, which must be installed).
//
// Worlds without a cart manager or a man table get them for the message
// only, and an own man without an id borrows one: afterwards the globals are
// as before and only the own character's vehicle tells the ride, as in a
// world that does not draw vehicles. A ferry
// bar opened by the boarding is closed again when the world had none.
//
//   vdtest::BoardPublicVehicle(101);  // line 1, run 1 (lines 5 and 6: ferries)
//   vdtest::LeavePublicVehicle(101);
//   vdtest::RidePublicVehicle(row.cart);  // tables: 0 gets off whatever is ridden
//   vdtest::LookInsidePublicVehicle(101);  // the inside view of the ridden vehicle
#include <cstdint>

namespace vdtest {

void BoardPublicVehicle(int32_t VehicleId);
void LeavePublicVehicle(int32_t VehicleId);
// Boards VehicleId; 0 leaves the vehicle the own character rides, if any.
void RidePublicVehicle(int32_t VehicleId);
// The own character looks at the inside of VehicleId as a click on the own
// vehicle on its way shows it: he boards it first when he does not ride it,
// a standing vehicle is sent off (sub-code 3), then the click. The own man
// must stand within 500 pixels of the vehicle (the click's reach).
void LookInsidePublicVehicle(int32_t VehicleId);

}  // namespace vdtest

// The man table's draw-list passes: view boxes, depth points, followers and
// horses, the greeting near the own man, public vehicles and the ship crew.
#include <gtest/gtest.h>

#include <vector>

#include "features/sea/boat_manager.h"
#include "features/sea/ctrl_boat.h"
#include "features/transport/cart.h"
#include "features/transport/cart_manager.h"
#include "support/allocation_probe.h"
#include "support/cart_riding.h"
#include "support/own_value_messages.h"
#include "support/people_world.h"
#include "windows/control/command_form.h"
#include "world/people/horse.h"

namespace {

// The objects of the draw list in depth order.
std::vector<const void*> Queued(const Tvr_MapCtrl& cam) {
  std::vector<const void*> out;
  for (int32_t i = 0; i < cam.FDrawCount; ++i) out.push_back(cam.DrawEntry(i).Obj);
  return out;
}

// Compares addresses only, so it serves men, horses and children alike; the scan stops at
// FDrawCount, the part of the list in use.
bool IsQueued(const Tvr_MapCtrl& cam, const void* obj) {
  for (int32_t i = 0; i < cam.FDrawCount; ++i)
    if (cam.DrawEntry(i).Obj == obj) return true;
  return false;
}

// The box is measured from the view origin and both ends count as inside. Kind 0 takes x offsets
// -45 to 844 and y offsets 0 to 629. Kinds 1, 6 and 8 share a wider box, with x offsets -60 to 859
// and y offsets up to 659. Each limit is probed on the last pixel inside and the first outside.
TEST(ManView, ViewBoxEdgesBySceneKind) {
  struct Case {
    uint8_t kind;
    int32_t x, y;
    bool queued;
  };
  // View origin (1000, 2000).
  const Case cases[] = {
      {0, 1000 - 45, 2000, true},   {0, 1000 - 46, 2000, false},  {0, 1000 + 844, 2000, true},
      {0, 1000 + 845, 2000, false}, {0, 1200, 1999, false},       {0, 1200, 2000 + 629, true},
      {0, 1200, 2000 + 630, false}, {1, 1000 - 60, 2100, true},   {1, 1000 - 61, 2100, false},
      {6, 1000 + 859, 2100, true},  {8, 1000 + 860, 2100, false}, {8, 1200, 2000 + 659, true},
      {1, 1200, 2000 + 660, false},
  };
  for (const Case& c : cases) {
    // A new world for each row keeps the man of the previous row from being found in the list.
    vdtest::PeopleWorld w;
    w.AddOwnMan(1).NowMap = 1000;
    w.men.MyRole->SetX(-5000);  // the own man stays out of view
    w.scene.FSceneKind = c.kind;
    Tvr_Man& man = w.AddManAt(2, c.x, c.y);
    Tvr_MapCtrl& cam = w.Camera();
    cam.ClearDrawList();
    w.men.QueueVisibleMen(1000, 2000);
    EXPECT_EQ(IsQueued(cam, &man), c.queued) << int(c.kind) << " " << c.x << "," << c.y;
  }
}

// Everyone created here stands at (100, 100), inside the box, so a man can be dropped only for his
// map, his FVisible or his boat. The guest flag alone does not drop him: man 4 with FBoat 9 goes,
// man 5 with FBoat 5, his own id, stays.
TEST(ManView, OnlyVisibleMenOfTheOwnMapAndNotGuestsOfAnotherShip) {
  vdtest::PeopleWorld w;
  w.AddOwnMan(1).NowMap = 1000;
  Tvr_Man& other = w.AddManAt(2, 100, 100, 1001);
  Tvr_Man& hidden = w.AddManAt(3, 100, 100);
  hidden.FVisible = 0;
  Tvr_Man& guest = w.AddManAt(4, 100, 100);
  guest.FBoatGuest = 1;
  guest.FBoat = 9;
  Tvr_Man& owner = w.AddManAt(5, 100, 100);
  owner.FBoatGuest = 1;
  owner.FBoat = 5;
  Tvr_MapCtrl& cam = w.Camera();
  cam.ClearDrawList();
  w.men.QueueVisibleMen(0, 0);
  EXPECT_TRUE(IsQueued(cam, w.men.MyRole));
  EXPECT_FALSE(IsQueued(cam, &other));
  EXPECT_FALSE(IsQueued(cam, &hidden));
  EXPECT_FALSE(IsQueued(cam, &guest));
  EXPECT_TRUE(IsQueued(cam, &owner));
}

// DepthPoint takes the man and his point directly, so no world is needed. X passes through
// unchanged; only Y depends on the marks and the lift.
TEST(ManView, HeartRideLiftsTheDepthPoint) {
  struct Case {
    uint8_t marks, shown, lift;
    int32_t keyY;
  };
  // With marks 2 and nothing shown the lift is added to Y: 300 + 5 = 305. With the heart shown the
  // result jumps between lifts 9 and 10: 9 gives 270, well above the man, while 10 is simply added
  // again and gives 310.
  const Case cases[] = {{0, 1, 0, 300}, {2, 1, 9, 270}, {2, 1, 10, 310}, {2, 0, 5, 305}};
  for (const Case& c : cases) {
    Tvr_Man man;
    man.FMarks = c.marks;
    man.FHeartShown = c.shown;
    man.FHeartLift = c.lift;
    int32_t kx = 0, ky = 0;
    Tvr_ManManager::DepthPoint(man, 100, 300, kx, ky);
    EXPECT_EQ(kx, 100);
    EXPECT_EQ(ky, c.keyY) << int(c.marks) << " " << int(c.shown) << " " << int(c.lift);
  }
}

// A ridden horse has to be drawn before the man on it although both share the point (300, 300), so
// Y alone cannot settle their order. A horse that is not ridden is sorted by its own point: 310
// puts it after its owner at 300.
TEST(ManView, RiddenHorseComesOutJustBeforeItsRider) {
  vdtest::PeopleWorld w;
  w.AddOwnMan(1).NowMap = 1000;
  // Moves the own man out of the box, which leaves exactly two men and two horses to count.
  w.men.MyRole->SetX(-5000);
  Tvr_Man& rider = w.AddManAt(2, 300, 300);
  rider.Mount(0);
  rider.FRiding = 1;
  rider.FHorse->FX = 300;
  rider.FHorse->FY = 300;
  Tvr_Man& walker = w.AddManAt(3, 400, 300);
  walker.Mount(1);
  walker.FHorse->FX = 350;
  walker.FHorse->FY = 310;
  Tvr_MapCtrl& cam = w.Camera();
  cam.ClearDrawList();
  w.men.QueueVisibleMen(0, 0);
  const std::vector<const void*> order = Queued(cam);
  // Fatal on purpose, because the checks below index the first four entries.
  ASSERT_EQ(order.size(), 4u);
  EXPECT_EQ(order[0], rider.FHorse.get());
  EXPECT_EQ(order[1], &rider);
  EXPECT_EQ(order[2], &walker);
  EXPECT_EQ(order[3], walker.FHorse.get());
}

// QueueVisibleMen also triggers the greeting. It needs both the id received in attribute 66 and
// closeness to the own man: man 6 is only 100 pixels away but has the wrong id, and man 7 has the
// right id but starts one pixel too far, at 131.
TEST(ManView, TheMasterNearTheOwnManIsGreeted) {
  vdtest::PeopleWorld w;
  Tvr_Man& own = w.AddOwnMan(1);
  own.NowMap = 1000;
  own.SetX(400);
  own.SetY(400);
  Tvr_CommandForm form;
  vr_CommandForm = &form;
  {
    vdtest::ScopedMessageStage stage;
    vdtest::ReceiveAttribute(66, 7);  // the master
  }
  w.AddManAt(6, 500, 400);        // near, not the master
  w.AddManAt(7, 400 + 131, 400);  // the master, just outside the box
  w.Camera();
  w.men.QueueVisibleMen(0, 0);
  EXPECT_EQ(form.FNearEmoteDone, 0);
  // At exactly 130 pixels the master counts as near, so the same pass now sets FNearEmoteDone.
  w.men.ManAt(w.men.IndexOfId(7))->SetX(400 + 130);
  w.men.QueueVisibleMen(0, 0);
  EXPECT_EQ(form.FNearEmoteDone, 1);
  // The form is a local, so the global pointer is cleared before the form goes out of scope.
  vr_CommandForm = nullptr;
}

// For vehicles 300 and 500 the box is fixed and reaches x 799 and y 539, whatever the view origin.
// Vehicle 600 goes by the view instead: (5100, 5100) is 100 pixels inside the origin and is
// queued, while (100, 100) is not.
TEST(ManView, PassengersOfSmallVehiclesUseTheFixedBox) {
  struct Case {
    int32_t vehicle;
    int32_t x, y;
    bool queued;
  };
  // View origin (5000, 5000): the fixed box ignores it.
  const Case cases[] = {{300, 100, 100, true},    {300, 799, 539, true},  {300, 800, 100, false},
                        {300, 5100, 5100, false}, {500, 100, 540, false}, {600, 5100, 5100, true},
                        {600, 100, 100, false}};
  for (const Case& c : cases) {
    vdtest::PeopleWorld w;
    w.AddOwnMan(1);
    TMarn_CartManager carts;
    vr_CartManager = &carts;
    // Another cart takes a slot first, so the pass has to pick the boarded vehicle out of two.
    carts.TakeSlot(177);
    // Seats hold man ids. The passenger is found through his seat, which is why he can be placed
    // on map 999 below.
    carts.CartAt(carts.TakeSlot(c.vehicle))->Seat(5) = 2;
    vdtest::BoardPublicVehicle(c.vehicle);
    Tvr_Man& man = w.AddManAt(2, c.x, c.y, 999);
    Tvr_MapCtrl& cam = w.Camera();
    cam.ClearDrawList();
    w.men.QueueVehiclePassengers(5000, 5000);
    EXPECT_EQ(IsQueued(cam, &man), c.queued) << c.vehicle << " " << c.x << "," << c.y;
    vr_CartManager = nullptr;
  }
}

// The man at (2000, 2000) is past the fixed box and is dropped. His child is judged apart from him
// and must still be queued from its own point (10, 20).
TEST(ManView, PassengerChildIsQueuedEvenOutsideTheBox) {
  vdtest::PeopleWorld w;
  w.AddOwnMan(1);
  TMarn_CartManager carts;
  vr_CartManager = &carts;
  carts.CartAt(carts.TakeSlot(300))->Seat(1) = 2;
  vdtest::BoardPublicVehicle(300);
  Tvr_Man& man = w.AddManAt(2, 2000, 2000);
  man.FHasChild = 1;
  // A child is tied to its man by id: the man's id plus kChildIdOffset.
  TMarn_ChildMan* childPtr = w.children.ChildAt(w.children.AddChild(2 + Tvr_Man::kChildIdOffset));
  childPtr->FX = 10;
  childPtr->FY = 20;
  Tvr_MapCtrl& cam = w.Camera();
  cam.ClearDrawList();
  w.men.QueueVehiclePassengers(0, 0);
  EXPECT_FALSE(IsQueued(cam, &man));
  EXPECT_TRUE(IsQueued(cam, childPtr));
  vr_CartManager = nullptr;
}

// Crew members are placed by FSeaX and FSeaY, not by their map position. The sailor stands at
// (9999, 9999) on the map but at (300, 200) at sea, so he is queued; the other man is the reverse
// case, with a map point in view and sea X 2000, and is left out.
TEST(ManView, ShipCrewAtTheirSeaPositions) {
  vdtest::PeopleWorld w;
  w.AddOwnMan(1);
  w.role.FShip = 1;
  TMarn_BoatManager boats;
  TMarn_CtrlBoat ctrl;
  vr_BoatManager = &boats;
  vr_CtrlBoat = &ctrl;
  Tvr_Man& sailor = w.AddManAt(2, 9999, 9999);
  sailor.FSeaX = 300;
  sailor.FSeaY = 200;
  sailor.FHasChild = 1;
  TMarn_ChildMan* sailorChild = w.children.ChildAt(w.children.AddChild(2 + Tvr_Man::kChildIdOffset));
  sailorChild->FSeaX = 330;
  sailorChild->FSeaY = 210;
  Tvr_Man& far = w.AddManAt(3, 300, 200);
  far.FSeaX = 2000;
  // Crew ids are man ids; the zeros are empty places and add nothing to the list.
  ctrl.FCrewIds = {2, 3, 0, 0, 0, 0, 0};
  Tvr_MapCtrl& cam = w.Camera();
  cam.ClearDrawList();
  w.men.QueueShipCrew(0, 0);
  EXPECT_EQ(cam.FDrawCount, 0) << "no own ship in the ship world";
  // Ship 1 matches the role's FShip. The same call that queued nothing before now finds the own
  // ship and queues its crew.
  boats.AddShip(1, 1, 100, 100, 0, 0, "Own");
  w.men.QueueShipCrew(0, 0);
  ASSERT_EQ(cam.FDrawCount, 2) << "the sailor and his child";
  EXPECT_TRUE(IsQueued(cam, &sailor));
  EXPECT_TRUE(IsQueued(cam, sailorChild));
  // The order of the two is not at issue, so each is looked up by address and its KeyY compared
  // with its sea Y.
  for (int32_t i = 0; i < cam.FDrawCount; ++i) {
    if (cam.DrawEntry(i).Obj == &sailor) {
      EXPECT_EQ(cam.DrawEntry(i).KeyY, 200);
    }
    if (cam.DrawEntry(i).Obj == sailorChild) {
      EXPECT_EQ(cam.DrawEntry(i).KeyY, 210) << "the child's sea position";
    }
  }
  vr_BoatManager = nullptr;
  vr_CtrlBoat = nullptr;
}

// The pass runs over a crowded map without touching the heap. The first of the three rounds is
// measured too, so the list's storage has to be ready before it.
TEST(ManView, QueueingAllocatesNothing) {
  // Without a working probe a largest size of 0 would prove nothing, so the test is skipped rather
  // than passed.
  if (!vdtest::AllocationProbe::Available()) GTEST_SKIP() << "allocations are seen only in sanitized builds";
  vdtest::PeopleWorld w;
  w.AddOwnMan(1).NowMap = 1000;
  for (int32_t id = 2; id < 300; ++id) {
    // The farthest man stands at (598, 299), so all 298 are inside the view box.
    Tvr_Man& m = w.AddManAt(id, id * 2, id);
    if (id % 3 == 0) m.AttachCart(5);
  }
  Tvr_MapCtrl& cam = w.Camera();
  size_t largest = 0;
  {
    vdtest::AllocationProbe probe;
    for (int i = 0; i < 3; ++i) {
      cam.ClearDrawList();
      w.men.QueueVisibleMen(0, 0);
    }
    // Read while the probe still lives and kept for later, so that the checks themselves run
    // unmeasured.
    largest = probe.Largest();
  }
  EXPECT_EQ(largest, 0u);
  // 298 men and the own man give at most 299 entries; passing 300 needs the attached carts in the
  // list as well.
  EXPECT_GT(cam.FDrawCount, 300);
}

}  // namespace

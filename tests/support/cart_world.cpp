/*
 * Sets up the globals a cart manager works with, then makes the manager and publishes it as
 * vr_CartManager. Tests drive it through Send and read the outcome through Cart and TakeNotices.
 */
#include "support/cart_world.h"

#include <exception>

#include "base/data_root.h"
#include "ui/now_time.h"

namespace vdtest {

CartWorld::CartWorld(const CartLineOneGeometry& Geometry, bool Write) {
  savedRoot_ = DataRoot;
  DataRoot = dir.Path();
  if (Write) Geometry.WriteTo(dir.Path());
  MenuHandler = &menus;
  vr_ConfirmForm = &confirm;
  own = &w.AddOwnMan(kOwnId);
  own->NowMap = 1000;
  own->MoveTo(640, 400);
  w.Camera();
  carts = std::make_unique<TMarn_CartManager>();
  vr_CartManager = carts.get();
}

// The globals are cleared here, before the members they point to are destroyed. The manager goes
// first, while the people and menus still exist.
CartWorld::~CartWorld() {
  vr_CartManager = nullptr;
  carts.reset();
  vr_ConfirmForm = nullptr;
  MenuHandler = nullptr;
  DataRoot = savedRoot_;
}

void CartWorld::SetCalendar(int32_t C) {
  vr_GameTime = C;
  // Starting the tick at the present moment means no elapsed time is added to C.
  w.scene.FClockTick = vr_NowTime;
}

bool CartWorld::Send(const std::string& Payload) {
  try {
    carts->OnCartMessage(Payload);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

TMarn_Cart& CartWorld::Cart(int32_t VehicleId) {
  TMarn_Cart* cart = carts->CartAt(carts->IndexOfCart(VehicleId));
  if (!cart) throw std::runtime_error("no vehicle " + std::to_string(VehicleId));
  return *cart;
}

std::vector<std::string> CartWorld::TakeNotices() {
  std::vector<std::string> out;
  for (const auto& n : req.noteForm.FNotices) out.push_back(n.Text);
  // Emptying the list is what makes the next call return new notices only.
  req.noteForm.FNotices.clear();
  return out;
}

}  // namespace vdtest

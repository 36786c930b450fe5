#pragma once
// The public-transport manager over fixture line files in the in-game
// surroundings: the request builder's world (requests read back), the man
// table with the own man (id 4711) on map 1000 at scene kind 0, the camera,
// the shared OK/Cancel question and the message log's notices. The line files are written
// into a fresh data root before the manager is made.
//
//   vdtest::CartWorld w;                  // line 1 of CartLineOneGeometry
//   w.carts->OnCartMessage(vdtest::CartStandingPayload({{101, 3, {}}}));
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/transport/cart.h"
#include "features/transport/cart_manager.h"
#include "support/cart_fixtures.h"
#include "support/people_world.h"
#include "support/request_world.h"
#include "support/temp_dir.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"

namespace vdtest {

class CartWorld {
 public:
  static constexpr int32_t kOwnId = 4711;

  // Writes Geometry's files (none when Write is false) and makes the manager.
  explicit CartWorld(const CartLineOneGeometry& Geometry = CartLineOneGeometry::Make(), bool Write = true);
  ~CartWorld();
  CartWorld(const CartWorld&) = delete;
  CartWorld& operator=(const CartWorld&) = delete;

  // The game clock: calendar count C received now.
  void SetCalendar(int32_t C);
  // Message 185; false when it ended with an error.
  bool Send(const std::string& Payload);
  TMarn_Cart& Cart(int32_t VehicleId);
  // The notices shown since the last call.
  std::vector<std::string> TakeNotices();

  TempDir dir{false};
  RequestWorld req;
  PeopleWorld w;
  Tvr_MenuHandler menus;
  Tvr_OKCancelForm confirm;
  Tvr_Man* own = nullptr;
  std::unique_ptr<TMarn_CartManager> carts;

 private:
  std::string savedRoot_;
};

}  // namespace vdtest

// A ship on the sea map is the object under the mouse in the very frame the
// pointer comes onto it: its draw tests the mouse point of that frame, not
// the point the last figure drawn before it left behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>

#include "features/sea/boat.h"
#include "features/sea/boat_manager.h"
#include "features/sea/npc_boat.h"
#include "features/sea/sea_zone_equ.h"
#include "resources/mainrole.h"
#include "resources/orinmem8bit.h"
#include "resources/plain_pic.h"
#include "support/payload_builder.h"
#include "support/sea_world.h"
#include "support/ship_writers.h"
#include "support/sprite_writer.h"
#include "ui/menu_handler.h"
#include "ui/picture_hover_binding.h"

namespace ship_hover_test {

constexpr int32_t kOwnId = 4711;

// The sea map with the own ship (hull kind 1, picture 20601) put to sea by
// its message, a compositor over a standing set of that picture, and the
// window manager that receives the hover.
class ShipHover : public ::testing::Test {
 protected:
  ShipHover() {
    vdtest::WriteShipArchives(w.dir);
    vdtest::SpriteArchives role;
    role.Add("role\\NPC.mrg", "role\\20601s.cp", vdtest::CodedSet(2, 60, 40, 0x2800, -30, -20));
    role.Add("role\\NPC.mrg", "role\\41201s.cp", vdtest::CodedSet(2, 50, 30, 0x4000, -25, -15));
    role.WriteTo(w.dir);
    saved_ = MainRole;
    compositor_ = std::make_unique<Tmainrole>();
    MainRole = compositor_.get();
    savedMenus_ = MenuHandler;
    MenuHandler = &menus;
    BindPictureHover();
    w.PlaceOwn(kOwnId, 300, 200);
    w.scene.FMapId = 9805;
  }
  ~ShipHover() override {
    MainRole = saved_;
    MenuHandler = savedMenus_;
    RoleHitX = RoleHitY = 0;
  }

  // One draw of the ship at view (0, 0) into a cleared back buffer; the
  // point the figures drawn before it left is far off the map.
  void DrawFrame(const std::function<void()>& Draw) {
    std::fill_n(BackBuffer.Pixels, static_cast<size_t>(BackBuffer.Width) * BackBuffer.Height, uint16_t{0});
    RoleHitX = RoleHitY = -1000;
    menus.FHoverObject = nullptr;
    Draw();
  }
  // A point the last draw covered.
  static bool DrawnPoint(int32_t& X, int32_t& Y) {
    for (Y = 0; Y < BackBuffer.Height; ++Y)
      for (X = 0; X < BackBuffer.Width; ++X)
        if (BackBuffer.PixelAt(X, Y) != 0) return true;
    return false;
  }

  vdtest::SeaWorld w;
  Tvr_MenuHandler menus;

 private:
  Tmainrole* saved_ = nullptr;
  Tvr_MenuHandler* savedMenus_ = nullptr;
  std::unique_ptr<Tmainrole> compositor_;
};

TEST_F(ShipHover, APlayerShipAndAnNpcShipTestTheMouseOfTheirOwnFrame) {
  ASSERT_TRUE(w.Send(186, vdtest::PutToSeaPayload(kOwnId, 1, "Ark")));
  TMarn_BoatManager& ships = *vr_BoatManager;
  TMarn_Boat& own = *ships.BoatAt(ships.IndexOfBoat(kOwnId));
  TMarn_NpcBoat npc(1);
  npc.FPicture = own.FPicture;
  npc.FX = own.FX, npc.FY = own.FY, npc.FDirection = own.FDirection;
  const struct {
    const char* what;
    void* owner;
    std::function<void()> draw;
  } rows[] = {{"player ship", &own, [&] { own.Draw(0, 0); }}, {"NPC ship", &npc, [&] { npc.Draw(0, 0); }}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    DrawFrame(r.draw);
    int32_t x = 0, y = 0;
    ASSERT_TRUE(DrawnPoint(x, y)) << "the ship is drawn";
    menus.SetMousePos(x, y);
    DrawFrame(r.draw);
    EXPECT_EQ(menus.FHoverObject, r.owner) << "the pointer is on the ship in the frame it arrived";
    menus.SetMousePos(799, 599);
    DrawFrame(r.draw);
    EXPECT_EQ(menus.FHoverObject, nullptr) << "and off it once it left";
  }
}

// A turret fort of the sea-zone map (kind 30), laid down by the server's
// facility list, takes the hover (which the window manager's click hands to
// the fort) in the frame the pointer arrives: it is drawn outside the window
// manager's own pass, often before any figure of the frame.
TEST_F(ShipHover, ASeaZoneFortTestsTheMouseOfItsOwnFrame) {
  ASSERT_TRUE(w.Send(186, vdtest::PutToSeaPayload(kOwnId, 1, "Ark")));
  w.scene.FMapId = 9857;
  ASSERT_TRUE(w.Send(194, vdtest::PayloadBuilder().Byte(1).Word(1).Raw(vdtest::FacilityRecord(30, 300, 300))));
  TMarn_BoatManager& ships = *vr_BoatManager;
  ASSERT_EQ(ships.FFacilityCount, 1);
  Ttolv_SeaZoneEqu& fort = *ships.FFacilities[0];
  const auto draw = [&] { fort.Draw(0, 0); };
  DrawFrame(draw);
  int32_t x = 0, y = 0;
  ASSERT_TRUE(DrawnPoint(x, y)) << "the fort is drawn";
  menus.SetMousePos(x, y);
  DrawFrame(draw);
  EXPECT_EQ(menus.FHoverObject, &fort) << "the pointer is on the fort in the frame it arrived";
  menus.SetMousePos(799, 599);
  DrawFrame(draw);
  EXPECT_EQ(menus.FHoverObject, nullptr) << "and off it once it left";
}

}  // namespace ship_hover_test

// The map's leisure objects in the running client over the loopback
// gateway: a click on a campfire with a grill asks to open it, the server's
// answer opens the grill window, a fish dragged from the bag panel onto the
// grill goes out byte for byte, and a click on a free wish lamp asks for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "features/professions/item_npc.h"
#include "features/professions/marn_barbecue.h"
#include "features/professions/wish_light.h"
#include "support/archive_writer.h"
#include "support/data_writers.h"
#include "support/effect_writer.h"
#include "support/menu_pic_writer.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/shell_fixture.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

namespace leisure_gateway_test {

using LeisureGateway = vdtest::ShellFixture;
using vdtest::PayloadBuilder;
using vdtest::RequestPattern;

constexpr uint16_t kFish = 44051;
constexpr int32_t kCampfire = 900;

TEST_F(LeisureGateway, AGrillOpensAndTakesAFishDraggedOntoIt) {
  dir.WriteFile("share/pic/ItemNpc1.mrg", vdtest::ArchiveWriter()
                                              .Add("bfire", vdtest::Sprite8(384, 96, 0xF800))
                                              .Add("gempty", vdtest::Sprite8(864, 144, 0x07E0))
                                              .Build());
  dir.WriteFile("share/Dat/Item3.dat", vdtest::ItemFile({Item3Record{}, vdtest::MakeKindItem(kFish, 20, 1)}));
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.SendMessage(49, "");
  ASSERT_TRUE(FramesUntil([] { return vr_SceneCtrl->FWaitWorld == 0; }));
  gw.TakeReceived();
  ASSERT_EQ(vr_Role1->AddBagItem(kFish, 7, 2, 0), 1);

  // A campfire with an empty grill 70 pixels from the own man at (300, 200).
  gw.SendMessage(184, PayloadBuilder().Byte(20).Int(kCampfire).Word(350).Word(250).Byte(1).Byte(0));
  ASSERT_TRUE(FramesUntil([] { return vr_ItemNpcManager && vr_ItemNpcManager->FCount == 1; }));
  Frame();
  const int32_t x = 350 - 52 - vr_MapCtrl->FViewX, y = 250 - 76 - vr_MapCtrl->FViewY;
  ClickAt(x + 40, y + 40);
  const auto activity = [](int Sub, const std::string& Payload) {
    return RequestPattern().Byte(0x98).Byte(Sub).Raw(Payload).Build();
  };
  std::vector<std::string> got = AwaitRequests(gw, 0x98);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], activity(18, PayloadBuilder().Int(kCampfire)));

  // The server answers with the grill's items: none yet.
  gw.SendMessage(184, PayloadBuilder().Byte(26));
  ASSERT_TRUE(FramesUntil([] { return vr_Barbecue && vr_Barbecue->Visible; }));
  ASSERT_EQ(vr_Barbecue->FBagCount, 1);
  EXPECT_EQ(vr_Barbecue->FCampfireId, kCampfire);
  // The fish's cell is the panel's first, at (410, 180); the grill's first
  // place at (242, 142).
  Input(platform::InputKind::MouseMove, 425, 195);
  Frame();
  Input(platform::InputKind::MouseDown, 425, 195);
  Frame();
  Input(platform::InputKind::MouseMove, 260, 160);
  Frame();
  Input(platform::InputKind::MouseUp, 260, 160);
  got = AwaitRequests(gw, 0x98);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], activity(20, PayloadBuilder().Int(kCampfire).Word(kFish).Word(7).Byte(2)));
  EXPECT_EQ(vr_Barbecue->FBagItems[0].Mark, 2);
  EXPECT_EQ(gw.BadFrames(), 0);
}

TEST_F(LeisureGateway, AClickOnAFreeWishLampAsksForIt) {
  dir.WriteFile("share/pic\\menu9.mrg", vdtest::ArchiveWriter()
                                            .Add("glt002", vdtest::SolidMenuPic(95, 1020, 0x8410))
                                            .Add("glt001", vdtest::SolidMenuPic(95, 1020, 0x8410))
                                            .Build());
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.SendMessage(49, "");
  ASSERT_TRUE(FramesUntil([] { return vr_SceneCtrl->FWaitWorld == 0; }));
  gw.TakeReceived();
  gw.SendMessage(188, PayloadBuilder().Byte(77).Byte(1));
  ASSERT_TRUE(FramesUntil([] { return vr_WishLightHandler != nullptr; }));
  // The lamps stand on map 2808: the scene is taken there in place.
  vr_SceneCtrl->FMapId = Ttolv_WhishLightHandler::kLampMap;
  Frame();
  // A point of the first lamp that shows on the map above the control bar.
  const Ttolv_WishLight* target = nullptr;
  int32_t cx = 0, cy = 0;
  for (int32_t n = 1; n <= Ttolv_WhishLightHandler::kLampCount && !target; ++n) {
    const Ttolv_WishLight& l = *vr_WishLightHandler->Lamp(n);
    const int32_t left = l.FX - vr_MapCtrl->FViewX, top = l.FY - vr_MapCtrl->FViewY;
    cx = std::min(left + 47, 795);
    cy = std::max(top, 0) + 1;
    if (cx >= std::max(left, 0) && cy < 490) target = &l;
  }
  ASSERT_NE(target, nullptr) << "view at " << vr_MapCtrl->FViewX << "," << vr_MapCtrl->FViewY;
  ClickAt(cx, cy);
  const std::vector<std::string> got = AwaitRequests(gw, 0x9E);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], RequestPattern().Byte(0x9E).Byte(63).Byte(target->FNumber).Build());
  EXPECT_EQ(gw.BadFrames(), 0);
}

}  // namespace leisure_gateway_test

// The real client over TCP on the headless host, in the world on map 1000:
// the own child sent to farm work through the children's choice list and a
// click on a work place, then its journey over three line routes into a
// town; the work request and the three journey steps arrive at the gateway
// byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/data_root.h"
#include "platform/files.h"
#include "support/child_route_writer.h"
#include "support/grid_fixtures.h"
#include "support/request_pattern.h"
#include "support/shell_fixture.h"
#include "ui/now_time.h"
#include "windows/items/list_window_actions.h"
#include "windows/items/marn_form.h"
#include "world/own/child_manager.h"
#include "world/own/child_route.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/keld_draw.h"
#include "world/scene/map_ctrl.h"

namespace {

using vdtest::ChildLineSpec;
using vdtest::RequestPattern;

ChildLineSpec ShortLine(uint16_t map, uint8_t line, uint16_t nextCode, uint16_t x0, uint16_t y) {
  ChildLineSpec r;
  r.map = map;
  r.line = line;
  r.nextCode = nextCode;
  r.points = vdtest::PointsAlongX(x0, y, 6);
  return r;
}

class ChildWorkGateway : public vdtest::ShellFixture {
 protected:
  // The child requests (code 164) received so far.
  std::vector<std::string> ChildRequests(vdtest::TestGateway& gw) {
    std::vector<std::string> out;
    for (const auto& r : gw.TakeReceived())
      if (r.code == 164) out.push_back(r.Bytes());
    return out;
  }
  std::vector<std::string> AwaitChildRequests(vdtest::TestGateway& gw, size_t count, int frames = 3000) {
    std::vector<std::string> got;
    FramesUntil(
        [&] {
          for (std::string& r : ChildRequests(gw)) got.push_back(std::move(r));
          return got.size() >= count;
        },
        frames);
    return got;
  }
};

TEST_F(ChildWorkGateway, FarmWorkAndTheJourneyStepsArriveByteExact) {
  std::vector<std::vector<vdtest::TownPointSpec>> towns(5);
  towns[3] = {{3301, 200, 200}, {3301, 206, 200}, {3302, 300, 300}};
  // Under the installation's data root, read when the world is built.
  ASSERT_TRUE(platform::CreateDirectory(DataRoot + "dat"));
  ASSERT_TRUE(
      platform::WriteFileAtomic(DataRoot + "dat\\ChildLine.dat",
                                vdtest::ChildLineFile({ShortLine(1000, 2, 0, 320, 240), ShortLine(6000, 4, 0, 320, 240),
                                                       ShortLine(6000, 9, 3300, 320, 260)})));
  ASSERT_TRUE(platform::WriteFileAtomic(DataRoot + "dat\\CityChild.dat", vdtest::CityChildFile(towns)));

  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  ChildRequests(gw);
  ASSERT_NE(vr_ChildManager, nullptr);
  ASSERT_NE(vr_ChildRoute, nullptr);
  ASSERT_NE(vr_KeldDraw, nullptr);
  ASSERT_NE(vr_MapCtrl, nullptr);
  EXPECT_EQ(vr_ChildRoute->LineRecordCount(), 3);

  // The own child beside its man, a hoe and a seed in its bags.
  const vdtest::ScopedItemKinds items({{45026, 1}, {44203, 1}});
  TMarn_ChildManager& children = *vr_ChildManager;
  const Tvr_Man& own = *vr_Mans->MyRole;
  TMarn_ChildMan* child = children.ChildAt(children.AddChild(own.FId + TMarn_ChildManager::kChildIdOffset));
  ASSERT_NE(child, nullptr);
  ASSERT_EQ(children.FOwnChild, child);
  child->PlaceAt(own.FX + 40, own.FY, 4);
  children.AddChildItem(45026, 0, 1);
  children.AddChildItem(44203, 0, 1);

  // Farm work from the children's skill list, then a click on farm plot 7
  // 100 pixels from the child.
  ASSERT_NE(vr_MarnForm, nullptr);
  ChildWorkChoose(*vr_MarnForm, 3);
  EXPECT_EQ(children.FWorkKind, 4);
  vr_KeldDraw->ChildPicked = true;
  vr_KeldDraw->HoverObject = 7;
  ClickAt(child->FX - vr_MapCtrl->FViewX + 100, child->FY - vr_MapCtrl->FViewY);
  EXPECT_EQ(
      AwaitChildRequests(gw, 1),
      std::vector<std::string>{RequestPattern().Byte(164).Byte(16).Byte(4).Byte(7).Word(45014).Word(44203).Build()});
  EXPECT_EQ(child->FWorkSlot, 7);

  // The journey from home map 1000: routes 121, 642 and 691, then town 3300.
  children.FJourneyCodes = {121, 642, 691};
  children.FJourneyStep = 0;
  child->FState = 5;
  child->FRouteCheckTime = vr_NowTime;
  vr_ChildRoute->GetRoute(121, child->FRoute);
  child->StartRoute();
  EXPECT_EQ(AwaitChildRequests(gw, 3),
            (std::vector<std::string>{RequestPattern().Byte(164).Byte(28).Word(642).Build(),
                                      RequestPattern().Byte(164).Byte(28).Word(691).Build(),
                                      RequestPattern().Byte(164).Byte(28).Word(3300).Build()}));
  EXPECT_EQ(child->FCityGroup, 3);
  EXPECT_EQ(gw.BadFrames(), 0);
}

}  // namespace

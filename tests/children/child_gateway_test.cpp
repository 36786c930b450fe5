// The own child's requests in the running client over TCP (loopback test
// gateway, headless host): the route check of the own route child from the
// client's own frames, the automatic use of the child's items, one
// request per item, byte for byte, and the child window: the skill block
// opening its status pages and an item put on the child from the kids menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/family/marn_child_menu.h"
#include "features/family/marn_kids_menu.h"
#include "support/child_records.h"
#include "support/data_writers.h"
#include "support/shell_fixture.h"
#include "ui/now_time.h"
#include "world/own/child_manager.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"

namespace {

class ChildGatewayTest : public vdtest::ShellFixture {
 protected:
  // The requests of code 164 the server received, as bytes.
  std::vector<std::string> ChildRequests(vdtest::TestGateway& gw) {
    std::vector<std::string> out;
    for (const auto& r : gw.TakeReceived())
      if (r.code == 164) out.push_back(r.Bytes());
    return out;
  }
};

TEST_F(ChildGatewayTest, RouteCheckAndItemUseReachTheServer) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(vr_ChildManager, nullptr);
  ASSERT_NE(vr_Mans->MyRole, nullptr);
  const int32_t ownId = vr_Mans->MyRole->FId;
  // The world is ready: the scene's frame moves things from now on.
  gw.SendMessage(49, "");
  ASSERT_TRUE(FramesUntil([] { return vr_SceneCtrl->FWaitWorld == 0; }));

  Item3Record pill = vdtest::MakeKindItem(3001, 20, 1);
  Item3Record other = vdtest::MakeKindItem(3002, 21, 1);
  pill.Attrs[0] = {27, 40};
  other.Attrs[1] = {27, 30};
  vdtest::ScopedItemRecords items({pill, other});

  vdtest::OwnChildRecordSpec spec;
  spec.childId = ownId + 30000000;
  spec.x = 320;
  spec.y = 220;
  spec.map = 1000;
  spec.name = "kid";
  spec.bag = {{3001, 7, 3}, {3001, 7, 3}, {3002, 1, 9}, {3001, 7, 3}};
  vr_ChildManager->LoadOwnChild(vdtest::OwnChildRecordBytes(spec));
  TMarn_ChildMan* child = vr_ChildManager->FOwnChild;
  ASSERT_NE(child, nullptr);
  gw.TakeReceived();

  // The own route child: the check goes out once the 300,000 ms have passed.
  child->FState = 5;
  child->FAction = 0;
  child->FRouteCheckTime = vr_NowTime - 299900;
  std::vector<std::string> sent;
  for (int i = 0; i < 3; ++i) {
    Frame(true);
    for (auto& r : ChildRequests(gw)) sent.push_back(r);
  }
  EXPECT_TRUE(sent.empty()) << "not yet";
  for (int i = 0; i < 100 && sent.empty(); ++i) {
    Frame(true);
    for (auto& r : ChildRequests(gw)) sent.push_back(r);
  }
  ASSERT_FALSE(sent.empty());
  for (int i = 0; i < 20; ++i) {
    Frame(true);
    for (auto& r : ChildRequests(gw)) sent.push_back(r);
  }
  EXPECT_EQ(sent, (std::vector<std::string>{std::string{static_cast<char>(164), 29}}));
  child->FState = 0;

  // Items for the inner force: 40 + 40 + 30 fit 110 + 130 <= 250; the fourth
  // would pass the limit.
  ASSERT_TRUE(vr_ChildManager->UseItemsForAttribute(27, 130, 250));
  sent.clear();
  for (int i = 0; i < 100 && sent.size() < 3; ++i) {
    Frame(true);
    for (auto& r : ChildRequests(gw)) sent.push_back(r);
  }
  for (int i = 0; i < 10; ++i) {
    Frame(true);
    for (auto& r : ChildRequests(gw)) sent.push_back(r);
  }
  const std::string pillUse{static_cast<char>(164), 27, static_cast<char>(0xB9), 0x0B, 7, 0, 3};
  const std::string otherUse{static_cast<char>(164), 27, static_cast<char>(0xBA), 0x0B, 1, 0, 9};
  EXPECT_EQ(sent, (std::vector<std::string>{pillUse, pillUse, otherUse}));
  EXPECT_EQ(vr_ChildManager->CountChildItems(3001, 3), 1);
}

TEST_F(ChildGatewayTest, SkillBlockOpensTheStatusPagesAndAPutOnTheChildReachesTheServer) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  const int32_t ownId = vr_Mans->MyRole->FId;
  gw.SendMessage(49, "");
  ASSERT_TRUE(FramesUntil([] { return vr_SceneCtrl->FWaitWorld == 0; }));
  vdtest::ScopedItemRecords items({vdtest::MakeKindItem(3001, 1, 1)});

  vdtest::OwnChildRecordSpec spec;
  spec.childId = ownId + 30000000;
  spec.x = 320;
  spec.y = 220;
  spec.map = 1000;
  spec.name = "kid";
  gw.SendMessage(191, std::string(1, 68) + vdtest::OwnChildRecordBytes(spec));
  ASSERT_TRUE(FramesUntil([] { return vr_ChildManager->FOwnChild != nullptr; }));
  std::string skills(24, '\0');
  skills[1] = 7;
  gw.SendMessage(191, std::string(1, 73) + skills);
  ASSERT_TRUE(FramesUntil([] { return vr_ChildMenu != nullptr; }));
  EXPECT_EQ(vr_ChildMenu->FLayout, 2);
  EXPECT_EQ(vr_ChildManager->FSkillBlock[1], 7);
  vr_ChildMenu->Close();  // its close button
  ASSERT_TRUE(FramesUntil([] { return vr_ChildMenu == nullptr; }));

  // The kids menu's "放置物品", a right click on the own item, OK.
  vr_Role1->AddBagItem(3001, 9, 2, 0);
  gw.TakeReceived();
  vr_ChildManager->FOwnChild->OpenKidsMenu();
  ASSERT_NE(vr_KidsMenu, nullptr);
  ClickAt(280 + 60, 65 + 80 + 50 * 4 + 10);
  ASSERT_NE(vr_ChildMenu, nullptr);
  ASSERT_EQ(vr_ChildMenu->FLayout, 5);
  platform::InputEvent right;
  right.x = 100 + 77 + 4 + 10;
  right.y = 50 + 121 + 4 + 10;
  right.button = platform::MouseButton::Right;
  Input(platform::InputKind::MouseMove, right.x, right.y);
  Frame();
  right.kind = platform::InputKind::MouseDown;
  host->PushInput(right);
  right.kind = platform::InputKind::MouseUp;
  host->PushInput(right);
  Frame();
  ASSERT_NE(vr_ChildMenu, nullptr);
  vr_ChildMenu->SendTransfer();  // its OK button
  const std::vector<std::string> sent = AwaitRequests(gw, 164);
  EXPECT_EQ(sent, (std::vector<std::string>{std::string{static_cast<char>(164), 8, static_cast<char>(0xB9), 0x0B, 9, 0, 2}}));
  EXPECT_EQ(vr_ChildMenu, nullptr);
}

}  // namespace

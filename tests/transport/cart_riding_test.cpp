// The vehicles of message 185, their steps, the boarding rules of a click and
// the alighting request.
#include "support/cart_riding.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "features/activities/marn_casino.h"
#include "features/transport/cart.h"
#include "features/transport/cart_goal.h"
#include "features/transport/cart_manager.h"
#include "platform/code_page.h"
#include "support/cart_fixtures.h"
#include "support/cart_world.h"
#include "support/payload_builder.h"
#include "world/people/group.h"
#include "world/people/horse.h"

namespace cart_riding_test {

using vdtest::CartWorld;
constexpr int32_t kOwn = CartWorld::kOwnId;

std::vector<std::string> NoticeList(std::initializer_list<const char*> utf8) {
  std::vector<std::string> out;
  for (const char* t : utf8) out.push_back(platform::Utf8ToGbk(t));
  return out;
}

TEST(CartMessages, EachSubCodeOfMessage185) {
  CartWorld cw;
  TMarn_CartManager& m = *cw.carts;
  Tvr_Man& bob = cw.w.AddManAt(900, 100, 100);

  // 1: standing vehicles with their passengers.
  ASSERT_TRUE(cw.Send(vdtest::CartStandingPayload({{101, 3, {{kOwn, 1}, {900, 2}}}, {205, 1, {}}})));
  TMarn_Cart& cart = cw.Cart(101);
  EXPECT_EQ(m.FCount, 2);
  EXPECT_EQ(m.FHigh, 2);
  EXPECT_EQ((std::vector<int32_t>{cart.FX, cart.FY, cart.FStation, cart.FAtStation, cart.FMoving, cart.FDir}),
            (std::vector<int32_t>{1200, 2200, 2, 1, 0, 0}));
  EXPECT_EQ(cart.FEntryIdx, 2);
  EXPECT_EQ(cart.Seat(1), kOwn);
  EXPECT_EQ(bob.FPublicCart, 101);
  EXPECT_EQ((std::vector<int32_t>{bob.GetX(), bob.GetY()}), (std::vector<int32_t>{551, 334}));
  EXPECT_EQ(cw.w.role.FGetOnCartID, 0) << "a standing report does not make the own character ride";
  EXPECT_EQ(cw.Cart(205).FLook, 42104);
  EXPECT_EQ(cw.Cart(205).FSpeed, 700);

  // 3: departure; 4: boarding; 5: passengers dropped.
  ASSERT_TRUE(cw.Send(vdtest::CartDeparturePayload(101, 2)));
  EXPECT_EQ((std::vector<int32_t>{cart.FMoving, cart.FAtStation}), (std::vector<int32_t>{1, 0}));
  m.FBoardPending = 1;
  ASSERT_TRUE(cw.Send(vdtest::CartBoardingPayload(101, {{kOwn, 5}})));
  EXPECT_EQ(cw.w.role.FGetOnCartID, 101);
  EXPECT_EQ(cart.Seat(5), kOwn);
  EXPECT_EQ(m.FBoardPending, 0);
  bob.FAction = 3;
  ASSERT_TRUE(cw.Send(vdtest::CartDropPayload(101, {900})));
  EXPECT_EQ(cart.Seat(2), 0);
  EXPECT_EQ(bob.FPublicCart, 0);
  EXPECT_EQ(bob.FAction, 0);

  // 2: arrival at station 3; the own character gets off at its alighting point
  // and no longer looks inside (a click on the vehicle on its way showed it).
  cw.own->MoveTo(cart.FX, cart.FY + 100);  // within the click's reach
  vdtest::LookInsidePublicVehicle(101);
  ASSERT_EQ(m.FInsideView, 1);
  ASSERT_TRUE(cw.Send(vdtest::CartArrivalPayload(101, 3, {{kOwn, 5}})));
  EXPECT_EQ((std::vector<int32_t>{cart.FX, cart.FY, cart.FStation, cart.FAtStation, cart.FMoving, cart.FCountdown}),
            (std::vector<int32_t>{1300, 2300, 3, 1, 0, 30}));
  EXPECT_EQ(cart.Seat(5), 0);
  EXPECT_EQ(cw.w.role.FGetOnCartID, 0);
  EXPECT_EQ(m.FInsideView, 0);
  EXPECT_EQ((std::vector<int32_t>{cw.own->GetX(), cw.own->GetY()}), (std::vector<int32_t>{1320, 2340}));
  // The line's numbered name; the station's name is game data (empty here);
  // the own man stands close by.
  EXPECT_EQ(cw.TakeNotices(), std::vector<std::string>{GBK("路线1的") + GBK("已靠站，请把握时间上下车")});

  // 6: a run enters map 1000 with the own character aboard.
  ASSERT_TRUE(cw.Send(vdtest::CartEnteringPayload(102, 10, {{kOwn, 7}})));
  TMarn_Cart& entering = cw.Cart(102);
  EXPECT_EQ((std::vector<int32_t>{entering.FX, entering.FY, entering.FMoving, entering.FAtStation}),
            (std::vector<int32_t>{600, 400, 1, 0}));
  EXPECT_EQ((std::vector<int32_t>{entering.FFromWp, entering.FToWp, entering.FDir, entering.FEntryIdx}),
            (std::vector<int32_t>{21, 22, 0, 7}));
  EXPECT_EQ(cw.w.role.FGetOnCartID, 102);
  EXPECT_EQ((std::vector<int32_t>{cw.w.Camera().FViewX, cw.w.Camera().FViewY}), (std::vector<int32_t>{200, 130}));
  EXPECT_EQ((std::vector<int32_t>{cw.own->GetX(), cw.own->GetY()}), (std::vector<int32_t>{600, 400}));

  // 7: removal; the highest slot drops below the empty ones.
  ASSERT_TRUE(cw.Send(vdtest::CartRemovePayload(205)));
  EXPECT_EQ(m.IndexOfCart(205), -1);
  EXPECT_EQ((std::vector<int32_t>{m.FCount, m.FHigh}), (std::vector<int32_t>{2, 3}));
  ASSERT_TRUE(cw.Send(vdtest::CartRemovePayload(102)));
  EXPECT_EQ((std::vector<int32_t>{m.FCount, m.FHigh}), (std::vector<int32_t>{1, 1}));
  // A new vehicle takes the first free slot.
  ASSERT_TRUE(cw.Send(vdtest::CartStandingPayload({{301, 1, {}}})));
  EXPECT_EQ(m.IndexOfCart(301), 1);

  // Reports about vehicles not held change nothing; an arrival makes one.
  for (const std::string& p : {vdtest::CartDeparturePayload(150, 2), vdtest::CartBoardingPayload(150, {{kOwn, 1}}),
                               vdtest::CartDropPayload(150, {kOwn}), vdtest::CartRemovePayload(150)})
    ASSERT_TRUE(cw.Send(p));
  EXPECT_EQ(m.IndexOfCart(150), -1);
  EXPECT_EQ(cw.w.role.FGetOnCartID, 102) << "still the removed vehicle: only 2, 5 or the map's change end a ride";
  cw.own->MoveTo(0, 0);
  ASSERT_TRUE(cw.Send(vdtest::CartArrivalPayload(150, 1, {})));
  EXPECT_EQ(cw.Cart(150).FStation, 1);
  EXPECT_EQ(cw.Cart(150).FAtStation, 1);
  EXPECT_TRUE(cw.TakeNotices().empty()) << "an arrival far away is not announced";

  // 8..11: the notices; 0 and other results nothing.
  m.FBoardPending = 1;
  for (const std::string& p : {vdtest::CartNoticePayload(0), vdtest::CartNoticePayload(8), vdtest::CartNoticePayload(9),
                               vdtest::CartNoticePayload(10), vdtest::CartNoticePayload(11, 1),
                               vdtest::CartNoticePayload(11, 2), vdtest::CartNoticePayload(11, 3)})
    ASSERT_TRUE(cw.Send(p));
  EXPECT_EQ(cw.TakeNotices(), NoticeList({"马车空位不足", "上车失败", "下车失败", "买票成功", "买票失败"}));
  EXPECT_EQ(m.FBoardPending, 0);
}

TEST(CartMessages, ABadEntryEndsTheMessageWithEarlierUpdatesKept) {
  struct Case {
    const char* what;
    std::string payload;
    bool secondMade;  // the second vehicle was taken before its bad entry
  };
  const std::vector<Case> cases = {
      {"negative man id", vdtest::CartStandingPayload({{101, 3, {{kOwn, 1}, {-5, 2}}}, {102, 3, {}}}), false},
      {"seat 21", vdtest::CartStandingPayload({{101, 3, {{kOwn, 1}, {900, 21}}}, {102, 3, {}}}), false},
      {"seat 0", vdtest::CartStandingPayload({{101, 3, {{kOwn, 1}, {900, 0}}}, {102, 3, {}}}), false},
      {"line 7", vdtest::CartStandingPayload({{101, 3, {{kOwn, 1}}}, {702, 3, {}}}), false},
      {"cut entry", vdtest::CartStandingPayload({{101, 3, {{kOwn, 1}}}}) + std::string("\x66\x00\x03\x01\x01", 5),
       true},
  };
  for (const Case& c : cases) {
    CartWorld cw;
    EXPECT_FALSE(cw.Send(c.payload)) << c.what;
    EXPECT_EQ(cw.Cart(101).Seat(1), kOwn) << c.what;
    EXPECT_EQ(cw.carts->IndexOfCart(102) >= 0, c.secondMade) << c.what;
  }
  // An arrival at a station outside 1..19 changes nothing.
  CartWorld cw;
  ASSERT_TRUE(cw.Send(vdtest::CartStandingPayload({{101, 3, {{kOwn, 1}}}})));
  EXPECT_FALSE(cw.Send(vdtest::CartArrivalPayload(101, 20, {{kOwn, 1}})));
  EXPECT_FALSE(cw.Send(vdtest::CartArrivalPayload(103, 0, {})));
  EXPECT_EQ(cw.Cart(101).Seat(1), kOwn);
  EXPECT_EQ(cw.carts->IndexOfCart(103), -1);
  // The 101st vehicle.
  std::vector<vdtest::CartStanding> hundred;
  for (int run = 1; run <= 99; ++run) hundred.push_back({static_cast<uint16_t>(100 + run), 1, {}});
  hundred.push_back({201, 1, {}});
  ASSERT_TRUE(cw.Send(vdtest::CartStandingPayload(hundred)));
  EXPECT_EQ(cw.carts->FCount, 100);
  EXPECT_FALSE(cw.Send(vdtest::CartStandingPayload({{202, 1, {}}})));
  EXPECT_EQ(cw.carts->FCount, 100);
}

// The inside view ends with the own ride: dropped from the vehicle (5) or the
// vehicle taken off the map (7); otherwise the ride's view and plates stayed.
TEST(CartMessages, TheInsideViewEndsWithTheOwnRide) {
  CartWorld cw;
  TMarn_CartManager& m = *cw.carts;
  ASSERT_TRUE(cw.Send(vdtest::CartStandingPayload({{101, 3, {}}, {205, 1, {}}})));
  cw.own->MoveTo(cw.Cart(101).FX, cw.Cart(101).FY + 100);  // within the click's reach
  vdtest::LookInsidePublicVehicle(101);
  ASSERT_EQ(m.FInsideView, 1);
  ASSERT_TRUE(cw.Send(vdtest::CartDropPayload(101, {kOwn})));
  EXPECT_EQ(cw.w.role.FGetOnCartID, 0);
  EXPECT_EQ(m.FInsideView, 0);

  cw.own->MoveTo(cw.Cart(101).FX, cw.Cart(101).FY + 100);  // seated inside, he stood elsewhere
  vdtest::LookInsidePublicVehicle(101);
  ASSERT_EQ(m.FInsideView, 1);
  ASSERT_TRUE(cw.Send(vdtest::CartRemovePayload(205)));
  EXPECT_EQ(m.FInsideView, 1) << "another vehicle's removal";
  ASSERT_TRUE(cw.Send(vdtest::CartRemovePayload(101)));
  EXPECT_EQ(m.FInsideView, 0);
}

TEST(CartSteps, AVehicleWalksItsLegTickByTickToTheLastPoint) {
  CartWorld cw;
  cw.SetCalendar(0);
  ASSERT_TRUE(cw.Send(vdtest::CartEnteringPayload(102, 10, {{kOwn, 7}})));
  TMarn_Cart& cart = cw.Cart(102);
  // 350 pixels a second: 4000 pixels in about 11.4 s.
  int frames = 0;
  bool evenAlways = true;
  while (cart.FMoving == 1 && frames < 1000) {
    cw.w.Frame();
    cw.carts->Update();
    evenAlways = evenAlways && (cart.FX + cart.FY) % 2 == 0;
    ++frames;
  }
  EXPECT_EQ((std::vector<int32_t>{cart.FX, cart.FY, cart.FMoving}), (std::vector<int32_t>{4600, 400, 0}));
  EXPECT_TRUE(evenAlways);
  EXPECT_NEAR(frames, 575, 10);
  EXPECT_EQ(cart.FDir, 6);
  // The own man and the view rode along (to the last step's place, before
  // it was trimmed to the target).
  EXPECT_NEAR(cw.own->GetX(), 4600, 8);
  EXPECT_NEAR(cw.w.Camera().FViewX, 4200, 8);
  EXPECT_EQ(cw.own->GetY(), 400);
  EXPECT_NEAR(cw.carts->FOwnX, 4600, 8);
  // While the inside view is on, the view no longer follows.
  ASSERT_TRUE(cw.Send(vdtest::CartEnteringPayload(103, 10, {{kOwn, 8}})));
  vdtest::LookInsidePublicVehicle(103);
  cw.w.Camera().FViewX = 7;
  for (int i = 0; i < 50; ++i) {
    cw.w.Frame();
    cw.carts->Update();
  }
  EXPECT_EQ(cw.w.Camera().FViewX, 7);
  EXPECT_GT(cw.Cart(103).FX, 600);
}

TEST(CartSteps, TheCountdownRunsOnlyWhileTheVehicleIsDrawn) {
  CartWorld cw;
  ASSERT_TRUE(cw.Send(vdtest::CartArrivalPayload(101, 2, {})));
  TMarn_Cart& cart = cw.Cart(101);
  ASSERT_EQ(cart.FCountdown, 30);
  const uint8_t frame = cart.FFrame;
  for (int i = 0; i < 150; ++i) {
    cw.w.Frame();
    cw.carts->Update();
  }
  EXPECT_EQ(cart.FCountdown, 30) << "3 s without being drawn";
  EXPECT_NE(cart.FFrame, frame) << "a standing vehicle still animates";
  cart.Draw(0, 0);
  EXPECT_EQ(cart.FCountdown, 29);
  cart.Draw(0, 0);
  EXPECT_EQ(cart.FCountdown, 29) << "one step a second";
  // Only the vehicles around the view are queued.
  cw.w.Camera().ClearDrawList();
  cw.carts->QueueVisible(1200 - 949, 2200 - 639);
  cw.carts->QueueVisible(1200 + 151, 2200);
  EXPECT_EQ(cw.w.Camera().FDrawCount, 1);
}

class CartClickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(cw.Send(vdtest::CartStandingPayload({{101, 3, {}}, {205, 1, {}}})));
    cw.own->MoveTo(1200, 2300);
  }
  std::vector<std::string> Click() {
    cw.Cart(101).Click();
    return cw.TakeNotices();
  }
  CartWorld cw;
};

// Another man of the own group escorts when his cart message (134) gives him
// an escort follower: the own character may not board, whatever his bags.
TEST_F(CartClickTest, NoRideWhileAManOfTheOwnGroupEscorts) {
  Tvr_StageCtrl stage;
  Tvr_Man& bob = cw.w.AddManAt(900, 1200, 2300);
  Tvr_Group group;
  group.FLeader = cw.own;
  group.FMembers[0] = &bob;
  group.FCount = 1;
  cw.own->FGroup = &group;
  cw.own->FGroupLeader = 1;
  struct Row {
    uint16_t kind;  // bob's follower; 0 none
    std::vector<std::string> notices;
  };
  const std::vector<Row> rows = {
      {47040, NoticeList({"很抱歉，运镖不能搭马车"})},  // an escort cart
      {47088, NoticeList({"很抱歉，运镖不能搭马车"})},  // a valuable convoy
      {51020, NoticeList({"很抱歉，运镖不能搭马车"})},  // an escorted person
      {0, NoticeList({"身上无此路线的车票"})},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.kind);
    stage.HandleManCart(vdtest::PayloadBuilder().Int(900).Word(r.kind).Bytes());
    EXPECT_EQ(Click(), r.notices);
  }
  cw.own->FGroup = nullptr;
  cw.own->FGroupLeader = 0;
}

TEST_F(CartClickTest, TheRulesInTheirOrder) {
  TMarn_Cart& cart = cw.Cart(101);
  EXPECT_EQ(Click(), NoticeList({"身上无此路线的车票"}));
  {
    TMarn_Casino hall;
    vr_Casino = &hall;
    EXPECT_EQ(Click(), NoticeList({"请先离开娱乐场"}));
    vr_Casino = nullptr;
  }
  cart.FAtStation = 0;
  EXPECT_EQ(Click(), NoticeList({"还未靠站请稍候"}));
  cart.FMoving = 1;
  EXPECT_EQ(Click(), NoticeList({"龙马公车，绝对安全"}));
  cart.FMoving = 0;
  cart.FAtStation = 1;
  cw.own->MoveTo(1200, 2701);
  EXPECT_EQ(Click(), NoticeList({"距离太远无法上车"}));
  cw.own->MoveTo(1200, 2300);
  cart.FInService = 0;
  EXPECT_EQ(Click(), NoticeList({"此班车已到终点站，请搭下一班"}));
  cart.FInService = 1;
  cw.own->FHorse = std::make_unique<Tvr_Horse>(cw.own);
  EXPECT_EQ(Click(), NoticeList({"带马不能上马车"}));
  cw.own->FHorse.reset();
  for (int32_t s = 1; s <= 20; ++s) cart.Seat(s) = 1000 + s;
  EXPECT_EQ(Click(), NoticeList({"座位已满"}));
  // A group of four with three free seats.
  for (int32_t s = 1; s <= 3; ++s) cart.Seat(s) = 0;
  Tvr_Group group;
  group.FLeader = cw.own;
  group.FCount = 3;
  cw.own->FGroup = &group;
  cw.own->FGroupLeader = 1;
  EXPECT_EQ(Click(), NoticeList({"座位已满"}));
  cw.own->FGroup = nullptr;
  group.FLeader = nullptr;
  cw.carts->FBoardPending = 1;
  EXPECT_TRUE(Click().empty());
  cw.carts->FBoardPending = 0;
  // A ticket of the line opens the ride-to-station window.
  cw.w.role.AddBagItem(38001, 0, 1, 0);
  EXPECT_TRUE(Click().empty());
  ASSERT_NE(vr_CartGoal, nullptr);
  EXPECT_EQ((std::vector<int32_t>{vr_CartGoal->FVehicleId, vr_CartGoal->FLine, vr_CartGoal->FStationId}),
            (std::vector<int32_t>{101, 1, 2}));
  EXPECT_TRUE(vr_CartGoal->Visible);
  cw.menus.UnregisterForm(vr_CartGoal);
  delete vr_CartGoal;
  vr_CartGoal = nullptr;
}

TEST_F(CartClickTest, RidingTheVehicleOpensTheInsideViewOrAsksToAlight) {
  TMarn_Cart& cart = cw.Cart(101);
  ASSERT_TRUE(cw.Send(vdtest::CartBoardingPayload(101, {{kOwn, 4}})));
  // Standing: the alighting question.
  EXPECT_TRUE(Click().empty());
  EXPECT_TRUE(static_cast<bool>(cw.confirm.FOnResult));
  cw.confirm.CancelClick();
  // Moving: the inside view, the own man in his seat; again the same.
  ASSERT_TRUE(cw.Send(vdtest::CartDeparturePayload(101, 2)));
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(Click().empty());
    EXPECT_EQ(cw.carts->FInsideView, 1);
    EXPECT_EQ((std::vector<int32_t>{cw.own->GetX(), cw.own->GetY()}), (std::vector<int32_t>{671, 373}));
    // Back outside with the view button.
    cw.req.stage.LeaveVehicle();
    EXPECT_EQ(cw.carts->FInsideView, 0);
  }
  EXPECT_EQ(cart.FMoving, 1);
}

TEST_F(CartClickTest, AlightingAloneOrWithTheGroup) {
  cw.w.AddManAt(900, 0, 0);
  cw.w.AddManAt(901, 0, 0);
  ASSERT_TRUE(cw.Send(vdtest::CartBoardingPayload(101, {{kOwn, 5}, {900, 2}, {901, 9}})));
  ASSERT_TRUE(cw.Send(vdtest::CartDeparturePayload(101, 2)));
  vdtest::LookInsidePublicVehicle(101);
  cw.carts->AskAlight();
  EXPECT_EQ(cw.TakeNotices(), NoticeList({"还未靠站请稍候"}));
  EXPECT_TRUE(cw.req.Take().empty());
  ASSERT_TRUE(cw.Send(vdtest::CartArrivalPayload(101, 3, {})));
  cw.TakeNotices();

  cw.carts->AskAlight();
  ASSERT_TRUE(static_cast<bool>(cw.confirm.FOnResult));
  cw.confirm.OkClick();
  EXPECT_EQ(cw.req.Take(),
            std::vector<std::string>{vdtest::PayloadBuilder().Byte(153).Byte(2).Word(101).Byte(3).Byte(5).Bytes()});
  EXPECT_EQ(cw.carts->FInsideView, 0);
  EXPECT_EQ(cw.own->GetX(), 1300) << "centred on the own vehicle";

  Tvr_Group group;
  group.FLeader = cw.own;
  group.FMembers = {cw.w.men.ManAt(cw.w.men.IndexOfId(901)), cw.w.men.ManAt(cw.w.men.IndexOfId(900))};
  group.FCount = 2;
  cw.own->FGroup = &group;
  cw.carts->OnAlightConfirm(true);
  EXPECT_EQ(cw.req.Take(), std::vector<std::string>{vdtest::PayloadBuilder()
                                                        .Byte(153)
                                                        .Byte(4)
                                                        .Word(101)
                                                        .Byte(3)
                                                        .Int(kOwn)
                                                        .Byte(5)
                                                        .Int(901)
                                                        .Byte(9)
                                                        .Int(900)
                                                        .Byte(2)
                                                        .Bytes()});
  cw.own->FGroup = nullptr;
  group.FLeader = nullptr;
  // Not seated: seat 21.
  cw.Cart(101).Seat(5) = 0;
  cw.carts->OnAlightConfirm(true);
  EXPECT_EQ(cw.req.Take(),
            std::vector<std::string>{vdtest::PayloadBuilder().Byte(153).Byte(2).Word(101).Byte(3).Byte(21).Bytes()});
}

}  // namespace cart_riding_test

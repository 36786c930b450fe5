// The requests a stay in the game rests on: login with its account
// normalisation, walk, stand-at, scene change and the route race on map 6457.
#include <gtest/gtest.h>

#include "base/client_version.h"
#include "base/frame_tick.h"
#include "base/settings.h"
#include "base/text_helpers.h"
#include "net/commute.h"
#include "net/msg_sender.h"
#include "net/net_common_write.h"
#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "platform/range_error.h"
#include "support/request_pattern.h"
#include "support/request_world.h"

using vdtest::RequestPattern;

namespace {

using vdtest::P;

std::string Walk(int fx, int fy, int tx, int ty, int d) {
  return P().Byte(6).Word(fx).Word(fy).Word(tx).Word(ty).Word(d).Check().Build();
}

class LoginTest : public ::testing::Test {
 protected:
  void TearDown() override { LoginAccount.clear(); }
  vdtest::RequestWorld w;
};

}  // namespace

TEST_F(LoginTest, AccountIsNormalisedAndEveryTextLowerCasedWithoutBlanks) {
  struct Case {
    const char* launcher;
    const char* typed;
    const char* sent;
  } cases[] = {
      {"ab", "123", "ab00000123"},
      {"ab", " 123 ", "ab00000123"},
      {"", "AB123", "ab00000123"},
      {"zz", "AB123", "ab00000123"},
      {"ab", "1234567890", "1234567890"},
      {"ab", "abcde12345", "abcde12345"},
      {"ab", "ABCDE12345", "abcde12345"},
      {"ab", "a1b2", "a1b2"},
      {"", "Player One", "playerone"},
      // Too long for a number: stays as typed rather than becoming ab00000000.
      {"ab", "99999999999", "99999999999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    LoginAccount = c.launcher;
    w.sender.SendLogin(c.typed, "Pass Word");
    std::string want =
        P().Byte(1).Byte(0).String16(c.sent).String16("password").String16(StripBlanksLower(ClientVersion)).Build();
    EXPECT_EQ(w.Take(), std::vector<std::string>{want});
  }
}

TEST_F(LoginTest, WriterKeepsNoCopyOfSecretRequests) {
  w.sender.SendLogin("acc", "secret");
  EXPECT_TRUE(NetWriter.GetMessage().empty());
  w.sender.SendChangePassword("acc", "old", "new");
  EXPECT_TRUE(NetWriter.GetMessage().empty());
  w.sender.SendFirstPasswords("pw", "code");
  EXPECT_TRUE(NetWriter.GetMessage().empty());
  SendPointCardRecharge("1234567890", "1234567890", 0);
  EXPECT_TRUE(NetWriter.GetMessage().empty());
  EXPECT_EQ(w.Take().size(), 4u);
}

TEST(WalkTest, SendsMovedDistanceAndSkipsAnUnchangedTarget) {
  vdtest::RequestWorld w;
  w.PlaceOwnMan(100, 100);
  w.sender.ForgetLastPosition();
  // The first walk after forgetting carries distance 0 even though the man moved.
  w.sender.FReportX = 5000;
  w.sender.SendWalk(100, 100, 140, 100);
  w.PlaceOwnMan(130, 140);
  w.sender.SendWalk(130, 140, 200, 200);
  // The same target again: nothing, and the walk count stays.
  w.sender.SendWalk(130, 140, 200, 200);
  EXPECT_EQ(w.sender.FWalkCount, 2);
  EXPECT_EQ(w.Take(), (std::vector<std::string>{Walk(100, 100, 140, 100, 0), Walk(130, 140, 200, 200, 50)}));

  // A stand-at at a place makes a walk to that place redundant.
  w.sender.SendStandAt(300, 300, 2);
  w.sender.SendWalk(200, 200, 300, 300);
  EXPECT_EQ(w.Take(), std::vector<std::string>{P().Byte(7).Byte(1).Word(300).Word(300).Byte(2).Check().Build()});
}

TEST(WalkTest, EveryFourthWalkEndsWithByte2) {
  vdtest::RequestWorld w;
  w.sender.ForgetLastPosition();
  std::vector<size_t> lengths;
  for (int i = 1; i <= 8; ++i) {
    w.sender.SendWalk(0, 0, i, 0);
    lengths.push_back(w.Take().at(0).size());
  }
  EXPECT_EQ(lengths, (std::vector<size_t>{12, 12, 12, 13, 12, 12, 12, 13}));
  w.sender.SendWalk(0, 0, 100, 0);
  w.sender.SendWalk(0, 0, 101, 0);
  w.sender.SendWalk(0, 0, 102, 0);
  w.sender.SendWalk(0, 0, 103, 0);
  std::string fourth = w.Take().at(3);
  EXPECT_EQ(fourth, Walk(0, 0, 103, 0, 0) + std::string(1, 2));
}

TEST(WalkTest, DistanceOverflowGives20000) {
  struct Case {
    int32_t reportX, reportY, manX, manY, distance;
  } cases[] = {
      {0, 0, 3, 4, 5},
      {0, 0, 46340, 0, 46340},                 // square still fits 32 bits
      {0, 0, 46341, 0, 20000},                 // square overflows
      {0, 0, 40000, 40000, 20000},             // sum overflows
      {-2147483647, 0, 2000000000, 0, 20000},  // difference overflows
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.manX);
    vdtest::RequestWorld w;
    w.sender.FLastX = 1;  // a position was reported before
    w.sender.FReportX = c.reportX;
    w.sender.FReportY = c.reportY;
    w.PlaceOwnMan(c.manX, c.manY);
    w.sender.SendWalk(1, 2, 3, 4);
    EXPECT_EQ(w.Take(), std::vector<std::string>{Walk(1, 2, 3, 4, c.distance)});
    EXPECT_EQ(w.sender.FReportX, c.manX);
  }
}

TEST(WalkTest, RefusedFieldLeavesThePositionUnreported) {
  vdtest::RequestWorld w;
  w.sender.ForgetLastPosition();
  EXPECT_THROW(w.sender.SendWalk(0, 0, 70000, 5), vd::RangeError);
  EXPECT_THROW(w.sender.SendStandAt(-1, 5, 0), vd::RangeError);
  EXPECT_TRUE(w.Take().empty());
  EXPECT_EQ(w.sender.FLastX, -1);
  EXPECT_EQ(w.sender.FWalkCount, 0);
}

TEST(StandAtTest, CancelsTheHeldBackWalkStep) {
  vdtest::RequestWorld w;
  w.stage.WalkPending = true;
  w.stage.PendingWalkFromX = 10;
  w.sender.SendStandAt(50, 60, 4);
  EXPECT_FALSE(w.stage.WalkPending);
  EXPECT_EQ(w.stage.PendingWalkFromX, -1);
  EXPECT_EQ(w.sender.FReportX, 50);
  EXPECT_EQ(w.sender.FReportY, 60);
  // Standing at the same place again is not reported twice.
  w.sender.SendStandAt(50, 60, 4);
  EXPECT_EQ(w.Take().size(), 1u);
}

TEST(SceneChangeTest, TrailingByteAtMostOncePer30Minutes) {
  platform::ScopedHeadlessHost host;
  UpdateFrameTick();
  vdtest::RequestWorld w;  // created now
  auto change = [&] {
    w.sender.SendChangeScene(1300, 400, 500, 6);
    return w.Take().at(0);
  };
  auto plain = [&](int32_t serial) {
    return P().Byte(8).DWord(serial).Word(1300).Word(400).Word(500).Byte(6).Check().Build();
  };

  // Each change against the request it should be, with the serial it took.
  auto expectChange = [&](bool flag) {
    std::string got = change();
    EXPECT_EQ(got, plain(w.sender.GetSerial()) + (flag ? std::string(1, 1) : std::string()));
  };
  expectChange(false);
  host->Advance(31 * 60 * 1000);
  UpdateFrameTick();
  expectChange(true);
  host->Advance(60 * 1000);
  UpdateFrameTick();
  expectChange(false);
  host->Advance(30 * 60 * 1000);
  UpdateFrameTick();
  expectChange(true);
}

// Nothing gives the own character a race route: a walk on the race map is the
// move alone, on a way point and on the finish as anywhere else.
TEST(RouteRaceTest, WithoutARouteAWalkOnTheRaceMapIsTheMoveAlone) {
  vdtest::RequestWorld w;
  const TRacePoint& p1 = Tvr_MsgSender::RaceRoutePoint(1, 1);
  ASSERT_EQ(p1.X, 7392);
  ASSERT_EQ(p1.Kind, 3);
  const TRacePoint& fin = Tvr_MsgSender::RaceRoutePoint(2, 28);
  ASSERT_EQ(fin.Kind, 0);
  EXPECT_EQ(Tvr_MsgSender::RaceRoutePoint(2, 29).Kind, 255);
  EXPECT_EQ(Tvr_MsgSender::RaceRoutePoint(1, 75).X, 7104);
  EXPECT_THROW(Tvr_MsgSender::RaceRoutePoint(5, 1), vd::RangeError);
  auto move = [](int fx, int fy, int tx, int ty) {
    return P().Byte(155).Byte(45).Word(fx).Word(fy).Word(tx).Word(ty).Build();
  };
  w.role.FRaceRunning = true;
  const size_t notices = w.noteForm.FNotices.size();
  for (const auto& [point, at] : {std::pair{1, p1}, std::pair{28, fin}}) {
    SCOPED_TRACE(point);
    w.role.FRacePoint = point;
    w.sender.ForgetLastPosition();
    w.PlaceOwnMan(at.X + 10, at.Y + 10, 6457);
    w.sender.SendWalk(7000, 2300, 7100, 2300);
    EXPECT_EQ(w.Take(), std::vector<std::string>{move(7000, 2300, 7100, 2300)});
    EXPECT_EQ(w.role.FRacePoint, point);
    EXPECT_TRUE(w.role.FRaceRunning);
  }
  EXPECT_EQ(w.noteForm.FNotices.size(), notices);
}

// Server message dispatch: the route of every code, the second level of code
// 151, and the per-message guard of the stage controller's update.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "net/commute.h"
#include "net/protocol_profile.h"
#include "platform/headless_host.h"
#include "platform/range_error.h"
#include "support/login_replies.h"
#include "support/payload_builder.h"

using vdtest::Bytes;

namespace {

struct Routed {
  int code;
  std::string handler;
  bool operator==(const Routed&) const = default;
};

struct Probe {
  explicit Probe(Tvr_StageCtrl& stage) {
    stage.FDispatchProbe = [this](uint8_t code, const char* name) { seen.push_back({code, name}); };
  }
  std::vector<Routed> seen;
};

}  // namespace

TEST(Dispatch, RoutesEachCodeToItsHandler) {
  platform::ScopedHeadlessHost host;
  Tvr_StageCtrl stage;
  struct Case {
    int code;
    const char* handler;
  };
  const Case cases[] = {
      {1, "HandleLoginResult"},
      {3, "IgnoreCode3"},
      {5, "HandleKickNotice"},
      {7, "HandleManPlaced"},
      {30, "HandleEnterWorld"},
      {49, "HandleWorldReady"},
      {50, "HandleChallengeMessage"},
      {93, "ReceiveServerCode93"},
      {133, "HandleOrgDisbanded"},
      {142, "HandleChecksumRequest"},
      {158, "HandleManItemEffect"},
      {169, "HandleContestMessage"},
      {175, "HandlePrisonMessage"},
      {183, "HandlePetAndMercenaryMessage"},
      {189, "HandleServiceMessage"},
      {191, "HandleSectMessage"},
      {194, "HandleHeadquartersMessage"},
      {199, "HandleServiceChatLine"},
      {198, "ForwardBattleMessage"},
      {209, "HandleEnterBattlefield"},
      {210, "ForwardBattleMessage"},
      {251, "ForwardBattleMessage"},
      {252, "HandleArenaMessage"},
      {253, "ForwardBattleMessage"},
      {255, "HandleShowLength"},
  };
  for (const Case& c : cases)
    EXPECT_STREQ(Tvr_StageCtrl::HandlerName(static_cast<uint8_t>(c.code)), c.handler) << c.code;

  Probe probe(stage);
  for (const Case& c : cases) {
    // The probe hears of the message before its handler runs; what the handler
    // makes of the payload does not matter here.
    try {
      stage.DispatchMessage(static_cast<uint8_t>(c.code), Bytes({1, 2, 3}));
    } catch (...) {
    }
  }
  ASSERT_EQ(probe.seen.size(), std::size(cases));
  for (size_t i = 0; i < probe.seen.size(); ++i) EXPECT_EQ(probe.seen[i].handler, cases[i].handler);
}

TEST(Dispatch, ExactlyTheCodesWithoutARowAreIgnored) {
  std::set<int> ignored = {0, 12, 14, 15, 18, 25, 59, 65, 160, 163, 192, 193, 195, 196, 197, 254};
  for (int c = 200; c <= 208; ++c) ignored.insert(c);
  std::set<std::string> names;
  for (int c = 0; c < 256; ++c) {
    std::string name = Tvr_StageCtrl::HandlerName(static_cast<uint8_t>(c));
    EXPECT_EQ(name.empty(), ignored.count(c) == 1) << c;
    if (!name.empty() && name != "ForwardBattleMessage") {
      EXPECT_TRUE(names.insert(name).second) << name;
    }
  }
  // One handler per routed code, besides the battle forwarding.
  EXPECT_EQ(names.size(), 256u - ignored.size() - 44u);

  platform::ScopedHeadlessHost host;
  Tvr_StageCtrl stage;
  Probe probe(stage);
  for (int c : ignored) stage.DispatchMessage(static_cast<uint8_t>(c), Bytes({1}));
  EXPECT_TRUE(probe.seen.empty());
}

TEST(Dispatch, Code151SwitchesOnItsFirstByte) {
  platform::ScopedHeadlessHost host;
  Tvr_StageCtrl stage;
  EXPECT_THROW(stage.DispatchMessage(151, ""), vd::RangeError);
  // Sub-codes without a family, or whose family reads nothing, accept the
  // byte alone; the short-message results (1..10) and the lottery (31..50)
  // read their fields, which a lone sub-code lacks.
  for (int b : {0, 30, 50, 51, 255}) EXPECT_NO_THROW(stage.DispatchMessage(151, Bytes({b}))) << b;
  for (int b : {1, 10, 31}) EXPECT_THROW(stage.DispatchMessage(151, Bytes({b})), vd::RangeError) << b;
}

TEST(Dispatch, UpdateHandlesEveryQueuedMessageInOrderAndSurvivesAFailingOne) {
  platform::ScopedHeadlessHost host;
  Tvr_StageCtrl stage;
  Tvr_Commute& c = stage.Commute();
  const std::vector<std::pair<int, std::string>> queued = {{7, "a"}, {151, ""}, {12, "ignored"},
                                                           {4, "b"}, {66, "c"}, {9, "d"}};
  for (const auto& [code, payload] : queued) {
    c.FRecvCodes.push_back(static_cast<uint8_t>(code));
    c.FRecvPayloads.push_back(payload);
  }
  std::vector<int> order;
  stage.FDispatchProbe = [&](uint8_t code, const char*) {
    order.push_back(code);
    if (code == 66) throw std::runtime_error("a handler fails");
  };
  stage.Update();
  // 151 with an empty payload fails in the dispatcher, 66 in its handler;
  // the messages after each are still handled, all in this one frame.
  EXPECT_EQ(order, (std::vector<int>{7, 151, 4, 66, 9}));
  EXPECT_FALSE(c.HasMessage());
}

TEST(Dispatch, SuccessfulLoginReplyFixesTheHeaderPositionFromTheStoredSeed) {
  platform::ScopedHeadlessHost host;
  Tvr_StageCtrl stage;
  Tvr_Commute& c = stage.Commute();
  c.FSeed = Bytes({7, 200, 3, 1});
  protocol::HeaderPos pos = protocol::DeriveHeaderPos(c.FSeed);
  ASSERT_NE(pos.row + pos.column, 0);
  stage.DispatchMessage(1, Bytes({0, 8}));  // refused
  EXPECT_EQ(c.HeaderRow(), 0);
  EXPECT_EQ(c.HeaderColumn(), 0);
  // Accepted: the reply carries the seed the handshake stored, then the
  // account's answer (here: a new character after the first passwords).
  stage.DispatchMessage(
      1, vdtest::AcceptedLogin(c.FSeed, vdtest::LoginForCreation(protocol::kLoginMarkerPasswordThenCreate, {}, 1)));
  EXPECT_EQ(c.HeaderRow(), pos.row);
  EXPECT_EQ(c.HeaderColumn(), pos.column);
}

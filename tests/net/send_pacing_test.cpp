// Send queues and pacing, frame by frame over the injected clock.
#include <gtest/gtest.h>

#include <vector>

#include "base/frame_tick.h"
#include "battle/engine/qm_fight.h"
#include "net/commute.h"
#include "platform/headless_host.h"
#include "platform/range_error.h"
#include "support/payload_builder.h"
#include "support/scripted_socket.h"
#include "world/people/man_manager.h"

using vdtest::Bytes;

namespace {

// Checks when queued requests leave, by running pump and flush against a simulated clock and a
// scripted socket. QueueMessage sorts requests by code into a priority and a normal queue; each
// pump frames from them into the out buffer, from which the socket takes what it can. Normal
// requests are paced by a cost per code unless the game reports a battle or a stay aboard ship.
// PumpRun sets up those states through global pointers and records the time of each request that
// arrives whole.
enum class Mode { Paced, Battle, Ship };

// Runs the pump and the flush once per 20 ms frame and notes, for every
// request that reaches the socket, the time since the first frame.
class PumpRun {
 public:
  explicit PumpRun(Mode mode = Mode::Paced) {
    if (mode == Mode::Battle) QMFight = &fight_;
    if (mode == Mode::Ship) {
      own_.FBoatGuest = 1;
      men_.MyRole = &own_;
      vr_Mans = &men_;
    }
    // The clock is read before the first frame and does not move until that frame ends, so a
    // request that leaves in the first frame is noted at 0 ms.
    UpdateFrameTick();
    start_ = FrameTick;
  }
  // Both globals point into this object, so they must be cleared before it goes, or the next test
  // would read a destroyed fight or manager.
  ~PumpRun() {
    QMFight = nullptr;
    vr_Mans = nullptr;
  }

  void Queue(const std::string& request) { t.commute.QueueMessage(request); }

  void Frame() {
    UpdateFrameTick();
    t.commute.PumpSendQueues();
    t.commute.FlushOutBuffers();
    // Decodes everything sent so far each time and takes only the entries past those already
    // noted, so a frame that arrives in pieces over several calls is recorded once.
    auto all = vdtest::DecodeRequestFrames(t.game->sent, 0, 0);
    for (size_t i = left_.size(); i < all.size(); ++i) {
      left_.push_back(FrameTick - start_);
      requests_.push_back(all[i]);
    }
    host_->Advance(20);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  const std::vector<uint32_t>& LeftAt() const { return left_; }
  const std::vector<vdtest::DecodedRequest>& Requests() const { return requests_; }

  vdtest::ScriptedCommute t;

 private:
  platform::ScopedHeadlessHost host_;
  TQM_Fight fight_;
  Tvr_Man own_;
  Tvr_ManManager men_;
  uint32_t start_ = 0;
  std::vector<uint32_t> left_;
  std::vector<vdtest::DecodedRequest> requests_;
};

std::vector<std::string> Repeat(const std::string& r, int n) {
  return std::vector<std::string>(n, r);
}

}  // namespace

TEST(SendPacing, DepartureTimes) {
  struct Case {
    const char* name;
    Mode mode;
    std::vector<std::string> requests;
    std::vector<uint32_t> leftAt;  // ms after the first frame
  };
  std::vector<std::string> costFreeAmongPaced = Repeat(Bytes({9}), 6);
  for (auto r : {Bytes({7}), Bytes({21, 55}), Bytes({9})}) costFreeAmongPaced.push_back(r);
  std::vector<std::string> mixed = {Bytes({9}), Bytes({2, 1}), Bytes({9}), Bytes({3})};

  // The paced times fit a debt that falls by 1 per ms and admits a request while debt plus cost is
  // at most 1000. For the seventh code 9, 6 * 180 - 260 = 820 at 260 ms, and 820 + 180 = 1000; at
  // 240 ms it would be 1020. Cost 60 holds out longer: the 25th waits until 500 ms, when 24 * 60 -
  // 500 + 60 = 1000.
  const Case cases[] = {
      // Chat requests: one per frame, ahead of everything else.
      {"three chat requests", Mode::Paced, {Bytes({2, 1}), Bytes({3, 1}), Bytes({4, 1})}, {0, 20, 40}},
      // Six in six frames, the seventh 160 ms after the sixth, then every 180 ms.
      {"ten requests of code 9", Mode::Paced, Repeat(Bytes({9, 0}), 10), {0, 20, 40, 60, 80, 100, 260, 440, 620, 800}},
      // Cost-free requests leave at once and add nothing: the next paced one
      // leaves when it would have without them.
      {"cost-free among paced", Mode::Paced, costFreeAmongPaced, {0, 20, 40, 60, 80, 100, 120, 140, 260}},
      {"codes above 200 cost 60", Mode::Paced, Repeat(Bytes({210}), 27), {0,   20,  40,  60,  80,  100, 120, 140, 160,
                                                                          180, 200, 220, 240, 260, 280, 300, 320, 340,
                                                                          360, 380, 400, 420, 440, 460, 500, 560, 620}},
      {"priority and normal share a frame", Mode::Paced, mixed, {0, 0, 20, 20}},
      {"battle sends the whole queue", Mode::Battle, Repeat(Bytes({9}), 100), std::vector<uint32_t>(100, 0)},
      {"aboard ship sends the whole queue", Mode::Ship, Repeat(Bytes({9}), 12), std::vector<uint32_t>(12, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PumpRun run(c.mode);
    for (const auto& r : c.requests) run.Queue(r);
    // Sixty frames reach 1180 ms, well past the last expected departure, so a request sent twice
    // would show up as an extra entry.
    run.Frames(60);
    EXPECT_EQ(run.LeftAt(), c.leftAt);
  }
}

TEST(SendPacing, PriorityRequestsKeepTheirOrderAheadOfNormalOnes) {
  PumpRun run;
  run.Queue(Bytes({9, 1}));
  run.Queue(Bytes({2, 1}));
  run.Queue(Bytes({9, 2}));
  run.Queue(Bytes({3, 2}));
  run.Frames(2);
  std::vector<std::string> order;
  for (const auto& r : run.Requests()) order.push_back(r.Bytes());
  // Each frame takes one request from either queue, priority first. Order holds within a queue,
  // not between them: {9, 1} was queued first yet leaves second.
  EXPECT_EQ(order, (std::vector<std::string>{Bytes({2, 1}), Bytes({9, 1}), Bytes({3, 2}), Bytes({9, 2})}));
}

TEST(SendPacing, Costs) {
  Tvr_Commute c;
  struct Case {
    std::string request;
    int32_t cost;
  };
  // Code 21 is the one whose cost depends on its second byte: free with 55, otherwise 180. A lone
  // {21} has no second byte and must still get the normal cost. The cheaper rate begins at 201,
  // not at 200.
  const Case cases[] = {
      {Bytes({7}), 0},     {Bytes({26}), 0},     {Bytes({36}), 0},       {Bytes({46}), 0},   {Bytes({47}), 0},
      {Bytes({114}), 0},   {Bytes({21, 55}), 0}, {Bytes({21, 54}), 180}, {Bytes({21}), 180}, {Bytes({9}), 180},
      {Bytes({200}), 180}, {Bytes({201}), 60},   {Bytes({210}), 60},     {Bytes({255}), 60},
  };
  for (const Case& k : cases) EXPECT_EQ(c.CostOf(k.request), k.cost) << int(static_cast<uint8_t>(k.request[0]));
}

TEST(SendPacing, ASendThatWouldBlockLosesNothing) {
  PumpRun run;
  // Would block twice, then takes 5 bytes, then everything.
  run.t.game->sendResults = {-1, -1, 5};
  run.Queue(Bytes({2, 'a'}));
  run.Queue(Bytes({9, 'b'}));
  run.Queue(Bytes({9, 'c'}));
  run.Frame();
  // The priority request is framed but the socket would block: the pump
  // stops there, the normal queue waits.
  EXPECT_EQ(run.t.commute.FNormalQueue.size(), 2u);
  EXPECT_FALSE(run.t.commute.FOutBuffer.empty());
  run.Frames(20);
  std::vector<std::string> got;
  for (const auto& r : run.Requests()) got.push_back(r.Bytes());
  // The 5 bytes taken end inside the first frame, which has at least 7: length word, header of 2
  // or more, length byte and two request bytes. The rest must follow from the same spot, neither
  // repeated nor skipped.
  EXPECT_EQ(got, (std::vector<std::string>{Bytes({2, 'a'}), Bytes({9, 'b'}), Bytes({9, 'c'})}));
  EXPECT_TRUE(run.t.commute.FOutBuffer.empty());
}

TEST(SendPacing, WhileDisconnectedFramesWaitInTheOutBuffer) {
  PumpRun run;
  run.t.commute.FGameConnected = false;
  run.t.game->connected = false;
  run.Queue(Bytes({9, 1}));
  run.Frames(3);
  EXPECT_TRUE(run.Requests().empty());
  // Without a connection the pump still frames the request and moves it to the out buffer; it is
  // kept there, no longer in the queue.
  EXPECT_TRUE(run.t.commute.FNormalQueue.empty());
  EXPECT_FALSE(run.t.commute.FOutBuffer.empty());
  // No connect event is fired here, so the socket's state and the transport's own flag are both
  // set by hand.
  run.t.game->connected = true;
  run.t.commute.FGameConnected = true;
  run.Frame();
  ASSERT_EQ(run.Requests().size(), 1u);
  EXPECT_EQ(run.Requests()[0].Bytes(), Bytes({9, 1}));
}

TEST(SendQueue, EmptyRequestIsARangeErrorAndQueuesNothing) {
  Tvr_Commute c;
  // An empty request has no code byte to pick a queue by, so it is refused before either queue
  // changes.
  EXPECT_THROW(c.QueueMessage(""), vd::RangeError);
  EXPECT_TRUE(c.FNormalQueue.empty());
  // The return value is the request's length. Code 4 goes to the priority queue and code 5 to the
  // normal one.
  EXPECT_EQ(c.QueueMessage(Bytes({4, 1, 2})), 3);
  EXPECT_EQ(c.QueueMessage(Bytes({5, 1})), 2);
  EXPECT_EQ(c.FPriorityQueue.size(), 1u);
  EXPECT_EQ(c.FNormalQueue.size(), 1u);
}

TEST(SendPacing, TheGameTellsWhenToSendUnpacedAndUnsetMeansPaced) {
  struct Case {
    const char* name;
    Mode mode;
    bool unbind;
    size_t leftInOneFrame;
  };
  const Case cases[] = {
      {"battle, as the game answers", Mode::Battle, false, 10},
      {"aboard a ship, as the game answers", Mode::Ship, false, 10},
      {"battle, no answer installed", Mode::Battle, true, 1},
      {"aboard a ship, no answer installed", Mode::Ship, true, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PumpRun run(k.mode);
    // With no callback the pump falls back to pacing even though the battle or ship state is set,
    // so one request leaves instead of ten.
    if (k.unbind) run.t.commute.UnpacedNow = nullptr;
    for (const auto& r : Repeat(Bytes({9, 1}), 10)) run.Queue(r);
    run.Frame();
    EXPECT_EQ(run.Requests().size(), k.leftInOneFrame);
  }
}

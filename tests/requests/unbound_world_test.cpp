// The request builder with no game answers installed (a tool or a stage
// without the game): it reads nothing of the game objects, even those that
// exist, and writes the bytes of a game without them; the changes it would
// make there are dropped.
#include <gtest/gtest.h>

#include "app/request_world_binding.h"
#include "net/msg_sender.h"
#include "net/request_world.h"
#include "support/payload_builder.h"
#include "support/request_world.h"

using vdtest::Bytes;
using vdtest::PayloadBuilder;

namespace {

// A request world whose game answers are removed for the test's length.
class UnboundWorld : public ::testing::Test {
 protected:
  UnboundWorld() {
    w.AddChatLink(40322, 7, 3);
    w.ownMan.FId = 70001;
    w.role.FEquip[0].ItemId = 900;
    w.role.FPendingPlace = 6;
    w.controlBar.FLottoPeriod = 3;
    vd::InstallRequestWorld({});
  }
  ~UnboundWorld() override { BindRequestWorld(); }

  vdtest::RequestWorld w;
};

TEST_F(UnboundWorld, RequestsCarryTheAnswersOfAnEmptyGame) {
  w.sender.SendChannelTalk(1, "hi");
  w.sender.SendCmd71(70001);
  w.sender.SendEquip(1, {5, 6, 7});
  w.sender.SendPlaceMemory(30, 4);
  w.sender.SendCommand147(11, 0, "t");
  w.sender.SendCmd153_18(1, 2, 3);
  EXPECT_EQ(w.Take(), (std::vector<std::string>{
                          Bytes({2, 1, 0, 'h', 'i'}),              // no chat links
                          PayloadBuilder().Byte(71).DWord(70001),  // no own man: not the leader himself
                          Bytes({21, 1, 5, 0, 6, 0, 7}),           // no worn item to take off first
                          Bytes({153, 30, 4, 0}),                  // no travel under way, no place chosen
                          Bytes({147, 11, 1, 't'}),                // no facility in use
                      }));                                         // and no study window for 153, 18
}

TEST_F(UnboundWorld, ChangesToTheGameAreDropped) {
  w.sender.SendHoldItem({11, 12, 13});
  w.sender.SendCmd151(28, "ab");
  w.sender.SendCmd162_29(7);
  EXPECT_EQ(w.Take().size(), 3u);
  EXPECT_EQ(w.role.FToolId, 0);
  EXPECT_TRUE(w.stage.FPetLoadPending.empty());
  EXPECT_EQ(w.controlBar.FLottoPeriod, 3);
}

}  // namespace

// The combination worker of the number lottery: its groups reach the ticket
// window whole and in order each frame, the compose button comes back once
// after the last one, and stopping it leaves exactly the groups listed.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "features/tablegames/b_add_compose_nums.h"
#include "features/tablegames/b_select_num_form.h"
#include "support/pastime_world.h"
#include "ui/button.h"

namespace lottery_worker_test {

// Frames of the window until the compose button is back.
void AwaitComposeButton(TB_SelectNumForm& f) {
  // The round limit keeps a worker that never ends from hanging the test. A wheel that needed no
  // worker has its button visible already, and the loop is skipped.
  for (int i = 0; i < 60000 && !f.FComposeButton->Visible; ++i) {
    // The wait lets the worker thread fill something first. The groups are then put into the list
    // on this thread, as a frame of the window would do it.
    if (f.FWorker) f.FWorker->WaitForHandOver(std::chrono::seconds(5));
    f.TakeWorkerGroups();
  }
}

// A full wheel of the numbers 1..N.
void ComposeFullWheel(TB_SelectNumForm& f, int N) {
  // The kind is set before the picks because setting it empties the earlier selection, even when
  // the kind stays the same.
  f.SetKind(tkFullWheel);
  for (int i = 0; i < N; ++i) f.PickNumber(i, static_cast<uint8_t>(i + 1));
  f.Compose();
}

TEST(LotteryWorker, ListsItsOwnCopiesInOrderThenEnds) {
  TB_AddComposeNums worker;
  // The numbers must be in place before Resume, since from then on the worker thread reads them.
  worker.FNums = {1, 2, 3, 4, 5, 6, 7};
  worker.Resume();
  std::vector<LotteryGroup> groups;
  bool ended = false;
  for (int i = 0; i < 60000 && !ended; ++i) {
    std::vector<std::unique_ptr<TLotteryGroupBlock>> blocks;
    // The end can be reported together with the last blocks, so the blocks are read in the same
    // round, whatever the answer was.
    ended = worker.TakeGroups(blocks);
    for (const auto& b : blocks)
      for (int32_t g = 0; g < b->Used; ++g) {
        // Used counts groups, not bytes. Group g lies at g * 6 to g * 6 + 5, so group 2 takes
        // bytes 12 to 17.
        LotteryGroup one{};
        for (int32_t k = 0; k < 6; ++k) one[k] = b->Bytes[static_cast<size_t>(g) * 6 + k];
        groups.push_back(one);
      }
    if (!ended) worker.WaitForHandOver(std::chrono::seconds(5));
  }
  ASSERT_TRUE(ended);
  EXPECT_EQ(groups, (std::vector<LotteryGroup>{{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 7}, {1, 2, 3, 4, 6, 7},
                                               {1, 2, 3, 5, 6, 7}, {1, 2, 4, 5, 6, 7}, {1, 3, 4, 5, 6, 7},
                                               {2, 3, 4, 5, 6, 7}}));
  std::vector<std::unique_ptr<TLotteryGroupBlock>> more;
  // A caller has to act on the end when it is first told, because asking again gives false, just
  // as during the run.
  EXPECT_FALSE(worker.TakeGroups(more)) << "the end comes once";
  EXPECT_TRUE(more.empty());
}

class LotteryWorkerWindow : public ::testing::Test {
 protected:
  // The window is created after the world, because w is declared before form and members are
  // initialised in that order.
  LotteryWorkerWindow() : form(TB_SelectNumForm::EnsureCreated()) {}
  vdtest::PastimeWorld w;
  TB_SelectNumForm& form;
};

TEST_F(LotteryWorkerWindow, StoppingLeavesExactlyTheGroupsListed) {
  // 49 numbers make 13983816 groups, enough for the stop to arrive in the middle of the run.
  ComposeFullWheel(form, 49);
  ASSERT_NE(form.FWorker, nullptr);
  for (int i = 0; i < 60000 && form.FGroups->GroupCount() == 0; ++i) {
    if (form.FWorker) form.FWorker->WaitForHandOver(std::chrono::seconds(5));
    form.TakeWorkerGroups();
  }
  const int64_t listed = form.FGroups->GroupCount();
  ASSERT_GT(listed, 0);
  form.StopClick();
  EXPECT_EQ(form.FWorker, nullptr);
  EXPECT_TRUE(form.FComposeButton->Visible);
  EXPECT_FALSE(form.FStopButton->Visible);
  // One more frame after the stop must not bring in groups that were still waiting to be handed
  // over.
  form.TakeWorkerGroups();
  EXPECT_EQ(form.FGroups->GroupCount(), listed);
  // Six numbers of two digits and five separators of two characters make 12 + 10 = 22.
  EXPECT_EQ(form.FGroups->RowText(listed - 1).size(), 22u) << "the last group arrived whole";

  // Composing again starts anew.
  ComposeFullWheel(form, 13);
  AwaitComposeButton(form);
  // Six out of 13 gives 1716 groups, and the last one is made of the six highest numbers, 8 to 13.
  EXPECT_EQ(form.FGroups->GroupCount(), 1716);
  EXPECT_EQ(form.FGroups->RowText(1715), "08 ,09 ,10 ,11 ,12 ,13");

  // A finished worker is simply freed.
  ASSERT_NE(form.FWorker, nullptr);
  form.FStopButton->SetVisible(false);
  // The worker object outlives its last group, and this call is what frees it. The list and the
  // compose button stay as they are.
  form.StopWorker();
  EXPECT_EQ(form.FWorker, nullptr);
  EXPECT_EQ(form.FGroups->GroupCount(), 1716);
  EXPECT_TRUE(form.FComposeButton->Visible);
}

TEST_F(LotteryWorkerWindow, SwitchingTheKindDoesNotStopIt) {
  ComposeFullWheel(form, 13);
  form.PlayerPickClick();
  EXPECT_FALSE(form.FComposeButton->Visible);
  ASSERT_NE(form.FWorker, nullptr);
  AwaitComposeButton(form);
  EXPECT_EQ(form.FTicketKind, tkPlayerPick);
  EXPECT_EQ(form.FGroups->GroupCount(), 1716) << "the groups arrive in the emptied list";
  EXPECT_TRUE(form.FComposeButton->Visible) << "shown at the end whatever the kind";

  // A small wheel while a worker runs: both arrive in the list.
  ComposeFullWheel(form, 13);
  form.SetKind(tkFullWheel);
  for (int i = 0; i < 7; ++i) form.PickNumber(i, static_cast<uint8_t>(40 + i));
  form.Compose();
  // Seven numbers give seven groups, which are listed at once on this thread, ahead of anything
  // from the running worker.
  EXPECT_EQ(form.FGroups->GroupCount(), 7);
  // This loop goes by the row count, 7 + 1716 = 1723, and not by the compose button.
  for (int i = 0; i < 60000 && form.FGroups->GroupCount() < 7 + 1716; ++i) {
    if (form.FWorker) form.FWorker->WaitForHandOver(std::chrono::seconds(5));
    form.TakeWorkerGroups();
  }
  EXPECT_EQ(form.FGroups->GroupCount(), 7 + 1716);
  EXPECT_EQ(form.FGroups->RowText(0), "40 ,41 ,42 ,43 ,44 ,45");
}

}  // namespace lottery_worker_test

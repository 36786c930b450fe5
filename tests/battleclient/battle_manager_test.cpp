// The battlefield manager over the real objects: the memory gate, the fighter
// capacity by kind and requested map, entering, leaving and entering again
// through message 209, and the pictures of "pic\Thirteen.mrg".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "platform/code_page.h"
#include "resources/mem8bit.h"
#include "support/archive_writer.h"
#include "support/battle_start_writers.h"
#include "support/trigger_world.h"
#include "ui/marn_ok_cancel_form.h"

namespace battle_manager_test {

// Takes a battlefield manager through entering, re-entering and leaving, with message 209 sent
// through the stage of a TriggerWorld. The fixture points the global QM at its own manager, and
// the battle state is then reached through the global QMFight. Each test sets the manager, role or
// dialogs first, since entry reads them, then enters and checks the result. Loops leave the battle
// after each row, because a second start would reuse the existing state.
class BattleManager : public ::testing::Test {
 protected:
  BattleManager() {
    w.SetOwn(5000);
    QM = &qm;
  }
  ~BattleManager() override {
    // The battle is left while QM still points at the manager and before the members are
    // destroyed. Leaving must also work with no battle running, as most tests have already left by
    // now.
    qm.LeaveBattle();
    QM = nullptr;
  }
  // Turns a standard exception from the start message into false, so a failed entry shows up as a
  // failed assertion in the calling test.
  bool Enter(uint8_t Kind, int32_t Map = 0) {
    try {
      w.stage.DispatchMessage(209, vdtest::BattleStartPayload(Kind, Map));
      return true;
    } catch (const std::exception&) {
      return false;
    }
  }

  vdtest::TriggerWorld w;
  TQM qm;
};

TEST_F(BattleManager, TheMemoryGateAtItsBoundary) {
  struct Row {
    uint64_t bytes;
    bool inBattle, notify, refused, told;
  };
  // The limit is 4,000,000 bytes: one byte less is refused, the exact figure passes. Without
  // notify the refusal is silent. During a battle the gate does not apply, so even 0 bytes pass.
  const Row rows[] = {
      {3'999'999, false, true, true, true},
      {3'999'999, false, false, true, false},
      {4'000'000, false, true, false, false},
      {0, true, true, false, false},
  };
  for (const Row& r : rows) {
    w.noteForm.FNotices.clear();
    // Entered before the row's memory figure is set, so the 0 bytes meet only the gate check and
    // not the entry.
    if (r.inBattle) {
      ASSERT_TRUE(Enter(4));
    }
    w.ui.host().SetAvailableMemory(r.bytes);
    EXPECT_EQ(qm.MemoryNotEnough(r.notify), r.refused) << r.bytes << " in battle " << r.inBattle;
    EXPECT_EQ(w.Notices(), r.told ? std::vector<std::string>{GBK(" 所剩记忆体不足")} : std::vector<std::string>{})
        << r.bytes;
    qm.LeaveBattle();
  }
}

TEST_F(BattleManager, TheCapacityFollowsTheKindAndTheRequestedMap) {
  struct Row {
    uint8_t kind;
    int32_t requestedMap;
    uint8_t capacity;
  };
  // The requested map matters for kind 3: 21208 gives 55, 5602 and 16016 give 250, and 5604 gives
  // 50. Kind 4 on 21208 still gets 50, not 55.
  const Row rows[] = {{3, 21208, 55}, {3, 5602, 250}, {3, 16016, 250}, {3, 5604, 50}, {19, 0, 50},
                      {29, 0, 250},   {5, 0, 250},    {12, 0, 250},    {4, 21208, 50}};
  for (const Row& r : rows) {
    // Must be set before entering, when the capacity is fixed. Were the message's 5602 used
    // instead, the kind 3 rows expecting 55 and 50 would get 250.
    qm.FBattleMap = r.requestedMap;
    // The map in the message is another one: the request's map decides.
    ASSERT_TRUE(Enter(r.kind, 5602));
    ASSERT_NE(QMFight, nullptr);
    EXPECT_EQ(QMFight->MergedCount, r.capacity) << int(r.kind) << " on " << r.requestedMap;
    qm.LeaveBattle();
  }
}

TEST_F(BattleManager, EnterLeaveAndEnterAgain) {
  // Pictures 1..6 of "pic\Thirteen.mrg"; the seventh entry is missing.
  vdtest::ArchiveWriter pictures;
  for (int n = 1; n <= 6; ++n)
    pictures.Add("Thirteen" + std::to_string(n) + "s",
                 vdtest::Pic8Entry(2, 1, 0, 0, {0x0000, 0xF800}, vdtest::PackRows8(2, 1, {0, 1})));
  // Written before the first entry, because entering loads the pictures. Picture n lands at index
  // n - 1, so the missing seventh is index 6.
  w.data.WriteFile("pic\\Thirteen.mrg", pictures.Build());
  w.role.FStudyPoints = 321;

  ASSERT_TRUE(Enter(4));
  ASSERT_NE(QMFight, nullptr);
  TQM_Fight* first = QMFight;
  EXPECT_EQ(qm.FEnterPending, 1);
  EXPECT_EQ(qm.FMapPostPending, 1);
  EXPECT_EQ(qm.FFightCreateFailed, 0);
  ASSERT_NE(qm.FPicThirteen[0], nullptr);
  EXPECT_EQ(qm.FPicThirteen[0]->Width, 2);
  EXPECT_EQ(qm.FPicThirteen[0]->KeyEnabled, 1);
  ASSERT_NE(qm.FPicThirteen[6], nullptr);
  EXPECT_EQ(qm.FPicThirteen[6]->Width, 0) << "a missing entry leaves an empty picture";
  EXPECT_EQ(first->StartLearnPoints, 321);
  EXPECT_EQ(first->MouseX, 400);
  EXPECT_EQ(first->MouseY, 300);
  // Fresh table entries are not simply zeroed: these indices start at -1.
  EXPECT_EQ(first->PlayerTable[7].OwnerIndex, -1);
  EXPECT_EQ(first->NpcTable[7].MercenaryIndex, -1);
  EXPECT_EQ(qm.ArenaBuildingFighters[6], -1);

  // A second battle-start message keeps the battle state and resets it.
  first->WatchedId = 9;
  first->TopCamp = 3;
  first->NpcTable[4].OwnerId = 77;
  // The restart has to reset the manager's own fields as well as the battle state, so both are
  // dirtied here.
  qm.MarkerDone = 1;
  qm.FEventStamps[2] = 99;
  ASSERT_TRUE(Enter(4));
  EXPECT_EQ(QMFight, first);
  EXPECT_EQ(first->WatchedId, 0);
  EXPECT_EQ(first->TopCamp, 0);
  EXPECT_EQ(first->NpcTable[4].OwnerId, 0);
  EXPECT_EQ(qm.MarkerDone, 0);
  EXPECT_EQ(qm.FEventStamps[2], 0u);

  // Set to values other than 0, so the checks after leaving show that the manager clears its
  // markers too.
  qm.FMarkers[1].Kind = 5;
  qm.MarkerCol = 12;
  qm.LeaveBattle();
  EXPECT_EQ(QMFight, nullptr);
  for (const auto& pic : qm.FPicThirteen) EXPECT_EQ(pic, nullptr);
  EXPECT_EQ(qm.FMarkers[1].Kind, 0);
  EXPECT_EQ(qm.MarkerCol, 0);

  ASSERT_TRUE(Enter(11));
  ASSERT_NE(QMFight, nullptr);
  EXPECT_EQ(QMFight->MergedCount, 250);
  ASSERT_NE(qm.FPicThirteen[0], nullptr) << "a later entry loads the pictures anew";
}

TEST_F(BattleManager, ASparringBattleRefusesTheChallengeStillAsked) {
  // The waiting dialog is the countdown confirmation; the plain one stays.
  TMarn_OKCancelForm waiting;
  vr_OKCancelForm = &waiting;
  Tvr_OKCancelForm confirm;
  vr_ConfirmForm = &confirm;
  struct Row {
    uint8_t kind, pending;
    std::vector<bool> answers;
    uint8_t pendingAfter;
  };
  // Kind 12 with a challenge pending answers the waiting dialog once with false and clears the
  // flag. Without one the open dialog gets no answer, and kind 4 leaves both the dialog and the
  // flag alone.
  const Row rows[] = {{12, 1, {false}, 0}, {12, 0, {}, 0}, {4, 1, {}, 1}};
  std::vector<bool> answers, plain;
  for (const Row& r : rows) {
    // Opening the question cancels one still open: its answer is not counted.
    waiting.ConfirmTimed(1, "?", 60, [&answers](bool OK, int32_t) { answers.push_back(OK); });
    confirm.Confirm(2, "?", [&plain](bool OK, int32_t) { plain.push_back(OK); });
    answers.clear();
    plain.clear();
    w.stage.FChallengePending = r.pending;
    ASSERT_TRUE(Enter(r.kind));
    // Comparing the whole list checks the number of answers as well as their value, so a second
    // refusal would fail.
    EXPECT_EQ(answers, r.answers) << int(r.kind) << " pending " << int(r.pending);
    EXPECT_TRUE(plain.empty()) << int(r.kind);
    EXPECT_EQ(w.stage.FChallengePending, r.pendingAfter) << int(r.kind);
    qm.LeaveBattle();
  }
  // Both globals point at locals of this test and must be cleared before those go out of scope.
  vr_ConfirmForm = nullptr;
  vr_OKCancelForm = nullptr;
}

}  // namespace battle_manager_test

/*
 * Drives the effect manager on a simulated clock and checks its slots, its countdown, its use
 * conditions and the role's effect bits. The fixture puts its own message log, role and stage
 * controller behind the globals the manager works with, so a test sets the role or the online time
 * and then reads notices and bits back from those objects. Time moves when a test advances the
 * host, and effects count down when Tick is called, so both are needed for an effect to run out.
 */
#include "data/effect_manager.h"

#include <gtest/gtest.h>

#include "app/data_world_binding.h"
#include "app/game_message_sink.h"
#include "app/stage_ctrl.h"
#include "data/data_world.h"
#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "support/own_value_messages.h"
#include "ui/note_form.h"
#include "world/own/role.h"

namespace {

// A manager on the headless clock, with the message log, the own character
// and the stage controller (which keeps the online time) in place.
class TimedEffects : public ::testing::Test {
 protected:
  void SetUp() override {
    host_->SetLocalTime({2024, 5, 1, 12, 0, 0, 0});
    InstallGameMessageSink();
    BindDataWorld();
    vr_NoteForm = &log_;
    vr_Role1 = &role_;
    vr_StageCtrl = &stage_;
  }
  void TearDown() override {
    vr_NoteForm = nullptr;
    vr_Role1 = nullptr;
  }
  // Gives the slot number, counted from 1, or 0 when the effect is refused.
  int32_t Add(int32_t id, int64_t ms) { return m_.AddEffect(id, 1, ms, 0, 0, 0, 0, 0, nullptr); }
  int64_t Left(int32_t slot) { return m_.SlotAt(slot)->RemainingMs(); }
  // Frames of 20 ms for the given time.
  void Run(uint64_t ms) {
    // A time that is not a multiple of 20 is rounded up to whole frames. Run(980) is 49 frames and
    // so ends one frame short of a second.
    for (uint64_t t = 0; t < ms; t += 20) {
      host_->Advance(20);
      m_.Tick();
    }
  }

  // Declared first, so the host exists before the other members are built and is destroyed after
  // them.
  platform::ScopedHeadlessHost host_;
  Tvr_NoteForm log_;
  Tvr_Role role_;
  Tvr_StageCtrl stage_;
  TEffectManager m_;
};

TEST_F(TimedEffects, AddingAgainRenewsInPlace) {
  EXPECT_EQ(Add(101, 10000), 1);
  EXPECT_EQ(Add(102, 10000), 2);
  // The same id keeps slot 1, and its kind, time and values are replaced by the new ones instead
  // of a second entry being made.
  EXPECT_EQ(m_.AddEffect(101, 9, 50000, 1, 2, 3, 4, 5, nullptr), 1);
  EXPECT_EQ(m_.Count(), 2);
  TEffectState st;
  m_.SlotAt(1)->CopyState(st);
  EXPECT_EQ(st.RemainingMs, 50000);
  EXPECT_EQ(st.Kind, 9);
  EXPECT_EQ(st.ValueA, 1);
  EXPECT_EQ(st.ValueE, 5);
  // Id 0 is what an empty slot reports, so it cannot be added as an effect.
  EXPECT_EQ(m_.AddEffect(0, 1, 1000, 0, 0, 0, 0, 0, nullptr), 0);
}

TEST_F(TimedEffects, ExpiredSlotIsReusedWhileOthersCountOn) {
  Add(201, 1500);
  Add(202, 10000);
  m_.Tick();  // the first tick counts at once
  EXPECT_EQ(Left(1), 500);
  // The last of these 50 frames completes the second. Slot 1 had 500 ms left and is emptied, while
  // slot 2 goes from 9000 to 8000.
  Run(1000);
  EXPECT_EQ(m_.FindEffect(201), nullptr);
  EXPECT_EQ(m_.SlotAt(1)->EffectId(), 0);
  EXPECT_EQ(Left(2), 8000);
  EXPECT_EQ(m_.Count(), 2);  // a hole stays inside the used range
  // The first empty slot is taken, here the hole at 1. With that filled, the next effect extends
  // the used range to slot 3.
  EXPECT_EQ(Add(203, 5000), 1);
  EXPECT_EQ(Add(204, 5000), 3);
}

TEST_F(TimedEffects, FiftyFirstEffectIsRefused) {
  for (int32_t i = 1; i <= 50; ++i) ASSERT_EQ(Add(1000 + i, 60000), i);
  EXPECT_EQ(Add(2000, 60000), 0);
  EXPECT_EQ(m_.Count(), 50);
  EXPECT_EQ(m_.FindEffect(2000), nullptr);
  EXPECT_EQ(m_.SlotAt(50)->EffectId(), 1050);
  EXPECT_EQ(m_.SlotAt(51), nullptr);
  // Effect 1020 sits in slot 20, so removing it makes room there in the full table. The second
  // removal finds nothing and reports false.
  EXPECT_TRUE(m_.RemoveEffect(1020));
  EXPECT_FALSE(m_.RemoveEffect(1020));
  EXPECT_EQ(Add(2000, 60000), 20);
}

TEST_F(TimedEffects, OneSecondPerTickWhateverHasPassed) {
  Add(301, 20000);
  m_.Tick();
  EXPECT_EQ(Left(1), 19000);
  Run(980);
  EXPECT_EQ(Left(1), 19000);  // less than a second since the last tick
  host_->Advance(5000);       // a stalled frame loop
  // 5980 ms have passed since the last counted tick, yet one second is taken off: 19000 becomes
  // 18000. The missed seconds are not made up later.
  m_.Tick();
  EXPECT_EQ(Left(1), 18000);
}

TEST_F(TimedEffects, ZeroTimeEndsAtTheFirstTick) {
  Add(401, 0);
  // Adding does not check the time; an effect that has run out stays findable until Tick clears
  // it.
  EXPECT_NE(m_.FindEffect(401), nullptr);
  m_.Tick();
  EXPECT_EQ(m_.FindEffect(401), nullptr);
}

TEST_F(TimedEffects, ClockSetBackRestartsTheSecond) {
  Add(501, 20000);
  m_.Tick();
  host_->SetLocalTime({2024, 5, 1, 11, 0, 0, 0});  // an hour back
  // This tick takes nothing off but starts the second anew from the earlier time. If the old time
  // were kept, the effect would stand still until the clock had caught up the whole hour. From
  // here 980 ms are too few, and the next frame completes the second.
  m_.Tick();
  EXPECT_EQ(Left(1), 19000);
  Run(980);
  EXPECT_EQ(Left(1), 19000);
  Run(40);
  EXPECT_EQ(Left(1), 18000);
}

TEST_F(TimedEffects, RecordsAreLookedUpAndFoundByKind) {
  TEffectTBManager table;
  EffectRecord speed;
  speed.EffectId = 601;
  speed.Kind = 14;
  table.Records.push_back(speed);
  vr_EffectTBManager = &table;
  Add(600, 1000);
  Add(601, 1000);
  // The record is looked up when the effect is added and stays with it, so the searches below work
  // without the global table. Clearing the pointer here also keeps it from outlasting the local
  // table.
  vr_EffectTBManager = nullptr;
  ASSERT_NE(m_.FindEffect(601)->EffectRecord(), nullptr);
  EXPECT_EQ(m_.FindEffect(601)->EffectRecord()->Kind, 14);
  EXPECT_EQ(m_.FindEffect(600)->EffectRecord(), nullptr);
  EXPECT_EQ(m_.FindByRecordKey(14), m_.FindEffect(601));
  EXPECT_EQ(m_.FindByRecordKey(15), nullptr);
  // Effect 600 has no record and must not turn up as a match for key 0.
  EXPECT_EQ(m_.FindByRecordKey(0), nullptr);
  m_.ClearAll();
  EXPECT_EQ(m_.Count(), 0);
  EXPECT_EQ(m_.FindEffect(601), nullptr);
}

// Fills group 0, the group that CheckUseConditions tests here, using the pair count as the next
// index. The index is not checked, so the list has to fit the group's array.
EffectRecord WithConditions(std::initializer_list<EffectPair> pairs) {
  EffectRecord r;
  for (const auto& p : pairs) r.Pairs[0][static_cast<size_t>(r.PairCounts[0]++)] = p;
  return r;
}

TEST_F(TimedEffects, OnlineTimeConditions) {
  struct Case {
    EffectPair pair;
    int32_t online;
    bool pass;
    const char* notice;  // UTF-8, empty for none
  };
  // An hour is 48 units of online time. A minimum of 2 hours (name 27) therefore fails at 95 and
  // holds at 96, and a maximum of 2 hours (name 28) holds at 96 and fails at 97. A maximum of -1
  // sets no limit, and name 5 is an effect rather than a condition, so it does not block use.
  const Case cases[] = {
      {{27, 2}, 95, false, "上线时间不足，需要2小时"},
      {{27, 2}, 96, true, ""},
      {{27, 0}, 0, true, ""},
      {{28, 2}, 96, true, ""},
      {{28, 2}, 97, false, "上线时间高于2小时,不可使用"},
      {{28, -1}, 5000, true, ""},
      {{0, 5}, 1000, false, ""},  // a name the table lacks: unusable, silently
      {{5, 100}, 0, true, ""},
  };
  for (const auto& c : cases) {
    // The log lives through the whole loop, so notices of the previous case would spoil the count
    // below.
    log_.FNotices.clear();
    vdtest::ReceivePlayTime(c.online);
    EffectRecord r = WithConditions({c.pair});
    EXPECT_EQ(m_.CheckUseConditions(&r), c.pass) << c.pair.NameIndex << " " << c.online;
    if (*c.notice) {
      ASSERT_EQ(log_.FNotices.size(), 1u);
      // Notices are held in GBK while the case table is UTF-8, so the expected text is converted
      // first.
      EXPECT_EQ(log_.FNotices[0].Text, platform::Utf8ToGbk(c.notice));
      EXPECT_EQ(log_.FNotices[0].ColourIndex, 0);
    } else {
      EXPECT_TRUE(log_.FNotices.empty());
    }
  }
  EXPECT_TRUE(m_.CheckUseConditions(nullptr));
  // The first failing pair answers; later ones are not looked at.
  log_.FNotices.clear();
  vdtest::ReceivePlayTime(0);
  EffectRecord two = WithConditions({{27, 1}, {28, 1}});
  EXPECT_FALSE(m_.CheckUseConditions(&two));
  EXPECT_EQ(log_.FNotices.size(), 1u);
}

TEST_F(TimedEffects, ConditionMessagesWithoutAValue) {
  // A value of zero or less selects the wording without a number of hours. Name 5 has no message,
  // so three calls leave two notices.
  TEffectManager::ShowConditionMessage(27, 0);
  TEffectManager::ShowConditionMessage(28, -2);
  TEffectManager::ShowConditionMessage(5, 3);
  ASSERT_EQ(log_.FNotices.size(), 2u);
  EXPECT_EQ(log_.FNotices[0].Text, GBK("上线时间不足"));
  EXPECT_EQ(log_.FNotices[1].Text, GBK("上线时间过高"));
}

TEST_F(TimedEffects, WithoutTheGameBoundTheRoleEffectBitsAreNotReached) {
  role_.FEffectBits = 0x80u;
  // An empty binding cuts the manager off from the role, so the write is dropped and the read
  // gives false. 0x80 is bit 7, which stays set in the role throughout and is seen again once
  // BindDataWorld restores the link.
  vd::InstallDataWorld({});
  TEffectManager::SetRoleEffectBits(1, 0xFFu);
  EXPECT_EQ(role_.FEffectBits, 0x80u);
  EXPECT_FALSE(TEffectManager::TestRoleEffectBit(1, 7));
  BindDataWorld();
  EXPECT_TRUE(TEffectManager::TestRoleEffectBit(1, 7));
}

TEST_F(TimedEffects, RoleEffectBits) {
  TEffectManager::SetRoleEffectBits(0, 0xFF);
  EXPECT_EQ(role_.FEffectBits, 0u);
  // 0x80000080 sets bits 7 and 31. Role number 1 reaches the fixture's role, whereas 0 changed
  // nothing above and 2 reads as false below.
  TEffectManager::SetRoleEffectBits(1, 0x80000080u);
  EXPECT_EQ(role_.FEffectBits, 0x80000080u);
  EXPECT_TRUE(TEffectManager::TestRoleEffectBit(1, 7));
  EXPECT_TRUE(TEffectManager::TestRoleEffectBit(1, 31));
  EXPECT_TRUE(TEffectManager::TestRoleEffectBit(1, 39));  // bit 39 mod 32
  EXPECT_FALSE(TEffectManager::TestRoleEffectBit(1, 6));
  EXPECT_FALSE(TEffectManager::TestRoleEffectBit(2, 7));
}

}  // namespace

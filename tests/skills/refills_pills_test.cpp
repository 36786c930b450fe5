// Automatic refills of 精 and 神 from the shortcut pages, the automatic use
// of the training pills, and the own character's pill timers checked while
// the own man is drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/code_page.h"
#include "support/data_writers.h"
#include "support/request_pattern.h"
#include "support/skills_world.h"
#include "windows/control/shortcut_pages.h"
#include "world/people/own_pill_timers.h"

namespace {

constexpr uint16_t kRefillA = 30001;     // 精 200
constexpr uint16_t kRefillB = 30002;     // 精 300
constexpr uint16_t kRefillLate = 30003;  // 精 only in the third pair
constexpr uint16_t kSpiritItem = 30004;  // 神 50 in the third pair

// Each record holds three pairs of attribute number and amount, with 22 for 精 and 26 for 神. The
// number sits in the low 16 bits, so 0x10016 is 22 (0x16), and the first match wins: kRefillA
// gives 200, not 999.
std::vector<Item3Record> RefillItems() {
  return {vdtest::MakeEffectItem(kRefillA, 1, {{{0x10016, 200}, {22, 999}, {0, 0}}}),
          vdtest::MakeEffectItem(kRefillB, 1, {{{5, 1}, {22, 300}, {0, 0}}}),
          vdtest::MakeEffectItem(kRefillLate, 1, {{{5, 1}, {6, 1}, {22, 100}}}),
          vdtest::MakeEffectItem(kSpiritItem, 1, {{{5, 1}, {6, 1}, {26, 50}}})};
}

// The count is byte 6, after 1 + 2 + 2 + 1 bytes, and tests below read it there. The callers fetch
// the serial after the send, as it must be the one in the request.
std::string RefillUseRequest(uint16_t id, uint16_t value, uint8_t durability, int count, int32_t serial) {
  return vdtest::RequestPattern()
      .Byte(11)
      .Word(id)
      .Word(value)
      .Byte(durability)
      .Byte(count)
      .Serial()
      .Check()
      .DWord(0)
      .Build(serial);
}

// The value must be below a limit set by the maximum: 80 for 1 to 600, 300 for 601 to 1200, 600
// above that. A maximum of 0 also uses 600, so 599 is low.
TEST(Refills, EssenceLowByMaximum) {
  struct Row {
    uint16_t max, value;
    bool low;
  } rows[] = {{600, 79, true}, {600, 80, false},   {601, 299, true}, {1200, 300, false},
              {0, 599, true},  {1201, 600, false}, {1, 79, true}};
  for (const Row& r : rows) EXPECT_EQ(EssenceLow(r.max, r.value), r.low) << r.max << " " << r.value;
}

// Slots are used in page order while the sum stays within the maximum: 500 + 200 + 200 = 900, and
// the 300 of kRefillB would make 1200. The request carries value 11 from the first slot although
// the second holds 12, and the skip count becomes the number of items used.
TEST(Refills, SameItemAndDurabilityBecomeOneRequestWithTheFirstValue) {
  vdtest::ScopedItemRecords items(RefillItems());
  vdtest::SkillsWorld w;
  w.role.FMaxEssence = 1000;
  w.role.FEssence = 500;
  w.PutPageSlot(2, 0, kRefillA, 11, 1);
  w.PutPageSlot(2, 6, kRefillA, 12, 1);
  w.PutPageSlot(2, 7, kRefillLate, 13, 1);  // no 精 in its first two pairs
  w.PutPageSlot(3, 1, kRefillB, 14, 1);     // would overshoot
  w.w.sender.SetSerial(100);
  EXPECT_TRUE(w.role.AutoRefillEssence());
  const int32_t serial = w.w.sender.GetSerial();
  EXPECT_EQ(w.Take(), std::vector<std::string>{RefillUseRequest(kRefillA, 11, 1, 2, serial)});
  EXPECT_EQ(w.role.FEssenceRefillSkip, 2);
  EXPECT_EQ(w.PageSlot(2, 0).ItemId, 0);
  EXPECT_EQ(w.PageSlot(2, 6).ItemId, 0);
  EXPECT_EQ(w.PageSlot(2, 7).ItemId, kRefillLate);
  EXPECT_EQ(w.PageSlot(3, 1).ItemId, kRefillB);
  // The bar shows the page of the last slot cleared.
  EXPECT_EQ(shortcut_pages::Current(), 2);
  EXPECT_EQ(w.role.FBelt[7].ItemId, kRefillLate);
}

// 990 + 300 is past 1000, but the overshoot check does not hold back the first item. The second,
// equal one stays on its page.
TEST(Refills, OneItemIsUsedEvenWhenItOvershoots) {
  vdtest::ScopedItemRecords items(RefillItems());
  vdtest::SkillsWorld w;
  w.role.FMaxEssence = 1000;
  w.role.FEssence = 990;
  w.PutPageSlot(1, 3, kRefillB, 7, 2);
  w.PutPageSlot(1, 4, kRefillB, 7, 2);
  w.w.sender.SetSerial(100);
  EXPECT_TRUE(w.role.AutoRefillEssence());
  EXPECT_EQ(w.Take(), std::vector<std::string>{RefillUseRequest(kRefillB, 7, 2, 1, w.w.sender.GetSerial())});
  EXPECT_EQ(w.role.FEssenceRefillSkip, 1);
  EXPECT_EQ(w.PageSlot(1, 4).ItemId, kRefillB);
}

TEST(Refills, TheMedicineBound) {
  struct Row {
    uint16_t taken;
    size_t requests;
  } rows[] = {{14, 1}, {15, 0}, {13, 1}, {0, 1}};
  for (const Row& r : rows) {
    vdtest::ScopedItemRecords items(RefillItems());
    vdtest::SkillsWorld w;
    // So high a maximum keeps the overshoot check out of play: eight items add 1600, and the
    // medicine bound or the number of slots sets the count.
    w.role.FMaxEssence = 60000;
    w.role.FMedicineTaken = r.taken;
    for (int s = 0; s < 8; ++s) w.PutPageSlot(1, s, kRefillA, 1, 1);
    EXPECT_EQ(w.role.AutoRefillEssence(), r.requests != 0) << r.taken;
    const std::vector<std::string> got = w.Take();
    ASSERT_EQ(got.size(), r.requests) << r.taken;
    if (r.requests == 0) continue;
    // 13 - taken + 1 items fit below the bound (at least one).
    const int expected = r.taken >= 13 ? 1 : 14 - r.taken > 8 ? 8 : 14 - r.taken;
    EXPECT_EQ(static_cast<uint8_t>(got[0][6]), expected) << r.taken;
  }
}

// 40 taken would stop an essence refill but plays no part here. The eight items add 8 * 50 = 400
// and are used together; kRefillA has no 神 pair, so the second call finds nothing.
TEST(Refills, SpiritLooksAtAllThreePairsWithoutTheBound) {
  vdtest::ScopedItemRecords items(RefillItems());
  vdtest::SkillsWorld w;
  w.role.FMaxSpirit = 1000;
  w.role.FSpirit = 0;
  w.role.FMedicineTaken = 40;
  for (int s = 0; s < 8; ++s) w.PutPageSlot(5, s, kSpiritItem, 2, 3);
  w.PutPageSlot(6, 0, kRefillA, 2, 3);
  EXPECT_TRUE(w.role.AutoRefillSpirit());
  const std::vector<std::string> got = w.Take();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(got[0][6]), 8);
  EXPECT_EQ(w.role.FEssenceRefillSkip, 0);
  EXPECT_FALSE(w.role.AutoRefillSpirit());
}

// The 精 value the server sends refills while the automatic refill is on,
// unless a refill just sent still has its skip count.
TEST(Refills, LowEssenceFromTheServerRefillsAfterTheSkipCount) {
  vdtest::ScopedItemRecords items(RefillItems());
  vdtest::SkillsWorld w;
  w.role.FEssenceRefillMode = 1;
  w.role.FEssenceRefillSkip = 1;
  // Attribute 21 is the maximum of 精 and 22 its value; a maximum of 600 puts the limit at 80.
  w.role.SetAttribute(21, 600);
  w.PutPageSlot(1, 0, kRefillA, 11, 1);
  w.w.sender.SetSerial(100);
  // 10 is low, yet this report uses up the skip count instead of sending a request.
  w.role.SetAttribute(22, 10);
  EXPECT_EQ(w.role.FEssenceRefillSkip, 0);
  EXPECT_TRUE(w.Take().empty());
  w.role.SetAttribute(22, 79);
  EXPECT_EQ(w.Take(), std::vector<std::string>{RefillUseRequest(kRefillA, 11, 1, 1, w.w.sender.GetSerial())});
  EXPECT_EQ(w.PageSlot(1, 0).ItemId, 0);
  EXPECT_EQ(w.role.FEssenceRefillSkip, 1);
  // The refill just sent set the skip count to 1 again. The 10 spends it, so that the 80 is judged
  // by the limit itself. Modes 1 and 2 refill; mode 3 does not.
  w.PutPageSlot(1, 0, kRefillA, 11, 1);
  w.role.SetAttribute(22, 10);  // skipped
  w.role.SetAttribute(22, 80);  // not low
  w.role.FEssenceRefillMode = 3;
  w.role.SetAttribute(22, 1);  // refill off
  EXPECT_TRUE(w.Take().empty());
  w.role.FEssenceRefillMode = 2;
  w.role.SetAttribute(22, 1);
  EXPECT_EQ(w.Take(), std::vector<std::string>{RefillUseRequest(kRefillA, 11, 1, 1, w.w.sender.GetSerial())});
}

// -- Training pills ----------------------------------------------------------------------

TEST(TrainingPills, APillOnTheCurrentPageIsUsedWithoutAPageStep) {
  vdtest::SkillsWorld w;
  w.role.FAutoTrainingPill = 1;
  // The timer must be stopped, because a running one holds back the next pill. Using the pill
  // starts it for 7,200 s and leaves the automatic use on.
  w.role.FTrainingPillTimer->FRunning = 0;
  w.PutPageSlot(1, 5, 28203, 9, 1);
  w.w.sender.SetSerial(300);
  w.role.AutoUseTrainingPill();
  EXPECT_EQ(w.Take(), std::vector<std::string>{RefillUseRequest(28203, 9, 1, 1, w.w.sender.GetSerial())});
  EXPECT_EQ(shortcut_pages::Current(), 1);
  EXPECT_EQ(w.role.FBelt[5].ItemId, 0);
  EXPECT_EQ(w.role.FTrainingPillTimer->FRunning, 1);
  EXPECT_EQ(w.role.FTrainingPillTimer->FLength, 7200);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("「练功丹」药效开始")});
  EXPECT_EQ(w.role.FAutoTrainingPill, 1);
}

// 28204 is the inner force pill, so the 28203 in slot 0 is passed over. Page 1 has no pill; the
// bar moves to page 2 and stays there, with the used slot cleared on the belt.
TEST(TrainingPills, APillOnTheNextPageAfterOneStep) {
  vdtest::SkillsWorld w;
  w.role.FAutoInnerPill = 1;
  w.PutPageSlot(2, 0, 28203, 9, 1);  // a training pill: never used by the inner step
  w.PutPageSlot(2, 3, 28204, 8, 1);
  w.role.AutoUseTrainingPill2();
  EXPECT_EQ(shortcut_pages::Current(), 2);
  EXPECT_EQ(w.role.FBelt[0].ItemId, 28203);
  EXPECT_EQ(w.role.FBelt[3].ItemId, 0);
  const std::vector<std::string> got = w.Take();
  ASSERT_EQ(got.size(), 1u);
  // The id goes low byte first: 2C 6E is 0x6E2C, or 28204.
  EXPECT_EQ(got[0].substr(0, 3), std::string("\x0B\x2C\x6E", 3));  // 11, 28204
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("「内力练功丹」药效开始")});
}

// The inner pill on page 9 does not count for the training pill. After the failed search the bar
// shows page 7, as before.
TEST(TrainingPills, NoPillAnywhereSwitchesTheAutomaticUseOff) {
  vdtest::SkillsWorld w;
  w.role.FAutoTrainingPill = 1;
  w.ShowPage(7);
  w.PutPageSlot(9, 1, 28204, 8, 1);
  w.role.AutoUseTrainingPill();
  EXPECT_EQ(w.role.FAutoTrainingPill, 0);
  EXPECT_EQ(shortcut_pages::Current(), 7);
  EXPECT_TRUE(w.Take().empty());
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("停止,自动使用「练功丹」")});
}

// -- Pill timers while the own man is drawn ------------------------------------------------

class PillTimers : public ::testing::Test {
 protected:
  // CheckOwnPillTimers acts for the man whose id is the role's, so both get 5000. Map 13050 counts
  // as the cave, where the pills keep working.
  PillTimers() {
    w.role.SetMyId(5000);
    w.w.ownMan.FId = 5000;
    w.w.ownMan.NowMap = 13050;
    for (auto* t : {&w.role.FStatusTimer, &w.role.FAuraPillTimer, &w.role.FTrainingPillTimer, &w.role.FInnerPillTimer})
      (*t)->FRunning = 0;
  }
  // One drawn frame: the clock moves 20 ms before the check, and the tests count this in their
  // times.
  void Frame() {
    w.Advance(20);
    CheckOwnPillTimers(w.w.ownMan);
  }
  vdtest::SkillsWorld w;
};

// A new character has taken no pill: outside the caves its first frames tell
// nothing, and the first aura pill is not refused as already running.
TEST(NewCharacterTimers, NoItemTimerRunsBeforeItsItemIsUsed) {
  vdtest::SkillsWorld w;
  w.role.SetMyId(5000);
  w.w.ownMan.FId = 5000;
  w.w.ownMan.NowMap = 1000;
  for (auto* t : {&w.role.FStatusTimer, &w.role.FAuraPillTimer, &w.role.FTrainingPillTimer, &w.role.FInnerPillTimer})
    EXPECT_EQ((*t)->FRunning, 0);
  w.Advance(20);
  CheckOwnPillTimers(w.w.ownMan);
  // Long enough for a timer of up to 1,200 s that was wrongly running to end and show itself.
  w.Advance(1201 * 1000);
  CheckOwnPillTimers(w.w.ownMan);
  EXPECT_TRUE(w.Notices().empty());
  EXPECT_TRUE(w.Take().empty()) << "no status request before the server starts its timer";
}

TEST_F(PillTimers, ATrainingPillEndsOnTheFirstFrameAfter7200Seconds) {
  w.role.FTrainingPillTimer->StartEffect();
  // Frame adds the missing 20 ms. A pill ends once its length is exceeded, so 7,200 s exactly is
  // still in time and the next frame, at 7,200.02 s, ends it.
  w.Advance(7200 * 1000 - 20);
  Frame();  // exactly 7,200 s
  EXPECT_TRUE(w.Notices().empty());
  EXPECT_EQ(w.role.FTrainingPillTimer->FRunning, 1);
  Frame();
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("「练功丹」药效已过")});
  EXPECT_EQ(w.role.FTrainingPillTimer->FRunning, 0);
  // Once stopped, the timer is left alone: a further frame gives no second notice and keeps
  // FStart.
  const double start = w.role.FTrainingPillTimer->FStart;
  Frame();
  EXPECT_EQ(w.Notices().size(), 1u);
  EXPECT_EQ(w.role.FTrainingPillTimer->FStart, start);
}

TEST_F(PillTimers, LeavingTheCaveEndsBothPillsInOneFrame) {
  w.role.FTrainingPillTimer->StartEffect();
  w.role.FInnerPillTimer->StartEffect();
  Frame();
  // 13186 counts as outside, which ends both pills long before their time, the training pill
  // first.
  w.w.ownMan.NowMap = 13186;
  Frame();
  const std::vector<std::string> expected = {GBK("离开练功山洞，「练功丹」药效结束"),
                                             GBK("离开练功山洞，「内力练功丹」药效结束")};
  EXPECT_EQ(w.Notices(), expected);
  EXPECT_EQ(w.role.FTrainingPillTimer->FRunning, 0);
  EXPECT_EQ(w.role.FInnerPillTimer->FRunning, 0);
}

TEST_F(PillTimers, AutomaticUseInsideTheCaveAndItsEndOutside) {
  w.role.FAutoTrainingPill = 1;
  w.PutPageSlot(1, 2, 28203, 9, 1);
  // A second pill is at hand so that the next frame can show the running timer blocking another
  // use.
  w.PutPageSlot(1, 3, 28203, 9, 1);
  Frame();
  EXPECT_EQ(w.Take().size(), 1u);
  EXPECT_EQ(w.role.FTrainingPillTimer->FRunning, 1);
  Frame();
  EXPECT_TRUE(w.Take().empty());
  // Outside, one frame first switches the automatic use off and then ends the pill, as the order
  // of the notices shows.
  w.w.ownMan.NowMap = 1000;
  Frame();
  const std::vector<std::string> expected = {GBK("「练功丹」药效开始"), GBK("停止,自动使用「练功丹」"),
                                             GBK("离开练功山洞，「练功丹」药效结束")};
  EXPECT_EQ(w.Notices(), expected);
  EXPECT_EQ(w.role.FAutoTrainingPill, 0);
}

TEST_F(PillTimers, StatusAndAuraTimersAndOtherMen) {
  w.role.FStatusTimer->StartEffect();
  w.role.FStatusTimer->FLength = 1;
  w.role.FAuraPillTimer->StartEffect();
  w.role.FAuraPillTimer->FLength = 1;
  w.Advance(1000);
  Tvr_Man other;
  other.FId = 5001;
  CheckOwnPillTimers(other);
  EXPECT_TRUE(w.Take().empty());
  // This frame is at 1.02 s, past the length of 1 s. The status timer ends with the two-byte
  // request and no notice, the aura pill with a notice and no request.
  Frame();
  EXPECT_EQ(w.Take(), std::vector<std::string>{std::string("\x31\x07", 2)});
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("「煞气不减丹」药效已过")});
  EXPECT_EQ(w.role.FStatusTimer->FRunning, 0);
  EXPECT_EQ(w.role.FAuraPillTimer->FRunning, 0);
}

}  // namespace

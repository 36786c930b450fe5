// The stage controller's event flags, event entries and card bit tables: the
// server copies them raw, so the bit order is checked byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "app/stage_ctrl.h"
#include "platform/range_error.h"

namespace {

// Checks the bit numbering of the stage controller's three bit tables and the key lookup in its
// event entries. Number n sits in byte (n - 1) / 8 at bit n % 8, so 8, 16 and 40 are the lowest
// bit of their byte, not the highest. The tests either write raw bytes and read them by number, or
// set by number and compare the bytes, which holds both directions to one layout. No controller is
// shared between tests.
struct FlagRow {
  std::array<uint8_t, 5> bytes;
  std::vector<uint16_t> on;  // every other flag 1..40 is off
};

TEST(EventBits, FlagNumbersFollowTheWireBitOrder) {
  const std::vector<FlagRow> rows = {
      {{1, 0, 0, 0, 0}, {8}},        {{0, 4, 0, 0, 0}, {10}},    {{2, 0, 0, 0, 0}, {1}},
      {{0x80, 0, 0, 0, 1}, {7, 40}}, {{0, 0, 0, 0, 0x80}, {39}},
  };
  // In the fourth row, 0x80 in byte 0 is flag 7 (7 % 8 = 7), and 1 in byte 4 is flag 40 (39 / 8 =
  // 4, 40 % 8 = 0).
  for (const FlagRow& row : rows) {
    Tvr_StageCtrl stage;
    stage.StageEventFlagSet = row.bytes;
    for (uint16_t n = 1; n <= 40; ++n) {
      const bool expected = std::find(row.on.begin(), row.on.end(), n) != row.on.end();
      EXPECT_EQ(stage.TestEventFlag(n), expected) << "flag " << n;
    }
    EXPECT_FALSE(stage.TestEventFlag(41));
  }
}

TEST(EventBits, TestsAboveTheTableAreFalseAndSetsChangeNothing) {
  Tvr_StageCtrl stage;
  // With every bit set, a false answer can only come from the range check, not from a clear bit.
  stage.StageEventFlagSet.fill(0xFF);
  stage.CollectionCardBits.fill(0xFF);
  stage.CardSetRewardBits.fill(0xFF);
  EXPECT_FALSE(stage.TestEventFlag(41));
  EXPECT_FALSE(stage.HasCollectionCard(6401));
  EXPECT_FALSE(stage.IsCardSetRewarded(401));
  EXPECT_TRUE(stage.HasCollectionCard(6400));
  EXPECT_TRUE(stage.IsCardSetRewarded(400));
  Tvr_StageCtrl fresh;
  fresh.SetEventFlag(41, true);
  fresh.SetCollectionCard(6401, true);
  fresh.SetCardSetRewarded(401, true);
  EXPECT_EQ(fresh.StageEventFlagSet, (std::array<uint8_t, 5>{}));
  for (uint8_t b : fresh.CollectionCardBits) ASSERT_EQ(b, 0);
  for (uint8_t b : fresh.CardSetRewardBits) ASSERT_EQ(b, 0);
}

// Zero throws even in a setter asked to clear, while a number above the table is ignored without
// an error.
TEST(EventBits, NumberZeroIsARangeErrorInAllSix) {
  Tvr_StageCtrl stage;
  EXPECT_THROW(stage.TestEventFlag(0), vd::RangeError);
  EXPECT_THROW(stage.SetEventFlag(0, true), vd::RangeError);
  EXPECT_THROW(stage.HasCollectionCard(0), vd::RangeError);
  EXPECT_THROW(stage.SetCollectionCard(0, true), vd::RangeError);
  EXPECT_THROW(stage.IsCardSetRewarded(0), vd::RangeError);
  EXPECT_THROW(stage.SetCardSetRewarded(0, false), vd::RangeError);
}

TEST(EventBits, SettingACardTouchesOnlyItsBit) {
  Tvr_StageCtrl stage;
  stage.SetCollectionCard(16, true);
  EXPECT_EQ(stage.CollectionCardBits[1], 0x01);
  EXPECT_TRUE(stage.HasCollectionCard(16));
  EXPECT_FALSE(stage.HasCollectionCard(15));
  // Card i of set s is number 16 (s - 1) + i.
  stage.SetCollectionCard(16 * 2 + 3, true);
  EXPECT_EQ(stage.CollectionCardBits[4], 0x08);
  // These bits belong to cards 36 to 39, so a clear that wrote the whole byte would show.
  stage.CollectionCardBits[4] |= 0xF0;
  stage.SetCollectionCard(35, false);
  EXPECT_EQ(stage.CollectionCardBits[4], 0xF0);
  stage.SetCardSetRewarded(400, true);
  EXPECT_EQ(stage.CardSetRewardBits[49], 0x01);
  stage.SetEventFlag(10, true);
  EXPECT_EQ(stage.StageEventFlagSet, (std::array<uint8_t, 5>{0, 4, 0, 0, 0}));
  stage.SetEventFlag(10, false);
  EXPECT_EQ(stage.StageEventFlagSet, (std::array<uint8_t, 5>{}));
}

TEST(EventBits, BitMasks) {
  for (uint8_t k = 0; k < 8; ++k) {
    EXPECT_EQ(Tvr_StageCtrl::BitMask(true, k), 1u << k);
    EXPECT_EQ(Tvr_StageCtrl::BitMask(false, k), 255u - (1u << k));
  }
}

TEST(EventBits, EventEntriesGiveTheFirstOfAKey) {
  Tvr_StageCtrl stage;
  stage.StageEventEntries = {{{3, 30}, {5, 50}, {5, 51}, {0, 70}, {9, 90}}};
  EXPECT_EQ(stage.GetEventEntry(5).Value, 50);
  EXPECT_EQ(stage.GetEventEntry(5).Key, 5);
  EXPECT_EQ(stage.GetEventEntry(0).Value, 70);
  // A missing key gives an entry of zeros, so a zero Key alone does not tell it from a stored key
  // 0.
  const Tvr_StageCtrl::TStageEventEntry none = stage.GetEventEntry(7);
  EXPECT_EQ(none.Key, 0);
  EXPECT_EQ(none.Value, 0);
}

}  // namespace

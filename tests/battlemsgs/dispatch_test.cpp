// Message 169's second level: every sub-code reaches the family of its
// table row, the sub-codes without a family are dropped, and the first level
// keeps sub-codes 1 and 2 for itself.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "handlers/contest_sub_families.h"
#include "platform/range_error.h"
#include "support/battle_event_world.h"
#include "support/payload_builder.h"

namespace battlemsgs_dispatch {

using F = TContestFamily;

// One family with its sub-codes as inclusive ranges; a single code is written with the same number
// twice, as in {39, 39}.
struct FamilyRow {
  F family;
  std::vector<std::pair<int, int>> ranges;
};

// The family table, row by row.
const std::vector<FamilyRow>& FamilyRows() {
  // Built on the first call and handed out by reference, so the tests that walk the table read the
  // same rows.
  static const std::vector<FamilyRow> rows = {
      {F::Contests, {{3, 10}, {12, 24}}},
      {F::Sparring, {{33, 36}, {39, 39}, {71, 71}, {80, 80}, {90, 93}}},
      {F::HorseRace, {{81, 86}}},
      {F::BattleCells,
       {{25, 28}, {32, 32}, {40, 40}, {48, 49}, {55, 55}, {57, 58}, {60, 60}, {70, 70}, {75, 75}, {130, 132},
        {152, 152}, {190, 190}, {200, 202}, {207, 207}}},
      {F::FighterLife, {{29, 31}, {37, 38}, {41, 43}, {45, 45}, {118, 119}, {191, 191}, {196, 197}}},
      {F::HqObjects, {{51, 51}, {53, 54}, {72, 73}}},
      {F::MapEvents,
       {{98, 104}, {110, 112}, {117, 117}, {173, 174}, {180, 180}, {183, 183}, {185, 185}, {198, 198}, {203, 203},
        {205, 205}, {213, 213}}},
      {F::BattleHud, {{121, 129}, {133, 138}, {140, 148}, {181, 182}, {194, 194}, {204, 204}, {214, 214}}},
      {F::BestOrg, {{149, 149}, {170, 172}, {175, 176}, {215, 215}}},
      {F::ListsAndClock, {{97, 97}, {114, 114}, {151, 151}, {153, 154}, {184, 184}}},
      {F::Rewards, {{44, 44}, {52, 52}, {105, 108}, {177, 179}, {209, 212}}},
      {F::TalkAndStates,
       {{46, 47}, {56, 56}, {59, 59}, {94, 94}, {109, 109}, {113, 113}, {115, 116}, {120, 120}, {150, 150},
        {186, 189}, {192, 193}, {195, 195}, {206, 206}, {208, 208}}},
  };
  return rows;
}

// The sub-codes that must be dropped, again as inclusive ranges. Codes 1 and 2 are left out
// although they have no family either: the first level handles them, so the test that sends this
// whole list and expects no effect must not send them.
const std::vector<std::pair<int, int>> kNoFamily = {{0, 0},   {11, 11},   {50, 50},   {61, 69},  {74, 74},
                                                    {76, 79}, {87, 89},   {95, 96},   {139, 139}, {155, 169},
                                                    {199, 199}, {216, 255}};

TEST(ContestDispatch, EverySubCodeOfTheTableReachesItsFamily) {
  for (const FamilyRow& row : FamilyRows())
    for (auto [first, last] : row.ranges)
      for (int c = first; c <= last; ++c)
        EXPECT_EQ(ContestFamilyOf(static_cast<uint8_t>(c)), row.family) << "sub-code " << c;
}

TEST(ContestDispatch, SubCodesWithoutAFamilyAndTheFirstLevelsOwnAreNone) {
  // The counter is an int on purpose. The last range ends at 255, and a uint8_t would wrap to 0
  // there and never leave the loop.
  for (auto [first, last] : kNoFamily)
    for (int c = first; c <= last; ++c) EXPECT_EQ(ContestFamilyOf(static_cast<uint8_t>(c)), F::None) << c;
  EXPECT_EQ(ContestFamilyOf(1), F::None);
  EXPECT_EQ(ContestFamilyOf(2), F::None);
}

// Guards the two lists themselves. When a sub-code is moved or added, a code forgotten in both
// lists is counted 0 times and one listed twice is counted 2 times; either fails with its number.
TEST(ContestDispatch, TheTableAndTheDroppedCodesCoverEveryByteOnce) {
  // A multiset keeps duplicates, which a plain set would hide. It starts with 1 and 2 because
  // neither list holds them.
  std::multiset<int> seen = {1, 2};
  for (const FamilyRow& row : FamilyRows())
    for (auto [first, last] : row.ranges)
      for (int c = first; c <= last; ++c) seen.insert(c);
  for (auto [first, last] : kNoFamily)
    for (int c = first; c <= last; ++c) seen.insert(c);
  for (int c = 0; c < 256; ++c) EXPECT_EQ(seen.count(c), 1u) << c;
}

TEST(ContestDispatch, DroppedSubCodesChangeNothingAndAnEmptyPayloadIsARangeError) {
  vdtest::BattleEventWorld w;
  // Filler follows each sub-code, so that a code wrongly passed to a family would find data to act
  // on. The notices are checked once, after the whole list has gone through the same world.
  for (auto [first, last] : kNoFamily)
    for (int c = first; c <= last; ++c)
      EXPECT_NO_THROW(w.Send(vdtest::PayloadBuilder().Byte(static_cast<uint8_t>(c)).Fill(40, 7))) << c;
  EXPECT_TRUE(w.Notices().empty());
  // Without a single byte there is no sub-code to look up, which is an error and not a dropped
  // message.
  EXPECT_THROW(w.Send(std::string()), vd::RangeError);
}

TEST(ContestDispatch, TheSparringAnswerEndsTheWait) {
  vdtest::BattleEventWorld w;
  // The sparring invitation's wait ends with the server's answer.
  w.stage.FChallengePending = 1;
  // Sub-code 34 belongs to the sparring range 33 to 36. The flag is set by hand above, so only
  // this message can clear it.
  w.Send(vdtest::PayloadBuilder().Byte(34).Int(1).Byte(4));
  EXPECT_FALSE(w.stage.FChallengePending);
}

}  // namespace battlemsgs_dispatch

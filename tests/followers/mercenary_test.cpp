// The own character's hired mercenaries.
#include <gtest/gtest.h>

#include <string>

#include "support/people_world.h"
#include "world/own/role.h"
#include "world/people/player_manager.h"

namespace {

// Builds a taken mercenary slot for these tests, which write the role's four slots directly and
// then call the role's methods and the GetCurMercenary functions on them. Level and Exp are
// derived from id, so a moved record can be told by its numbers: 43001 gives level 1 and
// experience 86002. The array counts from 0, while RemoveMercenary and FCurMercenary count slots
// from 1, with 0 meaning no current slot.
Tvr_Role::TMercenaryEntry Hired(const std::string& name, int32_t id) {
  Tvr_Role::TMercenaryEntry e;
  e.Name = name;
  e.Id = id;
  e.Level = static_cast<uint16_t>(id % 100);
  e.Exp = id * 2;
  e.Qi = 10;
  e.QiMax = 20;
  e.Mode = 1;
  e.Taken = 1;
  return e;
}

TEST(Mercenaries, RemovingSlot2MovesSlot3Up) {
  vdtest::PeopleWorld w;
  w.role.FMercenaries[0] = Hired("a", 43001);
  w.role.FMercenaries[1] = Hired("b", 43002);
  w.role.FMercenaries[2] = Hired("c", 43003);
  // Slot 2 is index 1, so "b" goes and "c" moves from index 2 to index 1.
  w.role.RemoveMercenary(2);
  EXPECT_EQ(w.role.FMercenaries[0].Name, "a");
  EXPECT_EQ(w.role.FMercenaries[1].Name, "c");
  EXPECT_EQ(w.role.FMercenaries[1].Id, 43003);
  EXPECT_EQ(w.role.FMercenaries[1].Exp, 43003 * 2);
  EXPECT_EQ(w.role.FMercenaries[1].Taken, 1);
  EXPECT_EQ(w.role.FMercenaries[2].Taken, 0);
  EXPECT_EQ(w.role.FMercenaries[3].Taken, 0);
  // Slot 4 alone loses its flag; other slots do nothing.
  w.role.FMercenaries[3] = Hired("d", 43004);
  w.role.RemoveMercenary(4);
  EXPECT_EQ(w.role.FMercenaries[3].Taken, 0);
  // The name stays behind, so only Taken tells whether a slot is in use.
  EXPECT_EQ(w.role.FMercenaries[3].Name, "d");
  // None of these may reach the array; 0 and 5 lie just outside 1..4.
  for (int32_t bad : {0, 5, -1}) w.role.RemoveMercenary(bad);
  EXPECT_EQ(w.role.FMercenaries[0].Name, "a");
}

TEST(Mercenaries, WithoutACurrentSlotGettersAnswer0AndSettersDoNothing) {
  vdtest::PeopleWorld w;
  Tvr_Man& own = w.AddOwnMan(5);
  w.role.FMercenaries[0] = Hired("a", 43001);
  for (uint8_t slot : {uint8_t{0}, uint8_t{5}}) {
    w.role.FCurMercenary = slot;
    EXPECT_EQ(GetCurMercenaryId(), 0);
    EXPECT_EQ(GetCurMercenaryName(), "");
    EXPECT_EQ(GetCurMercenaryLevel(), 0);
    EXPECT_EQ(GetCurMercenaryExp(), 0);
    EXPECT_EQ(GetCurMercenaryQi(), 0);
    EXPECT_EQ(GetCurMercenaryQiMax(), 0);
    EXPECT_EQ(GetCurMercenaryMode(), 0);
    w.role.SetCurMercenaryLevel(9);
    w.role.SetCurMercenaryExp(9);
    w.role.SetCurMercenaryQi(9);
    w.role.SetCurMercenaryQiMax(9);
    w.role.SetCurMercenaryMode(9);
    // Still 43001 % 100 = 1; a setter that fell back to the first slot would leave 9 here.
    EXPECT_EQ(w.role.FMercenaries[0].Level, 1);
    ASSERT_NE(own.FPlayer, nullptr);
    EXPECT_EQ(own.FPlayer->FMercenaryLevel, 0);
    EXPECT_EQ(own.FPlayer->FMercenaryExp, 0);
    EXPECT_EQ(own.FPlayer->FMercenaryMode, 0);
  }
  // Slot 1: the values, and the setters mirrored into the own player record.
  w.role.FCurMercenary = 1;
  EXPECT_EQ(GetCurMercenaryId(), 43001);
  EXPECT_EQ(GetCurMercenaryName(), "a");
  w.role.SetCurMercenaryLevel(40000);
  w.role.SetCurMercenaryExp(-5);
  w.role.SetCurMercenaryQi(7);
  w.role.SetCurMercenaryQiMax(8);
  w.role.SetCurMercenaryMode(3);
  EXPECT_EQ(GetCurMercenaryLevel(), 40000);
  // The slot keeps the level unsigned, but the player record shows the same 16 bits as signed:
  // 40000 - 65536 = -25536.
  EXPECT_EQ(own.FPlayer->FMercenaryLevel, static_cast<int16_t>(40000 - 65536));
  EXPECT_EQ(own.FPlayer->FMercenaryExp, -5);
  EXPECT_EQ(own.FPlayer->FMercenaryQi, 7);
  EXPECT_EQ(own.FPlayer->FMercenaryQiMax, 8);
  EXPECT_EQ(own.FPlayer->FMercenaryMode, 3);
  EXPECT_EQ(GetCurMercenaryMode(), 3);
}

TEST(Mercenaries, SlotsAreFullOnlyWhenAllFourAreTaken) {
  vdtest::PeopleWorld w;
  for (auto& m : w.role.FMercenaries) m = Hired("x", 43001);
  EXPECT_TRUE(w.role.MercenarySlotsFull());
  for (size_t i = 0; i < 4; ++i) {
    // Each slot is emptied alone and then taken again, so a check that skips one slot fails with
    // its index.
    w.role.FMercenaries[i].Taken = 0;
    EXPECT_FALSE(w.role.MercenarySlotsFull()) << i;
    w.role.FMercenaries[i].Taken = 1;
  }
}

}  // namespace

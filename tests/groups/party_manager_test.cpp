// The party table: re-adding, removing members and parties, null leaders and
// the records of players who leave the table.
#include "world/people/party_manager.h"

#include <gtest/gtest.h>

#include "platform/range_error.h"
#include "support/groups_world.h"

namespace {

using vdtest::GroupsWorld;

// Adding an id that is already present does not make a second entry. The old party is cleared
// first, which sets FPartyId of its leader and members from 5 back to 0, and the empty new one
// takes the same slot, so count and high-water mark stay at 1.
TEST(Parties, AReAddedPartyReplacesTheOldOneAndClearsItsPlayers) {
  GroupsWorld w;
  Tvr_Player& lead = w.Player(1, "Lead", 0, 5);
  Tvr_Player& m = w.Player(2, "M", 0, 5);
  Tvr_Party& old = *w.parties.PartyAt(w.parties.AddParty(5));
  old.SetLeader(&lead, "Old name");
  old.AddMember(&m);
  const int32_t slot = w.parties.AddParty(5);
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(w.parties.Count(), 1);
  EXPECT_EQ(w.parties.HighWater(), 1);
  EXPECT_EQ(lead.FPartyId, 0);
  EXPECT_EQ(m.FPartyId, 0);
  // The party is fetched again through its slot, because the earlier reference stands for the
  // party that was replaced.
  const Tvr_Party& fresh = *w.parties.PartyAt(slot);
  EXPECT_EQ(fresh.FCount, 0);
  EXPECT_EQ(fresh.FLeader, nullptr);
  EXPECT_TRUE(fresh.FName.empty());
}

// Members after the gap move down one place: 1, 2, 3, 4 becomes 1, 3, 4 and the last pointer turns
// null.
TEST(Parties, RemovingTheSecondOfFourKeepsTheOrder) {
  GroupsWorld w;
  Tvr_Party& p = *w.parties.PartyAt(w.parties.AddParty(8));
  std::vector<Tvr_Player*> members;
  for (int32_t id = 1; id <= 4; ++id) members.push_back(&w.Player(id, "P" + std::to_string(id), 0, 8));
  for (Tvr_Player* m : members) p.AddMember(m);
  p.RemoveMember(2);
  ASSERT_EQ(p.FCount, 3);
  EXPECT_EQ(p.FMembers[0], members[0]);
  EXPECT_EQ(p.FMembers[1], members[2]);
  EXPECT_EQ(p.FMembers[2], members[3]);
  EXPECT_EQ(p.FMembers[3], nullptr);
  EXPECT_EQ(members[1]->FPartyId, 0);
  EXPECT_EQ(members[0]->FPartyId, 8);
  p.RemoveMember(99);  // no member of that id
  EXPECT_EQ(p.FCount, 3);
}

// The same player is added seven times and counted six times: duplicates are accepted and the
// seventh add is dropped silently. A name of 25 bytes is cut to 20.
TEST(Parties, SixMembersAtMostNoDuplicateTest) {
  GroupsWorld w;
  Tvr_Party& p = *w.parties.PartyAt(w.parties.AddParty(8));
  Tvr_Player& a = w.Player(1, "A");
  for (int i = 0; i < 7; ++i) p.AddMember(&a);
  EXPECT_EQ(p.FCount, 6);
  p.SetLeader(nullptr, std::string(25, 'n'));
  EXPECT_EQ(p.FName.size(), 20u);
}

// Clearing a party must cope with the missing leader and still reset the members.
TEST(Parties, ANullLeaderPartyCanBeRemoved) {
  GroupsWorld w;
  Tvr_Player& m = w.Player(3, "M", 0, 4);
  Tvr_Party& p = *w.parties.PartyAt(w.parties.AddParty(4));
  p.SetLeader(nullptr, "Team");
  p.AddMember(&m);
  w.parties.RemoveParty(4);
  EXPECT_EQ(m.FPartyId, 0);
  EXPECT_EQ(w.parties.Count(), 0);
  EXPECT_EQ(w.parties.HighWater(), 0);
}

TEST(Parties, RemovalTidiesTheHighWaterCountEvenWithoutAMatch) {
  GroupsWorld w;
  for (int32_t id : {1, 2, 3}) w.parties.AddParty(id);
  w.parties.RemoveParty(2);
  EXPECT_EQ(w.parties.HighWater(), 3);
  EXPECT_EQ(w.parties.AddParty(4), 1);  // the hole
  w.parties.RemoveParty(3);
  w.parties.RemoveParty(4);
  EXPECT_EQ(w.parties.HighWater(), 1);
  // The slot is emptied behind the manager's back, so the mark still says 1. Removing the unknown
  // id 77 finds nothing but trims the mark to 0 all the same.
  w.parties.FTable.FSlots[0].reset();  // a hole left without the counts (as after a fault)
  w.parties.RemoveParty(77);
  EXPECT_EQ(w.parties.HighWater(), 0);
}

TEST(Parties, AFullTableIsARangeError) {
  Tvr_PartyManager t;
  for (int32_t id = 0; id < Tvr_PartyManager::kCapacity; ++id) t.AddParty(id);
  // 60000 fits in 16 bits, so only the full table can cause this throw.
  EXPECT_THROW(t.AddParty(60000), vd::RangeError);
  EXPECT_EQ(t.Count(), Tvr_PartyManager::kCapacity);
  EXPECT_THROW(t.AddParty(70000), vd::RangeError);  // not a 16-bit id
}

// Parties hold plain pointers to player records, so RemovePlayer has to take the record out of
// them first. With M gone, N moves from index 1 to index 0, and the leader becomes null.
TEST(Parties, AFreedPlayerRecordLeavesEveryParty) {
  GroupsWorld w;
  Tvr_Player& lead = w.Player(1, "Lead", 0, 5);
  Tvr_Player& m = w.Player(2, "M", 0, 5);
  Tvr_Player& n = w.Player(3, "N", 0, 5);
  Tvr_Party& p = *w.parties.PartyAt(w.parties.AddParty(5));
  p.SetLeader(&lead, "T");
  p.AddMember(&m);
  p.AddMember(&n);
  w.players.RemovePlayer(2);
  w.players.RemovePlayer(1);
  EXPECT_EQ(p.FLeader, nullptr);
  ASSERT_EQ(p.FCount, 1);
  EXPECT_EQ(p.FMembers[0], &n);
  // The party can still be cleared and removed without touching freed records.
  w.parties.RemoveParty(5);
  EXPECT_EQ(n.FPartyId, 0);
}

}  // namespace

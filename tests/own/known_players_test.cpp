// The known-players table: slots with holes and a high-water count, the
// info block and school titles read with bounds checks, the name search
// without locale case rules, and a removal that leaves no man on a freed
// record.
#include <gtest/gtest.h>

#include "app/game_set.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "support/own_player.h"
#include "support/payload_builder.h"
#include "support/people_world.h"
#include "ui/note_form.h"
#include "world/own/kid_manager.h"

using vdtest::AddKnownPlayer;
using vdtest::PayloadBuilder;

namespace {

// The high water is one past the highest used slot, while the count holds only live records, so
// the two drift apart as soon as a slot below the top is freed. Ids 10 to 60 land in slots 0 to 5.
TEST(KnownPlayers, HolesAreFilledFirstAndTheHighWaterFallsPastHoles) {
  Tvr_PlayerManager t;
  for (int32_t id = 1; id <= 6; ++id) EXPECT_EQ(t.AddPlayer(id * 10), id - 1);
  t.RemovePlayer(30);  // slot 2: a hole below the top
  EXPECT_EQ(t.Count(), 5);
  EXPECT_EQ(t.HighWater(), 6);
  EXPECT_EQ(t.PlayerAt(2), nullptr);
  EXPECT_EQ(t.AddPlayer(70), 2) << "the hole is reused before the table grows";
  EXPECT_EQ(t.HighWater(), 6);

  // Slots 3 and 4 are emptied while slot 5 is still in use, so the high water has to stay at 6.
  // When 60 leaves slot 5, the mark drops past 5, 4 and 3 and stops above slot 2, which holds id
  // 70 by then: 3.
  t.RemovePlayer(40);  // slot 3
  t.RemovePlayer(50);  // slot 4
  EXPECT_EQ(t.HighWater(), 6);
  t.RemovePlayer(60);  // the top slot: the high water falls past both holes
  EXPECT_EQ(t.HighWater(), 3);
  EXPECT_EQ(t.Count(), 3);
  EXPECT_EQ(t.PlayerAt(3), nullptr) << "slots at or above the high water are out of range";
  t.RemovePlayer(12345);  // unknown: nothing
  EXPECT_EQ(t.Count(), 3);
}

// A duplicate id gets a slot of its own, and both searches return the lower one. The search for
// "first" also shows that the name lookup ignores the case of ASCII letters.
TEST(KnownPlayers, TwoRecordsForOneIdAreFoundInTheLowerSlot) {
  Tvr_PlayerManager t;
  AddKnownPlayer(t, 5, "First");
  AddKnownPlayer(t, 5, "First");
  EXPECT_EQ(t.Count(), 2) << "adding does not look for the id";
  EXPECT_EQ(t.IndexOfPlayer(5), 0);
  EXPECT_EQ(t.IndexOfName("first"), 0);
}

TEST(KnownPlayers, AFullTableIsARangeErrorAndStaysAsItWas) {
  Tvr_PlayerManager t;
  // Each id equals its slot number here, which is why removing id 7 further down must free slot 7
  // and the next add must land there.
  for (int32_t id = 0; id < Tvr_PlayerManager::kCapacity; ++id) t.AddPlayer(id);
  EXPECT_THROW(t.AddPlayer(99999), vd::RangeError);
  EXPECT_EQ(t.Count(), Tvr_PlayerManager::kCapacity);
  EXPECT_EQ(t.HighWater(), Tvr_PlayerManager::kCapacity);
  // The refused id must not be found, so the add has to fail before it writes to any slot.
  EXPECT_EQ(t.IndexOfPlayer(99999), -1);
  t.RemovePlayer(7);
  EXPECT_EQ(t.AddPlayer(99999), 7);
}

TEST(KnownPlayers, NamesMatchWithAsciiLettersUpperCasedOnly) {
  Tvr_PlayerManager t;
  AddKnownPlayer(t, 1, "ABC");
  // 0xB0 0x61 and 0xB0 0x41 are two different characters: the trail byte
  // 0x61 is not a letter here.
  AddKnownPlayer(t, 2, std::string("\xB0\x61x", 3));
  // Both the search text and the stored name are folded character by character. In B0 61 58 only
  // the last byte is a letter of its own, so it matches the stored B0 61 78. Folding byte by byte
  // would turn the trail 61 into 41, and the last row would then wrongly find slot 1.
  struct Case {
    std::string search;
    int32_t slot;
  } cases[] = {
      {"abc", 0}, {"aBc", 0}, {"abd", -1}, {std::string("\xB0\x61X", 3), 1}, {std::string("\xB0\x41x", 3), -1},
  };
  for (const Case& c : cases) EXPECT_EQ(t.IndexOfName(c.search), c.slot) << c.search;
}

// The walk goes from the left and takes a lead byte together with its trail, so A1 40 is replaced
// only where A1 starts a character. A name ending in a lone A1 is shown as nothing at all, while
// one ending in a lone B0 is shown unchanged.
TEST(KnownPlayers, ShownNameTurnsA140IntoA1B7AtCharacterBoundaries) {
  struct Case {
    std::string name, shown;
  } cases[] = {
      {std::string("a\xA1\x40", 3), std::string("a\xA1\xB7", 3)},
      {std::string("\xB0\xA1\x40", 3), std::string("\xB0\xA1\x40", 3)},  // pair B0 A1, then a single 40
      {std::string("ab\xA1", 3), ""},                                    // a lone A1 at the end
      {std::string("ab\xB0", 3), std::string("ab\xB0", 3)},
      {"plain", "plain"},
  };
  for (const Case& c : cases) {
    Tvr_Player p;
    p.SetName(c.name);
    EXPECT_EQ(p.GetShownName(), c.shown);
  }
}

TEST(KnownPlayers, InfoBlockFillsTheRecordAndLeavesTheRest) {
  vdtest::PeopleWorld w;
  // The block brings only the school id 7; the name is looked up in the faction table, so it must
  // be in place before the parse. Its ten letters leave two to cut.
  w.factions.FactionAt(w.factions.IndexOfFaction(7))->FName = "ABCDEFGHIJ";
  std::string payload = PayloadBuilder().PlayerInfo("Lin", "Nick", 0x85, 12, 7, 0, 3).Raw("rest").Bytes();
  const int32_t slot = w.players.AddPlayer(42);
  // The parse takes its bytes off the front of the payload, so that the caller can go on reading
  // with what follows the block.
  w.players.ParseInfoAt(slot, payload);
  const Tvr_Player& p = *w.players.PlayerAt(slot);
  EXPECT_EQ(p.GetName(), "Lin");
  EXPECT_EQ(p.GetNickname(), "Nick");
  EXPECT_EQ(p.FFaceCode, 0x85);
  EXPECT_EQ(p.FFigureCode, 12);
  EXPECT_EQ(p.FSchoolId, 7);
  EXPECT_EQ(p.GetSchoolName(), "ABCDEFGH") << "the school name is cut to 8 bytes";
  EXPECT_EQ(p.FPartyId, 3);
  EXPECT_EQ(p.FQiMax, 100);
  EXPECT_EQ(payload, "rest");

  // The name of 19 letters is stored as its first 16, yet all 19 bytes are consumed. Taking just
  // 16 off would shift every field behind the name.
  std::string longName = PayloadBuilder().PlayerInfo("ABCDEFGHIJKLMNOPQRS", "", 0, 0, 0, 0, 0).Bytes();
  w.players.ParseInfoAt(slot, longName);
  EXPECT_EQ(w.players.PlayerAt(slot)->GetName(), "ABCDEFGHIJKLMNOP");
  EXPECT_TRUE(longName.empty());

  std::string toHole = PayloadBuilder().PlayerInfo("X", "", 0, 0, 0, 0, 0).Bytes();
  w.players.ParseInfoAt(77, toHole);
  EXPECT_FALSE(toHole.empty()) << "no record in the slot: the payload stays unread";
}

TEST(KnownPlayers, ACutInfoBlockIsRefusedWithNothingChanged) {
  // ParseInfo either takes the whole block or throws with record and payload untouched. The last
  // row is the strictest: everything up to half of the party id is readable, and still nothing may
  // be stored.
  const std::string whole = PayloadBuilder().PlayerInfo("Lin", "Nick", 1, 2, 3, 4, 5).Bytes();
  std::vector<std::string> cut = {
      "",
      PayloadBuilder().ShortText("Lin", 200).Bytes(),  // name length past the payload
      whole.substr(0, 4),                              // name without its nickname length
      PayloadBuilder().ShortText("Lin").ShortText("Nick", 90).Bytes(),
      whole.substr(0, whole.size() - 1),  // the party id cut short
  };
  for (const std::string& bytes : cut) {
    // A new record with a known name is made for each row, so that a partial store in one row
    // cannot hide in the next.
    Tvr_Player p(9, "Old");
    std::string payload = bytes;
    EXPECT_THROW(p.ParseInfo(payload), vd::RangeError) << bytes.size();
    EXPECT_EQ(payload, bytes);
    EXPECT_EQ(p.GetName(), "Old");
    EXPECT_EQ(p.FFaceCode, 0);
  }
}

TEST(KnownPlayers, SchoolTitlesTakeWholeEntriesOnly) {
  Tvr_PlayerManager t;
  AddKnownPlayer(t, 11, "A");
  AddKnownPlayer(t, 12, "B");
  AddKnownPlayer(t, 13, "C", "keep");
  // After two skipped bytes come entries of one fixed size. The stated length 40 is held to the 8
  // bytes an entry has room for, and id 99 has no record, so its entry changes nothing.
  const std::string payload = PayloadBuilder()
                                  .Word(0xFFFF)  // skipped
                                  .SchoolTitle(11, "Elder")
                                  .SchoolTitle(12, "ABCDEFGH", 40)  // over-long length byte: 8 bytes
                                  .SchoolTitle(99, "Nobody")
                                  .SchoolTitle(13, "Cut")
                                  .Bytes();
  // Dropping one byte leaves the entry for id 13 incomplete. It is passed over without an error,
  // and the title "keep" survives.
  t.ParseSchoolTitles(payload.substr(0, payload.size() - 1));
  EXPECT_EQ(t.PlayerAt(0)->GetSchoolTitle(), "Elder");
  EXPECT_EQ(t.PlayerAt(1)->GetSchoolTitle(), "ABCDEFGH");
  EXPECT_EQ(t.PlayerAt(2)->GetSchoolTitle(), "keep") << "a shorter tail is ignored";
  t.ParseSchoolTitles("\x01");  // shorter than the skipped bytes
}

TEST(KnownPlayers, ClearingASchoolByPlayerOrBySchool) {
  // Ids 1 and 2 share school 4 and id 3 has school 9, so clearing by school and clearing by player
  // give different results on the same table.
  auto table = [](Tvr_PlayerManager& t) {
    for (int32_t id = 1; id <= 3; ++id) {
      Tvr_Player& p = AddKnownPlayer(t, id, "P", "title");
      p.FSchoolId = id == 3 ? 9 : 4;
      p.SetSchoolName("School");
    }
  };
  Tvr_PlayerManager bySchool;
  table(bySchool);
  // The first argument is a player id, the second a school id, and 0 stands for the one not used.
  // School 4 empties slots 0 and 1, with id, name and title together.
  bySchool.ClearSchool(0, 4);
  EXPECT_EQ(bySchool.PlayerAt(0)->FSchoolId, 0);
  EXPECT_EQ(bySchool.PlayerAt(1)->GetSchoolName(), "");
  EXPECT_EQ(bySchool.PlayerAt(1)->GetSchoolTitle(), "");
  EXPECT_EQ(bySchool.PlayerAt(2)->FSchoolId, 9) << "another school";

  Tvr_PlayerManager byPlayer;
  table(byPlayer);
  // Player 2 sits in slot 1. Slot 0 has the same school 4 and must keep it.
  byPlayer.ClearSchool(2, 0);
  EXPECT_EQ(byPlayer.PlayerAt(0)->FSchoolId, 4);
  EXPECT_EQ(byPlayer.PlayerAt(1)->FSchoolId, 0);
  EXPECT_EQ(byPlayer.PlayerAt(1)->GetSchoolTitle(), "");
}

TEST(KnownPlayers, OrganisationsAreClearedAndReplacedByIdOnly) {
  Tvr_PlayerManager t;
  for (uint16_t org : {5, 6, 5}) {
    // The count is taken before the record is added, so the ids differ although organisation 5
    // comes twice: 500, 601 and 502.
    Tvr_Player& p = AddKnownPlayer(t, org * 100 + t.Count(), "P");
    p.FOrgId = org;
    p.SetOrgName("Org");
  }
  // Slots 0 and 2 change from 5 to 8, so the clearing of 8 that follows reaches them by their new
  // id. Unlike ClearSchool, it resets the id and leaves the name.
  t.ReplaceOrganisation(5, 8);
  EXPECT_EQ(t.PlayerAt(0)->FOrgId, 8);
  EXPECT_EQ(t.PlayerAt(1)->FOrgId, 6);
  t.ClearOrganisation(8);
  EXPECT_EQ(t.PlayerAt(2)->FOrgId, 0);
  EXPECT_EQ(t.PlayerAt(2)->FOrgName, "Org") << "the name stays";
}

TEST(KnownPlayers, ExpectingMarksFollowTheRecordsAndTheMen) {
  vdtest::PeopleWorld w;
  Tvr_Man& on = w.AddManAt(21, 100, 100);
  // Only 21 has a record at this point; 22 and 23 are passed over without an error. The mark goes
  // to the record and, as bit 4, to the man already on the map.
  w.players.MarkExpecting({21, 22, 23});
  EXPECT_EQ(w.players.PlayerOfId(21)->FExpecting, 1);
  EXPECT_EQ(on.FMarks & 4, 4);
  AddKnownPlayer(w.players, 22, "Later");
  // Here the record is marked before its man exists, so the bit has to be carried over when the
  // man is added.
  w.players.MarkExpecting({22});
  Tvr_Man& later = w.AddManAt(22, 50, 50);
  EXPECT_EQ(later.FMarks & 4, 4) << "the table tells the players of every man it adds";
  w.players.UnmarkExpecting({21, 99});
  EXPECT_EQ(w.players.PlayerOfId(21)->FExpecting, 0);
  EXPECT_EQ(on.FMarks & 4, 0);
}

TEST(KnownPlayers, RemovalSpeaksForFriendsAndTakesTheChildAlong) {
  vdtest::PeopleWorld w;
  Tvr_GameSet options;
  Tvr_NoteForm log;
  TMarn_KidManager kids;
  // The removal reaches the options, the notes and the kid entries through these globals. They
  // point at locals of this test and so are set back to null before it ends.
  vr_GameSet = &options;
  vr_NoteForm = &log;
  vr_KidManager = &kids;
  AddKnownPlayer(w.players, 8000, "Dana");
  options.FriendNames = {"Dana"};
  // A child's id is its owner's id plus 30000000, here 30008000. The removal of player 8000 finds
  // both the child and the kid entry by that sum.
  w.children.AddChild(8000 + 30000000);
  w.children.ChildAt(0)->FState = 4;
  TChildRecord kid;
  kid.Id = 8000 + 30000000;
  kids.StoreKid(kid);

  w.players.RemovePlayer(8000);
  ASSERT_EQ(log.FNotices.size(), 1u);
  EXPECT_EQ(log.FNotices[0].Text, GBK("好友：") + "Dana" + GBK("  下线罗！"));
  EXPECT_EQ(w.children.IndexOfChild(30008000), -1) << "the working child leaves with its owner";
  EXPECT_EQ(w.children.FTop, 0);
  EXPECT_EQ(kids.IndexOfKid(30008000), -1) << "its kid entry goes too";
  EXPECT_EQ(kids.FTop, 0);
  vr_GameSet = nullptr;
  vr_NoteForm = nullptr;
  vr_KidManager = nullptr;
}

TEST(KnownPlayers, AManOnTheMapIsLinkedToAFreshRecordWhenHisIsRemoved) {
  vdtest::PeopleWorld w;
  Tvr_Man& man = w.AddManAt(31, 10, 10);
  man.SetName("Old");
  // The man is still on the map and holds a pointer to his record. Once that is freed, a new empty
  // record for id 31 takes its place, so the count is 1 again and the name "Old" is gone.
  w.players.RemovePlayer(31);
  ASSERT_NE(man.FPlayer, nullptr);
  EXPECT_EQ(w.players.PlayerOfId(31), man.FPlayer) << "the man points into the table again";
  EXPECT_EQ(man.FPlayer->GetName(), "");
  EXPECT_EQ(w.players.Count(), 1);
}

}  // namespace

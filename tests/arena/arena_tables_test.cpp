// The arena battleground's data: the two data files and what a missing or a
// short file leaves, the fixed tables, the player record's layout, and the
// arena battlefield the client enters on its own.
#include <gtest/gtest.h>

#include <span>
#include <stdexcept>
#include <string>

#include "features/events/arena/arena_players.h"
#include "features/events/arena/arena_tables.h"
#include "features/events/arena/warkind_19_form.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "support/arena_world.h"
#include "support/payload_builder.h"

namespace arena_tables_test {

using vdtest::ArenaWorld;

class ArenaTablesTest : public ::testing::Test {
 protected:
  // Hero 2, skill 3, level 4 and a note of its own, as the game's files hold them.
  void WriteBoth() {
    // Each field has a value that BothFilesFillHeroesAndNotes reads back by name, so a shifted
    // offset in the file layout shows up there.
    vdtest::ArenaSkillLevel e{4150, GBK("烈火"), 2, 30, 4, 12, 5, 3, 2};
    w.data.WriteFile("dat\\Arena.dat", vdtest::ArenaHeroFile({{2, GBK("英雄二"), 3}}, {{2, 3, 4, e}}));
    // The sum, 34, is the note index for hero 2, skill 3, level 4, and the one the tests pass to
    // ArenaNoteText.
    w.data.WriteFile("dat\\Arena_Note.DAT", vdtest::ArenaNoteFile({{20 + 10 + 4, GBK("说明")}}));
  }
  ArenaWorld w;
};

TEST_F(ArenaTablesTest, BothFilesFillHeroesAndNotes) {
  WriteBoth();
  LoadArenaTables();
  const TArenaHero& h = ArenaHeroAt(2);
  EXPECT_EQ(h.FName.str(), GBK("英雄二"));
  EXPECT_EQ(h.FAttackKind, 3);
  const TArenaSkill& s = ArenaSkillOf(2, 3, 4);
  EXPECT_EQ(s.FSkillId, 4150);
  EXPECT_EQ(s.FName.str(), GBK("烈火"));
  EXPECT_EQ(s.FKind, 2);
  EXPECT_EQ(s.FForceCost, 30);
  EXPECT_EQ(s.FRange, 4);
  EXPECT_EQ(s.FCooldown, 12);
  EXPECT_EQ(s.FNeedLevel, 5);
  EXPECT_EQ(s.FTargetMode, 3);
  EXPECT_EQ(s.FArea, 2);
  EXPECT_EQ(ArenaSkillOf(2, 3, 3).FSkillId, 0) << "the neighbouring level stays empty";
  EXPECT_EQ(ArenaNoteText(34), GBK("说明"));
  // Indexes past the end throw instead of yielding an empty record. Hero 51 is still accepted by
  // the fixed tables below, so 52 is the first one beyond.
  EXPECT_THROW(ArenaHeroAt(52), vd::RangeError);
  EXPECT_THROW(ArenaNoteText(1021), vd::RangeError);
}

TEST_F(ArenaTablesTest, MissingAndShortFiles) {
  WriteBoth();
  LoadArenaTables();
  // An id of 4150 or the old note text means the table kept its earlier content; 4200 or "new"
  // would mean it was replaced.
  struct Row {
    const char* what;
    std::string heroes;  // empty: no file
    std::string notes;
    bool fails;
    int32_t skillAfter;      // hero 2 skill 3 level 4
    std::string noteAfter;   // note 34
  };
  const std::string otherHeroes =
      vdtest::ArenaHeroFile({}, {{2, 3, 4, vdtest::ArenaSkillLevel{4200, "X"}}});
  const std::string otherNotes = vdtest::ArenaNoteFile({{34, "new"}});
  // Heroes load before notes, and a failure stops the rest. A missing file ends quietly while a
  // short one throws, and a short file leaves its own table as it was instead of half filled.
  const std::vector<Row> rows = {
      {"no hero file: the note file is not read either", "", otherNotes, false, 4150, GBK("说明")},
      {"short hero file: an input error, nothing changes", otherHeroes.substr(0, 75122), otherNotes, true, 4150,
       GBK("说明")},
      {"short note file: heroes read, notes kept", otherHeroes, otherNotes.substr(0, 1000), true, 4200, GBK("说明")},
      {"no note file: heroes read, notes kept", otherHeroes, "", false, 4200, GBK("说明")},
  };
  for (const Row& row : rows) {
    // The tables outlive a load, so every row first restores the known content; without this, 4200
    // from one row would leak into the next.
    WriteBoth();
    LoadArenaTables();
    // Created only after the load above, which still needs the files of WriteBoth. From here on
    // the loader finds just what the row writes.
    vdtest::TempDir fresh;  // a data root of the row's own
    if (!row.heroes.empty()) fresh.WriteFile("dat\\Arena.dat", row.heroes);
    if (!row.notes.empty()) fresh.WriteFile("dat\\Arena_Note.DAT", row.notes);
    if (row.fails)
      EXPECT_THROW(LoadArenaTables(), std::runtime_error) << row.what;
    else
      EXPECT_NO_THROW(LoadArenaTables()) << row.what;
    EXPECT_EQ(ArenaSkillOf(2, 3, 4).FSkillId, row.skillAfter) << row.what;
    EXPECT_EQ(ArenaNoteText(34), row.noteAfter) << row.what;
  }
}

// The tables differ in their lower bound: name 0 is the random hero, while NPC id 0 throws. Hero
// 51 has an empty name and yet a valid NPC id, so an empty name does not mean an invalid hero.
TEST_F(ArenaTablesTest, FixedTables) {
  EXPECT_EQ(ArenaHeroName(0), GBK("随机英雄"));
  EXPECT_EQ(ArenaHeroName(51), "");
  EXPECT_EQ(ArenaHeroNpcId(12), 20262);
  EXPECT_EQ(ArenaHeroNpcId(1), 60257);
  EXPECT_EQ(ArenaHeroNpcId(51), 60821);
  EXPECT_EQ(ArenaHeroFigure(8), 10505);
  EXPECT_THROW(ArenaHeroNpcId(0), vd::RangeError);
  EXPECT_THROW(ArenaHeroFigure(52), vd::RangeError);
  // Player slots run from 1 to 14, so 15 is the first one refused.
  EXPECT_THROW(ArenaPlayerAt(15), vd::RangeError);
  EXPECT_EQ(ArenaMapSetOf(17003), TArenaMapSet::A);
  EXPECT_EQ(ArenaMapSetOf(17090), TArenaMapSet::B);
  EXPECT_EQ(ArenaMapSetOf(17333), TArenaMapSet::C);
  EXPECT_EQ(ArenaMapSetOf(17340), TArenaMapSet::D);
  EXPECT_EQ(ArenaMapSetOf(17004), TArenaMapSet::None);
  // Map 17004 is an arena map although it belongs to no map set, so a set of None must not be read
  // as being outside the arena.
  EXPECT_TRUE(IsArenaMap(17004));
  EXPECT_FALSE(IsArenaMap(17173));
}

TEST_F(ArenaTablesTest, PlayerRecordFieldByField) {
  const std::string bytes =
      vdtest::ArenaPlayerRecord({.playerId = 5000, .level = 7, .hero = 3, .gold = -2, .life = 80, .maxLife = 100,
                                 .skillPoints = 2, .item1 = 32229, .count1 = 200});
  // This has to stop the test on a mismatch, because the fixed-size span below requires exactly
  // kSize bytes behind the pointer.
  ASSERT_EQ(bytes.size(), TArenaPlayer::kSize);
  const auto* raw = reinterpret_cast<const uint8_t*>(bytes.data());
  const TArenaPlayer p = TArenaPlayer::FromBytes(std::span<const uint8_t, TArenaPlayer::kSize>(raw, TArenaPlayer::kSize));
  EXPECT_EQ(p.FPlayerId, 5000);
  EXPECT_EQ(p.FLevel, 7);
  EXPECT_EQ(p.FHero, 3);
  // A negative value shows that gold is read as signed.
  EXPECT_EQ(p.FGold, -2);
  EXPECT_EQ(p.FLife, 80);
  EXPECT_EQ(p.FMaxLife, 100);
  EXPECT_EQ(p.FSkillPoints, 2);
  EXPECT_EQ(p.Item(1).FItemId, 32229);
  EXPECT_EQ(p.Item(1).FCount, 200);
  const auto back = p.ToBytes();
  // Comparing the whole string also covers bytes that no named field above checks.
  EXPECT_EQ(std::string(back.begin(), back.end()), bytes);

  // A server block overwrites its bytes only; one past the record is refused.
  TArenaPlayer q = p;
  // Two little-endian 32-bit values, 0x10 = 16 and 0x20 = 32, which land on life and maximum life.
  const std::string life = vdtest::Bytes({0x10, 0, 0, 0, 0x20, 0, 0, 0});
  q.WriteBlock(TArenaPlayer::kBlock2, std::span(reinterpret_cast<const uint8_t*>(life.data()), life.size()));
  EXPECT_EQ(q.FLife, 16);
  EXPECT_EQ(q.FMaxLife, 32);
  EXPECT_EQ(q.FPlayerId, 5000);
  // Eight bytes from offset 292 would end at 300, beyond the record, so the write throws.
  EXPECT_THROW(q.WriteBlock(292, std::span(reinterpret_cast<const uint8_t*>(life.data()), life.size())),
               vd::RangeError);
}

TEST_F(ArenaTablesTest, EnterArenaMapFeedsTheBattleEntry) {
  // The map value sits at offset 12, low byte first: 1700100 is 0x19F104, hence 04 F1 19 00. The
  // 0x13 at offset 9 is 19, the battle kind expected after entry.
  EXPECT_EQ(ArenaBattlefieldPayload(1700100),
            vdtest::Bytes({0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x01, 0x13, 0x00, 0x01,
                           0x04, 0xF1, 0x19, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
  EXPECT_THROW(EnterArenaMap(-1), vd::RangeError);
  // Shown beforehand, so that the later check proves entering the map hides it.
  w.controlBar.SetVisible(true);
  EnterArenaMap(1700100);
  EXPECT_EQ(w.qm.FBattleKind, 19);
  EXPECT_EQ(w.role.FTurnGrantBattle, 1);
  EXPECT_FALSE(w.controlBar.Visible);
  ASSERT_NE(vr_Warkind19Form, nullptr);
  EXPECT_TRUE(vr_Warkind19Form->Visible);
  EXPECT_TRUE(w.ui.menus().IsRegistered(vr_Warkind19Form));
}

TEST_F(ArenaTablesTest, MapEntryAndExit) {
  // Set beforehand so that the zero after entry proves the map change clears the choice.
  w.role.FHeroChosen = 1;
  // The first two bytes are the map id, low byte first: 0x4269 is 17001.
  ASSERT_TRUE(w.Send(8, vdtest::Bytes({0x69, 0x42, 100, 0, 100, 0, 2})));  // 17001
  ASSERT_NE(vr_Warkind19Form, nullptr);
  EXPECT_EQ(w.role.FHeroChosen, 0);
  EXPECT_FALSE(w.controlBar.Visible);
  for (int32_t s = 1; s <= kArenaPlayerSlots; ++s) ArenaPlayerAt(s).FPlayerId = s;
  // A reserved byte in the last slot is dirtied too, so resetting only the named fields would fail
  // the check below.
  ArenaPlayerAt(14).FReserved[0] = 9;
  // Going to map 1000, 0x03E8, leaves the arena: the form goes, the control bar returns and every
  // player record is zeroed.
  ASSERT_TRUE(w.Send(8, vdtest::Bytes({0xE8, 0x03, 100, 0, 100, 0, 2})));  // 1000
  EXPECT_EQ(vr_Warkind19Form, nullptr);
  EXPECT_TRUE(w.controlBar.Visible);
  for (const TArenaPlayer& p : ArenaPlayers) {
    const auto bytes = p.ToBytes();
    EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; }));
  }
}

}  // namespace arena_tables_test

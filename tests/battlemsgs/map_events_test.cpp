// Message 169's map events: flags, the event start and end with its NPCs,
// event NPCs placed and located, steps and stages, the stage mini-game and
// the six switches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/battle_event_tables.h"
#include "platform/random.h"
#include "platform/range_error.h"
#include "support/battle_event_world.h"
#include "support/payload_builder.h"
#include "world/people/hunter.h"
#include "world/scene/scene_ctrl.h"

namespace battlemsgs_map {

using vdtest::BattleEventWorld;
using vdtest::PayloadBuilder;

// Sends map event payloads, each opening with its sub-code byte, into a BattleEventWorld and reads
// back the control bar, NPCs, creatures, player table, scene and command form that they change. A
// test makes its own world, or one per table row, so messages build on each other only within that
// world and the order of the sends matters there. Values are often preset to something the message
// would not produce, which lets a reset be told from a field nobody touched. The event spot table
// and the random generator are reached without the world, so they are set where a test needs them.
TEST(EventFlags, OnlyOneToEighteenAreSet) {
  BattleEventWorld w;
  auto& flags = w.controlBar.FEventCounters;
  flags[7] = 1;
  // Flags 7 and 19 are both set beforehand: 7 is inside the range the message rewrites and must
  // drop to 0, while 19 lies past it and must survive.
  flags[19] = 1;
  // The bytes after the sub-code are plain flag numbers without a count. The 19 in the middle is
  // skipped and does not end the list, since flag 5 behind it is still set.
  w.Send(PayloadBuilder().Byte(98).Byte(3).Byte(19).Byte(5));
  for (size_t k = 1; k <= 18; ++k) EXPECT_EQ(flags[k], k == 3 || k == 5 ? 1 : 0) << k;
  EXPECT_EQ(flags[19], 1) << "flags past 18 are left";
}

TEST(EventStart, GroupTwoOnMap1300SwapsTheNpcsAndTheEndSwapsThemBack) {
  BattleEventWorld w;
  w.PlaceOwnMan(10, 10, 1300);
  // Both NPCs have kind 60007, so the cell and the visibility are what tells them apart; the swap
  // cannot go by kind alone.
  Tvr_NPC& home = w.MapNpc(60007, 140, 460, 1);
  Tvr_NPC& away = w.MapNpc(60007, 320, 400, 0);
  Tvr_NPC& other = w.MapNpc(60040, 5, 5, 1);
  // After the sub-code come the group, the start mark and the event kind: group 2, started, kind
  // 2.
  w.Send(PayloadBuilder().Byte(100).Byte(2).Byte(1).Byte(2));
  EXPECT_EQ(home.FVisible, 0);
  EXPECT_EQ(away.FVisible, 1);
  EXPECT_EQ(w.controlBar.FEventGroup, 2);
  EXPECT_EQ(w.controlBar.FEventPanelShown, 1);
  // A count other than 0 is put in so that the reset by the end message can be seen.
  w.controlBar.FEventCount = 9;
  w.Send(PayloadBuilder().Byte(100).Byte(0).Byte(0).Byte(0));
  EXPECT_EQ(home.FVisible, 1);
  EXPECT_EQ(away.FVisible, 0);
  EXPECT_EQ(other.FVisible, 0) << "kinds 60028..60063 are hidden";
  EXPECT_EQ(w.controlBar.FEventCount, 0);
  // The end above left FEventGroup at 2, so finding 2 again after this message shows that group 5
  // was not stored. The home NPC staying visible shows that no second swap ran.
  w.Send(PayloadBuilder().Byte(100).Byte(5).Byte(1).Byte(2));
  EXPECT_EQ(w.controlBar.FEventGroup, 2) << "group 5 changes nothing";
  EXPECT_EQ(home.FVisible, 1);
}

TEST(EventStart, KindFourMapsDressTheNpcsAndCreatures) {
  BattleEventWorld w;
  w.PlaceOwnMan(10, 10, 3302);
  Tvr_NPC& plain = w.MapNpc(30001, 1, 1, 1);
  Tvr_NPC& kept = w.MapNpc(55002, 2, 2, 1);
  plain.FShownFigure = 500;
  kept.FShownFigure = 500;
  // Creatures: a plain one, one of the kept kinds and one already in a 41xxx
  // figure; the figure drawn is FShownFigure, FFigure is the record's.
  Tvr_Hunter* beast = w.hunters.HunterAt(w.hunters.AddHunter(1, 0, 39100));
  Tvr_Hunter* keptKind = w.hunters.HunterAt(w.hunters.AddHunter(2, 0, 55003));
  // Same kind as the plain creature, so it is the 41xxx shown figure set below, and not the kind,
  // that spares this one.
  Tvr_Hunter* statue = w.hunters.HunterAt(w.hunters.AddHunter(3, 0, 39100));
  ASSERT_TRUE(beast && keptKind && statue);
  for (Tvr_Hunter* h : {beast, keptKind}) h->FFigure = h->FShownFigure = 700;
  statue->FFigure = 700;
  statue->FShownFigure = 41010;
  // The seed makes the drawn figures repeatable, yet the checks accept the whole range 10664 to
  // 10667 and so do not depend on the generator's sequence.
  vd::Rng().Seed(5);
  w.Send(PayloadBuilder().Byte(100).Byte(1).Byte(1).Byte(4));
  EXPECT_GE(plain.FShownFigure, 10664);
  EXPECT_LE(plain.FShownFigure, 10667);
  EXPECT_EQ(kept.FShownFigure, 500);
  EXPECT_GE(beast->FShownFigure, 10664);
  EXPECT_LE(beast->FShownFigure, 10667);
  EXPECT_EQ(beast->FFigure, 700) << "the record figure is drawn again once the event is over";
  EXPECT_EQ(keptKind->FShownFigure, 700);
  EXPECT_EQ(statue->FShownFigure, 41010);
  EXPECT_EQ(statue->FFigure, 700);
}

// Builds the counted form shared by sub-codes 101 and 104: the sub-code, a word with the number of
// entries, then seven bytes per entry for kind, column, row and state. One entry makes 1 + 2 + 7 =
// 10 bytes. The state is cut to a byte, so it must stay below 256.
PayloadBuilder Counted(uint8_t sub, const std::vector<std::array<uint16_t, 4>>& entries) {
  PayloadBuilder p;
  p.Byte(sub).Word(static_cast<uint16_t>(entries.size()));
  for (const auto& e : entries) p.Word(e[0]).Word(e[1]).Word(e[2]).Byte(static_cast<uint8_t>(e[3]));
  return p;
}

TEST(EventNpcs, PlacedRemovedAndStates) {
  BattleEventWorld w;
  Tvr_NPC& n = w.MapNpc(60100, 50, 60, 1);
  w.Send(Counted(101, {{60100, 70, 80, 1}}));
  EXPECT_EQ(n.FHomeX, 50) << "an NPC already shown is not moved";
  w.Send(Counted(104, {{60100, 50, 60, 7}}));
  EXPECT_EQ(n.FInBattle, 7);
  w.Send(Counted(104, {{60100, 50, 60, 1}}));
  EXPECT_EQ(n.FInBattle, 1) << "a battle runs over it: \"战役进行中\"";
  // State 2 hides the NPC and also clears the battle mark that sub-code 104 has just left at 1.
  w.Send(Counted(101, {{60100, 50, 60, 2}}));
  EXPECT_EQ(n.FVisible, 0);
  EXPECT_EQ(n.FInBattle, 0);
  // The very entry that was ignored at the top now moves the NPC from 50 to 70, because it is
  // hidden by this time.
  w.Send(Counted(101, {{60100, 70, 80, 1}}));
  EXPECT_EQ(n.FVisible, 1);
  EXPECT_EQ(n.FHomeX, 70);
  EXPECT_EQ(n.FY, 80);
  // Two entries are announced but one follows, 10 bytes where 17 are needed, so reading the second
  // entry runs off the payload.
  EXPECT_THROW(w.Send(PayloadBuilder().Byte(101).Word(2).Word(1).Word(1).Word(1).Byte(1)), vd::RangeError);
}

TEST(EventNpcs, LocationsOfSpotsOnOtherMapsAreStoredOnly) {
  BattleEventWorld w;
  // The table is replaced as a whole and does not belong to the world, which is why the test
  // empties it again at its end.
  ReplaceEventSpots({{2800, 300, 400}, {1000, 30, 40}});
  Tvr_NPC& n = w.MapNpc(60234, 1, 1, 0);
  // The message carries a cell but no map. The cell 300, 400 matches the first spot, and that spot
  // supplies map 2800.
  w.Send(PayloadBuilder().Byte(112).Int(60234).Word(300).Word(400).Byte(1));
  const auto& loc = w.players.FEventNpcs2[0];
  EXPECT_EQ(loc.MapId, 2800);
  EXPECT_EQ(loc.X, 300);
  EXPECT_EQ(n.FVisible, 0) << "a spot on another map changes no NPC";
  w.Send(PayloadBuilder().Byte(112).Int(60234).Word(30).Word(40).Byte(1));
  EXPECT_EQ(n.FVisible, 1);
  EXPECT_EQ(n.FHomeX, 30);
  w.Send(PayloadBuilder().Byte(112).Int(60234).Word(300).Word(400).Byte(2));
  EXPECT_EQ(w.players.FEventNpcs2[0].MapId, 1000) << "the vanished location is cleared, the later one stays";
  // The same number 60236 is refused at a cell that has a spot and ignored one column further on,
  // so the number matters only after a spot was found.
  EXPECT_THROW(w.Send(PayloadBuilder().Byte(112).Int(60236).Word(30).Word(40).Byte(1)), vd::RangeError);
  w.Send(PayloadBuilder().Byte(112).Int(60236).Word(31).Word(40).Byte(1));  // no spot: nothing
  ReplaceEventSpots({});
}

TEST(EventSpots, MaskedFormRoundTrips) {
  const std::array<int32_t, 3> keys = {0x1234, -77, 0x7FFF0000};
  const TEventSpot spot{3300, 920, 520};
  const TMaskedEventSpot stored = MaskEventSpot(spot, 91, keys);
  EXPECT_NE(stored.Map, 3300);
  // Unmasking needs the same second argument and the same keys as masking. The keys include a
  // negative and a very large one, so sign and high bits take part in the round trip.
  EXPECT_EQ(UnmaskEventSpot(stored, 91, keys), spot);
}

TEST(EventSteps, Step21InStage5IsARangeErrorAfterFlags19And20) {
  BattleEventWorld w;
  auto& flags = w.controlBar.FEventCounters;
  w.controlBar.FEventStep = 5;
  // Flags 19 and 20 are written before the error and stay set; a failing step does not roll back.
  // Step 18 below sets flag 36, that is 18 + 18, and by the same sum step 21 belongs to flag 39,
  // which stays 0.
  EXPECT_THROW(w.Send(PayloadBuilder().Byte(173).Byte(21)), vd::RangeError);
  EXPECT_EQ(flags[19], 1);
  EXPECT_EQ(flags[20], 1);
  EXPECT_EQ(flags[39], 0);
  w.controlBar.FEventStep = 2;
  // Two hidden NPCs of one kind, differing in cell and in the order they are added; step 18 shows
  // just the second.
  Tvr_NPC& first = w.MapNpc(60780, 1, 1, 0);
  Tvr_NPC& second = w.MapNpc(60780, 2, 2, 0);
  w.Send(PayloadBuilder().Byte(173).Byte(18));
  EXPECT_EQ(flags[36], 1);
  EXPECT_EQ(first.FVisible, 0);
  EXPECT_EQ(second.FVisible, 1);
  w.Send(PayloadBuilder().Byte(174).Byte(8));
  EXPECT_EQ(w.controlBar.FEventStep, 2) << "stage 8 does nothing";
  w.Send(PayloadBuilder().Byte(174).Byte(7));
  EXPECT_EQ(w.controlBar.FEventStep, 7);
}

TEST(MiniGame, BPlusCModFourPicksTheGame) {
  BattleEventWorld w;
  // The last two words choose the game: (3 + 2) mod 4 = 1, which is game 62. The first word is
  // stored with them but is not part of the sum.
  w.Send(PayloadBuilder().Byte(180).Word(1).Word(3).Word(2));
  EXPECT_EQ(w.scene.FStageGame, 62);
  EXPECT_EQ(w.controlBar.FMiniGameValues, (std::array<uint16_t, 3>{1, 3, 2}));
  // The number has to be the game picked above; other words in the message would need another
  // number here.
  Tvr_SceneCtrl::FreeStageGameObjects(62);
}

TEST(Switches, SetClearAndTheStickySwitch213) {
  struct Row {
    uint8_t sub;
    size_t index;
    uint16_t map;
    uint16_t kind;
  };
  for (const Row& row : {Row{183, 0, 66, 60913}, Row{205, 4, 1300, 60983}, Row{213, 5, 2801, 38414}}) {
    BattleEventWorld w;
    w.PlaceOwnMan(10, 10, row.map);
    Tvr_NPC& n = w.MapNpc(row.kind, 1, 1, 0);
    w.Send(PayloadBuilder().Byte(row.sub).Byte(1));
    EXPECT_EQ(w.commandForm.FEventNpcFlags[row.index], 1);
    EXPECT_EQ(n.FVisible, 1);
    // Hidden by hand, so that a visible NPC after the next message can only come from the stored
    // switch being applied again and not from the first message.
    n.FVisible = 0;
    w.Send(PayloadBuilder().Byte(row.sub).Byte(2));
    const uint8_t kept = row.sub == 213 ? 1 : 0;
    EXPECT_EQ(w.commandForm.FEventNpcFlags[row.index], kept) << int(row.sub);
    EXPECT_EQ(n.FVisible, kept) << "the stored switch is applied";
  }
}

TEST(EventValues, TheRecordAndTheTwoSwitches) {
  BattleEventWorld w;
  // The third of the three integers ends up in AttributeValue, and the last two bytes are the
  // switches. Sub-code 111 below carries those two bytes alone.
  w.Send(PayloadBuilder().Byte(110).Int(1).Int(2).Int(3).Byte(4).Byte(1).Byte(0));
  EXPECT_EQ(w.controlBar.FWeaponDamage.AttributeValue, 3);
  EXPECT_EQ(w.controlBar.FEventSwitches, (std::array<uint8_t, 2>{1, 0}));
  w.Send(PayloadBuilder().Byte(111).Byte(0).Byte(1));
  EXPECT_EQ(w.controlBar.FEventSwitches, (std::array<uint8_t, 2>{0, 1}));
}

}  // namespace battlemsgs_map

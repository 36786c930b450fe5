// The control bar's event NPC operations: the event battle a selected NPC
// starts by the player's side, the event's map group and the shuffle of the
// marker NPCs' places.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/random.h"
#include "support/npc_world.h"
#include "windows/control/control_form.h"
#include "world/people/npc.h"

namespace event_npcs_test {

// Reads four bytes, low byte first. The casts to uint8_t keep bytes from 0x80 up from turning
// negative, and the top byte is shifted as unsigned so that it cannot overflow an int. The string
// must hold at least at + 4 bytes.
int32_t Int32At(const std::string& s, size_t at) {
  return static_cast<int32_t>(static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8 |
                              static_cast<uint8_t>(s[at + 2]) << 16 |
                              static_cast<uint32_t>(static_cast<uint8_t>(s[at + 3])) << 24);
}

class EventNpcs : public ::testing::Test {
 protected:
  // Take() empties the store of sent requests, so Battles() never reports one from the set-up.
  EventNpcs() {
    w.ownMan.FId = 5000;
    w.Take();
  }
  // The battle requests (code 48) sent since the last call.
  std::vector<std::string> Battles() {
    std::vector<std::string> out;
    // Take() gives up all requests at once, so those of other codes are lost to later calls. The
    // empty check comes first because r[0] is the code.
    for (std::string& r : w.Take())
      if (!r.empty() && r[0] == 48) out.push_back(std::move(r));
    return out;
  }
  vdtest::NpcWorld w;
};

TEST_F(EventNpcs, AnNpcStartsItsBattleOnlyForItsOwnSide) {
  Tvr_ControlForm& bar = w.controlBar;
  // Sides 1 and 3 are tried before side 2, so both silent refusals are seen before the one request
  // that is examined byte by byte.
  bar.FEventKind = 1;
  bar.StartEventNpcBattle(60028, 300, 0, 400);
  EXPECT_TRUE(Battles().empty()) << "60028 belongs to side 2";
  bar.FEventKind = 3;
  bar.StartEventNpcBattle(60028, 300, 0, 400);
  EXPECT_TRUE(Battles().empty());
  bar.FEventKind = 2;
  bar.StartEventNpcBattle(60028, 0x0102, 5, 0x0304);
  const std::vector<std::string> sent = Battles();
  ASSERT_EQ(sent.size(), 1u);
  const std::string& r = sent[0];
  // The fields read below end at byte 22: the man at 1, the six single bytes from 5, the battle at
  // 11, the random number at 15 and the two words from 19.
  ASSERT_GE(r.size(), 23u);
  EXPECT_EQ(Int32At(r, 1), 0) << "no target man";
  // The NPC's number is split around a constant 3: 60028 is 0xEA7C, so 0x7C stands before the 3
  // and 0xEA after it.
  EXPECT_EQ(r.substr(5, 6), (std::string{1, 1, static_cast<char>(60028 & 0xFF), 3, static_cast<char>(60028 >> 8), 5}));
  EXPECT_EQ(Int32At(r, 11), 18003);
  // The generator is not seeded here, so only the range can be checked; 99998 is the highest value
  // allowed.
  const int32_t random = Int32At(r, 15);
  EXPECT_GE(random, 0);
  EXPECT_LE(random, 99998);
  // The two words go out low byte first, 0x0102 as 02 01 and 0x0304 as 04 03.
  EXPECT_EQ(r.substr(19, 4), (std::string{0x02, 0x01, 0x04, 0x03}));
  // The side is still 2, which was accepted just before, so this refusal comes from the NPC's
  // number alone.
  bar.StartEventNpcBattle(41231, 1, 0, 1);
  EXPECT_TRUE(Battles().empty()) << "no event NPC";
}

TEST_F(EventNpcs, APairedCodeStartsEitherBattleOfItsPair) {
  w.controlBar.FEventKind = 2;
  std::set<int32_t> seen;
  // The choice between the two battles is random. Forty fixed seeds make the run repeatable, and
  // the set at the end must hold both battles and no third.
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    vd::Rng().Seed(seed);
    w.controlBar.StartEventNpcBattle(60032, 1, 0, 1);
    const std::vector<std::string> sent = Battles();
    ASSERT_EQ(sent.size(), 1u);
    seen.insert(Int32At(sent[0], 11));
  }
  EXPECT_EQ(seen, (std::set<int32_t>{18011, 18012}));
  w.controlBar.FEventKind = 1;
  // This number answers to side 1 and not to the side 2 used above, so the side is changed before
  // the call.
  w.controlBar.StartEventNpcBattle(60054, 1, 0, 1);
  const std::vector<std::string> sent = Battles();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Int32At(sent[0], 11), 18017);
}

TEST_F(EventNpcs, TheMapGroupFollowsTheTableNotTheHundreds) {
  // Dividing the map number by 100 would put 3302, 3306, 3321 and 3322 into the same group, yet
  // only the first and third belong to group 1. Map 3302 under group 2 shows that the chosen group
  // counts as well.
  struct Case {
    uint16_t map;
    uint8_t group;
    bool in;
  } cases[] = {{3302, 1, true},  {3306, 1, false}, {3306, 2, false}, {3321, 1, true},  {3322, 1, false},
               {1308, 2, false}, {1317, 2, true},  {2822, 3, true},  {2806, 3, false}, {8124, 4, true},
               {8118, 4, false}, {3302, 2, false}, {1000, 0, false}};
  for (const Case& c : cases) {
    w.OnMap(c.map);
    w.controlBar.FEventGroup = c.group;
    EXPECT_EQ(w.controlBar.InEventMapGroup(), c.in) << c.map << " group " << int(c.group);
  }
}

TEST_F(EventNpcs, AShuffleKeepsThePlacesAndMovesHomesAlong) {
  struct PlacedNpc {
    uint16_t kind;
    int32_t x, y;
  };
  // Five NPCs of kind 41231 end up in slots 0, 2, 3, 4 and 5, with one of another kind in slot 1.
  // The fifth and the stranger are there to show who must stay put.
  const std::vector<PlacedNpc> placed = {{41231, 2, 3}, {41073, 9, 9}, {41231, 4, 5},
                                         {41231, 6, 7}, {41231, 8, 9}, {41231, 1, 1}};
  for (const PlacedNpc& s : placed) w.Entry({.number = 1, .kind = s.kind, .x = s.x, .y = s.y});
  w.OnMap(1000);
  w.npcs.LoadMapNpcs();
  ASSERT_EQ(w.npcs.Top(), 6);
  const auto placeOf = [this](int32_t slot) { return std::make_pair(w.npcs.NpcAt(slot)->FX, w.npcs.NpcAt(slot)->FY); };
  std::vector<std::pair<int32_t, int32_t>> before = {placeOf(0), placeOf(2), placeOf(3), placeOf(4)};
  const auto fifth = placeOf(5), other = placeOf(1);
  bool moved = false;
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    vd::Rng().Seed(seed);
    w.controlBar.ShuffleEventNpcs(1);
    std::vector<std::pair<int32_t, int32_t>> after = {placeOf(0), placeOf(2), placeOf(3), placeOf(4)};
    // A shuffle may happen to leave the order as it was, so no single seed has to move anything;
    // at least one of the ten must.
    moved = moved || after != before;
    // Sorted copies compare the places without regard to who stands on them, so a lost or doubled
    // place is found while any exchange is accepted.
    std::vector<std::pair<int32_t, int32_t>> a = after, b = before;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    ASSERT_EQ(a, b) << "the same four places";
    for (int32_t slot : {0, 2, 3, 4}) {
      // The home must follow the new place, or the NPC would still have its old spot as home.
      EXPECT_EQ(w.npcs.NpcAt(slot)->FHomeX, w.npcs.NpcAt(slot)->FX);
      EXPECT_EQ(w.npcs.NpcAt(slot)->FHomeY, w.npcs.NpcAt(slot)->FY);
    }
    EXPECT_EQ(placeOf(5), fifth) << "only the first four take part";
    EXPECT_EQ(placeOf(1), other);
    // The next seed is compared with this result and not with the places at loading.
    before = after;
  }
  EXPECT_TRUE(moved);
}

TEST_F(EventNpcs, FewerNpcsThanPlacesSendNoneToTheCorner) {
  w.Entry({.number = 1, .kind = 41073, .x = 5, .y = 6});
  w.Entry({.number = 1, .kind = 41074, .x = 7, .y = 8});
  w.OnMap(1000);
  w.npcs.LoadMapNpcs();
  // The places are read back from the loaded NPCs, so the test does not rely on how the map
  // entry's x and y are turned into FX and FY.
  const std::pair<int32_t, int32_t> a{w.npcs.NpcAt(0)->FX, w.npcs.NpcAt(0)->FY},
      b{w.npcs.NpcAt(1)->FX, w.npcs.NpcAt(1)->FY};
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    vd::Rng().Seed(seed);
    w.controlBar.ShuffleEventNpcs(2);
    for (int32_t slot : {0, 1}) {
      const std::pair<int32_t, int32_t> p{w.npcs.NpcAt(slot)->FX, w.npcs.NpcAt(slot)->FY};
      EXPECT_TRUE(p == a || p == b) << "never (0, 0)";
    }
    // The loop above lets both NPCs stand on the same place. This check rules that out, which
    // leaves only kept or exchanged places.
    EXPECT_NE(w.npcs.NpcAt(0)->FX == w.npcs.NpcAt(1)->FX && w.npcs.NpcAt(0)->FY == w.npcs.NpcAt(1)->FY, true);
  }
  w.controlBar.ShuffleEventNpcs(3);  // no such kind: nothing
}

}  // namespace event_npcs_test

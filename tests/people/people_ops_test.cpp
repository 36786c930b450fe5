// The small shared operations of the people unit: shown names, school and
// organisation names, item links, the ring of points, the walkable spot,
// facings, map groups and the pet classifiers.
#include "support/own_player.h"
#include "world/people/people_ops.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/item_table.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "support/chat_text.h"
#include "support/handler_messages.h"
#include "support/handler_world.h"
#include "support/man_record_writer.h"
#include "support/people_world.h"
#include "ui/note_form.h"

namespace {

// The name is judged by the Big5 codes it is drawn with, but what may stay is returned in its GBK
// bytes. A refused byte is replaced by one substitute byte, so the length is kept: x, a banned
// pair and y give the four bytes x!&y. Only a lead byte at the end with no trail breaks this rule
// and empties the whole name.
TEST(CleanShownName, ReplacesWhatMayNotBeShown) {
  struct Case {
    const char* what;
    // Held as std::string so that a zero byte inside a name survives; the row that has one passes
    // its length, 3, explicitly.
    std::string in, out;
  };
  const Case cases[] = {
      {"drawn as the banned pair A1 44", "x" + GBK("．") + "y", "x!&y"},
      {"blank", "a b", "a$b"},
      {"zero byte", std::string("a\0b", 3), "a!b"},
      {"drawn as a Big5 pair: stays", GBK("张") + "Z", GBK("张") + "Z"},
      {"GBK bytes of a banned pair, drawn as another code", GBK("林瓶"), GBK("林瓶")},
      {"no Big5 code: two blanks' substitutes", "\xF7\xFE", "$$"},
      {"not a Big5 pair", "\x81\x40", "$&"},
      {"a lead byte without its trail empties the name", "ab\xB0", ""},
      {"plain ASCII", "Abc-1", "Abc-1"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Tvr_ManManager::CleanShownName(c.in), c.out) << c.what;
}

// A man from the man-info message keeps 瓶 in his name: its GBK bytes are
// one of the banned pairs, but it is drawn as another code.
TEST(CleanShownName, AManFromTheServerKeepsACharacterDrawnAsAnAllowedCode) {
  // Covers the same rule along the whole way of a message: the name goes in as the record's GBK
  // bytes and must come out of the man's GetName unchanged.
  vdtest::HandlerWorld w;
  w.PlaceOwn(500, 100, 100);
  vdtest::ManRecord record;
  record.x = 120;
  record.y = 100;
  record.name = GBK("林瓶");
  ASSERT_TRUE(w.Send(2, vdtest::MenInfoPayload({{6000, 1000, record}})));
  // Id 6000 is the one sent in the payload; the man has to exist before his name can be read.
  const Tvr_Man* man = w.men.ManAt(w.men.IndexOfId(6000));
  ASSERT_NE(man, nullptr);
  EXPECT_EQ(man->GetName(), GBK("林瓶"));
}

// The tables keep names in full, while the player records hold a shortened copy that the refresh
// calls write. SchoolName and OrgName return an empty string when there is no name to give, be it
// an unnamed school or an id that is not listed.
TEST(SchoolAndOrgNames, FromTheirTablesAndRefreshedIntoTheRecords) {
  vdtest::PeopleWorld w;
  EXPECT_EQ(Tvr_ManManager::SchoolName(3), "");
  w.factions.FactionAt(w.factions.IndexOfFaction(3))->FName = "ABCDEFGHIJ";
  w.orgs.OrgAt(w.orgs.AddOrg(4))->FName = "An organisation name!";  // 21 bytes
  EXPECT_EQ(Tvr_ManManager::SchoolName(3), "ABCDEFGHIJ");
  EXPECT_EQ(Tvr_ManManager::SchoolName(9), "");
  EXPECT_EQ(Tvr_ManManager::OrgName(4), "An organisation name!");
  EXPECT_EQ(Tvr_ManManager::OrgName(5), "");

  Tvr_Man& man = w.AddManAt(1, 0, 0);
  man.FPlayer->FSchoolId = 3;
  man.FPlayer->FOrgId = 4;
  // This player is known but no man is added for him, so the refresh has to walk the player
  // records and not just the men on the map.
  Tvr_Player& offMap = vdtest::AddKnownPlayer(w.players, 2, "Far");
  offMap.FSchoolId = 3;
  offMap.FOrgId = 5;
  offMap.FOrgName = "old";
  w.men.RefreshSchoolNames();
  w.men.RefreshOrgNames();
  // The copy of a school name is cut to 8 bytes, the copy of an organisation name to 20: the
  // 21-byte name loses its exclamation mark.
  EXPECT_EQ(man.FPlayer->GetSchoolName(), "ABCDEFGH");
  EXPECT_EQ(man.FPlayer->FOrgName, "An organisation name");
  const Tvr_Player& far = offMap;
  EXPECT_EQ(far.GetSchoolName(), "ABCDEFGH");
  EXPECT_EQ(far.FOrgName, "") << "an organisation no longer listed";

  // With no organisation table at all the lookup still answers with an empty name instead of
  // failing.
  vr_OrgManager = nullptr;
  EXPECT_EQ(Tvr_ManManager::OrgName(4), "");
}

// Gives the link tests two named items and a note form, which is the log of known links. The
// global is set after the note has been constructed and cleared before it is destroyed, so it
// never points to a dead form.
class ItemLinks : public ::testing::Test {
 protected:
  ItemLinks() : items({{1001, "青锋剑"}, {1002, "铁甲"}}) { vr_NoteForm = &note; }
  ~ItemLinks() override { vr_NoteForm = nullptr; }

  vdtest::PeopleWorld world;
  vdtest::ScopedItems items;
  Tvr_NoteForm note;
};

// Only the item id decides the name shown: the extra values 7 and 3 of the first link leave no
// trace. Text without links comes back as it was, with the filter on too.
TEST_F(ItemLinks, LinksBecomeBracketedNames) {
  const std::string text = vdtest::ChatText().Text("看").Link(1001, 7, 3).Text("和").Link(1002).Text("好").str();
  EXPECT_EQ(ExpandItemLinks(text, false), GBK("看【青锋剑】和【铁甲】好"));
  EXPECT_EQ(ExpandItemLinks("plain", true), "plain");
}

// With the second argument true, a link is expanded only if the note form has read it before;
// otherwise it vanishes and the text on both sides closes up. After the log has read 1001 alone,
// the link to 1002 is still removed.
TEST_F(ItemLinks, FilteredLinksOnlyWhenTheLogKnowsThem) {
  const std::string text = vdtest::ChatText().Text("看").Link(1001, 7, 3).Text("和").Link(1002, 1, 1).str();
  EXPECT_EQ(ExpandItemLinks(text, true), GBK("看和")) << "the 6 bytes of each link go";
  ASSERT_NO_THROW({
    std::string links = vdtest::LinkBlock({{1001, 7, 3}});
    note.ReadItemLinks(links);
  });
  EXPECT_EQ(ExpandItemLinks(text, true), GBK("看【青锋剑】和"));
  vr_NoteForm = nullptr;
  EXPECT_EQ(ExpandItemLinks(text, true), GBK("看和")) << "no log: no link is known";
}

// A link takes 6 bytes and only 5 are left here. The links and text before it are expanded as
// usual, and the remainder is copied unchanged rather than read past its end.
TEST_F(ItemLinks, ALinkCutShortEndsTheExpansion) {
  const std::string cut = vdtest::ItemLinkBytes(1002, 0, 0).substr(0, 5);
  const std::string text = vdtest::ChatText().Link(1001).Text("x").Raw(cut).str();
  EXPECT_EQ(ExpandItemLinks(text, false), GBK("【青锋剑】") + "x" + cut);
}

// The name put in has zero bytes and, between A and B, six bytes, the length of a link. It must
// reach the result untouched, so the expansion goes on behind the link in the source text and does
// not scan its own output.
TEST_F(ItemLinks, ANameIsNeverReadAsAnotherLink) {
  // The length 8 is passed because the name contains zero bytes; a plain C string would end after
  // the A.
  ItemTable[ItemSlotOfId(1001)].Name.assign(std::string("A\0\x01\0\0\0\0B", 8));
  const std::string text = vdtest::ChatText().Link(1001).Text("!").str();
  EXPECT_EQ(ExpandItemLinks(text, false), GBK("【") + std::string("A\0\x01\0\0\0\0B", 8) + GBK("】") + "!");
}

// The ring is flattened: radius 40 reaches 40 pixels sideways but 20 up and down, and the
// diagonals lie 28 and 14 away. Point 0 is straight up and the numbers run by way of the left, so
// a point's index is the facing that FacingTo gives for its direction.
TEST(RingPoints, EightPointsInFacingOrder) {
  const std::array<TRingPointInt, 8> ring = RingPointsAroundInt(100, 100, 40);
  const int32_t expected[8][2] = {{100, 80},  {72, 86},   {60, 100},  {72, 114},
                                  {100, 120}, {128, 114}, {140, 100}, {128, 86}};
  for (size_t k = 0; k < 8; ++k) {
    EXPECT_EQ(ring[k].X, expected[k][0]) << k;
    EXPECT_EQ(ring[k].Y, expected[k][1]) << k;
  }
  // Within the 16-bit range both versions must give the same points.
  const std::array<TRingPoint16, 8> twin = RingPointsAround(100, 100, 40);
  for (size_t k = 0; k < 8; ++k) {
    EXPECT_EQ(twin[k].X, expected[k][0]) << k;
    EXPECT_EQ(twin[k].Y, expected[k][1]) << k;
  }
}

// Half of radius 3 is 1.5, which becomes -1 above the centre and 1 below it. Rounding down would
// give -2 above and make the ring lopsided for view coordinates, which can be negative.
TEST(RingPoints, ViewCoordinatesAreTruncatedTowardZero) {
  const std::array<TRingPointInt, 8> ring = RingPointsAroundInt(0, 0, 3);
  const int32_t expected[8][2] = {{0, -1}, {-2, -1}, {-3, 0}, {-2, 1}, {0, 1}, {2, 1}, {3, 0}, {2, -1}};
  for (size_t k = 0; k < 8; ++k) {
    EXPECT_EQ(ring[k].X, expected[k][0]) << k;
    EXPECT_EQ(ring[k].Y, expected[k][1]) << k;
  }
}

// Points outside 0 to 65535 raise an error instead of wrapping round: 10 - 40 = -30, 65530 + 20 =
// 65550 and 65530 + 40 = 65570 are refused, 40 - 40 = 0 is accepted. The Int version takes the
// same input as the first refusal.
TEST(RingPoints, TheSixteenBitTwinRefusesPointsOutsideItsRange) {
  EXPECT_THROW(RingPointsAround(10, 300, 40), vd::RangeError) << "x below 0";
  EXPECT_THROW(RingPointsAround(300, 65530, 40), vd::RangeError) << "y above 65535";
  EXPECT_THROW(RingPointsAround(65530, 300, 40), vd::RangeError) << "x above 65535";
  EXPECT_NO_THROW(RingPointsAround(40, 300, 40)) << "0 itself fits";
  EXPECT_NO_THROW(RingPointsAroundInt(10, 300, 40));
}

// Facings run from 0, up, by way of 2, left, and 4, down, to 6, right. The sector borders lie at a
// slope of 0.41421 from the axes: 41 pixels aside on 100 still belongs to the axis, 42 to the
// diagonal. The row straight above has no x difference, so a slope must not be divided by it.
TEST(FacingTo, EightSectors) {
  struct Case {
    int32_t x1, y1;
    uint8_t facing;
  };
  const Case cases[] = {
      {100, 50, 0},  {50, 50, 1},   {50, 100, 2}, {50, 150, 3},  {100, 150, 4},
      {150, 150, 5}, {150, 100, 6}, {150, 50, 7}, {100, 100, 4},  // the same point faces down
      {200, 59, 6},  {200, 58, 7},  // the border at slope 0.41421: 41 of 100 is still right
      {141, 0, 0},   {142, 0, 7},   {100, -1, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(FacingTo(100, 100, c.x1, c.y1), c.facing) << c.x1 << "," << c.y1;
}

// Most rows give the map id divided by 1000 or by 100: 5000 gives 5, 8123 gives 81. Which divisor
// applies, and whether there is a group at all, depends on the id: 9852 gives 98 but its neighbour
// 9853 gives -1, and 9804 has a code of its own, 7.
TEST(MapGroupCode, Rows) {
  struct Case {
    uint16_t map;
    int32_t group;
  };
  const Case cases[] = {{2000, 2},  {1350, 13}, {9852, 98}, {1234, -1}, {9804, 7},  {10750, 107},
                        {8123, 81}, {3301, 33}, {2899, 28}, {5000, 5},  {9853, -1}, {13000, 13}};
  vdtest::PeopleWorld w;
  for (const Case& c : cases) {
    // The function takes no argument and reads the map from the scene, so one world serves all
    // rows.
    w.scene.FMapId = c.map;
    EXPECT_EQ(MapGroupCode(), c.group) << c.map;
  }
}

// The mood classes are bands, tested on both sides of each border: 0 to 24 gives 3, 25 to 49 gives
// 4, 50 to 75 gives 0 and 76 to 100 gives 2. Values from 101 on fall back to 0. IsValueOne is not
// a test for non-zero: 2 and 255 count as 0.
TEST(PetClassifiers, Rows) {
  struct Case {
    uint8_t value, mood;
  };
  const Case cases[] = {{0, 3}, {24, 3}, {25, 4}, {49, 4}, {50, 0}, {75, 0}, {76, 2}, {100, 2}, {101, 0}, {255, 0}};
  for (const Case& c : cases) EXPECT_EQ(PetMoodClass(c.value), c.mood) << int(c.value);
  EXPECT_TRUE(IsItemKind42(42));
  EXPECT_FALSE(IsItemKind42(41));
  EXPECT_EQ(IsValueOne(1), 1);
  for (uint8_t v : {0, 2, 255}) EXPECT_EQ(IsValueOne(v), 0) << int(v);
}

// -- The walkable spot beside a man ---------------------------------------------------

// Around (800, 400) at 90 pixels the ring is, in facing order:
// (800, 355) (736, 368) (710, 400) (736, 432) (800, 445) (864, 432) (890, 400) (864, 368).
constexpr int32_t kRing[8][2] = {{800, 355}, {736, 368}, {710, 400}, {736, 432},
                                 {800, 445}, {864, 432}, {890, 400}, {864, 368}};

TEST(WalkableSpot, ThePreferenceRowsTryEveryPointOnceAndTheFacingLast) {
  for (size_t dir = 0; dir < 8; ++dir) {
    // One counter for each ring point; a row that named a point twice would leave another one
    // untried, and a free spot could be missed.
    std::vector<int> seen(8, 0);
    for (uint8_t k : kSpotPreference[dir]) ++seen[k];
    EXPECT_EQ(seen, std::vector<int>(8, 1)) << dir;
    EXPECT_EQ(kSpotPreference[dir][7], dir);
  }
  // Row 7 goes as rows 1 to 3, 5 and 6: from the point behind, the sides
  // alternately outwards.
  EXPECT_EQ(kSpotPreference[7], (std::array<uint8_t, 8>{3, 2, 4, 1, 5, 0, 6, 7}));
}

// The search takes the points in the order of the facing's row and returns the first whose cell is
// free. Only the cell of point 7 is blocked: 864 / 16 = 54 and 368 / 16 = 23.
TEST(WalkableSpot, OnTheTileMap) {
  vdtest::PeopleWorld w;
  // Point 7 of facing 4's row is tried first; its 16-pixel cell is (54, 23).
  w.UseOutdoorMap(40, 30, {{54, 23}});
  int32_t x = -1, y = -1;
  ASSERT_TRUE(FindWalkableSpotAround(800, 400, 90, 4, x, y));
  EXPECT_EQ(x, kRing[1][0]) << "point 7 is blocked: point 1 next";
  EXPECT_EQ(y, kRing[1][1]);

  // Near the left edge the first point lies in column 0, which never counts.
  ASSERT_TRUE(FindWalkableSpotAround(50, 400, 90, 0, x, y));
  // Point 3 lies at 50 - 64 = -14, and integer division by 16 turns that into 0. Point 5 lies at
  // 50 + 64 = 114, in column 7.
  EXPECT_EQ(x, 114) << "point 3 at x -14 is in column 0: point 5 next";
  EXPECT_EQ(y, 432);
}

// With the cells of all eight points blocked the call reports failure and writes neither output. A
// caller may therefore keep an earlier position in the same variables.
TEST(WalkableSpot, NoneFreeLeavesTheOutputs) {
  vdtest::PeopleWorld w;
  std::vector<std::pair<int, int>> blocks;
  for (const auto& p : kRing) blocks.push_back({p[0] / 16, p[1] / 16});
  w.UseOutdoorMap(40, 30, blocks);
  int32_t x = -1, y = -2;
  EXPECT_FALSE(FindWalkableSpotAround(800, 400, 90, 2, x, y));
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, -2);
  // The facing selects one of the eight preference rows, so 8 is refused with an error rather than
  // treated as no spot found.
  EXPECT_THROW(FindWalkableSpotAround(800, 400, 90, 8, x, y), vd::RangeError);
}

// A scene is searched on its own walk grid, with the same preference order as the tile map. Its
// cells are larger: 864 / 20 = 43 and 368 / 20 = 18.
TEST(WalkableSpot, InAScene) {
  vdtest::PeopleWorld w;
  TVQ_SceneHandle& grid = w.UseScene(30, 60);
  // Point 7 is (864, 368): row 18, column 43.
  grid.WalkGrid[18 * TVQ_SceneHandle::kMaxGridCols + 43] = 1;
  int32_t x = 0, y = 0;
  ASSERT_TRUE(FindWalkableSpotAround(800, 400, 90, 4, x, y));
  EXPECT_EQ(x, kRing[1][0]);
  EXPECT_EQ(y, kRing[1][1]);
}

// Indoors a point must also be reachable, and the search for a way starts at the own child's tile.
// Kinds 6 and 8 each have a block grid of their own. The three stages run on one world and build
// on each other, so the blocks set earlier stay in force.
TEST(WalkableSpot, IndoorsFromTheOwnChildsTile) {
  for (uint8_t kind : {6, 8}) {
    vdtest::PeopleWorld w;
    w.UseInterior(kind);
    int32_t x = 0, y = 0;
    ASSERT_TRUE(FindWalkableSpotAround(800, 400, 90, 4, x, y)) << int(kind);
    EXPECT_EQ(x, kRing[7][0]) << int(kind) << ": without a child, from tile (0, 0)";

    // A point whose tile is blocked in the interior of this kind is passed over.
    TInteriorBlockGrid& blocks = kind == 8 ? vr_SivoKDraw->FBlocks : vr_KDraw->FBlocks;
    TInteriorBlockGrid& other = kind == 8 ? vr_KDraw->FBlocks : vr_SivoKDraw->FBlocks;
    int32_t col = 0, row = 0;
    // The grid's own conversion finds the cell, so the test does not depend on how pixels map to
    // indoor tiles.
    blocks.PixelToCell(kRing[7][0], kRing[7][1], col, row);
    blocks.SetCell(col, row, 1);
    // Fills the grid of the other kind completely; if the search looked there, no point could be
    // found.
    other.SetAllCells(true);
    ASSERT_TRUE(FindWalkableSpotAround(800, 400, 90, 4, x, y)) << int(kind);
    EXPECT_EQ(x, kRing[1][0]) << int(kind);

    // The own child stands on a blocked tile (under the man): nothing can be
    // reached from there.
    if (!w.children.FOwnChild) w.children.FOwnChild = w.children.ChildAt(w.children.AddChild(30000001));
    w.children.FOwnChild->FX = 800;
    w.children.FOwnChild->FY = 400;
    blocks.PixelToCell(800, 400, col, row);
    blocks.SetCell(col, row, 1);
    x = y = -7;
    // Point 1 was found just before, so the refusal comes from the blocked tile where the search
    // starts.
    EXPECT_FALSE(FindWalkableSpotAround(800, 400, 90, 4, x, y)) << int(kind);
    EXPECT_EQ(x, -7);
  }
}

// These kinds have no walking data to search, so the answer is no even with nothing blocked.
TEST(WalkableSpot, OtherSceneKindsHaveNoSpot) {
  for (uint8_t kind : {2, 3, 5, 7, 9}) {
    vdtest::PeopleWorld w;
    w.scene.FSceneKind = kind;
    int32_t x = 0, y = 0;
    EXPECT_FALSE(FindWalkableSpotAround(800, 400, 90, 4, x, y)) << int(kind);
  }
}

}  // namespace

// The headquarters arrangement: where an object may stand on each class of
// map, the placing limits and the stock, the block bitmap with its halls,
// gates and entrances, the joined walls and the picture cache, the saved
// hall layouts of prlfile\Altar.dat and the toolbar's preset dialog.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_input_world.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "features/housing/hq_presets.h"
#include "features/housing/keld_cache_pic.h"
#include "features/housing/keld_kbuilding_npc.h"
#include "features/housing/keld_kdraw.h"
#include "features/housing/keld_zone_work_form.h"
#include "platform/code_page.h"
#include "support/altar_writer.h"
#include "support/archive_writer.h"
#include "support/battle_state_builder.h"
#include "support/effect_writer.h"
#include "support/hq_interior_world.h"
#include "support/log_capture.h"
#include "support/payload_builder.h"
#include "text/gb_big5.h"
#include "ui/b_choose_form.h"
#include "ui/b_combo_box.h"
#include "ui/b_select_form.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/keld_list_box3.h"
#include "ui/label.h"
#include "ui/list_rows.h"
#include "ui/menu_handler.h"
#include "world/scene/scene_ctrl.h"

namespace hq_arrangement_test {

using vdtest::HqInteriorWorld;

// The headquarters world on Map with the arrangement started from the map's
// layout (its fixed objects included) and a toolbar.
struct Arranging {
  // The order matters: the map must be entered before its layout can be copied into the edit slot.
  // Scene kind 7 is the arranging state, the same value the toolbar tests see after a grant of
  // stock; kind 6 is what follows when the arrangement ends.
  explicit Arranging(uint16_t map) {
    w.Enter(map);
    vr_ZoneWorkForm = new TKeld_ZoneWorkForm();
    w.hqObjects.CopyMapToEditLayout();
    w.scene.FSceneKind = 7;
  }
  TKeld_KDraw& draw() { return *w.drawer; }
  // Counts the objects of template t in the edit slot. Fixed objects of the map were copied there
  // too, so the count starts above zero if the map itself holds that template.
  int32_t Arranged(int32_t t) const {
    int32_t n = 0;
    for (const RPlacedObject& o : w.hqObjects.Slot(TKeld_KBuildingNPC::kEditSlot)) n += o.TemplateId == t ? 1 : 0;
    return n;
  }
  HqInteriorWorld w;
};

// Puts a fight of the given kind and map behind the global QMFight for the length of a scope. The
// global is a borrowed pointer; this object owns the fight.
struct Battle {
  Battle(uint8_t Kind, int32_t Map) : fight(vdtest::BattleStateBuilder().Kind(Kind).Map(Map).Build()) {
    QMFight = fight.get();
  }
  // The body runs before the members are destroyed, so the global is cleared while the fight still
  // exists and does not dangle afterwards.
  ~Battle() { QMFight = nullptr; }
  std::unique_ptr<TQM_Fight> fight;
};

// Each row gets a fresh arrangement, so nothing placed for one row can block the next. Limits are
// tested by neighbouring cells: on 9610 template 7 fits at x 146 and not at 147, on 9606 at 148
// and not at 149.
TEST(HqPlacement, WhereTheCurrentTemplateMayStandByMapClass) {
  // An object already in the layout when the question is asked. Layer 0 holds the rugs (template
  // 27) and layer 1 the tables (template 65); two objects collide on the same layer, while a rug
  // and a table may share a cell on the grounds.
  struct Extra {
    int32_t t, x, y;
    uint8_t layer;
  };
  struct Row {
    const char* name;
    uint16_t map;
    int32_t t, x, y;
    std::vector<Extra> extra;
    bool ok;
  };
  const std::vector<Row> rows = {
      {"grounds: a tower kind never", 9601, 12, 50, 60, {}, false},
      {"grounds: inside the placement rectangle", 9601, 7, 50, 60, {}, true},
      {"grounds: left of the placement rectangle", 9601, 7, 20, 60, {}, false},
      {"grounds: a 2 x 2 reaching above it", 9601, 36, 50, 45, {}, false},
      {"grounds 9603: on the guardian's square", 9603, 7, 33, 62, {}, false},
      {"grounds 9603: beside the guardian's square", 9603, 7, 34, 62, {}, true},
      {"inner room: a tower kind on free cells", 9701, 12, 70, 70, {}, true},
      {"inner room: a blocked cell", 9701, 7, 90, 70, {}, false},
      {"hall 9610: at its limit", 9610, 7, 146, 105, {}, true},
      {"hall 9610: beyond it", 9610, 7, 147, 105, {}, false},
      {"hall 9606: at its limit", 9606, 7, 148, 105, {}, true},
      {"hall 9606: beyond it", 9606, 7, 149, 105, {}, false},
      {"a rug under a table", 9602, 27, 50, 60, {{65, 50, 60, 1}}, true},
      {"a rug over a rug", 9602, 27, 50, 60, {{27, 50, 60, 0}}, false},
      {"a table over a table", 9602, 65, 50, 60, {{65, 50, 60, 1}}, false},
      {"a table over a rug", 9602, 65, 50, 60, {{27, 50, 60, 0}}, true},
      {"inner room: the bitmap holds the table placed", 9701, 27, 70, 70, {{65, 70, 70, 1}}, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Arranging a(r.map);
    // The extras go straight into the edit layout without passing CanPlaceAt, and before the
    // rebuild below. The last inner room row depends on that order: its table blocks the rug only
    // once the bitmap has been built from a layout containing it.
    for (const Extra& e : r.extra) a.w.hqObjects.AddEditObject(e.t, e.x, e.y, 1, 1, e.layer);
    a.draw().RebuildEditBlockMap();
    a.draw().SelectTemplate(r.t);
    EXPECT_EQ(a.draw().CanPlaceAt(r.x, r.y), r.ok);
  }
}

// IsCellBlocked answers from the bitmap built last, so the same cell (33, 62) gives two answers
// here: blocked after the edit rebuild and free after the ordinary one.
TEST(HqPlacement, TheGuardiansSquareStaysBlockedOnlyWhileArranging) {
  Arranging a(9603);
  a.draw().RebuildEditBlockMap();
  EXPECT_TRUE(a.draw().IsCellBlocked(33, 62));
  EXPECT_FALSE(a.draw().IsCellBlocked(34, 62));
  a.draw().RebuildBlockMap();
  EXPECT_FALSE(a.draw().IsCellBlocked(33, 62));
  EXPECT_TRUE(a.draw().IsCellBlocked(31, 63)) << "the altar itself";
}

// A category's limit counts related templates together. With 50 objects of template 155 arranged,
// placing a 98 is refused although no 98 stands yet; with 49 of template 1 the next one is placed
// and makes 50.
TEST(HqPlacement, LimitsStockAndDragging) {
  struct Row {
    uint16_t map;
    int32_t t;          // also the category's first id
    int32_t counted;    // a template counted with it
    int32_t before;     // objects of the category already arranged
    int32_t x, y;
    const char* name;  // the notice's name; nullptr: placed
  };
  const std::vector<Row> rows = {
      {9603, 1, 1, 50, 50, 60, "石柱"},   {9603, 1, 1, 49, 50, 60, nullptr},
      {9606, 103, 103, 15, 100, 105, "毒气柱"}, {9606, 98, 155, 50, 100, 105, "石墙"},
      {9606, 99, 156, 79, 100, 105, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.map) + " template " + std::to_string(r.t) + " after " + std::to_string(r.before));
    Arranging a(r.map);
    a.draw().RebuildEditBlockMap();
    // Five pieces in stock make sure that a refusal comes from the limit and not from having
    // nothing left to place.
    vr_ZoneWorkForm->SetStock(r.t, 5);
    // Fills rows of fifty cells well away from the target cell, so the earlier objects count
    // towards the limit without occupying the place being tried. For 79 objects the last one, i =
    // 78, lands on (228, 251).
    for (int32_t i = 0; i < r.before; ++i) a.w.hqObjects.AddEditObject(r.counted, 200 + i % 50, 250 + i / 50, 1, 1, 1);
    a.draw().SelectTemplate(r.t);
    // Taken just before the placement, so that notices raised during the setup are not counted as
    // its result.
    const size_t notices = a.w.Notices().size();
    a.draw().PlaceAtCell(r.x, r.y);
    if (r.name) {
      ASSERT_EQ(a.w.Notices().size(), notices + 1);
      EXPECT_EQ(a.w.Notices().back(), platform::Utf8ToGbk(std::string(r.name) + "布置数量已达上限"));
      // The second term is added only when the counted template differs, otherwise the same
      // objects would be counted twice. A refused placement must leave the sum at the number
      // arranged before.
      EXPECT_EQ(a.Arranged(r.t) + (r.counted != r.t ? a.Arranged(r.counted) : 0), r.before);
    } else {
      EXPECT_EQ(a.w.Notices().size(), notices);
      // Where the earlier objects are of another template, only the new piece counts: template 99
      // goes from 0 to 1, while template 1 goes from 49 to 50.
      EXPECT_EQ(a.Arranged(r.t), (r.counted == r.t ? r.before : 0) + 1);
    }
  }

  // Dragging over one cell places once; the last piece of the stock
  // deselects the category.
  Arranging a(9701);
  a.draw().RebuildEditBlockMap();
  vr_ZoneWorkForm->SetStock(65, 2);
  // Choosing a line of the toolbar sets the drawer's current template, which PlaceAtCell then
  // uses. The index is the line in the list of this map class, so 13 means the low table only in
  // the inner rooms' list.
  vr_ZoneWorkForm->SelectCategory(13);  // "矮几", first id 65
  ASSERT_EQ(a.draw().FTemplateId, 65);
  a.draw().PlaceAtCell(70, 70);
  a.draw().PlaceAtCell(70, 70);
  EXPECT_EQ(a.Arranged(65), 1);
  a.draw().PlaceAtCell(71, 70);
  EXPECT_EQ(a.Arranged(65), 2);
  // A line is the name padded with spaces to 12 bytes, then the stock left. Two GBK characters
  // take 4 bytes and need 8 spaces; a name of four characters needs 4.
  EXPECT_EQ(vr_ZoneWorkForm->FList->Items[13], GBK("矮几") + std::string(8, ' ') + "0");
  a.draw().PlaceAtCell(72, 70);
  EXPECT_EQ(a.Arranged(65), 2);
  EXPECT_EQ(a.draw().FTemplateId, 0) << "no stock left";
  // The delete tool gives the piece back.
  a.draw().DeleteAt(71, 70);
  EXPECT_EQ(vr_ZoneWorkForm->FList->Items[13], GBK("矮几") + std::string(8, ' ') + "1");
}

// One drawer goes through two maps and three states. The bitmap does not follow the state by
// itself: after arranging or a battle begins or ends, a rebuild is needed before IsCellBlocked
// reflects it.
TEST(HqBlockMap, GatesHallsAndEntrancesWithAndWithoutABattle) {
  HqInteriorWorld w;
  w.Enter(9603);
  ASSERT_TRUE(w.Send(180, vdtest::HqLayoutPayload({{76, 40, 60}, {78, 60, 60}})));
  TKeld_KDraw& d = *w.drawer;
  struct Cell {
    int32_t x, y;
    bool blocked;
  };
  // The coordinates are printed with a failure, since many cells go through this one line.
  const auto check = [&d](const std::vector<Cell>& cells) {
    for (const Cell& c : cells) EXPECT_EQ(d.IsCellBlocked(c.x, c.y), c.blocked) << c.x << "," << c.y;
  };
  // The wooden gate leaves its middle walkable, the stone gate its whole first row.
  check({{40, 58, false}, {39, 58, true}, {38, 59, true}, {40, 60, true}, {57, 58, false}, {60, 58, false},
         {58, 59, true}, {56, 58, false}, {20, 45, false}, {19, 45, true}});

  w.Enter(9606);
  // These floor and wall cells must read the same in peace, while arranging and in a battle; the
  // entrance cells are checked apart because they change.
  const std::vector<Cell> hall = {{74, 87, false}, {73, 87, true}, {148, 104, false}, {166, 105, false},
                                  {110, 122, false}, {109, 122, true}, {85, 103, true}, {94, 92, true},
                                  {95, 92, false}, {150, 50, true}};
  check(hall);
  // The entrance is a slanted opening: (68, 100) is free while (68, 101), one row further, is
  // blocked.
  check({{70, 100, false}, {71, 102, false}, {68, 101, true}, {68, 100, false}});
  d.RebuildEditBlockMap();
  check(hall);
  // The entrance is closed while arranging.
  check({{70, 100, true}, {71, 102, true}});
  {
    // The fight must exist before the rebuild, which is when the entrance is closed. The enclosing
    // block ends the battle, so that the rebuild after it opens the entrance again.
    Battle battle(5, 9606);
    d.RebuildBlockMap();
    check(hall);
    check({{70, 100, true}, {71, 102, true}});
  }
  d.RebuildBlockMap();
  check({{70, 100, false}});
}

// An empty layout is sent to each hall, so the cells tested are not covered by objects a player
// arranged. Pairs of cells sit on either side of the slanted left edge, where a shift in a row's
// start would show.
TEST(HqBlockMap, HallFloorsKeepTheirLeftEdgeOnSlopedRows) {
  struct Row {
    uint16_t map;
    int32_t freeX, freeY, blockedX, blockedY;
  };
  // Per hall a cell just inside the left edge of a row widening to the right,
  // and one left of the edge of a row narrowing from the right.
  const Row rows[] = {{9606, 74, 104, 73, 110}, {9607, 76, 104, 70, 118}, {9608, 78, 104, 68, 120},
                      {9612, 78, 104, 68, 120}, {9609, 78, 104, 70, 114}, {9613, 78, 104, 70, 114},
                      {9610, 75, 104, 68, 115}, {9611, 75, 104, 68, 115}};
  for (const Row& r : rows) {
    HqInteriorWorld w;
    w.Enter(r.map);
    ASSERT_TRUE(w.Send(180, vdtest::HqLayoutPayload({})));
    const TKeld_KDraw& d = *w.drawer;
    EXPECT_FALSE(d.IsCellBlocked(r.freeX, r.freeY)) << r.map;
    EXPECT_TRUE(d.IsCellBlocked(r.blockedX, r.blockedY)) << r.map;
    if (r.map != 9606) continue;
    EXPECT_FALSE(d.IsCellBlocked(80, 100)) << "beside the furniture";
    EXPECT_TRUE(d.IsCellBlocked(63, 118)) << "outside the hall";
    EXPECT_FALSE(d.IsCellBlocked(74, 100)) << "the entrance leads onto the floor";
  }
}

// A segment joins towards greater x and greater y: in the run 40 to 42 the first two find a
// neighbour at x + 1, and the last finds none and becomes a lone post. Stone and wood do not join
// each other.
TEST(HqPictures, JoinedWallsByTheirNeighbours) {
  HqInteriorWorld w;
  w.Enter(9603);
  // Stone walls along x; wooden walls along y; a wooden corner.
  ASSERT_TRUE(w.Send(180, vdtest::HqLayoutPayload({{1, 40, 60},
                                                   {1, 41, 60},
                                                   {1, 42, 60},
                                                   {2, 50, 60},
                                                   {2, 50, 61},
                                                   {2, 50, 62},
                                                   {2, 60, 60},
                                                   {2, 61, 60},
                                                   {2, 60, 61}})));
  TKeld_KDraw& d = *w.drawer;
  using P = TKeld_KDraw::TJoinedPicture;
  // Returns the pictures of one cell as (picture, lift) pairs. JoinedWallPictures fills a fixed
  // array of two and returns how many entries count, so the rest of the array must not be read.
  const auto pictures = [&d](int32_t x, int32_t y) {
    std::array<P, 2> out{};
    const int32_t n = d.JoinedWallPictures(d.WallCell(x, y, 1).Variant, 1, x, y, out);
    std::vector<std::pair<int32_t, int32_t>> v;
    for (int32_t i = 0; i < n; ++i) v.emplace_back(out[static_cast<size_t>(i)].Picture, out[static_cast<size_t>(i)].Lift);
    return v;
  };
  using V = std::vector<std::pair<int32_t, int32_t>>;
  for (int32_t x : {40, 41}) {
    // The variant is read from the cell, as any from 1 to 3 is valid for stone. The expected
    // pictures are derived from it: variant 2 gives picture 2 at lift 0 and picture 9 at lift 160.
    const int32_t p = d.WallCell(x, 60, 1).Variant;
    ASSERT_GE(p, 1);
    ASSERT_LE(p, 3);
    EXPECT_EQ(pictures(x, 60), (V{{p, 0}, {p + 7, 160}})) << x;
  }
  EXPECT_EQ(pictures(42, 60), (V{{7, 0}})) << "the last of the run is a lone post";
  // Wooden variants start at 4, and a run along y adds 10, so variant 4 is drawn as picture 14.
  const int32_t q = d.WallCell(50, 61, 1).Variant;
  ASSERT_GE(q, 4);
  EXPECT_EQ(pictures(50, 61), (V{{q + 10, 0}})) << "a run along y";
  EXPECT_EQ(pictures(60, 60), (V{{17, 0}})) << "a corner";
  // A stone wall with a neighbour along y only.
  std::array<P, 2> out{};
  // No wall stands at (50, 59); the variant 2 is passed by hand to ask what a stone segment would
  // look like there, with the wooden run starting at (50, 60) as its neighbour.
  EXPECT_EQ(d.JoinedWallPictures(2, 1, 50, 59, out), 1) << "a wooden neighbour does not join a stone wall";
  EXPECT_EQ(out[0].Picture, 7);
  EXPECT_EQ(pictures(101, 101), (V{{0, 0}})) << "no wall: the picture as it is";

  // In a battle a destroyed neighbour is as missing.
  w.scene.FSceneKind = 2;
  // The state 2 marks the segment destroyed. No rebuild follows, as the neighbours are looked at
  // on each call: the wall at 40 turns from a joined piece into a lone post at once.
  w.hqObjects.SetObjectState(d.WallCell(41, 60, 1).Object, 2);
  EXPECT_EQ(pictures(40, 60), (V{{7, 0}}));
  // The object keeps its destroyed state here; the change of scene kind alone makes the segments
  // join again.
  w.scene.FSceneKind = 6;
  EXPECT_EQ(pictures(40, 60).size(), 2u) << "outside battles every segment joins";
}

TEST(HqPictures, ArchivesInOrderFiftySlotsAndNoStalePicture) {
  HqInteriorWorld w;
  // Picture 1 is put in two archives with different widths, 4 here and 8 in KComMrg, so the width
  // of the sprite tells which archive supplied it.
  w.dir.WriteFile("pic\\KComMrg3.Mrg", vdtest::ArchiveWriter().Add("t00001", vdtest::Sprite8(4, 2, 0xF800)).Build());
  w.dir.WriteFile("pic\\KComMrg.Mrg", vdtest::ArchiveWriter()
                                          .Add("t00001", vdtest::Sprite8(8, 2, 0x07E0))
                                          .Add("t00002", vdtest::Sprite8(8, 2, 0x07E0))
                                          .Build());
  w.dir.WriteFile("pic\\KComMrg4.Mrg", vdtest::ArchiveWriter().Add("t00003", vdtest::Sprite8(6, 2, 0x001F)).Build());
  TKeld_KDraw drawer;
  TKKeld_CachePic& cache = drawer.Pictures();
  EXPECT_EQ(TKKeld_CachePic::PictureName(7), "t00007");
  EXPECT_EQ(cache.Sprite(cache.GetSlot(1)).Width, 4) << "KComMrg3 is searched first";
  EXPECT_EQ(cache.Sprite(cache.GetSlot(2)).Width, 8);
  EXPECT_EQ(cache.Sprite(cache.GetSlot(3)).Width, 6);
  const int32_t first = cache.GetSlot(1);
  // Pictures 1 to 3 are cached already, so these 47 more bring the distinct pictures to 50 and
  // fill every slot.
  for (uint16_t id = 4; id <= 50; ++id) cache.GetSlot(id);
  // Asking for picture 1 again does not protect it: its slot is still the next one reused, so
  // reuse does not go by how recently a picture was wanted.
  EXPECT_EQ(cache.GetSlot(1), first) << "still cached";
  // The 51st distinct picture takes the first slot again; it is in no
  // archive, so the slot shows nothing rather than picture 1.
  const int32_t slot = cache.GetSlot(51);
  EXPECT_EQ(slot, first);
  EXPECT_EQ(cache.SlotPicture(slot), 51);
  EXPECT_EQ(cache.Sprite(slot).Pixels, nullptr);

  // Most pairs sit on the edges of the ranges that cannot be hovered: 18 to 32 are bracketed by 17
  // and 33, and 374 and 957 are the first pictures past two others.
  const std::vector<std::pair<uint16_t, bool>> hoverable = {{17, true},  {18, false},  {32, false},  {33, true},
                                                            {305, false}, {373, false}, {374, true}, {920, false},
                                                            {956, false}, {957, true},  {101, true}};
  for (const auto& [p, h] : hoverable) EXPECT_EQ(TKKeld_CachePic::IsHoverable(p), h) << p;
  int32_t dx = 0, dy = 0;
  TKKeld_CachePic::NudgeOf(928, dx, dy);
  EXPECT_EQ(std::make_pair(dx, dy), std::make_pair(-20, 137));
  TKKeld_CachePic::NudgeOf(905, dx, dy);
  EXPECT_EQ(std::make_pair(dx, dy), std::make_pair(24, 0));
  // dx still holds 24 from the call before, so the zeros show that NudgeOf writes both outputs
  // even for a picture without a nudge.
  TKKeld_CachePic::NudgeOf(945, dx, dy);
  EXPECT_EQ(std::make_pair(dx, dy), std::make_pair(0, 0));
}

// -- Presets --------------------------------------------------------------------------------------

TEST(HqPresets, TheFileRoundTripsKeepingWhatItDoesNotOffer) {
  HqInteriorWorld w;
  vdtest::AltarFile written;
  // Index 1499 is the last entry of a record, so entries at both ends of the layout are covered.
  written.Name(0, 2, "two").Entry(0, 2, 0, {98, 100, 105}).Entry(0, 2, 1499, {99, 101, 106});
  written.Name(8, 9, "block eight").Entry(8, 9, 7, {-3, 400, -1});
  written.Name(3, 6, "cut", 40);  // a length past 32 reads as 32
  w.dir.WriteFile("prlfile\\Altar.dat", written.Bytes());
  THqPresetFile presets;
  presets.Load();
  EXPECT_EQ(presets.Preset(0, 2).NameText(), "two");
  EXPECT_EQ(presets.Preset(0, 2).Entries[1499].TemplateId, 99);
  // The three letters and 29 zero bytes make up the 32 characters to which the stored length 40 is
  // cut.
  EXPECT_EQ(presets.Preset(3, 6).NameText(), std::string("cut") + std::string(29, '\0'));
  // In a file of full size a record without a name reads as an empty name; the default name
  // belongs to a missing or short file.
  EXPECT_EQ(presets.Preset(0, 3).NameText(), "");
  presets.Preset(1, 0).SetName("new");
  presets.Preset(1, 0).Entries[0] = RHqPresetEntry{1, 40, 60};
  ASSERT_TRUE(presets.Save());
  const std::string bytes = w.dir.ReadFile("prlfile/Altar.dat");
  // The size is 90 records of 9033 bytes, which agrees with nine blocks of ten records, each a
  // 33-byte name field and 1500 entries of 6 bytes.
  ASSERT_EQ(bytes.size(), 812970u);
  const vdtest::AltarFile read(bytes);
  EXPECT_EQ(read.NameOf(1, 0), "new");
  EXPECT_EQ(read.Layout(1, 0), (std::vector<vdtest::AltarEntry>{{1, 40, 60}}));
  EXPECT_EQ(read.NameOf(8, 9), "block eight");
  EXPECT_EQ(read.EntryOf(8, 9, 7), (vdtest::AltarEntry{-3, 400, -1})) << "kept as read";
  vdtest::AltarFile expected = written;
  expected.Name(1, 0, "new").Entry(1, 0, 0, {1, 40, 60});
  // Comparing the whole file shows that saving changes nothing but the edited record. Even the
  // length 40 of the name "cut" is written back as it was, although it reads as 32.
  EXPECT_EQ(bytes, expected.Bytes());
}

TEST(HqPresets, AMissingOrShortFileGivesTheDefaultNames) {
  FillCodeTables();
  HqInteriorWorld w;
  const std::string none = THqPresetFile::DefaultName();
  // The default name may come in GBK or in Big5, so either is accepted as long as it converts to
  // the same text.
  EXPECT_TRUE(none == GBK("清除总坛布置") || Big5ToGB(none) == GBK("清除总坛布置"));
  // The empty string stands for no file at all. The other is one byte short of the full size and
  // filled with 5, so any part of it that was used would show as a template other than 0.
  for (const std::string& bytes : {std::string(), std::string(812969, '\x05')}) {
    SCOPED_TRACE(bytes.size());
    vdtest::LogCapture log;
    if (!bytes.empty()) w.dir.WriteFile("prlfile\\Altar.dat", bytes);
    THqPresetFile presets;
    presets.Load();
    EXPECT_EQ(presets.Preset(4, 4).NameText(), none);
    EXPECT_EQ(presets.Preset(4, 4).Entries[0].TemplateId, 0);
    // A short file is reported in the log, a missing one is not, as it is the normal state before
    // the first save.
    EXPECT_EQ(log.ErrorText().find("Altar.dat") != std::string::npos, !bytes.empty());
  }
}

// -- The toolbar ------------------------------------------------------------------------------------

std::string Grant(const std::vector<std::pair<uint8_t, uint16_t>>& stock) {
  vdtest::PayloadBuilder b;
  // The leading 5 and 1 are followed by a kind byte and a count word for each stock item. An empty
  // list gives a grant without stock, which still opens the toolbar.
  b.Byte(5).Byte(1);
  for (const auto& [kind, count] : stock) b.Byte(kind).Word(count);
  return b.Bytes();
}

// The message with the stock starts the arrangement: it creates the toolbar and moves the scene to
// kind 7. The hall's list is the shortest at 9 lines and goes without page buttons.
TEST(HqToolbar, ListsByMapClassAndStockKinds) {
  struct Row {
    uint16_t map;
    size_t lines;
    bool pageButtons;
  };
  for (const Row& r : std::vector<Row>{{9608, 9, false}, {9703, 34, true}, {9602, 11, true}}) {
    SCOPED_TRACE(r.map);
    HqInteriorWorld w;
    w.Enter(r.map);
    ASSERT_TRUE(w.Send(180, Grant({{75, 3}, {1, 4}})));
    ASSERT_NE(vr_ZoneWorkForm, nullptr);
    EXPECT_EQ(w.scene.FSceneKind, 7);
    EXPECT_EQ(vr_ZoneWorkForm->FList->Items.size(), r.lines);
    EXPECT_EQ(bool(vr_ZoneWorkForm->FPageUpButton->Visible), r.pageButtons);
  }
  // Kind 75 is counted as the wooden gate 76; the grounds list them.
  HqInteriorWorld w;
  w.Enter(9602);
  ASSERT_TRUE(w.Send(180, Grant({{75, 3}, {1, 4}})));
  EXPECT_EQ(vr_ZoneWorkForm->FList->Items[4], GBK("木制城门") + std::string(4, ' ') + "3");
  EXPECT_EQ(vr_ZoneWorkForm->FList->Items[0], GBK("石墙") + std::string(8, ' ') + "4");
}

// Follows one layout from the cells through the file and back to the server. A successful OK
// destroys the toolbar, so bar is fetched again after each new grant.
TEST(HqToolbar, HallPresetsSaveAndLoad) {
  FillCodeTables();
  HqInteriorWorld w;
  w.Enter(9608);
  ASSERT_TRUE(w.Send(180, Grant({{98, 2}})));
  TKeld_ZoneWorkForm* bar = vr_ZoneWorkForm;
  ASSERT_NE(bar, nullptr);
  bar->SelectCategory(0);
  w.drawer->PlaceAtCell(100, 105);
  w.drawer->PlaceAtCell(101, 105);
  // Reading the requests also empties the record, so the comparison after the save sees just what
  // the save sent.
  w.Requests();

  // Save as the first record: no guardian, banner or hall piece is kept.
  bar->SavePreset();
  ASSERT_NE(vr_ChooseForm, nullptr);
  EXPECT_EQ(bar->ArrangeTool, 4);
  EXPECT_EQ(vr_ChooseForm->NameEdit->Text, GBK("清除总坛布置")) << "no file yet";
  vr_ChooseForm->NameEdit->SetText("Ours");
  vr_ChooseForm->OkClick();
  EXPECT_EQ(vr_ZoneWorkForm, nullptr);
  EXPECT_EQ(w.scene.FSceneKind, 6);
  // After 147 and 5 comes the map number, low byte first: 0x2588 is 9608. Then each object takes
  // three bytes: template, x and y.
  const std::string layout = vdtest::Bytes({147, 5, 0x88, 0x25, 98, 100, 105, 98, 101, 105});
  EXPECT_EQ(w.Requests(), std::vector<std::string>{layout});
  const std::string bytes = w.dir.ReadFile("prlfile/Altar.dat");
  ASSERT_EQ(bytes.size(), 812970u);
  const vdtest::AltarFile file(bytes);
  EXPECT_EQ(file.NameOf(2, 0), "Ours");
  EXPECT_EQ(file.Layout(2, 0), (std::vector<vdtest::AltarEntry>{{98, 100, 105}, {98, 101, 105}}));

  // Loading it back needs two stone walls beyond those arranged: one is too few.
  w.scene.FSceneKind = 6;
  ASSERT_TRUE(w.Send(180, Grant({{98, 1}})));
  bar = vr_ZoneWorkForm;
  ASSERT_NE(bar, nullptr);
  bar->LoadPreset();
  ASSERT_NE(vr_ChooseForm, nullptr);
  EXPECT_EQ(vr_ChooseForm->NoteLabel->Caption, "Ours");
  EXPECT_EQ(vr_ChooseForm->NoteLabel->Left, 127 - 16);
  // The preview already charges the preset to the stock: one wall granted less two needed gives
  // -1. The refusal takes the preview back, so the line shows 1 again and the toolbar stays open.
  EXPECT_EQ(bar->FList->Items[0], GBK("石墙") + std::string(8, ' ') + "-1") << "the preview counts";
  vr_ChooseForm->OkClick();
  EXPECT_EQ(w.Notices().back(), GBK("原料不够"));
  EXPECT_EQ(vr_ZoneWorkForm, bar);
  EXPECT_EQ(bar->FList->Items[0], GBK("石墙") + std::string(8, ' ') + "1");
  EXPECT_TRUE(w.Requests().empty());

  bar->SetStock(98, 2);
  bar->LoadPreset();
  vr_ChooseForm->OkClick();
  EXPECT_EQ(w.Requests(), std::vector<std::string>{layout});
  EXPECT_EQ(vr_ZoneWorkForm, nullptr);

  // A record never saved has the default name and an empty layout.
  w.scene.FSceneKind = 6;
  ASSERT_TRUE(w.Send(180, Grant({})));
  vr_ZoneWorkForm->LoadPreset();
  vr_ChooseForm->Combo->List->SelectIndex(3);
  EXPECT_EQ(vr_ZoneWorkForm->FPreviewedPreset, 3);
  vr_ChooseForm->OkClick();
  // An empty layout is still sent, as the header with the map number and no objects.
  EXPECT_EQ(w.Requests(), std::vector<std::string>{vdtest::Bytes({147, 5, 0x88, 0x25})});
}

// A press on the room arranges only while the arrangement is on: after the
// preset dialog a click on the category already held sets the place tool
// but leaves it off, so the press places nothing until the player takes up
// a tool or another category.
TEST(HqToolbar, APressAfterThePresetDialogWaitsForATool) {
  FillCodeTables();
  HqInteriorWorld w;
  w.Enter(9608);
  w.Camera();
  Tvr_GameInputWorld game;
  w.menus.World = &game;
  w.stage.Stage = 3;
  ASSERT_TRUE(w.Send(180, Grant({{98, 3}})));
  TKeld_ZoneWorkForm* bar = vr_ZoneWorkForm;
  ASSERT_NE(bar, nullptr);
  // The view on the cells (100, 105) and (101, 105), where stone walls stand.
  int32_t ax = 0, ay = 0, bx = 0, by = 0;
  // The first call, without an offset, gives the cell's place on the map, from which the view is
  // set so that the cell falls near (400, 300) on the screen. The later calls take the view off to
  // get the positions to click.
  TQM::CellCentre(ax, ay, 100, 105, 0, 0, w.drawer->GridWidth(), w.drawer->GridHeight());
  w.drawer->FViewX = ax - 400;
  w.drawer->FViewY = ay - 300;
  TQM::CellCentre(ax, ay, 100, 105, -w.drawer->FViewX, -w.drawer->FViewY, w.drawer->GridWidth(),
                  w.drawer->GridHeight());
  TQM::CellCentre(bx, by, 101, 105, -w.drawer->FViewX, -w.drawer->FViewY, w.drawer->GridWidth(),
                  w.drawer->GridHeight());
  const auto walls = [&w] {
    int32_t n = 0;
    for (const RPlacedObject& o : w.hqObjects.Slot(TKeld_KBuildingNPC::kEditSlot)) n += o.TemplateId == 98 ? 1 : 0;
    return n;
  };
  // The first line of the toolbar's list, as the window manager hands it a click.
  const auto clickList = [bar] {
    for (int32_t y = bar->Top; y < bar->Top + 60; ++y) {
      const int32_t x = bar->Left + bar->FList->Left + 4;
      if (HitListRow(*bar->FList, x, y, 0, 10, 0, 20) != 0) continue;
      bar->FList->LeftButtonDown(TShiftState{}, x, y);
      return true;
    }
    return false;
  };
  // A press held over one frame of the scene, past the quiet time of a map change.
  const auto press = [&w](int32_t x, int32_t y) {
    w.menus.MouseMove({}, x, y);
    w.Frames(20);
    w.menus.MouseDown(platform::MouseButton::Left, {}, x, y);
    w.Frame();
    // The scene is updated while the button is down, then once more after its release, so that the
    // next press begins from a released button.
    w.scene.Update();
    w.menus.MouseUp(platform::MouseButton::Left, {}, x, y);
    w.Frame();
    w.scene.Update();
  };

  ASSERT_TRUE(clickList());
  bar->SelectCategory(0);  // as the list's drawing does every frame while its line is selected
  ASSERT_EQ(w.drawer->FArranging, 1);
  press(ax, ay);
  ASSERT_EQ(walls(), 1) << "the wall placed";

  bar->SavePreset();
  ASSERT_NE(vr_ChooseForm, nullptr);
  // Cancelling the dialog keeps the toolbar, so bar and the lambdas holding it stay valid.
  vr_ChooseForm->CancelClick();
  w.Frame();
  ASSERT_TRUE(clickList());
  bar->SelectCategory(0);
  EXPECT_EQ(bar->ArrangeTool, 0);
  EXPECT_EQ(w.drawer->FArranging, 0) << "the category held already";
  // Aimed at the second cell, since the first already holds a wall and would refuse a piece
  // anyway. The same press succeeds below once the tool is taken up, which shows that the cell was
  // free.
  press(bx, by);
  EXPECT_EQ(walls(), 1) << "nothing placed while the arrangement is off";

  bar->ChooseTool(0);
  press(bx, by);
  EXPECT_EQ(walls(), 2) << "the place tool taken up again";
}

// The grant starts from the layout stored by the message before it, so the edit slot holds the
// table 7 and, after the placement, the new 65. Cancelling drops the edit slot's change and sends
// 147, 7 in place of a layout.
TEST(HqToolbar, CancelSendsTheRefusalAndShowsTheStoredLayoutAgain) {
  HqInteriorWorld w;
  w.Enter(9701);
  ASSERT_TRUE(w.Send(180, vdtest::HqLayoutPayload({{7, 70, 70}})));
  ASSERT_TRUE(w.Send(180, Grant({{65, 1}})));
  vr_ZoneWorkForm->SelectCategory(13);
  w.drawer->RebuildEditBlockMap();
  w.drawer->PlaceAtCell(71, 71);
  EXPECT_EQ(w.hqObjects.Count(TKeld_KBuildingNPC::kEditSlot), 2);
  w.Requests();
  vr_ZoneWorkForm->Cancel();
  EXPECT_EQ(vr_ZoneWorkForm, nullptr);
  EXPECT_EQ(w.scene.FSceneKind, 6);
  EXPECT_EQ(w.Requests(), std::vector<std::string>{vdtest::Bytes({147, 7})});
  EXPECT_EQ(w.drawer->ListCount(1), 1) << "the stored table only";
}

}  // namespace hq_arrangement_test

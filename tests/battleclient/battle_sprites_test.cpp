// The battle sprites over real archives and the back picture: where a sheet
// is found, the draw modes, addition and alpha on tiny sheets, the life bar,
// the colours and the collapsing objects of the headquarters battles.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/client/battle_receiver.h"
#include "battle/client/my_image.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "features/housing/keld_kbuilding_npc.h"
#include "features/housing/keld_kdraw.h"
#include "resources/mem8bit.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "support/archive_writer.h"
#include "support/battle_structure_world.h"
#include "support/effect_writer.h"
#include "support/hq_interior_world.h"
#include "support/interior_table_writer.h"
#include "support/payload_builder.h"
#include "support/temp_dir.h"
#include "world/scene/elm_handle.h"

namespace battle_sprites_test {

// An 8-bit sheet of w x h palette indexes.
std::string SpriteSheet(int32_t w, int32_t h, const std::vector<uint16_t>& Palette, const std::vector<uint8_t>& Index) {
  return vdtest::Pic8Entry(w, h, 0, 0, Palette, vdtest::PackRows8(w, h, Index));
}

class BattleSprites : public ::testing::Test {
 protected:
  BattleSprites() {
    QM = &qm;
    saved_.SetSize(BackBuffer.Width, BackBuffer.Height);
    BackBuffer.SetSize(800, 600);
  }
  ~BattleSprites() override {
    CloseScenePicFile();
    qm.LeaveBattle();
    QM = nullptr;
  }
  std::unique_ptr<Tvr_MrgFile> Archive(const std::string& Path, const vdtest::ArchiveWriter& Entries) {
    dir.WriteFile(Path, Entries.Build());
    return Tvr_MrgFile::OpenOrEmpty(Path);
  }
  void Fill(uint16_t Colour) {
    for (int32_t y = 0; y < 8; ++y)
      for (int32_t x = 0; x < 8; ++x) BackBuffer.Row(y)[x] = Colour;
  }
  uint16_t At(int32_t X, int32_t Y) const { return BackBuffer.PixelAt(X, Y); }

  vdtest::TempDir dir;
  TQM qm;
  Tvr_PlainPic saved_;
};

TEST_F(BattleSprites, TheSheetComesFromTheFirstArchiveHoldingItElseScenePicEntryZero) {
  const auto pic = [](int32_t w) { return SpriteSheet(w, 1, {0, 0xFFFF}, std::vector<uint8_t>(size_t(w), 1)); };
  qm.FFightP2Arc = Archive("FightPic\\FightP2.mrg", vdtest::ArchiveWriter().Add("Both", pic(2)));
  qm.FFightOArc = Archive("Pic\\FightO.mrg", vdtest::ArchiveWriter().Add("Scene", pic(5)).Add("Late", pic(6)));
  qm.FFightPicArc = Archive("FightPic\\FightPic.mrg",
                            vdtest::ArchiveWriter().Add("Both", pic(3)).Add("Late", pic(7)).Add("Last", pic(8)));
  struct Row {
    const char* name;
    int32_t width;
  };
  const auto widths = [&](const std::vector<Row>& Rows) {
    for (const Row& r : Rows) {
      TMyImage sprite(qm, r.name, 1);
      if (r.width == 0) {
        EXPECT_EQ(sprite.FPic, nullptr) << r.name;
      } else {
        ASSERT_NE(sprite.FPic, nullptr) << r.name;
        EXPECT_EQ(sprite.FPic->Width, r.width) << r.name;
      }
    }
  };
  // Without "pic\ScenePic.mrg" a name found nowhere leaves the sprite empty.
  widths({{"Both", 2}, {"Late", 6}, {"Last", 8}, {"Nowhere", 0}});
  dir.WriteFile("pic\\ScenePic.mrg", vdtest::ArchiveWriter().Add("first", pic(4)).Add("Scene", pic(9)).Build());
  OpenScenePicFile();
  // The scene pictures come before FightO; a name found nowhere takes entry 0.
  widths({{"Both", 2}, {"Scene", 9}, {"Late", 6}, {"Nowhere", 4}});
}

TEST_F(BattleSprites, DrawModesTintAddAndAlphaOnATinySheet) {
  // Cells of 2 x 1: cell (1, 1) holds black (the key) and 0x0841.
  qm.FFightPicArc =
      Archive("FightPic\\FightPic.mrg",
              vdtest::ArchiveWriter().Add("Chip", SpriteSheet(4, 2, {0, 0x0841, 0xF800}, {2, 2, 2, 2, 2, 2, 0, 1})));
  TMyImage sprite(qm, "Chip", 1);
  ASSERT_NE(sprite.FPic, nullptr);
  struct Row {
    uint8_t mode, key;
    uint16_t left, right;  // the two drawn pixels over a ground of 0x2104
  };
  const Row rows[] = {
      {0, 1, 0x2104, 0x0841},  {0, 0, 0x0000, 0x0841},  {1, 1, 0x2104, 0x5841}, {8, 1, 0x2104, 0x5841},
      {2, 1, 0x2104, 0x0E81},  {3, 1, 0x2104, 0x0855},  {4, 1, 0x2104, 0x5E81}, {5, 1, 0x2104, 0x5855},
      {6, 1, 0x2104, 0x218B},  {7, 1, 0x2104, 0x5AD5},  {9, 1, 0x2104, 0x14C1}, {10, 1, 0x2104, 0x2104},
      {12, 1, 0x2104, 0x2104}, {11, 1, 0x2104, 0x2945},
  };
  for (const Row& r : rows) {
    Fill(0x2104);
    sprite.Draw(1, 1, 0, 0, 2, 1, 3, 4, r.key, r.mode);
    EXPECT_EQ(At(3, 4), r.left) << "mode " << int(r.mode);
    EXPECT_EQ(At(4, 4), r.right) << "mode " << int(r.mode);
    EXPECT_EQ(At(5, 4), 0x2104) << "mode " << int(r.mode);
  }
  EXPECT_EQ(sprite.FRect, (TRect{2, 1, 4, 2}));
  EXPECT_EQ(sprite.FCellW, 2);

  // Addition saturates each channel; alpha 128 lands half-way.
  Fill(0xF81F);
  sprite.DrawAdd(1, 1, 0, 0, 2, 1, 0, 0);
  EXPECT_EQ(At(1, 0), 0xF85F);
  EXPECT_EQ(At(0, 0), 0xF81F) << "black is not added";
  Fill(0x0000);
  sprite.DrawAlpha(0, 0, 0, 0, 2, 1, 0, 0, 256);
  EXPECT_EQ(At(0, 0), 0xF800);
  Fill(0x0000);
  sprite.DrawAlpha(0, 0, 0, 0, 2, 1, 0, 0, 128);
  EXPECT_EQ(At(0, 0), 0x7800);

  // Column 9 draws nothing in battle kind 28 only.
  qm.FFight = TQM_Fight::Create();
  QMFight = qm.FFight.get();
  QMFight->BattleKind = 28;
  Fill(0x2104);
  sprite.Draw(0, 9, -18, 0, 2, 1, 0, 0, 0, 0);
  EXPECT_EQ(At(0, 0), 0x2104);
  QMFight->BattleKind = 27;
  sprite.Draw(0, 9, -18, 0, 2, 1, 0, 0, 0, 0);
  EXPECT_EQ(At(0, 0), 0xF800);
}

TEST_F(BattleSprites, TheLifeBarScalesAndTheColoursBlink) {
  // Chip2: 840 x 20 of 0xFFFF; Bar1: 60 x 20, green above row 9 (the fill),
  // blue from it (the frame).
  std::vector<uint8_t> bar(60 * 20, 2);
  std::fill(bar.begin(), bar.begin() + 60 * 9, 1);
  qm.FFightPicArc = Archive("FightPic\\FightPic.mrg",
                            vdtest::ArchiveWriter()
                                .Add("Chip2", SpriteSheet(840, 20, {0, 0xFFFF}, std::vector<uint8_t>(840 * 20, 1)))
                                .Add("Bar1", SpriteSheet(60, 20, {0, 0x07E0, 0x001F}, bar)));
  qm.LoadBattlePictures();
  ASSERT_NE(qm.FPicChip2->FPic, nullptr);
  EXPECT_EQ(qm.FFightPicArc, nullptr) << "the archives close after the loading";
  struct Row {
    int32_t max, kind, value, drawn;
  };
  const Row rows[] = {{35, 0, 100, 35}, {0, 0, 7, 7}, {17, 1, 5, 5}, {70, 0, 40, 20}, {70, 1, -5, 0}};
  for (const Row& r : rows) {
    for (int32_t y = 0; y < 40; ++y)
      for (int32_t x = 0; x < 100; ++x) BackBuffer.Row(y)[x] = 0;
    qm.DrawLifeBar(r.max, r.kind, 20, 130, r.value);
    const int32_t top = r.kind == 0 ? 14 : 18;
    int32_t width = 0;
    while (width < 60 && At(2 + width, top) == 0xFFFF) ++width;
    EXPECT_EQ(width, r.drawn) << r.max << " " << r.value;
  }
  for (int32_t y = 0; y < 40; ++y)
    for (int32_t x = 0; x < 100; ++x) BackBuffer.Row(y)[x] = 0;
  qm.DrawLifeBar(100, 2, 40, 130, 50);
  // Scale 3 (100 / 35 to the nearest), 16 pixels and one more of fill.
  EXPECT_EQ(At(18, 15), 0x001F) << "the frame";
  EXPECT_EQ(At(23, 17), 0x07E0);
  EXPECT_EQ(At(23 + 16, 22), 0x07E0);
  EXPECT_EQ(At(23 + 17, 17), 0x001F) << "the frame beyond the fill";

  qm.FFight = TQM_Fight::Create();
  QMFight = qm.FFight.get();
  TQM_Fight& f = *QMFight;
  const uint16_t blinks[] = {0xF800, 0xFFFF, 0xFFE0, 0xFFFF};
  for (int32_t s = 0; s < 4; ++s) {
    f.FrameTotal = s;
    EXPECT_EQ(qm.BlinkColour(), blinks[s]);
  }
  f.FrameTotal = -3;
  EXPECT_EQ(qm.BlinkColour(), 0xF800);
  f.PlayerTable[0].Camp = 1;
  EXPECT_EQ(qm.CampColour(0), 0x07FF);
  EXPECT_EQ(qm.CampColour(2), 0xFC00);
  EXPECT_EQ(qm.CampColour(3), 0x001F);
  f.PlayerTable[0].Camp = 3;
  EXPECT_EQ(qm.CampColour(3), 0x07FF);
  f.BattleKind = 5;
  f.FrameTotal = 1;
  EXPECT_EQ(qm.CampColour(2), 0xF800);
  f.FrameTotal = 6;
  EXPECT_EQ(qm.CampColour(2), 0xFC00);
  EXPECT_EQ(qm.BoolText(true), "True");
  qm.FreeBattlePictures();
  EXPECT_EQ(qm.FPicChip2, nullptr);
}

// A headquarters battle (kind 15, grid 150) on hall 9603 of the interior
// world: Enter makes the drawer, which opens the picture archives written
// before it, enters the hall and sets the battle state up. The view is the
// one that shows cell (10, 12) near the middle of the screen.
struct HqBattle {
  vdtest::HqInteriorWorld w;
  TQM qm;
  TKeld_KDraw* draw = nullptr;
  TQM_Fight* f = nullptr;

  void Enter() {
    w.drawer = std::make_unique<TKeld_KDraw>();
    vr_KDraw = draw = w.drawer.get();
    w.Enter(9603);
    QM = &qm;
    BackBuffer.SetSize(800, 600);
    qm.FFight = TQM_Fight::Create();
    QMFight = f = qm.FFight.get();
    f->BattleKind = 15;
    f->MapId = 9603;
    f->GridMax = 150;
  }
  void ViewCell10_12() {
    f->ViewX = 352 - draw->GridWidth() / 2;
    f->ViewY = draw->GridHeight() / 2 - 80;
  }
  ~HqBattle() {
    if (QM == &qm) QM = nullptr;
  }
};

// Every pixel of the back buffer in Colour.
void FillBackBuffer(uint16_t Colour) {
  for (int32_t y = 0; y < BackBuffer.Height; ++y)
    for (int32_t x = 0; x < BackBuffer.Width; ++x) BackBuffer.Row(y)[x] = Colour;
}

// A headquarters battle (kind 15 on hall 9603) with two placed objects of
// template 5 (picture 105, blue) beside the hall's own: the battle's set-up binds placed object n
// to zone object n, and the frame draws the standing object's picture; a
// collapsing object is drawn every frame until its fall, then as the ruin
// (picture 916, red) when its durability is gone.
TEST(BattleHqObjects, TheObjectsAreDrawnAndACollapsingObjectFallsOnlyWithoutDurability) {
  constexpr uint16_t kBlue = 0x001F, kRed = 0xF800;
  HqBattle battle;
  vdtest::HqInteriorWorld& w = battle.w;
  w.dir.WriteFile("pic\\KComMrg.Mrg", vdtest::ArchiveWriter()
                                          .Add("t00105", vdtest::Pixels8(4, 4, std::vector<uint16_t>(16, kBlue)))
                                          .Add("t00916", vdtest::Pixels8(4, 4, std::vector<uint16_t>(16, kRed)))
                                          .Build());
  battle.Enter();
  TKeld_KDraw& draw = *battle.draw;
  TQM& qm = battle.qm;
  TQM_Fight& f = *battle.f;
  // The battle's placement file puts the two objects on cell (10, 12).
  w.hqObjects.PlaceTemplate(5, 10, 12);
  w.hqObjects.PlaceTemplate(5, 10, 12);
  std::vector<int32_t> placed;
  for (int32_t i = 0; i < w.hqObjects.Count(TKeld_KBuildingNPC::kWorkSlot); ++i)
    if (w.hqObjects.Record(TKeld_KBuildingNPC::kWorkSlot, i).TemplateId == 5) placed.push_back(i);
  ASSERT_EQ(placed.size(), 2u);
  const int32_t a = placed[0], b = placed[1];
  w.scene.FSceneKind = 2;
  f.SetupSiegeObjects();
  // (The hall's fixed objects follow the two.)
  const std::vector<int32_t>& links = draw.FBattleObjectLinks;
  ASSERT_EQ(links.size(), static_cast<size_t>(w.hqObjects.Count(TKeld_KBuildingNPC::kWorkSlot)));
  for (size_t i = 0; i < links.size(); ++i)
    EXPECT_EQ(links[i], static_cast<int32_t>(i)) << "placed object n is zone object n";
  battle.ViewCell10_12();
  const auto count = [](uint16_t Colour) {
    int32_t n = 0;
    for (int32_t y = 0; y < BackBuffer.Height; ++y)
      for (int32_t x = 0; x < BackBuffer.Width; ++x) n += BackBuffer.PixelAt(x, y) == Colour ? 1 : 0;
    return n;
  };
  const auto clear = [] { FillBackBuffer(0x7777); };
  clear();
  draw.DrawPlacedObject(-f.ViewX, -f.ViewY, a, 0, 0);
  EXPECT_EQ(count(kBlue), 16) << "the standing object";

  f.Grid(10, 12) = BattleGridCell{1, 0, 0, 5};
  for (int32_t z : {a, b}) {
    SiegeObject& o = f.SiegeObjects[static_cast<size_t>(z)];
    o.ShotState = 2;
    o.ShotFrame = 19;
  }
  f.SiegeObjects[static_cast<size_t>(a)].Life = 0;
  f.SiegeObjects[static_cast<size_t>(b)].Life = 9;
  clear();
  qm.DrawCollapsingObjects();
  // Each object: its placed object's piece and its anchor cell's piece.
  EXPECT_EQ(count(kBlue), 16) << "both collapsing objects, drawn where they stand";
  EXPECT_EQ(f.SiegeObjects[static_cast<size_t>(a)].ShotFrame, 20);
  EXPECT_EQ(f.SiegeObjects[static_cast<size_t>(a)].ShotState, 2) << "still collapsing";
  qm.DrawCollapsingObjects();
  EXPECT_EQ(f.SiegeObjects[static_cast<size_t>(a)].State, 2);
  EXPECT_EQ(f.SiegeObjects[static_cast<size_t>(a)].ShotState, 0);
  EXPECT_EQ(f.SiegeObjects[static_cast<size_t>(b)].State, 0) << "durability left: it stands";
  EXPECT_EQ(f.SiegeObjects[static_cast<size_t>(b)].ShotState, 0);
  EXPECT_EQ(draw.FFrameCounter, 21);
  EXPECT_EQ(w.hqObjects.Record(TKeld_KBuildingNPC::kWorkSlot, a).State, 2) << "the fallen object's layout entry";
  clear();
  draw.DrawPlacedObject(-f.ViewX, -f.ViewY, a, 0, 0);
  EXPECT_EQ(count(kRed), 16) << "the fallen object's ruin";
  EXPECT_EQ(count(kBlue), 0);
  clear();
  qm.DrawCollapsingObjects();
  EXPECT_EQ(f.SiegeObjects[static_cast<size_t>(b)].ShotFrame, 21) << "no longer collapsing";
  EXPECT_EQ(count(kBlue), 0) << "nothing collapses any more";
  clear();
  f.Grid(10, 12).TerrainCost = 99;
  qm.DrawObjectCells(b);
  EXPECT_EQ(count(kBlue), 0) << "an impassable anchor is not drawn";
  f.Grid(10, 12).TerrainCost = 5;
  qm.DrawObjectCells(b);
  EXPECT_EQ(count(kBlue), 16) << "the anchor cell's piece";
  qm.LeaveBattle();
  EXPECT_TRUE(draw.FBattleObjectLinks.empty()) << "the links end with the battle";
}

// The falling rock of a headquarters battle: template 87 is a trap of item
// 46003 whose picture is the rock (912), placed on the cell of a standing
// object (template 5, picture 105). The server's durability report on the
// trap starts its shot; each battle drawing step draws the rock (frame
// counter x 10 - 180) pixels below where it stands and counts the frame on,
// until the shot ends after frame 20.
TEST(BattleHqObjects, TheFallingRockDropsTenPixelsABattleStepOnceTheTrapIsReported) {
  constexpr uint16_t kBlue = 0x001F, kGrey = 0x7BEF;
  HqBattle battle;
  vdtest::HqInteriorWorld& w = battle.w;
  std::vector<vdtest::TemplateRecord> templates = vdtest::HqTemplates();
  templates[87].kind = 4;
  templates[87].parts = {{912, 0, 0, 0}};
  w.dir.WriteFile("pic\\keld_Kcbs.pkb", vdtest::TemplateFileBytes(templates));
  w.dir.WriteFile("pic\\KComMrg.Mrg", vdtest::ArchiveWriter()
                                          .Add("t00105", vdtest::Pixels8(4, 4, std::vector<uint16_t>(16, kBlue)))
                                          .Add("t00912", vdtest::Pixels8(4, 4, std::vector<uint16_t>(16, kGrey)))
                                          .Build());
  battle.Enter();
  TKeld_KDraw& draw = *battle.draw;
  TQM& qm = battle.qm;
  TQM_Fight& f = *battle.f;
  w.hqObjects.PlaceTemplate(5, 10, 12);
  w.hqObjects.PlaceTemplate(87, 10, 12);
  int32_t standing = -1, trap = -1;
  for (int32_t i = 0; i < w.hqObjects.Count(TKeld_KBuildingNPC::kWorkSlot); ++i) {
    const uint16_t t = w.hqObjects.Record(TKeld_KBuildingNPC::kWorkSlot, i).TemplateId;
    if (t == 5) standing = i;
    if (t == 87) trap = i;
  }
  ASSERT_GE(standing, 0);
  ASSERT_GE(trap, 0);
  w.scene.FSceneKind = 2;
  f.SetupSiegeObjects();
  SiegeObject& rock = f.SiegeObjects[static_cast<size_t>(trap)];
  ASSERT_EQ(rock.Kind, 46003);
  f.Grid(10, 12) = BattleGridCell{1, 0, 0, 5};
  battle.ViewCell10_12();
  const auto clear = [] { FillBackBuffer(0); };
  // The first row holding Colour, -1 when none.
  const auto top = [](uint16_t Colour) {
    for (int32_t y = 0; y < BackBuffer.Height; ++y)
      for (int32_t x = 0; x < BackBuffer.Width; ++x)
        if (BackBuffer.PixelAt(x, y) == Colour) return y;
    return -1;
  };
  clear();
  draw.DrawPlacedObject(-f.ViewX, -f.ViewY, standing, 0, 0);
  const int32_t cellTop = top(kBlue);
  ASSERT_GE(cellTop, 180) << "the cell lies low enough for the rock's highest point";

  // The trap reported by the battle's message, then again by the
  // headquarters' object message while the counter still holds the last
  // shot's frame: each shot starts at the top.
  struct Report {
    const char* by;
    std::function<void()> send;
  };
  const std::vector<Report> reports = {
      {"242",
       [&] {
         HandleBattleMessage(242, vdtest::ObjectByteRecords({{rock.ObjectId, 30}}));
       }},
      {"169/73",
       [&] { w.stage.DispatchMessage(169, vdtest::PayloadBuilder().Byte(73).Int(rock.ObjectId).Int(30).Bytes()); }},
  };
  for (const Report& r : reports) {
    SCOPED_TRACE(r.by);
    r.send();
    ASSERT_EQ(rock.ShotState, 2) << "the reported trap shoots";
    for (int32_t step = 1; step <= 21; ++step) {
      clear();
      qm.DrawCollapsingObjects();
      EXPECT_EQ(top(kGrey), cellTop + (step - 1) * 10 - 180) << "battle step " << step;
      EXPECT_EQ(draw.FFrameCounter, step) << "battle step " << step;
    }
    EXPECT_EQ(rock.ShotState, 0) << "the shot ends after frame 20";
    EXPECT_EQ(rock.State, 0) << "a trap with durability left stays";
  }
  clear();
  qm.DrawCollapsingObjects();
  EXPECT_EQ(top(kGrey), -1) << "no shot, no falling rock";
  clear();
  draw.DrawPlacedObject(-f.ViewX, -f.ViewY, trap, 0, 0);
  EXPECT_EQ(top(kGrey), cellTop + 21 * 10 - 180) << "the rock stays where the last frame left it";
  qm.LeaveBattle();
}

}  // namespace battle_sprites_test

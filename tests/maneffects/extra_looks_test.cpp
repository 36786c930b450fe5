// A man's disguise, champion figure, companion, overlays and head icon as
// the screen shows them, the honour-list lookups, and the man's own drawing
// choosing among them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "resources/plain_pic.h"
#include "support/man_effects_world.h"
#include "ui/now_time.h"
#include "world/own/man_extra_looks.h"
#include "world/own/man_travel_art.h"
#include "world/people/man.h"
#include "world/people/man_draw_hooks.h"
#include "world/people/player_manager.h"

namespace special_looks_test {

constexpr int32_t kX = 300, kY = 250;
constexpr int32_t kVX = 100, kVY = 50;  // view origin: screen point (200, 200)

class SpecialLooksTest : public ::testing::Test {
 protected:
  SpecialLooksTest() : man(w.people.AddManAt(60001, kX, kY)) {
    // Code 4, direction 3 and frame 5 serve as marks: a recorded figure with code 4 is the man's
    // own, and the other two show that his pose was handed on.
    man.SetFigureCode(4);
    man.FDir = 3;
    man.FFrame = 5;
  }
  // The count is checked with EXPECT because ASSERT cannot be used in a function that returns a
  // value. If nothing was drawn, the static empty figure keeps the reference valid and the
  // caller's checks fail without a crash.
  const TManFigureDraw& OnlyFigure() {
    EXPECT_EQ(w.drawn.Figures().size(), 1u);
    static const TManFigureDraw none;
    return w.drawn.Figures().empty() ? none : w.drawn.Figures().back();
  }
  // Sets what the caller of a drawing supplies. The looks 11, 12 and 13 are there to be found
  // unchanged in the result, while kind, code, place and pose are filled in by the drawing.
  TManFigureDraw Args(uint8_t action) {
    TManFigureDraw f;
    f.Action = action;
    f.Looks = {11, 12, 13};
    return f;
  }

  vdtest::ManEffectsWorld w;
  Tvr_Man& man;
};

TEST_F(SpecialLooksTest, ALookBelow10001IsAFigureCodeAndFromThereAnAppearance) {
  struct Row {
    uint16_t look;
    bool small;
    uint8_t kind;
    uint8_t action;  // the action passed: 7 standing
    uint8_t drawn;   // the action drawn
  };
  // Kinds 0 and 1 are a figure code at full and small size, 2 and 3 an appearance at the same
  // sizes. Appearances turn the standing action 7 into 2 and pass the others on; look 10000 keeps
  // its 7, look 10001 gets 2.
  const std::vector<Row> rows{
      {10000, false, 0, 7, 7}, {10001, false, 2, 7, 2}, {10000, true, 1, 7, 7},  {10001, true, 3, 7, 2},
      {200, false, 0, 4, 4},   {30000, false, 2, 4, 4}, {42000, false, 2, 1, 1}, {10001, false, 2, 2, 2},
  };
  man.FSpecialLook = 1;
  for (const Row& r : rows) {
    man.FSpecialLookId = r.look;
    w.drawn.Clear();
    if (r.small)
      DrawManSpecialLookSmall(man, kVX, kVY, Args(r.action));
    else
      DrawManSpecialLook(man, kVX, kVY, Args(r.action));
    const TManFigureDraw& f = OnlyFigure();
    EXPECT_EQ(f.Kind, r.kind) << r.look;
    EXPECT_EQ(f.Code, r.look);
    EXPECT_EQ(f.Action, r.drawn) << r.look;
    EXPECT_EQ(f.X, kX - kVX);
    EXPECT_EQ(f.Y, kY - kVY);
    EXPECT_EQ(f.Direction, 3);
    EXPECT_EQ(f.Frame, 5);
    EXPECT_EQ(f.Looks, (std::array<uint16_t, 3>{11, 12, 13}));
  }
}

TEST_F(SpecialLooksTest, WalkingInLooks41And43AndRidingShowTheOwnFigure) {
  struct Row {
    uint16_t look;
    uint8_t action;
    bool own;
  };
  man.FSpecialLook = 1;
  // With action 1, looks 41000 and 43999 fall back to the man's own figure while 42000 between
  // them does not. Actions 8 and 9 fall back as well, the latter even for a look outside those
  // groups.
  for (const Row& r : {Row{41000, 1, true}, Row{43999, 1, true}, Row{42000, 1, false}, Row{41107, 8, true},
                       Row{20000, 9, true}, Row{41109, 7, false}}) {
    man.FSpecialLookId = r.look;
    for (bool small : {false, true}) {
      w.drawn.Clear();
      if (small)
        DrawManSpecialLookSmall(man, kVX, kVY, Args(r.action));
      else
        DrawManSpecialLook(man, kVX, kVY, Args(r.action));
      const TManFigureDraw& f = OnlyFigure();
      if (r.own) {
        EXPECT_EQ(f.Code, 4u) << r.look;
        EXPECT_EQ(f.Kind, small ? 1 : 0) << r.look;
        EXPECT_EQ(f.Action, r.action) << r.look;
      } else {
        // Look 41109 may be drawn as 41110 depending on its clock, which this test does not set,
        // so the check is merely that it is not the own figure.
        EXPECT_NE(f.Code, 4u) << r.look;
      }
    }
  }
}

TEST_F(SpecialLooksTest, Look41109BlinksTo41110ForOneFrameEvery201Ms) {
  man.FSpecialLook = 1;
  man.FSpecialLookId = 41109;
  man.FSpecialLookTime = vr_NowTime;
  std::vector<uint32_t> codes;
  for (int frame = 0; frame < 25; ++frame) {
    w.drawn.Clear();
    DrawManSpecialLook(man, kVX, kVY, Args(7));
    codes.push_back(OnlyFigure().Code);
    EXPECT_EQ(OnlyFigure().Action, 2) << "standing appearances stand as action 2";
    // Time moves after the drawing, so pass n is drawn at n x 20 ms and pass 0 at the moment the
    // clock was set.
    w.people.Frame();
  }
  // Frames are 20 ms apart: the 201 ms have passed at frame 11 (220 ms), and
  // again eleven frames after that.
  for (int frame = 0; frame < 25; ++frame)
    EXPECT_EQ(codes[static_cast<size_t>(frame)], frame == 11 || frame == 22 ? 41110u : 41109u) << frame;
  for (uint16_t look : {41107, 41111}) {
    man.FSpecialLookId = look;
    // Exactly 201 ms back is already enough for the blink. The drawing then shows the look's
    // number plus one and restarts the clock, as the last check confirms.
    man.FSpecialLookTime = vr_NowTime - 201;
    w.drawn.Clear();
    DrawManSpecialLookSmall(man, kVX, kVY, Args(7));
    EXPECT_EQ(OnlyFigure().Code, look + 1u);
    EXPECT_EQ(OnlyFigure().Kind, 3);
    EXPECT_EQ(man.FSpecialLookTime, vr_NowTime);
  }
}

TEST_F(SpecialLooksTest, ARunningTravelShowReplacesTheLookAndTheChampion) {
  man.FSpecialLook = 1;
  SetManKungFuState(man, 1, 2);
  ASSERT_EQ(man.FAction, 5);
  // Set by hand because no update runs here. The drawings must take their height from this value,
  // 210 - 50 = 160 on screen, and not from the man's own y, which would give 200.
  man.FAnchorY = kY - 40;  // risen
  for (uint16_t look : {41109, 30000, 500}) {
    man.FSpecialLookId = look;
    w.drawn.Clear();
    DrawManSpecialLook(man, kVX, kVY, Args(7));
    EXPECT_EQ(OnlyFigure().Y, kY - 40 - kVY) << look;
    EXPECT_EQ(w.drawn.Texts().size(), 1u) << "the show's caption";
  }
  // With the look off, the champion drawing still gives way to the show, but the figure inside it
  // is now the man's own.
  man.FSpecialLook = 0;
  for (uint8_t size : {0, 1}) {
    w.drawn.Clear();
    DrawListedChampion(man, kVX, kVY, 1, size, Args(7));
    EXPECT_EQ(OnlyFigure().Y, kY - 40 - kVY);
    EXPECT_EQ(OnlyFigure().Code, 4u) << "his own figure";
    EXPECT_EQ(OnlyFigure().Kind, size);
  }
}

TEST_F(SpecialLooksTest, ChampionsByPlaceAndFaceCode) {
  struct Row {
    int32_t place;
    uint8_t face;
    uint32_t code;  // 0: nothing drawn
  };
  // The face code splits at 100. Place 1 gives 10772 below it and 10774 from it on; the later
  // places give 10773 and 10775. Places 0 and 5 are outside the list and draw nothing.
  for (const Row& r : {Row{1, 100, 10774}, Row{1, 99, 10772}, Row{2, 100, 10775}, Row{3, 0, 10773}, Row{4, 200, 10775},
                       Row{0, 100, 0}, Row{5, 100, 0}}) {
    man.SetFaceCode(r.face);
    for (uint8_t size : {0, 1}) {
      w.drawn.Clear();
      DrawListedChampion(man, kVX, kVY, r.place, size, Args(7));
      if (r.code == 0) {
        EXPECT_TRUE(w.drawn.Figures().empty()) << r.place;
        continue;
      }
      const TManFigureDraw& f = OnlyFigure();
      EXPECT_EQ(f.Code, r.code) << r.place << "/" << int(r.face);
      EXPECT_EQ(f.Kind, size == 0 ? 2 : 3);
      EXPECT_EQ(f.X, kX - kVX);
      EXPECT_EQ(f.Y, kY - kVY);
      EXPECT_EQ(f.Frame, 5);
      EXPECT_EQ(f.Direction, 3);
    }
  }
}

TEST_F(SpecialLooksTest, CompanionAndOverlayAppearancesAndTheirPlaces) {
  struct Row {
    char which;  // 'C' companion, 'A', 'B'
    uint8_t kind;
    uint8_t dir;
    uint32_t code;  // 0: nothing
    int32_t dx, dy;
  };
  // Overlay B is taken through all eight directions because its offset follows the facing: kind 2
  // facing 1 lands at 200 + 65, 200 + 25. The companion facing 3 stays at -50, -25 where B uses
  // 60, -25, so they do not share one set of offsets. Kinds without an appearance draw nothing.
  const std::vector<Row> rows{
      {'C', 0, 3, 20507, -50, -25}, {'A', 1, 0, 10697, -50, -25}, {'A', 2, 0, 10696, -50, -25},
      {'A', 13, 0, 10692, 0, 0},    {'A', 14, 0, 10694, 0, 0},    {'A', 15, 0, 10695, 0, 0},
      {'A', 3, 0, 0, 0, 0},         {'B', 1, 0, 10786, -50, -25}, {'B', 2, 1, 10789, 65, 25},
      {'B', 3, 2, 10792, 60, 0},    {'B', 4, 3, 10787, 60, -25},  {'B', 5, 4, 10785, 50, -25},
      {'B', 6, 5, 10793, -50, -25}, {'B', 1, 6, 10786, -50, 0},   {'B', 1, 7, 10786, -65, 25},
      {'B', 7, 0, 0, 0, 0},         {'B', 0, 0, 0, 0, 0},
  };
  for (const Row& r : rows) {
    man.FDir = r.dir;
    w.drawn.Clear();
    if (r.which == 'C')
      DrawManCompanionFigure(man, kVX, kVY, 1);
    else if (r.which == 'A')
      DrawManOverlayA(man, kVX, kVY, r.kind, 1);
    else
      DrawManOverlayB(man, kVX, kVY, r.kind, 1);
    if (r.code == 0) {
      EXPECT_TRUE(w.drawn.Figures().empty()) << r.which << int(r.kind);
      continue;
    }
    const TManFigureDraw& f = OnlyFigure();
    EXPECT_EQ(f.Code, r.code) << r.which << int(r.kind);
    EXPECT_EQ(f.Kind, 2) << "always full size";
    EXPECT_EQ(f.X, kX - kVX + r.dx) << r.which << int(r.kind) << " facing " << int(r.dir);
    EXPECT_EQ(f.Y, kY - kVY + r.dy) << r.which << int(r.kind) << " facing " << int(r.dir);
    EXPECT_EQ(f.Action, 1);
    EXPECT_EQ(f.Direction, r.dir);
  }
}

TEST_F(SpecialLooksTest, TheIconShowsFrameFOfItsStrip) {
  // A strip of four 32-pixel frames, each pixel carrying its frame number in the low bits, so a
  // wrong frame or a wrong column shows up as a wrong colour.
  auto icon = std::make_unique<Tvr_PlainPic>(128, 32);
  for (int32_t y = 0; y < 32; ++y)
    for (int32_t x = 0; x < 128; ++x) icon->Row(y)[x] = static_cast<uint16_t>(0x1000 + x / 32);
  icon->Row(0)[2 * 32] = 0;  // a keyed pixel of frame 2
  icon->SetKeyEnabled(1);
  icon->SetKeyColor(0);
  w.people.men.FIconPics[9] = std::move(icon);
  w.people.men.FCounterF = 2;
  w.ClearBack();
  // Has to follow the clearing. The mark lies under the icon's one keyed pixel, at 187, 55, and
  // survives only if that pixel is skipped.
  BackBuffer.Row(kY - kVY - 145)[kX - kVX - 13] = 0x7777;
  DrawManIcon(man, kVX, kVY, 9);
  const int32_t x0 = kX - kVX - 13, y0 = kY - kVY - 145;
  EXPECT_EQ(w.Back(x0, y0), 0x7777) << "its key colour is skipped";
  EXPECT_EQ(w.Back(x0 + 1, y0), 0x1002);
  EXPECT_EQ(w.Back(x0 + 31, y0 + 31), 0x1002);
  // One column past the right edge: frame 3 follows directly in the strip and must not spill over.
  EXPECT_EQ(w.Back(x0 + 32, y0), 0);
  EXPECT_EQ(w.Back(x0, y0 + 32), 0);
  w.ClearBack();
  DrawManIcon(man, kVX, kVY, 10);  // no picture of that kind
  EXPECT_EQ(w.Back(x0 + 1, y0), 0);
}

TEST_F(SpecialLooksTest, TheHonourListsAreSearchedInOrder) {
  Tvr_PlayerManager& p = w.people.players;
  p.FHonourRanks = {11, 12, 13, 14};
  p.FLeaderTitles = {21, 22, 23};
  p.FThirdHonours = {31, 32, 33};
  p.FOverlayLists[2] = {41, 42};
  // The id pushed after this sits at index 300, which a search with an eight-bit index would not
  // reach.
  p.FOverlayLists[2].resize(300, 0);
  p.FOverlayLists[2].push_back(43);
  // Places count from 1, so 0 can stand for not found; id 21 is in another list and gives 0 here.
  EXPECT_EQ(HonourListPlace(11), 1);
  EXPECT_EQ(HonourListPlace(14), 4);
  EXPECT_EQ(HonourListPlace(21), 0);
  EXPECT_TRUE(InHonourList2(23));
  EXPECT_FALSE(InHonourList2(11));
  EXPECT_TRUE(InHonourList3(31));
  EXPECT_FALSE(InHonourList3(23));
  man.FId = 32;
  EXPECT_TRUE(ManInHonourList3(man));
  EXPECT_TRUE(InThirdIdList(42));
  EXPECT_TRUE(InThirdIdList(43)) << "a list beyond 256 entries is scanned whole";
  EXPECT_FALSE(InThirdIdList(44));
  // Without a player manager the lookups answer as if the id were in no list. The pointer is put
  // back below because the world still owns the manager.
  vr_PlayerManager = nullptr;
  EXPECT_EQ(HonourListPlace(11), 0);
  EXPECT_FALSE(InHonourList2(21));
  EXPECT_FALSE(InThirdIdList(42));
  vr_PlayerManager = &p;
}

// The man drawing hands its figure to these drawings.
TEST_F(SpecialLooksTest, TheManDrawingDrawsTheLooksOverlaysAndChampions) {
  // The man's drawing reaches these looks through global hooks, which are set back to empty at the
  // end of the test.
  w.people.men.InstallDrawHooks();
  struct Case {
    uint8_t sceneKind;
    uint8_t special;
    int32_t place;  // in the first honour list
    uint8_t expectKind;
    uint32_t expectCode;
  };
  // Scene kind 0 draws the small size, kind 3, and scene kind 1 the full size, kind 2. The first
  // two rows wear a look and hold no place, the last two the reverse.
  for (const Case& c :
       {Case{0, 1, 0, 3, 30000}, Case{1, 1, 0, 2, 30000}, Case{0, 0, 1, 3, 10772}, Case{1, 0, 2, 2, 10773}}) {
    w.people.scene.FSceneKind = c.sceneKind;
    // Cleared for each case, or a place from an earlier row would still make him a champion.
    w.people.players.FHonourRanks = {};
    if (c.place) w.people.players.FHonourRanks[static_cast<size_t>(c.place - 1)] = man.FId;
    man.FSpecialLook = c.special;
    man.FSpecialLookId = 30000;
    man.FOverlayB = 2;
    man.FDir = 1;
    w.drawn.Clear();
    man.Draw(kVX, kVY);
    ASSERT_EQ(w.drawn.Figures().size(), 2u) << int(c.sceneKind);
    EXPECT_EQ(w.drawn.Figures()[0].Kind, c.expectKind);
    EXPECT_EQ(w.drawn.Figures()[0].Code, c.expectCode);
    EXPECT_EQ(w.drawn.Figures()[1].Code, 10789u) << "overlay B after the figure";
    EXPECT_EQ(w.drawn.Figures()[1].X, kX - kVX + 65);
  }
  ManDrawHooks = TManDrawHooks{};
}

}  // namespace special_looks_test

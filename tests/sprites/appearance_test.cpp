// Special appearances: the per-id rules and where each piece lands.
#include <gtest/gtest.h>

#include "resources/mainrole_appearance_rules.h"
#include "resources/display_surfaces.h"
#include "role_fixture.h"
#include "ui/widget_canvas.h"

namespace {

using spritetest::Canvas;
using spritetest::RoleTest;
using vdtest::CodedColour;
using vdtest::CodedSet;

// The modulus depends on kind and id together: 44092 has 19 frames as kind 3 but 10 as kind 1.
// Pairs without an entry of their own, such as kind 0 or 7, get 8.
TEST(SpecialRules, FrameCountsByKindAndId) {
  struct Case {
    uint8_t kind;
    int32_t id, modulus;
  };
  const Case cases[] = {
      {3, 10001, 20}, {3, 10415, 20}, {3, 10674, 11}, {3, 10675, 13}, {3, 10677, 14}, {3, 20714, 17}, {3, 41052, 10},
      {3, 44091, 10}, {3, 44092, 19}, {3, 44094, 12}, {3, 44096, 15}, {3, 10002, 8},  {1, 20712, 12}, {1, 44092, 10},
      {1, 44093, 8},  {2, 44093, 10}, {6, 41391, 10}, {4, 41056, 10}, {2, 10001, 8},  {0, 41051, 8},  {7, 44001, 8},
  };
  for (const Case& c : cases) EXPECT_EQ(SpecialFrameModulus(c.kind, c.id), c.modulus) << int(c.kind) << "/" << c.id;
  // 37 modulo 8 is 5. A negative frame is not wrapped into range, so -11 gives -3.
  EXPECT_EQ(ReduceSpecialFrame(1, 100, 37), 5);
  EXPECT_EQ(ReduceSpecialFrame(1, 100, -11), -3);  // the remainder keeps the sign
}

// AdjustSpecial rewrites position, id, kind, direction and frame in place. Ids outside its lists
// come back untouched. Some offsets shrink at three-quarter size, as 56 does to 42, while others
// stay as they are. For 41051, frame 3 of kind 1 comes back as frame 9 of kind 3, but given as
// kind 3 it stays frame 3.
TEST(SpecialRules, AdjustSpecialPlacesAndNormalises) {
  struct Case {
    int32_t id;
    uint8_t kind;
    int32_t frame;
    uint8_t full;
    int32_t dx, dy, outId;
    uint8_t outKind;
    int32_t outDir, outFrame;
    uint8_t result;
  };
  // Direction 5 goes in every time.
  const Case cases[] = {
      {100, 1, 7, 1, 0, 0, 100, 1, 5, 7, 0},        // unlisted
      {41080, 2, 7, 1, 0, 0, 41080, 2, 5, 7, 0},    // a gap between the lists
      {20501, 1, 7, 1, 0, 56, 20501, 1, 5, 7, 0},   // riders sit lower
      {20501, 1, 7, 0, 0, 42, 20501, 1, 5, 7, 0},   //   at three-quarter size
      {20601, 1, 7, 1, 0, 0, 20601, 1, 5, 3, 0},    // four frames
      {41001, 2, 7, 1, 10, 10, 41001, 4, 0, 0, 1},  // single pictures
      {41026, 1, 7, 0, 50, 3, 41026, 4, 0, 0, 1},   //   scaled offsets
      {41002, 1, 7, 0, 0, -7, 41002, 4, 0, 0, 1},   //   truncating towards zero
      {65005, 1, 7, 1, 0, 0, 65005, 4, 0, 0, 1},
      {41051, 1, 3, 1, -45, -13, 41051, 3, 0, 9, 1},  // beasts by the given kind
      {41051, 3, 3, 0, 2, -10, 41051, 3, 0, 3, 1},    //   offsets not scaled
      {41394, 1, 3, 1, -165, -240, 41394, 3, 0, 9, 1},
      {41398, 3, 3, 1, -85, -100, 41398, 3, 0, 3, 1},
      {44005, 2, 3, 1, -45, -150, 44005, 3, 0, 9, 1},  // siege works
      {44047, 3, 3, 1, -65, -110, 44047, 3, 0, 3, 1},
      {44050, 3, 3, 1, -50, -110, 44050, 3, 0, 3, 1},
      {44061, 3, 3, 0, -120, -120, 44061, 3, 0, 3, 1},
      {44090, 3, 3, 1, 0, 0, 44090, 3, 0, 3, 1},
      {41192, 1, 3, 0, 0, 31, 41192, 3, 0, 3, 0},
      {41076, 1, 25, 1, 0, 0, 41076, 3, 0, 5, 0},
      {41077, 1, 7, 1, 0, 0, 41077, 3, 0, 3, 0},
      {41385, 3, 7, 1, 0, 0, 41385, 2, 0, 0, 0},
      {42007, 1, 7, 1, 0, 0, 420071, 4, 0, 0, 1},  // the picture of another id
      {42005, 3, 13, 1, 0, 0, 42005, 1, 0, 1, 0},
      {42017, 3, 13, 1, 0, 0, 42017, 1, 0, 1, 0},
      {42020, 3, 13, 1, 0, 0, 42020, 1, 0, 1, 0},
      {42024, 3, 13, 1, 0, 0, 42024, 1, 0, 1, 0},
      {66003, 1, 7, 1, 0, 0, 66003, 4, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // These are fresh copies for each row, because the call writes through them. Direction starts
    // at 5, not 0, so that a reset to 0 can be told from a direction left alone.
    int32_t x = 100, y = 200, id = c.id, dir = 5, frame = c.frame;
    uint8_t kind = c.kind;
    uint8_t r = AdjustSpecial(x, y, id, kind, dir, frame, c.full);
    // One comparison of the whole row makes a failure print the seven values together.
    EXPECT_EQ(std::vector<int32_t>({x - 100, y - 200, id, kind, dir, frame, r}),
              std::vector<int32_t>({c.dx, c.dy, c.outId, c.outKind, c.outDir, c.outFrame, c.result}))
        << c.id << " kind " << int(c.kind) << (c.full ? "" : " small");
  }
}

// A shift can depend on id, action, direction and size at once. For 10790, direction 6 at full
// size gives (35, -65), while direction 0 at the small size gives (-10, -100). For 10549 the shift
// of -110 exists at full size only.
TEST(SpecialRules, AnchorShiftsByIdActionAndDirection) {
  struct Case {
    int32_t id;
    uint8_t action;
    int32_t dir;
    bool small;
    int32_t dx, dy;
  };
  const Case cases[] = {
      {10716, 1, 0, false, -47, -115}, {10716, 1, 0, true, 0, 0},      {10549, 1, 0, false, 0, -110},
      {10549, 1, 0, true, 0, 0},       {41159, 1, 0, true, -38, -40},  {10790, 1, 6, false, 35, -65},
      {10790, 1, 0, true, -10, -100},  {10790, 1, 9, false, -10, -60}, {10786, 3, 0, false, -30, 26},
      {10786, 1, 7, false, 15, -5},    {10786, 4, 7, false, 0, 0},     {10787, 2, 0, false, 0, 0},
      {10787, 1, 0, false, 0, -36},    {10772, 1, 6, false, 10, -30},  {10772, 1, 5, true, 10, -20},
      {10778, 1, 4, false, 0, 0},      {10778, 1, 5, false, 10, 0},    {10779, 1, 4, false, 6, 0},
      {20714, 1, 0, true, 0, 0},       {44096, 1, 0, false, 0, -60},   {100, 1, 0, false, 0, 0},
  };
  for (const Case& c : cases) {
    // Both start at zero, so what comes back is the shift itself.
    int32_t x = 0, y = 0;
    SpecialAnchorShift(c.id, c.action, c.dir, c.small, x, y);
    EXPECT_EQ(TPoint({x, y}), TPoint({c.dx, c.dy})) << c.id << "/" << int(c.action) << "/" << c.dir;
  }
  // The ids lie on both sides of the ends of three runs: 1 to 6, 10000 to 19999 and 20701 to
  // 20706, ends included.
  for (int32_t id : {1, 6, 10000, 19999, 20701, 20706}) EXPECT_TRUE(IsMountClass(id)) << id;
  for (int32_t id : {0, 7, 9999, 20000, 20700, 20707}) EXPECT_FALSE(IsMountClass(id)) << id;
}

// The sets are tiny and coded by colour: a pixel's colour tells which set, direction and frame it
// came from, and the bounds of that colour tell where the piece landed. The tests therefore need
// no reference pictures.
class SpecialDrawTest : public RoleTest {
 protected:
  // Which sets are left out matters as much as which are added. 10014 has only a walking set,
  // 10021 only a standing one and 10002 none, and the fallback test relies on those gaps. A new
  // set needs a colour base not used by another.
  SpecialDrawTest() {
    auto add = [this](const std::string& entry, const std::string& set) { role.Add("role\\NPC.mrg", entry, set); };
    add("role\\0100w.cp", CodedSet(8, 2, 2, 0x1000));
    add("role\\0100s.cp", CodedSet(8, 2, 2, 0x1200));
    add("role\\0100a.cp", CodedSet(8, 2, 2, 0x1400));
    // The three round shadows, 66002 to 66004, take the bases 0x2000, 0x2100 and 0x2200.
    for (int k = 0; k < 3; ++k) add("role\\" + std::to_string(66002 + k) + ".cp", CodedSet(1, 2, 2, Base(0x2000, k)));
    add("role\\65005.cp", CodedSet(1, 2, 2, 0x2300));
    add("role\\0001w.cp", CodedSet(8, 2, 2, 0x2400));
    add("role\\41001.cp", CodedSet(1, 2, 2, 0x2500));
    add("role\\420071.cp", CodedSet(1, 2, 2, 0x2600));
    add("role\\10001a.cp", CodedSet(20, 2, 2, 0x2700));
    add("role\\10014w.cp", CodedSet(8, 2, 2, 0x2800));
    add("role\\10021s.cp", CodedSet(8, 2, 2, 0x2900));
    add("role\\10700w.cp", CodedSet(1, 2, 2, 0x2A00));
    add("role\\20484w.cp", CodedSet(1, 2, 2, 0x2B00));
    // The four pieces of the great mount, 65006 to 65009, take the bases from 0x2C00 to 0x2F00.
    for (int k = 0; k < 4; ++k) add("role\\" + std::to_string(65006 + k) + ".cp", CodedSet(1, 2, 2, Base(0x2C00, k)));
    add("role\\20502s.cp", CodedSet(8, 2, 2, 0x3000));
    add("role\\20502s-s.cp", CodedSet(8, 2, 2, 0x3100));
    add("role\\41379s.cp", CodedSet(1, 2, 2, 0x3200));
    add("role\\41378s.cp", CodedSet(1, 2, 2, 0x3300));
    add("role\\10572w.cp", CodedSet(1, 2, 2, 0x3400));
    add("role\\10549w.cp", CodedSet(1, 2, 2, 0x3500));
    Create();
  }
  // The sum is worked out as an int, hence the cast back to 16 bits. Base(0x2C00, 2) is 0x2E00.
  static uint16_t Base(uint16_t base, int k) { return static_cast<uint16_t>(base + 0x100 * k); }
  // DrawSpecial at anchor (100, 200).
  void Draw(Tvr_PlainPic& pic, int32_t id, uint8_t action, int32_t dir = 0, int32_t frame = 0, uint8_t allowShadow = 1,
            uint8_t shadowKind = 0, uint8_t drawMain = 1, uint8_t shadowDY = 0, bool small = false) {
    // Both sizes receive the same arguments, so a test can compare them by changing only the last
    // one.
    if (small)
      mr->DrawSpecialSmall(100, 200, nullptr, id, action, dir, frame, pic, 0, 0, drawMain, allowShadow, shadowKind,
                           shadowDY);
    else
      mr->DrawSpecial(100, 200, nullptr, id, action, dir, frame, pic, 0, 0, drawMain, allowShadow, shadowKind,
                      shadowDY);
  }
  static TPoint At(int32_t x, int32_t y) { return TPoint{x, y}; }
};

// The main piece normally stands at Y - 52, here 148. When a shadow is allowed and its kind is 0,
// it is lifted by 16 to 132. Kinds 1 to 3 choose one of the round shadows, each a pixel lower than
// the one before, and leave the main piece where it was. The last row shows that the shadow is
// drawn without the main piece too.
TEST_F(SpecialDrawTest, AnOrdinaryAppearanceStandsOnItsShadow) {
  const uint16_t walk = CodedColour(0x1000, 0, 0);
  struct Case {
    uint8_t allow, kind, drawMain;
    TRect main;
    int round;  // -1: none
    int32_t roundY;
  };
  const Case cases[] = {
      {1, 0, 1, Bounds(100, 132, 2, 2), -1, 0},   // lifted to Y - 68
      {0, 0, 1, Bounds(100, 148, 2, 2), -1, 0},   // Y - 52
      {1, 1, 1, Bounds(100, 148, 2, 2), 0, 218},  // over the round shadow at Y + 18
      {1, 2, 1, Bounds(100, 148, 2, 2), 1, 219}, {1, 3, 0, TRect{}, 2, 220},
  };
  for (const Case& c : cases) {
    Canvas pic;
    Draw(pic, 100, 1, 0, 0, c.allow, c.kind, c.drawMain);
    EXPECT_EQ(BoundsOf(pic, walk), c.main) << int(c.allow) << "/" << int(c.kind);
    // The two shadows not chosen are checked as well, so drawing an extra one fails the test.
    for (int k = 0; k < 3; ++k) {
      TRect expect = k == c.round ? Bounds(100, c.roundY, 2, 2) : TRect{};
      EXPECT_EQ(BoundsOf(pic, CodedColour(Base(0x2000, k), 0, 0)), expect) << int(c.kind) << " round " << k;
    }
  }
}

// 41001 is turned into kind 4 by AdjustSpecial, yet action 4 must draw nothing for it. The test
// for actions 1 to 3 therefore has to look at the action given, not at the adjusted kind.
TEST_F(SpecialDrawTest, OnlyActionsOneToThreeDraw) {
  for (int32_t id : {100, 41001}) {
    for (uint8_t action : {0, 4, 7}) {
      Canvas pic;
      Draw(pic, id, action);
      EXPECT_TRUE(IsBlank(pic)) << id << "/" << int(action);
    }
  }
  // A single picture with its own offset, and no shadow even when allowed.
  Canvas pic;
  Draw(pic, 41001, 2);
  // The picture's own offset of (10, 10) is added to the usual place: 100 + 10 and 200 - 52 + 10.
  EXPECT_EQ(BoundsOf(pic, CodedColour(0x2500, 0, 0)), Bounds(110, 158, 2, 2));
  // Only the four pixels of the picture differ from zero on the 400 x 400 canvas, so nothing else
  // was drawn anywhere.
  EXPECT_EQ(PixelsOf(pic, 0).size(), size_t(400 * 400 - 4));
}

// Id 1 is of the mount class. Its main piece stays at Y - 52 although a shadow of kind 0 is
// allowed, which would lift an ordinary figure. With a ShadowDY of 5 the shadow's top is 200 - 68
// + 5 = 137.
TEST_F(SpecialDrawTest, MountedFiguresGetTheMountShadow) {
  const uint16_t shadow = CodedColour(0x2300, 0, 0);
  Canvas pic;
  Draw(pic, 1, 1, 0, 0, 1, 0, 1, 5);
  EXPECT_EQ(BoundsOf(pic, CodedColour(0x2400, 0, 0)), Bounds(100, 148, 2, 2));
  EXPECT_EQ(BoundsOf(pic, shadow), Bounds(96, 137, 2, 2));  // X - 4, Y - 68 + ShadowDY
  // The shadow is drawn as a checkerboard that keeps only pixels with an odd X + Y. Two diagonal
  // pixels of the four remain, and they still span the full 2 x 2 bounds.
  for (const TPoint& p : PixelsOf(pic, shadow)) EXPECT_EQ((p.X + p.Y) % 2, 1);
}

// The fixture holds no set for 42007 itself; the colour belongs to 420071, the id AdjustSpecial
// puts in its place.
TEST_F(SpecialDrawTest, IdsThatDrawAnotherIdsPicture) {
  Canvas pic;
  Draw(pic, 42007, 1);
  EXPECT_EQ(BoundsOf(pic, CodedColour(0x2600, 0, 0)), Bounds(100, 148, 2, 2));
}

// Frame 37 is taken modulo 8 for walking and gives 5, and modulo 20 for the attack of 10001 and
// gives 17. Standing runs at half the pace, so the same 37 gives 2.
TEST_F(SpecialDrawTest, FramesAreReducedByKind) {
  struct Case {
    int32_t id;
    uint8_t action;
    uint16_t base;
    int32_t frame;
  };
  const Case cases[] = {{100, 1, 0x1000, 5}, {100, 2, 0x1200, 2}, {100, 3, 0x1400, 5}, {10001, 3, 0x2700, 17}};
  for (const Case& c : cases) {
    Canvas pic;
    Draw(pic, c.id, c.action, 6, 37, 0);
    EXPECT_EQ(PixelsOf(pic, CodedColour(c.base, 6, c.frame)).size(), 4u) << c.id << "/" << int(c.action);
  }
}

// The frame has to be reduced again for the set that is really used: 13 fits the attack's 20
// frames, but the walking and standing sets have 8, so it becomes 5. DrawSpecialPiece draws at
// exactly the point given, without the lift of 52 that DrawSpecial applies.
TEST_F(SpecialDrawTest, MissingKindsFallBackToWalkingThenStanding) {
  // 10014 and 10021 attack in 20 frames: frame 13 exists for the attack only.
  Canvas walk, stand, none;
  mr->DrawSpecialPiece(50, 60, nullptr, 10014, 3, 2, 13, walk, 0, 0);
  EXPECT_EQ(BoundsOf(walk, CodedColour(0x2800, 2, 5)), Bounds(50, 60, 2, 2));
  mr->DrawSpecialPiece(50, 60, nullptr, 10021, 3, 2, 13, stand, 0, 0);
  EXPECT_EQ(BoundsOf(stand, CodedColour(0x2900, 2, 5)), Bounds(50, 60, 2, 2));
  // With no set for the attack, walking or standing, the call draws nothing and does not fail.
  mr->DrawSpecialPiece(50, 60, nullptr, 10002, 3, 2, 1, none, 0, 0);
  EXPECT_TRUE(IsBlank(none));
}

// At full size 10700 is drawn one direction back, wrapping from 0 to 7. At three-quarter size the
// direction is used as given.
TEST_F(SpecialDrawTest, TurnedSetsAtFullSizeOnly) {
  const std::tuple<int32_t, bool, int32_t> cases[] = {{3, false, 2}, {0, false, 7}, {3, true, 3}, {0, true, 0}};
  for (const auto& [dir, small, drawn] : cases) {
    Canvas pic;
    Draw(pic, 10700, 1, dir, 0, 0, 0, 1, 0, small);
    EXPECT_FALSE(PixelsOf(pic, CodedColour(0x2A00, drawn, 0)).empty()) << dir << (small ? " small" : "");
  }
}

// The 39 pixels are three quarters of the full-size 52, while the lift for a shadow stays 16: 200
// - 4 - 39 = 157 without it and 141 with it.
TEST_F(SpecialDrawTest, ThreeQuarterSizePlacements) {
  const uint16_t walk = CodedColour(0x1000, 0, 0);
  // The main position, then 39 pixels up inside the piece; a 2 x 2 frame keeps one pixel.
  const std::tuple<uint8_t, uint8_t, TPoint> cases[] = {
      {1, 0, TPoint{100, 141}},  // Y0 - 20 - 39
      {0, 0, TPoint{100, 157}},  // Y0 - 4 - 39
      {1, 1, TPoint{100, 157}},
  };
  for (const auto& [allow, kind, where] : cases) {
    Canvas pic;
    Draw(pic, 100, 1, 0, 0, allow, kind, 1, 0, true);
    EXPECT_EQ(PixelsOf(pic, walk), std::vector<TPoint>{where}) << int(allow) << "/" << int(kind);
  }
  // The round shadow stays full size, 20 pixels under the main position.
  Canvas round;
  // The main position is 200 - 4 = 196, so the shadow lies at 216. Its bounds are still 2 x 2,
  // where a shrunken piece would have left one pixel.
  Draw(round, 100, 1, 0, 0, 1, 1, 1, 0, true);
  EXPECT_EQ(BoundsOf(round, CodedColour(0x2000, 0, 0)), Bounds(100, 216, 2, 2));
}

// The mount piece covers columns 81 and 82 and the main piece 100 and 101, so neither hides the
// other and both can be checked on one canvas.
TEST_F(SpecialDrawTest, TheGreatMountIsDrawnInPieces) {
  Canvas pic;
  Draw(pic, 20484, 1, 2, 0, 1, 0, 1);
  // Direction 2 takes piece 65008 at (X - 19, Y0 - 51), lifted 15 more as every mount piece is.
  EXPECT_EQ(BoundsOf(pic, CodedColour(Base(0x2C00, 2), 0, 0)), Bounds(81, 134, 2, 2));
  for (const TPoint& p : PixelsOf(pic, CodedColour(Base(0x2C00, 2), 0, 0))) EXPECT_EQ((p.X + p.Y) % 2, 1);
  EXPECT_EQ(BoundsOf(pic, CodedColour(0x2B00, 2, 0)), Bounds(100, 128, 2, 2));  // main: Y - 52 - 20
}

// Position and frame are shared by both sets: the top is 200 - 52 + 25 = 173, and frame 4 at the
// standing pace is 2.
TEST_F(SpecialDrawTest, ShadowSetsAndCompanionPiecesUnderTheMainPiece) {
  Canvas shadow;
  Draw(shadow, 20502, 2, 1, 4, 1, 0, 0);  // kind 6 at the main position Y - 52 + 25
  EXPECT_EQ(BoundsOf(shadow, CodedColour(0x3100, 1, 2)), Bounds(100, 173, 2, 2));
  Canvas both;
  Draw(both, 20502, 2, 1, 4, 1, 0, 1);
  // The main piece covers the same four pixels as its shadow set, so finding its colour there
  // whole shows that it is drawn last.
  EXPECT_EQ(BoundsOf(both, CodedColour(0x3000, 1, 2)), Bounds(100, 173, 2, 2));

  Canvas companion;
  // 41379 brings in 41378 even when the main piece is switched off. The companion ignores the
  // given direction 5 and frame 3 and shows its first picture, at 200 - 68.
  Draw(companion, 41379, 2, 5, 3, 1, 0, 0);
  EXPECT_EQ(BoundsOf(companion, CodedColour(0x3300, 0, 0)), Bounds(100, 132, 2, 2));
}

// The expected pixels have an odd X + Y, such as 100 + 141 = 241. Moving the anchor by one pixel
// would put them on the other half of the checkerboard.
TEST_F(SpecialDrawTest, HalfTransparentThreeQuarterSize) {
  Canvas pic;
  mr->DrawSpecialSmallChecker(100, 200, nullptr, 100, 1, 0, 0, pic, 0, 1, 1);
  EXPECT_EQ(PixelsOf(pic, CodedColour(0x1000, 0, 0)), std::vector<TPoint>{At(100, 141)});
  Canvas mounted;
  mr->DrawSpecialSmallChecker(100, 200, nullptr, 10014, 1, 0, 0, mounted, 0, 1, 1);
  EXPECT_EQ(PixelsOf(mounted, CodedColour(0x2300, 0, 0)), std::vector<TPoint>{At(96, 141)});
  EXPECT_EQ(PixelsOf(mounted, CodedColour(0x2800, 0, 0)), std::vector<TPoint>{At(100, 149)});
  Canvas none;
  mr->DrawSpecialSmallChecker(100, 200, nullptr, 100, 4, 0, 0, none, 0, 1, 1);
  EXPECT_TRUE(IsBlank(none));
}

// The full-size figure rises by its shift of 110, to 200 - 52 - 110 = 38. The small one has no
// shift and stays at 200 - 4 - 39 = 157.
TEST_F(SpecialDrawTest, AnchorShiftsDifferBySize) {
  Canvas full, small;
  Draw(full, 10549, 1, 0, 0, 0);
  EXPECT_EQ(BoundsOf(full, CodedColour(0x3500, 0, 0)), Bounds(100, 38, 2, 2));
  Draw(small, 10549, 1, 0, 0, 0, 0, 1, 0, true);
  EXPECT_EQ(PixelsOf(small, CodedColour(0x3500, 0, 0)), std::vector<TPoint>{At(100, 157)});
}

// An empty rectangle means no clipping. A clip starting at column 101 cuts the left column of the
// piece and leaves a width of 1.
TEST_F(SpecialDrawTest, OnASurface) {
  Canvas surface;
  mr->DrawSpecialOnSurface(100, 200, nullptr, 10572, 1, 0, 0, surface, TRect{}, 0);
  EXPECT_EQ(BoundsOf(surface, CodedColour(0x3400, 0, 0)), Bounds(100, 169, 2, 2));  // Y - 52 + 21
  Canvas clipped;
  mr->DrawSpecialOnSurface(100, 200, nullptr, 10572, 1, 0, 0, clipped, TRect{101, 0, 400, 400}, 0);
  EXPECT_EQ(BoundsOf(clipped, CodedColour(0x3400, 0, 0)), Bounds(101, 169, 1, 2));
  Canvas companion;
  mr->DrawSpecialOnSurface(100, 200, nullptr, 41379, 2, 0, 0, companion, TRect{}, 0);
  EXPECT_EQ(BoundsOf(companion, CodedColour(0x3200, 0, 0)), Bounds(100, 148, 2, 2));
  EXPECT_TRUE(PixelsOf(companion, CodedColour(0x3300, 0, 0)).empty());  // drawn first, then covered
}

// A figure shown in place of a talk window's portrait stands facing the
// player: its standing set, direction 5, first frame.
TEST_F(SpecialDrawTest, AWindowsFigureStandsFacingThePlayer) {
  Canvas surface;
  // The canvas draws through two globals, which are pointed at this test's role and surface and
  // put back straight after the call. Otherwise they would still point at objects that end with
  // the test.
  Tmainrole* const savedRole = MainRole;
  Tvr_PlainPic* const savedSurface = BackSurface;
  MainRole = mr.get();
  BackSurface = &surface;
  Tvr_WidgetCanvas canvas;
  canvas.DrawSpecialFigure(100, 200, TRect{}, 100);
  MainRole = savedRole;
  BackSurface = savedSurface;
  EXPECT_FALSE(PixelsOf(surface, CodedColour(0x1200, 5, 0)).empty()) << "the standing set";
  // The eight walking frames are checked one by one, so picking the wrong set fails whichever
  // frame it shows.
  for (int frame = 0; frame < 8; ++frame)
    EXPECT_TRUE(PixelsOf(surface, CodedColour(0x1000, 5, frame)).empty()) << "no walking frame " << frame;
}

}  // namespace

// Drawing a figure: placement, normalised actions and directions, layer
// order, looks, shadows, three-quarter size, remap, hit test and surfaces.
#include <gtest/gtest.h>

#include "resources/mainrole_remap.h"
#include "role_fixture.h"
#include "ui/menu_handler.h"

namespace {

using spritetest::Canvas;
using spritetest::RoleTest;
using vdtest::CodedColour;
using vdtest::CodedSet;

using Looks = std::array<uint16_t, 3>;
// A first look of 0 makes DrawRole wear the default look, so a figure without looks needs
// kNoLookId in the first slot.
constexpr Looks kNoLooks = {kNoLookId, 0, 0};

class DrawRoleTest : public RoleTest {
 protected:
  // The looks come in by value because DrawRole writes to the array it is given. Each call gets
  // its own copy and kNoLooks stays as it is.
  void Draw(Tvr_PlainPic& pic, uint32_t code, uint8_t action, int32_t dir, int32_t frame, Looks looks = kNoLooks,
            uint8_t drawLooks = 0, uint8_t shadow = 0, uint8_t shadowKind = 0, uint8_t shadowDY = 0,
            uint8_t remap = 0) {
    // The fixed 0 after remap is the SkipBody argument, so the body is drawn in every test that
    // goes through this helper.
    mr->DrawRole(100, 200, &owner, code, action, dir, frame, looks, pic, remap, 0, shadow, drawLooks, shadowKind,
                 shadowDY);
  }
  int owner = 0;
};

TEST_F(DrawRoleTest, BodyFramesSitOnTheAnchorWithEachFiguresHeight) {
  // Each pair is a figure code and the number of pixels that figure is moved down from the common
  // height.
  const std::pair<uint32_t, int32_t> codes[] = {{1, 0}, {3, 6}, {4, 9}, {7, 0}, {129, 9}, {130, 10}};
  role.Add("role\\boy01.mrg", "role\\m10000.cp1", CodedSet(2, 2, 2, 0x1000, -5, -10))
      .Add("role\\boy03.mrg", "role\\m30000.cp1", CodedSet(2, 2, 2, 0x1300, -5, -10))
      .Add("role\\boy04.mrg", "role\\m40000.cp1", CodedSet(2, 2, 2, 0x1400, -5, -10))
      .Add("role\\boy07.mrg", "role\\m70000.cp1", CodedSet(2, 2, 2, 0x1700, -5, -10))
      .Add("role\\girl02.mrg", "role\\g20000.cp1", CodedSet(2, 2, 2, 0x2200, -5, -10))
      .Add("role\\girl03.mrg", "role\\g30000.cp1", CodedSet(2, 2, 2, 0x2300, -5, -10));
  // Same order as codes. Every archive has its own base colour, so a figure drawn from the wrong
  // archive finds no matching pixels.
  const uint16_t bases[] = {0x1000, 0x1300, 0x1400, 0x1700, 0x2200, 0x2300};
  Create();
  for (size_t i = 0; i < std::size(codes); ++i) {
    Canvas pic;
    Draw(pic, codes[i].first, 1, 3, 1);
    // Bounds takes left, top, width and height. The frame offset (-5, -10) gives left 100 - 5 =
    // 95. Figure 3 with its height of 6 has its top at 200 + 6 - 56 - 10 = 140.
    EXPECT_EQ(BoundsOf(pic, CodedColour(bases[i], 3, 1)), Bounds(95, 200 + codes[i].second - 56 - 10, 2, 2))
        << codes[i].first;
  }
}

TEST_F(DrawRoleTest, DirectionsOutsideTheEightAndMissingFrames) {
  role.Add("role\\boy01.mrg", "role\\m10000.cp1", CodedSet(2, 2, 2, 0x1000));
  Create();
  Canvas pic;
  Draw(pic, 1, 1, 9, 0);
  // Direction 9 is drawn as direction 4; it does not wrap round to 1.
  EXPECT_FALSE(PixelsOf(pic, CodedColour(0x1000, 4, 0)).empty());
  // The set has two frames for each direction, so only 0 and 1 exist. Any other number draws
  // nothing instead of falling back to a neighbouring frame.
  for (int32_t frame : {2, 15, -1}) {
    Canvas none;
    Draw(none, 1, 1, 0, frame);
    EXPECT_TRUE(IsBlank(none)) << frame;
  }
}

// An action may be drawn with the set of another one: figure 3 doing action 6 uses its cp4 set,
// while figure 2 has a cp6 set for the same action. Each archive here holds just the expected set,
// so choosing another action number leaves the canvas without the colour.
TEST_F(DrawRoleTest, ActionsAreDrawnWithTheSetsTheFigureHas) {
  struct Case {
    uint32_t code;
    uint8_t action;
    const char* archive;
    const char* entry;  // the set that must be drawn
  };
  const Case cases[] = {
      {3, 6, "role\\boy03.mrg", "role\\m30000.cp4"},    {7, 3, "role\\boy07.mrg", "role\\m70000.cp2"},
      {21, 3, "role\\boy11.mrg", "role\\b20000.cp4"},   {1, 3, "role\\boy01.mrg", "role\\m10000.cp3"},
      {128, 5, "role\\girl.mrg", "role\\g10000.cp5"},   {146, 2, "role\\girl09.mrg", "role\\f10000.cp4"},
      {6, 5, "role\\boy06.mrg", "role\\m60000.cp4"},    {2, 6, "role\\boy02.mrg", "role\\m20000.cp6"},
      {133, 3, "role\\girl06.mrg", "role\\g60000.cp2"},
  };
  for (size_t i = 0; i < std::size(cases); ++i)
    role.Add(cases[i].archive, cases[i].entry, CodedSet(1, 2, 2, static_cast<uint16_t>(0x1000 * (i + 1))));
  Create();
  for (size_t i = 0; i < std::size(cases); ++i) {
    Canvas pic;
    Draw(pic, cases[i].code, cases[i].action, 0, 0);
    EXPECT_FALSE(PixelsOf(pic, CodedColour(static_cast<uint16_t>(0x1000 * (i + 1)), 0, 0)).empty()) << cases[i].entry;
  }
}

class FigureLooksTest : public DrawRoleTest {
 protected:
  // The look sets have base colour 0 and take their visible colours from the palette records,
  // 0x4000 for MA01 and 0x8000 for MB01. The last two digits of a look name choose the colour
  // variant. Both looks cover the same 2 x 2 pixels in the middle of a 6 x 6 body, so the one
  // drawn last hides the other and the body still shows around them.
  FigureLooksTest() {
    AddLookItem(500, "", "MA0100");
    AddLookItem(501, "", "MB0100");
    for (const char* code : {"1", "4"}) {
      std::string n = code;
      std::string archive = "role\\boy0" + n + ".mrg";
      role.Add(archive, "role\\m" + n + "0000.cp1", CodedSet(1, 6, 6, 0x1000, -3, -3))
          .Add(archive, "role\\m" + n + "MA01.cp1", CodedSet(1, 2, 2, 0, -1, -1))
          .Add(archive, "role\\m" + n + "MB01.cp1", CodedSet(1, 2, 2, 0, -1, -1));
      role.AddPalette("role\\boy01.pal", vdtest::CodedPaletteRecord("M" + n + "MA01", 0x4000))
          .AddPalette("role\\boy01.pal", vdtest::CodedPaletteRecord("M" + n + "MB01", 0x8000));
    }
  }
};

TEST_F(FigureLooksTest, LayerOrderOfTheLooks) {
  Create();
  const uint16_t ma = CodedColour(0x4000, 0, 0), mb = CodedColour(0x8000, 0, 0), body = CodedColour(0x1000, 0, 0);
  // Figure 4 wears its second look under the first; figure 1 the other way round.
  for (auto [code, top] : {std::pair<uint32_t, uint16_t>{4, ma}, {1, mb}}) {
    Canvas pic;
    Draw(pic, code, 1, 0, 0, Looks{500, 501, 0}, 1);
    // Figure 4 stands 9 pixels lower, so y is 153 for it and 144 for figure 1. The pixel at (99, y
    // - 1) lies under both looks, while (97, y - 3) is the body's corner, which no look reaches.
    int32_t y = 200 - 56 + (code == 4 ? 9 : 0);
    EXPECT_EQ(pic.PixelAt(99, y - 1), top) << code;
    EXPECT_EQ(pic.PixelAt(97, y - 3), body) << code;
  }
  // The order lists layers from the bottom up, with 0 for the body, 1 for the first look and 2 for
  // the second. For figure 4, 2 comes before 1, which leaves the first look on top.
  std::array<int32_t, 4> order;
  LayerOrder(4, 0, order);
  EXPECT_EQ(order, (std::array<int32_t, 4>{0, 2, 1, 3}));
  LayerOrder(1, 0, order);
  EXPECT_EQ(order, (std::array<int32_t, 4>{0, 1, 2, 3}));
}

TEST_F(FigureLooksTest, AnEmptyFirstLookWearsTheDefaultAndTheCallerSeesIt) {
  Create();
  const uint16_t defaultColour = CodedColour(0x4000 + 256, 0, 0);  // MA0101: colour variant 1
  Looks looks{0, 0, 0};
  Canvas pic;
  mr->DrawRole(100, 200, nullptr, 1, 1, 0, 0, looks, pic, 0, 0, 0, 1, 0, 0);
  // The replacement is written back into the caller's array, so a second draw with the same array
  // would already hold the default look's id.
  EXPECT_EQ(looks[0], kDefaultLookId);
  EXPECT_EQ(PixelsOf(pic, defaultColour).size(), 4u);
  EXPECT_TRUE(PixelsOf(pic, CodedColour(0x8000, 0, 0)).empty());

  looks = {kNoLookId, 501, 0};
  Canvas other;
  mr->DrawRole(100, 200, nullptr, 1, 1, 0, 0, looks, other, 0, 0, 0, 1, 0, 0);
  // kNoLookId is written back as 0, and 0 means the default look on the next draw. The array has
  // to be filled again before it is reused, as is done below.
  EXPECT_EQ(looks[0], 0);
  EXPECT_TRUE(PixelsOf(other, defaultColour).empty());
  EXPECT_EQ(PixelsOf(other, CodedColour(0x8000, 0, 0)).size(), 4u);

  // Without DrawLooks only the body is drawn; with SkipBody only the looks.
  Canvas bodyOnly, looksOnly;
  looks = {500, 501, 0};
  mr->DrawRole(100, 200, nullptr, 1, 1, 0, 0, looks, bodyOnly, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(PixelsOf(bodyOnly, CodedColour(0x1000, 0, 0)).size(), 36u);
  mr->DrawRole(100, 200, nullptr, 1, 1, 0, 0, looks, looksOnly, 0, 1, 0, 1, 0, 0);
  EXPECT_TRUE(PixelsOf(looksOnly, CodedColour(0x1000, 0, 0)).empty());
  // Both looks are drawn, but on figure 1 the second covers the first completely, so its four
  // pixels are what remains.
  EXPECT_EQ(PixelsOf(looksOnly, CodedColour(0x8000, 0, 0)).size(), 4u);
}

class ShadowTest : public DrawRoleTest {
 protected:
  // The shadow set and the three round shadows have different base colours, so the colour found
  // tells which picture a shadow kind used.
  ShadowTest() {
    role.Add("role\\boy01.mrg", "role\\m10000.cp1", CodedSet(1, 4, 4, 0x1000, -2, -20))
        .Add("role\\boy01.mrg", "role\\b10s.cp1", CodedSet(1, 4, 4, 0x2000, -2, -4));
    for (uint16_t k = 0; k < 3; ++k)
      role.Add("role\\NPC.mrg", "role\\" + std::to_string(66002 + k) + ".cp",
               CodedSet(1, 2, 2, static_cast<uint16_t>(0x3000 + 0x100 * k)));
  }
  static constexpr uint16_t kShadowSet = 0x2000 + 1;  // CodedColour(0x2000, 0, 0)
  static uint16_t Round(int k) { return CodedColour(static_cast<uint16_t>(0x3000 + 0x100 * k), 0, 0); }

  struct Case {
    uint8_t kind, dy;
    uint16_t colour;
    TRect where;
    bool checker;
  };
  // Draws with SkipBody and the shadow on but without looks, so that the shadow is the only thing
  // on the canvas.
  void Check(const Case& c, bool small) {
    Canvas pic;
    Looks looks = kNoLooks;
    if (small)
      mr->DrawRoleSmall(100, 200, nullptr, 1, 1, 0, 0, looks, pic, 0, 1, 1, 0, c.kind, c.dy);
    else
      mr->DrawRole(100, 200, nullptr, 1, 1, 0, 0, looks, pic, 0, 1, 1, 0, c.kind, c.dy);
    EXPECT_EQ(BoundsOf(pic, c.colour), c.where) << int(c.kind) << (small ? " small" : "");
    if (c.checker) {
      // The checkerboard keeps the pixels whose x + y is odd. These still touch all four sides of
      // the shadows used here, so the expected bounds are those of the full frame.
      for (const TPoint& p : PixelsOf(pic, c.colour)) EXPECT_EQ((p.X + p.Y) % 2, 1) << int(c.kind);
    }
    // Black and shadow pixels together must fill the canvas; a pixel of any third colour makes the
    // sum fall short.
    std::vector<TPoint> all = PixelsOf(pic, 0);
    EXPECT_EQ(all.size() + PixelsOf(pic, c.colour).size(), size_t(400 * 400)) << "only the shadow is drawn";
  }
};

TEST_F(ShadowTest, ShadowKindsAtFullSize) {
  // The body frame's top is 144 - 20 = 124, and kinds 1 to 3 lie 15 below it at 139. Kind 4
  // ignores that frame and lies 5 above the anchor, at 195. Kind 5 is the shadow set moved down by
  // its dy: 144 - 4 + 7 = 147.
  Create();
  // Anchor (100, 200): frames sit at Y' = 144; the body frame's dy is -20.
  const Case cases[] = {
      {0, 0, kShadowSet, Bounds(98, 140, 4, 4), true},  // the shadow set as a checkerboard
      {1, 0, Round(0), Bounds(100, 139, 2, 2), false},  // round shadows below the body frame's top
      {2, 0, Round(1), Bounds(100, 139, 2, 2), false}, {3, 0, Round(2), Bounds(100, 139, 2, 2), false},
      {4, 0, Round(0), Bounds(100, 195, 2, 2), false}, {5, 7, kShadowSet, Bounds(98, 147, 4, 4), true},
  };
  for (const Case& c : cases) Check(c, false);
  Canvas none;
  Looks looks = kNoLooks;
  // Two ways to get no shadow: kind 6 has no picture at this size, and kind 0 is not drawn while
  // the shadow argument is 0.
  mr->DrawRole(100, 200, nullptr, 1, 1, 0, 0, looks, none, 0, 1, 1, 0, 6, 0);
  mr->DrawRole(100, 200, nullptr, 1, 1, 0, 0, looks, none, 0, 1, 0, 0, 0, 0);
  EXPECT_TRUE(IsBlank(none));
}

TEST_F(ShadowTest, ShadowKindsAtThreeQuarterSize) {
  // The kinds are numbered differently at this size: the shadow set moved by dy is kind 4 here
  // (158 - 3 + 5 = 160) but kind 5 at full size, and kind 5 here draws nothing.
  Create();
  // Y' = 158; offsets scale by 3/4 truncating towards zero: dx -2 gives -1, dy -4 gives -3, dy -20 gives -15.
  const Case cases[] = {
      {0, 0, kShadowSet, Bounds(99, 155, 3, 3), true},
      {1, 0, Round(0), Bounds(100, 143, 2, 2), true},  // full size, half-transparent
      {2, 0, Round(1), Bounds(100, 153, 2, 2), false},
      {4, 5, kShadowSet, Bounds(99, 160, 3, 3), true},
  };
  for (const Case& c : cases) Check(c, true);
  Canvas none;
  Looks looks = kNoLooks;
  mr->DrawRoleSmall(100, 200, nullptr, 1, 1, 0, 0, looks, none, 0, 1, 1, 0, 5, 0);
  EXPECT_TRUE(IsBlank(none));

  Canvas body;
  mr->DrawRoleSmall(100, 200, nullptr, 1, 1, 0, 0, looks, body, 0, 0, 0, 0, 0, 0);
  // The 4 x 4 body shrinks to 3 x 3, with its top at 158 - 15 = 143.
  EXPECT_EQ(BoundsOf(body, CodedColour(0x1000, 0, 0)), Bounds(99, 143, 3, 3));
}

TEST_F(DrawRoleTest, RemapRecoloursEveryLayer) {
  role.Add("role\\boy01.mrg", "role\\m10000.cp1", CodedSet(1, 2, 2, 0x7000));
  Create();
  Canvas pic;
  Draw(pic, 1, 1, 0, 0, kNoLooks, 0, 0, 0, 0, 1);
  // The original 16-bit colour is the index into the remap table, so the expected value is read
  // from the table itself.
  EXPECT_EQ(PixelsOf(pic, RemapTable(1)[CodedColour(0x7000, 0, 0)]).size(), 4u);
}

TEST_F(DrawRoleTest, SpecialCodesAndCodesWithoutSets) {
  role.Add("role\\NPC.mrg", "role\\10571s.cp", CodedSet(1, 2, 2, 0x5000, 0, 0))
      .Add("role\\boy01.mrg", "role\\m10000.cp1", CodedSet(1, 2, 2, 0x1000));
  Create();
  Canvas pic;
  Draw(pic, 250, 7, 0, 0);  // appearance 10571 standing; a mounted figure stays at Y - 52
  EXPECT_EQ(BoundsOf(pic, CodedColour(0x5000, 0, 0)), Bounds(100, 148, 2, 2));
  // Special codes translate to an appearance number; an ordinary code such as 1 comes back
  // unchanged.
  EXPECT_EQ(SpecialFigureId(11), 10598u);
  EXPECT_EQ(SpecialFigureId(145), 10613u);
  EXPECT_EQ(SpecialFigureId(1), 1u);
  // Figure 1 has a body set here, so falling back to it for one of these codes would leave pixels
  // on the canvas.
  for (uint32_t code : {19u, 26u, 10u, 136u, 0u}) {
    Canvas none;
    Draw(none, code, 1, 0, 0);
    EXPECT_TRUE(IsBlank(none)) << code;
  }
}

TEST_F(DrawRoleTest, TheMouseOverAVisiblePixelPicksTheFigure) {
  role.Add("role\\boy01.mrg", "role\\m10000.cp1", CodedSet(1, 2, 2, 0x1000));
  Create();
  Tvr_MenuHandler handler;
  MenuHandler = &handler;
  Canvas pic;
  RoleHitX = 50, RoleHitY = 50;
  Draw(pic, 1, 1, 0, 0);
  EXPECT_EQ(handler.FHoverObject, nullptr);
  // The frame covers (100, 144) to (101, 145), so this is its last pixel.
  RoleHitX = 101, RoleHitY = 145;
  Draw(pic, 1, 1, 0, 0);
  EXPECT_EQ(handler.FHoverObject, &owner);
  // The hit position and MenuHandler are globals that outlive the test. The handler is a local, so
  // the pointer must be cleared before it goes out of scope.
  RoleHitX = RoleHitY = 0;
  MenuHandler = nullptr;
}

TEST_F(DrawRoleTest, OnASurfaceOnlyThePartInsideTheClipIsCopied) {
  std::vector<vdtest::SpriteFrame> frames;
  for (int d = 0; d < 8; ++d) {
    vdtest::SpriteFrame f = vdtest::SolidFrame(6, 6, 1);
    f.pixels[0] = 0;  // a transparent corner
    frames.push_back(f);
  }
  role.Add("role\\boy01.mrg", "role\\m10000.cp1", vdtest::SpriteSetEntry(frames, vdtest::CodedPalette(0x6000)));
  Create();
  // Palette index 1 of the 0x6000 palette gives 0x6001. The background is not black, so a
  // transparent pixel copied as 0 would be noticed.
  const uint16_t colour = 0x6001, background = 0x0101;
  Looks looks = kNoLooks;
  for (bool clipped : {false, true}) {
    Canvas surface(50, 50);
    std::fill_n(surface.Pixels, 2500, background);
    // The frame lands at (20, 4) .. (25, 9).
    TRect clip = clipped ? TRect{22, 0, 40, 7} : TRect{};
    // An empty clip rectangle means the whole surface. With the clip, columns 22 to 25 and rows 4
    // to 6 remain, 4 x 3 = 12 pixels, and the transparent corner is outside. Without it, 36 - 1 =
    // 35 are copied.
    mr->DrawRoleOnSurface(20, 60, nullptr, 1, 1, 0, 0, looks, surface, clip, 0, 0);
    EXPECT_EQ(surface.PixelAt(20, 4), background);
    EXPECT_EQ(BoundsOf(surface, colour), clipped ? Bounds(22, 4, 4, 3) : Bounds(20, 4, 6, 6));
    EXPECT_EQ(PixelsOf(surface, colour).size(), clipped ? 12u : 35u);
  }
}

}  // namespace

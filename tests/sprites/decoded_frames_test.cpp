// Figures drawn from their decoded runs against the same figures decoded into
// the scratch decoder at every draw: every shadow kind, remap kind,
// checkerboard value, size, placement (clipped at every edge, both parities)
// and the mouse hit must come out pixel for pixel the same.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "resources/mainrole_remap.h"
#include "role_fixture.h"

namespace {

using spritetest::Canvas;
using spritetest::RoleTest;
using vdtest::ScatteredSet;

using Looks = std::array<uint16_t, 3>;

constexpr int32_t kW = 72, kH = 96;

// Remap kinds: every table and checkerboard kind, and numbers past the tables.
std::vector<uint8_t> RemapKinds() {
  std::vector<uint8_t> kinds;
  for (int r = 0; r <= 45; ++r) kinds.push_back(static_cast<uint8_t>(r));
  for (int r : {99, 200, 255}) kinds.push_back(static_cast<uint8_t>(r));
  return kinds;
}

// Anchors that put the figure inside, across each edge, and one pixel over
// (the other checkerboard phase).
const TPoint kAnchors[] = {{36, 80}, {37, 80}, {36, 81}, {2, 60}, {70, 70}, {36, 30}, {30, 150}, {-40, 80}};

class DecodedFramesTest : public RoleTest {
 protected:
  DecodedFramesTest() {
    // Look 500 (male model MA01, colour 02) on figures 1 and 4; figure 4 wears it under look 501.
    AddLookItem(500, "", "MA0102");
    AddLookItem(501, "", "MB0105");
    for (const char* code : {"1", "4"}) {
      const std::string n = code, archive = "role\\boy0" + n + ".mrg";
      role.Add(archive, "role\\m" + n + "0000.cp1", ScatteredSet(2, 13, 17, 10 + n[0], -6, -16))
          .Add(archive, "role\\b" + n + "0s.cp1", ScatteredSet(2, 11, 6, 20 + n[0], -5, -3))
          .Add(archive, "role\\m" + n + "MA01.cp1", ScatteredSet(2, 9, 12, 30 + n[0], -4, -20))
          .Add(archive, "role\\m" + n + "MB01.cp1", ScatteredSet(2, 7, 9, 40 + n[0], -2, -14))
          .AddPalette("role\\boy01.pal", vdtest::ScatteredPaletteRecord("M" + n + "MA01", 50))
          .AddPalette("role\\boy01.pal", vdtest::ScatteredPaletteRecord("M" + n + "MB01", 60));
    }
    for (int k = 0; k < 3; ++k)
      role.Add("role\\NPC.mrg", "role\\" + std::to_string(66002 + k) + ".cp",
               ScatteredSet(1, 10, 5, static_cast<uint32_t>(70 + k), -5, -2));
    // A standing special appearance (figure code 250).
    role.Add("role\\NPC.mrg", "role\\10571s.cp", ScatteredSet(2, 15, 19, 80, -7, -18));
    SetPictureHitReceiver([this](void* Owner) { hit = Owner; });
  }
  ~DecodedFramesTest() override { BindPictureHover(); }

  // Draws with the decoded frames on or off into a canvas of a fixed pattern;
  // hits receives whether the owner was hit at each of hitPoints.
  template <class DrawFn>
  std::vector<uint16_t> Drawn(bool decoded, DrawFn draw, const std::vector<TPoint>& hitPoints = {},
                              std::vector<bool>* hits = nullptr) {
    mr->SetDecodedFrames(decoded);
    Canvas pic(kW, kH);
    for (int32_t i = 0; i < kW * kH; ++i) pic.Pixels[i] = static_cast<uint16_t>(i * 2654435761u >> 13);
    draw(pic);
    for (const TPoint& p : hitPoints) {
      hit = nullptr;
      RoleHitX = p.X;
      RoleHitY = p.Y;
      draw(scratch);
      if (hits) hits->push_back(hit == &owner);
    }
    RoleHitX = RoleHitY = -1000;
    return std::vector<uint16_t>(pic.Pixels, pic.Pixels + kW * kH);
  }

  template <class DrawFn>
  void ExpectSame(DrawFn draw, const std::string& what, const std::vector<TPoint>& hitPoints = {}) {
    std::vector<bool> decodedHits, directHits;
    const std::vector<uint16_t> decoded = Drawn(true, draw, hitPoints, &decodedHits);
    const std::vector<uint16_t> direct = Drawn(false, draw, hitPoints, &directHits);
    ASSERT_EQ(decoded, direct) << what;
    ASSERT_EQ(decodedHits, directHits) << what;
    const std::vector<uint16_t> untouched = Drawn(false, [](Tvr_PlainPic&) {});
    for (size_t i = 0; i < decoded.size(); ++i) changed += decoded[i] != untouched[i] ? 1 : 0;
    for (bool h : decodedHits) hitCount += h ? 1 : 0;
  }

  int owner = 0;
  void* hit = nullptr;
  Canvas scratch{kW, kH};
  // Pixels the compared drawings changed and hits they made, so that a case
  // that draws nothing at all does not pass unnoticed.
  int64_t changed = 0;
  int64_t hitCount = 0;
};

TEST_F(DecodedFramesTest, EveryShadowKindAndRemapAtBothSizes) {
  Create();
  for (bool small : {false, true})
    for (uint8_t kind = 0; kind <= 6; ++kind)
      for (uint8_t remap : RemapKinds())
        for (const TPoint& at : kAnchors)
          for (uint32_t code : {1u, 4u}) {
            auto draw = [&](Tvr_PlainPic& pic) {
              Looks looks{500, 501, 0};
              if (small)
                mr->DrawRoleSmall(at.X, at.Y, &owner, code, 1, 3, 1, looks, pic, remap, 0, 1, 1, kind, 5);
              else
                mr->DrawRole(at.X, at.Y, &owner, code, 1, 3, 1, looks, pic, remap, 0, 1, 1, kind, 5);
            };
            ExpectSame(draw, (small ? "small " : "full ") + std::to_string(code) + " kind " + std::to_string(kind) +
                                 " remap " + std::to_string(remap) + " at " + std::to_string(at.X) + "," +
                                 std::to_string(at.Y));
          }
  EXPECT_GT(changed, 200000);
}

TEST_F(DecodedFramesTest, SpecialPiecesWithEveryCheckerValue) {
  Create();
  for (bool small : {false, true})
    for (uint8_t checker : {0, 1, 2, 7})
      for (uint8_t remap : RemapKinds())
        for (const TPoint& at : kAnchors) {
          auto draw = [&](Tvr_PlainPic& pic) {
            if (small)
              mr->DrawSpecialPieceSmall(at.X, at.Y, &owner, 10571, 2, 5, 1, pic, remap, checker);
            else
              mr->DrawSpecialPiece(at.X, at.Y, &owner, 10571, 2, 5, 1, pic, remap, checker);
          };
          ExpectSame(draw, (small ? "small" : "full") + std::string(" checker ") + std::to_string(checker) + " remap " +
                               std::to_string(remap) + " at " + std::to_string(at.X) + "," + std::to_string(at.Y));
        }
  EXPECT_GT(changed, 50000);
  // Whole appearances, with their shadows.
  for (bool small : {false, true})
    for (uint8_t remap : {0, 10, 15, 35})
      for (uint8_t kind = 0; kind <= 4; ++kind) {
        auto draw = [&](Tvr_PlainPic& pic) {
          Looks looks{0, 0, 0};
          if (small)
            mr->DrawRoleSmall(36, 80, &owner, 250, 2, 1, 3, looks, pic, remap, 0, 1, 0, kind, 0);
          else
            mr->DrawRole(36, 80, &owner, 250, 2, 1, 3, looks, pic, remap, 0, 1, 0, kind, 0);
          mr->DrawSpecialSmallChecker(30, 70, &owner, 10571, 2, 1, 3, pic, remap, 1, 1);
        };
        ExpectSame(draw, std::string(small ? "small" : "full") + " remap " + std::to_string(remap));
      }
}

TEST_F(DecodedFramesTest, TheMouseHitsTheSamePixels) {
  Create();
  // Every pixel of the figure's neighbourhood, at both checkerboard phases.
  std::vector<TPoint> points;
  for (int32_t y = 2; y < 40; ++y)
    for (int32_t x = 24; x < 48; ++x) points.push_back({x, y});
  for (bool small : {false, true})
    for (uint8_t kind : {0, 5})
      for (uint8_t remap : {0, 10, 29, 35})
        for (const TPoint& at : {TPoint{36, 80}, TPoint{37, 80}}) {
          auto draw = [&](Tvr_PlainPic& pic) {
            Looks looks{500, 0, 0};
            if (small)
              mr->DrawRoleSmall(at.X, at.Y, &owner, 1, 1, 2, 0, looks, pic, remap, 0, 1, 1, kind, 2);
            else
              mr->DrawRole(at.X, at.Y, &owner, 1, 1, 2, 0, looks, pic, remap, 0, 1, 1, kind, 2);
          };
          ExpectSame(draw,
                     (small ? "small" : "full") + std::string(" kind ") + std::to_string(kind) + " remap " +
                         std::to_string(remap),
                     points);
        }
  EXPECT_GT(hitCount, 1000);
  EXPECT_GT(changed, 1000);
}

TEST_F(DecodedFramesTest, ASetComposedAgainIsDrawnFromItsNewPixels) {
  role.Add("role\\boy02.mrg", "role\\m20000.cp1", ScatteredSet(1, 13, 17, 90, -6, -16));
  Create();
  Looks looks{kNoLookId, 0, 0};
  auto draw = [&](uint32_t code) {
    Canvas pic(kW, kH);
    mr->DrawRole(36, 80, nullptr, code, 1, 0, 0, looks, pic, 0, 0, 0, 0, 0, 0);
    return std::vector<uint16_t>(pic.Pixels, pic.Pixels + kW * kH);
  };
  const std::vector<uint16_t> first = draw(1);
  // Slot 0 is freed and filled with another figure's set: its old frames must not show.
  mr->FreeBodySet(0);
  const std::vector<uint16_t> other = draw(2);
  mr->SetDecodedFrames(false);
  EXPECT_EQ(other, draw(2));
  EXPECT_NE(other, first);
  mr->SetDecodedFrames(true);
  EXPECT_EQ(draw(1), first);
}

TEST_F(DecodedFramesTest, TheDecodedFramesStayWithinTheirBudget) {
  Create();
  TFigureRunCache& cache = mr->DecodedFrames();
  cache.SetBudget(2000);
  for (int32_t dir = 0; dir < 8; ++dir)
    for (int32_t frame = 0; frame < 2; ++frame) {
      auto draw = [&](Tvr_PlainPic& pic) {
        Looks looks{500, 0, 0};
        mr->DrawRole(36, 80, &owner, 1, 1, dir, frame, looks, pic, 0, 0, 1, 1, 0, 0);
      };
      ExpectSame(draw, "direction " + std::to_string(dir));
      EXPECT_LE(cache.BytesInUse(), 2000 + 1000) << "at most the newest frame beyond the budget";
    }
  EXPECT_GT(cache.Count(), 0);
  cache.SetBudget(0);
  EXPECT_LE(cache.Count(), 1);
}

}  // namespace

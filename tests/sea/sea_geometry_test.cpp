// The sea's geometry: the tilted projection, the eight-way directions, the
// compass headings through the tangent table, the facing sectors, the safe
// harbour rectangles, the sea-area names and the byte codecs.
#include "features/sea/sea_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "data/pet_errand_tables.h"
#include "features/sea/sea_projection.h"
#include "platform/code_page.h"
#include "platform/range_error.h"

namespace sea_geometry_test {

// The ground is tilted by 60 degrees: y is scaled by 0.5 and depth by 0.866, so y 400 gives 200 on
// the screen and -346.4 in depth. The inverse takes no depth and therefore holds only for points
// at height 0.
TEST(SeaGeometry, ProjectionAndItsInverse) {
  const TSeaPoint3 p = ProjectPoint3D(300, 400, 0);
  EXPECT_FLOAT_EQ(p.X, 300);
  EXPECT_FLOAT_EQ(p.Y, 200);
  EXPECT_NEAR(p.Z, -346.4, 1e-3);
  const TSeaPoint3 q = UnprojectGroundPoint(300, 200);
  EXPECT_FLOAT_EQ(q.X, 300);
  EXPECT_FLOAT_EQ(q.Y, 400);
  EXPECT_FLOAT_EQ(q.Z, 0);
  // A point above the ground rises on the screen by 0.866 of its height.
  EXPECT_FLOAT_EQ(ProjectPoint3D(0, 0, 100).Y, 86.6f);
}

// Directions count counter-clockwise from up: 0 up, 2 left, 4 down, 6 right, with y growing
// downwards.
TEST(SeaGeometry, DirectionsBetweenPoints) {
  struct Row {
    int32_t a, b, c, d;
    uint8_t toward;
  } rows[] = {
      {100, 100, 100, 0, 0},   {100, 100, 0, 0, 1},     {100, 100, 0, 100, 2},
      {100, 100, 0, 200, 3},   {100, 100, 100, 200, 4}, {100, 100, 200, 200, 5},
      {100, 100, 200, 100, 6}, {100, 100, 200, 0, 7},   {100, 100, 100, 100, 4},  // equal points
      {100, 100, 141, 0, 0},  // just inside the 22.5-degree border of "up"
      {100, 100, 142, 0, 7},  // just past it
  };
  for (const Row& r : rows) {
    EXPECT_EQ(DirectionToward(r.a, r.b, r.c, r.d), r.toward) << r.c << "," << r.d;
    // The direction seen from the other end is the opposite one: 7 becomes 3, and equal points
    // give 0 here because they give 4 above.
    EXPECT_EQ(DirectionSeen(r.a, r.b, r.c, r.d), (r.toward + 4) % 8) << r.c << "," << r.d;
  }
}

TEST(SeaGeometry, HeadingsThroughTheTangentTable) {
  const auto& tan = SeaTangentTable();
  EXPECT_EQ((std::vector<uint16_t>{tan[1], tan[2], tan[3], tan[4], tan[5], tan[6], tan[7], tan[8], tan[9], tan[10]}),
            (std::vector<uint16_t>{2, 3, 5, 7, 9, 11, 12, 14, 16, 18}));
  // Entries are tangents in hundredths, so 45 degrees gives 100. Entry 75 is held at 372 although
  // its tangent is 3.732, so a freshly computed table would fail here. Entry 90 is the largest
  // word.
  EXPECT_EQ(tan[45], 100);
  EXPECT_EQ(tan[75], 372);
  EXPECT_EQ((std::vector<uint16_t>{tan[85], tan[86], tan[87], tan[88], tan[89], tan[90]}),
            (std::vector<uint16_t>{1143, 1430, 1908, 2864, 5729, 65535}));
  // Headings run clockwise from up, but straight down gives 0 as well. The ratio is looked up in
  // hundredths: 600 to 1 is 60000, above entry 89 but within entry 90, while 100000 to 1 exceeds
  // 65535.
  struct Row {
    int32_t fx, fy, tx, ty, heading;
  } rows[] = {
      {100, 100, 200, 100, 90}, {100, 100, 0, 100, 270}, {100, 100, 100, 0, 0},   {100, 100, 100, 200, 0},
      {100, 100, 200, 0, 45},   {100, 100, 0, 0, 315},   {100, 100, 0, 200, 225}, {100, 100, 200, 200, 135},
      {0, 0, 600, -1, 90},    // steeper than entry 89: the last entry takes it
      {0, 0, 100000, -1, 0},  // past entry 90: no angle
  };
  for (const Row& r : rows)
    EXPECT_EQ(HeadingAngle(DirectionToward(r.fx, r.fy, r.tx, r.ty), r.fx, r.fy, r.tx, r.ty), r.heading)
        << r.tx << "," << r.ty;
}

// Twelve sectors of 30 degrees are centred on the multiples of 30, with the upper border included.
// The result equals (angle + 14) / 30 modulo 12: 15 gives 0, 16 gives 1 and 346 wraps round to 0.
TEST(SeaGeometry, FacingSectors) {
  struct Row {
    int32_t angle;
    uint8_t sector;
  } rows[] = {{0, 0},   {15, 0},  {16, 1},   {45, 1},   {46, 2},   {105, 3}, {106, 4}, {195, 6},
              {196, 7}, {285, 9}, {315, 10}, {316, 11}, {345, 11}, {346, 0}, {359, 0}};
  for (const Row& r : rows) EXPECT_EQ(FacingSector(r.angle), r.sector) << r.angle;
}

TEST(SeaGeometry, SafeAreasAreaNamesAndNumerals) {
  EXPECT_TRUE(InSafeAreaOf(9801, 10320, 1776));
  EXPECT_FALSE(InSafeAreaOf(9801, 10512, 2016));
  EXPECT_FALSE(InSafeAreaOf(9801, 10511, 2016));
  EXPECT_TRUE(InSafeAreaOf(9804, 1318, 4869));
  // The same point is safe on map 9804 only, as the rectangles belong to a map.
  EXPECT_FALSE(InSafeAreaOf(9805, 1318, 4869));

  EXPECT_EQ(SeaAreaNameOf(9805), GBK("第五海域"));
  EXPECT_EQ(SeaAreaNameOf(9810), GBK("第十海域"));
  // Above ten the digits are written one after the other, except for round tens such as 9820.
  EXPECT_EQ(SeaAreaNameOf(9811), GBK("第一一海域"));
  EXPECT_EQ(SeaAreaNameOf(9820), GBK("第二十海域"));
  EXPECT_EQ(SeaAreaNameOf(9800), "");
  EXPECT_EQ(SeaAreaNameOf(9831), "");
  // The two harbour maps take their names crosswise: 9853 reads entry 15 and 9854 entry 14. The
  // table is shared, so the entries are cleared afterwards for the sake of other tests.
  PlaceNameTable()[14] = "port15";
  PlaceNameTable()[15] = "port16";
  EXPECT_EQ(SeaAreaNameOf(9853), "port16");
  EXPECT_EQ(SeaAreaNameOf(9854), "port15");
  PlaceNameTable()[14].clear();
  PlaceNameTable()[15].clear();

  EXPECT_EQ(NumeralValue(GBK("一")), 1);
  EXPECT_EQ(NumeralValue(GBK("十")), 10);
  // Only a single numeral has a value; a compound gives 0, just like empty text.
  EXPECT_EQ(NumeralValue(GBK("十一")), 0);
  EXPECT_EQ(NumeralValue(""), 0);
}

TEST(SeaGeometry, ByteCodecs) {
  // Numbers are stored low byte first, and negative ones in two's complement.
  EXPECT_EQ(WordText(0x1234), std::string("\x34\x12", 2));
  EXPECT_EQ(DwordText(-2), std::string("\xFE\xFF\xFF\xFF", 4));
  EXPECT_EQ(ReadWord(WordText(65535)), 65535);
  EXPECT_EQ(ReadDword(DwordText(-123456)), -123456);
  // Text shorter than the number raises an error; it is not padded with zeros.
  EXPECT_THROW(ReadDword(""), vd::RangeError);
  EXPECT_THROW(ReadWord("x"), vd::RangeError);
  // The table holds the negated sine. Entry 180 must be exactly zero, which a plain floating-point
  // sine of pi would not give.
  EXPECT_DOUBLE_EQ(SeaSineTable()[90], -1.0);
  EXPECT_DOUBLE_EQ(SeaSineTable()[270], 1.0);
  EXPECT_EQ(SeaSineTable()[180], 0.0);
}

}  // namespace sea_geometry_test

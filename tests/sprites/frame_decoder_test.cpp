#include <gtest/gtest.h>

#include <vector>

#include "resources/mainrole_remap.h"
#include "resources/orinmem8bit.h"
#include "resources/plain_pic.h"
#include "ui/menu_handler.h"
#include "ui/picture_hover_binding.h"

namespace {

class FrameDecoderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { BuildRemapTables(); }
  FrameDecoderTest() {
    BindPictureHover();
    dec.SetSize(16, 16);
    palette.assign(256, 0);
    for (size_t i = 1; i < 256; ++i) palette[i] = static_cast<uint16_t>(i);
  }
  std::vector<uint16_t> Decoded() const {
    return std::vector<uint16_t>(dec.Buffer(), dec.Buffer() + size_t(dec.Width()) * dec.Height());
  }

  Torinmem8bit dec;
  std::vector<uint16_t> palette;
};

TEST_F(FrameDecoderTest, RemapKindsChooseTableAndCheckerboard) {
  // A 2 x 1 frame of white at (0, 0): the checkerboard shows pixel (0, 1) only.
  palette[1] = 0xFFFF;
  const uint8_t frame[2] = {1, 1};
  struct Case {
    uint8_t remap;
    uint16_t left, right;
  };
  const Case cases[] = {
      {0, 0xFFFF, 0xFFFF},                    // palette colour
      {1, 0xF800, 0xF800},                    // table 1: red by brightness
      {7, 0xFFFF, 0xFFFF},                    // table 7: grey
      {21, 0xFB7A, 0xFB7A},                   // table 21
      {10, 0, 0xFFFF},                        // checkerboard, no table
      {12, 0, 0x07E0},                        // table 2 as a checkerboard
      {20, 0, 0xFFFF},                        // checkerboard without recolouring
      {29, 0, 0},                             // zero tables: entirely transparent
      {30, 0, 0},           {35, 0, 0x054D},  // table 25 as a checkerboard
      {40, 0, 0},                             // table 20, a zero table
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(dec.Decode(0, 0, 0, 2, 1, frame, palette.data(), c.remap));
    EXPECT_EQ(Decoded(), (std::vector<uint16_t>{c.left, c.right})) << "remap " << int(c.remap);
  }
}

TEST_F(FrameDecoderTest, CheckerboardIsFixedToTheDestination) {
  const std::vector<uint8_t> frame(9, 5);
  ASSERT_TRUE(dec.Decode(0, 0, 1, 3, 3, frame.data(), palette.data(), 0));
  EXPECT_EQ(Decoded(), (std::vector<uint16_t>{0, 5, 0, 5, 0, 5, 0, 5, 0}));
  // One pixel further the other half shows; the phase of a negative position holds too.
  for (int32_t x : {1, -1}) {
    ASSERT_TRUE(dec.Decode(x, 0, 1, 3, 3, frame.data(), palette.data(), 0));
    EXPECT_EQ(Decoded(), (std::vector<uint16_t>{5, 0, 5, 0, 5, 0, 5, 0, 5})) << x;
  }
}

TEST_F(FrameDecoderTest, IndexZeroIsTransparentWhateverThePaletteSays) {
  palette[0] = 0x1234;
  const uint8_t frame[2] = {0, 3};
  ASSERT_TRUE(dec.Decode(0, 0, 0, 2, 1, frame, palette.data(), 0));
  EXPECT_EQ(Decoded(), (std::vector<uint16_t>{0, 3}));
}

TEST_F(FrameDecoderTest, RefusedFramesLeaveAnEmptyPicture) {
  const std::vector<uint8_t> frame(17 * 16, 1);
  // A checker value other than 0 or 1 decodes nothing, unless the remap kind forces the checkerboard.
  EXPECT_FALSE(dec.Decode(0, 0, 2, 2, 2, frame.data(), palette.data(), 0));
  EXPECT_EQ(dec.Width(), 0);
  EXPECT_TRUE(dec.Decode(0, 0, 2, 2, 2, frame.data(), palette.data(), 15));
  EXPECT_EQ(dec.Width(), 2);
  // More pixels than the buffer holds are never written.
  EXPECT_FALSE(dec.Decode(0, 0, 0, 17, 16, frame.data(), palette.data(), 0));
  EXPECT_EQ(dec.Width() * dec.Height(), 0);
  EXPECT_TRUE(dec.Decode(0, 0, 0, 16, 16, frame.data(), palette.data(), 0));
}

TEST_F(FrameDecoderTest, ThreeQuarterSizeDropsEveryFourthRowAndColumn) {
  std::vector<uint8_t> frame(25);
  for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint8_t>(10 + i);
  // 4 x 4 keeps rows and columns 1 to 3.
  std::vector<uint8_t> four;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) four.push_back(static_cast<uint8_t>(10 + r * 4 + c));
  ASSERT_TRUE(dec.DecodeSmall(0, 0, 0, 4, 4, four.data(), palette.data(), 0));
  EXPECT_EQ(dec.Width(), 3);
  EXPECT_EQ(Decoded(), (std::vector<uint16_t>{15, 16, 17, 19, 20, 21, 23, 24, 25}));
  // 5 x 5 also gives 3 x 3 (rows and columns 0 and 4 dropped).
  ASSERT_TRUE(dec.DecodeSmall(0, 0, 0, 5, 5, frame.data(), palette.data(), 0));
  EXPECT_EQ(Decoded(), (std::vector<uint16_t>{16, 17, 18, 21, 22, 23, 26, 27, 28}));
  // One row or one column leaves nothing.
  ASSERT_TRUE(dec.DecodeSmall(0, 0, 0, 5, 1, frame.data(), palette.data(), 0));
  EXPECT_EQ(dec.Width() * dec.Height(), 0);
}

TEST_F(FrameDecoderTest, ThreeQuarterSizeRemapAndCheckerboard) {
  palette[1] = 0xFFFF;
  const std::vector<uint8_t> frame(4, 1);  // 2 x 2 keeps one pixel
  struct Case {
    uint8_t checker, remap;
    int32_t x;
    uint16_t expect;
  };
  const Case cases[] = {
      {0, 1, 0, 0xF800},                      // table 1
      {0, 25, 0, 0x054D},                     // kinds above 20 are table numbers as they stand
      {0, 11, 0, 0},                          // table 11 is a zero table
      {0, 10, 0, 0},                          // kind 10: checkerboard, the kept pixel (0, 0) is even
      {0, 10, 1, 0xFFFF}, {1, 1, 1, 0xFFFF},  // the checkerboard shows palette colours, never a table
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(dec.DecodeSmall(c.x, 0, c.checker, 2, 2, frame.data(), palette.data(), c.remap));
    ASSERT_EQ(dec.Width(), 1);
    EXPECT_EQ(dec.PixelAt(0, 0), c.expect) << int(c.checker) << "/" << int(c.remap) << "/" << c.x;
  }
}

TEST_F(FrameDecoderTest, DrawToIsKeyedAndReportsTheOwnerUnderTheMouse) {
  Tvr_MenuHandler handler;
  MenuHandler = &handler;
  Tvr_PlainPic pic(8, 8);
  std::fill_n(pic.Pixels, 64, uint16_t{0x0101});
  const uint8_t frame[4] = {0, 7, 7, 7};
  int owner = 0;
  ASSERT_TRUE(dec.Decode(2, 3, 0, 2, 2, frame, palette.data(), 0));

  RoleHitX = 2, RoleHitY = 3;  // over the transparent pixel
  dec.DrawTo(2, 3, pic, 1, &owner);
  EXPECT_EQ(pic.PixelAt(2, 3), 0x0101);
  EXPECT_EQ(pic.PixelAt(3, 3), 7);
  EXPECT_EQ(handler.FHoverObject, nullptr);

  RoleHitX = 3, RoleHitY = 4;
  dec.DrawTo(2, 3, pic, 1, &owner);
  EXPECT_EQ(handler.FHoverObject, &owner);
  MenuHandler = nullptr;
  RoleHitX = RoleHitY = 0;
}

TEST_F(FrameDecoderTest, DrawToBitmapKeepsThePixelsUnderTransparentOnesWhenKeyed) {
  const uint8_t frame[4] = {0, 7, 7, 0};
  ASSERT_TRUE(dec.Decode(0, 0, 0, 2, 2, frame, palette.data(), 0));
  Tvr_PlainPic bitmap(3, 2);
  std::fill_n(bitmap.Pixels, 6, uint16_t{9});
  dec.DrawToBitmap(bitmap, true);
  EXPECT_EQ(std::vector<uint16_t>(bitmap.Pixels, bitmap.Pixels + 6), (std::vector<uint16_t>{9, 7, 9, 7, 9, 9}));
  dec.DrawToBitmap(bitmap, false);
  EXPECT_EQ(std::vector<uint16_t>(bitmap.Pixels, bitmap.Pixels + 6), (std::vector<uint16_t>{0, 7, 9, 7, 0, 9}));
}

}  // namespace

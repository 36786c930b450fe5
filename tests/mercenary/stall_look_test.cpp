// The stall look: opening state, stepping with the arrows (disabled only by
// a press at the end), the thumbs both ways, the animated figure and the
// carpet, and OK's request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/mercenary_world.h"
#include "support/payload_builder.h"
#include "ui/button.h"
#include "ui/scroll_bar.h"
#include "windows/social/sivo_face_off_form2.h"

namespace stall_look_test {

using vdtest::PayloadBuilder;
using OpKind = vdtest::RecordingCanvas::OpKind;

// Fixture whose tests drive one stall window inside a fake mercenary world and read the result
// from its public fields, the recording canvas and the requests sent. Open() has to come first: it
// creates or resets the window held in vr_SivoFaceOffForm2, draws a frame and empties the request
// list. Arrows, thumbs and mouse then change FCarpet (1 to 10) or FFigure, from which the buttons,
// thumb positions, drawing and OK's bytes follow.
class StallLook : public ::testing::Test {
 protected:
  // The thumb needs a picture to be hit; the carpets are looked up by name.
  TSivo_FaceOffForm2& Open() {
    // Pictures are registered only while no window exists yet; a window already there is simply
    // opened again.
    if (!vr_SivoFaceOffForm2) {
      w.ui.canvas().AddPicture("new009", 24, 20);
      for (int i = 1; i <= 10; ++i) w.ui.canvas().AddPicture("Venda" + std::to_string(i), 100, 60);
    }
    OpenStallLook();
    w.ui.Frame();
    // Drops whatever was sent so far, so that a later Take() holds only the test's own requests.
    w.Take();
    return *vr_SivoFaceOffForm2;
  }
  vdtest::MercenaryWorld w;
};

TEST_F(StallLook, OpensAtOneAndOne) {
  TSivo_FaceOffForm2& f = Open();
  EXPECT_FALSE(f.FCarpetPrev->Enabled);
  EXPECT_FALSE(f.FFigurePrev->Enabled);
  EXPECT_TRUE(f.FCarpetNext->Enabled);
  EXPECT_TRUE(f.FFigureNext->Enabled);
  EXPECT_EQ(f.FCarpetThumb->Left, 87);
  EXPECT_EQ(f.FFigureThumb->Left, 248);
  EXPECT_EQ(w.ui.menus().FModalForm, &f);
  // Opened again after a change: back at 1 and 1, the same window.
  f.NextCarpet();
  f.NextFigure();
  OpenStallLook();
  EXPECT_EQ(vr_SivoFaceOffForm2, &f);
  EXPECT_EQ(f.FCarpet, 1);
  EXPECT_EQ(f.FFigure, 1);
}

TEST_F(StallLook, CarpetNextTenTimes) {
  TSivo_FaceOffForm2& f = Open();
  // Nine presses lead from 1 to 10. The ninth still moved, so Next stays enabled until a tenth
  // finds nowhere to go.
  for (int i = 0; i < 9; ++i) f.FCarpetNext->OnClick();
  EXPECT_EQ(f.FCarpet, 10);
  EXPECT_TRUE(f.FCarpetNext->Enabled) << "only a press at the end disables it";
  EXPECT_EQ(f.FCarpetThumb->Left, 138);
  f.NextCarpet();
  EXPECT_EQ(f.FCarpet, 10);
  EXPECT_FALSE(f.FCarpetNext->Enabled);
  // Nine of these ten presses walk back to 1; the tenth changes no number and disables Prev.
  for (int i = 0; i < 10; ++i) f.PrevCarpet();
  EXPECT_EQ(f.FCarpet, 1);
  EXPECT_FALSE(f.FCarpetPrev->Enabled);
  EXPECT_TRUE(f.FCarpetNext->Enabled);
}

TEST_F(StallLook, ThumbsPickTheNumberAndSnapBack) {
  TSivo_FaceOffForm2& f = Open();
  // Setting Left alone picks nothing; CarpetThumbMoved turns it into a number: (138 - 87) x 9 / 51
  // + 1 = 10. Unlike the arrows, a thumb reaching an end disables that side's button at once.
  f.FCarpetThumb->Left = 138;
  f.CarpetThumbMoved();
  EXPECT_EQ(f.FCarpet, 10);
  EXPECT_FALSE(f.FCarpetNext->Enabled);
  EXPECT_TRUE(f.FCarpetPrev->Enabled);
  // The division rounds down, so 92 still gives 1; 93 would be the first position to give 2 (6 x 9
  // / 51 = 1).
  f.FCarpetThumb->Left = 92;
  f.CarpetThumbMoved();
  EXPECT_EQ(f.FCarpet, 1);  // 5 x 9 / 51 + 1
  EXPECT_FALSE(f.FCarpetPrev->Enabled);
  f.PlaceCarpetThumb();
  EXPECT_EQ(f.FCarpetThumb->Left, 87);
  f.FFigureThumb->Left = 275;
  f.FigureThumbMoved();
  EXPECT_EQ(f.FFigure, 8);  // 27 x 15 / 51 + 1
  EXPECT_TRUE(f.FFigurePrev->Enabled);
  EXPECT_TRUE(f.FFigureNext->Enabled);
  f.PlaceFigureThumb();
  // Whole-number division again: 357 / 15 = 23, so the thumb dropped at 275 snaps back to 271.
  EXPECT_EQ(f.FFigureThumb->Left, 248 + 51 * 7 / 15);
}

TEST_F(StallLook, DraggingTheThumbWithTheMouse) {
  TSivo_FaceOffForm2& f = Open();
  const int32_t y = f.Top + 286 + 10;
  // Grips the middle of the 24 x 20 thumb and pulls 60 pixels, more than its 51 of travel, so it
  // has to stop at 138 and not at 147.
  w.ui.Drag(f.Left + 87 + 12, y, f.Left + 87 + 12 + 60, y);
  EXPECT_EQ(f.FCarpet, 10);
  EXPECT_EQ(f.FCarpetThumb->Left, 138) << "let go, it sits on the chosen number";
}

TEST_F(StallLook, FigureCodesAndTheAnimation) {
  // The codes run in two blocks, with the break between figures 8 and 9; a number past 16 gives 0.
  EXPECT_EQ(TSivo_FaceOffForm2::FigureCodeOf(9), 138u);
  EXPECT_EQ(TSivo_FaceOffForm2::FigureCodeOf(8), 18u);
  EXPECT_EQ(TSivo_FaceOffForm2::FigureCodeOf(1), 11u);
  EXPECT_EQ(TSivo_FaceOffForm2::FigureCodeOf(16), 145u);
  EXPECT_EQ(TSivo_FaceOffForm2::FigureCodeOf(17), 0u);
  TSivo_FaceOffForm2& f = Open();
  for (int i = 0; i < 8; ++i) f.NextFigure();
  EXPECT_EQ(f.FFigure, 9);
  w.ui.Frame();
  const auto roles = w.ui.canvas().OfKind(OpKind::RoleFigure);
  ASSERT_EQ(roles.size(), 1u);
  EXPECT_EQ(roles[0].id, 138);
  EXPECT_EQ(roles[0].x, 250 + 285);
  EXPECT_EQ(roles[0].y, 10 + 238);
  EXPECT_EQ(roles[0].direction, 4);
  EXPECT_EQ(roles[0].colour, 0);
  const auto carpets = w.ui.canvas().PicturesDrawn(f.FCarpetPictures[0]);
  ASSERT_FALSE(carpets.empty());
  EXPECT_EQ(carpets.back().x, 250 + 65);
  EXPECT_EQ(carpets.back().y, 10 + 142);
  // Frames 0..6 of each action kind, 2 → 4 → 3 → 2, a step every 100 ms.
  std::vector<std::pair<int32_t, int32_t>> seen;
  // Three kinds of seven frames make a cycle of 21 steps, so 22 samples reach kind 2 a second
  // time. Each advance of 101 ms lies just over the step's 100.
  for (int i = 0; i < 22; ++i) {
    w.ui.Frame(101);
    const auto r = w.ui.canvas().OfKind(OpKind::RoleFigure).at(0);
    seen.push_back({r.action, r.frame});
  }
  std::vector<int32_t> kinds;
  for (const auto& s : seen) {
    EXPECT_LE(s.second, 6);
    if (kinds.empty() || kinds.back() != s.first) kinds.push_back(s.first);
  }
  EXPECT_EQ(kinds, (std::vector<int32_t>{2, 4, 3, 2}));
}

TEST_F(StallLook, OkSendsCarpetAndFigure) {
  TSivo_FaceOffForm2& f = Open();
  f.NextCarpet();
  f.NextCarpet();
  for (int i = 0; i < 11; ++i) f.NextFigure();
  f.FOk->OnClick();
  // After the two fixed bytes come the carpet, 1 + 2 = 3, and the figure, 1 + 11 = 12.
  EXPECT_EQ(w.Take(), std::vector<std::string>{PayloadBuilder().Byte(0xA0).Byte(45).Byte(3).Byte(12).Bytes()});
  w.ui.Frame();
  EXPECT_FALSE(f.Visible);
  EXPECT_EQ(w.ui.menus().FModalForm, nullptr);
  OpenStallLook();
  f.FCancel->OnClick();
  w.ui.Frame();
  // Cancel closes the window just as OK does, but sends no request.
  EXPECT_TRUE(w.Take().empty());
  EXPECT_FALSE(f.Visible);
  EXPECT_EQ(vr_SivoFaceOffForm2, &f) << "kept for the next stall";
}

}  // namespace stall_look_test

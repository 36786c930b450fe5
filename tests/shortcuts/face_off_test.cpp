// The two appearance-change windows: the arrows and thumbs within the ranges
// of the opened sex, the third-rebirth and merchant ranges, the request of
// OK by the opener, Cancel, and the jail map of a sect.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless_host.h"
#include "support/item_use_world.h"
#include "support/own_value_messages.h"
#include "ui/button.h"
#include "ui/scroll_bar.h"
#include "windows/control/qe_face_off_form.h"
#include "windows/control/sivo_face_off_form.h"
#include "windows/social/qe_pure_list_form.h"
#include "world/own/role.h"

namespace {

using vdtest::ItemUseWorld;

// Each test opens a window through Own or Child, calls its handlers directly, and reads back
// either its fields or the request collected by the world. The constructor drains the requests
// once after placing the own man, so a later Take holds only what the test itself caused.
class FaceOffTest : public ::testing::Test {
 public:
  FaceOffTest() : w(std::vector<Item3Record>{}) {
    w.PlaceOwnMan(400, 300);
    w.Take();
  }
  // Child keeps one window alive across its calls, so it is released here. It is unregistered
  // before the delete so that the menus do not keep a pointer to a dead form, and this body runs
  // while the world's menus still exist.
  ~FaceOffTest() override {
    if (vr_SivoFaceOffForm) {
      w.menus.UnregisterForm(vr_SivoFaceOffForm);
      delete vr_SivoFaceOffForm;
      vr_SivoFaceOffForm = nullptr;
    }
  }
  // Every call makes a new window and overwrites vr_FaceOffForm, and the destructor does not look
  // after it. A test therefore ends each use with OkClick or CancelClick, and must not touch the
  // reference after OkClick, which frees the form.
  Tqe_FaceOffForm& Own(uint8_t Face, uint8_t Figure, uint8_t Mode) {
    vr_FaceOffForm = new Tqe_FaceOffForm();
    w.menus.RegisterForm(vr_FaceOffForm);
    vr_FaceOffForm->OpenWith(Face, Figure, Mode);
    return *vr_FaceOffForm;
  }
  // Reopens the existing window if there is one, so a reference from an earlier call stays valid
  // and shows the newly opened values. Several tests keep using f after a second Child call for
  // this reason.
  TSivo_FaceOffForm& Child(uint8_t Face, uint8_t Figure) {
    if (!vr_SivoFaceOffForm) {
      vr_SivoFaceOffForm = new TSivo_FaceOffForm();
      w.menus.RegisterForm(vr_SivoFaceOffForm);
    }
    vr_SivoFaceOffForm->OpenWith(Face, Figure, 2);
    return *vr_SivoFaceOffForm;
  }
  // The one request sent, 145 with figure and face, serial and check byte,
  // and the mode byte that follows them (-1: none).
  void ExpectFaceOff(uint8_t Figure, uint8_t Face, int32_t Mode) {
    const std::vector<std::string> sent = w.Take();
    // A failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_EQ(sent.size(), 1u);
    const std::string& r = sent[0];
    ASSERT_GE(r.size(), 3u);
    EXPECT_EQ(uint8_t(r[0]), 145);
    EXPECT_EQ(uint8_t(r[1]), Figure);
    EXPECT_EQ(uint8_t(r[2]), Face);
    // code, figure, face, serial (4), check byte
    EXPECT_EQ(r.size(), Mode < 0 ? 8u : 9u);
    if (Mode >= 0 && r.size() == 9u) {
      EXPECT_EQ(uint8_t(r[8]), Mode);
    }
  }

  platform::ScopedHeadlessHost host;
  ItemUseWorld w;
};

TEST_F(FaceOffTest, OpeningSetsTheArrowsAtTheEndsOfTheRanges) {
  // Female codes start at 128, so face 128 is at the low end, while figure 130 can still step
  // down.
  Tqe_FaceOffForm& own = Own(128, 130, 1);
  EXPECT_EQ(own.FFacePrev->Enabled, 0) << "a female face of 128";
  EXPECT_EQ(own.FFaceNext->Enabled, 1);
  EXPECT_EQ(own.FFigurePrev->Enabled, 1);
  EXPECT_EQ(w.menus.FModalForm, &own);
  own.CancelClick();
  TSivo_FaceOffForm& child = Child(132, 1);
  EXPECT_EQ(child.FFaceNext->Enabled, 0) << "face 132 in the child window";
  EXPECT_EQ(child.FFacePrev->Enabled, 1);
  EXPECT_EQ(child.FFigurePrev->Enabled, 0);
}

TEST_F(FaceOffTest, TheFigureArrowsSkipFiveAnd131) {
  TSivo_FaceOffForm& f = Child(1, 4);
  // One step up from 4 would be 5, which is skipped, so the figure becomes 6; the way back skips
  // it too.
  f.NextFigure();
  EXPECT_EQ(f.FFigure, 6);
  f.PrevFigure();
  EXPECT_EQ(f.FFigure, 4);
  // This reopens the window that f refers to, now on female figure 132.
  Child(128, 132).PrevFigure();
  EXPECT_EQ(f.FFigure, 130);
  f.NextFigure();
  EXPECT_EQ(f.FFigure, 132);
  f.NextFigure();
  f.NextFigure();
  EXPECT_EQ(f.FFigure, 134);
  EXPECT_EQ(f.FFigureNext->Enabled, 0) << "the last female figure";
}

TEST_F(FaceOffTest, TheThumbsMapTheirPlaceAndSnapToTheChosenValue) {
  TSivo_FaceOffForm& f = Child(1, 1);
  // Male figures 1..8 over 248..299: 51 pixels for 7 steps.
  f.FFigureThumb->Left = 248 + 4 * 51 / 7 + 1;  // maps to 5
  f.FigureThumbMove();
  EXPECT_EQ(f.FFigure, 4);
  // Placing the thumb pulls it from 278, where it was dragged, to 269, the place of figure 4 (51 *
  // 3 / 7 = 21).
  f.PlaceFigureThumb();
  EXPECT_EQ(f.FFigureThumb->Left, 248 + 51 * 3 / 7);
  Child(128, 128);
  f.FFigureThumb->Left = 248 + 3 * 51 / 6 + 1;  // female 128..134: maps to 131
  f.FigureThumbMove();
  EXPECT_EQ(f.FFigure, 130);
  // The face thumb runs from 87 to 138, and its two ends must give the first and last female face
  // exactly.
  f.FFaceThumb->Left = 138;
  f.FaceThumbMove();
  EXPECT_EQ(f.FFace, 132);
  EXPECT_EQ(f.FFaceNext->Enabled, 0);
  EXPECT_EQ(f.FFacePrev->Enabled, 1);
  f.FFaceThumb->Left = 87;
  f.FaceThumbMove();
  EXPECT_EQ(f.FFace, 128);
  EXPECT_EQ(f.FFacePrev->Enabled, 0);
  EXPECT_EQ(f.FFaceNext->Enabled, 1);
}

TEST_F(FaceOffTest, AfterTheThirdRebirthTheExtraFiguresAreDrawnAndSentPlusEleven) {
  vdtest::ReceiveThirdRebirth(w.stage.OwnManId());
  ASSERT_EQ(w.role.FThirdRebirth, 1);
  Tqe_FaceOffForm& f = Own(2, 22, 3);
  EXPECT_EQ(f.FFigure, 1) << "figure 22 starts at 1";
  EXPECT_EQ(f.FMaxMaleFigure, 14);
  // FFigure is a place in the list and not the code that is sent: place 9 is the first extra
  // figure and goes out as 9 + 11 = 20.
  f.FFigure = 8;
  f.NextFigure();
  EXPECT_EQ(f.FFigure, 9);
  EXPECT_EQ(f.FigureCodeOf(f.FFigure), 20);
  f.OkClick();
  ExpectFaceOff(20, 2, 1);  // the third-rebirth choice goes out as mode 1
  EXPECT_EQ(vr_FaceOffForm, nullptr) << "freed on close";
  EXPECT_EQ(w.role.FThirdRebirth, 1);
}

TEST_F(FaceOffTest, TheOpenerDecidesTheModeByteAndCancel) {
  // OpenWith takes the face first, while the request carries the figure first, so the 3 and the 2
  // change places.
  Own(3, 2, 0).OkClick();
  ExpectFaceOff(2, 3, -1);  // the scene trigger sends no mode byte
  Own(3, 2, 1).OkClick();
  ExpectFaceOff(2, 3, 1);
  // The flag is raised first so that the check after Cancel sees it being cleared.
  vdtest::ReceiveThirdRebirth(w.stage.OwnManId());
  Own(3, 2, 3).CancelClick();
  EXPECT_TRUE(w.Take().empty());
  EXPECT_EQ(w.role.FThirdRebirth, 0) << "Cancel of the third-rebirth choice clears the flag";
  EXPECT_EQ(w.menus.FModalForm, nullptr);
  Child(1, 1).OkClick();
  ExpectFaceOff(1, 1, 2);  // the child window always sends 2
  Child(1, 1).CancelClick();
  EXPECT_TRUE(w.Take().empty());
}

TEST_F(FaceOffTest, AMerchantGetsTheMerchantRanges) {
  // The character's codes make him a merchant and are set before the window is opened.
  w.ownPlayer.FFaceCode = 12;
  w.ownPlayer.FFigureCode = 15;
  Tqe_FaceOffForm& f = Own(16, 15, 1);
  EXPECT_EQ(f.FMaxMaleFace, 14);
  EXPECT_EQ(f.FMaxMaleFigure, 18);
  EXPECT_EQ(f.FFaceNext->Enabled, 1) << "a face above 14 may still rise";
  f.NextFace();
  f.NextFace();
  // From 16 the first two steps reach 18; the third has to stay there.
  f.NextFace();
  EXPECT_EQ(f.FFace, 18);
  f.NextFigure();
  EXPECT_EQ(f.FFigure, 16) << "no figure is skipped";
  // 11 is the lowest merchant figure, so stepping back changes nothing.
  f.FFigure = 11;
  f.PrevFigure();
  EXPECT_EQ(f.FFigure, 11);
  EXPECT_EQ(f.FFigurePrev->Enabled, 0);
  f.CancelClick();
}

TEST_F(FaceOffTest, TheJailMapOfASect) {
  const std::vector<std::pair<uint8_t, int32_t>> cases = {
      {10, 2446},  {11, 2505}, {12, 4103}, {13, 1520}, {14, 6203}, {15, 2206}, {16, 4505}, {19, 2106}, {20, 3504},
      {21, 10333}, {22, 6121}, {23, 4306}, {24, 3406}, {25, 4385}, {26, 5202}, {27, 6122}, {32, 3102}, {33, 1206},
      {35, 3207},  {36, 5102}, {17, -1},   {18, -1},   {28, -1},   {31, -1},   {34, -1},   {37, -1},   {52, -1},
      {55, -1},    {0, 0},     {9, 0},     {38, 0},    {56, 0},    {255, 0}};
  // The sect is a uint8_t and would print as a character without the cast.
  for (const auto& [sect, map] : cases) EXPECT_EQ(Tqe_PureListForm::JailListNumber(sect), map) << int(sect);
}

}  // namespace

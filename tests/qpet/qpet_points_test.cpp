// The growth points window: raising within the points and the cap, lowering
// back to the pet's own values, the request of OK and the points written
// back, and the ways out that write nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/payload_builder.h"
#include "support/qpet_window_world.h"
#include "ui/close_button.h"
#include "windows/social/qe_pet_form.h"
#include "windows/social/qe_pet_point_form.h"
#include "world/own/qe_pet.h"
#include "world/people/man.h"

namespace qpet_points {

using vdtest::PayloadBuilder;

// Drives the growth points window, which works on a copy of the pet's values: it takes FBase and
// FPoints when it opens, Raise and Lower move points between FPoints and FNew, and Confirm alone
// sends the raised rows and writes the remaining points back. Most tests open it through OpenWith,
// act on it directly and then look at the queued requests and the pet's entry. Take empties that
// queue, so a test calls it first to see just what its own steps send.
class QPetPoints : public ::testing::Test {
 protected:
  // A pet with the points and values (learning, strength, stamina, speed),
  // the Q-pet window open and its points window opened from it.
  Tqe_PetPointForm& OpenWith(uint8_t points, uint8_t learning = 10, uint8_t strength = 20, uint8_t stamina = 30,
                             uint8_t speed = 40) {
    // The entry has to be filled before the windows open, since the points are copied at that
    // moment; later changes to the entry don't reach the open window.
    QPetEntry& pet = w.GivePet(52001);
    pet.GrowthPoints = points;
    pet.Learning = learning;
    pet.Strength = strength;
    pet.Stamina = stamina;
    pet.Speed = speed;
    w.OpenWindow().OpenPoints();
    return *vr_PetForm->FPointForm;
  }
  vdtest::QPetWindowWorld w;
};

TEST_F(QPetPoints, WithNoPointsNothingRisesAndUnraisedRowsDoNotFall) {
  Tqe_PetPointForm& p = OpenWith(0);
  for (int32_t row = 0; row < Tqe_PetPointForm::kRows; ++row) {
    p.Raise(row);
    p.Lower(row);
  }
  EXPECT_EQ(p.FNew, (std::array<uint8_t, 4>{10, 20, 30, 40}));
  EXPECT_EQ(p.FPoints, 0);
}

TEST_F(QPetPoints, AValueOf200CannotBeRaised) {
  // Learning stands at the cap already, while strength at 199 has room for one step: its second
  // raise is refused and costs nothing, so 5 points become 4.
  Tqe_PetPointForm& p = OpenWith(5, 200, 199);
  p.RaiseLearning();
  EXPECT_EQ(p.FNew[0], 200);
  EXPECT_EQ(p.FPoints, 5);
  p.RaiseStrength();
  p.RaiseStrength();
  EXPECT_EQ(p.FNew[1], 200);
  EXPECT_EQ(p.FPoints, 4);
}

TEST_F(QPetPoints, PointsRunOutAndComeBackWhenLowered) {
  Tqe_PetPointForm& p = OpenWith(2);
  p.RaiseSpeed();
  p.RaiseSpeed();
  p.RaiseSpeed();
  // Two points carry speed from 40 to 42; the third raise finds none left.
  EXPECT_EQ(p.FNew[3], 42);
  EXPECT_EQ(p.FPoints, 0);
  p.LowerSpeed();
  p.LowerSpeed();
  p.LowerSpeed();
  EXPECT_EQ(p.FNew[3], 40) << "never below what the pet has";
  EXPECT_EQ(p.FPoints, 2);
}

TEST_F(QPetPoints, OkUnchangedSendsNothingAndWritesThePointsBack) {
  Tqe_PetPointForm& p = OpenWith(7);
  w.Take();
  // A value the window never saw: finding 7 afterwards proves that Confirm overwrites the entry
  // even when no row was raised.
  w.role.FQPets[0].GrowthPoints = 99;  // the server's value meanwhile
  p.Confirm();
  EXPECT_TRUE(w.Take().empty());
  EXPECT_EQ(w.role.FQPets[0].GrowthPoints, 7);
  EXPECT_EQ(w.ownMan.FPet->FGrowthPoints, 7) << "mirrored into the companion";
  // The modality ends inside Confirm, but the window is hidden only by the next frame.
  EXPECT_EQ(w.ui.menus().FModalForm, nullptr);
  w.ui.Frame();
  EXPECT_FALSE(p.Visible);
}

TEST_F(QPetPoints, LearningPlus3AndSpeedPlus1SendThePairsInRowOrder) {
  Tqe_PetPointForm& p = OpenWith(6);
  w.Take();
  p.RaiseSpeed();
  p.RaiseLearning();
  p.RaiseLearning();
  p.RaiseLearning();
  // Up and down again nets to nothing, so stamina gets no pair in the request. The pairs are row
  // number from 1 and increase, here 1,3 and 4,1, although speed was raised first. 6 - 3 - 1
  // leaves 2 points.
  p.RaiseStamina();
  p.LowerStamina();
  p.Confirm();
  EXPECT_EQ(w.Take(),
            std::vector<std::string>{PayloadBuilder().Byte(151).Byte(18).Byte(1).Byte(3).Byte(4).Byte(1).Bytes()});
  EXPECT_EQ(w.role.FQPets[0].GrowthPoints, 2);
}

TEST_F(QPetPoints, TheButtonsRaiseAndLowerTheirRows) {
  Tqe_PetPointForm& p = OpenWith(3);
  p.FRaiseButtons[1]->OnClick();
  p.FRaiseButtons[2]->OnClick();
  p.FLowerButtons[2]->OnClick();
  EXPECT_EQ(p.FNew, (std::array<uint8_t, 4>{10, 21, 30, 40}));
  EXPECT_EQ(p.FPoints, 2);
}

TEST_F(QPetPoints, CancelAndTheCloseButtonWriteNothing) {
  Tqe_PetPointForm& p = OpenWith(4);
  w.Take();
  p.RaiseLearning();
  p.Cancel();
  EXPECT_TRUE(w.Take().empty());
  EXPECT_EQ(w.role.FQPets[0].GrowthPoints, 4);
  w.ui.Frame();
  EXPECT_FALSE(p.Visible);

  // Opened again: the distribution is forgotten. The close button hides it
  // once its pressed frame is over, sending and writing nothing.
  vr_PetForm->OpenPoints();
  EXPECT_EQ(p.FNew[0], 10);
  EXPECT_EQ(p.FPoints, 4);
  p.RaiseLearning();
  // Neither the 4 points at opening nor the 3 left now, so any write by the close button would
  // show.
  w.role.FQPets[0].GrowthPoints = 9;
  p.FCloseButton->LeftButtonDown(0, 0, 0);
  w.ui.Frames(15);
  EXPECT_FALSE(p.Visible);
  EXPECT_TRUE(w.Take().empty());
  EXPECT_EQ(w.role.FQPets[0].GrowthPoints, 9);
}

TEST_F(QPetPoints, WithoutACurrentPetEverythingIsZero) {
  w.GivePet(52001).GrowthPoints = 5;
  w.OpenWindow();
  // The pet is taken away after the Q-pet window opened, so the points window finds no entry to
  // copy; the caps stay at 200 all the same.
  w.role.FCurQPet = 0;
  vr_PetForm->OpenPoints();
  Tqe_PetPointForm& p = *vr_PetForm->FPointForm;
  EXPECT_EQ(p.FPoints, 0);
  EXPECT_EQ(p.FBase, (std::array<uint8_t, 4>{}));
  EXPECT_EQ(p.FCaps, (std::array<uint8_t, 4>{200, 200, 200, 200}));
}

TEST_F(QPetPoints, TheWindowDrawsTheRowsAndValues) {
  Tqe_PetPointForm& p = OpenWith(3);
  p.RaiseStrength();
  w.ui.canvas().Clear();
  w.ui.Frame();
  using OpKind = vdtest::RecordingCanvas::OpKind;
  // Finds a text by its place relative to the window; "?" makes a missing text fail the
  // comparison.
  auto at = [&](int32_t x, int32_t y) {
    for (const auto& op : w.ui.canvas().OfKind(OpKind::Text))
      if (op.x == p.Left + x && op.y == p.Top + y) return op.text;
    return std::string("?");
  };
  // 3 points less the one spent. Rows lie 20 pixels apart, strength at 65 and speed at 105, with
  // the pet's own value at x 78 and the new one at x 158.
  EXPECT_EQ(at(88, 15), "2");
  EXPECT_EQ(at(78, 65), "20");
  EXPECT_EQ(at(158, 65), "21");
  EXPECT_EQ(at(158, 105), "40");
}

}  // namespace qpet_points

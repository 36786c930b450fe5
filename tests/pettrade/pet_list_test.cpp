// The boarded Q-pet list: the days in board by the calendar's borrowing,
// the fee and the grown values, a boarding date ahead of today, stepping
// through the taken slots and taking a pet back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/code_page.h"
#include "support/pet_trade_world.h"
#include "support/request_pattern.h"
#include "windows/social/game_date_text.h"
#include "windows/social/qe_pet_list_form.h"

namespace pet_list_test {

using OpKind = vdtest::RecordingCanvas::OpKind;
using Requests = std::vector<std::string>;
using vdtest::GameDate;

// Each month counts 30 days and a year 360. From 5/28 to 6/2 a month is borrowed: 2 + 30 - 28 = 4.
// From 12/30 to 1/1 of the next year it is 1 + 30 - 30 = 1, and a year and a month make 360 + 30 =
// 390. A boarding date after today gives 0, not a negative number.
TEST(PetList, DaysInBoardBorrowMonthsAndYears) {
  vdtest::PetTradeWorld w;
  struct Row {
    const char* name;
    uint32_t boarded, today;
    int32_t days;
  } rows[] = {
      {"same day", GameDate(3, 5, 10), GameDate(3, 5, 10), 0},
      {"three days", GameDate(3, 5, 10), GameDate(3, 5, 13), 3},
      {"across a month", GameDate(3, 5, 28), GameDate(3, 6, 2), 4},
      {"across a year", GameDate(3, 12, 30), GameDate(4, 1, 1), 1},
      {"a year and a month", GameDate(3, 2, 1), GameDate(4, 3, 1), 390},
      {"later the same day", GameDate(3, 5, 10), GameDate(3, 5, 10) + 95, 0},
      {"a day ahead", GameDate(3, 5, 11), GameDate(3, 5, 10), 0},
      {"a year ahead", GameDate(4, 1, 1), GameDate(3, 12, 30), 0},
  };
  for (const Row& r : rows) {
    w.SetGameDate(r.today);
    EXPECT_EQ(Tqe_PetListForm::DaysInBoard(r.boarded), r.days) << r.name;
    // The fee is 10 for each day in board, so it is 0 whenever the days are.
    EXPECT_EQ(Tqe_PetListForm::TakeBackFee(r.boarded), r.days * 10) << r.name;
  }
  // 360 days have passed since 4/1/1, so both gains stop at their limits, 50 and 65. Since 4/12/1
  // it is 30 days, below the limit, and the gain is the days themselves.
  w.SetGameDate(GameDate(5, 1, 1));
  EXPECT_EQ(Tqe_PetListForm::TamenessGain(GameDate(4, 1, 1)), 50);
  EXPECT_EQ(Tqe_PetListForm::ConditionGain(GameDate(4, 1, 1)), 65);
  EXPECT_EQ(Tqe_PetListForm::ConditionGain(GameDate(4, 12, 1)), 30);
}

TEST(PetList, ThreeDaysInBoardShowTamenessPlusThreeAndAFeeOf30) {
  vdtest::PetTradeWorld w;
  w.SetGameDate(GameDate(2, 4, 20));
  // Three days in board with tameness 20 and condition 40: the form must show the grown values and
  // not the stored ones.
  w.BoardPet(1, 52011, GameDate(2, 4, 17), 20, 40);  // appearance 20509
  Tqe_PetListForm& l = w.OpenPetList();
  auto shows = [&](const std::string& t) { return w.ui.canvas().FirstIndexOfText(t) != -1; };
  EXPECT_TRUE(shows("23")) << "tameness 20 + 3";
  EXPECT_TRUE(shows("30")) << "the fee";
  EXPECT_TRUE(shows(GameDateText(GameDate(2, 4, 17), 1)));
  EXPECT_TRUE(shows("1/1"));
  // Condition 40 + 3 is still sad.
  EXPECT_TRUE(shows(GBK("伤心")));
  auto figures = w.ui.canvas().OfKind(OpKind::Figure);
  // The assert stops the test here if no figure was drawn, since the lines below read the first
  // one.
  ASSERT_EQ(figures.size(), 1u);
  EXPECT_EQ(figures[0].id, 20509);
  EXPECT_EQ(figures[0].x, l.Left + 375);
  EXPECT_EQ(figures[0].y, l.Top + 222);
}

TEST(PetList, TamenessAndConditionGrowOnlyUpToTheirCaps) {
  struct Row {
    uint8_t tameness;
    int32_t days;
    std::string shown;
  } rows[] = {{49, 10, "50"}, {60, 10, "60"}, {60, 0, "60"}, {10, 200, "50"}};
  for (const Row& r : rows) {
    vdtest::PetTradeWorld w;
    // A day is 96 units of the game date, so 10 days add 960.
    w.SetGameDate(GameDate(1, 1, 1) + static_cast<uint32_t>(r.days) * 96);
    w.BoardPet(1, 52001, GameDate(1, 1, 1), r.tameness, 64);
    w.OpenPetList();
    // The value follows its label.
    const int label = w.ui.canvas().FirstIndexOfText(GBK("驯服度"));
    ASSERT_NE(label, -1);
    const auto& ops = w.ui.canvas().ops;
    EXPECT_EQ(ops[static_cast<size_t>(label + 1)].text, r.shown) << int(r.tameness) << " " << r.days;
  }
  // Condition 64 with one day becomes 65: calm; 80 stays happy.
  vdtest::PetTradeWorld w;
  w.SetGameDate(GameDate(1, 1, 2));
  w.BoardPet(1, 52001, GameDate(1, 1, 1), 0, 64);
  w.OpenPetList();
  EXPECT_NE(w.ui.canvas().FirstIndexOfText(GBK("正常")), -1);
  w.role.FQPets[0].Health = 80;
  // Without clearing, the texts of the earlier frame would still be in the recording. The new
  // health shows after one frame, without opening the form again.
  w.ui.canvas().Clear();
  w.ui.Frame();
  EXPECT_NE(w.ui.canvas().FirstIndexOfText(GBK("高兴")), -1);
}

TEST(PetList, ArrowsStepThroughTheTakenSlotsOnly) {
  vdtest::PetTradeWorld w;
  w.BoardPet(1, 52001, 0);
  w.BoardPet(2, 52002, 0);
  w.BoardPet(3, 52003, 0);
  Tqe_PetListForm& l = w.OpenPetList();
  EXPECT_EQ(l.FCount, 3);
  EXPECT_EQ(l.FAppearance, 20504);
  // The steps stop at both ends and do not wrap: Prev on slot 1 stays there, and the third Next
  // below stays on slot 3. The appearance has to follow the slot each time.
  l.Prev();
  EXPECT_EQ(l.FSlot, 1);
  l.Next();
  l.Next();
  l.Next();
  EXPECT_EQ(l.FSlot, 3);
  EXPECT_EQ(l.FAppearance, 20500);
  l.Prev();
  EXPECT_EQ(l.FSlot, 2);
  EXPECT_EQ(l.FAppearance, 20502);
}

TEST(PetList, WithNoTakenSlotOnlyTheBackgroundAndButtonsAreDrawn) {
  vdtest::PetTradeWorld w;
  Tqe_PetListForm& l = w.OpenPetList();
  EXPECT_TRUE(w.ui.canvas().Texts().empty());
  EXPECT_TRUE(w.ui.canvas().OfKind(OpKind::Figure).empty());
  // With no slot taken there is nothing to step to, so the slot must stay at 1.
  l.Next();
  EXPECT_EQ(l.FSlot, 1);
}

TEST(PetList, TakingBackSendsTheSlotOrRefusesForMoneyAndClosesEitherWay) {
  vdtest::PetTradeWorld w;
  // Ten days in board make a fee of 100; the 99 set below is one short.
  w.SetGameDate(GameDate(1, 1, 11));
  w.BoardPet(1, 52001, GameDate(1, 1, 1));
  w.BoardPet(2, 52002, GameDate(1, 1, 1));
  Tqe_PetListForm& l = w.OpenPetList();
  l.Next();
  w.role.FMoney = 99;
  // Requests and notices collected so far are thrown away, so the checks after TakeBack see only
  // what it caused.
  w.Take();
  w.Notices();
  l.TakeBack();
  EXPECT_EQ(l.FFee, 100);
  EXPECT_TRUE(w.Take().empty());
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("银两不足,无法领取Q宝")});
  // Visible is read only after another frame has run, here and after the successful request.
  w.ui.Frame();
  EXPECT_FALSE(l.Visible);
  EXPECT_EQ(w.ui.menus().FModalForm, nullptr);

  w.OpenPetList();
  l.Next();
  // Money equal to the fee is enough. The request carries the number of the slot shown, 2, because
  // Next was pressed once.
  w.role.FMoney = 100;
  l.TakeBack();
  EXPECT_EQ(w.Take(), Requests{vdtest::RequestPattern().Byte(151).Byte(11).Byte(2).Build()});
  w.ui.Frame();
  EXPECT_FALSE(l.Visible);
}

TEST(PetList, ABoardingDateAheadOfTodayCostsNothingAndGrowsNothing) {
  vdtest::PetTradeWorld w;
  w.SetGameDate(GameDate(1, 1, 1));
  w.BoardPet(1, 52001, GameDate(1, 1, 5), 30, 30);
  Tqe_PetListForm& l = w.OpenPetList();
  // The boarding date is four days ahead, so the fee is 0 and a character without any money can
  // still take the pet back.
  w.role.FMoney = 0;
  w.Take();
  l.TakeBack();
  EXPECT_EQ(l.FFee, 0);
  EXPECT_EQ(w.Take(), Requests{vdtest::RequestPattern().Byte(151).Byte(11).Byte(1).Build()});
}

}  // namespace pet_list_test

// The errand window: its catalogue, the money of buying and selling, the
// limits of the drags, the start request of each errand and the errand marks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/code_page.h"
#include "support/own_value_messages.h"
#include "support/payload_builder.h"
#include "support/pet_bank_world.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/now_time.h"
#include "ui/scroll_bar.h"
#include "windows/social/qe_pet_item_image.h"
#include "windows/social/sivo_pet_life_skill_form.h"
#include "world/own/qe_pet.h"
#include "world/people/man.h"

namespace petbank_errand {

using vdtest::PayloadBuilder;

// Mode of the pet's skill 1..6.
constexpr int32_t kBuy = 2, kSell = 1, kDeposit = 3, kRepair = 4, kSend = 5, kFind = 6;

// Opens the errand window for a pet that has learned one skill and offers shorthands for its
// cells, its catalogue and a purchase. The tests then call the window's handlers directly and read
// its counters, the requests sent and the notices shown.
class ErrandWindow : public ::testing::Test {
 protected:
  Tsivo_PetLifeSkillForm& Open(int32_t Skill, int32_t Money = 0, const std::string& Name = "Bao") {
    // The pet, its money and the skill are set before the window opens, since FPetMoney is
    // expected to hold the pet's money from the start.
    w.GivePet(52003, Name);
    w.role.SetCurQPetMoney(Money);
    w.Learn(Skill);
    Tsivo_PetLifeSkillForm& e = w.OpenErrand(Skill);
    // Take and Notices hand over what has gathered and empty it, so a test sees only what it
    // causes itself after the opening.
    w.Take();
    w.Notices();
    return e;
  }
  // Cell (c, r) of the left or right grid.
  static Tqe_PetItemImage& Left(Tsivo_PetLifeSkillForm& e, int32_t c, int32_t r) {
    // The cells lie row by row, three to a row: column 1 of row 2 is cell 2 * 3 + 1 = 7. The goods
    // arrays are indexed the other way round, column first and then row.
    return *e.FLeftCells[static_cast<size_t>(r * 3 + c)];
  }
  static Tqe_PetItemImage& Right(Tsivo_PetLifeSkillForm& e, int32_t c, int32_t r) {
    return *e.FRightCells[static_cast<size_t>(r * 3 + c)];
  }
  // The catalogue entry of an item (its column and row), or (-1, -1).
  static std::pair<int32_t, int32_t> Find(const Tsivo_PetLifeSkillForm& e, uint16_t Id) {
    for (int32_t r = 0; r < Tsivo_PetLifeSkillForm::kCatalogueRows; ++r)
      for (int32_t c = 0; c < 3; ++c)
        if (e.FCatalogue[static_cast<size_t>(c)][static_cast<size_t>(r)].ItemId == Id) return {c, r};
    return {-1, -1};
  }
  // Scrolls the wanted row to the top, so the item is in visible row 0 and can be dropped from
  // there whatever its catalogue row. The bar and FLeftTop are set together to keep them in
  // agreement.
  void Buy(Tsivo_PetLifeSkillForm& e, uint16_t Id) {
    const auto [c, r] = Find(e, Id);
    // An item that is not in the catalogue comes back as column -1; stopping here keeps that from
    // being used as a cell index.
    ASSERT_GE(c, 0) << Id;
    e.FLeftBar->Position = r;
    e.FLeftTop = r;
    e.ItemDropped(&Left(e, c, 0));
  }
  vdtest::PetBankWorld w;
};

// Buying costs 110 percent of the price and selling yields 70 percent. Exact halves go to the even
// neighbour: price 15 gives 16.5 and 10.5, rounded to 16 and 10, while 25 gives 27.5 and 17.5,
// rounded to 28 and 18. The cost of the largest price no longer fits 32 bits, hence the 64-bit
// results.
TEST(ErrandPrices, CostAndYieldRoundHalvesToEven) {
  struct Row {
    int32_t price;
    int64_t cost, yield;
  };
  for (const Row r : {Row{100, 110, 70}, Row{15, 16, 10}, Row{25, 28, 18}, Row{10, 11, 7}, Row{5, 6, 4}, Row{0, 0, 0},
                      Row{2147483647, 2362232012, 1503238553}}) {
    EXPECT_EQ(Tsivo_PetLifeSkillForm::Cost(r.price), r.cost) << r.price;
    EXPECT_EQ(Tsivo_PetLifeSkillForm::Yield(r.price), r.yield) << r.price;
  }
}

TEST(ErrandPrices, TheBuyListHolds243Ids) {
  int32_t n = 0;
  // The counter is wider than the id: a 16-bit one would wrap after 65535 and the loop would not
  // end.
  for (uint32_t id = 0; id < 65536; ++id) n += Tsivo_PetLifeSkillForm::IsErrandBuyItem(static_cast<uint16_t>(id));
  EXPECT_EQ(n, 243);
  EXPECT_TRUE(Tsivo_PetLifeSkillForm::IsErrandBuyItem(55048));
  EXPECT_FALSE(Tsivo_PetLifeSkillForm::IsErrandBuyItem(54011));
}

// The goods on the list with class 1 or 2 fill the catalogue across the three columns before the
// next row starts. One carried item in the far cell, column 2 of row 33, shows that the carried
// goods are counted and weighed when the window opens in buying mode too.
TEST_F(ErrandWindow, TheCatalogueTakesListedGoodsOfClass1Or2RowsFirst) {
  w.Carried(2, 33, vdtest::kBankCloth, 4, 2);
  Tsivo_PetLifeSkillForm& e = Open(kBuy, 500);
  // Modes are numbered differently from skills: buying is skill 2 but mode 0, while repairing is
  // skill 4 and mode 3.
  EXPECT_EQ(e.FMode, 0);
  EXPECT_EQ(e.FCatalogue[0][0].ItemId, vdtest::kErrandBread);
  EXPECT_EQ(e.FCatalogue[1][0].ItemId, vdtest::kErrandTea);
  EXPECT_EQ(e.FCatalogue[2][0].ItemId, vdtest::kErrandRice);
  EXPECT_EQ(e.FCatalogue[0][1].ItemId, vdtest::kErrandFree);
  EXPECT_EQ(e.FCatalogue[1][1].ItemId, 0) << "class 3 and unlisted goods stay out";
  // Number is the figure the money is worked out from: bread has 100 and costs 110, and the cloth
  // checked below has 10 and yields 7.
  EXPECT_EQ(e.FCatalogue[0][0].Number, 100);
  EXPECT_EQ(e.FCatalogue[0][0].Byte, 7);
  EXPECT_EQ(e.FCatalogue[0][0].Value, 0);
  EXPECT_EQ(e.FPetMoney, 500);
  EXPECT_EQ(e.FCarriedCount, 1);
  EXPECT_EQ(e.FLoad, 3);
  EXPECT_EQ(e.FCarried[2][33].Number, 10);
  // The last top row is 74, which leaves rows 74 to 79, the end of the catalogue, in view.
  EXPECT_EQ(e.FLeftBar->Max, 74);
  EXPECT_FALSE(e.FNameEdit->Visible);
}

// The table holds 16 + 21 + 240 = 277 matching records, more than the window takes. The limit of
// 238 is 79 full rows and one entry more, which is why row 79 is filled in its first column only.
TEST(ErrandCatalogue, MoreThan238MatchingGoodsShowTheFirst238) {
  std::vector<Item3Record> many;
  for (uint16_t id = 44252; id <= 44267; ++id) many.push_back(vdtest::MakePricedItem(id, 1, 1, 0));
  for (uint16_t id = 55028; id <= 55048; ++id) many.push_back(vdtest::MakePricedItem(id, 1, 2, 0));
  // Copies of listed ids: each record counts (the table is walked, not the list).
  for (int i = 0; i < 240; ++i) many.push_back(vdtest::MakePricedItem(32001, 1, 1, 0));
  // The item table is handed to the world when it is built, so this test makes its own world
  // instead of using the fixture.
  vdtest::PetBankWorld w(many);
  w.GivePet();
  w.Learn(kBuy);
  Tsivo_PetLifeSkillForm& e = w.OpenErrand(kBuy);
  int32_t filled = 0;
  for (const auto& column : e.FCatalogue)
    for (const auto& entry : column) filled += entry.ItemId != 0;
  EXPECT_EQ(filled, 238);
  EXPECT_NE(e.FCatalogue[0][79].ItemId, 0);
  EXPECT_EQ(e.FCatalogue[1][79].ItemId, 0);
  EXPECT_EQ(e.FCatalogue[2][79].ItemId, 0);
}

// The money and the errand sum move in opposite directions by the same cost, so together they stay
// at 200. Bread costs 110, tea 16 and rice 28; taking the bread back returns its full 110, not the
// lower selling yield.
TEST_F(ErrandWindow, BuyingCostsMoneyAndTakingBackRestoresIt) {
  Tsivo_PetLifeSkillForm& e = Open(kBuy, 200);
  Buy(e, vdtest::kErrandBread);
  EXPECT_EQ(e.FPetMoney, 90);
  EXPECT_EQ(e.FErrandSum, 110);
  EXPECT_EQ(e.FChosenCount, 1);
  // Bread weighs 2, and FLoad rises with the purchase. At the end tea and rice together account
  // for the same 2.
  EXPECT_EQ(e.FLoad, 2);
  EXPECT_EQ(e.FErrandList[0][0].ItemId, vdtest::kErrandBread);
  EXPECT_NE(Find(e, vdtest::kErrandBread).first, -1) << "the catalogue keeps it";
  Buy(e, vdtest::kErrandTea);
  Buy(e, vdtest::kErrandRice);
  EXPECT_EQ(e.FPetMoney, 90 - 16 - 28);
  EXPECT_EQ(e.FErrandSum, 110 + 16 + 28);
  e.ItemDropped(&Right(e, 0, 0));
  EXPECT_EQ(e.FPetMoney, 200 - 16 - 28);
  EXPECT_EQ(e.FErrandSum, 16 + 28);
  EXPECT_EQ(e.FChosenCount, 2);
  EXPECT_EQ(e.FLoad, 2);
  // The place of the goods taken back stays empty; the later purchases do not move up.
  EXPECT_EQ(e.FErrandList[0][0].ItemId, 0);
}

// Bread costs exactly 110. Having just enough is accepted and leaves 0, and one less is refused
// with a notice while money and choice stay as they were.
TEST_F(ErrandWindow, Money109IsRefusedAnd110BuysDownTo0) {
  for (int32_t money : {109, 110, 0}) {
    vdtest::PetBankWorld world;
    world.GivePet();
    world.role.SetCurQPetMoney(money);
    world.Learn(kBuy);
    Tsivo_PetLifeSkillForm& e = world.OpenErrand(kBuy);
    world.Notices();
    e.FLeftTop = 0;
    // The first catalogue entry is the bread, so cell 0 with FLeftTop 0 is dropped without
    // searching for it.
    e.ItemDropped(e.FLeftCells[0]);
    if (money == 110) {
      EXPECT_EQ(e.FPetMoney, 0);
      EXPECT_TRUE(world.Notices().empty());
    } else {
      EXPECT_EQ(e.FPetMoney, money);
      EXPECT_EQ(e.FChosenCount, 0);
      EXPECT_EQ(world.ColouredNotices(),
                (std::vector<std::pair<std::string, int32_t>>{{GBK("宠物身上无足够的金额"), 2}}));
    }
  }
}

// Goods with a cost of 0 are used so that the money cannot end the series first; the count of 100
// alone stops the next purchase.
TEST_F(ErrandWindow, TheHundredAndFirstPurchaseIsRefused) {
  Tsivo_PetLifeSkillForm& e = Open(kBuy, 1);
  for (int i = 0; i < 100; ++i) Buy(e, vdtest::kErrandFree);
  EXPECT_EQ(e.FChosenCount, 100);
  EXPECT_TRUE(w.Notices().empty());
  Buy(e, vdtest::kErrandFree);
  EXPECT_EQ(e.FChosenCount, 100);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("已超过物品上限")});
}

// Taking back is judged by the errand sum, not by the number of goods. Free goods leave the sum at
// 0, so the window answers as if nothing had been chosen and the item stays in the list.
TEST_F(ErrandWindow, FreeGoodsCannotBeTakenBackWhileTheSumIs0) {
  Tsivo_PetLifeSkillForm& e = Open(kBuy, 5);
  Buy(e, vdtest::kErrandFree);
  e.ItemDropped(&Right(e, 0, 0));
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("您未点选欲购买物")});
  EXPECT_EQ(e.FErrandList[0][0].ItemId, vdtest::kErrandFree);
  EXPECT_EQ(e.FChosenCount, 1);
}

TEST_F(ErrandWindow, GoodsPastThePetsLoadAreNotBought) {
  Tsivo_PetLifeSkillForm& e = Open(kBuy, 1000);
  // A load of (3 + 3) div 6 = 1.
  w.role.FQPets[0].Strength = 3;
  w.role.FQPets[0].Stamina = 3;
  Buy(e, vdtest::kErrandBread);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("欲购买物已超过宠物负重")});
  Buy(e, vdtest::kErrandTea);
  EXPECT_EQ(e.FChosenCount, 1);
}

// The sum of the errand counts against a limit of 1,000,000 together with the money the pet
// already has. One cloth yields 7 and reaches the limit exactly, which is allowed; the second
// cloth would pass it. Goods of class 3 cannot be sold, and refused goods stay in their places.
TEST_F(ErrandWindow, SellingYieldsAndStopsAtTheMoneyLimit) {
  w.Carried(0, 0, vdtest::kBankCloth, 3, 4);
  w.Carried(1, 0, vdtest::kErrandClass3);
  w.Carried(2, 0, vdtest::kBankCloth, 5, 6);
  Tsivo_PetLifeSkillForm& e = Open(kSell, 999993);
  EXPECT_EQ(e.FCarriedCount, 3);
  e.ItemDropped(&Left(e, 1, 0));
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("此物品不能贩卖")});
  e.ItemDropped(&Left(e, 0, 0));
  EXPECT_EQ(e.FErrandSum, 7);
  EXPECT_EQ(e.FCarriedCount, 2);
  // The two cloths weigh 3 each and the third item 1; the cloth chosen for sale leaves the load.
  EXPECT_EQ(e.FLoad, 3 + 3 + 1 - 3);
  EXPECT_EQ(e.FCarried[0][0].ItemId, 0);
  EXPECT_EQ(e.FErrandList[0][0].Value, 3);
  // 999,993 + 7 + 7 = 1,000,007 is past the limit.
  e.ItemDropped(&Left(e, 2, 0));
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("宠物金额上限已满,请先提领出宠物身上金额")});
  EXPECT_EQ(e.FCarried[2][0].ItemId, vdtest::kBankCloth);
  // Taken back: the yield leaves the sum and the goods the first free place.
  e.ItemDropped(&Right(e, 0, 0));
  EXPECT_EQ(e.FErrandSum, 0);
  EXPECT_EQ(e.FCarried[0][0].ItemId, vdtest::kBankCloth);
  EXPECT_EQ(e.FCarriedCount, 3);
}

// Pins the limit to the unit: 999,994 + 7 = 1,000,001 is refused, 999,993 + 7 = 1,000,000 is
// accepted.
TEST_F(ErrandWindow, AYieldThatWouldMakeAMillionAndOneIsRefused) {
  w.Carried(0, 0, vdtest::kBankCloth);
  Tsivo_PetLifeSkillForm& e = Open(kSell, 999994);
  e.ItemDropped(&Left(e, 0, 0));
  EXPECT_EQ(w.Notices().size(), 1u);
  // The limit is checked against the window's own FPetMoney, so changing that field is enough; the
  // role's money is not touched.
  e.FPetMoney = 999993;
  e.ItemDropped(&Left(e, 0, 0));
  EXPECT_EQ(e.FErrandSum, 7);
}

// A start does several things at once: it sends the request, keeps the goods as pending, stamps
// the time, marks the pet as busy and closes the window. The third byte of the request is the
// skill number, 2 for buying.
TEST_F(ErrandWindow, AStartedBuyErrandSendsItsGoodsAndMarksThePet) {
  Tsivo_PetLifeSkillForm& e = Open(kBuy, 1000);
  Buy(e, vdtest::kErrandTea);
  Buy(e, vdtest::kErrandBread);
  w.ui.Advance(5000);
  // A leftover value from an earlier errand, to show that the start sets the elapsed time back to
  // 0.
  w.ownMan.FPet->FErrandElapsed = 77;
  e.StartErrand();
  // Each item takes five bytes, its id, a word and a byte, in the order in which the goods were
  // chosen: tea before bread.
  const std::string goods =
      PayloadBuilder().Word(vdtest::kErrandTea).Word(0).Byte(7).Word(vdtest::kErrandBread).Word(0).Byte(7).Bytes();
  EXPECT_EQ(w.Take(), std::vector<std::string>{PayloadBuilder().Byte(151).Byte(30).Byte(2).Raw(goods).Bytes()});
  EXPECT_EQ(w.scene.FPetTime, vr_NowTime);
  // The marks are indexed by skill number less one, so buying, skill 2, uses index 1 although its
  // mode is 0.
  EXPECT_EQ(w.ownMan.FPet->FActivity[1], 1);
  EXPECT_EQ(w.ownMan.FPet->FErrandElapsed, 0u);
  EXPECT_EQ(w.stage.FPetSkillPending, goods);
  EXPECT_EQ(w.ColouredNotices(), (std::vector<std::pair<std::string, int32_t>>{{GBK("Q宝帮忙购买物品中...."), 2}}));
  EXPECT_EQ(vr_PetLifeSkillForm, nullptr);
  EXPECT_FALSE(w.ui.menus().IsRegistered(&e));
  // A further frame has to run properly after the window has closed.
  w.ui.Frame();
}

// An errand sent from the window is timed from its start even when the
// server never confirms it (no 183/33): once the pet has been away longer
// than the errand takes, its return is asked for.
TEST_F(ErrandWindow, AnErrandFromTheWindowAsksForThePetsReturnWhenItsTimeIsUp) {
  constexpr int32_t kOwnId = 0x00112233;
  Tvr_Man& own = w.SeatOwnMan(kOwnId);
  Tsivo_PetLifeSkillForm& e = Open(kBuy, 1000);
  Buy(e, vdtest::kErrandTea);
  w.ui.Advance(5000);
  e.StartErrand();
  // Throws away the start request, so that the loop below sees later requests alone.
  w.Take();
  Tqe_Pet& pet = *own.FPet;
  // The server reports the own man's pet gone on its errand.
  vdtest::ReceiveManPetAway(kOwnId, 1);
  ASSERT_EQ(pet.FAway, 1);
  const uint32_t start = vr_NowTime;
  const uint32_t limit = pet.ErrandLimit();
  ASSERT_GT(limit, 0u);
  std::vector<uint32_t> asked;
  // Runs 4000 beyond the limit, longer than the 3040 checked at the end, so a request that comes
  // as late as permitted is still caught.
  while (vr_NowTime - start < limit + 4000) {
    w.ui.Frame();
    // The elapsed time is examined while the pet is drawn, so the pet is drawn in each round.
    pet.Draw(0, 0);
    // 0x97 is the 151 that also opens the start request; the second byte, 0x22, makes it the
    // request for the return.
    for (const std::string& r : w.Take())
      if (r == std::string("\x97\x22", 2)) asked.push_back(vr_NowTime - start);
  }
  ASSERT_FALSE(asked.empty()) << "the return is asked for once the errand's time is up";
  EXPECT_GT(asked[0], limit);
  EXPECT_LE(asked[0], limit + 3040) << "at most one return interval later";
}

// An empty sell errand counts as giving up: there is no notice and no request, yet the window
// closes. This differs from the send errand, which stays open when its goods are missing.
TEST_F(ErrandWindow, ASellErrandWithNothingChosenClosesAndSendsNothing) {
  w.Carried(0, 0, vdtest::kBankCloth);
  Tsivo_PetLifeSkillForm& e = Open(kSell, 10);
  e.StartErrand();
  EXPECT_TRUE(w.Take().empty());
  EXPECT_TRUE(w.Notices().empty());
  EXPECT_EQ(vr_PetLifeSkillForm, nullptr);
  EXPECT_EQ(w.ownMan.FPet->FActivity[0], 1) << "the mark of the skill list stays";
  w.ui.Frame();
}

// The name is tried three times, empty, unknown and known. A failed start keeps both the window
// and the chosen goods, but an unknown name is wiped from its field. The player is found whatever
// the case of the letters: ann matches Ann.
TEST_F(ErrandWindow, TheSendErrandNeedsAKnownNameAndGoods) {
  w.Carried(0, 0, vdtest::kBankLamp, 9, 3);
  w.AddPlayer(0x01020304, "Ann");
  Tsivo_PetLifeSkillForm& e = Open(kSend, 10);
  EXPECT_EQ(e.FMode, 4);
  EXPECT_TRUE(e.FNameEdit->Visible);
  EXPECT_TRUE(e.FFriendButton->Visible);
  e.ItemDropped(&Left(e, 0, 0));
  EXPECT_EQ(e.FChosenCount, 1);
  const std::string nameNotice = GBK("名称输入错误，或此人不在线上，请重新输入！");
  e.StartErrand();
  EXPECT_EQ(w.Notices(), std::vector<std::string>{nameNotice});
  EXPECT_EQ(vr_PetLifeSkillForm, &e);
  EXPECT_EQ(e.FErrandList[0][0].ItemId, vdtest::kBankLamp) << "the chosen goods stay";
  e.FNameEdit->SetText("Bob");
  e.StartErrand();
  EXPECT_EQ(w.Notices(), std::vector<std::string>{nameNotice});
  EXPECT_TRUE(e.FNameEdit->Text.empty());
  e.FNameEdit->SetText("ann");
  e.StartErrand();
  // The id of the receiving player stands between the skill number and the goods. The word 9 and
  // the byte 3 are the values the lamp was carried with.
  EXPECT_EQ(w.Take(), std::vector<std::string>{PayloadBuilder()
                                                   .Byte(151)
                                                   .Byte(30)
                                                   .Byte(5)
                                                   .DWord(0x01020304)
                                                   .Word(vdtest::kBankLamp)
                                                   .Word(9)
                                                   .Byte(3)
                                                   .Bytes()});
  EXPECT_EQ(vr_PetLifeSkillForm, nullptr);
  w.ui.Frame();
}

// A valid name is not enough for sending, since goods are required too. The find errand needs just
// the name, and its request ends after the player's id.
TEST_F(ErrandWindow, TheSendErrandWithoutGoodsAndTheFindErrand) {
  w.AddPlayer(77, "Ann");
  Tsivo_PetLifeSkillForm& e = Open(kSend, 10);
  e.FNameEdit->SetText("Ann");
  e.StartErrand();
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("你没点选物品")});
  EXPECT_EQ(vr_PetLifeSkillForm, &e);
  w.Learn(kFind);
  // The send window is still open after its refused start, so it is closed and a frame is run
  // before the find window takes its place.
  e.Close();
  w.ui.Frame();
  Tsivo_PetLifeSkillForm& f = w.OpenErrand(kFind);
  EXPECT_EQ(f.FMode, 5);
  f.FNameEdit->SetText("Ann");
  f.StartErrand();
  EXPECT_EQ(w.Take(), std::vector<std::string>{PayloadBuilder().Byte(151).Byte(30).Byte(6).DWord(77).Bytes()});
  EXPECT_EQ(w.ownMan.FPet->FActivity[5], 1);
  w.ui.Frame();
}

// Learns and opens step by step instead of calling Open, because Open would throw away the
// reminder shown at the opening. Opening the repair errand also drops the old mark of the find
// errand, so one mark remains.
TEST_F(ErrandWindow, RepairAndFindMarksOpenTheRepairErrandAndTheFindMarkGoes) {
  w.GivePet();
  w.Learn(kRepair);
  w.Learn(kFind);
  w.ownMan.FPet->FActivity[5] = 1;
  Tsivo_PetLifeSkillForm& e = w.OpenErrand(kRepair);
  EXPECT_EQ(e.FMode, 3);
  EXPECT_EQ(w.ownMan.FPet->FActivity, (std::array<uint8_t, 6>{0, 0, 0, 1, 0, 0}));
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("提醒！请确认宠物身上有足够的金额于钱庄 寄放&修复")});
}

// Stepping back from mode 0 leads to 5 and stepping on from 5 leads to 0. Each change starts
// afresh, so the item chosen in buying mode is gone. In a mode whose skill is not learned the name
// field stays hidden.
TEST_F(ErrandWindow, ModesWrapAndAnUnlearnedErrandShowsNothing) {
  w.Carried(0, 0, vdtest::kBankCloth);
  Tsivo_PetLifeSkillForm& e = Open(kBuy, 100);
  Buy(e, vdtest::kErrandFree);
  e.PrevMode();
  EXPECT_EQ(e.FMode, 5);
  EXPECT_EQ(e.FChosenCount, 0);
  EXPECT_EQ(e.FLeftBar->Max, 1);
  EXPECT_FALSE(e.FNameEdit->Visible) << "not learned";
  w.ui.canvas().Clear();
  w.ui.Frame();
  bool notLearned = false;
  // The hint is recognised by its text, place and colour together, so the same words elsewhere on
  // the canvas would not pass.
  for (const auto& op : w.ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::Text))
    notLearned = notLearned || (op.text == GBK("<<尚未学会>>") && op.x == 318 && op.y == 52 && op.fore == 0xF800);
  EXPECT_TRUE(notLearned);
  e.NextMode();
  EXPECT_EQ(e.FMode, 0);
  e.NextMode();
  EXPECT_EQ(e.FMode, 1);
  EXPECT_EQ(e.FLeftBar->Max, 28);
  // The pet does carry a cloth, but goods are not loaded for a skill it has not learned.
  EXPECT_EQ(e.FCarriedCount, 0);
  // Unlearned find errand: its name field is hidden and empty, so the start
  // names the missing name.
  for (int i = 0; i < 4; ++i) e.NextMode();
  EXPECT_EQ(e.FMode, 5);
  e.StartErrand();
  // Only the latest notice is compared, since the mode changes before it may have left notices of
  // their own.
  EXPECT_EQ(w.Notices().back(), GBK("名称输入错误，或此人不在线上，请重新输入！"));
}

// Closing by hand resets all six marks, also those of skills this window was not opened for.
// Starting an empty sell errand, by contrast, leaves its mark in place.
TEST_F(ErrandWindow, TheCloseButtonClearsEveryMark) {
  Tsivo_PetLifeSkillForm& e = Open(kDeposit, 10);
  w.ownMan.FPet->FActivity = {1, 1, 1, 1, 1, 1};
  e.Close();
  EXPECT_EQ(w.ownMan.FPet->FActivity, (std::array<uint8_t, 6>{}));
  EXPECT_EQ(vr_PetLifeSkillForm, nullptr);
  w.ui.Frame();
}

// The name has six two-byte characters and the line shows five, cut between characters and not
// inside one. The second half moves goods through DropCell, the way of the mouse, where the other
// tests call ItemDropped themselves.
TEST_F(ErrandWindow, TheNameLineCutsThePetsNameAndDragsWorkWithTheMouse) {
  w.Carried(0, 0, vdtest::kBankCloth, 1, 1);
  Tsivo_PetLifeSkillForm& e = Open(kDeposit, 10, GBK("小小小小小小"));
  w.ui.canvas().Clear();
  w.ui.Frame();
  std::string line;
  for (const auto& op : w.ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::Text))
    if (op.x == 248 && op.y == 372) line = op.text;
  EXPECT_EQ(line, GBK("琵 小小小小小") + " " + GBK("去钱庄寄放物品"));
  w.DropCell(Left(e, 0, 0));
  EXPECT_EQ(e.FErrandList[0][0].ItemId, vdtest::kBankCloth);
  // Dropping the same item from the right grid returns it to the first free place, which is where
  // it started.
  w.DropCell(Right(e, 0, 0));
  EXPECT_EQ(e.FCarried[0][0].ItemId, vdtest::kBankCloth);
}

}  // namespace petbank_errand

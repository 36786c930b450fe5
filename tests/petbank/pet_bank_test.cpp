// The pet bank: stores and takes with their checks and notices, the requests
// of OK with the cancelled pairs, the undo of Cancel, the scroll ranges, and
// the pet figure.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/pet_bank_world.h"
#include "ui/close_button.h"
#include "ui/scroll_bar.h"
#include "ui/tab_button.h"
#include "windows/social/qe_pet_item_image.h"
#include "windows/social/sivo_input_edit_form.h"
#include "windows/social/sivo_pet_bank_form.h"
#include "world/own/qe_pet.h"
#include "world/people/man.h"

namespace petbank_bank {

using vdtest::PayloadBuilder;
using Notices = std::vector<std::pair<std::string, int32_t>>;

// Opens the bank in a simulated world, moves goods between bag 3 and the pet, and compares the
// form's copy of the storage, the bag, the notices and the requests. Open comes after a test has
// stocked the bag and the pet's store, because the form copies the store when it opens. Store and
// Take then change that copy and the bag at once, while requests wait until SendMoves. SendMoves
// and the Cancel button both close the form, so neither may be followed by further use of the
// reference from Open. Tests that loop over cases build a fresh world for each instead of using
// the fixture's.
class PetBank : public ::testing::Test {
 protected:
  Tsivo_PetBankForm& Open() {
    // A test that needs a certain kind or load gives its own pet first; that pet must not be
    // replaced here.
    if (!w.role.CurQPet()) w.GivePet();
    Tsivo_PetBankForm& b = w.OpenBank();
    // Drops whatever opening sent or showed, so that the checks see only the moves of the test.
    w.Take();
    w.Notices();
    return b;
  }
  // Stores the first bag-3 entry of the item with that value and byte.
  void Store(Tsivo_PetBankForm& b, uint16_t Id, uint16_t Value = 0, uint8_t Byte = 1) {
    // The array counts from 0 and StoreFromBag from 1: FBags[2] is bag 3.
    const auto& bag = w.role.FBags[2];
    for (int32_t i = 0; i < bag.UsedLength; ++i) {
      const BagEntry& e = bag.Entries[static_cast<size_t>(i)];
      if (e.ItemId == Id && e.Value == Value && e.Durability == Byte) return b.StoreFromBag(3, i);
    }
    // The test goes on after this failure with nothing stored, so later checks may fail as a
    // consequence.
    ADD_FAILURE() << "not in the bag: " << Id;
  }
  // Takes the pet's item at storage column C, row R (shown from the top).
  void Take(Tsivo_PetBankForm& b, int32_t C, int32_t R) {
    // With the scroll at the top, the cell index matches the storage row. Cells run four to a row:
    // column 1 of row 0 is cell 1, column 0 of row 1 is cell 4. R must therefore be one of the
    // rows on show.
    b.FPetTop = 0;
    b.CellDropped(b.FPetCells[static_cast<size_t>(R * 4 + C)]);
  }
  vdtest::PetBankWorld w;
};

// The two items lie in the first and the last cell of the 4 x 25 storage, so a copy that misses an
// edge is noticed.
TEST_F(PetBank, OpeningCopiesTheStorageAndCountsItsLoad) {
  w.Stored(0, 0, vdtest::kBankCloth, 5, 6);
  w.Stored(3, 24, vdtest::kBankLamp);
  // The flag is written straight into the store, to see that it reaches the form's copy along with
  // the item.
  w.stage.FQPetStore[3][24].Flag = 9;
  Tsivo_PetBankForm& b = Open();
  EXPECT_EQ(b.FPetItemCount, 2);
  EXPECT_EQ(b.FPetLoad, 8);
  EXPECT_EQ(b.FPetStorage[0][0].Value, 5);
  EXPECT_EQ(b.FPetStorage[3][24].Flag, 9);
  EXPECT_EQ(b.FDeposit, 1);
  EXPECT_EQ(b.FWithdraw, 0);
  // With the top at 19, rows 19 to 24 remain: the last six of the 25.
  EXPECT_EQ(b.FPetBar->Max, 19);
  EXPECT_TRUE(w.ui.menus().IsRegistered(&b));
  EXPECT_TRUE(b.Visible);
}

TEST_F(PetBank, OkWithoutMovesClosesAndSendsNothing) {
  Tsivo_PetBankForm& b = Open();
  b.SendMoves();
  EXPECT_TRUE(w.Take().empty());
  EXPECT_EQ(vr_PetBankForm, nullptr);
  w.ui.Frame();
}

// The lamp holds column 0 of row 0, so the cloth goes to the next free cell along the row. The
// store is done before the take, yet its request goes out second.
TEST_F(PetBank, StoringChangesTheBagAtOnceAndOkSendsTheTakenListFirst) {
  w.Stored(0, 0, vdtest::kBankLamp, 2, 3);
  w.Give(vdtest::kBankCloth, 4, 5);
  Tsivo_PetBankForm& b = Open();
  Store(b, vdtest::kBankCloth, 4, 5);
  EXPECT_EQ(w.role.CountItemEntries(vdtest::kBankCloth), 0);
  EXPECT_EQ(b.FPetStorage[1][0].ItemId, vdtest::kBankCloth) << "rows first: column 1 of row 0";
  EXPECT_EQ(b.FPetItemCount, 2);
  EXPECT_EQ(b.FPetLoad, 8);
  Take(b, 0, 0);
  EXPECT_EQ(w.role.CountItemEntries(vdtest::kBankLamp), 1);
  EXPECT_EQ(b.FPetStorage[0][0].ItemId, 0);
  b.SendMoves();
  // Code 29 reports a take and 28 a store; both carry the id, the value and the durability byte.
  EXPECT_EQ(w.Take(), (std::vector<std::string>{
                          PayloadBuilder().Byte(151).Byte(29).Word(vdtest::kBankLamp).Word(2).Byte(3).Bytes(),
                          PayloadBuilder().Byte(151).Byte(28).Word(vdtest::kBankCloth).Word(4).Byte(5).Bytes()}));
  EXPECT_EQ(vr_PetBankForm, nullptr);
  w.ui.Frame();
}

// Mend: a pair cancels only when id, value and byte all match.
TEST_F(PetBank, OnlyExactlyEqualEntriesCancelOut) {
  // The pet holds a cloth of value 2 and byte 3, which is taken; then the cloth of the case is
  // stored. Only 2/3 against 2/3 leaves nothing to send. 9/3 and 2/8 differ in one field, so both
  // moves are reported.
  struct Case {
    uint16_t value;
    uint8_t byte;
    bool cancels;
  };
  // A new world for each case keeps bag and pet free of the goods moved in the case before.
  for (const Case c : {Case{2, 3, true}, Case{9, 3, false}, Case{2, 8, false}}) {
    vdtest::PetBankWorld world;
    world.GivePet();
    world.Stored(0, 0, vdtest::kBankCloth, 2, 3);
    world.Give(vdtest::kBankCloth, c.value, c.byte);
    Tsivo_PetBankForm& b = world.OpenBank();
    world.Take();
    b.FPetTop = 0;
    b.CellDropped(b.FPetCells[0]);
    // Store the bag entry of the case (not the one just taken).
    const auto& bag = world.role.FBags[2];
    // In the cancelling case both bag entries read 2/3, so it does not matter which of them is
    // found first. In the others the value or the byte tells them apart.
    for (int32_t i = 0; i < bag.UsedLength; ++i)
      if (bag.Entries[static_cast<size_t>(i)].Value == c.value &&
          bag.Entries[static_cast<size_t>(i)].Durability == c.byte) {
        b.StoreFromBag(3, i);
        break;
      }
    b.SendMoves();
    const std::vector<std::string> sent = world.Take();
    if (c.cancels) {
      EXPECT_TRUE(sent.empty());
    } else {
      EXPECT_EQ(sent,
                (std::vector<std::string>{
                    PayloadBuilder().Byte(151).Byte(29).Word(vdtest::kBankCloth).Word(2).Byte(3).Bytes(),
                    PayloadBuilder().Byte(151).Byte(28).Word(vdtest::kBankCloth).Word(c.value).Byte(c.byte).Bytes()}))
          << c.value << " " << int(c.byte);
    }
    world.ui.Frame();
  }
}

// Two stores and one take are undone together: both stored goods return to the bag, the taken lamp
// leaves it again, and no request goes out.
TEST_F(PetBank, CancelPutsStoredGoodsBackAndRemovesTheTakenOne) {
  w.Stored(0, 0, vdtest::kBankLamp, 1, 1);
  w.Give(vdtest::kBankCloth, 1, 1);
  w.Give(vdtest::kErrandTea, 2, 2);
  Tsivo_PetBankForm& b = Open();
  Store(b, vdtest::kBankCloth, 1, 1);
  Store(b, vdtest::kErrandTea, 2, 2);
  Take(b, 0, 0);
  // Shows that the lamp did reach the bag, so that the 0 after Cancel proves an undo and not a
  // take that failed.
  EXPECT_EQ(w.role.CountItemEntries(vdtest::kBankLamp), 1);
  b.FCancelButton->OnClick();
  EXPECT_EQ(w.role.CountItemEntries(vdtest::kBankCloth), 1);
  EXPECT_EQ(w.role.CountItemEntries(vdtest::kErrandTea), 1);
  EXPECT_EQ(w.role.CountItemEntries(vdtest::kBankLamp), 0);
  EXPECT_TRUE(w.Take().empty());
  EXPECT_EQ(vr_PetBankForm, nullptr);
  w.ui.Frame();
}

// A load of 1 is already used up by the tea. Adding 0 would not go over it, since 1 + 0 = 1, but a
// store is refused as soon as the load is full, before the new item's weight could matter.
TEST_F(PetBank, AFullLoadRefusesEvenAnItemOfWeight0) {
  w.GivePet(52003, "Bao", 3, 3);       // load 1
  w.Stored(0, 0, vdtest::kErrandTea);  // weight 1
  w.Give(vdtest::kErrandFree);
  Tsivo_PetBankForm& b = Open();
  Store(b, vdtest::kErrandFree);
  EXPECT_EQ(w.ColouredNotices(), (Notices{{GBK("宠物无足够负重！"), 2}}));
  EXPECT_EQ(b.FPetItemCount, 1);
}

TEST_F(PetBank, TheChecksOfAStoreInTheirOrder) {
  // An empty notice means that the store must succeed; setUp may be null when the plain world is
  // enough.
  struct Case {
    const char* name;
    uint16_t id;
    std::function<void(vdtest::PetBankWorld&)> setUp;
    std::string notice;
    int32_t colour;
  };
  // Where two reasons apply, the notice shows which check runs first: the ill and sad pet is
  // reported as ill. Fatigue 201 is refused and 200 passes, which fixes the limit between them.
  // The colour belongs to the expectation, as some refusals use 2 and others 0.
  const std::vector<Case> cases = {
      {"ill and sad: the illness wins", vdtest::kBankCloth,
       [](vdtest::PetBankWorld& x) {
         x.role.FQPets[0].State = 1;
         x.role.FQPets[0].Mood = 4;
       },
       GBK("宠物生病了无法帮你背负物品！"), 2},
      {"tired", vdtest::kBankCloth, [](vdtest::PetBankWorld& x) { x.role.FQPets[0].Fatigue = 201; },
       GBK("宠物太累了无法帮你背负物品！"), 2},
      {"fatigue 200 is fine", vdtest::kBankCloth, [](vdtest::PetBankWorld& x) { x.role.FQPets[0].Fatigue = 200; }, "",
       0},
      {"sad", vdtest::kBankCloth, [](vdtest::PetBankWorld& x) { x.role.FQPets[0].Mood = 4; },
       GBK("宠物难过中无法帮你背负物品！"), 2},
      {"backpack onto a pet that holds goods", vdtest::kPetBackpack,
       [](vdtest::PetBankWorld& x) { x.Stored(0, 0, vdtest::kErrandFree); },
       GBK("放入宠物背包失败,请先清空宠物身上其他物品"), 0},
      {"48012", 48012, nullptr, GBK("此物品不可存放"), 0},
      {"waist pack in use", 40943, [](vdtest::PetBankWorld& x) { x.role.FWaistPack[0].ItemId = vdtest::kBankCloth; },
       GBK("请先卸下霹雳腰包上的东西"), 0},
      {"trade class 4", vdtest::kBankBound, nullptr, GBK("此物品不可存放"), 0},
      {"28019", 28019, nullptr, GBK("此物品不可储存"), 0},
      {"45020", 45020, nullptr, GBK("此物品不可储存"), 0},
      {"item class 10", vdtest::kBankClass10, nullptr, GBK("此物品不可储存"), 0},
      {"manual 33553", 33553, nullptr, GBK("秘笈手札只能存放于书柜"), 0},
      {"manual 57500", 57500, nullptr, GBK("秘笈手札只能存放于书柜"), 0},
      {"heavier than the pet's load", vdtest::kBankHeavy, nullptr, GBK("宠物负重量不足"), 2},
      {"a plain good", vdtest::kBankCloth, nullptr, "", 0},
  };
  for (const Case& c : cases) {
    vdtest::PetBankWorld x;
    x.GivePet();  // load 20
    if (c.setUp) c.setUp(x);
    x.Give(c.id, 1, 1);
    Tsivo_PetBankForm& b = x.OpenBank();
    // Clears the notices of opening, because a refusal must leave exactly one and a success none.
    x.Notices();
    // Some cases put goods on the pet beforehand, so the count is compared with its start and not
    // with 0.
    const int32_t before = b.FPetItemCount;
    const auto& bag = x.role.FBags[2];
    int32_t index = -1;
    for (int32_t i = 0; i < bag.UsedLength && index < 0; ++i)
      if (bag.Entries[static_cast<size_t>(i)].ItemId == c.id) index = i;
    // Ends the test here, since StoreFromBag must not be called with index -1.
    ASSERT_GE(index, 0) << c.name;
    b.StoreFromBag(3, index);
    if (c.notice.empty()) {
      EXPECT_TRUE(x.Notices().empty()) << c.name;
      EXPECT_EQ(b.FPetItemCount, before + 1) << c.name;
    } else {
      EXPECT_EQ(x.ColouredNotices(), (Notices{{c.notice, c.colour}})) << c.name;
      EXPECT_EQ(b.FPetItemCount, before) << c.name;
      // A refused item has to stay in the bag; otherwise it would be lost between the two sides.
      EXPECT_EQ(x.role.CountItemEntries(c.id), 1) << c.name;
    }
  }
}

// The storage has 4 x 25 = 100 cells. 99 are filled and column 0 of row 0 is left free, so the
// first store takes that cell and the second finds none. The goods weigh 0, so the load cannot be
// what refuses.
TEST_F(PetBank, TheHundredAndFirstStoreIsSilentlyRefused) {
  w.GivePet(52003, "Bao", 255, 255);
  for (int32_t c = 0; c < 4; ++c)
    for (int32_t r = 0; r < 25; ++r)
      if (c + r > 0) w.Stored(c, r, vdtest::kErrandFree);
  // Two equal entries with value 0 and byte 1, the defaults that Store looks for.
  w.Give(vdtest::kErrandFree, 0, 1);
  w.Give(vdtest::kErrandFree, 0, 1);
  Tsivo_PetBankForm& b = Open();
  EXPECT_EQ(b.FPetItemCount, 99);
  Store(b, vdtest::kErrandFree);
  EXPECT_EQ(b.FPetItemCount, 100);
  EXPECT_EQ(b.FPetStorage[0][0].ItemId, vdtest::kErrandFree);
  Store(b, vdtest::kErrandFree);
  EXPECT_EQ(b.FPetItemCount, 100);
  // Unlike the other refusals this one shows no notice; only the unchanged count and the entry
  // left in the bag reveal it.
  EXPECT_TRUE(w.Notices().empty());
  EXPECT_EQ(w.role.CountItemEntries(vdtest::kErrandFree), 1);
}

TEST_F(PetBank, TheBackpackBothWays) {
  // Off: refused while the pet holds anything else, and then all moves are undone.
  {
    vdtest::PetBankWorld x;
    x.GivePet();
    x.Stored(0, 0, vdtest::kPetBackpack);
    x.Stored(1, 0, vdtest::kBankCloth);
    x.Give(vdtest::kErrandTea);
    Tsivo_PetBankForm& b = x.OpenBank();
    // The pet's own 20 plus 20 for the backpack in its storage.
    EXPECT_EQ(x.role.GetCurQPetBagCapacity(), 40);
    const auto& bag = x.role.FBags[2];
    for (int32_t i = 0; i < bag.UsedLength; ++i)
      if (bag.Entries[static_cast<size_t>(i)].ItemId == vdtest::kErrandTea) b.StoreFromBag(3, i);
    EXPECT_EQ(x.role.CountItemEntries(vdtest::kErrandTea), 0);
    b.FPetTop = 0;
    b.CellDropped(b.FPetCells[0]);
    EXPECT_EQ(x.ColouredNotices(), (Notices{{GBK("取下宠物背包失败,请先清空宠物身上其他物品"), 2}}));
    EXPECT_EQ(x.role.CountItemEntries(vdtest::kErrandTea), 1) << "the store was undone";
    // The refused removal ends like Cancel: the form is closed and the earlier store is not sent.
    EXPECT_EQ(vr_PetBankForm, nullptr);
    EXPECT_TRUE(x.Take().empty());
    x.ui.Frame();
  }
  // Off, alone on the pet: taken, and OK clears the companion's mark.
  {
    vdtest::PetBankWorld x;
    x.GivePet();
    // The mark is set by hand, so that its clearing by OK can be seen.
    x.ownMan.FPet->FBackpack = 1;
    x.Stored(2, 5, vdtest::kPetBackpack);
    Tsivo_PetBankForm& b = x.OpenBank();
    // Scrolled down to row 5, cell 2 of the top row is column 2, row 5 of the storage.
    b.FPetTop = 5;
    b.CellDropped(b.FPetCells[2]);
    EXPECT_EQ(x.role.CountItemEntries(vdtest::kPetBackpack), 1);
    b.SendMoves();
    EXPECT_EQ(x.ownMan.FPet->FBackpack, 0);
    EXPECT_EQ(x.Take().size(), 1u);
    x.ui.Frame();
  }
  // On: refused while the pet holds goods; onto an empty pet it sets the mark
  // and adds 20 to the load at once.
  {
    vdtest::PetBankWorld x;
    x.GivePet();
    x.Give(vdtest::kPetBackpack);
    Tsivo_PetBankForm& b = x.OpenBank();
    EXPECT_EQ(x.role.GetCurQPetBagCapacity(), 20);
    // The backpack is the only entry of the bag, so it has index 0.
    b.StoreFromBag(3, 0);
    EXPECT_EQ(b.FPetStorage[0][0].ItemId, vdtest::kPetBackpack);
    EXPECT_EQ(x.role.GetCurQPetBagCapacity(), 40);
    // The first backpack now counts as goods on the pet, so a second one is refused. The bank
    // stays open this time, and OK still confirms the first.
    x.Give(vdtest::kPetBackpack);
    b.StoreFromBag(3, 0);
    EXPECT_EQ(x.Notices(), std::vector<std::string>{GBK("放入宠物背包失败,请先清空宠物身上其他物品")});
    b.SendMoves();
    EXPECT_EQ(x.ownMan.FPet->FBackpack, 1);
    x.ui.Frame();
  }
}

// Checks the two refusals on the character's side, first by weight and then by room. Both leave
// the item on the pet.
TEST_F(PetBank, TakingNeedsRoomAndLoadOfTheOwnCharacter) {
  w.Stored(0, 0, vdtest::kBankHeavy);
  w.Stored(1, 0, vdtest::kBankCloth);
  w.role.FStrength = 0;
  w.role.FConstitution = 10;  // a load of 30
  Tsivo_PetBankForm& b = Open();
  // Counts the character as carrying nothing, so the heavy item alone goes beyond the load of 30.
  b.FOwnWeight = 0;
  Take(b, 0, 0);
  EXPECT_EQ(w.ColouredNotices(), (Notices{{GBK("玩家负重量不足"), 2}}));
  EXPECT_EQ(b.FPetStorage[0][0].ItemId, vdtest::kBankHeavy);
  // 300 goods of weight 0 use up the room without adding weight, so the next refusal is about
  // space.
  for (int i = 0; i < 300; ++i) w.Give(vdtest::kErrandFree);
  Take(b, 1, 0);
  EXPECT_EQ(w.ColouredNotices(), (Notices{{GBK("空间不足"), 2}}));
  EXPECT_EQ(b.FPetItemCount, 2);
}

// Five entries fit without scrolling and the sixth needs one step. The maximum is kept per bag,
// while the bar carries that of the chosen tab.
TEST_F(PetBank, BagScrollRangesFollowTheEntryCounts) {
  for (int i = 0; i < 6; ++i) w.Give(vdtest::kBankCloth);
  Tsivo_PetBankForm& b = Open();
  EXPECT_EQ(b.FBagMaxTops[2], 1) << "6 entries";
  EXPECT_EQ(b.FBagMaxTops[0], 0);
  // The bank opens on tab 1, so the bar shows that bag's 0 although bag 3 could already scroll.
  EXPECT_EQ(b.FBagBar->Max, 0) << "tab 1";
  // The length is changed behind the form's back; the new maximum appears once TabChanged has run.
  w.role.FBags[2].UsedLength = 5;
  // TabChanged reads the wanted tab from Id, which counts from 1, so 3 selects FTabs[2].
  b.Id = 3;
  b.TabChanged();
  EXPECT_EQ(b.FBagMaxTops[2], 0) << "5 entries";
  EXPECT_EQ(b.FTabs[2]->Selected, 1);
  EXPECT_EQ(b.FTabs[0]->Selected, 0);
  w.role.FBags[2].UsedLength = 6;
  // Works without a change of tab: the bar follows the sixth entry of the bag already shown.
  b.UpdateBagScroll();
  EXPECT_EQ(b.FBagBar->Max, 1);
}

// A frame lasts 20 ms. The figure turns only when more than 400 ms have passed: not at 380, not at
// exactly 400, but one frame later.
TEST_F(PetBank, AnIllPetsFigureTurnsEvery400MsAndTheDirectionAfterFrame7) {
  w.GivePet(52003);
  // The illness is set before the bank opens, as the appearance is checked right after opening.
  w.role.FQPets[0].State = 1;
  Tsivo_PetBankForm& b = Open();
  EXPECT_EQ(b.FAppearance, 20500);
  const uint8_t frame = b.FFrame;
  w.ui.Frames(18);
  EXPECT_EQ(b.FFrame, frame) << "380 ms";
  w.ui.Frames(1);
  EXPECT_EQ(b.FFrame, frame) << "400 ms is not more than the interval";
  w.ui.Frames(1);
  EXPECT_EQ(b.FFrame, frame + 1);
  EXPECT_EQ(b.FFrameInterval, 400);
  // Frame and direction both stand on their last value, so one step must bring both back to 0.
  b.FFrame = 7;
  b.FDirection = 7;
  // 21 frames are 420 ms: enough for one step and too short for a second.
  w.ui.Frames(21);
  EXPECT_EQ(b.FFrame, 0);
  EXPECT_EQ(b.FDirection, 0);
  // Empties the record first, so that the figure of a single frame is counted.
  w.ui.canvas().Clear();
  w.ui.Frame();
  const auto figures = w.ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::Figure);
  ASSERT_EQ(figures.size(), 1u);
  EXPECT_EQ(figures[0].x, 100 + 145 + 35);
  EXPECT_EQ(figures[0].y, 30 + 145 - 13);
}

// Repeats the moves with the mouse instead of direct calls, to show that the cells are wired to
// them.
TEST_F(PetBank, DraggingCellsWithTheMouseMovesGoods) {
  w.Stored(0, 1, vdtest::kBankCloth);
  w.Give(vdtest::kErrandTea);
  Tsivo_PetBankForm& b = Open();
  // The tea lies in bag 3 while the bank opens on tab 1, so the tab is changed before its cell can
  // be dragged.
  b.Id = 3;
  b.TabChanged();
  w.DropCell(*b.FBagCells[0]);
  // The tea goes to the first free cell, column 0 of row 0, in front of the cloth in row 1.
  EXPECT_EQ(b.FPetStorage[0][0].ItemId, vdtest::kErrandTea);
  // Cell 4 is column 0 of row 1, where the cloth lies; its storage id becomes 0, which marks an
  // empty cell.
  w.DropCell(*b.FPetCells[4]);
  EXPECT_EQ(b.FPetStorage[0][1].ItemId, 0);
  EXPECT_EQ(w.role.CountItemEntries(vdtest::kBankCloth), 1);
  // A press on the money area opens the money input.
  w.ui.Click(420, 80);
  w.ui.Frame();
  EXPECT_NE(vr_PetMoneyInputForm, nullptr);
}

}  // namespace petbank_bank

// The belt and the 50 shortcut pages: placing entries page by page, clearing
// slots and pages, removing the shortcuts of entries that leave the bags and
// swapping slots; an entry is in state 20 exactly while a slot names it.
#include <gtest/gtest.h>

#include "platform/range_error.h"
#include "support/item_rules_world.h"
#include "windows/control/shortcut_pages.h"

namespace {

using vdtest::MakeRuleItem;

// 1001 bag 1; 2001 bag 2; 3001, 48036 and 48005 bag 3; 45010 and 45005
// tools (kind 35) of bag 3; 4001 bag 4.
std::vector<Item3Record> BeltItems() {
  // The second argument is the kind, which here decides the bag: kind 0 goes to bag 1, 10 to bag
  // 2, 18 and 35 to bag 3, 34 to bag 4. Tests that count on an entry's index depend on this split.
  return {MakeRuleItem(1001, 0),   MakeRuleItem(2001, 10),  MakeRuleItem(3001, 18),
          MakeRuleItem(48036, 18), MakeRuleItem(48005, 18), MakeRuleItem(45010, 35),
          MakeRuleItem(45005, 35), MakeRuleItem(4001, 34),  MakeRuleItem(16013, 1)};
}

// GoogleTest builds a new fixture for each test. Tests that don't set ShortcutPage count on page 1
// being current, as where Read(1, 4) finds what was just put in slot 4.
class BeltTest : public ::testing::Test {
 protected:
  BeltTest() : w(BeltItems()) {}
  // Bag numbers count from 1 and FBags from 0, so bag 3 is FBags[2]; entry indexes already count
  // from 0. Bag 0 would become a huge size_t. The reference lets a test set the state directly.
  BagEntry& Entry(int32_t bag, int32_t index) {
    return w.role.FBags[static_cast<size_t>(bag - 1)].Entries[static_cast<size_t>(index)];
  }
  // Fills every slot of Page with item 3001 (no bag entry behind it).
  void FillPage(int32_t page) {
    // This writes to the stored page and leaves FBelt alone. When the filled page is also the
    // current one, LoadCurrent must follow, or the belt still shows its old slots.
    for (int32_t s = 0; s < 8; ++s) shortcut_pages::Write(page, s, BeltSlot{3001, 9, 1, 1, 0, 0, uint8_t(page)});
  }
  int32_t Page() const { return w.gameSet.ShortcutPage; }

  vdtest::ItemRulesWorld w;
};

TEST_F(BeltTest, PuttingOnTheBeltFillsTheFirstFreeSlotAndItsPageCopy) {
  w.gameSet.ShortcutPage = 5;
  const auto [bag, index] = w.Give(1001, 7, 3);
  // An id alone is enough to make slot 0 count as taken, so the entry goes to slot 1, which is
  // also the value PutOnBelt returns.
  w.role.FBelt[0].ItemId = 2001;
  EXPECT_EQ(w.role.PutOnBelt(bag, index), 1);
  const BeltSlot& b = w.role.FBelt[1];
  EXPECT_EQ((std::vector<int32_t>{b.ItemId, b.Value, b.Durability, b.KindFlag, b.EntryIndex, b.ToolFlag, b.Page}),
            (std::vector<int32_t>{1001, 7, 3, 1, index, 0, 5}));
  EXPECT_EQ(Entry(bag, index).State, entry_state::kOnBelt);
  // No SaveCurrent comes before this read: PutOnBelt writes the slot to the stored page as well as
  // to FBelt.
  const BeltSlot copy = shortcut_pages::Read(5, 1);
  EXPECT_EQ((std::vector<int32_t>{copy.ItemId, copy.Value, copy.Durability, copy.KindFlag, copy.EntryIndex, copy.Page}),
            (std::vector<int32_t>{1001, 7, 3, 1, index, 5}));
}

TEST_F(BeltTest, ToolFlagsByBagAndItem) {
  // `before` is the flag left in the slot and `after` the flag expected once the entry is placed.
  // Testing 45005 with both 0 and 1 tells "left as it was" apart from "set" or "cleared".
  struct Row {
    uint16_t id;
    uint8_t before;
    uint8_t after;
  } rows[] = {
      {45010, 0, 1},                               // kind 35
      {45005, 0, 0},                               // kind 35 but 45005: left as it was
      {45005, 1, 1}, {48005, 0, 1}, {3001, 1, 1},  // other third-bag items: left as it was
      {1001, 1, 0},                                // bags 1, 2 and 4: cleared
      {4001, 1, 0},
  };
  for (const Row& r : rows) {
    // Emptying the belt makes each row land in slot 0 again. The preset ToolFlag does not make
    // that slot taken, since the row for 1001 still finds its 1 cleared there.
    w.role.FBelt = {};
    w.role.FBelt[0].ToolFlag = r.before;
    const auto [bag, index] = w.Give(r.id);
    w.role.PutOnBelt(bag, index);
    EXPECT_EQ(w.role.FBelt[0].ToolFlag, r.after) << r.id << " " << int(r.before);
  }
}

TEST_F(BeltTest, ANinthItemStepsToTheNextPageAndPageFiftyJumpsToTheFirstWithRoom) {
  w.gameSet.ShortcutPage = 3;
  // Eight entries fill slots 0 to 7 of page 3, so the next one finds no room on the current page.
  for (int i = 0; i < 8; ++i) {
    const auto [bag, index] = w.Give(1001, uint16_t(i));
    w.role.PutOnBelt(bag, index);
  }
  FillPage(4);
  const auto [bag, index] = w.Give(1001, 99);
  // Page 3 is full and so is page 4, so the entry lands in slot 0 of page 5. The return value is
  // the slot, not the page.
  EXPECT_EQ(w.role.PutOnBelt(bag, index), 0);
  EXPECT_EQ(Page(), 5) << "page 4 is full too: page by page";
  EXPECT_EQ(w.role.FBelt[0].ItemId, 1001);
  EXPECT_EQ(shortcut_pages::Read(3, 7).ItemId, 1001) << "page 3 was saved on the way";

  // Page 50 full: the first page with a free slot.
  w.gameSet.ShortcutPage = 50;
  // Changing ShortcutPage by hand does not move FBelt, which still holds page 5. The stored page
  // 50 has to be filled first and then loaded.
  FillPage(50);
  shortcut_pages::LoadCurrent(w.role);
  const auto [bag2, index2] = w.Give(1001, 100);
  EXPECT_EQ(w.role.PutOnBelt(bag2, index2), 0);
  // Pages 1 and 2 were never filled, so the search from page 50 ends at page 1.
  EXPECT_EQ(Page(), 1);
}

TEST_F(BeltTest, WithAllFourHundredSlotsTakenNothingIsPlaced) {
  // 50 pages of 8 slots make the 400. LoadCurrent then brings the current page's full slots into
  // FBelt, so the search meets no free slot there either.
  for (int32_t p = 1; p <= 50; ++p) FillPage(p);
  shortcut_pages::LoadCurrent(w.role);
  const auto [bag, index] = w.Give(1001);
  // A failed placement returns -1 and leaves the entry in state 0, because no slot names it.
  EXPECT_EQ(w.role.PutOnBelt(bag, index), -1);
  EXPECT_EQ(Entry(bag, index).State, 0);
}

TEST_F(BeltTest, ReplacingASlotReturnsTheOldEntryAndSetsToolFlagsByItem) {
  const auto [bagA, indexA] = w.Give(1001, 1);
  const auto [bagB, indexB] = w.Give(2001, 2);
  w.role.PutOnBeltSlot(2, bagA, indexA);
  EXPECT_EQ(Entry(bagA, indexA).State, entry_state::kOnBelt);
  // PutOnBeltSlot takes the slot it is given even when it is occupied. The entry that was there
  // must go back to state 0, or it would stay marked as on the belt with no slot naming it.
  w.role.PutOnBeltSlot(2, bagB, indexB);
  EXPECT_EQ(Entry(bagA, indexA).State, 0) << "one slot, one entry in state 20";
  EXPECT_EQ(Entry(bagB, indexB).State, entry_state::kOnBelt);
  EXPECT_EQ(w.role.FBelt[2].ItemId, 2001);

  const auto [bagT, indexT] = w.Give(45010);
  w.role.PutOnBeltSlot(3, bagT, indexT);
  EXPECT_EQ(w.role.FBelt[3].ToolFlag, 1);
  EXPECT_EQ(w.role.FBelt[3].EntryIndex, indexT);

  // This extra entry pushes 48036 further down bag 3, so its index is not 0 and can't be mistaken
  // for an empty slot's index.
  w.Give(3001);
  const auto [bagP, indexP] = w.Give(48036);
  // 300 is a marker that differs from both 0 and indexP, so a write of either to the belt slot
  // would show.
  w.role.FBelt[4].EntryIndex = 300;
  w.role.PutOnBeltSlot(4, bagP, indexP);
  EXPECT_EQ(w.role.FBelt[4].ToolFlag, 1);
  EXPECT_EQ(w.role.FBelt[4].EntryIndex, 300) << "48036: only the page's copy takes the index";
  EXPECT_EQ(shortcut_pages::Read(1, 4).EntryIndex, indexP);
}

TEST_F(BeltTest, ClearingSlotsReturnsEntriesAndAnEmptyBeltPagesOn) {
  const auto [bag, index] = w.Give(1001, 0, 0);
  w.role.PutOnBelt(bag, index);
  w.role.FBelt[0].Value = 0;
  w.role.ClearBeltSlot(-1);
  w.role.ClearBeltSlot(8);
  EXPECT_EQ(w.role.FBelt[0].ItemId, 1001) << "outside 0..7 nothing happens";
  // The page number is changed without loading, so FBelt keeps its one item. Clearing slot 0 then
  // empties the belt while page 50 is current, which triggers the step to page 1.
  w.gameSet.ShortcutPage = 50;
  w.role.ClearBeltSlot(0);
  EXPECT_EQ(Entry(bag, index).State, 0);
  EXPECT_EQ(Page(), 1) << "the empty belt steps on, after 50 back to 1";

  // A tool slot finds its third-bag entry by index: state 20 exactly.
  const auto [bagT, indexT] = w.Give(45010, 5, 5, entry_state::kOnBelt);
  // The fields run id, value, durability, kind flag, entry index, tool flag, page. The slot is
  // written by hand, so the entry was given state kOnBelt by hand as well.
  w.role.FBelt[1] = BeltSlot{45010, 5, 5, 1, uint16_t(indexT), 1, 1};
  w.role.ClearBeltSlot(1);
  EXPECT_EQ(Entry(bagT, indexT).State, 0);
  EXPECT_EQ(w.role.FBelt[1].EntryIndex, 0);
  // BeltIsEmpty counts a value other than 0, so a tool slot cleared this way does not look empty
  // to it.
  EXPECT_EQ(w.role.FBelt[1].Value, 5) << "value and durability stay";
}

TEST_F(BeltTest, AnIndexFromThePagesOutsideTheBagIsNotUsed) {
  const auto [bag, index] = w.Give(45010, 5, 5, entry_state::kOnBelt);
  // 600 lies outside the bag. The entry is found by its id, value and durability (45010, 5, 5) and
  // still returns to state 0.
  w.role.FBelt[1] = BeltSlot{45010, 5, 5, 1, 600, 1, 1};
  w.role.ClearBeltSlot(1);
  EXPECT_EQ(Entry(bag, index).State, 0) << "returned by matching instead";
  // Valid pages are 1 to 50. 0 and 51 are the nearest wrong numbers, and both loading and placing
  // throw on such a page.
  w.gameSet.ShortcutPage = 0;
  EXPECT_THROW(shortcut_pages::LoadCurrent(w.role), vd::RangeError);
  w.gameSet.ShortcutPage = 51;
  EXPECT_THROW(w.role.PutOnBelt(bag, index), vd::RangeError);
}

TEST_F(BeltTest, BeltIsEmptyLooksAtIdValueIndexAndToolFlag) {
  EXPECT_TRUE(w.role.BeltIsEmpty());
  // Each row has a single field other than 0: entry index, value, tool flag and id in turn. Slot 6
  // is used so that a check of the first slots alone would fail.
  const BeltSlot rows[] = {{0, 0, 0, 0, 1, 0, 0}, {0, 1, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 1, 0}, {1, 0, 0, 0, 0, 0, 0}};
  for (const BeltSlot& r : rows) {
    w.role.FBelt[6] = r;
    EXPECT_FALSE(w.role.BeltIsEmpty());
  }
  w.role.FBelt[6] = BeltSlot{0, 0, 9, 1, 0, 0, 7};
  EXPECT_TRUE(w.role.BeltIsEmpty()) << "durability, kind and page do not count";
}

TEST_F(BeltTest, SwappingExchangesSlotsAndStampsTheCurrentPage) {
  w.gameSet.ShortcutPage = 9;
  w.role.FBelt[2] = BeltSlot{1001, 1, 2, 1, 3, 0, 4};
  w.role.FBelt[5] = BeltSlot{2001, 5, 6, 1, 7, 1, 8};
  // Swapping a slot with itself must keep its contents; the one change is the page, from 4 to the
  // current 9.
  w.role.SwapBeltSlots(2, 2);
  EXPECT_EQ(w.role.FBelt[2].ItemId, 1001);
  EXPECT_EQ(w.role.FBelt[2].EntryIndex, 3);
  EXPECT_EQ(w.role.FBelt[2].Page, 9);
  // The cursor is set up as holding belt slot 2, so that the swap has a drag to end.
  w.cursor.BeltSlot = 2;
  w.cursor.Holding = 1;
  w.role.SwapBeltSlots(5, 2);
  EXPECT_EQ(w.role.FBelt[2].ItemId, 2001);
  EXPECT_EQ(w.role.FBelt[2].ToolFlag, 1);
  EXPECT_EQ(w.role.FBelt[5].ItemId, 1001);
  EXPECT_EQ(w.role.FBelt[5].Page, 9);
  EXPECT_EQ(w.cursor.Holding, 0) << "a tool slot picked by the cursor resets it";
}

TEST_F(BeltTest, ClearingAPageSlotKeepsItsPageAsTheReturnPage) {
  const auto [bag, index] = w.Give(1001, 4, 4);
  Entry(bag, index).State = entry_state::kOnBelt;
  // Page 6 is not the current one, so the slot exists in the stored page alone and FBelt holds no
  // copy of it.
  shortcut_pages::Write(6, 3, BeltSlot{1001, 4, 4, 1, uint16_t(index), 0, 6});
  w.role.ClearPageSlot(6, 3);
  EXPECT_EQ(w.role.FReturnPage, 6);
  EXPECT_EQ(shortcut_pages::Read(6, 3).ItemId, 0);
  EXPECT_EQ(shortcut_pages::Read(6, 3).Page, 0);
  EXPECT_EQ(Entry(bag, index).State, 0) << "another page: returned by matching";
}

TEST_F(BeltTest, RemovingAnEntryOnAnotherPageMakesThatPageCurrent) {
  w.gameSet.ShortcutPage = 2;
  const auto [bag, index] = w.Give(48036, 1, 1);
  // Two equal entries can't be told apart by id, value and durability. Only the entry index shows
  // which slot belongs to the removed one.
  const auto [bag2, index2] = w.Give(48036, 1, 1);  // identical to the first
  w.gameSet.ShortcutPage = 7;
  w.role.PutOnBelt(bag, index);
  w.role.PutOnBelt(bag2, index2);
  // SaveCurrent writes to the page ShortcutPage names, so it must run before the number goes back
  // to 2. Otherwise page 7's slots would land on page 2.
  shortcut_pages::SaveCurrent(w.role);
  w.gameSet.ShortcutPage = 2;
  shortcut_pages::LoadCurrent(w.role);
  // The bag removal of a belt entry of 48036 removes its shortcut.
  EXPECT_EQ(w.role.RemoveBagItem(48036, 1, 1, entry_state::kOnBelt), 1);
  EXPECT_EQ(Page(), 7);
  EXPECT_EQ(shortcut_pages::Read(7, 0).ItemId, 0);
  EXPECT_EQ(w.role.FBelt[0].ItemId, 0);
  EXPECT_EQ(w.role.FBelt[1].ItemId, 48036) << "the other entry keeps its slot";
  EXPECT_EQ(Entry(bag2, index2).State, entry_state::kOnBelt);
}

TEST_F(BeltTest, RemovingShortcutsOfAnItemStopsAtTheCount) {
  // The value equals the page number, so each slot matches its own entry and no other.
  for (int32_t p : {2, 4, 9}) {
    const auto [bag, index] = w.Give(1001, uint16_t(p), 1, entry_state::kOnBelt);
    shortcut_pages::Write(p, 1, BeltSlot{1001, uint16_t(p), 1, 1, uint16_t(index), 0, uint8_t(p)});
  }
  // Pages are taken in rising order: the slots on 2 and 4 use up the count of 2, so page 9 is not
  // touched.
  w.role.RemoveShortcutsOfItem(1001, 2);
  EXPECT_EQ(shortcut_pages::Read(2, 1).ItemId, 0);
  EXPECT_EQ(shortcut_pages::Read(4, 1).ItemId, 0);
  EXPECT_EQ(shortcut_pages::Read(9, 1).ItemId, 1001);
  EXPECT_EQ(Page(), 4) << "the page in hand stays current";
  EXPECT_EQ(w.EntriesIn(1001, entry_state::kOnBelt), 1);
  // One shortcut is left for a count of 5. The count is never reached, so the walk runs on to page
  // 50 and stays there.
  w.role.RemoveShortcutsOfItem(1001, 5);
  EXPECT_EQ(Page(), 50);
  EXPECT_EQ(w.EntriesIn(1001, entry_state::kOnBelt), 0);
}

TEST_F(BeltTest, ClosingGapsRepointsTheBeltSlot) {
  w.Give(3001);
  w.Give(3001);
  const auto [bag, index] = w.Give(3001, 3, 3);
  w.role.PutOnBelt(bag, index);
  // Removes one of the two plain entries, which have value 0 and durability 1. The entry on the
  // belt moves down from index 2 to 1, and both the belt slot and its page copy must follow.
  w.role.RemoveBagItem(3001, 0, 1, 0);
  w.role.CloseBagGaps();
  EXPECT_EQ(w.role.FBelt[0].EntryIndex, index - 1);
  EXPECT_EQ(shortcut_pages::Read(1, 0).EntryIndex, index - 1);
}

// Opening the item window closes the bag gaps: a tool kept on a page not on
// show follows its entry, and a belt slot of another bag with the same entry
// index stays where it is.
TEST_F(BeltTest, OpeningTheItemWindowRepointsEveryPageOfAMovedEntry) {
  w.Give(3001);
  w.Give(1001);
  const auto [toolBag, toolIndex] = w.Give(45010, 4, 9);  // bag 3, entry 1
  const auto [bag1, bag1Index] = w.Give(1001, 5, 2);      // bag 1, entry 1
  // The tool and the bag 1 entry must share index 1. Repointing by index without looking at the
  // bag would then move the wrong slot.
  ASSERT_EQ(toolIndex, 1);
  ASSERT_EQ(bag1Index, 1);
  w.gameSet.ShortcutPage = 6;
  w.role.PutOnBelt(toolBag, toolIndex);
  shortcut_pages::SaveCurrent(w.role);
  w.gameSet.ShortcutPage = 2;
  shortcut_pages::LoadCurrent(w.role);
  w.role.PutOnBelt(bag1, bag1Index);
  const auto [bag3b, shownTool] = w.Give(45010, 7, 9);  // bag 3, entry 2, on the page on show
  w.role.PutOnBelt(bag3b, shownTool);
  // Bag 3 closes up: the tool on page 6 goes from entry 1 to 0 and the tool on show from 2 to 1.
  // Bag 1 has no gap, so its slot keeps 1.
  w.role.RemoveBagItem(3001, 0, 1, 0);  // bag 3 entry 0 empty, bag 1 full

  w.itemForm.Open();

  EXPECT_EQ(shortcut_pages::Read(6, 0).EntryIndex, 0) << "the page not on show follows its tool";
  EXPECT_EQ(w.role.FBelt[1].EntryIndex, 1) << "the tool on show follows its entry";
  EXPECT_EQ(w.role.FBelt[0].EntryIndex, 1) << "bag 1 did not move";
  shortcut_pages::SaveCurrent(w.role);
  w.gameSet.ShortcutPage = 6;
  shortcut_pages::LoadCurrent(w.role);
  // Both tools have the same id and durability and differ in value, 4 against 7, so the refreshed
  // value shows which entry the slot points to.
  w.role.RefreshBeltSlot(0);
  EXPECT_EQ(w.role.FBelt[0].Value, 4) << "the page's slot finds its own tool again";
}

}  // namespace

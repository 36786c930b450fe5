// The ground-item table: adding into holes and at the top, the removals by
// the server's messages, pending pick-ups and drops, stall goods and the
// drag that ends when someone else takes the item.
#include <gtest/gtest.h>

#include "features/professions/item_npc.h"
#include "platform/code_page.h"
#include "support/item_rules_world.h"
#include "world/scene/map_ctrl.h"

namespace {

using vdtest::MakeRuleItem;

// Two ids are enough: one to fill the table and another to tell a new item from those already
// lying there.
std::vector<Item3Record> GroundItems() {
  return {MakeRuleItem(3001, 18), MakeRuleItem(3002, 18)};
}

class GroundItemsTest : public ::testing::Test {
 protected:
  // Drops the messages sent during setup, so a test that compares Take with a list sees its own
  // messages alone.
  GroundItemsTest() : w(GroundItems()) { w.Take(); }
  vdtest::ItemRulesWorld w;
  // The reference is bound to a part of w, so it must stay declared after it: members are
  // initialised in the order they are declared.
  Tvr_GdItemManager& g = w.ground;
};

TEST_F(GroundItemsTest, AdditionsFillHolesAndTheTableStopsAtTenThousand) {
  // The arguments after the id are value, durability, Y and X, with Y before X.
  Tvr_GroundItem* a = g.AddItem(3001, 1, 2, 30, 40);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ((std::vector<int32_t>{a->ItemId, a->Value, a->Durability, a->Y, a->X, a->Kind}),
            (std::vector<int32_t>{3001, 1, 2, 30, 40, 0}));
  g.AddItem(3001, 1, 2, 31, 41);
  g.AddItem(3001, 1, 2, 32, 42);
  // Slot 1 of 0 to 2 becomes a hole. Top stays at 3 because slot 2 is still in use; it marks the
  // end of the used range, not the number of items.
  g.RemoveAt(1);
  EXPECT_EQ(g.Top(), 3);
  // Here the kind and the owner come between value and durability. Kind 0 stands for the player's
  // own drop, and the -1 given as owner is stored as 0.
  Tvr_GroundItem* b = g.AddOwnedItem(3002, 5, 0, -1, 6, 7, 8);
  EXPECT_EQ(g.SlotOf(b), 1) << "the hole first";
  EXPECT_EQ(b->Kind, Tvr_GroundItem::kOwnDrop);
  EXPECT_EQ(b->Owner, 0) << "no owner for the own drop";
  Tvr_GroundItem* stall = g.AddOwnedItem(3002, 5, 23, 77, 6, 7, 8);
  EXPECT_EQ(stall->Kind, 23);
  EXPECT_EQ(stall->Owner, 77);
  while (g.Top() < Tvr_GdItemManager::kSlots) ASSERT_NE(g.AddItem(3001, 0, 0, 0, 0), nullptr);
  // A full table gives a null pointer, so a caller must check the result before using the item.
  EXPECT_EQ(g.AddItem(3001, 0, 0, 0, 0), nullptr) << "full: dropped silently";
  EXPECT_EQ(g.Count(), Tvr_GdItemManager::kSlots);
}

TEST_F(GroundItemsTest, OfTwoIdenticalItemsTheLowerSlotIsTaken) {
  g.AddItem(3001, 2, 1, 50, 60);
  g.AddItem(3001, 2, 1, 50, 60);
  // The value comes last here, after durability, Y and X, unlike in AddItem. This call names value
  // 2, durability 1 at 50, 60.
  g.ItemTaken(3001, 1, 50, 60, 2);
  EXPECT_EQ(g.ItemAt(0), nullptr);
  EXPECT_NE(g.ItemAt(1), nullptr);
  EXPECT_EQ(g.Top(), 2);
}

TEST_F(GroundItemsTest, TheLastItemGoneTakesTheTopToZero) {
  for (int i = 0; i < 6; ++i) g.AddItem(3001, int16_t(i), 1, 1, 1);
  for (int i = 0; i < 5; ++i) g.RemoveAt(i);
  EXPECT_EQ(g.Top(), 6);
  // The last used slot is 5 and all below it are holes, so Top drops from 6 straight to 0, not to
  // 5.
  g.ItemGone(3001, 5, 1, 1, 1);
  EXPECT_EQ(g.Top(), 0);
  EXPECT_EQ(g.Count(), 0);
}

TEST_F(GroundItemsTest, AnOwnPickUpTakenByAnotherLeavesTheBagAndTheMap) {
  Tvr_GroundItem* item = g.AddItem(3001, 2, 1, 50, 60);
  // The item goes into the bag as kPickedUp but keeps its slot in the table, waiting for the
  // server. That is why a loss to someone else must clean up both places.
  g.MarkPickedUp(item);
  EXPECT_EQ(w.EntriesIn(3001, entry_state::kPickedUp), 1);
  g.MarkPickedUp(item);
  EXPECT_EQ(w.EntriesIn(3001, entry_state::kPickedUp), 1) << "only a lying item is picked up";
  g.ItemTaken(3001, 1, 50, 60, 2);
  EXPECT_EQ(w.EntriesIn(3001, entry_state::kPickedUp), 0);
  EXPECT_EQ(g.Count(), 0);
  // A removal nobody matches changes nothing.
  g.AddItem(3001, 2, 1, 50, 60);
  // X is 61 instead of 60, so nothing matches. The next call matches every value, but the item is
  // lying and not pending, so it stays as well.
  g.ItemTaken(3001, 1, 50, 61, 2);
  g.RemovePending(3001, 2, 1, 50, 60);
  EXPECT_EQ(g.Count(), 1);
}

TEST_F(GroundItemsTest, ADraggedItemTakenByAnotherEndsTheDragWithANotice) {
  Tvr_GroundItem* item = g.AddItem(3001, 2, 1, 50, 60);
  item->BeginDrag();
  EXPECT_EQ(w.cursor.HeldMapItem, item);
  g.ItemTaken(3001, 1, 50, 60, 2);
  EXPECT_EQ(w.cursor.Holding, 0);
  // The cursor holds a bare pointer to the ground item, so it must be cleared when the item is
  // freed.
  EXPECT_EQ(w.cursor.HeldMapItem, nullptr);
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("物品已被别人捡走")}));
}

TEST_F(GroundItemsTest, ANewListKeepsOpenStallsAndEndsPendingItemsInTheBag) {
  // The manager is a local object behind a global pointer, so the pointer has to be reset before
  // the test returns.
  TMarn_ItemNpcManager stalls;
  vr_ItemNpcManager = &stalls;
  g.AddOwnedItem(3001, 1, 21, 77, 1, 5, 5);
  // A pending drop has two halves that must agree: the bag entry in kDropSent and the ground item,
  // both with id 3002, value 3 and durability 1.
  w.Give(3002, 3, 1, entry_state::kDropSent);
  g.AddOwnedItem(3002, 3, 0, -1, 1, 5, 5);
  g.MarkPickedUp(g.AddItem(3001, 9, 1, 5, 5));
  Tvr_GroundItem* dragged = g.AddItem(3001, 8, 1, 5, 5);
  dragged->BeginDrag();
  // Of the four items, the stall good of kind 21 stays. The other three go: a pending drop, a
  // pending pick-up and a lying item being dragged.
  g.ClearForList();
  EXPECT_EQ(g.Count(), 1);
  EXPECT_EQ(g.ItemAt(0)->Kind, 21);
  EXPECT_EQ(w.EntriesIn(3001, entry_state::kPickedUp), 0) << "the pending pick-up leaves the bag";
  EXPECT_EQ(w.EntriesIn(3002, 0), 1) << "the pending drop is normal again";
  EXPECT_EQ(w.cursor.HeldMapItem, nullptr) << "the drag of a freed item ends";
  EXPECT_TRUE(w.Notices().empty());
  // Without the placed-object table no stall is open.
  vr_ItemNpcManager = nullptr;
  g.ClearForList();
  EXPECT_EQ(g.Count(), 0);
  EXPECT_EQ(g.Top(), 0);
}

TEST_F(GroundItemsTest, OwnDropsAreConfirmedOrRemoved) {
  const int32_t ownId = w.ownMan.FId;
  g.AddOwnedItem(3001, 4, 0, -1, 1, 10, 20);
  // The server reports the player's own drop, so the waiting item with the same values turns into
  // a lying one and the count stays 1. Adding a new one would show the drop twice.
  Tvr_GroundItem* confirmed = g.AddDroppedItem(ownId, 3001, 1, 10, 20, 4);
  EXPECT_EQ(g.Count(), 1);
  EXPECT_EQ(confirmed->Kind, Tvr_GroundItem::kLying);
  g.AddDroppedItem(ownId + 1, 3001, 1, 10, 20, 4);
  EXPECT_EQ(g.Count(), 2) << "another man's drop is a new item";
  g.AddOwnedItem(3002, 4, 0, -1, 1, 10, 20);
  // The arguments are id, value and durability, with no place. The drop sat in the last slot, so
  // Top falls back to 2.
  g.RemoveOwnDrop(3002, 4, 1);
  EXPECT_EQ(g.Count(), 2);
  EXPECT_EQ(g.Top(), 2) << "the freed slot is empty";
  EXPECT_EQ(g.FindItem(3002, 4, Tvr_GroundItem::kOwnDrop, 1, 10, 20), -1);
}

TEST_F(GroundItemsTest, StallGoodsAreVisitedAndRemovedByOwner) {
  g.AddOwnedItem(3001, 1, 22, 77, 1, 5, 5);
  Tvr_GroundItem* good = g.AddOwnedItem(3001, 1, 25, 77, 1, 5, 5);
  g.AddOwnedItem(3001, 1, 22, 78, 1, 5, 5);
  // Dragging a stall good opens a visit instead. The good's number is its kind less 20, so kind 25
  // is good 5.
  good->BeginDrag();
  EXPECT_EQ(w.cursor.Holding, 0) << "a stall good is not dragged";
  EXPECT_EQ(w.role.FVisitedStallOwner, 77);
  EXPECT_EQ(w.role.FVisitedStallGood, 5);
  // After 160 and 47 comes the owner in four bytes, low byte first (77, 0, 0, 0), then the good's
  // number.
  EXPECT_EQ(w.Take(), (std::vector<std::string>{std::string{char(160), 47, 77, 0, 0, 0, 5}}));
  g.VisitStall(w.ownMan.FId, 1);
  EXPECT_TRUE(w.Take().empty()) << "the own stall is not visited";
  EXPECT_EQ(g.FindStallItem(77, 5), 1);
  // With a number, that one good of the owner goes and good 2 of owner 77 stays. With -1, as for
  // owner 78, the number is not looked at.
  g.RemoveByOwner(77, 5);
  EXPECT_EQ(g.FindStallItem(77, 5), -1);
  g.RemoveByOwner(78, -1);
  EXPECT_EQ(g.Count(), 1);
  EXPECT_EQ(g.Top(), 1);
}

TEST_F(GroundItemsTest, PendingPickUpsAreNotQueuedForDrawing) {
  g.AddItem(3001, 1, 1, 100, 100);
  g.MarkPickedUp(g.AddItem(3001, 2, 1, 100, 100));
  g.AddItem(3001, 3, 1, 600, 900);  // outside the view
  w.scene.FSceneKind = 0;
  Tvr_MapCtrl camera;
  // The camera is a local object too; the global pointer is cleared at the end so it does not
  // outlast it.
  vr_MapCtrl = &camera;
  g.AddVisibleToDrawList(0, 0);
  // Three items are in the table: one is pending and one out of view, which leaves one to draw.
  EXPECT_EQ(camera.FDrawCount, 1);
  vr_MapCtrl = nullptr;
}

}  // namespace

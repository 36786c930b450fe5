// The remains table: names, adding into holes, the high-water count, the
// pick-up by a drop on the own man and the server's refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/game_set.h"
#include "base/data_root.h"
#include "data/item_picture_binding.h"
#include "data/item_table.h"
#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "platform/range_error.h"
#include "resources/dx_sur_item_db.h"
#include "resources/plain_pic.h"
#include "support/archive_writer.h"
#include "support/item_rules_world.h"
#include "support/temp_dir.h"

namespace {

// The item table stays empty because these rules work on the id given to AddBody; only the drawing
// test fills in a record.
class RemainsTest : public ::testing::Test {
 protected:
  RemainsTest() : w({}) { w.Take(); }
  vdtest::ItemRulesWorld w;
  // This reference binds to a member of w, so it must stay declared after it.
  Tvr_BodyManager& b = w.bodies;
};

TEST_F(RemainsTest, Names) {
  Tvr_PlayerManager players;
  // The name is complete when AddBody returns, so the players must be in place before. Owner 0 is
  // nameless, 78 is not in the table and becomes "somebody", and 77 is found as Bob.
  vr_PlayerManager = &players;
  players.PlayerAt(players.AddPlayer(77))->SetName("Bob");
  const std::pair<int32_t, std::string> rows[] = {
      {0, GBK("无名遗物")}, {78, GBK("某人的遗物")}, {77, "Bob" + GBK("的遗物")}};
  for (const auto& [owner, name] : rows) EXPECT_EQ(b.AddBody(owner, 40937, 1, 1, 1)->Name, name) << owner;
  vr_PlayerManager = nullptr;
}

TEST_F(RemainsTest, APickUpOnTheOwnManSendsAndMarksPending) {
  Tvr_Body* r = b.AddBody(500, 40937, 10, 20, 3);
  Tvr_Man other;
  r->BeginDrag();
  r->EndDrag(&other);
  EXPECT_TRUE(w.Take().empty()) << "any other man: nothing";
  EXPECT_EQ(r->Pending, 0);
  r->BeginDrag();
  EXPECT_EQ(w.cursor.HeldMapItem, r);
  r->EndDrag(&w.ownMan);
  // Pending is set as the request goes out, without waiting for an answer; it is what blocks the
  // second drag below.
  EXPECT_EQ(r->Pending, 1);
  EXPECT_EQ(r->Held, 0);
  const std::vector<std::string> sent = w.Take();
  ASSERT_EQ(sent.size(), 1u);
  // 40937 is 0x9FE9, sent as E9 9F. Then come the number 3 as a word, a zero byte, and the place
  // 10, 20 in AddBody's order. The owner is not sent.
  EXPECT_EQ(sent[0].substr(0, 10), (std::string{15, char(0xE9), char(0x9F), 3, 0, 0, 10, 0, 20, 0}));
  r->BeginDrag();
  EXPECT_EQ(w.cursor.Holding, 0) << "pending remains are not dragged";
}

TEST_F(RemainsTest, RefusalsSayWhyAndMakeTheRemainsDraggableAgain) {
  w.ownMan.FId = 500;
  Tvr_Body* own = b.AddBody(500, 40937, 1, 1, 3);
  Tvr_Body* other = b.AddBody(77, 40937, 1, 1, 5);
  b.MarkPending(own);
  b.MarkPending(other);
  b.PickRefused(40937, 3);
  b.PickRefused(40937, 5);
  // No remains carry number 9, so this third refusal adds no notice. Of the other two, the owner's
  // own remains blame the load and the stranger's blame the missing right.
  b.PickRefused(40937, 9);
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("负重不足无法捡取"), GBK("你无权捡取此遗物")}));
  EXPECT_EQ(own->Pending, 0);
  EXPECT_EQ(other->Pending, 0);
}

TEST_F(RemainsTest, RemovalPrefersRemainsNotPendingAndLowersTheHighWater) {
  Tvr_Body* first = b.AddBody(1, 40937, 1, 1, 3);
  b.AddBody(1, 40937, 1, 1, 3);
  // The different place keeps this one out of the removals at 1, 1, so slot 2 stays filled while
  // the two below it empty.
  b.AddBody(1, 40937, 2, 2, 3);
  b.MarkPending(first);
  b.RemoveBody(40937, 3, 1, 1);
  EXPECT_NE(b.BodyAt(0), nullptr);
  EXPECT_EQ(b.BodyAt(1), nullptr) << "the one not pending goes";
  b.RemoveBody(40937, 3, 1, 1);
  EXPECT_EQ(b.BodyAt(0), nullptr) << "then the pending one";
  // Holes below the top do not lower the count; only emptying the top slot does, and then it falls
  // past slots 1 and 0 straight to 0.
  EXPECT_EQ(b.HighWater(), 3);
  b.RemoveBody(40937, 3, 9, 9);  // none: nothing
  b.RemoveAt(2);
  EXPECT_EQ(b.HighWater(), 0) << "past the empty slots below";
  EXPECT_EQ(b.Count(), 0);
}

// The cursor holds a plain pointer to the remains, so removal has to clear it, or a later release
// would use an object that is gone.
TEST_F(RemainsTest, TakenWhileDraggedEndsTheDrag) {
  Tvr_Body* r = b.AddBody(1, 40937, 1, 1, 3);
  r->BeginDrag();
  b.RemoveBody(40937, 3, 1, 1);
  EXPECT_EQ(w.cursor.Holding, 0);
  EXPECT_EQ(w.cursor.HeldMapItem, nullptr);
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("物品已被别人捡走")}));
}

TEST_F(RemainsTest, AFullTableIsARangeError) {
  // Identical remains are not merged: each call takes a slot of its own. With the table full, slot
  // 17 becomes the only hole, and the next body must land there.
  for (int32_t i = 0; i < Tvr_BodyManager::kSlots; ++i) b.AddBody(1, 40937, 1, 1, 1);
  EXPECT_THROW(b.AddBody(1, 40937, 1, 1, 1), vd::RangeError);
  b.RemoveAt(17);
  EXPECT_EQ(b.IndexOfBody(b.AddBody(2, 40937, 1, 1, 1)), 17);
  b.Clear();
  EXPECT_EQ(b.Count(), 0);
  EXPECT_EQ(b.HighWater(), 0);
}

// Remains float above the map with the floating option: the map draws them
// last, and they still put their picture on the screen.
TEST_F(RemainsTest, FloatingRemainsStillDrawTheirPicture) {
  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  BindItemPictures();
  // The item table is shared by the whole test program, so a copy is kept and put back at the end.
  const TZeroedTable<Item3Record> kept(ItemTable);
  ItemTable.assign(2, Item3Record{});
  ItemTable[1].ItemId = Tvr_Body::kPictureItem;
  ItemTable[1].GroundPic.assign("rem");
  ItemIdMap[Tvr_Body::kPictureItem] = 1;
  dir.WriteFile(
      "pic\\items.mrg",
      vdtest::ArchiveWriter().Add("rem", vdtest::Pic16Entry(36, 36, std::vector<uint16_t>(36 * 36, 0x07E0))).Build());
  auto items = std::make_unique<Tvr_DXSurItemDB>(false);
  items->OpenArchives(DataRoot + "pic\\items.mrg");
  vr_DXSurItemDB = items.get();
  Tvr_Body* r = b.AddBody(500, Tvr_Body::kPictureItem, 200, 150, 3);
  for (uint8_t floating : {0, 1}) {
    w.gameSet.SetSpecial(TSpecialOption::FloatingItems, floating);
    // The buffer is blanked before each pass, or the picture from the pass before would satisfy
    // the check.
    std::fill_n(BackBuffer.Pixels, BackBuffer.Width * BackBuffer.Height, uint16_t{0});
    r->Draw(100, 100);
    // The 36 x 36 picture is centred on its place: 200 - 18 - 100 = 82 and 150 - 18 - 100 = 32 is
    // its corner on the screen. The pixel tested, 92, 42, lies 10 inside it.
    EXPECT_EQ(BackBuffer.PixelAt(200 - 18 - 100 + 10, 150 - 18 - 100 + 10), 0x07E0) << int{floating};
  }
  r->Pending = 1;
  std::fill_n(BackBuffer.Pixels, BackBuffer.Width * BackBuffer.Height, uint16_t{0});
  r->Draw(100, 100);
  EXPECT_EQ(BackBuffer.PixelAt(92, 42), 0) << "pending remains are not drawn";
  // The global must not outlive the picture store, which is freed when this test returns.
  vr_DXSurItemDB = nullptr;
  ItemIdMap[Tvr_Body::kPictureItem] = 0;
  ItemTable = kept;
}

}  // namespace

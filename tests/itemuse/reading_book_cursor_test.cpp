// Reading a martial-arts book from the bag: the reading cursor holds as a
// pick against the hover and keeps a second book back for its five seconds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless_host.h"
#include "support/item_use_world.h"
#include "support/own_value_messages.h"
#include "ui/now_time.h"

namespace {

constexpr uint16_t kReadingBook = 35041;

class ReadingBookCursor : public ::testing::Test {
 public:
  ReadingBookCursor() : w({vdtest::MakeUseItem(kReadingBook, 25)}) {
    w.PlaceOwnMan(400, 300);
    w.scene.FMapId = 1000;
    vr_NowTime = 100000;
    vdtest::ReceiveAttribute(26, 100);  // 神
    w.Take();
  }
  ~ReadingBookCursor() override { vr_NowTime = 0; }

  // A frame's cursor update with the mouse over the bag window.
  void UpdateOverBag() { w.cursor.Update(true, true, w.itemForm.GetCursorKind()); }

  platform::ScopedHeadlessHost host;
  vdtest::ItemUseWorld w;
};

TEST_F(ReadingBookCursor, TheCursorHoldsAndASecondBookWaitsFiveSeconds) {
  const auto [bag, index] = w.Give(kReadingBook, 0x0102, 3);
  w.RightClick(bag, index);
  const std::vector<std::string> first = w.Take();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(first[0][0]), 96);
  EXPECT_EQ(w.cursor.Kind, 15);
  EXPECT_EQ(w.cursor.PickPending, 1);

  vr_NowTime += 20;
  UpdateOverBag();
  EXPECT_EQ(w.cursor.Kind, 15) << "the hovered window does not replace the reading cursor";

  vr_NowTime = 101000;
  w.RightClick(bag, index);
  EXPECT_TRUE(w.Take().empty()) << "a second book within five seconds sends nothing";
  EXPECT_EQ(w.cursor.Kind, 15);

  vr_NowTime = 105001;
  UpdateOverBag();
  EXPECT_EQ(w.cursor.PickPending, 0) << "the pick lapses after the action timeout";
  EXPECT_NE(w.cursor.Kind, 15);

  w.RightClick(bag, index);
  EXPECT_EQ(w.Take().size(), 1u) << "after five seconds the book is read again";
}

}  // namespace

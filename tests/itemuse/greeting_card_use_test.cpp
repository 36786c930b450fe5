// The greeting card used from a bag slot: items 37125 and 58423 open the
// card as a modal window and use their bag entry; in battle they are refused
// with a notice; while a card is open a second use does nothing; once the
// card is clicked away the item opens a new one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/growth/sivo_read_beatify_card.h"
#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "support/item_use_world.h"
#include "ui/now_time.h"

namespace greeting_card_use_test {

using vdtest::ItemUseWorld;
using vdtest::MakeUseItem;

class GreetingCardUse : public ::testing::TestWithParam<uint16_t> {
 public:
  GreetingCardUse() : w({MakeUseItem(37125, 18), MakeUseItem(58423, 18)}) {
    w.PlaceOwnMan(400, 300);
    w.scene.FMapId = 1000;
    vr_NowTime = 100000;
    w.Take();
  }
  ~GreetingCardUse() override { vr_NowTime = 0; }
  // A right click on the card's bag entry.
  void Use() {
    const auto [bag, index] = w.Give(GetParam(), 0x0203, 4);
    w.RightClick(bag, index);
  }
  // The use request of the card's entry (code 11, item, value, byte, count 1).
  std::string UsePrefix() const {
    const uint16_t id = GetParam();
    return std::string{11, static_cast<char>(id & 0xFF), static_cast<char>(id >> 8), 0x03, 0x02, 4, 1};
  }

  platform::ScopedHeadlessHost host;
  ItemUseWorld w;
};

TEST_P(GreetingCardUse, RefusedInBattleOpensOnceAndAgainAfterTheCardIsClosed) {
  // In battle: the refusal, no card, nothing sent, the item window stays.
  w.EnterBattle(1, 1000);
  Use();
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("战斗中不能使用")});
  EXPECT_EQ(vr_ReadBeatifyCard, nullptr);
  EXPECT_TRUE(w.Take().empty());
  EXPECT_FALSE(w.HideQueued());
  w.SetBattle(false);

  // Out of battle: the card opens modal, then the entry's use goes out and
  // the item window is hidden.
  Use();
  ASSERT_NE(vr_ReadBeatifyCard, nullptr);
  TSivo_ReadBeatifyCard* card = vr_ReadBeatifyCard;
  EXPECT_TRUE(w.menus.IsRegistered(card));
  EXPECT_TRUE(card->Visible);
  EXPECT_EQ(w.menus.FModalForm, card);
  EXPECT_FALSE(TSivo_ReadBeatifyCard::GreetingLine(card->FCardNo, 1).empty()) << "one of the six greetings";
  std::vector<std::string> sent = w.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 7), UsePrefix());
  EXPECT_TRUE(w.HideQueued());
  EXPECT_TRUE(w.Notices().empty());

  // While the card is open another use does nothing at all.
  Use();
  EXPECT_EQ(vr_ReadBeatifyCard, card);
  EXPECT_TRUE(w.Take().empty());
  EXPECT_FALSE(w.HideQueued());
  EXPECT_TRUE(w.Notices().empty());

  // A click closes it; the next use opens a new card.
  card->LeftButtonDown(0, card->Left + 10, card->Top + 10);
  EXPECT_EQ(vr_ReadBeatifyCard, nullptr);
  EXPECT_EQ(w.menus.FModalForm, nullptr);
  w.menus.ProcessQueues();
  Use();
  ASSERT_NE(vr_ReadBeatifyCard, nullptr);
  EXPECT_TRUE(vr_ReadBeatifyCard->Visible);
  sent = w.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 7), UsePrefix());
}

INSTANTIATE_TEST_SUITE_P(BothCards, GreetingCardUse, ::testing::Values(37125, 58423));

}  // namespace greeting_card_use_test

// Server message 184 over the dispatcher: sky lanterns, item values, cash
// gifts, the record list, prompts, quizzes and the map-event wait release.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "features/activities/marn_record_wugon.h"
#include "features/activities/marn_treasure.h"
#include "features/events/let_cash_gift.h"
#include "features/minigames/marn_stitch_qa.h"
#include "features/transport/cart.h"
#include "features/transport/cart_manager.h"
#include "platform/code_page.h"
#include "support/leisure_world.h"
#include "support/payload_builder.h"
#include "support/quiz_fixtures.h"
#include "support/temp_dir.h"
#include "world/own/air_light_manager.h"

namespace leisure_small_features_test {

using vdtest::PayloadBuilder;

class LeisureSmallFeatures : public ::testing::Test {
 protected:
  LeisureSmallFeatures() { w.PlaceOwn(500, 100, 100); }
  vdtest::LeisureWorld w;
};

// Builds a lantern message in which only the releaser varies. The wish fills exactly eight bytes
// and the name takes the rest; the blanks around the name show that it is trimmed.
std::string LanternPayload(int32_t releaser) {
  return PayloadBuilder()
      .Byte(1)
      .Word(40498)
      .Word(1000)
      .Int(releaser)
      .Int(320)
      .Int(240)
      .Raw("wish+8by")
      .Raw("  Stranger ");
}

TEST_F(LeisureSmallFeatures, LanternRisesWhereTheReleaserIs) {
  // The releaser's boat lies elsewhere on another map than the one sent.
  TMarn_CartManager carts;
  // Takes another slot first, so that boat 588 is not in the first one and must be found by its
  // id.
  carts.TakeSlot(112);
  TMarn_Cart& boat = *carts.CartAt(carts.TakeSlot(588));
  boat.FX = 1500;
  boat.FY = 900;
  vr_CartManager = &carts;
  w.AddPlayer(71, GBK("船夫"));
  // The sailor's own point (50, 60), the boat's point (1500, 900) and the sent point (320, 240)
  // all differ, so the result shows which one was used.
  Tvr_Man& sailor = w.AddManAt(71, 50, 60, 1000);
  sailor.FPublicCart = 588;
  sailor.NowMap = 2005;
  w.AddPlayer(72, GBK("步行者"));
  // He stands at (70, 80), yet the lantern is expected at the sent point: a known player on foot
  // lends only his name.
  w.AddManAt(72, 70, 80, 1000);

  struct Row {
    int32_t releaser;
    std::string name;
    int32_t x, y;
    uint16_t map;
  };
  const std::vector<Row> rows = {
      {71, GBK("船夫"), 1500, 900, 2005},   // in the boat: its point, his map
      {72, GBK("步行者"), 320, 240, 1000},  // on foot: the sent point
      {99, "Stranger", 320, 240, 1000},     // unknown: the trimmed name of the payload
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    ASSERT_TRUE(w.Send(184, LanternPayload(rows[i].releaser)));
    ASSERT_NE(vr_AirLightManager, nullptr);
    // Lanterns add up over the rows, so the message of row i makes lantern i.
    const Tqe_AirLight* lantern = vr_AirLightManager->LanternAt(static_cast<int32_t>(i));
    ASSERT_NE(lantern, nullptr) << i;
    EXPECT_EQ(lantern->Name, rows[i].name) << i;
    EXPECT_EQ(lantern->X, rows[i].x) << i;
    EXPECT_EQ(lantern->Y, rows[i].y) << i;
    EXPECT_EQ(lantern->MapId, rows[i].map) << i;
    EXPECT_EQ(lantern->Wish, "wish+8by") << i;
  }
  // The cart list lives on this test's stack, so the global pointer must be cleared before the
  // test returns.
  vr_CartManager = nullptr;
}

TEST_F(LeisureSmallFeatures, ItemValueChangesOnlyTheExactEntry) {
  w.UseItems({{30001, 3}});
  // The equipped item and the bag entry are alike in all fields, so only the search order decides
  // which of them changes.
  w.role.FEquip[5] = EquipSlot{30001, 40, 7, 0};
  w.role.AddBagItem(30001, 40, 7, 0);
  // BagOfItem counts bags from 1, hence the minus 1. The reference stays on the entry, so later
  // changes show through it.
  const BagEntry& kept = w.role.FBags[static_cast<size_t>(Tvr_Role::BagOfItem(30001) - 1)].Entries[0];
  // A stale current value changes nothing.
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(3).Word(30001).Word(39).Byte(7).Word(0).Word(55)));
  EXPECT_EQ(w.role.FEquip[5].Value, 40);
  EXPECT_EQ(kept.Value, 40);
  // The weapon slot (equipment slot 6) first, then the item's bag.
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(3).Word(30001).Word(40).Byte(7).Word(0).Word(55)));
  EXPECT_EQ(w.role.FEquip[5].Value, 55);
  EXPECT_EQ(kept.Value, 40);
  // The weapon now holds 55 and no longer matches the current value 40, so the same search goes on
  // to the bag entry.
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(3).Word(30001).Word(40).Byte(7).Word(0).Word(56)));
  EXPECT_EQ(kept.Value, 56);
  EXPECT_FALSE(w.Send(184, PayloadBuilder().Byte(3).Word(30001).Word(56).Byte(7).Word(0))) << "new value missing";
  EXPECT_EQ(kept.Value, 56);
}

TEST_F(LeisureSmallFeatures, GiftsStillShownKeepTheMap) {
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(4).Byte(2).Word(1).Word(10).Word(20)));
  ASSERT_NE(vr_LetCashGift, nullptr);
  ASSERT_EQ(vr_LetCashGift->FCount, 1);
  EXPECT_EQ(vr_LetCashGift->FGifts[0]->FKind, 4);
  // This throw would bring two gifts of another sort, so a count of 1 and the old kind show that
  // nothing was added or replaced.
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(4).Byte(3).Word(1).Word(30).Word(40).Word(2).Word(5).Word(6)));
  EXPECT_EQ(vr_LetCashGift->FCount, 1) << "a second throw while gifts show is ignored";
  EXPECT_EQ(vr_LetCashGift->FGifts[0]->FKind, 4);
}

TEST_F(LeisureSmallFeatures, RecordListAndPrompts) {
  // The braces make a string of one byte with the value 5: a record message without any record.
  ASSERT_TRUE(w.Send(184, std::string{5}));
  EXPECT_EQ(vr_RecordWugon, nullptr);
  EXPECT_EQ(w.TakeNotices(), std::vector<std::string>{GBK("目前没有任何武功记录")});
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(5).Word(1201).Word(3)));
  ASSERT_NE(vr_RecordWugon, nullptr);
  EXPECT_TRUE(w.menus.IsRegistered(vr_RecordWugon));
  // The art is not among the own ones: reported back, not listed.
  EXPECT_TRUE(vr_RecordWugon->FRecordNames.empty());
  // 0x98 is 152, the code of an activity request; 181 and the art's id follow.
  EXPECT_EQ(w.Requests(), std::vector<std::string>{PayloadBuilder().Byte(0x98).Byte(181).Word(1201)});
  // With the list open nothing happens, not even the empty notice.
  ASSERT_TRUE(w.Send(184, std::string{5}));
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(5).Word(1).Word(1).Word(2).Word(2)));
  EXPECT_TRUE(w.Requests().empty());
  EXPECT_TRUE(w.TakeNotices().empty());

  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(11).Word(1000).Word(5).Word(6)));
  ASSERT_NE(vr_MarnTreasure, nullptr);
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(11).Word(2000)));
  // The area is the sent map less 9800, kept in 16 unsigned bits: 1000 gives -8800, which is
  // stored as 56736.
  EXPECT_EQ(vr_MarnTreasure->FArea, static_cast<uint16_t>(1000 - 9800)) << "the first place stays";
  EXPECT_EQ(vr_MarnTreasure->FSpotX, 5);
  EXPECT_EQ(vr_MarnTreasure->FFromItem, 0);
}

TEST_F(LeisureSmallFeatures, QuizKindThreeOnceOthersAnewEachTime) {
  // Record 1 of each file: the quiz stays open.
  vdtest::TempDir dir;
  // Each kind reads a file of its own, so all four are written before the first message is sent.
  for (int32_t kind : {3, 5, 6, 7}) vdtest::WriteQuizFile(kind, {vdtest::QuizRecord("Q", {"A", "B", "C", "D"})});
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(96).Word(1).Byte(1)));
  TMarn_StitchQA* first = vr_StitchQA;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->FKind, 3);
  // The last byte differs from the first message, but an open quiz of kind 3 is kept, so the
  // pointer stays the same.
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(96).Word(1).Byte(2)));
  EXPECT_EQ(vr_StitchQA, first);

  // Messages 174, 182 and 184 open kinds 5, 6 and 7. In the first round the window being replaced
  // is the one of kind 3.
  for (uint8_t sub : {174, 182, 184}) {
    TMarn_StitchQA* before = vr_StitchQA;
    ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(sub).Word(1).Byte(2)));
    ASSERT_NE(vr_StitchQA, before) << int(sub);
    EXPECT_TRUE(w.menus.IsRegistered(vr_StitchQA));
    // Closing is only queued by the message, so the older window leaves the menus when the queues
    // are processed.
    w.menus.ProcessQueues();
    EXPECT_FALSE(w.menus.IsRegistered(before)) << "the older window is closed first";
    EXPECT_EQ(vr_StitchQA->FKind, sub == 174 ? 5 : sub == 182 ? 6 : 7);
  }
}

TEST_F(LeisureSmallFeatures, EventWaitReleasedOnlyByOne) {
  w.events.FWaitRandom = 1;
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(176).Byte(2)));
  EXPECT_EQ(w.events.FWaitRandom, 1);
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(176).Byte(1)));
  EXPECT_EQ(w.events.FWaitRandom, 0);
  // The value byte is missing, so the message is refused.
  EXPECT_FALSE(w.Send(184, std::string{char(176)}));
}

}  // namespace leisure_small_features_test

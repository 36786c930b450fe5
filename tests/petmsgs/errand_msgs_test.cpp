// Message 183, sub-codes 32..44: the pet's work comments, errands, training,
// carried items and money, and the pets of other men going and coming.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "data/pet_errand_tables.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/pet_message_world.h"
#include "ui/now_time.h"
#include "world/own/qe_pet.h"
#include "world/people/man.h"

namespace errand_msgs_test {

using vdtest::PayloadBuilder;
using vdtest::PetItemBytes;
using Notices = std::vector<std::pair<std::string, int32_t>>;

// Counts the slots in use, an ItemId of 0 meaning an empty one. The parameter is generic because
// the two pet bags differ in their page layout.
int CountFilled(const auto& bag) {
  int n = 0;
  for (const auto& page : bag)
    for (const auto& e : page) n += e.ItemId != 0 ? 1 : 0;
  return n;
}

TEST(PetWorkText, RowAndColumnInsideTheTable) {
  struct Row {
    uint8_t row, column;
    Notices notices;
  };
  // Rows 0 to 9 and columns 0 to 10 are tried as valid. Cell 9,7 is inside the table but has no
  // text, so the notice is the pet's name alone; 10,0 and 0,11 are outside and give no notice,
  // though the message is still accepted.
  const std::vector<Row> rows = {
      {9, 7, {{"Bao", 0}}},
      {0, 7, {{"Bao" + GBK("不知道什么时候爬上你的背，好重-_-") + "\"" + GBK("…."), 0}}},
      {3, 10, {{"Bao" + GBK("很淘气的往打铁炉里丢了一把泥沙，矿铁全毁了"), 0}}},
      {10, 0, {}},
      {0, 11, {}},
  };
  vdtest::PetMessageWorld w;
  w.GivePet(52001, "Bao");
  for (const Row& row : rows) {
    w.TakeNotices();
    ASSERT_TRUE(w.Send(32, PayloadBuilder().Byte(row.row).Byte(row.column)));
    EXPECT_EQ(w.TakeNotices(), row.notices) << int(row.row) << "," << int(row.column);
  }
}

TEST(PetActivity, KindsMarkTheOwnPet) {
  struct Row {
    uint8_t kind;
    std::string notice;
    // Numbered from 1 like the message's kind, so flag k is checked at FActivity[k - 1].
    int errandFlag;  // 1..6, 0 none
    bool play, training;
  };
  // Kinds 1 and 6 stand for the two ends of the errand range, 99 is play, and both 100 and 200
  // count as training. Kind 7 falls between the ranges and sets no flag.
  const std::vector<Row> rows = {
      {1, GBK("你的宠物正在贩卖物品"), 1, false, false}, {6, GBK("你的宠物正在寻人"), 6, false, false},
      {99, GBK("你的宠物正在游玩"), 0, true, false},     {100, GBK("你的宠物正在修行"), 0, false, true},
      {200, GBK("你的宠物正在修行"), 0, false, true},    {7, "", 0, false, false},
  };
  for (const Row& row : rows) {
    // A new world for each row, since flags set by one kind would otherwise still be there for the
    // next.
    vdtest::PetMessageWorld w;
    w.GivePet(52001, "Bao");
    w.ui.Frame();
    w.TakeNotices();
    ASSERT_TRUE(w.Send(33, PayloadBuilder().Int(4000).Byte(row.kind)));
    const Tqe_Pet& pet = *w.ownMan.FPet;
    // The elapsed time and the time stamp are stored for every row, including kind 7, which marks
    // nothing else.
    EXPECT_EQ(pet.FErrandElapsed, 4000u);
    EXPECT_EQ(w.scene.FPetTime, vr_NowTime);
    EXPECT_EQ(w.TakeNotices(), (row.notice.empty() ? Notices{} : Notices{{row.notice, 0}})) << int(row.kind);
    // All six flags are compared, so a kind that sets a second flag by mistake fails too.
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(pet.FActivity[k - 1], k == row.errandFlag ? 1 : 0) << int(row.kind);
    EXPECT_EQ(pet.FPlayFlags[0], row.play ? 1 : 0) << int(row.kind);
    EXPECT_EQ(pet.FHidden, row.training ? 1 : 0) << int(row.kind);
  }
}

TEST(PetTraining, ResultTextsAndFlags) {
  struct Row {
    std::string body;
    std::string notice;
  };
  // The first byte is the result: 1 is followed by a skill byte, 2 stands alone. Skill 7 has no
  // text and gives no notice, yet the flags are cleared as for the others.
  const std::vector<Row> rows = {
      {PayloadBuilder().Byte(1).Byte(3), "Bao" + GBK("已成功修练到") + GBK("寄放物品技能")},
      {PayloadBuilder().Byte(1).Byte(6), "Bao" + GBK("已成功修练到") + GBK("寻人技能")},
      {PayloadBuilder().Byte(1).Byte(7), ""},
      {PayloadBuilder().Byte(2), GBK("Q宝修行失败")},
  };
  for (const Row& row : rows) {
    vdtest::PetMessageWorld w;
    w.GivePet(52001, "Bao");
    Tqe_Pet& pet = *w.ownMan.FPet;
    // Both flags start set, so that the zeros expected below can come only from the message.
    pet.FHidden = 1;
    pet.FAway = 1;
    w.TakeNotices();
    ASSERT_TRUE(w.Send(34, row.body));
    EXPECT_EQ(w.TakeNotices(), (row.notice.empty() ? Notices{} : Notices{{row.notice, 0}}));
    EXPECT_EQ(pet.FHidden, 0);
    EXPECT_EQ(pet.FAway, 0);
  }
  vdtest::PetMessageWorld w;
  EXPECT_FALSE(w.Send(34, PayloadBuilder().Byte(1))) << "the skill byte is missing";
  // With no pet the name in front is empty. Skill 0 still gets a notice, unlike skill 7 above.
  ASSERT_TRUE(w.Send(34, PayloadBuilder().Byte(1).Byte(0)));
  EXPECT_EQ(w.TakeNotices(), (Notices{{GBK("已成功修练到") + GBK("的职业技能"), 0}})) << "no pet, no kind item";
}

TEST(PetCarriedItems, HundredAndOneEntries) {
  vdtest::PetMessageWorld w;
  w.GivePet(52001, "Bao");
  // Leftovers from an earlier state. The message replaces the contents and the weight instead of
  // adding to them, or the sum below would be 50 too high.
  w.stage.FQPetStore[0][5].ItemId = 1;
  w.stage.FQPetCarriedWeight = 50;
  PayloadBuilder b;
  b.Raw(PetItemBytes(vdtest::kHeavyGood, 1, 1));
  // Each light good carries its position in the message as its value, which lets the checks below
  // see where it was placed.
  for (int i = 1; i < 100; ++i) b.Raw(PetItemBytes(vdtest::kLightGood, static_cast<uint16_t>(i), 1));
  b.Raw(PetItemBytes(vdtest::kCarriedBackpack, 0, 1));  // the 101st
  ASSERT_TRUE(w.Send(35, b));
  // 1 heavy good, 99 light ones and the backpack make 101 entries. The store is full at 100, so
  // the backpack gets no place there, but it still fits into the other bag.
  EXPECT_EQ(CountFilled(w.stage.FQPetStore), 100);
  EXPECT_EQ(CountFilled(w.stage.FQPetCarried), 101) << "the skill bag holds 102";
  // The heavy good weighs 7 and each light one 3, which gives 304. The backpack adds nothing
  // because it found no place in the store.
  EXPECT_EQ(w.stage.FQPetCarriedWeight, 7 + 99 * 3) << "only the placed entries weigh";
  EXPECT_EQ(w.stage.FQPetStore[0][0].ItemId, vdtest::kHeavyGood);
  // The fill order takes the same slot on each page before the next slot. In the store, entries 0
  // to 3 go to slot 0 of four pages and entry 4 to slot 1 of the first page; FQPetCarried has
  // three pages, so there entry 3 is already the one in slot 1.
  EXPECT_EQ(w.stage.FQPetStore[1][0].Value, 1) << "slot-major: slot 0 of page 2 next";
  EXPECT_EQ(w.stage.FQPetStore[0][1].Value, 4);
  EXPECT_EQ(w.stage.FQPetCarried[2][0].Value, 2);
  EXPECT_EQ(w.stage.FQPetCarried[0][1].Value, 3);
  EXPECT_EQ(w.ownMan.FPet->FBackpack, 1) << "item 58205 still marks the pet";
  // An empty body is a valid list of no goods here and clears the store, whereas for 36 and 37 it
  // means failure.
  ASSERT_TRUE(w.Send(35));
  EXPECT_EQ(CountFilled(w.stage.FQPetStore), 0);
  EXPECT_EQ(w.stage.FQPetCarriedWeight, 0);
}

// The pending lists hold goods that were moved in the bag ahead of the server's answer. A
// successful answer first reverses that move for the whole list and then applies just the goods
// the server names.
TEST(PetItemsPutAndTaken, PendingListsUndoneFirst) {
  vdtest::PetMessageWorld w;
  w.GivePet(52001, "Bao");
  // The bank took two goods out of the bag for its request.
  w.stage.FPetLoadPending = PetItemBytes(vdtest::kLightGood, 1, 1) + PetItemBytes(vdtest::kHeavyGood, 2, 1);
  w.TakeNotices();
  ASSERT_TRUE(w.Send(36));
  EXPECT_EQ(w.TakeNotices(), (Notices{{GBK("将物品放于宠物身上失败"), 2}}));
  // Two goods of five bytes each: id word, value word and one byte.
  EXPECT_EQ(w.stage.FPetLoadPending.size(), 10u) << "an empty answer keeps the list";
  // The server put only the heavy good on the pet.
  ASSERT_TRUE(w.Send(36, PetItemBytes(vdtest::kHeavyGood, 2, 1)));
  // Both goods return to the bag, then the heavy one named in the answer leaves again. The light
  // one stays, since the server did not put it on the pet.
  EXPECT_TRUE(w.stage.FPetLoadPending.empty());
  EXPECT_EQ(w.EntriesIn(vdtest::kLightGood, 0), 1) << "back in the bag";
  EXPECT_EQ(w.EntriesIn(vdtest::kHeavyGood, 0), 0) << "back and out again";
  // Just the heavy good's 7 is added, and the good is entered in both pet bags.
  EXPECT_EQ(w.stage.FQPetCarriedWeight, 7);
  EXPECT_EQ(w.stage.FQPetStore[0][0].ItemId, vdtest::kHeavyGood);
  EXPECT_EQ(w.stage.FQPetCarried[0][0].ItemId, vdtest::kHeavyGood);
  EXPECT_EQ(w.TakeNotices(), (Notices{{GBK("已成功将物品放于宠物身上"), 2}}));

  // Taking it back: the bank put it into the bag for its request.
  w.Give(vdtest::kHeavyGood, 2, 1);
  // The mirror case: this good is already in the bag while the request is open.
  w.stage.FPetUnloadPending = PetItemBytes(vdtest::kHeavyGood, 2, 1);
  ASSERT_TRUE(w.Send(37));
  EXPECT_EQ(w.TakeNotices(), (Notices{{GBK("将宠物身上物品取回失败"), 2}}));
  EXPECT_EQ(w.stage.FPetUnloadPending.size(), 5u);
  ASSERT_TRUE(w.Send(37, PetItemBytes(vdtest::kHeavyGood, 2, 1)));
  EXPECT_TRUE(w.stage.FPetUnloadPending.empty());
  // One entry, not two: the early copy is taken out again before the confirmed good is put in.
  EXPECT_EQ(w.EntriesIn(vdtest::kHeavyGood, 0), 1);
  EXPECT_EQ(w.stage.FQPetCarriedWeight, 0);
  EXPECT_EQ(w.stage.FQPetStore[0][0].ItemId, 0);
  EXPECT_EQ(w.stage.FQPetCarried[0][0].ItemId, 0);
  EXPECT_EQ(w.TakeNotices(), (Notices{{GBK("已成功从宠物身上取回物品"), 2}}));
}

// Gives each errand test a pet with money, all flags set and one good in both bags, so that what
// an answer clears, keeps or replaces can be told apart. Each test gets its own fixture object and
// thus its own world.
class PetErrandResult : public ::testing::Test {
 protected:
  PetErrandResult() {
    // The money is kept both in the role's pet entry and on the pet of the own man, so both start
    // at 800.
    w.GivePet(52001, "Bao").Money = 800;
    w.ownMan.FPet->FMoney = 800;
    pet().FActivity = {1, 1, 1, 1, 1, 1};
    pet().FPlayFlags = {1, 1};
    // 7 is neither the 1 of a success nor the 0 of a failure, so an untouched value can be
    // recognised.
    pet().FGoodSpirits = 7;
    w.stage.FQPetStore[0][0] = Rqe_ItemType{vdtest::kLightGood, 1, 5, 0, "", 0, 0};
    w.stage.FQPetCarried[0][0] = Rqe_ItemType{vdtest::kLightGood, 1, 5, 0, "", 0, 0};
    // Drops whatever the setup itself reported, so the tests compare notices of their own message
    // only.
    w.TakeNotices();
  }
  // Needs the pet from the constructor; FPet is dereferenced without a null check.
  Tqe_Pet& pet() { return *w.ownMan.FPet; }
  // Compares whole arrays with zero-filled ones, so one flag left over is enough to fail.
  void ExpectFlagsCleared(const char* what) {
    EXPECT_EQ(pet().FActivity, (std::array<uint8_t, 6>{})) << what;
    EXPECT_EQ(pet().FPlayFlags, (std::array<uint8_t, 2>{})) << what;
  }
  vdtest::PetMessageWorld w;
};

// The notice shows the new money minus the old, sign included: 500 - 800 = -300. The pet's money
// itself is set to the 500 of the message, and the sold good leaves both bags.
TEST_F(PetErrandResult, ASaleOf800To500ShowsMinus300) {
  ASSERT_TRUE(w.Send(38, PayloadBuilder().Byte(1).Byte(1).Int(500).Raw(PetItemBytes(vdtest::kLightGood, 1, 5))));
  EXPECT_EQ(w.TakeNotices(), (Notices{{GBK("Q宝卖掉物品带回来") + "-300" + GBK("元。"), 2}}));
  EXPECT_EQ(w.role.FQPets[0].Money, 500);
  EXPECT_EQ(w.stage.FQPetStore[0][0].ItemId, 0);
  EXPECT_EQ(w.stage.FQPetCarried[0][0].ItemId, 0);
  EXPECT_EQ(pet().FGoodSpirits, 1);
  ExpectFlagsCleared("sell");
}

TEST_F(PetErrandResult, KindsAndResults) {
  struct Row {
    const char* what;
    std::string body;
    Notices notices;
    uint8_t spirits;
    uint8_t byteAfter;   // the carried entry's byte
    uint16_t itemAfter;  // the carried entry's id
  };
  const uint16_t good = vdtest::kLightGood;
  // Each body starts with the kind and the result. Success sets the spirits to 1 and failure to 0;
  // a search with result 3 counts as success. Deposit and send remove the good, repair exchanges
  // its byte 5 for 60, and the failed errands leave it alone. A send answer has no money field
  // between result and goods.
  const std::vector<Row> rows = {
      {"sell failed", PayloadBuilder().Byte(1).Byte(2), {{GBK("Q宝没将物品卖掉！"), 2}}, 0, 5, good},
      {"buy",
       PayloadBuilder().Byte(2).Byte(1).Int(100).Raw(PetItemBytes(vdtest::kHeavyGood, 0, 1)),
       {{GBK("Q宝购买物品回来了。"), 2}},
       1,
       5,
       good},
      {"buy failed", PayloadBuilder().Byte(2).Byte(0), {{GBK("Q宝没买到你要的物品！"), 2}}, 0, 5, good},
      {"deposit",
       PayloadBuilder().Byte(3).Byte(1).Int(100).Raw(PetItemBytes(good, 1, 5)),
       {{GBK("Q宝帮你把物品寄放好了。"), 2}},
       1,
       0,
       0},
      {"repair",
       PayloadBuilder().Byte(4).Byte(1).Int(100).Raw(PetItemBytes(good, 1, 60)),
       {{GBK("Q宝帮你把物品修好了。"), 2}},
       1,
       60,
       good},
      {"repair failed", PayloadBuilder().Byte(4).Byte(2), {{GBK("Q宝没修理物品！"), 2}}, 0, 5, good},
      {"send",
       PayloadBuilder().Byte(5).Byte(1).Raw(PetItemBytes(good, 1, 5)),
       {{GBK("Q宝帮你把物品送出去了。"), 2}},
       1,
       0,
       0},
      {"send failed", PayloadBuilder().Byte(5).Byte(2), {{GBK("Q宝送东西失败！"), 2}}, 0, 5, good},
      {"search failed", PayloadBuilder().Byte(6).Byte(2), {{GBK("Q宝找不到你想找的人！"), 2}}, 0, 5, good},
      {"search, same scene", PayloadBuilder().Byte(6).Byte(3), {{GBK("你要找的人跟你同场景"), 2}}, 1, 5, good},
      {"play", PayloadBuilder().Byte(99).Byte(0), {}, 1, 5, good},
      {"kind 7 changes nothing", PayloadBuilder().Byte(7).Byte(1).Int(5), {}, 7, 5, good},
  };
  for (const Row& row : rows) {
    // The rows share one world, so flags, spirits and goods are put back before each message.
    pet().FActivity = {1, 1, 1, 1, 1, 1};
    pet().FPlayFlags = {1, 1};
    pet().FGoodSpirits = 7;
    w.stage.FQPetStore[0][0] = Rqe_ItemType{good, 1, 5, 0, "", 0, 0};
    w.stage.FQPetCarried[0][0] = Rqe_ItemType{good, 1, 5, 0, "", 0, 0};
    ASSERT_TRUE(w.Send(38, row.body)) << row.what;
    EXPECT_EQ(w.TakeNotices(), row.notices) << row.what;
    EXPECT_EQ(pet().FGoodSpirits, row.spirits) << row.what;
    EXPECT_EQ(w.stage.FQPetStore[0][0].ItemId, row.itemAfter) << row.what;
    EXPECT_EQ(w.stage.FQPetCarried[0][0].Byte, row.byteAfter) << row.what;
    // This holds for the kind 7 row as well: its spirits and goods stay as they were, but the
    // flags are cleared.
    ExpectFlagsCleared(row.what);
  }
  pet().FActivity[0] = 1;
  // The money is checked while reading, so a bad value leaves the errand running. The body without
  // a result byte below ends just as early.
  EXPECT_FALSE(w.Send(38, PayloadBuilder().Byte(2).Byte(1).Int(-1)));
  EXPECT_EQ(pet().FActivity[0], 1) << "a negative money ends the message before the flags are cleared";
  EXPECT_FALSE(w.Send(38, PayloadBuilder().Byte(1)));
  EXPECT_EQ(pet().FActivity[0], 1);
}

TEST_F(PetErrandResult, SearchTextsByMap) {
  // These tables are global, so the two names are set for this test and emptied again at its end.
  VillageNameTable()[6] = "Village6";
  PlaceNameTable()[1] = "Place1";
  struct Row {
    uint16_t map;
    std::string tail;
    int32_t x, y;
  };
  // Map 9519 takes its name from village entry 6 and 9501 from place entry 1. 9518 has no name
  // here and the sentence closes up without it. For the overseas maps the sent position 40, 60 is
  // replaced by -2000, -2000.
  const std::vector<Row> rows = {
      {9801, GBK("但此人正在海外 位置将不会显示于地图"), -2000, -2000},
      {10404, GBK("但此人正在海外 位置将不会显示于地图"), -2000, -2000},
      {9519, GBK("此人正在") + "Village6" + GBK("的耕种区"), 40, 60},
      {9501, GBK("此人正在") + "Place1" + GBK("的耕种区"), 40, 60},
      {9518, GBK("此人正在") + GBK("的耕种区"), 40, 60},
      {1000, GBK("位置将显示于地图(用绿点表示)"), 40, 60},
  };
  // The message carries just the id 321; the name in the notice comes from this known player.
  w.AddPlayer(321, "Wu");
  for (const Row& row : rows) {
    w.ui.Frame();
    ASSERT_TRUE(w.Send(38, PayloadBuilder().Byte(6).Byte(1).Int(321).Word(row.map).Int(40).Int(60))) << row.map;
    EXPECT_EQ(w.TakeNotices(), (Notices{{GBK("你的宠物已成功找到") + "Wu" + GBK("行踪  ") + row.tail, 2}})) << row.map;
    // The map number is stored even when the position is withheld.
    EXPECT_EQ(w.scene.FFoundMap, row.map);
    EXPECT_EQ(w.scene.FFoundX, row.x) << row.map;
    EXPECT_EQ(w.scene.FFoundY, row.y) << row.map;
    EXPECT_EQ(w.scene.FFoundTime, vr_NowTime);
    EXPECT_EQ(pet().FGoodSpirits, 1);
  }
  VillageNameTable()[6].clear();
  PlaceNameTable()[1].clear();
}

TEST(PetMoneyAndVisits, MoneyVisitAndMenPets) {
  vdtest::PetMessageWorld w;
  w.GivePet(52001, "Bao");
  // The role's money comes first, the pet's second, and each is set, not added.
  ASSERT_TRUE(w.Send(39, PayloadBuilder().Int(1200).Int(300)));
  EXPECT_EQ(w.role.FMoney, 1200u);
  EXPECT_EQ(w.role.FQPets[0].Money, 300);
  EXPECT_TRUE(w.TakeNotices().empty()) << "no pet bank window";
  // A negative amount for the pet is refused even though the first amount is valid.
  EXPECT_FALSE(w.Send(39, PayloadBuilder().Int(1).Int(-300)));

  w.AddPlayer(44, "Zhu");
  // Kind 3 has no text of its own, so its notice is the bare name. Every kind posts the same
  // notice twice.
  for (uint8_t kind : {1, 2, 3}) {
    // Reset for each kind, so the 1 below proves that this message started the effect.
    w.ownMan.FFaceFxStart = 0;
    ASSERT_TRUE(w.Send(44, PayloadBuilder().Int(44).Byte(kind)));
    const std::string text = "Zhu" + (kind == 1   ? GBK("的Q宝托送东西给你")
                                      : kind == 2 ? GBK("的Q宝已找到你的行踪")
                                                  : std::string());
    EXPECT_EQ(w.TakeNotices(), (Notices{{text, 0}, {text, 0}})) << int(kind);
    EXPECT_EQ(w.ownMan.FFaceFxStart, 1);
  }
}

// Sub-codes 40 to 43 move pets away and back. The own pet's play notice hangs on its own flags and
// not on the man named in 40, which is why an id that is not on the map is enough to bring it up.
TEST(PetAwayAndBack, OwnPlayNoticeAndOtherMen) {
  vdtest::PetMessageWorld w;
  w.GivePet(52001, "Bao");
  Tqe_Pet& own = *w.ownMan.FPet;
  // The first flag says that play was announced; the message sets the second when it shows the
  // notice.
  own.FPlayFlags = {1, 0};
  w.TakeNotices();
  ASSERT_TRUE(w.Send(40, PayloadBuilder().Int(12345).Word(1))) << "an absent man";
  EXPECT_EQ(w.TakeNotices(), (Notices{{GBK("Q宝出去游玩了......."), 0}}));
  EXPECT_EQ(own.FPlayFlags[1], 1);
  // One errand flag is enough to hold the notice back. The second play flag is put back to 0 so
  // that it cannot be the cause.
  own.FActivity[2] = 1;
  own.FPlayFlags = {1, 0};
  ASSERT_TRUE(w.Send(40, PayloadBuilder().Int(12345).Word(1)));
  EXPECT_TRUE(w.TakeNotices().empty()) << "on an errand: no play notice";
  // The word after the id is missing, so the message is refused.
  EXPECT_FALSE(w.Send(40, PayloadBuilder().Int(1)));

  Tvr_Man& m = w.AddMan(90);
  SetManQPet(m, 52002, "Dog");
  // Kind 99 is play here too and sets both play flags of the other man's pet.
  ASSERT_TRUE(w.Send(42, PayloadBuilder().Int(90).Byte(1).Byte(99)));
  EXPECT_EQ(m.FPet->FAway, 1);
  EXPECT_EQ(m.FPet->FGone, 1);
  EXPECT_EQ(m.FPet->FPlayFlags, (std::array<uint8_t, 2>{1, 1}));
  ASSERT_TRUE(w.Send(41, PayloadBuilder().Int(90).Word(3)));
  EXPECT_EQ(m.FPet->FAway, 0);
  EXPECT_EQ(m.FPet->FNeedsPlacing, 1);
  // 43 has no body and acts on the own pet.
  ASSERT_TRUE(w.Send(43));
  EXPECT_EQ(own.FHidden, 1);
  // With 0 in the word, 40 removes the pet altogether instead of sending it away, so m.FPet must
  // not be dereferenced after this.
  ASSERT_TRUE(w.Send(40, PayloadBuilder().Int(90).Word(0)));
  EXPECT_EQ(m.FPet, nullptr);
}

}  // namespace errand_msgs_test

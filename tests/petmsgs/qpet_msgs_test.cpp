// Message 183, sub-codes 10..26: the own Q-pet slots, the pet companion and
// the texts of care and trade.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/pet_message_world.h"
#include "windows/social/qe_pet_list_form.h"
#include "windows/social/qe_pet_trade_form.h"
#include "world/own/qe_pet.h"
#include "world/people/man.h"

namespace qpet_msgs_test {

using vdtest::PayloadBuilder;
using Notices = std::vector<std::pair<std::string, int32_t>>;

// Gathers the five flags so that a row can compare the whole pattern at once. The array counts
// from 0 while FCurQPet counts from 1, with 0 for no current pet: a pet in out[1] is current as 2.
std::array<uint8_t, 5> Taken(const Tvr_Role& role) {
  std::array<uint8_t, 5> out{};
  for (size_t i = 0; i < 5; ++i) out[i] = role.FQPets[i].Taken;
  return out;
}

// Body of sub-code 10. The money is part of the answer whatever the result is, and the refused
// rows expect it to be taken over as well.
std::string Bought(uint8_t result, int32_t money) {
  return PayloadBuilder().Byte(0).Byte(result).Int(money);
}

// The pet goes into the lowest free slot, even one between taken slots: {1, 0, 1, 0, 0} becomes
// {1, 1, 1, 0, 0} with slot 2 current. With five taken there is no slot to fill, so the flags and
// the current pet stay, while the money and the text still arrive.
TEST(QPetBought, FirstFreeSlotBecomesCurrent) {
  struct Row {
    const char* what;
    std::array<uint8_t, 5> takenBefore;
    bool tradeWaits;
    uint8_t result;
    std::array<uint8_t, 5> takenAfter;
    uint8_t current;
    Notices notices;
  };
  const std::vector<Row> rows = {
      {"first slot", {0, 0, 0, 0, 0}, false, 1, {1, 0, 0, 0, 0}, 1, {{GBK("购买Q宝成功!"), 2}}},
      {"a gap", {1, 0, 1, 0, 0}, false, 1, {1, 1, 1, 0, 0}, 2, {{GBK("购买Q宝成功!"), 2}}},
      {"five taken: money and text only", {1, 1, 1, 1, 1}, false, 1, {1, 1, 1, 1, 1}, 4, {{GBK("购买Q宝成功!"), 2}}},
      {"a finished trade", {0, 0, 0, 0, 0}, true, 1, {1, 0, 0, 0, 0}, 1, {{GBK("完成Q宝交易!"), 2}}},
      {"refused", {0, 0, 0, 0, 0}, false, 2, {0, 0, 0, 0, 0}, 4, {{GBK("购买Q宝失败!"), 1}}},
      {"a trade refused", {0, 0, 0, 0, 0}, true, 2, {0, 0, 0, 0, 0}, 4, {{GBK("Q宝交易失败!"), 1}}},
  };
  for (const Row& row : rows) {
    vdtest::PetMessageWorld w;
    for (size_t i = 0; i < 5; ++i) w.role.FQPets[i].Taken = row.takenBefore[i];
    // Starts from 4, a slot that no purchase in the table fills, so a row that ends with 4 shows
    // that the current pet was left alone.
    w.role.FCurQPet = 4;
    // Side 2 is the partner, who receives the pet. The flag set to 1 stands for a trade that is
    // settled but whose pet has not moved yet, and it switches both the success and the failure
    // text.
    if (row.tradeWaits) w.OpenTrade(2).FTradeInProgress = 1;
    w.TakeNotices();
    ASSERT_TRUE(w.Send(10, Bought(row.result, 900))) << row.what;
    EXPECT_EQ(Taken(w.role), row.takenAfter) << row.what;
    EXPECT_EQ(w.role.FCurQPet, row.current) << row.what;
    EXPECT_EQ(w.role.FMoney, 900u) << row.what;
    EXPECT_EQ(w.TakeNotices(), row.notices) << row.what;
    if (row.tradeWaits) {
      // A refusal ends the waiting trade just as a success does; otherwise the next plain purchase
      // would still show the trade text.
      EXPECT_EQ(vr_PetTradeForm->FTradeInProgress, 0) << row.what;
    }
  }
}

TEST(QPetAbandoned, TradeTextOnceThenThePlainPurchase) {
  vdtest::PetMessageWorld w;
  w.FollowingPet(52003);
  // The second slot is a copy of the first under another name, so the name found in the first slot
  // afterwards tells whether the list closed up.
  w.role.FQPets[1] = w.role.FQPets[0];
  w.role.FQPets[1].Name = "second";
  // The store, the carried items, their weight, the pending load and the bank selection are all
  // filled beforehand. They belong to the pet that leaves, and the checks below want every one of
  // them empty again.
  w.stage.FQPetStore[2][3].ItemId = 30201;
  w.stage.FQPetCarried[1][0].ItemId = 30201;
  w.stage.FQPetCarriedWeight = 9;
  w.stage.FPetLoadPending = "12345";
  w.stage.FPetBankSelection.resize(2);
  Tqe_PetTradeForm& trade = w.OpenTrade(1);
  // Settling keeps the flag at 1, which the next line makes sure of: sub-code 15 needs it to
  // report a finished trade.
  trade.Settle();
  ASSERT_EQ(trade.FTradeInProgress, 1);
  // The giving side: the pet leaves with what it carried.
  ASSERT_TRUE(w.Send(15, PayloadBuilder().Byte(1)));
  EXPECT_EQ(w.TakeMessages(), std::vector<std::string>{GBK("完成Q宝交易!")});
  EXPECT_EQ(trade.FTradeInProgress, 0);
  // 0 means that no pet is current. The pet that moved down into the first slot does not take over
  // by itself.
  EXPECT_EQ(w.role.FCurQPet, 0);
  EXPECT_EQ(w.role.FQPets[0].Name, "second") << "the later slot moved down";
  EXPECT_EQ(w.stage.FQPetStore[2][3].ItemId, 0);
  EXPECT_EQ(w.stage.FQPetCarried[1][0].ItemId, 0);
  EXPECT_EQ(w.stage.FQPetCarriedWeight, 0);
  EXPECT_TRUE(w.stage.FPetLoadPending.empty());
  EXPECT_TRUE(w.stage.FPetBankSelection.empty());
  // The next purchase is a plain one again.
  w.TakeNotices();
  // Sub-code 15 has used up the trade flag, so the same kind of answer now gives the purchase
  // text.
  ASSERT_TRUE(w.Send(10, Bought(1, 50)));
  EXPECT_EQ(w.TakeNotices(), (Notices{{GBK("购买Q宝成功!"), 2}}));
  ASSERT_TRUE(w.Send(15, PayloadBuilder().Byte(2)));
  EXPECT_EQ(w.TakeMessages(), std::vector<std::string>{GBK("抛弃Q宝失败!")});
  ASSERT_TRUE(w.Send(15));
  EXPECT_TRUE(w.TakeMessages().empty()) << "nothing behind the sub-code: nothing";
}

TEST(QPetList, RecordsFillSlotsFromOne) {
  vdtest::QPetRecordFields a;
  a.kind = 52007;
  // Six characters of two bytes each in GBK make 12 bytes. The cut to 10 bytes keeps five whole
  // characters, so no character is split.
  a.name = GBK("小小小小小白");
  a.tameness = 40;
  a.growth = 1234;
  a.condition = 30;
  a.state = 1;
  a.stamp = 34560;
  a.skills = {1, 2, 3, 4, 5, 6, 7};
  vdtest::QPetRecordFields b;
  b.kind = 52002;
  b.name = "B";
  b.condition = 90;
  // The slot below starts with state 1, so a state 3 in the record that was stored as it came
  // would show up as 3.
  b.state = 3;
  const std::string body = PayloadBuilder().Byte(2).Raw(QPetRecordBytes(a)).Raw(QPetRecordBytes(b));

  // Both sub-codes fill the slots in the same way; 12 also brings up the list window and 22 does
  // not. The pass with the window runs first, so the second pass also needs the form pointer to be
  // null again in its new world.
  for (bool show : {true, false}) {
    vdtest::PetMessageWorld w;
    // Three slots are filled but the list holds two records. The first two must be overwritten,
    // and the third must keep its name and flag, as the message does not clear slots beyond its
    // records.
    for (size_t i = 0; i < 3; ++i) {
      w.role.FQPets[i].Taken = 1;
      w.role.FQPets[i].Name = "old" + std::to_string(i);
      w.role.FQPets[i].State = 1;
    }
    w.role.FCurQPet = 3;
    ASSERT_TRUE(w.Send(show ? 12 : 22, body));
    const QPetEntry& s1 = w.role.FQPets[0];
    EXPECT_EQ(s1.Kind, 52007);
    EXPECT_EQ(s1.Name, GBK("小小小小小")) << "cut to 10 bytes";
    EXPECT_EQ(s1.Tameness, 40);
    EXPECT_EQ(s1.Growth, 1234);
    EXPECT_EQ(s1.Health, 30);
    EXPECT_EQ(s1.Mood, 4) << "condition 30: sad";
    EXPECT_EQ(s1.State, 1);
    EXPECT_EQ(s1.BoardDate, 34560u);
    EXPECT_EQ(s1.Skills[6], 7);
    const QPetEntry& s2 = w.role.FQPets[1];
    EXPECT_EQ(s2.Name, "B");
    EXPECT_EQ(s2.Mood, 2);
    EXPECT_EQ(s2.State, 1) << "state 3 leaves the state";
    EXPECT_EQ(w.role.FQPets[2].Name, "old2") << "a two-record list leaves slot 3";
    EXPECT_EQ(w.role.FQPets[2].Taken, 1);
    EXPECT_EQ(w.role.FCurQPet, 3);
    EXPECT_EQ(vr_PetListForm != nullptr, show);
  }
}

// The count byte and the records really present may disagree. A count of 3 with two records fills
// two slots and still opens the window. With six records the first five are stored, then the
// message fails and no window comes up, so a failure does not undo the slots already written.
TEST(QPetList, CountZeroShortAndOverlongLists) {
  struct Row {
    const char* what;
    uint8_t count;
    int records;
    bool handled;
    std::array<uint8_t, 5> taken;
    bool window;
  };
  const std::vector<Row> rows = {
      {"count 0 does nothing at all", 0, 1, true, {0, 0, 0, 0, 0}, false},
      {"records missing at the end are skipped", 3, 2, true, {1, 1, 0, 0, 0}, true},
      {"a sixth record ends the message", 6, 6, false, {1, 1, 1, 1, 1}, false},
  };
  for (const Row& row : rows) {
    vdtest::PetMessageWorld w;
    PayloadBuilder b;
    b.Byte(row.count);
    // The braces stand for a record with default fields. They have no type by which the compiler
    // could find the function, so the namespace must be written out here, unlike in the calls with
    // a named record.
    for (int i = 0; i < row.records; ++i) b.Raw(vdtest::QPetRecordBytes({}));
    EXPECT_EQ(w.Send(12, b), row.handled) << row.what;
    EXPECT_EQ(Taken(w.role), row.taken) << row.what;
    EXPECT_EQ(vr_PetListForm != nullptr, row.window) << row.what;
  }
  vdtest::PetMessageWorld w;
  vdtest::QPetRecordFields bad;
  // The bad record comes second, so the first slot shows that what was read before the failure
  // stays.
  bad.growth = -1;
  EXPECT_FALSE(w.Send(22, PayloadBuilder().Byte(2).Raw(vdtest::QPetRecordBytes({})).Raw(vdtest::QPetRecordBytes(bad))));
  EXPECT_EQ(Taken(w.role), (std::array<uint8_t, 5>{1, 0, 0, 0, 0})) << "a negative growth ends at its record";
}

TEST(QPetGrowth, PairsAppliedWhateverTheResult) {
  for (uint8_t result : {1, 2}) {
    vdtest::PetMessageWorld w;
    w.GivePet(52001, "Bao");
    // After the result byte come pairs of a value number and the new value: 1 is learning, 4 is
    // speed, 2 is strength. The pair 9, 99 names no value checked here and must not stop the
    // reading, since the pair 2, 22 behind it still has to arrive.
    const std::string body =
        PayloadBuilder().Byte(result).Byte(1).Byte(11).Byte(4).Byte(44).Byte(9).Byte(99).Byte(2).Byte(22);
    ASSERT_TRUE(w.Send(16, body));
    const QPetEntry& p = w.role.FQPets[0];
    EXPECT_EQ(p.Learning, 11);
    EXPECT_EQ(p.Speed, 44);
    EXPECT_EQ(p.Strength, 22);
    EXPECT_EQ(w.TakeMessages(),
              result == 2 ? std::vector<std::string>{GBK("Q宝成长失败!")} : std::vector<std::string>{});
  }
  vdtest::PetMessageWorld w;
  w.GivePet(52001, "Bao");
  // The pair 3, 33 is complete and sets the stamina; the lone 4 has no value and makes the message
  // fail. Pairs are applied as they are read, so the 33 stays.
  EXPECT_FALSE(w.Send(16, PayloadBuilder().Byte(1).Byte(3).Byte(33).Byte(4)));
  EXPECT_EQ(w.role.FQPets[0].Stamina, 33) << "the complete pair before the odd byte";
}

// The condition picks the mood in steps: 0 and 24 give 3, 25 and 49 give 4, 50 and 75 give 0, 80
// and 100 give 2. At 120 the mood keeps its old value, although the health still becomes 120.
TEST(QPetValues, ConditionGivesTheMoodUpTo100) {
  struct Row {
    uint8_t condition;
    uint8_t mood;
  };
  for (const Row& row :
       std::vector<Row>{{0, 3}, {24, 3}, {25, 4}, {49, 4}, {50, 0}, {75, 0}, {80, 2}, {100, 2}, {120, 9}}) {
    vdtest::PetMessageWorld w;
    // None of the conditions gives mood 9, so a 9 afterwards means that the mood was not touched.
    w.GivePet(52001, "Bao").Mood = 9;
    PayloadBuilder b;
    b.Byte(31).Int(700).Byte(50).Byte(20).Byte(5).Byte(6).Byte(7).Byte(8).Byte(row.condition).Byte(1).Byte(3);
    b.Word(52011);
    // Seven skills of four bytes each follow the kind, and whatever is left after them is the
    // name.
    for (int s = 1; s <= 7; ++s) b.Int(s * 10);
    b.Raw("Lulu");
    ASSERT_TRUE(w.Send(24, b)) << int(row.condition);
    const QPetEntry& p = w.role.FQPets[0];
    EXPECT_EQ(p.Mood, row.mood) << int(row.condition);
    EXPECT_EQ(p.Health, row.condition);
    EXPECT_EQ(p.Tameness, 31);
    EXPECT_EQ(p.Growth, 700);
    EXPECT_EQ(p.State, 1);
    EXPECT_EQ(p.GrowthPoints, 3);
    EXPECT_EQ(p.Kind, 52011);
    EXPECT_EQ(p.Skills[6], 70);
    EXPECT_EQ(p.Name, "Lulu");
    ASSERT_NE(w.ownMan.FPet, nullptr);
    // The values must land in the slot and in the companion on the map alike, or the two would
    // show different pets.
    EXPECT_EQ(w.ownMan.FPet->FName, "Lulu");
    EXPECT_EQ(w.ownMan.FPet->FHealth, row.condition);
  }
  vdtest::PetMessageWorld w;
  w.role.FQPets[0].Taken = 1;
  PayloadBuilder b;
  // The same layout as above with fillers: nine single bytes, the kind, and 28 bytes for seven
  // skills. The slot is taken but FCurQPet is still 0, so the message is handled and its values
  // are dropped.
  b.Byte(31).Int(700).Fill(9, 1).Word(52011).Fill(28, 0).Raw("x");
  ASSERT_TRUE(w.Send(24, b));
  EXPECT_EQ(w.role.FQPets[0].Tameness, 0) << "no Q-pet is current";
}

TEST(QPetValues, ABoughtPetsValuesReachTheCompanionTheyMake) {
  // A pet that came by purchase or trade is current but has no companion
  // yet: its values make one, and the skills after the kind reach it.
  vdtest::PetMessageWorld w;
  // The purchase makes the slot current but no companion, which is the state this test needs.
  // GivePet would not do, because the test above finds a companion after it.
  ASSERT_TRUE(w.Send(10, Bought(1, 900)));
  ASSERT_EQ(w.role.FCurQPet, 1);
  ASSERT_EQ(w.ownMan.FPet, nullptr);
  PayloadBuilder b;
  b.Byte(31).Int(700).Byte(50).Byte(20).Byte(5).Byte(6).Byte(7).Byte(8).Byte(60).Byte(0).Byte(3);
  b.Word(52011);
  for (int s = 1; s <= 7; ++s) b.Int(s * 10);
  b.Raw("Lulu");
  ASSERT_TRUE(w.Send(24, b));
  ASSERT_NE(w.ownMan.FPet, nullptr);
  const Tqe_Pet& pet = *w.ownMan.FPet;
  EXPECT_EQ(pet.FKind, 52011);
  EXPECT_EQ(pet.FName, "Lulu");
  EXPECT_EQ(pet.FSkills, (std::array<int32_t, 7>{10, 20, 30, 40, 50, 60, 70}));
  // Slot and companion must agree. The skills stand behind the kind in the message, so a companion
  // made as soon as the kind is known still has to receive them.
  EXPECT_EQ(w.role.FQPets[0].Skills, pet.FSkills);
}

TEST(QPetTakenOut, CompanionMadeWithTheSlotsValues) {
  vdtest::PetMessageWorld w;
  // Index 1 is slot 2, the number that the message below carries.
  QPetEntry& s = w.role.FQPets[1];
  s.Taken = 1;
  s.Kind = 52005;
  s.Name = "Mimi";
  s.Tameness = 33;
  s.Growth = 4000;
  s.Health = 77;
  s.Mood = 2;
  s.State = 1;
  s.Skills = {9, 8, 7, 6, 5, 4, 3};
  ASSERT_TRUE(w.Send(14, PayloadBuilder().Byte(2)));
  EXPECT_EQ(w.role.FCurQPet, 2);
  ASSERT_NE(w.ownMan.FPet, nullptr);
  const Tqe_Pet& pet = *w.ownMan.FPet;
  EXPECT_EQ(pet.FKind, 52005);
  EXPECT_EQ(pet.FName, "Mimi");
  EXPECT_EQ(pet.FTameness, 33);
  EXPECT_EQ(pet.FGrowth, 4000);
  EXPECT_EQ(pet.FHealth, 77);
  EXPECT_EQ(pet.FMood, 2);
  EXPECT_EQ(pet.FState, 1);
  EXPECT_EQ(pet.FSkills[0], 9);
  // The slots are numbered 1 to 5. A number outside fails the message and leaves the current pet
  // as it was.
  EXPECT_FALSE(w.Send(14, PayloadBuilder().Byte(6))) << "slot 6 is no slot";
  EXPECT_EQ(w.role.FCurQPet, 2);
  ASSERT_TRUE(w.Send(14));
}

TEST(QPetBoardedRenamedAndCared, TextsAndState) {
  vdtest::PetMessageWorld w;
  w.GivePet(52001, "Bao");
  // Two effects wait in the scene so that the boarding has something to clear; the count must be 0
  // after it succeeds.
  w.scene.AddPendingEffect({});
  w.scene.AddPendingEffect({});
  // Result 2 comes first, while the pet is out, to show that a failed boarding keeps it current.
  // Its text is collected together with the later success, so the order of the two is checked as
  // well.
  ASSERT_TRUE(w.Send(13, PayloadBuilder().Byte(2)));
  EXPECT_EQ(w.role.FCurQPet, 1);
  ASSERT_TRUE(w.Send(11, PayloadBuilder().Byte(1).Raw("NewName")));
  EXPECT_EQ(w.role.FQPets[0].Name, "NewName");
  EXPECT_EQ(w.ownMan.FPet->FName, "NewName");
  // A refused rename must change nothing. The care texts below prove it, as they still begin with
  // "NewName".
  ASSERT_TRUE(w.Send(11, PayloadBuilder().Byte(2).Raw("Other")));
  w.TakeNotices();
  const std::vector<std::pair<uint8_t, std::string>> care = {{17, GBK("吃完食物后,一脸满足的样子")},
                                                             {18, GBK("经过训练后,变得更加聪明乖巧了")},
                                                             {19, GBK("收到礼物后,一脸很兴奋的样子")},
                                                             {20, GBK("经过处罚后,更乖巧了,但一脸闷闷不乐的样子")},
                                                             {21, GBK("经过责骂后,稍微听话了点,但看来不是很高兴")},
                                                             {25, GBK("经过一番治疗后,恢复健康了")},
                                                             {26, GBK("经过一夜的休息,精神饱满,活泼乱跳的")}};
  for (const auto& [sub, text] : care) {
    ASSERT_TRUE(w.Send(sub, PayloadBuilder().Byte(1)));
    EXPECT_EQ(w.TakeNotices(), (Notices{{"NewName" + text, 2}})) << int(sub);
    // Only result 1 gives a care text; any other notice here would be an error.
    ASSERT_TRUE(w.Send(sub, PayloadBuilder().Byte(2)));
    EXPECT_TRUE(w.TakeNotices().empty()) << int(sub);
  }
  ASSERT_TRUE(w.Send(13, PayloadBuilder().Byte(1)));
  // Boarding ends the pet's time as the current one but does not free its slot, unlike abandoning
  // it.
  EXPECT_EQ(w.role.FCurQPet, 0);
  EXPECT_EQ(w.role.FQPets[0].Taken, 1) << "the slot stays taken";
  EXPECT_EQ(w.scene.FEffectCount, 0);
  EXPECT_EQ(w.TakeMessages(), (std::vector<std::string>{GBK("寄养Q宝失败!"), GBK("寄养Q宝成功!")}));
  ASSERT_TRUE(w.Send(18, PayloadBuilder().Byte(1)));
  EXPECT_EQ(w.TakeNotices(), (Notices{{GBK("经过训练后,变得更加聪明乖巧了"), 2}})) << "no current pet: no name";
}

TEST(QPetOfMen, MadeRenamedAndFreed) {
  vdtest::PetMessageWorld w;
  Tvr_Man& m = w.AddMan(81);
  // The pet of another player is addressed by that player's id, followed by the kind and the name.
  // Kind 0, sent further down without a name, takes the companion away again.
  ASSERT_TRUE(w.Send(23, PayloadBuilder().Int(81).Word(52004).Raw("Dodo")));
  ASSERT_NE(m.FPet, nullptr);
  EXPECT_EQ(m.FPet->FKind, 52004);
  EXPECT_EQ(m.FPet->FName, "Dodo");
  ASSERT_TRUE(w.Send(23, PayloadBuilder().Int(5555).Word(52004).Raw("x"))) << "not on the map: skipped";
  ASSERT_TRUE(w.Send(23, PayloadBuilder().Int(81).Word(0)));
  EXPECT_EQ(m.FPet, nullptr);
}

}  // namespace qpet_msgs_test

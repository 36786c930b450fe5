// Message 183, sub-codes 1..9: the own mercenaries, the mercenary window's
// list and the mercenaries that follow men on the map.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "support/mercenary_world.h"
#include "support/payload_builder.h"
#include "support/pet_message_world.h"
#include "windows/social/qe_mercenary_form.h"
#include "world/people/car.h"
#include "world/people/man.h"

namespace mercenary_msgs_test {

using vdtest::PayloadBuilder;

// Copies the four Taken flags into one array, so a test can compare all slots at once and a change
// in the wrong slot shows.
std::array<uint8_t, 4> TakenFlags(const Tvr_Role& role) {
  std::array<uint8_t, 4> out{};
  for (size_t i = 0; i < 4; ++i) out[i] = role.FMercenaries[i].Taken;
  return out;
}

// The body of a 183/3 or 183/7 list (without the sub-code).
std::string ListBody(const std::vector<vdtest::MercenaryRecord>& records) {
  // The builder puts the sub-code in front, and Send adds its own. Cutting it off lets the same
  // body serve for 3 and for 7.
  return vdtest::MercenaryList(3, records).substr(1);
}

TEST(MercenaryHire, FirstFreeSlotMoneyAndTexts) {
  struct Row {
    const char* what;
    std::array<uint8_t, 4> takenBefore;
    uint8_t result;
    std::array<uint8_t, 4> takenAfter;
    uint32_t money;
    std::vector<std::string> messages;
  };
  const std::string ok = GBK("雇用佣兵") + "Kai" + GBK("成功") + "," + GBK("欲使用佣兵请至佣兵商人处领取");
  const std::string failed = GBK("雇用佣兵") + "Kai" + GBK("失败") + "!";
  // The money in the message is taken over for result 1 and also for the refusal 2, but not for an
  // unknown result such as 3. A free slot is searched from the front, so 1,0,1,0 becomes 1,1,1,0.
  const std::vector<Row> rows = {
      {"none taken", {0, 0, 0, 0}, 1, {1, 0, 0, 0}, 700, {ok}},
      {"a gap is filled first", {1, 0, 1, 0}, 1, {1, 1, 1, 0}, 700, {ok}},
      {"four taken: no slot, money and text all the same", {1, 1, 1, 1}, 1, {1, 1, 1, 1}, 700, {ok}},
      {"refused", {0, 0, 0, 0}, 2, {0, 0, 0, 0}, 700, {failed}},
      {"another result changes nothing", {0, 0, 0, 0}, 3, {0, 0, 0, 0}, 100, {}},
  };
  for (const Row& row : rows) {
    vdtest::PetMessageWorld w;
    // Differs from the 700 in the message, so it shows whether the money was taken over.
    w.role.FMoney = 100;
    for (size_t i = 0; i < 4; ++i) w.role.FMercenaries[i].Taken = row.takenBefore[i];
    ASSERT_TRUE(w.Send(1, PayloadBuilder().Byte(9).Byte(row.result).Int(700).Raw("Kai"))) << row.what;
    EXPECT_EQ(TakenFlags(w.role), row.takenAfter) << row.what;
    EXPECT_EQ(w.role.FMoney, row.money) << row.what;
    EXPECT_EQ(w.TakeMessages(), row.messages) << row.what;
  }
  vdtest::PetMessageWorld w;
  w.role.FMoney = 100;
  // The amount is checked before a slot is filled or any money is set, so nothing is left half
  // done.
  EXPECT_FALSE(w.Send(1, PayloadBuilder().Byte(0).Byte(1).Int(-5).Raw("Kai"))) << "a negative money";
  EXPECT_EQ(w.role.FMoney, 100u);
  EXPECT_EQ(TakenFlags(w.role), (std::array<uint8_t, 4>{}));
}

TEST(MercenaryStore, EveryAnswerLetsTheNpcCommandGoOn) {
  // Result 5 stands for a value with no meaning of its own: no text and no change to the current
  // mercenary, but the command still goes on.
  for (uint8_t result : {1, 2, 5}) {
    vdtest::PetMessageWorld w;
    w.role.FCurMercenary = 2;
    // Two waiting effects, so the count of 1 below shows that exactly one was released by the
    // answer.
    w.scene.AddPendingEffect({}).Number = 1;
    w.scene.AddPendingEffect({}).Number = 2;
    ASSERT_TRUE(w.Send(2, PayloadBuilder().Byte(result)));
    // Only a successful store clears the current mercenary; 0 means that none follows.
    EXPECT_EQ(w.role.FCurMercenary, result == 1 ? 0 : 2) << int(result);
    EXPECT_EQ(w.scene.FEffectCount, 1) << int(result);
    EXPECT_EQ(w.TakeMessages(),
              result == 2 ? std::vector<std::string>{GBK("存放佣兵失败")} : std::vector<std::string>{})
        << int(result);
  }
}

TEST(MercenaryDismiss, LaterSlotsMoveDownAndTheCurrentFollows) {
  struct Row {
    const char* what;
    // Slots in the message and in FCurMercenary count from 1, while FMercenaries is indexed from
    // 0.
    uint8_t current, slot;
    uint8_t currentAfter;
    std::array<const char*, 3> namesAfter;
  };
  // Dismissing slot 2 moves C from slot 3 to slot 2 and D to slot 3. The current number must go
  // from 3 to 2 with it, or it would point to D. A number before the dismissed slot stays as it
  // is.
  const std::vector<Row> rows = {
      {"slot 2 while 3 follows: the former 3 is now 2 and still follows", 3, 2, 2, {"A", "C", "D"}},
      {"the one that follows", 2, 2, 0, {"A", "C", "D"}},
      {"a later slot leaves the current one", 1, 3, 1, {"A", "B", "D"}},
      {"none follows", 0, 1, 0, {"B", "C", "D"}},
  };
  for (const Row& row : rows) {
    vdtest::PetMessageWorld w;
    const char* names[4] = {"A", "B", "C", "D"};
    for (size_t i = 0; i < 4; ++i) {
      w.role.FMercenaries[i].Name = names[i];
      w.role.FMercenaries[i].Taken = 1;
    }
    w.role.FCurMercenary = row.current;
    ASSERT_TRUE(w.Send(5, PayloadBuilder().Byte(row.slot).Byte(1))) << row.what;
    EXPECT_EQ(w.role.FCurMercenary, row.currentAfter) << row.what;
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(w.role.FMercenaries[i].Name, row.namesAfter[i]) << row.what;
    // After the move the last slot is a leftover and has to be marked free.
    EXPECT_EQ(w.role.FMercenaries[3].Taken, 0) << row.what;
    EXPECT_EQ(w.TakeMessages(), std::vector<std::string>{GBK("解雇佣兵成功")}) << row.what;
  }
  vdtest::PetMessageWorld w;
  w.role.FCurMercenary = 3;
  w.role.FMercenaries[0].Taken = 1;
  // Slot 0 would index in front of the array. The message is refused without a text and before the
  // current mercenary is touched.
  EXPECT_FALSE(w.Send(5, PayloadBuilder().Byte(0).Byte(1))) << "slot 0 is no slot";
  EXPECT_EQ(w.role.FCurMercenary, 3);
  EXPECT_TRUE(w.TakeMessages().empty());
  // Result 2 just reports the failure; the slot stays taken.
  ASSERT_TRUE(w.Send(5, PayloadBuilder().Byte(1).Byte(2)));
  EXPECT_EQ(w.TakeMessages(), std::vector<std::string>{GBK("解雇佣兵失败")});
  EXPECT_EQ(w.role.FMercenaries[0].Taken, 1);
}

TEST(MercenaryList, ShownBy3AndClosedBy7WithTheSameRecords) {
  // The values are kind, name, level, experience, qi, highest qi and mode. The kind is added to
  // 43000 to give the Id, so 2 becomes 43002 and 10 becomes 43010.
  const std::vector<vdtest::MercenaryRecord> records = {{2, "Kai", 4, 320, 300, 310, 1},
                                                        {10, GBK("一二三四五六"), 9, 4400, 600, 650, 6}};
  for (bool show : {true, false}) {
    vdtest::PetMessageWorld w;
    Tqe_MercenaryForm& form = Tqe_MercenaryForm::Ensure();
    // The requested mode differs from the one on show, so the check below can tell that 3 opens
    // the window in the requested mode and does not keep the old one.
    form.FRequestedMode = Tqe_MercenaryForm::kModeClaim;
    form.ShowMode(Tqe_MercenaryForm::kModeAttributes);
    w.ui.Frame();
    ASSERT_TRUE(w.Send(show ? 3 : 7, ListBody(records)));
    w.ui.Frame();
    const auto& s = w.role.FMercenaries;
    EXPECT_EQ(s[0].Id, 43002);
    EXPECT_EQ(s[1].Id, 43010);
    // The six characters take two bytes each in GBK. Of the 12 bytes 10 are kept, which leaves
    // five whole characters.
    EXPECT_EQ(s[1].Name, GBK("一二三四五")) << "cut to 10 bytes";
    EXPECT_EQ(s[1].Level, 9);
    EXPECT_EQ(s[1].QiMax, 650);
    EXPECT_EQ(s[1].Mode, 6);
    EXPECT_EQ(s[1].Taken, 1);
    EXPECT_EQ(s[2].Taken, 0);
    // The records go to two places, the role's slots and the window's own list, and both are
    // filled by 3 and by 7.
    ASSERT_EQ(form.FList.size(), 2u);
    EXPECT_EQ(form.FList[1].Id, 43010);
    EXPECT_EQ(form.FList[1].Exp, 4400);
    EXPECT_EQ(form.FList[0].Name, "Kai");
    if (show) {
      EXPECT_TRUE(form.Visible);
      EXPECT_EQ(form.FMode, Tqe_MercenaryForm::kModeClaim) << "opened in its pending action";
      EXPECT_EQ(w.ui.menus().FModalForm, &form);
    } else {
      EXPECT_FALSE(form.Visible) << "7 closes the window";
    }
  }
}

TEST(MercenaryList, ABadRecordEndsTheMessageWithTheEarlierOnesKept) {
  struct Row {
    const char* what;
    std::vector<vdtest::MercenaryRecord> records;
    std::array<uint8_t, 4> taken;
  };
  // Kinds 1 to 10 are valid, with 0 and 11 just outside. A fifth record has no slot to go to.
  // Records are stored as they are read, so those before the bad one keep their slots.
  const std::vector<Row> rows = {
      {"kind 11 in the second record", {{1, "A"}, {11, "B"}}, {1, 0, 0, 0}},
      {"kind 0 first", {{0, "A"}}, {0, 0, 0, 0}},
      {"a fifth record", {{1, "A"}, {2, "B"}, {3, "C"}, {4, "D"}, {5, "E"}}, {1, 1, 1, 1}},
      {"a negative qi", {{1, "A"}, {2, "B", 1, 0, -1, 5}}, {1, 0, 0, 0}},
  };
  for (const Row& row : rows) {
    vdtest::PetMessageWorld w;
    // Creates the window and closes it, so that Instance() is not null below and a visible window
    // could come only from the message.
    Tqe_MercenaryForm::Ensure().CloseWindow();
    w.ui.Frame();
    EXPECT_FALSE(w.Send(3, ListBody(row.records))) << row.what;
    EXPECT_EQ(TakenFlags(w.role), row.taken) << row.what;
    w.ui.Frame();
    // Showing the window is the last step and is not reached when a record is refused.
    EXPECT_FALSE(Tqe_MercenaryForm::Instance()->Visible) << row.what << ": not shown";
  }
}

TEST(MercenaryList, NothingToClaimOrDismiss) {
  struct Row {
    const char* what;
    bool window;
    uint8_t pending;
    std::string body;
    std::vector<std::pair<std::string, int32_t>> notices;
  };
  // A count of 0 and a body with no count at all are treated alike. The pending action, 2 for
  // claim and 3 for dismiss, chooses the text.
  const std::vector<Row> rows = {
      {"claim, count 0", true, 2, ListBody({}), {{GBK("目前无多余佣兵可供领取..."), 0}}},
      {"dismiss, count 0", true, 3, ListBody({}), {{GBK("目前无佣兵可解雇"), 0}}},
      {"dismiss, nothing behind the sub-code", true, 3, "", {{GBK("目前无佣兵可解雇"), 0}}},
      {"no window: no notice", false, 0, "", {}},
  };
  for (const Row& row : rows) {
    vdtest::PetMessageWorld w;
    // The window is created just for the rows that want one; the check at the end of the loop
    // shows that an empty list does not create it.
    if (row.window) Tqe_MercenaryForm::Ensure().FRequestedMode = row.pending;
    w.scene.AddPendingEffect({});
    w.TakeNotices();
    ASSERT_TRUE(w.Send(3, row.body)) << row.what;
    EXPECT_EQ(w.TakeNotices(), row.notices) << row.what;
    EXPECT_EQ(w.scene.FEffectCount, 0) << row.what << ": the NPC command goes on";
    EXPECT_EQ(Tqe_MercenaryForm::Instance() != nullptr, row.window) << row.what;
  }
  vdtest::PetMessageWorld w;
  w.scene.AddPendingEffect({});
  ASSERT_TRUE(w.Send(7, ListBody({})));
  // In contrast to 3, an empty 7 does not release the waiting effect.
  EXPECT_EQ(w.scene.FEffectCount, 1) << "7 with no records does nothing further";
}

// The message names no slot. Its values go to the slot that FCurMercenary points to, and the
// window's first entry is then filled from that slot, or with zeros if there is none.
TEST(MercenaryValues, TheCurrentSlotAndTheFirstListEntry) {
  vdtest::PetMessageWorld w;
  Tqe_MercenaryForm& form = Tqe_MercenaryForm::Ensure();
  form.FList.assign(2, MercenaryListEntry{});
  // Non-zero values, so that the overwriting with zeros can be seen.
  form.FList[0].Level = 7;
  form.FList[0].Exp = 99;
  // Level, experience, qi and highest qi, in this order.
  const std::string body = PayloadBuilder().Byte(12).Int(500).Int(40).Int(80);
  // No mercenary follows: no slot changes, the first entry takes zeros.
  w.role.FMercenaries[1].Taken = 1;
  w.role.FMercenaries[1].Level = 3;
  ASSERT_TRUE(w.Send(8, body));
  EXPECT_EQ(w.role.FMercenaries[1].Level, 3);
  // The level 12 of the message is not shown here: with no current slot there is nothing to copy
  // from.
  EXPECT_EQ(form.FList[0].Level, 0);
  EXPECT_EQ(form.FList[0].Exp, 0);
  // Slot 2 follows.
  w.role.FCurMercenary = 2;
  ASSERT_TRUE(w.Send(8, body));
  EXPECT_EQ(w.role.FMercenaries[1].Level, 12);
  EXPECT_EQ(w.role.FMercenaries[1].QiMax, 80);
  EXPECT_EQ(form.FList[0].Level, 12);
  EXPECT_EQ(form.FList[0].Exp, 500);
  EXPECT_EQ(form.FList[0].Qi, 40);
  EXPECT_EQ(form.FList[1].Level, 0) << "always entry 0";
  // Nothing behind the sub-code: nothing at all.
  ASSERT_TRUE(w.Send(8));
  EXPECT_EQ(w.role.FMercenaries[1].Level, 12);
  // A body that has begun must be complete; only a wholly empty one is accepted and ignored.
  EXPECT_FALSE(w.Send(8, PayloadBuilder().Byte(1).Int(2)));
}

TEST(MercenaryMode, ChangedInAndOutOfBattle) {
  vdtest::PetMessageWorld w;
  w.role.FMercenaries[0].Taken = 1;
  w.role.FCurMercenary = 1;
  // The mode comes first and the result second.
  ASSERT_TRUE(w.Send(6, PayloadBuilder().Byte(4).Byte(1)));
  EXPECT_EQ(w.role.FMercenaries[0].Mode, 4);
  w.SetBattle(true);
  // The own companion fighter (the first NPC fighter the own fighter owns)
  // takes the mode in battle.
  Human& companion = QMFight->NpcTable[1];
  // Entry 1 and not entry 0 is used, so the companion has to be found by its owner.
  companion.Present = 1;
  // Gives the own fighter the id 5000 and the companion the same id as its owner; this match is
  // what the search relies on.
  companion.OwnerId = QMFight->PlayerTable[0].ManId = 5000;
  // The count must reach past index 1, or the companion would lie outside the searched part.
  QMFight->NpcCount = 3;
  ASSERT_TRUE(w.Send(6, PayloadBuilder().Byte(5).Byte(1)));
  EXPECT_EQ(companion.AiMode, 5);
  // With result 2 the new mode 6 is dropped and the slot keeps 5 from the message before.
  ASSERT_TRUE(w.Send(6, PayloadBuilder().Byte(6).Byte(2)));
  EXPECT_EQ(w.role.FMercenaries[0].Mode, 5);
  EXPECT_EQ(w.TakeMessages(),
            (std::vector<std::string>{GBK("更改佣兵属性成功"), GBK("更改佣兵属性成功"), GBK("更改佣兵属性失败")}));
  // 4 sets the current slot number directly; slot 3 is accepted although it was never marked as
  // taken here.
  ASSERT_TRUE(w.Send(4, PayloadBuilder().Byte(3)));
  EXPECT_EQ(w.role.FCurMercenary, 3);
}

TEST(MercenaryFollowers, AttachedReplacedAndFreed) {
  vdtest::PetMessageWorld w;
  Tvr_Man& a = w.AddMan(71);
  Tvr_Man& b = w.AddMan(72);
  // Ten bytes as they stand, zeros included.
  const std::string tenBytes("Guard\0\0\0\0\0", 10);
  // Each record has 16 bytes: man id, mercenary id and a name of fixed length. A man who is not on
  // the map is skipped along with his name, so that reading goes on at the next record.
  const std::string body = PayloadBuilder()
                               .Int(71)
                               .Word(43003)
                               .Raw(tenBytes)
                               .Int(99)
                               .Word(43001)
                               .Raw(std::string(10, 'x'))  // not on the map
                               .Int(72)
                               .Word(0)
                               .Raw(std::string(10, ' '));  // no follower: nothing
  ASSERT_TRUE(w.Send(9, body));
  ASSERT_NE(a.FMercenary, nullptr);
  // Compared with all ten bytes, so the five zeros after Guard count as part of the name.
  EXPECT_EQ(a.FMercenary->GetName(), tenBytes) << "not trimmed";
  EXPECT_EQ(b.FMercenary, nullptr);
  // A mercenary id of 0 takes away the follower the man has; for a man without one, as above, it
  // does nothing.
  ASSERT_TRUE(w.Send(9, PayloadBuilder().Int(71).Word(0).Raw(std::string(10, ' '))));
  EXPECT_EQ(a.FMercenary, nullptr);
  // Five name bytes instead of ten: the record is refused before a follower is attached.
  EXPECT_FALSE(w.Send(9, PayloadBuilder().Int(72).Word(43002).Raw("short")));
  EXPECT_EQ(b.FMercenary, nullptr);
}

}  // namespace mercenary_msgs_test

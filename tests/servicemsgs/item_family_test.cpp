// Message 190 over the real dispatcher: the copy book, bullets in and out of
// the chosen gun, courtship requests and states, the person search, timed
// effects that end and items that come into the bag.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle/engine/qm_fight.h"
#include "features/activities/skills/study_wugon.h"
#include "features/family/marn_stop_listen.h"
#include "features/professions/high_level_skill.h"
#include "platform/code_page.h"
#include "support/bag_item_use.h"
#include "support/battle_state_builder.h"
#include "support/cart_riding.h"
#include "support/data_writers.h"
#include "support/payload_builder.h"
#include "support/service_world.h"
#include "ui/now_time.h"

namespace item_family_test {

using vdtest::PayloadBuilder;

// The own id and the suitor's id must differ, because the handlers treat the own man separately.
constexpr int32_t kOwnId = 500;
constexpr int32_t kSuitorId = 640;
constexpr uint16_t kGun = 30020;
constexpr uint16_t kPack = 58214;

// Literals here are UTF-8 while names and notices are compared as GBK bytes, so each expected
// Chinese text passes through this conversion.
std::string G(const char* Utf8) {
  return platform::Utf8ToGbk(Utf8);
}

// The suitor starts as a known player with a name but without a man on the map. Tests that need
// him standing there call AddManAt themselves.
class ItemFamily : public ::testing::Test {
 protected:
  ItemFamily() {
    w.PlaceOwn(kOwnId, 100, 100);
    w.AddPlayer(kSuitorId, G("阿花"));
  }
  // The payload's first byte picks the action within message 190. The result is the handler's
  // verdict: false for a payload it refuses, such as one cut short.
  bool Send(const std::string& Payload) { return w.Send(190, Payload); }
  vdtest::ServiceWorld w;
};

// The gun's value word carries the loaded count from bit 10 up: 0x0C10 >> 10 is 3. With the 12 in
// the list entry as the gun's limit, 12 - 3 leaves the 9 expected in Free.
TEST_F(ItemFamily, BulletsUpdateTheChosenGun) {
  // The bag gun and the list entry start with the same value 0x0400 and byte 50, so the old gun
  // can be matched and replaced in both places.
  w.role.AddBagItem(kGun, 0x0400, 50, 0);
  w.role.AddBagItem(kPack, 0, 200, 0);
  w.command.FGunList = {{{}, {}, kGun, 0x0400, 50, 1, 12, 0, 0}};
  // The choice counts from 1: 1 means FGunList[0], 0 means no gun, and 2 lies past this one-entry
  // list, which is refused at the end of the test.
  w.command.FChosenGun = 1;
  ASSERT_TRUE(Send(PayloadBuilder().Byte(9).Word(kGun).Word(0x0C10).Byte(49)));
  EXPECT_EQ(w.Notices(), std::vector<std::string>{G("装弹成功 目前剩余弹发4 已装过弹发3")});
  // This refers into FGunList and is read again after later messages, so the list must not be
  // rebuilt or resized in between.
  const Tvr_CommandForm::TGunEntry& gun = w.command.FGunList[0];
  EXPECT_EQ(gun.Value, 0x0C10);
  EXPECT_EQ(gun.Byte, 49);
  EXPECT_EQ(gun.Remaining, 4);
  EXPECT_EQ(gun.Free, 9);
  EXPECT_EQ(w.role.CountItemEntries(kPack), 0);
  EXPECT_EQ(w.role.CountItemEntries(kGun), 1);
  // Removing by exact value and byte proves which gun the bag holds, which the entry count alone
  // cannot. The next line puts it back for the unloading step.
  EXPECT_EQ(w.role.RemoveBagItem(kGun, 0x0C10, 49, 0), 1) << "the new gun is in the bag";
  w.role.AddBagItem(kGun, 0x0C10, 49, 0);
  // Unloading gives a pack back; more loaded than the gun holds is refused
  // after the bag and the entry changed.
  w.ClearNotices();
  // 13 loaded exceeds the limit of 12, so the result is false, yet the pack, the entry and the
  // notice asserted below are already in place. A refusal here does not mean that nothing changed.
  EXPECT_FALSE(Send(PayloadBuilder().Byte(10).Word(kGun).Word(13 << 10).Byte(48)));
  EXPECT_EQ(w.role.CountItemEntries(kPack), 1);
  EXPECT_EQ(gun.Value, 13 << 10);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{G("取弹成功 目前剩余弹发0 已装过弹发13")});
  // Without a chosen gun only the bag changes.
  w.command.FChosenGun = 0;
  // The message carries value 0, but the list entry keeps 13 << 10, since no entry is chosen to
  // receive it.
  ASSERT_TRUE(Send(PayloadBuilder().Byte(9).Word(kGun).Word(0).Byte(1)));
  EXPECT_EQ(gun.Value, 13 << 10);
  w.command.FChosenGun = 2;
  EXPECT_FALSE(Send(PayloadBuilder().Byte(9).Word(kGun).Word(0).Byte(1)));
}

TEST_F(ItemFamily, CourtshipRequestsRefusedOrAsked) {
  struct Row {
    int16_t Unconscious;
    int32_t Cart;
    const char* Refusal;  // empty: asked
  };
  // The rows sit on both sides of the limit: a counter of 31 refuses, 30 still asks. Cart 109
  // refuses by itself with the counter at 0.
  for (const Row r : {Row{31, 0, "邀你恩爱，但你昏迷中"}, Row{0, 109, "邀你恩爱，但你在马车上"}, Row{30, 0, ""}}) {
    w.role.FStatusCounters[9] = r.Unconscious;
    // Called for every row, so the last row's 0 also takes the own man off the cart of the row
    // before.
    vdtest::RidePublicVehicle(r.Cart);
    w.okCancel.Visible = 0;
    w.ClearNotices();
    w.Requests();
    ASSERT_TRUE(Send(PayloadBuilder().Byte(11).Int(kSuitorId)));
    if (*r.Refusal) {
      EXPECT_FALSE(w.okCancel.Visible);
      EXPECT_EQ(w.Notices(), std::vector<std::string>{G("阿花") + G(r.Refusal)});
      // A refusal is answered at once without a question: 163, 10, then 2 for no. Accepting sends
      // the same bytes with 1.
      EXPECT_EQ(w.Requests(), std::vector<std::string>{PayloadBuilder().Byte(163).Byte(10).Byte(2)});
    } else {
      EXPECT_TRUE(w.okCancel.Visible);
      EXPECT_EQ(w.okCancel.Prompt, G("是否答应阿花恩爱请求"));
      EXPECT_EQ(w.okCancel.SecondsAtStart, 10);
      // Nothing goes out while the question is open; the answer is sent only when the player
      // decides.
      EXPECT_TRUE(w.Requests().empty());
      w.okCancel.Answer(true);
      EXPECT_EQ(w.Requests(), std::vector<std::string>{PayloadBuilder().Byte(163).Byte(10).Byte(1)});
    }
  }
}

// An accepted courtship (190/12 answer 1) holds clicks until the couple
// ends: with the other man away from the map no couple starts, so the
// cursor is not held.
TEST_F(ItemFamily, AnAcceptedCourtshipHoldsClicksOnlyWithACouple) {
  // The message is accepted even though the suitor has no man on the map; it simply has no effect
  // on the cursor. The same bytes work once he is added.
  ASSERT_TRUE(Send(PayloadBuilder().Byte(12).Int(kSuitorId).Byte(1)));
  EXPECT_EQ(w.cursor.ActionMode, 0) << "the other is not on the map";
  EXPECT_NE(w.cursor.Kind, 54);
  w.AddManAt(kSuitorId, 120, 100);
  ASSERT_TRUE(Send(PayloadBuilder().Byte(12).Int(kSuitorId).Byte(1)));
  EXPECT_EQ(w.cursor.ActionMode, 1);
  EXPECT_EQ(w.cursor.Kind, 54);
  w.cursor.Reset();
}

TEST_F(ItemFamily, CourtshipStatesStopAtAManOnAnotherShip) {
  Tvr_Man& suitor = w.AddManAt(kSuitorId, 120, 100);
  suitor.FBoatGuest = 1;
  suitor.FBoat = 7;
  // One payload holds two records of two ids and a state byte, with the ids swapped in the second,
  // so the pair is described from both sides.
  const std::string records =
      PayloadBuilder().Byte(15).Int(kSuitorId).Int(kOwnId).Byte(2).Int(kOwnId).Int(kSuitorId).Byte(2);
  // The suitor is a guest on ship 7 while the own man is on land. The message still counts as
  // handled, so only the unchanged lock shows that it was skipped.
  ASSERT_TRUE(Send(records));
  EXPECT_EQ(w.cursor.Locked, 0) << "nothing of the message applied";
  // Own man aboard the same ship: applied (the pairing itself needs the
  // sea world, so the state here is 3, which ends a pairing).
  w.men.MyRole->FBoatGuest = 1;
  w.men.MyRole->FBoat = 7;
  // The lock is set by hand so that state 3 has something to clear, which proves the record was
  // applied.
  w.cursor.Locked = Tvr_Cursor::kLockPairing;
  ASSERT_TRUE(Send(PayloadBuilder().Byte(15).Int(kSuitorId).Int(kOwnId).Byte(3)));
  EXPECT_EQ(w.cursor.Locked, 0);
  // On land both records apply.
  suitor.FBoatGuest = 0;
  suitor.FBoat = 0;
  w.men.MyRole->FBoatGuest = 0;
  w.men.MyRole->FBoat = 0;
  ASSERT_TRUE(Send(records));
  EXPECT_EQ(w.cursor.Locked, Tvr_Cursor::kLockPairing);
  // While the pairing is pending the cursor keeps its kind.
  w.cursor.SetKind(7);
  w.cursor.Reset();
  EXPECT_EQ(w.cursor.Kind, 0);
  // State 3 presses Cancel of the question that A asked.
  int cancelled = 0;
  // The question is opened under the suitor's id, the first id of the record that follows. The
  // callback counts only a negative answer, so 1 means Cancel was pressed once.
  w.okCancel.Confirm(kSuitorId, "?", [&](bool OK, int32_t) { cancelled += OK ? 0 : 1; });
  ASSERT_TRUE(Send(PayloadBuilder().Byte(15).Int(kSuitorId).Int(kOwnId).Byte(3)));
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(w.cursor.Locked, 0);
  w.cursor.SetKind(7);
  EXPECT_EQ(w.cursor.Kind, 7) << "the lock is gone";
  w.cursor.Reset();
  EXPECT_EQ(w.Notices(), std::vector<std::string>{G("对方结束爱的请求")});
  // Two ids without the state byte make an incomplete record, which is refused.
  EXPECT_FALSE(Send(PayloadBuilder().Byte(15).Int(kSuitorId).Int(kOwnId)));
  // State 1 for the own man: the heart and the courtship target pick.
  ASSERT_TRUE(Send(PayloadBuilder().Byte(15).Int(kOwnId).Int(0).Byte(1)));
  EXPECT_EQ(w.cursor.Kind, 61);
  EXPECT_TRUE(static_cast<bool>(w.cursor.OnPick));
}

TEST_F(ItemFamily, PersonSearchByMap) {
  struct Row {
    uint16_t Map;
    const char* Tail;
    int32_t X;
  };
  // For maps 10300 and 9801 the sent x of 55 is replaced by -2000, in line with the notice that
  // the place will not be shown. Maps 9510 and 1000 keep 55 and differ only in wording.
  const Row rows[] = {{10300, "行踪  但此人正在海外 位置将不会显示于地图", -2000},
                      {9801, "行踪  但此人正在海外 位置将不会显示于地图", -2000},
                      {9510, "行踪  此人正在的耕种区", 55},
                      {1000, "行踪  位置将显示于地图(用绿点表示)", 55}};
  for (const Row& r : rows) {
    w.ClearNotices();
    // The clock is fixed so that the time stored with the find can be compared exactly.
    vr_NowTime = 8000;
    ASSERT_TRUE(Send(PayloadBuilder().Byte(17).Int(kSuitorId).Word(r.Map).Int(55).Int(66)));
    EXPECT_EQ(w.Notices(), std::vector<std::string>{G("你已成功找到阿花") + G(r.Tail)}) << r.Map;
    EXPECT_EQ(w.scene.FFoundX, r.X);
    EXPECT_EQ(w.scene.FFoundMap, r.Map);
    EXPECT_EQ(w.scene.FFoundTime, 8000u);
  }
  w.ClearNotices();
  // Id 0 stands for nobody found, and such a message is accepted without the map and position that
  // the others carry.
  ASSERT_TRUE(Send(PayloadBuilder().Byte(17).Int(0)));
  EXPECT_EQ(w.Notices(), std::vector<std::string>{G("搜寻不到此人的下落")});
}

TEST_F(ItemFamily, CopyBookOpensOnceWithTheRecordedArts) {
  // With no art ids after the action byte there is nothing to open, so the player gets a notice.
  ASSERT_TRUE(Send(PayloadBuilder().Byte(1)));
  EXPECT_EQ(w.Notices(), std::vector<std::string>{G("未记录武功无法开启抄本")});
  w.Requests();
  // The rest of the payload is a run of words, one per art: 1022 and 1023 become two entries, each
  // with a maximum of 100.
  ASSERT_TRUE(Send(PayloadBuilder().Byte(1).Word(1022).Word(1023)));
  ASSERT_NE(vr_StudyWugon, nullptr);
  EXPECT_EQ(vr_StudyWugon->FTeachIds, (std::vector<int32_t>{1022, 1023}));
  EXPECT_EQ(vr_StudyWugon->FTeachMax, (std::vector<int32_t>{100, 100}));
  EXPECT_EQ(vr_StudyWugon->FStudyMode, 2);
  EXPECT_TRUE(vr_StudyWugon->Visible);
  EXPECT_EQ(w.Requests().size(), 1u) << "the busy state";
  // While the window is open nothing changes.
  ASSERT_TRUE(Send(PayloadBuilder().Byte(1).Word(2000)));
  EXPECT_EQ(vr_StudyWugon->FTeachIds.size(), 2u);
  EXPECT_TRUE(w.Requests().empty());
}

TEST_F(ItemFamily, TimedEffectsLifetimeSchoolAndBagItems) {
  {
    // The bread and a doubling pill eaten from the bag.
    vdtest::ScopedItemRecords eaten({vdtest::MakeKindItem(31128, 18), vdtest::MakeKindItem(48025, 18)});
    vdtest::UseItemFromBag(31128);
    vdtest::UseItemFromBag(48025);
  }
  // Both effects are asserted as active first; otherwise the zeros checked below would prove
  // nothing about the messages.
  ASSERT_EQ(w.professions.FFoodDay, 1);
  ASSERT_EQ(w.professions.FProficiencyBonus, 2);
  w.ClearNotices();
  ASSERT_TRUE(Send(PayloadBuilder().Byte(27)));
  ASSERT_TRUE(Send(PayloadBuilder().Byte(25)));
  EXPECT_EQ(w.professions.FFoodDay, 0);
  EXPECT_EQ(w.professions.FProficiencyBonus, 0);
  EXPECT_EQ(w.Notices(),
            (std::vector<std::string>{G("法国面包饱食度时效已过"), G("你的熟练度加倍加成状态 已经结束了")}));
  // Action 20 stores its byte as the school, and 52 resets it to 0 without needing any data.
  ASSERT_TRUE(Send(PayloadBuilder().Byte(20).Byte(1)));
  EXPECT_EQ(w.role.FLifetimeNpcSchool, 1);
  ASSERT_TRUE(Send(PayloadBuilder().Byte(52)));
  EXPECT_EQ(w.role.FLifetimeNpcSchool, 0);
  w.ClearNotices();
  // Actions 50 and 51 both put the same item in the bag, giving two entries, but between them they
  // produce a single notice.
  ASSERT_TRUE(Send(PayloadBuilder().Byte(50).Word(kGun).Word(3).Byte(4)));
  ASSERT_TRUE(Send(PayloadBuilder().Byte(51).Word(kGun).Word(3).Byte(4)));
  EXPECT_EQ(w.role.CountItemEntries(kGun), 2);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{G("武防镶嵌成功")});
  w.ClearNotices();
  // The kite is worn in slot 2. The message names no item or slot, so the handler has to find it
  // among the worn equipment itself.
  w.role.FEquip[2] = EquipSlot{45307, 3, 4, 0};
  ASSERT_TRUE(Send(PayloadBuilder().Byte(23).Byte(0)));
  EXPECT_EQ(w.role.FEquip[2].State, 18);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{G("风筝已损坏")});
  // These codes arrive with no data at all and must still count as handled rather than fail the
  // message.
  for (uint8_t sub : {0, 6, 30, 49, 53, 255}) EXPECT_TRUE(Send(std::string(1, char(sub))));
}

TEST_F(ItemFamily, ListeningInStagedFightAndTheInnItem) {
  ASSERT_TRUE(Send(PayloadBuilder().Byte(5).Byte(1)));
  EXPECT_EQ(vr_StopListen, nullptr) << "an answer without the window";
  // The byte after the action selects the list, stored one lower: 4 becomes kind 3. The remaining
  // bytes are the names, here a single one.
  ASSERT_TRUE(Send(PayloadBuilder().Byte(4).Byte(4).Raw("list")));
  ASSERT_NE(vr_StopListen, nullptr);
  EXPECT_EQ(vr_StopListen->FListKind, 3);
  EXPECT_EQ(vr_StopListen->FNameList, std::vector<std::string>{"list"});
  // A list that arrives while the window is open is accepted but dropped, so the first names stay.
  ASSERT_TRUE(Send(PayloadBuilder().Byte(4).Byte(5).Raw("again")));
  EXPECT_EQ(vr_StopListen->FNameList, std::vector<std::string>{"list"});

  // The server's marks of the battle's fighters advance from 1 to 2.
  ASSERT_TRUE(Send(PayloadBuilder().Byte(18))) << "without a battle nothing happens";
  TQM_Fight fight;
  // The three fighters cover the cases: present with mark 1 advances, absent with mark 1 stays,
  // and present with mark 2 is not raised further.
  fight.PlayerTable[0].Present = 1;
  fight.PlayerTable[0].ServerMark = 1;
  fight.PlayerTable[1].ServerMark = 1;
  fight.PlayerTable[2].Present = 1;
  fight.PlayerTable[2].ServerMark = 2;
  QMFight = &fight;
  // Entry 10 is the staged school fight: the action is refused with a notice and mark 0 stays at
  // 1. Entry 3 below lets the same message through.
  vdtest::SetUpBattleFromEntry(fight, 10);
  ASSERT_TRUE(Send(PayloadBuilder().Byte(18)));
  EXPECT_EQ(fight.PlayerTable[0].ServerMark, 1);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{G("门派比武,无法使用")});
  vdtest::SetUpBattleFromEntry(fight, 3);
  ASSERT_TRUE(Send(PayloadBuilder().Byte(18)));
  EXPECT_EQ(fight.PlayerTable[0].ServerMark, 2);
  EXPECT_EQ(fight.PlayerTable[1].ServerMark, 1) << "not present";
  EXPECT_EQ(fight.PlayerTable[2].ServerMark, 2);
  // The fight is a local of this test, so the global must be cleared before it goes out of scope.
  QMFight = nullptr;

  // The inn item with the kept byte: from the bag, else from the belt.
  w.command.FItemByte = 5;
  w.role.AddBagItem(58204, 0, 5, 20);
  ASSERT_TRUE(Send(PayloadBuilder().Byte(19)));
  EXPECT_EQ(w.role.CountItemEntries(58204), 0);
}

}  // namespace item_family_test

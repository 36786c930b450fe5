// The shortcut slot of the control bar: its tooltip, and its item use with
// the bar's entry steps, the shortcut form of the common actions, the rows it
// leaves out or changes and its fallback by kind; one table compares the same
// items used from the bag and from the bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "battle/client/battle_receiver.h"
#include "battle/engine/k_time.h"
#include "features/activities/events/marn_laba.h"
#include "features/economy/synthesis/tool_failed.h"
#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "support/battle_roster_world.h"
#include "support/own_value_messages.h"
#include "support/shortcut_world.h"
#include "ui/button.h"
#include "ui/now_time.h"
#include "windows/control/shortcut_pages.h"
#include "windows/social/tolv_cut_bb_info_form.h"
#include "world/own/role.h"

namespace {

using vdtest::MakeUseItem;
using vdtest::ShortcutWorld;

// The second argument of MakeUseItem in SlotRecords gives each id its kind, such as 19 for this
// pill, and the kind selects the rule that a use falls under.
constexpr uint16_t kPill19 = 28100;
constexpr uint16_t kPotion = 3001, kBook = 56001, kTrainingPill = 28203, kBodyguard = 48005, kScroll = 58372;
constexpr uint16_t kRod = 45001;  // a work tool that needs no skill
// Items whose kinds have a rule of their own in the bag and none on the bar.
constexpr uint16_t kSeed = 16121, kImp = 45030, kPetCard = 54001;
// A costume chosen in the costume list, and the look item sent at once.
constexpr uint16_t kCostume = 58012, kLookItem = 58011;

// The item records known to the world of these tests; an item used in a test belongs here with its
// kind. 3002 mostly serves as a filler on another slot, so that releasing the used slot does not
// leave the belt empty, which would turn the page.
std::vector<Item3Record> SlotRecords() {
  return {MakeUseItem(kPotion, 18),       MakeUseItem(3002, 18),       MakeUseItem(kBook, 25, 0, 0, 1001),
          MakeUseItem(kTrainingPill, 18), MakeUseItem(58494, 18),      MakeUseItem(33788, 18),
          MakeUseItem(44001, 18),         MakeUseItem(58107, 30),      MakeUseItem(37162, 18),
          MakeUseItem(40420, 18),         MakeUseItem(63036, 18),      MakeUseItem(58005, 18),
          MakeUseItem(16001, 6),          MakeUseItem(5002, 26, 1, 3), MakeUseItem(45031, 18),
          MakeUseItem(kBodyguard, 38),    MakeUseItem(kScroll, 30),    MakeUseItem(58027, 30),
          MakeUseItem(58179, 30),         MakeUseItem(kPill19, 19),    MakeUseItem(kRod, 21),
          MakeUseItem(kSeed, 34),         MakeUseItem(kImp, 35),       MakeUseItem(kPetCard, 44),
          MakeUseItem(kCostume, 20),      MakeUseItem(kLookItem, 20)};
}

// The bytes of request 11 up to the count (the serial and check byte follow).
std::string UseHead(uint16_t Id, uint16_t Value, uint8_t Byte) {
  // Words go out low byte first: id 3001 is 0x0BB9 and gives B9 0B, and value 0x0102 gives 02 01.
  // With the code in front and the byte and the count behind, the head is 7 bytes long, which is
  // why the tests compare substr(0, 7).
  return std::string{11, char(Id & 0xFF), char(Id >> 8), char(Value & 0xFF), char(Value >> 8), char(Byte), 1};
}

// The world of one use: the own man on map 1000 at a fixed tick.
class SlotWorld : public ShortcutWorld {
 public:
  SlotWorld() : ShortcutWorld(SlotRecords()) {
    PlaceOwnMan(400, 300);
    scene.FMapId = 1000;
    // The clock is a global that the tests move by hand, so the tooltip delays are exact and do
    // not depend on real time.
    vr_NowTime = 100000;
    // Drops whatever was sent during the setup, so that a test sees only the requests of its own
    // use.
    Take();
  }
  // The clock outlives the world and has to be put back for the tests that follow.
  ~SlotWorld() { vr_NowTime = 0; }
};

class ShortcutSlotTest : public ::testing::Test {
 public:
  platform::ScopedHeadlessHost host;
  SlotWorld w;
};

TEST_F(ShortcutSlotTest, AnEmptySlotIgnoresRightClicksAndShowsNoTooltip) {
  w.Slot(0).MouseEnter();
  // A full second is well past the tooltip delay, so the missing tooltip is due to the empty slot
  // and not to the time.
  vr_NowTime += 1000;
  w.Slot(0).Draw();
  w.RightClickSlot(0);
  EXPECT_EQ(w.tooltip.FShowCount, 0);
  EXPECT_TRUE(w.Take().empty());
  EXPECT_TRUE(w.Notices().empty());
}

TEST_F(ShortcutSlotTest, TheTooltipShowsAfterMoreThan400MsOncePerEntryOfTheMouse) {
  w.PutOnBar(2, kPotion, 5, 3);
  w.Slot(2).MouseEnter();
  vr_NowTime += 400;
  w.Slot(2).Draw();
  EXPECT_EQ(w.tooltip.FShowCount, 0) << "exactly 400 ms";
  vr_NowTime += 1;
  w.Slot(2).Draw();
  EXPECT_EQ(w.tooltip.FShowCount, 1);
  EXPECT_EQ(w.tooltip.FPrice, -1);
  vr_NowTime += 1000;
  w.Slot(2).Draw();
  EXPECT_EQ(w.tooltip.FShowCount, 1) << "once per entry";
  w.Slot(2).MouseLeave();
  w.Slot(2).MouseEnter();
  // Leaving and entering restarts the wait: the delay counts from the latest MouseEnter, so 401 ms
  // are needed again.
  vr_NowTime += 401;
  w.Slot(2).Draw();
  EXPECT_EQ(w.tooltip.FShowCount, 2);
}

TEST_F(ShortcutSlotTest, APotionUsedFromTheBarReleasesTheSlotAndSendsTheUse) {
  w.PutOnBar(0, 3002);
  // PutOnBar returns where the bag entry lies. The bag number counts from 1 and the index from 0,
  // hence bag - 1 when FBags is read below.
  const auto [bag, index] = w.PutOnBar(1, kPotion, 0x0102, 3);
  w.RightClickSlot(1);
  const std::vector<std::string> sent = w.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 7), UseHead(kPotion, 0x0102, 3));
  EXPECT_EQ(w.role.FBelt[1].ItemId, 0);
  // The client does not take the potion out of the bag when it sends the use; the entry only
  // changes from being on the belt to being free.
  EXPECT_EQ(entry_state::Of(w.role.FBags[size_t(bag - 1)].Entries[size_t(index)].State), entry_state::kFree);
  EXPECT_FALSE(w.HideQueued()) << "nothing hides the item window";
}

TEST_F(ShortcutSlotTest, ADoubleClickAsksHowManyGoBackToTheBag) {
  w.PutOnBar(0, 3002);
  w.PutOnBar(1, kPotion);
  w.PutOnBar(2, kPotion);
  // Two potions lie on the bar, so the prompt offers 1..2. Answering 1 frees one entry and leaves
  // the other on the belt.
  w.Slot(1).DblClick();
  EXPECT_EQ(w.textInput.FPrompt, GBK("请输入要放置「item3001」的物品到装备栏的数量") + "(1..2)");
  w.textInput.Confirm("1");
  EXPECT_EQ(w.EntriesIn(kPotion, entry_state::kOnBelt), 1);
  EXPECT_EQ(w.EntriesIn(kPotion, entry_state::kFree), 1);
  w.scene.FMapId = 6457;
  // The old prompt is cleared so that it cannot be mistaken for a new one on map 6457.
  w.textInput.FPrompt.clear();
  w.Slot(2).DblClick();
  EXPECT_TRUE(w.textInput.FPrompt.empty()) << "not on the race map";
}

TEST_F(ShortcutSlotTest, APotionWhoseEntryWasSoldIsWipedWithoutARequest) {
  w.PutOnBar(0, 3002);
  const auto [bag, index] = w.PutOnBar(1, kPotion, 7, 3);
  // Sold from a stall: the entry left the bag behind the bar's back.
  w.role.FBags[size_t(bag - 1)].Entries[size_t(index)] = BagEntry{};
  // The slot still holds its own copy of the item although the entry is gone. The use looks for
  // the entry, finds none, and wipes the whole slot, the value and the kind flag included.
  w.RightClickSlot(1);
  EXPECT_TRUE(w.Take().empty());
  EXPECT_EQ(w.role.FBelt[1].ItemId, 0);
  EXPECT_EQ(w.role.FBelt[1].Value, 0);
  EXPECT_EQ(w.role.FBelt[1].KindFlag, 0);
}

// Goes through three states of the server's report: nothing reported, a potion in use, and the
// report taken back with id 0. Only the middle state asks, and there the request waits for the OK.
TEST_F(ShortcutSlotTest, AProfessionScrollIsAskedAboutWhileTheServerReportsAnItemInUse) {
  vdtest::ScopedMessageStage stage;
  w.PutOnBar(0, 3002);
  w.PutOnBar(1, kScroll);
  w.RightClickSlot(1);
  EXPECT_TRUE(w.Question().empty()) << "nothing in use: used at once";
  std::vector<std::string> sent = w.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 7), UseHead(kScroll, 0, 1));

  vdtest::ReceiveItemInUse(kPotion);
  // The first use released the slot, so the scroll is put on the bar again.
  w.PutOnBar(1, kScroll);
  w.RightClickSlot(1);
  EXPECT_EQ(w.Question(), "item3001" + GBK(" 使用中") + GBK("确定要使用吗?"));
  EXPECT_TRUE(w.Take().empty()) << "nothing before the answer";
  w.confirm.OkClick();
  sent = w.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 7), UseHead(kScroll, 0, 1));

  vdtest::ReceiveItemInUse(0);
  w.PutOnBar(1, kScroll);
  w.RightClickSlot(1);
  EXPECT_TRUE(w.Question().empty()) << "the server ended the item in use";
  EXPECT_EQ(w.Take().size(), 1u);
}

// A refused item normally leaves a notice, but the book of kind 25 is passed over in silence and
// keeps its slot.
TEST_F(ShortcutSlotTest, APracticeBookOnTheBarDoesNothing) {
  w.PutOnBar(0, kBook);
  w.RightClickSlot(0);
  EXPECT_TRUE(w.Take().empty());
  EXPECT_TRUE(w.Notices().empty());
  EXPECT_EQ(w.role.FBelt[0].ItemId, kBook);
}

TEST_F(ShortcutSlotTest, TheTrainingPillFromTheBarStartsItsAutomaticUse) {
  w.PutOnBar(0, 3002);
  w.PutOnBar(1, kTrainingPill);
  // The timer is stopped by hand so that the check for 1 further down proves that this use started
  // it.
  w.role.FTrainingPillTimer->FRunning = 0;
  w.RightClickSlot(1);
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("「练功丹」药效开始"), GBK("开始,自动使用「练功丹」")}));
  EXPECT_EQ(w.role.FAutoTrainingPill, 1);
  EXPECT_EQ(w.role.FTrainingPillTimer->FRunning, 1);
  const std::vector<std::string> sent = w.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 7), UseHead(kTrainingPill, 0, 1));
}

// The counterpart of the test above: the same pill used from the bag starts the timer too, but
// neither gives the second notice nor switches on the automatic use.
TEST_F(ShortcutSlotTest, TheTrainingPillFromTheBagOnlyStartsItsTimer) {
  w.PlaceOwnMan(400, 300, 13001);
  const auto [bag, index] = w.Give(kTrainingPill);
  w.role.FTrainingPillTimer->FRunning = 0;
  w.RightClick(bag, index);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("「练功丹」药效开始")});
  EXPECT_EQ(w.role.FAutoTrainingPill, 0);
  EXPECT_EQ(w.role.FTrainingPillTimer->FRunning, 1);
}

TEST_F(ShortcutSlotTest, Map15904RefusesTheBagButNotTheBar) {
  w.scene.FMapId = 15904;
  // One entry serves both uses. The refusal from the bag leaves it on the bar, so the right click
  // on the slot can still send it.
  const auto [bag, index] = w.PutOnBar(0, kPotion);
  w.RightClick(bag, index);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("特殊场景不能使用此指令")});
  EXPECT_TRUE(w.Take().empty());
  w.RightClickSlot(0);
  EXPECT_TRUE(w.Notices().empty());
  EXPECT_EQ(w.Take().size(), 1u);
}

TEST_F(ShortcutSlotTest, AMerchantIsRefused58494FromTheBarBut33788Is) {
  // This face code makes the character a merchant; it applies to both items, so the different
  // outcomes come from the items themselves.
  w.ownPlayer.FFaceCode = 11;
  w.PutOnBar(0, 58494);
  w.PutOnBar(1, 33788);
  w.RightClickSlot(0);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("商人,不能使用此指令")});
  EXPECT_TRUE(w.Take().empty());
  w.RightClickSlot(1);
  EXPECT_TRUE(w.Notices().empty());
  const std::vector<std::string> sent = w.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 7), UseHead(33788, 0, 1));
}

// The notice about the online hours shows that this rule is also asked on the way from the bar,
// and that it stops the use before a request goes out.
TEST_F(ShortcutSlotTest, Item58005FromTheBarKeepsTheOnlineTimeRule) {
  w.role.FCourage = 30;
  w.role.FWit = 40;
  w.role.FAgility = 50;
  w.role.FWorldExp = 46000;
  w.role.FBasicSkills[5].Level = 100;
  w.PutOnBar(0, 58005);
  w.RightClickSlot(0);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("上线时数不足")});
  EXPECT_TRUE(w.Take().empty());
}

TEST_F(ShortcutSlotTest, AHiddenWeaponIsChosenOnlyInBattleWithTheItemInputOpen) {
  w.PutOnBar(0, 3002);
  w.PutOnBar(1, 16001, 4, 2);
  // Outside a battle the click must leave the weapon on its slot, since the two clicks further
  // down use the same one.
  w.RightClickSlot(1);
  EXPECT_EQ(w.role.FBelt[1].ItemId, 16001) << "nothing out of battle";
  w.EnterBattle(11, 100);
  // Readiness 43 means it is his turn, when an item may be chosen.
  w.fight.PlayerTable[0].Readiness = 43;
  // Row 90 lies inside the safe zone, so the first click in battle is refused. The second roster
  // message moves him to row 10, and the same click then arms the weapon.
  HandleBattleMessage(220, vdtest::RosterPayload({{.id = 0, .camp = 1, .row = 90, .col = 5, .life = 100}}));
  w.RightClickSlot(1);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("安全区内无法使用暗器")});
  HandleBattleMessage(220, vdtest::RosterPayload({{.id = 0, .camp = 1, .row = 10, .col = 5, .life = 100}}));
  w.RightClickSlot(1);
  const Human& own = w.fight.PlayerTable[0];
  EXPECT_EQ(w.fight.ItemTargeting, 1) << "the hidden weapon is armed for a target";
  // Arming copies the id, the value and the byte of the entry into the fighter, and the slot is
  // released at once, before a target has been chosen.
  EXPECT_EQ(own.ArmedItem, 16001);
  EXPECT_EQ(own.ArmedItemValue, 4);
  EXPECT_EQ(own.ArmedItemByte, 2);
  EXPECT_EQ(w.role.FBelt[1].ItemId, 0);
}

// On the battle maps 1750 and 1751 a pill from the bar is chosen for the
// battle and the stored pages forget it: the first slot holding the item is
// emptied, not the slot that was used. (Maps 1741-1743 refuse every item of
// the bar before this rule.)
TEST_F(ShortcutSlotTest, OnTheClosedBattleMapsThePagesForgetTheFirstSlotOfTheItem) {
  for (const uint16_t map : {1750, 1751}) {
    SCOPED_TRACE(map);
    // Each map gets a world of its own, so the pages and the belt start fresh; the fixture's world
    // is not used.
    SlotWorld sw;
    sw.scene.FMapId = map;
    // Both slots hold the same id, value and byte, so nothing but the slot number can tell them
    // apart afterwards.
    sw.PutOnBar(1, kPill19, 7, 3);
    sw.PutOnBar(4, kPill19, 7, 3);
    sw.EnterBattle(11, 100);
    sw.fight.PlayerTable[0].Readiness = 43;  // his turn
    // The use comes from slot 4, but the search for the item starts at the front and empties slot
    // 1 of the stored page. Loading that page again carries the change to the belt: slot 1 becomes
    // empty and slot 4 keeps its pill.
    sw.RightClickSlot(4);
    EXPECT_EQ(sw.fight.PlayerTable[0].ArmedItem, kPill19);
    EXPECT_EQ(shortcut_pages::Read(shortcut_pages::Current(), 1).ItemId, 0);
    EXPECT_EQ(shortcut_pages::Read(shortcut_pages::Current(), 4).ItemId, kPill19);
    EXPECT_EQ(sw.role.FBelt[1].ItemId, 0) << "the shown page is loaded again";
    EXPECT_EQ(sw.role.FBelt[4].ItemId, kPill19);
  }
}

// The safe zone is told by the own fighter's row, as the battle's roster
// placed him: on an ordinary map a hidden weapon from the bar is refused
// past row 89 in a headquarters battle; on map 9607 the bugs and item 58179
// from the bag are refused from row 153 on.
TEST(ShortcutSafeZone, TheOwnFightersRowDecidesIt) {
  platform::ScopedHeadlessHost host;
  struct Row {
    const char* what;
    uint16_t map;
    uint8_t row;
    uint16_t item;
    bool fromBar;
    std::string notice;
  };
  // Each limit is tested from both sides: row 89 is free and 90 refused for the hidden weapon, row
  // 152 is free and 153 refused on map 9607. An empty notice means that the item must be armed.
  const std::vector<Row> rows = {
      {"hidden weapon at row 89", 1000, 89, 16001, true, ""},
      {"hidden weapon at row 90", 1000, 90, 16001, true, GBK("安全区内无法使用暗器")},
      {"bug at row 152 on 9607", 9607, 152, 58027, false, ""},
      {"bug at row 153 on 9607", 9607, 153, 58027, false, GBK("安全区内无法使用蛊雷")},
      {"58179 at row 152 on 9607", 9607, 152, 58179, false, ""},
      {"58179 at row 153 on 9607", 9607, 153, 58179, false, GBK("安全区内无法使用")},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    SlotWorld w;
    // The roster entry below carries the same id 5000, which is how its row reaches the own
    // fighter in PlayerTable[0].
    w.ownMan.FId = 5000;
    w.scene.FMapId = r.map;
    w.EnterBattle(5, r.map);
    HandleBattleMessage(220, vdtest::RosterPayload({{.id = 5000, .camp = 1, .row = r.row, .col = 5, .life = 100}}));
    // Checked first, because without the row from the roster the cases below would say nothing
    // about the safe zone.
    ASSERT_EQ(w.fight.PlayerTable[0].Row, r.row);
    w.fight.PlayerTable[0].Readiness = 43;  // his turn
    if (r.item == 58179) {
      // Qualified for the talisman: school 36 with art 3607 at level 50.
      w.ownPlayer.FSchoolId = 36;
      // Without the school and the art the talisman would be refused for lack of qualification,
      // and the row rule could not be seen.
      vdtest::ReceiveSkillList({{3607, 50}});
    }
    if (r.fromBar) {
      w.PutOnBar(0, r.item, 4, 2);
      w.RightClickSlot(0);
    } else {
      const auto [bag, index] = w.Give(r.item, 4, 2);
      w.RightClick(bag, index);
    }
    const std::vector<std::string> notices = w.Notices();
    if (r.notice.empty()) {
      EXPECT_TRUE(notices.empty());
      EXPECT_EQ(w.fight.PlayerTable[0].ArmedItem, r.item) << "armed";
    } else {
      ASSERT_EQ(notices.size(), 1u);
      // Only the beginning of the notice is compared, so any text after it does not matter.
      EXPECT_EQ(notices[0].substr(0, r.notice.size()), r.notice);
      EXPECT_EQ(w.fight.PlayerTable[0].ArmedItem, 0);
    }
  }
}

// Item 58179 in battle asks the own character's school and arts, from the
// bag and from the bar alike: school 36 with art 3607 or 3616 at level 50 or
// more arms it; anyone else is refused.
TEST(ShortcutIceTalisman, SchoolAndArtLevelDecide) {
  platform::ScopedHeadlessHost host;
  struct Row {
    uint16_t school, art, level;
    bool armed;
  };
  // The rows cover the exact limit of level 50, one level below it, a wrong school whose art level
  // would be enough, and the second art that qualifies.
  const Row rows[] = {{36, 3607, 50, true}, {36, 3607, 49, false}, {12, 3616, 80, false}, {36, 3616, 80, true}};
  for (const Row& r : rows)
    for (const bool fromBar : {false, true}) {
      SCOPED_TRACE(std::to_string(r.school) + " " + std::to_string(r.art) + " " + std::to_string(r.level) +
                   (fromBar ? " bar" : " bag"));
      SlotWorld w;
      w.ownMan.FId = 5000;
      w.EnterBattle(1, 1000);
      HandleBattleMessage(220, vdtest::RosterPayload({{.id = 5000, .camp = 1, .row = 10, .col = 5, .life = 100}}));
      w.fight.PlayerTable[0].Readiness = 43;  // his turn
      w.ownPlayer.FSchoolId = r.school;
      // Another art at level 99 stands first in the list, so a check that took the first entry or
      // the highest level would wrongly arm the talisman in the row with level 49.
      vdtest::ReceiveSkillList({{1001, 99}, {r.art, r.level}});
      if (fromBar) {
        w.PutOnBar(0, 58179, 4, 2);
        w.RightClickSlot(0);
      } else {
        const auto [bag, index] = w.Give(58179, 4, 2);
        w.RightClick(bag, index);
      }
      EXPECT_EQ(w.Notices(), r.armed ? std::vector<std::string>{} : std::vector<std::string>{GBK("资格不符,无法使用")});
      EXPECT_EQ(w.fight.PlayerTable[0].ArmedItem, r.armed ? 58179 : 0);
      // The talisman is noted in SpecialItemArmed as well as in ArmedItem, and a refusal must
      // leave both at 0.
      EXPECT_EQ(w.fight.SpecialItemArmed, r.armed ? 58179 : 0);
    }
}

// A team sparring (kind 12 started with a number of the headquarters
// training grounds) refuses the battle pills of kinds 18 to 20, from the bag
// and from the bar alike; a sparring elsewhere takes them.
TEST(ShortcutTeamSparring, ThePillsOfKinds18To20AreRefused) {
  platform::ScopedHeadlessHost host;
  struct Row {
    int32_t number;
    bool fromBar;
    bool refused;
  };
  // 999902 is a number of the training grounds and 1000 is not; each is tried from the bag and
  // from the bar, and only the number may change the outcome.
  for (const Row& r :
       {Row{999902, false, true}, Row{999902, true, true}, Row{1000, false, false}, Row{1000, true, false}}) {
    SCOPED_TRACE(std::to_string(r.number) + (r.fromBar ? " from the bar" : " from the bag"));
    SlotWorld w;
    w.EnterBattle(12, r.number);
    w.fight.PlayerTable[0].Readiness = 43;  // his turn
    if (r.fromBar) {
      w.PutOnBar(0, kPill19);
      w.RightClickSlot(0);
    } else {
      const auto [bag, index] = w.Give(kPill19);
      w.RightClick(bag, index);
    }
    const std::vector<std::string> notices = w.Notices();
    // Looks for the refusal among all notices instead of comparing the whole list, so other
    // notices of the same use do not disturb the check.
    const bool refused = std::find(notices.begin(), notices.end(), GBK("团体切磋模式不可使用")) != notices.end();
    EXPECT_EQ(refused, r.refused);
  }
}

// The hundreds digit of the battle number decides: 10604 has a 6 and refuses the guard, 10504 has
// a 5 and summons him.
TEST(ShortcutSlotGuard, TheSixthSiegeLayoutRefusesTheGuardItem) {
  platform::ScopedHeadlessHost host;
  struct Row {
    int32_t map;  // kind 4: the hundreds digit is the layout
    uint8_t summoned;
  };
  for (const Row& r : {Row{10604, 0}, Row{10504, 1}}) {
    SlotWorld w;
    w.EnterBattle(4, r.map);
    w.fight.PlayerTable[0].Readiness = 43;
    w.PutOnBar(0, kBodyguard);
    w.RightClickSlot(0);
    EXPECT_EQ(w.fight.BodyguardSummoned, r.summoned) << r.map;
  }
}

// A costume spent from the bar leaves the bar and the bag: the bar releases
// its slot, so the spent entry is found free in the bag and taken out.
TEST(ShortcutSlotCostumes, ACostumeSpentFromTheBarLeavesTheBarAndTheBag) {
  platform::ScopedHeadlessHost host;
  struct Case {
    const char* name;
    uint16_t item;
    bool chosenInTheList;
    std::string request;
  };
  // The last byte of both requests, 200, is the byte the costume was put on the bar with. It shows
  // that the request names the entry of the used slot.
  const std::vector<Case> cases = {
      {"costume list, first figure", kCostume, true, std::string{char(152), char(150), 2, 1, char(200)}},
      {"look item sent at once", kLookItem, false, std::string{char(152), char(150), 1, 0, char(200)}},
  };
  for (const Case& c : cases) {
    SlotWorld w;
    w.PutOnBar(2, c.item, 0, 200);
    w.RightClickSlot(2);
    // A costume from the list is sent after a choice and OK, while the look item is sent by the
    // right click alone.
    if (c.chosenInTheList) {
      ASSERT_NE(vr_CutBBInfoForm, nullptr) << c.name;
      Ttolv_CutBBInfoForm& list = *vr_CutBBInfoForm;
      // The hit rectangle is relative to the list window, so the window's position is added, and 2
      // pixels more put the mouse inside the edge.
      const TRect r = Ttolv_CutBBInfoForm::EntryHitRect(list.FKind, 1);
      w.menus.FMouseX = list.Left + r.Left + 2;
      w.menus.FMouseY = list.Top + r.Top + 2;
      list.LeftButtonDown(0, w.menus.FMouseX, w.menus.FMouseY);
      // Makes sure that the click hit the first figure before OK is pressed; otherwise a wrong
      // request would be hard to explain.
      ASSERT_EQ(list.FChosen, 1) << c.name;
      list.FOk->OnClick();
    }
    EXPECT_EQ(w.Take(), std::vector<std::string>{c.request}) << c.name;
    EXPECT_EQ(w.role.FBelt[2].ItemId, 0) << c.name << ": the slot is released";
    EXPECT_EQ(w.EntriesIn(c.item, entry_state::kOnBelt), 0) << c.name;
    // Neither on the belt nor free means that the entry is gone, unlike a potion, whose entry
    // stays in the bag after its use.
    EXPECT_EQ(w.EntriesIn(c.item, entry_state::kFree), 0) << c.name << ": the spent item left the bag";
  }
}

// A ticket on the bar does nothing at all: no window is created and no request is sent.
TEST_F(ShortcutSlotTest, TheTicketRuleOpensNoWindowFromTheBar) {
  w.PutOnBar(0, 5002);
  w.RightClickSlot(0);
  EXPECT_EQ(vr_MarnLaba, nullptr);
  EXPECT_TRUE(w.Take().empty());
}

TEST(ShortcutSlotSteps, TheEntryStepsStopTheUse) {
  platform::ScopedHeadlessHost host;
  // One reason to stop a use before the item's own rule is reached: situation changes the ready
  // world, and notices lists what the player is told, where an empty list means a silent stop.
  struct Step {
    const char* name;
    std::function<void(SlotWorld&)> situation;
    std::vector<std::string> notices;
  };
  const std::vector<Step> steps = {
      {"stage mini-game", [](SlotWorld& t) { t.scene.FSceneKind = 3; }, {}},
      {"special state in battle",
       [](SlotWorld& t) {
         t.SetBattle(true);
         t.fight.FOwnSpecialState = 1;
       },
       {}},
      {"clay figure",
       [](SlotWorld& t) {
         t.SetBattle(true);
         t.fight.ClayFigureActive = 5;
       },
       {GBK("绝学泥偶效用仍在,不得使用此指令")}},
      {"quiz",
       [](SlotWorld& t) {
         t.scene.FMapId = 1300;
         t.role.FQuizEvent = 1;
       },
       {GBK("「智力大挑战活动尚未结束」")}},
      {"map 6457", [](SlotWorld& t) { t.scene.FMapId = 6457; }, {GBK("特殊场景不能使用此指令")}},
      {"jail", [](SlotWorld& t) { t.PlaceOwnMan(400, 300, 1802); }, {GBK("狱中不能使用任何物品")}},
      {"unconscious", [](SlotWorld& t) { t.role.FStatusCounters[9] = 31; }, {GBK("昏迷状态下无法使用")}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    SlotWorld t;
    t.PutOnBar(0, 3002);
    t.PutOnBar(1, kPotion);
    // The situation is set after the bar has been filled, so it affects the use and not the setup.
    s.situation(t);
    t.RightClickSlot(1);
    EXPECT_EQ(t.Notices(), s.notices);
    EXPECT_TRUE(t.Take().empty());
    // A stopped use must not release the slot: the potion stays on the bar and can be used later.
    EXPECT_EQ(t.role.FBelt[1].ItemId, kPotion);
    // Ends the battle that some situations switch on, so that it does not reach the next step.
    t.SetBattle(false);
  }
}

// The same items used from the bag and from the bar.
struct SideBySide {
  const char* name;
  uint16_t item;
  uint8_t byte;
  // May be nullptr when the plain world will do. The loop tests it before the call, since calling
  // an empty std::function throws.
  std::function<void(SlotWorld&)> situation;
  std::vector<std::string> bagNotices, barNotices;
  std::string bagRequest, barRequest;  // the head of the one request sent; "" none
  // Whether the use from the bag hides the item window. One flag is enough, because a use from the
  // bar is expected to leave the window alone in every row.
  bool bagHides;
};

// Compares the same tool taken from the bar and from the bag. Both put it in hand, but only the
// bar sets ToolFailed, which then stays at 1 until the next tool result arrives.
TEST(ShortcutSlotTool, AToolTakenFromTheBarHoldsTheSynthesisWindowsBackUntilTheNextResult) {
  platform::ScopedHeadlessHost host;
  for (const bool bar : {true, false}) {
    SCOPED_TRACE(bar ? "bar" : "bag");
    SlotWorld t;
    // ToolFailed is a global and could carry a value over from before, so a result is received
    // first to bring it to 0.
    vdtest::ReceiveToolResult(1);
    ASSERT_EQ(ToolFailed, 0);
    const auto [bag, index] = bar ? t.PutOnBar(2, kRod) : t.Give(kRod);
    t.Take();
    if (bar)
      t.RightClickSlot(2);
    else
      t.RightClick(bag, index);
    EXPECT_EQ(t.role.FToolId, kRod) << "the tool is in hand";
    EXPECT_EQ(ToolFailed, bar ? 1 : 0);
    vdtest::ReceiveToolResult(1);
    EXPECT_EQ(ToolFailed, 0);
  }
}

TEST(ShortcutSlotSideBySide, OneItemFromTheBagAndFromTheBar) {
  platform::ScopedHeadlessHost host;
  // Each row gives the notices and the request head for both ways. Where the two differ, as for
  // the seed, the imp and the Q-pet card, the bar does not apply the item's own bag rule and stays
  // silent; 63036 goes the other way and sends a use only from the bar.
  const std::vector<SideBySide> cases = {
      {"potion", kPotion, 1, nullptr, {}, {}, UseHead(kPotion, 0, 1), UseHead(kPotion, 0, 1), false},
      {"snowball while riding",
       58107,
       1,
       [](SlotWorld& t) { t.ownMan.FRiding = 1; },
       {GBK("骑马不能进行雪球pk")},
       {GBK("骑马不能进行雪球pk")},
       "",
       "",
       true},
      {"guardian item, one slot used",
       37162,
       1,
       [](SlotWorld&) { vdtest::ReceiveGuardians({.Kind = 2}, {}); },
       {},
       {},
       UseHead(37162, 0, 1),
       UseHead(37162, 0, 1),
       true},
      {"wilderness item on map 2000",
       40420,
       1,
       [](SlotWorld& t) {
         t.PlaceOwnMan(400, 300, 2000);
         // School 26 and map 2000 are set together for this row; both ways then send the request
         // that begins with 148 and 4 in place of the ordinary use.
         t.ownPlayer.FSchoolId = 26;
       },
       {},
       {},
       std::string{char(148), 4},
       std::string{char(148), 4},
       true},
      {"list item 63036 (the bar uses it by kind)", 63036, 5, nullptr, {}, {}, "", UseHead(63036, 0, 5), true},
      {"merchant item 44001",
       44001,
       1,
       [](SlotWorld& t) { t.ownPlayer.FFaceCode = 138; },
       {GBK("商人,不能使用此指令")},
       {GBK("商人,不能使用此指令")},
       "",
       "",
       false},
      // Kinds 34, 35 and 44 keep only the ticket rule on the bar.
      {"seed without the farming skill", kSeed, 1, nullptr, {GBK("技能等级不足..")}, {}, "", "", false},
      {"imp summoned in battle",
       kImp,
       1,
       [](SlotWorld& t) { t.SetBattle(true); },
       {GBK("小鬼己经被召唤")},
       {},
       "",
       "",
       true},
      {"Q-pet card", kPetCard, 1, nullptr, {GBK("Q宝专用物品，请在Q宝页面使用")}, {}, "", "", false},
  };
  for (const SideBySide& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool bar : {false, true}) {
      SCOPED_TRACE(bar ? "bar" : "bag");
      SlotWorld t;
      // Unlike in the entry-step test, the situation comes before the items here, because some
      // situations place the man on another map or receive messages.
      if (c.situation) c.situation(t);
      t.PutOnBar(0, 3002);
      const auto [bag, index] = bar ? t.PutOnBar(1, c.item, 0, c.byte) : t.Give(c.item, 0, c.byte);
      // Whatever the situation or the setup sent is dropped, so that only the use is judged.
      t.Take();
      if (bar)
        t.RightClickSlot(1);
      else
        t.RightClick(bag, index);
      EXPECT_EQ(t.Notices(), bar ? c.barNotices : c.bagNotices);
      const std::vector<std::string> sent = t.Take();
      // Keeps the ordinary use, code 11, and the special request, code 148. The cast to char is
      // needed because a signed char holds 148 as a negative number and would not equal the plain
      // int.
      std::vector<std::string> heads;
      // The guardian item also sends its raw request after the use.
      for (const std::string& r : sent)
        if (r[0] == 11 || r[0] == char(148)) heads.push_back(r);
      const std::string& want = bar ? c.barRequest : c.bagRequest;
      if (want.empty()) {
        EXPECT_TRUE(heads.empty());
      } else {
        ASSERT_EQ(heads.size(), 1u);
        // Compares as many bytes as the row gives: 7 for an ordinary use and 2 for the request of
        // the wilderness item. The bytes after them are left unchecked.
        EXPECT_EQ(heads[0].substr(0, want.size()), want);
      }
      // For the bar the expected value is fixed at false, whatever the row says about the bag.
      EXPECT_EQ(t.HideQueued(), bar ? false : c.bagHides);
      t.SetBattle(false);
    }
  }
}

}  // namespace

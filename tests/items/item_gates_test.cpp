// The item-use gate with its refusals in order, the special-arena equipment
// ban, the memorable maps, the place names and the travel, memory and
// card-exchange answers.
#include <gtest/gtest.h>

#include "platform/code_page.h"
#include "support/cart_riding.h"
#include "support/item_rules_world.h"
#include "world/own/item_use_gates.h"
#include "world/people/group.h"
#include "world/people/horse.h"

namespace {

using vdtest::MakeRuleItem;

// 47001 has kind 34, which puts it in the fourth bag, where the gate looks for escort goods.
std::vector<Item3Record> GateItems() {
  return {MakeRuleItem(47001, 34), MakeRuleItem(3001, 18)};
}

class ItemGatesTest : public ::testing::Test {
 protected:
  ItemGatesTest() : w(GateItems()) {
    // Map 1000 is one the gate does not ban, so a refusal in a test comes from something the test
    // set itself.
    w.scene.FMapId = 1000;
    w.Take();
  }
  vdtest::ItemRulesWorld w;
};

TEST_F(ItemGatesTest, TheGateRefusesInItsOrder) {
  struct Row {
    const char* what;
    uint16_t map;
    int32_t cart, boat;
    bool group, leader, battle, horse, escortItem;
    std::string notice;  // empty: allowed
  };
  // Rows with two reasons fix the order: cart and boat together give the cart's notice, a member
  // in battle gets the member's. A leader passes the battle and horse checks but not the map
  // check. 15949 is banned and its neighbour 15950 is not.
  const Row rows[] = {
      {"map 2, even for a leader", 2, 0, 0, true, true, false, false, false, GBK("此场景无法使用此物品")},
      {"map 15949", 15949, 0, 0, false, false, false, false, false, GBK("此场景无法使用此物品")},
      {"cart", 1000, 101, 1, false, false, false, false, false, GBK("坐马车时无法使用此物品")},
      {"boat", 1000, 0, 1, false, false, false, false, false, GBK("坐船时无法使用此物品")},
      {"member before battle", 1000, 0, 0, true, false, true, false, false, GBK("队员无法使用此物品")},
      {"leader in battle with a horse", 1000, 0, 0, true, true, true, true, false, ""},
      {"alone in battle", 1000, 0, 0, false, false, true, false, false, GBK("战斗中无法使用此物品")},
      {"alone with a horse", 1000, 0, 0, false, false, false, true, false, GBK("带马时无法使用此物品")},
      {"escort goods in the fourth list", 1000, 0, 0, false, false, false, false, true, GBK("运镖时无法使用此物品")},
      {"allowed", 15950, 0, 0, false, false, false, false, false, ""},
  };
  Tvr_Group group;
  for (const Row& r : rows) {
    // The bags are emptied so that the escort goods of one row can't refuse the next.
    w.role.ClearBags();
    w.scene.FMapId = r.map;
    vdtest::RidePublicVehicle(r.cart);
    w.role.FShip = r.boat;
    // The character points to a group on this test's stack. The pointer must be cleared after the
    // loop, because w outlives the group.
    w.ownMan.FGroup = r.group ? &group : nullptr;
    w.ownMan.FGroupLeader = r.leader ? 1 : 0;
    w.SetBattle(r.battle);
    if (r.horse)
      w.ownMan.FHorse = std::make_unique<Tvr_Horse>(&w.ownMan);
    else
      w.ownMan.FHorse.reset();
    if (r.escortItem) w.Give(47001);
    EXPECT_EQ(CanUseItemHere(), r.notice.empty()) << r.what;
    // A refusal gives one notice, that of the first rule that applies, and a permitted use gives
    // none.
    EXPECT_EQ(w.Notices(), r.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{r.notice})
        << r.what;
  }
  w.ownMan.FGroup = nullptr;
  w.ownMan.FHorse.reset();
  w.SetBattle(false);
}

TEST_F(ItemGatesTest, ListsOfIds) {
  // 1869 is a gap between two memorable maps, so a plain range check from 1868 to 1870 would be
  // wrong.
  EXPECT_FALSE(IsMemorablePlace(1869));
  EXPECT_TRUE(IsMemorablePlace(1868));
  EXPECT_TRUE(IsMemorablePlace(1870));
  EXPECT_TRUE(IsMemorablePlace(22006));
  EXPECT_FALSE(IsMemorablePlace(0));
  EXPECT_TRUE(IsBannedSpecialEquip(12847));
  EXPECT_TRUE(IsBannedSpecialEquip(11077));
  EXPECT_TRUE(IsBannedSpecialEquip(27125));
  EXPECT_FALSE(IsBannedSpecialEquip(0)) << "the table's empty entries";
  EXPECT_FALSE(IsBannedSpecialEquip(11078));
}

TEST_F(ItemGatesTest, PlaceNamesAndTravelAnswers) {
  // Names and indexes must lead back to each other, here at both ends, 1 and 75. The index 0 stays
  // free to mean "no such place".
  EXPECT_EQ(PlaceIndexOfName(PlaceName(75)), 75);
  EXPECT_EQ(PlaceIndexOfName(PlaceName(1)), 1);
  EXPECT_EQ(PlaceIndexOfName("nowhere"), 0);
  for (int32_t i = 1; i < 75; ++i) EXPECT_NE(PlaceName(i), PlaceName(i + 1));

  OnTravelPlaceChosenKind3(true, PlaceName(12));
  EXPECT_EQ(w.role.FChosenPlace, 12);
  OnTravelPlaceChosenKind1(true, PlaceName(3));
  // A declined answer changes nothing: FChosenPlace keeps 3 and no message is sent for place 4.
  OnTravelPlaceChosenKind1(false, PlaceName(4));
  EXPECT_EQ(w.role.FChosenPlace, 3);
  // The last byte is the kind of travel, 3 and then 1, not the place. The place stays behind in
  // FChosenPlace, 12 and then 3.
  EXPECT_EQ(w.Take(), (std::vector<std::string>{std::string{char(153), 34, 3}, std::string{char(153), 34, 1}}));
  OnTravelPlaceChosenKind1(true, "nowhere");
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("您无法传送到此处")}));
  EXPECT_TRUE(w.Take().empty());

  // The second argument picks the message: 1 sends 153, 31, 0 and 2 sends 153, 34, 2.
  OnPlaceMemoryAnswer(true, 1);
  OnPlaceMemoryAnswer(true, 2);
  EXPECT_EQ(w.Take(), (std::vector<std::string>{std::string{char(153), 31, 0}, std::string{char(153), 34, 2}}));
  // Declining must also forget the waiting place, or it would still be there at the next answer.
  w.role.FPendingPlace = 5;
  OnPlaceMemoryAnswer(false, 2);
  EXPECT_EQ(w.role.FPendingPlace, 0);
  EXPECT_TRUE(w.Take().empty());
}

TEST_F(ItemGatesTest, CardExchangeAnswers) {
  OnCardExchangeAnswer(false, 0x0102);
  EXPECT_EQ(w.stage.FCardExchange, 0);
  OnCardExchangeAnswer(true, 0x0102);
  EXPECT_EQ(w.stage.FCardExchange, 1);
  // The id 0x0102 goes out in four bytes, low byte first: 2, 1, 0, 0. Accepting sends it with 2
  // and then with 1, followed by the short message 162, 1. The list holds nothing from the
  // declined answer.
  EXPECT_EQ(w.Take(), (std::vector<std::string>{std::string{char(162), 5, 2, 1, 0, 0, 2},
                                                std::string{char(162), 5, 2, 1, 0, 0, 1}, std::string{char(162), 1}}));
}

}  // namespace

// The worn firearm and kite the server replaces, and the carried-item tests
// beside them.
#include "battle/engine/worn_items.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/engine/qm_fight.h"
#include "platform/code_page.h"
#include "support/item_rules_world.h"
#include "support/payload_builder.h"
#include "support/pet_bank_world.h"
#include "support/request_rows.h"
#include "support/request_world.h"
#include "ui/now_time.h"

namespace worn_items_test {

// Feeds message 190 to a stage dispatcher and checks what it does to worn equipment: a leading
// byte 22 concerns the gun in slot 6, a leading 23 the kite in slot 3. WornWorld first brings both
// items into their slots through an equip request and the confirming message 23. Each table row
// builds its own WornWorld, so no row sees the slots, looks, bag or notices another row left. The
// last test reads two derived values, the kite speed and whether the pet storage holds a backpack.
constexpr uint16_t kGun = 14901, kNewGun = 14905;
constexpr uint16_t kKite = 45307, kNewKite = 45300;

// One item record is two words and a byte, five bytes in all. The cut-short rows rely on this:
// four bytes lose the last field, three bytes end in the middle of Value.
std::string Item(uint16_t Id, uint16_t Value, uint8_t Byte) {
  return vdtest::PayloadBuilder().Word(Id).Word(Value).Byte(Byte).Bytes();
}

// The own character wears a gun in slot 6 and a kite in slot 3, each put on
// from the bag and confirmed by the server (message 23); a spare of the gun
// stays in the bag.
struct WornWorld {
  vdtest::ItemRulesWorld w{{vdtest::MakeRuleItem(kGun, 0, 6), vdtest::MakeRuleItem(kNewGun, 0, 6),
                            vdtest::MakeRuleItem(kKite, 0, 3), vdtest::MakeRuleItem(kNewKite, 0, 3)}};
  // The own id must be set before Wear, because the confirming message 23 names 5000. The spare
  // gun is added after both items are worn, which leaves one gun in slot 6 and one in the bag.
  WornWorld() {
    vr_NowTime = 100000;
    w.ownMan.FId = 5000;
    Wear(6, kGun, 40, 3);
    Wear(3, kKite, 8, 9);
    w.role.AddBagItem(kGun, 40, 3, 0);
    w.SetBattle(true);
    w.Take();
  }
  // The clock is a global, so it is put back to 0 for the tests that run afterwards.
  ~WornWorld() { vr_NowTime = 0; }
  // The clock moves on before each request, so the gun is requested at 100500 and the kite at
  // 101000. The confirmation has to repeat the slot and item of the request.
  void Wear(uint8_t Slot, uint16_t Id, uint16_t Value, uint8_t Byte) {
    const auto [bag, index] = w.Give(Id, Value, Byte);
    vr_NowTime += 500;
    w.role.RequestEquip(Slot, bag, index);
    w.stage.DispatchMessage(23, vdtest::PayloadBuilder().Int(5000).Byte(Slot).Bytes() + Item(Id, Value, Byte));
  }
  // Number counts from 1 as the messages do, while FEquip counts from 0: Slot(6) reads FEquip[5].
  // Number must be at least 1.
  std::vector<int32_t> Slot(size_t Number) const {
    const EquipSlot& e = w.role.FEquip[Number - 1];
    return {e.ItemId, e.Value, e.Durability, e.State};
  }
};

TEST(WornItems, TheServerReplacesTheWornFirearm) {
  struct Row {
    const char* what;
    std::string payload;
    bool battle;
    std::vector<int32_t> slot;
    uint16_t look;
    int32_t gunsInBag;
    std::vector<std::string> notices;
  };
  // A broken gun keeps its id and values in the slot and is told apart by state 18. Look 0 is also
  // expected where the gun stays untouched, so the slot's state separates those cases. In the last
  // row the message names value 41 against the worn 40, and the replacement is still made.
  const std::vector<Row> rows = {
      {"a replacement", Item(kGun, 40, 3) + Item(kNewGun, 7, 1), true, {kNewGun, 7, 1, 0}, kNewGun, 1, {}},
      {"none: it broke", Item(kGun, 40, 3) + Item(0, 0, 0), true, {kGun, 40, 3, 18}, 0, 1, {GBK("火枪已损坏")}},
      {"a payload cut short", Item(kGun, 40, 3) + Item(kNewGun, 7, 1).substr(0, 4), true, {kGun, 40, 3, 0}, 0, 1, {}},
      {"no battle", Item(kGun, 40, 3) + Item(kNewGun, 7, 1), false, {kGun, 40, 3, 0}, 0, 1, {}},
      {"another gun than the worn one",
       Item(kGun, 41, 3) + Item(kNewGun, 7, 1),
       true,
       {kNewGun, 7, 1, 0},
       kNewGun,
       1,
       {}},
  };
  for (const Row& r : rows) {
    WornWorld s;
    ASSERT_EQ(s.Slot(6), (std::vector<int32_t>{kGun, 40, 3, 0})) << "worn through the bag";
    // Battle is switched off only after the gun was put on, so the row differs from the first one
    // in nothing else.
    if (!r.battle) s.w.SetBattle(false);
    s.w.stage.DispatchMessage(190, vdtest::Bytes({22}) + r.payload);
    EXPECT_EQ(s.Slot(6), r.slot) << r.what;
    EXPECT_EQ(s.w.ownMan.FLooks[2].ItemId, r.look) << r.what << ": look 3 shows slot 6";
    EXPECT_EQ(s.w.role.CountItemEntries(kGun), r.gunsInBag) << r.what << ": the spare stays, the worn one is gone";
    EXPECT_EQ(s.w.role.CountItemEntries(kNewGun), 0) << r.what;
    EXPECT_EQ(s.w.Notices(), r.notices) << r.what;
  }
}

TEST(WornItems, TheServerReplacesTheWornKite) {
  struct Row {
    const char* what;
    std::string payload;
    uint16_t id;
    uint8_t state;
    bool broke;
  };
  // The kite message carries just the new item, without the old one in front as for the gun. Both
  // a lone byte 0 and a full record with id 0 mean that the kite broke.
  const std::vector<Row> rows = {
      {"a replacement", Item(kNewKite, 2, 2), kNewKite, 0, false},
      {"the single byte 0", std::string(1, '\0'), kKite, 18, true},
      {"a longer payload naming none", Item(0, 2, 2), kKite, 18, true},
      {"a payload cut short", Item(kNewKite, 2, 2).substr(0, 3), kKite, 0, false},
  };
  for (const Row& r : rows) {
    WornWorld s;
    s.w.SetBattle(false);  // with or without a battle
    s.w.stage.DispatchMessage(190, vdtest::Bytes({23}) + r.payload);
    EXPECT_EQ(s.Slot(3)[0], r.id) << r.what;
    EXPECT_EQ(s.Slot(3)[3], r.state) << r.what;
    EXPECT_EQ(s.w.ownMan.FLooks[1].ItemId, r.id == kNewKite ? kNewKite : 0) << r.what << ": look 2 shows slot 3";
    EXPECT_EQ(s.w.role.CountItemEntries(kKite), 0) << r.what;
    EXPECT_EQ(s.w.Notices(), r.broke ? std::vector<std::string>{GBK("风筝已损坏")} : std::vector<std::string>{})
        << r.what;
    EXPECT_EQ(s.Slot(6)[0], kGun) << r.what << ": the gun is not touched";
  }
}

TEST(WornItems, KiteSpeedAndThePetBackpack) {
  {
    vdtest::RequestWorld w;
    EXPECT_EQ(KiteSpeedValue(), 0) << "no kite";
  }
  {
    WornWorld s;
    EXPECT_EQ(KiteSpeedValue(), 6) << "45307 in slot 3";
    // WornWorld leaves the battle on, so this replacement covers the case that the kite test above
    // switches off.
    s.w.stage.DispatchMessage(190, vdtest::Bytes({23}) + Item(kNewKite, 2, 2));
    EXPECT_EQ(KiteSpeedValue(), 0);
  }

  vdtest::PetBankWorld bank;
  bank.GivePet();
  bank.Stored(0, 0, vdtest::kBankCloth);
  bank.OpenBank();
  EXPECT_FALSE(PetPackHoldsBackpack());
  // The cloth stored earlier does not count as a backpack; writing this one entry is what turns
  // the answer to true.
  vr_PetBankForm->FPetStorage[3][24].ItemId = vdtest::kPetBackpack;
  EXPECT_TRUE(PetPackHoldsBackpack());
}

}  // namespace worn_items_test

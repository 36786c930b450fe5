// The worn firearm and kite the server replaces, and the carried-item tests
// beside them.
#include "battle/engine/worn_items.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/engine/qm_fight.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/pet_bank_world.h"
#include "support/request_rows.h"
#include "support/request_world.h"

namespace worn_items_test {

constexpr uint16_t kGun = 14901, kNewGun = 14905;
constexpr uint16_t kKite = 45307, kNewKite = 45300;

std::string Item(uint16_t Id, uint16_t Value, uint8_t Byte) {
  return vdtest::PayloadBuilder().Word(Id).Word(Value).Byte(Byte).Bytes();
}

struct WornWorld {
  vdtest::RequestWorld w;
  std::unique_ptr<TQM_Fight> f = std::make_unique<TQM_Fight>();
  WornWorld() {
    QMFight = f.get();
    w.role.FWornFirearm = EquipSlot{kGun, 40, 3, 0};
    w.role.FWornKite = EquipSlot{kKite, 8, 9, 0};
    w.ownMan.FWornFirearm = {kGun, 40, 3};
    w.ownMan.FWornKite = {kKite, 8, 9};
    w.role.AddBagItem(kGun, 40, 3, 0);
    w.role.AddBagItem(kKite, 8, 9, 0);
  }
  ~WornWorld() { QMFight = nullptr; }
};

TEST(WornItems, TheServerReplacesTheWornFirearm) {
  struct Row {
    const char* what;
    std::string payload;
    bool battle;
    EquipSlot slot;
    uint16_t copy;
    int32_t oldInBag;
    std::vector<std::string> notices;
  };
  const std::vector<Row> rows = {
      {"a replacement", Item(kGun, 40, 3) + Item(kNewGun, 7, 1), true, {kNewGun, 7, 1, 0}, kNewGun, 0, {}},
      {"none: it broke", Item(kGun, 40, 3) + Item(0, 0, 0), true, {kGun, 40, 3, 18}, 0, 0, {GBK("火枪已损坏")}},
      {"a payload cut short",
       Item(kGun, 40, 3) + Item(kNewGun, 7, 1).substr(0, 4),
       true,
       {kGun, 40, 3, 0},
       kGun,
       1,
       {}},
      {"no battle", Item(kGun, 40, 3) + Item(kNewGun, 7, 1), false, {kGun, 40, 3, 0}, kGun, 1, {}},
  };
  for (const Row& r : rows) {
    WornWorld s;
    if (!r.battle) QMFight = nullptr;
    ReplaceWornFirearm(r.payload);
    const EquipSlot& slot = s.w.role.FWornFirearm;
    EXPECT_EQ((std::vector<int32_t>{slot.ItemId, slot.Value, slot.Durability, slot.State}),
              (std::vector<int32_t>{r.slot.ItemId, r.slot.Value, r.slot.Durability, r.slot.State}))
        << r.what;
    EXPECT_EQ(s.w.ownMan.FWornFirearm.ItemId, r.copy) << r.what;
    EXPECT_EQ(s.w.role.CountItemEntries(kGun), r.oldInBag) << r.what;
    EXPECT_EQ(vdtest::NoticeTexts(s.w), r.notices) << r.what;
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
  const std::vector<Row> rows = {
      {"a replacement", Item(kNewKite, 2, 2), kNewKite, 0, false},
      {"the single byte 0", std::string(1, '\0'), kKite, 18, true},
      {"a longer payload naming none", Item(0, 2, 2), kKite, 18, true},
      {"a payload cut short", Item(kNewKite, 2, 2).substr(0, 3), kKite, 0, false},
  };
  for (const Row& r : rows) {
    WornWorld s;
    QMFight = nullptr;  // with or without a battle
    ReplaceWornKite(r.payload);
    EXPECT_EQ(s.w.role.FWornKite.ItemId, r.id) << r.what;
    EXPECT_EQ(s.w.role.FWornKite.State, r.state) << r.what;
    EXPECT_EQ(vdtest::NoticeTexts(s.w),
              r.broke ? std::vector<std::string>{GBK("风筝已损坏")} : std::vector<std::string>{})
        << r.what;
  }
}

TEST(WornItems, KiteSpeedAndThePetBackpack) {
  {
    vdtest::RequestWorld w;
    EXPECT_EQ(KiteSpeedValue(), 0) << "no kite";
    w.role.FWornKite.ItemId = kNewKite;
    EXPECT_EQ(KiteSpeedValue(), 0);
    w.role.FWornKite.ItemId = kKite;
    EXPECT_EQ(KiteSpeedValue(), 6);
  }

  vdtest::PetBankWorld bank;
  bank.GivePet();
  bank.Stored(0, 0, vdtest::kBankCloth);
  bank.OpenBank();
  EXPECT_FALSE(PetPackHoldsBackpack());
  vr_PetBankForm->FPetStorage[3][24].ItemId = vdtest::kPetBackpack;
  EXPECT_TRUE(PetPackHoldsBackpack());
}

}  // namespace worn_items_test

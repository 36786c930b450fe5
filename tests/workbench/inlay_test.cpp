// The inlay and strengthening workbench: the bag tabs of each mode, the drop
// tests of the two slots, the requests and the strengthening results.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/item_table.h"
#include "features/economy/inlay/pell_inlay.h"
#include "platform/code_page.h"
#include "support/data_writers.h"
#include "support/payload_builder.h"
#include "support/workbench_world.h"
#include "ui/marn_grid.h"
#include "ui/menu_handler.h"

namespace inlay_test {

// Exercises one window class whose mode, 1 to 4 (9 stands for an unsupported one), decides which
// items the two slots take and which request leaves. The drop tests AcceptEquipment and
// AcceptStone are called directly, while Put writes a slot without asking them, so a test can set
// up any pair before Confirm. Tests compare the exact notices and request bytes, and reading
// either empties its record. The item, suit stone and inlay tables are globals that a test fills
// before it opens the window.
constexpr uint16_t kSuitSword = 61811;  // a suit item
constexpr uint16_t kGem = 30020;        // kind 34: the fourth item list
constexpr uint16_t kRing = 30021;       // kind 5
constexpr uint16_t kMaterial = 30022;   // kind 18: the third item list

class Inlay : public ::testing::Test {
 protected:
  // Every id used in the tests needs an item row here, the last number being its kind. The suit
  // stone row gives the sword its bonuses by level: level 4 reads the fourth value, 40.
  // SuitStoneCount is kept equal to the number of rows.
  Inlay() {
    b.s.Items({{kSuitSword, "剑", 9, 1, 0, 5},
               {kGem, "宝石", 1, 1, 0, 34},
               {kRing, "戒指", 1, 1, 0, 5},
               {kMaterial, "料", 1, 1, 0, 18},
               {37297, "锤", 1, 1, 0, 18},
               {37305, "锤二", 1, 1, 0, 18},
               {44119, "强化石一", 1, 1, 0, 34},
               {44120, "强化石二", 1, 1, 0, 34},
               {44121, "强化石三", 1, 1, 0, 34}});
    // Five levels of 攻加: 10, 20, 30, 40, 50.
    SuitStoneTable = {vdtest::MakeSuitStone(kSuitSword, 1, {10, 20, 30, 40, 50})};
    SuitStoneCount = 1;
  }
  // The mode is fixed at construction, so a test that needs another mode closes this window and
  // opens a new one.
  TPell_Inlay& Open(uint8_t Mode) {
    vr_PellInlay = new TPell_Inlay(Mode);
    b.s.ui.menus().RegisterForm(vr_PellInlay);
    vr_PellInlay->ShowWindow();
    return *vr_PellInlay;
  }
  // Puts an item straight into a slot (after its drop test, when Tested).
  static void Put(TGridEntry* Slot, uint16_t Id, uint16_t Value) {
    *Slot = TGridEntry{Id, Value, 3, 0, 1, 1, 1};
  }
  // Reading empties the record, so each comparison sees just the notices since the last one.
  std::vector<std::string> Notices() { return b.s.Notices(); }

  vdtest::WorkbenchWorld b;
};

TEST_F(Inlay, EquipmentDropTestsPerMode) {
  struct Row {
    const char* name;
    uint8_t mode;
    uint16_t id;
    uint16_t value;
    bool accepted;
    std::vector<std::string> notices;
  };
  // The values 0x1020 and 0x1000 differ in the low byte alone, and that turns acceptance into the
  // "full" notice. The other refusals here are silent.
  const std::vector<Row> rows = {
      {"mode 1: both inlay fields used", 1, kRing, 0x1020, false, {GBK("镶嵌格数已满")}},
      {"mode 1: one field used", 1, kRing, 0x1000, true, {}},
      {"mode 1: a gem is no equipment", 1, kGem, 0, false, {}},
      {"mode 2: a third-list item is no equipment", 2, kMaterial, 0, false, {}},
      {"mode 2: other items", 2, kRing, 0, true, {}},
      {"mode 3: no item is excepted", 3, kSuitSword, 0, false, {}},
      {"mode 4: not a suit item", 4, kRing, 0, false, {}},
      {"mode 4: a suit item", 4, kSuitSword, 2, true, {}},
      {"mode 9: nothing", 9, kRing, 0, false, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TPell_Inlay& w = Open(row.mode);
    EXPECT_EQ(w.AcceptEquipment(row.id, row.value), row.accepted);
    EXPECT_EQ(Notices(), row.notices);
    // The window is closed and the queues run in every round, because the next Open overwrites the
    // global pointer.
    w.CloseWindow();
    b.s.ui.menus().ProcessQueues();
  }
}

TEST_F(Inlay, StoneDropTestsPerMode) {
  struct Row {
    const char* name;
    uint8_t mode;
    uint16_t equipment;  // 0: empty slot
    uint16_t level;
    uint16_t stone;
    bool accepted;
    const char* notice;
  };
  // In mode 4 the level comes from the Value of the equipment entry, so the sword is the same and
  // just its level changes. The rows sit on both sides of the step from 6 to 7, where the second
  // stone gives way to the third. Refusals in mode 4 and mode 3 give a notice, the one in mode 1
  // does not.
  const std::vector<Row> rows = {
      {"mode 1 takes a gem", 1, 0, 0, kGem, true, nullptr},
      {"mode 1 refuses a material", 1, 0, 0, kMaterial, false, nullptr},
      {"mode 2 takes a material", 2, 0, 0, kMaterial, true, nullptr},
      {"mode 4 without equipment", 4, 0, 0, 44119, false, "未放入武器防具,或武器防具不符"},
      {"level 2 takes the first stone", 4, kSuitSword, 2, 44119, true, nullptr},
      {"level 2 refuses the second stone", 4, kSuitSword, 2, 44120, false, "请放入强化石"},
      {"level 6 takes the second stone", 4, kSuitSword, 6, 44120, true, nullptr},
      {"level 7 refuses the second stone", 4, kSuitSword, 7, 44120, false, "请放入强化石"},
      {"level 7 takes the third stone", 4, kSuitSword, 7, 44121, true, nullptr},
      {"level 11 takes any item", 4, kSuitSword, 11, kRing, true, nullptr},
      {"mode 3 without equipment", 3, 0, 0, kSuitSword, false, "未放入武器防具,或武器防具不符"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TPell_Inlay& w = Open(row.mode);
    // The equipment has to be in its slot before AcceptStone runs, since the answer depends on it.
    // A zero id leaves the slot empty, which is a case of its own.
    if (row.equipment) Put(w.EquipmentEntry(), row.equipment, row.level);
    EXPECT_EQ(w.AcceptStone(row.stone), row.accepted);
    EXPECT_EQ(Notices(), row.notice ? std::vector<std::string>{platform::Utf8ToGbk(row.notice)}
                                    : std::vector<std::string>{});
    w.CloseWindow();
    b.s.ui.menus().ProcessQueues();
  }
}

TEST_F(Inlay, WeaponInlayChecksTheMaterialPlaces) {
  // The weapon (value 700) has two material places, the second one taken.
  std::array<uint8_t, kItemInlayRecordBytes> set{};
  // The record starts with the weapon value, low byte first: 700 is 0x02BC, so 0xBC and then 0x02.
  // It has to match the Value put into the equipment slot below.
  set[0] = 700 & 0xFF;
  set[1] = 700 >> 8;
  set[5] = 2;
  set[14] = 1;
  ItemInlayRecords = {set};
  SuitSetCount = 1;
  TPell_Inlay& w = Open(3);
  Put(w.EquipmentEntry(), kSuitSword, 700);
  for (uint8_t kind : {1, 2, 3}) {
    SCOPED_TRACE(kind);
    // Just the low byte holds the material's place; the mask keeps the high byte. Place 1 is free,
    // place 2 is taken and place 3 lies beyond the weapon's two, so kind 1 alone passes.
    SuitStoneTable[0].Word2 = static_cast<uint16_t>((SuitStoneTable[0].Word2 & 0xFF00) | kind);
    EXPECT_EQ(w.AcceptStone(kSuitSword), kind == 1);
    EXPECT_EQ(Notices(), kind == 1 ? std::vector<std::string>{} : std::vector<std::string>{GBK("请放入相对应之原料")});
  }
}

TEST_F(Inlay, RequestsOfTheModes) {
  struct Row {
    uint8_t mode;
    std::string expected;
  };
  // After 159 and the mode's character come the equipment id, its value and a 3, then the stone
  // id, words low byte first: 30021 is 0x7545, sent as 0x45, 0x75. Mode 3 adds the stone's value 5
  // and its 3. The 3 is the third field that Put writes into an entry.
  const std::vector<Row> rows = {
      {1, vdtest::Bytes({159, '4', 0x45, 0x75, 0x20, 0x10, 3, 0x44, 0x75})},
      {2, vdtest::Bytes({159, '5', 0x45, 0x75, 0x20, 0x10, 3, 0x44, 0x75})},
      {3, vdtest::Bytes({159, '7', 0x45, 0x75, 0x20, 0x10, 3, 0x44, 0x75, 0x05, 0, 3})},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.mode));
    // Set again in each round, because mode 2 takes the first counter to 0 and mode 3 after it
    // expects 1.
    b.s.w.role.FHammerCounters = {1, 1};
    TPell_Inlay& w = Open(row.mode);
    Put(w.EquipmentEntry(), kRing, 0x1020);
    Put(w.StoneEntry(), kGem, 5);
    w.Confirm();
    EXPECT_EQ(b.s.Requests(), std::vector<std::string>{row.expected});
    EXPECT_EQ(vr_PellInlay, nullptr) << "closed after sending";
    EXPECT_EQ(b.s.w.role.FHammerCounters[0], row.mode == 2 ? 0 : 1) << "the hammers are used up in mode 2";
    b.s.ui.menus().ProcessQueues();
  }
}

TEST_F(Inlay, StrengtheningStaysOpenUntilTheHighestLevel) {
  TPell_Inlay& w = Open(4);
  // This call fills FMaxLevel and the two level texts; Put alone would leave them unset. It does
  // not place the item, so Put follows.
  ASSERT_TRUE(w.AcceptEquipment(kSuitSword, 4));
  Put(w.EquipmentEntry(), kSuitSword, 4);
  EXPECT_EQ(w.FMaxLevel, 5);
  EXPECT_EQ(w.FLevelTexts[0].Text, GBK("4级:攻加40"));
  EXPECT_EQ(w.FLevelTexts[1].Text, GBK("5级:攻加50"));
  Put(w.StoneEntry(), 44121, 0);
  w.Confirm();
  EXPECT_EQ(b.s.Requests(),
            std::vector<std::string>{vdtest::Bytes({159, '8', 0x73, 0xF1, 4, 0, 3, 0x59, 0xAC, 0, 0, 3})});
  EXPECT_EQ(vr_PellInlay, &w);

  // 210, then 1 for success and the new level 5. That equals FMaxLevel, so the next Confirm gives
  // a notice and sends nothing.
  b.s.w.Send(169, vdtest::Bytes({210, 1, 5}));
  EXPECT_EQ(Notices(), (std::vector<std::string>{GBK("强化成功"), GBK("物品升级")}));
  EXPECT_EQ(w.EquipmentEntry()->Value, 5);
  EXPECT_EQ(w.StoneEntry()->ItemId, 0) << "the stone is used";
  EXPECT_EQ(w.FLevelTexts[1].Text, GBK("已达上限"));
  w.Confirm();
  EXPECT_EQ(Notices(), std::vector<std::string>{GBK("已达强化上限")});
  EXPECT_TRUE(b.s.Requests().empty());

  // A 0 after 210 means failure: the equipment entry is emptied.
  b.s.w.Send(169, vdtest::Bytes({210, 0, 0}));
  EXPECT_EQ(Notices(), (std::vector<std::string>{GBK("强化失败"), GBK("物品损毁")}));
  EXPECT_EQ(w.EquipmentEntry()->ItemId, 0);
}

TEST_F(Inlay, LevelsBeyondTheFifteenBonusesAreCapped) {
  std::vector<int32_t> values(15, 7);
  SuitStoneTable = {vdtest::MakeSuitStone(kSuitSword, 9, values)};
  // The low byte of EnhanceLimit asks for 20 levels, but there are 15 bonus values, so FMaxLevel
  // must stop at 15 and level 15 has no next text.
  SuitStoneTable[0].EnhanceLimit = static_cast<uint16_t>((SuitStoneTable[0].EnhanceLimit & 0xFF00) | 20);
  TPell_Inlay& w = Open(4);
  ASSERT_TRUE(w.AcceptEquipment(kSuitSword, 15));
  EXPECT_EQ(w.FMaxLevel, 15);
  EXPECT_EQ(w.FLevelTexts[0].Text, GBK("15级:") + "7") << "an unknown bonus kind has no name";
  EXPECT_EQ(w.FLevelTexts[1].Text, GBK("已达上限"));
}

TEST_F(Inlay, EachModeShowsItsOwnBagItems) {
  b.PutInBag(3, 0, 37297);
  b.PutInBag(3, 1, kMaterial);
  b.PutInBag(3, 2, 37305);
  TPell_Inlay& w = Open(2);
  std::vector<uint16_t> third;
  for (const TGridEntry& e : w.FBagGrid->Lists[2]) third.push_back(e.ItemId);
  // kMaterial has the same kind as the hammers and passes mode 2's stone test, yet the bag list
  // leaves it out. Bag number 3 is Lists[2], counted from zero.
  EXPECT_EQ(third, (std::vector<uint16_t>{37297, 37305}));
  EXPECT_TRUE(w.FBagGrid->Lists[3].empty());
}

}  // namespace inlay_test

// The harbour's new-ship order (requirements in order) and the supply window
// (limits per mode, plus and minus steps, the requests on confirmation).
#include "features/sea/sea_supply.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/sea/ctrl_boat.h"
#include "features/sea/do_new_boat.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/ship_panel_world.h"
#include "ui/marn_editor.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "windows/control/command_form.h"
#include "world/own/role.h"

namespace sea_supply_test {

using vdtest::PayloadBuilder;

// Rows index the panel's supplies, the editors and the limits alike: 1 is food, 2 sailors, 3 and 4
// two kinds of shell that share one room. The window is reached through the global vr_SeaSupply,
// so one is open at a time.
class SeaSupply : public ::testing::Test {
 protected:
  SeaSupply() {
    vr_ConfirmForm = &confirm;
    w.PutToSea(w.kOwnId, 3, vdtest::StandardHull());
    TMarn_CtrlBoat& panel = w.Panel();
    panel.FFoodCapacity = 300;
    panel.FSailorCapacity = 100;
    panel.FAmmoCapacity = 200;
    panel.FSupplies = {0, 250, 80, 40, 30, 0, 0, 0, 5};
    w.role.FMoney = 1000000;
    // Drops the requests that the setup itself sent, so that a later Sent() returns just those of
    // the test.
    w.Sent();
  }
  ~SeaSupply() override {
    // A test may end with its window still open; it is closed here while confirm is alive, as
    // members are destroyed after this body.
    if (vr_SeaSupply) vr_SeaSupply->Close();
    vr_ConfirmForm = nullptr;
  }
  TMarn_SeaSupply& Open(uint8_t mode, const std::string& values) {
    vr_SeaSupply = new TMarn_SeaSupply(mode);
    w.menus.RegisterForm(vr_SeaSupply);
    vr_SeaSupply->LoadValues(values);
    w.noteForm.FNotices.clear();
    return *vr_SeaSupply;
  }
  static void Type(TMarn_SeaSupply& s, int32_t row, const std::string& text) {
    s.FEditors[static_cast<size_t>(row)]->SetText(text);
  }
  std::vector<std::string> Notices() const { return w.Notices(); }

  vdtest::ShipPanelWorld w;
  Tvr_OKCancelForm confirm;
};

TEST_F(SeaSupply, LimitsPerMode) {
  // Mode 1: the panel's capacities; the overload notice shows once per row.
  TMarn_SeaSupply& s = Open(1, PayloadBuilder().Byte(1).Word(100).Byte(2).Word(60).Byte(8).Word(9));
  EXPECT_EQ((std::vector<int32_t>{s.Typed(1), s.Typed(2), s.FLoaded[1], s.FBase[2]}),
            (std::vector<int32_t>{100, 60, 100, 60}));
  Type(s, 1, "450");
  s.CheckAmount(1);
  Type(s, 1, "450");
  s.CheckAmount(1);
  EXPECT_EQ(s.Typed(1), 300);
  // Both entries of 450 are cut to the capacity of 300, yet the whole list is compared, so a
  // second notice for the row would fail.
  EXPECT_EQ(Notices(), std::vector<std::string>{GBK("粮食已超载，上限是300")});
  Type(s, 2, "10");
  s.CheckAmount(2);
  EXPECT_EQ(s.Typed(2), 60) << "never below what was loaded";
  // The shells share the room: 150 + 80 of 200.
  Type(s, 3, "150");
  Type(s, 4, "80");
  // 150 + 80 is 230, 30 over the room of 200. The row being checked gives way: row 4 drops to 200
  // - 150 = 50.
  s.CheckAmount(4);
  EXPECT_EQ(s.Typed(4), 50);
  EXPECT_EQ(Notices().back(), GBK("迅雷弹已超载，弹药室总置入量是200"));
  s.Close();

  // Mode 2: the server's limits; the room is the first shell limit.
  TMarn_SeaSupply& t =
      Open(2, PayloadBuilder().Byte(1).Word(500).Word(10).Byte(3).Word(0).Word(0).Byte(4).Word(90).Word(0));
  EXPECT_EQ(t.FAmmoRoom, 90);
  Type(t, 1, "600");
  t.CheckAmount(1);
  Type(t, 3, "100");
  t.CheckAmount(3);
  EXPECT_EQ((std::vector<int32_t>{t.Typed(1), t.Typed(3)}), (std::vector<int32_t>{500, 90}));
  t.Close();

  // Mode 3: the other ship's room, then the own supplies.
  TMarn_SeaSupply& a = Open(3, PayloadBuilder().Byte(1).Word(200).Word(150).Byte(3).Word(100).Word(0));
  // The other ship can hold 200 and has 150, which leaves 50. Typing 60 is refused and resets the
  // row to 0, while 40 fits and leaves 250 - 40 = 210 of the own food.
  Type(a, 1, "60");
  a.CheckAmount(1);
  EXPECT_EQ(a.Typed(1), 0);
  EXPECT_EQ(Notices().back(), GBK("援助粮食，已超载对方能容纳的最大量"));
  Type(a, 1, "40");
  a.CheckAmount(1);
  EXPECT_EQ(a.FOwnLeft[1], 210);
  // The other ship has room for 100, so here the own stock of 40 is the limit, and the row is cut
  // to it instead of going to 0.
  Type(a, 3, "50");
  a.CheckAmount(3);
  EXPECT_EQ(a.Typed(3), 40) << "more than the own 40 falls back to what the own ship keeps";
  EXPECT_EQ(a.FOwnLeft[3], 0);
  EXPECT_EQ(Notices().back(), GBK("援助雷火弹超过我方物资数量"));
}

TEST_F(SeaSupply, PlusAndMinusSteps) {
  TMarn_SeaSupply& s = Open(1, PayloadBuilder().Byte(1).Word(100).Byte(2).Word(55));
  s.PlusClick(2);
  EXPECT_EQ(s.Typed(2), 100) << "capped by the 100 sailors' room";
  s.MinusClick(2);
  EXPECT_EQ(s.Typed(2), 90);
  Type(s, 2, "60");
  // A step of 10 would give 50, below the loaded 55, so the click takes 1 instead; at 55 itself it
  // takes nothing.
  s.MinusClick(2);
  EXPECT_EQ(s.Typed(2), 59) << "one step near the floor";
  Type(s, 2, "55");
  s.MinusClick(2);
  EXPECT_EQ(s.Typed(2), 55);
  s.PlusClick(3);
  EXPECT_EQ(s.Typed(3), 10);
  Type(s, 3, "1x");
  s.PlusClick(3);
  EXPECT_EQ(s.EditorText(3), "0");
  w.Panel().FHullKind = 8;
  s.PlusClick(3);
  EXPECT_EQ(Notices().back(), GBK("爆炸船不能补给弹药"));
  w.Panel().FHullKind = 7;
  s.PlusClick(4);
  EXPECT_EQ(Notices().back(), GBK("幽灵船不能补给弹药"));
  s.PlusClick(1);
  EXPECT_EQ(s.Typed(1), 200) << "food and sailors stay open to the ghost ship";
}

TEST_F(SeaSupply, ConfirmSendsOnlyIncreases) {
  TMarn_SeaSupply& s = Open(4, "");
  EXPECT_EQ((std::vector<int32_t>{s.Typed(1), s.Typed(2), s.Typed(3)}), (std::vector<int32_t>{250, 80, 40}));
  Type(s, 1, "280");
  Type(s, 3, "20");
  s.Confirm();
  // Food rose by 30 (280 - 250) and goes out as row 1 and the word 30, low byte first. Row 3 fell
  // from 40 to 20 and is left out.
  EXPECT_EQ(w.Sent(), std::vector<std::string>{vdtest::Bytes({0x9C, 21, 1, 30, 0})});
  EXPECT_EQ(vr_SeaSupply, nullptr);

  // Mode 2 with nothing at all asks first; mode 3 just closes.
  Open(2, PayloadBuilder().Byte(1).Word(500).Word(0).Byte(2).Word(500).Word(0)).Confirm();
  EXPECT_EQ(confirm.Prompt, GBK("倘若不补给任何物资，船身会动不了，确定不补给吗？"));
  EXPECT_NE(vr_SeaSupply, nullptr);
  // The window stays open until the question is answered; OK closes it and sends no supply
  // request.
  confirm.OkClick();
  EXPECT_EQ(vr_SeaSupply, nullptr);
  EXPECT_TRUE(w.Sent().empty());
  confirm.Prompt.clear();
  Open(3, PayloadBuilder().Byte(1).Word(500).Word(0)).Confirm();
  EXPECT_EQ(vr_SeaSupply, nullptr);
  EXPECT_TRUE(confirm.Prompt.empty());

  // Too few sailors for the hull refuse the sailing.
  Open(1, PayloadBuilder().Byte(1).Word(100).Byte(2).Word(20)).Confirm();
  EXPECT_EQ(Notices().back(), GBK("水手数不足(或水手室不够)，最小需要50"));
  EXPECT_EQ(w.Sent(), std::vector<std::string>{vdtest::Bytes({0x9C, 18, 2})});
}

TEST_F(SeaSupply, NewShipRequirementsInOrder) {
  TMarn_DoNewBoat order(1);
  Tvr_Role& role = w.role;
  struct Case {
    int32_t row;
    uint32_t money;
    const char* notice;
  };
  // Money first, then the materials (named from the item table, empty here).
  const Case cases[] = {
      {1, 49999, "钱不够"},
      {1, 50000, "数量不够"},
      {6, 799999, "钱不够"},
      {6, 800000, "数量不够"},
  };
  // Each price is tried one short and exact: 49999 fails on money, 50000 gets past it and fails on
  // materials. Both skills are set to 99 in each round, so the rounds differ only in row and
  // money.
  for (const Case& c : cases) {
    role.FMoney = c.money;
    role.FWorkSkillsA[9].Level = 99;
    role.FWorkSkillsA[1].Level = 99;
    w.noteForm.FNotices.clear();
    EXPECT_FALSE(order.CheckRequirements(c.row)) << c.row << " " << c.money;
    ASSERT_FALSE(Notices().empty());
    EXPECT_EQ(Notices().back(), platform::Utf8ToGbk(c.notice)) << c.row << " " << c.money;
  }
}

}  // namespace sea_supply_test

// The harbour's ship lists (choices and refusals by mode, the consignment
// price) and the market of consigned ships (rows, naming a bought ship).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/sea/build_ship.h"
#include "features/sea/marn_main_sel_form.h"
#include "features/sea/sel_rebuild_ship.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/ship_panel_world.h"
#include "support/ship_writers.h"
#include "ui/marn_scroll_bar.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "windows/control/command_form.h"
#include "windows/list_window.h"
#include "world/own/role.h"

namespace harbour_lists_test {

using vdtest::Bytes;
using vdtest::PayloadBuilder;

// One ship row of a list: fields by mode (id first unless 1 or 6; state for
// 1 and 6; a 32-bit value for 4, 5 and 7).
std::string ShipRow(uint8_t mode, uint8_t id, uint8_t kind, const std::string& name, int32_t value = 0) {
  // ShipRow(4, 2, 1, "A", 300) gives id 2, kind 1, length 1, the letter A and 300 as 32 bits.
  // Modes 2 and 3 carry nothing after the name, so a value passed for them is dropped.
  PayloadBuilder p;
  if (mode != 1 && mode != 6) p.Byte(id);
  p.Byte(kind).Byte(static_cast<uint8_t>(name.size())).Raw(name);
  if (mode == 1 || mode == 6) p.Byte(static_cast<uint8_t>(value));
  if (mode == 4 || mode == 5 || mode == 7) p.Int(value);
  return p;
}

// Unlike in ShipRow, the price stands ahead of the name: MarketRow(4, 2, 5000, "Ark") is ship 4 of
// kind 2 at 5000, then the length 3 and the name.
std::string MarketRow(uint8_t id, uint8_t kind, int32_t price, const std::string& name) {
  return PayloadBuilder().Byte(id).Byte(kind).Int(price).Byte(static_cast<uint8_t>(name.size())).Raw(name);
}

// List and Market put their form into a global, and a test reads that global again after a choice
// to learn whether the form is still open.
class HarbourLists : public ::testing::Test {
 protected:
  HarbourLists() {
    vr_ConfirmForm = &w.confirm;
    w.role.FMoney = 50000;
  }
  // This body runs before the member w is destroyed, so the forms still find the menu handler they
  // were registered with.
  ~HarbourLists() override {
    if (vr_SelReBuildShip) vr_SelReBuildShip->Close();
    if (vr_MainSelForm) vr_MainSelForm->Close();
  }
  // Drops the requests and notices that opening caused, so a test sees those of its own choice.
  // The returned reference dies with the form; after a choice, go through the global.
  TMarn_SelReBuildShip& List(uint8_t mode, const std::string& rows) {
    vr_SelReBuildShip = new TMarn_SelReBuildShip();
    w.menus.RegisterForm(vr_SelReBuildShip);
    vr_SelReBuildShip->ShowShips(mode, rows);
    w.Sent();
    w.noteForm.FNotices.clear();
    return *vr_SelReBuildShip;
  }
  // Requests sent on opening are kept here, so a test that compares requests calls w.Sent() first.
  TMarn_MainSelForm& Market(const std::string& rows) {
    vr_MainSelForm = new TMarn_MainSelForm(3, 1);
    w.menus.RegisterForm(vr_MainSelForm);
    vr_MainSelForm->ShowMenu(rows);
    return *vr_MainSelForm;
  }
  // An empty string stands for no notice, which is how a case with notice "" checks for silence.
  std::string LastNotice() const { return w.Notices().empty() ? std::string() : w.Notices().back(); }

  vdtest::ShipPanelWorld w;
};

// Each case offers one ship, id 9, and picks row 1; ChooseShip counts from 1. Modes 1 and 6 have
// no id in their rows and send the row number 1, while modes 2, 3 and 5 send the id 9.
TEST_F(HarbourLists, ChoicesAndRefusalsByMode) {
  struct Case {
    const char* what;
    uint8_t mode, kind;
    int32_t value;  // state, value or fee
    uint32_t money;
    std::vector<std::string> sent;
    std::string notice;
    bool stays;
  };
  // Money is tried on both sides of the limit: 9999 and 10000 for a rebuild, 699 and 700 for a
  // repair at 700. A refusal may keep or close the list: a ghost ship leaves the rebuild list open
  // but closes the repair list.
  const std::vector<Case> cases = {
      {"rebuild a ghost ship", 1, 7, 0, 50000, {}, GBK("幽灵船不能改造"), true},
      {"rebuild a ship needing repair", 1, 3, 1, 50000, {}, GBK("待修复，修理好才能改造"), true},
      {"rebuild short of money", 1, 3, 0, 9999, {}, GBK("改造费要一万元，身上钱不够"), false},
      {"rebuild", 1, 3, 0, 10000, {Bytes({0x9C, 10, 1})}, "", false},
      {"sail", 2, 4, 0, 0, {Bytes({0x9C, 12, 9})}, "", false},
      {"supply", 3, 4, 0, 0, {Bytes({0x9C, 25, 9})}, "", false},
      {"repair a ghost ship", 5, 7, 100, 50000, {}, GBK("幽灵船不能修复"), false},
      {"repair short of money", 5, 2, 700, 699, {}, GBK("修理费要") + "700", false},
      {"repair", 5, 2, 700, 700, {Bytes({0x9C, 45, 9})}, "", false},
      {"shells for a ghost ship", 6, 7, 0, 0, {}, GBK("幽灵船不能补给弹药"), false},
      {"shells for an explosive ship", 6, 8, 0, 0, {}, GBK("爆炸船不能补给弹药"), false},
      {"shells", 6, 5, 0, 0, {Bytes({0x9C, 53, 1})}, "", false},
      {"consign a large ship", 7, 4, 100, 0, {}, GBK("此等级的船不能寄卖"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w.role.FMoney = c.money;
    w.command.FPendingValue = 0;
    TMarn_SelReBuildShip& list = List(c.mode, ShipRow(c.mode, 9, c.kind, "Ark", c.value));
    list.ChooseShip(1);
    EXPECT_EQ(w.Sent(), c.sent);
    EXPECT_EQ(LastNotice(), c.notice);
    EXPECT_EQ(vr_SelReBuildShip != nullptr, c.stays);
    if (c.mode == 2) {
      EXPECT_EQ(w.command.FPendingValue, 4) << "the hull kind waits for the supply window";
    }
    // Without this the next call of List would overwrite the global and lose a form that stayed
    // open.
    if (vr_SelReBuildShip) vr_SelReBuildShip->Close();
  }
  EXPECT_NE(vr_BuildShip, nullptr) << "a rebuild opens the shipyard";
}

// Reading stops at kind 9 of ship B, so ship C is lost too although its kind 2 is known.
TEST_F(HarbourLists, RowsEndAtAnUnknownHullKindAndSellingAsksFirst) {
  TMarn_SelReBuildShip& list =
      List(4, ShipRow(4, 2, 1, "A", 300) + ShipRow(4, 3, 9, "B", 1) + ShipRow(4, 4, 2, "C", 1));
  ASSERT_EQ(list.FRows.size(), 1u);
  EXPECT_EQ(list.FTitle, GBK("请选择要變賣的船只"));
  // The 300 in the question is the value sent with the row. Cancelling makes the list modal again,
  // so the row can be chosen a second time; OK then sends the ship's id 2.
  list.ChooseShip(1);
  EXPECT_EQ(w.confirm.Prompt, GBK("你的船价值:300 两，确定要卖吗？"));
  w.confirm.CancelClick();
  EXPECT_TRUE(w.Sent().empty());
  EXPECT_EQ(w.menus.FModalForm, vr_SelReBuildShip);
  list.ChooseShip(1);
  w.confirm.OkClick();
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x9C, 28, 2})});
  EXPECT_EQ(vr_SelReBuildShip, nullptr);
}

TEST_F(HarbourLists, ConsignmentPriceUpToTwelveMillion) {
  w.choice.FValues = {156};
  List(7, ShipRow(7, 5, 3, "Ark", 0) + ShipRow(7, 6, 3, "Bo", 0));
  EXPECT_TRUE(w.choice.FValues.empty()) << "the selling mark is used up";
  struct Case {
    std::string typed;
    std::vector<std::string> sent;
    std::string notice;
  };
  // The refused price comes first because the accepted one closes the list. The request names the
  // ship by its row 2, not by its id 6.
  const std::vector<Case> cases = {
      {"12000001", {}, GBK("金额不正确")},
      {"12000000", {Bytes({0x9C, 65, 2}) + Tvr_MsgSender::PackDWord(12000000)}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ASSERT_NE(vr_SelReBuildShip, nullptr);
    w.noteForm.FNotices.clear();
    vr_SelReBuildShip->ChooseShip(2);
    // HullKindNames counts from 0 and hull kinds from 1, so kind 3 is entry 2.
    EXPECT_EQ(w.prompt.Prompt, GBK("请输入要卖") + HullKindNames()[2] + "_Bo" + GBK("」号的价钱"));
    // Eight digits are enough for 12000000. The limit goes back to 16 on either answer, refused or
    // accepted.
    EXPECT_EQ(w.prompt.Edit->MaxLength, 8);
    w.prompt.Confirm(c.typed);
    EXPECT_EQ(w.prompt.Edit->MaxLength, 16);
    EXPECT_EQ(w.Sent(), c.sent);
    EXPECT_EQ(LastNotice(), c.notice);
    if (!c.notice.empty()) {
      EXPECT_EQ(w.menus.FModalForm, vr_SelReBuildShip);
    }
  }
  EXPECT_EQ(vr_SelReBuildShip, nullptr);
}

// The server replaces the consignment list (186/47) by a sailing list
// (186/15) while the price prompt is open: the answer gives the shared prompt
// its usual length back, sends no consignment for a row of the new list and
// leaves the new list open.
TEST_F(HarbourLists, APriceAnswerAfterTheListWasReplacedOnlyRestoresThePrompt) {
  w.choice.FValues = {156};
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(47).Raw(ShipRow(7, 5, 3, "Ark") + ShipRow(7, 6, 3, "Bo"))));
  ASSERT_NE(vr_SelReBuildShip, nullptr);
  ASSERT_EQ(vr_SelReBuildShip->FMode, 7);
  vr_SelReBuildShip->ChooseShip(2);
  ASSERT_EQ(w.prompt.Edit->MaxLength, 8);
  // The new list has a second row as well, so an answer still acting on row 2 would find a ship
  // there. The 5000 typed below is within the price limit, so the amount is not what holds the
  // request back.
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(15).Raw(ShipRow(2, 8, 2, "Cy") + ShipRow(2, 9, 2, "Di"))));
  ASSERT_NE(vr_SelReBuildShip, nullptr);
  ASSERT_EQ(vr_SelReBuildShip->FMode, 2);
  w.Sent();
  w.prompt.Confirm("5000");
  EXPECT_EQ(w.prompt.Edit->MaxLength, 16);
  EXPECT_TRUE(w.Sent().empty()) << "no consignment for the sailing list's row";
  ASSERT_NE(vr_SelReBuildShip, nullptr) << "the sailing list stays";
  EXPECT_EQ(vr_SelReBuildShip->FMode, 2);
}

TEST_F(HarbourLists, MarketRowsComeAndGo) {
  TMarn_MainSelForm& market = Market(MarketRow(4, 2, 5000, "Ark") + MarketRow(7, 9, 1, "X"));
  ASSERT_EQ(market.FRows.size(), 1u);
  // The name is filled to 16 bytes, 3 + 13 for Ark; the price and the blanks before it take ten, 6
  // + 4.
  EXPECT_EQ(market.FRows[0], "Ark" + std::string(13, ' ') + "  " + HullKindNames()[1] + std::string(6, ' ') +
                                 std::string(6, ' ') + "5000");
  const std::vector<std::string> rows = market.FRows;
  market.AddShipRow(MarketRow(8, 1, 10, "Bo"));
  EXPECT_EQ(market.FScrollBar->ItemCount, 2);
  // The ship is named by its id as one raw byte, here 8; 0x63 below is 99, which no row has.
  market.RemoveShipRow(std::string(1, '\x08'));
  EXPECT_EQ(market.FRows, rows);
  EXPECT_EQ(market.FScrollBar->ItemCount, 1);
  market.RemoveShipRow(std::string(1, '\x63'));
  EXPECT_EQ(market.FRows, rows) << "an unknown ship removes nothing";
}

// The detail list of a ship on the market (186/104, then 186/107) names each
// part from the market's own part table; a part id that the table holds
// twice takes the name of its first record.
TEST_F(HarbourLists, MarketDetailNamesAPartByItsFirstRecord) {
  const auto part = [](uint8_t id, const std::string& name) {
    vdtest::ShipItemFields f;
    f.id = id;
    f.name = name;
    return vdtest::ShipItemBytes(f);
  };
  w.dir.WriteFile("dat\\ShipItem.dat", vdtest::ShipItemFile({part(10, "Mast"), part(21, "Gun"), part(10, "Later")}));
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(104).Raw(MarketRow(4, 2, 5000, "Ark"))));
  ASSERT_NE(vr_MainSelForm, nullptr);
  // The braces make a string of six bytes, three for each part: 0, 10, 9 is part 10 with
  // durability 9.
  ASSERT_TRUE(
      w.Send(186, PayloadBuilder().Byte(107).Byte(2).ShortText("Ark").Raw(std::string{0, 10, 9, 0, 21, 7}).Bytes()));
  const auto row = [](const std::string& name, int durability) {
    return name + std::string(25 - name.size(), ' ') + std::string(3, ' ') + std::to_string(durability);
  };
  EXPECT_EQ(w.choice.FLines, (std::vector<std::string>{row("Mast", 9), row("Gun", 7)}));
}

TEST_F(HarbourLists, BoughtShipNameIsCutOnACharacterBoundary) {
  TMarn_MainSelForm& market = Market(MarketRow(4, 2, 5000, "Ark"));
  w.Sent();
  // The market counts its rows from 0, unlike the ship list; the request carries the ship's id 4.
  market.ChooseShip(0);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x9C, 68, 4})});
  ASSERT_TRUE(market.ChosenShipStillOnOffer());
  w.choice.ShowChoice(1);
  // Fifteen letters and a double-byte character: the character does not fit in 16 bytes.
  const std::string longName = "abcdefghijklmno" + GBK("船");
  struct Case {
    std::string typed;
    std::vector<std::string> sent;
    std::string notice;
  };
  // Blanks alone are passed over silently, while a blank inside a name is refused. The request
  // holds the id 4, the old name behind its length 3, and the new name without a length.
  const std::vector<Case> cases = {
      {"   ", {}, ""},
      {"a b", {}, GBK("请输入适当的文字")},
      {longName, {Bytes({0x9C, 67, 4, 3}) + "Ark" + "abcdefghijklmno"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    w.noteForm.FNotices.clear();
    market.NameBoughtShip(true, c.typed);
    EXPECT_EQ(w.Sent(), c.sent);
    EXPECT_EQ(LastNotice(), c.notice);
  }
  EXPECT_FALSE(w.choice.FShown);
  EXPECT_EQ(w.menus.FModalForm, &market);

  // The row sold meanwhile: the confirmation reports it.
  market.RemoveShipRow(std::string(1, '\x04'));
  EXPECT_FALSE(market.ChosenShipStillOnOffer());
}

TEST_F(HarbourLists, ConsignEntryOpensTheShipTradeList) {
  vr_MainSelForm = new TMarn_MainSelForm(2, 5);
  w.menus.RegisterForm(vr_MainSelForm);
  vr_MainSelForm->ShowMenu();
  // Entry 4 is the last of five rows, counted from 0.
  vr_MainSelForm->ChooseEntry(4);
  EXPECT_EQ(vr_MainSelForm, nullptr);
  EXPECT_TRUE(w.choice.FShown);
  EXPECT_EQ(w.choice.FLines, (std::vector<std::string>{GBK("卖    船"), GBK("买    船")}));
}

}  // namespace harbour_lists_test

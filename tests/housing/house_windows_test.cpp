// The house windows over the real housing state: the housing menu's lines,
// the house tax, the confirmation and input dialogs, the rent and sale offer
// and the attributes window with its furniture cells.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle/engine/qm_fight.h"
#include "data/house_kind_table.h"
#include "features/housing/home_att_form.h"
#include "features/housing/home_handle.h"
#include "features/housing/sivo_kdraw.h"
#include "features/housing/tolv_in_put_form.h"
#include "features/housing/tolv_ok_cancel_form.h"
#include "features/housing/tolv_pick_up_form.h"
#include "features/housing/tolv_regrater_form.h"
#include "features/housing/tolv_trade_ans_form.h"
#include "platform/code_page.h"
#include "support/house_world.h"
#include "support/payload_builder.h"
#include "support/ui_driver.h"
#include "support/ui_recording_canvas.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "windows/control/command_form.h"
#include "world/scene/scene_ctrl.h"

namespace house_windows_test {

using vdtest::Bytes;

constexpr int32_t kOwnId = 9001;
constexpr int32_t kOtherId = 9002;

// State for the house windows. The helpers that open a dialog write its mode into the housing
// state first, since the mode decides what a click or OK does. Forms are held by global pointers
// and are gone once closed, so after an action a test looks at the pointer, not at a form it kept
// from before.
class HouseWindows : public ::testing::Test {
 protected:
  HouseWindows() {
    w.scene.FMapId = 23001;
    Tvr_Man& own = w.PlaceOwn(500, 100, 100);
    own.FPlayer = &w.AddPlayer(kOwnId, "Me");
    w.AddPlayer(kOtherId, "Bob");
    w.role.FMoney = 1000000;
    w.Requests();
  }
  // Opens the housing menu in Mode and clicks 2 pixels into the line whose
  // hit rectangle starts Top pixels below the menu's corner.
  void ClickMenu(uint8_t Mode, int32_t Top) {
    w.home.FMenuMode = Mode;
    Ttolv_PickUpForm* menu = new Ttolv_PickUpForm();
    vr_PickUpForm = menu;
    menu->ShowModal();
    // The action may delete the menu during this call, so menu is not touched afterwards. A Top of
    // 45 clicks at y = 247.
    menu->LeftButtonDown(0, 300 + 20, 200 + Top + 2);
  }
  void OpenInput(uint8_t Mode) {
    w.home.FInputMode = Mode;
    vr_TolvInPutForm = new Ttolv_InPutForm();
    vr_TolvInPutForm->ShowModal();
  }
  void Type(const std::string& Text) {
    ASSERT_NE(vr_TolvInPutForm, nullptr);
    vr_TolvInPutForm->FEdit->SetText(Text);
  }
  void OpenConfirm(uint8_t Mode) {
    w.home.FConfirmMode = Mode;
    vr_TolvOkCancelForm = new Ttolv_OkCancelForm();
    vr_TolvOkCancelForm->ShowModal();
  }
  // The one request sent (none for an empty Request) and the notice told
  // (none for an empty Notice) since the notice count Before.
  void ExpectOutcome(const std::string& Request, const char* Notice, size_t Before) {
    // Reading the requests empties the log, so the next row starts from none. Notices pile up
    // instead, which is why the caller counts them before acting.
    EXPECT_EQ(w.Requests(), Request.empty() ? std::vector<std::string>{} : std::vector<std::string>{Request});
    if (*Notice)
      EXPECT_EQ(LastNotice(), platform::Utf8ToGbk(Notice));
    else
      EXPECT_EQ(w.Notices().size(), Before);
  }
  std::string LastNotice() const {
    const auto n = w.Notices();
    return n.empty() ? std::string() : n.back();
  }
  vdtest::HouseWorld w;
};

// Low byte first: 21003 is 0x520B and becomes the bytes 11 and 82.
std::string Word(uint16_t v) {
  return Bytes({uint8_t(v & 0xFF), uint8_t(v >> 8)});
}
std::string DWord(int32_t v) {
  // Made unsigned before shifting, so a negative value keeps its bit pattern; 800 (0x320) becomes
  // 32, 3, 0, 0.
  const auto u = static_cast<uint32_t>(v);
  return Bytes({uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)});
}

TEST_F(HouseWindows, MenuLinesRunTheirActions) {
  struct Row {
    uint8_t mode;
    int32_t top;  // the line's hit top from the menu's corner
    uint16_t map;
    uint16_t org;
    std::string request;
    const char* notice;
    int inputMode;  // the input dialog opened in this mode; -1 none
  };
  // The first line of mode 0 needs an organisation and is refused on map 23002. Lines stand 25
  // pixels apart in modes 0, 1 and 5 and 23 in modes 2 and 3. Lines that need a text open an input
  // dialog and send nothing yet. The furniture requests carry slot 7, the plot tax area 21003 and
  // plot 4.
  const std::vector<Row> rows = {
      {0, 45, 23001, 5, Bytes({158, 8, 1}), "", -1},
      {0, 45, 23001, 0, "", "你并无任何组织 无法使用此指令", -1},
      {0, 45, 23002, 5, "", "2楼无法授权给组织", -1},
      {0, 70, 23001, 0, "", "", 2},
      {0, 95, 23001, 0, Bytes({158, 7}), "", -1},
      {1, 42, 23001, 0, Bytes({158, 8, 2}), "", -1},
      {1, 67, 23001, 0, "", "", 2},
      {1, 92, 23001, 0, Bytes({158, 6}), "", -1},
      {1, 117, 23001, 0, Bytes({158, 7}), "", -1},
      {2, 45, 23001, 0, "", "", 4},
      {2, 45 + 23 * 6, 23001, 0, Bytes({158, 9, 0}), "", -1},
      {3, 45, 23001, 0, "", "", 2},
      {3, 45 + 23 * 2, 23001, 0, Bytes({157, 9, 7, 1}), "", -1},
      {3, 45 + 23 * 3, 23001, 0, Bytes({157, 9, 7, 2}), "", -1},
      {3, 45 + 23 * 4, 23001, 0, Bytes({157, 13, 7}), "", -1},
      {3, 45 + 23 * 5, 23001, 0, Bytes({157, 10, 7}), "", -1},
      {5, 42 + 25 * 2, 23001, 0, Bytes({158, 30}) + Word(21003) + Bytes({4}), "", -1},
      {5, 42 + 25 * 3, 23001, 0, "", "", 7},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.mode) + "/" + std::to_string(r.top) + "/" + std::to_string(r.map));
    w.scene.FMapId = r.map;
    w.role.SetMyOrgId(r.org);
    // The menu is not told what was clicked; it takes furniture slot, area and plot from the
    // housing state, so they are set before it opens.
    w.home.FFurnitureSlot = 7;
    w.home.FClickArea = 21003;
    w.home.FClickPlot = 4;
    const size_t notices = w.Notices().size();
    ClickMenu(r.mode, r.top);
    EXPECT_EQ(vr_PickUpForm, nullptr) << "the menu closes after its action";
    ExpectOutcome(r.request, r.notice, notices);
    EXPECT_EQ(vr_TolvInPutForm != nullptr, r.inputMode >= 0);
    if (vr_TolvInPutForm) {
      EXPECT_EQ(w.home.FInputMode, r.inputMode);
    }
    delete vr_TolvInPutForm;
    vr_TolvInPutForm = nullptr;
  }
  // For names typed from the furniture menu this value chooses between the requests 157 11 and 157
  // 12, as InputModes shows.
  EXPECT_EQ(w.home.FPermitMode, 1);
}

TEST_F(HouseWindows, MenuMissesAndTheEmptyPlotTaxWithoutMoney) {
  // A click on no line of the signboard list leaves the menu open.
  ClickMenu(2, 20);
  EXPECT_NE(vr_PickUpForm, nullptr);
  EXPECT_TRUE(w.Requests().empty());
  delete vr_PickUpForm;
  vr_PickUpForm = nullptr;
  // The furniture list closes on a miss as well.
  ClickMenu(3, 20);
  EXPECT_EQ(vr_PickUpForm, nullptr);
  // A plot tax of 3125 with less money.
  w.role.FMoney = 3124;
  w.home.FClickArea = 21003;
  w.home.FClickPlot = 4;
  ClickMenu(5, 42 + 25 * 2);
  EXPECT_EQ(LastNotice(), GBK("你的金钱不足, 缴税失败"));
  EXPECT_TRUE(w.Requests().empty());
  // Closing clears the tax-item flag of the command panel.
  Tvr_CommandForm panel;
  // panel is a local object, so the global pointer is cleared again before the test ends.
  vr_CommandForm = &panel;
  panel.FHouseTaxItem = 1;
  ClickMenu(0, 95);
  EXPECT_EQ(panel.FHouseTaxItem, 0);
  vr_CommandForm = nullptr;
}

TEST_F(HouseWindows, HouseTaxWithAndWithoutTheTaxItem) {
  // Own house: type 1 on plot 4 of area 21003 (first floor 23307).
  w.home.FOwnPlots[0].AreaMap = 21003;
  w.home.FOwnPlots[0].PlotNo = 4;
  w.home.FOwnPlots[0].HouseType = 1;
  w.home.FOwnPlots[0].HouseMaps = {23307, 23308};
  const int64_t tax = HouseKindTable()[0].Tax;
  // A row below uses 12 * tax - 1 as money and casts it to uint32_t. With a tax of 0 that would
  // wrap to a huge sum instead of being one too few.
  ASSERT_GT(tax, 0);
  const std::string request = Bytes({158, 15}) + Word(40840) + Word(23307) + Bytes({3});
  struct Row {
    bool taxItem;
    uint16_t deedMap;  // value of the deed in the bag, 0 none
    int64_t money;
    bool sent;
    const char* notice;
  };
  // With the tax item the price is twelve times the tax, and exactly that sum is enough. Without
  // it the money must be greater than the tax, so tax is refused and tax + 1 passes. In the rows
  // with the item, the deed's value must be one of the house's maps: 23308 is one, 23309 is not,
  // and no deed at all is refused alike.
  const Row rows[] = {
      {true, 23308, 12 * tax, true, ""},
      {true, 23308, 12 * tax - 1, false, "你的金钱不足, 缴税失败"},
      {true, 23309, 12 * tax, false, "房贷尚未缴完前 不用缴税"},
      {true, 0, 12 * tax, false, "房贷尚未缴完前 不用缴税"},
      {false, 23308, tax + 1, true, ""},
      {false, 23308, tax, false, "你的金钱不足, 缴税失败"},
  };
  Tvr_CommandForm panel;
  vr_CommandForm = &panel;
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.taxItem) + "/" + std::to_string(r.deedMap) + "/" + std::to_string(r.money));
    auto& bag = w.role.FBags[2].Entries;
    bag = {};
    bag[3].ItemId = 63063;
    if (r.deedMap) {
      bag[5].ItemId = 40840;
      bag[5].Value = r.deedMap;
    }
    w.role.FMoney = static_cast<uint32_t>(r.money);
    panel.FHouseTaxItem = r.taxItem ? 1 : 0;
    const size_t notices = w.Notices().size();
    w.home.FMenuMode = 4;
    vr_PickUpForm = new Ttolv_PickUpForm();
    // The form is made here without ClickMenu and its list, so the number of houses is set by
    // hand; the click at y = 247 then falls on the first line.
    vr_PickUpForm->FListedCount = 1;
    vr_PickUpForm->LeftButtonDown(0, 320, 200 + 47);
    EXPECT_EQ(vr_PickUpForm, nullptr);
    const auto sent = w.Requests();
    ASSERT_FALSE(r.sent && sent.empty());
    EXPECT_EQ(!sent.empty() && sent.back() == request, r.sent);
    // Paying with the item uses it (its own request before the tax's).
    EXPECT_EQ(sent.size(), r.sent && r.taxItem ? 2u : r.sent ? 1u : 0u);
    if (*r.notice)
      EXPECT_EQ(LastNotice(), platform::Utf8ToGbk(r.notice));
    else
      EXPECT_EQ(w.Notices().size(), notices);
  }
  vr_CommandForm = nullptr;
}

TEST_F(HouseWindows, ConfirmationModes) {
  w.home.FClickIndex = 1;  // plot 1 of area 21000, land price 1000000
  w.home.FClickArea = 21000;
  w.home.FClickPlot = 1;
  w.home.FLoanInstalment = 500000;
  w.home.FStallSlot = 3;
  w.home.FGoodsRowNo = 12;
  w.UseItems({{40001, 1}});
  struct Row {
    uint8_t mode;
    int ownPlots;
    uint32_t money;
    int32_t strength;  // the carrying limit is 5 x strength
    std::string request;
    const char* notice;
    bool staysOpen;
  };
  // Money equal to the land price or the instalment is enough; one less is refused. Three plots
  // are the most, even with 5000000 in hand. A refused purchase closes the dialog, while a refused
  // instalment or a lack of room leaves it open. Strength 200 gives a carrying limit of 1000,
  // strength 0 gives none.
  const std::vector<Row> rows = {
      {0, 3, 5000000, 0, "", "你所拥有的空地数量已满(最多3栋) 无法再购买任何空地", false},
      {0, 2, 1000000, 0, Bytes({158, 1}) + Word(21000) + Bytes({1}), "", false},
      {0, 2, 999999, 0, "", "你的金钱不足, 购买失败", false},
      {2, 0, 500000, 0, Bytes({158, 13}), "", false},
      {2, 0, 499999, 0, "", "你的金钱不足, 缴贷失败", true},
      {3, 0, 0, 0, Bytes({158, 19, 3}), "", false},
      {4, 0, 0, 0, Bytes({158, 18, 3}), "", false},
      {5, 0, 0, 200, Bytes({158, 22, 12}), "", false},
      {5, 0, 0, 0, "", "空间或负重不足", true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.mode) + "/" + std::to_string(r.money));
    // A slot counts as owned when its PlotNo is not 0, so the first ownPlots slots get 1, 2, 3 and
    // the rest are emptied from the row before.
    for (size_t i = 0; i < Ttolv_homeHandle::kOwnPlotSlots; ++i)
      w.home.FOwnPlots[i].PlotNo = static_cast<uint8_t>(static_cast<int>(i) < r.ownPlots ? i + 1 : 0);
    w.role.FMoney = r.money;
    w.role.FStrength = r.strength;
    w.role.FConstitution = 0;
    w.home.FGoodsItemId = 40001;
    OpenConfirm(r.mode);
    const size_t notices = w.Notices().size();
    vr_TolvOkCancelForm->OkClick();
    ExpectOutcome(r.request, r.notice, notices);
    EXPECT_EQ(vr_TolvOkCancelForm != nullptr, r.staysOpen);
    delete vr_TolvOkCancelForm;
    vr_TolvOkCancelForm = nullptr;
  }
}

// With the purchase stall open, OK in mode 3 sends the sale first, then the stall's closing
// request, and takes the stall down. ConfirmationModes runs the same mode without a stall and gets
// the sale alone.
TEST_F(HouseWindows, SellingToAPurchaseRowClosesTheStall) {
  w.home.FStallSlot = 2;
  w.home.FCellHost = 2;
  vr_RegraterForm = new Ttolv_RegraterForm();
  OpenConfirm(3);
  vr_TolvOkCancelForm->OkClick();
  EXPECT_EQ(w.Requests(), (std::vector<std::string>{Bytes({158, 19, 2}), Bytes({158, 29})}));
  EXPECT_EQ(vr_RegraterForm, nullptr);
  EXPECT_EQ(w.home.FCellHost, 1);
}

TEST_F(HouseWindows, InputModes) {
  // None of these values is typed: the dialog adds them to its requests from the housing state, so
  // a wrong field would show up in the bytes below.
  w.home.FClickArea = 21003;
  w.home.FClickPlot = 4;
  w.home.FFurnitureSlot = 9;
  w.home.FBuyerId = kOtherId;
  w.home.FRentTenantId = kOtherId;
  w.home.FGoodsItemId = 40001;
  w.home.FGoodsValue = 2;
  w.home.FGoodsByte = 3;
  w.home.FStallRowCount = 4;
  struct Row {
    uint8_t mode;
    uint8_t menuMode;
    uint8_t permit;
    uint32_t kind;
    std::string text;
    std::string request;
    const char* notice;
    bool staysOpen;
  };
  // Mode 2 sends a name according to the menu it came from: 158 4 from menu 0, 158 5 from menu 1,
  // nothing from menu 4. From menu 3 the permit mode picks the request, and the text is split at
  // commas into names with a length byte, so "a,b" becomes 1 a 1 b; a lone comma yields no name.
  // Modes 3 and 8 pass over a bad number in silence, modes 5 and 6 tell it. New goods are numbered
  // 4 + 1 = 5.
  const std::vector<Row> rows = {
      {3, 0, 0, 0, "800", Bytes({158, 11}) + DWord(kOtherId) + DWord(800), "", false},
      {3, 0, 0, 0, "8x", "", "", true},
      {8, 0, 0, 0, "5000", Bytes({158, 26}) + Word(21003) + Bytes({4}) + DWord(kOtherId) + DWord(5000), "", false},
      {8, 0, 0, 0, "99999999999", "", "", true},
      {2, 0, 0, 0, "Bob", Bytes({158, 4}) + "Bob", "", false},
      {2, 1, 0, 0, "Bob", Bytes({158, 5}) + "Bob", "", false},
      {2, 3, 1, 0, "a,b", Bytes({157, 11, 9, 1, 'a', 1, 'b'}), "", false},
      {2, 3, 2, 0, "Bob", Bytes({157, 12, 9, 3}) + "Bob", "", false},
      {2, 3, 1, 0, ",", "", "", true},
      {2, 4, 0, 0, "Bob", "", "", true},
      {6, 0, 0, 7, "500", Bytes({158, 32}) + DWord(500), "", false},
      {6, 0, 0, 22, "500", Bytes({158, 31}) + DWord(500), "", false},
      {6, 0, 0, 7, "", "", "请输入正确数字", true},
      {6, 0, 0, 7, "5a", "", "请输入正确数字", true},
      {5, 0, 0, 0, "6000000", Bytes({158, 21, 5}) + Word(40001) + Word(2) + Bytes({3}) + DWord(6000000), "", false},
      {5, 0, 0, 0, "6000001", "", "贩卖摊单一物品最多卖6百万", false},
      {5, 0, 0, 0, "", "", "请输入正确数字", true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.mode) + "/" + std::to_string(r.menuMode) + "/" + r.text);
    w.home.FMenuMode = r.menuMode;
    w.home.FPermitMode = r.permit;
    w.home.FFurnitureKind = r.kind;
    OpenInput(r.mode);
    Type(r.text);
    const size_t notices = w.Notices().size();
    vr_TolvInPutForm->OkClick();
    ExpectOutcome(r.request, r.notice, notices);
    EXPECT_EQ(vr_TolvInPutForm != nullptr, r.staysOpen);
    delete vr_TolvInPutForm;
    vr_TolvInPutForm = nullptr;
  }
  // A full selling stall takes no more goods.
  w.home.FStallRowCount = 30;
  OpenInput(5);
  Type("10");
  vr_TolvInPutForm->OkClick();
  EXPECT_EQ(LastNotice(), GBK("贩卖摊已经超重 无法再放置东西"));
  EXPECT_NE(vr_TolvInPutForm, nullptr);
  EXPECT_TRUE(w.Requests().empty());
}

TEST_F(HouseWindows, NamesAskedInTwoSteps) {
  // Renting: an unknown tenant is refused; a known one leads to the rent.
  OpenInput(0);
  Type("Nobody");
  vr_TolvInPutForm->OkClick();
  EXPECT_EQ(vr_TolvInPutForm, nullptr);
  EXPECT_EQ(LastNotice(), GBK("查无此人或此人不在线上"));
  OpenInput(0);
  Type("Bob");
  vr_TolvInPutForm->OkClick();
  ASSERT_NE(vr_TolvInPutForm, nullptr) << "a new dialog asks for the rent";
  // OK on the first dialog removes it and puts a second one on the same pointer, in mode 3 for a
  // rent and mode 8 for a sale. The id found for the name waits in the housing state until the
  // amount is entered.
  EXPECT_EQ(w.home.FInputMode, 3);
  EXPECT_EQ(w.home.FRentTenantId, kOtherId);
  delete vr_TolvInPutForm;
  vr_TolvInPutForm = nullptr;
  // Selling a plot to oneself is refused before the price is asked.
  OpenInput(7);
  Type("Me");
  vr_TolvInPutForm->OkClick();
  EXPECT_EQ(vr_TolvInPutForm, nullptr);
  EXPECT_EQ(LastNotice(), GBK("输入错误 不能卖地给自己"));
  OpenInput(7);
  Type("Bob");
  vr_TolvInPutForm->OkClick();
  ASSERT_NE(vr_TolvInPutForm, nullptr);
  EXPECT_EQ(w.home.FInputMode, 8);
  EXPECT_EQ(w.home.FBuyerId, kOtherId);
  EXPECT_TRUE(w.Requests().empty());
}

TEST_F(HouseWindows, SignboardText) {
  vr_HomeAttForm = new Ttolv_homeAttForm();
  // The choice 2 goes out as 3 in the requests below, one higher.
  vr_HomeAttForm->FSignChoice = 2;
  struct Row {
    std::string text;
    bool ok;  // OK, else Cancel
    std::vector<std::string> requests;
    bool staysOpen;
  };
  // Sixteen bytes are eight double-byte characters, the limit the notice names; the length is
  // counted in bytes.
  const std::string sixteen(16, 'x');
  // Cancel with text in the box sends nothing, but with an empty box it sends the bare sign, as OK
  // does. OK also closes the dialog, and that closing must not send the sign a second time.
  const std::vector<Row> rows = {
      {sixteen, true, {Bytes({158, 9, 3}) + sixteen}, false},
      {sixteen + "x", true, {}, true},
      // An empty box sends the signboard kind alone, once.
      {"", true, {Bytes({158, 9, 3})}, false},
      {"", false, {Bytes({158, 9, 3})}, false},
      {"abc", false, {}, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text + (r.ok ? "/ok" : "/cancel"));
    OpenInput(4);
    Type(r.text);
    if (r.ok)
      vr_TolvInPutForm->OkClick();
    else
      vr_TolvInPutForm->Close();
    EXPECT_EQ(w.Requests(), r.requests);
    EXPECT_EQ(vr_TolvInPutForm != nullptr, r.staysOpen);
    if (r.staysOpen) {
      EXPECT_EQ(LastNotice(), GBK("输入错误 最多8个中文字"));
    }
    delete vr_TolvInPutForm;
    vr_TolvInPutForm = nullptr;
  }
}

TEST_F(HouseWindows, RentOfferAcceptedOrRefused) {
  w.home.FTradeKind = 0;
  Rtolv_EmptySpace plot;
  plot.AreaMap = 21003;
  plot.PlotNo = 5;
  plot.HouseMaps = {23309, 23310};
  // Needed before Open: a rent offer gives the house by one of its maps, and 23310, the second map
  // of this plot, has to lead to area 21003 and plot 5.
  w.home.FAreaPlots = {plot};
  vr_TradeAnsForm = new Ttolv_TradeAnsForm();
  vr_TradeAnsForm->Open(23310, kOtherId, 0, 800);
  EXPECT_EQ(vr_TradeAnsForm->Visible, 1);
  EXPECT_EQ(vr_TradeAnsForm->FAddress, HousePlotRowOf(21003, 5)->Address);
  EXPECT_EQ(vr_TradeAnsForm->FOwnerName, "Bob");
  EXPECT_EQ(w.home.FHouseArea, 21003);
  EXPECT_EQ(w.home.FHousePlot, 5);
  // An unknown owner shows no name, not the last offer's.
  vr_TradeAnsForm->Open(23310, 4242, 0, 800);
  EXPECT_EQ(vr_TradeAnsForm->FOwnerName, "");
  vr_TradeAnsForm->Open(23310, kOtherId, 0, 800);

  // Refusing answers with a last byte of 2 and changes neither money nor tenant. Accepting sends
  // 1, lowers the money and enters the player as tenant at once, without waiting for the server.
  vr_TradeAnsForm->Refuse();
  EXPECT_EQ(vr_TradeAnsForm, nullptr);
  const std::string head = Bytes({158, 12}) + Word(23310) + DWord(kOtherId) + DWord(800);
  EXPECT_EQ(w.Requests(), std::vector<std::string>{head + Bytes({2})});
  EXPECT_EQ(w.role.FMoney, 1000000u);
  EXPECT_EQ(w.home.FAreaPlots[0].TenantId, 0);

  vr_TradeAnsForm = new Ttolv_TradeAnsForm();
  vr_TradeAnsForm->Open(23310, kOtherId, 0, 800);
  vr_TradeAnsForm->Accept();
  EXPECT_EQ(w.Requests(), std::vector<std::string>{head + Bytes({1})});
  EXPECT_EQ(w.role.FMoney, 1000000u - 800u);
  EXPECT_EQ(w.home.FAreaPlots[0].TenantId, kOwnId);

  // The money lowered stops at 0.
  w.role.FMoney = 100;
  vr_TradeAnsForm = new Ttolv_TradeAnsForm();
  vr_TradeAnsForm->Open(23310, kOtherId, 0, 800);
  vr_TradeAnsForm->Accept();
  // The money is unsigned, so a plain 100 - 800 would wrap round to 4294966596.
  EXPECT_EQ(w.role.FMoney, 0u);
}

TEST_F(HouseWindows, SaleOfferAndTheBattle) {
  w.home.FTradeKind = 1;
  vr_TradeAnsForm = new Ttolv_TradeAnsForm();
  // A sale names its plot directly, area 21004 and plot 9, so it needs no entry in FAreaPlots. The
  // rent offer passes a house map first and 0 in the plot's place.
  vr_TradeAnsForm->Open(21004, kOtherId, 9, 5000);
  EXPECT_EQ(vr_TradeAnsForm->FAddress, HousePlotRowOf(21004, 9)->Address);
  vr_TradeAnsForm->Accept();
  EXPECT_EQ(w.Requests(), std::vector<std::string>{Bytes({158, 27}) + Word(21004) + Bytes({9}) + DWord(kOtherId) +
                                                   DWord(5000) + Bytes({1})});
  EXPECT_EQ(w.role.FMoney, 1000000u - 5000u);

  // An open offer goes without an answer when a battle starts.
  Tvr_MenuHandler menus;
  vr_TradeAnsForm = new Ttolv_TradeAnsForm();
  // The handler has to know the form, since Paint must also take it off there: a modal form left
  // behind would keep FModal set after the pointer is null.
  menus.RegisterForm(vr_TradeAnsForm);
  vr_TradeAnsForm->Open(21004, kOtherId, 9, 5000);
  TQM_Fight fight;
  QMFight = &fight;
  vr_TradeAnsForm->Paint(menus);
  QMFight = nullptr;
  EXPECT_EQ(vr_TradeAnsForm, nullptr);
  EXPECT_FALSE(menus.FModal);
  EXPECT_TRUE(w.Requests().empty());
  menus.ProcessQueues();
}

TEST_F(HouseWindows, AttributesWindowFurnitureCells) {
  w.UseInterior(8);
  vr_HomeAttForm = new Ttolv_homeAttForm();
  Ttolv_homeAttForm& att = *vr_HomeAttForm;
  EXPECT_EQ(w.home.FCellHost, 1);
  // No furniture: two rows below the three shown, row down does nothing.
  att.RowDown();
  EXPECT_EQ(att.FRowCount, 2);
  EXPECT_EQ(att.FFirstRow, 0);
  // Five pieces among other items: four rows, one step down.
  auto& bag = w.role.FBags[2].Entries;
  // 40001 is no furniture and is left out when pieces are counted, so index 2 is 49503 and index 4
  // is 49510; index 5 has no piece and gives kind 0.
  const uint16_t ids[] = {49501, 40001, 49502, 49503, 49504, 49510};
  for (size_t i = 0; i < 6; ++i) bag[i].ItemId = ids[i];
  att.RowDown();
  // Four pieces stand in a row, so five take two rows, and two more are added: 4. Three rows are
  // shown, which leaves 4 - 3 = 1 as the highest first row. Without furniture the count is 0 + 2 =
  // 2, less than the three shown, so nothing can move.
  EXPECT_EQ(att.FRowCount, 4);
  EXPECT_EQ(att.FFirstRow, 1);
  EXPECT_EQ(att.FRowThumb->Top, Ttolv_homeAttForm::kRowThumbMax);
  att.RowDown();
  EXPECT_EQ(att.FFirstRow, 1);
  // The page stays 1 of 1.
  att.PageForward();
  att.PageBack();
  EXPECT_EQ(att.FPage, 1);
  // The top-left cell now shows the fifth piece, 49510 (kind 19).
  EXPECT_EQ(Ttolv_FurnitureItemImage::FurnitureKindOf(4), 19u);
  EXPECT_EQ(Ttolv_FurnitureItemImage::FurnitureKindOf(2), 8u);
  EXPECT_EQ(Ttolv_FurnitureItemImage::FurnitureKindOf(5), 0u);
  // Clicking it asks to arrange the house and closes the window.
  w.Requests();
  att.FCells[0]->LeftButtonDown(0, 0, 0);
  EXPECT_EQ(vr_HomeAttForm, nullptr);
  EXPECT_EQ(w.Requests().size(), 1u);
}

TEST_F(HouseWindows, AttributesWindowButtons) {
  vr_HomeAttForm = new Ttolv_homeAttForm();
  vr_HomeAttForm->StallClick(1);
  vr_HomeAttForm->StallClick(2);
  EXPECT_EQ(w.Requests(), (std::vector<std::string>{Bytes({158, 10, 1}), Bytes({158, 10, 2})}));
  vr_HomeAttForm->LoanClick();
  ASSERT_NE(vr_TolvOkCancelForm, nullptr);
  EXPECT_EQ(w.home.FConfirmMode, 2);
  vr_HomeAttForm->MenuClick(2);
  ASSERT_NE(vr_PickUpForm, nullptr);
  EXPECT_EQ(w.home.FMenuMode, 2);
  vr_HomeAttForm->RentClick();
  ASSERT_NE(vr_TolvInPutForm, nullptr);
  EXPECT_EQ(w.home.FInputMode, 0);
  vr_HomeAttForm->SellClick();
  // The sale to the server is asked through the common confirmation and goes out on OK. The exact
  // comparison also shows that the loan, menu and rent buttons sent nothing by themselves.
  w.confirm.OkClick();
  EXPECT_EQ(w.Requests(), std::vector<std::string>{Bytes({158, 3})});
}

// The own-plots answer that nobody asked for (a click on a free plot sends
// the request too) leaves the tax menu made but unshown; the signboard
// button of the attributes window then shows that object, which takes the
// tall background of the signboard menu.
TEST_F(HouseWindows, TheSignboardMenuAfterAnUnaskedOwnPlotsAnswerHasItsOwnLayout) {
  vdtest::UiDriver ui;
  const int32_t tall = ui.canvas().AddPicture("add002", 254, 240);
  const int32_t shortGround = ui.canvas().AddPicture("add003", 254, 200);
  ASSERT_TRUE(w.Send(188, vdtest::OwnPlotsPayload({{21000, 1, 3}})));
  ASSERT_NE(vr_PickUpForm, nullptr);
  ASSERT_EQ(vr_PickUpForm->Picture, shortGround);
  // Kept to show that MenuClick uses this very object again. Its background was chosen for another
  // menu, so the choice has to be made anew when the form is shown.
  Ttolv_PickUpForm* made = vr_PickUpForm;
  vr_HomeAttForm = new Ttolv_homeAttForm();
  OpenHouseForm(vr_HomeAttForm);
  vr_HomeAttForm->MenuClick(2);  // the signboard button's action
  ASSERT_EQ(vr_PickUpForm, made);
  EXPECT_EQ(w.home.FMenuMode, 2);
  EXPECT_EQ(vr_PickUpForm->Visible, 1);
  EXPECT_EQ(vr_PickUpForm->Picture, tall);
  // Its seventh line, below the short background, still sends its sign.
  w.Requests();
  vr_PickUpForm->LeftButtonDown(0, 300 + 20, 200 + 45 + 23 * 6 + 2);
  EXPECT_EQ(w.Requests().size(), 1u);
}

// The input dialog the rent button opens types into its "yes003" box; the
// caret stays the editor's own.
TEST_F(HouseWindows, TheInputDialogsEditorStandsInItsBox) {
  vdtest::RecordingCanvas canvas;
  const int32_t box = canvas.AddPicture("yes003", 160, 32);
  // The window manager while the dialog is shown.
  struct Installed {
    Tvr_MenuHandler menus;
    // The global handler is set for as long as installed lives. The destructor takes the dialog
    // off the handler while both still exist; the fixture is torn down later, when the handler is
    // already gone.
    Installed() { MenuHandler = &menus; }
    ~Installed() {
      if (vr_TolvInPutForm) menus.UnregisterForm(vr_TolvInPutForm);
      MenuHandler = nullptr;
    }
  } installed;
  vr_HomeAttForm = new Ttolv_homeAttForm();
  vr_HomeAttForm->RentClick();
  ASSERT_NE(vr_TolvInPutForm, nullptr);
  Ttolv_InPutForm& f = *vr_TolvInPutForm;
  EXPECT_EQ(installed.menus.FModalForm, &f);
  installed.menus.PaintAll();
  const auto drawn = canvas.PicturesDrawn(box);
  ASSERT_EQ(drawn.size(), 1u);
  // The box starts 10 pixels left of the editor and level with its top. Drawing is recorded in
  // screen positions, so the origin of the editor's parent is added.
  EXPECT_EQ(drawn[0].x, f.FEdit->ParentOrigin().X + f.FEdit->Left - 10);
  EXPECT_EQ(drawn[0].y, f.FEdit->ParentOrigin().Y + f.FEdit->Top);
  EXPECT_NE(f.FEdit->CaretPicture, box);
}

}  // namespace house_windows_test

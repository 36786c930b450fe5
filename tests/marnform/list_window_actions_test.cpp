// The pick actions the list windows bind to the choice window: whisper
// targets, the medicine box, item tooltips of the herb and logistics lists,
// the shipyard, the online marker and the pardon list.
#include "windows/items/list_window_actions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/item_table.h"
#include "platform/code_page.h"
#include "support/list_payloads.h"
#include "support/list_window_world.h"
#include "ui/marn_scroll_bar.h"
#include "windows/list_window.h"
#include "world/own/role.h"

namespace vdtest {
namespace {

using Lines = std::vector<std::string>;
using Requests = std::vector<std::string>;

std::string Blanks(size_t n) {
  return std::string(n, ' ');
}

// The padded herb line of the medicine box.
std::string HerbLine(const std::string& name, const std::string& tail) {
  return name + Blanks(12 - name.size()) + tail;
}

std::string TakeHerbRequest(uint16_t id, uint16_t count) {
  return RequestPattern().Byte(0x98).Byte(153).Word(id).Word(count).Build();
}

class ListActions : public ::testing::Test, public ListWindowWorld {
 protected:
  // The herbs of the box listed (client list 103) and shown.
  void OpenHerbs() {
    Fill(kClientListCode, kMedicineBoxMenu);
    Pick(2);
    ASSERT_TRUE(form->FShown);
  }
};

TEST_F(ListActions, PlayerPicksSetTheWhisperTarget) {
  AddPlayer(100, "cara");
  AddPlayer(300, "dave");
  Fill(144, 0, NamesPayload({"stranger", "cara"}));
  Pick(1);
  EXPECT_EQ(world.controlBar.FTalkTargetId, 0) << "an unknown name does nothing";
  EXPECT_FALSE(form->FShown);
  Fill(144, 0, NamesPayload({"stranger", "cara"}));
  Pick(2);
  EXPECT_EQ(world.controlBar.FTalkTargetId, 100);

  // Member lists whisper to the first 16 bytes of the row, blanks removed,
  // and the row keeps the stripped name.
  Fill(191, 8, RosterPayload({{"dave", "t", 1}}));
  Pick(1);
  EXPECT_EQ(world.controlBar.FTalkTargetId, 300);
  EXPECT_EQ(form->FLines[0], "dave");
}

TEST_F(ListActions, WhisperToMemberRewritesTheLineEvenForAStranger) {
  struct Case {
    std::string line;
    std::string stripped;
  };
  const Case cases[] = {
      {"ghost" + Blanks(11) + "rank", "ghost"},
      {" a b " + Blanks(20), "ab"},
      // Only the first 16 bytes are the name.
      {"abcdefghijklmnopqrst", "abcdefghijklmnop"},
      // A blank-like double-byte code goes as well; other double bytes stay.
      {"\xA1\x40"
       "x\xB0\xA1",
       "x\xB0\xA1"},
  };
  for (const Case& c : cases) {
    form->SetBounds(100, 100, 300, 300);
    form->AddLine(c.line);
    WhisperToMember(*form, 1);
    EXPECT_EQ(form->FLines[0], c.stripped) << c.line;
    EXPECT_EQ(world.controlBar.FTalkTargetId, 0);
  }
}

TEST_F(ListActions, RosterMarksMembersOnLineWhileHovered) {
  AddPlayer(150, "alice", GBK("长老"));
  Fill(191, 8, RosterPayload({{"ghost", "t", 1}, {"alice", "t", 1}}));
  auto marked = [&](int row) -> const RecordingCanvas::Op* {
    const TRect r = form->RowRect(row - 1);
    ui.Hover(r.Left + 1, r.Top + 1);
    for (const auto& op : ui.canvas().ops)
      if (op.text == GBK("上线中")) return &op;
    return nullptr;
  };
  EXPECT_EQ(marked(1), nullptr);
  const RecordingCanvas::Op* op = marked(2);
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->x, form->Left - 23);
  EXPECT_EQ(op->y, form->Top + form->FTextTop + form->FRowHeight);
  EXPECT_EQ(op->fore, 0xFFFF);
  EXPECT_EQ(op->back, 0x0841);
}

TEST_F(ListActions, MedicineBoxListsHerbsByItemAndTakesThemOut) {
  world.role.FMedicineBox[3] = {300, 2};
  world.role.FMedicineBox[9] = {12, 1};
  OpenHerbs();
  EXPECT_EQ(form->FLines, (Lines{HerbLine("item12", "x 1"), HerbLine("item300", "x 2")}));
  EXPECT_EQ(form->FValues, (std::vector<int32_t>{12, 300}));
  // The herb's tooltip shows its table price, right of the window.
  const TRect r = form->RowRect(0);
  ui.Hover(r.Left + 1, r.Top + 1);
  EXPECT_EQ(tooltip.FItemId, 12);
  EXPECT_EQ(tooltip.FPrice, ItemRecordOfId(12).Price);
  EXPECT_EQ(tooltip.FX, form->Left + 440);
  EXPECT_EQ(tooltip.FY, form->Top + 200);
  Pick(1);
  EXPECT_EQ(form->FLines, Lines{HerbLine("item300", "x 2")});
  Pick(1);
  EXPECT_EQ(form->FLines, Lines{HerbLine("item300", "x 1")});
  EXPECT_EQ(Sent(), (Requests{TakeHerbRequest(12, 1), TakeHerbRequest(300, 1)}));
  EXPECT_TRUE(form->FShown);

  // The count prompt names the herb and its count.
  Pick(1, platform::MouseButton::Right);
  EXPECT_EQ(prompt->FPrompt, GBK("请输入要提领「") + "item300" + GBK("」的数量") + "(1..2)");
  EXPECT_FALSE(form->FHighlight);
  prompt->Confirm("0");
  EXPECT_TRUE(form->FHighlight);
}

// One pick on the herb list: a left pick takes one piece, a right pick asks
// the count and answers the prompt.
struct HerbCase {
  std::string name;
  uint16_t inBox;  // pieces of item 300 in the box when the pick is made
  bool right;
  std::string answer;  // empty: Cancel
  bool vanishes;       // the herb leaves the box while the prompt is open
  Lines lines;         // of the list afterwards (item 7 stays first)
  Requests sent;
};

TEST_F(ListActions, HerbPicksEditTheListAndSendTheCount) {
  const std::string herb7 = HerbLine("item7", "x 4");
  const std::vector<HerbCase> cases = {
      {"the last piece removes its line", 1, false, "", false, {herb7}, {TakeHerbRequest(300, 1)}},
      {"one of three", 3, false, "", false, {herb7, HerbLine("item300", "x 2")}, {TakeHerbRequest(300, 1)}},
      {"a count below the slot", 5, true, "2", false, {herb7, HerbLine("item300", "X3")}, {TakeHerbRequest(300, 2)}},
      {"a count above the slot takes all", 5, true, "9", false, {herb7}, {TakeHerbRequest(300, 5)}},
      {"the whole slot", 5, true, "5", false, {herb7}, {TakeHerbRequest(300, 5)}},
      {"zero", 5, true, "0", false, {herb7, HerbLine("item300", "x 5")}, {}},
      {"a negative count", 5, true, "-3", false, {herb7, HerbLine("item300", "x 5")}, {}},
      {"cancel", 5, true, "", false, {herb7, HerbLine("item300", "x 5")}, {}},
      {"the herb left the box", 5, true, "1", true, {herb7, HerbLine("item300", "x 5")}, {}},
  };
  for (const HerbCase& c : cases) {
    SCOPED_TRACE(c.name);
    form->CloseChoice();
    world.role.ClearStore();
    world.role.FMedicineBox[0] = {7, 4};
    world.role.FMedicineBox[1] = {300, c.inBox};
    OpenHerbs();
    Pick(2, c.right ? platform::MouseButton::Right : platform::MouseButton::Left);
    if (c.right) {
      ASSERT_EQ(ui.menus().FModalForm, prompt);
      EXPECT_FALSE(form->FHighlight);
      if (c.vanishes) world.role.FMedicineBox[1] = {};
      if (c.answer.empty())
        prompt->Cancel();
      else
        prompt->Confirm(c.answer);
    }
    EXPECT_EQ(form->FLines, c.lines);
    EXPECT_EQ(Sent(), c.sent);
    // The list stays open, modal and highlighted whatever the answer.
    EXPECT_TRUE(form->FShown);
    EXPECT_EQ(ui.menus().FModalForm, form);
    EXPECT_TRUE(form->FHighlight);
  }
}

TEST_F(ListActions, TakingOneOfAScrolledListMovesItUp) {
  for (uint16_t i = 0; i < 3; ++i) world.role.FMedicineBox[i] = {static_cast<uint16_t>(i == 2 ? 300 : 7 + 5 * i), 1};
  OpenHerbs();
  form->FScrollBar->TopRow = 1;
  TakeOneHerb(*form, 3);
  EXPECT_EQ(form->FScrollBar->TopRow, 0);
  EXPECT_EQ(form->FScrollBar->ItemCount, 2);
  EXPECT_EQ(form->FValues, (std::vector<int32_t>{7, 12}));
  // A line number past the list sends nothing.
  Sent();
  TakeOneHerb(*form, 9);
  TakeOneHerb(*form, 0);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ListActions, StoredItemTipLeftOfTheWindowOncePerRow) {
  ItemTable[ItemSlotOfId(300)].FullDurability = 33;
  ItemTable[ItemSlotOfId(300)].Price = 250;
  form->SetBounds(200, 120, 300, 300);
  form->FTitle = GBK("物流中心所有物品");
  form->AddLine("item12");
  form->AddLine("item300");
  form->FValues = {12, 300};
  form->OnHoverLine = [this](int32_t i) { ShowStoredItemTip(*form, i); };
  form->ShowChoice(kMarnListMode);

  const TRect r = form->RowRect(1);
  ui.Hover(r.Left + 1, r.Top + 1);
  EXPECT_EQ(tooltip.FItemId, 300);
  EXPECT_EQ(tooltip.FValue, 0);
  EXPECT_EQ(tooltip.FDurability, 33);
  EXPECT_EQ(tooltip.FPrice, 250);
  EXPECT_EQ(tooltip.FX, 100);
  EXPECT_EQ(tooltip.FY, 120);
  // Not placed again while it stays up on the same row; again once hidden.
  const int32_t shown = tooltip.FShowCount;
  ui.Frames(3);
  EXPECT_EQ(tooltip.FShowCount, shown);
  tooltip.SetVisible(false);
  ui.Frame();
  EXPECT_EQ(tooltip.FShowCount, shown + 1);
  // Another row replaces it.
  const TRect first = form->RowRect(0);
  ui.Hover(first.Left + 1, first.Top + 1);
  EXPECT_EQ(tooltip.FItemId, 12);
  // A row without a value shows nothing.
  form->FValues.pop_back();
  const int32_t before = tooltip.FShowCount;
  ShowStoredItemTip(*form, 1);
  EXPECT_EQ(tooltip.FShowCount, before);
}

TEST_F(ListActions, SellingShipLeavesItsMarkFirstInTheValues) {
  Fill(kClientListCode, kShipyardTrade);
  EXPECT_EQ(form->FTextTop, 67);
  Pick(1);
  EXPECT_EQ(form->FValues, std::vector<int32_t>{156});
  EXPECT_EQ(Sent(), Requests{RequestPattern().Byte(0x9C).Byte(27).Build()});
  // Still there after the window closed, until the next fill.
  EXPECT_FALSE(form->FShown);
  ui.Frames(3);
  EXPECT_EQ(form->FValues.front(), 156);
  Fill(kClientListCode, kShipyardTrade);
  EXPECT_TRUE(form->FValues.empty());
}

TEST_F(ListActions, ShipPurchaseAsksANameOrReportsTheShipSold) {
  Fill(181, 107, ShipForSalePayload(1, "S", {}));
  form->FYesButton->OnClick();
  EXPECT_EQ(Notices(), Lines{GBK("船已售出")});
  EXPECT_FALSE(form->FShown);
  EXPECT_EQ(ui.menus().FModalForm, &shipyard);
  ui.menus().SetModal(false, &shipyard);

  // The market row chosen is still offered: the bought ship is named.
  shipyard.AddShipRow(RequestPattern().Byte(4).Byte(2).DWord(500).Byte(4).Build() + "Ship");
  shipyard.ChooseShip(0);
  EXPECT_EQ(Sent(), Requests{RequestPattern().Byte(0x9C).Byte(68).Byte(4).Build()});
  Fill(181, 107, ShipForSalePayload(1, "S", {}));
  form->FYesButton->OnClick();
  EXPECT_EQ(prompt->FPrompt, GBK("请为你买下的船取名"));
  prompt->Confirm("Swan");
  EXPECT_EQ(Sent(), Requests{RequestPattern().Byte(0x9C).Byte(67).Byte(4).Byte(4).Build() + "Ship" + "Swan"});
  EXPECT_FALSE(form->FShown);
  EXPECT_EQ(ui.menus().FModalForm, &shipyard);
}

TEST_F(ListActions, PardonListShrinksAndStaysOpen) {
  Fill(191, 24, AmnestyPayload({{5, "abc", 1, 3}, {6, "d", 3, 1}, {7, "efg", 2, 2}}));
  Pick(1);
  EXPECT_EQ(confirm->Prompt, GBK("确定要特赦") + "abc");
  confirm->CancelClick();
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(form->FShown);
  EXPECT_EQ(ui.menus().FModalForm, form);
  EXPECT_EQ(form->FLines.size(), 3u);

  Pick(2);
  confirm->OkClick();
  EXPECT_EQ(Sent(), Requests{RequestPattern().Byte(0xA1).Byte(15).DWord(6).Build()});
  EXPECT_EQ(form->FValues, (std::vector<int32_t>{5, 7}));
  EXPECT_TRUE(form->FShown);
  EXPECT_EQ(ui.menus().FModalForm, form);

  Pick(2);
  confirm->OkClick();
  EXPECT_EQ(Sent(), Requests{RequestPattern().Byte(0xA1).Byte(15).DWord(7).Build()});
  EXPECT_EQ(form->FLines.size(), 1u);
  EXPECT_EQ(form->FScrollBar->ItemCount, 1);
  EXPECT_TRUE(form->FShown);
}

}  // namespace
}  // namespace vdtest

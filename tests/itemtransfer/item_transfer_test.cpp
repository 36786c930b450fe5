// The item transfer window: its lists from the bags, the moving of items
// between the list and the transfer cells with clicks and drags, the rules
// of its four modes and the requests they send.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/family/marn_item_form.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "support/item_transfer_world.h"
#include "support/payload_builder.h"
#include "ui/scroll_bar.h"
#include "ui/tab_button.h"
#include "world/own/role.h"

namespace item_transfer_test {

using Form = TMarn_ItemForm;
using Entry = TMarn_ItemEntry;
using vdtest::ItemTransferWorld;
using vdtest::MakeTransferItem;
using vdtest::PayloadBuilder;

std::vector<Item3Record> Records() {
  return {
      MakeTransferItem(44001),                                             // stone, worth 60
      MakeTransferItem(44015),                                             // steel, worth 200
      MakeTransferItem(44151),                                             // wood, worth 60
      MakeTransferItem(44160, 0, 0, 9),                                    // charcoal of class 9
      MakeTransferItem(44157, 0, 0, 8),                                    // charcoal of class 8
      MakeTransferItem(12000, 1),                                          // pairing kind 1
      MakeTransferItem(12001, 2),                                          // not of kind 1: its class is 2
      MakeTransferItem(46001, 0, 30),                                      // kind 2 from poison level 30
      MakeTransferItem(46002, 0, 50),                                      // needs more poison than the character has
      MakeTransferItem(32000, 2),                                          // kind 3
      MakeTransferItem(43001, 0, 10),                                      // kind 4
      MakeTransferItem(55004),                                             // medicines
      MakeTransferItem(40805),          MakeTransferItem(55005, 0, 0, 5),  // a medicine of class 5
      MakeTransferItem(30000),                                             // plain goods
      MakeTransferItem(47040),                                             // never shown in the third tab
  };
}

// The 5-byte item of a request.
std::string Item(uint16_t id, uint16_t value, uint8_t byte) {
  return PayloadBuilder().Word(id).Word(value).Byte(byte).Bytes();
}

// A world of its own for each row of a table (one world at a time).
std::unique_ptr<ItemTransferWorld> FreshWorld(const std::vector<Item3Record>& records = Records()) {
  auto x = std::make_unique<ItemTransferWorld>(records);
  x->world.role.FBasicSkills[8].Level = 40;
  return x;
}

class ItemTransfer : public ::testing::Test {
 protected:
  ItemTransfer() : w(Records()) { w.world.role.FBasicSkills[8].Level = 40; }

  void Click(const TPoint& p) { w.ui.Click(p.X, p.Y); }
  void ClickList(int32_t column, int32_t row = 0) { Click(w.ListCellPoint(column, row)); }
  void RightClickList(int32_t column, int32_t row = 0) {
    const TPoint p = w.ListCellPoint(column, row);
    w.ui.Click(p.X, p.Y, platform::MouseButton::Right);
  }
  // The item ids on the transfer cells, row by row.
  std::vector<uint16_t> CellIds(const Form& f) {
    std::vector<uint16_t> ids;
    for (const TMarn_PutOnImage* c : f.FPutOnCells) ids.push_back(c->FItemId);
    return ids;
  }
  std::vector<uint8_t> States(const Form& f, int tab) {
    std::vector<uint8_t> s;
    for (int i = 0; i < f.FListCounts[static_cast<size_t>(tab - 1)]; ++i) s.push_back(f.Entry(tab, i)->State);
    return s;
  }

  ItemTransferWorld w;
};

// -- Lists --------------------------------------------------------------------------------

TEST_F(ItemTransfer, ListsComeFromTheBagsByMode) {
  // The school storage: every bag in its tab; entries in use come in as not
  // available, the third tab never lists 47037..47072.
  w.PutInBag(1, {{30000, 1, 0, 0}, {30000, 2, 0, 128}, {30000, 3, 0, 20}});
  w.PutInBag(3, {{47040}, {30000}});
  w.PutInBag(4, {30000}, 320);
  Form& f = w.Open(Form::kSchoolDepositMode);
  EXPECT_EQ(States(f, 1), (std::vector<uint8_t>{Entry::kAvailable, Entry::kAvailable, Entry::kInUse}));
  EXPECT_TRUE(f.IsListable(1, 1));
  EXPECT_FALSE(f.IsListable(1, 2));
  EXPECT_FALSE(f.IsListable(3, 0));
  EXPECT_TRUE(f.IsListable(3, 1));
  EXPECT_EQ(f.FListCounts, (std::array<int16_t, 4>{3, 0, 2, 310}));
  EXPECT_EQ(f.FMaxTopRows, (std::array<int32_t, 4>{0, 0, 0, 61}));
  // Only the available, listable entries show: the first tab draws two icons.
  EXPECT_EQ(w.ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::Icon).size(), 2u);
}

TEST(ItemTransferRows, LargestFirstRowFollowsTheEntries) {
  struct Case {
    int entries;
    int32_t maxTop;
  };
  for (const Case c : {Case{0, 0}, Case{5, 0}, Case{6, 1}, Case{21, 4}}) {
    auto x = FreshWorld();
    x->PutInBag(4, {44001}, c.entries);
    Form& f = x->Open(Form::kHqDonationMode);
    EXPECT_EQ(f.FMaxTopRows[3], c.maxTop) << c.entries;
    EXPECT_EQ(f.FScrollBar->Max, c.maxTop) << c.entries;
  }
}

TEST_F(ItemTransfer, ScrollingMovesTheShownRows) {
  w.PutInBag(4, {{44001, 0}, {44001, 1}, {44001, 2}, {44001, 3}, {44001, 4}, {44001, 5}});
  Form& f = w.Open(Form::kHqDonationMode);
  // The bar's move shows the second row at the top: the first cell is entry 5.
  f.FScrollBar->SetPosition(1);
  f.ScrollChanged();
  EXPECT_EQ(f.FTopRows[3], 1);
  EXPECT_EQ(f.FListCells[0]->EntryIndex(), 5);
  EXPECT_EQ(f.FListCells[1]->EntryIndex(), -1);
}

TEST_F(ItemTransfer, PairingListsJoinTwoBagsWithinTheListSize) {
  w.PutInBag(1, {12000}, 300);
  w.PutInBag(2, {{12000, 7}});
  w.PutInBag(2, {12000}, 100);
  w.PutInBag(3, {{12001}, {46001}, {46002}, {32000}, {43001}});
  Form& f = w.Open(Form::kPairingMode);
  EXPECT_EQ(f.FListCounts, (std::array<int16_t, 4>{310, 1, 1, 1}));
  EXPECT_EQ(f.Entry(1, 300)->Value, 7);
  EXPECT_EQ(f.Entry(2, 0)->ItemId, 46001);
  EXPECT_EQ(f.Entry(3, 0)->ItemId, 32000);
  EXPECT_EQ(f.Entry(4, 0)->ItemId, 43001);
  EXPECT_EQ(f.FMaxTopRows[0], 61);
  // The last rows index no entry beyond the list.
  f.FTopRows[0] = f.FMaxTopRows[0];
  for (const TMarn_ItemImage* cell : f.FListCells) EXPECT_LT(cell->EntryIndex(), 310);
}

TEST_F(ItemTransfer, PairingKindsAndMedicines) {
  struct Case {
    int group;
    uint16_t id;
    int32_t kind;
  };
  for (const Case c : {Case{1, 12000, 1}, Case{1, 12001, -1}, Case{1, 32000, 3}, Case{2, 46001, 2}, Case{2, 46002, -1},
                       Case{2, 43001, 4}, Case{2, 12000, -1}, Case{1, 9999, -1}})
    EXPECT_EQ(Form::PairingKind(c.group, c.id), c.kind) << c.group << " " << c.id;
  for (uint16_t id : {40805, 40813, 44213, 55004, 55027, 55601, 55717}) EXPECT_TRUE(IsMedicineItem(id)) << id;
  for (uint16_t id : {40804, 40814, 44218, 55028, 55606, 55718}) EXPECT_FALSE(IsMedicineItem(id)) << id;
}

// -- Donation ------------------------------------------------------------------------------

TEST_F(ItemTransfer, ClicksFillTheFirstEmptyCellAndTheDonatedTotals) {
  w.PutInBag(4, {{44015, 1, 2}, {44001, 0, 0}, {44160}, {30000}});
  Form& f = w.Open(Form::kHqDonationMode);
  ClickList(0);
  EXPECT_EQ(f.FDonatedTotals, (std::array<int64_t, 4>{0, 0, 200, 0}));
  ClickList(1);
  EXPECT_EQ(CellIds(f)[0], 44015);
  EXPECT_EQ(CellIds(f)[1], 44001);
  EXPECT_EQ(States(f, 4)[0], Entry::kPutOn);
  // Class 9 and goods that are no building material stay in the list.
  ClickList(2);
  ClickList(3);
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("此物品不能捐"), GBK("此物品不能捐")}));
  EXPECT_EQ(CellIds(f)[2], 0);
  // A click on the first transfer cell takes 44015 back: steel falls by 200.
  Click(w.PutOnCellPoint(0, 0));
  EXPECT_EQ(f.FDonatedTotals, (std::array<int64_t, 4>{0, 60, 0, 0}));
  EXPECT_EQ(States(f, 4)[0], Entry::kAvailable);
  EXPECT_EQ(CellIds(f)[0], 0);
  // The freed cell is the first empty one again.
  ClickList(0);
  EXPECT_EQ(CellIds(f)[0], 44015);
  // Clear gives everything back.
  w.ClickOn(*f.FClearButton);
  EXPECT_EQ(CellIds(f), std::vector<uint16_t>(24, 0));
  EXPECT_EQ(f.FDonatedTotals, (std::array<int64_t, 4>{}));
}

TEST_F(ItemTransfer, ClickWithEveryCellFilledDoesNothing) {
  w.PutInBag(4, {44001}, 25);
  Form& f = w.Open(Form::kHqDonationMode);
  // Entries keep their cells: a given one leaves its cell empty.
  for (int i = 0; i < 20; ++i) ClickList(i % 5, i / 5);
  f.FScrollBar->SetPosition(4);
  f.ScrollChanged();
  for (int i = 0; i < 4; ++i) ClickList(i);
  EXPECT_EQ(CellIds(f), std::vector<uint16_t>(24, 44001));
  ClickList(4);
  EXPECT_EQ(States(f, 4)[24], Entry::kAvailable);
  EXPECT_EQ(f.FDonatedTotals[1], 24 * 60);
}

TEST_F(ItemTransfer, DragOntoAFilledCellReturnsItsItemFirst) {
  w.PutInBag(4, {{44015}, {44151}});
  Form& f = w.Open(Form::kHqDonationMode);
  ClickList(0);  // 44015 on (0, 0)
  const TPoint from = w.ListCellPoint(1, 0), to = w.PutOnCellPoint(0, 0);
  w.ui.Drag(from.X, from.Y, to.X, to.Y);
  EXPECT_EQ(CellIds(f)[0], 44151);
  EXPECT_EQ(States(f, 4), (std::vector<uint8_t>{Entry::kAvailable, Entry::kPutOn}));
  EXPECT_EQ(f.FDonatedTotals, (std::array<int64_t, 4>{60, 0, 0, 0}));
  EXPECT_EQ(f.FTargetRow, -1);
  // A drag onto an empty cell further down fills that cell.
  const TPoint back = w.ListCellPoint(0, 0), down = w.PutOnCellPoint(3, 2);
  w.ui.Drag(back.X, back.Y, down.X, down.Y);
  EXPECT_EQ(f.PutOnCell(3, 2)->FItemId, 44015);
}

TEST_F(ItemTransfer, OkSendsTheFilledCellsOnceASecond) {
  w.PutInBag(4, {{44015, 3, 9}, {44001, 0x1234, 1}, {44151, 0, 2}});
  Form& f = w.Open(Form::kHqDonationMode);
  ClickList(0);
  ClickList(1);
  const TPoint to = w.PutOnCellPoint(2, 3), from = w.ListCellPoint(2, 0);
  w.ui.Drag(from.X, from.Y, to.X, to.Y);
  // Within the first second after opening OK does nothing.
  w.ClickOn(*f.FOkButton);
  EXPECT_TRUE(w.Sent().empty());
  w.WaitForOk();
  w.ClickOn(*f.FOkButton);
  w.ClickOn(*f.FOkButton);
  EXPECT_EQ(w.Sent(), (std::vector<std::string>{PayloadBuilder().Byte(147).Byte(2).Bytes() + Item(44015, 3, 9) +
                                                Item(44001, 0x1234, 1) + Item(44151, 0, 2)}));
  EXPECT_EQ(States(f, 4), std::vector<uint8_t>(3, Entry::kGiven));
  EXPECT_EQ(CellIds(f), std::vector<uint16_t>(24, 0));
  // The donated totals stay after sending.
  EXPECT_EQ(f.FDonatedTotals, (std::array<int64_t, 4>{60, 60, 200, 0}));
  // An OK without filled cells sends nothing.
  w.WaitForOk();
  w.ClickOn(*f.FOkButton);
  EXPECT_TRUE(w.Sent().empty());
}

TEST(ItemTransferAmounts, DonationAmounts) {
  struct Case {
    uint16_t id;
    std::string answer;
    std::vector<std::string> notices;
    int32_t sentCount;  // -1: nothing sent
  };
  const std::vector<Case> cases = {
      // Class 9 goes only through the question; 5 asked of 3 marks 3.
      {44160, "5", {}, 3},
      {44160, "2", {}, 2},
      {44160, "0", {}, -1},
      {44160, "256", {GBK("数量过多")}, -1},
      {44157, "", {GBK("此物品不能捐")}, -1},
      {30000, "", {GBK("此物品不能捐")}, -1},
  };
  for (const Case& c : cases) {
    auto px = FreshWorld();
    ItemTransferWorld& x = *px;
    x.PutInBag(4, {{c.id, 4, 1}, {c.id, 5, 1}, {c.id, 4, 1}, {c.id, 4, 1}, {c.id, 4, 1, 20}});
    x.Open(Form::kHqDonationMode);
    const TPoint p = x.ListCellPoint(0, 0);
    x.ui.Click(p.X, p.Y, platform::MouseButton::Right);
    if (!c.answer.empty()) {
      EXPECT_EQ(x.prompt->FPrompt, GBK("请输入要捐「") + "item" + std::to_string(c.id) + GBK("」的数量"));
      x.Answer(c.answer);
    }
    EXPECT_EQ(x.Notices(), c.notices) << c.id << " " << c.answer;
    const auto sent = x.Sent();
    if (c.sentCount < 0) {
      EXPECT_TRUE(sent.empty()) << c.answer;
      continue;
    }
    EXPECT_EQ(sent, (std::vector<std::string>{PayloadBuilder().Byte(147).Byte(14).Bytes() + Item(c.id, 4, 1) +
                                              std::string(1, static_cast<char>(c.sentCount))}));
    // Only the matching available entries are given, in list order.
    int given = 0;
    for (int i = 0; i < 5; ++i) given += vr_MarnItemForm->Entry(4, i)->State == Entry::kGiven ? 1 : 0;
    EXPECT_EQ(given, c.sentCount);
    EXPECT_EQ(vr_MarnItemForm->Entry(4, 1)->State, Entry::kAvailable);
    EXPECT_EQ(vr_MarnItemForm->FDonatedTotals[3], 150 * c.sentCount);
  }
}

TEST_F(ItemTransfer, TotalsPanelIsRightAligned) {
  w.PutInBag(4, {{44015}});
  Form& f = w.Open(Form::kHqDonationMode, PayloadBuilder().Int(7).Int(12345).Int(-3).Bytes());
  EXPECT_EQ(f.FHeldTotals, (std::array<int64_t, 4>{7, 12345, -3, 0}));
  // Further totals replace as many values as they carry.
  f.SetTotals(PayloadBuilder().Int(100).Bytes());
  ClickList(0);
  w.ui.Frame();
  auto at = [&](const std::string& text) {
    for (const auto& op : w.ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::Text))
      if (op.text == text) return TPoint{op.x - f.Left, op.y - f.Top};
    return TPoint{-1, -1};
  };
  EXPECT_EQ(at("100").X, 206 - 24);
  EXPECT_EQ(at("100").Y, 90);
  EXPECT_EQ(at("12345").X, 206 - 40);
  EXPECT_EQ(at("-3").X, 206 - 16);
  EXPECT_EQ(at("200").X, 290 - 24);
  EXPECT_EQ(at("200").Y, 130);
  EXPECT_EQ(at(GBK("钢铁")).X, 66);
  EXPECT_EQ(at(GBK("目前组织总坛物资总量")).Y, 45);
}

// -- Pairing --------------------------------------------------------------------------------

TEST_F(ItemTransfer, PairingTakesMatchingTabsAndSendsBoth) {
  w.PutInBag(1, {{12000, 2, 3}});
  w.PutInBag(3, {{46001, 9, 1}, {32000, 4, 5}});
  Form& f = w.Open(Form::kPairingMode);
  // Tab 2's item goes on the second cell.
  w.ClickOn(*f.FTabButtons[1]);
  EXPECT_EQ(f.CurrentTab(), 2);
  ClickList(0);
  EXPECT_EQ(f.PutOnCell(0, 1)->FItemId, 46001);
  // With a tab-2 item on the second cell, a tab-3 item cannot go on the first.
  w.ClickOn(*f.FTabButtons[2]);
  ClickList(0);
  EXPECT_FALSE(f.CanPair(3));
  EXPECT_EQ(f.PutOnCell(0, 0)->FItemId, 0);
  const TPoint from = w.ListCellPoint(0, 0), first = w.PutOnCellPoint(0, 0);
  w.ui.Drag(from.X, from.Y, first.X, first.Y);
  EXPECT_EQ(f.PutOnCell(0, 0)->FItemId, 0);
  // Tab 1 pairs with tab 2.
  w.ClickOn(*f.FTabButtons[0]);
  ClickList(0);
  EXPECT_EQ(f.PutOnCell(0, 0)->FItemId, 12000);
  w.WaitForOk();
  w.ClickOn(*f.FOkButton);
  EXPECT_EQ(w.Sent(), (std::vector<std::string>{PayloadBuilder().Byte(152).Byte(2).Bytes() + Item(12000, 2, 3) +
                                                Item(46001, 9, 1)}));
  EXPECT_EQ(vr_MarnItemForm, nullptr);
}

TEST_F(ItemTransfer, PairingCellGivesItsItemBack) {
  w.PutInBag(1, {{12000}, {12000, 1}});
  Form& f = w.Open(Form::kPairingMode);
  ClickList(0);
  // The first cell is filled: a click on the other entry leaves it in the list.
  ClickList(1);
  EXPECT_EQ(States(f, 1), (std::vector<uint8_t>{Entry::kPutOn, Entry::kAvailable}));
  // Only one cell filled: OK sends nothing and the window stays.
  w.WaitForOk();
  w.ClickOn(*f.FOkButton);
  EXPECT_TRUE(w.Sent().empty());
  Click(w.PutOnCellPoint(0, 0));
  EXPECT_EQ(States(f, 1), (std::vector<uint8_t>{Entry::kAvailable, Entry::kAvailable}));
  EXPECT_FALSE(f.PutOnCell(0, 0)->Filled());
}

// -- Medicine box ---------------------------------------------------------------------------

TEST_F(ItemTransfer, MedicineOkGroupsTheCellsByItem) {
  w.PutInBag(3, {{55004, 1}, {55004, 2}, {30000}});
  w.PutInBag(4, {{55004, 3}, {40805}, {55005}});
  Form& f = w.Open(Form::kMedicineMode);
  EXPECT_EQ(f.FListCounts[3], 5);
  for (int i = 0; i < 4; ++i) ClickList(i);
  // Class 5 is refused on a cell.
  ClickList(4);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("此物品不能捐")});
  w.WaitForOk();
  w.ClickOn(*f.FOkButton);
  const std::string ask = PayloadBuilder().Byte(152).Byte(151).Bytes();
  EXPECT_EQ(w.Sent(), (std::vector<std::string>{
                          ask, PayloadBuilder().Byte(152).Byte(152).Word(55004).Word(3).Word(40805).Word(1).Bytes()}));
  // The box's contents are asked for only once.
  w.PutInBag(4, {{40805}});
  f.FillLists();
  ClickList(0);
  w.WaitForOk();
  w.ClickOn(*f.FOkButton);
  EXPECT_EQ(w.Sent(), (std::vector<std::string>{PayloadBuilder().Byte(152).Byte(152).Word(55004).Word(1).Bytes()}));
}

TEST_F(ItemTransfer, MedicineAmountsCountInOneByte) {
  w.world.role.FStoreArrived = 1;
  w.PutInBag(4, {{55004, 6}, {55004, 6}, {55005}});
  Form& f = w.Open(Form::kMedicineMode);
  RightClickList(0);
  EXPECT_EQ(w.prompt->FPrompt, GBK("请输入要存放「") + "item55004" + GBK("」的数量") + "(1..2)");
  w.Answer("9");
  EXPECT_EQ(w.Sent(), (std::vector<std::string>{PayloadBuilder().Byte(152).Byte(152).Word(55004).Byte(2).Bytes()}));
  EXPECT_EQ(States(f, 4), (std::vector<uint8_t>{Entry::kGiven, Entry::kGiven, Entry::kAvailable}));
  // The window is modal after the answer.
  EXPECT_EQ(w.ui.menus().FModalForm, &f);
  RightClickList(2);
  RightClickList(0);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("此物品不能捐")});
}

// -- School storage ---------------------------------------------------------------------------

TEST(ItemTransferAmounts, SchoolStorageAmounts) {
  struct Case {
    std::string answer;
    int32_t sent;  // -1: nothing
  };
  for (const Case& c : {Case{"2", 2}, Case{"7", 3}, Case{"0", -1}}) {
    auto px = FreshWorld();
    ItemTransferWorld& x = *px;
    x.PutInBag(1, {{30000, 5, 1}, {30000, 5, 1}, {30000, 6, 1}, {30000, 5, 1}});
    Form& f = x.Open(Form::kSchoolDepositMode);
    const TPoint p = x.ListCellPoint(0, 0);
    x.ui.Click(p.X, p.Y);
    EXPECT_EQ(x.Notices(), std::vector<std::string>{GBK("按右键可输入数量")});
    x.ui.Click(p.X, p.Y, platform::MouseButton::Right);
    EXPECT_EQ(x.prompt->FPrompt, GBK("请输入要存放「") + "item30000" + GBK("」的数量") + "(1..3)");
    x.Answer(c.answer);
    const auto sent = x.Sent();
    if (c.sent < 0) {
      EXPECT_TRUE(sent.empty());
      continue;
    }
    EXPECT_EQ(sent, (std::vector<std::string>{PayloadBuilder().Byte(161).Byte(17).Bytes() + Item(30000, 5, 1) +
                                              PayloadBuilder().Word(static_cast<uint16_t>(c.sent)).Bytes()}));
    int given = 0;
    for (int i = 0; i < 4; ++i) given += f.Entry(1, i)->State == Entry::kGiven ? 1 : 0;
    EXPECT_EQ(given, c.sent) << c.answer;
    EXPECT_EQ(f.Entry(1, 2)->State, Entry::kAvailable);
  }
}

TEST(ItemTransferAmounts, SchoolStorageRefusesUnstorableItems) {
  Item3Record bound = MakeTransferItem(30001, 0, 0, 10);
  std::vector<Item3Record> records = Records();
  records.push_back(bound);
  auto px = FreshWorld(records);
  ItemTransferWorld& x = *px;
  x.PutInBag(1, {{30001}});
  x.Open(Form::kSchoolDepositMode);
  const TPoint p = x.ListCellPoint(0, 0);
  x.ui.Click(p.X, p.Y, platform::MouseButton::Right);
  EXPECT_EQ(x.Notices(), std::vector<std::string>{GBK("此物品不可储存")});
  EXPECT_TRUE(x.Sent().empty());
}

// -- Tooltip ------------------------------------------------------------------------------------

TEST_F(ItemTransfer, TooltipOpensOnceAfterTheHoverDelay) {
  w.PutInBag(4, {{44015, 3, 9}, {44001}});
  Form& f = w.Open(Form::kHqDonationMode);
  ClickList(1);  // 44001 on the first transfer cell
  const TPoint p = w.ListCellPoint(0, 0);
  w.ui.Hover(p.X, p.Y);
  w.ui.Frame();     // the cell learns that the mouse came
  w.ui.Frames(20);  // 400 ms later
  EXPECT_EQ(w.tooltip.FShowCount, 0);
  w.ui.Frame();
  ASSERT_EQ(w.tooltip.FShowCount, 1);
  EXPECT_EQ(w.tooltip.FItemId, 44015);
  EXPECT_EQ(w.tooltip.FValue, 3);
  EXPECT_EQ(w.tooltip.FDurability, 9);
  w.ui.Frames(30);
  EXPECT_EQ(w.tooltip.FShowCount, 1);
  // The transfer cells have their own tooltip.
  const TPoint q = w.PutOnCellPoint(0, 0);
  w.ui.Hover(q.X, q.Y);
  w.ui.Frames(22);
  EXPECT_EQ(w.tooltip.FShowCount, 2);
  EXPECT_EQ(w.tooltip.FItemId, 44001);
  EXPECT_EQ(f.PutOnCell(0, 0)->FItemId, 44001);
}

}  // namespace item_transfer_test

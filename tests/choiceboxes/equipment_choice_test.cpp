// The equipment pick list: which bag entries each purpose lists, the picks
// with their refusals and requests, and the hole panels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "data/item_table.h"
#include "platform/code_page.h"
#include "support/choice_box_world.h"
#include "support/data_writers.h"
#include "support/request_pattern.h"
#include "windows/items/choice_equipment.h"
#include "windows/items/marn_form.h"

namespace vdtest {
namespace {

using Requests = std::vector<std::string>;
using Texts = std::vector<std::string>;

constexpr uint16_t kMaterial = 3001;    // full byte 100
constexpr uint16_t kOther = 3002;       // full byte 100
constexpr uint16_t kHoleSword = 3003;   // at most 3 holes, full byte 50
constexpr uint16_t kPack = 25086;       // pack item 1
constexpr uint16_t kGraded = 34661;     // inlay grade 4, kind 2
constexpr uint16_t kGradedLow = 34481;  // grade 1, kind 1

// Builds the item records the tests look up by id. The last argument of MakeKindItem is the full
// byte that the repair and grade exchange picks compare a piece with, so the sword is whole at 50
// and the graded piece at 40. PoisonLevel serves as the hole limit of an ungraded piece.
std::vector<Item3Record> EquipItems() {
  Item3Record sword = MakeKindItem(kHoleSword, 1, 0, 50);
  sword.PoisonLevel = 3;  // the maximum hole count
  Item3Record graded = MakeKindItem(kGraded, 1, 0, 40);
  return {MakeKindItem(kMaterial, 3, 0, 100), MakeKindItem(kOther, 3, 0, 100), sword, MakeKindItem(kPack, 3), graded,
          MakeKindItem(kGradedLow, 1)};
}

// The hole count sits above the two lowest bits of an entry's value, so 1 hole is 4, 2 holes are 8
// and 3 holes are 12. The requests below carry the whole value, not the count.
uint16_t WithHoles(int32_t holes) {
  return static_cast<uint16_t>(holes << 2);
}

// Opens each test with the item records in place and no requests left over, so that a comparison
// with world.Take() covers just what the test itself caused.
class EquipChoice : public ::testing::Test, public ChoiceBoxWorld {
 protected:
  EquipChoice() : records(EquipItems()) {
    // The index of this picture is kept because the list stores it in FContext and the hole panel
    // draws with it. Tests compare both against panel.
    panel = ui.canvas().AddPicture("add004", 100, 100);
    ui.canvas().AddPicture("cwugon2", 275, 326);
    world.Take();
  }
  // An item-use list of the given entries, as the dispatcher fills it.
  void FillEquipLines(const std::vector<BagItem>& items, void (*hover)(TMarn_Form&, int32_t)) {
    // FContext must hold the panel picture before a hover handler runs, since HolePanel is
    // expected to draw that picture. FLineItems runs parallel to the lines from slot 0, while the
    // pick functions count lines from 1.
    form->SetBounds(280, 140, 275, 326);
    form->FTitle = GBK("请选择要加洞装备");
    form->FContext = panel;
    size_t n = 0;
    for (const BagItem& i : items) {
      form->AddLine("x");
      form->FLineItems[n++] = TItemGridItem{i.id, i.value, i.durability};
    }
    // The form passes its callback a row index only, so the lambda adds the form itself. It
    // captures the fixture by pointer and hover by value, because the callback outlives this call.
    form->OnHoverLine = [this, hover](int32_t i) { hover(*form, i); };
    form->ShowChoice(kMarnListMode);
  }
  // The suit-set entries are globals that the code 169 message fills. Left in place they would
  // reach the next test, and the tests that expect no suit entry would depend on run order.
  ~EquipChoice() override {
    ItemInlayRecords.clear();
    SuitSetCount = 0;
  }
  ScopedItemRecords records;
  int32_t panel = -1;
};

TEST_F(EquipChoice, TheListTakesTheBagsInOrderWithTheirEntries) {
  PutInBag(3, {{kOther, 1, 100}, {kPack, 3, 1}});
  PutInBag(1, {{kPack, 4, 1}});
  form->ShowEquipChoice(37512);
  ASSERT_TRUE(form->FShown);
  EXPECT_EQ(form->FTitle, GBK("请选择武器装备"));
  EXPECT_EQ(form->FContext2, 37512);
  // Bag 1 comes before bag 3; what the purpose does not take is not offered.
  EXPECT_EQ(form->FValues, (std::vector<int32_t>{kPack, kPack}));
  EXPECT_EQ(form->FValues2, (std::vector<int32_t>{4, 3}));
  EXPECT_EQ(form->FValues3, (std::vector<int32_t>{1, 1}));
  EXPECT_EQ(form->FValueTexts, (Texts{"item25086", "item25086"}));
  EXPECT_EQ(form->FLines, form->FValueTexts);
  EXPECT_EQ(form->FContext, panel);
  EXPECT_EQ(form->FRowHeight, 20);
  EXPECT_EQ(form->FTitleY, 42);
  Pick(2);
  EXPECT_EQ(world.Take(),
            Requests{RequestPattern().Byte(0x31).Byte(0xBF).Word(37512).Word(kPack).Word(3).Byte(1).Build()});
}

// Tells two empty outcomes apart: a known purpose opens a list without lines, an unknown one opens
// no list at all. The bag holds a worn sword, byte 10 of 50, so the repair lists are not empty for
// want of a piece to repair.
TEST_F(EquipChoice, PurposesThatListNothingAndUnknownPurposes) {
  PutInBag(1, {{kHoleSword, 0, 10}, {kMaterial, 0, 100}});
  for (int32_t purpose : {kEquipRepair, kEquipRepairAlt, 37407, 37414, 37415, 37417}) {
    SCOPED_TRACE(purpose);
    form->ShowEquipChoice(purpose);
    EXPECT_TRUE(form->FShown) << "the list opens";
    EXPECT_TRUE(form->FLines.empty()) << "no item is excepted from the trade refusal";
    form->CloseChoice();
  }
  // No window asks for a compose material through this list.
  for (int32_t purpose : {2, 37418}) {
    SCOPED_TRACE(purpose);
    form->ShowEquipChoice(purpose);
    EXPECT_FALSE(form->FShown);
    EXPECT_TRUE(form->FLines.empty());
  }
}

// The limit is enforced at the pick, not in the list: 17 and 18 are both offered, 17 sends its
// request, and 18 gives the notice and sends nothing.
TEST_F(EquipChoice, PackUpgradeStopsAt18) {
  PutInBag(3, {{kPack, 17, 1}, {kPack, 18, 1}, {26103, 3, 1}});
  form->ShowEquipChoice(37512);
  ASSERT_EQ(form->FValues2, (std::vector<int32_t>{17, 18})) << "pack 2 is not pack 1";
  Pick(1);
  EXPECT_EQ(world.Take(),
            Requests{RequestPattern().Byte(0x31).Byte(0xBF).Word(37512).Word(kPack).Word(17).Byte(1).Build()});
  form->ShowEquipChoice(37512);
  Pick(2);
  EXPECT_EQ(Notices(), Texts{GBK("已达上限")});
  EXPECT_TRUE(world.Take().empty());
}

// A piece counts as whole when its byte equals the full byte of its record, here 50. Byte 49 is
// already enough for a request.
TEST_F(EquipChoice, RepairPicks) {
  // The list of purpose 1 stays empty; its pick is tried on a filled window.
  struct Case {
    const char* name;
    int32_t purpose;
    uint8_t byte;
    Texts notices;
    Requests sent;
  };
  // The last byte tells the two repairs apart: 1 for kEquipRepair and 2 for kEquipRepairAlt. The
  // byte before it is the piece's present byte, not the full one.
  const auto repair = [](uint8_t byte, uint8_t kind) {
    return RequestPattern().Byte(0x9F).Byte(0x39).Word(kHoleSword).Word(0).Byte(byte).Byte(kind).Build();
  };
  const Case cases[] = {
      {"whole piece", kEquipRepair, 50, {GBK("此物品良率完整,无须修复")}, {}},
      {"worn piece", kEquipRepair, 49, {}, {repair(49, 1)}},
      {"worn piece, the second repair", kEquipRepairAlt, 10, {}, {repair(10, 2)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // RepairChoose reads the purpose from FContext2, which ShowEquipChoice would otherwise have
    // set, so it has to be in place before the pick.
    form->FContext2 = c.purpose;
    form->FLines = {"x"};
    form->FLineItems[0] = TItemGridItem{kHoleSword, 0, c.byte};
    RepairChoose(*form, 1);
    RepairChoose(*form, 0);
    RepairChoose(*form, 2);
    EXPECT_EQ(Notices(), c.notices);
    EXPECT_EQ(world.Take(), c.sent);
  }
}

// With no suit-set entry loaded, both picks end in a notice: socketing finds no room for a stone,
// and knocking out finds no stone. The purpose in FContext2 changes between them because each pick
// belongs to its own purposes.
TEST_F(EquipChoice, SocketAndKnockOutWithoutASuitEntry) {
  form->FLines = {"x"};
  form->FLineItems[0] = TItemGridItem{kHoleSword, 0, 50};
  form->FContext2 = 37407;
  SocketChoose(*form, 1);
  EXPECT_EQ(Notices(), Texts{GBK("已经到该物品最大上限无法使用")}) << "no stone room without an exception";
  form->FContext2 = 37416;
  KnockOutChoose(*form, 1);
  EXPECT_EQ(Notices(), Texts{GBK("无法敲除，没有相对应的镶嵌石")});
  EXPECT_TRUE(world.Take().empty());
}

// The suit-set entries come with code 169 sub-code 209; a knock-out pick reads
// the stone place of its purpose in the entry of the piece's value (the lists
// of these purposes open empty, so the pick is tried on a stored line).
TEST_F(EquipChoice, KnockOutReadsTheStonePlaceOfTheSuitEntry) {
  // The two bytes of this value differ, so the low-byte-first order in the record matters: byte 0
  // becomes 4 and byte 1 becomes 1. Swapped, the lookup by value would not find the entry.
  constexpr uint16_t kSuitValue = 0x0104;
  std::string record(kItemInlayRecordBytes, '\0');
  record[0] = static_cast<char>(kSuitValue & 0xFF);
  record[1] = static_cast<char>(kSuitValue >> 8);
  record[5] = 3;   // stone places
  // The stone places start at byte 10 and lie 4 bytes apart: 10, 14 and 18. Place 2 is left empty
  // at byte 14 although byte 15 is set, which proves that the first byte alone decides.
  record[10] = 7;  // place 1 holds a stone
  record[18] = 1;  // place 3 holds a stone
  record[15] = 9;  // place 2: a byte other than its first does not count
  // The entry goes in through the real message path, with the sub-code as the first byte ahead of
  // the record. A record of the wrong length or layout would show here or in the lookup that
  // follows.
  ASSERT_NO_THROW(world.stage.DispatchMessage(169, std::string(1, static_cast<char>(209)) + record));
  ASSERT_EQ(FindSuitSetEntry(kSuitValue), 1);
  const std::string knockOut = RequestPattern().Byte(0x31).Byte(0xBB).Byte(2).Build();
  const Texts refused{GBK("无法敲除，没有相对应的镶嵌石")};
  struct Case {
    int32_t purpose;
    uint16_t value;
    bool sent;
  };
  const Case cases[] = {
      {37415, kSuitValue, true},       // byte 18
      {37416, kSuitValue, false},      // byte 14
      {37417, kSuitValue, true},       // byte 10
      {37415, kSuitValue + 1, false},  // no entry for that value
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.purpose);
    // The purpose selects the place in reverse order: 37417 reads byte 10, 37416 byte 14 and 37415
    // byte 18. Its number is also sent at the end of the request as a word.
    form->FContext2 = c.purpose;
    form->FLines = {"x"};
    form->FLineItems[0] = TItemGridItem{kHoleSword, c.value, 50};
    KnockOutChoose(*form, 1);
    if (c.sent) {
      EXPECT_TRUE(Notices().empty());
      EXPECT_EQ(
          world.Take(),
          Requests{
              knockOut +
              RequestPattern().Word(kHoleSword).Word(c.value).Byte(50).Word(static_cast<uint16_t>(c.purpose)).Build()});
    } else {
      EXPECT_EQ(Notices(), refused);
      EXPECT_TRUE(world.Take().empty());
    }
  }
  // Socketing the same piece: byte 5 holds 3 places, and no piece is excepted
  // from the trade refusal, so its limit is 0 and it is refused.
  form->FContext2 = 37407;
  // The loop left the line with a value that has no entry. It is set back to the known value so
  // that the refusal comes from the limit and not from a failed lookup.
  form->FLineItems[0] = TItemGridItem{kHoleSword, kSuitValue, 50};
  SocketChoose(*form, 1);
  EXPECT_EQ(Notices(), Texts{GBK("已经到该物品最大上限无法使用")});
  EXPECT_TRUE(world.Take().empty());
}

// Holes are added while the count is below the limit. The sword allows 3, so a piece with 2 holes
// sends and one with 3 is refused. The request carries the value as it was before the new hole, 8
// in the first case.
TEST_F(EquipChoice, AddingHoles) {
  const auto hole = [](uint16_t value) {
    return RequestPattern().Byte(158).Byte(81).Word(kHoleSword).Word(value).Byte(50).Build();
  };
  FillEquipLines({{kHoleSword, WithHoles(2), 50}, {kHoleSword, WithHoles(3), 50}}, HolePanel);
  AddHoleChoose(*form, 1);
  EXPECT_EQ(world.Take(), Requests{hole(WithHoles(2))});
  AddHoleChoose(*form, 2);
  EXPECT_EQ(Notices(), Texts{GBK("已经到该物品最大上限无法使用")});
  EXPECT_TRUE(world.Take().empty());

  // Graded pieces: the kind is the limit; an ungraded piece does nothing.
  FillEquipLines({{kGraded, WithHoles(1), 40}, {kGraded, WithHoles(2), 40}, {kMaterial, 0, 100}}, HolePanel);
  // Kind 2 is the limit here, so the piece with 1 hole still qualifies, and its value goes out as
  // 4. This pick uses a different request from the ungraded one above.
  AddGradedHoleChoose(*form, 1);
  EXPECT_EQ(world.Take(), Requests{RequestPattern().Byte(0x31).Byte(0xB8).Word(kGraded).Word(4).Byte(40).Build()});
  AddGradedHoleChoose(*form, 2);
  EXPECT_EQ(Notices(), Texts{GBK("已经到该物品最大上限无法使用")});
  AddGradedHoleChoose(*form, 3);
  EXPECT_TRUE(world.Take().empty());
  EXPECT_TRUE(Notices().empty());
}

// Exchange needs a whole piece: byte 40 of 40 sends, with the grade 4 ahead of the id, while 39
// gives the notice. A piece without a grade is passed over with neither notice nor request.
TEST_F(EquipChoice, GradeExchange) {
  FillEquipLines({{kGraded, 0, 40}, {kGraded, 0, 39}, {kMaterial, 0, 100}}, LineItemTip);
  GradeExchangeChoose(*form, 1);
  EXPECT_EQ(world.Take(),
            Requests{RequestPattern().Byte(0x31).Byte(0xB9).Byte(4).Word(kGraded).Word(0).Byte(40).Build()});
  GradeExchangeChoose(*form, 2);
  EXPECT_EQ(Notices(), Texts{GBK("完整物品方可置换")});
  GradeExchangeChoose(*form, 3);
  EXPECT_TRUE(world.Take().empty());
  EXPECT_TRUE(Notices().empty());
}

TEST_F(EquipChoice, HolePanelTexts) {
  struct Case {
    const char* name;
    BagItem item;
    Texts texts;
    int32_t x;
  };
  const Case cases[] = {
      {"3 holes of 3", {kHoleSword, WithHoles(3), 50}, {GBK("已经到该物品最大上限无法使用")}, 315},
      {"1 hole of 3", {kHoleSword, WithHoles(1), 50}, {GBK("目前该装备打洞数: 1"), GBK("该装备洞数上限: 3")}, 312},
      {"graded: kind 2 is the limit",
       {kGraded, WithHoles(1), 40},
       {GBK("目前该装备打洞数: 1"), GBK("该装备洞数上限: 2")},
       312},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FillEquipLines({c.item}, HolePanel);
    // ShowChoice may have drawn already, so the canvas is emptied to leave just the operations of
    // the direct call below.
    ui.canvas().Clear();
    // Hover handlers take the row from 0, unlike the pick functions, which take the line from 1.
    HolePanel(*form, 0);
    const auto pics = ui.canvas().PicturesDrawn(panel);
    ASSERT_EQ(pics.size(), 1u);
    EXPECT_EQ(pics[0].x, form->Left + 298);
    EXPECT_EQ(pics[0].y, form->Top);
    EXPECT_EQ(ui.canvas().Texts(), c.texts);
    const auto ops = ui.canvas().OfKind(RecordingCanvas::OpKind::Text);
    ASSERT_FALSE(ops.empty());
    EXPECT_EQ(ops[0].x, form->Left + c.x);
    EXPECT_EQ(ops[0].y, form->Top + 30);
    EXPECT_EQ(ops[0].fore, 31);
    // A lone refusal wraps at a fixed 168. The count line wraps at 8 per byte of its GBK text:
    // eight two-byte characters and three single bytes make 19, hence 152.
    EXPECT_EQ(ops[0].wrap, c.texts.size() == 1 ? 168 : 8 * static_cast<int32_t>(c.texts[0].size()));
    form->CloseChoice();
  }
  // A line past the list draws nothing.
  FillEquipLines({}, HolePanel);
  ui.canvas().Clear();
  HolePanel(*form, 0);
  EXPECT_TRUE(ui.canvas().ops.empty());
}

// Even a piece with value 0 shows the refusal, because its limit is 0 without an exception. The
// panel thus agrees with what SocketChoose answers for such a piece.
TEST_F(EquipChoice, SocketPanelWithoutAnException) {
  FillEquipLines({{kHoleSword, 0, 50}}, SocketPanel);
  ui.canvas().Clear();
  SocketPanel(*form, 0);
  EXPECT_EQ(ui.canvas().Texts(), Texts{GBK("已经到该物品最大上限无法使用")});
}

// The point lies one pixel inside the row, and the tooltip is read after a frame has run. Id,
// value and byte come from the bag entry behind the row.
TEST_F(EquipChoice, HoveringALineShowsItsTooltip) {
  PutInBag(3, {{kPack, 9, 1}});
  form->ShowEquipChoice(37512);
  const TRect row = form->RowRect(0);
  ui.Hover(row.Left + 1, row.Top + 1);
  ui.Frame();
  EXPECT_EQ(tooltip.FItemId, kPack);
  EXPECT_EQ(tooltip.FValue, 9);
  EXPECT_EQ(tooltip.FDurability, 1);
  EXPECT_EQ(tooltip.FX, 210);
  EXPECT_EQ(tooltip.FY, 80);
}

// Every entry of the bag qualifies, so the slot count is what ends the list. Lines and values must
// stop at the same length, or a row would no longer match its entry.
TEST_F(EquipChoice, AtMost500Lines) {
  std::vector<BagItem> whole(Tvr_Role::kBagEntries, BagItem{kPack, 1, 1});
  PutInBag(1, whole);
  form->ShowEquipChoice(37512);
  EXPECT_EQ(form->FLines.size(), TMarn_Form::kLineSlots);
  EXPECT_EQ(form->FValues.size(), TMarn_Form::kLineSlots);
}

}  // namespace
}  // namespace vdtest

// The pick actions item use binds to the choice window: equipment parts,
// ancient weapon attributes, guardian menus, box items, reward boxes and the
// rename answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/code_page.h"
#include "support/choice_growth_world.h"
#include "support/data_writers.h"
#include "support/own_value_messages.h"
#include "support/request_pattern.h"
#include "ui/now_time.h"
#include "windows/items/choice_item_use.h"
#include "windows/items/marn_form.h"

namespace vdtest {
namespace {

using Lines = std::vector<std::string>;
using Requests = std::vector<std::string>;

// Each test fills the form's lines, stores the data behind them in its arrays, picks a line and
// compares the request or notice that comes out. Pick counts lines from 1 while the arrays and
// RowRect count from 0, so Pick(2) reads entry 1. Sent and Notices hand over only what has
// gathered since their last call, which is why a second check in the same test doesn't see the
// first request again.
class ItemUseChoices : public ::testing::Test {
 protected:
  ChoiceGrowthWorld w;
  TMarn_Form& f = *w.form;
};

// -- Equipment parts -----------------------------------------------------------

TEST_F(ItemUseChoices, EquipPartAsksByNameAndSendsThePickedEntryOnOK) {
  // The records must exist before the pick, because the question shows the item's name while the
  // entry holds only its id.
  const ScopedItemRecords items({MakeNamedItem(34481, "helm"), MakeNamedItem(34501, "mail")});
  w.FillMenu({"helm", "mail"}, EquipPartChoose, 2);
  f.FContext = 37160;
  f.FLineItems2[0] = {34481, 0x0010, 7};
  f.FLineItems2[1] = {34501, 0x0120, 9};
  w.Pick(2);
  EXPECT_EQ(w.Asked(), GBK("确定选择「") + "mail" + GBK("」？"));
  EXPECT_EQ(w.confirm->IntTag, 1);
  w.AnswerNo();
  EXPECT_TRUE(w.Sent().empty()) << "Cancel sends nothing";
  // The list is shown again without being refilled. The entries stored above must outlive the
  // refused question, as the request below is built from them.
  f.ShowChoice(2);
  w.ui.Frame();
  w.Pick(2);
  w.AnswerYes();
  EXPECT_EQ(w.Sent(), (Requests{P().Byte(0xA3).Byte(0x15).Word(37160).Word(34501).Word(0x0120).Byte(9).Build()}));
}

// The opening words and mark take 10 bytes and the name 70, 80 in all. Cutting at 74 keeps 64
// bytes of the name, 32 of its 35 characters, and the closing mark and question mark add 4 bytes
// for a total of 78.
TEST_F(ItemUseChoices, EquipPartQuestionIsCutBeforeTheClosingMarkWithoutSplittingACharacter) {
  // 9 + 70 bytes of name: the head is cut at 74 bytes, between characters.
  std::string longName;
  // One double-byte character, lead 0xB0 and trail 0xA1. Different lead and trail values make a
  // split visible.
  for (int i = 0; i < 35; ++i) longName += "\xB0\xA1";
  const ScopedItemRecords items({MakeNamedItem(34481, longName)});
  w.FillMenu({"x"}, EquipPartChoose, 2);
  f.FLineItems2[0] = {34481, 0, 0};
  w.Pick(1);
  const std::string asked = w.Asked();
  const std::string tail = GBK("」？");
  ASSERT_GE(asked.size(), tail.size());
  EXPECT_LE(asked.size(), 78u);
  EXPECT_EQ(asked.substr(asked.size() - tail.size()), tail);
  const std::string head = asked.substr(0, asked.size() - tail.size());
  EXPECT_EQ(head.size(), 74u);
  // A cut one byte off would leave the lone lead byte 0xB0 at the end, and the last two bytes
  // would read A1 B0.
  EXPECT_EQ(head.substr(head.size() - 2), "\xB0\xA1") << "the cut ends on a whole character";
}

TEST_F(ItemUseChoices, EquipPartTooltipIsFilledOncePerLine) {
  const ScopedItemRecords items({MakeNamedItem(34481, "helm"), MakeNamedItem(34501, "mail")});
  w.FillMenu({"helm", "mail"}, EquipPartChoose, 2);
  // Captures the fixture by this, so the form must not hover a line after the test has ended.
  f.OnHoverLine = [this](int32_t Index) { ShowLineItems2Tip(f, Index); };
  f.FLineItems2[0] = {34481, 5, 7};
  f.FLineItems2[1] = {34501, 6, 8};
  const TRect r0 = f.RowRect(0);
  const TRect r1 = f.RowRect(1);
  // One pixel inside the row's corner, so that the hit doesn't depend on how the edge itself is
  // treated.
  w.ui.Hover(r0.Left + 1, r0.Top + 1);
  w.ui.Frames(5);
  EXPECT_EQ(w.tooltip.FShowCount, 1) << "staying on a line keeps the tooltip";
  EXPECT_EQ(w.tooltip.FItemId, 34481);
  EXPECT_EQ(w.tooltip.FX, 210);
  EXPECT_EQ(w.tooltip.FY, 80);
  EXPECT_EQ(w.tooltip.FPrice, -1);
  // Moving to another line is what refills the tooltip: the count goes from 1 to 2, and value 6
  // and durability 8 come from the second entry.
  w.ui.Hover(r1.Left + 1, r1.Top + 1);
  EXPECT_EQ(w.tooltip.FShowCount, 2);
  EXPECT_EQ(w.tooltip.FItemId, 34501);
  EXPECT_EQ(w.tooltip.FValue, 6);
  EXPECT_EQ(w.tooltip.FDurability, 8);
}

// -- Ancient weapon attributes ----------------------------------------------------------

// Writes weapon attribute record n (1..40): key, then the two kind/level pairs.
void AttributeRecord(ChoiceGrowthWorld& w, int n, uint16_t key, uint8_t kind1, uint8_t level1, uint8_t kind2,
                     uint8_t level2) {
  // n counts from 1. Passing 0 would turn into a huge index after the cast, so callers must stay
  // within 1..40.
  auto& r = w.world.stage.AncientWeaponTable[static_cast<size_t>(n - 1)];
  r.fill(0);
  // The key is stored low byte first: 0x2345 becomes 0x45, 0x23.
  r[0] = static_cast<uint8_t>(key & 0xFF);
  r[1] = static_cast<uint8_t>(key >> 8);
  r[9] = kind1;
  r[10] = level1;
  r[11] = kind2;
  r[12] = level2;
}

TEST_F(ItemUseChoices, WeaponAttributeLinesAreCheckedAgainstTheRecordOfTheWeaponsValue) {
  struct Case {
    const char* what;
    bool withRecord;
    int line;
    uint8_t level1, level2;
    std::vector<std::string> notices;
    Requests sent;
    bool closed;
  };
  // The last byte is the kind of the attribute being raised, not the line number: 22 is the second
  // kind of the record, 21 the first.
  const std::string raise2 = P().Byte(0x31).Byte(0x72).Word(0x2345).Word(44097).Byte(22).Build();
  const std::string raise1 = P().Byte(0x31).Byte(0x72).Word(0x2345).Word(44097).Byte(21).Build();
  const Case cases[] = {
      // Mended: without a record the request would have lost its attribute byte.
      {"no record of the weapon", false, 1, 0, 0, {GBK("尚未设定武器属性")}, {}, false},
      {"attribute not set", true, 1, 0, 4, {GBK("尚未设定武器属性")}, {}, false},
      {"attribute at its top level", true, 2, 3, 10, {GBK("该属性等级已达上限")}, {}, false},
      {"line 2 raises attribute 2", true, 2, 10, 9, {}, {raise2}, true},
      {"line 1 raises attribute 1", true, 1, 1, 0, {}, {raise1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Wiped for each case, so that a case without a record can't find one left by an earlier case,
    // whatever their order.
    for (auto& r : w.world.stage.AncientWeaponTable) r.fill(0);
    // Another weapon's record first: the key decides, not the position.
    AttributeRecord(w, 1, 0x1111, 21, 5, 22, 5);
    // Record 7 is written with the same kinds as record 1 but other levels. Reading record 1 by
    // mistake would find level 5 and send a request in the refusal cases.
    if (c.withRecord) AttributeRecord(w, 7, 0x2345, 21, c.level1, 22, c.level2);
    w.EquipWeapon(11181, 0x2345);
    w.FillMenu({"a", "b"}, WeaponAttrChoose);
    // With closing on choice switched off, FShown tells what the action itself did: it closes the
    // list after sending and leaves it open after a refusal.
    f.FCloseOnChoose = false;
    w.Pick(c.line);
    EXPECT_EQ(w.Notices(), c.notices);
    EXPECT_EQ(w.Sent(), c.sent);
    EXPECT_EQ(f.FShown, !c.closed);
    f.CloseChoice();
  }
}

// -- Guardians -----------------------------------------------------------------------

TEST_F(ItemUseChoices, GuardianMenusListTheUsedSlotsAndSendTheSlotNumber) {
  // The first slot is empty and the second is used, so line number and slot number differ: the
  // only line is 1, its slot is 2.
  vdtest::ReceiveGuardians({}, {.Kind = 3, .Level = 4, .Devotion = 77});
  ShowGuardianDevotionMenu(f);
  w.ui.Frame();
  EXPECT_EQ(f.FPicName, "cwugon1");
  EXPECT_EQ(f.Left, 290);
  EXPECT_EQ(f.Width, 274);
  EXPECT_EQ(f.FTitle, GBK("请选择守护神"));
  EXPECT_EQ(f.FHead, GBK(" 守护神    虔诚度"));
  EXPECT_EQ(f.FHeadColor, 0xF800);
  EXPECT_EQ(f.FTextTop, 93);
  EXPECT_EQ(f.FLines, (Lines{GuardianDeityName(3) + "    77/100"}));
  EXPECT_EQ(f.FValues, (std::vector<int32_t>{2}));
  w.Pick(1);
  EXPECT_EQ(w.Sent(), (Requests{P().Byte(0x31).Byte(0xAC).Word(37284).Byte(2).Build()}));

  // The same guardian through the other menu: the line shows the level out of 10, and only the
  // item word in the request changes, from 37284 to 37338.
  ShowGuardianLevelMenu(f);
  w.ui.Frame();
  EXPECT_EQ(f.FHead, GBK(" 守护神    等级"));
  EXPECT_EQ(f.FLines, (Lines{GuardianDeityName(3) + "    4/10"}));
  w.Pick(1);
  EXPECT_EQ(w.Sent(), (Requests{P().Byte(0x31).Byte(0xAC).Word(37338).Byte(2).Build()}));
}

// A guardian at level 10 is still listed; the refusal comes at the pick. Level 9 in the second
// slot is the highest that passes.
TEST_F(ItemUseChoices, AGuardianAtLevelTenIsRefused) {
  vdtest::ReceiveGuardians({.Kind = 6, .Level = 10}, {.Kind = 1, .Level = 9});
  ShowGuardianLevelMenu(f);
  w.ui.Frame();
  ASSERT_EQ(f.FLines.size(), 2u);
  EXPECT_EQ(f.FLines[0], GuardianDeityName(6) + "    10/10");
  w.Pick(1);
  EXPECT_EQ(w.Notices(), (Lines{GBK("守护神等级已达上限")}));
  EXPECT_TRUE(w.Sent().empty());
  ShowGuardianLevelMenu(f);
  w.ui.Frame();
  w.Pick(2);
  EXPECT_EQ(w.Sent(), (Requests{P().Byte(0x31).Byte(0xAC).Word(37338).Byte(2).Build()}));
}

// Kinds count from 1 and the name list from 0, hence k - 1. The kinds just outside, 0 and 7, give
// an empty name instead of reading past the list.
TEST(GuardianDeityNames, SixNamedKindsAndNothingOutside) {
  EXPECT_EQ(GuardianDeityNames().size(), 6u);
  for (int k = 1; k <= 6; ++k) {
    EXPECT_FALSE(GuardianDeityName(k).empty());
    EXPECT_EQ(GuardianDeityName(k), GuardianDeityNames()[static_cast<size_t>(k - 1)]);
  }
  EXPECT_TRUE(GuardianDeityName(0).empty());
  EXPECT_TRUE(GuardianDeityName(7).empty());
}

// -- Box items -------------------------------------------------------------------------

TEST_F(ItemUseChoices, BoxItemsSendTheirEntryButIgnoreValueThousand) {
  w.FillMenu({"a", "b"}, BoxItemChoose, 2);
  // The two values sit next to each other, so the test pins the exact number: 1000 sends nothing,
  // 999 is sent with its item and byte.
  f.FHoverItems[0] = {40001, 1000, 3};
  f.FHoverItems[1] = {40002, 999, 4};
  w.Pick(1);
  EXPECT_TRUE(w.Sent().empty());
  f.ShowChoice(2);
  w.ui.Frame();
  w.Pick(2);
  EXPECT_EQ(w.Sent(), (Requests{P().Byte(0x9F).Byte(0x36).Word(40002).Word(999).Byte(4).Build()}));
}

// A delay starts only when there is a row, no delay is pending and the row differs from the last
// one.
TEST_F(ItemUseChoices, HoverStartsTheTooltipDelayOncePerRow) {
  // The clock is set by hand, so the recorded start can be compared exactly.
  vr_NowTime = 5000;
  f.FHoverRow = -1;
  f.FHoverPending = false;
  HoverItemDelayed(f, -1);
  EXPECT_FALSE(f.FHoverPending);
  HoverItemDelayed(f, 2);
  EXPECT_TRUE(f.FHoverPending);
  EXPECT_EQ(f.FHoverRow, 2);
  EXPECT_EQ(f.FHoverStart, 5000u);
  vr_NowTime = 5100;
  HoverItemDelayed(f, 3);
  EXPECT_EQ(f.FHoverRow, 2) << "a pending delay is not restarted";
  // Clearing the flag plays the end of the delay; FHoverRow stays at 2, which is how the same row
  // is recognised.
  f.FHoverPending = false;
  HoverItemDelayed(f, 2);
  EXPECT_FALSE(f.FHoverPending) << "the same row again waits for nothing";
  HoverItemDelayed(f, 3);
  EXPECT_EQ(f.FHoverRow, 3);
  EXPECT_EQ(f.FHoverStart, 5100u);
  // The clock is global and would carry over into later tests. The checks above are all EXPECT, so
  // this line is reached even when one fails.
  vr_NowTime = 0;
}

// -- Reward boxes --------------------------------------------------------------------

TEST_F(ItemUseChoices, RewardListsStopAtTheFirstEmptyRewardAndSendTheLine) {
  std::vector<std::pair<uint16_t, uint8_t>> fifteen;
  std::vector<Item3Record> records;
  for (uint16_t i = 0; i < 15; ++i) {
    // Id, count and name grow together, so line n must read "rNxN" with its own number, such as
    // r15x15 for id 30015.
    fifteen.push_back({static_cast<uint16_t>(30001 + i), static_cast<uint8_t>(i + 1)});
    records.push_back(MakeNamedItem(static_cast<uint16_t>(30001 + i), "r" + std::to_string(i + 1)));
  }
  records.push_back(MakeRewardBox(50100, fifteen));
  // The first id is 0 although its count is 3 and a real reward follows: the id alone ends the
  // list.
  records.push_back(MakeRewardBox(50101, {{0, 3}, {30001, 2}}));
  // The empty second reward hides the third, leaving only 30002 with count 5, shown as r2x5.
  records.push_back(MakeRewardBox(50102, {{30002, 5}, {0, 0}, {30003, 1}}));
  const ScopedItemRecords items(records);

  ShowRewardBox(f, 50101);
  w.ui.Frame();
  EXPECT_TRUE(f.FLines.empty()) << "a first reward of 0 lists nothing";
  f.CloseChoice();

  ShowRewardBox(f, 50102);
  EXPECT_EQ(f.FLines, (Lines{"r2x5"}));
  f.CloseChoice();

  ShowRewardBox(f, 50100);
  w.ui.Frame();
  ASSERT_EQ(f.FLines.size(), 15u);
  EXPECT_EQ(f.FLines[0], "r1x1");
  EXPECT_EQ(f.FLines[14], "r15x15");
  EXPECT_EQ(f.FPicName, "lote02");
  EXPECT_EQ(f.FTitle, GBK("请选择兑换物品"));
  EXPECT_TRUE(f.FBigTitle);
  EXPECT_EQ(f.FMode, kMarnListMode);
  EXPECT_EQ(f.FContextWord, 50100);
  // The request carries the line as counted from 1, here 3, behind the box's own id.
  w.Pick(3);
  EXPECT_EQ(w.Sent(), (Requests{P().Byte(0xA2).Byte(0x33).Word(50100).Byte(3).Build()}));
}

// -- Rename ---------------------------------------------------------------------------

TEST_F(ItemUseChoices, RenameRefusesBlanksAndDirtyWordsAndCancelSendsNothing) {
  struct Case {
    std::string name;
    bool ok;
    Requests sent;
    Lines notices;
  };
  // The cancelled row uses a name that would pass, so neither a request nor a notice may come from
  // it. In the double-byte row the x also ends the hex escape; a letter from a to f there would be
  // read as part of the number.
  const Case cases[] = {
      {"a b", true, {}, {GBK("不正确的新名称")}},
      {"", true, {}, {GBK("不正确的新名称")}},
      {"tab\t", true, {}, {GBK("不正确的新名称")}},
      {"New", false, {}, {}},
      // A double-byte character whose trail byte is 0x20 is no blank.
      {"\x81\x20x", true, {P().Byte(0x31).Byte(0x3B).Word(37750).Raw("\x81\x20x").Build()}, {}},
      {"Neu", true, {P().Byte(0x31).Byte(0x3B).Word(37750).Raw("Neu").Build()}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Asked anew for each case, since an answer uses up the question. The item id given here comes
    // back in the request in front of the name.
    AskRenameItem(37750);
    EXPECT_EQ(w.prompt->FPrompt, GBK("确定选择「更改名称」"));
    if (c.ok)
      w.prompt->Confirm(c.name);
    else
      w.prompt->Cancel();
    EXPECT_EQ(w.Sent(), c.sent);
    EXPECT_EQ(w.Notices(), c.notices);
  }
}

}  // namespace
}  // namespace vdtest

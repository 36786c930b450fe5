// Picks of the guardian, tiered-skill, point, deletion and scene menus, the
// small menus, the tool-group exchange and the small item-use answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/economy/inlay/pell_inlay.h"
#include "features/economy/synthesis/keld_com_choose_form2.h"
#include "platform/code_page.h"
#include "support/choice_box_world.h"
#include "support/data_writers.h"
#include "support/own_value_messages.h"
#include "support/request_pattern.h"
#include "windows/items/choice_menu_picks.h"
#include "windows/items/choice_small_answers.h"
#include "windows/items/choice_small_menus.h"
#include "windows/items/choice_tool_groups.h"
#include "windows/items/guardian_deity_names.h"
#include "world/people/npc_services.h"

namespace vdtest {
namespace {

using Requests = std::vector<std::string>;
using Texts = std::vector<std::string>;

// Drops the requests made while the world was set up, so each test starts from an empty record of
// sent data.
class MenuPicks : public ::testing::Test, public ChoiceBoxWorld {
 protected:
  MenuPicks() { world.Take(); }
};

// Each number becomes one byte after the leading 0x31. A word has to be given as two bytes, low
// one first: item 28300 is 0x6E8C and is written 0x8C, 0x6E.
std::string Req31(std::initializer_list<int> bytes) {
  RequestPattern p;
  p.Byte(0x31);
  for (int b : bytes) p.Byte(b);
  return p.Build();
}

// The guardian of kind 2 fills slot 1 and that of kind 5 fills slot 2. Dismissing, entrusting and
// recalling ask first and send when the question is confirmed, while flowers and offerings are
// sent at once.
TEST_F(MenuPicks, GuardianMenus) {
  vdtest::ReceiveGuardians({.Kind = 2}, {.Kind = 5});
  world.stage.SelectedGuardian = 2;

  // Kind 36 with both slots filled and not entrusted: two lines; the second
  // confirmed sends its slot.
  FillGuardianMenu(*form, 36);
  ASSERT_EQ(form->FLines, (Texts{GuardianDeityName(2), GuardianDeityName(5)}));
  GuardianDismissChoose(*form, 2);
  EXPECT_EQ(confirm->Prompt, GBK("确定选择「") + GuardianDeityName(5) + GBK("」？"));
  // The confirm form keeps the slot in IntTag between the question and the answer, since the pick
  // itself has returned by then.
  EXPECT_EQ(confirm->IntTag, 2);
  confirm->OkClick();
  EXPECT_EQ(world.Take(), Requests{Req31({0x95, 2})});

  FillGuardianMenu(*form, 34);
  GuardianEntrustChoose(*form, 1);
  // Cancelling must leave nothing behind: the same pick is made again afterwards and yields a
  // single request.
  confirm->CancelClick();
  EXPECT_TRUE(world.Take().empty());
  GuardianEntrustChoose(*form, 1);
  confirm->OkClick();
  EXPECT_EQ(world.Take(), Requests{Req31({0x94, 1, 1})});

  vdtest::ReceiveGuardians({.Kind = 2}, {.Kind = 5, .EntrustedAt = 46000.5});
  FillGuardianMenu(*form, 35);
  ASSERT_EQ(form->FLines, Texts{GuardianDeityName(5)});
  GuardianRecallChoose(*form, 1);
  confirm->OkClick();
  EXPECT_EQ(world.Take(), Requests{Req31({0x94, 2, 2})});

  // Kind 33: any pick offers flowers for the guardian whose window is open.
  GuardianFlowerChoose(*form, 1);
  EXPECT_EQ(world.Take(), Requests{RequestPattern().Byte(0x31).Byte(0x8E).Word(37185).Byte(2).Build()});
  // Kind 32: the item of the line.
  form->FValues = {44093, 44091};
  GuardianOfferChoose(*form, 2);
  GuardianOfferChoose(*form, 3);
  EXPECT_EQ(world.Take(), Requests{RequestPattern().Byte(0x31).Byte(0x8D).Word(44091).Byte(2).Build()});
}

// The tier comes from the item for 28299, 28300 and 28301, which give 1, 2 and 3. For 28303 and
// 28305 it is read from the line's entry in FValues2. Tier 4 of item 28302 is asked about like the
// others but sends nothing.
TEST_F(MenuPicks, TierSkills) {
  struct Case {
    const char* name;
    int32_t item;
    int32_t line;
    std::vector<int32_t> numbers, tiers, kinds;
    Requests sent;
  };
  // Field order of the request: skill number, tier, kind, then the item as a word. Where a case
  // leaves the kinds empty, the kind goes out as 0.
  const auto tier = [](int number, int t, int kind, int item) {
    return RequestPattern().Byte(0x31).Byte(0xA2).Byte(number).Byte(t).Byte(kind).Word(item).Build();
  };
  const Case cases[] = {
      {"28300 line 3", 28300, 3, {1, 2, 4}, {}, {0, 0, 2}, {Req31({0xA2, 4, 2, 2, 0x8C, 0x6E})}},
      {"28299", 28299, 1, {9}, {}, {}, {tier(9, 1, 0, 28299)}},
      {"28301", 28301, 1, {9}, {}, {}, {tier(9, 3, 0, 28301)}},
      {"28303 tier 2", 28303, 2, {5, 6}, {1, 2}, {0, 3}, {tier(6, 2, 3, 28303)}},
      {"28305 tier 3", 28305, 1, {7}, {3}, {0}, {tier(7, 3, 0, 28305)}},
      {"28302 tier 4", 28302, 1, {7}, {4}, {0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form->SetBounds(280, 140, 275, 326);
    form->FContext = c.item;
    for (size_t i = 0; i < c.numbers.size(); ++i) {
      form->AddLine("skill" + std::to_string(i));
      form->FValueTexts.push_back("skill" + std::to_string(i));
    }
    form->FValues = c.numbers;
    form->FValues2 = c.tiers;
    form->FValues3 = c.kinds;
    confirm->Prompt = "none";
    TierSkillChoose(*form, 0);
    EXPECT_EQ(confirm->Prompt, "none") << "no question for line 0";
    TierSkillChoose(*form, c.line);
    EXPECT_EQ(confirm->IntTag, c.line - 1);
    confirm->OkClick();
    EXPECT_EQ(world.Take(), c.sent);
    // The answer clears the stored values even when no request is sent, as with tier 4, so a later
    // menu does not meet old ones.
    EXPECT_TRUE(form->FValues.empty());
  }
}

// The hint is drawn directly at a fixed position. Its wrap width is 10 per byte of the GBK text,
// and these 22 bytes give 220. Indexes outside the hints, such as 7 and -1, draw nothing.
TEST_F(MenuPicks, PointHintDrawsWhileHovered) {
  ui.canvas().Clear();
  ShowPointEffectHint(*form, 2);
  const auto ops = ui.canvas().OfKind(RecordingCanvas::OpKind::Text);
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_EQ(ops[0].text, GBK("每10点增加角色爆击率1%"));
  EXPECT_EQ(ops[0].x, 333);
  EXPECT_EQ(ops[0].y, 320);
  EXPECT_EQ(ops[0].fore, 31);
  EXPECT_EQ(ops[0].wrap, 10 * static_cast<int32_t>(ops[0].text.size()));
  ui.canvas().Clear();
  ShowPointEffectHint(*form, 7);
  ShowPointEffectHint(*form, -1);
  EXPECT_TRUE(ui.canvas().ops.empty());
}

TEST_F(MenuPicks, DeletionNoticeOnlyLineFour) {
  for (int line : {1, 2, 3, 5, 6, 7}) DeletionNoticeChoose(*form, line);
  EXPECT_TRUE(world.Take().empty());
  DeletionNoticeChoose(*form, 4);
  EXPECT_EQ(world.Take(), Requests{Req31({0xC3})});
}

TEST_F(MenuPicks, PillConversionMapsLinesToPills) {
  // Holding pill 3 the lines are pills 1, 2, 4, 5: line 3 is pill 4.
  form->SetBounds(280, 140, 275, 326);
  form->FValues = {1, 2, 4, 5};
  form->FLines = {"p1", "p2", "p4", "p5"};
  form->FContext = 3;
  form->OnElementPillConvert(3);
  EXPECT_EQ(world.Take(), Requests{Req31({0xAF, 0x07, 4})});
  // Holding none: all five, no shift.
  form->FValues = {1, 2, 3, 4, 5};
  form->FContext = 2;  // what an earlier menu left
  form->OnElementPillConvert(3);
  EXPECT_EQ(world.Take(), Requests{Req31({0xAF, 0x07, 3})});
}

TEST_F(MenuPicks, WeaponCraftMenu) {
  form->OnSynthesisMenu(1);
  ASSERT_NE(vr_ComChooseForm2, nullptr);
  EXPECT_EQ(vr_ComChooseForm2->FCategory, 201);
  delete vr_ComChooseForm2;
  form->OnSynthesisMenu(2);
  ASSERT_NE(vr_PellInlay, nullptr);
  EXPECT_EQ(vr_PellInlay->FMode, 2);
  EXPECT_NE(vr_PellInlay->Visible, 0);
  form->OnSynthesisMenu(3);
  EXPECT_EQ(vr_PellInlay->FMode, 2);
}

TEST_F(MenuPicks, SmallMenus) {
  // Three picks produce two requests, and the second differs from the first by one extra byte, 3.
  MonthsChoose(1);
  MonthsChoose(2);
  MonthsChoose(3);
  EXPECT_EQ(world.Take(),
            (Requests{RequestPattern().Byte(127).Byte(2).Build(), RequestPattern().Byte(127).Byte(2).Byte(3).Build()}));
  // Both pockets send the same request. The choice is kept in FContext alone, so that field must
  // still hold it when the reply is handled.
  BagPocketChoose(*form, 1);
  EXPECT_EQ(form->FContext, 1);
  BagPocketChoose(*form, 2);
  EXPECT_EQ(form->FContext, 2);
  EXPECT_EQ(world.Take(),
            (Requests{RequestPattern().Byte(152).Byte(175).Build(), RequestPattern().Byte(152).Byte(175).Build()}));
  PlayTimeQueryChoose(2);
  EXPECT_EQ(world.Take(), Requests{Req31({0xB5})});
}

// With no notices on record the list still opens, under a title joined from the menu's name and
// the picked line's, and it stays without lines.
TEST_F(MenuPicks, DeathNoticesWithAnEmptyList) {
  DeathNoticeChoose(*form, 1);
  EXPECT_TRUE(form->FShown);
  EXPECT_EQ(form->FTitle, GBK("死亡公告查询-") + GBK("被杀公告"));
  EXPECT_TRUE(form->FLines.empty());
}

// ToolGroupTip counts groups from 0 and ToolGroupChoose from 1. The same number 27 is thus past
// the end for the tip and the last group for the pick.
TEST_F(MenuPicks, ToolGroups) {
  ScopedItemRecords names({MakeItem(45317, "a"), MakeItem(45318, "b"), MakeItem(45319, "c"), MakeItem(45320, "d"),
                           MakeItem(45315, "e"), MakeItem(45358, "f"), MakeItem(45354, "g")});
  form->SetBounds(280, 85, 411, 368);
  ui.canvas().Clear();
  ToolGroupTip(*form, 0);
  EXPECT_EQ(ui.canvas().Texts(), (Texts{"a", "b", "c", "d"}));
  const auto ops = ui.canvas().OfKind(RecordingCanvas::OpKind::Text);
  EXPECT_EQ(ops[3].x, form->Left + 220);
  // The fourth name stands 60 below the starting offset of 120, which fits steps of 20 for the
  // three names above it.
  EXPECT_EQ(ops[3].y, form->Top + 120 + 60);
  EXPECT_EQ(ops[3].fore, 2047);
  EXPECT_EQ(ops[3].wrap, 150);
  ui.canvas().Clear();
  ToolGroupTip(*form, 27);
  EXPECT_TRUE(ui.canvas().ops.empty());

  ToolGroupChoose(*form, 27);
  EXPECT_EQ(confirm->Prompt, GBK("确定要兑换") + "e,f,g?");
  EXPECT_EQ(confirm->IntTag, 29);
  confirm->OkClick();
  EXPECT_EQ(world.Take(), Requests{RequestPattern().Byte(163).Byte(18).Word(58239).Word(0).Byte(200).Byte(29).Build()});
  confirm->Prompt = "none";
  ToolGroupChoose(*form, 28);
  EXPECT_EQ(confirm->Prompt, "none");
}

TEST_F(MenuPicks, FeedingQuantity) {
  // The bag holds 251 pieces, one more than may be fed at once. The refusal of 251 therefore comes
  // from the limit of 250 and not from a lack of food.
  PutInBag(3, std::vector<BagItem>(251, BagItem{40788, 0, 1}));
  ScopedItemRecords food({MakeKindItem(40788, 18)});
  struct Case {
    int32_t value;
    bool sent;
  };
  for (const Case c : {Case{0, false}, Case{251, false}, Case{250, true}, Case{1, true}}) {
    SCOPED_TRACE(c.value);
    FeedCountAnswer(true, c.value, 40788, 0, 1);
    if (c.sent) {
      EXPECT_EQ(world.Take(), Requests{RequestPattern().Byte(0x9B).Byte(0x40).Word(40788).Word(c.value).Build()});
      EXPECT_TRUE(Notices().empty());
    } else {
      EXPECT_TRUE(world.Take().empty());
      EXPECT_EQ(Notices(), Texts{GBK("请输入正确数字")});
    }
  }
  // The count 5 would be accepted, so it is the cancelled answer that keeps the request back.
  FeedCountAnswer(false, 5, 40788, 0, 1);
  EXPECT_TRUE(world.Take().empty());
}

// A name is turned into a player id before anything is sent. An unknown name gives the notice and
// no request, while a known one sends the id and uses up the item, whose count drops to 0.
TEST_F(MenuPicks, FindingAPerson) {
  AddPlayer(7005, "pal");
  ScopedItemRecords finder({MakeKindItem(48021, 18)});
  PutInBag(3, {{48021, 0, 4}});
  FindPersonAnswer(true, "ghost", 4);
  EXPECT_EQ(Notices(), Texts{GBK("此人目前不在线上")});
  EXPECT_TRUE(world.Take().empty());
  FindPersonAnswer(true, "pal", 4);
  EXPECT_EQ(world.Take(), Requests{RequestPattern().Byte(163).Byte(14).DWord(7005).Byte(4).Build()});
  EXPECT_EQ(world.role.CountItemEntries(48021), 0);
}

// Confirming clears item, value, byte and entry index of the belt slot in both cases. A use
// request goes out only if a bag entry marked as on the belt stands behind the slot.
TEST_F(MenuPicks, RestoringDollFromTheBelt) {
  ScopedItemRecords doll({MakeKindItem(37114, 18)});
  // No doll on the belt: the slot only forgets its item.
  world.role.FBelt[2] = BeltSlot{37114, 5, 200, 1, 9, 0, 3};
  // A declined question leaves the slot as it was. The check comes before the confirmed call,
  // which would hide a change made here.
  BeltRestoreDollAnswer(false, 2);
  EXPECT_EQ(world.role.FBelt[2].ItemId, 37114);
  BeltRestoreDollAnswer(true, 2);
  const BeltSlot& b = world.role.FBelt[2];
  EXPECT_EQ(b.ItemId, 0);
  EXPECT_EQ(b.Value, 0);
  EXPECT_EQ(b.Durability, 0);
  EXPECT_EQ(b.EntryIndex, 0);
  EXPECT_EQ(b.KindFlag, 1) << "the rest of the slot stays";
  EXPECT_EQ(b.Page, 3);
  EXPECT_TRUE(world.Take().empty());
  BeltRestoreDollAnswer(true, 8);

  // A doll entry on the belt: used, and the slot cleared.
  PutInBag(3, {{37114, 0, 200, entry_state::kOnBelt}});
  // The slot's item, value and byte match the bag entry put in above, so the answer finds the doll
  // this time.
  world.role.FBelt[1] = BeltSlot{37114, 0, 200, 1, 0, 0, 1};
  BeltRestoreDollAnswer(true, 1);
  EXPECT_EQ(world.role.FBelt[1].ItemId, 0);
  const Requests sent = world.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0][0], 11) << "the use request of the doll's entry";
}

// The second argument is the entry's index in bag 3, so 0 is the book. Declining sends nothing,
// and confirming sends one request, of which the leading code 11 is checked.
TEST_F(MenuPicks, UseOfABagThreeEntryAfterItsQuestion) {
  ScopedItemRecords book({MakeKindItem(57980, 18)});
  PutInBag(3, {{57980, 0, 1}});
  UseBagEntryAnswer(false, 0);
  EXPECT_TRUE(world.Take().empty());
  UseBagEntryAnswer(true, 0);
  const Requests sent = world.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0][0], 11);
}

}  // namespace
}  // namespace vdtest

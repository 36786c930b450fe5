// The martial-arts window: lists, cards, lines and the choice of the active art.
#include <gtest/gtest.h>

#include "data/item_table.h"
#include "platform/code_page.h"
#include "support/battle_state_builder.h"
#include "support/chat_text.h"
#include "support/sys_menu_world.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "windows/control/wugon_label.h"

namespace {

using vdtest::KFAttrRow;
using vdtest::KFNameRow;
using vdtest::SysMenuWorld;

// Builds one attribute row. A category code k files the art in list k - 1, so code 1 gives list 0
// and code 13 gives list 12, while a zero code files it nowhere. class72 can keep an art of code 6
// out of list 5, and a class76 of 1 sends the art to list 16 alone.
KFAttrRow Art(uint32_t id, uint8_t a, uint8_t b = 0, uint8_t c = 0, uint8_t class72 = 0, uint8_t class76 = 0) {
  KFAttrRow r;
  r.id = id;
  r.categories = {a, b, c};
  r.windowClass = class72;
  r.listFlag = class76;
  return r;
}

// The tests load attribute rows and have the role learn ids before they call Open, since the lists
// come from both when the form refreshes. Clicks are judged by the messages that w.Take() hands
// over; taking them also empties the record, so the next Take shows just what was sent since.
class WugonFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.MakeWindows();
    form = vr_WugonForm;
  }
  void Open() {
    w.ui.menus().SetFocus(form);
    form->RefreshSkills();
  }
  // Only the first FPositionCount entries of FPositions are in use, so the copy stops there. An
  // entry is a list number, and its index is the place of that list's card in the column.
  std::vector<int32_t> Positions() const {
    return std::vector<int32_t>(form->FPositions.begin(), form->FPositions.begin() + form->FPositionCount);
  }
  std::vector<uint16_t> List(int32_t l) const {
    const auto& list = form->FLists[static_cast<size_t>(l)];
    return std::vector<uint16_t>(list.begin(), list.begin() + form->FCounts[static_cast<size_t>(l)]);
  }

  SysMenuWorld w;
  Tvr_WugonForm* form = nullptr;
};

TEST_F(WugonFormTest, WithoutArtsTheWindowIsEmpty) {
  // The table has a row for 1001, but the role has not learned it, so a row alone puts nothing in
  // the window.
  w.LoadArts({}, {Art(1001, 1)});
  Open();
  EXPECT_EQ(form->FPositionCount, 0);
  EXPECT_EQ(form->Picture, form->FEmptyBackground);
  for (Tvr_GrBasic* c : form->FCards) EXPECT_FALSE(c->Visible);
  for (Tvr_GrBasic* l : form->FLines) EXPECT_FALSE(l->Visible);
  for (Tvr_GrBasic* b :
       {static_cast<Tvr_GrBasic*>(form->FCardUp), static_cast<Tvr_GrBasic*>(form->FCardDown),
        static_cast<Tvr_GrBasic*>(form->FPrevList), static_cast<Tvr_GrBasic*>(form->FNextList),
        static_cast<Tvr_GrBasic*>(form->FEntryUpButton), static_cast<Tvr_GrBasic*>(form->FEntryDownButton)})
    EXPECT_FALSE(b->Visible);
  EXPECT_TRUE(form->FCloseButton->Visible);
  form->ChooseSkill(0);
  EXPECT_TRUE(w.Take().empty());
}

TEST_F(WugonFormTest, ArtsAreSortedByTheirKindCodes) {
  w.LoadArts({{1001, GBK("甲")}, {2203, GBK("乙")}},
             {Art(1001, 1, 13, 0), Art(1002, 6, 0, 0, 3), Art(2203, 6, 2), Art(1003, 6, 0, 0, 1),
              Art(5501, 3, 0, 0, 0, 1), Art(1004, 0, 0, 0)});
  // 1004 has a row without any code and 7777 has no row at all; both are learned here and must end
  // up in no list.
  for (uint16_t id : {1001, 1002, 2203, 1003, 5501, 1004, 7777}) w.Learn(id, 3);
  Open();
  EXPECT_EQ(List(0), std::vector<uint16_t>{1001});
  EXPECT_EQ(List(12), std::vector<uint16_t>{1001}) << "codes 1, 13 and 0: lists 0 and 12";
  EXPECT_EQ(List(5), std::vector<uint16_t>{1003}) << "no internal art for class 3 and for 2203";
  EXPECT_EQ(List(1), std::vector<uint16_t>{2203});
  EXPECT_EQ(List(15), (std::vector<uint16_t>{1002, 2203, 1003}));
  EXPECT_EQ(List(16), std::vector<uint16_t>{5501}) << "a unique art only in its own list";
  EXPECT_EQ(List(2), std::vector<uint16_t>{});
  // Empty lists take no position: list 2 is skipped although 5501 carries code 3, because its flag
  // moved it to list 16.
  EXPECT_EQ(Positions(), (std::vector<int32_t>{0, 1, 5, 12, 15, 16}));
  EXPECT_EQ(form->FEntryTexts[0], GBK("甲") + " 3" + GBK("级"));
}

TEST_F(WugonFormTest, ASectArtJoinsItsKindAndTheParryingList) {
  // The 2 given here leads to list 2 itself, unlike an attribute row, where code 2 leads to list
  // 1.
  w.LoadArts({}, {}, {vdtest::MakeCustomSkill(10001, 2, GBK("自创"))});
  w.Learn(10001, 5);
  Open();
  EXPECT_EQ(List(2), std::vector<uint16_t>{10001});
  EXPECT_EQ(List(13), std::vector<uint16_t>{10001});
}

TEST_F(WugonFormTest, ClickingTheActiveLineClearsIt) {
  w.LoadArts({}, {Art(1001, 1), Art(1002, 1), Art(1003, 1)});
  for (uint16_t id : {1001, 1002, 1003}) w.Learn(id);
  w.role.FArtSlots[0] = 1002;
  Open();
  // FActiveEntry counts from one and keeps 0 for no active art, so 1002, the second entry, gives 2
  // while its line is FLines[1].
  EXPECT_EQ(form->FActiveEntry[0], 2);
  EXPECT_FALSE(form->FLines[0]->Selected);
  EXPECT_TRUE(form->FLines[1]->Selected);
  form->ChooseSkill(1);
  EXPECT_EQ(form->FActiveEntry[0], 0);
  EXPECT_FALSE(form->FLines[1]->Selected);
  // The message is 0x61, the slot, then the art id with the low byte first; id 0 clears the slot.
  // The explicit length 4 is needed because the literal holds zero bytes, at which a plain
  // conversion would stop.
  EXPECT_EQ(w.Take(), std::vector<std::string>{std::string("\x61\x00\x00\x00", 4)});
  form->ChooseSkill(2);
  EXPECT_EQ(form->FActiveEntry[0], 3);
  EXPECT_TRUE(form->FLines[2]->Selected);
  EXPECT_EQ(w.Take(), std::vector<std::string>{std::string("\x61\x00\xEB\x03", 4)});
  form->ChooseSkill(4);
  EXPECT_TRUE(w.Take().empty()) << "a line past the list's end";
}

TEST_F(WugonFormTest, UniqueArtsClearThroughTheirFixedSlot) {
  w.LoadArts({}, {Art(5501, 3, 0, 0, 0, 1), Art(5506, 3, 0, 0, 0, 1)});
  w.Learn(5501);
  w.Learn(5506);
  // The index in FArtSlots is not the slot that goes out: 5501 sits at index 7 here, yet its
  // clearing message carries slot 2.
  w.role.FArtSlots[7] = 5501;
  w.role.FArtSlots[8] = 5506;
  Open();
  ASSERT_EQ(form->ChosenList(), 16);
  EXPECT_TRUE(form->FLines[0]->Selected);
  form->ChooseSkill(0);
  EXPECT_EQ(w.Take(), std::vector<std::string>{std::string("\x61\x02\x00\x00", 4)});
  form->ChooseSkill(1);
  EXPECT_TRUE(w.Take().empty()) << "5506 has no fixed slot: nothing is sent";
  EXPECT_EQ(Tvr_WugonForm::UniqueSlot(5500), 11);
  EXPECT_EQ(Tvr_WugonForm::UniqueSlot(5522), 1);
  EXPECT_EQ(Tvr_WugonForm::UniqueSlot(1001), 255);
}

TEST_F(WugonFormTest, InBattleASwordGivesTheSwordLinesTheirHotKeys) {
  vdtest::ScopedItems items({{30001, "剑"}});
  ItemTable[1].Kind = 2;
  w.LoadArts({}, {Art(1001, 3), Art(1002, 3), Art(1003, 1)});
  for (uint16_t id : {1003, 1001, 1002}) w.Learn(id);
  w.role.FEquip[5].ItemId = 30001;
  w.StartBattle();
  Open();
  // The argument is a card place, not a list number. Lists 0 and 2 are the filled ones, so place 1
  // is list 2.
  form->ChooseList(1);
  ASSERT_EQ(form->ChosenList(), 2);
  EXPECT_EQ(form->FLines[0]->Hint, "Ctrl+F1");
  EXPECT_EQ(form->FLines[1]->Hint, "Ctrl+F2");
  form->ChooseList(0);
  EXPECT_EQ(form->FLines[0]->Hint, "") << "other lists get no hot key";
  w.EndBattle();
  // The list is chosen again after the battle so that its lines are filled anew, now without hot
  // keys.
  form->ChooseList(1);
  EXPECT_EQ(form->FLines[0]->Hint, "");
}

TEST_F(WugonFormTest, ElevenListsScrollTheCardColumn) {
  std::vector<KFAttrRow> arts;
  for (uint8_t k = 1; k <= 11; ++k) {
    arts.push_back(Art(1000u + k, k));
    w.Learn(static_cast<uint16_t>(1000 + k));
  }
  w.LoadArts({}, arts);
  Open();
  EXPECT_EQ(form->FPositionCount, 11);
  EXPECT_FALSE(form->FCardUp->Visible);
  EXPECT_TRUE(form->FCardDown->Visible);
  EXPECT_FALSE(form->FPrevList->Visible);
  EXPECT_TRUE(form->FNextList->Visible);
  // Ten cards are on screen, so eleven positions leave exactly one step: FTop goes from 0 to 1 and
  // stays there.
  form->ScrollCardsDown();
  EXPECT_TRUE(form->FCardUp->Visible);
  EXPECT_FALSE(form->FCardDown->Visible);
  EXPECT_EQ(form->FCards[9]->Hint, GBK("阵法"));
  form->ScrollCardsDown();
  EXPECT_EQ(form->FTop, 1) << "no further";
  // The place counts from the first visible card: 9 with FTop at 1 is position 10, the last one,
  // which is why the next-list button goes away.
  form->ChooseList(9);
  EXPECT_EQ(form->ChosenList(), 10);
  EXPECT_FALSE(form->FNextList->Visible);
  EXPECT_EQ(form->Picture, w.ui.canvas().PictureId("wug015"));
}

TEST_F(WugonFormTest, EntryButtonsPageOneLineAtATime) {
  std::vector<KFAttrRow> arts;
  for (uint32_t i = 0; i < 7; ++i) {
    arts.push_back(Art(1001 + i, 1));
    w.Learn(static_cast<uint16_t>(1001 + i));
  }
  w.LoadArts({}, arts);
  Open();
  EXPECT_FALSE(form->FEntryUpButton->Visible);
  EXPECT_TRUE(form->FEntryDownButton->Visible);
  form->EntryDown();
  form->EntryDown();
  // Five lines are shown, so with seven entries the furthest first entry is 7 - 5 = 2, and the
  // down button disappears there.
  EXPECT_EQ(form->FFirstShown[0], 2);
  EXPECT_TRUE(form->FEntryUpButton->Visible);
  EXPECT_FALSE(form->FEntryDownButton->Visible);
  form->ChooseSkill(0);
  EXPECT_EQ(w.Take(), std::vector<std::string>{std::string("\x61\x00\xEB\x03", 4)});
  // With five arts left they all fit on the five lines, so the refresh has to bring the first
  // entry back to 0.
  w.role.FSkillCount = 5;
  form->RefreshSkills();
  EXPECT_EQ(form->FFirstShown[0], 0) << "a first entry that no longer fits";
}

TEST_F(WugonFormTest, RefusalsInSelfMadeArtAndSchoolContestBattles) {
  w.LoadArts({}, {Art(1001, 1), Art(1201, 1)});
  w.Learn(1001);
  w.Learn(1201);
  w.role.SetMyFactionId(12);
  Open();
  w.StartBattle(9);
  form->ChooseSkill(0);
  vdtest::SetUpBattleFromEntry(*w.battle, 10);
  form->ChooseSkill(0);
  // Of the three clicks only this one sends: in battle kind 10 the role of faction 12 may use 1201
  // (0x04B1) but not 1001. The first click was already refused by battle kind 9.
  form->ChooseSkill(1);
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("自创武功时不能换武功"), GBK("门派竞技不可用此武功")}));
  EXPECT_EQ(w.Take(), std::vector<std::string>{std::string("\x61\x00\xB1\x04", 4)});
}

TEST(WugonLabelTest, HoverColoursAndTheClick) {
  Tvr_WugonLabel label;
  label.Id = 3;
  int32_t clicked = -1;
  label.OnClickId = [&](int32_t Id) { clicked = Id; };
  // A selected label keeps 0xF800 as its mark: under the mouse it is the background, and after the
  // mouse leaves it becomes the font colour on a transparent label.
  label.SetSelected(1);
  label.MouseEnter();
  EXPECT_EQ(label.FontColor, 0xFFFF);
  EXPECT_EQ(label.BackColor, 0xF800);
  EXPECT_EQ(label.Transparent, 0);
  label.MouseLeave();
  EXPECT_EQ(label.FontColor, 0xF800);
  EXPECT_EQ(label.BackColor, 0);
  EXPECT_EQ(label.Transparent, 1);
  label.LeftButtonDown(0, 0, 0);
  EXPECT_EQ(clicked, 3);
}

}  // namespace

// Menus and lists the client builds itself (code 255): rows, the requests
// each pick sends, and the lists that change in place.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/item_table.h"
#include "features/family/marn_item_form.h"
#include "listwin/list_window_fixture.h"
#include "platform/code_page.h"
#include "support/child_records.h"
#include "support/list_payloads.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/marn_text_input_form.h"
#include "windows/control/option_settings_form.h"
#include "windows/list_window.h"
#include "world/own/role.h"

namespace vdtest {
namespace {

using Lines = std::vector<std::string>;
using Requests = std::vector<std::string>;

// The own child's record as the server sends it (191/68): the child follows.
constexpr int32_t kOwnChildId = 30004711;
// Serves as the setUp of the rows that need a child along. The loop below removes the same
// kOwnChildId before each row, so the child is present just for a row that asks for it.
void OwnChildArrives(ListWindowTest& t) {
  OwnChildRecordSpec child;
  child.childId = kOwnChildId;
  t.children.LoadOwnChild(OwnChildRecordBytes(child));
}

class ClientLists : public ListWindowTest {};

// One pick and its outcome. row counts from 1, as Pick does: row 2 of the take-back list is its
// second child. An empty sent or notices is checked too, so a refused pick must send nothing and
// an accepted one must stay silent.
struct PickCase {
  std::string name;
  uint8_t sub;
  std::string payload;
  int32_t row;
  Requests sent;
  Lines notices;
  // Runs after the shared state is reset and before the menu is filled; rows that leave it out
  // keep it empty and the loop skips it.
  std::function<void(ListWindowTest&)> setUp = {};
};

TEST_F(ClientLists, EachMenuPickSendsItsRequest) {
  // The first text of an entry tells whether the child is already back: "1" makes the pick answer
  // with a notice, "0" lets it send the number in the second text, here 513.
  const std::string twoChildren = TakeBackText({{"1", "12", "kid1"}, {"0", "513", "kid2"}});
  const std::vector<PickCase> cases = {
      {"sell ship", kShipyardTrade, "", 1, {RequestPattern().Byte(156).Byte(27).Build()}, {}},
      {"buy ship", kShipyardTrade, "", 2, {RequestPattern().Byte(156).Byte(66).Build()}, {}},
      {"school goods list", kSchoolGoodsMenu, "", 2, {RequestPattern().Byte(161).Byte(19).Build()}, {}},
      {"stop child work", kChildWork, "", 5, {RequestPattern().Byte(164).Byte(17).Build()}, {}},
      {"one month", kConvertMonths, "", 1, {RequestPattern().Byte(127).Byte(2).Build()}, {}},
      {"three months", kConvertMonths, "", 2, {RequestPattern().Byte(127).Byte(2).Byte(3).Build()}, {}},
      {"visit children", kNurseryMenu, "", 1, {RequestPattern().Byte(164).Byte(6).Build()}, {}},
      {"leave child, none along", kNurseryMenu, "", 3, {}, {GBK("小孩必须带在身边")}},
      {"leave child", kNurseryMenu, "", 3, {RequestPattern().Byte(164).Byte(24).Build()}, {}, OwnChildArrives},
      {"second child", kNurseryMenu, "", 2, {}, {GBK("一次只能带一个")}, OwnChildArrives},
      {"resources to the bank", kChildResourcePlace, "", 2, {RequestPattern().Byte(164).Byte(30).Byte(1).Build()}, {}},
      {"no safe box", kChildResourcePlace, "", 3, {}, {GBK("你没有保险箱")}},
      {"safe box",
       kChildResourcePlace,
       "",
       3,
       {RequestPattern().Byte(164).Byte(30).Byte(2).Build()},
       {},
       [](ListWindowTest& t) { t.skills.FSafeBox = 1; }},
      {"take out of the bag", kHundredPocketBag, "", 2, {RequestPattern().Byte(152).Byte(175).Build()}, {}},
      {"play time", kPlayTimeQueries, "", 1, {RequestPattern().Byte(0x31).Byte(0x85).Build()}, {}},
      {"self study time", kPlayTimeQueries, "", 2, {RequestPattern().Byte(0x31).Byte(0xB5).Build()}, {}},
      {"child taken back already", kChildrenToTakeBack, twoChildren, 1, {}, {"kid1" + GBK("已被接回")}},
      {"take child back",
       kChildrenToTakeBack,
       twoChildren,
       2,
       {RequestPattern().Byte(164).Byte(7).Word(513).Build()},
       {}},
      {"empty medicine box", kMedicineBoxMenu, "", 2, {}, {GBK("药箱是空的")}},
  };
  for (const PickCase& c : cases) {
    SCOPED_TRACE(c.name);
    // One world serves the whole table, so what an earlier row set up is undone here. Otherwise
    // the child or the safe box of one row would change the answer of the next.
    children.RemoveChild(kOwnChildId);
    skills.FSafeBox = 0;
    if (c.setUp) c.setUp(*this);
    Fill(kClientListCode, c.sub, c.payload);
    // Checked before the pick, so that the hidden window at the end of the loop proves that the
    // pick closed it.
    ASSERT_TRUE(form->FShown);
    Pick(c.row);
    // Sent() and Notices() hand over what gathered since their last call, so a row sees just its
    // own traffic.
    EXPECT_EQ(Sent(), c.sent);
    EXPECT_EQ(Notices(), c.notices);
    EXPECT_FALSE(form->FShown);
  }
}

TEST_F(ClientLists, MenusShowTheirRows) {
  struct MenuCase {
    uint8_t sub;
    Lines lines;
    std::string title;
    int32_t left, top;
  };
  const std::vector<MenuCase> cases = {
      {kDeathNoticeMenu, {GBK("被杀公告"), GBK("杀人公告")}, "", 302, 228},
      {kMedicineBoxMenu, {GBK("1.存放药材"), GBK("2.提领药材")}, GBK("使用药箱"), 290, 115},
      {kSchoolGoodsMenu, {GBK("1.存入门派物品"), GBK("2.查看门派物品")}, GBK("门派物品"), 290, 115},
      {kMidwifeMenu,
       {GBK("接生"), GBK("育婴中心"), GBK("取消怀孕状态"), GBK("查询预产期"), GBK("小孩送给系统")},
       GBK("产婆功能"),
       280,
       100},
      {kChildBattleAid, {GBK("设定捡取物品"), GBK("设定补气值"), GBK("设定补内力值")}, GBK("战斗辅助"), 290, 150},
      {kPlayTimeQueries, {GBK("查询防沉迷系统累积时间"), GBK("查询离线自修剩余时间  ")}, "", 302, 228},
  };
  for (const MenuCase& c : cases) {
    SCOPED_TRACE(c.sub);
    Fill(kClientListCode, c.sub);
    EXPECT_EQ(form->FMode, 1);
    EXPECT_EQ(form->FLines, c.lines);
    EXPECT_EQ(form->FTitle, c.title);
    EXPECT_EQ(form->Left, c.left);
    EXPECT_EQ(form->Top, c.top);
    form->CloseChoice();
  }
  // The head of the school (or an officer) takes goods out.
  factions.FactionAt(factions.IndexOfFaction(3))->FHead = 5000;
  // The same menu read 查看 (look at) in the table above. With the head set to 5000 its second row
  // reads 提领 (take out), so the rank is looked up anew when the menu is filled.
  Fill(kClientListCode, kSchoolGoodsMenu);
  EXPECT_EQ(form->FLines[1], GBK("2.提领门派物品"));
  form->CloseChoice();
  // Row pitch and text top follow the showing.
  Fill(kClientListCode, kDeathNoticeMenu);
  EXPECT_EQ(form->FRowHeight, 30);
  EXPECT_EQ(form->FTextTop, 50);
}

TEST_F(ClientLists, MedicineAndSchoolDepositOpenTheItemWindowInTheirModes) {
  Fill(kClientListCode, kMedicineBoxMenu);
  Pick(1);
  ASSERT_NE(vr_MarnItemForm, nullptr);
  EXPECT_EQ(vr_MarnItemForm->FMode, TMarn_ItemForm::kMedicineMode);
  EXPECT_TRUE(vr_MarnItemForm->Visible);
  // The same choice again keeps the open window.
  TMarn_ItemForm* open = vr_MarnItemForm;
  Fill(kClientListCode, kMedicineBoxMenu);
  Pick(1);
  // Comparing the pointer, not just the mode, shows that the window was kept and not closed and
  // built again.
  EXPECT_EQ(vr_MarnItemForm, open);
  // One transfer window at a time: the other storage's choice takes the
  // open one's place in its own mode.
  Fill(kClientListCode, kSchoolGoodsMenu);
  Pick(1);
  ASSERT_NE(vr_MarnItemForm, nullptr);
  EXPECT_EQ(vr_MarnItemForm->FMode, TMarn_ItemForm::kSchoolDepositMode);
  EXPECT_TRUE(vr_MarnItemForm->Visible);
  ui.Frame();  // the closed window is freed after its event
  int32_t transferWindows = 0;
  // The menus hold forms of many kinds under one base type; the cast picks out the transfer
  // windows.
  for (size_t i = 0; i < ui.menus().Forms().size(); ++i)
    if (dynamic_cast<TMarn_ItemForm*>(ui.menus().Forms()[i])) ++transferWindows;
  EXPECT_EQ(transferWindows, 1) << "the medicine window closed";
}

TEST_F(ClientLists, FriendsOnLineAndTheWhisperTarget) {
  Fill(kClientListCode, kFriendsOnLine);
  EXPECT_TRUE(form->FShown);
  EXPECT_TRUE(form->FLines.empty());
  form->CloseChoice();

  AddPlayer(42, "ann");
  gameSet.FriendNames = {"zed", "ann"};
  Fill(kClientListCode, kFriendsOnLine);
  // Rows keep the order of FriendNames, with the name padded to 16 columns (3 letters and 13
  // blanks). Only ann is a player in this world, so zed has no on-line mark. Row 2 then leads from
  // the name to her id, 42.
  EXPECT_EQ(form->FLines, (Lines{"zed" + Sp(13), "ann" + Sp(13) + " " + GBK("上线中")}));
  Pick(2);
  EXPECT_EQ(world.controlBar.FTalkTargetId, 42);
}

TEST_F(ClientLists, DeathNoticesListTheChosenNotes) {
  gameSet.DeathNotes = {"d1", "d2"};
  gameSet.KillNotes = {"k1"};
  Fill(kClientListCode, kDeathNoticeMenu);
  Pick(2);
  // The pick does not close the window here: the menu gives way to the notes in the same form, now
  // in mode 2, and the picked row's text becomes the end of the title.
  EXPECT_TRUE(form->FShown);
  EXPECT_EQ(form->FMode, 2);
  EXPECT_EQ(form->FTitle, GBK("死亡公告查询-") + GBK("杀人公告"));
  EXPECT_EQ(form->FLines, Lines{"k1"});
  EXPECT_FALSE(form->FHighlight);
}

TEST_F(ClientLists, ChildGoodsOrder) {
  for (uint16_t slot = 5; slot <= 7; ++slot) {  // 11001..11003 are shop goods of trade class 1
    ItemTable[slot].TradeClass = 1;
    ItemTable[slot].Weight = 10;
    ItemTable[slot].FullDurability = 60;
  }
  // The child carries two items of weights 3 and 4.
  ItemTable[ItemSlotOfId(7)].Weight = 3;
  ItemTable[ItemSlotOfId(12)].Weight = 4;
  children.AddChildItem(7, 0, 0);
  children.AddChildItem(12, 0, 0);
  Fill(kClientListCode, kChildGoods);
  EXPECT_EQ(form->FLines, (Lines{"item11001" + Sp(11) + Sp(9) + "0", "item11002" + Sp(11) + Sp(9) + "0",
                                 "item11003" + Sp(11) + Sp(9) + "0"}));
  // The key joins the item id, a 0 and the full durability with "@", so row 1 gives "11001@0@" and
  // the number in its record.
  EXPECT_EQ(form->FValueTexts[0], "11001@0@" + std::to_string(ItemTable[5].FullDurability));
  // FContext is the weight already carried, 3 + 4 = 7, and FContext2 the number of carried items.
  // The weight check below starts from that 7.
  EXPECT_EQ(form->FContext, 7);
  EXPECT_EQ(form->FContext2, 2);
  EXPECT_TRUE(form->FYesButton->Visible);

  // Without a carrying item the child bears 50: 4 pieces of weight 10 are too heavy.
  Pick(2);
  EXPECT_EQ(prompt->FPrompt, GBK("请输入购买「") + "item11002" + GBK("」物品的数量"));
  // 5 pieces weigh 50, which with the 7 carried makes 57, over the limit of 50. The 4 pieces tried
  // next make 47 and are accepted.
  prompt->Confirm("5");
  EXPECT_EQ(Notices(), Lines{GBK("空间或负重不足")});
  Pick(2);
  prompt->Confirm("4");
  EXPECT_EQ(form->FLines[1], "item11002" + Sp(11) + Sp(9) + "4");

  // Cancel sets every quantity back; OK with nothing ordered sends nothing and closes.
  form->FNoButton->OnClick();
  EXPECT_EQ(form->FLines[1], "item11002" + Sp(11) + Sp(9) + "0");
  // The 4 pieces ordered before were set back to 0 by the cancel, so nothing may go out here. Had
  // the cancel changed just the text of the row, the old order would be sent.
  form->FYesButton->OnClick();
  EXPECT_TRUE(Sent().empty());
  EXPECT_FALSE(form->FShown);

  // The order names the first route of the scene group: map 1000 lies in the
  // group of 4000, whose first route is 421.
  world.scene.FMapId = 1000;
  Fill(kClientListCode, kChildGoods);
  Pick(3);
  prompt->Confirm("2");
  form->FYesButton->OnClick();
  // After the route come the ordered item and its quantity; the two goods left at 0 do not appear
  // in the request.
  EXPECT_EQ(Sent(), Requests{RequestPattern().Byte(164).Byte(14).Word(421).Byte(1).Word(11003).Word(2).Build()});
}

TEST_F(ClientLists, TakeBackTextThatIsNotDecimalEndsTheList) {
  // The two entries fail in different texts: the first has "x" where a 0 or 1 is expected, the
  // second an empty number. In both cases kid1, read before, stays and the bad entry adds neither
  // a row nor a value.
  for (const ChildEntry& bad : {ChildEntry{"x", "8", "kid2"}, ChildEntry{"0", "", "kid2"}}) {
    Fill(kClientListCode, kChildrenToTakeBack, TakeBackText({{"0", "7", "kid1"}, bad}));
    EXPECT_TRUE(form->FShown);
    EXPECT_EQ(form->FLines, Lines{"kid1"});
    EXPECT_EQ(form->FValues, std::vector<int32_t>{7});
    form->CloseChoice();
  }
}

TEST_F(ClientLists, ReconnectWarningClosesByItsOkButton) {
  Fill(kClientListCode, kReconnectWarning);
  EXPECT_EQ(form->FLines.size(), 7u);
  EXPECT_EQ(form->FRowHeight, 25);
  EXPECT_FALSE(form->FCloseButton->Visible);
  EXPECT_EQ(form->FYesButton->Left, 120);
  Tvr_SpecialForm settings;
  // settings lives on the stack while the menus and vr_SpecialForm keep its address. The last
  // lines of the test must therefore clear the global, end the modal state and unregister the form
  // before it goes out of scope.
  ui.menus().RegisterForm(&settings);
  vr_SpecialForm = &settings;
  form->FYesButton->OnClick();
  EXPECT_FALSE(form->FShown);
  EXPECT_EQ(ui.menus().FModalForm, &settings);
  vr_SpecialForm = nullptr;
  ui.menus().SetModal(false, &settings);
  ui.menus().UnregisterForm(&settings);
}

TEST_F(ClientLists, SectNamePromptTakesTheSuggestedNames) {
  // No sect command waiting: no prompt.
  Fill(kClientListCode, kSectNamePrompt, SectNamesPayload({"a"}));
  EXPECT_EQ(vr_MarnTextInputForm, nullptr);

  // The waiting command both permits the prompt and picks its question: 4 asks for the successor's
  // name. Opening the prompt uses the command up, so FPendingMode is 0 afterwards.
  commands.FPendingMode = 4;
  Fill(kClientListCode, kSectNamePrompt, SectNamesPayload({"alpha", "beta"}));
  ASSERT_NE(vr_MarnTextInputForm, nullptr);
  EXPECT_EQ(vr_MarnTextInputForm->Prompt, GBK("请输入继位者的名字"));
  EXPECT_EQ(*vr_MarnTextInputForm->Suggestions, (Lines{"alpha", "beta"}));
  EXPECT_EQ(vr_MarnTextInputForm->Pop->ItemCount, 2);
  EXPECT_EQ(commands.FPendingMode, 0);

  // A second list while the prompt is open is dropped.
  commands.FPendingMode = 1;
  TMarn_TextInputForm* first = vr_MarnTextInputForm;
  // A command is waiting again, so it is the open prompt that keeps this list out. The two earlier
  // suggestions must survive, and the stray bytes at the end must do no harm.
  Fill(kClientListCode, kSectNamePrompt, SectNamesPayload({"gamma"}) + "cut");
  EXPECT_EQ(vr_MarnTextInputForm, first);
  EXPECT_EQ(vr_MarnTextInputForm->Suggestions->size(), 2u);
}

TEST_F(ClientLists, ChildWorkAndBattleAidSettings) {
  Fill(kClientListCode, kChildWork);
  // Picking a kind of work stores it and changes the cursor but sends nothing yet, unlike row 5 of
  // the same menu, which sends its request at once.
  Pick(2);  // ore
  EXPECT_EQ(children.FWorkKind, 3);
  EXPECT_EQ(ui.cursor().Kind, 64);
  EXPECT_TRUE(Sent().empty());

  world.role.FMaxInnerForce = 250;
  Fill(kClientListCode, kChildBattleAid);
  Pick(3);
  EXPECT_EQ(prompt->FPrompt, GBK("设定补内力的最低值"));
  // 250 equals FMaxInnerForce, so the upper limit itself is accepted. It is sent and stored in
  // FAutoUseLimit, while the 0 tried later is dropped.
  prompt->Confirm("250");
  EXPECT_EQ(Sent(), Requests{RequestPattern().Byte(164).Byte(21).DWord(250).Build()});
  EXPECT_EQ(children.FAutoUseLimit, 250);
  Fill(kClientListCode, kChildBattleAid);
  Pick(3);
  prompt->Confirm("0");  // refused without a word
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(Notices().empty());
}

}  // namespace
}  // namespace vdtest

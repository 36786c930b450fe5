// The multi-purpose prompt (item actions, prize bundles, introducer), the
// treasure-map prompt and the top-ten boards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "data/const_tables.h"
#include "features/activities/marn_billboard.h"
#include "features/activities/marn_bonus.h"
#include "features/activities/marn_treasure.h"
#include "platform/code_page.h"
#include "support/event_show_payloads.h"
#include "support/item_window_world.h"
#include "support/leisure_world.h"
#include "support/payload_builder.h"
#include "ui/label.h"
#include "ui/note_form.h"

namespace eventshows_prompts {

using vdtest::PayloadBuilder;

// OpenItemActions relies on the list: it selects tab 3 and clicks slot 0, so the pill has to be
// the first item shown there.
constexpr uint16_t kPill = 20010;  // list 3

std::vector<Item3Record> PromptItems() {
  Item3Record pill = vdtest::MakeWindowItem(kPill, 20);
  pill.Name.assign("Pill");
  return {pill};
}

void Ready(vdtest::ItemWindowWorld& W) {
  W.scene.FMapId = 1000;
  W.controlBar.Visible = 1;
}

// The item actions of the pill's first slot, as its double click opens them.
TMarn_Bonus* OpenItemActions(vdtest::ItemWindowWorld& W) {
  W.OpenWindow();
  W.window->SelectedTab = 3;
  W.window->SelectTab();
  const TPoint p = W.BagSlotPoint(0);
  // DoubleClick takes no point, so the click on the slot has to come first.
  W.ui.Click(p.X, p.Y);
  W.ui.DoubleClick();
  return vr_MarnBonus;
}

// Sets the option directly instead of clicking on the prompt, which must already be open. The
// choice may close it and null vr_MarnBonus, so tests read the global again afterwards.
void Choose(int32_t Option) {
  vr_MarnBonus->FOptionNo = Option;
  vr_MarnBonus->OptionChosen();
}

class BonusPrompt : public ::testing::Test {
 protected:
  void SetUp() override { Ready(w); }
  TMarn_Bonus* OpenItemActions() { return eventshows_prompts::OpenItemActions(w); }
  // Overwrites vr_MarnBonus without looking at its old value, so an earlier prompt has to be
  // closed before the next one is made. Modes that need server text get an empty string here.
  TMarn_Bonus& NewPrompt(int32_t Mode) {
    vr_MarnBonus = new TMarn_Bonus();
    w.ui.menus().RegisterForm(vr_MarnBonus);
    vr_MarnBonus->ShowMode(Mode, std::string());
    return *vr_MarnBonus;
  }
  vdtest::ItemWindowWorld w{PromptItems()};
};

TEST(BonusPromptDrops, DropCountsAndRefusals) {
  struct Row {
    const char* Name;
    std::string Typed;
    uint8_t DropLock;
    size_t Entries;  // in the drop request (0: none sent)
    std::vector<std::string> Notices;
  };
  // Twelve pills are held. Typing 30 is cut down to the 12 in the bag, while 60 breaks the limit
  // of 50 and is refused with a notice rather than cut. The lock and a count of 0 end silently.
  const std::vector<Row> rows = {
      {"thirty of twelve", "30", 0, 12, {}},
      {"sixty", "60", 0, 0, {GBK("一次最多只能丢弃50个")}},
      {"dropping forbidden", "5", 1, 0, {}},
      {"none", "0", 0, 0, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    vdtest::ItemWindowWorld w{PromptItems()};
    Ready(w);
    w.GiveMany(kPill, 12, 0, 1);
    w.stage.FDropLock = row.DropLock;
    ASSERT_NE(OpenItemActions(w), nullptr);
    // Reading the requests and notices also empties them, so what opening the window produced
    // can't be mistaken for the drop's own output.
    w.Requests();
    w.Notices();
    const int32_t asked = w.textInput.FAskCount;
    Choose(2);
    // The count is asked for even in the row with the drop lock set; that refusal shows only once
    // a number is confirmed.
    ASSERT_EQ(w.textInput.FAskCount, asked + 1);
    EXPECT_EQ(w.textInput.FPrompt, GBK("请输入要丢弃「") + "Pill" + GBK("」物品的数量") + "(1..12)");
    w.textInput.Confirm(row.Typed);
    EXPECT_EQ(vr_MarnBonus, nullptr) << "closed in every case";
    const auto sent = w.Requests();
    if (row.Entries == 0) {
      EXPECT_TRUE(sent.empty());
    } else {
      ASSERT_EQ(sent.size(), 1u);
      // One request carries the whole drop: the leading byte 13 and nine bytes per entry, so
      // twelve entries make 1 + 9 * 12 = 109 bytes.
      ASSERT_EQ(sent[0].size(), 1 + 9 * row.Entries);
      EXPECT_EQ(sent[0][0], 13);
      EXPECT_EQ(w.EntriesIn(kPill, 19), static_cast<int32_t>(row.Entries)) << "pending drops";
    }
    EXPECT_EQ(w.Notices(), row.Notices);
    w.ui.Frame();
  }
}

// Unlike the drop lock, a running contest refuses before the number is asked for, so FAskCount
// must not move.
TEST_F(BonusPrompt, RefusalsBeforeTheCountCloseThePrompt) {
  w.GiveMany(kPill, 2, 0, 1);
  w.stage.FContestRunning = 1;
  OpenItemActions();
  w.Notices();
  const int32_t asked = w.textInput.FAskCount;
  Choose(2);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("比赛中无法丢弃物品")});
  EXPECT_EQ(vr_MarnBonus, nullptr);
  EXPECT_EQ(w.textInput.FAskCount, asked);
  EXPECT_TRUE(w.Requests().empty());
}

// Seven pills lie in two kinds that differ only in their value, 7 or 9. Giving back five takes all
// three of the first and two of the second, which leaves 7 - 5 = 2 in the bag. The request holds
// one seven-byte group per kind, ending in its count, and goes out only after the confirmation.
TEST_F(BonusPrompt, GivingBackGroupsEqualEntriesAndTakesThemOutOfTheBag) {
  w.GiveMany(kPill, 3, 7, 1);
  w.GiveMany(kPill, 4, 9, 1);
  OpenItemActions();
  w.Requests();
  Choose(3);
  w.textInput.Confirm("5");
  EXPECT_EQ(vr_MarnBonus, nullptr);
  EXPECT_TRUE(w.Requests().empty()) << "asked first";
  w.confirm.OkClick();
  const std::string group7 = PayloadBuilder().Word(kPill).Word(7).Byte(1).Word(3);
  const std::string group9 = PayloadBuilder().Word(kPill).Word(9).Byte(1).Word(2);
  EXPECT_EQ(w.Requests(), (std::vector<std::string>{std::string{static_cast<char>(153), '#'} + group7 + group9}));
  EXPECT_EQ(w.EntriesIn(kPill, 0), 2);
}

TEST_F(BonusPrompt, PrizeBundlesSendTheirOption) {
  struct Row {
    int32_t Mode, Option;
    uint8_t Sub, Sent;
  };
  // The second byte follows the mode, but the last byte is not simply the option: option 2 of mode
  // 6 is sent as 4.
  for (const Row& row : std::vector<Row>{{5, 1, 100, 1}, {6, 2, 101, 4}, {7, 3, 102, 3}}) {
    NewPrompt(row.Mode);
    Choose(row.Option);
    ASSERT_TRUE(w.Requests().empty());
    w.confirm.OkClick();
    EXPECT_EQ(w.Requests(), std::vector<std::string>{PayloadBuilder().Byte(0x98).Byte(row.Sub).Byte(row.Sent)})
        << row.Mode;
    EXPECT_EQ(vr_MarnBonus, nullptr);
    w.ui.Frame();
  }
  // No: the prompt stays, modal again.
  NewPrompt(5);
  Choose(2);
  w.confirm.CancelClick();
  EXPECT_TRUE(w.Requests().empty());
  ASSERT_NE(vr_MarnBonus, nullptr);
  EXPECT_EQ(w.ui.menus().FModalForm, vr_MarnBonus);
}

TEST_F(BonusPrompt, IntroducerAccountChecks) {
  w.role.FMyId = 87654321;
  struct Row {
    std::string Typed;
    std::string Notice;  // empty: the request goes out
  };
  // The rows fail in turn on length (nine characters), a letter among the digits, an unaccepted
  // prefix and the player's own number. The last row shows that the prefix ignores case and that
  // only the eight digits travel, as a number.
  const std::vector<Row> rows = {
      {"zr1234567", GBK("请填完整十码")},      {"ZR1234a678", GBK("请正确输入帐号")},
      {"qq12345678", GBK("请正确输入帐号")},   {"GA87654321", GBK("介绍人不能是自己")},
      {"Zr12345678", ""},
  };
  for (const Row& row : rows) {
    NewPrompt(1).EnterAccount(true, row.Typed);
    EXPECT_EQ(vr_MarnBonus, nullptr) << row.Typed;
    const auto sent = w.Requests();
    if (row.Notice.empty())
      EXPECT_EQ(sent, std::vector<std::string>{PayloadBuilder().Byte(138).Byte(16).DWord(12345678)});
    else
      EXPECT_EQ(w.Notices(), std::vector<std::string>{row.Notice}) << row.Typed;
    w.ui.Frame();
  }
}

TEST_F(BonusPrompt, IntroducerNameIsConfirmedThenSent) {
  NewPrompt(1).SetVisible(false);
  vr_MarnBonus->EnterName(true, GBK("张三"));
  w.confirm.CancelClick();
  EXPECT_EQ(w.textInput.FPrompt, GBK("请输入介绍人游戏中「名称」")) << "asked again";
  // Twenty letters are typed and sixteen are sent: the name is cut, not refused.
  w.textInput.Confirm(std::string(20, 'n'));
  w.confirm.OkClick();
  EXPECT_EQ(w.Requests(), (std::vector<std::string>{std::string{0x31, 0x3C} + std::string(16, 'n')}));
  EXPECT_EQ(vr_MarnBonus, nullptr);
}

TEST_F(BonusPrompt, ServerTextsStayInThePromptOnly) {
  const std::string code = "ABCDEFGHIJ", pass = "secret-pass-phrase-1";
  NewPrompt(3);
  // The server text has no separator: the first ten characters are the code and the rest is the
  // pass phrase.
  vr_MarnBonus->ShowMode(3, code + pass);
  EXPECT_EQ(vr_MarnBonus->Top, 10);
  EXPECT_EQ(vr_MarnBonus->FCodeText, code);
  EXPECT_EQ(vr_MarnBonus->FPassText, pass);
  for (const auto& line : w.Notices()) EXPECT_EQ(line.find(pass), std::string::npos);
  vr_MarnBonus->Close();
  EXPECT_EQ(vr_MarnBonus, nullptr);
}

// -- Treasure-map prompt -----------------------------------------------------------------------

TEST(TreasurePrompt, NearThePlaceYesDigs) {
  struct Row {
    uint16_t OwnMap;
    int32_t OwnX, OwnY;
    bool Near;
  };
  // The place is at 300, 400. Near means the same map and at most 200 away on each axis
  // separately: 500, 600 still counts though it is about 283 away in a straight line, and 501 is
  // one too far.
  for (const Row& row : std::vector<Row>{{9806, 300, 400, true}, {9806, 500, 600, true}, {9806, 501, 400, false},
                                         {9807, 300, 400, false}}) {
    vdtest::LeisureWorld w;
    Tvr_Man& own = w.PlaceOwn(500, row.OwnX, row.OwnY);
    own.NowMap = row.OwnMap;
    // The dig request repeats these three values, so the item on the command panel must still be
    // the map when Yes is clicked.
    w.commandPanel.FItemId = 58099;
    w.commandPanel.FItemValue = 3;
    w.commandPanel.FItemByte = 2;
    ASSERT_TRUE(w.Send(184, vdtest::TreasurePlacePayload(9806, 300, 400)));
    ASSERT_NE(vr_MarnTreasure, nullptr);
    EXPECT_EQ(vr_MarnTreasure->FArea, 6);
    const std::string place = GBK("宝藏深藏于「第") + "6" + GBK("海域」，座标：(") + "300_400) ";
    EXPECT_EQ(vr_MarnTreasure->FPromptText, row.Near ? place + GBK("，你现在要挖宝吗？") : place);
    w.Requests();
    // Yes closes the prompt in every row; away from the place it sends nothing.
    vr_MarnTreasure->YesClick();
    const auto sent = w.Requests();
    if (row.Near)
      EXPECT_EQ(sent, std::vector<std::string>{PayloadBuilder().Byte(0x98).Byte(9).Word(58099).Word(3).Byte(2)});
    else
      EXPECT_TRUE(sent.empty());
    EXPECT_EQ(vr_MarnTreasure, nullptr);
  }
}

// -- Top-ten boards ----------------------------------------------------------------------------

TEST(TopTenBoards, EntriesAskForTheirBoards) {
  struct Row {
    int32_t Group, Index;
    uint8_t Board;
  };
  // The rows pin the ends of each run. Group 1 counts up from 2 but skips 9 at index 7 and jumps
  // to 40 at index 8; group 2 starts at 12 and group 3 at 23.
  for (const Row& r : std::vector<Row>{
           {1, 0, 2}, {1, 6, 8}, {1, 7, 10}, {1, 8, 40}, {1, 9, 41}, {2, 0, 12}, {2, 10, 22}, {3, 0, 23}, {3, 16, 39}})
    EXPECT_EQ(TMarn_billboard::BoardOfEntry(r.Group, r.Index), r.Board) << r.Group << " " << r.Index;
  EXPECT_EQ(TMarn_billboard::EntriesOfGroup(1)[7], GBK("十大历练"));
  EXPECT_EQ(TMarn_billboard::EntriesOfGroup(2).size(), 11u);
  EXPECT_EQ(TMarn_billboard::EntriesOfGroup(3).back(), GBK("无 门 派"));
}

TEST(TopTenBoards, TitlesOfTheBoardKinds) {
  struct Row {
    uint8_t Kind;
    std::string Title;
  };
  // Kinds are numbered apart from the boards the menu asks for: the entry for people without a
  // sect requests board 39, yet its title belongs to kind 37. Kinds 21 to 36 take sect names 0 to
  // 15, and a kind without a title gives an empty string.
  for (const Row& r : std::vector<Row>{{1, GBK("十大恶人")},
                                       {20, GBK("十大厨师")},
                                       {21, SectNames()[0]},
                                       {36, SectNames()[15]},
                                       {37, GBK("无 门 派")},
                                       {38, ""},
                                       {39, GBK("十大金头脑")},
                                       {40, GBK("十大名官")},
                                       {41, ""},
                                       {0, ""}})
    EXPECT_EQ(TMarn_TenBoard::TitleOfKind(r.Kind), r.Title) << int{r.Kind};
}

TEST(TopTenBoards, TheMenuLaysOutTwoColumnsOfNine) {
  vdtest::LeisureWorld w;
  auto* menu = new TMarn_billboard();
  w.menus.RegisterForm(menu);
  // The test makes the menu itself, so it sets the global too; the check at the end that the pick
  // cleared it depends on this.
  vr_Billboard = menu;
  menu->FillMenu(3);
  EXPECT_EQ(menu->FShownCount, 17);
  EXPECT_EQ(menu->EntryRect(8).Top, menu->Top + 55 + 22 * 8) << "the bottom of the first column";
  EXPECT_EQ(menu->EntryRect(9).Top, menu->Top + 55);
  const int32_t l = static_cast<int32_t>(menu->FEntries[9].size());
  // The text is centred on the middle of the second 130-wide column, at nine pixels per byte. A
  // GBK character counts as two, so a six-byte entry starts at (390 - 54) / 2 = 168.
  EXPECT_EQ(menu->EntryRect(9).Left, menu->Left + (3 * 130 - 9 * l) / 2);
  const TRect pick = menu->EntryRect(16);
  menu->LeftButtonDown(0, pick.Left + 1, pick.Top + 1);
  // Braces make a string of the two bytes 86 and 39; parentheses would make 86 copies of one
  // character.
  EXPECT_EQ(w.Requests(), (std::vector<std::string>{std::string{86, 39}}));
  EXPECT_EQ(vr_Billboard, nullptr);
}

TEST(TopTenBoards, ABoardMessageFillsTheLabels) {
  vdtest::LeisureWorld w;
  ASSERT_TRUE(w.Send(57, vdtest::TopTenPayload(38, {{"a", 1}})));
  EXPECT_EQ(vr_TenBoard, nullptr) << "kind 38 shows no board";
  // Three records are fewer than the labels, so the fourth label has to stay blank. The negative
  // value checks that hints keep their sign.
  ASSERT_TRUE(w.Send(57, vdtest::TopTenPayload(3, {{"a", -5}, {"b", 0}, {"c", 7}})));
  ASSERT_NE(vr_TenBoard, nullptr);
  vr_TenBoard->Draw();
  EXPECT_EQ(vr_TenBoard->FLabels[0]->Caption, "a");
  EXPECT_EQ(vr_TenBoard->FLabels[0]->Hint, "-5");
  EXPECT_EQ(vr_TenBoard->FLabels[1]->Hint, "") << "no hint for 0";
  EXPECT_EQ(vr_TenBoard->FLabels[3]->Caption, "");
  vr_TenBoard->Close();
  w.Pass(20);
}

}  // namespace eventshows_prompts

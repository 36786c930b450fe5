// The faction battle's windows as the player meets them: the match choice
// with its drop-down, the battle window's opener and joiner views, camps,
// battlefield, start and countdown, the hiring window and the item shop,
// and the story duel's choice, each opened the way the game opens it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/game_set.h"
#include "features/events/arena/faction_mercenaries.h"
#include "features/events/eminent_fight_select_npc.h"
#include "features/events/famous_fight.h"
#include "features/events/famous_fight_tables.h"
#include "features/events/rank_pop.h"
#include "features/events/sel_famous_fight_num.h"
#include "features/events/sivo_famous_buy_item.h"
#include "features/events/sivo_famous_sel_npc.h"
#include "platform/code_page.h"
#include "support/event_world.h"
#include "support/payload_builder.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "windows/control/shortcut_pages.h"
#include "world/own/role.h"

namespace faction_windows_test {

using vdtest::Bytes;
using vdtest::EventWorld;
using vdtest::PayloadBuilder;
using Op = vdtest::RecordingCanvas::Op;
using OpKind = vdtest::RecordingCanvas::OpKind;

// The pictures of the windows' buttons and page arrows, so that the
// recording canvas lets them take the mouse.
void AddFactionPictures(EventWorld& w) {
  for (const char* name : {"amuse04", "amuse06", "amuse07", "seaf74", "seaf75", "cls002", "new010"})
    w.ui.canvas().AddPicture(name, 48, 30);
  for (const char* name : {"seaf25", "seaf26"}) w.ui.canvas().AddPicture(name, 10, 11);
  for (const char* name : {"saf001", "saf002"}) w.ui.canvas().AddPicture(name, 56, 30);
  w.ui.canvas().AddPicture("new011", 40, 220);
}

// A click on the control, then frames until a button takes presses again.
void Press(EventWorld& w, Tvr_GrBasic* control) {
  // A fatal failure leaves only this helper, not the calling test. It stops the null control from
  // being followed here.
  ASSERT_NE(control, nullptr);
  const TRect r = control->ScreenRect();
  w.ui.Click(r.Left + 3, r.Top + 3);
  w.ui.Frames(15);
}

// The first text drawn in the last frame that starts with Head.
std::optional<Op> TextStarting(EventWorld& w, const std::string& Head) {
  // rfind with position 0 can match only at the start of the text. The Op is returned as a copy,
  // so it can still be read after later frames have been drawn.
  for (const Op& op : w.ui.canvas().OfKind(OpKind::Text))
    if (op.text.rfind(Head, 0) == 0) return op;
  return std::nullopt;
}

// Counts the item over all shortcut pages, where pages start at 1 and slots at 0. The shop test
// compares the counts before and after a purchase, so items already there do not disturb it.
int ShortcutsHolding(uint16_t item) {
  int n = 0;
  for (int32_t page = 1; page <= shortcut_pages::kLastPage; ++page)
    for (int32_t slot = 0; slot < 8; ++slot)
      if (shortcut_pages::Read(page, slot).ItemId == item) ++n;
  return n;
}

// Fixture for all the faction battle windows: a world with one named man, 6000, in the man table,
// and settings of its own. Ids outside that table, such as 7000, stand for men the client cannot
// name.
class FactionWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    AddFactionPictures(w);
    w.AddMan(6000, 360, 240, GBK("甲"));
    vr_GameSet = &settings;  // the shortcut pages
    // A window left open by an earlier test would make the checks below look at the wrong object.
    ASSERT_EQ(vr_FamousFight, nullptr);
    ASSERT_EQ(vr_SelFamousFightNum, nullptr);
  }
  // Must come before the fixture is destroyed, since the global points at its settings member.
  void TearDown() override { vr_GameSet = savedSettings; }
  // An event message through the real dispatcher.
  void Event(const std::string& payload) { ASSERT_TRUE(w.Send(50, payload)); }
  EventWorld w;
  Tvr_GameSet settings;
  // Takes the global's value while the fixture is constructed, which is before SetUp replaces it.
  Tvr_GameSet* savedSettings = vr_GameSet;
};

// --- The battle window ---------------------------------------------------------------

TEST_F(FactionWindows, OpenerSeesStartAndBattlefieldAndStaysInCampOne) {
  // The last two bytes are the seconds, low byte first. The 3 is the match and comes back in the
  // requests below.
  Event(Bytes({32, 1, 3, 75, 0}));
  ASSERT_NE(vr_FamousFight, nullptr);
  Tsivo_FamousFight& f = *vr_FamousFight;
  // 5000 is the own man, so this window shows the opener's view.
  EXPECT_EQ(f.FOpenerId, 5000);
  w.ui.Frame();
  EXPECT_EQ(f.FCamp, 1);
  EXPECT_FALSE(f.FJoinButton->Visible);
  EXPECT_EQ(f.FJoinButton->Width, 0);
  EXPECT_FALSE(f.FCampButtons[1]->Visible);
  EXPECT_FALSE(f.FCampButtons[2]->Visible);
  EXPECT_TRUE(f.FCampButtons[0]->Visible);
  EXPECT_TRUE(f.FStartButton->Visible);
  EXPECT_TRUE(f.FBattlefieldButtons[0]->Visible && f.FBattlefieldButtons[1]->Visible);
  EXPECT_EQ(w.ui.menus().FModalForm, &f);
  // Reading the sent messages also empties the list. Done here so that the next checks see only
  // what the presses send.
  w.Sent();

  // The battlefield already chosen sends nothing; the other one asks.
  Press(w, f.FBattlefieldButtons[0]);
  EXPECT_TRUE(w.Sent().empty());
  Press(w, f.FBattlefieldButtons[1]);
  // 0xD7 0x06 is the number 1751, low byte first. The server's answer below carries the same two
  // bytes, and only then does the window change its battlefield.
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x31, 0x1A, 3, 0xD7, 0x06})});
  EXPECT_EQ(f.FBattlefield, 1);  // until the server answers
  Event(Bytes({36, 0xD7, 0x06}));
  EXPECT_EQ(f.FBattlefield, 2);
  // The second battlefield is now the current one, so the same press that asked before sends
  // nothing.
  Press(w, f.FBattlefieldButtons[1]);
  EXPECT_TRUE(w.Sent().empty());

  // No start without a member in camp 2 or 3.
  w.noteForm.FNotices.clear();
  // The opener alone in camp 1 is not enough: the press gives a notice and keeps the window open.
  Press(w, f.FStartButton);
  EXPECT_TRUE(w.Sent().empty());
  EXPECT_EQ(w.LastNotice(), GBK("其他阵营人数不足"));
  // 0x70 0x17 0 0 is 6000, low byte first. Camps count from 1 in messages and from 0 in FCamps, so
  // camp 3 is FCamps[2].
  Event(Bytes({34, 1, 0x70, 0x17, 0, 0, 3}));  // man 6000 joins camp 3
  EXPECT_EQ(f.FCamps[2][0].Name, GBK("甲"));
  Press(w, f.FStartButton);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x31, 0x1B, 3, 2})});
  // A start that goes through closes the window and gives up its modal hold on the menus.
  EXPECT_EQ(vr_FamousFight, nullptr);
  EXPECT_EQ(w.ui.menus().FModalForm, nullptr);
}

TEST_F(FactionWindows, JoinerChoosesACampJoinsAndLeaves) {
  // Match 4 with 59 seconds left, then pairs of man and camp: 6000 in camp 2 and 7000 in camp 3.
  Event(PayloadBuilder().Byte(33).Byte(4).Word(59).Int(6000).Byte(2).Int(7000).Byte(3));
  ASSERT_NE(vr_FamousFight, nullptr);
  Tsivo_FamousFight& f = *vr_FamousFight;
  // An opener id of 0 marks the joiner's view.
  EXPECT_EQ(f.FOpenerId, 0);
  EXPECT_EQ(w.LastNotice(), GBK("请选择欲加入的阵营"));
  EXPECT_EQ(f.FCamps[1][0].ManId, 6000);
  EXPECT_EQ(f.FCamps[1][0].Name, GBK("甲"));
  EXPECT_EQ(f.FCamps[2][0].ManId, 7000);
  // The id is kept although the man table has no 7000; only the name stays empty.
  EXPECT_EQ(f.FCamps[2][0].Name, "");
  w.ui.Frame();
  EXPECT_FALSE(f.FStartButton->Visible);
  EXPECT_FALSE(f.FBattlefieldButtons[0]->Visible);
  EXPECT_TRUE(f.FJoinButton->Visible);
  EXPECT_TRUE(TextStarting(w, GBK("请选择欲加入阵营")));
  w.Sent();

  Press(w, f.FJoinButton);  // no camp chosen: camp 0
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x31, 0x18, 4, 0})});
  // Button index 1 is camp 2. Choosing is local and shows the marker; nothing is sent until the
  // join button is pressed.
  Press(w, f.FCampButtons[1]);
  EXPECT_EQ(f.FCamp, 2);
  EXPECT_TRUE(f.FMarker->Visible);
  Press(w, f.FJoinButton);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x31, 0x18, 4, 2})});
  // The server takes the own man into camp 2: the other camps and join go.
  Event(Bytes({34, 1, 0x88, 0x13, 0, 0, 2}));
  // (The world's own man stands outside the man table: no name.)
  EXPECT_EQ(w.LastNotice(), GBK("已加入"));
  EXPECT_FALSE(f.FJoinButton->Visible);
  EXPECT_FALSE(f.FCampButtons[0]->Visible);
  // Only the button of the camp he joined stays visible.
  EXPECT_TRUE(f.FCampButtons[1]->Visible);
  EXPECT_FALSE(f.FCampButtons[2]->Visible);
  Press(w, f.FLeaveButton);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x31, 0x19, 4})});
  EXPECT_EQ(vr_FamousFight, nullptr);
}

TEST_F(FactionWindows, CountdownTextsAndColoursOnTheInjectedClock) {
  // One countdown: the seconds sent, how long to wait, then the line and its two colours as drawn.
  struct Row {
    uint16_t seconds;
    uint32_t waitMs;
    std::string text;
    int fore, back;
  };
  // The colours differ between 75 and 59 seconds. 60 and 61 reach 59 after one and two steps, and
  // 1 goes down to 0 and stays there for the rest of the five seconds.
  const std::vector<Row> rows = {
      {75, 0, GBK("离开战时间剩余:1分15秒"), 0x001F, 0x07E0},
      {59, 0, GBK("离开战时间剩余:0分59秒"), 0xFFFF, 0xF800},
      {60, 1020, GBK("离开战时间剩余:0分59秒"), 0xFFFF, 0xF800},  // one step per second
      {61, 2040, GBK("离开战时间剩余:0分59秒"), 0xFFFF, 0xF800},
      {1, 5000, GBK("离开战时间剩余:0分0秒"), 0xFFFF, 0xF800},  // stops at 0
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.seconds);
    // The seconds go out as two bytes, low byte first.
    Event(Bytes({32, 1, 5, r.seconds & 0xFF, r.seconds >> 8}));
    // Each frame moves the clock by 20 ms: 1020 ms are 51 frames, just past one second. The extra
    // frame after the loop draws the line even when there is no wait.
    for (uint32_t t = 0; t < r.waitMs; t += 20) w.ui.Frame();
    w.ui.Frame();
    const std::optional<Op> line = TextStarting(w, GBK("离开战时间剩余:"));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->text, r.text);
    EXPECT_EQ(line->fore, r.fore);
    EXPECT_EQ(line->back, r.back);
    // Closed before the next row, so that each countdown starts in a new window with its own
    // seconds.
    vr_FamousFight->CloseWindow();
    w.ui.Frame();
  }
}

// --- The match choice and its drop-down -------------------------------------------------

TEST_F(FactionWindows, MatchChoiceListsOpenedMatchesAndJoinsTheChosenOne) {
  // Match 2 by man 6000 (in the man table), 5 by man 7000 (not), 7 started.
  Event(PayloadBuilder()
            .Byte(31)
            .Byte(2)
            .Int(6000)
            .Byte(1)
            .Byte(2)
            .Byte(0)
            .Byte(0)
            .Byte(5)
            .Int(7000)
            .Byte(1)
            .Byte(0)
            .Byte(0)
            .Byte(0)
            .Byte(7)
            .Int(6000)
            .Byte(3)
            .Byte(0)
            .Byte(0)
            .Byte(1));
  ASSERT_NE(vr_SelFamousFightNum, nullptr);
  Tsivo_SelFamousFight_Num& m = *vr_SelFamousFightNum;
  EXPECT_TRUE(m.Opened(2));
  // The three bytes after the opener's id are added up: 1 + 2 + 0 = 3 people.
  EXPECT_EQ(m.Match(2).People, 3);
  // Its entry names an opener, but man 7000 is not in the man table, so the match counts as not
  // opened.
  EXPECT_FALSE(m.Opened(5));
  w.ui.Frame();

  Press(w, m.FDropButton);
  ASSERT_NE(vr_RankPop, nullptr);
  Tsivo_RankPop& pop = *vr_RankPop;
  w.ui.Frame();
  EXPECT_TRUE(pop.Visible);
  std::vector<std::string> lines;
  // The descriptions are told from the other texts by their column, 43 pixels from the list's left
  // edge; the numbers stand at 12. Match 5 adds no line because its opener is unknown.
  for (const Op& op : w.ui.canvas().OfKind(OpKind::Text))
    if (op.x == pop.Left + 43) lines.push_back(op.text);
  EXPECT_EQ(lines, (std::vector<std::string>{GBK("《人数：3》甲"), GBK("《该场次已开战》")}));
  int numbers = 0;
  for (const Op& op : w.ui.canvas().OfKind(OpKind::Text))
    if (op.x == pop.Left + 12) ++numbers;
  EXPECT_EQ(numbers, 11);  // ten numbers and the chosen one again

  // One click in the list, the match chosen afterwards and the notice shown.
  struct Pick {
    int32_t number;  // 0: between two number rows
    int32_t idAfter;
    std::string notice;
  };
  // The picks build on each other. Match 7 has started, so the choice stays at 1. Match 5 can be
  // picked although nobody known opened it. The click between rows then leaves 5 standing, and 2
  // is taken last.
  for (const Pick& p : std::vector<Pick>{{7, 1, GBK("该场次已开战")}, {5, 5, ""}, {0, 5, ""}, {2, 2, ""}}) {
    SCOPED_TRACE(p.number);
    w.noteForm.FNotices.clear();
    m.OpenDropDown();
    w.ui.Frame();
    // Number 0 borrows row 3 and clicks 2 pixels below its bottom edge, which is in no row.
    const TRect box = p.number ? pop.NumberRect(p.number) : pop.NumberRect(3);
    w.ui.Click(box.Left + 2, p.number ? box.Top + 2 : box.Bottom + 2);
    EXPECT_EQ(m.Id, p.idAfter);
    EXPECT_EQ(w.LastNotice(), p.notice);
  }

  // Joining match 5 (opener unknown) is refused; match 2 is joined.
  m.Id = 5;
  // Row 1 joins the chosen match, row 0 asks to open one.
  const TRect join = m.RowRect(1);
  w.ui.Click(join.Left + 4, join.Top + 4);
  // The opener is checked when joining, not when picking, so match 5 is refused only here. The
  // window stays open and can be used again with match 2.
  EXPECT_TRUE(w.Sent().empty());
  EXPECT_EQ(w.LastNotice(), GBK("尚未有人开启名门之战！"));
  m.Id = 2;
  w.ui.Click(join.Left + 4, join.Top + 4);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x31, 0x17, 2})});
  EXPECT_EQ(vr_SelFamousFightNum, nullptr);
}

TEST_F(FactionWindows, MatchChoiceOpenRowAsksToOpen) {
  // A list without entries still opens the window.
  Event(Bytes({31}));
  ASSERT_NE(vr_SelFamousFightNum, nullptr);
  w.ui.Frame();
  const TRect open = vr_SelFamousFightNum->RowRect(0);
  w.ui.Click(open.Left + 4, open.Top + 4);
  // The request to open carries no match number.
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x31, 0x16})});
  EXPECT_EQ(vr_SelFamousFightNum, nullptr);
}

// --- Hiring and the shop ----------------------------------------------------------------

TEST_F(FactionWindows, HiringPagesWrapAndExactMoneyIsEnough) {
  // The window is built and registered here by hand. The test does not delete it: after the hire
  // the global must be null again.
  vr_SivoFamousSelNpc = new Tsivo_FamousSelNpc();
  w.ui.menus().RegisterForm(vr_SivoFamousSelNpc);
  vr_SivoFamousSelNpc->Open();
  Tsivo_FamousSelNpc& h = *vr_SivoFamousSelNpc;
  w.ui.Frame();
  EXPECT_EQ(h.FPage, 1);
  EXPECT_EQ(h.FChosen, 1);
  auto figures = w.ui.canvas().OfKind(OpKind::Figure);
  ASSERT_EQ(figures.size(), 1u);
  EXPECT_EQ(figures[0].id, 10023);
  EXPECT_TRUE(TextStarting(w, "HP:30000"));

  // Previous page from page 1 shows page 3 with fighters 19 and 20.
  w.ui.Click(TFighterPickForm::kPreviousPage.Left + 3, TFighterPickForm::kPreviousPage.Top + 3);
  // Paging wraps both ways: back from 1 gives 3, and forward from 3 gives 1.
  EXPECT_EQ(h.FPage, 3);
  // Nine fighters to a page, so row 2 of page 3 is 2 * 9 + 2 = 20. Row 3 would be 21, past the
  // last fighter, and gives 0.
  EXPECT_EQ(h.FighterAt(3, 2), 20);
  EXPECT_EQ(h.FighterAt(3, 3), 0);
  w.ui.Frame();
  EXPECT_TRUE(TextStarting(w, "3/3"));
  w.ui.Click(TFighterPickForm::kNextPage.Left + 3, TFighterPickForm::kNextPage.Top + 3);
  EXPECT_EQ(h.FPage, 1);
  w.ui.Click(TFighterPickForm::kNextPage.Left + 3, TFighterPickForm::kNextPage.Top + 3);
  EXPECT_EQ(h.FPage, 2);
  const TRect row = h.RowRect(1);  // fighter 10, cost 120
  w.ui.Click(row.Left + 2, row.Top + 2);
  EXPECT_EQ(h.FChosen, 10);

  // One short of the cost of 120: a notice, no request, and the window stays for the second try.
  w.role.FSpoilsMoney = 119;
  Press(w, h.FOkButton);
  EXPECT_TRUE(w.Sent().empty());
  EXPECT_EQ(w.LastNotice(), GBK("战利金金额不足"));
  w.role.FSpoilsMoney = 120;
  Press(w, h.FOkButton);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x31, 0x1C, 0x02, 0x99, 0xE2})});  // 58009
  EXPECT_EQ(vr_SivoFamousSelNpc, nullptr);
}

// The battle titles on the faction-battle maps name a hired fighter from the
// mercenary list: its entries are the hiring window's fighters under the NPC
// id the hire request sends.
TEST_F(FactionWindows, TheMercenaryListHoldsTheHiringWindowsFighters) {
  vr_SivoFamousSelNpc = new Tsivo_FamousSelNpc();
  w.ui.menus().RegisterForm(vr_SivoFamousSelNpc);
  vr_SivoFamousSelNpc->Open();
  Tsivo_FamousSelNpc& h = *vr_SivoFamousSelNpc;
  const auto& list = FactionMercenaryList();
  // Fighters count from 1 and the list from 0, hence f - 1.
  for (int32_t f = 1; f <= 20; ++f) {
    SCOPED_TRACE(f);
    EXPECT_EQ(list[static_cast<size_t>(f - 1)].Name, h.FighterName(f));
    // Two empty names would also be equal, so the comparison alone would prove nothing.
    EXPECT_FALSE(list[static_cast<size_t>(f - 1)].Name.empty());
  }
  // Fighter 20, hired: the request carries the id of his entry.
  w.ui.Click(TFighterPickForm::kPreviousPage.Left + 3, TFighterPickForm::kPreviousPage.Top + 3);
  const TRect row = h.RowRect(2);
  w.ui.Click(row.Left + 2, row.Top + 2);
  ASSERT_EQ(h.FChosen, 20);
  // Plenty of money, so that only the id in the request is under test.
  w.role.FSpoilsMoney = 1000;
  Press(w, h.FOkButton);
  const int32_t id = list[19].Id;
  // The id follows as two bytes, low byte first, taken from the list entry rather than written out
  // here.
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x31, 0x1C, 0x02, static_cast<uint8_t>(id & 0xFF),
                                                      static_cast<uint8_t>((id >> 8) & 0xFF)})});
}

TEST_F(FactionWindows, ShopDescribesTheHoveredItemUntilOneIsChosenThenBuysIt) {
  // The items must be known before the window is built, since it already holds their names when
  // the next check reads them.
  w.UseItems({{28055, GBK("小还丹药")}, {28056, GBK("大还丹药")}, {28168, GBK("金疮灵药")}});
  vr_SivoFamousBuyItem = new Tsivo_Famous_BuyItem();
  w.ui.menus().RegisterForm(vr_SivoFamousBuyItem);
  Tsivo_Famous_BuyItem& s = *vr_SivoFamousBuyItem;
  ASSERT_EQ(s.FNames[0], GBK("小还丹药"));
  // Draws a frame first, because only the texts of the last frame can be searched.
  auto described = [&]() -> std::string {
    w.ui.Frame();
    return TextStarting(w, GBK("物品说明:")) ? "shown" : "";
  };
  EXPECT_EQ(described(), "");
  Press(w, s.FBuyButton);  // nothing chosen: nothing
  EXPECT_TRUE(w.Sent().empty());
  EXPECT_TRUE(w.Notices().empty());
  // With nothing chosen yet, the description follows the mouse.
  for (int32_t i : {1, 2}) {
    const TRect r = s.RowRect(i);
    w.ui.Hover(r.Left + 2, r.Top + 2);
    EXPECT_EQ(s.ItemAt(w.ui.mouseX(), w.ui.mouseY()), i);
    EXPECT_EQ(described(), "shown");
  }
  const TRect third = s.RowRect(3);
  w.ui.Click(third.Left + 2, third.Top + 2);
  EXPECT_EQ(s.FChosen, 3);
  // The mouse moves to another row, so the colours checked next belong to the chosen item and not
  // to the hovered one.
  const TRect first = s.RowRect(1);
  w.ui.Hover(first.Left + 2, first.Top + 2);
  w.ui.Frame();
  const std::optional<Op> chosenName = TextStarting(w, GBK("金疮灵药"));
  ASSERT_TRUE(chosenName);
  EXPECT_EQ(chosenName->fore, 0x07E0);
  EXPECT_EQ(chosenName->back, 0xF800);

  // 150 is the price: 149 is refused with a notice, exactly 150 buys.
  w.role.FSpoilsMoney = 149;
  Press(w, s.FBuyButton);
  EXPECT_EQ(w.LastNotice(), GBK("战利金金额不足"));
  EXPECT_TRUE(w.Sent().empty());
  w.role.FSpoilsMoney = 150;
  const int before = ShortcutsHolding(28168);
  Press(w, s.FBuyButton);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x31, 0x1C, 0x03, 0x08, 0x6E})});  // 28168
  // The purchase puts the item into one shortcut slot straight away, without waiting for an answer
  // from the server.
  EXPECT_EQ(ShortcutsHolding(28168), before + 1);
  EXPECT_EQ(vr_SivoFamousBuyItem, nullptr);
}

// --- The story duel ---------------------------------------------------------------------

TEST_F(FactionWindows, DuelOpeningsPagesAndConfirmations) {
  // One way through the duel's choice: how it is opened, what is clicked, the page label expected
  // and the bytes that confirming sends. act may be empty when nothing is clicked.
  struct Row {
    const char* what;
    uint8_t side, mode, chosen;
    std::function<void(TEminentFight_SelectNpc&)> act;
    std::string page;
    std::string request;
  };
  auto arrow = [this](const TRect& r) {
    // The rectangle is captured by value, because the returned function runs long after this call
    // has ended.
    return [this, r](TEminentFight_SelectNpc&) { w.ui.Click(r.Left + 3, r.Top + 3); };
  };
  // Masters are sent under their own number, but heroes are not: 22 goes out as 41 and the second
  // hero as 42. Hero mode has a single page, so the arrow leaves it at 1/1, while the masters'
  // three pages wrap.
  const std::vector<Row> rows = {
      {"hero mode confirms hero 22 at once", 2, 1, 22, nullptr, "1/1", Bytes({0x9B, 0x1A, 41, 1, 2})},
      {"side mode confirms master 1 and the side", 2, 0, 1, nullptr, "1/3", Bytes({0x9B, 0x1A, 1, 2, 1})},
      {"previous page from page 1 is page 3", 1, 0, 1, arrow(TFighterPickForm::kPreviousPage), "3/3",
       Bytes({0x9B, 0x1A, 1, 1, 1})},
      {"hero mode stays on page 1 of 1", 2, 1, 22, arrow(TFighterPickForm::kNextPage), "1/1",
       Bytes({0x9B, 0x1A, 41, 1, 2})},
      {"hero mode picks the second hero", 2, 1, 22,
       [this](TEminentFight_SelectNpc& d) {
         const TRect r = d.RowRect(2);
         w.ui.Click(r.Left + 2, r.Top + 2);
       },
       "1/1", Bytes({0x9B, 0x1A, 42, 1, 2})},
      {"page 3 lists three masters; the third is 21", 1, 0, 1,
       [this](TEminentFight_SelectNpc& d) {
         d.FPage = 3;
         // Page 3 starts after 18 masters, so its third row is 21 and a fourth would be 22, which
         // is no master and gives 0.
         EXPECT_EQ(d.FighterAt(3, 4), 0);
         const TRect r = d.RowRect(3);
         w.ui.Click(r.Left + 2, r.Top + 2);
       },
       "3/3", Bytes({0x9B, 0x1A, 21, 1, 1})},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    vr_EminentFightSelectNpc = new TEminentFight_SelectNpc();
    w.ui.menus().RegisterForm(vr_EminentFightSelectNpc);
    TEminentFight_SelectNpc& d = *vr_EminentFightSelectNpc;
    // The first choice differs by mode: heroes start at 22, masters at 1.
    d.FChosen = r.chosen;
    d.Open(r.side, r.mode);
    w.ui.Frame();
    // Calling an empty std::function would throw, so rows without a click skip this.
    if (r.act) r.act(d);
    // Draws again after the click, so that the page label searched for is the new one.
    w.ui.Frame();
    EXPECT_TRUE(TextStarting(w, r.page));
    // Drops whatever was sent so far; the comparison below must see only the confirmation.
    w.Sent();
    Press(w, d.FOkButton);
    EXPECT_EQ(w.Sent(), std::vector<std::string>{r.request});
    // Confirming has to clear the global, since the next row puts a new window there.
    EXPECT_EQ(vr_EminentFightSelectNpc, nullptr);
    w.ui.Frame();
  }
}

}  // namespace faction_windows_test

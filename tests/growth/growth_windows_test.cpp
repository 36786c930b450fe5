// The guardian deity, daily login, item exchange and card-set windows over
// the event world: their checks, notices and requests, table by table.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "base/data_root.h"
#include "data/day_login_item_tb_manager.h"
#include "data/item_table.h"
#include "features/growth/card_system.h"
#include "features/growth/day_login.h"
#include "features/growth/event_state.h"
#include "features/growth/item_exchange.h"
#include "features/growth/sivo_god_angel.h"
#include "platform/code_page.h"
#include "support/data_writers.h"
#include "support/event_world.h"
#include "support/growth_writers.h"
#include "support/payload_builder.h"
#include "ui/list_box.h"
#include "ui/marn_scroll_bar.h"
#include "ui/ok_cancel_form.h"
#include "ui/text_input_form.h"
#include "world/own/role.h"
#include "world/people/man.h"

namespace growth_windows_test {

using vdtest::Bytes;
using vdtest::EventWorld;

// Drives the growth windows in process, with an EventWorld standing in for the role, the stage,
// the menus and the server. A rig writes the data tables, sets the role or stage state, then
// creates its window through the window's global pointer, registers it and shows it. The tests
// call the window's own handlers and compare the requests in Sent() and the texts in Notices().
// The order inside a rig matters: the windows load their tables on construction, so the files have
// to exist first. Item ids, weights and the role's load limit are shared by the daily login and
// exchange cases.
constexpr uint16_t kStone = 30001, kOre = 30002, kPill = 30003, kCardA = 16101, kCardB = 16102, kCardC = 16103;

// Items of the tests: materials (bag 3) with a weight, and cards.
void UseGrowthItems(EventWorld& w) {
  w.UseItems({{kStone, GBK("石头"), 20},
              {kOre, GBK("矿石"), 20},
              {kPill, GBK("丹药"), 20},
              {kCardA, GBK("青龙卡"), 44},
              {kCardB, GBK("白虎卡"), 44},
              {kCardC, GBK("朱雀卡"), 44}});
  // The weights go in after UseItems, because ItemIdMap has to lead to the new records. Later
  // numbers rest on them: a day's reward of two stones and one ore weighs 2*2 + 1 = 5, and one
  // exchanged pill weighs 3.
  ItemTable[ItemIdMap[kStone]].Weight = 2;
  ItemTable[ItemIdMap[kOre]].Weight = 1;
  ItemTable[ItemIdMap[kPill]].Weight = 3;
}

// The carrying limit becomes Limit.
void SetMaxLoad(Tvr_Role& role, int32_t limit) {
  // With the base at 0, MaxLoad() returns what the role carries from its other sources, and the
  // base then supplies the difference. A limit below that remainder would wrap in the uint16_t
  // cast and give a huge limit instead of a small one.
  role.FBaseLoad = 0;
  role.FBaseLoad = static_cast<uint16_t>(limit - role.MaxLoad());
}

// N entries of the item at the end of its bag.
void GiveItems(Tvr_Role& role, uint16_t item, int32_t n) {
  // Each unit takes an entry of its own. The entry limits around 300 in the claim and exchange
  // cases count on this.
  for (int32_t i = 0; i < n; ++i) role.AddBagItem(item, 0, 0, 0);
}

// -- Guardian deity ------------------------------------------------------------------------

constexpr int32_t kDeityOwnMan = 5000;

// Code 169 sub 186: the two guardian records, the second of kind 3 with the
// given devotion and possession value.
std::string DeityRecords(uint8_t devotion, int32_t possession) {
  // Each record is 24 bytes. The first is zeros, and the fields of the second add up to 5 + 4 + 1
  // + 1 + 9 + 4 = 24, so a field added here has to be taken out of one of the fills.
  return vdtest::PayloadBuilder()
      .Byte(186)
      .Fill(24, 0)
      .Byte(3)     // kind
      .Byte(0)     // level
      .Byte(68)    // effect 1 points
      .Byte(0)     //
      .Byte(5)     // effect 3 points
      .Fill(4, 0)  // effects 4..6, experience
      .Byte(devotion)
      .Byte(4)     // free points
      .Fill(9, 0)  // flowers, enshrinement
      .Int(possession);
}

// Opens the guardian window on the second record. The records are sent and the guardian selected
// before the window is built, so the window starts from the state the test asked for.
struct DeityRig {
  EventWorld w;
  explicit DeityRig(uint8_t devotion = 50, int32_t possession = 0) {
    // The own man among the men of the map, where the server's overlay
    // message finds him.
    w.men.MyRole = w.men.ManAt(w.men.AddMan(kDeityOwnMan));
    // EXPECT rather than ASSERT, since the return inside ASSERT does not compile in a constructor.
    EXPECT_TRUE(w.Send(169, DeityRecords(devotion, possession)));
    // The selection counts from 1, so 2 means the record of kind 3 that DeityRecords fills. The
    // requests carry this 2, not the kind.
    w.stage.SelectedGuardian = 2;
    vr_GodAngel = new TSivo_God_Angel();
    w.ui.menus().RegisterForm(vr_GodAngel);
    vr_GodAngel->ShowModal();
  }
};

// The expected texts fit 0.4% a point for effect 3 (5 points, 2.0%), 0.3% for effects 5 and 6 (7
// points, 2.1%) and a plain 11 a point for effect 2. Zero points lose the decimal but keep the
// percent sign where the effect has one.
TEST(GodAngel, EffectValues) {
  struct Case {
    int32_t effect, points;
    const char* shown;
  };
  for (const Case& c : std::vector<Case>{{3, 5, "2.0%"}, {5, 7, "2.1%"}, {6, 4, "1.2%"}, {1, 0, "0"}, {2, 3, "33"},
                                         {4, 0, "0%"}}) {
    SCOPED_TRACE(c.effect);
    EXPECT_EQ(GodAngelEffectValue(c.effect, c.points), c.shown);
  }
}

// Runs one action per case and checks three outcomes together: the request, the notice and whether
// the window closed. In these cases the window closes exactly when a request went out; a refusal
// leaves it open, with or without a notice.
TEST(GodAngel, ActionsCheckBeforeTheySend) {
  struct Case {
    const char* what;
    uint8_t devotion;
    uint8_t following;
    int32_t possession;
    void (TSivo_God_Angel::*action)();
    std::vector<std::string> sent;
    std::vector<std::string> notices;
    bool closed;
  };
  // Devotion 80 is the lowest that allows possession, and 79 is refused. The following byte is
  // matched against the record's kind, not its position: 3 lets the selected deity be dismissed,
  // while 1 counts as another deity. The requests still name the deity by its position, 2. Ending
  // a possession sends no position at all.
  const std::vector<Case> cases = {
      {"possession at devotion 80", 80, 0, 0, &TSivo_God_Angel::Possess, {Bytes({0x31, 0x91, 2})}, {}, true},
      {"possession at devotion 79",
       79,
       0,
       0,
       &TSivo_God_Angel::Possess,
       {},
       {GBK("虔诚度不足，神力附体失败。")},
       false},
      {"possession while one is active", 90, 0, 1, &TSivo_God_Angel::Possess, {}, {}, false},
      {"follow with no deity following", 50, 0, 0, &TSivo_God_Angel::Follow, {Bytes({0x31, 0x8F, 2})}, {}, true},
      {"follow while one follows", 50, 1, 0, &TSivo_God_Angel::Follow, {}, {GBK("已有守护神跟随中")}, false},
      {"stop following another deity", 50, 1, 0, &TSivo_God_Angel::Unfollow, {}, {GBK("非跟随之守护神")}, false},
      {"stop following this deity", 50, 3, 0, &TSivo_God_Angel::Unfollow, {Bytes({0x31, 0x90, 2})}, {}, true},
      // The deity whose record shows a possession running is the one that
      // possesses the own man.
      {"end a possession", 50, 0, 1, &TSivo_God_Angel::EndPossession, {Bytes({0x31, 0x92})}, {}, true},
      {"end a possession that is not running", 50, 0, 0, &TSivo_God_Angel::EndPossession, {}, {}, false},
      {"offering without the items", 50, 0, 0, &TSivo_God_Angel::Offer, {}, {GBK("无物品可供奉")}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new rig for each case, because a successful action closes the window and clears
    // vr_GodAngel.
    DeityRig rig(c.devotion, c.possession);
    // The deity that follows the own man: the server's second figure overlay.
    EXPECT_TRUE(rig.w.Send(169, vdtest::PayloadBuilder().Byte(187).Int(kDeityOwnMan).Byte(c.following)));
    (vr_GodAngel->*c.action)();
    EXPECT_EQ(rig.w.Sent(), c.sent);
    EXPECT_EQ(rig.w.Notices(), c.notices);
    EXPECT_EQ(vr_GodAngel == nullptr, c.closed);
  }
}

// Follows the points from the record to the request. OpenPoints replaces the guardian window by
// the point window, AddPoint and RemovePoint move points between FFree and FAllocated, and Submit
// asks before anything is sent.
TEST(GodAngel, PointWindowCapsAndSubmits) {
  DeityRig rig;
  vr_GodAngel->OpenPoints();
  EXPECT_EQ(vr_GodAngel, nullptr);
  ASSERT_NE(vr_GodAngelPoint, nullptr);
  TSivo_God_Angel_Point& p = *vr_GodAngelPoint;
  EXPECT_EQ(p.FFree, 4);
  p.AddPoint(1);  // 68 -> 69
  EXPECT_EQ(p.FAllocated[0], 1);
  EXPECT_TRUE(rig.w.Notices().empty());
  // Effect 1 stands at 68 + 1 = 69, which is the cap. The second point is refused with a notice
  // and stays among the free ones.
  p.AddPoint(1);
  EXPECT_EQ(p.FAllocated[0], 1);
  EXPECT_EQ(rig.w.Notices(), std::vector<std::string>{GBK("已达投点上限..")});
  p.AddPoint(3);
  p.AddPoint(3);
  p.RemovePoint(3);
  // Of 4 free points one went to effect 1 and two to effect 3, and one came back: 4 - 1 - 2 + 1 =
  // 2. The refused point is not counted.
  EXPECT_EQ(p.FFree, 2);
  p.Submit();
  EXPECT_FALSE(p.Visible) << "hidden while the question is open";
  EXPECT_TRUE(rig.w.Sent().empty());
  rig.w.confirm.OkClick();
  // After the two command bytes come the guardian's position 2 and six bytes, the points added to
  // effects 1 to 6. They are the added points, 1 and not 69. Don't use p after OkClick: the window
  // has closed and its pointer is cleared.
  EXPECT_EQ(rig.w.Sent(), std::vector<std::string>{Bytes({0x31, 0x93, 2, 1, 0, 1, 0, 0, 0})});
  EXPECT_EQ(vr_GodAngelPoint, nullptr);
}

// With no point allocated Submit skips the question, so the window is gone without OkClick being
// called.
TEST(GodAngel, AnEmptySubmitClosesWithoutARequest) {
  DeityRig rig;
  vr_GodAngel->OpenPoints();
  vr_GodAngelPoint->Submit();
  EXPECT_EQ(vr_GodAngelPoint, nullptr);
  EXPECT_TRUE(rig.w.Sent().empty());
}

// -- Daily login ---------------------------------------------------------------------------

TEST(DayLogin, TheDayShown) {
  struct Case {
    const char* what;
    uint16_t days, date;
    int64_t today;
    int32_t day;
    bool taken;
  };
  // The low byte of days is the day number and the high byte tells that it was claimed: 0x0105 is
  // day 5, claimed. One day later a claimed day moves on to 6, and 0x011E, the claimed day 30,
  // wraps to 1. An unclaimed day, a gap of more than one day or an earlier date starts again at
  // day 1. On the same date the day stays and counts as taken.
  const std::vector<Case> cases = {
      {"the day after a claimed day", 0x0105, 100, 101, 6, false},
      {"the day after a claimed last day", 0x011E, 100, 101, 1, false},
      {"the day after an unclaimed day", 0x0005, 100, 101, 1, false},
      {"after a longer break", 0x0105, 100, 103, 1, false},
      {"a clock set back", 0x0105, 100, 99, 1, false},
      {"the same day", 0x0105, 100, 100, 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TDay_Login::TShownDay s = TDay_Login::ShownDay(c.days, c.date, c.today, 30);
    EXPECT_EQ(s.Day, c.day);
    EXPECT_EQ(s.Taken, c.taken);
  }
  EXPECT_EQ(TDay_Login::FirstShownDay(5, 30), 5);
  // The window shows 16 rows, so the first row is held back far enough to fill them: 30 - 16 + 1 =
  // 15 for day 25, while day 5 can stay on top.
  EXPECT_EQ(TDay_Login::FirstShownDay(25, 30), 15);
}

// Puts its own table of 30 equal days behind vr_DayLoginItemTBManager for the life of the rig. The
// saved pointer is taken by the member initializer, before the constructor body replaces it.
struct LoginRig {
  EventWorld w;
  TDayLoginItemTBManager table;
  TDayLoginItemTBManager* saved = vr_DayLoginItemTBManager;
  LoginRig() {
    UseGrowthItems(w);
    std::vector<DayLoginRecord> days;
    for (int32_t d = 1; d <= 30; ++d) days.push_back({d, {{{kStone, 2}, {kOre, 1}, {0, 0}}}});
    w.data.WriteFile("dat\\DayLoginItem.dat", vdtest::DayLoginFile(days));
    EXPECT_TRUE(table.LoadFromFile(DataRoot + "dat\\DayLoginItem.dat"));
    vr_DayLoginItemTBManager = &table;
    // Day 5 with a zero high byte and today's date means that day 5 is open and not yet claimed.
    // Setting 0x0105 later turns the same day into a claimed one.
    w.role.FDayLoginDay = 5;
    w.role.FDayLoginValue = static_cast<uint16_t>(TDay_Login::Today());
    vr_DayLogin = new TDay_Login();
    w.ui.menus().RegisterForm(vr_DayLogin);
    vr_DayLogin->ShowWindow();
  }
  // The table is a member and dies with the rig, so the global pointer has to go back before that.
  ~LoginRig() { vr_DayLoginItemTBManager = saved; }
};

TEST(DayLogin, RowsAroundTheCurrentDay) {
  LoginRig rig;
  // Drops what was drawn while the window opened, so that the row headings counted below come from
  // one Draw alone.
  rig.w.ui.canvas().ops.clear();
  vr_DayLogin->Draw();
  std::vector<std::string> heads;
  for (const std::string& t : rig.w.ui.canvas().Texts())
    if (t.find(GBK("天可得到")) != std::string::npos) heads.push_back(t);
  ASSERT_EQ(heads.size(), 16u);
  char first[64];
  // The precision in the format gives at least two digits, so day 5 appears as 05.
  std::snprintf(first, sizeof first, GBK("第 %0.2d 天可得到：").c_str(), 5);
  EXPECT_EQ(heads.front(), first);
  // The third reward slot has item id 0 and adds nothing to the text, not even a trailing plus
  // sign.
  EXPECT_EQ(TDay_Login::RewardText(5), GBK("石头") + "X2+" + GBK("矿石") + "X1");
}

TEST(DayLogin, ClaimChecksWeightEntriesAndTheDay) {
  struct Case {
    const char* what;
    int32_t baseLoad;  // the carried weight is 0
    int32_t carried;
    bool takenToday;
    std::vector<std::string> sent;
    std::vector<std::string> notices;
  };
  // Both limits are strict here. The reward weighs 5, so room for 6 is enough and room for 5 is
  // not. It takes three entries, two stones and one ore: 296 + 3 = 299 passes and 297 + 3 = 300 is
  // refused. The exchange window differs, as it still accepts a result exactly at either limit.
  const std::vector<Case> cases = {
      {"weight stays below the limit", 6, 0, false, {Bytes({0xC1, 0x04, 0x02})}, {}},
      {"weight exactly at the limit", 5, 0, false, {}, {GBK("领取失败，请确认空间负重。")}},
      {"entries up to 299", 100, 296, false, {Bytes({0xC1, 0x04, 0x02})}, {}},
      {"entries up to 300", 100, 297, false, {}, {GBK("领取失败，请确认空间负重。")}},
      {"a second claim the same day", 100, 0, true, {}, {GBK("今日奖励已经领取!")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoginRig rig;
    GiveItems(rig.w.role, kPill, c.carried);
    // The carried pills weigh 3 each; the day's rewards 5.
    SetMaxLoad(rig.w.role, c.baseLoad + 3 * c.carried);
    if (c.takenToday) rig.w.role.FDayLoginDay = 0x0105;
    vr_DayLogin->ClaimClick();
    EXPECT_EQ(rig.w.Sent(), c.sent);
    EXPECT_EQ(rig.w.Notices(), c.notices);
  }
}

// -- Item exchange -------------------------------------------------------------------------

struct ExchangeRig {
  // Tab 1 holds a recipe of two stones and one of an ore that also needs fame; tab 2 holds one
  // more. The later recipes start as copies of the first, so all three make one pill and cost 10
  // money, and the recipe of tab 2 needs the same two stones.
  EventWorld w;
  ExchangeRig() {
    UseGrowthItems(w);
    vdtest::ExchangeFields a;
    a.id = 0x0102;
    a.tab = 1;
    a.product = kPill;
    a.productCount = 1;
    a.ingredients[0] = {kStone, 2};
    a.money = 10;
    vdtest::ExchangeFields b = a;
    b.id = 0x0203;
    b.ingredients[0] = {kOre, 1};
    b.conditions[0] = {3, 50};  // fame 50
    vdtest::ExchangeFields c = a;
    c.id = 0x0304;
    c.tab = 2;
    w.data.WriteFile("dat\\Exchange.dat", vdtest::ExchangeFile({a, b, c}));
    // At 10 a unit this pays for 100 units, which is why 101 units run short in the check cases.
    w.role.FMoney = 1000;
    SetMaxLoad(w.role, 500);
    vr_ItemExchange = new TItem_Exchange();
    w.ui.menus().RegisterForm(vr_ItemExchange);
    vr_ItemExchange->ShowWindow();
  }
};

// A count is sent as that many single requests, not as one request with a number in it. The recipe
// id 0x0102 goes out low byte first, as 02 01. One notice covers all five, and it appears without
// any reply from the server.
TEST(ItemExchange, CountOfFiveSendsFiveRequests) {
  ExchangeRig rig;
  GiveItems(rig.w.role, kStone, 10);
  ASSERT_EQ(vr_ItemExchange->FList.size(), 2u);
  vr_ItemExchange->ExchangeClick(0);
  rig.w.prompt.Confirm("5");
  const std::string one = Bytes({0x96, 0x0F, 0x02, 0x01});
  EXPECT_EQ(rig.w.Sent(), std::vector<std::string>(5, one));
  EXPECT_EQ(rig.w.Notices(), std::vector<std::string>{GBK("兑换成功")});
}

// The check looks at the bag as it will be after the exchange. With 299 pills and 2 stones there
// are 301 entries before, but the stones go and one pill comes, which makes 300 and passes; 300
// pills end at 301 and fail. The money case has all 202 stones, so only the price of 1010 against
// 1000 decides it.
TEST(ItemExchange, CheckExchangeCases) {
  struct Case {
    const char* what;
    int32_t stones, pills, count;
    int32_t baseLoad;
    TItem_Exchange::TCheck result;
  };
  // One unit uses 2 stones (2 each) and makes 1 pill (3).
  const std::vector<Case> cases = {
      {"enough of everything", 4, 0, 2, 500, TItem_Exchange::kExchangeOk},
      {"an ingredient short", 3, 0, 2, 500, TItem_Exchange::kShortfall},
      {"money short for 101 units", 202, 0, 101, 5000, TItem_Exchange::kShortfall},
      {"300 entries after the exchange", 2, 299, 1, 5000, TItem_Exchange::kExchangeOk},
      {"301 entries after the exchange", 2, 300, 1, 5000, TItem_Exchange::kNoRoom},
      {"weight at the limit", 2, 0, 1, 3, TItem_Exchange::kExchangeOk},
      {"weight over the limit", 2, 0, 1, 2, TItem_Exchange::kNoRoom},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExchangeRig rig;
    GiveItems(rig.w.role, kStone, c.stones);
    GiveItems(rig.w.role, kPill, c.pills);
    // The limit becomes baseLoad plus the weight of the pills, because the stones are taken out
    // again. For a base of 3 and no pills the limit is 3: the two stones weigh 4 now, yet the one
    // pill left afterwards weighs 3 and fits. A base of 2 refuses it.
    SetMaxLoad(rig.w.role, c.baseLoad + rig.w.role.CarriedWeight() - c.stones * 2);
    EXPECT_EQ(TItem_Exchange::CheckExchange(*vr_ItemExchange->FList[0], c.count), c.result);
  }
}

TEST(ItemExchange, AFullBagRefusesAndSendsNothing) {
  ExchangeRig rig;
  GiveItems(rig.w.role, kStone, 2);
  GiveItems(rig.w.role, kPill, 300);
  // A limit far above the 3 * 300 of the pills leaves the number of entries as the one reason to
  // refuse.
  SetMaxLoad(rig.w.role, 5000);
  vr_ItemExchange->CountEntered(true, 1, 0);
  EXPECT_TRUE(rig.w.Sent().empty());
  EXPECT_EQ(rig.w.Notices(), std::vector<std::string>{GBK("空间或负重不足，无法兑换")});
}

// With two stones and no ore only the first recipe of tab 1 can be made. The filter takes out the
// other one, which otherwise stays listed without its button.
TEST(ItemExchange, AutoFilterAndTabs) {
  ExchangeRig rig;
  GiveItems(rig.w.role, kStone, 2);
  TItem_Exchange& x = *vr_ItemExchange;
  x.Draw();  // the first frame places the cells
  // Off: both recipes of tab 1; the one lacking ore has no exchange button.
  ASSERT_EQ(x.FList.size(), 2u);
  EXPECT_TRUE(x.FExchangeButtons[0]->Visible);
  EXPECT_FALSE(x.FExchangeButtons[1]->Visible);
  // A click on the filter label turns it on.
  x.LeftButtonDown(0, x.Left + 30, x.Top + 15);
  EXPECT_TRUE(x.FAutoFilter);
  ASSERT_EQ(x.FList.size(), 1u);
  EXPECT_EQ(x.FList[0]->Id, 0x0102);
  // Tab 2 from the top.
  x.FScrollBar->TopRow = 1;
  x.LeftButtonDown(0, x.Left + 140, x.Top + 50);
  EXPECT_EQ(x.FTab, 2);
  EXPECT_EQ(x.FScrollBar->TopRow, 0);
  ASSERT_EQ(x.FList.size(), 1u);
  EXPECT_EQ(x.FList[0]->Id, 0x0304);
}

TEST(ItemExchange, ConditionHints) {
  ExchangeRig rig;
  EXPECT_EQ(TItem_Exchange::ConditionText(*vr_ItemExchange->FList[0]), "");
  EXPECT_EQ(TItem_Exchange::ConditionText(*vr_ItemExchange->FList[1]), GBK("名声50"));
  // Fame exactly at the required 50 is enough. The ore is given as well, so that the later fall to
  // 49 is the only thing that can turn the answer to false.
  rig.w.role.FFame = 50;
  GiveItems(rig.w.role, kOre, 1);
  EXPECT_TRUE(TItem_Exchange::CanExchange(*vr_ItemExchange->FList[1]));
  rig.w.role.FFame = 49;
  EXPECT_FALSE(TItem_Exchange::CanExchange(*vr_ItemExchange->FList[1]));
}

TEST(ItemExchange, AMissingOrShortFile) {
  {
    EventWorld w;
    TItem_Exchange x;
    EXPECT_TRUE(x.FRecipes.empty());
  }
  EventWorld w;
  vdtest::ExchangeFields a;
  a.id = 7;
  // The file is written with 3 passed beside a single recipe. The loader has to stop at the data
  // that is there and keep the one record it could read.
  w.data.WriteFile("dat\\Exchange.dat", vdtest::ExchangeFile({a}, 3));
  TItem_Exchange x;
  ASSERT_EQ(x.FRecipes.size(), 1u);
  EXPECT_EQ(x.FRecipes[0].Id, 7);
}

// -- Card sets -----------------------------------------------------------------------------

struct CardRig {
  // Three sets cover the edges: one without cards, one of two cards and one of fourteen. A bonus
  // starts with the number of completed sets it needs, followed by two pairs of attribute and
  // amount; a pair of zeros is unused.
  EventWorld w;
  explicit CardRig(const std::vector<vdtest::CardBonusFields>& bonuses = {{1, 6, 5, 0, 0}, {2, 1, 100, 15, 20}}) {
    UseGrowthItems(w);
    std::vector<vdtest::CardSetFields> sets = {vdtest::CardSet(1, GBK("空套组"), {}),
                                               vdtest::CardSet(2, GBK("四灵"), {kCardA, kCardB}),
                                               vdtest::CardSet(3, GBK("大套"), std::vector<uint16_t>(14, kCardC))};
    w.data.WriteFile("dat\\Zrcard1.dat", vdtest::CardSetFile(sets));
    w.data.WriteFile("dat\\Zrcard2.dat", vdtest::CardBonusFile(bonuses));
    vr_CardSystem = new TCard_System();
    w.ui.menus().RegisterForm(vr_CardSystem);
    vr_CardSystem->ShowWindow();
  }
  TCard_System& card() { return *vr_CardSystem; }
  void Select(int32_t line) { card().FSetList->Selected = line; }
  // Card j of the set at file position k placed.
  void Place(int32_t k, int32_t j) { w.stage.SetCollectionCard(static_cast<uint16_t>((k - 1) * 16 + j), true); }
};

TEST(CardSystem, SetLines) {
  CardRig rig;
  for (int32_t j = 1; j <= 13; ++j) rig.Place(3, j);
  char padded[64];
  // The width counts bytes, and the GBK name takes 4 of them. It is filled up to 24, and 13/14
  // adds 5 more, giving 29.
  std::snprintf(padded, sizeof padded, "%-24s%d/%d", GBK("大套").c_str(), 13, 14);
  EXPECT_EQ(rig.card().SetLineText(1), GBK("空套组")) << "0 of 0 is complete";
  EXPECT_EQ(rig.card().SetLineText(3), padded);
  EXPECT_EQ(std::string(padded).size(), 29u);
  rig.Place(3, 14);
  EXPECT_EQ(rig.card().SetLineText(3), GBK("大套"));
  // The set without cards counts as completed, so one filled set already makes two.
  EXPECT_EQ(rig.card().CompletedSets(), 2);
  EXPECT_EQ(TCard_System::BonusLine(rig.card().FBonuses[1]),
            GBK("完成  2套　最大精+100_物理攻击+20"));
}

// The bonus page gilds its lines from the first until the first one the
// completed sets do not reach; a later line within reach stays plain.
TEST(CardSystem, BonusLinesAreGildedUpToTheFirstOutOfReach) {
  CardRig rig({{1, 6, 5, 0, 0}, {3, 6, 5, 0, 0}, {2, 1, 100, 15, 20}});
  rig.Place(2, 1);
  rig.Place(2, 2);
  ASSERT_EQ(rig.card().CompletedSets(), 2);
  rig.card().ShowBonusPage();
  rig.card().Paint(rig.w.ui.menus());
  const std::vector<std::string>& items = rig.card().FBonusList->Items;
  ASSERT_EQ(items.size(), 3u);
  // A reverse search that starts at position 0 can match nowhere else, so this tests for a prefix.
  const auto gold = [](const std::string& line) { return line.rfind("[[[fontcolor=Gold]]]", 0) == 0; };
  EXPECT_TRUE(gold(items[0]));
  EXPECT_FALSE(gold(items[1])) << "3 sets needed";
  EXPECT_FALSE(gold(items[2])) << "after the first line out of reach";
}

TEST(CardSystem, ClaimChecksRewardBeforeCompleteness) {
  struct Case {
    const char* what;
    int32_t placed;
    bool rewarded;
    std::vector<std::string> sent;
    std::vector<std::string> notices;
  };
  // The second case is both incomplete and already rewarded, and the reward notice wins, which
  // fixes the order of the checks. The request ends in the set number as a word, low byte first:
  // 3, 0.
  const std::vector<Case> cases = {
      {"13 of 14", 13, false, {}, {GBK("套卡尚未搜集完成")}},
      {"a taken reward", 13, true, {}, {GBK("奖励已经领过了")}},
      {"complete", 14, false, {Bytes({0x0C, 0x04, 3, 0})}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CardRig rig;
    for (int32_t j = 1; j <= c.placed; ++j) rig.Place(3, j);
    rig.w.stage.SetCardSetRewarded(3, c.rewarded);
    rig.Select(2);
    rig.card().ClaimClick();
    EXPECT_EQ(rig.w.Sent(), c.sent);
    EXPECT_EQ(rig.w.Notices(), c.notices);
  }
}

// The word matches a card and not a set name: set 2 is found through its second card. A search
// without a match brings back the full list along with its notice, so the window is not left
// empty.
TEST(CardSystem, Search) {
  CardRig rig;
  rig.card().FSearch->SetText(GBK("白虎"));
  rig.card().SearchClick();
  EXPECT_EQ(rig.card().FListed, std::vector<int32_t>{2});
  rig.card().FSearch->SetText(GBK("麒麟"));
  rig.card().SearchClick();
  EXPECT_EQ(rig.card().FListed, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(rig.w.Notices(), std::vector<std::string>{GBK("找不到需要") + GBK("麒麟") + GBK("的套组")});
}

TEST(CardSystem, PlacingACard) {
  CardRig rig;
  GiveItems(rig.w.role, kCardB, 1);
  GiveItems(rig.w.role, kCardC, 1);
  // The cells are filled by the scan, so it has to run after the cards are in the bag and before a
  // cell is used.
  rig.card().ScanBagCards();
  ASSERT_EQ(rig.card().FBagCardsFound, 2);
  TCard_ItemImage& cardB = *rig.card().FBagCells[0];
  TCard_ItemImage& cardC = *rig.card().FBagCells[1];
  rig.Select(1);  // 四灵
  cardC.DblClick();
  EXPECT_EQ(rig.w.Notices(), std::vector<std::string>{GBK("朱雀卡") + GBK("不属于") + GBK("四灵")});
  rig.Place(2, 2);
  cardB.DblClick();
  EXPECT_EQ(rig.w.Notices().back(), GBK("白虎卡") + GBK("已经存在于") + GBK("四灵") + GBK("中"));
  // Slot 18 is card 2 of set 2: (2 - 1) * 16 + 2. Clearing it undoes the Place above, so the same
  // double click now reaches the question instead of the notice.
  rig.w.stage.SetCollectionCard(18, false);
  cardB.DblClick();
  EXPECT_TRUE(rig.w.confirm.Visible);
  rig.w.confirm.OkClick();
  EXPECT_EQ(rig.w.Sent(), std::vector<std::string>{Bytes({0x0C, 0x05, 2, 0, 2})});
}

// All 23 entries hold the same card and each one is counted; the scan does not merge equal cards.
TEST(CardSystem, BagScanCountsTheScrollRows) {
  CardRig rig;
  GiveItems(rig.w.role, kCardA, 23);
  rig.card().ScanBagCards();
  EXPECT_EQ(rig.card().FBagCardsFound, 23);
  EXPECT_EQ(rig.card().FBagScroll->ItemCount, 7);
}

TEST(CardSystem, AMissingTableLeavesTheWindowEmpty) {
  EventWorld w;
  // The window is built without any card files, so there is no set to select. ClaimClick has to
  // cope with the null set and send nothing.
  TCard_System card;
  EXPECT_TRUE(card.FSets.empty());
  EXPECT_EQ(card.SelectedSet(), nullptr);
  card.ClaimClick();
  EXPECT_TRUE(w.Sent().empty());
}

}  // namespace growth_windows_test

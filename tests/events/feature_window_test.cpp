// The feature-window triggers (scene effect kind 27): one row per number and
// per refusal, each in a fresh world with the effect at the head of the
// queue. A row gives the notices (with their colours), the requests
// (byte-exact), whether the effect waits, and the windows it expects.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "features/activities/events/marn_laba.h"
#include "features/economy/pages/pell_ball_forms.h"
#include "features/events/eminent_fight_select_npc.h"
#include "features/events/sivo_famous_buy_item.h"
#include "features/events/sivo_famous_sel_npc.h"
#include "features/professions/movin_gjiguan.h"
#include "features/professions/moving_arrow.h"
#include "features/transport/marn_cart_schedule.h"
#include "features/transport/marn_cart_ticket.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "support/grid_fixtures.h"
#include "support/own_value_messages.h"
#include "support/request_pattern.h"
#include "support/request_rows.h"
#include "support/ship_writers.h"
#include "support/trigger_family_world.h"
#include "ui/marn_scroll_bar.h"
#include "ui/now_time.h"
#include "windows/social/faction_race_form.h"
#include "windows/social/qe_mercenary_form.h"
#include "world/people/npc.h"

using vdtest::P;
using vdtest::TriggerFamilyWorld;

namespace feature_window_test {

// The own character's id in each row that does not set another with SetOwn. It also shows up
// inside a request: row "49: 1" expects the bytes 0x88, 0x13, 0, 0, which are 5000 with the low
// byte first (0x1388).
constexpr int32_t kOwnId = 5000;

using Requests = std::function<std::vector<std::string>(TriggerFamilyWorld&)>;
using Notices = std::vector<std::pair<std::string, int32_t>>;

// Expects that nothing is sent. RunRows calls the requests member of each row without testing it,
// so a row that sends nothing must pass None() and not nullptr.
Requests None() {
  return [](TriggerFamilyWorld&) { return std::vector<std::string>{}; };
}
// Expects exactly one request made of these bytes. They are pushed one at a time, so zero bytes
// inside a request count towards its length and are compared like the others; building from a C
// string would stop at the first zero.
Requests Plain(std::vector<int> bytes) {
  return [bytes](TriggerFamilyWorld&) {
    std::string r;
    for (int b : bytes) r.push_back(static_cast<char>(b));
    return std::vector<std::string>{r};
  };
}
// For requests that hold a serial number. The pattern is built only when the row is compared,
// because the serial comes from the sender of that row's world, and no world exists yet while the
// table is being filled.
Requests Pattern(vdtest::RequestPattern p) {
  return [p](TriggerFamilyWorld& w) { return std::vector<std::string>{p.Build(w.sender.GetSerial())}; };
}

// A list with a single notice, in colour 0 unless told otherwise. The cooling-down row of number
// 39 is the one that passes another colour, 2.
Notices N(const std::string& text, int32_t colour = 0) {
  return {{text, colour}};
}

// Rows are filled by position, so the order of the members matters and a new one belongs at the
// end with a default. To set a late member, the earlier ones must be written out: the row that
// sets left to 1 also passes nullptr for check and false for waits.
struct Row {
  std::string name;
  // The value is 32 bits wide, though a request may carry less of it: the contest row queues 300
  // and expects the byte 44, which is 300 - 256.
  int32_t number, value;
  // May be nullptr. It runs after the effect is queued, so it can change the player, open a window
  // beforehand, add effects behind the head or replace the queue altogether.
  std::function<void(TriggerFamilyWorld&)> setUp;
  Notices notices;
  Requests requests;
  // Extra checks, run last. It may go on acting on the world, as the bid row does when it confirms
  // a price and then takes the resulting request.
  std::function<void(TriggerFamilyWorld&)> check = nullptr;
  // When true, the effect must still be running at the head of the queue, and neither left nor the
  // pack's busy flag is looked at.
  bool waits = false;
  int32_t left = 0;  // effects left in the queue when done
};

// The head effect, with an NPC as its source.
Tvr_NPC& Source(TriggerFamilyWorld& w, uint16_t kind = 39010) {
  // The default kind 39010 is what the bid list row later expects as the command panel's current
  // NPC.
  Tvr_NPC& npc = w.AddNpc(kind, 3, "npc");
  // The position matters to the row for number 47, which expects the mechanism to stand at the
  // same 640, 480.
  npc.FX = 640;
  npc.FY = 480;
  return npc;
}

// Runs each row through the same steps: build a world, queue the effect, apply the row's set-up,
// run the effect once, then compare notices, requests, queue state and finally the row's own
// checks. The EXPECT checks do not stop the loop, so one failing row does not hide the rows after
// it.
void RunRows(const std::vector<Row>& rows) {
  for (const Row& r : rows) {
    // Adds the row's name to each failure message below; the line numbers alone would be the same
    // for every row.
    SCOPED_TRACE(r.name);
    // Made inside the loop so that bag, money, queue and notices do not carry over. The window
    // globals must be null again as well: rows checked with NoWindows come after rows that opened
    // those same windows.
    TriggerFamilyWorld w;
    w.SetOwn(kOwnId);
    w.role.FMyId = kOwnId;
    // A fixed starting serial keeps requests that contain one repeatable.
    w.sender.SetSerial(vdtest::kRowBaseSerial);
    // Set on purpose before the run. Otherwise the later check that dropping the effect clears the
    // flag would pass without proving anything.
    w.pack->Busy = true;
    // This reference is finished with before setUp is called. That order has to stay, since the
    // row for number 47 clears the queue in its set-up and the reference would then no longer be
    // valid.
    TKeld_Effect& e = w.scene.AddPendingEffect(&Source(w));
    e.Kind = 27;
    e.Number = r.number;
    e.Value = r.value;
    if (r.setUp) r.setUp(w);
    w.scene.RunEffect();
    // Collects text and colour together, in the order shown, so a missing, extra, reordered or
    // wrongly coloured notice fails the single comparison below.
    Notices shown;
    for (const auto& n : w.noteForm.FNotices) shown.emplace_back(n.Text, n.ColourIndex);
    EXPECT_EQ(shown, r.notices);
    EXPECT_EQ(w.Take(), r.requests(w));
    if (r.waits) {
      EXPECT_EQ(w.scene.FEffectRunning, 1);
      EXPECT_EQ(w.scene.FEffectCount, 1);
    } else {
      EXPECT_EQ(w.scene.FEffectRunning, 0);
      EXPECT_EQ(w.scene.FEffectCount, r.left);
      EXPECT_FALSE(w.pack->Busy) << "dropping clears the pack's busy flag";
    }
    if (r.check) r.check(w);
  }
}

// ASSERT_EQ returns from this helper only. If the item cannot be added, the failure is recorded
// but the row still runs, so further mismatches in that row may just follow from the missing item.
void Give(TriggerFamilyWorld& w, uint16_t id, uint8_t byte = 1) {
  ASSERT_EQ(w.role.AddBagItem(id, 0, byte, 0), 1) << id;
}

// The timed battle request of battle B: the first random value of the
// seeded source below 113,465,536.
vdtest::RequestPattern Timed(uint32_t battle) {
  // Drawn from a separate source with seed 1. The battle row seeds the shared source with 1 as
  // well, so the two numbers agree only if the request uses the first draw after seeding; any
  // earlier draw would change these bytes.
  const uint32_t r = vd::Random(1).Next(113465536);
  return P()
      .Byte(48)
      .DWord(0)
      .Byte(1)
      .Byte(1)
      .Byte(0)
      .Byte(14)
      .Byte(0)
      .Byte(0)
      .DWord(battle)
      .DWord(r)
      .Word(0)
      .Word(0)
      .Serial()
      .Check();
}

// Covers just these five windows. Rows about other windows, such as the eminent fight or the
// mechanism, test their own pointer instead.
void NoWindows(TriggerFamilyWorld&) {
  EXPECT_EQ(vr_MarnCartTicket, nullptr);
  EXPECT_EQ(vr_MarnCartSchedule, nullptr);
  EXPECT_EQ(vr_MarnLaba, nullptr);
  EXPECT_EQ(vr_PellSelBallForm, nullptr);
  EXPECT_EQ(Tqe_MercenaryForm::Instance(), nullptr);
}

// A window of its global: made, registered and shown by its own call.
template <class T>
std::function<void(TriggerFamilyWorld&)> Opened(T*& global, std::function<void(T&)> more = {}) {
  // The global is captured by reference because the pointer is read only when the check runs.
  // While the table is being built the window has not been made, so a copy of the pointer would
  // miss it.
  return [&global, more](TriggerFamilyWorld& w) {
    // Has to be an ASSERT, since the pointer is dereferenced below when there are further checks.
    ASSERT_NE(global, nullptr);
    EXPECT_TRUE(w.ui.menus().IsRegistered(global));
    if (more) more(*global);
  };
}

// Builds the whole table first and runs it with one call at the end. The item kinds are declared
// ahead of the table and stay in scope until after that call, because items are put in the bag
// only while the rows run.
TEST(FeatureWindows, GateAndEveryNumber) {
  // The battle marker lives in bag 5 (kind 40); the tickets and the box in bag 1.
  const vdtest::ScopedItemKinds kinds({{51858, 40}, {58988, 0}, {33250, 0}});
  std::vector<Row> rows = {
      // -- Gate --
      {"restricted id: number 6 opens the timetable", 6, 3, [](TriggerFamilyWorld& w) { w.SetOwn(200); }, {}, None(),
       Opened<TMarn_CartSchedule>(vr_MarnCartSchedule, [](TMarn_CartSchedule& f) {
         EXPECT_EQ(f.FStationId, 3);
         EXPECT_TRUE(f.Visible);
       })},
      {"restricted id: number 5 is dropped", 5, 3, [](TriggerFamilyWorld& w) { w.SetOwn(200); }, {}, None(),
       NoWindows},
      {"restricted id: number 2", 2, 4, [](TriggerFamilyWorld& w) { w.SetOwn(71); }, {}, Plain({146, 1, 4})},
      {"restricted id: number 1 is dropped", 1, 0, [](TriggerFamilyWorld& w) { w.SetOwn(400); }, {}, None(),
       NoWindows},
      {"merchant: number 4 is dropped", 4, 2,
       [](TriggerFamilyWorld& w) {
         // The second argument is what makes these rows merchants; 12 and 140 are both tried.
         // Organisation 7 is set so that the "no organisation" notice of number 4 cannot be the
         // reason nothing happens.
         w.SetOwn(kOwnId, 12);
         w.SetOwnOrg(7);
       },
       {}, None(), [](TriggerFamilyWorld& w) { EXPECT_EQ(w.orgs.FBidSite, 0); }},
      {"merchant: number 39 is dropped", 39, 2,
       [](TriggerFamilyWorld& w) {
         w.SetOwn(kOwnId, 140);
         // 1200 is enough online time for this battle, so the silent drop must come from the
         // merchant gate; with 1199 the row further down gets a notice instead.
         vdtest::ReceivePlayTime(1200);
       },
       {}, None()},
      {"merchant: number 2", 2, 4, [](TriggerFamilyWorld& w) { w.SetOwn(kOwnId, 12); }, {}, Plain({146, 1, 4})},
      {"a number without a row", 7, 1, nullptr, {}, None(), NoWindows},
      {"a number past the rows", 53, 1, nullptr, {}, None(), NoWindows},

      // -- 1: mercenary hire --
      {"1: hire", 1, 0, nullptr, {}, None(),
       [](TriggerFamilyWorld&) {
         ASSERT_NE(Tqe_MercenaryForm::Instance(), nullptr);
         const Tqe_MercenaryForm& f = *Tqe_MercenaryForm::Instance();
         EXPECT_EQ(f.FMode, 1);
         EXPECT_EQ(f.FRequestedMode, 1);
         EXPECT_TRUE(f.Visible);
         // Checked with ASSERT before indexing. The first and last entries are then compared,
         // which pins both ends of the list without spelling out all ten.
         ASSERT_EQ(f.FList.size(), 10u);
         EXPECT_EQ(f.FList[0].Id, 43001);
         EXPECT_EQ(f.FList[0].Level, 2);
         EXPECT_EQ(f.FList[0].Exp, 48);
         EXPECT_EQ(f.FList[0].Qi, 200);
         EXPECT_EQ(f.FList[0].QiMax, 200);
         EXPECT_EQ(f.FList[0].Price, 3000);
         EXPECT_EQ(f.FList[9].Id, 43010);
         EXPECT_EQ(f.FList[9].Level, 27);
         EXPECT_EQ(f.FList[9].Exp, 81648);
         EXPECT_EQ(f.FList[9].QiMax, 1450);
         EXPECT_EQ(f.FList[9].Price, 21000);
       }},
      {"1: every slot taken", 1, 0,
       [](TriggerFamilyWorld& w) {
         // Marks however many slots the role has, so the row does not depend on their number. One
         // free slot would be enough to allow hiring.
         for (auto& m : w.role.FMercenaries) m.Taken = 1;
       },
       N(GBK("你目前拥有的佣兵人数已达最大数量,无法再雇用佣兵!")), None(), NoWindows},

      // -- 2 to 4: bids --
      {"2: bid slot", 2, 9, nullptr, {}, Plain({146, 1, 9})},
      {"3: not the leader", 3, 2, [](TriggerFamilyWorld& w) { w.SetOwnOrg(7); }, N(GBK("非帮主")), None(),
       [](TriggerFamilyWorld& w) { EXPECT_EQ(w.prompt.FAskCount, 0); }},
      {"3: the leader's price", 3, 2, [](TriggerFamilyWorld& w) { w.MakeOwnLeader(7); }, {}, None(),
       [](TriggerFamilyWorld& w) {
         // The slot is remembered here because bidding takes two steps: the effect only asks for a
         // price and ends with nothing sent, and the request goes out once the prompt is
         // confirmed.
         EXPECT_EQ(w.orgs.FBidSite, 2);
         EXPECT_EQ(w.prompt.FPrompt, GBK("请输入要竞标的价钱"));
         EXPECT_EQ(w.prompt.FAskCount, 1);
         // The price entered bids for the slot.
         w.prompt.Confirm("5000");
         EXPECT_EQ(w.Take(), (std::vector<std::string>{P().Byte(146).Byte(2).Byte(2).DWord(5000).DWord(0).Build()}));
       }},
      {"4: no organisation", 4, 2, nullptr, N(GBK("你不是组织成员")), None(),
       [](TriggerFamilyWorld& w) { EXPECT_EQ(w.commandPanel.FCurrentNpc, 0); }},
      {"4: the bid list", 4, 2, [](TriggerFamilyWorld& w) { w.SetOwnOrg(7); }, {}, Plain({148, 8}),
       [](TriggerFamilyWorld& w) {
         EXPECT_EQ(w.commandPanel.FCurrentNpc, 39010);
         EXPECT_EQ(w.orgs.FBidSite, 2);
       }},

      // -- 5, 6, 9: carts and the sect race --
      {"5: cart tickets", 5, 12, nullptr, {}, None(),
       Opened<TMarn_CartTicket>(vr_MarnCartTicket, [](TMarn_CartTicket& f) {
         EXPECT_EQ(f.FStationId, 12);
         EXPECT_TRUE(f.Visible);
       })},
      {"5: cart tickets already open", 5, 12, [](TriggerFamilyWorld&) { vr_MarnCartTicket = new TMarn_CartTicket(); },
       {}, None(), [](TriggerFamilyWorld&) { EXPECT_EQ(vr_MarnCartTicket->FStationId, 0); }},
      {"5: no such station", 5, 20, nullptr, {}, None(), NoWindows},
      {"6: timetable already open", 6, 4,
       [](TriggerFamilyWorld&) { vr_MarnCartSchedule = new TMarn_CartSchedule(); }, {}, None(),
       [](TriggerFamilyWorld&) { EXPECT_EQ(vr_MarnCartSchedule->FStationId, 0); }},
      {"9: sect race", 9, 105, nullptr, {}, None(),
       Opened<Tvr_FactionRaceForm>(vr_FactionRaceForm, [](Tvr_FactionRaceForm& f) { EXPECT_EQ(f.FSchoolId, 105); })},
      {"9: sect race shown again while open", 9, 106,
       [](TriggerFamilyWorld& w) {
         // Made and registered by hand to stand for a window that is already open. Unlike the cart
         // windows, which keep station 0 when already open, this one must take over the new value,
         // 106.
         vr_FactionRaceForm = new Tvr_FactionRaceForm();
         w.ui.menus().RegisterForm(vr_FactionRaceForm);
       },
       {}, None(),
       Opened<Tvr_FactionRaceForm>(vr_FactionRaceForm, [](Tvr_FactionRaceForm& f) {
         EXPECT_EQ(f.FSchoolId, 106);
         EXPECT_TRUE(f.Visible);
       })},

      // -- 10: contest --
      {"10: contest, the low byte", 10, 300, nullptr, {}, Plain({155, 8, 44, 0, 0, 0})},

      // -- 12: timed practice --
      {"12: thirty seconds", 12, 30, nullptr, {}, None(),
       [](TriggerFamilyWorld& w) {
         // The effect's value is in seconds and the cursor's length in milliseconds: 30 gives
         // 30000, and the next row's 1 gives 1000.
         EXPECT_EQ(w.ui.cursor().EventActionLength, 30000);
         EXPECT_EQ(w.ui.cursor().Kind, 53);
         EXPECT_EQ(w.ui.cursor().ActionMode, 1);
         EXPECT_EQ(w.scene.FActionOn, 1);
         EXPECT_EQ(w.scene.FActionTime, vr_NowTime);
       },
       true},
      {"12: restricted id", 12, 1, [](TriggerFamilyWorld& w) { w.SetOwn(300); }, {}, None(),
       [](TriggerFamilyWorld& w) { EXPECT_EQ(w.ui.cursor().EventActionLength, 1000); }, true},

      // -- 32: list window --
      {"32: list window", 32, 0, nullptr, {}, None()},

      // -- 33: tool exchange --
      {"33: tool 1", 33, 1, nullptr, {}, Plain({163, 18, 0x7F, 0xE3, 0, 0, 200, 1})},
      {"33: tool 2", 33, 2, nullptr, {}, Plain({163, 18, 0x7F, 0xE3, 0, 0, 200, 2})},
      {"33: tool 4", 33, 4, nullptr, {}, Plain({163, 18, 0x7F, 0xE3, 0, 0, 200, 30})},
      {"33: tool 5", 33, 5, nullptr, {}, Plain({163, 18, 0x7F, 0xE3, 0, 0, 200, 31})},
      {"33: tool 6", 33, 6, nullptr, {}, Plain({163, 18, 0x7F, 0xE3, 0, 0, 200, 32})},
      {"33: value 7, an empty payload", 33, 7, nullptr, {}, Plain({163, 18})},
      {"33: value 0, an empty payload", 33, 0, nullptr, {}, Plain({163, 18})},

      // -- 36: express courier (what the users list is for: land_services_test) --
      {"36: 1", 36, 1, nullptr, {}, Plain({158, 42})},
      {"36: 2", 36, 2, nullptr, {}, Plain({158, 47})},
      {"36: 3", 36, 3, nullptr, {}, Plain({158, 47})},
      {"36: 4", 36, 4, nullptr, {}, Plain({158, 44})},
      {"36: 5", 36, 5, nullptr, {}, Plain({158, 40})},
      {"36: 6", 36, 6, nullptr, {}, Plain({158, 47})},
      {"36: 7", 36, 7, nullptr, {}, None()},

      // -- 37: famous fighters --
      {"37: 1", 37, 1, nullptr, {}, Plain({0x31, 0x1C, 0x01})},
      {"37: 2", 37, 2, nullptr, {}, None(),
       Opened<Tsivo_Famous_BuyItem>(vr_SivoFamousBuyItem,
                                    [](Tsivo_Famous_BuyItem& f) { EXPECT_EQ(MenuHandler->FModalForm, &f); })},
      {"37: 3", 37, 3, nullptr, {}, None(),
       Opened<Tsivo_FamousSelNpc>(vr_SivoFamousSelNpc,
                                  [](Tsivo_FamousSelNpc& f) { EXPECT_EQ(MenuHandler->FModalForm, &f); })},
      {"37: 3 while open", 37, 3, [](TriggerFamilyWorld&) { vr_SivoFamousSelNpc = new Tsivo_FamousSelNpc(); }, {},
       None(), [](TriggerFamilyWorld&) { EXPECT_NE(MenuHandler->FModalForm, vr_SivoFamousSelNpc); }},
      {"37: 4", 37, 4, nullptr, {}, Plain({0x31, 0x1C, 0x06})},
      {"37: 5 drops the next effect as well", 37, 5,
       [](TriggerFamilyWorld& w) {
         // Two effects are queued behind the head so the count can tell the cases apart. Of three
         // in all, the head and the one after it go, leaving 1; an ordinary drop would leave 2,
         // and clearing the queue would leave 0.
         w.scene.AddPendingEffect({}).Kind = 14;
         w.scene.AddPendingEffect({}).Kind = 14;
       },
       {}, None(), nullptr, false, 1},
      {"37: 5 alone", 37, 5, nullptr, {}, None()},

      // -- 38: eminent fight --
      {"38: 2", 38, 2, nullptr, {}, None(),
       Opened<TEminentFight_SelectNpc>(vr_EminentFightSelectNpc, [](TEminentFight_SelectNpc& f) {
         EXPECT_EQ(f.FSide, 2);
         EXPECT_EQ(f.FMode, TEminentFight_SelectNpc::kSideMode);
         EXPECT_EQ(f.FChosen, 1);
         EXPECT_EQ(MenuHandler->FModalForm, &f);
       })},
      {"38: 3", 38, 3, nullptr, {}, None(), [](TriggerFamilyWorld&) { EXPECT_EQ(vr_EminentFightSelectNpc, nullptr); }},

      // -- 39: timed battle --
      {"39: cooling down", 39, 2,
       [](TriggerFamilyWorld& w) {
         // Enough online time, so that the refusal comes from the battle marker given next. Its
         // byte of 3 is what leads to the 15 minutes in the expected notice.
         vdtest::ReceivePlayTime(1200);
         Give(w, 51858, 3);
       },
       N(GBK("已开启过此战役,尚需等待 ") + "15" + GBK("分,方可在启动"), 2), None()},
      {"39: online less than 25 hours", 39, 2, [](TriggerFamilyWorld&) { vdtest::ReceivePlayTime(1199); },
       N(GBK("上线时数,需大于25小时才能开启此战役")), None()},
      {"39: the battle", 39, 2,
       [](TriggerFamilyWorld&) {
         vdtest::ReceivePlayTime(1200);
         // Seeded as the last step before the effect runs, so that the battle's number is the
         // first one drawn and matches the one Timed computes.
         vd::Rng().Seed(1);
       },
       {}, Pattern(Timed(480200))},
      // Any other value is done at once rather than left waiting.
      {"39: another value", 39, 1, [](TriggerFamilyWorld&) { vdtest::ReceivePlayTime(1200); }, {}, None()},

      // -- 44: headquarters war --
      {"44/1: not of the sea headquarters", 44, 1,
       [](TriggerFamilyWorld& w) {
         w.SetOwnOrg(7);
         // The second argument is compared with the player's own organisation: 8 against 7 is
         // refused here, while 7 against 7 lets the player in two rows below.
         w.SetHqOwner(9, 8);
       },
       N(GBK("你不是海上总坛组织人员")), None()},
      {"44/1: no owner", 44, 1, nullptr, N(GBK("你不是海上总坛组织人员")), None()},
      {"44/1: entry", 44, 1,
       [](TriggerFamilyWorld& w) {
         w.SetOwnOrg(7);
         w.SetHqOwner(9, 7);
       },
       {}, Plain({158, 70})},
      {"44/1: no entry while the sea war runs", 44, 1,
       [](TriggerFamilyWorld& w) {
         w.SetOwnOrg(7);
         w.SetHqOwner(9, 7);
         w.stage.DispatchMessage(vdtest::kSeaHqAnswerCode, vdtest::SeaHqAnswerPayload(1));
       },
       N(GBK("不是总坛组织人员或开战时间无法进入")), None()},
      {"44/1: entry once the sea war is over", 44, 1,
       [](TriggerFamilyWorld& w) {
         w.SetOwnOrg(7);
         w.SetHqOwner(9, 7);
         // The war is started and then ended, not just left off, so the row shows that the second
         // answer really lifts the refusal of the previous row.
         w.stage.DispatchMessage(vdtest::kSeaHqAnswerCode, vdtest::SeaHqAnswerPayload(1));
         w.stage.DispatchMessage(vdtest::kSeaHqAnswerCode, vdtest::SeaHqAnswerPayload(0));
       },
       {}, Plain({158, 70})},
      {"44/2: the war has not begun", 44, 2, [](TriggerFamilyWorld& w) { w.SetOwnOrg(7); },
       N(GBK("总坛攻防战尚未开始")), None(), [](TriggerFamilyWorld& w) { EXPECT_FALSE(w.choice->FShown); }},
      {"44/2: no organisation", 44, 2, [](TriggerFamilyWorld& w) { w.stage.DispatchMessage(vdtest::kSeaHqAnswerCode, vdtest::SeaHqAnswerPayload(1)); },
       N(GBK("没有组织无法进入海上攻防战")), None(), [](TriggerFamilyWorld& w) { EXPECT_FALSE(w.choice->FShown); }},

      // -- 45, 48: sea zone and the advanced service --
      {"45: 3", 45, 3, nullptr, {}, Plain({166, 8, 3})},
      {"45: 4", 45, 4, nullptr, {}, None()},
      {"48: 7", 48, 7, nullptr, {}, Plain({158, 85, 7})},
      {"48: 8", 48, 8, nullptr, {}, None()},

      // -- 46, 47: map effects --
      {"46: the moving arrow", 46, 0, nullptr, {}, None(),
       [](TriggerFamilyWorld&) { EXPECT_NE(vr_MovingArrow, nullptr); }},
      {"47: the mechanism at NPC 41234", 47, 5,
       [](TriggerFamilyWorld& w) {
         // The effect queued by RunRows has an NPC of kind 39010 as its source, and this row needs
         // 41234, so the queue is emptied and the same kind, number and value are queued again
         // with the other NPC.
         w.scene.ClearPendingEffects();
         TKeld_Effect& e = w.scene.AddPendingEffect(&Source(w, 41234));
         e.Kind = 27;
         e.Number = 47;
         e.Value = 5;
       },
       {}, None(),
       [](TriggerFamilyWorld& w) {
         ASSERT_NE(vr_MovinGjiguan, nullptr);
         // The kind does not follow the effect's value, which is 5 in this row.
         EXPECT_EQ(vr_MovinGjiguan->FKind, 3);
         EXPECT_EQ(vr_MovinGjiguan->FX, 640);
         EXPECT_EQ(vr_MovinGjiguan->FY, 480);
         (void)w;
       }},
      {"47: another NPC", 47, 5, nullptr, {}, None(), [](TriggerFamilyWorld&) { EXPECT_EQ(vr_MovinGjiguan, nullptr); }},

      // -- 49: courier call --
      {"49: 1", 49, 1, nullptr, {}, Plain({0x31, 0xAE, 0x03, 0x88, 0x13, 0, 0, 0x58, 0x02, 0, 0, 0x01, 0})},
      {"49: 2", 49, 2, nullptr, {}, None()},

      // -- 50: slot machine --
      {"50/1: no ticket", 50, 1, nullptr, N(GBK("身上无拉霸卷")), None(), NoWindows},
      {"50/1", 50, 1, [](TriggerFamilyWorld& w) { Give(w, 58988); }, {}, None(),
       Opened<TMarn_Laba>(vr_MarnLaba, [](TMarn_Laba& f) { EXPECT_EQ(f.FEventKind, 8); })},
      {"50/2: online time short", 50, 2,
       [](TriggerFamilyWorld& w) {
         vdtest::ReceivePlayTime(1199);
         // Exactly enough money, so only the online time can be the cause of the refusal. The next
         // two rows fix the limits: 1200 with 88887 is still refused, and 1200 with 88888 opens
         // the window.
         w.role.FMoney = 88888;
       },
       N(GBK("上线时数不足")), None(), NoWindows},
      {"50/2: money short", 50, 2,
       [](TriggerFamilyWorld& w) {
         vdtest::ReceivePlayTime(1200);
         w.role.FMoney = 88887;
       },
       N(GBK("金钱不足")), None(), NoWindows},
      {"50/2", 50, 2,
       [](TriggerFamilyWorld& w) {
         vdtest::ReceivePlayTime(1200);
         w.role.FMoney = 88888;
       },
       {}, None(), Opened<TMarn_Laba>(vr_MarnLaba, [](TMarn_Laba& f) { EXPECT_EQ(f.FEventKind, 9); })},
      {"50/2 while open", 50, 2,
       [](TriggerFamilyWorld& w) {
         vdtest::ReceivePlayTime(1200);
         w.role.FMoney = 88888;
         // A window made directly has event kind 0. It would become 9 if the trigger opened or
         // refilled it, so a 0 afterwards shows that the open window was left alone.
         vr_MarnLaba = new TMarn_Laba();
       },
       {}, None(), [](TriggerFamilyWorld&) { EXPECT_EQ(vr_MarnLaba->FEventKind, 0); }},

      // -- 51: ball lottery --
      {"51/1: money short", 51, 1, [](TriggerFamilyWorld& w) { w.role.FMoney = 19999; }, N(GBK("金钱不足")), None(),
       NoWindows},
      {"51/1", 51, 1, [](TriggerFamilyWorld& w) { w.role.FMoney = 20000; }, {}, None(),
       Opened<TPell_SelBallForm>(vr_PellSelBallForm, [](TPell_SelBallForm& f) { EXPECT_TRUE(f.Visible); })},
      {"51/2", 51, 2, nullptr, {}, Plain({0x31, 0xC0, 0x02})},

      // -- 52: treasure box --
      {"52: no box", 52, 1, [](TriggerFamilyWorld& w) { w.role.FMoney = 1000000; }, N(GBK("身上无聚宝盒")), None()},
      {"52/1: money short", 52, 1,
       [](TriggerFamilyWorld& w) {
         Give(w, 33250);
         // One below the price for value 1; the next row passes with exactly 200000. The box is
         // given in both, because without it the notice about the box would come instead.
         w.role.FMoney = 199999;
       },
       N(GBK("金钱不足")), None()},
      {"52/1", 52, 1,
       [](TriggerFamilyWorld& w) {
         Give(w, 33250);
         w.role.FMoney = 200000;
       },
       {}, Plain({0x31, 0xC1, 1})},
      {"52/2: money short", 52, 2,
       [](TriggerFamilyWorld& w) {
         Give(w, 33250);
         w.role.FMoney = 399999;
       },
       N(GBK("金钱不足")), None()},
      {"52/3", 52, 3,
       [](TriggerFamilyWorld& w) {
         Give(w, 33250);
         w.role.FMoney = 800000;
       },
       {}, Plain({0x31, 0xC1, 3})},
      {"52/4 with the box sends nothing", 52, 4,
       [](TriggerFamilyWorld& w) {
         Give(w, 33250);
         // Box and plenty of money are both present, so neither refusal can explain the empty
         // result; value 4 itself has nothing to send.
         w.role.FMoney = 1000000;
       },
       {}, None()},
  };
  RunRows(rows);
}

// Value 3 of number 33 is kept out of the table because it opens a choice list where values 1, 2,
// 4, 5 and 6 send a request straight away.
TEST(FeatureWindows, ToolGroupMenu) {
  TriggerFamilyWorld w;
  w.SetOwn(kOwnId);
  TKeld_Effect& e = w.scene.AddPendingEffect({});
  e.Kind = 27;
  e.Number = 33;
  e.Value = 3;
  w.scene.RunEffect();
  EXPECT_TRUE(w.Take().empty()) << "the menu sends nothing";
  // The effect is finished as soon as the list is shown. It does not wait for the player to
  // choose, so the queue can move on while the menu is open.
  EXPECT_EQ(w.scene.FEffectCount, 0);
  EXPECT_EQ(w.scene.FEffectRunning, 0);
  const TMarn_Form& f = *w.choice;
  EXPECT_TRUE(f.FShown);
  EXPECT_EQ(f.FMode, kMarnListMode);
  EXPECT_EQ(f.Left, 280);
  EXPECT_EQ(f.Top, 85);
  EXPECT_EQ(f.Width, 411);
  EXPECT_EQ(f.Height, 368);
  EXPECT_EQ(f.FPicName, "get003");
  EXPECT_EQ(f.FTitle, GBK("请选择工具组"));
  EXPECT_EQ(f.FTitleColor, 65028);
  EXPECT_EQ(f.FTitleY, 22);
  EXPECT_EQ(f.FLineColor, 65535);
  EXPECT_EQ(f.FIndent, 45);
  ASSERT_NE(f.FScrollBar, nullptr);
  EXPECT_EQ(f.FScrollBar->Height, 281);
  // ASSERT guards the indexing below, where index 26 is the last valid one. The first, fourth and
  // last names are sampled to catch a list that is shifted or cut short.
  ASSERT_EQ(f.FLines.size(), 27u);
  EXPECT_EQ(f.FLines[0], GBK("进阶渔夫工具组"));
  EXPECT_EQ(f.FLines[3], GBK("进阶日系农夫工具组"));
  EXPECT_EQ(f.FLines[26], GBK("进阶星系伐木工具组"));
  // Hover and pick reach the tool-group actions.
  ASSERT_TRUE(f.OnHoverLine);
  ASSERT_TRUE(f.OnChoose);
  // (The tool-group actions themselves are tested with the choice actions.)
}

// Opens the side choice of number 44, value 2. Both conditions must be set before the effect runs:
// an organisation and a started war. The 44/2 rows of the table show the notice given when either
// one is lacking.
TEST(FeatureWindows, WarSideMenu) {
  TriggerFamilyWorld w;
  w.SetOwn(kOwnId);
  w.SetOwnOrg(7);
  w.stage.DispatchMessage(vdtest::kSeaHqAnswerCode, vdtest::SeaHqAnswerPayload(1));
  TKeld_Effect& e = w.scene.AddPendingEffect({});
  e.Kind = 27;
  e.Number = 44;
  e.Value = 2;
  w.scene.RunEffect();
  EXPECT_TRUE(w.Take().empty());
  // No notice means neither refusal was taken, so the form checked below was opened by the normal
  // path.
  EXPECT_TRUE(w.Notices().empty());
  EXPECT_EQ(w.scene.FEffectCount, 0);
  const TMarn_Form& f = *w.choice;
  EXPECT_TRUE(f.FShown);
  EXPECT_EQ(f.FMode, kMarnListMode);
  EXPECT_EQ(f.FPicName, "cwugon2");
  EXPECT_EQ(f.Left, 280);
  EXPECT_EQ(f.Top, 140);
  EXPECT_EQ(f.Width, 295);
  EXPECT_EQ(f.Height, 326);
  EXPECT_EQ(f.FTitle, GBK("总坛攻防战时间已到，欲加入何方？"));
  EXPECT_EQ(f.FTitleColor, 21);
  EXPECT_EQ(f.FTitleY, 40);
  EXPECT_EQ(f.FLineColor, 31);
  EXPECT_EQ(f.FIndent, 40);
  // Compared in full because the order carries meaning: the handler receives a line number counted
  // from one, so moving a line would make a pick join the wrong side.
  EXPECT_EQ(f.FLines, (std::vector<std::string>{GBK("1.加入攻方"), GBK("2.加入守方"), GBK("3.取消")}));
  // Stops the test if no handler was set, since it is called directly below.
  ASSERT_TRUE(f.OnChoose);
  // The pick joins a side: line 2 the defenders (158/71 with 1).
  f.OnChoose(2);
  // 158 needs the cast: inside braces it would be a narrowing conversion where char is signed, and
  // would not compile. 71 and 1 fit as they are.
  EXPECT_EQ(w.Take(), (std::vector<std::string>{std::string{char(158), 71, 1}}));
}

}  // namespace feature_window_test

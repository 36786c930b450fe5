// The headquarters windows over the real message handlers: the siege dates,
// the booking window, the guard's talks with their requests and countdowns,
// the bidding and war news boards and the ranking board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "battle/client/qm.h"
#include "features/family/marn_integration_rank_org.h"
#include "features/family/marn_npc_talk.h"
#include "features/family/marn_org_compete_price.h"
#include "features/family/marn_org_fight_day.h"
#include "features/family/marn_orgs_news.h"
#include "platform/code_page.h"
#include "support/archive_writer.h"
#include "support/battle_start_writers.h"
#include "support/child_records.h"
#include "support/data_writers.h"
#include "support/org_msg_world.h"
#include "support/party_messages.h"
#include "support/payload_builder.h"
#include "support/siege_payloads.h"
#include "support/temp_dir.h"
#include "support/ui_recording_canvas.h"
#include "ui/now_time.h"
#include "ui/scroll_bar.h"

namespace siege_windows_test {

using vdtest::PayloadBuilder;
using Lines = std::vector<std::string>;

// Feeds server messages into a test world and checks the windows they open, the requests the
// player's clicks send and the notices shown. A message goes in through w.Send, the window appears
// behind its global pointer, a click or a paint with a later clock drives it, and w.Sent() hands
// over and empties the requests so far. That is why tests call w.Sent() just to drop earlier
// traffic before an exact comparison. Window pointers, the modal form and the menu queues are
// shared, so a test works off the queues between one window and the next.
constexpr int32_t kOwn = vdtest::OrgMsgWorld::kOwnId;
constexpr uint16_t kOwnOrg = 7, kOtherOrg = 8;

// Sets up two organisations and the own character in the first of them. Tests vary only the post
// and the headquarters in question.
class SiegeWindows : public ::testing::Test {
 protected:
  SiegeWindows() {
    // The battle client is reached through a global, which points at this fixture's member and is
    // cleared in the destructor body, before the member itself goes.
    QM = &qm;
    w.AddOrg(kOwnOrg, "Own");
    w.AddOrg(kOtherOrg, "Other");
    w.players.PlayerOfId(kOwn)->FOrgId = kOwnOrg;
    w.role.FMyId = kOwn;
    // Five holders follow the count byte: headquarters 3 belongs to organisation 8, headquarters 5
    // to the own one, the others to nobody. EXPECT is used because a fatal assertion cannot return
    // from a constructor.
    EXPECT_TRUE(
        w.Send(157, vdtest::PayloadBuilder().Byte(6).Byte(5).Word(0).Word(0).Word(kOtherOrg).Word(0).Word(kOwnOrg)));
    // Tests start at a headquarters of the other organisation; those that need the own one switch
    // to 5.
    w.orgs.FBidSite = 3;
  }
  ~SiegeWindows() override { QM = nullptr; }

  // Puts the own character in the organisation's first place. Post 1 is the leader; the tests use
  // 3 for a member who is not.
  void SetPost(int32_t post) { w.orgs.OrgAt(w.orgs.IndexOfOrg(kOwnOrg))->FPlaces[0] = {kOwn, post}; }
  // Needs an open talk. The reference ends with the window, so it must not be used after a click
  // that closes the talk.
  TMarn_NpcTalk& Talk() {
    EXPECT_NE(vr_MarnNpcTalk, nullptr);
    return *vr_MarnNpcTalk;
  }
  // A click on choice line Line (1-based) of the open talk.
  void Choose(int32_t line) {
    TMarn_NpcTalk& t = Talk();
    t.LeftButtonDown(0, t.Left + 210, t.Top + 232 + 18 * (line - 1));
  }
  // Paints after ms more milliseconds, as a frame does.
  void PaintAfter(uint32_t ms) {
    // Countdowns are checked while painting, so moving the clock alone would close nothing.
    vr_NowTime += ms;
    w.menus.PaintAll();
  }
  // The requests of one kind, others dropped.
  Lines SentOf(uint8_t code) {
    Lines out;
    // The cast matters for codes above 127: where char is signed, the byte of 148 reads as -108
    // and would never match. Fetching the list also empties it, so a second call sees only newer
    // requests.
    for (const std::string& r : w.Sent())
      if (!r.empty() && static_cast<uint8_t>(r[0]) == code) out.push_back(r);
    return out;
  }
  // Ends a talk without answering or turning its page. As the window is deleted by hand, the
  // global pointer and the modal form must be cleared too, or both would still point at it.
  void FreeTalk() {
    delete vr_MarnNpcTalk;
    vr_MarnNpcTalk = nullptr;
    w.menus.SetModal(false, nullptr);
    w.menus.ProcessQueues();
  }

  vdtest::OrgMsgWorld w;
  TQM qm;
};

// Days count from 1899/12/30, and 65535 is the largest number 16 bits can hold. The two texts
// differ in form: day texts have no leading zeros, the date-times do.
TEST(SiegeDates, DayNumbersAndDateTimesToTheirTexts) {
  const struct {
    int32_t day;
    const char* text;
  } days[] = {{0, "1899/12/30"}, {1, "1899/12/31"}, {45000, "2023/3/15"}, {65535, "2079/6/4"}};
  for (const auto& d : days) EXPECT_EQ(TMarn_SetOrgFightDay::DayText(d.day), d.text) << d.day;

  // NaN compares false with everything, so a plain check against a lower and an upper limit could
  // let it through; it needs its own row.
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  // The fraction is the time of day: .5 is 12:00 and .75 is 18:00. The accepted days run from
  // -693593 (year 1) to 2958465 (end of 9999), with one value tried just outside each end. Zero
  // means no time here, although it is a valid day number above.
  const struct {
    double value;
    const char* text;
  } times[] = {
      {45000.5, "2023/03/15 , 12:00:00"},
      {46371.0 + 13.0 / 24 + 5.0 / 1440, "2026/12/15 , 13:05:00"},
      {-693593.0, "0001/01/01 , 00:00:00"},
      {2958465.75, "9999/12/31 , 18:00:00"},
      {0.0, ""},
      {nan, ""},
      {inf, ""},
      {-inf, ""},
      {-693594.0, ""},
      {2958466.0, ""},
      {1e300, ""},
  };
  for (const auto& t : times) EXPECT_EQ(TMarn_ViewOrgFightDay::TimeText(t.value), t.text) << t.value;
}

TEST_F(SiegeWindows, TheSiegeTableShowsEveryHeadquartersWithATime) {
  // With a post other than leader the same message opens the time table directly instead of the
  // guard's talk.
  SetPost(3);
  ASSERT_TRUE(w.Send(181, vdtest::SiegeTimesPayload({0, 45000.5, 0, 0, 46371.25})));
  ASSERT_NE(vr_ViewOrgFightDay, nullptr);
  EXPECT_EQ(vr_MarnNpcTalk, nullptr) << "only the leader meets the guard";
  // FTimes is indexed by headquarters number from 1, so the second value sent lands in times[2]
  // and the fifth in times[5].
  const auto& times = vr_ViewOrgFightDay->FTimes;
  EXPECT_EQ(times[1], "");
  EXPECT_EQ(times[2], "2023/03/15 , 12:00:00");
  EXPECT_EQ(times[5], "2026/12/15 , 06:00:00");
  EXPECT_EQ(w.menus.FModalForm, vr_ViewOrgFightDay);
  vr_ViewOrgFightDay->Close();
  EXPECT_EQ(vr_ViewOrgFightDay, nullptr);
  // A table cut short keeps the entries it holds.
  std::string cut = vdtest::SiegeTimesPayload({45000.5, 45000.5});
  // Keeps the leading byte, one whole entry of 9 bytes and 4 bytes of the second. The half entry
  // must be dropped, not read as a time.
  cut.resize(1 + 9 + 4);
  ASSERT_TRUE(w.Send(181, cut));
  EXPECT_EQ(vr_ViewOrgFightDay->FTimes[1], "2023/03/15 , 12:00:00");
  EXPECT_EQ(vr_ViewOrgFightDay->FTimes[2], "");
}

TEST_F(SiegeWindows, TheBookingWindowMarksBookedTimesAndSendsThePickedOne) {
  w.orgs.FBidSite = 5;  // held by the own organisation
  ASSERT_TRUE(w.Send(181, vdtest::SiegeSchedulePayload(45000, {{2, 5}, {8, 1}, {4, 3}, {2, 6}})));
  ASSERT_NE(vr_SetOrgFightDay, nullptr);
  TMarn_SetOrgFightDay& book = *vr_SetOrgFightDay;
  EXPECT_EQ(book.FDateText, "2023/3/15");
  EXPECT_EQ(book.FBookedText, "2023/3/15   " + GBK("16:00°17:30"));
  // The twelve blanks are as wide as "2023/3/15" plus its three blanks, so the times stand under
  // each other.
  EXPECT_EQ(book.FormatBooking(8), std::string(12, ' ') + GBK("18:00°19:30"));
  EXPECT_EQ(book.FormatBooking(11), "");
  EXPECT_EQ(book.FBookedCodes[5], 0) << "fewer than eight bookings leave code 0";
  EXPECT_TRUE(book.IsTimeBooked(1));
  EXPECT_TRUE(book.IsTimeBooked(3));
  EXPECT_FALSE(book.IsTimeBooked(0));
  EXPECT_FALSE(book.IsTimeBooked(2)) << "code 8 is not time 3";
  EXPECT_EQ(book.BookedHint(3), GBK("已预定"));
  EXPECT_EQ(book.BookedHint(0), "");

  book.OpenTimeChoice();
  TMarn_OrgFightTimePop& pop = *book.FTimePop;
  EXPECT_EQ(pop.FTimeLines[0], GBK("14:00?5:30"));
  EXPECT_EQ(pop.FTimeLines[1], GBK("16:00°17:30"));
  // A booked line cannot be picked; a free one can.
  const auto pick = [&](int32_t line) {
    w.menus.SetMousePos(pop.Left + 20, pop.Top + 12 + 18 * line);
    pop.LeftButtonDown(0, w.menus.FMouseX, w.menus.FMouseY);
  };
  pick(1);
  // -1 stands for nothing picked; a click on a booked line leaves it there.
  EXPECT_EQ(pop.Id, -1);
  pick(4);
  EXPECT_EQ(pop.Id, 5);
  w.menus.PaintAll();
  EXPECT_EQ(book.FChosenTime, GBK("22:00°23:30"));
  w.Sent();
  book.Book();
  // The last byte is the picked Id, 5, not the line number 4.
  EXPECT_EQ(w.Sent(), Lines{PayloadBuilder().Byte(148).Byte(10).Byte(5).Bytes()});
  EXPECT_EQ(vr_SetOrgFightDay, nullptr);
  w.menus.ProcessQueues();

  // Without a picked time OK sends nothing.
  ASSERT_TRUE(w.Send(181, vdtest::SiegeSchedulePayload(45000, {})));
  vr_SetOrgFightDay->Book();
  EXPECT_TRUE(w.Sent().empty());
}

TEST_F(SiegeWindows, EachTalkKindSendsItsRequests) {
  // Cuts the four-byte battle number out of each battle request, where it starts at byte 11.
  const auto battles = [&] {
    Lines out;
    for (const std::string& r : SentOf(48)) out.push_back(r.substr(11, 4));
    return out;
  };
  // Built with the same writer as other payloads, so the byte order matches what battles() cuts
  // out.
  const std::string siegeMap = PayloadBuilder().Int(9608).Bytes();
  struct Row {
    const char* name;
    int32_t kind, post, line;
    bool team;
    Lines notices;
    // Runs after the click, so it sees the requests that this row caused.
    std::function<void()> expect;
  };
  // Headquarters 3 belongs to organisation 8, so its guard refuses even a leader. The member fails
  // both conditions and hears the one about the post, which shows that the post is checked first.
  // In kind 2 a team may watch but neither attack nor defend, and all three choices lead to the
  // same battle number.
  const Row rows[] = {
      {"leader, other's headquarters",
       1,
       1,
       1,
       false,
       {GBK("你不是此总坛的人")},
       [&] { EXPECT_TRUE(SentOf(148).empty()); }},
      {"member", 1, 3, 1, false, {GBK("非帮主")}, [&] { EXPECT_TRUE(SentOf(148).empty()); }},
      {"siege table closed", 1, 1, 2, false, {GBK("尚未开放")}, [&] { EXPECT_EQ(vr_ViewOrgFightDay, nullptr); }},
      {"attack in a team", 2, 3, 1, true, {GBK("组队不能进入")}, [&] { EXPECT_TRUE(battles().empty()); }},
      {"attack", 2, 3, 1, false, {}, [&] { EXPECT_EQ(battles(), Lines{siegeMap}); }},
      {"defend in a team", 2, 3, 2, true, {GBK("组队不能进入")}, [&] { EXPECT_TRUE(battles().empty()); }},
      {"defend", 2, 3, 2, false, {}, [&] { EXPECT_EQ(battles(), Lines{siegeMap}); }},
      {"watch in a team", 2, 3, 3, true, {}, [&] { EXPECT_EQ(battles(), Lines{siegeMap}); }},
      {"summit in a team", 3, 3, 1, true, {GBK("组队不能进入")}, [&] { EXPECT_TRUE(battles().empty()); }},
      {"summit", 3, 3, 1, false, {}, [&] { EXPECT_EQ(battles().size(), 1u); }},
      {"summit onlooker", 3, 3, 2, false, {}, [&] { EXPECT_EQ(battles().size(), 1u); }},
      {"rest",
       5,
       3,
       1,
       false,
       {},
       [&] {
         const Lines sent = SentOf(87);
         // A failed ASSERT leaves only this lambda; the loop still cleans up after the row.
         ASSERT_EQ(sent.size(), 1u);
         EXPECT_EQ(sent[0].substr(0, 2), std::string("\x57\x03", 2));
         EXPECT_EQ(w.command.FItemId, 58204) << "the rest answer waits on the inn item";
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SetPost(row.post);
    // In the travelling group of 4 through the party messages; disbanded
    // after the row, the own man keeps its id in no team.
    std::unique_ptr<vdtest::ScopedTravellingGroup> team;
    if (row.team)
      team = std::make_unique<vdtest::ScopedTravellingGroup>(4, std::vector<int32_t>{Tvr_Role::OwnMan()->FId});
    // Forming the team may leave notices of its own; they are dropped so that the row's list can
    // be compared exactly.
    w.Notices();
    // Set back for each row, so that no row depends on the one before it.
    w.menus.SiegeMap = 0;
    vr_MarnNpcTalk = new TMarn_NpcTalk(row.kind);
    w.menus.RegisterForm(vr_MarnNpcTalk);
    vr_MarnNpcTalk->ShowTalk();
    w.Sent();
    Choose(row.line);
    EXPECT_EQ(vr_MarnNpcTalk, nullptr) << "every line closes the talk";
    EXPECT_EQ(w.Notices(), row.notices);
    row.expect();
    // Drops whatever the row's check did not fetch, so that the next row starts with no requests.
    w.Sent();
    w.menus.ProcessQueues();
    if (team) team->Disband();
  }

  // The leader of the holding organisation asks for the booking window.
  SetPost(1);
  // Now the own organisation holds the headquarters in question and its leader is present, so the
  // request that was refused above goes out.
  w.orgs.FBidSite = 5;
  ASSERT_TRUE(w.Send(181, vdtest::SiegeTimesPayload({})));
  Choose(1);
  EXPECT_EQ(w.Sent(), Lines{PayloadBuilder().Byte(148).Byte(9).Bytes()});
  // The defenders cannot attack.
  w.menus.ProcessQueues();
  // Headquarters 5 is still the one in question, which makes the own organisation the defender.
  ASSERT_TRUE(w.Send(181, vdtest::SiegeSideTalkPayload()));
  EXPECT_EQ(Talk().FPrompt, GBK("总坛攻防战时间已到，欲加入何方？"));
  Choose(1);
  EXPECT_EQ(w.Notices(), Lines{GBK("守方不能加入攻方")});
}

TEST_F(SiegeWindows, TheMerchantIsCalledOnlyAfterTheConfirmation) {
  // A recognisable value: it must come back as the last byte of the call request.
  w.command.FItemByte = 0x2A;
  for (bool ok : {false, true}) {
    vr_MarnNpcTalk = new TMarn_NpcTalk(5);
    w.menus.RegisterForm(vr_MarnNpcTalk);
    vr_MarnNpcTalk->ShowTalk();
    EXPECT_EQ(Talk().FSpeakerName, GBK("商人"));
    // The talk cannot be freed by this click, because the answer to the prompt still has to reach
    // it. Either answer then closes it.
    Choose(2);
    ASSERT_NE(vr_MarnNpcTalk, nullptr);
    EXPECT_FALSE(vr_MarnNpcTalk->Visible) << "hidden until the answer";
    EXPECT_EQ(w.confirm.Prompt, GBK("确定现在要呼叫商人购买物品？"));
    w.Sent();
    if (ok)
      w.confirm.OkClick();
    else
      w.confirm.CancelClick();
    EXPECT_EQ(vr_MarnNpcTalk, nullptr);
    // OK sends two requests, the call with the item byte first; Cancel sends none.
    const Lines expected = ok ? Lines{PayloadBuilder().Byte(163).Byte(15).Byte(1).Byte(0x2A).Bytes(),
                                      PayloadBuilder().Byte(9).Int(36).Bytes()}
                              : Lines{};
    const Lines sent = w.Sent();
    ASSERT_EQ(sent.size(), expected.size());
    if (ok) {
      EXPECT_EQ(sent[0], expected[0]);
    }
    w.menus.ProcessQueues();
  }
}

TEST_F(SiegeWindows, RoadsideEncountersAnswerOnceAndTimeOutOnlyWhileShown) {
  const struct {
    uint8_t encounter, outcome;
    size_t outcomeLines;
  } rows[] = {{1, 1, 1}, {1, 3, 1}, {4, 4, 1}, {2, 9, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(int(row.outcome));
    ASSERT_TRUE(w.Send(188, vdtest::RoadsideTalkPayload(row.encounter, row.outcome)));
    TMarn_NpcTalk& t = Talk();
    // Encounters 1 and 4 become kinds 6 and 9.
    EXPECT_EQ(t.FKind, row.encounter + 5);
    EXPECT_FALSE(t.FNextButton->Visible);
    EXPECT_TRUE(t.FCounting);
    Choose(3);
    EXPECT_EQ(w.Sent(), Lines{PayloadBuilder().Byte(158).Byte(54).Byte(3).Bytes()});
    EXPECT_EQ(t.FLines.size(), row.outcomeLines);
    EXPECT_TRUE(t.FNextButton->Visible);
    // The lines now show the outcome, so a click on them must not count as another answer.
    Choose(1);
    EXPECT_TRUE(w.Sent().empty()) << "answered once";
    t.NextPage();
    EXPECT_EQ(vr_MarnNpcTalk, nullptr);
    EXPECT_TRUE(SentOf(48).empty()) << "only the first encounter's fight";
    w.menus.ProcessQueues();
  }
  // Out-of-range encounters are ignored.
  ASSERT_TRUE(w.Send(188, vdtest::RoadsideTalkPayload(0, 1)));
  // Encounter 12 would become kind 17, which is a story page.
  ASSERT_TRUE(w.Send(188, vdtest::RoadsideTalkPayload(12, 1)));
  EXPECT_EQ(vr_MarnNpcTalk, nullptr);

  // Left unanswered: 300 s pass while it is shown, then it closes silently.
  ASSERT_TRUE(w.Send(188, vdtest::RoadsideTalkPayload(3, 2)));
  Talk().SetVisible(false);
  // 400 s is well past the limit, so only the hidden state can keep the talk open.
  PaintAfter(400000);
  ASSERT_NE(vr_MarnNpcTalk, nullptr) << "a hidden talk does not time out";
  FreeTalk();
  ASSERT_TRUE(w.Send(188, vdtest::RoadsideTalkPayload(3, 2)));
  // The limit is exclusive: at exactly 300000 ms the talk stays, one millisecond later it is gone.
  PaintAfter(300000);
  ASSERT_NE(vr_MarnNpcTalk, nullptr);
  PaintAfter(1);
  EXPECT_EQ(vr_MarnNpcTalk, nullptr);
  EXPECT_TRUE(w.Sent().empty());
  w.menus.ProcessQueues();
}

TEST_F(SiegeWindows, TheFirstEncountersFightStartsOnTheArrow) {
  vdtest::TempDir data;
  // The archive has to exist before the fight starts, as the camp records are read from it.
  data.WriteFile("rol\\Lim.mrg",
                 vdtest::ArchiveWriter()
                     .Add("14015", vdtest::WarCampRecords(vdtest::CampRecord(1, 9), vdtest::CampRecord(2)))
                     .Build());
  // Outcome 2 is the quarrel that ends in a fight.
  ASSERT_TRUE(w.Send(188, vdtest::RoadsideTalkPayload(1, 2)));
  Choose(2);
  w.Sent();
  Talk().NextPage();
  const Lines sent = SentOf(48);
  ASSERT_EQ(sent.size(), 1u);
  // Kind bytes 1 and 1, option 0, origin kind 3, the mode bytes from the
  // first limit record (1, then 3), battle 14015.
  EXPECT_EQ(sent[0].substr(5, 6), std::string("\x01\x01\x00\x03\x01\x03", 6));
  // The 9 comes from the first camp record in the archive and shows that the record reached the
  // battle client.
  EXPECT_EQ(qm.FWarCamps[0].Byte(0), 9);
  EXPECT_EQ(sent[0].substr(11, 4), PayloadBuilder().Int(14015).Bytes());
  EXPECT_EQ(w.scene.FObjectBattle, 1);
}

// The first encounter's reactions and the outcome the server chose, as the
// player reads them before and after answering.
TEST_F(SiegeWindows, TheFirstEncounterReadsItsReactionsAndOutcomes) {
  const char* const outcomes[] = {"路人不语，递来一面令牌。", "跟路人一言不合打起架来。",
                                  "两人瞪了一会儿，觉得无聊而作罢。(什么事都没发生)",
                                  "路人冲你微微一笑，还眨了眨眼。(难道他看上你了？)"};
  for (uint8_t outcome = 1; outcome <= 4; ++outcome) {
    SCOPED_TRACE(int(outcome));
    ASSERT_TRUE(w.Send(188, vdtest::RoadsideTalkPayload(1, outcome)));
    TMarn_NpcTalk& t = Talk();
    EXPECT_EQ(t.FPrompt, GBK("有位大胡子路人以不友善的眼神瞟你。"));
    EXPECT_EQ(t.FLines, (Lines{GBK("1.走过去质问他要做什么。"), GBK("2.以更凶狠的眼神瞟回去。"),
                               GBK("3.给他一个友善的微笑。"), GBK("4.莫名其妙的人真多，懒得理他。")}));
    // The same line is chosen each time, so only the server's outcome can change the text.
    Choose(3);
    EXPECT_EQ(t.FLines, Lines{platform::Utf8ToGbk(outcomes[outcome - 1])});
    w.Sent();
    // Turning the page instead would start the fight of outcome 2.
    FreeTalk();
  }
}

TEST_F(SiegeWindows, StoryPagesSendTheirTimeoutAfter180Seconds) {
  // The timeout request ends with the chapter number, as 1 and 7 show. The row with step 4 closes
  // without sending anything.
  const struct {
    uint8_t step, chapter;
    int32_t kind;
    Lines timeout;
  } rows[] = {
      {2, 1, 17, {std::string("\x9B\x1C\x02\x01", 4)}},
      {3, 7, 31, {std::string("\x9B\x1C\x02\x07", 4)}},
      {4, 5, 27, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.kind);
    ASSERT_TRUE(w.Send(169, vdtest::StoryTalkPayload(row.step, row.chapter)));
    EXPECT_EQ(Talk().FKind, row.kind);
    EXPECT_EQ(Talk().FLines.size(), static_cast<size_t>(TMarn_NpcTalk::StoryPageCount(row.kind)));
    // Exactly 180 s is still within the limit, and only the next millisecond closes the page.
    // Unlike a roadside talk, most of these rows then send a request.
    PaintAfter(180000);
    ASSERT_NE(vr_MarnNpcTalk, nullptr);
    EXPECT_TRUE(w.Sent().empty());
    PaintAfter(1);
    EXPECT_EQ(vr_MarnNpcTalk, nullptr);
    EXPECT_EQ(w.Sent(), row.timeout);
    w.menus.ProcessQueues();
  }
  // The speakers: the own character for id 0, nobody for 65535.
  ASSERT_TRUE(w.Send(169, vdtest::StoryTalkPayload(2, 4)));  // kind 23
  TMarn_NpcTalk& t = Talk();
  // Pages count from 0, so four turns reach page 4.
  for (int32_t page = 1; page <= 4; ++page) t.NextPage();
  EXPECT_EQ(t.FPage, 4);
  EXPECT_EQ(t.FSpeakerName, "");
  EXPECT_EQ(t.FFigure, -1);
  FreeTalk();
  ASSERT_TRUE(w.Send(169, vdtest::StoryTalkPayload(2, 1)));  // kind 17, page 2 the own character
  vr_MarnNpcTalk->NextPage();
  vr_MarnNpcTalk->NextPage();
  EXPECT_EQ(vr_MarnNpcTalk->FSpeakerName, w.role.MyName());
  // The name is centred on 102 with 3.4 pixels for each byte: a name of 4 bytes gives 13.6, cut to
  // 13, and starts at 89 from the left.
  EXPECT_EQ(vr_MarnNpcTalk->FNameX, vr_MarnNpcTalk->Left + 102 - static_cast<int32_t>(3.4 * w.role.MyName().size()));
  FreeTalk();
}

// The speaker's figure stands facing the player inside the portrait frame:
// a player figure in the standing action 7, a special figure (figure code
// 1000 and above) in the standing action 2.
TEST_F(SiegeWindows, TheSpeakersFigureStandsInsideThePortraitFrame) {
  using Kind = vdtest::RecordingCanvas::OpKind;
  vdtest::RecordingCanvas canvas;
  NpcRecord teller = vdtest::MakeNpc(58098, GBK("说书人"));
  // The story's figure must come from this record, so the same number is expected in the drawn
  // figure below.
  teller.TalkValue = 10571;
  vdtest::ScopedNpcRecords npcs({teller});
  const int32_t own = Tvr_Role::OwnMan()->GetFigureCode() & 0xFF;
  // Presses the arrow through the menus, as the mouse does. The hovered button is set by hand
  // because no mouse move comes first, and cleared again so that the menus do not keep a pointer
  // to a button that FreeTalk deletes.
  const auto arrow = [&] {
    Tvr_GrBasic& b = *Talk().FNextButton;
    const TRect r = b.ScreenRect();
    w.menus.FHoverObject = &b;
    w.menus.MouseDown(platform::MouseButton::Left, 0, r.Left + 2, r.Top + 2);
    w.menus.MouseUp(platform::MouseButton::Left, 0, r.Left + 2, r.Top + 2);
    w.menus.FHoverObject = nullptr;
  };
  struct Row {
    const char* name;
    std::function<void()> open;
    Kind kind;
    int32_t figure, action;
  };
  const Row rows[] = {
      {"roadside: the own figure", [&] { ASSERT_TRUE(w.Send(188, vdtest::RoadsideTalkPayload(1, 1))); },
       Kind::RoleFigure, own, 7},
      {"story page 0: the teller", [&] { ASSERT_TRUE(w.Send(169, vdtest::StoryTalkPayload(2, 1))); }, Kind::Figure,
       10571, 2},
      {"story page 2: the own figure",
       [&] {
         ASSERT_TRUE(w.Send(169, vdtest::StoryTalkPayload(2, 1)));
         arrow();
         arrow();
       },
       Kind::RoleFigure, own, 7},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.open();
    // An ASSERT inside open() leaves only that lambda, so the talk is checked again before it is
    // used.
    ASSERT_NE(vr_MarnNpcTalk, nullptr);
    const TMarn_NpcTalk& t = Talk();
    // Removes what opening and page turns may have drawn; exactly one figure must come from the
    // single paint that follows.
    canvas.Clear();
    w.menus.PaintAll();
    const auto figures = canvas.OfKind(row.kind);
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_EQ(figures[0].id, row.figure);
    EXPECT_EQ(figures[0].action, row.action);
    EXPECT_EQ(figures[0].direction, 5);
    EXPECT_EQ(figures[0].frame, 0);
    // 110 is the middle of the frame from 50 to 170, and the feet position 158 lies 20 above its
    // lower edge.
    EXPECT_EQ(figures[0].x, t.Left + 110);
    EXPECT_EQ(figures[0].y, t.Top + 158);
    EXPECT_EQ(figures[0].rect, Rect(t.Left + 50, t.Top + 58, t.Left + 170, t.Top + 178));
    FreeTalk();
  }
}

TEST_F(SiegeWindows, BidsAreNumberedUnderTheHeadquartersTitle) {
  std::vector<std::pair<std::string, int64_t>> bids;
  // The sums exceed what 32 bits can hold, so a narrower type anywhere on the way would change the
  // text. Bid 15 is 5000000000 + 15000.
  for (int i = 1; i <= 15; ++i) bids.push_back({"Org" + std::to_string(i), 1000LL * i + 5000000000LL});
  ASSERT_TRUE(w.Send(180, vdtest::BidListPayload(9, bids)));
  ASSERT_NE(vr_OrgCompetePrice, nullptr);
  TMarn_OrgCompetePrice& board = *vr_OrgCompetePrice;
  EXPECT_EQ(board.FTitle, GBK("「」竞标情况")) << "no name outside 1..8";
  EXPECT_EQ(board.FNames[0], "1_Org1");
  EXPECT_EQ(board.FStates[14], "5000015000");
  EXPECT_EQ(board.FLineCount, 15);
  EXPECT_EQ(board.FShownRows, 11);
  // Fifteen lines with eleven shown leave 4 as the last top line; two of the six steps must have
  // no effect.
  for (int i = 0; i < 6; ++i) board.ScrollDown();
  EXPECT_EQ(board.FTopLine, 4);
  EXPECT_EQ(board.FThumb->Top, 305);
  board.ScrollUp();
  EXPECT_EQ(board.FThumb->Top, 100 + 205 * 3 / 4);
  // A second list while the board is open changes nothing.
  ASSERT_TRUE(w.Send(180, vdtest::BidListPayload(1, {})));
  EXPECT_EQ(board.FLineCount, 15);
}

TEST_F(SiegeWindows, WarNewsWithTheOwnOrganisationAsEachSide) {
  // A year has 34560 units, a month 2880, a day 96 and a double hour 8. The parts count from 0 and
  // month and day are shown from 1, so 2 and 3 give the third month and fourth day, and 5 gives
  // the sixth double hour. The year is not shown.
  const int32_t end = 34560 + 2880 * 2 + 96 * 3 + 8 * 5 + 2;
  EXPECT_EQ(TMarn_OrgsNews::CalendarText(end),
            "3" + GBK("月") + "4" + GBK("日") + GBK("巳") + GBK("时") + "2" + GBK("刻"));
  EXPECT_EQ(TMarn_OrgsNews::CalendarText(0), "");
  const std::string endText = GBK("，战争结束时间：") + TMarn_OrgsNews::CalendarText(end);
  const std::string longName(22, 'L');
  struct Row {
    const char* name;
    std::string a, b, c;
    Lines names, states;
  };
  // The own side decides the wording and whom the name column shows; without the own organisation
  // there is no war row. In the long row the name text may have 20 + 8 = 28 bytes: 22 for the
  // name, 1 for the bracket and two whole characters make 27, and a third would pass the limit.
  // The state has 8 + 20 + 4 = 32 bytes, so after the name only one character fits.
  const Row rows[] = {
      {"own is A", "Own", "Foe", "", {"Foe(" + GBK("被宣战") + ")"}, {GBK("本组织向") + "Foe" + GBK("宣战") + endText}},
      {"own is B with help",
       "Foe",
       "Own",
       "Ally",
       {"Foe(" + GBK("宣战") + ")", ""},
       {"Foe" + GBK("向我方宣战") + "_" + GBK("本组织向") + "Ally" + GBK("求援") + endText, ""}},
      {"own is C",
       "Foe",
       "Mid",
       "Own",
       {"Foe(" + GBK("求援") + ")", ""},
       {"Foe" + GBK("向") + "Mid" + GBK("宣战") + "_Mid" + GBK("向我方求援") + endText, ""}},
      {"own is none", "Foe", "Mid", "", {}, {}},
      // A 22-byte name: each text keeps the length it has with a 20-byte
      // name, cut at its end and never inside a character.
      {"long name",
       "Own",
       longName,
       "",
       {longName + "(" + GBK("被宣")},
       {GBK("本组织向") + longName + GBK("宣") + endText}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(w.Send(173, vdtest::WarNewsPayload({{"Far1", "", "Far2"}, row.a, row.b, row.c, end})));
    ASSERT_NE(vr_OrgsNews, nullptr);
    Lines names = row.names, states = row.states;
    while (names.size() < states.size()) names.push_back("");
    // The state wraps at 24 bytes a row: empty rows follow.
    if (!states.empty()) {
      // Rounds up to rows of 24 bytes and takes off the first: 44 bytes need two rows, so one
      // empty row follows. At most three are added.
      const size_t extra = std::min<size_t>((states[0].size() + 23) / 24 - 1, 3);
      names.resize(1 + extra);
      states.resize(1 + extra);
    }
    // The other organisations come after the own war, and the blank name between them takes no
    // row.
    names.insert(names.end(), {"Far1", "Far2"});
    states.insert(states.end(), {GBK("挡幅"), GBK("挡幅")});
    EXPECT_EQ(vr_OrgsNews->FNames, names);
    EXPECT_EQ(vr_OrgsNews->FStates, states);
  }
  // One board: each news replaces the open one.
  w.menus.ProcessQueues();
  EXPECT_EQ(w.WindowsOf<TMarn_OrgsNews>(), 1);
  // A short block is filled with zeros.
  ASSERT_TRUE(w.Send(173, vdtest::WarNewsPayload({{"Far1"}, "Own", "Foe", "", end}, 30)));
  // With the sides missing none of them equals the own organisation, so no war row appears.
  EXPECT_EQ(vr_OrgsNews->FNames, Lines{"Far1"});
}

TEST_F(SiegeWindows, TheRankingHoldsSevenHundredRanksAndOneBoard) {
  // Tries a short list, the full size and one rank too many; the last must be cut to 700.
  for (size_t count : {size_t{3}, size_t{700}, size_t{701}}) {
    SCOPED_TRACE(count);
    std::vector<std::pair<int32_t, int32_t>> ranks;
    // Rank 2 has no organisation. It must keep its place, or every later rank would move up by
    // one.
    for (size_t r = 1; r <= count; ++r) ranks.push_back({r == 2 ? 0 : kOwnOrg, static_cast<int32_t>(r) * 10});
    ASSERT_TRUE(w.Send(181, vdtest::HqRankingPayload(ranks)));
    ASSERT_NE(vr_IntegrationRankOrg, nullptr);
    TMarn_IntegrationRankOrg& board = *vr_IntegrationRankOrg;
    EXPECT_EQ(board.FLineCount, static_cast<int32_t>(std::min<size_t>(count, 700)));
    EXPECT_EQ(board.FRankEntries[0].Points, 10);
    EXPECT_EQ(board.FRankEntries[1].OrgId, 0);
    if (count >= 700) {
      EXPECT_EQ(board.FRankEntries[699].Points, 7000);
    }
    w.menus.ProcessQueues();
    EXPECT_EQ(w.WindowsOf<TMarn_IntegrationRankOrg>(), 1);
  }
  // The thumb reaches the last ranks.
  TMarn_IntegrationRankOrg& board = *vr_IntegrationRankOrg;
  // 305 is the lower end of the thumb's way. With 700 ranks the top line becomes 690, which leaves
  // ten ranks on the last page.
  board.FThumb->Top = 305;
  board.ThumbMoved();
  EXPECT_EQ(board.FTopLine, 690);
  // The click lies on the track above the thumb and moves the list by one line, not by a page.
  board.TrackClick(board.Left + 522, board.Top + 150);
  EXPECT_EQ(board.FTopLine, 689);
}

}  // namespace siege_windows_test

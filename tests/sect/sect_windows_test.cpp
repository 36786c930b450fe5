// The windows of a player-founded sect over the real sect message handler
// and request builder: the command window's permissions, founding and
// merger check, the rules and punishments, the status and duties, the
// features and the notes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "features/family/marn_my_faction.h"
#include "platform/code_page.h"
#include "platform/host.h"
#include "support/ground_click.h"
#include "support/handler_messages.h"
#include "support/list_payloads.h"
#include "support/org_msg_world.h"
#include "support/own_value_messages.h"
#include "support/payload_builder.h"
#include "support/sect_fixtures.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/editor.h"
#include "ui/marn_memo.h"
#include "ui/marn_text_input_form.h"
#include "ui/now_time.h"
#include "windows/control/add_button.h"
#include "windows/items/marn_form.h"
#include "world/own/role.h"
#include "world/people/faction_manager.h"
#include "world/people/man.h"

namespace sect_windows_test {

using P = vdtest::PayloadBuilder;
// Drives the sect windows against a simulated world: server messages go in through Send, commands
// and clicks act on the windows, and the tests compare the requests and notices that come out.
// Sent() and Notices() hand over what has gathered since their last call, so a bare call discards
// earlier output and a second read finds nothing. Windows are reached through globals that become
// null when they close, and ProcessQueues completes the work the window manager has put off. Table
// tests that need untouched state build a new world for each row.
constexpr int32_t kOwn = vdtest::OrgMsgWorld::kOwnId;
constexpr uint16_t kSect = 120;
// With the own man on this map, the permission check treats him as jailed.
constexpr uint16_t kJailMap = 1802;

// Builds the bytes of a sect request: 0xA1 (161), the sub-command, then the data. SectReq(16,
// P().Int(100).Bytes()) is thus 161, 16 and the four bytes of 100. The casts are needed because
// 0xA1 does not fit a signed char and a braced list refuses narrowing.
std::string SectReq(uint8_t Sub, const std::string& Data = std::string()) {
  return std::string{static_cast<char>(0xA1), static_cast<char>(Sub)} + Data;
}

// Kept apart from the gtest fixture so that a table test can create one kit per row. Ann (501) and
// Bob (502) are online members of kSect from the start; the own character belongs to no sect until
// JoinSect.
class SectWorldKit {
 public:
  SectWorldKit() {
    w.AddPlayer(501, "Ann").FSchoolId = kSect;
    w.AddPlayer(502, "Bob").FSchoolId = kSect;
  }
  // The own character in sect kSect headed by Head.
  Tvr_Faction& JoinSect(int32_t Head) {
    // Membership needs both halves: the faction entry names the head, and the player's own
    // FSchoolId places him in the sect. Passing kOwn as Head makes the own character the head,
    // passing 501 makes him a plain member under Ann.
    w.factions.SetFaction(Head, kSect, "Sect");
    w.players.PlayerOfId(kOwn)->FSchoolId = kSect;
    // A reference to the manager's own entry, so a test can change the head or the officers after
    // joining.
    return *w.factions.FactionAt(w.factions.IndexOfFaction(kSect));
  }
  // Puts a new command window into the global and shows it. The reference is good only while the
  // window is open; since many commands close it, tests look at vr_MyFactionForm afterwards
  // instead of keeping the reference.
  TMarn_MyFactionForm& OpenCommands() {
    vr_MyFactionForm = new TMarn_MyFactionForm();
    w.menus.RegisterForm(vr_MyFactionForm);
    vr_MyFactionForm->ShowModal();
    return *vr_MyFactionForm;
  }
  vdtest::OrgMsgWorld w;
};

class SectWindows : public ::testing::Test, public SectWorldKit {};

TEST(SectWindowsRows, PermissionChainRefusesInItsOrder) {
  struct Row {
    const char* name;
    int32_t id;
    std::function<void(SectWorldKit&)> setup;
    std::string notice;
  };
  // An empty notice means the command is allowed. The rows show which check speaks: in jail even
  // the head is refused 102 but not 104; without a sect 301 is refused while 101 passes; an
  // officer at index 2 may use 202 but not 201; a trainee may use 301 but not 305.
  const std::vector<Row> rows = {
      {"jail refuses the head's other commands", 102,
       [](SectWorldKit& t) {
         t.JoinSect(kOwn);
         Tvr_Role::OwnMan()->NowMap = kJailMap;
       },
       GBK("在狱中无法执行指令")},
      {"jail lets the head abdicate", 104,
       [](SectWorldKit& t) {
         t.JoinSect(kOwn);
         Tvr_Role::OwnMan()->NowMap = kJailMap;
       },
       ""},
      {"no sect", 301, [](SectWorldKit&) {}, GBK("你不是任何自创门派的弟子")},
      {"founding without a sect passes the chain", 101, [](SectWorldKit&) {}, ""},
      {"member on the head's page", 105, [](SectWorldKit& t) { t.JoinSect(501); }, GBK("你不是掌门人")},
      {"duty 2 holder may mail", 202, [](SectWorldKit& t) { t.JoinSect(501).FOfficers[2] = kOwn; }, ""},
      {"duty 2 holder may not title", 201, [](SectWorldKit& t) { t.JoinSect(501).FOfficers[2] = kOwn; },
       GBK("无权使用此指令")},
      {"trainee may not depose", 305,
       [](SectWorldKit& t) {
         t.JoinSect(501);
         t.w.factions.FOwnTrainee = true;
       },
       GBK("见习生无法使用此指令")},
      {"trainee may see the status", 301,
       [](SectWorldKit& t) {
         t.JoinSect(501);
         t.w.factions.FOwnTrainee = true;
       },
       ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SectWorldKit t;
    row.setup(t);
    // The check is static and reads the world through globals, so the kit must be alive here, but
    // no window has to be open.
    EXPECT_EQ(TMarn_MyFactionForm::PermissionRefusal(row.id), row.notice);
  }
}

TEST(SectWindowsRows, FoundingNamesTheFirstMissingRequirement) {
  struct Row {
    const char* name;
    std::function<void(vdtest::OrgMsgWorld&)> spoil;
    std::string notice;
  };
  // Each row spoils one requirement of a world that meets them all, mostly by a single unit:
  // 4'999'999 is one short of the 5,000,000 the notice asks for. Play time is passed in units of
  // 75 seconds: 479 h 59 min are 1,727,940 s, which divide down to 23039, one below the 23040 of
  // 480 hours.
  const std::vector<Row> rows = {
      {"founded before", [](auto& w) { w.factions.FFounded = true; }, GBK("你已经开创过门派了喔")},
      {"479 h 59 min online", [](auto&) { vdtest::ReceivePlayTime((479 * 3600 + 59 * 60) / 75); },
       GBK("你在线时间还不够喔！")},
      {"has a school", [](auto& w) { w.players.PlayerOfId(kOwn)->FSchoolId = 12; }, GBK("你已经有门派或师承了！")},
      {"fame", [](auto& w) { w.role.FFame = 2999; }, GBK("名声不足")},
      {"world experience", [](auto& w) { w.role.FWorldExp = 2999; }, GBK("江湖历练不足")},
      {"combat experience", [](auto& w) { w.role.FCombatExp = 7'999'999; }, GBK("实战经验不足")},
      {"internal art", [](auto& w) { w.role.FBasicSkills[5].Level = 79; }, GBK("基本内功等级不足")},
      {"dodging", [](auto& w) { w.role.FBasicSkills[12].Level = 79; }, GBK("闪躲踪跃等级不足")},
      {"parrying", [](auto& w) { w.role.FBasicSkills[13].Level = 79; }, GBK("拆招卸力等级不足")},
      {"self-made art", [](auto& w) { w.role.FSkills[0].SkillId = 9999; }, GBK("创立门派至少需自创一套武功")},
      {"money", [](auto& w) { w.role.FMoney = 4'999'999; }, GBK("门派设立金需500万")},
      {"apprentices", [](auto& w) { w.role.FApprentices[9] = 0; }, GBK("徒弟人数不足")},
      {"support", [](auto& w) { w.role.FOwnSchoolByte = 149; }, GBK("徒弟支持度不足")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    vdtest::OrgMsgWorld world;
    vdtest::MakeFoundingReady(world);
    // Proves that the world is ready before it is spoiled; otherwise a row could pass because of
    // some other missing requirement.
    EXPECT_EQ(TMarn_MyFactionForm::FoundingRefusal(), "");
    row.spoil(world);
    vr_MyFactionForm = new TMarn_MyFactionForm();
    world.menus.RegisterForm(vr_MyFactionForm);
    vr_MyFactionForm->ExecuteCommand(101);
    EXPECT_EQ(world.Notices(), std::vector<std::string>{row.notice});
    EXPECT_TRUE(world.Sent().empty());
    // A refused founding sends nothing and leaves the command window open.
    EXPECT_NE(vr_MyFactionForm, nullptr);
  }
}

TEST_F(SectWindows, FoundingWaitsSixtySecondsThenAsksForTheResult) {
  vdtest::MakeFoundingReady(w);
  // The wait is measured from this time in milliseconds, so it ends at 61,000.
  vr_NowTime = 1000;
  OpenCommands().ExecuteCommand(101);
  EXPECT_EQ(vr_MyFactionForm, nullptr);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{SectReq(31)});
  ASSERT_TRUE(w.timed.Visible);
  EXPECT_EQ(w.timed.CountdownShown, 1);
  // With both buttons hidden the player can't answer the wait; it ends by time or by another
  // question.
  EXPECT_FALSE(w.timed.OkButton->Visible);
  EXPECT_FALSE(w.timed.CancelButton->Visible);
  // Painting is what advances the countdown, here in steps of 20 ms. The last step that must stay
  // silent is 60,980. The loop runs on to 61,040 so that the check after it also catches a request
  // sent twice by the paints following the end.
  for (uint32_t t = 1000; t <= 61'040; t += 20) {
    vr_NowTime = t;
    w.timed.Paint(w.menus);
    if (t < 61'000) {
      // Sent() takes the requests away, so an early one has to fail here; the check after the loop
      // would no longer see it.
      ASSERT_TRUE(w.Sent().empty()) << t;
    }
  }
  EXPECT_EQ(w.Sent(), std::vector<std::string>{SectReq(33)});
}

// A question on the shared countdown dialog within the founding's 60 s (a
// spar invitation) cancels the wait, whose answer hides the dialog through
// the window manager's queue: the dialog asked again keeps the invitation
// shown, and its answer leaves the client taking clicks.
TEST_F(SectWindows, AQuestionDuringTheFoundingWaitStaysShown) {
  // Used at the end to see whether a click on the ground still makes the own man walk, which a
  // dialog left modal would prevent.
  vdtest::GroundClick ground(w, w.menus);
  vdtest::MakeFoundingReady(w);
  OpenCommands().ExecuteCommand(101);
  ASSERT_TRUE(w.timed.Visible);
  // Drops the founding request, so that the next read shows only what the invitation causes.
  w.Sent();
  ASSERT_TRUE(w.Send(169, P().Byte(33).Int(501)));
  // The invitation ends the wait at once: the result is asked for (33) without the 60 seconds
  // having passed.
  EXPECT_EQ(w.Sent(), std::vector<std::string>{SectReq(33)}) << "the wait answered";
  // The hide left by the cancelled wait is due in this queue; it must not take the new question
  // with it.
  w.menus.ProcessQueues();
  EXPECT_TRUE(w.timed.Visible) << "the invitation is shown";
  EXPECT_EQ(w.timed.IntTag, 501);
  EXPECT_EQ(w.menus.FModalForm, &w.timed);
  // The player refuses it with the dialog's button, which the dialog shows.
  Tvr_GrBasic& cancel = *w.timed.CancelButton;
  ASSERT_TRUE(cancel.Visible);
  const TRect r = cancel.ScreenRect();
  // The hovered control is set by hand to aim the press, and cleared afterwards so that the
  // following click can reach the ground.
  w.menus.FHoverObject = &cancel;
  w.menus.MouseDown(platform::MouseButton::Left, 0, r.Left + 2, r.Top + 2);
  w.menus.MouseUp(platform::MouseButton::Left, 0, r.Left + 2, r.Top + 2);
  w.menus.FHoverObject = nullptr;
  EXPECT_TRUE(ground.Walks());
}

// The waits on the countdown dialog hide or move its buttons; the next
// question asked on it, by a server message while the wait is still open or
// after it was answered, shows both buttons, Cancel at its own place unless
// that question moves it itself (the spar invitation's 100).
constexpr int32_t kSuitor = 640;

TEST(SectWindowsRows, ANewQuestionOnTheCountdownDialogShowsBothButtons) {
  using Step = void (*)(SectWorldKit&);
  // The steps capture nothing, which is what lets them convert to the plain function pointer Step.
  // An ASSERT inside a step returns from that step only, so the row's own checks still run after
  // it.
  const Step foundingWait = [](SectWorldKit& k) {
    k.OpenCommands().ExecuteCommand(101);
    ASSERT_TRUE(k.w.timed.Visible);
    ASSERT_FALSE(k.w.timed.CancelButton->Visible);
  };
  const Step sparInvitation = [](SectWorldKit& k) { ASSERT_TRUE(k.w.Send(169, P().Byte(33).Int(501))); };
  const Step confession = [](SectWorldKit& k) { ASSERT_TRUE(k.w.Send(189, P().Byte(73).Int(kSuitor))); };
  // The invitation refused with its Cancel button; the dialog goes at the
  // end of the button's pressed frame.
  const Step refusedInvitation = [](SectWorldKit& k) {
    ASSERT_TRUE(k.w.Send(169, P().Byte(33).Int(501)));
    k.w.menus.ProcessQueues();
    Tvr_GrBasic& cancel = *k.w.timed.CancelButton;
    ASSERT_TRUE(cancel.Visible);
    const TRect r = cancel.ScreenRect();
    k.w.menus.FHoverObject = &cancel;
    k.w.menus.MouseDown(platform::MouseButton::Left, 0, r.Left + 2, r.Top + 2);
    k.w.menus.MouseUp(platform::MouseButton::Left, 0, r.Left + 2, r.Top + 2);
    k.w.menus.FHoverObject = nullptr;
    // Twenty frames of 20 ms give the button 400 ms to finish its pressed state, after which the
    // dialog hides. The clock must move with the frames, and the queue runs once more afterwards
    // to complete a hide asked for in the last frame.
    for (int frame = 0; frame < 20; ++frame) {
      vr_NowTime += 20;
      k.w.menus.ProcessQueues();
      k.w.menus.BeginFrame();
      k.w.menus.PaintAll();
    }
    k.w.menus.ProcessQueues();
    ASSERT_FALSE(k.w.timed.Visible);
  };
  struct Row {
    const char* what;
    Step before;  // leaves a wait open, or a question answered
    Step ask;     // the new question, through the dispatcher
    int32_t tag;
    int32_t cancelLeft;  // -1: the dialog's own place
  };
  const Row rows[] = {
      {"spar invitation during the founding wait", foundingWait, sparInvitation, 501, 100},
      {"confession during the founding wait", foundingWait, confession, kSuitor, -1},
      {"confession after a refused spar invitation", refusedInvitation, confession, kSuitor, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    SectWorldKit kit;
    vdtest::OrgMsgWorld& w = kit.w;
    // Read before any step runs, because a question may move the button; rows with -1 compare
    // against this place.
    const int32_t ownCancelLeft = w.timed.CancelButton->Left;
    // The confession comes from this man's id, so he is put into the world with a name first.
    w.AddManAt(kSuitor, 120, 100).SetName(GBK("阿花"));
    vdtest::MakeFoundingReady(w);
    // Set for each row, since the refused invitation moves the global clock on by 400 ms.
    vr_NowTime = 1000;
    row.before(kit);
    row.ask(kit);
    // Runs the hide that the earlier wait or answer may have left, so that the checks see the
    // state the player would be left with.
    w.menus.ProcessQueues();
    ASSERT_TRUE(w.timed.Visible);
    EXPECT_EQ(w.menus.FModalForm, &w.timed);
    EXPECT_EQ(w.timed.IntTag, row.tag);
    EXPECT_TRUE(w.timed.OkButton->Visible);
    EXPECT_TRUE(w.timed.CancelButton->Visible);
    EXPECT_EQ(w.timed.CancelButton->Left, row.cancelLeft < 0 ? ownCancelLeft : row.cancelLeft);
    w.Sent();
  }
}

TEST_F(SectWindows, CommandsSendTheirRequests) {
  struct Row {
    int32_t id;
    std::vector<std::string> sent;
    bool staysOpen;
    int32_t purpose;
  };
  // Several commands send the same bytes, and FPendingMode remembers what the reply is for: 104,
  // 108, 109 and 201 all send sub-command 36 with purposes 4, 1, 2 and 3, while 111 and 112 share
  // the request 153, 41 and store their own id. Commands 105 and 301 ask for the status and keep
  // the window open.
  const std::vector<Row> rows = {
      {102, {SectReq(8)}, false, 0},
      {103, {SectReq(37)}, false, 0},
      {104, {SectReq(36)}, false, 4},
      {105, {SectReq(9)}, true, 0},
      {106, {SectReq(22)}, false, 0},
      {107, {SectReq(10)}, false, 0},
      {108, {SectReq(36)}, false, 1},
      {109, {SectReq(36)}, false, 2},
      {110, {SectReq(24)}, false, 0},
      {111, {std::string{static_cast<char>(153), 41}}, false, 111},
      {112, {std::string{static_cast<char>(153), 41}}, false, 112},
      {201, {SectReq(36)}, false, 3},
      {203, {SectReq(23)}, false, 0},
      {301, {SectReq(9)}, true, 0},
      {305, {SectReq(21)}, false, 0},
      {307, {SectReq(24)}, false, 0},
      {310, {SectReq(34)}, false, 0},
  };
  JoinSect(kOwn);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    // Commands without a purpose are expected to show 0, so the value of the row before must go:
    // 105 follows 104, which leaves 4.
    w.command.FPendingMode = 0;
    OpenCommands().ExecuteCommand(row.id);
    EXPECT_EQ(w.Sent(), row.sent);
    EXPECT_EQ(vr_MyFactionForm != nullptr, row.staysOpen);
    EXPECT_EQ(w.command.FPendingMode, row.purpose);
    if (vr_MyFactionForm) vr_MyFactionForm->Close();
    w.menus.ProcessQueues();
  }
}

TEST_F(SectWindows, TheMemberListsOpenForTheCommandThatAskedForThem) {
  struct Row {
    const char* name;
    int32_t command;  // 0: none
    std::string title;
  };
  const std::vector<Row> rows = {
      {"members", 111, GBK("门派成员名单")},
      {"apprentices", 112, GBK("门派见习生名单")},
      {"nothing asked", 0, ""},
  };
  JoinSect(kOwn);
  // The list arrives as server message 185 with 0x2E (46) as its first byte. It is the same for
  // each row, so only the pending command can decide the title.
  const std::string list = std::string(1, '\x2E') + vdtest::SchoolMembersPayload({{150, "master1", 0}});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TMarn_Form window;
    w.menus.RegisterForm(&window);
    vr_MarnForm = &window;
    if (row.command != 0) OpenCommands().ExecuteCommand(row.command);
    w.menus.ProcessQueues();
    // Discards the command's own request, which another test checks.
    w.Sent();
    ASSERT_TRUE(w.Send(185, list));
    // A list nobody asked for leaves the window hidden and its title empty.
    EXPECT_EQ(window.FShown, row.command != 0);
    EXPECT_EQ(window.FTitle, row.title);
    EXPECT_EQ(w.command.FPendingMode, 0) << "the list answers the command";
    // A second list without a new command opens nothing.
    window.CloseChoice();
    ASSERT_TRUE(w.Send(185, list));
    EXPECT_FALSE(window.FShown);
    // The form is a local of this loop pass, so the global and the manager must both let go of it
    // before it is destroyed.
    vr_MarnForm = nullptr;
    w.menus.UnregisterForm(&window);
  }
}

TEST_F(SectWindows, DonationAndTheVotesAnswer) {
  JoinSect(kOwn);
  // Exactly the money owned may be given: 100 goes through and 101 is refused.
  w.role.FMoney = 100;
  OpenCommands().ExecuteCommand(303);
  w.prompt.Confirm("100");
  EXPECT_EQ(w.Sent(), std::vector<std::string>{SectReq(16, P().Int(100).Bytes())});
  EXPECT_EQ(vr_MyFactionForm, nullptr);
  OpenCommands().ExecuteCommand(303);
  w.prompt.Confirm("101");
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("金钱不足")});
  OpenCommands().ExecuteCommand(303);
  w.prompt.Confirm("0");
  // A donation of 0 is dropped without a notice. Since nothing was read after the 101, this also
  // shows that the refused sum sent no request.
  EXPECT_TRUE(w.Sent().empty());
  EXPECT_EQ(vr_MyFactionForm, nullptr);

  OpenCommands().ExecuteCommand(311);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("无并派状态 无法投票")});
  // The server's merger proposal opens the vote; the merge closes it.
  constexpr uint16_t kOther = 121;
  // The proposal names the other sect by id only, so that sect has to be known beforehand.
  w.factions.SetFaction(503, kOther, "Other");
  ASSERT_TRUE(w.Send(188, P().Byte(72).Word(kOther)));
  // The refused vote left the window open, so the same window is used again once the proposal is
  // in.
  vr_MyFactionForm->ExecuteCommand(311);
  // Cancel is a vote too: it sends 2 as the last byte, where OK sends 1.
  w.confirm.CancelClick();
  const std::string vote{static_cast<char>(158), 60, 2};
  EXPECT_EQ(w.Sent(), std::vector<std::string>{vote});
  EXPECT_EQ(vr_MyFactionForm, nullptr);
  // The first id is the sect that stays and the second the one that joins it, so kSect goes into
  // kOther here.
  ASSERT_TRUE(w.Send(188, P().Byte(70).Word(kOther).Word(kSect)));
  OpenCommands().ExecuteCommand(311);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("无并派状态 无法投票")});
  EXPECT_TRUE(w.Sent().empty());
}

TEST_F(SectWindows, NominationNeedsAnOnlineMemberAndNoHead) {
  Tvr_Faction& sect = JoinSect(501);
  OpenCommands().ExecuteCommand(306);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("掌门尚在，勿轻举妄动")});
  // A head of 0 means the sect has none, which is the state that allows a nomination.
  sect.FHead = 0;
  w.menus.ProcessQueues();
  struct Row {
    std::string name;
    std::vector<std::string> sent;
    std::vector<std::string> notices;
  };
  // Cat is online but belongs to school 7, which separates the wrong-sect refusal from the one for
  // a player who is not online.
  w.AddPlayer(503, "Cat").FSchoolId = 7;
  for (const Row& row : {Row{"Ann", {SectReq(27, P().Int(501).Bytes())}, {}}, Row{"Nobody", {}, {GBK("此人不在线上")}},
                         Row{"Cat", {}, {GBK("此人非本门派")}}}) {
    SCOPED_TRACE(row.name);
    OpenCommands().ExecuteCommand(306);
    ASSERT_NE(vr_MarnTextInputForm, nullptr);
    vr_MarnTextInputForm->EditBox->SetText(row.name);
    vr_MarnTextInputForm->OkClick();
    EXPECT_EQ(w.Sent(), row.sent);
    EXPECT_EQ(w.Notices(), row.notices);
    // The command window closes after a refused name as well as after a good one.
    EXPECT_EQ(vr_MyFactionForm, nullptr);
    w.menus.ProcessQueues();
  }
}

TEST_F(SectWindows, MergerCheckRunsOnTheStatusReply) {
  struct Row {
    uint16_t agree, members, state;
    bool sent, closed;
    std::string notice;
  };
  JoinSect(kOwn);
  // The votes must reach half of the members: 5 of 10 passes, while 4 of 9 fails because twice 4
  // is only 8. Halving 9 as an integer would give 4 and wrongly let it pass. With 0 members the
  // check refuses whatever the votes are, and state 0 is refused before the votes matter, as 9 of
  // 10 shows.
  for (const Row& row :
       {Row{5, 10, 1, true, true, GBK("并派审核中...")}, Row{4, 9, 1, false, true, GBK("同意票未达半数 无法并派")},
        Row{3, 0, 1, false, true, GBK("同意票未达半数 无法并派")}, Row{9, 10, 0, false, false, GBK("无并派状态")}}) {
    // Marks the row in a failure message: 5 votes of 10 members give 510.
    SCOPED_TRACE(row.agree * 100 + row.members);
    OpenCommands().ExecuteCommand(113);
    // The command only asks for the status; the decision waits for the reply.
    EXPECT_EQ(w.Sent(), std::vector<std::string>{SectReq(9)});
    vdtest::SectStatus s;
    s.MergeVotes = row.agree;
    s.Members = row.members;
    s.MergeState = row.state;
    ASSERT_TRUE(w.Send(191, P().Byte(7).Raw(vdtest::SectStatusPayload(s, {}, {})).Bytes()));
    EXPECT_EQ(w.Sent().size(), row.sent ? 1u : 0u);
    EXPECT_EQ(w.Notices(), std::vector<std::string>{row.notice});
    EXPECT_EQ(vr_MyFactionForm == nullptr, row.closed);
    // The check uses up the reply, so the status window must not open from it.
    EXPECT_EQ(vr_MyFactionMember, nullptr);
    if (vr_MyFactionForm) vr_MyFactionForm->Close();
    w.menus.ProcessQueues();
  }
}

// The head clicks "确定并派" and, while the command window stays open after
// "无并派状态", "权责分配" (or "门派状况"): that status reply opens the status
// window; the merger check answered only the reply it asked for.
TEST_F(SectWindows, AStatusAskedAfterAMergerCheckOpensTheStatusWindow) {
  // The own character founds the sect (191/1): its head and its school.
  ASSERT_TRUE(w.Send(191, P().Byte(1).Int(kOwn).Word(kSect).Byte(1).Raw("Sect").Bytes()));
  ASSERT_NE(vr_MyFactionFeature, nullptr);
  // Founding opens the feature window, which has to be out of the way before the command window is
  // clicked.
  vr_MyFactionFeature->Close();
  w.menus.ProcessQueues();
  struct Row {
    const char* what;
    int32_t page;          // 1 the head's page, 3 the members' page
    int32_t button;        // 0-based on that page
    int32_t expectedMode;  // of the status window
  };
  for (const Row& row : {Row{"duties", 1, 4, 1}, Row{"status", 3, 0, 2}}) {
    SCOPED_TRACE(row.what);
    TMarn_MyFactionForm& form = OpenCommands();
    // A real click: the mouse is moved and a frame painted before the press, so the window manager
    // itself finds the control under the pointer.
    const auto click = [&](int32_t X, int32_t Y) {
      w.menus.SetMousePos(X, Y);
      w.menus.BeginFrame();
      w.menus.PaintAll();
      w.menus.MouseDown(platform::MouseButton::Left, 0, X, Y);
      w.menus.MouseUp(platform::MouseButton::Left, 0, X, Y);
    };
    // Button k's caption place (window-relative), as the window lays it out.
    const auto button = [&](int32_t K) {
      // Two columns start at 58 and 169, with rows 35 pixels apart from 100 down; the extra 5
      // lands inside the caption. Button 12 is in the left column of row 6, at 63, 315 from the
      // window's corner, and button 4 is in row 2, at 63, 175.
      click(form.Left + (K % 2 == 0 ? 58 : 169) + 5, form.Top + 100 + 35 * (K / 2) + 5);
    };
    button(12);  // 确定并派
    EXPECT_EQ(w.Sent(), std::vector<std::string>{SectReq(9)});
    vdtest::SectStatus s;
    // Only the member count is set; the merge state keeps its default, for which the check answers
    // that there is no merger and leaves the window open.
    s.Members = 10;
    ASSERT_TRUE(w.Send(191, P().Byte(7).Raw(vdtest::SectStatusPayload(s, {}, {})).Bytes()));
    EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("无并派状态")});
    ASSERT_EQ(vr_MyFactionForm, &form);
    if (row.page == 3) click(form.Left + 192 + 5, form.Top + 65 + 5);  // the members' tab
    button(row.button);
    // These are the same bytes as the merger check's request, so the replies can't be told apart
    // by content; the window has to have forgotten the check by now.
    EXPECT_EQ(w.Sent(), std::vector<std::string>{SectReq(9)});
    ASSERT_TRUE(w.Send(191, P().Byte(7).Raw(vdtest::SectStatusPayload(s, {}, {})).Bytes()));
    EXPECT_EQ(w.Notices(), std::vector<std::string>{});
    ASSERT_NE(vr_MyFactionMember, nullptr);
    EXPECT_EQ(vr_MyFactionMember->FMode, row.expectedMode);
    vr_MyFactionMember->Close();
    if (vr_MyFactionForm) vr_MyFactionForm->Close();
    w.menus.ProcessQueues();
  }
}

// -- Rules -------------------------------------------------------------------------------------

TEST_F(SectWindows, RuleLinesNeverCutACharacter) {
  const std::string wide = GBK("门");
  struct Row {
    std::string text;
    size_t line1, line2;
  };
  // The first line takes 50 bytes of the rule, not counting the number. After 49 letters a
  // two-byte character would end at byte 51, so it moves whole to the second line (49 and 2),
  // while 25 such characters make exactly 50 and stay together.
  for (const Row& row :
       {Row{std::string(49, 'a'), 49, 0}, Row{std::string(50, 'a'), 50, 0}, Row{std::string(49, 'a') + wide, 49, 2},
        Row{[&] {
              std::string s;
              for (int i = 0; i < 25; ++i) s += wide;
              return s;
            }(),
            50, 0}}) {
    const auto [one, two] = TMarn_FactionRule::SplitRule(10, row.text);
    // The 3 is the length of the prefix "10.".
    EXPECT_EQ(one.size(), 3 + row.line1);
    EXPECT_EQ(two.size(), row.line2);
  }
}

TEST_F(SectWindows, RuleChangesAndShortBlocks) {
  JoinSect(kOwn);
  // The block is cut after 300 bytes: the rules that arrived are kept, and one without text shows
  // just its number.
  ASSERT_TRUE(w.Send(191, P().Byte(6).Raw(vdtest::SectRuleBlock({"one", "two"}).substr(0, 300)).Bytes()));
  TMarn_FactionRule& rules = *vr_FactionRule;
  EXPECT_EQ(rules.FMode, 1);
  EXPECT_EQ(rules.FRuleLines[0][0], "1.one");
  EXPECT_EQ(rules.FRuleLines[9][0], "10.");
  rules.ShowRuleEditing();
  // OK compares with the stored rules, so without an edit it neither sends nor reports anything.
  rules.OkClick();
  EXPECT_TRUE(w.Sent().empty()) << "nothing changed";
  EXPECT_TRUE(w.Notices().empty());
  rules.RuleEdited(true, "2.TWO");
  rules.RuleEdited(true, "10.ten");
  rules.OkClick();
  // Only changed rules go out, each as number, length and text without the "2." prefix: 2 + 3 + 2
  // + 3 = 10 bytes. A hex escape runs on over following hex digits, so a test text starting with A
  // to F would need a split literal.
  EXPECT_EQ(w.Sent(), std::vector<std::string>{SectReq(2, std::string("\x02\x03TWO\x0A\x03ten", 10))});
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("修定成功")});
  rules.CancelClick();
  // Cancel goes back to the rules as received, not to the ones just sent.
  EXPECT_EQ(rules.FRuleLines[1][0], "2.two");
}

TEST(SectWindowsRows, PunishmentValidationFocusesTheFailingBox) {
  struct Row {
    const char* name;
    std::array<vdtest::SectPunish, 5> punish;
    std::array<const char*, 6> boxes;
    std::string notice;
    int32_t box;  // -1: none
  };
  // The fields are ticked, lower bound, upper bound, kind and minutes. All zero means a condition
  // that is not in use.
  const vdtest::SectPunish off{};
  const vdtest::SectPunish good{1, 10, 20, 2, 30};
  // The six boxes are the bound pairs of conditions 1, 4 and 5: boxes 0 and 1 belong to entry 0 of
  // the block, 2 and 3 to entry 3, 4 and 5 to entry 4. Conditions 2 and 3 have no boxes, so the
  // row without a kind has nothing to focus and uses -1. Equal bounds count as wrong and point to
  // the lower box.
  const std::vector<Row> rows = {
      {"lone minus", {off, off, off, off, good}, {"0", "0", "0", "0", "-", "5"}, GBK("善恶数值不对"), 4},
      {"pk above 250", {good, off, off, off, off}, {"1", "251", "", "", "", ""}, GBK("PK值不能大于250"), 1},
      {"aura 1000001", {off, off, off, good, off}, {"", "", "1", "1000001", "", ""}, GBK("煞气数值不能大于1百万"), 3},
      {"good-evil -1001",
       {off, off, off, off, good},
       {"", "", "", "", "-1001", "5"},
       GBK("善恶值范围在-1000与1000之间"),
       4},
      {"empty lower", {good, off, off, off, off}, {"", "5", "", "", "", ""}, GBK("处罚范围不能空白"), 0},
      {"empty upper", {off, off, off, good, off}, {"", "", "5", "", "", ""}, GBK("处罚范围不能空白"), 3},
      {"equal bounds",
       {good, off, off, off, off},
       {"10", "10", "", "", "", ""},
       GBK("左边的范围数值不能大于或等于右边数值"),
       0},
      {"no kind",
       {off, vdtest::SectPunish{1, 0, 0, 0, 0}, off, off, off},
       {"", "", "", "", "", ""},
       GBK("请选择处罚的项目"),
       -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    vdtest::OrgMsgWorld world;
    world.factions.SetFaction(kOwn, kSect, "Sect");
    world.players.PlayerOfId(kOwn)->FSchoolId = kSect;
    ASSERT_TRUE(world.Send(191, P().Byte(6).Raw(vdtest::SectRuleBlock({}, row.punish)).Bytes()));
    TMarn_FactionRule& rules = *vr_FactionRule;
    rules.ShowPunishments();
    for (size_t b = 0; b < 6; ++b) rules.FBoxes[b]->SetText(row.boxes[b]);
    // Takes the focus away, so that a focused box afterwards can only be the work of OkClick.
    world.menus.SetFocus(nullptr);
    rules.OkClick();
    EXPECT_EQ(world.Notices(), std::vector<std::string>{row.notice});
    // One failing condition holds back the whole table, including the valid ones.
    EXPECT_TRUE(world.Sent().empty());
    if (row.box >= 0) {
      EXPECT_TRUE(rules.FBoxes[static_cast<size_t>(row.box)]->Focused);
    }
  }
}

TEST_F(SectWindows, PunishmentsGoOutAsClearedConditionsAndRecords) {
  JoinSect(kOwn);
  std::array<vdtest::SectPunish, 5> punish{};
  punish[0] = {1, 10, 20, 2, 30};
  punish[2] = {1, 0, 0, 1, 5};  // a stored kind the list does not offer stays
  punish[4] = {1, -1000, 1000, 3, 120};
  ASSERT_TRUE(w.Send(191, P().Byte(6).Raw(vdtest::SectRuleBlock({}, punish)).Bytes()));
  TMarn_FactionRule& rules = *vr_FactionRule;
  rules.ShowPunishments();
  // Conditions count from 1 here and the arrays from 0: condition 5 is entry 4, with its lower
  // bound in box 4.
  rules.ToggleTick(5);  // unticked: boxes back to "0"
  EXPECT_EQ(rules.FBoxes[4]->Text, "0");
  rules.ToggleTick(4);
  rules.FBoxes[2]->SetText("100");
  // The highest value accepted; 1000001 is refused.
  rules.FBoxes[3]->SetText("1000000");
  rules.ChoosePunishment(4);
  rules.ChoosePunishmentKind(1);
  EXPECT_EQ(w.prompt.FPrompt, GBK("请输入处罚无法学习武功(最长120分钟)"));
  w.prompt.Confirm("121");
  // The kind is stored only together with accepted minutes, so a refused number leaves the
  // condition without one.
  EXPECT_EQ(rules.FKind[3], 0) << "121 minutes is ignored";
  rules.ChoosePunishmentKind(1);
  w.prompt.Confirm("60");
  rules.OkClick();
  const auto record = [](uint8_t c, int32_t lo, int32_t hi, uint8_t kind, uint8_t minutes) {
    return P().Byte(c).Byte(1).Int(lo).Int(hi).Byte(kind).Byte(minutes).Bytes();
  };
  // Conditions 2 and 5 are unticked, and each goes out as its own clearing request (4). The ticked
  // 1, 3 and 4 follow joined in a single request (3). The list's entry 1 is stored as kind 2,
  // since 0 stands for no kind chosen.
  EXPECT_EQ(w.Sent(), (std::vector<std::string>{SectReq(4, "\x02"), SectReq(4, "\x05"),
                                                SectReq(3, record(1, 10, 20, 2, 30) + record(3, 0, 0, 1, 5) +
                                                               record(4, 100, 1000000, 2, 60))}));
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("设定处罚成功")});
  rules.CancelClick();
  EXPECT_EQ(rules.FTicked[4], 1) << "cancel takes the block again";
  EXPECT_EQ(rules.FBoxes[4]->Text, "-1000");
}

// -- Status and duties -----------------------------------------------------------------------------

TEST_F(SectWindows, StatusPayloadPartsAreReadWhenWhole) {
  vdtest::SectStatus s;
  s.Name = "Sect";
  // Counts quarter hours: 34560 is a year of 12 months, 2880 a month of 30 days, 96 a day, and 9
  // is one double hour of 8 plus 1. The date is therefore the second day of the second month,
  // second double hour, first quarter; the year is not shown.
  s.PaymentDay = 34560 + 2880 + 96 + 9;
  s.Features[1] = -5;
  const std::array<std::string, 8> holders = {"Ann", "", "Bob"};
  const std::string full = vdtest::SectStatusPayload(s, holders, {{"Ann", "T", true}, {"Dan", "", false}});
  struct Row {
    size_t length;
    size_t members;
    std::string holder0;
  };
  // The payload is a fixed part of 104 bytes, eight holder names in 136 bytes (17 each), then the
  // members. One byte less than full loses only the last member. With 104 + 100 bytes Ann's name
  // has arrived, but the name block is not whole, so no holder is read.
  for (const Row& row : {Row{full.size(), 2, "Ann"}, Row{full.size() - 1, 1, "Ann"}, Row{104 + 136 + 1, 0, "Ann"},
                         Row{104 + 100, 0, ""}, Row{50, 0, ""}}) {
    SCOPED_TRACE(row.length);
    TMarn_MyFactionMember window(2);
    window.ShowStatus(full.substr(0, row.length));
    EXPECT_EQ(window.FMembers.size(), row.members);
    EXPECT_EQ(window.FHolderNames[0], row.holder0);
    // In mode 2 the list has 10 rows besides those of the members.
    EXPECT_EQ(window.FMemberRows.size(), 10 + row.members);
  }
  TMarn_MyFactionMember window(1);
  window.ShowStatus(full);
  EXPECT_EQ(window.FPaymentDayText, GBK("2月2日丑时1刻"));
  EXPECT_EQ(window.FSigns[0], "+");
  // A negative value carries its own minus, so no sign is put before it.
  EXPECT_EQ(window.FSigns[1], "");
  EXPECT_EQ(window.FDutyRows[0], GBK("位阶封号") + "    Ann             ");
  EXPECT_EQ(window.FMemberRows[1], "Dan             " + GBK("(见习生)"));
}

TEST_F(SectWindows, DutyRulesAndTheirRequest) {
  Tvr_Faction& sect = JoinSect(kOwn);
  // The duties are stored as player ids, so the nominees must also be online and not merely listed
  // in the status.
  w.AddPlayer(504, "Eve").FSchoolId = kSect;
  w.AddPlayer(505, "Dan").FSchoolId = kSect;
  // The page last used decides the mode: from page 1, the head's, the status reply opens as the
  // duty table (mode 1).
  w.command.FLastSectPage = 1;
  ASSERT_TRUE(w.Send(
      191, P().Byte(7)
               .Raw(vdtest::SectStatusPayload({}, {}, {{"Ann", "", true}, {"Eve", "", true}, {"Dan", "", false}}))
               .Bytes()));
  TMarn_MyFactionMember& window = *vr_MyFactionMember;
  ASSERT_EQ(window.FMode, 1);
  struct Row {
    int32_t row;
    std::string name;
    std::string notice;
  };
  // The rows build on one another. Ann gets 0, is refused 1, which shares a command with 0, then
  // gets 2 and 4, her third. After that 6 is refused, and so is 0 although she already holds it.
  // An empty name clears row 4 at the end, leaving 501 at 0 and 2 and 504 at 7.
  for (const Row& row : {Row{0, "Ann", ""}, Row{1, "Ann", GBK("同一指令不能同一个人")}, Row{2, "Ann", ""},
                         Row{4, "Ann", ""}, Row{6, "Ann", GBK("一人最多只能有三项指令")},
                         Row{0, "Ann", GBK("一人最多只能有三项指令")}, Row{7, "Nobody", GBK("此人不在线上")},
                         Row{7, "Dan", GBK("不能设定见习生")}, Row{7, "Eve", ""}, Row{4, "", ""}}) {
    SCOPED_TRACE(row.row * 100 + static_cast<int>(row.name.size()));
    window.FSelectedRow = row.row;
    window.DutyHolderResult(true, row.name);
    EXPECT_EQ(w.Notices(), row.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{row.notice});
  }
  EXPECT_EQ(window.FHolderIds, (std::array<int32_t, 8>{501, 0, 501, 0, 0, 0, 0, 504}));
  window.SetDuties();
  std::string ids;
  // All eight ids go out in row order, with 0 for a free duty.
  for (int32_t id : {501, 0, 501, 0, 0, 0, 0, 504}) ids += P().Int(id).Bytes();
  EXPECT_EQ(w.Sent(), std::vector<std::string>{SectReq(7, ids)});
  // The local sect entry is updated at once, without waiting for an answer from the server.
  EXPECT_EQ(sect.FOfficers[7], 504);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("权责分配设定完成")});
  EXPECT_EQ(vr_MyFactionMember, nullptr);
}

// A press through the window manager on Control, at Point (screen pixels).
void PressAt(vdtest::OrgMsgWorld& W, Tvr_GrBasic& Control, TPoint Point) {
  // The hovered control receives the press. It is cleared at the end because the press may lead to
  // the control being freed, and the manager must not keep pointing at it.
  W.menus.FHoverObject = &Control;
  W.menus.MouseDown(platform::MouseButton::Left, 0, Point.X, Point.Y);
  W.menus.MouseUp(platform::MouseButton::Left, 0, Point.X, Point.Y);
  W.menus.FHoverObject = nullptr;
}

// The head's duty prompt is open when the own man changes map: the change
// ends the modality, so the status window can be closed (and is freed)
// while the prompt would still wait; the prompt goes with the map and no
// answer reaches the freed window.
TEST_F(SectWindows, ADutyPromptOpenAtAChangeOfMapGoesWithTheMap) {
  JoinSect(kOwn);
  w.command.FLastSectPage = 1;
  ASSERT_TRUE(w.Send(191, P().Byte(7).Raw(vdtest::SectStatusPayload({}, {}, {{"Ann", "", true}})).Bytes()));
  ASSERT_NE(vr_MyFactionMember, nullptr);
  TMarn_MyFactionMember& window = *vr_MyFactionMember;
  ASSERT_EQ(window.FMode, 1);
  w.menus.ProcessQueues();
  PressAt(w, window, TPoint{window.Left + 200, window.Top + 195});  // the first duty row
  ASSERT_NE(vr_MarnTextInputForm, nullptr);
  ASSERT_EQ(w.menus.FModalForm, vr_MarnTextInputForm);
  // A valid name is left in the prompt, so that its OK would have something to deliver.
  vr_MarnTextInputForm->EditBox->SetText("Ann");

  w.UseSceneRows(std::vector<std::string>(40, std::string(40, '.')));
  ASSERT_TRUE(w.Send(8, vdtest::MapChangePayload(1600, 100, 100, 4)));
  w.menus.ProcessQueues();
  EXPECT_EQ(w.menus.FModalForm, nullptr) << "the new map takes clicks";
  // This reference and the one to the window end with the next queue run; after that only the
  // globals may be used.
  Tvr_GrBasic& close = *window.FCloseButton;
  PressAt(w, close, TPoint{close.ScreenRect().Left + 2, close.ScreenRect().Top + 2});
  w.menus.ProcessQueues();
  ASSERT_EQ(vr_MyFactionMember, nullptr) << "the status window is closed and freed";
  // Empties what closing and the map change produced, so the last check sees only what an answered
  // prompt would send.
  w.Sent();
  w.Notices();

  EXPECT_EQ(vr_MarnTextInputForm, nullptr) << "the prompt went with the old map";
  // Were it left on screen, its OK would answer the freed window.
  if (TMarn_TextInputForm* prompt = vr_MarnTextInputForm) {
    Tvr_GrBasic& ok = *prompt->OkButton;
    PressAt(w, ok, TPoint{ok.ScreenRect().Left + 2, ok.ScreenRect().Top + 2});
    w.menus.ProcessQueues();
  }
  EXPECT_TRUE(w.Sent().empty());
}

// -- Features ------------------------------------------------------------------------------------

TEST_F(SectWindows, FeaturePointsMoveUpFromTheBase) {
  TMarn_MyFactionFeature window;
  w.menus.RegisterForm(&window);
  // Kind 9 starts with 20, -50 and -30 in the first three features and has 10 points to give.
  ASSERT_TRUE(window.LoadFeatures(9, {}));
  EXPECT_EQ(window.FValues[0], 20);
  // Features count from 1, values from 0: ten raises of feature 2 take FValues[1] from -50 to -40
  // and use up the points.
  for (int i = 0; i < 10; ++i) window.RaiseFeature(2);
  EXPECT_EQ(window.FValues[1], -40);
  EXPECT_EQ(window.FPointsLeft, 0);
  for (auto* b : window.FRaiseButtons) EXPECT_FALSE(b->Visible);
  // Without points a raise does nothing, so the value stays at its base of -30.
  window.RaiseFeature(3);
  EXPECT_EQ(window.FValues[2], -30);
  // Lowering gives the points back: at the base the colour returns to unchanged, this feature's
  // lower button goes and the raise buttons return.
  for (int i = 0; i < 10; ++i) window.LowerFeature(2);
  EXPECT_EQ(window.FValueColours[1], TMarn_MyFactionFeature::kUnchanged);
  EXPECT_FALSE(window.FLowerButtons[1]->Visible);
  EXPECT_TRUE(window.FRaiseButtons[0]->Visible);
  window.LowerFeature(2);
  EXPECT_EQ(window.FValues[1], -50) << "never below the base";
  // The seventh feature is the staff, as the teaching window labels it.
  EXPECT_EQ(TMarn_MyFactionFeature::FeatureName(7), GBK("棍"));
  // The window is a local and must leave the manager before the test ends.
  w.menus.UnregisterForm(&window);

  JoinSect(kOwn);
  std::array<int16_t, 10> values{};
  values[9] = -7;
  ASSERT_TRUE(w.Send(191, P().Byte(20).Raw(vdtest::SectFeaturePayload(3, values)).Bytes()));
  ASSERT_NE(vr_MyFactionFeature, nullptr);
  vr_MyFactionFeature->RaiseFeature(10);
  vr_MyFactionFeature->OkClick();
  values[9] = -6;
  // The answer has the layout of the server's message: the points left, now 2 instead of 3, and
  // all ten values with the last raised from -7 to -6.
  EXPECT_EQ(w.Sent(), std::vector<std::string>{SectReq(20, vdtest::SectFeaturePayload(2, values))});
  EXPECT_EQ(vr_MyFactionFeature, nullptr);

  // A founding kind without a start row opens nothing.
  w.menus.ProcessQueues();
  ASSERT_TRUE(w.Send(191, P().Byte(1).Int(kOwn).Word(130).Byte(13).Raw("New").Bytes()));
  w.menus.ProcessQueues();
  EXPECT_EQ(vr_MyFactionFeature, nullptr);
  EXPECT_EQ(w.WindowsOf<TMarn_MyFactionFeature>(), 0);
}

// -- Notes -------------------------------------------------------------------------------------------

TEST_F(SectWindows, NotesOfTheHeadGoBackChangedOnClose) {
  JoinSect(kOwn);
  // Two different letters, so that text lost or shifted while reading would show.
  const std::string hundred = std::string(60, 'x') + std::string(40, 'y');
  ASSERT_TRUE(w.Send(191, P().Byte(27).Raw(vdtest::SectNotesPayload({{"0123456789ABCDEF", hundred}})).Bytes()));
  TMarn_MyFactionRecord& notes = *vr_MyFactionRecord;
  EXPECT_EQ(notes.FTitles[0], "0123456789ABCDEF");
  EXPECT_EQ(notes.FTexts[0], hundred);
  EXPECT_EQ(notes.FTitles[14], TMarn_MyFactionRecord::Placeholder());
  // The 100 bytes are shown as three lines of 31, at indices 1 to 3, and a last one of 7 at index
  // 4.
  EXPECT_EQ(notes.FShownLines[1].size(), 31u);
  EXPECT_EQ(notes.FShownLines[4].size(), 7u);
  notes.SelectNote(2);
  // An accepted title leads straight on to the note editor.
  notes.TitleResult(true, "Day");
  ASSERT_NE(notes.FNoteEditor, nullptr);
  notes.FNoteEditor->FMemo->Lines = {"went ", " well"};
  notes.FNoteEditor->OkClick();
  // The lines are trimmed and joined without anything between them, so the spaces around the break
  // disappear.
  EXPECT_EQ(notes.FTexts[2], "wentwell");
  notes.SelectNote(0);
  // False declines the deletion, so note 0 stays unchanged and must not appear in the request.
  notes.DeleteResult(false);
  notes.Close();
  const std::string record = "Day" + std::string(13, ' ') + "wentwell";
  // Close sends only changed notes: the number counted from 1 (3 for index 2), the length, the
  // title filled up with spaces to 16 bytes, then the text. The length byte here is 16 + 8 = 24.
  EXPECT_EQ(w.Sent(), std::vector<std::string>{SectReq(25, std::string{3, static_cast<char>(record.size())} + record)});
}

// The note editor splits a note into lines of at most 29 bytes of whole
// characters; the last line is the memo's current one.
TEST_F(SectWindows, TheNoteEditorSplitsANoteIntoLinesBelow30Bytes) {
  JoinSect(kOwn);
  ASSERT_TRUE(w.Send(191, P().Byte(27).Raw(vdtest::SectNotesPayload({{"Day", "x"}})).Bytes()));
  TMarn_MyFactionRecord& notes = *vr_MyFactionRecord;
  notes.TitleResult(true, "Day");
  ASSERT_NE(notes.FNoteEditor, nullptr);
  TMarn_Memo& memo = *notes.FNoteEditor->FMemo;
  const std::string x29(29, 'x'), wide = GBK("中");
  struct Row {
    std::string text;
    std::vector<std::string> lines;
  };
  // In the third row the two-byte character would end at byte 30, so it moves whole to the next
  // line and leaves 28 in the first. The 100 letters make three lines of 29 and one of 13.
  const Row rows[] = {
      {x29, {x29}},
      {x29 + "y", {x29, "y"}},
      {std::string(28, 'x') + wide + "z", {std::string(28, 'x'), wide + "z"}},
      {std::string(100, 'x'), {x29, x29, x29, std::string(13, 'x')}},
  };
  for (const Row& r : rows) {
    // The same editor serves all rows, so SetText must replace the earlier lines and not add to
    // them.
    notes.FNoteEditor->SetText(r.text);
    EXPECT_EQ(memo.Lines, r.lines) << r.text.size();
    EXPECT_EQ(memo.LineIndex, static_cast<int32_t>(r.lines.size()) - 1) << r.text.size();
  }
}

TEST_F(SectWindows, AMembersNotesWindowSendsNothing) {
  // Ann is the head, so the own character only reads the notes.
  JoinSect(501);
  ASSERT_TRUE(w.Send(191, P().Byte(27).Raw(vdtest::SectNotesPayload({})).Bytes()));
  TMarn_MyFactionRecord& notes = *vr_MyFactionRecord;
  EXPECT_FALSE(notes.FIsHead);
  // Changed directly to show that Close holds back even a differing title when the reader is not
  // the head.
  notes.FTitles[1] = "Mine";
  notes.Close();
  EXPECT_TRUE(w.Sent().empty());
}

}  // namespace sect_windows_test

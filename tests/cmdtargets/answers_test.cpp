// The command panel's answers to its questions and prompts: one row per
// answer with the bytes it sends or the refusal it shows, the shared tests,
// and the look-up history file of the auction query.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/data_root.h"
#include "base/look_up_items.h"
#include "data/item_table.h"
#include "features/activities/events/marn_let_char_fire.h"
#include "features/activities/skills/main_wugon.h"
#include "features/activities/skills/study_wugon.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/random.h"
#include "support/bag_item_use.h"
#include "support/cart_riding.h"
#include "support/cmd_target_world.h"
#include "support/data_writers.h"
#include "support/own_value_messages.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "ui/marn_text_input_form.h"
#include "windows/control/bird_button.h"

using vdtest::CmdTargetWorld;
using vdtest::P;

namespace {

constexpr uint16_t kHuntItem = 48036;  // asks whom to hunt

// Built byte by byte, so a zero byte in the middle stays in the string. B({0x94, 17, 0, 0}) is
// four bytes long, where a plain C string would end after the second.
std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

// The frame many answers share: code byte, sub-code byte, then the id as four bytes, six in all.
// Rows whose message has more fields append them to the result, as the divorce request does with
// B({2}).
std::string SubId4(uint8_t Code, uint8_t Sub, int32_t Id) {
  return P().Byte(Code).Byte(Sub).DWord(static_cast<uint32_t>(Id)).Build();
}

// One answer and its whole expected effect. Both lists are compared complete and in order, so an
// empty list is a claim of its own: nothing may be sent, or nothing shown.
struct AnswerRow {
  const char* name;
  // Gets the row's own world and that world's panel. It may set up state, answer several times and
  // hold further checks. An ASSERT in it leaves only the lambda, and the runner still compares
  // bytes and notices afterwards.
  std::function<void(CmdTargetWorld&, Tvr_CommandForm&)> run;
  std::vector<std::string> want;
  std::vector<std::string> notices;
};

// Builds a new world for each row, so the men, role fields and messages of one row don't reach the
// next. The own organisation is named before the row runs, because the "with oneself" rows are
// refused by comparing the typed name with it. Checks inside a row fall under the same trace and
// so report the row's name.
void RunAnswerRows(const std::vector<AnswerRow>& rows) {
  for (const AnswerRow& row : rows) {
    SCOPED_TRACE(row.name);
    CmdTargetWorld w;
    w.SetOwnOrg(12, GBK("青龙会"));
    row.run(w, *w.panel);
    EXPECT_EQ(w.Sent(), row.want);
    EXPECT_EQ(w.Notices(), row.notices);
  }
}

// Makes a record with just the fields these look-ups need. TradeClass 0 can be queried in the
// auction, while the "Bound" record with 9 is refused. Kind decides the weapon class. BattleClass
// is the same in each record, so code that read it by mistake would give Swords of different Kind
// one class.
Item3Record NamedItem(uint16_t Id, const std::string& Name, uint8_t TradeClass = 0, uint8_t WeaponKind = 0) {
  Item3Record r;
  r.ItemId = Id;
  r.Name.assign(Name);
  r.TradeClass = TradeClass;
  r.Kind = WeaponKind;
  r.BattleClass = 1;  // the reach in battle, not the class
  return r;
}

}  // namespace

TEST(CmdTargetAnswers, TeamChallengeAndOrganisationAnswers) {
  RunAnswerRows({
      {"team name", [](auto&, auto& p) { p.TeamNameEntered(true, GBK("小队")); }, {B({0x26}) + GBK("小队")}, {}},
      {"team name, empty or cancelled",
       [](auto&, auto& p) {
         // Both calls share one row because both must be silent: an empty name on OK and a good
         // name on cancel send nothing and show nothing.
         p.TeamNameEntered(true, "");
         p.TeamNameEntered(false, "x");
       },
       {},
       {}},
      {"team name on a ferry",
       [](auto&, auto& p) {
         // The name itself is valid, so the ferry is the only reason left for sending nothing. No
         // notice explains the refusal.
         vdtest::BoardPublicVehicle(501);
         p.TeamNameEntered(true, "x");
       },
       {},
       {}},
      {"team invite refused", [](auto&, auto& p) { p.AnswerTeamInvite(false, 6000); }, {SubId4(0x2D, 0, 6000)}, {}},
      {"team invite on horseback",
       [](auto& w, auto& p) {
         // The player accepts, yet the message carries sub-code 0, the same bytes as in the
         // refusal row. The invitation is thus answered rather than left open, and the notice
         // tells the player why.
         w.ownMan.FRiding = 1;
         p.AnswerTeamInvite(true, 6000);
       },
       {SubId4(0x2D, 0, 6000)},
       {GBK("骑马不可组队")}},
      {"team invite from a cart passenger",
       [](auto& w, auto& p) {
         // The flag sits on the man with the invitation's id, not on the own man. Unlike the
         // horseback case, nothing goes out at all, not even a refusal.
         w.AddMan(6000, 360, 240, "a").FPublicCart = 2;
         p.AnswerTeamInvite(true, 6000);
       },
       {},
       {}},
      {"team invite accepted ends the martial-art study",
       [](auto& w, auto& p) {
         // Sets up the three things a study leaves behind: the global form pointer, the modal
         // entry in the menus and a pending effect of kind 37. Accepting must clear all three. A
         // modal entry left in place would still name a form that is gone.
         vr_StudyWugon = new TMarn_StudyWugon();
         w.ui.menus().RegisterForm(vr_StudyWugon);
         w.ui.menus().SetModal(true, vr_StudyWugon);
         w.scene.AddPendingEffect({}).Kind = 37;
         p.AnswerTeamInvite(true, 6000);
         EXPECT_EQ(vr_StudyWugon, nullptr);
         EXPECT_EQ(w.ui.menus().FModalForm, nullptr);
         EXPECT_EQ(w.scene.FEffectCount, 0);
       },
       {SubId4(0x2D, 1, 6000)},
       {}},
      {"challenge answered",
       [](auto&, auto& p) {
         // Here a refusal is sub-code 2, while the team invitation uses 0 for it. The two answers
         // can't share one encoding.
         p.AnswerChallenge(true, 6000);
         p.AnswerChallenge(false, 6001);
       },
       {SubId4(0x31, 1, 6000), SubId4(0x31, 2, 6001)},
       {}},
      {"dismiss the leader",
       [](auto&, auto& p) {
         // The declined answer goes first. One message in the expected list then shows that only
         // the confirmed one sends.
         p.ConfirmDismissLeader(false, 0);
         p.ConfirmDismissLeader(true, 0);
       },
       {B({0x52, 1})},
       {}},
      {"mail to all",
       [](auto& w, auto& p) {
         p.ConfirmMailAll(true, 0);
         if (w.controlBar.FBird) {
           EXPECT_EQ(w.controlBar.FBird->FMailWindow, 3);
         }
       },
       {B({0x54})},
       {}},
      {"war on a name with blanks: compared trimmed, sent as typed",
       [](auto&, auto& p) {
         // The trimmed name serves only for the comparison with the own name and the blank test.
         // The bytes sent keep the blank at each end. In the next row the same trimming turns "
         // 青龙会  " into the own name and stops the request.
         p.DeclareWarEntered(true, GBK(" 黑风寨 "));
         EXPECT_EQ(p.FOrgRequestFlag, 1);
       },
       {B({0x88, 1}) + GBK(" 黑风寨 ")},
       {}},
      {"war on oneself",
       [](auto&, auto& p) { p.DeclareWarEntered(true, GBK(" 青龙会  ")); },
       {},
       {GBK("不能跟自己宣战")}},
      {"aid from oneself", [](auto&, auto& p) { p.AskAidEntered(true, GBK("青龙会")); }, {}, {GBK("不能跟自己求援")}},
      {"peace with oneself",
       [](auto&, auto& p) { p.ProposePeaceEntered(true, GBK("青龙会")); },
       {},
       {GBK("不能跟自己谈和")}},
      {"aid and peace",
       [](auto&, auto& p) {
         // The second byte tells the requests of code 0x88 apart: 1 war, 2 aid, 3 peace, 4
         // alliance, 5 end of an alliance. The typed name follows without a length or an end mark.
         p.AskAidEntered(true, "A");
         p.ProposePeaceEntered(true, "B");
       },
       {B({0x88, 2, 'A'}), B({0x88, 3, 'B'})},
       {}},
      {"blank organisation name",
       [](auto&, auto& p) { p.DeclareWarEntered(true, "   "); },
       {},
       {GBK("组织名字不能空白")}},
      {"alliance", [](auto&, auto& p) { p.ProposeAllianceEntered(true, " B"); }, {B({0x88, 4, ' ', 'B'})}, {}},
      {"alliance with oneself",
       [](auto&, auto& p) { p.ProposeAllianceEntered(true, GBK("青龙会")); },
       {},
       {GBK("不能跟自己挡幅")}},
      {"alliance without a name",
       [](auto&, auto& p) { p.ProposeAllianceEntered(true, ""); },
       {},
       {GBK("组织名字不能空白")}},
      {"end an alliance", [](auto&, auto& p) { p.EndAllianceEntered(true, " B "); }, {B({0x88, 5, ' ', 'B', ' '})}, {}},
      {"end an alliance with oneself: silent",
       [](auto&, auto& p) { p.EndAllianceEntered(true, GBK(" 青龙会")); },
       {},
       {}},
      {"organisation questions",
       [](auto&, auto& p) {
         // The answer carries the name stored in the panel, so it has to be set before answering.
         // The bytes are the code, the question's number, 1 for yes or 2 for no, then the name.
         // Question 4 declined gives 0x89, 4, 2, 'X', and the numbers 5 and 0 send nothing.
         p.FOrgName = "X";
         p.AnswerOrgRelation(true, 1);
         p.AnswerOrgRelation(false, 4);
         p.AnswerOrgRelation(true, 5);
         p.AnswerOrgRelation(true, 0);
       },
       {B({0x89, 1, 1, 'X'}), B({0x89, 4, 2, 'X'})},
       {}},
  });
}

TEST(CmdTargetAnswers, AccountMarriageEventAndItemAnswers) {
  RunAnswerRows({
      {"nickname", [](auto&, auto& p) { p.NicknameEntered(true, GBK("大侠")); }, {B({0x13}) + GBK("大侠")}, {}},
      {"nickname with a blank", [](auto&, auto& p) { p.NicknameEntered(true, "a b"); }, {}, {GBK("不正确的新外号")}},
      {"rename",
       [](auto&, auto& p) { p.RenameEntered(true, "abc"); },
       {B({0x31, 0x3B}) + P().Word(37750).Build() + "abc"},
       {}},
      {"rename empty", [](auto&, auto& p) { p.RenameEntered(true, ""); }, {}, {GBK("不正确的新名称")}},
      {"authorise a player",
       [](auto& w, auto& p) {
         // The prompt takes a name but the message carries an id, so the name has to be found
         // among the players present. The own name gives id 0, and an unknown name gives a notice
         // and no message.
         w.AddPlayer(6000, GBK("朋友"));
         p.AuthoriseRemainsEntered(true, GBK("朋友"));
       },
       {P().Byte(0x25).DWord(6000).Build()},
       {}},
      {"authorise oneself sends 0",
       [](auto&, auto& p) { p.AuthoriseRemainsEntered(true, GBK("自己")); },
       {P().Byte(0x25).DWord(0).Build()},
       {}},
      {"authorise nobody", [](auto&, auto& p) { p.AuthoriseRemainsEntered(true, "  "); }, {}, {GBK("姓名不能空白")}},
      {"authorise someone off line",
       [](auto&, auto& p) { p.AuthoriseRemainsEntered(true, "zz"); },
       {},
       {GBK("此人目前不在线上")}},
      {"divorce",
       [](auto& w, auto& p) {
         w.AddPlayer(6000, GBK("配偶"));
         // The stored name ends in two blanks, while the player's name has none. The look-up must
         // ignore them to find id 6000. Otherwise the row would end in the off-line notice.
         w.role.FSpouseName = GBK("配偶") + "  ";
         p.DivorceAnswer(true, 0);
       },
       {SubId4(0x8A, 11, 6000)},
       {}},
      {"divorce, spouse off line",
       [](auto& w, auto& p) {
         w.role.FSpouseName = GBK("配偶");
         p.DivorceAnswer(true, 0);
       },
       {},
       {GBK("此人目前不在线上")}},
      {"paid divorce", [](auto&, auto& p) { p.PaidDivorceAnswer(true, 0); }, {B({0x8A, 18})}, {}},
      {"divorce request answered",
       [](auto&, auto& p) { p.AnswerDivorceRequest(false, 6000); },
       {SubId4(0x8A, 12, 6000) + B({2})},
       {}},
      {"paired practice",
       [](auto&, auto& p) { p.AnswerPairPracticeInvite(true, 6000); },
       {SubId4(0x94, 2, 6000) + B({1})},
       {}},
      {"blast boat, record, fusion",
       [](auto&, auto& p) {
         // Three accepted answers, then the same three declined. The three expected messages, in
         // this order, show that declining is silent for each of them.
         p.BuyBlastBoatAnswer(true, 0);
         p.RecordAnswer(true, 0);
         p.CancelFusionAnswer(true, 0);
         p.BuyBlastBoatAnswer(false, 0);
         p.RecordAnswer(false, 0);
         p.CancelFusionAnswer(false, 0);
       },
       {B({0x9E, 72}), B({0x98, 5}), B({0x90, 4})},
       {}},
      {"die for love on map 4345",
       [](auto& w, auto& p) {
         Tvr_NPC& first = w.AddMapNpc(30001, 1, 0);
         // Event 17 of the pack, as the test events are made.
         w.pack->EventTable.Count = 18;
         // A count of 18 makes 17 the last valid index in both tables. Event 17 points to effect
         // 17, so both entries must be filled before the answer can run anything.
         w.pack->EffectTable.Count = 18;
         w.pack->EventTable.Items[17].Clear();
         w.pack->EventTable.Items[17].Effects = {17};
         w.pack->EffectTable.Items[17].Clear();
         w.pack->EffectTable.Items[17].Kind = CmdTargetWorld::kTestEventKind;
         w.pack->EffectTable.Items[17].Index = 17;
         w.pack->EffectTable.Items[17].Number = 17;
         // Asked on another map first: the confirmed answer must do nothing there. After the move
         // to map 4345 the same call runs event 17 once, with the NPC added above as its NPC.
         p.DieForLoveAnswer(true, 0);
         EXPECT_TRUE(w.RanEvents().empty()) << "another map";
         w.ownMan.NowMap = 4345;
         p.DieForLoveAnswer(true, 0);
         const auto ran = w.RanEvents();
         // Stops here when the list is empty, since the next lines read its first element.
         ASSERT_EQ(ran.size(), 1u);
         EXPECT_EQ(ran[0].first, 17);
         EXPECT_EQ(ran[0].second.Npc(), &first);
       },
       {},
       {}},
      {"doll cart",
       [](auto&, auto& p) {
         // The question itself passes no item data, so the answer reads these three fields of the
         // panel. They follow the two code bytes as word, word and byte.
         p.FItemId = 58100;
         p.FItemValue = 3;
         p.FItemByte = 9;
         p.DollCartAnswer(true, 0);
       },
       {B({0x9E, 82}) + P().Word(58100).Word(3).Byte(9).Build()},
       {}},
      {"hunt a player with the hunt item used from the bag",
       [](auto& w, auto& p) {
         w.AddPlayer(6000, "Prey");
         // The bag use needs a record of kind 18 for this item. It opens the name prompt and
         // leaves the id, 7 and 2 with the panel, and these come back as the last five bytes of
         // the request. The two failed names before the confirmation must not lose them. The wrong
         // case gives a notice, the own name gives nothing.
         vdtest::ScopedItemRecords items({vdtest::MakeKindItem(kHuntItem, 18)});
         vdtest::UseItemFromBag(kHuntItem, 7, 2);  // asks for the name
         EXPECT_EQ(w.prompt.FPrompt, GBK("输入要追杀的玩家名字"));
         p.HuntTargetEntered(true, "prey");  // the name must match exactly
         p.HuntTargetEntered(true, GBK("自己"));
         w.prompt.Confirm("Prey");
       },
       {SubId4(0x9E, 87, 6000) + P().Word(kHuntItem).Word(7).Byte(2).Build()},
       {std::string("prey") + GBK("不在线上...")}},
      {"castration runs command 3011",
       [](auto&, auto& p) {
         p.CastrationAnswer(false, 0);
         p.CastrationAnswer(true, 0);
         EXPECT_EQ(p.FLastAction, 3011);
       },
       {},
       {}},
  });
}

TEST(CmdTargetAnswers, SectPromptsAndTheirEditLengths) {
  RunAnswerRows({
      {"title a disciple",
       [](auto& w, auto& p) {
         // Own school and disciple must agree: the name is accepted only for a player of school 3
         // here. The id found for the name is kept until the second prompt supplies the title.
         w.SetOwnSchool(3);
         w.AddPlayer(6000, "Dis").FSchoolId = 3;
         p.SectTitleNameEntered(true, "Dis");
         EXPECT_EQ(w.prompt.FPrompt, GBK("请输入要给门派弟子的封号"));
         EXPECT_EQ(w.prompt.Edit->MaxLength, 8);
         w.prompt.Confirm("T1");
         // The prompt's edit is shared with other questions, so the limit of 8 for the title has
         // to go back to 16 once it is confirmed. Otherwise later prompts would accept only short
         // text.
         EXPECT_EQ(w.prompt.Edit->MaxLength, 16);
       },
       {SubId4(0xA1, 13, 6000) + "T1"},
       {}},
      {"title a disciple while a paired-practice invitation comes in",
       [](auto& w, auto& p) {
         w.SetOwnSchool(3);
         w.AddPlayer(6000, "Dis").FSchoolId = 3;
         w.AddPlayer(7000, "Pal");
         p.SectTitleNameEntered(true, "Dis");
         // The invitation brings another id, 7000, between the name and the title. The title must
         // still go to 6000, so the two questions can't keep their target in the same place.
         w.stage.DispatchMessage(181, vdtest::PayloadBuilder().Byte(1).Int(7000));
         w.prompt.Confirm("T1");
       },
       {SubId4(0xA1, 13, 6000) + "T1"},
       {}},
      {"title someone of another school",
       [](auto& w, auto& p) {
         // Two different refusals, in order: a player who is present but in school 4, then a name
         // that isn't found.
         w.SetOwnSchool(3);
         w.AddPlayer(6000, "Dis").FSchoolId = 4;
         p.SectTitleNameEntered(true, "Dis");
         p.SectTitleNameEntered(true, "Nobody");
       },
       {},
       {GBK("此人非本门派"), GBK("此人不在线上")}},
      {"warn",
       [](auto& w, auto& p) {
         w.SetOwnSchool(3);
         w.AddPlayer(6000, "Dis").FSchoolId = 3;
         w.AddPlayer(6001, "Master").FSchoolId = 3;
         vdtest::ReceiveAttribute(66, 6001);  // the master
         // A warning is sent by name and not by id, which is why "Gone" can be warned although
         // nobody of that name is present. The own name and the master's name are stopped before
         // sending, each with its own notice.
         p.SectWarnEntered(true, "Dis");
         p.SectWarnEntered(true, "Gone");  // off line: the server keeps it
         p.SectWarnEntered(true, GBK("自己"));
         p.SectWarnEntered(true, "Master");
       },
       {B({0xA1, 26, 'D', 'i', 's'}), B({0xA1, 26, 'G', 'o', 'n', 'e'})},
       {GBK("掌门不能警告自己"), GBK("不能警告自己的师父")}},
      {"unwarn cut to 16 bytes on a character boundary",
       [](auto&, auto& p) { p.SectUnwarnEntered(true, std::string(15, 'a') + GBK("中")); },
       {B({0xA1, 30}) + std::string(15, 'a')},
       {}},
      {"successor",
       [](auto& w, auto& p) {
         w.SetOwnSchool(3);
         w.AddPlayer(6000, "Heir").FSchoolId = 3;
         // Entering the name only opens the question, which repeats the name. The message with the
         // id goes out on the OK click.
         p.SectSuccessorEntered(true, "Heir");
         EXPECT_EQ(w.confirm.Prompt, GBK("确定要把掌门的位置让给") + "Heir" + GBK("(会扣名声喔)"));
         w.confirm.OkClick();
       },
       {SubId4(0xA1, 6, 6000)},
       {}},
      {"apprentices notified",
       [](auto& w, auto& p) {
         w.timed.ConfirmTimed(0, "x", nullptr, 60);
         // The wait ends with the answer false, and the message is sent all the same.
         p.FoundingWaitDone(false, 0);
         // Hidden at the next queue pass.
         w.ui.menus().ProcessQueues();
         EXPECT_EQ(w.timed.Visible, 0);
       },
       {B({0xA1, 33})},
       {}},
  });
}

// Accepting sets the weapon class for the chosen source, then sends a short message and the battle
// request, in that order. Declining closes the builder and sends a different short message.
TEST(CmdTargetAnswers, SelfChallengeFightsOneselfOrClosesTheBuilder) {
  CmdTargetWorld w;
  w.sender.SetSerial(3000);
  // The battle request contains a random number. The test draws it first and then seeds again with
  // 5, so the panel draws the same one. An extra draw in the panel before this one would change
  // the expected bytes.
  vd::Rng().Seed(5);
  const auto random = static_cast<uint32_t>(vd::Rng().Next(65536));
  vd::Rng().Seed(5);
  w.panel->SelfChallengeAnswer(true, 3);
  EXPECT_EQ(w.panel->FWugonSet, 15);
  // The battle-pending flag is the one every sender of request 48 sets; the
  // scene effects' 20,000 ms wait stays clear, so a map event's battle is
  // not held back by it.
  EXPECT_EQ(w.scene.FBattleSent, 1);
  EXPECT_EQ(w.scene.FBattleAsked, 0);
  const std::string battle = P().Byte(48)
                                 .DWord(0)
                                 .Byte(1)
                                 .Byte(1)
                                 .Byte(0)
                                 .Byte(9)
                                 .Byte(1)
                                 .Byte(3)
                                 .DWord(11002)
                                 .DWord(random)
                                 .Word(0)
                                 .Word(0)
                                 .Serial()
                                 .Check()
                                 .Build(w.sender.GetSerial());
  EXPECT_EQ(w.Sent(), (std::vector<std::string>{B({0x96, 13, 3}), battle}));

  for (const auto& [source, weapon] :
       std::vector<std::pair<int, int>>{{0, 11}, {1, 14}, {2, 12}, {4, 13}, {11, 18}, {5, 0}}) {
    // The numbers follow no formula: source 0 gives 11, 1 gives 14 and 2 gives 12. Source 5 gives
    // 0.
    w.panel->SelfChallengeAnswer(true, source);
    EXPECT_EQ(w.panel->FWugonSet, weapon) << source;
  }
  // Reading the sent messages also empties the list. This drops what the loop above sent, so that
  // the last check sees only the closing message.
  w.Sent();
  OpenMainWugon(2, 1);
  w.panel->SelfChallengeAnswer(false, 0);
  EXPECT_EQ(vr_MainWugon, nullptr);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{B({0x96, 10})});
}

TEST(CmdTargetAnswers, SharedTests) {
  EXPECT_FALSE(Tvr_CommandForm::HasNoBlanks(""));
  EXPECT_TRUE(Tvr_CommandForm::HasNoBlanks("abc"));
  EXPECT_FALSE(Tvr_CommandForm::HasNoBlanks("a c"));
  // A control byte counts as a blank just like a space, and the empty text above fails as well.
  EXPECT_FALSE(Tvr_CommandForm::HasNoBlanks(std::string("a\x1F", 2)));
  // The second byte of a double-byte character is never tested (0x20 here).
  EXPECT_TRUE(Tvr_CommandForm::HasNoBlanks(std::string("\x81\x20z", 3)));
  // After skipping both bytes of the character, the scan must go on at the next one and find the
  // blank there.
  EXPECT_FALSE(Tvr_CommandForm::HasNoBlanks(GBK("中") + " "));

  vdtest::ScopedItemRecords items({NamedItem(11001, "Sword", 0, 3), NamedItem(11002, "Sword", 0, 1),
                                   NamedItem(40386, "Card"), NamedItem(12000, "Stick", 0, 6)});
  // The result is a position in the table, not an item id, and -1 means no match. Two records
  // share the name, and the earlier one wins.
  EXPECT_EQ(Tvr_CommandForm::FindItemByName("Sword"), 1) << "the first in table order";
  EXPECT_EQ(Tvr_CommandForm::FindItemByName("sword"), -1) << "exactly";
  // Kind 3 gives class 13 and Kind 1 gives class 11. Kind 6 gives 0, as does an id without a
  // record.
  EXPECT_EQ(Tvr_CommandForm::WeaponClassOfItem(11001), 13);
  EXPECT_EQ(Tvr_CommandForm::WeaponClassOfItem(11002), 11);
  EXPECT_EQ(Tvr_CommandForm::WeaponClassOfItem(12000), 0);
  EXPECT_EQ(Tvr_CommandForm::WeaponClassOfItem(99), 0);
  EXPECT_TRUE(Tvr_CommandForm::IsJailMap(1802));
  EXPECT_FALSE(Tvr_CommandForm::IsJailMap(1801));

  CmdTargetWorld w;
  EXPECT_FALSE(Tvr_CommandForm::HasWeddingInvitation());
  w.role.AddBagItem(40386, 0, 1, 0);
  EXPECT_TRUE(Tvr_CommandForm::HasWeddingInvitation());

  Tvr_Role& r = w.role;
  // These values give 0 for set 2, with the study points exactly at 65200. Set 3 gives 1 with the
  // same values. The changes below add up, as nothing is raised again.
  r.FCombatExp = 10000000;
  r.FBasicSkills[5].Level = 80;
  r.FFame = 5000;
  r.FWorldExp = 5000;
  r.FWit = 50;
  r.FStudyPoints = 65200;
  EXPECT_EQ(Tvr_CommandForm::CheckWugonSet(2), 0);
  EXPECT_EQ(Tvr_CommandForm::CheckWugonSet(3), 1);
  r.FStudyPoints = 65199;
  // One point less gives 6. Each later change adds a second and third shortage, and the result
  // moves to 5 for wit and then 2 for the skill. The skill is therefore tested before wit, and wit
  // before study points. Set 4 still gives 0 with all three low.
  EXPECT_EQ(Tvr_CommandForm::CheckWugonSet(1), 6);
  r.FWit = 44;
  EXPECT_EQ(Tvr_CommandForm::CheckWugonSet(1), 5);
  r.FBasicSkills[5].Level = 59;
  EXPECT_EQ(Tvr_CommandForm::CheckWugonSet(1), 2);
  EXPECT_EQ(Tvr_CommandForm::CheckWugonSet(4), 0);
}

TEST(CmdTargetAnswers, FireworkPromptCancelReturnsTheItemAndEmptyOkDoesNothing) {
  CmdTargetWorld w;
  // This list is global and outlives the world, so it is emptied here and again at the end to keep
  // tests independent.
  TextFireworks.Clear();
  // The prompt remembers the slot the item came from only through the cursor. On cancel the item
  // is put back into slot 3.
  w.ui.cursor().BeltSlot = 3;
  w.panel->FireworkTextEntered(false, "ignored");
  EXPECT_EQ(w.role.FBelt[3].ItemId, 37012);
  EXPECT_EQ(w.role.FBelt[3].Value, 0);
  EXPECT_EQ(w.role.FBelt[3].Durability, 200);
  EXPECT_EQ(w.role.FBelt[3].KindFlag, 1);
  EXPECT_TRUE(w.Sent().empty());

  // Empties the slot again. Otherwise the item returned by the cancel would hide whether an empty
  // OK returns one too.
  w.role.FBelt[3] = BeltSlot{};
  w.panel->FireworkTextEntered(true, "");
  EXPECT_EQ(w.role.FBelt[3].ItemId, 0) << "the item does not come back";
  EXPECT_TRUE(w.Sent().empty());

  w.panel->FireworkTextEntered(true, "Hi");
  EXPECT_EQ(w.panel->FFireworkText, "Hi");
  const std::vector<std::string> sent = w.Sent();
  ASSERT_EQ(sent.size(), 1u);
  // Compares only the fixed head: two bytes, two words and one byte make 7. The id, value 0 and
  // 200 match the item that a cancel puts back.
  EXPECT_EQ(sent[0].substr(0, 7), P().Byte(142).Byte(2).Word(37012).Word(0).Byte(200).Build());
  TextFireworks.Clear();
}

TEST(CmdTargetAnswers, WishKeepsThirtyTwoBytesAndArmsTheWishCursor) {
  CmdTargetWorld w;
  // Starts from 40 so that the return to 16 can be seen. It happens on cancel too.
  w.prompt.Edit->SetMaxLength(40);
  w.panel->WishEntered(false, "x");
  EXPECT_EQ(w.prompt.Edit->MaxLength, 16);
  // Blank wishes do nothing: plain blanks and the ideographic space, in
  // either of its two byte pairs.
  for (const std::string& blank : {GBK("　") + " ", std::string("\xA1\x40 \xA1\xA1"), std::string(" \t")}) {
    w.panel->WishEntered(true, blank);
    EXPECT_EQ(w.ui.cursor().Kind, 0) << "a blank wish does nothing";
    EXPECT_TRUE(w.panel->FFireworkText.empty());
  }
  w.ui.cursor().BeltSlot = 1;
  w.role.FBelt[1].ItemId = 37100;
  // 31 letters and a two-byte character make 33 bytes. A cut at 32 would keep half the character,
  // so the whole character goes and 31 bytes remain.
  w.panel->WishEntered(true, std::string(31, 'w') + GBK("中"));
  EXPECT_EQ(w.panel->FFireworkText, std::string(31, 'w'));
  // The wish uses up the item in the cursor's belt slot at once, before a target is picked. The
  // cursor is left waiting for that pick.
  EXPECT_EQ(w.role.FBelt[1].ItemId, 0);
  EXPECT_EQ(w.ui.cursor().Kind, 58);
  EXPECT_EQ(w.ui.cursor().PickPending, 1);
}

TEST(CmdTargetAnswers, DecliningTheFreePkConsentEndsTheProgram) {
  CmdTargetWorld w;
  w.panel->FreePkConsentAnswer(true, 0);
  EXPECT_FALSE(w.stage.Quitting());
  w.panel->FreePkConsentAnswer(false, 0);
  EXPECT_TRUE(w.stage.Quitting());

  // A second world, because the first one is already quitting and could no longer show what this
  // call does.
  CmdTargetWorld deleted;
  deleted.panel->DeleteRoleDone();
  EXPECT_TRUE(deleted.stage.Quitting()) << "the deleted character's game ends";
}

// -- The auction query and its look-up history -------------------------------------------

TEST(CmdTargetAnswers, AuctionQueryRowsAndTheHistoryWithoutDuplicates) {
  CmdTargetWorld w;
  vdtest::ScopedItemRecords items({NamedItem(21001, "Jade"), NamedItem(21002, "Pearl"), NamedItem(21003, "Bound", 9)});
  // Typing 0 with blanks around it is a valid query and sends item number 0 as a word. The four
  // calls after it send nothing: an unknown name and an untradable item show a notice, empty and
  // cancelled input are silent.
  w.panel->AuctionQueryEntered(true, " 0 ");
  w.panel->AuctionQueryEntered(true, "Nothing");
  w.panel->AuctionQueryEntered(true, "Bound");
  w.panel->AuctionQueryEntered(true, "");
  w.panel->AuctionQueryEntered(false, "Jade");
  EXPECT_EQ(w.Sent(), std::vector<std::string>{B({0x94, 17, 0, 0})});
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("无此物品"), GBK("所查询的物品是不可拍卖的")}));
  // None of these inputs is a found item name, so no history file may appear, not even for the
  // query with 0.
  EXPECT_FALSE(w.data.Exists("prlfile/LookUpItem.txt"));

  // Jade makes the list "Jade", and Pearl goes on top of it. The second Jade is sent again but
  // changes nothing in the history: it isn't moved up, so Pearl stays first.
  w.panel->AuctionQueryEntered(true, "Jade");
  w.panel->AuctionQueryEntered(true, "Pearl");
  w.panel->AuctionQueryEntered(true, "Jade");
  EXPECT_EQ(w.Sent(),
            (std::vector<std::string>{B({0x94, 17}) + P().Word(21001).Build(), B({0x94, 17}) + P().Word(21002).Build(),
                                      B({0x94, 17}) + P().Word(21001).Build()}));
  EXPECT_EQ(w.panel->FAuctionItemName, "Jade");
  EXPECT_EQ(w.data.ReadFile("prlfile/LookUpItem.txt"), "Pearl\r\nJade\r\n") << "no duplicate, new names on top";
}

TEST(CmdTargetAnswers, LookUpHistoryReadsBoundedLinesAndComparesWithoutCase) {
  CmdTargetWorld w;
  const std::string zhong = GBK("中");
  // Another case of the folder's and file's names, a line over 30 bytes that
  // a character crosses at byte 30, and an item name in another case.
  w.data.WriteFile("PRLFILE/lookupitem.TXT", std::string(29, 'a') + zhong + "tail\r\nJADE\n");
  // The first line is 29 letters and a two-byte character, 31 bytes before "tail". Cutting at 30
  // would split the character, so 29 bytes are kept and the rest of the line is skipped, not read
  // as another entry. Lines may end in CR LF or in LF alone.
  EXPECT_EQ(ReadLookUpItems(), (std::vector<std::string>{std::string(29, 'a'), "JADE"}));
  w.panel->FAuctionItemName = "jade";
  // Takes the name from the panel's field, so that has to be set first.
  w.panel->RememberLookUpItem();
  EXPECT_EQ(w.data.ReadFile("PRLFILE/lookupitem.TXT"), std::string(29, 'a') + zhong + "tail\r\nJADE\n")
      << "known without regard to case: the file stays";
  w.panel->FAuctionItemName = "Pearl";
  w.panel->RememberLookUpItem();
  // A new name rewrites the whole file from the lines as read. The long line is now stored in its
  // cut form, and each line ends in CR LF.
  EXPECT_EQ(w.data.ReadFile("PRLFILE/lookupitem.TXT"), "Pearl\r\n" + std::string(29, 'a') + "\r\nJADE\r\n");
  // The history shows in the query prompt's suggestions.
  TMarn_TextInputForm prompt(4);
  // Reads the history just written, so the newest name comes first. The check for suggestions must
  // precede the access to the first one.
  prompt.FillSuggestions();
  ASSERT_TRUE(prompt.Suggestions);
  EXPECT_EQ(prompt.Suggestions->front(), "Pearl");
}

// Every request form of the account, chat, scene, item and service families:
// one row per form (operation and arguments -> the requests it queues), and
// the refusals that queue nothing and leave the serial alone.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "battle/engine/qm_fight.h"
#include "net/msg_sender.h"
#include "net/protocol_profile.h"
#include "platform/code_page.h"
#include "support/request_pattern.h"
#include "support/request_world.h"

using vdtest::RequestPattern;

namespace {

// RunRows hands the call the sender of a fresh world and compares everything queued with the
// expected list, in order. A pattern with Serial() in it leaves the number open until the call has
// run, so a row states where the serial stands but not which value it has.
struct Row {
  const char* name;
  std::function<void(Tvr_MsgSender&)> call;
  std::vector<RequestPattern> expected;  // empty: nothing is queued
};

using vdtest::P;

// Two Chinese characters, which GBK encodes in two bytes each. The nickname and channel rows
// expect these four bytes unchanged, with no length before them.
const std::string kGbkText = GBK("江湖");

// The base serial every row starts from; a row's serial-bearing request must
// carry a value 1..5 above it.
constexpr int32_t kBase = 1000;

// Checks a table one row at a time, each in a world of its own, so no row sees another's requests
// or serials. The setup runs again for each row and before the base serial is set, so a setup that
// used up serials would not shift the range checked below.
void RunRows(const std::vector<Row>& rows, const std::function<void(vdtest::RequestWorld&)>& setUp = {}) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    vdtest::RequestWorld w;
    if (setUp) setUp(w);
    w.sender.SetSerial(kBase);
    row.call(w.sender);
    // Read after the call, this is the last serial given out. A row with Serial() therefore fits a
    // call whose request carries that last number; a call that took a further serial afterwards
    // would fail the comparison.
    int32_t serial = w.sender.GetSerial();
    bool usesSerial = false;
    for (const auto& p : row.expected) usesSerial |= p.HasSerial();
    // A serial-bearing call may end anywhere from 1001 to 1005, so the step is left open. A call
    // without one, refused calls included, has to leave exactly 1000: a serial spent on a request
    // that is not queued would show here.
    if (usesSerial) {
      EXPECT_GE(serial, kBase + 1);
      EXPECT_LE(serial, kBase + 5);
    } else {
      EXPECT_EQ(serial, kBase);
    }
    std::vector<std::string> want;
    for (const auto& p : row.expected) want.push_back(p.Build(serial));
    // The whole list is compared, so an extra request, a missing one or a wrong order fails the
    // row. For an empty expected list the queue must be empty too.
    EXPECT_EQ(w.Take(), want);
  }
}

// 65535 and 0 are the two ends of a Word, so the second member shows that a coordinate is not
// refused at either end. Each member takes 8 bytes: a DWord id and two Words.
const TGroupMember kMembers[] = {{5001, 100, 200}, {5002, 65535, 0}};

}  // namespace

TEST(RequestTable, AccountLoginAndSettings) {
  // Index 8 holds 2 while the others are 0 or 1: the value has to reach the request as it is, not
  // reduced to a flag.
  std::array<uint8_t, 13> channels = {1, 0, 1, 1, 0, 1, 1, 1, 2, 1, 0, 1, 1};
  // The numbers are not in ascending order, because the request must keep the caller's order, 7,
  // 6, 3. No count goes in front of the pairs.
  TOptionPair options[] = {{7, 1}, {6, 2}, {3, 1}};
  // 70000 does not fit in 16 bits, so the ids need their DWords; the count before them is a single
  // byte.
  int32_t ids[] = {11, 70000};
  // Text is treated in two ways here. SendChangePassword and SendFirstPasswords drop blanks and
  // lower-case, so " Old Pw" leaves as "oldpw", while SendCmd51_1 keeps "PASS" as typed. Lengths
  // differ as well: request 51 puts the byte 4 before "PASS" but nothing before "CODE9", which
  // runs to the end of the request, whereas request 103 gives both of its texts a length byte.
  RunRows({
      {"logout", [](auto& s) { s.SendLogout(); }, {P().Byte(5)}},
      {"nickname", [](auto& s) { s.SendNickname(kGbkText); }, {P().Byte(19).Raw(kGbkText)}},
      {"change password lower-cased without blanks",
       [](auto& s) { s.SendChangePassword("Ab 12", " Old Pw", "NEW pw "); },
       {P().Byte(20).String16("ab12").String16("oldpw").String16("newpw")}},
      {"identification",
       [](auto& s) { s.SendIdentification(); },
       {P().Byte(24).DWord(201).Check().DWord(5).DWord(protocol::kClientIdentification)}},
      {"enter game", [](auto& s) { s.SendEnterGame(1, ""); }, {P().Byte(25).Byte(1)}},
      {"enter game with text", [](auto& s) { s.SendEnterGame(3, kGbkText); }, {P().Byte(25).Byte(3).Raw(kGbkText)}},
      {"counter", [](auto& s) { s.SendCmd26(123456); }, {P().Byte(26).DWord(123456)}},
      {"new character", [](auto& s) { s.SendNewCharacter(2, "desc"); }, {P().Byte(32).Byte(2).Raw("desc")}},
      {"special options",
       [&](auto& s) { s.SendCmd36(options); },
       {P().Byte(36).Byte(7).Byte(1).Byte(6).Byte(2).Byte(3).Byte(1)}},
      {"chat channels", [&](auto& s) { s.SendCmd42(channels); }, {[&] {
         // Each of the 13 values is preceded by its channel number, counted from 1, which makes 26
         // bytes after the 42. Index 8 with its value 2 becomes the pair 9, 2.
         RequestPattern p = P().Byte(42);
         for (int i = 0; i < 13; ++i) p.Byte(i + 1).Byte(channels[i]);
         return p;
       }()}},
      {"delete character",
       [](auto& s) { s.SendCmd51_1("PASS", "CODE9"); },
       {P().Byte(51).Byte(1).Byte(4).Raw("PASS").Raw("CODE9")}},
      {"first passwords",
       [](auto& s) { s.SendFirstPasswords("Pa ss", " CoDe"); },
       {P().Byte(88).String16("pass").String16("code")}},
      {"leave school",
       [](auto& s) { s.SendCmd103("pw", "sec"); },
       {P().Byte(103).Serial().Byte(2).Raw("pw").Byte(3).Raw("sec")}},
      {"delete skills",
       [](auto& s) { s.SendCmd106(4, "pw", "", "1,2"); },
       {P().Byte(106).Byte(4).Byte(2).Raw("pw").Byte(0).Raw("1,2")}},
      {"help call", [&](auto& s) { s.SendHelpCall(ids); }, {P().Byte(109).Byte(2).DWord(11).DWord(70000)}},
      {"help call without anyone", [](auto& s) { s.SendHelpCall({}); }, {P().Byte(109).Byte(0)}},
      {"timed state ran out", [](auto& s) { s.SendRequest112(1); }, {P().Byte(112).Byte(1).Serial()}},
      {"timed state cancelled is refused", [](auto& s) { s.SendRequest112(2); }, {}},
      {"world ready", [](auto& s) { s.SendCmd114(); }, {P().Byte(114)}},
      {"switch 8007", [](auto& s) { s.SendCmd118(3); }, {P().Byte(118).Byte(3)}},
      {"command 8009", [](auto& s) { s.SendCmd119(); }, {P().Byte(119)}},
      {"referrer", [](auto& s) { s.SendReferrer(1234, 77 + 5); }, {P().Byte(121).DWord(1234).DWord(82)}},
      {"card operation sends nothing", [](auto& s) { s.SendRedeemCard("1234567890", "1234567890", 0); }, {}},
      {"smoke answer sends nothing", [](auto& s) { s.AnswerSmoke(); }, {}},
  });
}

TEST(RequestTable, ServerAddressFollowsTheConnection) {
  vdtest::RequestWorld w;
  w.sender.SendServerAddress();
  EXPECT_EQ(w.Take(), std::vector<std::string>{P().Byte(2).Byte(255).Build()});
}

TEST(RequestTable, Chat) {
  // 42 would fit in one byte and 300000 needs more than 16 bits, yet both riders take four bytes
  // after the count.
  int32_t riders[] = {42, 300000};
  // The links are put into the world, not passed to the calls: the sender picks them up from there
  // by itself. The value 0x0102 has two different bytes, so a swapped byte order would be noticed.
  auto withLinks = [](vdtest::RequestWorld& w) {
    w.AddChatLink(40322, 7, 3);
    w.AddChatLink(1, 0x0102, 0);
  };
  // The link block is a count byte and then 5 bytes for each link, here 1 + 2 * 5 = 11 bytes.
  // Without links it shrinks to the single 0 that the next table expects.
  std::string links = P().Byte(2).Word(40322).Word(7).Byte(3).Word(1).Word(0x0102).Byte(0).Build();
  RunRows({
      {"channel line without links",
       [](auto& s) { s.SendChannelTalk(1, kGbkText); },
       {P().Byte(2).Byte(1).Byte(0).Raw(kGbkText)}},
      {"empty channel line", [](auto& s) { s.SendChannelTalk(13, ""); }, {P().Byte(2).Byte(13).Byte(0)}},
      {"private line", [](auto& s) { s.SendPrivateTalk(987654, "hi"); }, {P().Byte(3).DWord(987654).Byte(0).Raw("hi")}},
      {"cart line",
       [&](auto& s) { s.SendCartTalk(riders, "yo"); },
       {P().Byte(4).Byte(0).Byte(2).DWord(42).DWord(300000).Raw("yo")}},
      {"cart line alone on the map",
       [](auto& s) { s.SendCartTalk({}, "yo"); },
       {P().Byte(4).Byte(0).Byte(0).Raw("yo")}},
  });
  // In the cart line the link block stands before the rider count, so a reader has to pass over
  // all 11 bytes of it to find the riders.
  RunRows(
      {
          {"channel line with links",
           [](auto& s) { s.SendChannelTalk(6, "x"); },
           {P().Byte(2).Byte(6).Raw(links).Raw("x")}},
          {"private line with links",
           [](auto& s) { s.SendPrivateTalk(5, "x"); },
           {P().Byte(3).DWord(5).Raw(links).Raw("x")}},
          {"cart line: links before the riders",
           [&](auto& s) { s.SendCartTalk(riders, "x"); },
           {P().Byte(4).Raw(links).Byte(2).DWord(42).DWord(300000).Raw("x")}},
      },
      withLinks);
}

// In requests 7, 46 and 47 the members follow one another without a count, so their number has to
// come from the length: two members add 16 bytes. In 47 the check byte stands before them and does
// not cover them. Some calls share one form: SendStateFree(5) and SendClientState(5, 1) both give
// 36, 5, 1.
TEST(RequestTable, SceneGroupWorkAndClientState) {
  const TGroupMember one[] = {{5001, 100, 200}};
  // The place of the serial belongs to each form: request 90 has it right after the operation
  // byte, 87 after the second byte, and 93 just before the check byte. Moving it also changes the
  // check byte, which is computed over what precedes it.
  RunRows({
      {"formation stand",
       [](auto& s) { s.SendCmd7_2(300, 400, 6, kMembers); },
       {P().Byte(7).Byte(2).Word(300).Word(400).Byte(6).DWord(5001).Word(100).Word(200).DWord(5002).Word(65535).Word(
           0)}},
      {"group command", [](auto& s) { s.SendGroupCommand(3); }, {P().Byte(18).Byte(3)}},
      {"busy flag", [](auto& s) { s.SendBusyFlag(2); }, {P().Byte(36).Byte(5).Byte(2)}},
      {"state free", [](auto& s) { s.SendStateFree(5); }, {P().Byte(36).Byte(5).Byte(1)}},
      {"state busy", [](auto& s) { s.SendStateBusy(5); }, {P().Byte(36).Byte(5).Byte(2)}},
      {"client state", [](auto& s) { s.SendClientState(5, 1); }, {P().Byte(36).Byte(5).Byte(1)}},
      {"members move",
       [](auto& s) { s.SendCmd46(kMembers); },
       {P().Byte(46).DWord(5001).Word(100).Word(200).DWord(5002).Word(65535).Word(0)}},
      {"group follows, one member",
       [&](auto& s) { s.SendCmd47(1300, 4, one); },
       {P().Byte(47).Serial().Word(1300).Byte(4).Check().DWord(5001).Word(100).Word(200)}},
      {"group follows a re-entry",
       [](auto& s) { s.SendCmd47_v2(9000, 2, kMembers); },
       {P().Byte(47).Serial().Word(9000).Byte(2).Check().DWord(5001).Word(100).Word(200).DWord(5002).Word(65535).Word(
           0)}},
      {"first ranking board", [](auto& s) { s.SendCmd86_1(); }, {P().Byte(86).Byte(1)}},
      {"ranking board", [](auto& s) { s.SendBillboardQuery(7); }, {P().Byte(86).Byte(7)}},
      {"inn rest", [](auto& s) { s.SendCmd87_1(); }, {P().Byte(87).Byte(1).Serial().Check()}},
      {"inn rest over", [](auto& s) { s.SendCmd87_2(); }, {P().Byte(87).Byte(2).Serial().Check()}},
      {"work starts",
       [](auto& s) { s.SendCmd90(1, 9, 4, 513, 1026, 8); },
       {P().Byte(90).Serial().Byte(1).Byte(9).Byte(4).Word(513).Word(1026).Byte(8).Check()}},
      {"work stops",
       [](auto& s) { s.SendCmd90(3, 0, 0, 0, 0, 0); },
       {P().Byte(90).Serial().Byte(3).Byte(0).Byte(0).Word(0).Word(0).Byte(0).Check()}},
      {"sowing", [](auto& s) { s.SendCmd91(2, 40001); }, {P().Byte(91).Byte(2).Word(40001)}},
      {"farming",
       [](auto& s) { s.SendCmd92(2, 1, 300, 301, 9); },
       {P().Byte(92).Serial().Byte(2).Byte(1).Word(300).Word(301).Byte(9).Check()}},
      {"scene re-entry",
       [](auto& s) { s.SendCmd93(2801, 640, 480, 3); },
       {P().Byte(93).Word(2801).Word(640).Word(480).Byte(3).Serial().Check()}},
      {"mini-game result", [](auto& s) { s.SendCmd110(4, 200); }, {P().Byte(110).Serial().Byte(4).Byte(200).Check()}},
      {"item trigger", [](auto& s) { s.SendCmd133(); }, {P().Byte(133)}},
  });
}

// Outside battle the scene table expects this call to queue request 110 with a serial. Here
// nothing may be queued, and because the rows expect no request, RunRows also demands that the
// serial stays at 1000.
TEST(RequestTable, MiniGameResultIsRefusedInBattle) {
  TQM_Fight fight;
  RunRows({{"battle object exists", [](auto& s) { s.SendCmd110(1, 1); }, {}}}, [&](auto&) { QMFight = &fight; });
  RunRows({{"battlefield scene", [](auto& s) { s.SendCmd110(1, 1); }, {}}}, [](auto& w) { w.scene.FSceneKind = 2; });
}

TEST(RequestTable, ItemsEquipmentShopsAndCrafting) {
  // The two entries share their first two item values and differ in the third and in the place, so
  // both must be written in full. An entry takes 9 bytes, which makes 1 + 2 * 9 = 19 for the
  // request, again without a count.
  const TGroundEntry drops[] = {{{40001, 3, 7}, 100, 200}, {{40001, 3, 8}, 101, 201}};
  RunRows({
      {"open shop", [](auto& s) { s.SendOpenShop(36); }, {P().Byte(9).Word(36).Serial().Check()}},
      {"buy", [](auto& s) { s.SendCmd10("\x01\x02"); }, {P().Byte(10).Raw("\x01\x02")}},
      {"use item without target",
       [](auto& s) {
         // The missing target is still written, as a DWord of 0, so the request has the same 16
         // bytes as one with a target. SendUseForce differs: it leaves the target out.
         s.SendUseItem({28202, 17, 4}, 1);
       },
       {P().Byte(11).Word(28202).Word(17).Byte(4).Byte(1).Serial().Check().DWord(0)}},
      {"use item on a target",
       [](auto& s) {
         // The target goes behind the check byte, so the check byte does not cover it.
         s.SendUseItem({28202, 17, 4}, 3, 5555);
       },
       {P().Byte(11).Word(28202).Word(17).Byte(4).Byte(3).Serial().Check().DWord(5555)}},
      {"drop",
       [](auto& s) {
         s.SendDropItem({{40001, 3, 7}, 1000, 2000});
       },
       {P().Byte(13).Word(40001).Word(3).Byte(7).Word(1000).Word(2000)}},
      {"drop of zeros", [](auto& s) { s.SendDropItem({}); }, {P().Byte(13).Raw(std::string(9, '\0'))}},
      {"drop several",
       [&](auto& s) { s.SendCmd13(drops); },
       {P().Byte(13).Word(40001).Word(3).Byte(7).Word(100).Word(200).Word(40001).Word(3).Byte(8).Word(101).Word(201)}},
      {"drop several, none matching", [](auto& s) { s.SendCmd13({}); }, {P().Byte(13)}},
      {"pick up",
       [](auto& s) {
         // Picking up takes the same item and place fields as dropping but ends with a check byte,
         // which request 13 does not have.
         s.SendPickUpItem({{40001, 3, 0}, 1000, 2000});
       },
       {P().Byte(15).Word(40001).Word(3).Byte(0).Word(1000).Word(2000).Check()}},
      {"equip into an empty slot",
       [](auto& s) {
         // The fresh world wears nothing in this slot, so request 21 goes out alone; the occupied
         // case is tested after this table.
         s.SendEquip(3, {20010, 5, 2});
       },
       {P().Byte(21).Byte(3).Word(20010).Word(5).Byte(2)}},
      {"unequip", [](auto& s) { s.SendUnequip(9); }, {P().Byte(22).Byte(9)}},
      {"compose from a recipe",
       [](auto& s) { s.SendCompose(812, 0, 0, 0); },
       {P().Byte(27).Word(812).Serial().Check().Word(0).Word(0).Byte(0)}},
      {"compose with an item",
       [](auto& s) { s.SendCompose(812, 30001, 9, 1); },
       {P().Byte(27).Word(812).Serial().Check().Word(30001).Word(9).Byte(1)}},
      {"shop applied", [](auto& s) { s.SendCmd43(); }, {P().Byte(43)}},
      {"sell", [](auto& s) { s.SendCmd50("abc"); }, {P().Byte(50).Raw("abc")}},
      {"bird", [](auto& s) { s.SendCmd56(); }, {P().Byte(56)}},
      {"hold item",
       [](auto& s) {
         s.SendHoldItem({45011, 0, 60});
       },
       {P().Byte(95).Word(45011).Word(0).Byte(60)}},
  });
  // Request 22 for the worn item leaves before request 21.
  RunRows({{"equip into an occupied slot",
            [](auto& s) {
              s.SendEquip(3, {20010, 5, 2});
            },
            {P().Byte(22).Byte(3), P().Byte(21).Byte(3).Word(20010).Word(5).Byte(2)}}},
          [](auto& w) { w.role.FEquip[2].ItemId = 20001; });
}

// The largest values every field can hold must be accepted and keep the length fixed: 1 + 2 + 2 +
// 1 + 2 + 2 = 10 bytes for a drop, and 11 for a pick-up with its check byte.
TEST(RequestTable, ItemRequestLengthsAndKeptTool) {
  vdtest::RequestWorld w;
  w.sender.SendDropItem({{65535, 65535, 255}, 65535, 65535});
  w.sender.SendPickUpItem({{65535, 65535, 255}, 65535, 65535});
  auto sent = w.Take();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].size(), 10u);
  EXPECT_EQ(sent[1].size(), 11u);

  // Besides queuing request 95, holding an item records its three values in the role. That needs
  // the game answers to be bound: in UnboundWorld FToolId stays 0 after the same call.
  w.sender.SendHoldItem({45006, 12, 60});
  EXPECT_EQ(w.role.FToolId, 45006);
  EXPECT_EQ(w.role.FToolValue, 12);
  EXPECT_EQ(w.role.FToolByte, 60);
}

// These are free functions, so the rows ignore the sender they are given, yet the requests and
// serials still show up in the row's world. An assistant synthesis of kind 1 takes no serial and
// writes a zero DWord and a zero byte in place of serial and check, so it is as long as kind 3, 14
// bytes, while the counter stays at 1000.
TEST(RequestTable, ServiceAndRecharge) {
  // The accepted rows use 10 and 20 characters in either position. The refused ones lie just
  // outside, with a number of 9 and a password of 21.
  const std::string card10 = "1234567890", card20 = "ABCDEFGHIJ0123456789", card9 = "123456789";
  RunRows({
      {"daily reward", [](auto&) { SendClaimDailyReward(); }, {P().Byte(193).Byte(4).Byte(2)}},
      {"assistant synthesis",
       [](auto&) { SendAssistSynthesis(3, 17000); },
       {P().Byte(193).Byte(3).Byte(3).DWord(protocol::kAssistGuardValue).Word(17000).Serial().Check()}},
      {"synthesis of another kind carries zeros",
       [](auto&) { SendAssistSynthesis(1, 5); },
       {P().Byte(193).Byte(3).Byte(3).DWord(protocol::kAssistGuardValue).Word(5).DWord(0).Byte(0)}},
      {"point card",
       [&](auto&) { SendPointCardRecharge(card10, card20, 1); },
       {P().Byte(120).String16(card10).String16(card20).Byte(1)}},
      {"prepaid card",
       [&](auto&) { SendMonthCardRecharge(card20, card10, 0); },
       {P().Byte(193).Byte(8).String16(card20).String16(card10).Byte(0)}},
      {"point card number of 9 characters", [&](auto&) { SendPointCardRecharge(card9, card10, 0); }, {}},
      {"prepaid card password of 21 characters", [&](auto&) { SendMonthCardRecharge(card10, card20 + "1", 0); }, {}},
      {"recharge refresh", [](auto&) { SendRechargeRefresh(); }, {P().Byte(193).Byte(5)}},
      {"duel invitation", [](auto&) { SendDuelCardInvite(70001); }, {P().Byte(193).Byte(7).Byte(1).DWord(70001)}},
      {"duel answer", [](auto&) { SendDuelCardReply(70001, 2); }, {P().Byte(193).Byte(7).Byte(2).DWord(70001).Byte(2)}},
      {"duel invitation to id 0", [](auto&) { SendDuelCardInvite(0); }, {}},
      {"duel answer to id 0", [](auto&) { SendDuelCardReply(0, 1); }, {}},
  });
}

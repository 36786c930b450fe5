// Requests 151: mercenaries, Q-pets, pets and the little devil, with the
// pending lists and text the answer handlers work from.
#include <gtest/gtest.h>

#include "app/stage_ctrl.h"
#include "platform/code_page.h"
#include "support/request_rows.h"

using vdtest::RequestPattern;
using vdtest::RequestRow;
using vdtest::RequestWorld;
using vdtest::RunRequestRows;

namespace {

// Each row adds only what follows these two bytes, so the sub-code passed here is the one expected
// on the wire, even where the sender method takes a different choice number.
RequestPattern P(int subCode) {
  return RequestPattern().Byte(151).Byte(subCode);
}

// The text is built as GBK, so the raw tail of a request is compared as GBK bytes, whatever
// encoding the source file is stored in.
const std::string kText = GBK("小鬼");

}  // namespace

TEST(Requests151, EveryForm) {
  // The choice argument does not go out as it stands. Choice 0 becomes sub-code 4 with a fixed
  // byte 2, the word 513 and the text, and drops the 9; choice 1 becomes sub-code 6 with the 9
  // alone. Arguments named "ignored" are passed so that a leaked one would show up as extra bytes.
  // The life skill row builds its text as std::string(1, '\0'), because a plain "\0" literal would
  // give an empty string.
  std::vector<RequestRow> rows = {
      {"name a mercenary", [](auto& s) { s.SendCmd151_1(2, kText); }, {P(1).Byte(2).Raw(kText)}},
      {"mercenary entry", [](auto& s) { s.SendCmd151_4(3); }, {P(4).Byte(3)}},
      {"mercenary choice 0", [](auto& s) { s.SendMercenaryChoice(0, 9, 513, "t"); }, {P(4).Byte(2).Word(513).Raw("t")}},
      {"mercenary choice 1", [](auto& s) { s.SendMercenaryChoice(1, 9, 513, "t"); }, {P(6).Byte(9)}},
      vdtest::Refused("mercenary choice 2", [](auto& s) { s.SendMercenaryChoice(2, 9, 513, "t"); }),
      {"mercenary confirm", [](auto& s) { s.SendCmd151_5(1); }, {P(5).Byte(1)}},
      {"store choice", [](auto& s) { s.SendPetStore(1, 4); }, {P(7).Byte(1).Byte(4)}},
      {"store hand-out", [](auto& s) { s.SendPetStore(2); }, {P(7).Byte(2)}},
      vdtest::Refused("store kind 3", [](auto& s) { s.SendPetStore(3); }),
      {"rename", [](auto& s) { s.SendCmd151_8(kText); }, {P(8).Raw(kText)}},
      {"claim", [](auto& s) { s.SendCmd151_11(0); }, {P(11).Byte(0)}},
      {"action", [](auto& s) { s.SendCmd151_12(5); }, {P(12).Byte(5)}},
      {"action with value", [](auto& s) { s.SendCmd151_13(600); }, {P(13).Word(600)}},
      {"window value", [](auto& s) { s.SendCmd151_15(65535); }, {P(15).Word(65535)}},
      {"points",
       [](auto& s) {
         // The literal is split because a hex escape takes every hex digit that follows: "\x025"
         // would be one character, not byte 2 followed by the digit 5.
         s.SendCmd151_18(
             "\x02"
             "5");
       },
       {P(18).Byte(2).Raw("5")}},
      {"aim at a man", [](auto& s) { s.SendCmd151_21(70002); }, {P(21).DWord(70002)}},
      {"trade button", [](auto& s) { s.SendCmd151_22(2); }, {P(22).Byte(2)}},
      {"trade items", [](auto& s) { s.SendCmd151_23(1, "it"); }, {P(23).Byte(1).Raw("it")}},
      {"trade amount", [](auto& s) { s.SendCmd151_24(1000000); }, {P(24).DWord(1000000)}},
      {"life skill", [](auto& s) { s.SendQPetLifeSkill(std::string(1, '\0')); }, {P(27).Byte(0)}},
      {"pet value 31", [](auto& s) { s.SendCmd151(31, "ignored", 77); }, {P(31).DWord(77)}},
      {"pet value 32", [](auto& s) { s.SendCmd151(32, "", 0); }, {P(32).DWord(0)}},
      vdtest::Refused("pet kind 30", [](auto& s) { s.SendCmd151(30, "x", 1); }),
      {"skill kind 6", [](auto& s) { s.SendCmd151_30(6, 40001, "ignored"); }, {P(30).Byte(6).DWord(40001)}},
      vdtest::Refused("skill kind 7", [](auto& s) { s.SendCmd151_30(7, 1, "x"); }),
      vdtest::Refused("skill kind 0", [](auto& s) { s.SendCmd151_30(0, 1, "x"); }),
      {"devil talk", [](auto& s) { s.SendCmd151_v2(40, kText); }, {P(40).Raw(kText)}},
      {"devil gone", [](auto& s) { s.SendCommand151(41); }, {P(41)}},
      {"devil action", [](auto& s) { s.SendCmd151_v3(43, 1, 2, 3); }, {P(43).Word(1).Word(2).Byte(3)}},
      {"summon", [](auto& s) { s.SendAutoAction(44); }, {P(44)}},
      {"battle report", [](auto& s) { s.SendAutoAction(45, "rep", 7, 8); }, {P(45).Raw("rep").Byte(7).Byte(8)}},
      {"kind 46", [](auto& s) { s.SendAutoAction(46, "ignored"); }, {P(46)}},
      vdtest::Refused("auto action 47", [](auto& s) { s.SendAutoAction(47); }),
      vdtest::Refused("negative trade amount", [](auto& s) { s.SendCmd151_24(-1); }),
  };
  using Bare = void (Tvr_MsgSender::*)();
  // The requests without arguments differ only in their sub-code, so they are listed as method
  // pointer and number. A new method of this shape needs just one more pair here.
  const std::pair<Bare, int> bare[] = {
      {&Tvr_MsgSender::SendCmd151_2, 2},       {&Tvr_MsgSender::SendCmd151_3, 3},
      {&Tvr_MsgSender::SendQPetTakeBack, 9},   {&Tvr_MsgSender::SendQPetBoard, 10},
      {&Tvr_MsgSender::SendCmd151_14, 14},     {&Tvr_MsgSender::SendCmd151_16, 16},
      {&Tvr_MsgSender::SendCmd151_17, 17},     {&Tvr_MsgSender::SendQPetHeal, 19},
      {&Tvr_MsgSender::SendQPetRest, 20},      {&Tvr_MsgSender::SendCmd151_25, 25},
      {&Tvr_MsgSender::SendMercenaryInfo, 26}, {&Tvr_MsgSender::SendCmd151_33, 33},
      {&Tvr_MsgSender::SendCmd151_34, 34},     {&Tvr_MsgSender::SendCmd151_35, 35},
  };
  // The init capture copies the method pointer into the lambda. The row runs after the loop has
  // ended, and before C++20 a structured binding cannot be captured by its plain name.
  for (auto [op, sub] : bare)
    rows.push_back({"bare " + std::to_string(sub), [op = op](Tvr_MsgSender& s) { (s.*op)(); }, {P(sub)}});
  RunRequestRows(rows);
}

// The stage keeps the list of the latest request for the answer handlers. Sub-codes 28 and 29 and
// the skill request each have their own pending field, and sending one must leave the others
// alone.
TEST(Requests151, PendingListsFollowTheLastRequest) {
  RequestWorld w;
  const std::string first = "\x41\x9c\x03\x00\x07", second = "\x42\x9c\x01\x00\x02\x43\x9c\x00\x00\x09";
  w.sender.SendCmd151(28, first);
  w.sender.SendCmd151(28, second);  // before the answer to the first
  // The second list replaces the first instead of being appended to it, although no answer has
  // come in between.
  EXPECT_EQ(w.stage.FPetLoadPending, second);
  EXPECT_TRUE(w.stage.FPetUnloadPending.empty());
  w.sender.SendCmd151(29, first);
  EXPECT_EQ(w.stage.FPetUnloadPending, first);
  // The unload request leaves the load list as it was.
  EXPECT_EQ(w.stage.FPetLoadPending, second);
  // Replacing the pending list does not hold back a request: both loads went out in order,
  // followed by the unload. Take also empties the record, which is why the next Take below sees
  // the skill requests only.
  EXPECT_EQ(w.Take(),
            (std::vector<std::string>{P(28).Raw(first).Build(), P(28).Raw(second).Build(), P(29).Raw(first).Build()}));

  // Skill kinds 1..5 keep their text; kind 6 does not.
  w.sender.SendCmd151_30(2, 0, "two");
  // Kind 2 puts no number on the wire, only its text, while kind 5 sends the number 70002 before
  // the text.
  EXPECT_EQ(w.stage.FPetSkillPending, "two");
  w.sender.SendCmd151_30(5, 70002, "five");
  EXPECT_EQ(w.stage.FPetSkillPending, "five");
  w.sender.SendCmd151_30(6, 40001, "six");
  // Kind 6 sends its number without the text, so "six" must not replace "five", the text of the
  // last request that carried one.
  EXPECT_EQ(w.stage.FPetSkillPending, "five");
  EXPECT_EQ(w.Take(),
            (std::vector<std::string>{P(30).Byte(2).Raw("two").Build(), P(30).Byte(5).DWord(70002).Raw("five").Build(),
                                      P(30).Byte(6).DWord(40001).Build()}));

  // A refused request keeps the lists of the last one that left.
  EXPECT_THROW(w.sender.SendCmd151_30(5, -1, "bad"), vd::RangeError);
  // The number -1 is rejected with an exception, so the check has to come before the pending text
  // is stored. Otherwise "bad" would wait for an answer that never comes.
  EXPECT_EQ(w.stage.FPetSkillPending, "five");
  w.stage.ClearPetPending();
  // One call empties all three fields together.
  EXPECT_TRUE(w.stage.FPetLoadPending.empty() && w.stage.FPetUnloadPending.empty() && w.stage.FPetSkillPending.empty());
}

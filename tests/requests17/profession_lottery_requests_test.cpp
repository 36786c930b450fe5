// Requests 159 to 199 and the mail lists: horses and the leap, stalls and
// profession work, sects, lotteries, personal and children's requests, ships,
// sea zones, service talk, mail lists and raw requests.
#include <string>

#include "platform/code_page.h"
#include "requests17/request_rows.h"
#include "windows/control/control_form.h"

using namespace req17;

namespace {

// Non-ASCII sample text, used to check that text bytes reach the request unchanged. It stands at
// namespace scope so that the row lambdas can use it without capturing anything.
const std::string kLotteryText = GBK("彩票");

}  // namespace

TEST(HorseRequests, Forms) {
  // Mounting and dismounting are one operation whose argument, 1 or 2, is sent as the last byte.
  // The leap uses 65535 as the largest coordinate a word can hold and 65536 as the first one
  // refused. The shark row passes 0D 02, and only the code 159 is put in front: 0D is the sub-code
  // 13 in the expected request.
  RunRows({
      {"selection prompt", [](Tvr_MsgSender& s) { s.SendCmd159_1(kLotteryText); }, {P().Byte(159).Byte(1).Raw(kLotteryText)}},
      {"mount", [](Tvr_MsgSender& s) { s.SendCmd159_2(1); }, {P().Byte(159).Byte(2).Byte(1)}},
      {"dismount", [](Tvr_MsgSender& s) { s.SendCmd159_2(2); }, {P().Byte(159).Byte(2).Byte(2)}},
      {"out of the stable", [](Tvr_MsgSender& s) { s.SendCmd159_3(); }, {P().Byte(159).Byte(3)}},
      {"into the stable", [](Tvr_MsgSender& s) { s.SendCmd159_4(); }, {P().Byte(159).Byte(4)}},
      {"horse question", [](Tvr_MsgSender& s) { s.SendCmd159_5(); }, {P().Byte(159).Byte(5)}},
      {"buy a horse", [](Tvr_MsgSender& s) { s.SendCmd159_6(3); }, {P().Byte(159).Byte(6).Byte(3)}},
      {"leap: own position first, x before y",
       [](Tvr_MsgSender& s) { s.SendCmd159_7(100, 200, 300, 65535); },
       {P().Byte(159).Byte(7).Word(100).Word(200).Word(300).Word(65535)}},
      Refused("leap target outside 16 bits", [](Tvr_MsgSender& s) { s.SendCmd159_7(1, 2, 3, 65536); }),
      {"shark games keep the caller's sub-code",
       [](Tvr_MsgSender& s) { s.SendCommand159(std::string("\x0D\x02", 2)); },
       {P().Byte(159).Byte(13).Byte(2)}},
  });
}

TEST(StallAndProfessionRequests, Forms) {
  // Stall sub-codes run from 1 to 50, so both ends are sent and both neighbours, 0 and 51, are
  // refused. In profession work only the first argument is translated: 0 goes out as 4, while 32
  // stays 32. The serial comes straight after the sub-code and the check value closes the request.
  // 40001 and 65535 would not fit a signed 16-bit field, so they show that the words are unsigned.
  // Recipe 513 is 0x0201, whose two bytes differ, so sending them in the wrong order would fail.
  RunRows({
      {"first stall sub-code", [](Tvr_MsgSender& s) { s.SendStallCommand(1, "a"); }, {P().Byte(160).Byte(1).Raw("a")}},
      {"last stall sub-code",
       [](Tvr_MsgSender& s) { s.SendStallCommand(50, kLotteryText); },
       {P().Byte(160).Byte(50).Raw(kLotteryText)}},
      Refused("stall sub-code 0", [](Tvr_MsgSender& s) { s.SendStallCommand(0, "a"); }),
      Refused("stall sub-code 51", [](Tvr_MsgSender& s) { s.SendStallCommand(51, "a"); }),
      {"work on a resource: sub-code 0 goes as 4",
       [](Tvr_MsgSender& s) { s.SendProfessionWork(0, 1, 7, 40001, 12, 65535, 3); },
       {P().Byte(160).Byte(4).Serial().Byte(1).Byte(7).Word(40001).Word(12).Word(65535).Byte(3).Check()}},
      {"work click",
       [](Tvr_MsgSender& s) { s.SendProfessionWork(32, 2, 0, 0, 0, 0, 0); },
       {P().Byte(160).Byte(32).Serial().Byte(2).Byte(0).Word(0).Word(0).Word(0).Byte(0).Check()}},
      // A refused field leaves the serial untouched.
      Refused("work object over 16 bits", [](Tvr_MsgSender& s) { s.SendProfessionWork(0, 1, 1, 65536, 0, 0, 0); }),
      {"whole practice step", [](Tvr_MsgSender& s) { s.SendCmd160_28(); }, {P().Byte(160).Byte(28)}},
      {"furnace recipe", [](Tvr_MsgSender& s) { s.SendCmd160_29(513); }, {P().Byte(160).Byte(29).Word(513)}},
      {"automatic refining", [](Tvr_MsgSender& s) { s.SendCmd160_30(); }, {P().Byte(160).Byte(30)}},
      {"synthesis interrupted", [](Tvr_MsgSender& s) { s.SendCmd160_31(); }, {P().Byte(160).Byte(31)}},
  });
  // These operations have their sub-code built in, so the caller passes only the text, and the
  // result has the same form as SendStallCommand with that number. The 13 entries give 26 rows.
  // The short names appear in a failure trace as, for example, "6 with text".
  RunTextOps(
      {
          {"1", &Tvr_MsgSender::SendCmd160_1, 160, 1},
          {"2", &Tvr_MsgSender::SendCmd160_2, 160, 2},
          {"3", &Tvr_MsgSender::SendCmd160_3, 160, 3},
          {"6", &Tvr_MsgSender::SendCmd160_6, 160, 6},
          {"7", &Tvr_MsgSender::SendCmd160_7, 160, 7},
          {"8", &Tvr_MsgSender::SendCmd160_8, 160, 8},
          {"11", &Tvr_MsgSender::SendCmd160_11, 160, 11},
          {"12", &Tvr_MsgSender::SendCmd160_12, 160, 12},
          {"13", &Tvr_MsgSender::SendCmd160_13, 160, 13},
          {"14", &Tvr_MsgSender::SendCmd160_14, 160, 14},
          {"15", &Tvr_MsgSender::SendCmd160_15, 160, 15},
          {"16", &Tvr_MsgSender::SendCmd160_16, 160, 16},
          {"17", &Tvr_MsgSender::SendCmd160_17, 160, 17},
      },
      kLotteryText);
}

TEST(SectAndLotteryRequests, Forms) {
  // Sect sub-codes run from 1 to 40, and sub-code 40 with an empty text is just two bytes.
  // SendCmd162 sends its argument as the sub-code itself. In SendCmd162_5 the kind is mapped and
  // not copied: 0 adds a byte 2, 1 adds a byte 1, and 7 adds no byte at all. The code 70000 needs
  // the double word, and 300 tickets would not fit in a single byte.
  RunRows({
      {"first sect sub-code", [](Tvr_MsgSender& s) { s.SendSectCommand(1, "a"); }, {P().Byte(161).Byte(1).Raw("a")}},
      {"last sect sub-code", [](Tvr_MsgSender& s) { s.SendSectCommand(40, ""); }, {P().Byte(161).Byte(40)}},
      Refused("sect sub-code 0", [](Tvr_MsgSender& s) { s.SendSectCommand(0, "a"); }),
      Refused("sect sub-code 41", [](Tvr_MsgSender& s) { s.SendSectCommand(41, "a"); }),
      {"lottery card", [](Tvr_MsgSender& s) { s.SendCmd162_1(); }, {P().Byte(162).Byte(1)}},
      {"choose a character", [](Tvr_MsgSender& s) { s.SendCmd162_3(12); }, {P().Byte(162).Byte(3).Byte(12)}},
      {"exchange window opened", [](Tvr_MsgSender& s) { s.SendCmd162(7); }, {P().Byte(162).Byte(7)}},
      {"lottery code, kind 0",
       [](Tvr_MsgSender& s) { s.SendCmd162_5(70000, 0); },
       {P().Byte(162).Byte(5).DWord(70000).Byte(2)}},
      {"lottery code, kind 1",
       [](Tvr_MsgSender& s) { s.SendCmd162_5(70000, 1); },
       {P().Byte(162).Byte(5).DWord(70000).Byte(1)}},
      {"lottery code, kind 7",
       [](Tvr_MsgSender& s) { s.SendCmd162_5(70000, 7); },
       {P().Byte(162).Byte(5).DWord(70000)}},
      Refused("lottery code, negative value", [](Tvr_MsgSender& s) { s.SendCmd162_5(-1, 0); }),
      {"exchange number",
       [](Tvr_MsgSender& s) { s.SendCmd162_11(123456789); },
       {P().Byte(162).Byte(11).DWord(123456789)}},
      {"tickets", [](Tvr_MsgSender& s) { s.SendCmd162_22(300); }, {P().Byte(162).Byte(22).Word(300)}},
      {"gift", [](Tvr_MsgSender& s) { s.SendCmd162_26(88, 2); }, {P().Byte(162).Byte(26).Word(88).Word(2)}},
      {"draw query", [](Tvr_MsgSender& s) { s.SendLotteryDrawQuery(88); }, {P().Byte(162).Byte(27).Word(88)}},
  });
  // Only the operations that take free text belong in this table. Those with numbers or without
  // arguments, such as 5, 11 and 22, have fields of their own and are checked in the rows above.
  RunTextOps(
      {
          {"2", &Tvr_MsgSender::SendCmd162_2, 162, 2},
          {"6", &Tvr_MsgSender::SendCmd162_6, 162, 6},
          {"21", &Tvr_MsgSender::SendCmd162_21, 162, 21},
          {"23", &Tvr_MsgSender::SendCmd162_23, 162, 23},
          {"24", &Tvr_MsgSender::SendCmd162_24, 162, 24},
          {"25", &Tvr_MsgSender::SendCmd162_25, 162, 25},
      },
      kLotteryText);
}

TEST(SectAndLotteryRequests, GiftPeriodIsKeptByTheControlBar) {
  // The empty braces stand for "no set-up", which RunRows skips. The last argument runs after the
  // queue has been compared, in the same world, so it sees what the call left in the control bar.
  // It runs after a refusal too; the second table relies on that and starts from 7, so that both a
  // stored 65536 and a reset to 0 would show.
  RunRows({{"period", [](Tvr_MsgSender& s) { s.SendCmd162_29(513); }, {P().Byte(162).Byte(29).Word(513)}}}, {},
          [](vdtest::RequestWorld& w) { EXPECT_EQ(w.controlBar.FLottoPeriod, 513); });
  // A period that does not fit is refused before the control bar changes.
  RunRows(
      {Refused("period over 16 bits", [](Tvr_MsgSender& s) { s.SendCmd162_29(65536); })},
      [](vdtest::RequestWorld& w) { w.controlBar.FLottoPeriod = 7; },
      [](vdtest::RequestWorld& w) { EXPECT_EQ(w.controlBar.FLottoPeriod, 7); });
}

TEST(PersonalChildSeaAndMailRequests, Forms) {
  // Personal sub-codes run from 1 to 20 with 0 and 21 refused, while child sub-codes accept both
  // ends of a byte, 0 and 255. In the protected action the caller has already put the length bytes
  // into the text, and they are sent as they stand. Its final "c" is a separate literal because
  // "\x01c" would be read as the single byte 0x1C. The raw row gives its length, 3, so that the
  // zero byte is kept; 0x96 is the code 150.
  RunRows({
      {"first personal sub-code", [](Tvr_MsgSender& s) { s.SendCommand163(1, "a"); }, {P().Byte(163).Byte(1).Raw("a")}},
      {"protected action 6",
       [](Tvr_MsgSender& s) { s.SendCommand163(16, std::string("\x02pw\x01", 4) + "c"); },
       {P().Byte(163).Byte(16).Byte(2).Raw("pw").Byte(1).Raw("c")}},
      {"last personal sub-code", [](Tvr_MsgSender& s) { s.SendCommand163(20, ""); }, {P().Byte(163).Byte(20)}},
      Refused("personal sub-code 0", [](Tvr_MsgSender& s) { s.SendCommand163(0, "a"); }),
      Refused("personal sub-code 21", [](Tvr_MsgSender& s) { s.SendCommand163(21, "a"); }),
      {"child sub-code 0", [](Tvr_MsgSender& s) { s.SendChildCommand(0, ""); }, {P().Byte(164).Byte(0)}},
      {"child protected action",
       [](Tvr_MsgSender& s) { s.SendChildCommand(5, "\x02pwc"); },
       {P().Byte(164).Byte(5).Raw("\x02pwc")}},
      {"child sub-code 255",
       [](Tvr_MsgSender& s) { s.SendChildCommand(255, kLotteryText); },
       {P().Byte(164).Byte(255).Raw(kLotteryText)}},
      {"ship conversion", [](Tvr_MsgSender& s) { s.SendCmd165(1, "z"); }, {P().Byte(165).Byte(1).Raw("z")}},
      {"sea zone", [](Tvr_MsgSender& s) { s.SendSeaZoneCommand(9, "q"); }, {P().Byte(166).Byte(9).Raw("q")}},
      {"special mail", [](Tvr_MsgSender& s) { s.SendCmd199_3(kLotteryText); }, {P().Byte(199).Byte(3).Raw(kLotteryText)}},
      {"customer service", [](Tvr_MsgSender& s) { s.SendServiceTalk("help"); }, {P().Byte(199).Byte(4).Raw("help")}},
      {"mail kind before a personal mail",
       [](Tvr_MsgSender& s) { s.SendCmd49_170_v2(1); },
       {P().Byte(49).Byte(170).Byte(2).Byte(1)}},
      {"mail list 3", [](Tvr_MsgSender& s) { s.SendCmd49_170(3); }, {P().Byte(49).Byte(170).Byte(3)}},
      {"raw request as it stands",
       [](Tvr_MsgSender& s) { s.SendRaw(std::string("\x96\x00\x07", 3)); },
       {P().Byte(150).Byte(0).Byte(7)}},
      Refused("empty raw request", [](Tvr_MsgSender& s) { s.SendRaw(""); }),
  });
}

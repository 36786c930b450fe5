// Activity requests (152): the sub-code lists of the activity operation, the
// lantern signature, the protected action, mahjong, the board games and the
// masked game score.
#include <string>

#include "net/protocol_profile.h"
#include "platform/code_page.h"
#include "requests17/request_rows.h"
#include "world/own/role.h"

using namespace req17;

namespace {

// Sent raw, without a length in front. Rows that drop the caller's text would show these bytes at
// once if they leaked through.
const std::string kText = GBK("江湖");

}  // namespace

// Text is carried by the runs 2-3, 8-12, 14-29, 90-163, 171-175 and 177-193, and the refused
// values are mostly their direct neighbours. Some of the gaps belong to requests with methods of
// their own: 1, 13, 170 and 176 are refused here but sent by SendCmd152_1, SendCmd152_13,
// SendCmd152_170 and SendCmd152_176. Moving an edge would let this entry build them in the wrong
// form.
TEST(ActivityRequests, SubCodeListsAtTheirEdges) {
  // The lambdas run only after the loops have ended, which is why they capture sub by value.
  std::vector<Row> rows;
  // Sub-codes that drop the caller's text.
  for (int sub : {4, 5, 6})
    rows.push_back({"no text " + std::to_string(sub),
                    [sub](Tvr_MsgSender& s) { s.SendActivityCommand(sub, kText); },
                    {P().Byte(152).Byte(sub)}});
  // Sub-codes that carry it: the first and last of each run.
  for (int sub : {2, 3, 8, 12, 14, 29, 90, 163, 171, 175, 177, 193})
    rows.push_back({"text " + std::to_string(sub),
                    [sub](Tvr_MsgSender& s) { s.SendActivityCommand(sub, kText); },
                    {P().Byte(152).Byte(sub).Raw(kText)}});
  // Sub-codes between the runs build nothing; the send entry refuses that.
  for (int sub : {0, 1, 7, 13, 30, 89, 164, 170, 176, 194, 255, 256, -1})
    rows.push_back(
        Refused("refused " + std::to_string(sub), [sub](Tvr_MsgSender& s) { s.SendActivityCommand(sub, kText); }));
  RunRows(rows);
}

// Lengths count bytes, not characters. Short signatures are filled with spaces to eight, so "abc"
// gets five and the six-byte Chinese text gets two. Seven bytes are the odd case: they go out
// unpadded, so a plain fill-to-eight would change the request. Nine bytes are refused, not cut.
TEST(ActivityRequests, LanternSignature) {
  auto lantern = [](const std::string& signature) {
    // Copies the signature into the callable, since the reference may name a temporary that is
    // gone by the time the row runs.
    return [signature](Tvr_MsgSender& s) { s.SendCmd152_1(300001, 513, signature); };
  };
  auto head = [] { return P().Byte(152).Byte(1).DWord(300001).Word(513); };
  const std::string sixGbk = GBK("天灯祝");  // three characters, six bytes
  RunRows({
      {"3 bytes padded to 8", lantern("abc"), {head().Raw("abc     ")}},
      {"empty padded to 8", lantern(""), {head().Raw("        ")}},
      {"6 bytes of Chinese padded to 8", lantern(sixGbk), {head().Raw(sixGbk + "  ")}},
      {"7 bytes sent as they are", lantern("abcdefg"), {head().Raw("abcdefg")}},
      {"8 bytes sent as they are", lantern("abcdefgh"), {head().Raw("abcdefgh")}},
      Refused("9 bytes", lantern("abcdefghi")),
      Refused("negative receiver", [](Tvr_MsgSender& s) { s.SendCmd152_1(-1, 1, "a"); }),
      Refused("kind over 16 bits", [](Tvr_MsgSender& s) { s.SendCmd152_1(1, 65536, "a"); }),
  });
}

// Both codes of the protected action carry a length byte. An empty second code still writes its 0,
// and 255 bytes is the longest that fits, so 256 must be refused instead of wrapping to a length
// of 0.
TEST(ActivityRequests, ProtectedActionAndTextOperations) {
  const std::string longCode(256, 'x');
  RunRows({
      {"protected action",
       [](Tvr_MsgSender& s) { s.SendCmd152_13("Pass1", "987"); },
       {P().Byte(152).Byte(13).Byte(5).Raw("Pass1").Byte(3).Raw("987")}},
      {"protected action, empty second code",
       [](Tvr_MsgSender& s) { s.SendCmd152_13("pw", ""); },
       {P().Byte(152).Byte(13).Byte(2).Raw("pw").Byte(0)}},
      {"255-byte password fits",
       [](Tvr_MsgSender& s) { s.SendCmd152_13(std::string(255, 'p'), "c"); },
       {P().Byte(152).Byte(13).Byte(255).Raw(std::string(255, 'p')).Byte(1).Raw("c")}},
      Refused("password over 255 bytes", [&](Tvr_MsgSender& s) { s.SendCmd152_13(longCode, "c"); }),
      Refused("second code over 255 bytes", [&](Tvr_MsgSender& s) { s.SendCmd152_13("p", longCode); }),
      {"martial-art study window", [](Tvr_MsgSender& s) { s.SendCmd152_170(); }, {P().Byte(152).Byte(170)}},
  });
  // The explicit length 2 keeps the zero byte in the text. Built from the bare literal, the string
  // would end before it, and the test could not show that such bytes pass through.
  RunTextOps(
      {
          {"chess 60", &Tvr_MsgSender::SendCmd152_60, 152, 60},
          {"chess 61", &Tvr_MsgSender::SendCmd152_61, 152, 61},
          {"chess 62", &Tvr_MsgSender::SendCmd152_62, 152, 62},
          {"chess 63", &Tvr_MsgSender::SendCmd152_63, 152, 63},
          {"chess 65", &Tvr_MsgSender::SendCmd152_65, 152, 65},
          {"chess 66", &Tvr_MsgSender::SendCmd152_66, 152, 66},
          {"own costumes", &Tvr_MsgSender::SendCmd152_150, 152, 150},
          {"child costumes", &Tvr_MsgSender::SendCmd152_176, 152, 176},
      },
      std::string("\x0E\x00", 2));
}

// A constant 3 stands between the sub-code and the table number. 41 sends the table alone, 43 to
// 53 add the text, and 42 is refused although it lies between accepted values, so the test cannot
// be a single range.
TEST(ActivityRequests, Mahjong) {
  RunRows({
      {"countdown drops the text",
       [](Tvr_MsgSender& s) { s.SendMahjongCommand(41, 7, "xyz"); },
       {P().Byte(152).Byte(41).Byte(3).Byte(7)}},
      {"first play",
       [](Tvr_MsgSender& s) { s.SendMahjongCommand(43, 2, "ab"); },
       {P().Byte(152).Byte(43).Byte(3).Byte(2).Raw("ab")}},
      {"last play",
       [](Tvr_MsgSender& s) { s.SendMahjongCommand(53, 2, ""); },
       {P().Byte(152).Byte(53).Byte(3).Byte(2)}},
      Refused("42", [](Tvr_MsgSender& s) { s.SendMahjongCommand(42, 2, "ab"); }),
      Refused("40", [](Tvr_MsgSender& s) { s.SendMahjongCommand(40, 2, "ab"); }),
      Refused("54", [](Tvr_MsgSender& s) { s.SendMahjongCommand(54, 2, "ab"); }),
      Refused("table over a byte", [](Tvr_MsgSender& s) { s.SendMahjongCommand(41, 256, ""); }),
  });
}

// The method suffixes do not follow the sub-codes: for Go the stone is 80 through v3 and the pass
// 81 through the plain name, while five-in-a-row runs from 110 for v7 to 113 for v8. The arguments
// then follow as single bytes in call order.
TEST(ActivityRequests, BoardGames) {
  RunRows({
      {"Go pass", [](Tvr_MsgSender& s) { s.SendCmd152(4, 2); }, {P().Byte(152).Byte(81).Byte(4).Byte(2)}},
      {"Go time out",
       [](Tvr_MsgSender& s) { s.SendCmd152_v2(4, 1, 0, 4); },
       {P().Byte(152).Byte(82).Byte(4).Byte(1).Byte(0).Byte(4)}},
      {"Go stone",
       [](Tvr_MsgSender& s) { s.SendCmd152_v3(4, 1, 18, 3, 2); },
       {P().Byte(152).Byte(80).Byte(4).Byte(1).Byte(18).Byte(3).Byte(2)}},
      {"Go again", [](Tvr_MsgSender& s) { s.SendCmd152_v4(4, 1); }, {P().Byte(152).Byte(83).Byte(4).Byte(1)}},
      {"five-in-a-row leave",
       [](Tvr_MsgSender& s) { s.SendCmd152_v5(9, 2); },
       {P().Byte(152).Byte(112).Byte(9).Byte(2)}},
      {"five-in-a-row time out",
       [](Tvr_MsgSender& s) { s.SendCmd152_v6(9, 2, 0, 3); },
       {P().Byte(152).Byte(111).Byte(9).Byte(2).Byte(0).Byte(3)}},
      {"five-in-a-row stone",
       [](Tvr_MsgSender& s) { s.SendCmd152_v7(9, 2, 14, 0, 1); },
       {P().Byte(152).Byte(110).Byte(9).Byte(2).Byte(14).Byte(0).Byte(1)}},
      {"five-in-a-row row of five",
       [](Tvr_MsgSender& s) { s.SendCmd152_v8(9, 2, 5, 14, 0, 1); },
       {P().Byte(152).Byte(113).Byte(9).Byte(2).Byte(5).Byte(14).Byte(0).Byte(1)}},
      Refused("column over a byte", [](Tvr_MsgSender& s) { s.SendCmd152_v3(4, 1, 256, 3, 2); }),
  });
}

// The server unmasks with the same key and mask: these values must never change.
TEST(MaskedGameScore, FixedKeyAndMask) {
  EXPECT_EQ(protocol::GameScoreKey(0, 0), 165);
  EXPECT_EQ(protocol::GameScoreKey(123456, 7890), 219);
  EXPECT_EQ(protocol::GameScoreKey(0xFFFFFFFFu, 1), 183);
  // 319 is the score 100 plus the key 219 used in the requests below. The mask is an exclusive or
  // with 0x5C3A: 0x013F becomes 0x5D05, which is 23813. Applying it again restores the sum.
  EXPECT_EQ(protocol::MaskGameScore(319), 23813);
  EXPECT_EQ(protocol::MaskGameScore(165), 23711);
}

// The key goes out in clear before the masked word, so the receiver can unmask and subtract it.
// The sum of score and key must fit 16 bits: 65316 + 219 is 65535 and passes, 65317 gives 65536
// and is refused.
TEST(MaskedGameScore, Requests) {
  // The key is computed from these two role fields; changing either number changes the key byte
  // and the masked word in the rows.
  auto record = [](vdtest::RequestWorld& w) {
    w.role.FCombatExp = 123456;
    w.role.FWorldExp = 7890;
  };
  // Key 219 for that record; the sub-code argument is ignored.
  RunRows(
      {
          {"score 100",
           [](Tvr_MsgSender& s) { s.SendMaskedGameScore(5, 100); },
           {P().Byte(152).Byte(163).Byte(219).Word(23813)}},
          {"largest score that fits",
           [](Tvr_MsgSender& s) { s.SendMaskedGameScore(163, 65316); },
           {P().Byte(152).Byte(163).Byte(219).Word((65316 + 219) ^ 0x5C3A)}},
          Refused("score plus key over 16 bits", [](Tvr_MsgSender& s) { s.SendMaskedGameScore(163, 65317); }),
          Refused("negative score", [](Tvr_MsgSender& s) { s.SendMaskedGameScore(163, -300); }),
      },
      record);
  // With no role the key is that of two zeros, 165, and the request is still sent. A score of 0
  // leaves 165 as the sum, which masks to 23711.
  RunRows({{"without an own character",
            [](Tvr_MsgSender& s) { s.SendMaskedGameScore(163, 0); },
            {P().Byte(152).Byte(163).Byte(165).Word(23711)}}},
          [](vdtest::RequestWorld&) { vr_Role1 = nullptr; });
}

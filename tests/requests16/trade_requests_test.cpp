// Trade, bank, auction, escort, post and bounty requests: every form, the
// game-master ranges of the trade invitation, the money lock, the auction's
// price and bid guards and the bounty's money test.
#include <gtest/gtest.h>

#include "platform/code_page.h"
#include "support/request_rows.h"

using vdtest::NoticeTexts;
using vdtest::RequestPattern;
using vdtest::RequestWorld;
using vdtest::RunRequestRows;

namespace {

using vdtest::P;

// Two characters, but four bytes in GBK. The length bytes before this name in the patterns are
// therefore 4: lengths count bytes, not characters.
const std::string kTradeName = GBK("张三");
// On the wire the triple becomes two 16-bit words and a byte, five bytes in the order 40001, 3, 7.
const TItemTriple kItem{40001, 3, 7};

}  // namespace

// The place of the serial and check fields is part of each form: a remittance puts its name after
// them, and an escort hand-over its text after the check. An auction sale has a check but no
// serial. In the bid row only 1101 is sent; the price 1000 serves the guard alone.
TEST(TradeRequests, EveryForm) {
  // The mail writes the number of receivers, then each name behind its own length byte, and last
  // the title without a length, so the title runs to the end of the request.
  const std::string receivers[] = {"ab", kTradeName};
  // One byte for each marked mail with no count in front. The 0 is an ordinary entry and must be
  // sent too, not taken as an end mark.
  const int32_t marked[] = {0, 3, 17};
  RunRequestRows({
      {"trade invitation", [](auto& s) { s.SendTradeInvite(70002); }, {P().Byte(28).Byte(1).Byte(1).DWord(70002)}},
      {"trade action", [](auto& s) { s.SendTradeAction(3); }, {P().Byte(28).Byte(1).Byte(2).Byte(3)}},
      {"trade item put in",
       [](auto& s) { s.SendTradeItem(1, kItem); },
       {P().Byte(28).Byte(1).Byte(3).Byte(1).Word(4).Word(40001).Word(3).Byte(7).Byte(1)}},
      {"trade money", [](auto& s) { s.SendTradeMoney(123456); }, {P().Byte(28).Byte(1).Byte(4).DWord(123456)}},
      {"deposit", [](auto& s) { s.SendCmd33_v2(0, 500); }, {P().Byte(33).Byte(0).DWord(500).Serial().Check()}},
      {"remittance",
       [](auto& s) { s.SendCmd33(800, kTradeName); },
       {P().Byte(33).Byte(2).DWord(800).Serial().Check().Raw(kTradeName)}},
      {"store an item",
       [](auto& s) { s.SendBankItem(0, kItem, 50); },
       {P().Byte(34).Byte(0).Word(40001).Word(3).Byte(7).Word(50).Serial().Check()}},
      {"open the money bank", [](auto& s) { s.SendOpenMoneyBank(); }, {P().Byte(35)}},
      {"offer to the bank", [](auto& s) { s.SendBankOffer(kItem); }, {P().Byte(113).Word(40001).Word(3).Byte(7)}},
      {"auction closed", [](auto& s) { s.SendCmd36_2(); }, {P().Byte(36).Byte(2)}},
      {"auction opened", [](auto& s) { s.SendCmd52(); }, {P().Byte(52)}},
      {"auction sale at 1",
       [](auto& s) { s.SendCmd53(2, kItem, 9, 1); },
       {P().Byte(53).Byte(2).Word(40001).Word(3).Byte(7).Byte(9).DWord(1).Check()}},
      {"auction sale at 11,999,999",
       [](auto& s) { s.SendCmd53(1, kItem, 0, 11999999); },
       {P().Byte(53).Byte(1).Word(40001).Word(3).Byte(7).Byte(0).DWord(11999999).Check()}},
      {"bid 101 above", [](auto& s) { s.SendCmd54(4, 1101, 1000); }, {P().Byte(54).Byte(4).DWord(1101).Check()}},
      {"mail",
       [&](auto& s) { s.SendCmd55_255(receivers, "title"); },
       {P().Byte(55).Byte(255).Byte(2).Byte(2).Raw("ab").Byte(4).Raw(kTradeName).Raw("title")}},
      {"mail line", [](auto& s) { s.SendCmd58(12); }, {P().Byte(58).Byte(12)}},
      {"post office", [](auto& s) { s.SendCmd59(); }, {P().Byte(59)}},
      {"delivery job",
       [](auto& s) { s.SendCmd60(300, 301, 2); },
       {P().Byte(60).Word(300).Word(301).Byte(2).Serial().Check()}},
      {"escort goods",
       [](auto& s) { s.SendCmd61(kTradeName, 11, 12, 13, 14); },
       {P().Byte(61).Byte(4).Raw(kTradeName).Word(11).Word(12).Byte(13).Byte(14)}},
      {"escort list", [](auto& s) { s.SendCmd62(); }, {P().Byte(62)}},
      {"escort hand-over", [](auto& s) { s.SendCmd63("goods"); }, {P().Byte(63).Check().Raw("goods")}},
      {"escort service", [](auto& s) { s.SendCmd64(3); }, {P().Byte(64).Byte(3)}},
      {"escort job", [](auto& s) { s.SendCmd65(5, 6, 7); }, {P().Byte(65).Word(5).Word(6).Byte(7).Serial().Check()}},
      {"marked mails", [&](auto& s) { s.SendCmd66(marked); }, {P().Byte(66).Byte(0).Byte(3).Byte(17)}},
      {"no marked mail", [](auto& s) { s.SendCmd66({}); }, {P().Byte(66)}},
      {"job chosen", [](auto& s) { s.SendCmd67(1, 777777); }, {P().Byte(67).Byte(1).DWord(777777).Serial().Check()}},
      {"bounty board", [](auto& s) { s.SendCmd101(); }, {P().Byte(101)}},
  });
}

// Largest values in all three item fields must not change the size: four leading bytes, a word,
// the five-byte triple split as 2, 2 and 1, and one closing byte give 4 + 2 + 5 + 1 = 12.
TEST(TradeRequests, TradeItemIsAlways12Bytes) {
  RequestWorld w;
  w.sender.SendTradeItem(2, {65535, 65535, 255});
  auto sent = w.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].size(), 12u);
}

// The cases stand on both sides of each edge: 71 to 350 and 361 to 400 may not invite, while 351
// to 360 between them may. Joining the two ranges into one would break the cases 351 and 360.
TEST(TradeRequests, GameMastersMayNotInviteToTrade) {
  struct Case {
    int32_t ownId;
    bool sent;
  };
  const Case cases[] = {{70, true},  {71, false},  {350, false}, {351, true},
                        {360, true}, {361, false}, {400, false}, {401, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ownId);
    // Left empty for a refused id, which the row runner reads as nothing sent.
    std::vector<RequestPattern> want;
    if (c.sent) want.push_back(P().Byte(28).Byte(1).Byte(1).DWord(70002));
    RunRequestRows({{"invite", [](auto& s) { s.SendTradeInvite(70002); }, want}},
                   [&c](RequestWorld& w) { w.ownMan.FId = c.ownId; });
  }
}

// A price must lie from 1 to 11,999,999, and a bid must exceed the price by more than 100: 1100
// against 1000 is refused, 1101 is sent. For the negative price the difference is 4294967294; in
// 32 bits that would wrap to -2 and refuse the bid.
TEST(TradeRequests, AuctionGuards) {
  RunRequestRows({
      {"price 0", [](auto& s) { s.SendCmd53(1, kItem, 0, 0); }, {}},
      {"negative price", [](auto& s) { s.SendCmd53(1, kItem, 0, -5); }, {}},
      {"price 12,000,000", [](auto& s) { s.SendCmd53(1, kItem, 0, 12000000); }, {}},
      {"bid exactly 100 above", [](auto& s) { s.SendCmd54(1, 1100, 1000); }, {}},
      {"bid below the price", [](auto& s) { s.SendCmd54(1, 10, 1000); }, {}},
      // The difference is taken in 64 bits: no wrap turns a low bid into a high one.
      {"bid against a negative price",
       [](auto& s) { s.SendCmd54(1, 2147483647, -2147483647); },
       {P().Byte(54).Byte(1).DWord(2147483647).Check()}},
  });
}

// The money lock is set for both cases, yet the remittance must still report the missing name and
// not the lock.
TEST(TradeRequests, RefusalsWithTheirNotice) {
  struct Case {
    const char* name;
    std::function<void(Tvr_MsgSender&)> call;
    std::string notice;
  };
  const Case cases[] = {
      {"remittance to no name", [](auto& s) { s.SendCmd33(10, ""); }, GBK("姓名不可为空白")},
      {"money bank locked", [](auto& s) { s.SendOpenMoneyBank(); }, GBK("钱装上锁，请开通手机锁")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RequestWorld w;
    w.role.FMoneyLock = 1;
    // A known serial before the call lets the test prove that a refused request uses none up: it
    // must still be 5 afterwards, or the next request would carry a number too high.
    w.sender.SetSerial(5);
    c.call(w.sender);
    EXPECT_TRUE(w.Take().empty());
    EXPECT_EQ(w.sender.GetSerial(), 5);
    EXPECT_EQ(NoticeTexts(w), std::vector<std::string>{c.notice});
  }
}

// A bounty equal to the money held is allowed, one coin more is not. The rich case guards the
// comparison: 3000000000 read as a signed 32-bit number would be negative and would refuse every
// positive bounty.
TEST(TradeRequests, BountyNeedsTheMoney) {
  // The amount is captured by value because the returned callable runs long after this factory's
  // parameter is gone.
  auto bounty = [](int32_t amount) { return [amount](Tvr_MsgSender& s) { s.SendCmd100(GBK("张三"), amount); }; };
  auto want = [](int32_t amount) { return P().Byte(100).Byte(4).Raw(kTradeName).DWord(static_cast<uint32_t>(amount)); };
  RunRequestRows(
      {
          {"all the money", bounty(5000), {want(5000)}},
          {"less than the money", bounty(1), {want(1)}},
          {"more than the money", bounty(5001), {}},
          // It passes the money test but is no amount.
          vdtest::Refused("negative bounty", bounty(-1)),
      },
      [](RequestWorld& w) { w.role.FMoney = 5000; });
  // Money above 2^31 covers any 32-bit bounty.
  RunRequestRows({{"rich", bounty(2147483647), {want(2147483647)}}},
                 [](RequestWorld& w) { w.role.FMoney = 3000000000u; });
}

TEST(TradeRequests, FieldRangeErrors) {
  RunRequestRows({
      vdtest::Refused("negative trade money", [](auto& s) { s.SendTradeMoney(-1); }),
      vdtest::Refused("negative partner", [](auto& s) { s.SendTradeInvite(-2); }),
      vdtest::Refused("item id above 16 bits",
                      [](auto& s) {
                        // 65536 is the first id that no longer fits the 16-bit field. The triple
                        // itself holds it, so the range is tested when the request is built and
                        // the id is not silently cut to 0.
                        s.SendTradeItem(1, {65536, 0, 0});
                      }),
      vdtest::Refused("bank count above 16 bits", [](auto& s) { s.SendBankItem(1, kItem, 65536); }),
      vdtest::Refused("receiver name over 255 bytes",
                      [](auto& s) {
                        // The length byte in front of a name can hold 255 at most, so 256 is the
                        // first length that has to be refused.
                        std::string names[] = {std::string(256, 'a')};
                        s.SendCmd55_255(names, "");
                      }),
  });
}

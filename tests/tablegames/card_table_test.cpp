// The card table through the real host: the play rules, the own selection
// and plays with their notices, the countdown's automatic play, the
// acknowledgements, the dealing, seating, leaving and the refused messages.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "features/tablegames/b_class.h"
#include "features/tablegames/pell_feeling.h"
#include "features/tablegames/pell_msg_form.h"
#include "features/tablegames/pell_num.h"
#include "features/tablegames/pell_poker.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/pell_game_fixtures.h"
#include "support/pell_table_test.h"
#include "ui/now_time.h"
#include "ui/pell_ani.h"

namespace card_table_test {

using vdtest::Bytes;
using vdtest::CardPlay;
using vdtest::PayloadBuilder;

constexpr uint8_t kTable = 9;
// Suits are numbered in ascending strength, so two plays of equal order can be compared by these
// numbers directly.
constexpr uint8_t kClubs = 1, kDiamonds = 2, kHearts = 3, kSpades = 4;

// The card of a rank (1 ace .. 13 king) and suit.
constexpr uint8_t Card(int Rank, int Suit) {
  // Gives 1 to 52, leaving 0 free for an empty place. The three of clubs is 13 * 0 + 3 = 3 and the
  // five of spades is 13 * 3 + 5 = 44.
  return static_cast<uint8_t>(13 * (Suit - 1) + Rank);
}

// The tests play the server's side with Send, which tells whether the client accepted a message,
// and read the client's replies with Sent, which also empties the record. Time moves only through
// Frames, so countdowns and dealing pictures can be checked to the frame.
class CardTable : public vdtest::PellTableTest {
 protected:
  // Seated (own first, 2 s turns, coin kind 2, stake 30), dealt Hand and in
  // play with the own turn.
  TPell_Poker& OwnTurn(const std::vector<uint8_t>& Hand) {
    // The order matters: the seats must be known before cards are dealt, and the turn message
    // comes after the start of play. The checks are EXPECT and not ASSERT because a fatal
    // assertion returns without a value, which this function's return type does not allow.
    StartPell(56);
    EXPECT_TRUE(Send(vdtest::CardSeating({kOwnId, kOtherId, kThirdId, kFourthId}, 2, 2, 30, kTable)));
    // A deal message is 202, the turned card, then the own thirteen cards. The turned card is
    // separate from the hand.
    std::string deal{static_cast<char>(202), static_cast<char>(Card(5, kSpades))};
    for (uint8_t v : Hand) deal += static_cast<char>(v);
    EXPECT_TRUE(Send(deal));
    EXPECT_TRUE(Send(Bytes({200, 2})));
    EXPECT_TRUE(Send(PayloadBuilder().Byte(203).Int(kOwnId)));
    // Drops whatever the setup made the client send, so that a test sees only replies to its own
    // steps.
    Sent();
    return *vr_Poker;
  }
  // Thirteen cards: the three of clubs, then twelve others in ascending order.
  static std::vector<uint8_t> Hand() {
    // The hand holds low pairs, and enough clubs for five of one suit that form no straight. The
    // two comes last because it is the highest rank in play, though the table itself sorts it to
    // the front by raw rank.
    return {Card(3, kClubs),   Card(3, kHearts), Card(4, kClubs),   Card(4, kDiamonds), Card(5, kClubs),
            Card(6, kHearts),  Card(7, kSpades), Card(8, kClubs),   Card(9, kClubs),    Card(10, kHearts),
            Card(11, kClubs),  Card(13, kClubs), Card(2, kSpades)};
  }
  // Marks cards directly, without the mouse, so PlayClick can be tested apart from hit testing.
  // Zero is skipped because empty places also have value 0 and would be marked with it.
  static void Select(TPell_Poker& Table, const std::vector<uint8_t>& Values) {
    for (TPell_PokerCard& card : Table.Seat(1).FCards)
      for (uint8_t v : Values)
        if (card.Value == v && v != 0) card.Selected = 1;
  }
  static int SelectedCount(const TPell_Poker& Table) {
    int n = 0;
    for (const TPell_PokerCard& card : Table.Seat(1).FCards) n += card.Selected;
    return n;
  }
  // The message for an own play: after the table number a 1, then the kind and the card values in
  // hand order.
  static std::string Play(uint8_t Kind, const std::vector<uint8_t>& Values) {
    std::string r = Bytes({152, 0xBE, kTable, 1, Kind});
    for (uint8_t v : Values) r += static_cast<char>(v);
    return r;
  }
  // The short form of the same message, with one code after the table number. The tests expect 2
  // for a pass when time runs out, 3 for leaving, 4 for a play that was shown and 5 for the play
  // that empties the own hand.
  static std::string Ack(uint8_t Kind) { return Bytes({152, 0xBE, kTable, Kind}); }
};

// Order is the rank's place in play, from three as 1 up to king 11, ace 12 and two 13; a five is
// therefore 3 and an eight 6. Kinds run from 1 for a single through pair, straight, full house and
// four of a kind to 6 for a straight flush. A play carries the order and suit of its key card,
// which in a straight is the card highest in play, except that A-2-3-4-5 is keyed by the five.
TEST(CardRules, ClassifyAndCompare) {
  struct Row {
    std::vector<uint8_t> cards;
    uint8_t kind, order, suit;  // kind 0: refused
    const char* what;
  };
  const std::vector<Row> rows = {
      {{Card(3, kClubs)}, 1, 1, kClubs, "single"},
      {{Card(5, kSpades), Card(5, kClubs)}, 2, 3, kSpades, "pair keyed by the higher suit"},
      {{Card(5, kSpades), Card(6, kClubs)}, 0, 0, 0, "no pair"},
      {{Card(3, kClubs), Card(1, kHearts), Card(5, kClubs), Card(2, kSpades), Card(4, kClubs)}, 3, 3, kClubs,
       "A-2-3-4-5, the lowest straight"},
      {{Card(6, kHearts), Card(2, kClubs), Card(3, kClubs), Card(4, kClubs), Card(5, kClubs)}, 3, 13, kClubs,
       "2-3-4-5-6, the highest straight"},
      {{Card(1, kSpades), Card(10, kClubs), Card(11, kClubs), Card(12, kClubs), Card(13, kClubs)}, 3, 12, kSpades,
       "10-J-Q-K-A keyed by the ace"},
      {{Card(9, kHearts), Card(10, kClubs), Card(11, kClubs), Card(12, kClubs), Card(13, kDiamonds)}, 3, 11, kDiamonds,
       "9-10-J-Q-K"},
      {{Card(11, kHearts), Card(12, kClubs), Card(13, kClubs), Card(1, kClubs), Card(2, kDiamonds)}, 0, 0, 0,
       "J-Q-K-A-2 is none"},
      {{Card(3, kClubs), Card(5, kClubs), Card(7, kClubs), Card(9, kClubs), Card(11, kClubs)}, 0, 0, 0,
       "one suit out of sequence"},
      {{Card(7, kHearts), Card(3, kHearts), Card(5, kHearts), Card(4, kHearts), Card(6, kHearts)}, 6, 5, kHearts,
       "straight flush"},
      {{Card(13, kClubs), Card(8, kClubs), Card(13, kHearts), Card(8, kSpades), Card(8, kHearts)}, 4, 6, kClubs,
       "full house keyed by the three"},
      {{Card(13, kClubs), Card(8, kClubs), Card(13, kHearts), Card(13, kSpades), Card(8, kHearts)}, 4, 11, kClubs,
       "full house, the three on top"},
      {{Card(9, kClubs), Card(2, kClubs), Card(9, kHearts), Card(9, kSpades), Card(9, kDiamonds)}, 5, 7, kDiamonds,
       "four of a kind keyed by the last card after the rank sort"},
      {{Card(3, kClubs), Card(4, kClubs), Card(5, kClubs)}, 0, 0, 0, "three cards"},
  };
  for (const Row& row : rows) {
    const TPokerPlay play = TPell_Poker::Classify(row.cards);
    EXPECT_EQ(play.Kind, row.kind) << row.what;
    // A refused play is known by kind 0 alone, so its order and suit are not compared.
    if (row.kind == 0) continue;
    EXPECT_EQ(play.Order, row.order) << row.what;
    EXPECT_EQ(play.Suit, row.suit) << row.what;
  }

  struct Beat {
    TPokerPlay play;
    uint8_t leadKind, leadRank, leadSuit;
    bool accepted;
    const char* what;
  };
  // Kinds 5 and 6 beat any lower kind whatever the order, while the others must match the kind on
  // the table. Within a kind the order decides first and then the suit, but a full house of equal
  // order passes even with a lower suit. A lead with kind 0 or rank 0 counts as a free lead.
  const std::vector<Beat> beats = {
      {{5, 1, 1}, 2, 13, 4, true, "four of a kind on a pair of twos"},
      {{6, 1, 1}, 5, 13, 4, true, "straight flush on four of a kind"},
      {{5, 13, 4}, 6, 1, 1, false, "four of a kind on a straight flush"},
      {{5, 3, 1}, 5, 4, 1, false, "lower four of a kind"},
      {{6, 5, 1}, 6, 5, 2, false, "straight flush, same order, lower suit"},
      {{4, 13, 1}, 3, 1, 1, false, "full house on a straight"},
      {{3, 13, 1}, 4, 1, 1, false, "straight on a full house"},
      {{3, 13, 1}, 3, 12, 4, true, "2-3-4-5-6 on 10-J-Q-K-A"},
      {{3, 12, 4}, 3, 13, 1, false, "10-J-Q-K-A on 2-3-4-5-6"},
      {{2, 5, 2}, 2, 5, 3, false, "pair, same order, lower suit"},
      {{2, 5, 4}, 2, 5, 3, true, "pair, same order, higher suit"},
      {{4, 6, 1}, 4, 6, 4, true, "full house, same order"},
      {{1, 1, 1}, 0, 13, 4, true, "free lead whatever the rank"},
      {{3, 3, 1}, 0, 0, 0, true, "free lead"},
      {{1, 2, 1}, 2, 1, 1, false, "single on a pair"},
  };
  for (const Beat& b : beats) EXPECT_EQ(TPell_Poker::Beats(b.play, b.leadKind, b.leadRank, b.leadSuit), b.accepted) << b.what;
}

TEST_F(CardTable, PlayClickNoticesAndPlays) {
  struct Row {
    std::vector<uint8_t> selected;
    std::vector<std::string> notices;
    std::vector<std::string> sent;
    bool kept;  // the selection stays
  };
  // The own turn opens the deal with the three of clubs in hand, so a valid play without it is
  // refused. A wrong number of cards gives a notice and drops the selection, whereas five cards
  // that form nothing are left selected without a notice.
  const std::vector<Row> rows = {
      {{Card(3, kClubs), Card(3, kHearts), Card(4, kClubs), Card(4, kDiamonds)}, {GBK("错误牌组")}, {}, false},
      {{Card(3, kClubs), Card(3, kHearts), Card(4, kClubs), Card(4, kDiamonds), Card(5, kClubs), Card(6, kHearts)},
       {GBK("错误牌组")}, {}, false},
      {{Card(4, kClubs), Card(4, kDiamonds)}, {GBK("要先出梅花3")}, {}, false},
      {{Card(3, kClubs), Card(5, kClubs), Card(8, kClubs), Card(9, kClubs), Card(11, kClubs)}, {}, {}, true},
      {{Card(3, kClubs), Card(3, kHearts)}, {}, {Play(2, {Card(3, kClubs), Card(3, kHearts)})}, false},
      {{}, {}, {}, false},
  };
  for (const Row& row : rows) {
    // Each row needs a fresh table, since a play or a refusal changes the selection and the turn.
    // The game is ended at the bottom of the loop and one frame run before the next start.
    TPell_Poker& table = OwnTurn(Hand());
    w.TakeNotices();
    Select(table, row.selected);
    table.PlayClick();
    EXPECT_EQ(w.TakeNotices(), row.notices) << row.selected.size();
    EXPECT_EQ(Sent(), row.sent) << row.selected.size();
    // Where the selection is kept it must be whole; in the other rows nothing may remain selected.
    EXPECT_EQ(SelectedCount(table), row.kept ? static_cast<int>(row.selected.size()) : 0) << row.selected.size();
    w.scene.EndStageGame();
    Frames(20);
  }
}

TEST_F(CardTable, OnlyTheLastCardIsHitWhole) {
  TPell_Poker& table = OwnTurn(Hand());
  const auto& cards = table.Seat(1).FCards;
  // A height well inside the cards, so that the rows differ only in x.
  const int32_t y = cards[1].Rect.Top + 40;
  struct Row {
    int32_t x;
    int selected;  // place 1..13, 0 none
  };
  const std::vector<Row> rows = {
      {cards[13].Rect.Left + 60, 13},  // the last card's face, 50 pixels past its strip
      {cards[13].Rect.Left + 66, 0},
      {cards[12].Rect.Left + 5, 12},
      {cards[5].Rect.Left + 15, 6},  // the strips overlap: the later card takes it
      {cards[1].Rect.Left - 1, 0},
  };
  for (const Row& row : rows) {
    // A press on a selected card takes it back, so marks left by the previous row would falsify
    // the result.
    table.ClearSelection();
    PressAt(row.x, y);
    int hit = 0;
    for (int j = 1; j <= 13; ++j)
      if (cards[static_cast<size_t>(j)].Selected) hit = j;
    // With 0 as the start value, a press that hits no card is told apart from place 1.
    EXPECT_EQ(hit, row.selected) << row.x;
  }
  // A selected card is drawn 10 pixels higher; its hit place stays.
  table.ClearSelection();
  PressAt(cards[12].Rect.Left + 5, y);
  // Five pixels above the hit place there is card face only if the card was raised; its unselected
  // neighbour still shows the desk at that height.
  EXPECT_EQ(Pixel(cards[12].Rect.Left + 1, cards[12].Rect.Top - 5), vdtest::CardFaceColour(cards[12].Value));
  EXPECT_EQ(Pixel(cards[11].Rect.Left + 1, cards[11].Rect.Top - 5), vdtest::PellColours::kDesk);
  // The raised picture no longer covers this point near the lower edge, but the unmoved hit place
  // does, so the press takes the selection back.
  PressAt(cards[12].Rect.Left + 5, cards[12].Rect.Bottom - 3);
  EXPECT_FALSE(cards[12].Selected);
}

TEST_F(CardTable, CountdownPlaysTheLowestCardWhenLeading) {
  struct Row {
    std::vector<uint8_t> hand;
    int32_t leadOwner;  // -1: the own player
    std::string sent;
  };
  std::vector<uint8_t> noThree = Hand();
  // The three of clubs gives way to a queen, so the lowest card in play becomes the three of
  // hearts. The two of spades, first by raw rank, must not be chosen.
  noThree[0] = Card(12, kHearts);
  const std::vector<Row> rows = {
      {Hand(), 0, Play(1, {Card(3, kClubs)})},
      {noThree, -1, Play(1, {Card(3, kHearts)})},
      {Hand(), kOtherId, Ack(2)},
  };
  for (const Row& row : rows) {
    StartPell(56);
    ASSERT_TRUE(Send(vdtest::CardSeating({kOwnId, kOtherId, kThirdId, kFourthId}, 2, 2, 30, kTable)));
    std::string deal{static_cast<char>(202), static_cast<char>(Card(5, kSpades))};
    for (uint8_t v : row.hand) deal += static_cast<char>(v);
    ASSERT_TRUE(Send(deal));
    ASSERT_TRUE(Send(Bytes({200, 2})));
    // The lead has to arrive between the start of play and the own turn, which is why this test
    // does not use OwnTurn. Zero means that nobody has played yet.
    if (row.leadOwner != 0) {
      const int32_t owner = row.leadOwner < 0 ? kOwnId : row.leadOwner;
      ASSERT_TRUE(Send(CardPlay(owner, 2, {Card(13, kHearts), Card(13, kSpades)}, 11, kSpades)));
    }
    ASSERT_TRUE(Send(PayloadBuilder().Byte(203).Int(kOwnId)));
    TPell_Poker& table = *vr_Poker;
    if (row.leadOwner < 0) {
      EXPECT_EQ(table.FLeadKind, 0) << "passed back to the own player: a free lead";
    }
    Sent();
    // The turn lasts 2 s: after 1900 ms nothing may have been sent, and after 3100 ms the
    // automatic play must be out.
    Frames(1900);
    EXPECT_TRUE(Sent().empty());
    Frames(1200);
    // With a free lead the countdown plays a single card; when another player holds the lead it
    // passes instead, although the hand may hold something that beats it.
    EXPECT_EQ(Sent(), std::vector<std::string>{row.sent}) << row.leadOwner;
    w.scene.EndStageGame();
    Frames(20);
  }
}

TEST_F(CardTable, PlaysAreAcknowledgedAndTheLastCardWithFive) {
  TPell_Poker& table = OwnTurn(Hand());
  // Another player's four of a kind with its slide.
  ASSERT_TRUE(Send(CardPlay(kOtherId, 5, {Card(9, kClubs), Card(9, kHearts), Card(9, kSpades), Card(9, kDiamonds), 2},
                            7, kClubs, 1)));
  EXPECT_EQ(Sent(), std::vector<std::string>{Ack(4)});
  // The lead is taken from the message as sent: kind 5 and order 7, which is the nine. The fifth
  // card, a two, has no say in it.
  EXPECT_EQ(table.FLeadKind, 5);
  EXPECT_EQ(table.FLeadRank, 7);
  EXPECT_EQ(table.FLeadOwner, kOtherId);
  // All five cards leave the hand, 13 - 5 = 8, although only four of them make up the kind.
  EXPECT_EQ(table.Seat(2).FCardCount, 8);
  EXPECT_TRUE(table.FFour->Playing);
  EXPECT_EQ(table.FFour->X, 265 + 329);
  // A pass clears the seat's play and shows the pass sign.
  ASSERT_TRUE(Send(CardPlay(kThirdId, 7, {})));
  // Kind 7 without cards is the pass, and it is acknowledged like a play.
  EXPECT_EQ(Sent(), std::vector<std::string>{Ack(4)});
  EXPECT_TRUE(vr_PellFeeling->SeatPlaying(3));
  // The own plays leave the hand; the last one is acknowledged with 5.
  std::vector<uint8_t> hand = Hand();
  for (size_t i = 0; i < hand.size(); ++i) {
    // The server's word is final: these singles are taken out of the hand although the last lead
    // was a four of a kind, and they need not come in the order in which the table sorted them.
    ASSERT_TRUE(Send(CardPlay(kOwnId, 1, {hand[i]}, 1, 1)));
    EXPECT_EQ(Sent(), std::vector<std::string>{Ack(static_cast<uint8_t>(i + 1 == hand.size() ? 5 : 4))}) << i;
  }
  EXPECT_EQ(table.Seat(1).FCardCount, 0);
  // Played cards leave no stale values behind; an empty place holds 0 again.
  EXPECT_EQ(table.Seat(1).FCards[1].Value, 0);
}

TEST_F(CardTable, WashThenTurnedCardThenTwentySixDealingFrames) {
  StartPell(56);
  TPell_Poker& table = *vr_Poker;
  ASSERT_TRUE(Send(vdtest::CardSeating({kOwnId, kOtherId, kThirdId, kFourthId}, 2, 2, 30, kTable)));
  ASSERT_TRUE(Send(Bytes({200, 1})));
  EXPECT_EQ(table.FState, TPell_Poker::kWashing);
  std::vector<std::string> sent;
  // The wash takes its own time, so the loop waits for the report, for at most 150 frames of 20
  // ms, instead of fixing the number of frames.
  for (int i = 0; i < 150 && sent.empty(); ++i) {
    Frames(20);
    sent = Sent();
  }
  EXPECT_EQ(sent, std::vector<std::string>{Bytes({152, 0xBD, kTable, 1})});
  std::string deal{static_cast<char>(202), static_cast<char>(Card(6, kHearts))};
  for (uint8_t v : Hand()) deal += static_cast<char>(v);
  ASSERT_TRUE(Send(deal));
  EXPECT_EQ(table.FState, TPell_Poker::kTurnedCard);
  EXPECT_EQ(table.FDealerSeat, 2) << "a six moves the first receiver one seat on";
  // The hand is sorted by raw rank with the two before the three, which differs from the order of
  // play used by Classify.
  EXPECT_EQ(table.Seat(1).FCards[1].Value, Card(2, kSpades)) << "raw ranks ascending";
  EXPECT_EQ(table.Seat(1).FCards[2].Value, Card(3, kClubs)) << "equal ranks by suit";
  EXPECT_EQ(table.Seat(1).FCards[13].Value, Card(13, kClubs));
  // The turned card stays for 3000 ms, and the very next frame must begin the dealing; a change in
  // either direction fails here.
  Frames(3000);
  EXPECT_EQ(table.FState, TPell_Poker::kTurnedCard);
  Frames(20);
  ASSERT_EQ(table.FState, TPell_Poker::kDealing);
  // The step runs twice a frame: the turned card's last frame dealt one card,
  // the others two each.
  ASSERT_EQ(table.FDealLeft, 51);
  int frames = 0;
  // From 51 cards, 25 frames deal two each and the 26th deals the last one. The limit of 100 only
  // keeps a stalled deal from looping forever.
  while (table.FDealLeft > 0 && frames < 100) {
    EXPECT_TRUE(Sent().empty());
    Frames(20);
    ++frames;
  }
  EXPECT_EQ(frames, 26);
  // The extra frames give a second report the chance to show up.
  Frames(100);
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({152, 0xBD, kTable, 2})}) << "reported once";
}

TEST_F(CardTable, SeatingLeavingAndGameOver) {
  StartPell(56);
  TPell_Poker& table = *vr_Poker;
  // The block is turned round the table until the own player is in seat 1, keeping the others in
  // sequence: third, fourth, own, other becomes own, other, third, fourth.
  ASSERT_TRUE(Send(vdtest::CardSeating({kThirdId, kFourthId, kOwnId, kOtherId}, 15, 1, 40, kTable)));
  EXPECT_EQ(table.Seat(1).FId, kOwnId);
  EXPECT_EQ(table.Seat(2).FId, kOtherId);
  EXPECT_EQ(table.Seat(3).FId, kThirdId);
  EXPECT_EQ(table.Seat(4).FId, kFourthId);
  EXPECT_EQ(table.Seat(3).FFace, 7);
  EXPECT_EQ(table.FStake, 40);
  // A seating without the own id is dropped whole. Its table number 3 must not stick either, since
  // the leaving message further down still carries table 9.
  ASSERT_TRUE(Send(vdtest::CardSeating({kThirdId, kFourthId, 777, kOtherId}, 5, 1, 1, 3)));
  EXPECT_EQ(table.Seat(1).FId, kOwnId) << "a block without the own player";
  // Scores come as pairs of id and amount; the unseated 777 is passed over without spoiling the
  // pair before it.
  ASSERT_TRUE(Send(PayloadBuilder().Byte(201).Int(kOtherId).Int(-25).Int(777).Int(5)));
  EXPECT_EQ(table.Seat(2).FScore, "-25");
  w.TakeNotices();
  ClickButton(*table.FLeaveButton);
  // The loss named is the stake for a full hand, 40 * 13 = 520.
  EXPECT_EQ(w.TakeNotices(), std::vector<std::string>{GBK("现在离开会损失520两")});
  ClickButton(*vr_PellMsgForm->FButton1);
  // Confirming destroys the table at once, so the reference taken at the start must not be used
  // from here on.
  EXPECT_EQ(vr_Poker, nullptr);
  std::vector<std::string> sent = Sent();
  // Fatal, because the next lines index the first two messages.
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[0], Ack(3));
  EXPECT_EQ(sent[1], Bytes({152, 0x16, 5, 0}));

  // When the server ends the game there is no question to the player: the table closes by the next
  // frame and its last message is the same as after leaving.
  StartPell(56);
  ASSERT_TRUE(Send(Bytes({200, 3})));
  Frames(20);
  EXPECT_EQ(vr_Poker, nullptr);
  sent = Sent();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back(), Bytes({152, 0x16, 5, 0}));
}

TEST_F(CardTable, EmotesAndRefusedMessages) {
  TPell_Poker& table = OwnTurn(Hand());
  // The pairs of id and emote are read in turn until the own id appears, so the third player's
  // emote plays and the fourth's, behind the own one, does not.
  ASSERT_TRUE(Send(PayloadBuilder().Byte(206).Int(kThirdId).Byte(3).Int(kOwnId).Byte(2).Int(kFourthId).Byte(4)));
  EXPECT_TRUE(vr_PellFeeling->SeatPlaying(3));
  EXPECT_FALSE(vr_PellFeeling->SeatPlaying(4)) << "the own seat ends the message";
  table.SendEmote(6);
  table.SendEmote(7);
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({152, 0xC0, kTable, 6})}) << "one own emote at a time";
  // Also refused are a play with card 0, a play with kind 8, which lies past the pass, and a
  // single without a card.
  const std::vector<std::string> refused = {
      std::string{static_cast<char>(202), 53} + std::string(13, 1),  // a card outside 1..52
      std::string{static_cast<char>(202), 3} + std::string(12, 1),   // cut short
      CardPlay(kOtherId, 1, {0}, 1, 1),
      CardPlay(kOtherId, 8, {1}, 1, 1),
      CardPlay(kOtherId, 1, {}, 1, 1),
  };
  for (const std::string& msg : refused) EXPECT_FALSE(Send(msg)) << int(static_cast<uint8_t>(msg[0]));
  // The refused deals begin with the right code but must be rejected before anything is written,
  // so the old hand and the free lead are still there.
  EXPECT_EQ(table.Seat(1).FCards[1].Value, Card(2, kSpades));
  EXPECT_EQ(table.FLeadKind, 0);
  // An unknown player is not a malformed message: Send accepts it, but no lead is set and no
  // acknowledgement goes out.
  ASSERT_TRUE(Send(CardPlay(777, 1, {5}, 3, 1)));
  EXPECT_EQ(table.FLeadKind, 0) << "an unseated player's play is ignored";
  ASSERT_TRUE(Send(PayloadBuilder().Byte(203).Int(777)));
  // A turn given to someone who is not seated still takes the turn away from the own player and
  // leaves no seat marked.
  EXPECT_FALSE(table.FMyTurn);
  EXPECT_EQ(table.FTurnSeat, 0);
  EXPECT_TRUE(Sent().empty());
  // The leave notice names the seat; the table stays.
  w.TakeNotices();
  ASSERT_TRUE(Send(PayloadBuilder().Byte(198).Byte(6).Int(kThirdId).Byte(1)));
  EXPECT_EQ(w.TakeNotices(), std::vector<std::string>{GBK("甲筹码不足，无法进行游戏...")});
  EXPECT_NE(vr_Poker, nullptr);
}

}  // namespace card_table_test

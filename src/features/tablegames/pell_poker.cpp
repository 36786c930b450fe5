// The card table: the table, the hands, the play rules and the own plays.
#include "features/tablegames/pell_poker.h"

#include <algorithm>

#include "base/settings.h"
#include "features/tablegames/b_class.h"
#include "features/tablegames/pell_feeling.h"
#include "features/tablegames/pell_msg_form.h"
#include "features/tablegames/pell_num.h"
#include "features/tablegames/table_game_kit.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "resources/mem8bit.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "text/chinese.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "ui/pell_ani.h"
#include "ui/pell_functions.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

namespace pell_poker_detail {

// Runs a four-seat card game in which the own player sits at seat 1: it judges plays of one, two
// or five cards, sends them to the server and paints the table. FState steers the frames: Draw
// runs Update, which moves the washing, dealing and turn countdown on, and then DrawTable paints
// what belongs to the state. The Handle methods take the server's messages and set the state, the
// turn and the lead that Beats compares with. Clicks send requests and leave the hand as it is;
// played cards go from it when HandlePlay gets the play back.
constexpr const char* kArchive = "pic\\PellGame.mrg";
// Under kPlayCode the byte after the table number tells the requests apart: 1 a play, 2 a pass, 3
// leaving, 4 a play or pass taken in, 5 the same with the own hand now empty. Under kDealCode 1
// reports the washing done and 2 the dealing done.
constexpr uint8_t kPlayCode = 0xBE, kDealCode = 0xBD, kEmoteCode = 0xC0;

struct TSeatLayout {
  TPoint Pos;    // the seat frame, from the origin
  TPoint Spot;   // the play spot: x from the origin, y on the screen
  TPoint Arrow;  // turn arrow, from the seat frame
  TPoint Win;    // win animation, from the seat frame
};
// Seats 1 to 4 run from the bottom over the right and the top to the left of the table.
constexpr std::array<TSeatLayout, TPell_Poker::kSeats> kLayout{{
    {{83, 383}, {267, 254}, {15, -40}, {155, -10}},
    {{453, 320}, {391, 196}, {-40, 40}, {-10, -155}},
    {{381, 11}, {267, 108}, {15, 90}, {-155, 10}},
    {{9, 39}, {144, 196}, {71, 40}, {10, 155}},
}};

// S counts from 1 and is not checked here, so callers must rule out 0 and the -1 of SeatOfPlayer
// first.
const TSeatLayout& Layout(int32_t S) {
  return kLayout[static_cast<size_t>(S - 1)];
}

// Card values index FCardRects and go into the hand, so one from a message is refused here with an
// exception before it is stored.
uint8_t CheckedCard(uint8_t Value) {
  if (Value < 1 || Value > 52) throw vd::RangeError("card table: card outside 1..52");
  return Value;
}

std::unique_ptr<TPell_Ani> MakeAni(const std::string& Entry, int32_t Frames, uint8_t Mode) {
  auto ani = std::make_unique<TPell_Ani>(kArchive, Entry, Frames, 1);
  ani->PlayMode = Mode;
  return ani;
}

// Indexed by the kinds of Classify, 0 meaning no lead; a larger number gives an empty text instead
// of reading past the table.
std::string KindName(uint8_t Kind) {
  static const std::array<std::string, 7> kNames{GBK("随意"), GBK("单张"), GBK("一对"), GBK("顺子"),
                                                 GBK("葫芦"), GBK("四条"), GBK("同花顺")};
  return Kind < kNames.size() ? kNames[Kind] : std::string();
}

std::string SuitName(uint8_t Suit) {
  static const std::array<std::string, 5> kNames{GBK("无"), GBK("梅花"), GBK("方块"), GBK("红心"), GBK("黑桃")};
  return Suit < kNames.size() ? kNames[Suit] : std::string();
}

}  // namespace pell_poker_detail

// --- Life -----------------------------------------------------------------------

TPell_Poker::TPell_Poker() {
  using namespace pell_poker_detail;
  auto archive = Tvr_MrgFile::OpenOrEmpty(kArchive);
  const auto pic = [&archive](const std::string& Entry) { return Pell::LoadMrgPicture8(*archive, Entry); };
  FBackPic = pic("F_back");
  FDeskPic = pic("F_Desk");
  const bool simplified = IsSimplifiedChinese(false);
  // The simplified Chinese art has an "s" at the end of its entry name, so "Btn_pork" becomes
  // "Btn_porks".
  const auto named = [simplified](const char* Entry) { return std::string(Entry) + (simplified ? "s" : ""); };
  const auto button = [&](const std::string& Entry, int32_t Dx, void (TPell_Poker::*Click)()) {
    auto b = std::make_unique<TB_SGameBtn>(archive.get(), Entry);
    b->SetBounds(FOriginX + Dx, FOriginY + 438, 55, 34);
    b->FMode = 2;
    b->OnClick = [this, Click] { (this->*Click)(); };
    return b;
  };
  FPlayButton = button(named("Btn_pork"), 164, &TPell_Poker::PlayClick);
  FPassButton = button("Btn_pass", 224, &TPell_Poker::PassClick);
  FReselectButton = button(named("Btn_Rec"), 284, &TPell_Poker::ClearSelection);
  FLeaveButton = button(named("Btn_bleave"), 344, &TPell_Poker::LeaveClick);
  FWash = MakeAni("A_PWash", 12, 2);
  FWash->OnFinish = [this] { WashDone(); };
  for (int32_t s = 1; s <= kSeats; ++s) FArrows[static_cast<size_t>(s - 1)] = MakeAni("A_Arr" + std::to_string(s), 8, 1);
  FWin = MakeAni(named("A_win"), 4, 1);
  FFour = MakeAni(named("A_four"), 8, 4);
  FFour2 = MakeAni(named("A_four2"), 53, 4);
  FSame = MakeAni(named("A_same"), 8, 4);
  FSame2 = MakeAni(named("A_same2"), 53, 4);
  FFacePic = pic("F_poker");
  FBigFacePic = pic("F_Bpoker");
  FBackUp = pic("F_porkU");
  FBackLeft = pic("F_porkL");
  FBackRight = pic("F_porkR");
  // The rows of the card sheet are not in suit order: suit 1 is the third row, suit 2 the first,
  // suit 3 the second, suit 4 the last.
  static constexpr std::array<int32_t, 4> kSuitRow{180, 0, 90, 270};
  for (int32_t suit = 1; suit <= 4; ++suit) {
    const int32_t y = kSuitRow[static_cast<size_t>(suit - 1)];
    for (int32_t r = 1; r <= 13; ++r) {
      // A card's value is 13 * (suit - 1) + rank. Suit 2 rank 3 is 16: its small picture is at
      // (136, 0), 68 x 90, and its large one, kept at index 68, at (272, 0), 136 x 180.
      const size_t v = static_cast<size_t>(13 * (suit - 1) + r);
      FCardRects[v] = Rect(68 * (r - 1), y, 68 * r, y + 90);
      FCardRects[52 + v] = Rect(136 * (r - 1), 2 * y, 136 * r, 2 * y + 180);
    }
  }
  FHeadPic = pic("F_Head");
  for (int32_t p = 1; p <= kPortraits; ++p) FPortraits[static_cast<size_t>(p)] = pic(TablePortraitEntry(p));
  for (int32_t s = 1; s <= kSeats; ++s) {
    const TPoint at = Layout(s).Pos;
    const int32_t x = FOriginX + at.X, y = FOriginY + at.Y;
    // The hover rectangles are fixed screen positions worked out once from the origin; they would
    // not follow a later change of it.
    Seat(s).FHeadRect = Rect(x + 5, y + 26, x + 65, y + 86);
    Seat(s).FInfoRect = Rect(x, y, x + 40, y + 25);
  }
  LayoutCards();
  FLeaveBox = MakePellLeaveBox([this] { ConfirmLeave(); }, [this] { CancelLeave(); });
  FSheet = MakePellSheet(vr_PellPScoreForm);
  // An ended table's box may still be in the global, so it goes first. FFeeling keeps the pointer
  // of the new one for the destructor to compare with.
  delete vr_PellFeeling;
  vr_PellFeeling = FFeeling = new TPell_Feeling(1);
  vr_PellFeeling->CreateButtons(FOriginX + 416, FOriginY + 419);
  vr_PellFeeling->OnEmote = [this](int32_t Emote) { SendEmote(Emote); };
  // Kind 0 takes off the seconds really elapsed, so slow frames do not lengthen a turn.
  FCountdown = std::make_unique<TPell_Num>(0);
  FCountdown->SetBounds(FOriginX + 267, FOriginY + 243, 55, 55);
  FCountdown->OnExpire = [this] { TurnTimeout(); };
  // Comes last because it stops the win animation through FWin, which must exist by then.
  ResetDeal();
}

// A newer table may have replaced the boxes already, and then these pointers are stale.
// FreeOwnPellBox merely compares them with the globals and deletes a box when both are the same.
TPell_Poker::~TPell_Poker() {
  FreeOwnPellBox(vr_PellFeeling, FFeeling);
  FreeOwnPellBox(vr_PellMsgForm, FLeaveBox);
  FreeOwnPellBox(vr_PellPScoreForm, FSheet);
}

// Places the card slots 1..kHand of each seat; slot 0 is not used. The cards overlap: seat 1 steps
// 15 pixels to the right, seat 2 12 up, seat 3 15 to the left and seat 4 12 down. The 16-pixel
// width is the strip of a card that its neighbour leaves free, not the width of its picture.
void TPell_Poker::LayoutCards() {
  for (int32_t s = 1; s <= kSeats; ++s) {
    const TPoint at = pell_poker_detail::Layout(s).Pos;
    const int32_t sx = FOriginX + at.X, sy = FOriginY + at.Y;
    for (int32_t j = 1; j <= kHand; ++j) {
      TPell_PokerCard& card = Seat(s).FCards[static_cast<size_t>(j)];
      card.Value = 0;
      card.Selected = 0;
      switch (s) {
        case 1:
          card.Rect = Bounds(sx + 60 + 15 * j, sy - 33, 16, 90);
          break;
        case 2:
          card.Rect = Bounds(sx - 14, sy - 56 - 12 * j, 16, 90);
          break;
        case 3:
          card.Rect = Bounds(sx - 71 - 15 * j, sy + 3, 16, 90);
          break;
        default:
          card.Rect = Bounds(sx, sy + 88 + 12 * j, 16, 90);
          break;
      }
    }
  }
}

// Must run before FTurnSeat changes, since that field tells which arrow is playing; 0 means none.
void TPell_Poker::StopArrow() {
  if (FTurnSeat >= 1 && FTurnSeat <= kSeats) FArrows[static_cast<size_t>(FTurnSeat - 1)]->Playing = false;
}

// Clears what belongs to one deal. FDealerSeat is kept on purpose, because HandleDeal counts the
// next first receiver from it. FLastCount stays too, but the zeroed cards of FLastPlay are skipped
// by DrawCard.
void TPell_Poker::ResetDeal() {
  FDealLeft = 52;
  FState = kIdle;
  // Arms the single report that Update sends once the last card is dealt.
  FDealReport = 1;
  FLeadKind = 0;
  StopArrow();
  FWin->Playing = false;
  FTurnSeat = 0;
  FLeadRank = 0;
  FLeadSuit = 0;
  FLeadOwner = 0;
  FMyTurn = 0;
  for (TPell_PokerMan& seat : FSeats) {
    for (TPell_PokerCard& card : seat.FCards) {
      card.Value = 0;
      card.Selected = 0;
    }
    seat.FLastPlay.fill(0);
    seat.FCardCount = kHand;
  }
}

// Gives the seat 1..kSeats of a player, or -1 for an id that sits at none; callers must test this
// before using Seat.
int32_t TPell_Poker::SeatOfPlayer(int32_t Id) const {
  for (int32_t s = 1; s <= kSeats; ++s)
    if (Seat(s).FId == Id) return s;
  return -1;
}

// Sends [table][1][kind][card values]. The hand is not touched, so a play the server does not
// return leaves the cards where they are.
void TPell_Poker::SendCards(uint8_t Kind, const std::vector<uint8_t>& Values) {
  if (!vr_MsgSender) return;
  std::string payload{static_cast<char>(FTableNo), 1, static_cast<char>(Kind)};
  for (uint8_t v : Values) payload += static_cast<char>(v);
  vr_MsgSender->SendActivityCommand(pell_poker_detail::kPlayCode, payload);
}

// --- The play rules ---------------------------------------------------------------

void TPell_Poker::SortHand(std::array<uint8_t, kHand>& Cards) {
  // Orders by the printed rank and then the suit, for display; the strength of a card comes from
  // OrderOfRank instead.
  std::sort(Cards.begin(), Cards.end(), [](uint8_t A, uint8_t B) {
    return RankOf(A) != RankOf(B) ? RankOf(A) < RankOf(B) : SuitOf(A) < SuitOf(B);
  });
}

// Finds the kind of a play and its key card, whose order and suit Beats compares. The kinds are 1
// single, 2 pair, 3 run, 4 three and two alike, 5 four alike and 6 a run in one suit; kind 0 means
// the cards form no play.
TPokerPlay TPell_Poker::Classify(const std::vector<uint8_t>& Values) {
  struct TCard {
    int32_t Rank, Suit;
  };
  std::vector<TCard> cards;
  for (uint8_t v : Values) cards.push_back({RankOf(v), SuitOf(v)});
  TPokerPlay play;
  TCard key{};
  if (cards.size() == 1) {
    play.Kind = 1;
    key = cards[0];
  } else if (cards.size() == 2) {
    if (cards[0].Rank != cards[1].Rank) return TPokerPlay{};
    play.Kind = 2;
    // The higher suit stands for the pair, so between two pairs of one rank the one holding the
    // highest suit wins.
    key = cards[1].Suit > cards[0].Suit ? cards[1] : cards[0];
  } else if (cards.size() == 5) {
    // A selection sort on the rank alone.
    for (size_t i = 0; i < cards.size(); ++i) {
      size_t lowest = i;
      for (size_t j = i + 1; j < cards.size(); ++j)
        if (cards[j].Rank < cards[lowest].Rank) lowest = j;
      std::swap(cards[i], cards[lowest]);
    }
    const auto countOf = [&cards](int32_t Rank) {
      return std::count_if(cards.begin(), cards.end(), [Rank](const TCard& C) { return C.Rank == Rank; });
    };
    // After sorting, a group of four, or of three beside a pair, touches one end, so counting the
    // first and last rank is enough. Ranks 3 5 5 5 9 count 1 and 1 and fall through to the run
    // test, which refuses them.
    const auto low = countOf(cards.front().Rank), high = countOf(cards.back().Rank);
    if (low == 4 || high == 4) {
      play.Kind = 5;
      // The group of four decides and the fifth card does not matter. Which of the equal cards
      // becomes the key is of no weight, as Beats ignores the suit for kinds 4 and 5.
      key = low == 4 ? cards.front() : cards.back();
    } else if ((low == 3 && high == 2) || (low == 2 && high == 3)) {
      play.Kind = 4;
      key = low == 3 ? cards.front() : cards.back();
    } else {
      const int32_t first = cards.front().Rank;
      // A plain run starts at 9 at the latest (9 to 13). The run 10 to 13 with rank 1 sorts as 1
      // 10 11 12 13, so it fails here and has its own test below.
      bool run = first >= 1 && first <= 9;
      for (size_t i = 0; i < cards.size() && run; ++i) run = cards[i].Rank == first + static_cast<int32_t>(i);
      const bool broadway = cards[0].Rank == 1 && cards[1].Rank == 10 && cards[2].Rank == 11 && cards[3].Rank == 12 &&
                            cards[4].Rank == 13;
      // The key is usually the top card: 3 4 5 6 7 is keyed by the 7 and 1 2 3 4 5 by the 5. Two
      // runs differ: 10 to 13 with rank 1 is keyed by the rank 1, and 2 3 4 5 6 by the 2.
      if (broadway)
        key = cards.front();
      else if (run)
        key = first == 2 ? cards.front() : cards.back();
      else
        return TPokerPlay{};
      // Just runs get this far, so five cards of one suit that form no run have already been
      // refused.
      const bool flush = std::all_of(cards.begin(), cards.end(), [&cards](const TCard& C) { return C.Suit == cards[0].Suit; });
      play.Kind = flush ? 6 : 3;
    }
  } else {
    return TPokerPlay{};
  }
  play.Order = static_cast<uint8_t>(OrderOfRank(key.Rank));
  play.Suit = static_cast<uint8_t>(key.Suit);
  return play;
}

// LeadRank is the Order of the leading play's key card, not its printed rank, and LeadKind 0 means
// a free lead. Equal order and suit count as beating.
bool TPell_Poker::Beats(const TPokerPlay& Play, uint8_t LeadKind, uint8_t LeadRank, uint8_t LeadSuit) {
  switch (Play.Kind) {
    case 5:
      // Four alike beat the kinds 1 to 4 whatever their number of cards; a run in one suit stops
      // them, as do four alike of a higher order.
      return !(LeadKind == 6 || (LeadKind == 5 && Play.Order < LeadRank));
    case 6:
      return !(LeadKind == 6 && (Play.Order < LeadRank || (Play.Order == LeadRank && Play.Suit < LeadSuit)));
    case 1:
    case 2:
    case 3:
    case 4:
      if (LeadKind == 0) return true;
      if (LeadKind != Play.Kind) return false;
      if (LeadRank == 0) return true;
      if (Play.Order < LeadRank) return false;
      // The suit breaks a tie for singles, pairs and runs: order 5 suit 3 loses to order 5 suit 4,
      // and suit 4 beats suit 3. For kind 4 an equal order is enough.
      return !(Play.Kind <= 3 && Play.Order == LeadRank && Play.Suit < LeadSuit);
    default:
      return false;
  }
}

// Checks a play against the current lead and sends it when it holds; false means nothing was sent.
bool TPell_Poker::TryPlay(const std::vector<uint8_t>& Values) {
  const TPokerPlay play = Classify(Values);
  if (play.Kind == 0 || !Beats(play, FLeadKind, FLeadRank, FLeadSuit)) return false;
  SendCards(play.Kind, Values);
  return true;
}

// --- Frames -----------------------------------------------------------------------

void TPell_Poker::Update() {
  switch (FState) {
    case kWashing:
      // When the animation ends, its OnFinish calls WashDone. The state stays at washing until
      // HandleDeal brings the cards.
      if (FWash->Playing) FWash->Advance();
      break;
    case kDealing:
      if (FDealLeft > 0) {
        // One card leaves the pack per frame, so dealing takes 52 frames.
        --FDealLeft;
      } else if (FDealReport) {
        // Cleared before reporting, because the state stays at dealing until the server's state 2
        // arrives and this branch is reached again each frame.
        FDealReport = 0;
        DealDone();
      }
      break;
    case kPlay:
      FCountdown->Update();
      break;
    case kDealOver:
      if (vr_PellPScoreForm) vr_PellPScoreForm->Update();
      break;
    case kTurnedCard:
      // FLatestTime was set by HandleDeal, so the turned card is shown for three seconds before
      // the dealing starts.
      if (vr_NowTime - FLatestTime > 3000) FState = kDealing;
      break;
    default:
      break;
  }
}

void TPell_Poker::Draw(Tvr_MenuHandler* Manager) {
  // Moving on may end the game through the result sheet's countdown. The table can still be
  // painted afterwards, as it is freed after the frame.
  Update();
  DrawTable(Manager);
}

void TPell_Poker::DrawBacks(const Tvr_Mem8bit* Back, int32_t X, int32_t Y) {
  if (Back && BackBuffer.Pixels) BackBuffer.DrawPic(X, Y, *Back, 1);
}

void TPell_Poker::DrawCard(uint8_t Value, int32_t X, int32_t Y, bool Large) {
  // Empty slots hold 0 and are skipped here, so the callers can pass cleared cards. Large pictures
  // use the second half of the rectangles, 53..104.
  if (Value < 1 || Value > 52 || !BackBuffer.Pixels) return;
  const Tvr_Mem8bit* sheet = Large ? FBigFacePic.get() : FFacePic.get();
  if (sheet) BackBuffer.DrawPicRect(X, Y, *sheet, FCardRects[Large ? 52u + Value : Value], 1);
}

// Paints from back to front, so the order of the calls is the stacking: hands and plays, buttons,
// animations, the emote box, the result sheet and, on top, the leave box. Without a Manager the
// parts that react to the mouse are left out.
void TPell_Poker::DrawTable(Tvr_MenuHandler* Manager) {
  using namespace pell_poker_detail;
  if (!BackBuffer.Pixels) return;
  if (FBackPic) BackBuffer.DrawPic(FOriginX, FOriginY, *FBackPic, 1);
  if (FDeskPic) BackBuffer.DrawPic(FOriginX + 82, FOriginY + 108, *FDeskPic, 1);
  for (int32_t s = 1; s <= kSeats; ++s) {
    const TPell_PokerMan& seat = Seat(s);
    DrawBacks(FHeadPic.get(), FOriginX + Layout(s).Pos.X, FOriginY + Layout(s).Pos.Y);
    if (seat.FFace >= 1 && seat.FFace <= kPortraits)
      DrawBacks(FPortraits[static_cast<size_t>(seat.FFace)].get(), seat.FHeadRect.Left, seat.FHeadRect.Top);
  }
  switch (FState) {
    case kWashing:
      // Each back lies one pixel higher than the one before, which gives the pack its thickness.
      for (int32_t i = 1; i <= 4; ++i) DrawBacks(FBackUp.get(), FOriginX + 233, FOriginY + 198 - i);
      break;
    case kDealing:
      DrawDealing();
      break;
    case kPlay:
      DrawOtherHands();
      DrawLastPlays();
      DrawOwnHand();
      if (FShowLatest) DrawLatestPlay();
      break;
    case kDealOver:
      DrawOtherHands();
      DrawOwnHand();
      break;
    case kTurnedCard:
      for (int32_t i = 1; i <= 3; ++i) DrawBacks(FBackUp.get(), FOriginX + 233, FOriginY + 198 - i);
      DrawCard(static_cast<uint8_t>(FTurnedCard), FOriginX + 233, FOriginY + 194, false);
      break;
    default:
      break;
  }
  // The hints use the hover flags that the end of this method set in the previous frame.
  if (Manager && vr_NowTime - Manager->FHoverTime > kHintDelayMs) DrawHints(*Manager);
  if (GameMasterFlag) DrawLeadLines();
  FWash->Tick();
  if (Manager) {
    FPlayButton->Paint(*Manager);
    FPassButton->Paint(*Manager);
    FReselectButton->Paint(*Manager);
    FLeaveButton->Paint(*Manager);
  }
  for (auto& arrow : FArrows) arrow->Tick();
  if (Manager) FCountdown->Paint(*Manager);
  for (TPell_Ani* ani : {FWin.get(), FFour.get(), FFour2.get(), FSame.get(), FSame2.get()}) ani->Tick();
  if (Manager && vr_PellFeeling) vr_PellFeeling->Paint(*Manager);
  if (Manager && vr_PellPScoreForm) vr_PellPScoreForm->Paint(*Manager);
  if (Manager && vr_PellMsgForm) vr_PellMsgForm->Paint(*Manager);
  if (!Manager) return;
  for (TPell_PokerMan& seat : FSeats) {
    seat.FHeadHover = seat.FHeadRect.Contains(Manager->FMouseX, Manager->FMouseY) ? 1 : 0;
    seat.FInfoHover = seat.FInfoRect.Contains(Manager->FMouseX, Manager->FMouseY) ? 1 : 0;
  }
}

void TPell_Poker::DrawDealing() {
  // The pack sinks as it empties: it rises one pixel per 13 cards, so the full 52 stand 3 pixels
  // high.
  for (int32_t k = 0; k < FDealLeft; ++k) DrawBacks(FBackUp.get(), FOriginX + 233, FOriginY + 198 - k / 13);
  // Card i of the dealt ones goes to the i-th seat from the first receiver.
  const int32_t dealt = 52 - FDealLeft;
  const std::array<const Tvr_Mem8bit*, 4> backs{FBackUp.get(), FBackLeft.get(), FBackUp.get(), FBackRight.get()};
  for (int32_t s = 1; s <= kSeats; ++s) {
    // Counts the seats from the first receiver; kSeats is added because % keeps the sign of a
    // negative number. With FDealerSeat 3, seat 1 gives -2 and so offset 2: it gets cards 3, 7 and
    // so on, and after 7 dealt cards its count is (7 - 2 - 1) / 4 + 1 = 2.
    const int32_t offset = ((s - FDealerSeat) % kSeats + kSeats) % kSeats;  // cards 1 + offset, 5 + offset, ...
    const int32_t count = dealt > offset ? (dealt - offset - 1) / kSeats + 1 : 0;
    for (int32_t j = 1; j <= count && j <= kHand; ++j) {
      const TRect& r = Seat(s).FCards[static_cast<size_t>(j)].Rect;
      DrawBacks(backs[static_cast<size_t>(s - 1)], r.Left, r.Top);
    }
  }
}

void TPell_Poker::DrawOtherHands() {
  const std::array<const Tvr_Mem8bit*, 3> backs{FBackRight.get(), FBackUp.get(), FBackLeft.get()};
  for (int32_t s = 2; s <= kSeats; ++s) {
    const TPell_PokerMan& seat = Seat(s);
    // The values of the other hands are not known here; just FCardCount decides how many backs are
    // shown, and a hand shrinks from its last slot.
    for (int32_t j = 1; j <= seat.FCardCount && j <= kHand; ++j) {
      const TRect& r = seat.FCards[static_cast<size_t>(j)].Rect;
      DrawBacks(backs[static_cast<size_t>(s - 2)], r.Left, r.Top);
    }
  }
}

void TPell_Poker::DrawOwnHand() {
  for (int32_t j = 1; j <= kHand; ++j) {
    const TPell_PokerCard& card = Seat(1).FCards[static_cast<size_t>(j)];
    // A selected card is drawn 10 pixels higher; its rectangle stays where it is.
    if (card.Value != 0) DrawCard(card.Value, card.Rect.Left, card.Rect.Top - (card.Selected ? 10 : 0), false);
  }
}

void TPell_Poker::DrawLastPlays() {
  for (int32_t s = 1; s <= kSeats; ++s) {
    // The newest play is shown large by DrawLatestPlay for a moment, so its small copy waits.
    if (FShowLatest && s == FLatestSeat) continue;
    const TPell_PokerMan& seat = Seat(s);
    const TPoint spot = pell_poker_detail::Layout(s).Spot;
    const int32_t n = seat.FLastCount;
    // Centres the play on the spot: cards are 68 wide and 14 apart. Five cover 68 + 4 * 14 = 124
    // pixels, and the first starts at -76 + 14 = -62, half of that. Other counts give 0 and draw
    // nothing.
    const int32_t b = n == 1 ? spot.X - 48 : n == 2 ? spot.X - 55 : n == 5 ? spot.X - 76 : 0;
    if (b == 0) continue;
    for (int32_t k = 1; k <= n; ++k) DrawCard(seat.FLastPlay[static_cast<size_t>(k)], FOriginX + b + 14 * k, spot.Y, false);
  }
}

void TPell_Poker::DrawLatestPlay() {
  if (FLatestSeat >= 1 && FLatestSeat <= kSeats) {
    const TPell_PokerMan& seat = Seat(FLatestSeat);
    const TPoint spot = pell_poker_detail::Layout(FLatestSeat).Spot;
    const int32_t n = seat.FLastCount;
    // The same centring at double size, cards 136 wide and 28 apart: two cover 164 pixels and
    // start at -110 + 28 = -82.
    const int32_t b = n == 1 ? spot.X - 96 : n == 2 ? spot.X - 110 : n == 5 ? spot.X - 152 : 0;
    if (b != 0)
      for (int32_t k = 1; k <= n; ++k)
        DrawCard(seat.FLastPlay[static_cast<size_t>(k)], FOriginX + b + 28 * k, spot.Y - 50, true);
  }
  // After a second the large picture ends, and from the next frame DrawLastPlays shows the small
  // one.
  if (vr_NowTime - FLatestTime > 1000) FShowLatest = 0;
}

void TPell_Poker::DrawHints(const Tvr_MenuHandler& /*Manager*/) {
  const std::string coin = TableCoinName(FCoinKind);
  for (const TPell_PokerMan& seat : FSeats) {
    if (seat.FHeadHover) DrawTableTip(seat.FName, seat.FHeadRect.Left, seat.FHeadRect.Top);
    // A coin kind without a name shows no score tip.
    if (seat.FInfoHover && !coin.empty()) DrawTableTip(coin + ":" + seat.FScore, seat.FInfoRect.Left, seat.FInfoRect.Top);
  }
}

void TPell_Poker::DrawLeadLines() {
  using namespace pell_poker_detail;
  if (!vr_Chinese) return;
  // The middle line is the order of the key card as Beats compares it, not the printed rank.
  const std::array<std::string, 3> lines{KindName(FLeadKind), std::to_string(FLeadRank), SuitName(FLeadSuit)};
  for (size_t i = 0; i < lines.size(); ++i)
    vr_Chinese->DrawTextOnPic16(20, 180 + 20 * static_cast<int32_t>(i), 0, 0x0841, 0xFFE0, 120, 20, lines[i], BackBuffer,
                                false);
}

// --- Mouse and buttons ------------------------------------------------------------

void TPell_Poker::MouseDown(int32_t Button, uint32_t Shift, int32_t X, int32_t Y) {
  if (Button != 0) return;
  // Buttons and boxes come before the cards and are served in every state; the cards can be chosen
  // during play alone.
  if (PressPellObject(Shift, X, Y)) return;
  if (FState != kPlay) return;
  auto& cards = Seat(1).FCards;
  int32_t last = kHand;
  while (last >= 1 && cards[static_cast<size_t>(last)].Value == 0) --last;
  // Goes from the right, because later cards are drawn over earlier ones and neighbouring
  // rectangles share a pixel. With an empty hand last is 0 and nothing is tested.
  for (int32_t j = last; j >= 1; --j) {
    TPell_PokerCard& card = cards[static_cast<size_t>(j)];
    if (card.Value == 0) continue;
    // A copy, so that widening the last card does not change its stored rectangle.
    TRect hit = card.Rect;
    // The last card is shown whole.
    if (j == last) hit.Right += 50;
    if (!hit.Contains(X, Y)) continue;
    card.Selected = card.Selected ? 0 : 1;
    return;
  }
}

void TPell_Poker::ClearSelection() {
  for (TPell_PokerCard& card : Seat(1).FCards) card.Selected = 0;
}

// Collects the selected cards, refuses what can be told at once with a notice and leaves the rest
// to TryPlay. A refusal with a notice clears the selection; a play that TryPlay turns down stays
// selected.
void TPell_Poker::PlayClick() {
  if (!FMyTurn) return;
  bool holdsThree = false;
  std::vector<uint8_t> chosen;
  const TPell_PokerMan& own = Seat(1);
  // HandlePlay closes the gaps in the hand, so its cards fill the first FCardCount slots.
  for (int32_t j = 1; j <= own.FCardCount && j <= kHand; ++j) {
    const TPell_PokerCard& card = own.FCards[static_cast<size_t>(j)];
    // Value 3 is suit 1 rank 3, the three of clubs. While it is in the hand, each play must
    // contain it.
    if (card.Value == 3) holdsThree = true;
    if (card.Selected && card.Value != 0) chosen.push_back(card.Value);
  }
  const auto refuse = [this](const std::string& Text) {
    if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
    ClearSelection();
  };
  if (chosen.size() > 5) return refuse(GBK("错误牌组"));
  if (chosen.empty()) return;
  if (holdsThree && std::find(chosen.begin(), chosen.end(), 3) == chosen.end()) return refuse(GBK("要先出梅花3"));
  if (chosen.size() == 3 || chosen.size() == 4) return refuse(GBK("错误牌组"));
  if (TryPlay(chosen)) ClearSelection();
}

// Changes nothing at the table itself; the countdown stops and the last play is cleared when the
// pass comes back as kind 7 in HandlePlay.
void TPell_Poker::PassClick() {
  SendPellRequest(pell_poker_detail::kPlayCode, {static_cast<uint8_t>(FTableNo), 2});
}

// Plays for the own player when the time is up: a pass when another player owns the lead,
// otherwise a lead of its own. FLeadOwner 0 means nobody has played in this deal yet.
void TPell_Poker::TurnTimeout() {
  if (!FMyTurn) return;
  if (FLeadOwner != 0 && FLeadOwner != TableOwnId()) {
    PassClick();
    return;
  }
  // Leading: the lowest card goes out as a single.
  const auto key = [](uint8_t V) { return OrderOfRank(RankOf(V)) * 8 + SuitOf(V); };
  uint8_t lowest = 0;
  for (const TPell_PokerCard& card : Seat(1).FCards) {
    if (card.Value == 0) continue;
    if (lowest == 0 || key(card.Value) < key(lowest)) lowest = card.Value;
  }
  if (lowest != 0) SendCards(1, {lowest});
}

void TPell_Poker::LeaveClick() {
  if (vr_PellMsgForm) vr_PellMsgForm->Show();
  if (vr_NoteForm)
    vr_NoteForm->ShowNotice(GBK("现在离开会损失") + std::to_string(13LL * FStake) + GBK("两"), 0);
}

// Both requests go out before the game is ended: first the leaving of this table under its number,
// then the general table leave.
void TPell_Poker::ConfirmLeave() {
  SendPellRequest(pell_poker_detail::kPlayCode, {static_cast<uint8_t>(FTableNo), 3});
  SendPellRequest(0x16, {5, 0});
  // The host frees the table after the frame.
  if (vr_SceneCtrl) vr_SceneCtrl->EndStageGame();
}

void TPell_Poker::CancelLeave() {
  // The turn countdown was not stopped while the box was open, so nothing has to be started again.
  if (vr_PellMsgForm) vr_PellMsgForm->FVisible = 0;
}

void TPell_Poker::SendEmote(int32_t Emote) {
  // One emote at a time: the own bubble must have run out first.
  if (vr_PellFeeling && vr_PellFeeling->SeatPlaying(1)) return;
  SendPellRequest(pell_poker_detail::kEmoteCode, {static_cast<uint8_t>(FTableNo), static_cast<uint8_t>(Emote)});
  // The own bubble appears at once without waiting for an answer, which also blocks the next emote
  // through the check above.
  if (vr_PellFeeling) vr_PellFeeling->ShowEmote(1, Emote);
}

void TPell_Poker::WashDone() {
  SendPellRequest(pell_poker_detail::kDealCode, {static_cast<uint8_t>(FTableNo), 1});
}

void TPell_Poker::DealDone() {
  SendPellRequest(pell_poker_detail::kDealCode, {static_cast<uint8_t>(FTableNo), 2});
}

// --- Server messages --------------------------------------------------------------

void TPell_Poker::HandleSeating(const std::string& Payload) {
  TPayloadReader in(Payload);
  // One record has 26 bytes: four ids, the turn time and the stake with 4 each, the coin kind and
  // the table number with 1 each.
  in.Need(26);
  while (in.Has(26)) {
    std::array<int32_t, kSeats> ids{};
    for (int32_t& id : ids) id = in.Int32();
    const int32_t turnTime = in.Int32();
    const uint8_t coin = in.Byte();
    const int32_t stake = in.Int32();
    const uint8_t table = in.Byte();
    const auto own = std::find(ids.begin(), ids.end(), TableOwnId());
    // Without the own player in the record there is no seat 1 to turn the table to, so nothing is
    // taken over.
    if (TableOwnId() == 0 || own == ids.end()) return;
    const size_t k = static_cast<size_t>(own - ids.begin());
    // Turns the server's order so that the own player comes to seat 1. With ids A B C D and C the
    // own one, k is 2 and the seats become C D A B.
    for (size_t i = 0; i < kSeats; ++i) FSeats[i].FId = ids[(k + i) % kSeats];
    FTurnTime = turnTime;
    FCoinKind = coin;
    FStake = stake;
    FTableNo = table;
    FDealerSeat = 1;
    for (TPell_PokerMan& seat : FSeats) {
      const Tvr_Player* player = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(seat.FId) : nullptr;
      // A player who is not known ends the filling; that seat and those after it keep their
      // earlier face and name.
      if (!player) break;
      seat.FFace = TablePortraitOfFace(player->FFaceCode);
      seat.FName = player->GetName();
    }
  }
}

void TPell_Poker::HandleState(const std::string& Payload) {
  TPayloadReader in(Payload);
  switch (in.Byte()) {
    case 1:
      ResetDeal();
      FState = kWashing;
      // A repeated message does not start a running wash animation again.
      if (!FWash->Playing) FWash->Play(FOriginX + 82, FOriginY + 108, 150, 0);
      return;
    case 2:
      FState = kPlay;
      return;
    case 3:
      // The table goes with the frame; the leave request needs nothing of it.
      if (vr_SceneCtrl) vr_SceneCtrl->EndStageGame();
      SendPellRequest(0x16, {5, 0});
      return;
    default:
      return;
  }
}

void TPell_Poker::HandleScores(const std::string& Payload) {
  TPayloadReader in(Payload);
  in.Need(8);
  while (in.Has(8)) {
    const int32_t seat = SeatOfPlayer(in.Int32());
    const int32_t score = in.Int32();
    // An unknown id ends the reading; the scores set before it stay.
    if (seat < 0) return;
    Seat(seat).FScore = std::to_string(score);
  }
}

void TPell_Poker::HandleDeal(const std::string& Payload) {
  using namespace pell_poker_detail;
  TPayloadReader in(Payload);
  // The turned card and all thirteen of the hand are read and checked before anything changes, so
  // a bad message leaves the table as it was.
  const uint8_t turned = CheckedCard(in.Byte());
  std::array<uint8_t, kHand> cards{};
  for (uint8_t& v : cards) v = CheckedCard(in.Byte());
  FWash->Playing = false;
  FTurnedCard = turned;
  // Counts from the former dealer seat by the rank of the turned card, that seat being one. Card
  // 16 has rank 3: (15 % 13) % 4 = 2, and from seat 1 this gives (2 + 1 - 1) % 4 + 1 = 3.
  // DrawDealing gives the first card to this seat.
  FDealerSeat = ((FTurnedCard - 1) % 13 % 4 + FDealerSeat - 1) % 4 + 1;
  SortHand(cards);
  for (int32_t j = 1; j <= kHand; ++j) {
    Seat(1).FCards[static_cast<size_t>(j)].Value = cards[static_cast<size_t>(j - 1)];
    Seat(1).FCards[static_cast<size_t>(j)].Selected = 0;
  }
  Seat(1).FCardCount = kHand;
  FState = kTurnedCard;
  FLatestTime = vr_NowTime;
}

void TPell_Poker::HandleTurn(const std::string& Payload) {
  using namespace pell_poker_detail;
  TPayloadReader in(Payload);
  in.Need(4);
  while (in.Has(4)) {
    const int32_t seat = SeatOfPlayer(in.Int32());
    StopArrow();
    // An id at no seat means that nobody here is on turn; reading goes on with the next record.
    if (seat < 0) {
      FTurnSeat = 0;
      FMyTurn = 0;
      continue;
    }
    FTurnSeat = seat;
    const TSeatLayout& l = Layout(seat);
    FArrows[static_cast<size_t>(seat - 1)]->Play(FOriginX + l.Pos.X + l.Arrow.X, FOriginY + l.Pos.Y + l.Arrow.Y, 100, 0);
    FMyTurn = seat == 1 ? 1 : 0;
    if (!FMyTurn) continue;
    // Everybody passed back to the own player: a free lead.
    if (FLeadOwner == TableOwnId()) FLeadKind = 0;
    // A countdown already running goes on, so a repeated turn message gives no extra time.
    if (!FCountdown->FRunning) FCountdown->Start(FTurnTime);
  }
}

void TPell_Poker::HandleDealOver(const std::string& Payload) {
  using namespace pell_poker_detail;
  TPayloadReader in(Payload);
  in.Need(8);
  const int32_t seat = SeatOfPlayer(in.Int32());
  if (seat > 0) {
    // The winner is the seat from which HandleDeal counts at the next deal.
    FDealerSeat = seat;
    const TSeatLayout& l = Layout(seat);
    FWin->Play(FOriginX + l.Pos.X + l.Win.X, FOriginY + l.Pos.Y + l.Win.Y, 200, 2000);
  }
  FState = kDealOver;
  if (vr_PellPScoreForm) vr_PellPScoreForm->ShowResult(Payload);
  FMyTurn = 0;
  // Stops the countdown without calling its handler, so no automatic play follows the end of the
  // deal.
  FCountdown->FRunning = 0;
}

void TPell_Poker::HandlePlay(const std::string& Payload) {
  using namespace pell_poker_detail;
  TPayloadReader in(Payload);
  const int32_t id = in.Int32();
  const uint8_t kind = in.Byte();
  if (kind < 1 || kind > 7) throw vd::RangeError("card table: play kind outside 1..7");
  const int32_t seat = SeatOfPlayer(id);
  if (seat < 0) return;
  // Kind 7 is a pass. The lead and its owner stay as they are, which lets HandleTurn notice that
  // the turn has come back to the owner of the lead.
  if (kind == 7) {
    FLatestSeat = seat;
    if (seat == 1) FCountdown->FRunning = 0;
    Seat(seat).FLastPlay.fill(0);
    SendPellRequest(kPlayCode, {static_cast<uint8_t>(FTableNo), 4});
    if (vr_PellFeeling) vr_PellFeeling->ShowEmote(seat, 9);
    return;
  }
  const uint8_t variant = in.Byte(), order = in.Byte(), suit = in.Byte();
  if (order > 13 || suit > 4) throw vd::RangeError("card table: key card outside the deck");
  in.Need(1);
  // Takes one to five cards, each checked, before the play changes the table; bytes after the
  // fifth are not read.
  std::vector<uint8_t> played;
  while (!in.AtEnd() && played.size() < 5) played.push_back(CheckedCard(in.Byte()));

  FLatestSeat = seat;
  if (seat == 1) FCountdown->FRunning = 0;
  FLeadOwner = id;
  FLeadKind = kind;
  if (kind == 5 || kind == 6) {
    TPell_Ani& near = kind == 5 ? *FFour : *FSame;
    TPell_Ani& far = kind == 5 ? *FFour2 : *FSame2;
    // The variant byte chooses between the two animations and has no part in the rules.
    if (variant != 0) {
      near.StopX = FOriginX + 59;
      near.Play(FOriginX + 329, 132, 100, 2000);
    } else {
      far.StopX = FOriginX - 31;
      far.Play(FOriginX + 269, 120, 20, 2000);
    }
  }
  // Holds the order of the key card, the value that Beats compares with the Order of a new play.
  FLeadRank = order;
  FLeadSuit = suit;
  TPell_PokerMan& player = Seat(seat);
  player.FLastPlay.fill(0);
  for (size_t k = 0; k < played.size(); ++k) player.FLastPlay[k + 1] = played[k];
  bool handEmpty = false;
  if (seat == 1) {
    auto& cards = player.FCards;
    for (uint8_t v : played) {
      for (int32_t j = 1; j <= kHand; ++j) {
        if (cards[static_cast<size_t>(j)].Value != v) continue;
        // Closes the gap, the selection moving along with the cards: 3 16 29 without 16 becomes 3
        // 29 0. Slot kHand exists, so m + 1 stays inside the array.
        for (size_t m = static_cast<size_t>(j); m < kHand; ++m) {
          cards[m].Value = cards[m + 1].Value;
          cards[m].Selected = cards[m + 1].Selected;
        }
        cards[kHand].Value = 0;
        cards[kHand].Selected = 0;
        break;
      }
    }
    FCountdown->FRunning = 0;
    // Starts behind slot 0, which holds no card.
    handEmpty = std::none_of(cards.begin() + 1, cards.end(), [](const TPell_PokerCard& C) { return C.Value != 0; });
  }
  player.FLastCount = static_cast<uint8_t>(played.size());
  // Never goes below 0, even if the messages name more cards than the seat is thought to hold.
  player.FCardCount = static_cast<uint8_t>(std::max<int32_t>(player.FCardCount - static_cast<int32_t>(played.size()), 0));
  FShowLatest = 1;
  FLatestTime = vr_NowTime;
  // Answers each play, whoever made it; 5 instead of 4 tells the server that the own hand has run
  // out.
  SendPellRequest(kPlayCode, {static_cast<uint8_t>(FTableNo), static_cast<uint8_t>(handEmpty ? 5 : 4)});
}

void TPell_Poker::HandleEmotes(const std::string& Payload) {
  // The message names players by id; this turns each into a seat of the own view.
  ShowSeatEmotes(Payload, [this](int32_t Id) { return SeatOfPlayer(Id); });
}

void TPell_Poker::HandleLeaveNotice(const std::string& Payload) {
  ShowPlayerLeftNotice(Payload, [](int32_t Id) {
    // An id at no seat, or no current table, gives an empty name.
    const int32_t seat = vr_Poker ? vr_Poker->SeatOfPlayer(Id) : -1;
    return seat > 0 ? vr_Poker->Seat(seat).FName : std::string();
  });
}

#pragma once
// The card table of the game hall (stage game 56): four players, one deck,
// 13 cards each, ranks from three (lowest) to two (highest), played as
// singles, pairs and five-card hands; the holder of the three of clubs plays
// it first. The server deals, rules every play and keeps the chips; the
// client shows the table, lets the player pick cards, refuses the plays its
// own rules reject before sending them, runs the turn countdown, plays by
// itself when it runs out, and shows each deal's result.
//
// Seat 1 is always the own player; the others follow around the table in
// the server's order. Cards are 1..52 (0 none): rank (v - 1) mod 13 + 1
// (ace 1 .. king 13), suit (v - 1) div 13 + 1 (clubs, diamonds, hearts,
// spades).
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/geometry.h"

class TB_SGameBtn;
class TPell_Ani;
class TPell_Feeling;
class TPell_MsgForm;
class TPell_PScoreForm;
class TPell_Num;
class Tvr_MenuHandler;
class Tvr_Mem8bit;

// One card place.
struct TPell_PokerCard {
  uint8_t Value = 0;
  TRect Rect;  // the place's visible strip
  uint8_t Selected = 0;
};

// One seat of the card table.
struct TPell_PokerMan {
  int32_t FId = 0;
  std::string FScore;  // decimal, as the server last sent it
  int32_t FFace = 0;   // portrait 1..18, 0 none
  std::string FName;   // GBK
  TRect FHeadRect;
  uint8_t FHeadHover = 0;
  TRect FInfoRect;
  uint8_t FInfoHover = 0;
  std::array<TPell_PokerCard, 14> FCards;  // 1..13
  std::array<uint8_t, 6> FLastPlay{};      // 1..5
  uint8_t FLastCount = 0;
  uint8_t FCardCount = 13;
};

// A classified play: its kind (1 single .. 6 straight flush), its key card's
// play order (three 1 .. two 13) and suit.
struct TPokerPlay {
  uint8_t Kind = 0;
  uint8_t Order = 0;
  uint8_t Suit = 0;
};

class TPell_Poker {
 public:
  static constexpr int32_t kOriginX = 265, kOriginY = 0;
  static constexpr int32_t kSeats = 4, kHand = 13, kPortraits = 18;
  enum : uint8_t { kIdle, kWashing, kDealing, kPlay, kDealOver, kTurnedCard };

  TPell_Poker();
  ~TPell_Poker();
  TPell_Poker(const TPell_Poker&) = delete;
  TPell_Poker& operator=(const TPell_Poker&) = delete;

  // Hosting: one state step; the step and the frame; a press.
  void Update();
  void Draw(Tvr_MenuHandler* Manager);
  void MouseDown(int32_t Button, uint32_t Shift, int32_t X, int32_t Y);

  // The server's table messages (184/199..206; the payload after the
  // sub-code).
  void HandleSeating(const std::string& Payload);
  void HandleState(const std::string& Payload);
  void HandleScores(const std::string& Payload);
  void HandleDeal(const std::string& Payload);
  void HandleTurn(const std::string& Payload);
  void HandleDealOver(const std::string& Payload);
  void HandlePlay(const std::string& Payload);
  void HandleEmotes(const std::string& Payload);
  // 184/198 with game byte 6 ([6][id][reason]): the notice, also while no
  // card table runs.
  static void HandleLeaveNotice(const std::string& Payload);

  // The buttons, the leave box, the emote panel and the timers.
  void PlayClick();
  void PassClick();
  void ClearSelection();
  void LeaveClick();
  void ConfirmLeave();
  void CancelLeave();
  void SendEmote(int32_t Emote);
  void TurnTimeout();
  void WashDone();
  void DealDone();
  // Sends the selected cards when the rules take them against the table.
  bool TryPlay(const std::vector<uint8_t>& Values);

  // The play the cards make, nullopt-like Kind 0 when the rules refuse them.
  static TPokerPlay Classify(const std::vector<uint8_t>& Values);
  // Whether Play may answer the table's combination.
  static bool Beats(const TPokerPlay& Play, uint8_t LeadKind, uint8_t LeadRank, uint8_t LeadSuit);
  static int32_t RankOf(uint8_t Value) { return (Value - 1) % 13 + 1; }
  static int32_t SuitOf(uint8_t Value) { return (Value - 1) / 13 + 1; }
  static int32_t OrderOfRank(int32_t Rank) { return (Rank + 10) % 13 + 1; }
  // Ascending rank (ace first, king last), equal ranks by suit.
  static void SortHand(std::array<uint8_t, kHand>& Cards);
  int32_t SeatOfPlayer(int32_t Id) const;

  TPell_PokerMan& Seat(int32_t S) { return FSeats[static_cast<size_t>(S - 1)]; }
  const TPell_PokerMan& Seat(int32_t S) const { return FSeats[static_cast<size_t>(S - 1)]; }

  int32_t FOriginX = kOriginX, FOriginY = kOriginY;
  std::unique_ptr<TB_SGameBtn> FPlayButton, FPassButton, FReselectButton, FLeaveButton;
  std::unique_ptr<Tvr_Mem8bit> FBackPic, FDeskPic, FHeadPic, FFacePic, FBigFacePic, FBackUp, FBackLeft, FBackRight;
  std::array<std::unique_ptr<Tvr_Mem8bit>, kPortraits + 1> FPortraits;  // 1..18
  std::array<TRect, 105> FCardRects{};  // 1..52 small, 53..104 large
  std::array<TPell_PokerMan, kSeats> FSeats;
  std::unique_ptr<TPell_Ani> FWash;
  std::array<std::unique_ptr<TPell_Ani>, kSeats> FArrows;
  std::unique_ptr<TPell_Ani> FWin, FFour, FFour2, FSame, FSame2;
  std::unique_ptr<TPell_Num> FCountdown;
  uint8_t FState = kIdle;
  int32_t FDealerSeat = 1;
  int32_t FTableNo = 0;
  uint8_t FMyTurn = 0;
  uint32_t FLatestTime = 0;
  int32_t FTurnTime = 0;
  uint8_t FShowLatest = 0;
  int32_t FLeadOwner = 0;
  int32_t FDealLeft = 52;
  uint8_t FCoinKind = 0;
  int32_t FStake = 0;
  uint8_t FDealReport = 1;
  uint8_t FLeadRank = 0, FLeadSuit = 0, FLeadKind = 0;
  int32_t FTurnedCard = 0;
  int32_t FTurnSeat = 0;
  int32_t FLatestSeat = 0;
  // The leave box, result sheet and emote panel this table made (held in
  // their globals).
  TPell_MsgForm* FLeaveBox = nullptr;
  TPell_PScoreForm* FSheet = nullptr;
  TPell_Feeling* FFeeling = nullptr;

 private:
  void ResetDeal();
  void LayoutCards();
  void DrawTable(Tvr_MenuHandler* Manager);
  void DrawBacks(const Tvr_Mem8bit* Back, int32_t X, int32_t Y);
  void DrawCard(uint8_t Value, int32_t X, int32_t Y, bool Large);
  void DrawDealing();
  void DrawOtherHands();
  void DrawOwnHand();
  void DrawLastPlays();
  void DrawLatestPlay();
  void DrawHints(const Tvr_MenuHandler& Manager);
  void DrawLeadLines();
  void SendCards(uint8_t Kind, const std::vector<uint8_t>& Values);
  void StopArrow();
};

// The running card table; none while it does not run.
inline TPell_Poker* vr_Poker = nullptr;

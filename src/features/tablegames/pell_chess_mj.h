#pragma once
// The chess-piece tile table of the game hall (stage game 55): four players
// with four tiles each; on his turn a player takes the last discard (Eat) or
// a wall tile (Get) and discards one of his five. The server deals, keeps the
// turns, scores the hand and settles the chips; the client shows the table,
// tests the own hand to claim a win, runs the turn countdown and acts by
// itself when it runs out.
//
// Seat 1 is always the own player; seats 2, 3, 4 follow around the table in
// the server's order. Positions are on the screen (the board's origin is
// (265, 0)). Tiles are 0 (none) or the kinds 1..14.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "platform/geometry.h"

class TB_SGameBtn;
class TPell_Ani;
class TPell_Feeling;
class TPell_MsgForm;
class TPell_ScoreForm;
class TPell_Num;
class Tvr_MenuHandler;
class Tvr_Mem8bit;

// A tile place: its tile and its screen rectangle.
struct TPell_MjTile {
  uint8_t Tile = 0;
  TRect Rect;
};

// One seat of the tile table.
struct TPell_ChessMjMan {
  int32_t FId = 0;
  std::string FChips;  // the decimal chips last received
  int32_t FPortrait = 0;  // 1..18, 0 none
  std::string FName;      // GBK
  TRect FHeadRect;
  uint8_t FHeadHover = 0;
  TRect FChipsRect;
  uint8_t FChipsHover = 0;
  std::array<TPell_MjTile, 4> FTiles;
  // Seat 1: the drawn tile. Other seats: 1 while the player holds a fifth
  // tile, the tile itself once the hands are shown.
  TPell_MjTile FFifth;
};

class TPell_ChessMJ {
 public:
  static constexpr int32_t kOriginX = 265, kOriginY = 0;
  static constexpr int32_t kSeats = 4, kWall = 32, kPile = 16, kPortraits = 18;
  enum : uint8_t { kIdle, kWashing, kDealing, kPlaying, kHandsShown, kWaitingNextHand };

  TPell_ChessMJ();
  ~TPell_ChessMJ();
  TPell_ChessMJ(const TPell_ChessMJ&) = delete;
  TPell_ChessMJ& operator=(const TPell_ChessMJ&) = delete;

  // Hosting: the timers, the frame, the presses and the raised tile.
  void Update();
  void Draw(Tvr_MenuHandler* Manager);
  void MouseDown(int32_t Button, uint32_t Shift, int32_t X, int32_t Y);
  void MouseMove(uint32_t Shift, int32_t X, int32_t Y);

  // The server's table messages (184/186..197; the payload after the
  // sub-code). A block naming a player who is not seated ends the message.
  void HandleSeats(const std::string& Payload);
  void HandleNewHand();
  void HandleDealer(const std::string& Payload);
  void HandleChips(const std::string& Payload);
  void HandleOwnTiles(const std::string& Payload);
  void HandleTurn(const std::string& Payload);
  void HandleResult(const std::string& Payload);
  void HandleAction(const std::string& Payload);
  void HandleDrawnTile(const std::string& Payload);
  void HandleDiscard(const std::string& Payload);
  void HandleShowHands(const std::string& Payload);
  void HandleEmote(const std::string& Payload);
  // 184/198 with game byte 5 ([5][id][reason]): the notice, also while no
  // tile table runs.
  static void HandlePlayerLeft(const std::string& Payload);

  // The buttons, the leave box, the emote panel and the timers.
  void EatClick();
  void GetClick();
  void LeaveClick();
  void LeaveConfirmed();
  void LeaveCancelled();
  void EmoteClick(int32_t Emote);
  void TurnTimeout();
  void WashDone();
  // Slot 1..4 a hand tile, 5 the drawn tile: selected, and discarded once a
  // fifth tile is held.
  void PlayTile(int32_t Slot);

  // Whether the own four tiles and T make a winning hand.
  bool IsWinningHand(uint8_t T) const;
  // The seat 1..4 of a player, -1 when he is not seated.
  int32_t SeatOfPlayer(int32_t Id) const;

  TPell_ChessMjMan& Seat(int32_t S) { return FSeats[static_cast<size_t>(S - 1)]; }
  const TPell_ChessMjMan& Seat(int32_t S) const { return FSeats[static_cast<size_t>(S - 1)]; }

  int32_t FLeft = kOriginX, FTop = kOriginY, FWidth = 535, FHeight = 482;
  std::unique_ptr<TB_SGameBtn> FEatButton, FGetButton, FLeaveButton;
  std::unique_ptr<Tvr_Mem8bit> FBoardPic, FCentrePic, FDealerPic, FHeadPic;
  std::unique_ptr<Tvr_Mem8bit> FFacePic, FBigFacePic, FBackUpright, FBackLeft, FBackRight, FBackTop;
  std::array<std::unique_ptr<Tvr_Mem8bit>, kPortraits + 1> FPortraits;  // 1..18
  std::array<TRect, 29> FFaceRects{};  // 1..14 small, 15..28 enlarged
  std::unique_ptr<TPell_Ani> FWash;
  std::array<std::unique_ptr<TPell_Ani>, kSeats> FArrows;
  std::unique_ptr<TPell_Ani> FWinMark, FDealtInMark;
  std::unique_ptr<TPell_Num> FCountdown;
  uint8_t FState = kIdle;
  int32_t FDealerSeat = 0;
  uint8_t FTableNo = 0;
  uint8_t FMyTurn = 0;
  uint8_t FFromWall = 0;
  uint8_t FWinClaimed = 0;
  uint8_t FSelected = 0;
  uint8_t FArrowSeat = 0;
  uint8_t FNewDiscard = 0;
  uint8_t FLastDiscarder = 0;
  uint32_t FStepTick = 0;
  int32_t FTurnTime = 0;
  std::array<int32_t, kPile + 1> FPile{};  // 1..16
  uint8_t FPileCount = 0;
  int32_t FLastTile = 0;
  uint8_t FWallCount = 16;
  std::array<TPell_ChessMjMan, kSeats> FSeats;
  uint8_t FRaised = 0;
  uint8_t FRaisedSlot = 0;
  uint8_t FChipKind = 0;
  int32_t FBaseStake = 0;
  int32_t FTaiStake = 0;
  // The leave box, result sheet and emote panel this table made (held in
  // their globals).
  TPell_MsgForm* FLeaveBox = nullptr;
  TPell_ScoreForm* FSheet = nullptr;
  TPell_Feeling* FFeeling = nullptr;

 private:
  void ResetHand();
  void LayoutTiles();
  void SortSeatTiles(int32_t S);
  void DrawBoard(const Tvr_MenuHandler* Manager);
  void DrawWall();
  void DrawDiscards();
  void DrawHands();
  void DrawLastDiscard();
  void DrawDealing();
  void DrawNameHint(int32_t S);
  void DrawChipsHint(int32_t S);
  void DrawTile(const Tvr_Mem8bit* Picture, const TRect& Source, int32_t X, int32_t Y);
  void DrawFace(uint8_t Tile, int32_t X, int32_t Y, bool Enlarged);
  void StopArrow();
  TPell_MjTile* OwnSlot(int32_t Slot);
};

// The running tile table; none while it does not run.
inline TPell_ChessMJ* vr_ChessMJ = nullptr;

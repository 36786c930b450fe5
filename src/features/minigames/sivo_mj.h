#pragma once
// The mahjong table (stage mini-game 38): the state the server's table
// messages keep in step, and the table's own seat and hand operations.
//
// Tiles are one-byte codes kept in the text lists as two decimal digits
// ("%.2d"); 41..49 are flowers. Seats come in two numberings: the absolute
// seat 1..4 (the place of a player in the scene's table player list) and the
// screen seat 1..4 where it is drawn, the own seat always 1. The per-seat
// lists are indexed by screen seat - 1.
//
// Placeholder: the claim evaluation (UpdateClaimButtons, CheckWin) records
// its calls in FMjCalls and leaves the buttons as they are (UpdateClaimButtons
// only recomputes the last river tile); RefreshSeats fills no seat panels.
// TODO(stage mini-games): the claim and win evaluation, the seat panels, the
// drawing and the player's own moves.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/sivo_time.h"
#include "features/minigames/stage_game_stand_in.h"

class TSIVO_Mj : public TStageGameStandIn {
 public:
  using TStageGameStandIn::TStageGameStandIn;

  static constexpr size_t kRiverEntries = 70;
  static constexpr size_t kScratchTiles = 30;
  static constexpr size_t kMostMelds = 8;
  static constexpr size_t kMostHandTiles = 15;
  static constexpr uint8_t kNoActionPicture = 255;

  // -- Seats and the hand ---------------------------------------------------
  // ((Absolute - own seat) mod 4) + 1, never below 1.
  uint8_t ScreenSeat(int32_t Absolute) const;
  // Absolute seat 1..4 of a player id in the scene's table player list; 0
  // when it is not there (or no scene).
  static uint8_t AbsoluteSeatOf(int32_t PlayerId);
  // The own seat from the scene's table player list (unchanged when the own
  // man is not listed).
  void RefreshSeats();
  // Appends the own hand's tiles (at most 15) to the scratch.
  void CollectHand();
  // Sorts the scratch, rebuilds the own hand list from it and empties it.
  void StoreHand();
  // Sorts the scratch, replaces that screen seat's hand list with it and
  // empties it.
  void SetSeatHand(uint8_t ScreenSeatNo);
  // Empties every list, the scratch, the river and the counters for a new
  // game; table number and turn length from the scene; 70 tiles in the wall.
  void ResetRound();
  // Ready flag set, and the server asked for the next game (51 [own seat][1]).
  void SendReady();
  // The action picture's point by screen seat.
  void SetActionPoint(uint8_t ScreenSeatNo);
  // Buttons 2..5 and 8 cleared with their pressed states; the first own-turn
  // flag set.
  void ClearActionButtons();
  // Mode 1 the dealer's start, 2 another seat discarded, 3 the own turn.
  void UpdateClaimButtons(int32_t Mode);
  void CheckWin();

  // -- Fields ------------------------------------------------------------------
  uint8_t FOwnSeat = 1;
  int32_t FDealerId = 0;
  uint8_t FDealerSeat = 0;
  uint8_t FWind = 0;  // 1 east, 2 south, 3 west, 4 north
  uint8_t FTurnSeat = 0;
  std::array<uint8_t, 3> FDice{};
  uint8_t FDiceHidden = 1;
  uint8_t FRemaining = 0;
  uint8_t FCountdown = 0;
  uint8_t FTurnLength = 0;
  uint8_t FTableNo = 0;
  uint8_t FDrawnTile = 0;
  int32_t FTileOnOffer = 0;
  int32_t FLastRiverTile = 0;
  uint8_t FOwnLastDiscard = 0;
  std::array<uint8_t, 2> FDiscarder{};  // screen seat, kept twice
  uint8_t FClaimPending = 0;
  uint8_t FHasDrawn = 0;
  std::array<uint8_t, 2> FOwnTurn{};
  uint8_t FPendingOwnAction = 0;
  // 0 chow, 1 pong, 2 kong, 5 result, 255 none.
  uint8_t FActionPicture = kNoActionPicture;
  int32_t FActionX = 0, FActionY = 0;
  uint8_t FGameState = 0;  // 2 once the game is over
  uint8_t FReady = 0;
  int32_t FDrawCount = 0, FPongCount = 0;
  std::unique_ptr<SIVOTime> FGameTimer;
  std::array<int32_t, 4> FScores{};      // by absolute seat - 1
  std::array<int32_t, 4> FGameScores{};  // by absolute seat - 1
  // Kind 2 pong, 3 chow (its lowest tile), 4 exposed kong, 5 concealed kong.
  struct TMeld {
    uint8_t Kind = 0;
    uint8_t Tile = 0;
  };
  uint8_t FMeldCount = 0;
  std::array<TMeld, kMostMelds> FMelds{};
  // 1 win, 2 concealed kong, 3 pong, 4 chow, 8 kong of a discard.
  std::array<uint8_t, 9> FButtons{};
  std::array<uint8_t, 9> FButtonsPressed{};
  // Rank 0 marks an empty entry; the tile is rank + 10 * suit.
  struct TRiverEntry {
    uint8_t Rank = 0;
    uint8_t Suit = 0;
    int32_t Tile() const { return Rank + 10 * Suit; }
  };
  std::array<TRiverEntry, kRiverEntries> FRiver{};
  std::array<uint8_t, kScratchTiles> FScratch{};  // 0 = free
  std::array<std::vector<std::string>, 4> FHands;
  std::array<std::vector<std::string>, 4> FExposed;
  std::array<std::vector<std::string>, 4> FConcealedKongs;
  std::vector<std::string> FResults;
  std::vector<std::string> FOptions;
  std::array<uint8_t, 17> FOptionStates{};
  // Calls of the operations still to come ("UpdateClaimButtons 2", "CheckWin").
  std::vector<std::string> FMjCalls;
};

// A tile as the lists keep it: two decimal digits.
std::string MjTileText(int32_t Tile);

// The game's object; none while it does not run.
inline TSIVO_Mj* vr_SivoMj = nullptr;

#pragma once
// The mahjong table (stage mini-game 38): the client's copy of one
// four-player table of the game hall. The server deals, keeps the wall and
// decides every move; the table mirrors what it reports, offers the own
// player the claims his tiles allow, tests his hand for a win and counts its
// tai, draws the table and turns presses into requests.
//
// Tiles are one-byte codes, kind * 10 + number (0 characters, 1 bamboo,
// 2 dots, 3 winds and dragons, 4 flowers, 5 a face-down kong marker whose
// second digit is the maker's display position); the lists keep them as two
// decimal digits ("%.2d"). Seats come in two numberings: the server seat
// 1..4 (the place in the scene's table seat list) and the display position
// 1..4 where it is drawn, the own seat always 1 (bottom), then right, top,
// left. Per-seat lists and records are indexed by display position - 1,
// score arrays by server seat - 1.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/sivo_time.h"
#include "features/minigames/stage_game.h"
#include "platform/geometry.h"

// The tai item texts by code 0..38, GBK.
const std::string& MjTaiName(int32_t Code);
// A tile as the lists keep it: two decimal digits; and back.
std::string MjTileText(int32_t Tile);
int32_t MjTileCode(const std::string& Text);

class TSIVO_Mj : public TStageGame {
 public:
  using TStageGame::Draw;

  static constexpr size_t kPoolEntries = 70;
  static constexpr size_t kScratchTiles = 30;
  static constexpr size_t kMostMelds = 8;
  static constexpr size_t kMostHandTiles = 15;
  static constexpr uint8_t kNoFlash = 255;
  static constexpr int32_t kScoreBias = 60000;

  // Loads the pictures and starts the table in its pre-game.
  explicit TSIVO_Mj(std::vector<int32_t> Args = {});
  ~TSIVO_Mj() override;

  // -- Seats and the hand (sivo_mj.cpp) ---------------------------------------
  void Init();
  // The next hand after the own continue request: as Init, but the pre-game
  // timer, dealer, wind, phase and continue flag stay; the tai list empties.
  void ResetHand();
  // The own server seat and the seat records from the scene's seat list.
  void SetupSeats();
  // ((Seat - own seat) mod 4, floored) + 1.
  uint8_t DisplayPos(int32_t Seat) const;
  static uint8_t PortraitOf(uint8_t FigureCode);
  void HandToScratch();
  void ScratchToHand();
  void ScratchToSeatHand(uint8_t Pos);
  static void SortScratch(std::array<int32_t, kScratchTiles>& Values, int32_t Last);
  void ClearButtons();
  void ClearClaimButtons();
  // Mode 1 after a deal (dealer only), 2 after another seat's discard, 3
  // after an own draw or replacement.
  void UpdateClaims(uint8_t Mode);
  struct TKongGroup {
    int32_t First = 0, Last = 0;  // hand indexes
  };
  uint8_t FindKongGroups(std::array<TKongGroup, 4>& Groups) const;
  // The two picked tiles and the newest discard (pool entry FirstEmpty - 1)
  // make a run.
  bool IsValidChow(uint8_t FirstEmpty) const;
  void SendContinue();
  bool IsOwnTurn() const;
  bool IsTableHost() const;
  static int32_t OwnManId();

  // -- Win test and tai (sivo_mj_tai.cpp) -------------------------------------
  void CheckWin();
  // Flags bit 0 the own player deals, bit 1 self-drawn. Appends the items'
  // codes to FTaiCodes and adds their tai; true when the hand is complete.
  bool CalcTai(const std::vector<uint8_t>& Tiles, int32_t Count, uint8_t Flags,
               const std::array<uint8_t, kMostMelds>& MeldKinds, const std::array<uint8_t, kMostMelds>& MeldTiles,
               int32_t& Tai);

  // -- Server moves (sivo_mj_moves.cpp) ---------------------------------------
  struct TSeatReveal {
    std::string Sets, Singles;  // tiles, one byte each
  };
  void OnDice(uint8_t A, uint8_t B, uint8_t C);
  void OnDeal(int32_t DealerId, uint8_t Wind, const std::array<int32_t, 4>& Scores, const std::string& Tiles);
  void OnFlowers(uint8_t Seat, const std::string& Drawn, const std::string& Flowers);
  void OnResult(uint8_t Winner, uint8_t TaiTotal, const std::string& Codes, const std::array<TSeatReveal, 4>& Hands);
  void OnExposedKong(uint8_t Seat, uint8_t Tile, uint8_t Replacement);
  void OnConcealedKong(uint8_t Seat, uint8_t Tile, uint8_t Replacement);
  void OnPong(uint8_t Seat, uint8_t Tile);
  void OnDraw(uint8_t Seat, uint8_t Tile);
  void OnDiscard(uint8_t Seat, uint8_t Tile);
  void OnChow(uint8_t Seat, uint8_t Claimed, uint8_t HandA, uint8_t HandB);
  void OnTurn(uint8_t Seat, uint8_t WallLeft);
  // The table end (62): 1 asks for the next game at the table (none: nothing);
  // 2 or 3 ends the stage game in scene kind 3, with or without a table.
  static void OnTableCommand(TSIVO_Mj* Table, uint8_t Command);
  void OnAddKong(uint8_t Seat, uint8_t Tile, uint8_t Replacement);
  void OnScores(const std::array<int32_t, 4>& Scores);
  void OnPassRequest();
  // Request 152 of the table: sub-code, table number, payload.
  void SendCommand(int32_t SubCode, const std::string& Payload = {});

  // -- Drawing and input (sivo_mj_draw.cpp, sivo_mj_input.cpp) -----------------
  void Draw() override;
  void MouseDown(int32_t Button, uint32_t Shift, int32_t X, int32_t Y) override;
  void MouseMove(uint32_t Shift, int32_t X, int32_t Y) override;
  void MouseUp(int32_t Button, uint32_t Shift, int32_t X, int32_t Y) override;
  // Source rectangle of tile number N (1..9) in a strip of display position P.
  static TRect TileRect(uint8_t Pos, int32_t N);
  void SetFlashPos(uint8_t Pos);

  // -- Fields ----------------------------------------------------------------------
  int32_t FScrollBarPic = -1, FScrollUpPic = -1, FScrollDownPic = -1, FScrollThumbPic = -1;
  int32_t FMouseX = 0, FMouseY = 0;
  int32_t FInfoBoxPic = -1;
  int32_t FExposedCount = 0;
  int32_t FKongTiles = 0;
  int32_t FHandCount = 0;
  int32_t FDrawnTileX = 0;
  int32_t FCountdownTicks = 0;
  uint8_t FResultPage = 0;
  uint8_t FUpPressed = 0, FDownPressed = 0;
  uint8_t FTaiTotal = 0;
  std::unique_ptr<SIVOTime> FPreGameTimer;
  std::array<uint8_t, 9> FPressed{};
  uint8_t FAddKongReady = 0;
  uint8_t FStartSent = 0;
  std::array<uint8_t, 7> FButtonOff{};
  uint8_t FWinReady = 0;
  uint8_t FOwnSeat = 0;
  uint8_t FDealerSeat = 0;
  uint8_t FOwnLastDiscard = 0;
  uint8_t FLastDiscarderPos = 0;
  uint8_t FFlash = kNoFlash;  // 0 chow, 1 pong, 2 kong; 5 and 255 none
  int32_t FFlashX = 0, FFlashY = 0;
  uint8_t FPhase = 1;  // 0 play, 1 pre-game, 2 result
  int32_t FDealerId = 0;
  int32_t FLastDiscard = 0;
  int32_t FWinTile = 0;
  uint8_t FWind = 0;  // 1 east .. 4 north
  uint8_t FTurnSeat = 0;
  std::array<uint8_t, 3> FDice{};
  uint8_t FArrowFrame = 0;
  uint8_t FDrawnTile = 0;
  uint8_t FTableNumber = 0;
  uint8_t FTurnSeconds = 0;
  uint8_t FWallLeft = 0;
  uint8_t FSecondsLeft = 0;
  uint8_t FContinueSent = 0;
  uint8_t FWaitingDice = 1;
  std::unique_ptr<SIVOTime> FMoveTimer;
  int32_t FDrawCount = 0;
  int32_t FPongCount = 0;
  std::vector<std::string> FTaiCodes;
  std::vector<std::string> FChowPick;
  // Own declared melds: kind 2 pong, 3 chow, 4 exposed kong, 5 concealed
  // kong, and the lowest tile.
  std::array<uint8_t, kMostMelds> FMeldKind{}, FMeldTile{};
  uint8_t FDiscardWin = 0;
  uint8_t FMeldCount = 0;
  uint8_t FAddKongTile = 0;
  std::array<int32_t, 4> FScoreBefore{}, FScoreHand{};
  // 1 hu, 2 concealed kong, 3 pong, 4 chow, 8 kong of the discard or add-kong.
  std::array<uint8_t, 9> FEnabled{};
  struct TDiscardEntry {
    int32_t Number = 0;  // 0 = empty
    int32_t Kind = 0;
    int32_t Code() const { return Number + 10 * Kind; }
  };
  std::array<TDiscardEntry, kPoolEntries> FDiscards{};
  std::array<uint8_t, 17> FPicked{};
  std::array<std::vector<std::string>, 4> FConcealedKongs, FExposed, FHands;
  struct TSeatRecord {
    int32_t ManId = 0;
    std::string Name;
    int32_t ScoreBefore = 0;
    uint8_t Portrait = 1;
    uint32_t BlinkTick = 0;
    uint8_t BlinkFrame = 0;
    int32_t HandScore = 0;
  };
  std::array<TSeatRecord, 4> FSeats{};
  std::array<int32_t, kScratchTiles> FScratch{};

  // The kong button's press armed a kong on the discard or an add-kong.
  uint8_t FKongArmed = 0;

 private:
  struct TPictures;
  std::unique_ptr<TPictures> FPics;

  void LoadPictures();
  // FLastDiscard and the own counts as the claim rules recount them.
  void Recount();
  // The own hand as codes.
  std::vector<int32_t> HandCodes() const;
  void AddToHand(const std::vector<uint8_t>& Tiles);
  bool RemoveFromHand(int32_t Tile);
  void RemoveClaimedFromPool(int32_t Tile);
  void RecordMeld(uint8_t Kind, uint8_t Tile);
  bool SeatOk(uint8_t Seat, const char* What) const;
  // A one-line notice of the table (colour 2).
  static void Notice(const std::string& Gbk);
  void ClearPicks();
  int32_t FirstEmptyPoolEntry() const;

  void DrawPreGame();
  void DrawPlay();
  void DrawDiscards();
  void DrawResultTiles();
  void DrawResultPanel();
  void DrawSeats(bool Result);
  void DrawButtons();
  void DrawExposed(uint8_t Pos);
  void DrawTile(uint8_t Pos, int32_t Code, int32_t X, int32_t Y);
  void Text16(int32_t X, int32_t Y, int32_t Colour, const std::string& Gbk);
  bool MouseIn(int32_t L, int32_t T, int32_t R, int32_t B) const;
  // The own hand tile under the mouse (its rectangle as drawn), -1 when none.
  int32_t HandTileAtMouse() const;
  void PlayPress();
  bool ChowPress();
  bool KongGroupPress();
};

// The table's object; none while the game does not run.
inline TSIVO_Mj* vr_SivoMj = nullptr;

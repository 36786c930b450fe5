#pragma once
// The Go table of the game hall (stage game 36): two seated players on a
// 19 x 19 board, each with a clock, a 25-move counter and a capture count;
// pass, resign, draw and stop go through the shared message box.
//
// The server is the referee: it announces the stones, the captures, the ko
// point and the end. The client only refuses a click outside the own turn,
// on an occupied point or on the announced ko point.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "features/tablegames/b_class.h"

class Tvr_MenuHandler;
class Tvr_Mem8bit;
class Tvr_MrgFile;

class TB_GoGame {
 public:
  static constexpr int32_t kLines = 19;
  static constexpr int32_t kMovesPerBlock = 25;

  // A point of the board: its stone (0 empty, 1 black, 2 white), its screen
  // rectangle and where the stone picture goes.
  struct TB_GoCell {
    uint8_t Stone = 0;
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    int32_t StoneX = 0, StoneY = 0;
  };

  using TPoints = std::array<std::array<TB_GoCell, kLines>, kLines>;
  // Empties the points and lays them out on the board's grid; the stone
  // places centre a half of the stone pair Stones on each point.
  static void LayOutPoints(TPoints& Cells, const Tvr_Mem8bit* Stones);
  // A picture of Size centred on Low..High, halves to the even neighbour.
  static int32_t CentredOn(int32_t Low, int32_t High, int32_t Size);

  using TShown = std::array<std::array<uint8_t, kLines>, kLines>;
  // A hover button of the board's right column at (705, Y), 86 x 48, its
  // entry with "s" under the simplified characters.
  static std::unique_ptr<TB_SGameBtn> MakeButton(Tvr_MrgFile* Archive, const char* Entry, int32_t Y,
                                                 std::function<void()> Click);
  // The own name (when the own character has one) and the opponent's from
  // the table's seats, with their avatars (own first).
  static void LoadSeatPlayers(std::string& OwnName, std::string& OtherName,
                              std::array<std::unique_ptr<Tvr_Mem8bit>, 2>& Avatars);
  // The stones of the points (those Shown, when given), and the marker on
  // the point under the window manager's mouse point.
  static void DrawStones(const TPoints& Cells, const Tvr_Mem8bit* Stones, const TShown* Shown);
  static void DrawPointMarker(const TPoints& Cells, const Tvr_Mem8bit* Marker, const Tvr_MenuHandler* WindowManager);

  // The records of a seat panel (bottom 0 own, top 1) that carry its
  // pictures, tips and hover places.
  struct TSeatPanel {
    const TB_Str* Name;
    const TB_Str* Score;
    const TB_Str* Avatar;
  };
  // The status frame at each panel's name and its avatar at the avatar
  // place; after 400 ms of rest the name tip of a hovered avatar and the
  // coin tip of a hovered score.
  static void DrawSeatPanels(const std::array<TSeatPanel, 2>& Panels, const Tvr_Mem8bit* Status,
                             const std::array<std::unique_ptr<Tvr_Mem8bit>, 2>& Avatars,
                             const std::array<uint8_t, 2>& AvatarHover, const std::array<uint8_t, 2>& ScoreHover,
                             const Tvr_MenuHandler* WindowManager);
  // The hover flags of the next frame from the window manager's mouse point.
  static void TakeSeatHover(const std::array<TSeatPanel, 2>& Panels, std::array<uint8_t, 2>& AvatarHover,
                            std::array<uint8_t, 2>& ScoreHover, const Tvr_MenuHandler& WindowManager);

  // The panel records of a seat.
  enum TPanelRecord { prName, prCaption, prScore, prMoves, prClock, prCaptures, prAvatar, kPanelRecords };

  // Makes the shared message box, loads the board pictures and shows the rules.
  TB_GoGame();
  ~TB_GoGame();
  TB_GoGame(const TB_GoGame&) = delete;
  TB_GoGame& operator=(const TB_GoGame&) = delete;

  void Draw(Tvr_MenuHandler* WindowManager);
  void MouseDown(int32_t Button, uint32_t Shift, int32_t X, int32_t Y);

  // The server's messages (code 184).
  void NewGame(uint8_t BlackSeatFlag, int32_t Score0, int32_t Score1);
  void PlaceStone(int32_t Seat, int32_t Column, int32_t Row, uint8_t Stone);
  void SetClock(int32_t Seat, int32_t SecondsUsed);
  // [column][row] pairs; a trailing odd byte is not a pair.
  void RemoveCaptured(const std::string& Pairs);
  void OpponentPassed(uint8_t SeatPlusOne);
  // [sender's seat + 1][kind][answer, optional].
  void HandleRequest(const std::string& Payload);
  void ShowGameOver();
  void SetKoPoint(const std::string& Payload);
  // [1][player id: int32][reason]; also while no Go game runs.
  static void PlayerLeft(const std::string& Payload);

  // The four buttons and the answers of the message box.
  void ResignClick();
  void DrawRequestClick();
  void PassClick();
  void AbortClick();
  void OnBoxAnswer(uint8_t Answer, int32_t Tag);

  // Hundredths are not shown: minutes ":" seconds in two digits.
  static std::string ClockText(int32_t Ms);

  uint8_t FDrawRequests = 0;
  uint8_t FAbortRequests = 0;
  uint8_t FMySeat = 0;
  uint8_t FMyColor = 0;
  int32_t FBoardLeft = 263, FBoardTop = 0, FBoardWidth = 537, FBoardHeight = 487;
  std::array<int32_t, 2> FCaptures{};
  std::array<int32_t, 2> FMovesLeft{};
  std::array<uint8_t, 2> FEndReason{};
  std::array<uint8_t, 2> FClockRunning{};
  std::array<int32_t, 2> FTimeLeft{};
  std::array<uint32_t, 2> FClockTick{};
  std::unique_ptr<Tvr_MrgFile> FArchive;
  std::unique_ptr<Tvr_Mem8bit> FBoardPic, FMarkPic, FStonePic;
  // By column, then row.
  std::array<std::array<TB_GoCell, kLines>, kLines> FCells{};
  std::unique_ptr<TB_SGameImage> FLastMark;
  std::unique_ptr<TB_SGameBtn> FResignButton, FDrawButton, FPassButton, FAbortButton;
  TB_SGameLabel FTurnLabel;
  uint8_t FActive = 0;
  uint8_t FKoSet = 0;
  std::array<uint8_t, 2> FKoPoint{};  // column, row
  std::array<std::array<TB_Str, kPanelRecords>, 2> FPanelTexts{};
  std::unique_ptr<Tvr_Mem8bit> FStatusPic;
  // Own avatar (bottom panel), opponent's (top panel).
  std::array<std::unique_ptr<Tvr_Mem8bit>, 2> FAvatars;
  // Per panel (bottom 0, top 1).
  std::array<uint8_t, 2> FAvatarHover{}, FScoreHover{};

 private:
  void TickClocks();
  void SetTurn(int32_t Seat);
  void CountMove(int32_t Seat);
  void ResetPanels();
  void LoadPlayers();
  void PlacePanelRecords();
  void DrawPanels(Tvr_MenuHandler* WindowManager);
  std::array<TSeatPanel, 2> SeatPanels() const;
  // The point under the window manager's mouse point, nullptr when none.
  TB_GoCell* CellAtMouse(const Tvr_MenuHandler* WindowManager, int32_t& Column, int32_t& Row);
  void Box(const std::string& Text, uint8_t Style, int32_t Tag, bool Answered);
  // The action request (152/82) with the own seat.
  void SendAction(uint8_t Kind, uint8_t Answer);
  // Moves and buttons are no longer taken, and the turn mark is hidden.
  void Deactivate();
  void StopOwnClock() { FClockRunning[FMySeat] = 0; }
  bool OwnClockRuns() const { return FClockRunning[FMySeat] != 0; }
  int32_t Other(int32_t Seat) const { return Seat == 0 ? 1 : 0; }
};

// The running Go game; none while it does not run.
inline TB_GoGame* vr_GoGame = nullptr;

// The portrait entry of "pic\PellGame.mrg" for a face code, "" when none.
std::string FaceAvatarEntry(uint8_t FaceCode);

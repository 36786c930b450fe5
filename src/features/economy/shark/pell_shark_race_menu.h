#pragma once
// The fish-fight arena: the lobby of five rooms, where a player opens a room
// (player limit, stake kind and stake) or joins one, and the table of a room
// with its five seats, where the host starts the race or kicks players and
// the others mark themselves ready.
#include <array>
#include <cstdint>
#include <string>

#include "ui/form.h"
#include "ui/pell_select_form.h"

class Tvr_Button;

// One room of the lobby (14 bytes on the wire).
struct RaceRoomRecord {
  static constexpr size_t kSize = 14;
  uint16_t Room = 0;  // 1..5, 0 none
  uint8_t Running = 0;
  int32_t Host = 0;  // 0: the room is closed
  uint8_t Players = 0;
  uint8_t Limit = 0;
  uint8_t StakeKind = 0;  // 0 none, 1 money, 2 entertainment coins
  int32_t Stake = 0;
  static RaceRoomRecord Read(const std::string& Bytes, size_t At);
};

struct RaceSeat {
  int32_t Player = 0;
  std::string SharkName;  // GBK
  uint16_t Wins = 0, Losses = 0;
  uint8_t Ready = 0;
};

// A room's table (144 bytes on the wire); seat 0 is the host.
struct RaceTableRecord {
  static constexpr size_t kSize = 144;
  uint16_t Room = 0;
  uint8_t Seated = 0;
  uint8_t GameByte = 0;
  int32_t GameValue = 0;
  std::array<RaceSeat, 5> Seats;
  static RaceTableRecord Read(const std::string& Bytes);
};

class TPell_SmallMenu : public Tvr_Form {
 public:
  TPell_SmallMenu();

  void OpenTable(const RaceTableRecord& Table);
  bool CheckAllReady() const;
  void ActionClick();
  void KickAnswer(bool Ok);
  void LeaveTable();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  RaceTableRecord FTable;
  std::array<std::array<TPell_StrList, 3>, 5> FGrid;
  int32_t FRowCount = 0;
  int32_t FHover = -1;
  int32_t FKickSeat = -1;
  bool FHost = false;
  bool FAllReady = false;
  bool FNotReady = false;
  bool FBlink = false;
  uint32_t FBlinkTick = 0;
  bool FClosedByServer = false;
  std::array<int32_t, 2> FStartPictures{-1, -1};
  std::array<int32_t, 2> FReadyPictures{-1, -1};
  int32_t FBackground = -1;
  Tvr_Button* FActionButton = nullptr;
};

class TPell_SharkRaceMenu : public Tvr_Form {
 public:
  static constexpr int32_t kRooms = 5;
  static constexpr int32_t kMoneyStakeMax = 6000000, kCoinStakeMax = 6000;

  TPell_SharkRaceMenu();
  ~TPell_SharkRaceMenu() override;

  // Message 172 sub-codes 23..35 of the arena (the bytes after the sub-code).
  void HandleMessage(uint8_t SubCode, const std::string& Data);
  // Data: a 16-bit count and that many rooms; empty for the NPC's opening.
  void ShowRooms(const std::string& Data);
  void UpdateRoom(const RaceRoomRecord& Room);
  int32_t FindRoom(uint16_t Room) const;
  void SelectRow();
  void JoinOrCreate();
  void LimitAnswer(bool Ok, int32_t Limit);
  void KindAnswer(int32_t Choice);
  void StakeAnswer(bool Ok, int32_t Stake);
  void CloseLobby();
  // While the lobby or its table is shown the bar's tags, shortcut drops and
  // system buttons do nothing.
  bool Blocks() const;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  std::array<RaceRoomRecord, kRooms> FRooms{};
  int32_t FRoomCount = 0;
  std::array<std::array<TPell_StrList, 4>, 6> FGrid;
  int32_t FHover = 0;
  int32_t FSelectedRow = 0;
  int32_t FSelectedPlace = -1;
  bool FJoinReady = false;
  bool FBlink = false;
  uint32_t FBlinkTick = 0;
  // The room being opened.
  uint16_t FNewRoom = 0;
  uint8_t FNewLimit = 0;
  uint8_t FNewKind = 0;
  int32_t FNewStake = 0;
  bool FClosedByServer = false;
  TPell_SmallMenu* FTable = nullptr;
  Tvr_Button* FJoinButton = nullptr;
  std::array<int32_t, 2> FJoinPictures{-1, -1};
  int32_t FBackground = -1;

 private:
  void ResetRow(int32_t Row);
  void WriteRow(const RaceRoomRecord& Room);
  void AskLimit();
  void AskKind();
  void AskStake();
};

// The arena lobby; none before the first arena message or NPC opening.
inline TPell_SharkRaceMenu* vr_SharkRaceMenu = nullptr;

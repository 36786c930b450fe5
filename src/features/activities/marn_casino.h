#pragma once
// The game-hall lobby: the tables of one table game, eight to a page, with
// their owners and seated players, the other players present, and the page,
// join, leave, start and close buttons. The server feeds it through message
// 184 (sub-codes 32 to 42, the payload after the sub-code); it answers with
// requests 152. The lobby ends by its close button or when the server starts
// the game of the player's table.
//
// Model, messages and requests: marn_casino.cpp; drawing, mouse, buttons and
// the cursor restore: marn_casino_window.cpp.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "ui/marn_scroll_form.h"

class Tvr_Button;

// One table of the hall (all zero while free).
struct TMarn_TableRd {
  uint8_t Status = 0;                // 0 free, 1 being set up, 2 open public, 3 open private
  uint8_t SeatCount = 0;             // 2 or 4
  std::string OwnerName;             // GBK, at most 16 bytes
  std::array<int32_t, 4> SeatIds{};  // seat 1 is the owner; 0 empty
  uint8_t TimeValue = 0;
  uint8_t ChipType = 0;
  std::string Description;  // GBK, at most 100 bytes
};

// How a seated figure blinks: its frame and when it changes next.
struct TMarn_SeatBlink {
  uint32_t Tick = 0;
  uint8_t Frame = 0;
  uint16_t Interval = 0;
};

// One table position 1..8 of the shown page.
struct TMarn_TableSlot {
  uint8_t Status = 0;
  std::array<std::string, 4> Names;
  std::array<int32_t, 4> Ids{};
  std::array<uint8_t, 4> Portraits{};
  std::array<TMarn_SeatBlink, 4> Blinks{};
};

class TMarn_Casino : public TMarn_ScrollForm {
 public:
  static constexpr int32_t kTableCount = 96;
  static constexpr int32_t kTablesPerPage = 8;
  static constexpr int32_t kPeopleRows = 6;
  static constexpr uint32_t kBlinkMs = 250;

  // The window at (263, 0), 538 x 507, hidden until SetGame; page 1, idle,
  // every table free.
  TMarn_Casino();
  ~TMarn_Casino() override;

  // -- The game kinds ------------------------------------------------------
  // The name of game kind 1..6 (empty for another kind).
  static std::string GameName(int32_t Kind);
  // Tables (16 or 40) and seats (2 or 4) of a kind.
  static int32_t TableCountOf(int32_t Kind);
  static int32_t SeatsOf(int32_t Kind);
  // The stage game a kind starts (0 for another kind).
  static int32_t StageGameOf(int32_t Kind);
  // "苍岚币" for 1, "娱乐币" for 2.
  static std::string ChipName(int32_t ChipType);
  // The text of bet rule 1..4 of kinds 5 and 6 by chip type; empty otherwise.
  static std::string BetRuleText(int32_t Kind, int32_t ChipType, int32_t Rule);

  // -- Server messages (code 184) ------------------------------------------
  // Takes the game kind the command panel kept (and clears it there), the
  // kind's name, table count and table picture; shows and focuses the lobby.
  void SetGame();
  // Sub 32: the records of the shown page's tables.
  void LoadTables(const std::string& Body);
  // Sub 35 after its result byte: a table opened or changed.
  void UpdateTable(const std::string& Body);
  // Sub 37 and 38: a player sits down or leaves a seat.
  void SeatPlayer(const std::string& Body);
  void UnseatPlayer(const std::string& Body);
  // Sub 39: the game of the player's table begins; the lobby ends.
  void StartGame(const std::string& Body);
  // Sub 40: a table was given up and is free again.
  void OnTableCleared(const std::string& Body);
  // Sub 41 and 42: the other players of the hall.
  void AddIdlePlayers(const std::string& Body);
  void PlayerEnteredOrLeft(const std::string& Body);

  // -- Requests (code 152) ---------------------------------------------------
  // One byte for each value, in order.
  static std::string HallFields(std::initializer_list<int32_t> Bytes);
  // Request 152 with a hall sub-code and its fields.
  static void SendHall(int32_t Sub, const std::string& Fields);
  // Request 25 for FOwnTable with the stored password, time value and message.
  void SendOpenTable();
  // Forgets the wizard's answers (the password bytes overwritten).
  void ClearSettings();

  // -- Buttons ---------------------------------------------------------------
  void PrevPage();
  void NextPage();
  void JoinClick();
  void LeaveClick();
  void StartClick();
  // Request 28 when the player owns his table, else 22 with page 0; the
  // cursor the hall command put aside comes back; the lobby is freed.
  void Close() override;
  // The password typed for a private table (the join prompt's answer).
  void JoinWithPassword(bool OK, const std::string& Text);
  // The answer to "确定要开第" n "桌？".
  void ReopenAnswer(bool OK);

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  // The table record of number 1..96 (a range error for another number).
  TMarn_TableRd& Table(int32_t No);
  const TMarn_TableRd& Table(int32_t No) const;
  // True when table No is on the shown page; its position 1..8.
  bool OnPage(int32_t No) const;
  static int32_t PositionOf(int32_t No);
  // The position 1..8 whose table rectangle holds the screen point; 0 none.
  int32_t TableAt(int32_t X, int32_t Y) const;
  // True when the own man sits in seat 1 of table No.
  bool OwnsTable(int32_t No) const;

  // -- Fields ---------------------------------------------------------------
  uint8_t FGameKind = 0;
  uint8_t FTableCount = 16;
  uint8_t FPage = 1;
  std::string FGameName;
  std::array<TMarn_TableRd, kTableCount> FTables{};
  std::array<TMarn_TableSlot, kTablesPerPage> FSlots{};
  std::vector<std::string> FPeople;
  int32_t FPeopleSel = -1;
  uint8_t FOwnTable = 0;
  std::array<std::string, 3> FOwnSeatNames;  // seats 2, 3 and 4
  uint16_t FJoinedTable = 0;
  uint8_t FIdle = 1;
  uint8_t FJoinAllowed = 0;
  uint8_t FStartAllowed = 0;
  uint8_t FSettingsStored = 0;
  // The wizard's answers.
  uint8_t FPublicChoice = 0;  // 1 public, 2 private
  std::string FPassword;      // 6 bytes, blank-padded; never logged
  uint8_t FTimeValue = 0;
  int32_t FStake = 0;  // kinds 5 and 6: the bet rule 1..4
  uint8_t FChipType = 0;
  std::string FMemo;
  // The blinking buttons: one shared counter, one timer each.
  uint8_t FBlink = 0;
  uint32_t FJoinBlinkTick = 0;
  uint32_t FStartBlinkTick = 0;
  // The seat figures' points relative to the window, by position and seat.
  std::array<std::array<TPoint, 4>, kTablesPerPage> FSeatPoints{};

  int32_t FBackPicture = -1, FTablePicture = -1, FHoverPicture = -1, FMarkerPicture = -1, FDetailPicture = -1,
          FTrackPicture = -1;
  int32_t FJoinPicture = -1, FJoinBlinkPicture = -1, FStartPicture = -1, FStartBlinkPicture = -1;
  std::array<int32_t, 4> FFigurePictures{};   // portrait codes 1..4
  std::array<int32_t, 5> FFigurePictures2{};  // portrait codes 128..132
  Tvr_Button* FPrevButton = nullptr;
  Tvr_Button* FNextButton = nullptr;
  Tvr_Button* FJoinButton = nullptr;
  Tvr_Button* FLeaveButton = nullptr;
  Tvr_Button* FStartButton = nullptr;

 private:
  // Page refresh: the eight slots from the tables of FPage.
  void RefreshPage();
  // The slot seat Seat (0..3) takes the player Id: name, portrait, blink.
  void FillSlotSeat(TMarn_TableSlot& Slot, int32_t Seat, int32_t Id);
  void ClearSlotSeat(TMarn_TableSlot& Slot, int32_t Seat);
  void ResetPeopleScroll();
  void AddPerson(int32_t Id);
  void RemovePerson(const std::string& Name);
  // The lobby leaves the window manager and is freed; the global empties.
  void Release();
  void ShowJoinNormal();
  void ShowStartNormal();
  void BlinkStep();
  void DrawDetail(int32_t Position);
  void DrawOwnPanel(const Tvr_MenuHandler& Manager);
  void DrawPeople(const Tvr_MenuHandler& Manager);
  void DrawFigures();
};

// The game-hall lobby; none while closed.
inline TMarn_Casino* vr_Casino = nullptr;

// The cursor's activity (the practice, a drag, a throw, the furnace, a study,
// the timed work) is put aside for the hall: the first matching case sets the
// saved mode in the cursor. The game list does it when it opens, and the
// lobby again when the server's table list opens it.
void TidyCursorForGameHall();
// The cursor put aside (its saved mode in the cursor) comes back, and the
// saved mode is cleared.
void RestoreGameHallCursor();

#pragma once
// The cross-server table: the sixteen seats of the game the player sits at,
// two columns of eight, each seat in camp 1 or 2. Every seated player picks
// his camp and confirms; the owner (whose man id is the game's id) sets the
// map size and the state exemption, closes, reopens and empties seats and
// starts the battle. The window only asks: every change comes back through
// the event messages, which fill its seat records and open and close it.
#include <array>
#include <cstdint>
#include <string>

#include "ui/form.h"

class Tvr_Button;
struct ZADGameEntry;

class TSivo_ZADSelParty : public Tvr_Form {
 public:
  static constexpr int32_t kSeats = 16;

  // The window's copy of a seated player.
  struct TSeatRecord {
    std::string Name;  // GBK; empty: nothing drawn
    int32_t Wins = 0;
    int32_t Losses = 0;
    int32_t Rank = 0;
    std::string Prefix;  // cut name prefix
    uint8_t Closed = 0;
  };

  // At (280, 40), 500 x 450, no close button.
  TSivo_ZADSelParty();
  ~TSivo_ZADSelParty() override;

  // The entry from the own man's table index; the owner's buttons; the focus.
  void ShowWindow();
  // The seat records of the seated men the man table holds, and the mode.
  void RefreshSeats();
  void CloseWindow();
  // Seat S's record (1..16); a range error outside.
  TSeatRecord& SeatRecord(int32_t S);
  // Fills seat S's record from the man (nothing when he is not on the map).
  void FillSeatRecord(int32_t S, int32_t ManId);

  void LeaveClick();
  void StartClick();
  void MapSizeClick();

  // Seat of the camp square or confirm box under the window point; 0 none.
  static int32_t CampSquareAt(int32_t X, int32_t Y);
  static int32_t ConfirmBoxAt(int32_t X, int32_t Y);
  // The seat whose name box holds the window point; 0 none.
  static int32_t NameBoxAt(int32_t X, int32_t Y);
  // The tooltip of an occupied seat.
  std::string SeatTooltip(int32_t S) const;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  // The entry (1..500) and its game; nullptr when the number names none.
  ZADGameEntry* Entry() const;

  int32_t FEntryNo = 0;
  bool FOwner = false;
  uint8_t FMode = 0;
  std::array<TSeatRecord, kSeats> FSeatRecords{};
  Tvr_Button* FLeaveButton = nullptr;
  Tvr_Button* FStartButton = nullptr;
  Tvr_Button* FMapSizeButton = nullptr;

 private:
  void DrawHover(int32_t MX, int32_t MY);
  void SendSetMode(uint8_t Mode);
  int32_t OwnId() const;
  std::string StateText() const;
  int32_t FBoxes = -1, FCampSquare = -1, FCamp1 = -1, FCamp2 = -1, FBar = -1;
  int32_t FOwnSeat = -1, FHoverSeat = -1, FClosedSeat = -1, FUnconfirmed = -1, FConfirmed = -1;
};

// The table window; none while the player sits at no table.
inline TSivo_ZADSelParty* vr_ZADSelParty = nullptr;

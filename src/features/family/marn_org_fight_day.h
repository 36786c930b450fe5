#pragma once
// The headquarters siege times: the table of every headquarters' next siege
// opening (TMarn_ViewOrgFightDay) and the booking window where the leader of
// the holding organisation books the next opening out of five times of day
// (TMarn_SetOrgFightDay with its time pop-up TMarn_OrgFightTimePop). Each
// window exists at most once, in its global.
#include <array>
#include <cstdint>
#include <string>

#include "ui/form.h"
#include "ui/pop_form.h"

class Tvr_Button;
class Tvr_CloseButton;

// The five booking times, by time code 1..5 (empty for other codes).
const std::string& SiegeBookingTime(int32_t Code);

class TMarn_OrgFightTimePop : public Tvr_PopForm {
 public:
  // 105 x 109 at (402, 280), picture "org009"; Id -1 (nothing picked).
  TMarn_OrgFightTimePop();
  // A click on a line that is not booked picks it (Id 1..5).
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void Paint(Tvr_MenuHandler& Manager) override;
  // The line 0..4 whose band (Left + 4 .. Left + Right, Height high) holds
  // the screen point; -1 for none. Clicks take 98 x 18, the hover 96 x 16.
  int32_t LineAt(int32_t X, int32_t Y, int32_t Right, int32_t Height) const;

  std::array<std::string, 5> FTimeLines;
};

class TMarn_SetOrgFightDay : public Tvr_Form {
 public:
  static constexpr int32_t kBookings = 8;

  // 238 x 150 at (290, 110), picture "add007", the OK, Cancel and drop
  // buttons; the pop-up is made and registered with the window.
  TMarn_SetOrgFightDay();
  ~TMarn_SetOrgFightDay() override;

  // The day number (16-bit, days since 1899-12-30) and up to eight pairs of
  // (booking code, headquarters); then focus and modality.
  void ShowSchedule(const std::string& Data);
  // Sends the picked time's code (nothing without one), then closes.
  void Book();
  void Close();
  void FillTimes();
  void OpenTimeChoice();
  // The date padded to 12 characters and the time of a code 1..5; twelve
  // blanks and the time for codes 6..10; empty for others.
  std::string FormatBooking(int32_t Code) const;
  bool IsTimeBooked(int32_t Line) const;
  // The headquarters name of the last booking of time Line + 1 and "已预定".
  std::string BookedHint(int32_t Line) const;
  // "yyyy/m/d" of a day number counted from 1899-12-30.
  static std::string DayText(int32_t DayNumber);

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  int32_t FBoxPicture = -1;
  Tvr_Button* FOkButton = nullptr;
  Tvr_Button* FCancelButton = nullptr;
  Tvr_Button* FDropButton = nullptr;
  TMarn_OrgFightTimePop* FTimePop = nullptr;
  std::string FChosenTime;
  std::string FBookedText;
  std::string FDateText;
  // Index 1..8; [0] unused.
  std::array<uint8_t, kBookings + 1> FBookedCodes{};
  std::array<uint8_t, kBookings + 1> FBookedHq{};
};

class TMarn_ViewOrgFightDay : public Tvr_Form {
 public:
  // 599 x 422 at (105, 65), picture "alf001", close button "cls002".
  TMarn_ViewOrgFightDay();
  ~TMarn_ViewOrgFightDay() override;

  // Eight entries of [skip][double date-time]; then focus and modality.
  void ShowTimes(const std::string& Data);
  void Close();
  // "yyyy/mm/dd , hh:mm:ss"; empty for 0, for values that are not finite
  // and for years outside 1..9999.
  static std::string TimeText(double DateTime);

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  // Index 1..8; [0] unused; empty: no opening time.
  std::array<std::string, 9> FTimes;
  Tvr_CloseButton* FCloseButton = nullptr;
};

// Each window while it is open.
inline TMarn_ViewOrgFightDay* vr_ViewOrgFightDay = nullptr;
inline TMarn_SetOrgFightDay* vr_SetOrgFightDay = nullptr;

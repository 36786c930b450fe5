#pragma once
// The timetable of the public carts and ferries posted at a station: for one
// line, every stop with the double-hour and quarter at which the vehicle
// reaches it. Lines 1 and 2 leave once every double-hour from 丑 to 酉 and
// the player picks the departure; lines 3 and 4 and the ferries show the
// departure of the game clock's current double-hour. Opened modal by the
// scene's effect runner with the board's station; the one window lives in
// vr_MarnCartSchedule, empty while it is closed. Rows scroll seven at a
// time (the base's TopRow over ItemCount rows).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/marn_scroll_form.h"
#include "ui/pop_form.h"

class Tvr_Button;

// The line list: ten rows a page.
class TMarn_CartSchedulePop : public Tvr_PopForm {
 public:
  static constexpr int32_t kPageRows = 10;

  // At (90, 50), 140 x 200 on "tolv001", hidden, with its page buttons.
  TMarn_CartSchedulePop();

  void PageUp();
  void PageDown();
  // Rows on the current page: ten, or what the last page holds.
  int32_t RowsOnPage() const;
  // Row Row's hit rectangle on screen; -1 from RowAt for no shown row.
  TRect RowRect(int32_t Row) const;
  int32_t RowAt(int32_t X, int32_t Y) const;

  void Paint(Tvr_MenuHandler& Manager) override;
  // A shown row chooses entry row + 10 x page and tells the timetable.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  std::vector<std::string> FItems;
  uint8_t FPage = 0;
  int32_t FChosen = -1;
  Tvr_Button* FPageUpButton = nullptr;
  Tvr_Button* FPageDownButton = nullptr;
  std::function<void(int32_t Entry)> OnChoose;
};

class TMarn_CartSchedule : public TMarn_ScrollForm {
 public:
  static constexpr int32_t kShownRows = 7;

  // At (290, 85), 260 x 350, hidden, with its buttons and thumb; the line
  // list made and registered.
  TMarn_CartSchedule();
  ~TMarn_CartSchedule() override;

  // The board of Station: a port shows its ferry at once; a cart station
  // offers the departures of lines 1 and 2 and lines 4 and 3. Then focus and
  // modality.
  void ShowForStation(int32_t Station);
  // Entry 0..17 of a cart station's list: line 1 (0..8) or line 2 (9..17)
  // leaving at double-hour 丑 .. 酉.
  void ShowChosenDeparture(int32_t Entry);
  // The departure due now: at a port line Choice + 4; elsewhere 3 shows line
  // 4 and 4 shows line 3.
  void ShowCurrentLine(int32_t Choice);
  // The first row on top, the rows counted, the thumb back up.
  void ResetScroll();
  // A pick from the line list.
  void ChooseEntry(int32_t Entry);
  void Close() override;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  uint8_t FStationId = 0;
  uint8_t FHerePosition = 0;  // the board's stop on the shown line, drawn in red; 0 = none
  uint8_t FShownLine = 0;     // 0 until a timetable is shown
  std::string FTitle;
  std::string FNote;
  std::vector<std::string> FStopTexts;
  std::vector<std::string> FTimeTexts;
  int32_t FShownRows = 0;
  int32_t FFieldPicture = -1;
  Tvr_Button* FDropButton = nullptr;
  TMarn_CartSchedulePop* FLinePop = nullptr;

 private:
  // The rows of a cart line leaving at double-hour Hour.
  void FillCartRows(int32_t Line, int32_t Hour);
};

// The timetable; none while it is closed.
inline TMarn_CartSchedule* vr_MarnCartSchedule = nullptr;
